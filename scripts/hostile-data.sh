#!/usr/bin/env bash
# Starts the program on every file it loads, damaged each way (tests/hostile), from a save of
# two players, and prints how each run ended and where a second, undamaged start found the
# players, file by damage:
#   scripts/hostile-data.sh [gtest filter, e.g. '*gamedata*']
# Runs PANMASTER_HOSTILE_JOBS (default 3) shares of the cases side by side. It fails when a
# run ends by a signal, a sanitizer's report or a hang, leaves a missing file unnamed, or
# loses the players.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
build="$pm_root/build/test"
pm_configure "$build" Debug -DPANMASTER_SANITIZE=ON
cmake --build "$build" --target hostile_HostileDataRun -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0  # as every test's (CMakeLists.txt)
export LSAN_OPTIONS=suppressions=$pm_root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs=${PANMASTER_HOSTILE_JOBS:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
pids=()
for ((i = 0; i < jobs; ++i)); do
  GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i "$build/bin/hostile_HostileDataRun" \
    --gtest_filter="${1:-*}" >"$out/$i.txt" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
cat "$out"/*.txt | grep -E '^\[  FAILED  \]|Failure|Expected|Which is|in /' | sort -u || true
echo
printf '%-22s %-10s %-6s %-34s %s\n' file damage run ended 'players after an undamaged start'
grep -h '^HOSTILE	' "$out"/*.txt | sort -t$'\t' -k2,2 -k3,3 -k4,4 |
  awk -F'\t' '{ printf "%-22s %-10s %-6s %-34s %s\n", $2, $3, $4, $5, $6 }'
echo
grep -h '^HOSTILE-NAMED	' "$out"/*.txt | sort | awk -F'\t' '{ printf "%-22s %-10s %s\n", $2, $3, $4 }'
exit $status

#!/usr/bin/env bash
# Runs one fuzz target for a while (a test of the label "fuzz", and scripts/fuzz.sh):
#   scripts/fuzz-run.sh <fuzzer> <seconds> <work folder> <build folder> [seed patterns...]
# The target is the fuzzer's name without "fuzz_", whatever the work folder is called. The
# seeds are the build folder's files matching the patterns (the sample content), the inputs
# that once failed the target (fuzz/regressions/<target>), plus those the target writes
# itself. Inputs that found new code gather in <work>/corpus, kept from run to run; a crash,
# a leak or a timeout fails the run and leaves its input in <work>/crashes, and so does any
# file the run leaves there. PANMASTER_FUZZ_SECONDS, when set, overrides the seconds.
set -euo pipefail
fuzzer=$1 seconds=${PANMASTER_FUZZ_SECONDS:-$2} work=$3 build=$4
shift 4
root=$(cd "$(dirname "$0")/.." && pwd)
target=$(basename "$fuzzer")
target=${target#fuzz_}

rm -rf "$work/seeds"
mkdir -p "$work/seeds" "$work/corpus" "$work/crashes"
shopt -s nullglob
for pattern in "$@"; do
  for file in "$build"/$pattern; do cp "$file" "$work/seeds/"; done
done
for file in "$root/fuzz/regressions/$target"/*; do cp "$file" "$work/seeds/"; done

export PANMASTER_FUZZ_SEEDS="$work/seeds" PANMASTER_FUZZ_CONTENT="$build/content"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0  # as every test's (CMakeLists.txt)
# A target may add leaks of its own to ignore: fuzz/<target>.lsan.supp says which and why.
cat "$root/tests/lsan.supp" > "$work/lsan.supp"
own="$root/fuzz/$target.lsan.supp"
[[ -f "$own" ]] && cat "$own" >> "$work/lsan.supp"
export LSAN_OPTIONS=suppressions=$work/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The loaders log every fault they meet: the target's own output is closed, libFuzzer's and
# the sanitizers' reports stay.
started="$work/started"
touch "$started"
status=0
# An input may run as long as the work it stands for is allowed (the resource script's trial
# copy ends a script that never does after 20 s): only the timeout fails it, libFuzzer's note
# of a slow input leaves no file.
"$fuzzer" -max_total_time="$seconds" -timeout=30 -report_slow_units=30 -rss_limit_mb=2560 \
  -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$work/crashes/" "$work/corpus" "$work/seeds" || status=$?
# A crash file fails the run even when the fuzzer passed (a copy of the process it made may
# have written one).
left=$(find "$work/crashes" -type f -newer "$started")
if [[ -n "$left" ]]; then
  echo "fuzz-run: the run left crash files:"
  echo "$left"
  if ((status == 0)); then status=1; fi
fi
exit "$status"

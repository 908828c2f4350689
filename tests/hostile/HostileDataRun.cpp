// Every kind of file the game loads, damaged each way a disk, a download or a hand edit can
// damage it, under the program itself: a folder of its own holds the program, its pack and
// the compiled script, a save of two players with progress (and its previous save) and the
// replay, with one file cut in half, with bytes flipped, empty, declaring a huge length or
// count, or missing. Each case starts the program headless twice, on a short replay: to the
// title and, from the command line, into a level. Each run must end by itself, without a
// signal or a sanitizer's report, and close its log; a missing or empty file must be named in
// it, and one the game can't be played without must end the start with a message box that
// names it. After each, a second start on the undamaged files (the save as the first left it) must
// find both players in the save, or in a damaged save the first kept aside. One line per run,
// "HOSTILE <file> <damage> <run> <how it ended> <where the players are>", feeds the table of
// scripts/hostile-data.sh, which runs this program (it takes minutes: it is not part of
// ./test).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "framework/core/CMemoryInputStream.h"
#include "framework/engine/resources/BytecodeTrailer.h"
#include "game/data/GameData.h"
#include "platform/OsServices.h"
#include "tests/game/app/SavedProgress.h"
#include "tests/support/PackFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

enum class Damage { Truncated, Flipped, Empty, Huge, Missing };
const char* const kDamageNames[] = {"truncated", "flipped", "empty", "huge", "missing"};

// Where the game finds the file.
enum class Place {
  InPack,  // an entry of "resource.dat"
  Pack,    // "resource.dat" itself
  Save,    // the save folder (the settings, the compiled script)
  Replay,  // the replay script the run follows
};

// How a file of the kind declares a huge length or count; none for a kind whose lengths are
// checksummed (Ogg pages: only a forged page could declare one).
using HugeFn = Bytes (*)(Bytes);

struct FileKind {
  const char* kind;  // in the report
  Place place;
  const char* name;  // below its place, with '/'
  HugeFn huge;
  // The game can't be played without it: a start that can't load it ends, and its message
  // box names the file.
  bool essential = false;
};

void PutBigEndian(Bytes& b, std::size_t at, std::uint32_t value, int width = 4) {
  for (int i = 0; i < width && at + i < b.size(); ++i)
    b[at + i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
}

void PutLittleEndian(Bytes& b, std::size_t at, std::uint32_t value, int width = 4) {
  for (int i = 0; i < width && at + i < b.size(); ++i)
    b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::size_t Find(const Bytes& b, const std::string& what, std::size_t from = 0) {
  const auto it = std::search(b.begin() + static_cast<std::ptrdiff_t>(std::min(from, b.size())),
                              b.end(), what.begin(), what.end());
  return static_cast<std::size_t>(it - b.begin());
}

// The data tables start with a big-endian record count.
Bytes HugeRecordCount(Bytes b) {
  PutBigEndian(b, 0, 0x7FFFFFFF);
  return b;
}

// A font description: its magic text, four metrics, then the big-endian count of its pages.
Bytes HugeFontPages(Bytes b) {
  PutBigEndian(b, 16, 0x7FFF, 2);
  return b;
}

// A PNG's header declares 60000 x 60000 pixels (within the image library's limits), its
// checksum made good.
Bytes HugePngSize(Bytes b) {
  if (b.size() < 33) return b;
  PutBigEndian(b, 16, 60000);
  PutBigEndian(b, 20, 60000);
  PutBigEndian(b, 29, static_cast<std::uint32_t>(crc32(0, b.data() + 12, 17)));
  return b;
}

// A JPEG-2000 codestream's size marker declares 60000 x 60000 pixels.
Bytes HugeJp2Size(Bytes b) {
  const std::size_t siz = Find(b, "\xFF\x51");
  PutBigEndian(b, siz + 6, 60000);
  PutBigEndian(b, siz + 10, 60000);
  return b;
}

// A GIF's screen declares 65535 x 65535 pixels.
Bytes HugeGifSize(Bytes b) {
  PutLittleEndian(b, 6, 0xFFFF, 2);
  PutLittleEndian(b, 8, 0xFFFF, 2);
  return b;
}

// A particle file is a fixed block of floats and counts: every field at its largest.
Bytes HugeParticleFields(Bytes b) {
  for (std::size_t at = 0; at + 4 <= b.size(); at += 4) PutLittleEndian(b, at, 0x7F7FFFFF);
  return b;
}

// A text file with a line of four million characters at its head (after a byte order mark).
Bytes HugeTextLine(Bytes b) {
  const std::size_t head = b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE ? 2 : 0;
  const bool wide = head == 2;
  Bytes line;
  for (int i = 0; i < 4'000'000; ++i) {
    line.push_back('x');
    if (wide) line.push_back(0);
  }
  b.insert(b.begin() + static_cast<std::ptrdiff_t>(head), line.begin(), line.end());
  return b;
}

// The compiled script with a huge first length, behind a trailer made good for it.
Bytes HugeBytecode(Bytes b) {
  if (b.size() < GF::HGENS::BytecodeTrailer::kSize + 8) return b;
  const auto sealed = GF::HGENS::BytecodeTrailer::Check(b.data(), b.size());
  if (!sealed) return b;
  b.resize(sealed->length);
  PutLittleEndian(b, 4, 0x7FFFFFFF);
  GF::HGENS::BytecodeTrailer::Append(b, sealed->sourceHash);
  return b;
}

// A save of an older build (no seal) whose progress block starts with huge counts.
Bytes HugeSaveCounts(Bytes b) {
  constexpr std::size_t kSeal = 8;
  if (b.size() < 24 + kSeal) return b;
  b.resize(b.size() - kSeal);
  PutBigEndian(b, 16, 0x7FFFFFFF);
  PutBigEndian(b, 20, 0x7FFFFFFF);
  return b;
}

// Every file of the pack's directory claims to unpack to two gigabytes.
Bytes HugePackSizes(Bytes b) {
  for (std::size_t at = Find(b, "PK\x01\x02"); at < b.size(); at = Find(b, "PK\x01\x02", at + 4))
    PutLittleEndian(b, at + 24, 0x7FFFFFFF);
  return b;
}

// A replay asking for numbers far out of range.
Bytes HugeReplayNumbers(Bytes b) {
  const std::string lines = "@20 move 2147483647 -2147483648\n@21 buttondown 99999999999\n";
  b.insert(b.end(), lines.begin(), lines.end());
  return b;
}

const FileKind kKinds[] = {
    {"pack", Place::Pack, "resource.dat", HugePackSizes},
    {"game data", Place::InPack, "Binary/gamedata.bin", HugeRecordCount, true},
    {"levels data", Place::InPack, "Binary/levelsdata.bin", HugeRecordCount, true},
    {"library data", Place::InPack, "Binary/libdata.bin", HugeRecordCount, true},
    {"text table", Place::InPack, "Binary/textdata.txt", HugeTextLine, true},
    {"caption font", Place::InPack, "Font/0.fnt", HugeFontPages, true},
    {"font", Place::InPack, "Font/1.fnt", HugeFontPages, true},
    // Without its picture the names font's letters are blank blocks.
    {"font page (PNG)", Place::InPack, "Font/1/1_000.png", HugePngSize, true},
    {"texture (PNG)", Place::InPack, "Texture/0.png", HugePngSize},
    {"window icon (PNG)", Place::InPack, "icon.png", HugePngSize},
    {"texture (JPEG-2000)", Place::InPack, "Texture/2.jp2", HugeJp2Size},
    {"mask (GIF)", Place::InPack, "Texture/m_2.gif", HugeGifSize},
    {"particle", Place::InPack, "Particle/get_object.fgp", HugeParticleFields},
    {"sound (Ogg)", Place::InPack, "Sound/music_main_menu.ogg", nullptr},
    {"script source", Place::InPack, "Animation/effects.as", HugeTextLine, true},
    {"compiled script", Place::Save, "effects.bs", HugeBytecode},
    {"settings save", Place::Save, "Setting", HugeSaveCounts},
    {"replay script", Place::Replay, "run.txt", HugeReplayNumbers},
};

Bytes Damaged(const Bytes& good, Damage damage, HugeFn huge) {
  Bytes b = good;
  switch (damage) {
    case Damage::Truncated:
      b.resize(b.size() / 2);
      break;
    case Damage::Flipped:  // sixteen bytes spread over the file, each inverted
      for (std::size_t i = 1; i <= 16 && !b.empty(); ++i) b[b.size() * i / 17] ^= 0xFF;
      break;
    case Damage::Empty:
      b.clear();
      break;
    case Damage::Huge:
      b = huge(std::move(b));
      break;
    case Damage::Missing:
      break;
  }
  return b;
}

constexpr const char* kTitleRun =
    "step 50\nframes 260\n@210 text Abc\n@212 keydown 0x0D\n@213 keyup 0x0D\n";
// The level's run clicks the eggs and the flour, whose flight to the mixer trails particles.
constexpr const char* kLevelRun =
    "step 50\nframes 175\n@128 move 292 205\n@130 buttondown 1\n@131 buttonup 1\n"
    "@134 move 344 205\n@136 buttondown 1\n@137 buttonup 1\n";
constexpr const char* kLevel = "stage1_1";
constexpr int kTimeoutSeconds = 150;

struct Outcome {
  std::string ended;  // "exit 0", "signal 11", "sanitizer report", "hung"
  bool clean = false;
  bool logClosed = false;
  std::vector<std::string> log;
  std::string errors;  // standard error, where a headless message box shows
  bool Names(const std::string& file) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) {
      return line.find(file) != std::string::npos;
    });
  }
};

bool HasSanitizerReport(const fs::path& stderrFile) {
  std::ifstream in(stderrFile);
  for (std::string line; std::getline(in, line);) {
    if (line.find("Sanitizer") != std::string::npos ||
        line.find("runtime error:") != std::string::npos)
      return true;
  }
  return false;
}

// Starts the program of `folder` on the replay, with the arguments.
Outcome Start(const fs::path& folder, const std::string& arguments, const fs::path& replay) {
  pm::test::ScopedEnv dataHome("XDG_DATA_HOME", (folder / "data").string());
  pm::test::ScopedEnv runtime("XDG_RUNTIME_DIR", folder.string());
  pm::test::ScopedEnv script("PANMASTER_REPLAY", replay.string());
  const fs::path log = pm::test::ProgramDataFolder(folder) / "engine.log";
  std::error_code ignored;
  fs::remove(log, ignored);
  const fs::path errors = folder / "stderr.txt";
  const std::string command = "timeout -s KILL " + std::to_string(kTimeoutSeconds) + " '" +
                              (folder / "bin" / "panmaster").string() + "' " + arguments + " 2>'" +
                              errors.string() + "' >/dev/null";
  const int status = std::system(command.c_str());
  Outcome outcome;
  // timeout's own status for a run it ended, or the shell's for its KILL.
  if (WIFEXITED(status) && (WEXITSTATUS(status) == 124 || WEXITSTATUS(status) == 128 + 9)) {
    outcome.ended = "hung";
  } else if (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) > 128)) {
    outcome.ended = "signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status)
                                                                   : WEXITSTATUS(status) - 128);
  } else if (HasSanitizerReport(errors)) {
    outcome.ended = "sanitizer report";
  } else {
    outcome.ended = "exit " + std::to_string(WEXITSTATUS(status));
    outcome.clean = true;
  }
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) outcome.log.push_back(line);
  std::ifstream shown(errors);
  outcome.errors.assign(std::istreambuf_iterator<char>(shown), std::istreambuf_iterator<char>());
  outcome.logClosed = !outcome.log.empty() && outcome.log.back() == "Engine shut down";
  return outcome;
}

// A folder with the program, its pack, its compiled script (made by a run on sound files)
// and a save of two players with progress, and its previous save.
const fs::path& Baseline() {
  static const fs::path folder = [] {
    const fs::path base = pm::test::MakeTempDir("hostile_base");
    pm::test::PlaceProgram(base / "bin", /*withPack=*/true);
    std::ofstream(base / "run.txt") << kTitleRun;
    const Outcome outcome = Start(base, "", base / "run.txt");
    EXPECT_TRUE(outcome.clean && outcome.logClosed) << base;
    const Bytes gameData =
        pm::test::ReadPackEntry((base / "bin/resource.dat").string(), "Binary/gamedata.bin");
    GF::CMemoryInputStream in(gameData);
    EXPECT_TRUE(LoadGameData(in));
    const ProgressBlock players = pm::test::TwoPlayersWithProgress(DefaultProgressBlock);
    const fs::path save = pm::test::ProgramDataFolder(base) / "Setting";
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(pm::test::WriteSave(save, players));
    return base;
  }();
  return folder;
}

// Where a start finds both players of the baseline's save: in the save, or in a damaged save
// kept aside (one the start could not use); "lost" when in neither.
std::string WherePlayersAre(const fs::path& folder) {
  const fs::path saves = pm::test::ProgramDataFolder(folder);
  if (pm::test::HoldsBothPlayers(saves / "Setting")) return "in the save";
  for (const auto& entry : fs::directory_iterator(saves)) {
    if (entry.path().filename().string().starts_with("Setting.damaged-") &&
        pm::test::HoldsBothPlayers(entry.path()))
      return "kept aside";
  }
  return "lost";
}

class HostileDataRun : public testing::TestWithParam<std::tuple<int, Damage>> {
 protected:
  const FileKind& Kind() const { return kKinds[std::get<0>(GetParam())]; }
  Damage TheDamage() const { return std::get<1>(GetParam()); }

  // The case's folder: the baseline's files, the one file damaged.
  fs::path Prepare(const std::string& replay) const {
    const fs::path& base = Baseline();
    const fs::path folder = pm::test::MakeTempDir("hostile");
    pm::test::PlaceProgram(folder / "bin", /*withPack=*/false);
    RestoreProgramFiles(folder);
    fs::copy(base / "data", folder / "data", fs::copy_options::recursive);
    std::ofstream(folder / "run.txt") << replay;
    const fs::path target = Where(folder);
    const std::string pack = (folder / "bin/resource.dat").string();
    const Bytes good = Kind().place == Place::InPack ? pm::test::ReadPackEntry(pack, Kind().name)
                                                     : pm::test::FileBytes(target);
    EXPECT_FALSE(good.empty()) << Kind().name;
    const Bytes bad = Damaged(good, TheDamage(), Kind().huge);
    const bool missing = TheDamage() == Damage::Missing;
    if (Kind().place == Place::InPack) {
      EXPECT_TRUE(pm::test::RewritePack(pack, Kind().name, missing ? nullptr : &bad));
    } else if (missing) {
      fs::remove(target);
    } else {
      pm::test::WriteFileBytes(target, bad);
    }
    // Without a compiled script the program compiles the source: the source's damage is read.
    if (std::string(Kind().name) == "Animation/effects.as")
      fs::remove(pm::test::ProgramDataFolder(folder) / "effects.bs");
    return folder;
  }

  // The baseline's program folder, but for the program itself.
  static void RestoreProgramFiles(const fs::path& folder) {
    const fs::path& base = Baseline();
    fs::copy_file(base / "bin/resource.dat", folder / "bin/resource.dat",
                  fs::copy_options::overwrite_existing);
  }

  // The second start, on the undamaged files and the save as the first start left it: where
  // it finds the players.
  static std::string AfterAnUndamagedStart(const fs::path& folder) {
    RestoreProgramFiles(folder);
    std::ofstream(folder / "undamaged.txt") << kTitleRun;
    const Outcome outcome = Start(folder, "", folder / "undamaged.txt");
    EXPECT_TRUE(outcome.clean) << "the undamaged start: " << outcome.ended << " in " << folder;
    return WherePlayersAre(folder);
  }

  fs::path Where(const fs::path& folder) const { return Where(folder, Kind().place); }
  fs::path Where(const fs::path& folder, Place place) const {
    switch (place) {
      case Place::Pack:
        return folder / "bin/resource.dat";
      case Place::Save:
        return pm::test::ProgramDataFolder(folder) / Kind().name;
      case Place::Replay:
        return folder / "run.txt";
      case Place::InPack:
        break;
    }
    return folder / "bin" / Kind().name;
  }

  void Check(const char* run, const Outcome& outcome, const std::string& players,
             const fs::path& folder) const {
    std::printf("HOSTILE\t%s\t%s\t%s\t%s%s\t%s\n", Kind().kind,
                kDamageNames[static_cast<int>(TheDamage())], run, outcome.ended.c_str(),
                outcome.logClosed ? ", log closed" : ", log open", players.c_str());
    EXPECT_NE(players, "lost") << run << " in " << folder;
    EXPECT_TRUE(outcome.clean) << run << ": " << outcome.ended << " in " << folder;
    EXPECT_FALSE(outcome.log.empty()) << run << ": no log in " << folder;
    // A run that the replay or the pack stops before it starts has no engine to close.
    if (outcome.ended == "exit 0") {
      EXPECT_TRUE(outcome.logClosed) << run << " in " << folder;
    }
    if (!Kind().essential) return;
    // No start goes on without an essential file, and a start it ended says which.
    if (TheDamage() == Damage::Empty || TheDamage() == Damage::Missing) {
      EXPECT_EQ(outcome.ended, "exit 1") << run << " in " << folder;
    }
    if (outcome.ended == "exit 1") {
      EXPECT_NE(outcome.errors.find(fs::path(Kind().name).filename().string()), std::string::npos)
          << run << ": the message box does not name the file: " << outcome.errors;
    }
  }
};

TEST_P(HostileDataRun, EndsCleanlyWithItsLog) {
  if (TheDamage() == Damage::Huge && !Kind().huge) {
    GTEST_SKIP() << "no length field to forge";
  }
  bool named = false;
  for (const auto& [run, script, arguments] :
       {std::tuple{"title", kTitleRun, ""}, std::tuple{"level", kLevelRun, kLevel}}) {
    const fs::path folder = Prepare(script);
    const Outcome outcome = Start(folder, arguments, folder / "run.txt");
    Check(run, outcome, AfterAnUndamagedStart(folder), folder);
    named = named || outcome.Names(fs::path(Kind().name).filename().string());
  }
  // A first start has no save and no compiled script; every other file is looked for on
  // every start.
  const bool firstStart = Kind().place == Place::Save;
  const bool mustName =
      (TheDamage() == Damage::Missing && !firstStart) || TheDamage() == Damage::Empty;
  std::printf("HOSTILE-NAMED\t%s\t%s\t%s\n", Kind().kind,
              kDamageNames[static_cast<int>(TheDamage())], named ? "named" : "not named");
  if (mustName) {
    EXPECT_TRUE(named) << "the log never names " << Kind().name;
  }
}

std::string CaseName(const testing::TestParamInfo<HostileDataRun::ParamType>& info) {
  std::string name = std::string(kKinds[std::get<0>(info.param)].name) + "_" +
                     kDamageNames[static_cast<int>(std::get<1>(info.param))];
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, HostileDataRun,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kKinds))),
                                          testing::Values(Damage::Truncated, Damage::Flipped,
                                                          Damage::Empty, Damage::Huge,
                                                          Damage::Missing)),
                         CaseName);

}  // namespace

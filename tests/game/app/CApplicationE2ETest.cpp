// The program itself, "panmaster" beside this test, on the sample content: headless, in the
// deterministic mode, with the user's folders of its own. Its engine log and a screenshot
// show what the start-up rules made of it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/CGameProperties.h"
#include "framework/core/CMemoryInputStream.h"
#include "framework/core/CMemoryOutputStream.h"
#include "framework/engine/app/ShellGlobals.h"
#include "game/data/GameData.h"
#include "platform/Engine.h"
#include "tests/game/app/SavedProgress.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/PackFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReplayShot.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using pm::test::ProgramDataFolder;
using pm::test::ProgramRun;
using pm::test::RunProgram;
using pm::test::StartProgram;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t FirstSplash = 0xE08020;  // the sample logo screen's first image

TEST(CApplicationE2ETest, TheGameOpensOnTheLogoScreenThroughTheSampleStartRules) {
  const std::filesystem::path folder = pm::test::MakeTempDir("game");
  const ProgramRun run = RunProgram(folder, "step 20\nframes 150\n@75 shot logo.png\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.Has("Create screen \"PublisherScreen\"")) << folder;
  EXPECT_FALSE(run.HasLineWith("NOT FOUND"));
  EXPECT_FALSE(run.HasLineWith("Icon \"icon.png\""));  // found and taken

  Engine* engine = hgeCreate(ENGINE_VERSION);
  engine->SetStateInt(EngineState::ScreenWidth, 800);
  engine->SetStateInt(EngineState::ScreenHeight, 600);
  ASSERT_TRUE(engine->Initiate());
  {
    const pm::test::Shot logo(*engine, folder / "logo.png");
    ASSERT_TRUE(logo.IsLoaded());
    EXPECT_EQ(logo.At(400, 300), FirstSplash);
  }
  engine->Shutdown();
  engine->Release();
}

// A level on the command line starts the game screen; a key the levels table lacks (a typing
// slip) is said, and the game starts at its title instead of an empty kitchen with no way on.
TEST(CApplicationE2ETest, ALevelOnTheCommandLineStartsTheGameScreenAndAnUnknownOneIsSaid) {
  for (const bool known : {true, false}) {
    const std::string key = known ? "stage1_1" : "stage1_99";
    SCOPED_TRACE(key);
    const std::filesystem::path folder = pm::test::MakeTempDir("level");
    const ProgramRun run = RunProgram(folder, "step 20\nframes 30\n", key);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.Has("Create screen \"GameScreen\""), known);
    EXPECT_FALSE(run.HasLineWith("Can't find screen"));
    EXPECT_EQ(run.HasLineWith("PublisherScreen"), !known);
    const std::string told = "There is no level \"" + key + "\" to open.";
    EXPECT_EQ(run.HasLineWith("[W] " + told), !known);
    std::ifstream err(folder / "stderr.txt");
    const std::string said((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(said.find(told) != std::string::npos, !known) << said;
  }
}

// A program folder of its own beside a save of two players with progress (also its previous
// save), for a start on damaged data.
// With a save folder path of `saveFolderLength` characters, the whole folder is moved down a
// chain of folders that long once the saves are written.
class SavedPlayersRun {
 public:
  explicit SavedPlayersRun(std::size_t saveFolderLength = 0)
      : m_folder(pm::test::MakeTempDir("saved")) {
    m_program = pm::test::PlaceProgram(m_folder / "bin", /*withPack=*/true);
    m_goodGameData = pm::test::ReadPackEntry(Pack(), kGameData);
    GF::CMemoryInputStream in(m_goodGameData);
    EXPECT_TRUE(LoadGameData(in));
    m_block = pm::test::TwoPlayersWithProgress(DefaultProgressBlock);
    for (int save = 0; save < 2; ++save) EXPECT_TRUE(pm::test::WriteSave(Setting(), m_block));
    if (saveFolderLength == 0) return;
    const std::size_t below =
        ProgramDataFolder(m_folder).string().size() - m_folder.string().size();
    fs::path deep = pm::test::MakeTempDir("deep");
    while (deep.string().size() + below + 101 < saveFolderLength) deep /= std::string(100, 'd');
    deep /= std::string(saveFolderLength - below - deep.string().size() - 1, 'd');
    fs::create_directories(deep.parent_path());
    fs::rename(m_folder, deep);
    m_folder = deep;
    m_program = m_folder / "bin/panmaster";
  }

  static constexpr const char* kGameData = "Binary/gamedata.bin";

  const fs::path& Folder() const { return m_folder; }
  std::string Pack() const { return (m_folder / "bin/resource.dat").string(); }
  fs::path Setting() const { return pm::test::ProgramDataFolder(m_folder) / "Setting"; }
  const Bytes& GoodGameData() const { return m_goodGameData; }
  const ProgressBlock& Block() const { return m_block; }

  ProgramRun Run() const { return RunProgram(m_folder, "step 50\nframes 20\n", "", m_program); }
  std::string Errors() const {
    std::ifstream in(m_folder / "stderr.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  fs::path m_folder;
  fs::path m_program;
  Bytes m_goodGameData;
  ProgressBlock m_block;
};

// The byte offset of the default block's version in "gamedata.bin": where the file written
// with another version differs.
std::size_t DefaultVersionOffset() {
  GameData data = GameDatabase;
  GF::CMemoryOutputStream one, other;
  WriteGameData(one, data);
  data.DefaultProgressBlock.Version += 0x1000000;
  WriteGameData(other, data);
  const Bytes& a = one.Bytes();
  return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), other.Bytes().begin()).first -
                                  a.begin());
}

// Both saves of another version, written with the custom cursor on, windowed.
void WriteOtherVersion(const SavedPlayersRun& run, bool withSetting) {
  ProgressBlock other = run.Block();
  other.Version += 1;
  const GF::THolder<GF::CGameProperties> properties = GF::CGameProperties::Instance();
  properties->SetInt("CustomCursor", 1);
  Engine* engine = hgeCreate(ENGINE_VERSION);  // held: the saves read its windowed state
  engine->SetStateBool(EngineState::Windowed, true);
  for (int save = 0; save < 2; ++save) EXPECT_TRUE(pm::test::WriteSave(run.Setting(), other));
  engine->Release();
  properties->SetInt("CustomCursor", 0);
  if (!withSetting) fs::remove(run.Setting());
}

// The four settings of a save: sound, music, custom cursor, full screen.
std::vector<std::int32_t> SettingsOf(const fs::path& file) {
  const Bytes bytes = pm::test::FileBytes(file);
  std::vector<std::int32_t> settings;
  for (std::size_t at = 0; at + 4 <= std::min<std::size_t>(bytes.size(), 16); at += 4)
    settings.push_back(static_cast<std::int32_t>(bytes[at] << 24 | bytes[at + 1] << 16 |
                                                 bytes[at + 2] << 8 | bytes[at + 3]));
  return settings;
}

constexpr const char* kTextTable = "Binary/textdata.txt";
constexpr const char* kScript = "Animation/effects.as";
constexpr const char* kStartsAfresh =
    "No previous save to start from: the settings and progress start afresh";

struct DamagedStart {
  const char* name;
  std::function<void(const SavedPlayersRun&)> damage;
  bool starts;        // whether the damaged start shows the game
  const char* told;   // a line of its log, or for a start that fails of its message box
  const char* after;  // the file that holds both players after it
  bool repair;        // the pack made whole for a second start, which must find both players
  const char* box = nullptr;                     // for a start that runs: its message box, if any
  std::size_t saveFolderLength = 0;              // a save folder path this long (SavedPlayersRun)
  std::vector<std::int32_t> settingsAfter = {};  // the four settings the start saved
  const char* logged = nullptr;                  // a line its log holds besides
};

// The pack's entry stored unpacked, then one byte of it flipped where it lies in the pack:
// the entry is there, and fails its checksum.
void FailChecksum(const std::string& pack, const char* name, const Bytes& good) {
  zip_t* archive = zip_open(pack.c_str(), 0, nullptr);
  ASSERT_NE(archive, nullptr);
  const zip_int64_t index = zip_name_locate(archive, name, 0);
  zip_source_t* source = zip_source_buffer(archive, good.data(), good.size(), 0);
  ASSERT_EQ(zip_file_replace(archive, static_cast<zip_uint64_t>(index), source, 0), 0);
  zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  ASSERT_EQ(zip_close(archive), 0);
  Bytes bytes = pm::test::FileBytes(pack);
  const auto at = std::search(bytes.begin(), bytes.end(), good.begin(), good.end());
  ASSERT_NE(at, bytes.end());
  at[static_cast<std::ptrdiff_t>(good.size() / 2)] ^= 0x20;
  pm::test::WriteFileBytes(pack, bytes);
}

// Bytes of no kind, without a byte-order mark at their head.
Bytes Noise(std::size_t size) {
  std::mt19937 random(86);
  Bytes bytes(size);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
  bytes[0] = 0;
  return bytes;
}

// Each way a start met data it could not use and lost every player: the players stay in the
// save, or in the file the start kept aside, with a line that says so.
TEST(CApplicationE2ETest, NoStartOnDamagedDataLosesASavedPlayer) {
  const std::vector<DamagedStart> cases = {
      {"no pack, then the pack back",
       [](const SavedPlayersRun& run) { fs::rename(run.Pack(), run.Pack() + ".away"); }, false,
       "resource.dat\" is missing", "Setting", true},
      {"the pack's central directory lost, then the pack whole",
       [](const SavedPlayersRun& run) {
         Bytes pack = pm::test::FileBytes(run.Pack());
         pack[pack.size() - 6] ^= 0x40;  // where the end record says the directory starts
         pm::test::WriteFileBytes(run.Pack(), pack);
       },
       // libzip's reason depends on where the flipped offset then points: "damaged" is ours.
       false, "resource.dat\" is damaged (", "Setting", true},
      {"the script's packed bytes failing their checksum, then the pack whole",
       [](const SavedPlayersRun& run) {
         FailChecksum(run.Pack(), kScript, pm::test::ReadPackEntry(run.Pack(), kScript));
       },
       false, "The resource script \"Animation/effects.as\" is damaged or unreadable", "Setting",
       true},
      // Its letters would be blank blocks: no word of the game could be read.
      {"the caption font's page noise, then the pack whole",
       [](const SavedPlayersRun& run) {
         const Bytes noise = Noise(4096);
         ASSERT_TRUE(pm::test::RewritePack(run.Pack(), "Font/0/0_000.png", &noise));
       },
       false,
       "The font \"Font/0.fnt\" cannot be loaded: its page \"Font/0/0_000.png\" did not load",
       "Setting", true},
      {"the name font's page cut, then the pack whole",
       [](const SavedPlayersRun& run) {
         const Bytes page = pm::test::ReadPackEntry(run.Pack(), "Font/1/1_000.png");
         const Bytes cut(page.begin(), page.begin() + page.size() / 2);
         ASSERT_TRUE(pm::test::RewritePack(run.Pack(), "Font/1/1_000.png", &cut));
       },
       false,
       "The font \"Font/1.fnt\" cannot be loaded: its page \"Font/1/1_000.png\" did not load",
       "Setting", true},
      {"gamedata.bin cut",
       [](const SavedPlayersRun& run) {
         const Bytes& good = run.GoodGameData();
         const Bytes cut(good.begin(), good.begin() + good.size() / 2);
         ASSERT_TRUE(pm::test::RewritePack(run.Pack(), SavedPlayersRun::kGameData, &cut));
       },
       false, "\"gamedata.bin\" is missing or damaged", "Setting", true},
      {"gamedata.bin failing its checksum, then the pack whole",
       [](const SavedPlayersRun& run) {
         FailChecksum(run.Pack(), SavedPlayersRun::kGameData, run.GoodGameData());
       },
       false,
       "\"gamedata.bin\" is missing or damaged",
       "Setting",
       true,
       nullptr,
       0,
       {},
       "its bytes fail their checksum"},
      // Without its texts the title's buttons and captions would be blank.
      {"textdata.txt missing, then the pack whole",
       [](const SavedPlayersRun& run) {
         ASSERT_TRUE(pm::test::RewritePack(run.Pack(), kTextTable, nullptr));
       },
       false, "The text table \"Binary/textdata.txt\" is missing or unreadable", "Setting", true},
      {"textdata.txt a picture, then the pack whole",
       [](const SavedPlayersRun& run) {
         const Bytes picture = pm::test::ReadPackEntry(run.Pack(), "icon.png");
         ASSERT_TRUE(pm::test::RewritePack(run.Pack(), kTextTable, &picture));
       },
       false, "The text table \"Binary/textdata.txt\" holds no texts", "Setting", true},
      {"textdata.txt 32 MB of noise, then the pack whole",
       [](const SavedPlayersRun& run) {
         const Bytes noise = Noise(std::size_t{32} << 20);
         ASSERT_TRUE(pm::test::RewritePack(run.Pack(), kTextTable, &noise));
       },
       false, "The text table \"Binary/textdata.txt\" holds no texts", "Setting", true},
      {"a byte of the default progress version changed",
       [](const SavedPlayersRun& run) {
         Bytes changed = run.GoodGameData();
         changed[DefaultVersionOffset()] ^= 1;
         ASSERT_TRUE(pm::test::RewritePack(run.Pack(), SavedPlayersRun::kGameData, &changed));
       },
       true, "holds another version (progress of version 1, the game data's is 16777217)",
       "Setting.damaged-1", false},
      {"Setting missing beside a good previous save",
       [](const SavedPlayersRun& run) { fs::remove(run.Setting()); }, true, "Setting is missing",
       "Setting", false,
       "The saved progress could not be read:\nSetting is missing.\nThe previous save was loaded "
       "instead."},
      {"Setting cut to its first 16 bytes",
       [](const SavedPlayersRun& run) {
         const Bytes bytes = pm::test::FileBytes(run.Setting());
         pm::test::WriteFileBytes(run.Setting(), Bytes(bytes.begin(), bytes.begin() + 16));
       },
       true, "Setting is damaged (no progress block); kept as", "Setting", false,
       "The saved progress could not be read:\nSetting is damaged (no progress block), kept as "
       "Setting.damaged-1.\nThe previous save was loaded instead."},
      // Its block reads whole and the broken mark trails it: the file is damaged, and none of
      // it may stay in force when the game says it starts afresh.
      {"Setting's seal with its mark damaged, without a previous save",
       [](const SavedPlayersRun& run) {
         fs::remove(run.Setting().string() + ".bak");
         Bytes bytes = pm::test::FileBytes(run.Setting());
         bytes[bytes.size() - 8] ^= 0x20;
         pm::test::WriteFileBytes(run.Setting(), bytes);
       },
       true, "Setting is damaged (8 bytes after its block); kept as", "Setting.damaged-1", false,
       "The saved progress could not be read:\nSetting is damaged (8 bytes after its block), kept "
       "as Setting.damaged-1.\nThe game starts afresh."},
      {"a sealed save of another version",
       [](const SavedPlayersRun& run) {
         ProgressBlock other = run.Block();
         other.Version += 1;
         fs::remove(run.Setting().string() + ".bak");
         fs::remove(run.Setting());
         ASSERT_TRUE(pm::test::WriteSave(run.Setting(), other));
       },
       true, "holds another version (progress of version 2, the game data's is 1)",
       "Setting.damaged-1", false},
      {"Setting and its previous save of another version: the player is told, the cursor and "
       "the window kept",
       [](const SavedPlayersRun& run) { WriteOtherVersion(run, /*withSetting=*/true); },
       true,
       kStartsAfresh,
       "Setting.damaged-1",
       false,
       "The saved progress could not be read:\nSetting holds another version (progress of "
       "version 2, the game data's is 1), kept as Setting.damaged-1.\nSetting.bak holds another "
       "version (progress of version 2, the game data's is 1), kept as Setting.bak.damaged-1.\n"
       "The game starts afresh.",
       0,
       {100, 60, 1, 0}},
      {"Setting missing beside a previous save of another version",
       [](const SavedPlayersRun& run) { WriteOtherVersion(run, /*withSetting=*/false); }, true,
       kStartsAfresh, "Setting.bak.damaged-1", false,
       "The saved progress could not be read:\nSetting.bak holds another version"},
      // Every "Setting.damaged-N" is a name the system refuses (longer than its path limit).
      {"Setting cut in a save folder whose longer names pass the path limit",
       [](const SavedPlayersRun& run) {
         const Bytes bytes = pm::test::FileBytes(run.Setting());
         pm::test::WriteFileBytes(run.Setting(), Bytes(bytes.begin(), bytes.begin() + 16));
       },
       true, "is damaged (no progress block) and stays where it is: ", "Setting.bak", false,
       "The saved progress could not be read:\nSetting is damaged (no progress block), and could "
       "not be kept aside.\nThe previous save was loaded instead.",
       4079},
  };
  for (const DamagedStart& test : cases) {
    SCOPED_TRACE(test.name);
    const SavedPlayersRun run(test.saveFolderLength);
    const Bytes saved = pm::test::FileBytes(run.Setting());
    test.damage(run);
    const ProgramRun first = run.Run();
    EXPECT_EQ(first.status, test.starts ? 0 : 1) << run.Folder();
    if (test.logged) {
      EXPECT_TRUE(first.HasLineWith(test.logged)) << run.Folder();
    }
    EXPECT_FALSE(first.HasLineWith("no such file")) << run.Folder();  // nor one found damaged
    if (test.starts) {
      EXPECT_TRUE(first.HasLineWith(test.told)) << run.Folder();
      if (test.box) {
        EXPECT_NE(run.Errors().find(test.box), std::string::npos) << run.Errors();
      }
      if (!test.settingsAfter.empty()) {
        EXPECT_EQ(SettingsOf(run.Setting()), test.settingsAfter);
      }
      // A start afresh, as the player was told, keeps nothing of the files it set aside.
      if (first.HasLineWith(kStartsAfresh)) {
        EXPECT_FALSE(pm::test::HoldsEitherPlayer(run.Setting())) << run.Folder();
      }
    } else {
      // Nothing was written, and the message box (on stderr, headless) says why.
      EXPECT_EQ(pm::test::FileBytes(run.Setting()), saved);
      EXPECT_NE(run.Errors().find(test.told), std::string::npos) << run.Errors();
      // A pack that can't be read is the box's only line: what it holds is not missing.
      if (std::string_view(test.told).find("resource.dat\"") != std::string_view::npos) {
        const std::string errors = run.Errors();
        const std::size_t box = errors.find(std::string(GF::HGENS::kWindowTitle) + ": The pack \"");
        ASSERT_NE(box, std::string::npos) << errors;
        const std::string after = errors.substr(errors.find('\n', box) + 1);
        for (const char* held : {"The resource script", "The text table", "The font"})
          EXPECT_FALSE(after.starts_with(held)) << errors;
      }
    }
    EXPECT_TRUE(pm::test::HoldsBothPlayers(run.Setting().parent_path() / test.after))
        << run.Folder();
    if (!test.repair) continue;
    fs::remove(run.Pack());
    fs::copy_file(Os::GetProgramDirectory() + "resource.dat", run.Pack());
    EXPECT_EQ(run.Run().status, 0);
    EXPECT_TRUE(pm::test::HoldsBothPlayers(run.Setting())) << run.Folder();
  }
}

// The first start compiles the pack's script into the user's folder and says so; the second
// loads that bytecode at once, trying nothing in a copy, and says which and why.
TEST(CApplicationE2ETest, ASecondStartLoadsTheScriptTheFirstCompiledWithoutATrial) {
  const std::filesystem::path folder = pm::test::MakeTempDir("second_start");
  const ProgramRun first = RunProgram(folder, "frames 2\n");
  EXPECT_EQ(first.status, 0);
  const std::string compiled = (ProgramDataFolder(folder) / "effects.bs").string();
  EXPECT_TRUE(first.Has("Resource script: compiled the script in use; its bytecode is kept in \"" +
                        compiled + "\""));
  const ProgramRun second = RunProgram(folder, "frames 2\n");
  EXPECT_EQ(second.status, 0);
  EXPECT_TRUE(second.Has("Resource script: loaded the bytecode \"" + compiled +
                         "\", compiled from the script in use, tried whole before"));
  EXPECT_FALSE(second.HasLineWith("in a copy"));
  EXPECT_FALSE(second.HasLineWith("ANGELSCRIPT"));
}

// A copy started with a runtime folder of its own (another login, a sandbox) on the save
// folder of a running game ends at once saying so: the running game keeps its saves alone.
TEST(CApplicationE2ETest, ASecondCopyOnTheSameSaveFolderEndsWhateverItsRuntimeFolder) {
  const fs::path folder = pm::test::MakeTempDir("running");
  const pid_t game =
      StartProgram(folder, "step 50\nframes 100000000\n", Os::GetProgramDirectory() + "panmaster");
  const fs::path lock = ProgramDataFolder(folder) / "instance.lock";
  const std::string tryLock = "flock -n '" + lock.string() + "' true";
  const bool locked =
      pm::test::WaitFor([&] { return fs::exists(lock) && std::system(tryLock.c_str()) != 0; },
                        std::chrono::seconds(60));
  const fs::path second = pm::test::MakeTempDir("second_copy");
  fs::create_directory_symlink(folder / "data", second / "data");
  const ProgramRun run = RunProgram(second, "step 50\nframes 20\n");
  kill(game, SIGTERM);
  int status = -1;
  waitpid(game, &status, 0);
  ASSERT_TRUE(locked) << folder;
  EXPECT_EQ(run.status, 0);
  std::ifstream err(second / "stderr.txt");
  const std::string said((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_EQ(said, "Sizzlewick: Panmaster is already running; this copy ends\n");
  // The running game went on alone and ended on the signal, its settings saved.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::ifstream log(ProgramDataFolder(folder) / "engine.log");
  int starts = 0;
  for (std::string line; std::getline(log, line);) starts += line.starts_with("Engine started");
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(fs::exists(ProgramDataFolder(folder) / "Setting"));
}

// A start killed while the copy that tries its compiled script is stuck takes the copy with
// it: the next start finds the single-instance lock free and runs. The script never ends, so
// its copy waits in its work however fast the machine; it is stopped there too, so that not
// even its own time ends it.
TEST(CApplicationE2ETest, AStartKilledWhileItsTrialCopyIsStuckLeavesTheNextStartFree) {
  const std::filesystem::path folder = pm::test::MakeTempDir("killed_trial");
  const std::filesystem::path program = pm::test::PlaceProgram(folder / "bin", /*withPack=*/true);
  const std::string pack = (folder / "bin/resource.dat").string();
  const std::string script = "void FillResource(CResourceReader@ r) { while (true) {} }\n";
  const Bytes endless(script.begin(), script.end());
  ASSERT_TRUE(pm::test::RewritePack(pack, "Animation/effects.as", &endless));
  // Compiled as a start would keep it, but never run: the start tries it in a copy.
  pm::test::WriteFileBytes(folder / "endless.as", endless);
  const std::string compile = "'" + program.string() + "' /cr '" +
                              (folder / "endless.as").string() + "' '" +
                              (folder / "endless.bs").string() + "'";
  ASSERT_EQ(std::system(compile.c_str()), 0);
  std::filesystem::create_directories(ProgramDataFolder(folder));
  std::filesystem::copy_file(folder / "endless.bs", ProgramDataFolder(folder) / "effects.bs");

  const pid_t game = StartProgram(folder, "frames 100000\n", program);
  const pid_t copy = pm::test::FirstChild(game, std::chrono::seconds(60));
  if (copy <= 0) kill(game, SIGKILL);  // it would run the endless script itself
  ASSERT_GT(copy, 0);
  // In its work, after its set-up: it keeps the standard descriptors, its report's and its
  // result's alone.
  const bool setUp = pm::test::WaitFor(
      [&] {
        const std::size_t open = pm::test::OpenDescriptors(copy);
        return open > 0 && open <= 5;
      },
      std::chrono::seconds(60));
  kill(copy, SIGSTOP);
  EXPECT_TRUE(setUp);
  EXPECT_TRUE(pm::test::WaitFor([&] { return pm::test::Stopped(copy); }, std::chrono::seconds(5)));
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
  EXPECT_TRUE(pm::test::WaitFor([&] { return pm::test::Gone(copy); }, std::chrono::seconds(5)));

  std::filesystem::copy_file(Os::GetProgramDirectory() + "resource.dat", pack,
                             std::filesystem::copy_options::overwrite_existing);
  const ProgramRun next = RunProgram(folder, "frames 2\n", "", program);
  EXPECT_EQ(next.status, 0);
  EXPECT_TRUE(next.HasLineWith("Resource script: compiled the script in use")) << folder;
  if (!pm::test::Gone(copy)) kill(copy, SIGKILL);  // the test's own leftover
}

}  // namespace

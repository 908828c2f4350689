#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/BinaryEncoding.h"
#include "framework/core/CGameProperties.h"
#include "framework/core/CStreamReader.h"
#include "framework/engine/app/CSettingsFile.h"
#include "platform/Engine.h"
#include "platform/OsServices.h"
#include "tests/support/TestSupport.h"

namespace {

using GF::HGENS::CSettingsFile;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kTitle = "Sizzlewick: Panmaster";

using pm::test::FileBytes;
constexpr auto WriteFile = &pm::test::WriteFileBytes;

// Stands in for the game manager: counts its events and runs the game's block handlers.
class CSettingsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    m_Engine = hgeCreate(ENGINE_VERSION);
    ASSERT_NE(m_Engine, nullptr);
    m_Engine->SetStateString(EngineState::Title, kTitle);
    m_Engine->SetLogHook([this](const char* line) { m_Log.emplace_back(line); });
    m_Path = CSettingsFile::GetSavePath(*m_Engine, L"Setting");
    ASSERT_FALSE(m_Path.empty());
    // The file, its previous save and the damaged files an earlier test kept aside.
    for (const auto& entry : std::filesystem::directory_iterator(File().parent_path())) {
      if (entry.path().filename().string().starts_with("Setting")) {
        std::filesystem::remove_all(entry.path());
      }
    }
  }
  void TearDown() override {
    m_Engine->SetLogHook({});
    m_Engine->Release();
  }

  std::filesystem::path File() const { return Os::Utf16ToUtf8(m_Path); }
  GF::CGameProperties& Properties() { return *GF::CGameProperties::Instance(); }

  bool Save() {
    return CSettingsFile::Save(*m_Engine, m_Path, [this](const auto& out) {
      ++m_Saves;
      GF::WriteUInt32BE(*out, 9);  // the game's block: a version and a name
      GF::WriteWideString(*out, m_Name);
    });
  }
  // What the player is told.
  std::string Load() {
    return CSettingsFile::Load(
        *m_Engine, m_Path,
        [this](const auto& in) {
          ++m_Loads;
          GF::CStreamReader reader(*in);
          m_LoadedVersion = reader.UInt32BE();
          m_LoadedName = reader.WideString();
        },
        [this] { ++m_Resets; });
  }
  // As the game does: a block that does not read whole is damaged. What the player is told.
  std::string LoadRefusingCutBlocks() {
    return CSettingsFile::Load(
        *m_Engine, m_Path,
        [this](const auto& in) {
          GF::CStreamReader reader(*in);
          reader.UInt32BE();
          const std::wstring name = reader.WideString();
          if (!reader.Ok()) throw CSettingsFile::DamagedBlock("cut");
          m_LoadedName = name;
        },
        [this] { ++m_Resets; });
  }
  void SetSettings(int sound, int music, int cursor, bool windowed) {
    Properties().SetInt("SoundVolume", sound);
    Properties().SetInt("MusicVolume", music);
    Properties().SetInt("CustomCursor", cursor);
    m_Engine->SetStateBool(EngineState::Windowed, windowed);
  }
  void ExpectSettings(int sound, int music, int cursor, int fullScreen) {
    EXPECT_EQ(Properties().GetInt("SoundVolume"), sound);
    EXPECT_EQ(Properties().GetInt("MusicVolume"), music);
    EXPECT_EQ(Properties().GetInt("CustomCursor"), cursor);
    EXPECT_EQ(Properties().GetInt("FullScreen"), fullScreen);
    EXPECT_EQ(m_Engine->GetStateBool(EngineState::Windowed), fullScreen == 0);
  }

  Engine* m_Engine = nullptr;
  std::wstring m_Path;
  std::vector<std::string> m_Log;
  std::wstring m_Name = L"Ann\u00E9e";
  int m_Saves = 0, m_Loads = 0, m_Resets = 0;
  std::uint32_t m_LoadedVersion = 0;
  std::wstring m_LoadedName;
};

TEST_F(CSettingsFileTest, SaveFolderIsNamedAfterTheTitleWithoutItsColon) {
  const std::filesystem::path file = File();
  EXPECT_EQ(file.filename(), "Setting");
  EXPECT_EQ(file.parent_path().filename(), "Sizzlewick Panmaster");
  EXPECT_TRUE(std::filesystem::is_directory(file.parent_path()));

  m_Engine->SetStateString(EngineState::Title, "");
  EXPECT_TRUE(CSettingsFile::GetSavePath(*m_Engine, L"Setting").empty());
}

TEST_F(CSettingsFileTest, RoundTripsTheExactHeaderAndTheGamesBlock) {
  SetSettings(70, 30, 1, /*windowed=*/true);
  ASSERT_TRUE(Save());
  EXPECT_EQ(m_Saves, 1);
  const Bytes expected = {0, 0, 0, 70, 0, 0, 0,   30, 0,   0, 0,   1, 0,    0, 0,  0,  // settings
                          0, 0, 0, 9,  5, 0, 'A', 0,  'n', 0, 'n', 0, 0xE9, 0, 'e'};
  Bytes sealed = expected;
  sealed.insert(sealed.end(), {'P', 'M', 'S', 'T'});
  const auto crc = static_cast<std::uint32_t>(crc32(0L, expected.data(), expected.size()));
  for (int shift = 0; shift < 32; shift += 8)
    sealed.push_back(static_cast<std::uint8_t>(crc >> shift));
  EXPECT_EQ(FileBytes(File()), sealed);
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));

  SetSettings(1, 2, 0, /*windowed=*/false);
  Load();
  ExpectSettings(70, 30, 1, 0);  // FullScreen 0 sets the engine windowed
  EXPECT_EQ(m_Loads, 1);
  EXPECT_EQ(m_Resets, 0);
  EXPECT_EQ(m_LoadedVersion, 9u);
  EXPECT_EQ(m_LoadedName, m_Name);

  SetSettings(70, 30, 1, /*windowed=*/false);
  ASSERT_TRUE(Save());
  EXPECT_EQ(FileBytes(File())[15], 1);  // full screen
  EXPECT_TRUE(m_Log.empty());
}

TEST_F(CSettingsFileTest, FirstStartAndDamagedFilesWithoutAPreviousSaveGiveTheDefaults) {
  const std::vector<std::pair<const char*, std::optional<Bytes>>> cases = {
      {"no file", std::nullopt},
      {"empty file", Bytes{}},
      {"15 bytes", Bytes(15, 0)},
  };
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    std::filesystem::remove(File());
    if (content) WriteFile(File(), *content);
    SetSettings(1, 2, 3, /*windowed=*/true);
    m_Resets = m_Loads = 0;
    const std::string told = Load();
    EXPECT_EQ(told.empty(), !content) << "a first start has nothing to tell";
    ExpectSettings(50, 50, 0, 1);  // and the engine is set to full screen
    EXPECT_EQ(m_Resets, 1);
    EXPECT_EQ(m_Loads, 0);
  }
  // The two damaged files are kept aside, each under its own name, and logged.
  EXPECT_EQ(FileBytes(File().string() + ".damaged-1"), Bytes{});
  EXPECT_EQ(FileBytes(File().string() + ".damaged-2"), Bytes(15, 0));
  const std::string file = File().string();
  EXPECT_EQ(m_Log, (std::vector<std::string>{
                       file + " is damaged (only 0 bytes); kept as " + file + ".damaged-1",
                       "No previous save to start from: the settings and progress start afresh",
                       file + " is damaged (only 15 bytes); kept as " + file + ".damaged-2",
                       "No previous save to start from: the settings and progress start afresh"}));
}

TEST_F(CSettingsFileTest, EachSaveKeepsThePreviousSoundFileBesideTheNewOne) {
  const std::filesystem::path previous = File().string() + ".bak";
  SetSettings(70, 30, 1, /*windowed=*/true);
  ASSERT_TRUE(Save());
  EXPECT_FALSE(std::filesystem::exists(previous));
  const Bytes first = FileBytes(File());
  SetSettings(10, 20, 0, /*windowed=*/true);
  ASSERT_TRUE(Save());
  EXPECT_EQ(FileBytes(previous), first);

  // A damaged file on disk is never made the previous save.
  Bytes damaged = FileBytes(File());
  damaged[5] ^= 1;
  WriteFile(File(), damaged);
  ASSERT_TRUE(Save());
  EXPECT_EQ(FileBytes(previous), first);
}

// Every byte of a saved file flipped in turn (the seal's magic too: what is left is no older
// save, with bytes after its block), cuts, bytes added, and a folder in its place: the
// damaged file is kept aside, the log and the player are told so, and the previous save loads.
TEST_F(CSettingsFileTest, ADamagedFileIsSetAsideAndThePreviousSaveLoads) {
  SetSettings(70, 30, 1, /*windowed=*/true);
  ASSERT_TRUE(Save());
  m_Name = L"Bea";
  SetSettings(10, 20, 0, /*windowed=*/false);
  ASSERT_TRUE(Save());
  const Bytes good = FileBytes(File());
  const std::filesystem::path previous = File().string() + ".bak";
  const Bytes previousBytes = FileBytes(previous);

  std::vector<std::pair<std::string, Bytes>> cases;
  for (std::size_t at = 0; at < good.size(); ++at) {
    Bytes flipped = good;
    flipped[at] ^= 0x10;
    cases.emplace_back("byte " + std::to_string(at) + " flipped", flipped);
  }
  // Cuts inside the game's block (the subscriber refuses it) and before the four settings;
  // a cut that takes only the seal loses nothing.
  for (std::size_t size : {0, 7, 17, 24, 26}) {
    cases.emplace_back("cut at " + std::to_string(size), Bytes(good.begin(), good.begin() + size));
  }
  Bytes unsealedWithMore(good.begin(), good.end() - 8);
  unsealedWithMore.push_back(0);
  cases.emplace_back("a byte after the block of an unsealed file", unsealedWithMore);
  cases.emplace_back("a folder", Bytes{});
  const std::string file = File().string();
  int aside = 0;
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    if (name == "a folder") {
      std::filesystem::create_directory(File());
    } else {
      WriteFile(File(), content);
    }
    m_Log.clear();
    m_LoadedName.clear();
    m_Resets = 0;
    const std::string told = LoadRefusingCutBlocks();
    ExpectSettings(70, 30, 1, 0);
    EXPECT_EQ(m_LoadedName, L"Ann\u00E9e");
    EXPECT_EQ(m_Resets, 0);
    const std::string keptAs = file + ".damaged-" + std::to_string(++aside);
    ASSERT_EQ(m_Log.size(), 2u);
    EXPECT_EQ(m_Log[0].rfind(file + " is damaged (", 0), 0u) << m_Log[0];
    EXPECT_TRUE(m_Log[0].ends_with("; kept as " + keptAs)) << m_Log[0];
    EXPECT_EQ(m_Log[1], "Started from the previous save " + previous.string());
    EXPECT_TRUE(told.starts_with("The saved progress could not be read:\nSetting is damaged ("))
        << told;
    EXPECT_TRUE(told.ends_with("), kept as Setting.damaged-" + std::to_string(aside) +
                               ".\nThe previous save was loaded instead."))
        << told;
    if (name != "a folder") {
      EXPECT_EQ(FileBytes(keptAs), content);
    }
    EXPECT_EQ(FileBytes(previous), previousBytes);
  }
}

TEST_F(CSettingsFileTest, AMissingFileGivesWayToThePreviousSaveWhichTheNextSaveKeeps) {
  SetSettings(70, 30, 1, /*windowed=*/true);
  ASSERT_TRUE(Save());
  m_Name = L"Bea";
  ASSERT_TRUE(Save());
  const std::filesystem::path previous = File().string() + ".bak";
  const Bytes previousBytes = FileBytes(previous);
  std::filesystem::remove(File());

  // What the last save added is gone: the player is told, as of a damaged file.
  EXPECT_EQ(Load(),
            "The saved progress could not be read:\nSetting is missing.\nThe previous save was "
            "loaded instead.");
  EXPECT_EQ(m_LoadedName, L"Ann\u00E9e");
  EXPECT_EQ(m_Resets, 0);
  EXPECT_EQ(m_Log,
            (std::vector<std::string>{File().string() + " is missing",
                                      "Started from the previous save " + previous.string()}));
  ASSERT_TRUE(Save());
  EXPECT_EQ(FileBytes(previous), previousBytes);
}

// A kill between writing a temporary file and renaming it leaves the file behind: the next
// start removes those of programs that ended, and only those.
TEST_F(CSettingsFileTest, LoadRemovesTheTemporaryFilesOfEndedSaves) {
  const std::string previous = File().string() + ".bak";
  const std::string ended = previous + ".999999999.tmp";
  const std::string running = previous + "." + std::to_string(getpid()) + ".tmp";
  const std::string other = previous + ".old.tmp";
  for (const std::string& file : {ended, running, other}) WriteFile(file, {1});
  Load();
  EXPECT_FALSE(std::filesystem::exists(ended));
  EXPECT_TRUE(std::filesystem::exists(running));
  EXPECT_TRUE(std::filesystem::exists(other));
  std::filesystem::remove(running);
}

TEST_F(CSettingsFileTest, APreviousSaveThatCannotBeRefreshedIsLogged) {
  SetSettings(70, 30, 1, /*windowed=*/true);
  ASSERT_TRUE(Save());
  const std::string previous = File().string() + ".bak";
  // The disk is full for the copy, not for the save.
  const std::string temp = previous + "." + std::to_string(getpid()) + ".tmp";
  std::filesystem::create_symlink("/dev/full", temp);
  ASSERT_TRUE(Save());
  EXPECT_FALSE(std::filesystem::exists(previous));
  EXPECT_FALSE(std::filesystem::is_symlink(temp));
  EXPECT_EQ(m_Log,
            std::vector<std::string>{previous + " was not refreshed: No space left on device"});
}

TEST_F(CSettingsFileTest, LoadClampsVolumes) {
  WriteFile(File(), {0, 0, 0, 200, 0xFF, 0xFF, 0xFF, 0xFB, 0, 0, 0, 0, 0, 0, 0, 1});
  Load();
  ExpectSettings(100, 0, 0, 1);
  EXPECT_EQ(m_Loads, 1);  // the subscriber still runs, on an empty block
  EXPECT_EQ(m_LoadedVersion, 0u);
}

TEST_F(CSettingsFileTest, AFailedSaveKeepsThePreviousFile) {
  SetSettings(70, 30, 1, /*windowed=*/true);
  ASSERT_TRUE(Save());
  const Bytes previous = FileBytes(File());
  const std::filesystem::path temp = File().string() + "." + std::to_string(getpid()) + ".tmp";
  SetSettings(10, 10, 0, /*windowed=*/false);

  // The temporary file can't be created.
  std::filesystem::create_directory(temp);
  EXPECT_FALSE(Save());
  std::filesystem::remove(temp);

  // The disk fills up while the file is written.
  std::filesystem::create_symlink("/dev/full", temp);
  EXPECT_FALSE(Save());
  EXPECT_FALSE(std::filesystem::is_symlink(temp));

  // A subscriber throws half-way through its block.
  EXPECT_THROW(CSettingsFile::Save(*m_Engine, m_Path,
                                   [](const auto& out) {
                                     GF::WriteUInt32BE(*out, 9);
                                     throw std::runtime_error("profile writer failed");
                                   }),
               std::runtime_error);

  EXPECT_EQ(FileBytes(File()), previous);
  EXPECT_FALSE(std::filesystem::exists(temp));
  const std::string file = File().string();
  EXPECT_EQ(m_Log,
            (std::vector<std::string>{"Cant't Save Setting: " + file + ": Is a directory",
                                      "Cant't Save Setting: " + file + ": No space left on device",
                                      "Cant't Save Setting: profile writer failed"}));
}

// Without a save folder nothing is written or read, and the log gives the system's reason.
TEST_F(CSettingsFileTest, NoSaveFolderWritesNothingAndSaysWhy) {
  const auto data = pm::test::MakeTempDir("no-folder");
  std::ofstream(data / "blocker") << "x";
  pm::test::ScopedEnv xdg("XDG_DATA_HOME", (data / "blocker").string());
  const std::wstring path = CSettingsFile::GetSavePath(*m_Engine, L"Setting");
  EXPECT_TRUE(path.empty());
  m_Saves = 0;
  EXPECT_FALSE(CSettingsFile::Save(*m_Engine, path, [this](const auto&) { ++m_Saves; }));
  EXPECT_EQ(m_Saves, 0);
  EXPECT_FALSE(std::filesystem::exists("/Setting.tmp"));

  EXPECT_EQ(CSettingsFile::Load(
                *m_Engine, path, [this](const auto&) { ++m_Loads; }, [this] { ++m_Resets; }),
            "");
  EXPECT_EQ(m_Loads, 0);
  EXPECT_EQ(m_Resets, 1);
  const std::string reason =
      "no save folder (" + (data / "blocker").string() + "/Sizzlewick Panmaster: Not a directory)";
  EXPECT_EQ(m_Log, (std::vector<std::string>{"Cant't Save Setting: " + reason,
                                             reason + ": the settings and progress start afresh"}));
}

// When neither the file nor its previous save can be read, the log says the start is afresh
// and the player is told why and where each file was kept; an intact file of another version
// keeps the player's cursor and full screen. A first start tells nothing.
TEST_F(CSettingsFileTest, WhenNoSaveCanBeReadThePlayerIsToldWhyAndWhereItWasKept) {
  const std::string file = File().string();
  const std::string previous = file + ".bak";
  const auto refuseAsOtherVersion = [](const auto&) {
    throw CSettingsFile::OtherVersion("progress of version 2");
  };
  struct Case {
    const char* name;
    bool damagedFile, damagedPrevious;  // else missing
    const char* told;
  } cases[] = {
      {"both missing", false, false, ""},
      {"the file alone", true, false,
       "The saved progress could not be read:\nSetting holds another version (progress of "
       "version 2), kept as Setting.damaged-1.\nThe game starts afresh."},
      {"the previous save alone", false, true,
       "The saved progress could not be read:\nSetting.bak holds another version (progress of "
       "version 2), kept as Setting.bak.damaged-1.\nThe game starts afresh."},
      {"both", true, true,
       "The saved progress could not be read:\nSetting holds another version (progress of "
       "version 2), kept as Setting.damaged-2.\nSetting.bak holds another version (progress "
       "of version 2), kept as Setting.bak.damaged-2.\nThe game starts afresh."},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SetSettings(70, 30, 1, /*windowed=*/true);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Save());
    if (!test.damagedFile) std::filesystem::remove(file);
    if (!test.damagedPrevious) std::filesystem::remove(previous);
    SetSettings(1, 2, 0, /*windowed=*/false);
    m_Log.clear();
    EXPECT_EQ(CSettingsFile::Load(*m_Engine, m_Path, refuseAsOtherVersion, [] {}), test.told);
    const bool damaged = test.damagedFile || test.damagedPrevious;
    EXPECT_EQ(!m_Log.empty() && m_Log.back() ==
                                    "No previous save to start from: the settings and progress "
                                    "start afresh",
              damaged);
    if (damaged) {
      ExpectSettings(50, 50, 1, 0);  // the volumes reset, the cursor and the window kept
    } else {
      ExpectSettings(50, 50, 0, 1);
    }
  }
}

// A damaged file that can't be set aside (every name taken, or one the system refuses) stays
// where it is, the log says why, and the start goes on to the previous save.
TEST_F(CSettingsFileTest, ADamagedFileThatCannotBeSetAsideStaysAndTheStartGoesOn) {
  SetSettings(70, 30, 1, /*windowed=*/true);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Save());
  const std::string file = File().string();
  for (int n = 1; n <= 1000; ++n) WriteFile(file + ".damaged-" + std::to_string(n), {});
  WriteFile(file, {1, 2, 3});
  LoadRefusingCutBlocks();
  EXPECT_EQ(m_LoadedName, L"Ann\u00E9e");
  EXPECT_EQ(FileBytes(file), (Bytes{1, 2, 3}));
  EXPECT_FALSE(std::filesystem::exists(file + ".damaged-1001"));
  ASSERT_FALSE(m_Log.empty());
  EXPECT_EQ(m_Log.front(), file +
                               " is damaged (only 3 bytes) and stays where it is: "
                               "Setting.damaged-1 to -1000 are all taken");
}

// A sealed file whose block is refused, stuck in place: the next save replaces it but keeps the
// good previous save the start came from; the save after that keeps its own file as usual.
TEST_F(CSettingsFileTest, ADamagedFileThatStaysNeverBecomesThePreviousSave) {
  SetSettings(70, 30, 1, /*windowed=*/true);
  ASSERT_TRUE(Save());
  const std::string file = File().string();
  const std::string previous = file + ".bak";
  const Bytes good = FileBytes(file);
  ASSERT_TRUE(CSettingsFile::Save(*m_Engine, m_Path, [](const auto& out) {
    GF::WriteUInt32BE(*out, 9);
    GF::WriteWideString(*out, L"Cut");
    GF::WriteUInt32BE(*out, 0);  // bytes after the block
  }));
  for (int n = 1; n <= 1000; ++n) WriteFile(file + ".damaged-" + std::to_string(n), {});

  Load();
  EXPECT_EQ(m_LoadedName, L"Ann\u00E9e");
  ASSERT_FALSE(m_Log.empty());
  EXPECT_EQ(m_Log.front(), file +
                               " is damaged (4 bytes after its block) and stays where it is: "
                               "Setting.damaged-1 to -1000 are all taken");
  m_Name = L"Bea";
  ASSERT_TRUE(Save());
  EXPECT_EQ(FileBytes(previous), good);
  const Bytes saved = FileBytes(file);
  ASSERT_TRUE(Save());
  EXPECT_EQ(FileBytes(previous), saved);
}

}  // namespace

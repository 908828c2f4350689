// The data files as the game reads them: from a resource pack through the engine's resource
// access, faults in the engine's log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/CMemoryOutputStream.h"
#include "game/app/CEngineDataFileSource.h"
#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/data/LibraryData.h"
#include "platform/Engine.h"
#include "tests/support/PackFixtures.h"
#include "tests/support/TestSupport.h"
#include "tools/content/SampleContent.h"

namespace {

// The result is the exact bytes the writer produced, stored as a string so it can be put into a
// pack entry.
template <typename T, typename WriteFn>
std::string Encode(const T& data, WriteFn write) {
  GF::CMemoryOutputStream out;
  write(out, data);
  return std::string(out.Bytes().begin(), out.Bytes().end());
}

class DataFilesEngineTest : public ::testing::Test {
 protected:
  // Each test gets its own engine, and its log lines are collected so the test can look for fault
  // messages.
  void SetUp() override {
    engine = hgeCreate(ENGINE_VERSION);
    ASSERT_NE(engine, nullptr);
    engine->SetLogHook([this](const char* line) { log.emplace_back(line); });
  }
  void TearDown() override {
    // The hook is cleared before Shutdown so that the lambda capturing this fixture is not called
    // during teardown. The three global databases are reset so loaded data does not reach other
    // tests.
    engine->SetLogHook({});
    engine->Shutdown();
    engine->Release();
    GameDatabase = {};
    LevelsDatabase = {};
    GetLibraryData() = {};
  }

  Engine* engine = nullptr;
  std::vector<std::string> log;
};

TEST_F(DataFilesEngineTest, FilesComeFromThePackBinary2First) {
  const std::string gameData = Encode(MakeSampleGameData(), WriteGameData);
  const std::string levels = Encode(MakeSampleLevelsData(), WriteLevelsData);
  const std::string library = Encode(MakeSampleLibraryData(), WriteLibraryData);
  const auto pack = pm::test::MakeTempDir("datafiles") / "resource.dat";
  // The library file exists in both "Binary" and "Binary_2"; the copy in "Binary_2" is a single
  // byte that cannot be read.
  ASSERT_TRUE(pm::test::WritePack(pack.string(), {{"Binary/gamedata.bin", gameData},
                                                  {"Binary/levelsdata.bin", levels},
                                                  {"Binary/libdata.bin", library},
                                                  {"Binary_2/libdata.bin", "\x7F"}}));
  // The pack has to be attached before the loaders run, since they read through the engine's
  // resource access.
  ASSERT_TRUE(engine->AttachPack(pack.c_str()));

  // Switches the data loaders to read their files through the engine.
  UseEngineDataFiles();
  ASSERT_TRUE(LoadGameDataFile());
  EXPECT_EQ(GameDatabase, MakeSampleGameData());
  ASSERT_TRUE(LoadLevelsDataFile());
  EXPECT_EQ(LevelsDatabase, MakeSampleLevelsData());

  // The damaged copy in "Binary_2\" is the one taken; it is refused and logged.
  EXPECT_FALSE(LoadLibraryDataFile());
  // A refused file leaves the library data empty instead of partly filled.
  EXPECT_EQ(GetLibraryData(), LibraryData{});
  const std::string expected = "[E] libdata.bin: part A (icons) is damaged; the file is not loaded";
  EXPECT_NE(std::find(log.begin(), log.end(), expected), log.end());
}

}  // namespace

// The whole game played through in the program itself, on the sample content and its flow
// rules, headless, from a fresh save folder, on the replay script whole_game.txt: a new player
// in the developer mode wins every level of the seven stages with its win key, meets each
// bonus field, every stage's results, standings and drop-out, loses the final duel once (the
// rival's dialogue, the duel's lose screen, its Replay), wins it, then the won final's
// dialogue, the closing comic, the credits and the title. PANMASTER_SHOTS
// keeps the shots for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/app/ProfileFloat.h"
#include "tests/game/app/SavedProgress.h"
#include "tests/game/kitchen/KitchenShots.h"
#include "tests/support/ProgramRun.h"
#include "tools/content/SampleStagePlan.h"

namespace {

using pm::test::ProgramRun;
using Lines = std::vector<std::string>;

ProgramRun Walk(const std::filesystem::path& folder) {
  std::ifstream file(PANMASTER_WHOLE_GAME);
  std::stringstream script;
  script << file.rdbuf();
  return pm::test::RunProgram(folder, script.str());
}

// The log's lines that start with `mark`, from the mark's end to `end`.
Lines Marked(const ProgramRun& run, const std::string& mark, const std::string& end) {
  Lines found;
  for (const std::string& line : run.log)
    if (line.starts_with(mark) && line.ends_with(end))
      found.push_back(line.substr(mark.size(), line.size() - mark.size() - end.size()));
  return found;
}

// Every level of the game in its order, the duel twice.
Lines PlannedLevels() {
  Lines levels;
  for (std::int32_t stage = 1; stage <= kSampleLastStage; ++stage)
    for (std::int32_t number = 1; number <= SampleStageLevelCount(stage); ++number)
      levels.push_back(SampleLevelKey(stage, number));
  levels.push_back(levels.back());
  return levels;
}

TEST(WholeGameE2ETest, ANewPlayerPlaysFromTheFirstComicToTheCreditsAndBackToTheTitle) {
  const std::filesystem::path folder = pm::test::KitchenShots::Folder("whole_game");
  const ProgramRun run = Walk(folder);
  EXPECT_EQ(run.status, 0) << folder;
  EXPECT_EQ(Marked(run, "LEVEL START ", ""), PlannedLevels()) << folder;

  const Lines screens = Marked(run, "Create screen \"", "\"");
  const std::set<std::string> seen(screens.begin(), screens.end());
  for (const char* screen : {"PublisherScreen",
                             "SplashScreen",
                             "new_player_screen",
                             "ComicsScreen",
                             "ProgressMapScreen",
                             "DialogScreen",
                             "new_ingridient_screen",
                             "GameScreen",
                             "HintScreen",
                             "StatisticsScreen",
                             "BonusStatisticsScreen",
                             "DuelLoseScreen",
                             "new_recept_screen",
                             "new_dress_screen",
                             "GingerRoomScreen",
                             "CookingBookScreen",
                             "StageStatisticsScreen",
                             "LoserScreen",
                             "DuelStatisticsScreen",
                             "CreditsScreen",
                             "confirm_exit_screen"})
    EXPECT_TRUE(seen.contains(screen)) << screen;
  // Each stage ends with its standings and the rival who dropped out.
  EXPECT_EQ(std::count(screens.begin(), screens.end(), "StageStatisticsScreen"), kSampleLastStage);
  EXPECT_EQ(std::count(screens.begin(), screens.end(), "LoserScreen"), kSampleLastStage);
  // The lost duel's final dialogue and lose screen, the duel again; won, it ends the game:
  // no stage 8, the won final's dialogue, the closing comic, the credits, the title.
  const auto duel = std::find(screens.begin(), screens.end(), "DuelLoseScreen");
  ASSERT_NE(duel, screens.end());
  EXPECT_EQ(Lines(duel - 1, screens.end()),
            (Lines{"DialogScreen", "DuelLoseScreen", "GameScreen", "DuelStatisticsScreen",
                   "StageStatisticsScreen", "LoserScreen", "DialogScreen", "ComicsScreen",
                   "CreditsScreen", "SplashScreen", "confirm_exit_screen"}));
  for (const std::string& line : run.log)
    for (const char* fault : {"NOT FOUND", "not found", "[W]", "[E]"})
      EXPECT_EQ(line.find(fault), std::string::npos) << line;

  const ProgressBlock saved =
      pm::test::ReadSavedBlock(pm::test::ProgramDataFolder(folder) / "Setting");
  const auto player = saved.Players.find(L"Abc");
  ASSERT_NE(player, saved.Players.end());
  const PlayerProfile& abc = player->second;
  // Every kitchen and the duel booked; a bonus level is booked when won, and the walk lets
  // those without a win key run out.
  for (std::int32_t stage = 1; stage <= kSampleLastStage; ++stage)
    for (std::int32_t number = 1; number <= SampleStageLevelCount(stage); ++number)
      if (SampleStageLevelKind(stage, number) != SampleLevelKind::Bonus)
        EXPECT_TRUE(abc.LevelRecords.contains(SampleLevelKey(stage, number)))
            << SampleLevelKey(stage, number);
  EXPECT_EQ(abc.Floats.at(ProfileFloat::StageNumber), static_cast<float>(kSampleLastStage));
  EXPECT_EQ(abc.Floats.at(ProfileFloat::Value34), 1.0f);  // the game is won
}

}  // namespace

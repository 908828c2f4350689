// The whole game played through in the program itself, on the sample content and its flow
// rules, headless, from a fresh save folder, on the replay script whole_game.txt: a new player
// in the developer mode takes the title's detours (best cooks, manual, options, players with a
// taken name told and its entry cancelled, a removal answered No, the window's close answered
// No), wins every level of the seven stages with its win key but two lost on the way (one
// replayed from its lose screen after a look at the pause menu, one chosen again on the map),
// plays the first level again from its won result (it counts once), leaves stage 1's last level
// through the pause menu's Map and then its Main menu and comes back, meets each bonus field,
// every stage's results and standings, each drop-out, loses the final duel once (the rival's
// dialogue, the duel's lose screen, its Replay), wins it, then the last stage's recipe to
// print, the final standings, the won final's dialogue, the closing comic, the credits and the
// title. In stages 5 to 7 the outfit won is put on in the trophy room and worn in the next
// kitchen.
// PANMASTER_SHOTS keeps the shots for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/core/TPoint.h"
#include "game/data/ProfileFloat.h"
#include "tests/game/app/SavedProgress.h"
#include "tests/game/kitchen/KitchenShots.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RenderSession.h"
#include "tests/support/ReplayShot.h"
#include "tools/content/SampleArt.h"
#include "tools/content/SampleStagePlan.h"

namespace {

using pm::test::ProgramRun;
using Lines = std::vector<std::string>;

constexpr GF::TPoint<int> kCard{560, 60};  // on the open order card, above the menu's board

ProgramRun Walk(const std::filesystem::path& folder) {
  return pm::test::RunProgram(folder, pm::test::ScriptText(PANMASTER_WHOLE_GAME));
}

// Every level of the game in its order; those lost once (stage1_2, replayed from its lose
// screen; stage2_1, chosen again on the map; the duel) and the first, replayed from its won
// result, twice; stage1_5, left twice through the pause menu, three times.
Lines PlannedLevels() {
  const std::map<std::string, int> plays = {
      {"stage1_1", 2},
      {"stage1_2", 2},
      {"stage1_5", 3},
      {"stage2_1", 2},
      {SampleLevelKey(kSampleLastStage, kSampleFinalLevel), 2}};
  Lines levels;
  for (std::int32_t stage = 1; stage <= kSampleLastStage; ++stage)
    for (std::int32_t number = 1; number <= SampleStageLevelCount(stage); ++number) {
      const std::string key = SampleLevelKey(stage, number);
      const auto more = plays.find(key);
      levels.insert(levels.end(), more == plays.end() ? 1 : more->second, key);
    }
  return levels;
}

// How often `first` is followed at once by `second`.
long Turns(const Lines& screens, const std::string& first, const std::string& second) {
  long turns = 0;
  for (std::size_t i = 0; i + 1 < screens.size(); ++i)
    turns += screens[i] == first && screens[i + 1] == second;
  return turns;
}

// The pause menu opened over stage1_2 with its first order's card open: the card stays in
// its place behind the closed curtain, which shows above the menu's board and below it.
void ExpectOnlyTheMenuOverTheCurtain(const std::filesystem::path& folder) {
  pm::test::RenderSession session;
  ASSERT_TRUE(session.IsInitiated());
  const pm::test::Shot level(session.engine(), folder / "stage1_2.png");
  const pm::test::Shot pause(session.engine(), folder / "pause.png");
  ASSERT_TRUE(level.IsLoaded() && pause.IsLoaded()) << folder;
  EXPECT_FALSE(pm::test::IsCloth(level.At(kCard.x, kCard.y))) << "the card open";
  for (const GF::TPoint<int>& at : {kCard, GF::TPoint<int>{kCard.x, 525}})
    EXPECT_TRUE(pm::test::IsCloth(pause.At(at.x, at.y))) << at.x << ", " << at.y;
}

// "#RRGGBB" as 0xRRGGBB.
std::uint32_t Rgb(const char* hex) {
  return static_cast<std::uint32_t>(std::strtoul(hex + 1, nullptr, 16));
}

// Pixels of the rectangle in a tone of the jacket, between its light and its dark colour.
int JacketPixels(const pm::test::Shot& shot, const JacketColours& jacket, int left, int top,
                 int right, int bottom) {
  const std::uint32_t light = Rgb(jacket.light), dark = Rgb(jacket.dark);
  const auto tone = [&](std::uint32_t rgb) {
    for (int step = 0; step <= 8; ++step) {
      std::uint32_t mix = 0;
      for (int shift : {16, 8, 0}) {
        const int l = static_cast<int>((light >> shift) & 0xFF);
        const int d = static_cast<int>((dark >> shift) & 0xFF);
        mix |= static_cast<std::uint32_t>(l + (d - l) * step / 8) << shift;
      }
      if (pm::test::Near(rgb, mix, 12)) return true;
    }
    return false;
  };
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) count += tone(shot.At(x, y));
  return count;
}

// The outfit of stages 5 to 7 won on the stage's outfit level: on its award screen, on its
// hanger in the first place of the wardrobe, on the cook once she changed (the whites hanging
// in its place), and on her in the stage's next kitchen; the save keeps it won and worn in its
// stage.
void ExpectTheOutfitsOfTheLastStagesWorn(const std::filesystem::path& folder,
                                         const PlayerProfile& player) {
  pm::test::RenderSession session;
  ASSERT_TRUE(session.IsInitiated());
  const std::vector<SampleLevel> outfits = SampleAwardLevels(SampleAward::Outfit);
  for (std::int32_t stage = 5; stage <= kSampleLastStage; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const auto won = std::find_if(outfits.begin(), outfits.end(),
                                  [stage](const SampleLevel& l) { return l.stage == stage; });
    ASSERT_NE(won, outfits.end());
    const std::int32_t id = static_cast<std::int32_t>(won - outfits.begin()) + 1;
    const JacketColours& jacket = kDressJackets[id - 1];
    const std::string n = std::to_string(stage);
    const pm::test::Shot award(session.engine(), folder / ("award_" + n + ".png"));
    const pm::test::Shot wardrobe(session.engine(), folder / ("wardrobe_" + n + ".png"));
    const pm::test::Shot worn(session.engine(), folder / ("worn_" + n + ".png"));
    const pm::test::Shot kitchen(session.engine(), folder / ("wearing_" + n + ".png"));
    ASSERT_TRUE(award.IsLoaded() && wardrobe.IsLoaded() && worn.IsLoaded() && kitchen.IsLoaded())
        << folder;
    const auto onHanger = [&](const pm::test::Shot& shot) {
      return JacketPixels(shot, jacket, 40, 90, 116, 180);
    };
    const auto onCook = [&](const pm::test::Shot& shot) {
      return JacketPixels(shot, jacket, 400, 490, 450, 545);
    };
    EXPECT_GT(JacketPixels(award, jacket, 355, 200, 445, 305), 1000);
    EXPECT_GT(onHanger(wardrobe), 1000);
    EXPECT_LT(onHanger(worn), 100);
    EXPECT_GT(onCook(worn), onCook(wardrobe) + 500);
    EXPECT_GT(JacketPixels(kitchen, jacket, 328, 370, 376, 420), 500);
    const auto record = player.StageRecords.find(SampleStageKey(stage));
    ASSERT_NE(record, player.StageRecords.end());
    EXPECT_NE(std::find(record->second.UpgradeIds.begin(), record->second.UpgradeIds.end(), id),
              record->second.UpgradeIds.end());
    EXPECT_EQ(record->second.Upgrade, id);
  }
}

TEST(WholeGameE2ETest, ANewPlayerPlaysFromTheFirstComicToTheCreditsAndBackToTheTitle) {
  const std::filesystem::path folder = pm::test::KitchenShots::Folder("whole_game");
  const ProgramRun run = Walk(folder);
  EXPECT_EQ(run.status, 0) << folder;
  EXPECT_EQ(run.Marked("LEVEL START "), PlannedLevels()) << folder;

  const Lines screens = run.Marked("Create screen \"", "\"");
  const std::set<std::string> seen(screens.begin(), screens.end());
  for (const char* screen : {"PublisherScreen",    "SplashScreen",
                             "new_player_screen",  "HighScoreScreen",
                             "HelpScreen",         "OptionsScreen",
                             "ChangePlayerScreen", "message_screen",
                             "confirm_screen",     "MainMenuScreen",
                             "InGameMenuScreen",   "LoseScreen",
                             "ComicsScreen",       "ProgressMapScreen",
                             "DialogScreen",       "new_ingridient_screen",
                             "GameScreen",         "HintScreen",
                             "StatisticsScreen",   "BonusStatisticsScreen",
                             "DuelLoseScreen",     "new_recept_screen",
                             "new_dress_screen",   "GingerRoomScreen",
                             "CookingBookScreen",  "StageStatisticsScreen",
                             "LoserScreen",        "DuelStatisticsScreen",
                             "CreditsScreen",      "confirm_exit_screen"})
    EXPECT_TRUE(seen.contains(screen)) << screen;
  // The title's detours come back to the title; "Play" then starts the story.
  const auto comic = std::find(screens.begin(), screens.end(), "ComicsScreen");
  EXPECT_EQ(Lines(screens.begin(), comic + 1),
            (Lines{"PublisherScreen", "SplashScreen", "new_player_screen", "HighScoreScreen",
                   "HelpScreen", "HelpScreen", "OptionsScreen", "ChangePlayerScreen",
                   "new_player_screen", "message_screen", "new_player_screen", "confirm_screen",
                   "confirm_exit_screen", "ComicsScreen"}));
  // The pause menu's Map and Main menu: the map and the title, each once.
  EXPECT_EQ(Turns(screens, "InGameMenuScreen", "ProgressMapScreen"), 1);
  EXPECT_EQ(Turns(screens, "InGameMenuScreen", "SplashScreen"), 1);
  // A lost level's lose screen leads into the level again, by its Replay or by the map.
  EXPECT_EQ(std::count(screens.begin(), screens.end(), "LoseScreen"), 2);
  // Each stage ends with its standings, and each before the last with the rival who dropped
  // out.
  EXPECT_EQ(std::count(screens.begin(), screens.end(), "StageStatisticsScreen"), kSampleLastStage);
  EXPECT_EQ(std::count(screens.begin(), screens.end(), "LoserScreen"), kSampleLastStage - 1);
  // The lost duel's final dialogue and lose screen, the duel again; won, it ends the game:
  // no stage 8, the last stage's recipe to print in the book, the final standings, the won
  // final's dialogue, the closing comic, the credits, the title.
  const auto duel = std::find(screens.begin(), screens.end(), "DuelLoseScreen");
  ASSERT_NE(duel, screens.end());
  EXPECT_EQ(Lines(duel - 1, screens.end()),
            (Lines{"DialogScreen", "DuelLoseScreen", "GameScreen", "DuelStatisticsScreen",
                   "new_dress_screen", "CookingBookScreen", "StageStatisticsScreen", "DialogScreen",
                   "ComicsScreen", "CreditsScreen", "SplashScreen", "confirm_exit_screen"}));
  EXPECT_EQ(run.FaultLines(), std::vector<std::string>{});
  ExpectOnlyTheMenuOverTheCurtain(folder);

  const ProgressBlock saved =
      pm::test::ReadSavedBlock(pm::test::ProgramDataFolder(folder) / "Setting");
  const auto player = saved.Players.find(L"Abc");
  ASSERT_NE(player, saved.Players.end());
  const PlayerProfile& abc = player->second;
  // Every kitchen and the duel booked; a bonus level is booked when won, and the walk lets
  // those without a win key run out.
  for (std::int32_t stage = 1; stage <= kSampleLastStage; ++stage) {
    for (std::int32_t number = 1; number <= SampleStageLevelCount(stage); ++number) {
      if (SampleStageLevelKind(stage, number) == SampleLevelKind::Bonus) continue;
      EXPECT_TRUE(abc.LevelRecords.contains(SampleLevelKey(stage, number)))
          << SampleLevelKey(stage, number);
    }
  }
  EXPECT_EQ(abc.Floats.at(ProfileFloat::StageNumber), static_cast<float>(kSampleLastStage));
  EXPECT_EQ(abc.Floats.at(ProfileFloat::GameWon), 1.0f);  // the game is won
  ExpectTheOutfitsOfTheLastStagesWorn(folder, abc);
}

}  // namespace

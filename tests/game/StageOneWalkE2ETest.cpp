// The first stage played by clicks alone, without the developer mode, in the program itself
// on the sample content and its flow rules, headless, from a fresh save folder: the first
// walk's opening (first_level.txt: a new player, the comic, the map, "stage1_1" served), then
// stage_one_walk.txt: the second kitchen, the place-in level, the order search, the closing
// kitchen, the stage's standings and the rival who dropped out, the second stage's dialogue
// and its first kitchen, where the hint is used once charged and the pause menu stays open a
// while. In each kitchen the cook goes round: the first order, its ingredients, the mixer,
// the griddle and the syrup as it needs them, then the plate.
// PANMASTER_SHOTS keeps the shots for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/ProfileFloat.h"
#include "tests/game/app/SavedProgress.h"
#include "tests/game/kitchen/KitchenShots.h"
#include "tests/game/screens/ShotReader.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReplayScript.h"
#include "tests/support/SceneLayoutCheck.h"

namespace {

using pm::test::ClickAt;
using pm::test::ProgramRun;
using Lines = std::vector<std::string>;

// One round of the cook, `start` frames after the level began, 18 s long: the first order
// chosen, the eggs, the flour and the milk fetched, the mixer once they are in, the griddle
// once the batter is mixed, the syrup once it is fried, the plate served. What the order does
// not need is refused.
std::string CookingRound(int start) {
  struct Step {
    int after, x, y;
  };
  static constexpr Step kSteps[] = {{0, 720, 60},    {4, 292, 205},  {8, 344, 205},
                                    {12, 120, 210},  {80, 222, 200}, {180, 164, 205},
                                    {280, 110, 400}, {340, 430, 228}};
  std::string lines;
  for (const Step& step : kSteps) lines += ClickAt(start + step.after, step.x, step.y, '+');
  return lines;
}

// Ten rounds, the last served before the restaurant closes after 180 s.
constexpr int kRounds = 10, kFirstRound = 130, kRoundFrames = 360;

// The hint bar's fill, which grows from its left end as the hint charges.
constexpr const char* kHintFill = "game_screen/_delivery_progres/delivery_progres/fill";
constexpr int kFillLeft = 321, kFillRight = 479;

// The ink of the hint bar's fill in the run's layout `name` (empty when none shows); a fault
// when the run wrote no such layout or it holds no bar.
pm::test::LayoutRect HintFill(const ProgramRun& run, const std::string& name,
                              std::vector<std::string>* faults) {
  pm::test::SceneLayout layout;
  std::filesystem::path file;
  for (const std::string& line : run.log) {
    if (!pm::test::ReadLoggedLayout(line, &layout, &file, faults) ||
        !file.filename().string().starts_with(name))
      continue;
    for (const pm::test::LayoutPiece& piece : layout.pieces)
      if (piece.path == kHintFill) return piece.ink;
    // A fill drawn at no width is left out of the layout.
    if (!std::any_of(layout.pieces.begin(), layout.pieces.end(), [](const auto& piece) {
          return piece.path.starts_with("game_screen/_delivery_progres/");
        }))
      faults->push_back(name + ": no hint bar");
    return {};
  }
  faults->push_back(name + ": no layout");
  return {};
}

// The share of the bar the fill shows, in hundredths, by how far its right end reached.
int FillShare(const pm::test::LayoutRect& ink) {
  return ink.IsEmpty() ? 0 : std::max(ink.right - kFillLeft, 0) * 100 / (kFillRight - kFillLeft);
}

// The walk's script: the kitchens' sections ("# the cook's rounds") get their rounds.
std::string WalkScript() {
  std::istringstream walk(pm::test::ScriptText(PANMASTER_STAGE_ONE_WALK));
  std::string script;
  for (std::string line; std::getline(walk, line);) {
    script += line + "\n";
    if (!line.starts_with("after") || !line.ends_with("# the cook's rounds")) continue;
    for (int round = 0; round < kRounds; ++round)
      script += CookingRound(kFirstRound + round * kRoundFrames);
  }
  return script + pm::test::ScriptText(PANMASTER_FIRST_LEVEL);
}

TEST(StageOneWalkE2ETest, ANewPlayerPlaysTheFirstStageByClicksIntoTheSecond) {
  const std::filesystem::path folder = pm::test::KitchenShots::Folder("stage_one_walk");
  const ProgramRun run = pm::test::RunProgram(folder, WalkScript());
  EXPECT_EQ(run.status, 0) << folder;
  EXPECT_EQ(run.Marked("LEVEL START "),
            (Lines{"stage1_1", "stage1_2", "stage1_3", "stage1_4", "stage1_5", "stage2_1"}));
  // Every level won on the first try: the kitchens on a place that passes, the bonus levels
  // solved (result 101) with all their things.
  for (const char* kitchen : {"stage1_1", "stage1_2", "stage1_5"})
    EXPECT_TRUE(run.HasLineWith("LEVEL " + std::string(kitchen) + " END place 1 ")) << kitchen;
  // Each level from the map, after its ingredients (none new in the bonus levels), and on by
  // its result's screens: the first two kitchens' outfits celebrated in the trophy room, the
  // last one's recipe to print in the book, then the stage's standings and its drop-out.
  const Lines screens = run.Marked("Create screen \"", "\"");
  const auto second = std::find(screens.begin(), screens.end(), "new_recept_screen") + 1;
  EXPECT_EQ(Lines(second, screens.end()), (Lines{"new_dress_screen",
                                                 "GingerRoomScreen",
                                                 "ProgressMapScreen",
                                                 "new_ingridient_screen",
                                                 "GameScreen",
                                                 "StatisticsScreen",
                                                 "new_recept_screen",
                                                 "new_dress_screen",
                                                 "GingerRoomScreen",
                                                 "ProgressMapScreen",
                                                 "new_ingridient_screen",
                                                 "GameScreen",
                                                 "BonusStatisticsScreen",
                                                 "ProgressMapScreen",
                                                 "new_ingridient_screen",
                                                 "GameScreen",
                                                 "BonusStatisticsScreen",
                                                 "ProgressMapScreen",
                                                 "new_ingridient_screen",
                                                 "GameScreen",
                                                 "StatisticsScreen",
                                                 "new_recept_screen",
                                                 "new_dress_screen",
                                                 "CookingBookScreen",
                                                 "StageStatisticsScreen",
                                                 "LoserScreen",
                                                 "ProgressMapScreen",
                                                 "DialogScreen",
                                                 "new_ingridient_screen",
                                                 "GameScreen",
                                                 "InGameMenuScreen"}));
  EXPECT_TRUE(run.Has("BONUS stage1_3 END result 101 count 6")) << folder;
  EXPECT_TRUE(run.Has("BONUS stage1_4 END result 101 count 3")) << folder;
  // The customers served in good time brought their power-ups.
  EXPECT_FALSE(run.Marked("POWER-UP ").empty()) << folder;
  EXPECT_EQ(run.FaultLines(), std::vector<std::string>{});

  const ProgressBlock saved =
      pm::test::ReadSavedBlock(pm::test::ProgramDataFolder(folder) / "Setting");
  const auto player = saved.Players.find(L"Abc");
  ASSERT_NE(player, saved.Players.end());
  const PlayerProfile& abc = player->second;
  for (const char* level : {"stage1_1", "stage1_2", "stage1_5"}) {
    ASSERT_TRUE(abc.LevelRecords.contains(level)) << level;
    EXPECT_EQ(abc.LevelRecords.at(level).BestPlace, 1) << level;
  }
  EXPECT_EQ(abc.Floats.at(ProfileFloat::StageNumber), 2.0f);
  EXPECT_EQ(abc.Floats.at(ProfileFloat::LevelInStage), 1.0f);

  // Each field as the player sees it while playing, and the second stage's kitchen; an
  // outfit celebrated in the trophy room, the stage's recipe to print at its end, a power-up
  // taking effect; the hint's bar as the level opens, as the hint is used, 6 s later and
  // after the pause menu.
  pm::test::ShotReader shots(folder);
  ASSERT_TRUE(shots.CanRender());
  for (const char* shot :
       {"stage1_2.png", "stage1_3.png", "stage1_4.png", "stage1_5.png", "stage2_1.png", "room.png",
        "dress.png", "powerup.png", "hint_opening.png", "hint_used.png", "hint_later.png",
        "hint_resumed.png"})
    EXPECT_TRUE(shots.Load(shot)) << shot;

  // In the second stage's kitchen the bar under the bulb shows the hint's charge: empty while
  // the level opens, full once charged, empty as the hint is used, a third of it 6 s later (of
  // its 20 s), and so after 30 s under the pause menu and once the menu is gone.
  std::vector<std::string> faults;
  EXPECT_LE(FillShare(HintFill(run, "hint_opening_", &faults)), 5);
  const pm::test::LayoutRect charged = HintFill(run, "hint_charged_", &faults);
  EXPECT_EQ(charged.left, kFillLeft);
  EXPECT_EQ(charged.right, kFillRight);
  EXPECT_LE(FillShare(HintFill(run, "hint_used_", &faults)), 5);
  for (const char* name : {"hint_later_", "hint_paused_", "hint_resumed_"}) {
    const int share = FillShare(HintFill(run, name, &faults));
    EXPECT_GE(share, 25) << name;
    EXPECT_LE(share, 45) << name;
  }
  EXPECT_TRUE(faults.empty()) << pm::test::Listed(faults);
}

}  // namespace

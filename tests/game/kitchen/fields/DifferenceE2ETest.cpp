// The spot-the-difference level in the program itself, started on it by its command line
// (the test level and the "test_starting" rule open the game screen on it), headless, in
// the deterministic mode at 50 ms a frame. The game screen hosts the field: the count-down,
// the mirror cursor across the mouse, the clock running out in its last quarter, the night,
// the log's result and the bonus result screen after "exit"; and a won run, every difference
// clicked once the objects' sweep has shown them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/screens/ShotReader.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReplayScript.h"
#include "tests/support/TestSupport.h"

namespace {

using pm::test::At;
using pm::test::ClickAt;
using pm::test::ProgramRun;

TEST(DifferenceE2ETest, LeftAloneTheClockRunsOutAndTheBonusResultFollows) {
  const std::filesystem::path folder = pm::test::MakeTempDir("difference_program");
  // Frames of 50 ms: the hint box's OK, the mouse on the left picture and elsewhere, the
  // clock blinking in its last quarter, the night after the 60 s that follow the objects' sweep.
  constexpr int kOk = 80, kAside = 170, kMouse = 180, kBlinking = 1192, kNight = 1402;
  std::string script = "step 50\nframes " + std::to_string(kNight + 60) + "\n";
  script += pm::test::ClickOpeningOk(kOk);
  script += At(kAside - 2, "move 100 520") + At(kMouse - 2, "move 200 300");
  for (int frame : {kAside, kMouse, kBlinking, kNight})
    script += At(frame, "shot " + std::to_string(frame) + ".png");
  const ProgramRun run = pm::test::RunProgram(folder, script, "bonus_diference_1");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.Has("BONUS bonus_diference_1 END result 102 count 0")) << folder;
  EXPECT_TRUE(run.HasLineWith("\"BonusStatisticsScreen\"")) << folder;
  EXPECT_FALSE(run.HasLineWith("NOT FOUND"));

  pm::test::ShotReader shots(folder);
  const auto aside = shots.Load(std::to_string(kAside) + ".png");
  const auto mouse = shots.Load(std::to_string(kMouse) + ".png");
  const auto blinking = shots.Load(std::to_string(kBlinking) + ".png");
  const auto night = shots.Load(std::to_string(kNight) + ".png");
  // The mirror cursor stands across the mouse, in the right picture.
  EXPECT_GT(mouse->CountDifferences(*aside, 580, 280, 620, 320), 100);
  EXPECT_GT(aside->CountDifferences(*mouse, 480, 500, 520, 540), 100);
  // The night falls over the room.
  EXPECT_GT(night->CountDifferences(*blinking, 20, 420, 120, 520), 5000);
}

TEST(DifferenceE2ETest, EveryDifferenceFoundWinsTheLevelAndTheBonusResultFollows) {
  const std::filesystem::path folder = pm::test::MakeTempDir("difference_won_program");
  // Frames of 50 ms: the hint box's OK, then, once the sweep and the count-down are over, the
  // empty place across from the spoon, the apple, the vase and the book under the vase's copy;
  // the first-place banner, the curtain, the bonus result screen.
  constexpr int kOk = 80, kPlaying = 215, kSpoonFound = 232, kBanner = 280, kResult = 398;
  constexpr int kClicks[][3] = {{225, 600, 150}, {240, 580, 350}, {250, 260, 330}, {260, 660, 330}};
  std::string script = "step 50\nframes " + std::to_string(kResult + 2) + "\n";
  script += pm::test::ClickOpeningOk(kOk);
  for (const auto& [frame, x, y] : kClicks) script += ClickAt(frame, x, y);
  for (int frame : {kPlaying, kSpoonFound, kBanner, kResult})
    script += At(frame, "shot " + std::to_string(frame) + ".png");
  const ProgramRun run = pm::test::RunProgram(folder, script, "bonus_diference_1");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.Has("BONUS bonus_diference_1 END result 101 count 4")) << folder;
  EXPECT_TRUE(run.HasLineWith("\"BonusStatisticsScreen\"")) << folder;
  EXPECT_FALSE(run.HasLineWith("NOT FOUND"));

  pm::test::ShotReader shots(folder);
  const auto playing = shots.Load(std::to_string(kPlaying) + ".png");
  const auto spoon = shots.Load(std::to_string(kSpoonFound) + ".png");
  const auto banner = shots.Load(std::to_string(kBanner) + ".png");
  const auto result = shots.Load(std::to_string(kResult) + ".png");
  // The spoon's empty place in the right picture is filled by its copy.
  EXPECT_GT(spoon->CountDifferences(*playing, 585, 135, 615, 165), 200);
  // The banner across the room, then the result screen's board over all of it.
  EXPECT_GT(banner->CountDifferences(*playing, 320, 280, 480, 330), 2000);
  EXPECT_GT(result->CountDifferences(*banner, 200, 160, 600, 400), 20000);
}

}  // namespace

// A won level left on its result, in the program itself on the sample content and its flow
// rules, headless, started twice on one save folder. A saved player, in the developer mode,
// wins the next level in turn (or one chosen again from its map ribbon) with its win key and
// leaves its result: the window closed and "Yes", the game ended by SIGTERM, or "No" and then
// "Continue". The next start's "Play" goes on from the level after it; after a stage's last
// level, through the stage's end, once, and none of the won level's celebrations. The runs
// answer every screen as the whole game's walk does (whole_game.txt); each case adds its ways
// in and out.
// PANMASTER_SHOTS keeps the shots for a look.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/ProfileFloat.h"
#include "platform/OsServices.h"
#include "tests/game/app/SavedProgress.h"
#include "tests/game/kitchen/KitchenShots.h"
#include "tests/game/screens/ShotReader.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReplayScript.h"
#include "tools/content/SampleContent.h"

namespace {

using pm::test::ProgramRun;
using Lines = std::vector<std::string>;

enum class Leave { CloseYes, Signal, CloseNoContinue };

struct Case {
  const char* name;
  int level;    // the saved player's next level in stage 1, the levels before it won
  bool ribbon;  // stage1_1 chosen again on the map, by its ribbon
  Leave leave;
  Lines played;      // the first run's levels
  float levelAfter;  // the saved level number after the first run
  const char* next;  // the second start's level
  bool stageEnd;     // the second start shows stage 1's end first
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

const Case kCases[] = {
    {"stage1_1_closed", 1, false, Leave::CloseYes, {"stage1_1"}, 2.0f, "stage1_2", false},
    {"stage1_1_ended", 1, false, Leave::Signal, {"stage1_1"}, 2.0f, "stage1_2", false},
    {"stage1_5_closed", 5, false, Leave::CloseYes, {"stage1_5"}, 6.0f, "stage2_1", true},
    {"stage1_5_ended", 5, false, Leave::Signal, {"stage1_5"}, 6.0f, "stage2_1", true},
    {"ribbon_replay_closed", 3, true, Leave::CloseYes, {"stage1_1"}, 3.0f, "stage1_3", false},
    // Counted once: "No" leaves the count as the level's end set it.
    {"not_closed_then_continued",
     1,
     false,
     Leave::CloseNoContinue,
     {"stage1_1", "stage1_2"},
     2.0f,
     "stage1_2",
     false},
};

// "Abc", who has seen the opening comic, at the case's level of stage 1 with the levels before
// it won in first place.
ProgressBlock SavedPlayer(int level) {
  const ProgressBlock defaults = MakeSampleGameData().DefaultProgressBlock;
  ProgressBlock block = defaults;
  PlayerProfile player;
  if (const auto fallback = defaults.Players.find(std::wstring());
      fallback != defaults.Players.end())
    player = fallback->second;
  player.Name = L"Abc";
  player.StageKey = "stage1";
  player.Flags["comics_1"] = true;
  player.Floats[ProfileFloat::StageNumber] = 1.0f;
  player.Floats[ProfileFloat::LevelInStage] = static_cast<float>(level);
  for (int won = 1; won < level; ++won)
    player.LevelRecords["stage1_" + std::to_string(won)] = LevelRecord{1.0f, 1, true, 900.0f, {}};
  block.Players[player.Name] = player;
  block.CurrentPlayer = player.Name;
  return block;
}

// A section of frames after the log line that holds `line`.
std::string After(const std::string& line, const std::string& frames) {
  return "after " + line + "\n" + frames;
}

std::string Click(int frame, int x, int y) {
  return pm::test::ClickAt(frame, x, y, '+');
}

std::string Shot(int frame, const std::string& file) {
  return pm::test::At(frame, "shot " + file, '+');
}

// The window closed: "Yes" ends the game, "No" goes back to the screen.
std::string Close(int frame, bool yes) {
  const std::string question = pm::test::At(frame, "close", '+') + Shot(frame + 30, "question.png");
  if (!yes) return question + Click(frame + 40, 490, 370);
  return question + pm::test::At(frame + 40, "keydown 0x0D", '+') +
         pm::test::At(frame + 41, "keyup 0x0D", '+');
}

// The run's own sections (the title's first), then the answers to every other screen; its
// shots named `prefix`....
std::string Script(int frames, const std::string& sections, const std::string& prefix) {
  std::string script = "step 50\nframes " + std::to_string(frames) + "\n" + sections +
                       pm::test::ScreenAnswers(pm::test::ScriptText(PANMASTER_WHOLE_GAME));
  for (std::size_t at = script.find("shot "); at != std::string::npos;
       at = script.find("shot ", at + 5))
    script.insert(at + 5, prefix);
  return script;
}

// The first run: the developer mode's word on the title, "Play", the ribbon if asked, the
// level won and its result left.
std::string FirstRun(const Case& c) {
  std::string sections =
      After("Create screen \"SplashScreen\"",
            pm::test::At(100, "text panmasterdevelopermodeunlocksthekitchens", '+') +
                Shot(130, "title.png") + Click(140, 270, 308));
  // Stage 1 in front, its first ribbon left of the middle.
  if (c.ribbon)
    sections += After(
        "Create screen \"ProgressMapScreen\"",
        pm::test::At(120, "move 377 382", '+') + Shot(140, "ribbons.png") + Click(150, 377, 382));
  std::string result = Shot(60, "result.png");
  if (c.leave == Leave::CloseYes) result += Close(70, true);
  if (c.leave == Leave::CloseNoContinue)
    result += Close(70, false) + Shot(150, "back.png") + Click(160, 500, 520);
  sections += After("Create screen \"StatisticsScreen\"", result);
  if (c.leave == Leave::CloseNoContinue)
    sections += After("LEVEL START stage1_2", Close(100, true));
  return Script(c.leave == Leave::Signal ? 100000000 : 6000, sections, "1_");
}

// The second run: from the title's "Play" on to the next level's start, where the window
// closes.
std::string SecondRun(const Case& c) {
  return Script(
      8000,
      After("Create screen \"SplashScreen\"", Shot(100, "title.png") + Click(110, 270, 308)) +
          After(std::string("LEVEL START ") + c.next, Shot(100, "next.png") + Close(110, true)),
      "2_");
}

// Runs the first run until its result's shot is taken, then ends it by SIGTERM.
ProgramRun EndedOnItsResult(const std::filesystem::path& folder, const std::string& script) {
  namespace fs = std::filesystem;
  const pid_t game =
      pm::test::StartProgram(folder, script, Os::GetProgramDirectory() + "panmaster");
  const bool shown = pm::test::WaitFor([&] { return fs::exists(folder / "1_result.png"); },
                                       std::chrono::minutes(5));
  kill(game, SIGTERM);
  int status = -1;
  waitpid(game, &status, 0);
  EXPECT_TRUE(shown) << folder;
  return pm::test::EndedRun(folder, status);
}

long Count(const Lines& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

class WonLevelLeftE2ETest : public testing::TestWithParam<Case> {};

TEST_P(WonLevelLeftE2ETest, TheNextStartGoesOnFromTheLevelAfterIt) {
  const Case& c = GetParam();
  const std::filesystem::path folder = pm::test::KitchenShots::Folder(c.name);
  const std::filesystem::path setting = pm::test::ProgramDataFolder(folder) / "Setting";
  ASSERT_TRUE(pm::test::WriteSave(setting, SavedPlayer(c.level)));

  const ProgramRun first = c.leave == Leave::Signal ? EndedOnItsResult(folder, FirstRun(c))
                                                    : pm::test::RunProgram(folder, FirstRun(c));
  EXPECT_EQ(first.status, 0) << folder;
  EXPECT_EQ(first.Marked("LEVEL START "), c.played);
  EXPECT_TRUE(first.HasLineWith("LEVEL " + c.played.front() + " END place 1 ")) << folder;
  EXPECT_EQ(c.leave == Leave::Signal, first.HasLineWith("Ending on signal 15"));
  EXPECT_EQ(first.FaultLines(), Lines{});
  const PlayerProfile left = pm::test::ReadSavedBlock(setting).Players[L"Abc"];
  EXPECT_EQ(left.Floats.at(ProfileFloat::StageNumber), 1.0f);
  EXPECT_EQ(left.Floats.at(ProfileFloat::LevelInStage), c.levelAfter);

  const ProgramRun second = pm::test::RunProgram(folder, SecondRun(c));
  EXPECT_EQ(second.status, 0) << folder;
  EXPECT_EQ(second.Marked("LEVEL START "), Lines{c.next});
  EXPECT_EQ(second.FaultLines(), Lines{});
  // The stage's end first, once, when the level ended its stage; none of the level's
  // celebrations again.
  const Lines screens = second.Marked("Create screen \"", "\"");
  const auto title = std::find(screens.begin(), screens.end(), "SplashScreen");
  ASSERT_NE(title, screens.end());
  const Lines way =
      c.stageEnd ? Lines{"StageStatisticsScreen", "LoserScreen"} : Lines{"ProgressMapScreen"};
  const auto shown = std::min<std::ptrdiff_t>(std::ssize(way), screens.end() - title - 1);
  EXPECT_EQ(Lines(title + 1, title + 1 + shown), way) << folder;
  EXPECT_EQ(Count(screens, "StageStatisticsScreen"), c.stageEnd ? 1 : 0);
  for (const char* celebration : {"new_recept_screen", "new_dress_screen", "GingerRoomScreen"})
    EXPECT_EQ(Count(screens, celebration), 0) << celebration;
  const PlayerProfile after = pm::test::ReadSavedBlock(setting).Players[L"Abc"];
  EXPECT_EQ(after.Floats.at(ProfileFloat::StageNumber), c.stageEnd ? 2.0f : 1.0f);

  pm::test::ShotReader shots(folder);
  ASSERT_TRUE(shots.CanRender());
  Lines seen = {"1_result.png", "2_next.png"};
  if (c.stageEnd) seen.insert(seen.end(), {"2_stageend.png", "2_loser.png"});
  if (c.ribbon) seen.push_back("1_ribbons.png");
  for (const std::string& shot : seen) EXPECT_TRUE(shots.Load(shot)) << shot;
}

INSTANTIATE_TEST_SUITE_P(Left, WonLevelLeftE2ETest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

// The sample game's flow, as the generator writes it into "gamedata.bin": each case is a
// screen's command on a player whose values are given, and what the rules make of it, the
// target armed (" over" when it opens over the screen, " closing" when an overlay goes
// first) and the values afterwards. The results' cases pin the order of their rules: each
// sees what the rules before it did.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/app/CFlowRuleRunner.h"
#include "game/app/PlayerProfiles.h"
#include "game/data/GameData.h"
#include "tests/game/app/GameAppSession.h"
#include "tests/game/data/CTestDataFileSource.h"
#include "tests/support/TestSupport.h"
#include "tools/content/SampleContent.h"

namespace {

using pm::test::CCommandScreen;
using Floats = std::map<std::int32_t, float>;
using Strings = std::map<std::int32_t, std::string>;

using ProfileFloat::AwardGranted;
using ProfileFloat::CurrentPlace;
using ProfileFloat::GameWon;
using ProfileFloat::HelpState;
using ProfileFloat::LastLevelOutcome;
using ProfileFloat::LevelInStage;
using ProfileFloat::NewRecipeCount;
using ProfileFloat::Replay;
using ProfileFloat::StageNumber;
using ProfileFloat::StageToOpen;
using ProfileString::ArrivalMark;
using ProfileString::CurrentLevelKey;
using ProfileString::LevelKeyOverride;
using ProfileString::NewRibbonLevel;
using ProfileString::QuestionAnswer;
using ProfileString::RuleScreenCommand;
using ProfileString::ShadesHideRequest;
using ProfileString::ShadesShowRequest;

// The pair of shade requests a transition between full screens can leave behind: a request to open
// and a request to close. Cases pass it as stringsAfter where both should be set afterwards. A
// case that leaves either one unset lists its own strings instead; for example, the ingredients
// screen's play expects an empty show request.
const Strings kCurtain = {{ShadesShowRequest, "curtain_open"},
                          {ShadesHideRequest, "curtain_close"}};

// Subclasses the runner so that commands its rules send to a screen are recorded rather than
// delivered. A case then reads `sent` to see which screen received which command.
class CRecordingRunner : public CFlowRuleRunner {
 public:
  // Holds one entry per SendScreenCommand call, in call order, formed as the screen's name, a
  // colon and the command. For example, the manual's exit case expects exactly "HelpScreen:back".
  std::vector<std::string> sent;  // "screen:command"

 protected:
  // Overrides the runner's hook and does not call the base version. The command is only appended,
  // so no screen acts on it during a case.
  void SendScreenCommand(const GF::THolder<GF::IScreen>& screen,
                         const std::string& command) override {
    // The entry uses GetName, which returns the name the test gave the screen with SetName. That
    // is why the expected entry can be built from the case's own screen field.
    sent.push_back(screen->GetName() + ":" + command);
  }
};

// One row of a parameterised table. It holds a screen's name and the command that screen reports,
// the profile values written before the rule runs, and what is expected afterwards.
struct Case {
  // A label that only PrintTo prints. It takes no part in any check.
  const char* what;
  // Becomes the command screen's name through SetName. It is also the prefix of the expected entry
  // in `sent`.
  const char* screen;
  // Becomes the screen's result through SetResult before the runner is called.
  const char* event;
  // Profile floats written before the run. Any id not listed keeps the value
  // ResetProgressToDefault gave it.
  Floats floats = {};
  // Profile strings written before the run. As with the floats, any id not listed keeps its
  // default.
  Strings strings = {};
  // Compared with Armed(runner), so a modal target carries " over" and a close-first target
  // carries " closing", in that order. For example: "message_screen over closing".
  std::string target = "";  // "" when none is armed
  // Only the ids listed here are checked, so the rules may change any other float. An empty map
  // checks no floats at all.
  Floats floatsAfter = {};
  // Only the ids listed here are checked. Listing RuleScreenCommand also makes the test require
  // that exactly one command, "back", went to the case's screen.
  Strings stringsAfter = {};
};

// Google Test calls this to print a parameter, for example "GameScreen:exit (failed)". The label
// "failed" appears in more than one table, so the instantiation's prefix is what tells such rows
// apart.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.screen << ":" << c.event << " (" << c.what << ")";
}

// The generator writes the sample data once into a temp folder that every case shares. Each case
// then reloads that file and resets progress. As a result, profile values a case sets or the rules
// change never reach the next case.
class SampleFlowRulesTest : public testing::TestWithParam<Case> {
 protected:
  // The folder is static, so the cases that run after this set-up all load the same written file.
  static void SetUpTestSuite() {
    folder = pm::test::MakeTempDir("flow");
    // The file comes from the sample generator itself, so every case checks the rules as that
    // generator lays them out.
    ASSERT_TRUE(WriteSampleGameData(folder));
  }
  // Runs before each case: it points the source at the shared folder, loads the data, then resets
  // progress to its defaults.
  void SetUp() override {
    // This is set before the load, because the source is the fixture's only link to the folder the
    // suite wrote.
    source.folder = folder;
    ASSERT_TRUE(LoadGameDataFile());
    // Resetting after the load gives each case default progress. The case's floats and strings
    // then overwrite only the ids they list.
    ResetProgressToDefault();
  }
  // Clears the global database and progress that every case shares. The next case's load and reset
  // therefore start from empty state.
  void TearDown() override {
    GameDatabase = {};
    GameProgress = {};
  }

  // Renders the pending rule as the string the tables use: the target name, then " over" if the
  // rule is modal, then " closing" if it closes first. With no pending rule it gives "", which is
  // how a case expects nothing to be armed. For example, a modal, close-first rule for
  // confirm_exit_screen gives "confirm_exit_screen over closing".
  static std::string Armed(const CFlowRuleRunner& runner) {
    const std::optional<FlowRule>& rule = runner.PendingRule();
    if (!rule) return "";
    return rule->target + (rule->modal ? " over" : "") + (rule->closeFirst ? " closing" : "");
  }

  // Declared inline static so SetUpTestSuite can fill it and each SetUp can read it without a
  // separate definition.
  static inline std::filesystem::path folder;
  // A fresh source for each case; SetUp points it at the shared folder.
  CTestDataFileSource source;
};

// Writes the case's values into the current profile and builds a command screen with the case's
// name and command. It then runs the flow rule once and compares the armed target and every listed
// value.
TEST_P(SampleFlowRulesTest, TheCommandLeadsToItsScreenAndValues) {
  const Case& c = GetParam();
  // A reference to the profile, so values the runner writes during the run can be read through it
  // afterwards.
  PlayerProfile& player = CurrentProfile();
  // Assigns each listed value, overwriting the default that SetUp left for that id.
  for (const auto& [id, value] : c.floats) player.Floats[id] = value;
  for (const auto& [id, text] : c.strings) player.Strings[id] = text;
  GF::THolder<CCommandScreen> screen = GF::MakeHolder<CCommandScreen>();
  screen->SetName(c.screen);
  screen->SetResult(c.event);
  CRecordingRunner runner;
  // The checks below are all this test observes of the run: the pending rule, the profile values
  // and the recorded commands.
  runner.RunFlowRule("", screen);

  // Compared even when the target is "", so a case without a target checks that nothing is armed.
  EXPECT_EQ(Armed(runner), c.target);
  for (const auto& [id, value] : c.floatsAfter)
    EXPECT_EQ(player.Floats[id], value) << "float " << id;
  for (const auto& [id, text] : c.stringsAfter)
    EXPECT_EQ(player.Strings[id], text) << "string " << id;
  // Only cases whose stringsAfter lists RuleScreenCommand check `sent`. Other cases allow any
  // commands to be recorded.
  if (c.stringsAfter.contains(RuleScreenCommand)) {
    // Requires exactly one entry, "back", for the case's own screen. In the manual's exit case
    // that is ["HelpScreen:back"]; a second entry or another screen's name fails the check.
    EXPECT_EQ(runner.sent, std::vector<std::string>{std::string(c.screen) + ":back"});
  }
}

// Single transitions across the title, the first player's name, messages, the map, dialogues,
// extras and the way into a level. Rows with default values show the plain route. Rows with stage
// 7 values show the last stage's first level keeping the curtain open: stage 7 level 1, or a
// "stage7_1" override, leaves the hide request empty, while a "stage7_2" override sets it.
const Case kWalk[] = {
    {"the logo",
     "PublisherScreen",
     "starting",
     {},
     {},
     "SplashScreen",
     {},
     {{ShadesShowRequest, "curtain_open"}}},
    {"no player yet", "SplashScreen", "new_player", {}, {}, "new_player_screen over"},
    {"a name given", "new_player_screen", "back", {}, {}, ""},
    {"a name taken",
     "new_player_screen",
     "error",
     {},
     {},
     "message_screen over closing",
     {},
     {{ArrivalMark, "name_taken"}}},
    {"the notice's OK",
     "message_screen",
     "yes",
     {},
     {{ArrivalMark, "name_taken"}},
     "new_player_screen over closing",
     {},
     {{ArrivalMark, ""}}},
    {"the notice's Escape",
     "message_screen",
     "no",
     {},
     {{ArrivalMark, "name_taken"}},
     "new_player_screen over closing",
     {},
     {{ArrivalMark, ""}}},
    {"another message", "message_screen", "yes", {}, {{ArrivalMark, ""}}, ""},
    {"the first comic", "SplashScreen", "comics", {}, {}, "ComicsScreen", {}, kCurtain},
    {"the comic read", "ComicsScreen", "ok", {}, {}, "ProgressMapScreen", {}, kCurtain},
    {"the title's play", "SplashScreen", "play", {}, {}, "ProgressMapScreen", {}, kCurtain},
    {"the map's play", "ProgressMapScreen", "play", {}, {}, "new_ingridient_screen", {}, kCurtain},
    {"a dialogue first", "ProgressMapScreen", "dialog", {}, {}, "DialogScreen", {}, kCurtain},
    {"the next dialogue", "DialogScreen", "next", {}, {}, "DialogScreen"},
    {"the dialogue over", "DialogScreen", "exit", {}, {}, "new_ingridient_screen", {}, kCurtain},
    {"the final won", "DialogScreen", "comics", {}, {}, "ComicsScreen"},
    {"the question answered", "DialogScreen", "no", {}, {}, "ProgressMapScreen"},
    {"the ingredients seen",
     "new_ingridient_screen",
     "play",
     {},
     {},
     "GameScreen",
     {},
     {{ShadesHideRequest, "curtain_close"}, {ShadesShowRequest, ""}}},
    {"a tip's window closed", "HintScreen", "back", {}, {}, ""},
    // Over the closed curtain, which the level (or the pause menu's next screen) opens again.
    {"the pause menu", "GameScreen", "menu", {}, {}, "InGameMenuScreen over", {}, kCurtain},
    {"the manual from a level",
     "GameScreen",
     "help",
     {},
     {},
     "HelpScreen over",
     {{HelpState, 1.0f}},
     kCurtain},
    // The last stage's first level opens without a run of its own: the curtain stays open.
    {"the ingredients before stage7_1",
     "new_ingridient_screen",
     "play",
     {{StageNumber, 7.0f}, {LevelInStage, 1.0f}},
     {},
     "GameScreen",
     {},
     {{ShadesHideRequest, ""}}},
    {"stage7_1 chosen on the map",
     "new_ingridient_screen",
     "play",
     {{StageNumber, 7.0f}, {LevelInStage, 4.0f}},
     {{LevelKeyOverride, "stage7_1"}},
     "GameScreen",
     {},
     {{ShadesHideRequest, ""}}},
    {"stage7_2 chosen on the map",
     "new_ingridient_screen",
     "play",
     {{StageNumber, 7.0f}, {LevelInStage, 1.0f}},
     {{LevelKeyOverride, "stage7_2"}},
     "GameScreen",
     {},
     {{ShadesHideRequest, "curtain_close"}}},
    {"the window closed", "ProgressMapScreen", "quit", {}, {}, "confirm_exit_screen over closing"},
    {"the title's quit", "SplashScreen", "back", {}, {}, "confirm_exit_screen over"},
    {"the exit agreed", "confirm_exit_screen", "yes", {}, {}, ""},
    {"the extras", "ProgressMapScreen", "main_menu", {}, {}, "MainMenuScreen over"},
    {"the extras' cook book",
     "MainMenuScreen",
     "gingerroom",
     {},
     {},
     "CookingBookScreen",
     {},
     {{ShadesShowRequest, "curtain_open"},
      {ShadesHideRequest, "curtain_close"},
      {ArrivalMark, "menu"}}},
    {"the book from the extras: back to the map",
     "CookingBookScreen",
     "exit",
     {},
     {{ArrivalMark, "menu"}},
     "ProgressMapScreen",
     {},
     {{ArrivalMark, ""}}},
    {"the map's trophy room",
     "ProgressMapScreen",
     "gingerroom",
     {},
     {},
     "GingerRoomScreen",
     {},
     kCurtain},
};
// Each row becomes its own test under the Walk prefix. PrintTo supplies the readable label shown
// next to it.
INSTANTIATE_TEST_SUITE_P(Walk, SampleFlowRulesTest, testing::ValuesIn(kWalk));

// GameScreen's "exit" with the place and outcome deciding the result screen. Place 1 with outcome
// 1 arms StatisticsScreen and copies CurrentLevelKey "stage1_1" into NewRibbonLevel. Outcome -1 at
// place 4 arms LoseScreen and leaves the ribbon empty. Places 101, 201 and 202 arm the bonus,
// duel-won and duel-lost screens. Place 0 arms nothing.
const Case kLevelEnds[] = {
    {"won: the new ribbon marked",
     "GameScreen",
     "exit",
     {{LastLevelOutcome, 1.0f}, {CurrentPlace, 1.0f}},
     {{CurrentLevelKey, "stage1_1"}},
     "StatisticsScreen",
     {},
     {{NewRibbonLevel, "stage1_1"},
      {ShadesShowRequest, "curtain_open"},
      {ShadesHideRequest, "curtain_close"}}},
    {"failed",
     "GameScreen",
     "exit",
     {{LastLevelOutcome, -1.0f}, {CurrentPlace, 4.0f}},
     {},
     "LoseScreen",
     {},
     {{NewRibbonLevel, ""}}},
    {"a bonus level", "GameScreen", "exit", {{CurrentPlace, 101.0f}}, {}, "BonusStatisticsScreen"},
    {"a duel won",
     "GameScreen",
     "exit",
     {{LastLevelOutcome, 1.0f}, {CurrentPlace, 201.0f}},
     {},
     "DuelStatisticsScreen"},
    {"a duel lost",
     "GameScreen",
     "exit",
     {{LastLevelOutcome, 1.0f}, {CurrentPlace, 202.0f}},
     {},
     "DuelLoseScreen"},
    {"no result", "GameScreen", "exit", {{CurrentPlace, 0.0f}}, {}, ""},
};
// Each row of level ends runs as its own test under the LevelEnds prefix.
INSTANTIATE_TEST_SUITE_P(LevelEnds, SampleFlowRulesTest, testing::ValuesIn(kLevelEnds));

// A level won in turn counts as it ends, whatever way the player leaves its result; a replay
// counts nothing, a level lost keeps its place.
const Case kLevelCounts[] = {
    {"won in turn",
     "GameScreen",
     "exit",
     {{LastLevelOutcome, 1.0f}, {CurrentPlace, 1.0f}, {StageNumber, 1.0f}, {LevelInStage, 1.0f}},
     {},
     "StatisticsScreen",
     {{LevelInStage, 2.0f}}},
    {"won, chosen on the map",
     "GameScreen",
     "exit",
     {{LastLevelOutcome, 1.0f}, {CurrentPlace, 1.0f}, {LevelInStage, 3.0f}, {Replay, 1.0f}},
     {},
     "StatisticsScreen",
     {{LevelInStage, 3.0f}}},
    {"won again, played again from its result",
     "GameScreen",
     "exit",
     {{LastLevelOutcome, 1.0f}, {CurrentPlace, 2.0f}, {LevelInStage, 3.0f}, {Replay, 2.0f}},
     {},
     "StatisticsScreen",
     {{LevelInStage, 3.0f}}},
    {"failed",
     "GameScreen",
     "exit",
     {{LastLevelOutcome, -1.0f}, {CurrentPlace, 4.0f}, {LevelInStage, 2.0f}},
     {},
     "LoseScreen",
     {{LevelInStage, 2.0f}}},
    {"a bonus level, whatever its result",
     "GameScreen",
     "exit",
     {{CurrentPlace, 102.0f}, {LevelInStage, 3.0f}},
     {},
     "BonusStatisticsScreen",
     {{LevelInStage, 4.0f}}},
    {"a duel won",
     "GameScreen",
     "exit",
     {{LastLevelOutcome, 1.0f}, {CurrentPlace, 201.0f}, {StageNumber, 3.0f}, {LevelInStage, 2.0f}},
     {},
     "DuelStatisticsScreen",
     {{LevelInStage, 3.0f}}},
    {"the last stage's kitchen won by its place",
     "GameScreen",
     "exit",
     {{StageNumber, 7.0f}, {LevelInStage, 2.0f}, {LastLevelOutcome, 0.0f}, {CurrentPlace, 1.0f}},
     {},
     "StatisticsScreen",
     {{LevelInStage, 3.0f}}},
    {"the final duel won",
     "GameScreen",
     "exit",
     {{StageNumber, 7.0f}, {LevelInStage, 7.0f}, {CurrentPlace, 201.0f}},
     {},
     "DuelStatisticsScreen",
     {{LevelInStage, 8.0f}, {GameWon, 0.0f}}},
    {"the final duel lost",
     "GameScreen",
     "exit",
     {{StageNumber, 7.0f}, {LevelInStage, 7.0f}, {CurrentPlace, 202.0f}},
     {},
     "DialogScreen",
     {{LevelInStage, 7.0f}}},
    // Closing the window on a result asks first; "no" leaves the count as it stands.
    {"the window closed on a result",
     "StatisticsScreen",
     "quit",
     {{LevelInStage, 2.0f}},
     {},
     "confirm_exit_screen over closing",
     {{LevelInStage, 2.0f}}},
};
// Worked numbers from the table. Won in turn moves LevelInStage from 1 to 2. With Replay at 1 or 2
// it stays at 3. Bonus place 102 moves 3 to 4 with no outcome set. At stage 7, place 1 with
// outcome 0 still moves 2 to 3. The final duel won moves 7 to 8 but leaves GameWon at 0. The final
// duel lost keeps 7 and arms DialogScreen. A quit on a result keeps 2.
INSTANTIATE_TEST_SUITE_P(LevelCounts, SampleFlowRulesTest, testing::ValuesIn(kLevelCounts));

// A stage's last level won, counted, and its result left without "next": the next start's way
// to the map goes through the stage's end, once, which moves the stage on as "next" does.
const Case kStageEndLeft[] = {
    {"the title's play",
     "SplashScreen",
     "play",
     {{StageNumber, 1.0f}, {LevelInStage, 6.0f}},
     {},
     "StageStatisticsScreen",
     {{StageNumber, 2.0f}, {LevelInStage, 1.0f}, {StageToOpen, 2.0f}},
     kCurtain},
    {"the comic read first",
     "ComicsScreen",
     "ok",
     {{StageNumber, 4.0f}, {LevelInStage, 6.0f}},
     {},
     "StageStatisticsScreen",
     {{StageNumber, 5.0f}, {LevelInStage, 1.0f}, {StageToOpen, 5.0f}},
     kCurtain},
    {"the final won: the game won at its standings",
     "SplashScreen",
     "play",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}},
     {},
     "StageStatisticsScreen",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}, {GameWon, 1.0f}}},
    {"a won game: the map",
     "SplashScreen",
     "play",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}, {GameWon, 1.0f}},
     {},
     "ProgressMapScreen",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}}},
    {"the stage's last level still to win: the map",
     "SplashScreen",
     "play",
     {{StageNumber, 1.0f}, {LevelInStage, 5.0f}},
     {},
     "ProgressMapScreen",
     {{StageNumber, 1.0f}, {LevelInStage, 5.0f}}},
};
// Worked numbers from the table. Stage 1 level 6, with the title's play, arms
// StageStatisticsScreen with stage 2, level 1 and StageToOpen 2; the comic's "ok" does the same
// from stage 4 to 5. Stage 7 level 8 stays put and sets GameWon 1. Once GameWon is 1, or with
// level 5 still to win, play goes to the map unchanged.
INSTANTIATE_TEST_SUITE_P(StageEndLeft, SampleFlowRulesTest, testing::ValuesIn(kStageEndLeft));

// The last stage leaves a level's outcome as it stood: its place alone tells won from lost.
// Its duel is its seventh level; won, it ends the game where it stands.
const Case kLastStage[] = {
    {"a kitchen won",
     "GameScreen",
     "exit",
     {{StageNumber, 7.0f}, {LastLevelOutcome, 0.0f}, {CurrentPlace, 1.0f}},
     {},
     "StatisticsScreen"},
    {"a kitchen lost",
     "GameScreen",
     "exit",
     {{StageNumber, 7.0f}, {LastLevelOutcome, 0.0f}, {CurrentPlace, 3.0f}},
     {},
     "LoseScreen"},
    {"the final duel lost: the rival's dialogue first",
     "GameScreen",
     "exit",
     {{StageNumber, 7.0f}, {LevelInStage, 7.0f}, {CurrentPlace, 202.0f}},
     {},
     "DialogScreen"},
    {"the final duel lost: then its lose screen",
     "DialogScreen",
     "exit",
     {{StageNumber, 7.0f}, {LevelInStage, 7.0f}, {CurrentPlace, 202.0f}},
     {},
     "DuelLoseScreen"},
    {"the final duel won: the last stage's recipe to print, and no stage after it",
     "DuelStatisticsScreen",
     "next",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}},
     {},
     "new_dress_screen",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}, {GameWon, 1.0f}}},
    {"the final duel won with new recipes: they come first",
     "DuelStatisticsScreen",
     "next",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}, {NewRecipeCount, 1.0f}},
     {},
     "new_recept_screen"},
    {"the won final's new recipes: then its print",
     "new_recept_screen",
     "ok",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}, {GameWon, 1.0f}},
     {},
     "new_dress_screen"},
    {"the won final's print in the book: then the standings",
     "CookingBookScreen",
     "exit",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}, {GameWon, 1.0f}},
     {{ArrivalMark, "new_print"}},
     "StageStatisticsScreen"},
    {"the last stage's sixth level won: on to the duel, no stage after it",
     "StatisticsScreen",
     "next",
     {{StageNumber, 7.0f}, {LevelInStage, 7.0f}},
     {},
     "ProgressMapScreen",
     {{StageNumber, 7.0f}, {LevelInStage, 7.0f}, {GameWon, 0.0f}}},
    {"the won final's standings: its dialogue, no one dropped out",
     "StageStatisticsScreen",
     "next",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}, {GameWon, 1.0f}},
     {},
     "DialogScreen"},
    {"the drop-out, then the won final's dialogue",
     "LoserScreen",
     "dialog",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}, {GameWon, 1.0f}},
     {},
     "DialogScreen"},
    {"the won final's dialogue: the closing comic",
     "DialogScreen",
     "comics",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}, {GameWon, 1.0f}},
     {},
     "ComicsScreen"},
    {"the closing comic of a won game: the credits",
     "ComicsScreen",
     "ok",
     {{GameWon, 1.0f}},
     {},
     "CreditsScreen"},
    {"a won game's level played again: the map, the game still won at the last stage",
     "StatisticsScreen",
     "next",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}, {GameWon, 1.0f}, {Replay, 1.0f}},
     {},
     "ProgressMapScreen",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}, {GameWon, 1.0f}}},
    {"a won game's duel played again: the map",
     "DuelStatisticsScreen",
     "next",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}, {GameWon, 1.0f}, {Replay, 1.0f}},
     {},
     "ProgressMapScreen",
     {{StageNumber, 7.0f}, {LevelInStage, 8.0f}}},
    {"a duel lost before the last stage: no final dialogue",
     "GameScreen",
     "exit",
     {{StageNumber, 3.0f}, {LevelInStage, 2.0f}, {CurrentPlace, 202.0f}},
     {},
     "DuelLoseScreen"},
};
// This table shows the same command varying with the values. DialogScreen's "exit" at stage 7
// level 7 with place 202 arms DuelLoseScreen, whereas kWalk's default "the dialogue over" arms
// new_ingridient_screen. Likewise, DuelStatisticsScreen's "next" at level 8 arms new_dress_screen,
// new_recept_screen with recipes pending, or the map when Replay is set.
INSTANTIATE_TEST_SUITE_P(LastStage, SampleFlowRulesTest, testing::ValuesIn(kLastStage));

// A stage's standings after its print in the book: three cups, or two after the won final,
// whose podium has two steps.
TEST_F(SampleFlowRulesTest, TheWonFinalsStandingsStandOnTwoSteps) {
  // Each row pairs the profile floats with the layout the armed standings rule should carry.
  const struct {
    Floats floats;
    const char* layout;
  } cases[] = {
      {{{StageNumber, 2.0f}, {LevelInStage, 1.0f}}, "main_menu.stage_statistics_screen"},
      {{{StageNumber, 7.0f}, {LevelInStage, 8.0f}, {GameWon, 1.0f}},
       "main_menu.stage_statistics_screen_2"},
  };
  // The rows share one SetUp, so the reset below is what keeps the second row from seeing the
  // first row's values.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    ResetProgressToDefault();
    PlayerProfile& player = CurrentProfile();
    for (const auto& [id, value] : c.floats) player.Floats[id] = value;
    // Both rows arrive from the print, as in kUnlockChain's "the book, on to the stage's end".
    // That is why the book's exit arms the standings.
    player.Strings[ArrivalMark] = "new_print";
    GF::THolder<CCommandScreen> screen = GF::MakeHolder<CCommandScreen>();
    screen->SetName("CookingBookScreen");
    screen->SetResult("exit");
    CRecordingRunner runner;
    runner.RunFlowRule("", screen);
    // ASSERT, not EXPECT: it stops the test before PendingRule() is dereferenced on the next line
    // when nothing is armed.
    ASSERT_EQ(Armed(runner), "StageStatisticsScreen");
    // Stage 2 level 1 expects the three-cup layout. Stage 7 level 8 with GameWon 1 expects the
    // two-step "_2" layout.
    EXPECT_EQ(runner.PendingRule()->layout, c.layout);
  }
}

// A won level's result goes on with the level counted as it ended.
const Case kUnlockChain[] = {
    {"new recipes; the level to play forgotten",
     "StatisticsScreen",
     "next",
     {{LevelInStage, 2.0f}, {NewRecipeCount, 2.0f}},
     {{LevelKeyOverride, "stage1_1"}},
     "new_recept_screen",
     {{LevelInStage, 2.0f}, {StageNumber, 1.0f}},
     {{LevelKeyOverride, ""}}},
    {"nothing new",
     "StatisticsScreen",
     "next",
     {{LevelInStage, 2.0f}},
     {},
     "ProgressMapScreen",
     {{LevelInStage, 2.0f}},
     {{ShadesShowRequest, "curtain_open"}}},
    {"an outfit granted",
     "StatisticsScreen",
     "next",
     {{LevelInStage, 2.0f}, {AwardGranted, 1.0f}},
     {},
     "new_dress_screen",
     {{LevelInStage, 2.0f}}},
    {"a replay keeps float 0",
     "StatisticsScreen",
     "next",
     {{LevelInStage, 2.0f}, {Replay, 1.0f}},
     {},
     "ProgressMapScreen",
     {{LevelInStage, 2.0f}, {StageNumber, 1.0f}}},
    {"a stage's end: its print first",
     "StatisticsScreen",
     "next",
     {{LevelInStage, 6.0f}},
     {},
     "new_dress_screen",
     {{LevelInStage, 1.0f}, {StageNumber, 2.0f}, {StageToOpen, 2.0f}}},
    {"a stage's end with recipes",
     "StatisticsScreen",
     "next",
     {{LevelInStage, 6.0f}, {NewRecipeCount, 1.0f}},
     {},
     "new_recept_screen",
     {{LevelInStage, 1.0f}, {StageNumber, 2.0f}}},
    {"a duel's end",
     "DuelStatisticsScreen",
     "next",
     {{LevelInStage, 2.0f}},
     {},
     "ProgressMapScreen",
     {{LevelInStage, 2.0f}}},
    // A level won counts once, when played again from its result as when not.
    {"won, played again",
     "StatisticsScreen",
     "replay",
     {{StageNumber, 1.0f}, {LevelInStage, 3.0f}},
     {{CurrentLevelKey, "stage1_2"}},
     "GameScreen",
     {{LevelInStage, 3.0f}, {Replay, 2.0f}},
     {{LevelKeyOverride, "stage1_2"}}},
    {"won again after a replay from its result",
     "StatisticsScreen",
     "next",
     {{StageNumber, 1.0f}, {LevelInStage, 3.0f}, {Replay, 2.0f}},
     {{LevelKeyOverride, "stage1_2"}},
     "ProgressMapScreen",
     {{LevelInStage, 3.0f}, {Replay, 0.0f}},
     {{LevelKeyOverride, ""}}},
    {"played again twice from its result",
     "StatisticsScreen",
     "replay",
     {{StageNumber, 1.0f}, {LevelInStage, 3.0f}, {Replay, 2.0f}},
     {{LevelKeyOverride, "stage1_2"}, {CurrentLevelKey, "stage1_2"}},
     "GameScreen",
     {{LevelInStage, 3.0f}, {Replay, 2.0f}},
     {{LevelKeyOverride, "stage1_2"}}},
    {"a map's replay played again from its result",
     "StatisticsScreen",
     "replay",
     {{StageNumber, 2.0f}, {LevelInStage, 3.0f}, {Replay, 1.0f}},
     {{LevelKeyOverride, "stage1_2"}, {CurrentLevelKey, "stage1_2"}},
     "GameScreen",
     {{LevelInStage, 3.0f}, {Replay, 1.0f}},
     {{LevelKeyOverride, "stage1_2"}}},
    // Its win, counted back, counts when it goes on to the stage's end.
    {"a stage's last level played again from its result",
     "StatisticsScreen",
     "replay",
     {{StageNumber, 1.0f}, {LevelInStage, 6.0f}},
     {{CurrentLevelKey, "stage1_5"}},
     "GameScreen",
     {{LevelInStage, 5.0f}, {Replay, 0.0f}},
     {{LevelKeyOverride, ""}}},
    {"a bonus level played again from its result",
     "BonusStatisticsScreen",
     "replay",
     {{StageNumber, 1.0f}, {LevelInStage, 4.0f}},
     {{CurrentLevelKey, "stage1_3"}},
     "GameScreen",
     {{LevelInStage, 4.0f}, {Replay, 2.0f}},
     {{LevelKeyOverride, "stage1_3"}}},
    {"recipes, nothing more",
     "new_recept_screen",
     "ok",
     {{LevelInStage, 2.0f}},
     {},
     "ProgressMapScreen",
     {},
     {{ShadesShowRequest, "curtain_open"}}},
    {"recipes, then the outfit",
     "new_recept_screen",
     "ok",
     {{LevelInStage, 2.0f}, {AwardGranted, 1.0f}},
     {},
     "new_dress_screen"},
    {"recipes, then the print",
     "new_recept_screen",
     "ok",
     {{LevelInStage, 1.0f}},
     {},
     "new_dress_screen"},
    {"recipes of a replayed first level",
     "new_recept_screen",
     "ok",
     {{LevelInStage, 1.0f}, {Replay, 1.0f}},
     {},
     "ProgressMapScreen"},
    {"the print, then the stage's end",
     "new_dress_screen",
     "ok",
     {{LevelInStage, 1.0f}},
     {},
     "StageStatisticsScreen",
     {{LevelInStage, 1.0f}, {StageNumber, 1.0f}}},
    {"the outfit, then the map",
     "new_dress_screen",
     "ok",
     {{LevelInStage, 2.0f}},
     {},
     "ProgressMapScreen"},
    {"the standings", "StageStatisticsScreen", "next", {}, {}, "LoserScreen"},
    {"the recipes in the book",
     "new_recept_screen",
     "cookbook",
     {},
     {},
     "CookingBookScreen",
     {},
     {{ArrivalMark, "new_recept"}}},
    {"the print in the book",
     "new_dress_screen",
     "cookbook",
     {},
     {},
     "CookingBookScreen",
     {},
     {{ArrivalMark, "new_print"}}},
    {"the book, on to the outfit",
     "CookingBookScreen",
     "exit",
     {{LevelInStage, 2.0f}, {AwardGranted, 1.0f}},
     {{ArrivalMark, "new_recept"}},
     "new_dress_screen",
     {},
     {{ArrivalMark, ""}}},
    {"the book, on to the map",
     "CookingBookScreen",
     "exit",
     {{LevelInStage, 2.0f}},
     {{ArrivalMark, "new_recept"}},
     "ProgressMapScreen",
     {},
     {{ArrivalMark, ""}}},
    {"the book, on to the stage's end",
     "CookingBookScreen",
     "exit",
     {{LevelInStage, 1.0f}},
     {{ArrivalMark, "new_print"}},
     "StageStatisticsScreen",
     {},
     {{ArrivalMark, ""}}},
    {"the book, back to the room",
     "CookingBookScreen",
     "exit",
     {},
     {{ArrivalMark, ""}},
     "GingerRoomScreen"},
    {"the room's book",
     "GingerRoomScreen",
     "cookbook",
     {},
     {{ArrivalMark, "new_print"}},
     "CookingBookScreen",
     {},
     {{ArrivalMark, ""}}},
};
// Worked numbers from the table. StatisticsScreen's "next" at level 6 moves to stage 2, level 1
// and arms new_dress_screen. "replay" at stage 1 level 3 sets Replay 2 and copies CurrentLevelKey
// into LevelKeyOverride. "replay" at level 6 counts back to 5 and clears Replay and the override.
// The "next" after a replay resets Replay to 0.
INSTANTIATE_TEST_SUITE_P(UnlockChain, SampleFlowRulesTest, testing::ValuesIn(kUnlockChain));

// Leaving a level, every row whose command is not "replay" clears LevelKeyOverride. The replay
// rows keep it, so GameScreen reopens the same level. The pause menu's map and title rows also set
// the show request to "curtain_open".
const Case kLeavingALevel[] = {
    {"failed, to the map",
     "LoseScreen",
     "map",
     {},
     {{LevelKeyOverride, "stage1_2"}},
     "ProgressMapScreen",
     {},
     {{LevelKeyOverride, ""}}},
    {"failed, again",
     "LoseScreen",
     "replay",
     {},
     {{LevelKeyOverride, "stage1_2"}},
     "GameScreen",
     {},
     {{LevelKeyOverride, "stage1_2"}}},
    {"a bonus level's result",
     "BonusStatisticsScreen",
     "next",
     {{LevelInStage, 4.0f}},
     {{LevelKeyOverride, "bonus_diference_1"}},
     "ProgressMapScreen",
     {},
     {{LevelKeyOverride, ""}}},
    {"a duel lost, to the map",
     "DuelLoseScreen",
     "map",
     {},
     {{LevelKeyOverride, "duel_1"}},
     "ProgressMapScreen",
     {},
     {{LevelKeyOverride, ""}}},
    {"paused, to the map",
     "InGameMenuScreen",
     "map",
     {},
     {{LevelKeyOverride, "stage1_2"}},
     "ProgressMapScreen",
     {},
     {{LevelKeyOverride, ""}, {ShadesShowRequest, "curtain_open"}}},
    {"paused, to the title",
     "InGameMenuScreen",
     "main_menu",
     {},
     {{LevelKeyOverride, "stage1_2"}},
     "SplashScreen",
     {},
     {{LevelKeyOverride, ""}, {ShadesShowRequest, "curtain_open"}}},
    {"paused, played again",
     "InGameMenuScreen",
     "replay",
     {},
     {{LevelKeyOverride, "stage1_2"}},
     "GameScreen",
     {},
     {{LevelKeyOverride, "stage1_2"}}},
};
// Each row of leaving a level runs as its own test under the LeavingALevel prefix.
INSTANTIATE_TEST_SUITE_P(LeavingALevel, SampleFlowRulesTest, testing::ValuesIn(kLeavingALevel));

// HelpState 2 with "next" becomes 3, and with "prev" becomes 1; both re-arm "HelpScreen over
// closing". "exit" arms nothing but sends "back" to HelpScreen. ArrivalMark "remove" marks the
// question confirm_screen asks. Its "yes" sets QuestionAnswer to "yes" only with that mark, and
// any answer clears the mark.
const Case kMenus[] = {
    {"the manual's next page",
     "HelpScreen",
     "next",
     {{HelpState, 2.0f}},
     {},
     "HelpScreen over closing",
     {{HelpState, 3.0f}}},
    {"the manual's page before",
     "HelpScreen",
     "prev",
     {{HelpState, 2.0f}},
     {},
     "HelpScreen over closing",
     {{HelpState, 1.0f}}},
    {"the manual left", "HelpScreen", "exit", {}, {}, "", {}, {{RuleScreenCommand, "back"}}},
    {"a removal asked",
     "ChangePlayerScreen",
     "remove",
     {},
     {},
     "confirm_screen over",
     {},
     {{ArrivalMark, "remove"}}},
    {"a removal agreed",
     "confirm_screen",
     "yes",
     {},
     {{ArrivalMark, "remove"}},
     "",
     {},
     {{QuestionAnswer, "yes"}, {ArrivalMark, ""}}},
    {"a removal refused",
     "confirm_screen",
     "no",
     {},
     {{ArrivalMark, "remove"}},
     "",
     {},
     {{QuestionAnswer, ""}, {ArrivalMark, ""}}},
    {"another question agreed", "confirm_screen", "yes", {}, {}, "", {}, {{QuestionAnswer, ""}}},
};
// Each row of the menus runs as its own test under the Menus prefix.
INSTANTIATE_TEST_SUITE_P(Menus, SampleFlowRulesTest, testing::ValuesIn(kMenus));

}  // namespace

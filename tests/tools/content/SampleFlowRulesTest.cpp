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

constexpr std::int32_t kLevel = ProfileFloat::LevelInStage;
constexpr std::int32_t kStage = ProfileFloat::StageNumber;
constexpr std::int32_t kPlace = ProfileFloat::CurrentPlace;
constexpr std::int32_t kOutcome = ProfileFloat::LastLevelOutcome;
constexpr std::int32_t kOutfit = ProfileFloat::Value17;
constexpr std::int32_t kRecipes = ProfileFloat::NewRecipeCount;
constexpr std::int32_t kReplay = ProfileFloat::Value35;
constexpr std::int32_t kOpening = ProfileFloat::Value36;
constexpr std::int32_t kWon = ProfileFloat::Value34;
constexpr std::int32_t kPage = ProfileFloat::HelpState;
constexpr std::int32_t kPlayed = ProfileString::CurrentLevelKey;
constexpr std::int32_t kOpen = ProfileString::ShadesShowRequest;
constexpr std::int32_t kClose = ProfileString::ShadesHideRequest;
constexpr std::int32_t kCommand = ProfileString::RuleScreenCommand;
constexpr std::int32_t kAnswer = ProfileString::Value28;
constexpr std::int32_t kMark = ProfileString::Value30;
constexpr std::int32_t kToPlay = ProfileString::LevelKeyOverride;
constexpr std::int32_t kNewRibbon = ProfileString::Value33;

const Strings kCurtain = {{kOpen, "curtain_open"}, {kClose, "curtain_close"}};

class CRecordingRunner : public CFlowRuleRunner {
 public:
  std::vector<std::string> sent;  // "screen:command"

 protected:
  void SendScreenCommand(const GF::THolder<GF::IScreen>& screen,
                         const std::string& command) override {
    sent.push_back(screen->GetName() + ":" + command);
  }
};

struct Case {
  const char* what;
  const char* screen;
  const char* event;
  Floats floats = {};
  Strings strings = {};
  std::string target = "";  // "" when none is armed
  Floats floatsAfter = {};
  Strings stringsAfter = {};
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.screen << ":" << c.event << " (" << c.what << ")";
}

class SampleFlowRulesTest : public testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    folder = pm::test::MakeTempDir("flow");
    ASSERT_TRUE(WriteSampleGameData(folder));
  }
  void SetUp() override {
    source.folder = folder;
    ASSERT_TRUE(LoadGameDataFile());
    ResetProgressToDefault();
  }
  void TearDown() override {
    GameDatabase = {};
    GameProgress = {};
  }

  static std::string Armed(const CFlowRuleRunner& runner) {
    const std::optional<FlowRule>& rule = runner.PendingRule();
    if (!rule) return "";
    return rule->target + (rule->modal ? " over" : "") + (rule->closeFirst ? " closing" : "");
  }

  static inline std::filesystem::path folder;
  CTestDataFileSource source;
};

TEST_P(SampleFlowRulesTest, TheCommandLeadsToItsScreenAndValues) {
  const Case& c = GetParam();
  PlayerProfile& player = CurrentProfile();
  for (const auto& [id, value] : c.floats) player.Floats[id] = value;
  for (const auto& [id, text] : c.strings) player.Strings[id] = text;
  GF::THolder<CCommandScreen> screen = GF::MakeHolder<CCommandScreen>();
  screen->SetName(c.screen);
  screen->SetResult(c.event);
  CRecordingRunner runner;
  runner.RunFlowRule("", screen);

  EXPECT_EQ(Armed(runner), c.target);
  for (const auto& [id, value] : c.floatsAfter)
    EXPECT_EQ(player.Floats[id], value) << "float " << id;
  for (const auto& [id, text] : c.stringsAfter)
    EXPECT_EQ(player.Strings[id], text) << "string " << id;
  if (c.stringsAfter.contains(kCommand)) {
    EXPECT_EQ(runner.sent, std::vector<std::string>{std::string(c.screen) + ":back"});
  }
}

const Case kWalk[] = {
    {"the logo",
     "PublisherScreen",
     "starting",
     {},
     {},
     "SplashScreen",
     {},
     {{kOpen, "curtain_open"}}},
    {"no player yet", "SplashScreen", "new_player", {}, {}, "new_player_screen over"},
    {"a name given", "new_player_screen", "back", {}, {}, ""},
    {"a name taken", "new_player_screen", "error", {}, {}, "message_screen over closing"},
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
     {{kClose, "curtain_close"}, {kOpen, ""}}},
    {"a tip's window closed", "HintScreen", "back", {}, {}, ""},
    // Over the closed curtain, which the level (or the pause menu's next screen) opens again.
    {"the pause menu", "GameScreen", "menu", {}, {}, "InGameMenuScreen over", {}, kCurtain},
    {"the manual from a level",
     "GameScreen",
     "help",
     {},
     {},
     "HelpScreen over",
     {{kPage, 1.0f}},
     kCurtain},
    // The last stage's first level opens without a run of its own: the curtain stays open.
    {"the ingredients before stage7_1",
     "new_ingridient_screen",
     "play",
     {{kStage, 7.0f}, {kLevel, 1.0f}},
     {},
     "GameScreen",
     {},
     {{kClose, ""}}},
    {"stage7_1 chosen on the map",
     "new_ingridient_screen",
     "play",
     {{kStage, 7.0f}, {kLevel, 4.0f}},
     {{kToPlay, "stage7_1"}},
     "GameScreen",
     {},
     {{kClose, ""}}},
    {"stage7_2 chosen on the map",
     "new_ingridient_screen",
     "play",
     {{kStage, 7.0f}, {kLevel, 1.0f}},
     {{kToPlay, "stage7_2"}},
     "GameScreen",
     {},
     {{kClose, "curtain_close"}}},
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
     {{kOpen, "curtain_open"}, {kClose, "curtain_close"}, {kMark, "menu"}}},
    {"the book from the extras: back to the map",
     "CookingBookScreen",
     "exit",
     {},
     {{kMark, "menu"}},
     "ProgressMapScreen",
     {},
     {{kMark, ""}}},
    {"the map's trophy room",
     "ProgressMapScreen",
     "gingerroom",
     {},
     {},
     "GingerRoomScreen",
     {},
     kCurtain},
};
INSTANTIATE_TEST_SUITE_P(Walk, SampleFlowRulesTest, testing::ValuesIn(kWalk));

const Case kLevelEnds[] = {
    {"won: the new ribbon marked",
     "GameScreen",
     "exit",
     {{kOutcome, 1.0f}, {kPlace, 1.0f}},
     {{kPlayed, "stage1_1"}},
     "StatisticsScreen",
     {},
     {{kNewRibbon, "stage1_1"}, {kOpen, "curtain_open"}, {kClose, "curtain_close"}}},
    {"failed",
     "GameScreen",
     "exit",
     {{kOutcome, -1.0f}, {kPlace, 4.0f}},
     {},
     "LoseScreen",
     {},
     {{kNewRibbon, ""}}},
    {"a bonus level", "GameScreen", "exit", {{kPlace, 101.0f}}, {}, "BonusStatisticsScreen"},
    {"a duel won",
     "GameScreen",
     "exit",
     {{kOutcome, 1.0f}, {kPlace, 201.0f}},
     {},
     "DuelStatisticsScreen"},
    {"a duel lost",
     "GameScreen",
     "exit",
     {{kOutcome, 1.0f}, {kPlace, 202.0f}},
     {},
     "DuelLoseScreen"},
    {"no result", "GameScreen", "exit", {{kPlace, 0.0f}}, {}, ""},
};
INSTANTIATE_TEST_SUITE_P(LevelEnds, SampleFlowRulesTest, testing::ValuesIn(kLevelEnds));

// The last stage leaves a level's outcome as it stood: its place alone tells won from lost.
// Its duel is its seventh level; won, it ends the game where it stands.
const Case kLastStage[] = {
    {"a kitchen won",
     "GameScreen",
     "exit",
     {{kStage, 7.0f}, {kOutcome, 0.0f}, {kPlace, 1.0f}},
     {},
     "StatisticsScreen"},
    {"a kitchen lost",
     "GameScreen",
     "exit",
     {{kStage, 7.0f}, {kOutcome, 0.0f}, {kPlace, 3.0f}},
     {},
     "LoseScreen"},
    {"the final duel lost: the rival's dialogue first",
     "GameScreen",
     "exit",
     {{kStage, 7.0f}, {kLevel, 7.0f}, {kPlace, 202.0f}},
     {},
     "DialogScreen"},
    {"the final duel lost: then its lose screen",
     "DialogScreen",
     "exit",
     {{kStage, 7.0f}, {kLevel, 7.0f}, {kPlace, 202.0f}},
     {},
     "DuelLoseScreen"},
    {"the final duel won: the last stage's recipe to print, and no stage after it",
     "DuelStatisticsScreen",
     "next",
     {{kStage, 7.0f}, {kLevel, 7.0f}},
     {},
     "new_dress_screen",
     {{kStage, 7.0f}, {kLevel, 8.0f}, {kWon, 1.0f}}},
    {"the final duel won with new recipes: they come first",
     "DuelStatisticsScreen",
     "next",
     {{kStage, 7.0f}, {kLevel, 7.0f}, {kRecipes, 1.0f}},
     {},
     "new_recept_screen"},
    {"the won final's new recipes: then its print",
     "new_recept_screen",
     "ok",
     {{kStage, 7.0f}, {kLevel, 8.0f}, {kWon, 1.0f}},
     {},
     "new_dress_screen"},
    {"the won final's print in the book: then the standings",
     "CookingBookScreen",
     "exit",
     {{kStage, 7.0f}, {kLevel, 8.0f}, {kWon, 1.0f}},
     {{kMark, "new_print"}},
     "StageStatisticsScreen"},
    {"the last stage's sixth level won: on to the duel, no stage after it",
     "StatisticsScreen",
     "next",
     {{kStage, 7.0f}, {kLevel, 6.0f}},
     {},
     "ProgressMapScreen",
     {{kStage, 7.0f}, {kLevel, 7.0f}, {kWon, 0.0f}}},
    {"the won final's standings: its dialogue, no one dropped out",
     "StageStatisticsScreen",
     "next",
     {{kStage, 7.0f}, {kLevel, 8.0f}, {kWon, 1.0f}},
     {},
     "DialogScreen"},
    {"the drop-out, then the won final's dialogue",
     "LoserScreen",
     "dialog",
     {{kStage, 7.0f}, {kLevel, 8.0f}, {kWon, 1.0f}},
     {},
     "DialogScreen"},
    {"the won final's dialogue: the closing comic",
     "DialogScreen",
     "comics",
     {{kStage, 7.0f}, {kLevel, 8.0f}, {kWon, 1.0f}},
     {},
     "ComicsScreen"},
    {"the closing comic of a won game: the credits",
     "ComicsScreen",
     "ok",
     {{kWon, 1.0f}},
     {},
     "CreditsScreen"},
    {"a won game's level played again: the map, the game still won at the last stage",
     "StatisticsScreen",
     "next",
     {{kStage, 7.0f}, {kLevel, 8.0f}, {kWon, 1.0f}, {kReplay, 1.0f}},
     {},
     "ProgressMapScreen",
     {{kStage, 7.0f}, {kLevel, 8.0f}, {kWon, 1.0f}}},
    {"a won game's duel played again: the map",
     "DuelStatisticsScreen",
     "next",
     {{kStage, 7.0f}, {kLevel, 8.0f}, {kWon, 1.0f}, {kReplay, 1.0f}},
     {},
     "ProgressMapScreen",
     {{kStage, 7.0f}, {kLevel, 8.0f}}},
    {"a duel lost before the last stage: no final dialogue",
     "GameScreen",
     "exit",
     {{kStage, 3.0f}, {kLevel, 2.0f}, {kPlace, 202.0f}},
     {},
     "DuelLoseScreen"},
};
INSTANTIATE_TEST_SUITE_P(LastStage, SampleFlowRulesTest, testing::ValuesIn(kLastStage));

// A stage's standings after its print in the book: three cups, or two after the won final,
// whose podium has two steps.
TEST_F(SampleFlowRulesTest, TheWonFinalsStandingsStandOnTwoSteps) {
  const struct {
    Floats floats;
    const char* layout;
  } cases[] = {
      {{{kStage, 2.0f}, {kLevel, 1.0f}}, "main_menu.stage_statistics_screen"},
      {{{kStage, 7.0f}, {kLevel, 8.0f}, {kWon, 1.0f}}, "main_menu.stage_statistics_screen_2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    ResetProgressToDefault();
    PlayerProfile& player = CurrentProfile();
    for (const auto& [id, value] : c.floats) player.Floats[id] = value;
    player.Strings[kMark] = "new_print";
    GF::THolder<CCommandScreen> screen = GF::MakeHolder<CCommandScreen>();
    screen->SetName("CookingBookScreen");
    screen->SetResult("exit");
    CRecordingRunner runner;
    runner.RunFlowRule("", screen);
    ASSERT_EQ(Armed(runner), "StageStatisticsScreen");
    EXPECT_EQ(runner.PendingRule()->layout, c.layout);
  }
}

const Case kUnlockChain[] = {
    {"new recipes; the level to play forgotten",
     "StatisticsScreen",
     "next",
     {{kLevel, 1.0f}, {kRecipes, 2.0f}},
     {{kToPlay, "stage1_1"}},
     "new_recept_screen",
     {{kLevel, 2.0f}, {kStage, 1.0f}},
     {{kToPlay, ""}}},
    {"nothing new",
     "StatisticsScreen",
     "next",
     {{kLevel, 1.0f}},
     {},
     "ProgressMapScreen",
     {{kLevel, 2.0f}},
     {{kOpen, "curtain_open"}}},
    {"an outfit granted",
     "StatisticsScreen",
     "next",
     {{kLevel, 1.0f}, {kOutfit, 1.0f}},
     {},
     "new_dress_screen",
     {{kLevel, 2.0f}}},
    {"a replay keeps float 0",
     "StatisticsScreen",
     "next",
     {{kLevel, 2.0f}, {kReplay, 1.0f}},
     {},
     "ProgressMapScreen",
     {{kLevel, 2.0f}, {kStage, 1.0f}}},
    {"a stage's end: its print first",
     "StatisticsScreen",
     "next",
     {{kLevel, 5.0f}},
     {},
     "new_dress_screen",
     {{kLevel, 1.0f}, {kStage, 2.0f}, {kOpening, 2.0f}}},
    {"a stage's end with recipes",
     "StatisticsScreen",
     "next",
     {{kLevel, 5.0f}, {kRecipes, 1.0f}},
     {},
     "new_recept_screen",
     {{kLevel, 1.0f}, {kStage, 2.0f}}},
    {"a duel's end counts too",
     "DuelStatisticsScreen",
     "next",
     {{kLevel, 1.0f}},
     {},
     "ProgressMapScreen",
     {{kLevel, 2.0f}}},
    // A level won counts once, when played again from its result as when not.
    {"won, played again",
     "StatisticsScreen",
     "replay",
     {{kStage, 1.0f}, {kLevel, 2.0f}},
     {{kPlayed, "stage1_2"}},
     "GameScreen",
     {{kLevel, 3.0f}, {kReplay, 2.0f}},
     {{kToPlay, "stage1_2"}}},
    {"won again after a replay from its result",
     "StatisticsScreen",
     "next",
     {{kStage, 1.0f}, {kLevel, 3.0f}, {kReplay, 2.0f}},
     {{kToPlay, "stage1_2"}},
     "ProgressMapScreen",
     {{kLevel, 3.0f}, {kReplay, 0.0f}},
     {{kToPlay, ""}}},
    {"played again twice from its result",
     "StatisticsScreen",
     "replay",
     {{kStage, 1.0f}, {kLevel, 3.0f}, {kReplay, 2.0f}},
     {{kToPlay, "stage1_2"}, {kPlayed, "stage1_2"}},
     "GameScreen",
     {{kLevel, 3.0f}, {kReplay, 2.0f}},
     {{kToPlay, "stage1_2"}}},
    {"a map's replay played again from its result",
     "StatisticsScreen",
     "replay",
     {{kStage, 2.0f}, {kLevel, 3.0f}, {kReplay, 1.0f}},
     {{kToPlay, "stage1_2"}, {kPlayed, "stage1_2"}},
     "GameScreen",
     {{kLevel, 3.0f}, {kReplay, 1.0f}},
     {{kToPlay, "stage1_2"}}},
    // Its win counts when it goes on to the stage's end.
    {"a stage's last level played again from its result",
     "StatisticsScreen",
     "replay",
     {{kStage, 1.0f}, {kLevel, 5.0f}},
     {{kPlayed, "stage1_5"}},
     "GameScreen",
     {{kLevel, 5.0f}, {kReplay, 0.0f}},
     {{kToPlay, ""}}},
    {"a bonus level played again from its result",
     "BonusStatisticsScreen",
     "replay",
     {{kStage, 1.0f}, {kLevel, 3.0f}},
     {{kPlayed, "stage1_3"}},
     "GameScreen",
     {{kLevel, 4.0f}, {kReplay, 2.0f}},
     {{kToPlay, "stage1_3"}}},
    {"recipes, nothing more",
     "new_recept_screen",
     "ok",
     {{kLevel, 2.0f}},
     {},
     "ProgressMapScreen",
     {},
     {{kOpen, "curtain_open"}}},
    {"recipes, then the outfit",
     "new_recept_screen",
     "ok",
     {{kLevel, 2.0f}, {kOutfit, 1.0f}},
     {},
     "new_dress_screen"},
    {"recipes, then the print",
     "new_recept_screen",
     "ok",
     {{kLevel, 1.0f}},
     {},
     "new_dress_screen"},
    {"recipes of a replayed first level",
     "new_recept_screen",
     "ok",
     {{kLevel, 1.0f}, {kReplay, 1.0f}},
     {},
     "ProgressMapScreen"},
    {"the print, then the stage's end",
     "new_dress_screen",
     "ok",
     {{kLevel, 1.0f}},
     {},
     "StageStatisticsScreen",
     {{kLevel, 1.0f}, {kStage, 1.0f}}},
    {"the outfit, then the map",
     "new_dress_screen",
     "ok",
     {{kLevel, 2.0f}},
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
     {{kMark, "new_recept"}}},
    {"the print in the book",
     "new_dress_screen",
     "cookbook",
     {},
     {},
     "CookingBookScreen",
     {},
     {{kMark, "new_print"}}},
    {"the book, on to the outfit",
     "CookingBookScreen",
     "exit",
     {{kLevel, 2.0f}, {kOutfit, 1.0f}},
     {{kMark, "new_recept"}},
     "new_dress_screen",
     {},
     {{kMark, ""}}},
    {"the book, on to the map",
     "CookingBookScreen",
     "exit",
     {{kLevel, 2.0f}},
     {{kMark, "new_recept"}},
     "ProgressMapScreen",
     {},
     {{kMark, ""}}},
    {"the book, on to the stage's end",
     "CookingBookScreen",
     "exit",
     {{kLevel, 1.0f}},
     {{kMark, "new_print"}},
     "StageStatisticsScreen",
     {},
     {{kMark, ""}}},
    {"the book, back to the room",
     "CookingBookScreen",
     "exit",
     {},
     {{kMark, ""}},
     "GingerRoomScreen"},
    {"the room's book",
     "GingerRoomScreen",
     "cookbook",
     {},
     {{kMark, "new_print"}},
     "CookingBookScreen",
     {},
     {{kMark, ""}}},
};
INSTANTIATE_TEST_SUITE_P(UnlockChain, SampleFlowRulesTest, testing::ValuesIn(kUnlockChain));

const Case kLeavingALevel[] = {
    {"failed, to the map",
     "LoseScreen",
     "map",
     {},
     {{kToPlay, "stage1_2"}},
     "ProgressMapScreen",
     {},
     {{kToPlay, ""}}},
    {"failed, again",
     "LoseScreen",
     "replay",
     {},
     {{kToPlay, "stage1_2"}},
     "GameScreen",
     {},
     {{kToPlay, "stage1_2"}}},
    {"a bonus level's result",
     "BonusStatisticsScreen",
     "next",
     {},
     {{kToPlay, "bonus_diference_1"}},
     "ProgressMapScreen",
     {},
     {{kToPlay, ""}}},
    {"a duel lost, to the map",
     "DuelLoseScreen",
     "map",
     {},
     {{kToPlay, "duel_1"}},
     "ProgressMapScreen",
     {},
     {{kToPlay, ""}}},
    {"paused, to the map",
     "InGameMenuScreen",
     "map",
     {},
     {{kToPlay, "stage1_2"}},
     "ProgressMapScreen",
     {},
     {{kToPlay, ""}, {kOpen, "curtain_open"}}},
    {"paused, to the title",
     "InGameMenuScreen",
     "main_menu",
     {},
     {{kToPlay, "stage1_2"}},
     "SplashScreen",
     {},
     {{kToPlay, ""}, {kOpen, "curtain_open"}}},
    {"paused, played again",
     "InGameMenuScreen",
     "replay",
     {},
     {{kToPlay, "stage1_2"}},
     "GameScreen",
     {},
     {{kToPlay, "stage1_2"}}},
};
INSTANTIATE_TEST_SUITE_P(LeavingALevel, SampleFlowRulesTest, testing::ValuesIn(kLeavingALevel));

const Case kMenus[] = {
    {"the manual's next page",
     "HelpScreen",
     "next",
     {{kPage, 2.0f}},
     {},
     "HelpScreen over closing",
     {{kPage, 3.0f}}},
    {"the manual's page before",
     "HelpScreen",
     "prev",
     {{kPage, 2.0f}},
     {},
     "HelpScreen over closing",
     {{kPage, 1.0f}}},
    {"the manual left", "HelpScreen", "exit", {}, {}, "", {}, {{kCommand, "back"}}},
    {"a removal asked",
     "ChangePlayerScreen",
     "remove",
     {},
     {},
     "confirm_screen over",
     {},
     {{kMark, "remove"}}},
    {"a removal agreed",
     "confirm_screen",
     "yes",
     {},
     {{kMark, "remove"}},
     "",
     {},
     {{kAnswer, "yes"}, {kMark, ""}}},
    {"a removal refused",
     "confirm_screen",
     "no",
     {},
     {{kMark, "remove"}},
     "",
     {},
     {{kAnswer, ""}, {kMark, ""}}},
    {"another question agreed", "confirm_screen", "yes", {}, {}, "", {}, {{kAnswer, ""}}},
};
INSTANTIATE_TEST_SUITE_P(Menus, SampleFlowRulesTest, testing::ValuesIn(kMenus));

}  // namespace

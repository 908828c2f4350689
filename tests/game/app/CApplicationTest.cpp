// The game's application on the real game manager, with flow rules served as "gamedata.bin"
// through the data-file source and small screens of the test's own under the game's names.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/engine/app/CGameManager.h"
#include "framework/engine/scene/CScene.h"
#include "framework/engine/screens/CSmoothShow.h"
#include "game/app/CApplication.h"
#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/data/LibraryData.h"
#include "platform/OsServices.h"
#include "tests/game/app/GameAppSession.h"
#include "tests/game/data/CTestDataFileSource.h"
#include "tests/game/data/DataFileBytes.h"
#include "tests/support/TestSupport.h"

namespace {

using GF::THolder;
using Names = std::vector<std::string>;

// Screens in creation order while they live (the game manager's stack, bottom first), and
// what happened to them.
std::vector<class CFlowScreen*> g_live;
// Entries read "<name>:Activate" or "<name>:GoTo <command>", in the order they happened. The
// fixture's constructor and Stop clear it, and Activations counts the first kind.
Names g_journal;

// A screen that leaves on GoTo at its next update, as a menu screen does, in its own scene
// or the one it was shown over.
class CFlowScreen : public GF::IScreen {
 public:
  // A screen shown without a scene gets a fresh CScene of its own, and one shown with a scene
  // keeps it. This lets a modal target share the scene of the screen under it. A null parameter is
  // stored as an empty string. Every screen joins g_live here, so g_live lists screens in creation
  // order.
  void Init(const std::string&, const THolder<GF::IScene>& scene, const char* parameter) override {
    m_scene = scene ? scene : THolder<GF::IScene>(GF::MakeHolder<GF::HGENS::CScene>());
    m_parameter = parameter ? parameter : "";
    g_live.push_back(this);
  }
  void Render() override {}
  const std::string& GetResult() const override { return m_result; }
  const std::string& GetName() const override { return m_name; }
  void SetName(const std::string& name) override { m_name = name; }
  // Update returns false only after GoTo has set m_leaving, which is the signal for the game
  // manager to close the screen on that frame. Activate clears the flag, so a screen that is
  // activated again after an overlay closes stays up.
  bool Update(const float&) override { return !m_leaving; }
  void Activate() override {
    m_leaving = false;
    g_journal.push_back(m_name + ":Activate");
  }
  // The deactivate event is fired with this screen, so anything listening on the screen learns
  // when it is deactivated.
  void Deactivate() override { DeactivateEvent().Fire(THolder<GF::IScreen>(this)); }
  // Only Destroy takes a screen out of g_live. Stack, Top and ReleaseShared therefore see a screen
  // until the game manager destroys it.
  void Destroy() override { std::erase(g_live, this); }
  bool IsOverlay() const override { return m_overlay; }
  void SetOverlay(bool overlay) override { m_overlay = overlay; }
  THolder<GF::IScene> GetScene() const override { return m_scene; }
  // The flags are ignored. The command is kept as the result and journaled, and then it is passed
  // to the game manager at once. The rule lookup runs inside this call, before any frame.
  void GoTo(const std::string& command, std::uint32_t) override {
    m_result = command;
    m_leaving = true;
    g_journal.push_back(m_name + ":GoTo " + command);
    GF::HGENS::GetGameManager()->FireScreenCommand(THolder<GF::IScreen>(this));
  }

  const std::string& Parameter() const { return m_parameter; }

 private:
  std::string m_name;
  std::string m_result;
  std::string m_parameter;
  THolder<GF::IScene> m_scene;
  bool m_leaving = false;
  bool m_overlay = false;
};

// Every row of TestScreens uses this one factory, so each game screen name gets a CFlowScreen and
// only the name set through SetName tells them apart.
THolder<GF::IScreen> MakeFlowScreen() {
  return GF::MakeHolder<CFlowScreen>();
}

// These names are under the game's own screen names. OnlyTheGamesScreenNamesAreRegistered shows
// that a row with any other name is refused.
constexpr ScreenTableRow TestScreens[] = {
    {"SplashScreen", MakeFlowScreen},   {"GameScreen", MakeFlowScreen},
    {"MainMenuScreen", MakeFlowScreen}, {"OptionsScreen", MakeFlowScreen},
    {"HelpScreen", MakeFlowScreen},     {"confirm_exit_screen", MakeFlowScreen},
    {"confirm_screen", MakeFlowScreen}, {"PublisherScreen", MakeFlowScreen},
};

// ReleaseShared sets this flag and g_releases. The flag records whether any screen was still alive
// at the latest release.
bool g_releasedWithScreensLeft = false;
int g_releases = 0;

// This is the release hook in the ScreenTable that Start passes by default.
// SharedPiecesAreReleasedOnceAfterTheLastScreen expects one call, made after g_live has emptied.
void ReleaseShared() {
  ++g_releases;
  g_releasedWithScreensLeft = !g_live.empty();
}

// A modal target is shown as an overlay that shares the closing screen's scene. With closeFirst
// set, the overlay the screen stands in is removed before the target appears, as AModalTarget…
// checks.
FlowRule Modal(const std::string& screen, const std::string& event, const std::string& target,
               bool closeFirst = false) {
  FlowRule rule = MakeFlowRule(screen, event, target);
  rule.modal = true;
  rule.closeFirst = closeFirst;
  return rule;
}

// The first screen is the main menu unless a test says otherwise.
std::vector<FlowRule> StartingOn(const std::string& first, std::vector<FlowRule> more = {}) {
  // The "show_publisher" rule on "None" goes in at the front, so it is always the first rule.
  // ARuleArmedOnAnotherScreen… depends on this order when it changes FlowRules.front().target to
  // alter what a reload shows first.
  more.insert(more.begin(), MakeFlowRule("None", "show_publisher", first));
  return more;
}

class CApplicationTest : public testing::Test {
 protected:
  // The globals outlive each test, so they are reset here. The level-editor property is emptied so
  // that a level named by one test does not start the next test through "test_starting".
  CApplicationTest() {
    g_live.clear();
    g_journal.clear();
    g_releases = 0;
    LevelsDatabase = {};
    (*GF::HGENS::GetGameProperties())["TestLevelFromLevelEditor"].clear();
  }
  ~CApplicationTest() override {
    Stop();
    (*GF::HGENS::GetGameProperties())["TestLevelFromLevelEditor"].clear();
  }

  // The players are keyed by name in the default progress block. The first player has an empty
  // name and the others are "player1", "player2" and so on. For example, players = 2 gives the
  // keys L"" and L"player1". A levelsdata.bin that a test has already put in place is kept.
  void Serve(std::vector<FlowRule> rules, int players = 1) {
    GameData data;
    data.FlowRules = std::move(rules);
    data.DefaultProgressBlock.Version = 1;
    for (int i = 0; i < players; ++i) {
      const std::wstring name = i == 0 ? L"" : L"player" + std::to_wstring(i);
      data.DefaultProgressBlock.Players[name].Name = name;
    }
    source.files["Binary\\gamedata.bin"] = pm::test::EncodeFile(&WriteGameData, data);
    // The other files no start goes without: empty tables, and the sample's fonts.
    if (!source.files.contains("Binary\\levelsdata.bin"))
      source.files["Binary\\levelsdata.bin"] = pm::test::EncodeFile(&WriteLevelsData, LevelsData{});
    source.files["Binary\\libdata.bin"] = pm::test::EncodeFile(&WriteLibraryData, LibraryData{});
    session.engine().AttachPack((Os::GetProgramDirectory() + "resource.dat").c_str());
    // The fonts' pages are textures, which only an initiated engine (headless) makes: a start
    // refuses a font whose page did not load.
    session.engine().SetStateBool(EngineState::Windowed, true);
    // ASSERT_TRUE in a void helper returns only from Serve. The test goes on, but the fatal
    // failure is still recorded.
    ASSERT_TRUE(session.engine().Initiate());
  }
  // started: whether Init is to report a first screen.
  void Start(std::vector<FlowRule> rules, int players = 1,
             ScreenTable screens = {TestScreens, &ReleaseShared}, bool started = true) {
    Serve(std::move(rules), players);
    // The table is handed over whole, with its release hook. Start takes its own ScreenTable
    // argument so a test can pass a table with other rows or no hook.
    app = std::make_unique<CApplication>(&session.engine(), screens);
    // Init reports whether a first screen was made. A test that expects a failed start passes
    // started = false.
    ASSERT_EQ(app->Init(), started) << "Init's answer";
  }
  // Shuts the application down and forgets the settings file it wrote.
  void Stop() {
    // Stop can be called more than once. After the first call app is null, so Shutdown is skipped,
    // and removing a settings file that is already gone does not fail. Each new Start therefore
    // begins without a save.
    if (app) app->Shutdown();
    app.reset();
    std::filesystem::remove(pm::test::GameAppSession::SettingsPath());
    g_live.clear();
    g_journal.clear();
  }
  // One frame of the game manager: false once no screen is left.
  bool Frame() { return GF::HGENS::GetGameManager()->Frame(20.0f); }
  // This needs at least one live screen, and it returns the most recently created one.
  CFlowScreen& Top() { return *g_live.back(); }
  // The named screen must be alive. Without it find_if returns end, and that iterator is
  // dereferenced.
  CFlowScreen& Screen(const std::string& name) {
    return **std::find_if(g_live.begin(), g_live.end(),
                          [&](CFlowScreen* s) { return s->GetName() == name; });
  }
  // The top screen leaves with the command and closes.
  void Leave(const std::string& command) {
    Top().GoTo(command, GF::IScreen::kUsualFlags);
    Frame();
  }
  static Names Stack() {
    Names names;
    for (const CFlowScreen* screen : g_live) names.push_back(screen->GetName());
    return names;
  }
  static int Activations(const std::string& name) {
    return static_cast<int>(std::count(g_journal.begin(), g_journal.end(), name + ":Activate"));
  }

  // app sits in a unique_ptr so that looping tests can Stop and Start again within one fixture.
  pm::test::GameAppSession session;
  CTestDataFileSource source;
  std::unique_ptr<CApplication> app;
};

// The "def_settings" rule sets profile float 40 to 1 only for one player; with two players it
// stays 0. The second pair of checks shows that a frame does not activate the first screen a
// second time.
TEST_F(CApplicationTest, StartUpRunsTheFirstRunRuleForFewerThanTwoPlayersThenTheFirstScreen) {
  FlowRule firstRun = MakeFlowRule("None", "def_settings", "None");
  firstRun.actions = {FloatAssignment(40, 1.0f)};
  for (int players : {1, 2}) {
    SCOPED_TRACE(players);
    Start(StartingOn("MainMenuScreen", {firstRun}), players);
    EXPECT_EQ(CurrentProfile().Floats[40], players < 2 ? 1.0f : 0.0f);
    EXPECT_EQ(Stack(), Names{"MainMenuScreen"});
    EXPECT_EQ(Activations("MainMenuScreen"), 1);
    EXPECT_TRUE(Frame());
    EXPECT_EQ(Activations("MainMenuScreen"), 1);
    Stop();
  }
}

// Setting StageNumber to 2 in the first run leads the start to the stage table entry keyed
// "stage2", and the profile takes "stage2" as its StageKey.
TEST_F(CApplicationTest, TheFirstRunGivesThePlayerTheKeyOfTheirStage) {
  LevelsData levels;
  levels.StageTable["stage2"] = {0, 3, 2, "stage2"};
  source.files["Binary\\levelsdata.bin"] = pm::test::EncodeFile(&WriteLevelsData, levels);
  FlowRule firstRun = MakeFlowRule("None", "def_settings", "None");
  firstRun.actions = {FloatAssignment(ProfileFloat::StageNumber, 2.0f)};
  Start(StartingOn("MainMenuScreen", {firstRun}));
  EXPECT_EQ(CurrentProfile().StageKey, "stage2");
}

// With the level-editor property naming a level, the start follows "test_starting" instead of
// "show_publisher". It lands on GameScreen and sets TestLevelKey to the property's value.
TEST_F(CApplicationTest, ALevelOnTheCommandLineStartsThroughTheTestRule) {
  LevelsData levels;
  LevelDescription& level = levels.LevelTable["stage1_2"];
  level.LevelKey = "stage1_2";
  level.Obstacles.assign(LevelDescription::ObstacleCount, false);
  level.FloorPoints.assign(4, {});
  source.files["Binary\\levelsdata.bin"] = pm::test::EncodeFile(&WriteLevelsData, levels);
  (*GF::HGENS::GetGameProperties())["TestLevelFromLevelEditor"] = L"stage1_2";
  Start(StartingOn("MainMenuScreen", {MakeFlowRule("None", "test_starting", "GameScreen")}));
  EXPECT_EQ(TestLevelKey, "stage1_2");
  EXPECT_EQ(Stack(), Names{"GameScreen"});
  EXPECT_EQ(Activations("GameScreen"), 1);
}

// With no rules at all, no screen is armed. Init fails, the reason is logged, and the first frame
// reports that no screen is left.
TEST_F(CApplicationTest, WithoutAFirstScreenTheLogSaysWhyAndTheStartFails) {
  Start({}, 1, {TestScreens, &ReleaseShared}, /*started=*/false);
  EXPECT_EQ(app->GetStartFailure(), "No first screen: no flow rule armed one");
  EXPECT_TRUE(session.HasLogLine("The game can't start: No first screen: no flow rule armed one"));
  EXPECT_FALSE(Frame());
}

// The saved progress is judged by the game data's default block: a start without it must
// neither judge nor overwrite the save.
TEST_F(CApplicationTest, WithoutItsGameDataTheStartFailsAndLeavesTheSaveAsItWas) {
  // A save is written first, so that each failed start below can be shown to leave its bytes
  // unchanged.
  Start(StartingOn("MainMenuScreen"));
  ASSERT_TRUE(AddPlayer(L"Ann"));  // saves
  app->Shutdown();
  const std::filesystem::path settings = pm::test::GameAppSession::SettingsPath();
  const std::vector<std::uint8_t> saved = pm::test::FileBytes(settings);
  const std::vector<std::uint8_t> gameData = source.files.at("Binary\\gamedata.bin");
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "cut" : "missing");
    source.files.erase("Binary\\gamedata.bin");
    if (cut) {
      // The cut case keeps the first half of the good file's bytes. The missing case erases the
      // file.
      source.files["Binary\\gamedata.bin"].assign(gameData.begin(),
                                                  gameData.begin() + gameData.size() / 2);
    }
    GameDatabase = {};  // as in a fresh program
    app =
        std::make_unique<CApplication>(&session.engine(), ScreenTable{TestScreens, &ReleaseShared});
    EXPECT_FALSE(app->Init());
    EXPECT_EQ(app->GetStartFailure(), "\"gamedata.bin\" is missing or damaged");
    app->Shutdown();
    EXPECT_EQ(pm::test::FileBytes(settings), saved);
    // No ".damaged-1" copy may appear, because a start without game data must not judge the save
    // as damaged.
    EXPECT_FALSE(std::filesystem::exists(settings.string() + ".damaged-1"));
  }
}

TEST_F(CApplicationTest, OnlyTheGamesScreenNamesAreRegistered) {
  static constexpr ScreenTableRow screens[] = {{"MainMenuScreen", MakeFlowScreen},
                                               {"NotAScreenOfTheGame", MakeFlowScreen}};
  // The first rule targets a name the table has but the game does not. The failure is therefore a
  // screen that could not be made, not a missing rule.
  Start(StartingOn("NotAScreenOfTheGame"), 1, {screens}, /*started=*/false);
  EXPECT_EQ(app->GetStartFailure(), "The first screen could not be made");
  EXPECT_TRUE(session.HasLogLine(
      "[W] \"NotAScreenOfTheGame\" is not a screen of the game: not registered"));
  EXPECT_TRUE(session.HasLogLine("Can't find screen \"NotAScreenOfTheGame\""));
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(session.HasLogLine("No first screen: no flow rule armed one"));
}

TEST_F(CApplicationTest, SharedPiecesAreReleasedOnceAfterTheLastScreen) {
  Start(StartingOn("MainMenuScreen"));
  app->Shutdown();
  app.reset();
  EXPECT_EQ(g_releases, 1);
  EXPECT_FALSE(g_releasedWithScreensLeft);
}

// The options screen stands over the main menu; a rule armed on the menu must not fire when
// the options close first, and the options' own command then acts.
TEST_F(CApplicationTest, ARuleArmedOnAnotherScreenIsDroppedAndTheClosingScreensCommandActs) {
  struct Case {
    std::string command;
    bool ruled;  // a rule for the command is armed on the closing screen
    Names stack;
  };
  // With no rule on the options screen for the command, "back" returns to the menu, "force_quit"
  // ends the game, and "reloadgamedata" shows SplashScreen, which is the first screen set at the
  // front rule below. With such a rule, each command goes to HelpScreen alone.
  const Case cases[] = {
      {"back", false, {"MainMenuScreen"}},         {"force_quit", false, {}},
      {"reloadgamedata", false, {"SplashScreen"}}, {"back", true, {"HelpScreen"}},
      {"force_quit", true, {"HelpScreen"}},        {"reloadgamedata", true, {"HelpScreen"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + (c.ruled ? " ruled" : ""));
    std::vector<FlowRule> rules =
        StartingOn("MainMenuScreen", {Modal("MainMenuScreen", "options", "OptionsScreen"),
                                      MakeFlowRule("MainMenuScreen", "later", "GameScreen")});
    if (c.ruled) rules.push_back(MakeFlowRule("OptionsScreen", c.command, "HelpScreen"));
    Start(rules);
    Leave("options");
    ASSERT_EQ(Stack(), (Names{"MainMenuScreen", "OptionsScreen"}));
    // Once the start-up has run, a reload shows the title first.
    FlowRules.front().target = "SplashScreen";
    source.files["Binary\\gamedata.bin"] = pm::test::EncodeFile(&WriteGameData, GameDatabase);
    // The menu under the options arms its "later" rule while the options are still up. Once the
    // options close, the rule must be dropped: nothing is pending afterwards and GameScreen never
    // appears.
    Screen("MainMenuScreen").GoTo("later", GF::IScreen::kUsualFlags);
    EXPECT_EQ(app->ArmedScreenName(), "MainMenuScreen");
    Leave(c.command);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_FALSE(app->PendingRule());
    Stop();
  }
}

// OnExit always answers false in this test. Without a "quit" rule, the top screen is sent "quit"
// and then "force_quit", and the next frame finds no screen.
TEST_F(CApplicationTest, ClosingTheWindowAsksTheTopScreenToQuit) {
  // No rule for "quit": the game ends through "force_quit".
  Start(StartingOn("MainMenuScreen"));
  EXPECT_FALSE(app->OnExit());
  EXPECT_EQ(g_journal, (Names{"MainMenuScreen:Activate", "MainMenuScreen:GoTo quit",
                              "MainMenuScreen:GoTo force_quit"}));
  EXPECT_FALSE(Frame());
  EXPECT_TRUE(Stack().empty());
  Stop();

  // A rule asks first; a second close while the question is up does nothing.
  for (const char* answer : {"no", "yes"}) {
    SCOPED_TRACE(answer);
    Start(StartingOn("MainMenuScreen", {Modal("MainMenuScreen", "quit", "confirm_exit_screen")}));
    // One frame later confirm_exit_screen stands over the menu. A second OnExit then adds nothing
    // to the journal.
    EXPECT_FALSE(app->OnExit());
    Frame();
    ASSERT_EQ(Stack(), (Names{"MainMenuScreen", "confirm_exit_screen"}));
    g_journal.clear();
    EXPECT_FALSE(app->OnExit());
    EXPECT_TRUE(g_journal.empty());
    Leave(answer);
    EXPECT_EQ(Stack(), answer == std::string("yes") ? Names{} : Names{"MainMenuScreen"});
    Stop();
  }
}

// The overlay confirm_screen is never recorded as the last screen. After it leads on to
// OptionsScreen, both LastScreenName and the profile's LastScreen string still hold
// MainMenuScreen.
TEST_F(CApplicationTest, OverlaysNeverBecomeTheLastScreen) {
  Start(StartingOn("MainMenuScreen", {Modal("MainMenuScreen", "ask", "confirm_screen"),
                                      MakeFlowRule("confirm_screen", "yes", "OptionsScreen")}));
  Leave("ask");
  EXPECT_EQ(app->LastScreenName(), "MainMenuScreen");
  Leave("yes");
  EXPECT_EQ(Stack(), Names{"OptionsScreen"});
  EXPECT_EQ(app->LastScreenName(), "MainMenuScreen");
  EXPECT_EQ(CurrentProfile().Strings[ProfileString::LastScreen], "MainMenuScreen");
}

// "no" has no rule. The confirmation closes all the same, and the menu under it is activated a
// second time.
TEST_F(CApplicationTest, AConfirmationThatNoRuleTakesIsRemoved) {
  Start(StartingOn("MainMenuScreen", {Modal("MainMenuScreen", "ask", "confirm_screen")}));
  Leave("ask");
  Leave("no");
  EXPECT_EQ(Stack(), Names{"MainMenuScreen"});
  EXPECT_EQ(Activations("MainMenuScreen"), 2);
}

// The second save keeps the first one as ".bak". "starting" on the title deletes both files and
// returns every player to the default block. The title is activated again, and only the next
// SaveProfiles writes the settings file again.
TEST_F(CApplicationTest, TheTitlesStartingDeletesTheSettingsUntilTheNextSave) {
  Start(StartingOn("SplashScreen"));
  ASSERT_TRUE(AddPlayer(L"Ann"));  // saves
  ASSERT_TRUE(AddPlayer(L"Bob"));  // saves, keeping Ann's save as the previous one
  const std::filesystem::path settings = pm::test::GameAppSession::SettingsPath();
  const std::filesystem::path previous = settings.string() + ".bak";
  ASSERT_TRUE(std::filesystem::exists(previous));
  Leave("starting");
  EXPECT_FALSE(std::filesystem::exists(settings));
  EXPECT_FALSE(std::filesystem::exists(previous));
  EXPECT_EQ(FindProfile(L"Ann"), nullptr);  // every player back to the default block
  EXPECT_EQ(Stack(), Names{"SplashScreen"});
  EXPECT_EQ(Activations("SplashScreen"), 2);
  SaveProfiles();
  EXPECT_TRUE(std::filesystem::exists(settings));
}

TEST_F(CApplicationTest, ASmoothRuleFadesTheOldPictureOutOverASecond) {
  // The engine is initiated before any Start, and Serve initiates it again with each Start.
  ASSERT_TRUE(session.engine().Initiate());
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth);
    FlowRule options = MakeFlowRule("MainMenuScreen", "options", "OptionsScreen");
    options.smooth = smooth;
    Start(StartingOn("MainMenuScreen", {options}));
    Leave("options");  // the fade has run 20 ms of this frame
    auto* fade = dynamic_cast<GF::HGENS::CSmoothShow*>(
        GF::HGENS::GetGameManager()->GetTransitionEffect().Get());
    ASSERT_EQ(fade != nullptr, smooth);
    if (smooth) {
      // Leave has already run 20 ms, and this adds 480 ms, making 500 ms of the 1000 ms fade. 255
      // × 0.5 is 127.5, which the expectation takes as 127.
      fade->Update(480.0f);
      EXPECT_EQ(fade->GetAlpha(), 127);  // half of 255, halfway through
    }
    EXPECT_EQ(Stack(), Names{"OptionsScreen"});
    Stop();
  }
}

// The options overlay takes the menu's scene and the rule's parameter. HelpScreen, shown modally
// over the options, ends up on that same scene. closeFirst decides whether the options stay under
// it.
TEST_F(CApplicationTest, AModalTargetSharesTheClosedScreensSceneAndCloseFirstRemovesAnOverlay) {
  for (bool closeFirst : {false, true}) {
    SCOPED_TRACE(closeFirst);
    FlowRule options = Modal("MainMenuScreen", "options", "OptionsScreen");
    options.parameter = "from_menu";
    Start(StartingOn("MainMenuScreen",
                     {options, Modal("OptionsScreen", "help", "HelpScreen", closeFirst)}));
    Leave("options");
    const THolder<GF::IScene> scene = Screen("MainMenuScreen").GetScene();
    EXPECT_EQ(Top().GetScene(), scene);
    EXPECT_TRUE(Top().IsOverlay());
    EXPECT_EQ(Top().Parameter(), "from_menu");
    Leave("help");
    EXPECT_EQ(Top().GetScene(), scene);
    EXPECT_EQ(Stack(), closeFirst ? (Names{"MainMenuScreen", "HelpScreen"})
                                  : (Names{"MainMenuScreen", "OptionsScreen", "HelpScreen"}));
    Stop();
  }
}

// A modal show activates its target once. "reloadgamedata" goes back to the first screen named by
// the front rule, and that screen is activated a second time.
TEST_F(CApplicationTest, AScreenIsActivatedOnceOnTheModalAndTheReloadRoads) {
  Start(StartingOn("MainMenuScreen", {Modal("MainMenuScreen", "options", "OptionsScreen")}));
  Leave("options");
  EXPECT_EQ(Activations("OptionsScreen"), 1);
  Leave("reloadgamedata");  // shows the first screen again
  EXPECT_EQ(Stack(), Names{"MainMenuScreen"});
  EXPECT_EQ(Activations("MainMenuScreen"), 2);  // at start-up and after the reload
}

// After OnWindowModeChanged, the profile's FullScreen float is 0 in windowed mode and 1 otherwise,
// for each mode in turn.
TEST_F(CApplicationTest, TheFullScreenValueFollowsTheWindowMode) {
  Start(StartingOn("MainMenuScreen"));
  for (bool windowed : {false, true}) {
    session.engine().SetStateBool(EngineState::Windowed, windowed);
    app->OnWindowModeChanged();
    EXPECT_EQ(CurrentProfile().Floats[ProfileFloat::FullScreen], windowed ? 0.0f : 1.0f);
  }
}

}  // namespace

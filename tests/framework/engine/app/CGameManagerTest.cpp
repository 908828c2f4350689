/*
 * Tests CGameManager's screen stack and frame loop on an initiated headless engine. The fixture
 * registers "a", "b" and "c" with MakeTestScreen and installs test music and sound players. The
 * test screens and players write their calls to the shared Journal, and FinishAfter sets after how
 * many updates a screen reports that it has finished. Each frame updates the players, then updates
 * and draws only the top screen. A finished screen fires ScreenClosed, whose subscribers (here
 * ScreenChanger) may destroy and create screens within the same frame. Other tests cover the
 * transition effect, the suspend, resume and char input events, the settings file and shutdown.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/BinaryEncoding.h"
#include "framework/core/IScene.h"
#include "framework/core/TMethodDelegate.h"
#include "framework/core/TStaticDelegate.h"
#include "framework/engine/app/CGameManager.h"
#include "framework/engine/app/Services.h"
#include "platform/OsServices.h"
#include "tests/framework/engine/app/AppTestSupport.h"

namespace {

using GF::THolder;
using GF::HGENS::CGameManager;
using pm::test::Journal;
using Lines = std::vector<std::string>;

// Every screen in these tests is created without a scene.
const THolder<GF::IScene> kNoScene;

// The manager of one test on an initiated headless engine, with "a", "b" and "c" registered.
class GameManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    pm::test::ResetScript();
    pm::test::InstallTestPlayers(true);
    ASSERT_TRUE(m_session.IsInitiated());
    m_manager = GF::HGENS::GetGameManager();
    for (const char* name : {"a", "b", "c"})
      m_manager->RegisterScreen(name, pm::test::MakeTestScreen);
  }
  void TearDown() override {
    // The manager holder is released before the players are removed.
    m_manager.Reset();
    pm::test::InstallTestPlayers(false);
  }

  void Create(const std::string& name) {
    m_manager->CreateScreen(name, "layout", kNoScene, nullptr);
  }
  // Returns an empty name when the stack is empty.
  std::string TopName() const {
    const THolder<GF::IScreen> top = m_manager->TopScreen();
    return top ? top->GetName() : std::string();
  }
  // The journal lines that don't come from the players.
  static Lines ScreenCalls() {
    Lines lines;
    for (const std::string& line : Journal()) {
      // rfind at position 0 matches only at the start, so this keeps the lines that begin with
      // neither "music:" nor "sound:".
      if (line.rfind("music:", 0) != 0 && line.rfind("sound:", 0) != 0) lines.push_back(line);
    }
    return lines;
  }
  Lines LogLinesWith(const std::string& part) const {
    Lines lines;
    for (const std::string& line : m_session.LogLines()) {
      if (line.find(part) != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  pm::test::EngineSession m_session;
  THolder<CGameManager> m_manager;
};

TEST_F(GameManagerTest, UnknownScreenLogsAndLeavesTheStackAlone) {
  EXPECT_FALSE(m_manager->TopScreen());
  Create("a");
  Create("x");
  m_manager->ShowScreen("y", "layout", kNoScene, nullptr);
  m_manager->DestroyScreen("z");

  EXPECT_TRUE(m_session.HasLogLine("Can't find screen \"x\""));
  EXPECT_TRUE(m_session.HasLogLine("Can't find screen \"y\""));
  // Destroying an unknown name also logs exactly one line, which names it.
  EXPECT_EQ(LogLinesWith("\"z\"").size(), 1u);
  EXPECT_EQ(TopName(), "a");
  EXPECT_FALSE(m_manager->FindScreen("x"));
  EXPECT_EQ(ScreenCalls(), (Lines{"a:Init layout"}));  // nothing activated by the failed show
}

TEST_F(GameManagerTest, CreateNamesAnnouncesInitialisesAndStacksWithoutActivating) {
  struct Listener {
    void OnCreated(THolder<GF::IScreen> screen) {
      Journal().push_back("created " + screen->GetName());
    }
  } listener;
  m_manager->ScreenCreatedEvent().Subscribe(GF::MakeDelegate(&listener, &Listener::OnCreated));
  m_manager->ScreenCommandEvent().Subscribe(GF::MakeDelegate(
      +[](THolder<GF::IScreen> screen) { Journal().push_back("command " + screen->GetName()); }));

  m_manager->CreateScreen("a", "menu.layout", kNoScene, "question");
  m_manager->FireScreenCommand(m_manager->TopScreen());

  // The created event fires before Init, and Init receives both the layout and the fourth
  // argument. CreateScreen alone never activates.
  EXPECT_EQ(ScreenCalls(), (Lines{"created a", "a:Init menu.layout question", "command a"}));
  EXPECT_TRUE(m_session.HasLogLine("Create screen \"a\""));
  EXPECT_EQ(TopName(), "a");
  EXPECT_FALSE(m_manager->TopScreen()->IsOverlay());
}

TEST_F(GameManagerTest, RegisteringAnExistingNameReplacesItsCreator) {
  // Static so that the capture-less lambda can reach it.
  static int made = 0;
  m_manager->RegisterScreen("a", [] {
    ++made;
    return pm::test::MakeTestScreen();
  });
  Create("a");
  // Only the replacing creator ran.
  EXPECT_EQ(made, 1);
}

TEST_F(GameManagerTest, ShowScreenOpensAnActivatedOverlayOnTop) {
  Create("a");
  m_manager->ShowScreen("b", "layout", kNoScene, nullptr);

  EXPECT_EQ(TopName(), "b");
  EXPECT_TRUE(m_manager->TopScreen()->IsOverlay());
  EXPECT_FALSE(m_manager->FindScreen("a")->IsOverlay());
  // Unlike CreateScreen, ShowScreen activates the new screen and marks it as an overlay.
  EXPECT_EQ(ScreenCalls(), (Lines{"a:Init layout", "b:Init layout", "b:Activate"}));
}

TEST_F(GameManagerTest, FindAndDestroyActOnTheLowestScreenOfAName) {
  Create("a");
  const THolder<GF::IScreen> lower = m_manager->TopScreen();
  Create("b");
  Create("a");
  const THolder<GF::IScreen> upper = m_manager->TopScreen();

  // With a, b and a on the stack, lookup by name finds the lower "a", and so does the destroy.
  EXPECT_EQ(m_manager->FindScreen("a"), lower);
  m_manager->DestroyScreen("a");

  EXPECT_EQ(m_manager->FindScreen("a"), upper);
  EXPECT_EQ(m_manager->TopScreen(), upper);
  EXPECT_EQ(ScreenCalls().back(), "a:Destroy");
  // Only one screen is destroyed and logged.
  EXPECT_EQ(LogLinesWith("Destroy screen"), (Lines{"Destroy screen \"a\""}));
}

TEST_F(GameManagerTest, DestroyAllScreensGoesFromTheTopDown) {
  Create("a");
  Create("b");
  Create("c");
  Journal().clear();

  m_manager->DestroyAllScreens();

  EXPECT_EQ(LogLinesWith("Destroy screen"),
            (Lines{"Destroy screen \"c\"", "Destroy screen \"b\"", "Destroy screen \"a\""}));
  EXPECT_EQ(ScreenCalls(), (Lines{"c:Destroy", "b:Destroy", "a:Destroy"}));
  EXPECT_FALSE(m_manager->TopScreen());
}

TEST_F(GameManagerTest, OnlyTheTopScreenIsUpdatedAndDrawnAfterThePlayers) {
  Create("a");
  Create("b");
  Journal().clear();

  EXPECT_TRUE(m_manager->Frame(20.0f));
  // The players update first, then only the top screen "b"; the "a" beneath it gets no call.
  EXPECT_EQ(Journal(), (Lines{"music:Update", "sound:Update", "b:Update", "b:Render"}));
}

TEST_F(GameManagerTest, WithoutScreensTheFrameEndsTheLoopAndDrawsNothing) {
  // An empty stack makes Frame return false, which ends the loop.
  EXPECT_FALSE(m_manager->Frame(20.0f));
  EXPECT_EQ(ScreenCalls(), Lines{});
}

// The game's ScreenClosed handler: destroys the finished screen and creates the next one.
struct ScreenChanger {
  CGameManager* manager;
  std::string next;  // empty: destroy every screen
  // Journals the close, then either empties the stack or swaps the closed screen for next, all
  // within the ScreenClosed event.
  void OnClosed(THolder<GF::IScreen> screen) {
    Journal().push_back("closed " + screen->GetName());
    if (next.empty()) {
      manager->DestroyAllScreens();
      return;
    }
    manager->DestroyScreen(screen->GetName());
    manager->CreateScreen(next, "layout", kNoScene, nullptr);
  }
};

TEST_F(GameManagerTest, AFinishedTopScreenIsReplacedAndTheNewOneRunsInTheSameFrame) {
  ScreenChanger changer{m_manager.Get(), "b"};
  m_manager->ScreenClosedEvent().Subscribe(GF::MakeDelegate(&changer, &ScreenChanger::OnClosed));
  // With 0, "a" finishes on its first update.
  pm::test::FinishAfter()["a"] = 0;
  Create("a");
  Journal().clear();

  // In one Frame, "a" updates and finishes and the handler replaces it; then "b" is activated,
  // updated and drawn, and the frame still returns true.
  EXPECT_TRUE(m_manager->Frame(20.0f));

  // The destroyed screen is still deactivated: it may save what it changed.
  EXPECT_EQ(ScreenCalls(), (Lines{"a:Update", "closed a", "a:Destroy", "b:Init layout",
                                  "a:Deactivate", "b:Activate", "b:Update", "b:Render"}));
}

// A screen with nothing to show leaves on the update that brings it to the top: its end is
// heard in that frame, and the screen after it runs.
TEST_F(GameManagerTest, AScreenThatFinishesAsItComesToTheTopIsClosedInTheSameFrame) {
  ScreenChanger toB{m_manager.Get(), "b"};
  ScreenChanger toC{m_manager.Get(), "c"};
  struct ByName {
    ScreenChanger* a;
    ScreenChanger* b;
    void OnClosed(THolder<GF::IScreen> screen) {
      (screen->GetName() == "a" ? a : b)->OnClosed(screen);
    }
  } changers{&toB, &toC};
  m_manager->ScreenClosedEvent().Subscribe(GF::MakeDelegate(&changers, &ByName::OnClosed));
  pm::test::FinishAfter()["a"] = 0;
  pm::test::FinishAfter()["b"] = 0;
  Create("a");
  Journal().clear();

  // Each screen that reaches the top is updated in the same frame, so "b" finishes at once as well
  // and "c" is the only one drawn.
  EXPECT_TRUE(m_manager->Frame(20.0f));

  EXPECT_EQ(ScreenCalls(),
            (Lines{"a:Update", "closed a", "a:Destroy", "b:Init layout", "a:Deactivate",
                   "b:Activate", "b:Update", "closed b", "b:Destroy", "c:Init layout",
                   "b:Deactivate", "c:Activate", "c:Update", "c:Render"}));
  EXPECT_EQ(TopName(), "c");
}

TEST_F(GameManagerTest, AFinishedScreenLeftOnTheStackIsDeactivatedThenRunAgain) {
  pm::test::FinishAfter()["a"] = 0;
  Create("a");
  Journal().clear();

  // With no ScreenClosed subscriber, the finished "a" stays on top: it is deactivated, activated
  // again, updated and drawn in the same frame.
  EXPECT_TRUE(m_manager->Frame(20.0f));
  EXPECT_EQ(ScreenCalls(),
            (Lines{"a:Update", "a:Deactivate", "a:Activate", "a:Update", "a:Render"}));
}

TEST_F(GameManagerTest, AFinishedScreenWhoseSubscribersEmptyTheStackEndsTheLoopUndrawn) {
  ScreenChanger changer{m_manager.Get(), ""};
  m_manager->ScreenClosedEvent().Subscribe(GF::MakeDelegate(&changer, &ScreenChanger::OnClosed));
  // With 1, "a" finishes on its second update, so the first frame draws it normally.
  pm::test::FinishAfter()["a"] = 1;
  Create("a");
  Journal().clear();

  EXPECT_TRUE(m_manager->Frame(20.0f));
  // The handler empties the stack during the second frame's update, so that frame returns false
  // and draws nothing; "a" is still deactivated after its Destroy.
  EXPECT_FALSE(m_manager->Frame(20.0f));

  EXPECT_EQ(ScreenCalls(),
            (Lines{"a:Update", "a:Render", "a:Update", "closed a", "a:Destroy", "a:Deactivate"}));
  // Later frames keep returning false.
  EXPECT_FALSE(m_manager->Frame(20.0f));
}

// An effect that journals its calls and finishes after a number of updates.
class CTestEffect : public GF::HGENS::IGfxEffect {
 public:
  // Counts the updates left; IsFinished becomes true once the count reaches zero.
  explicit CTestEffect(int updates) : m_left(updates) {}
  void BeginScene() override {
    Journal().push_back("effect:BeginScene");
    // The effect opens the engine's scene itself, through its own engine interface from hgeCreate,
    // which the destructor releases.
    m_engine->BeginScene(0);
  }
  void Render() override { Journal().push_back("effect:Render"); }
  bool IsFinished() override { return m_left <= 0; }
  void Update(const float&) override { --m_left; }
  ~CTestEffect() override {
    Journal().push_back("effect:gone");
    m_engine->Release();
  }

 private:
  int m_left;
  Engine* m_engine = hgeCreate(ENGINE_VERSION);
};

TEST_F(GameManagerTest, TheEffectBeginsTheFrameDrawsOverTheScreenAndIsDroppedWhenFinished) {
  Create("a");
  m_manager->SetTransitionEffect(GF::MakeHolder<CTestEffect>(2));
  Journal().clear();

  m_manager->Frame(20.0f);
  // The effect's BeginScene opens the frame after the screen's update, and its Render draws after
  // the screen's.
  EXPECT_EQ(ScreenCalls(), (Lines{"a:Update", "effect:BeginScene", "a:Render", "effect:Render"}));
  Journal().clear();
  m_manager->Frame(20.0f);  // the second update finishes it: dropped before the frame begins
  EXPECT_EQ(ScreenCalls(), (Lines{"a:Update", "effect:gone", "a:Render"}));

  m_manager->SetNoEffect();  // never finishes, draws nothing
  Journal().clear();
  m_manager->Frame(20.0f);
  m_manager->Frame(20.0f);
  EXPECT_EQ(ScreenCalls(), (Lines{"a:Update", "a:Render", "a:Update", "a:Render"}));
}

TEST_F(GameManagerTest, SuspendAndResumeFireTheirEventsAndSwitchTheActiveFlag) {
  // One function pointer serves both events, so the journal shows two identical lines.
  auto note = +[] { Journal().push_back("notified"); };
  m_manager->SuspendEvent().Subscribe(GF::MakeDelegate(note));
  m_manager->ResumeEvent().Subscribe(GF::MakeDelegate(note));
  // Static so that the capture-less lambda can reach it, and cleared because it outlives a single
  // run of the test.
  static std::vector<wchar_t> typed;
  typed.clear();
  m_manager->CharInputEvent().Subscribe(
      GF::MakeDelegate(+[](wchar_t unit) { typed.push_back(unit); }));

  m_manager->FireSuspend();
  EXPECT_FALSE(GF::HGENS::IsApplicationActive());
  m_manager->FireResume();
  EXPECT_TRUE(GF::HGENS::IsApplicationActive());
  m_manager->FireCharInput(L'x');
  // Char input passes each unit as given, control codes such as 0x08 included.
  m_manager->FireCharInput(0x08);

  EXPECT_EQ(ScreenCalls(), (Lines{"notified", "notified"}));
  EXPECT_EQ(typed, (std::vector<wchar_t>{L'x', 0x08}));
}

TEST_F(GameManagerTest, SettingsKeepTheGameBlockAfterTheFourValues) {
  struct Game {
    std::vector<std::uint8_t> loaded;
    int resets = 0;
    void OnSave(THolder<GF::IDataOutputStream> stream) {
      const std::uint8_t block[] = {7, 8, 9};
      // The game's block is written after the manager's own values and is handed back alone on
      // load.
      stream->Write(block, sizeof block);
    }
    void OnLoad(THolder<GF::IDataInputStream> stream) {
      std::uint8_t byte = 0;
      while (stream->Read(&byte, 1) == 1) loaded.push_back(byte);
    }
    void OnReset() { ++resets; }
  } game;
  m_manager->SaveSettingsEvent().Subscribe(GF::MakeDelegate(&game, &Game::OnSave));
  m_manager->LoadSettingsEvent().Subscribe(GF::MakeDelegate(&game, &Game::OnLoad));
  m_manager->ResetSettingsEvent().Subscribe(GF::MakeDelegate(&game, &Game::OnReset));
  const std::wstring path = m_manager->GetSavePath(L"Setting");
  // With the file removed, the first load finds nothing to read.
  std::filesystem::remove(std::filesystem::path(Os::Utf16ToUtf8(path)));
  THolder<GF::CGameProperties> properties = GF::HGENS::GetGameProperties();

  m_manager->LoadSettings();  // no file: the defaults, and the engine goes full screen
  EXPECT_EQ(game.resets, 1);
  EXPECT_EQ(properties->GetInt("SoundVolume"), 50);
  EXPECT_EQ(properties->GetInt("MusicVolume"), 50);
  EXPECT_EQ(properties->GetInt("FullScreen"), 1);
  EXPECT_FALSE(m_session.engine().GetStateBool(EngineState::Windowed));

  m_session.engine().SetStateBool(EngineState::Windowed, true);
  properties->SetInt("SoundVolume", 70);
  // Windowed is set before the save; on load it comes back as FullScreen 0 and a windowed engine.
  m_manager->SaveSettings();
  properties->SetInt("SoundVolume", 10);
  // Loading replaces the 10 with the saved 70 and gives the game exactly its 3 bytes; reset does
  // not fire when a file exists.
  m_manager->LoadSettings();

  EXPECT_EQ(properties->GetInt("SoundVolume"), 70);
  EXPECT_EQ(properties->GetInt("FullScreen"), 0);
  EXPECT_TRUE(m_session.engine().GetStateBool(EngineState::Windowed));
  EXPECT_EQ(game.loaded, (std::vector<std::uint8_t>{7, 8, 9}));
  EXPECT_EQ(game.resets, 1);
}

// The log may live in the folder that refuses the save: the player is told, once.
TEST_F(GameManagerTest, ASaveThatFailsTellsThePlayerOnce) {
  std::vector<std::string> boxes;
  // The responder records each text in place of showing a box and answers true.
  Os::SetMessageBoxResponder([&](const std::string& text, const std::string&, auto) {
    boxes.push_back(text);
    return true;
  });
  const std::filesystem::path file = Os::Utf16ToUtf8(m_manager->GetSavePath(L"Setting"));
  const std::filesystem::path temp = file.string() + "." + std::to_string(getpid()) + ".tmp";
  std::filesystem::create_directory(temp);
  // Two failing saves produce one message box, but each failure is logged.
  m_manager->SaveSettings();
  m_manager->SaveSettings();
  std::filesystem::remove(temp);
  // With the directory gone the save succeeds and adds no box.
  m_manager->SaveSettings();
  Os::SetMessageBoxResponder({});
  EXPECT_EQ(boxes, Lines{"progress cannot be saved: " + file.string() + ": Is a directory"});
  EXPECT_EQ(LogLinesWith("Cant't Save Setting").size(), 2u);
}

TEST_F(GameManagerTest, ShutdownDropsThePlayersDestroysTheScreensAndTheSingleton) {
  Create("a");
  // Shutdown destroys the screen, drops the players and ends the singleton. The still-held
  // m_manager can run Frame, which returns false and journals nothing.
  m_manager->Shutdown();
  EXPECT_FALSE(GF::HGENS::HasGameManager());
  EXPECT_EQ(ScreenCalls(), (Lines{"a:Init layout", "a:Destroy"}));
  Journal().clear();
  EXPECT_FALSE(m_manager->Frame(20.0f));
  EXPECT_EQ(Journal(), Lines{});  // the players are gone too
}

}  // namespace

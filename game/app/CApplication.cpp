/*
 * Runs the game's start-up, its per-frame texture loading, its quit handling and its
 * screen-to-screen flow on top of the framework application. Init chains data files, fonts, close
 * handlers and event subscriptions, then settings, screens and the start rules, and finally calls
 * OnScreenClosed with no screen to show the first target. After that the game manager's events
 * drive the flow. ScreenCommand runs the flow rules for a result, which may leave a pending rule.
 * ScreenClosed takes that rule or falls back to the screen's own command, and ScreenCreated
 * subscribes the per-name close handlers.
 */
#include "game/app/CApplication.h"

#include <algorithm>

#include "framework/core/TMethodDelegate.h"
#include "framework/engine/app/CGameManager.h"
#include "framework/engine/app/CSettingsFile.h"
#include "framework/engine/app/ProgramEntry.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/resources/CFont.h"
#include "framework/engine/resources/CResource.h"
#include "framework/engine/resources/CResourceCache.h"
#include "framework/engine/screens/CSmoothShow.h"
#include "game/app/CEngineDataFileSource.h"
#include "game/app/LevelProgress.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/ProgressSave.h"
#include "game/data/ExprEvaluator.h"
#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/data/LibraryData.h"
#include "platform/Engine.h"
#include "platform/OsServices.h"

namespace {

using GF::IScreen;
using GF::THolder;

constexpr float SmoothShowTime = 1000.0f;  // ms
// The fonts of the title and of every dialog: 0 draws their captions, 1 the names typed into
// them. Without them no player can even be named.
constexpr int EssentialFonts[] = {0, 1};

// For example, Unusable("libdata.bin") gives "\"libdata.bin\" is missing or damaged", the text
// that FailStart receives.
std::string Unusable(const char* dataFile) {
  return std::string("\"") + dataFile + "\" is missing or damaged";
}

// The naming test behind OnScreenClosed's last-screen record: "SplashScreen" is recorded,
// "message_screen" is not.
bool HasUnderscore(const std::string& name) {
  return name.find('_') != std::string::npos;
}

}  // namespace

CApplication::CApplication(Engine* engine, ScreenTable screens)
    : GF::HGENS::CApplication(engine), m_screens(screens) {
  // Set in the constructor, so it is in place before Init loads any data file.
  UseEngineDataFiles();
  engine->SetStateString(EngineState::Icon, "icon.png");
}

CApplication::~CApplication() {
  // Removes the three member delegates from the game manager's events; this is skipped when there
  // is no game manager.
  UnsubscribeEvents();
}

bool CApplication::Init() {
  // Starts with no pending rule, so the OnScreenClosed call below sees only what RunStartRules
  // arms.
  DropPendingRule();
  if (!GF::HGENS::CApplication::Init()) return false;
  // Without these the game could show nothing to play, and the saved progress is judged by
  // the default block of "gamedata.bin": the settings file is then neither read nor written.
  std::string failure = LoadDataFiles();
  // Fonts are checked only when every data file loaded, and the first failure's text is the one
  // FailStart gets.
  if (failure.empty()) failure = LoadEssentialFonts();
  if (!failure.empty()) return FailStart(failure);
  EvaluateNamedExpression("test", CurrentProfile());
  QueueInterfaceTextures();
  // Both steps come before any screen is created, so the first screen already gets its close
  // handlers and its results already reach the rules.
  AttachScreenHandlers();
  SubscribeEvents();
  // Runs after the ResetProgressToDefault call in LoadDataFiles; ReloadGameData keeps the same
  // order.
  m_gameManager->LoadSettings();
  RegisterScreens();
  RunStartRules();
  // Read before OnScreenClosed takes the rule, so the failure text can tell a failed target from
  // no rule at all.
  const bool armed = PendingRule().has_value();
  // With no screen, OnScreenClosed neither drops the rule nor records a last screen. It shows the
  // rule's target, or does nothing when there is no rule.
  OnScreenClosed(nullptr);
  const THolder<IScreen> top = m_gameManager->TopScreen();
  if (!top) {
    // Nothing to show: the start failed (a rule's screen that could not be made said so).
    return FailStart(armed ? "The first screen could not be made"
                           : "No first screen: no flow rule armed one");
  }
  // Init activates the first screen itself, since no closing is under way for the game manager to
  // do it.
  top->Activate();
  return true;
}

void CApplication::Shutdown() {
  // Screens go before releaseShared, so none is left holding what it frees.
  if (m_gameManager) m_gameManager->DestroyAllScreens();
  if (m_screens.releaseShared) m_screens.releaseShared();
  GF::HGENS::CApplication::Shutdown();
}

bool CApplication::OnExit() {
  return OnQuitRequest();
}

void CApplication::OnWindowModeChanged() {
  StoreWindowedState();
}

bool CApplication::OnQuitRequest() {
  const THolder<IScreen> top = m_gameManager ? m_gameManager->TopScreen() : nullptr;
  // The name test is exact: any other screen on top, even another dialog, still gets "quit".
  if (!top || top->GetName() == "confirm_exit_screen") return false;
  SendScreenCommand(top, "quit");
  if (!PendingRule()) SendScreenCommand(top, "force_quit");
  return false;
}

void CApplication::StoreWindowedState() {
  // Windowed true stores 0, false stores 1; for example, leaving full screen with Alt+Enter stores
  // 0.
  CurrentProfile().Floats[ProfileFloat::FullScreen] =
      GetEngine()->GetStateBool(EngineState::Windowed) ? 0.0f : 1.0f;
}

void CApplication::ReloadGameData(bool saveFirst) {
  // Saving first writes the current progress to the file that LoadSettings reads right after.
  if (saveFirst) m_gameManager->SaveSettings();
  LoadGameDataFile();
  ResetProgressToDefault();
  m_gameManager->LoadSettings();
  RunStartRules();
  // With no screen passed, the pending rule is kept and no last screen is recorded; its target
  // replaces or joins the screens.
  OnScreenClosed(nullptr);
}

std::string CApplication::LoadDataFiles() {
  if (!LoadGameDataFile()) return Unusable("gamedata.bin");
  // The progress defaults come from "gamedata.bin", so they are reset as soon as it loads, before
  // the other files are tried.
  ResetProgressToDefault();
  if (!LoadLevelsDataFile()) return Unusable("levelsdata.bin");
  if (!LoadLibraryDataFile()) return Unusable("libdata.bin");
  // A level named on the command line is the level to test: the game starts on it.
  const std::wstring testLevel =
      GF::HGENS::GetGameProperties()->GetString("TestLevelFromLevelEditor");
  // TestLevelKey is a narrow string, checked against LevelTable just below.
  if (!testLevel.empty()) TestLevelKey = Os::Utf16ToUtf8(testLevel);
  DropUnknownTestLevel();
  return {};
}

// A level to test that the levels table lacks would open an empty kitchen with no way on:
// the player is told, and the game starts as ever.
void CApplication::DropUnknownTestLevel() {
  // An empty key means no test level, so only a named level that the table lacks gets the warning.
  if (TestLevelKey.empty() || LevelTable.contains(TestLevelKey)) return;
  const std::string text = "There is no level \"" + TestLevelKey + "\" to open.";
  GetEngine()->Log("[W] %s The game starts at its title.", text.c_str());
  GF::HGENS::ShowWarning(text);
  // Cleared, so RunStartRules picks "show_publisher" instead of "test_starting".
  TestLevelKey.clear();
}

std::string CApplication::LoadEssentialFonts() {
  const THolder<GF::HGENS::CResource> resources = GF::HGENS::GetResources();
  // Font ids 0 then 1; the first failure ends the check. For example, a missing font 1 gives "The
  // font \"Font/1.fnt\" cannot be loaded".
  for (const int id : EssentialFonts) {
    const std::string failed = "The font \"Font/" + std::to_string(id) + ".fnt\" cannot be loaded";
    const THolder<GF::IFont> font = resources->GetFont(id);
    if (!font) return failed;
    // A page that did not load leaves its letters as blank blocks: no word could be read.
    const auto* bitmap = dynamic_cast<const GF::HGENS::CFont*>(font.Get());
    if (const GF::HGENS::CTexture* page = bitmap ? bitmap->GetFailedPage() : nullptr) {
      return failed + ": its page \"" + Os::NativePath(page->GetFileName()) + "\" did not load";
    }
  }
  return {};
}

void CApplication::QueueInterfaceTextures() {
  const THolder<GF::HGENS::CResourceCache> cache = GF::HGENS::CResourceCache::Instance();
  cache->QueueGroup("interfaces");
  // Loading starts here but goes on one item per Frame while m_interfaceQueued holds.
  cache->StartLoading();
  m_interfaceQueued = true;
}

bool CApplication::Frame(float dt) {
  // The base frame's result is returned unchanged; the texture loading below never ends the game.
  const bool done = GF::HGENS::CApplication::Frame(dt);
  if (m_interfaceQueued) {
    const THolder<GF::HGENS::CResourceCache> cache = GF::HGENS::CResourceCache::Instance();
    // Stops once the progress is exactly 1.0 or LoadNext returns false; after that Frame no longer
    // touches the cache.
    m_interfaceQueued = cache->GetProgress() != 1.0f && cache->LoadNext();
  }
  return done;
}

void CApplication::AttachScreenHandlers() {
  AttachScreenHandler("confirm_exit_screen",
                      GF::MakeDelegate(this, &CApplication::OnConfirmExitClosed));
  AttachScreenHandler("confirm_screen", GF::MakeDelegate(this, &CApplication::OnConfirmClosed));
  // "message_screen" shares OnConfirmClosed with "confirm_screen": either one is destroyed by its
  // own name.
  AttachScreenHandler("message_screen", GF::MakeDelegate(this, &CApplication::OnConfirmClosed));
  AttachScreenHandler("SplashScreen", GF::MakeDelegate(this, &CApplication::OnSplashScreenClosed));
}

void CApplication::AttachScreenHandler(const std::string& name, ScreenHandler handler) {
  // Handlers are appended, so a name may carry several, and all of them are subscribed in order to
  // each new screen of that name.
  m_closeHandlers[name].push_back(std::move(handler));
}

void CApplication::SubscribeEvents() {
  // Kept as members so that UnsubscribeEvents removes the very same delegate objects.
  m_onScreenResult = GF::MakeDelegate(this, &CApplication::OnScreenResult);
  m_onScreenCreated = GF::MakeDelegate(this, &CApplication::DispatchScreenHandlers);
  m_onScreenClosed = GF::MakeDelegate(this, &CApplication::OnScreenClosed);
  m_gameManager->ScreenCommandEvent().Subscribe(m_onScreenResult);
  m_gameManager->ScreenCreatedEvent().Subscribe(m_onScreenCreated);
  m_gameManager->ScreenClosedEvent().Subscribe(m_onScreenClosed);
  SubscribeProgressEvents(*m_gameManager);
}

void CApplication::UnsubscribeEvents() {
  if (!m_gameManager) return;
  // The delegates hold this object without a reference: none may outlive it.
  m_gameManager->ScreenCommandEvent().RemoveDelegate(m_onScreenResult);
  m_gameManager->ScreenCreatedEvent().RemoveDelegate(m_onScreenCreated);
  m_gameManager->ScreenClosedEvent().RemoveDelegate(m_onScreenClosed);
}

void CApplication::RegisterScreens() {
  // This first pass only warns; the second pass never picks the rows it warns about.
  for (const ScreenTableRow& row : m_screens.rows) {
    if (std::find(GameScreenNames.begin(), GameScreenNames.end(), row.name) ==
        GameScreenNames.end()) {
      GetEngine()->Log("[W] \"%s\" is not a screen of the game: not registered", row.name);
    }
  }
  // Registration follows the order of GameScreenNames. A game screen with no row is skipped
  // without a warning, and for a repeated name the first matching row wins.
  for (std::string_view name : GameScreenNames) {
    const auto row = std::find_if(m_screens.rows.begin(), m_screens.rows.end(),
                                  [name](const ScreenTableRow& r) { return r.name == name; });
    if (row != m_screens.rows.end()) m_gameManager->RegisterScreen(row->name, row->create);
  }
}

void CApplication::RunStartRules() {
  // With fewer than two players, "def_settings" runs. A missing stage key then comes from the
  // integer part of the stage number: a stage number of 3.0 gives GetStageKey(3).
  if (GameProgress.Players.size() < 2) {
    RunFlowRule("def_settings", nullptr);
    PlayerProfile& profile = CurrentProfile();
    if (profile.StageKey.empty()) {
      profile.StageKey = GetStageKey(IntegerPart(profile.Floats[ProfileFloat::StageNumber]));
    }
    ApplyProfileSettings();
  }
  // Exactly one of these two rules runs, and it is the rule that arms the first screen.
  RunFlowRule(TestLevelKey.empty() ? "show_publisher" : "test_starting", nullptr);
}

void CApplication::OnScreenResult(THolder<IScreen> screen) {
  RunFlowRule("", screen);
}

void CApplication::DispatchScreenHandlers(THolder<IScreen> screen) {
  // A screen whose name has no handlers gets no subscriptions; the handlers fire on its
  // deactivation, not here.
  const auto found = m_closeHandlers.find(screen->GetName());
  if (found == m_closeHandlers.end()) return;
  for (const ScreenHandler& handler : found->second) screen->DeactivateEvent().Subscribe(handler);
}

void CApplication::OnScreenClosed(THolder<IScreen> screen) {
  // A rule armed on a different screen is dropped before it can be taken; a null screen keeps the
  // rule.
  if (PendingRule() && screen && screen->GetName() != ArmedScreenName()) DropPendingRule();
  const std::optional<FlowRule> rule = TakePendingRule();
  if (!rule) {
    // A rule armed on this screen takes precedence over the screen's own command.
    if (screen) OnOwnCommand(screen);
    return;
  }
  if (screen && !HasUnderscore(screen->GetName())) {
    // Overlays such as "confirm_screen" never count as the screen the player came from.
    CurrentProfile().Strings[ProfileString::LastScreen] = screen->GetName();
    SetLastScreenName(screen->GetName());
  }
  if (rule->modal) {
    ShowOverScreen(screen, *rule);
  } else {
    SwitchScreen(screen, *rule);
  }
}

void CApplication::OnOwnCommand(const THolder<IScreen>& screen) {
  const std::string& result = screen->GetResult();
  // "back" destroys whatever is on top, by its name, and that need not be the closed screen.
  if (result == "back") {
    if (const THolder<IScreen> top = m_gameManager->TopScreen()) {
      m_gameManager->DestroyScreen(top->GetName());
    }
  } else if (result == "force_quit") {
    m_gameManager->DestroyAllScreens();
  } else if (result == "reloadgamedata") {
    ReloadGameData(true);
  }
}

void CApplication::SwitchScreen(const THolder<IScreen>& screen, const FlowRule& rule) {
  // The fade needs the closed screen's scene, so there is no fade when screen is null, as at
  // start-up.
  if (rule.smooth && screen) {
    const THolder<GF::HGENS::CSmoothShow> fade = GF::MakeHolder<GF::HGENS::CSmoothShow>();
    fade->Start(screen->GetScene(), SmoothShowTime);
    m_gameManager->SetTransitionEffect(fade);
  }
  // Every screen goes first, so the target is created as the only screen, with no parent scene.
  m_gameManager->DestroyAllScreens();
  m_gameManager->CreateScreen(rule.target, rule.layout, nullptr, rule.parameter.c_str());
}

void CApplication::ShowOverScreen(const THolder<IScreen>& screen, const FlowRule& rule) {
  const THolder<GF::IScene> scene = screen ? screen->GetScene() : nullptr;
  // Only an overlay that is itself closing is removed, and it is removed by the name of the
  // current top.
  if (screen && screen->IsOverlay() && rule.closeFirst) {
    if (const THolder<IScreen> top = m_gameManager->TopScreen()) {
      m_gameManager->DestroyScreen(top->GetName());
    }
  }
  // The game manager's ShowScreen, less its activation: that is the manager's (or Init's)
  // when the closing is done, so the screen shows once.
  const THolder<IScreen> below = m_gameManager->TopScreen();
  m_gameManager->CreateScreen(rule.target, rule.layout, scene, rule.parameter.c_str());
  const THolder<IScreen> shown = m_gameManager->TopScreen();
  // A target that could not be created leaves the same top, which must not be turned into an
  // overlay.
  if (shown && shown != below) shown->SetOverlay(true);
}

void CApplication::OnConfirmExitClosed(THolder<IScreen> screen) {
  // "yes" ends the game by destroying every screen; any other answer removes only the question.
  if (screen->GetResult() == "yes") {
    m_gameManager->DestroyAllScreens();
  } else {
    m_gameManager->DestroyScreen("confirm_exit_screen");
  }
}

void CApplication::OnConfirmClosed(THolder<IScreen> screen) {
  const std::string name = screen->GetName();
  // Skipped when no screen of that name is open any more.
  if (m_gameManager->FindScreen(name)) m_gameManager->DestroyScreen(name);
}

void CApplication::OnSplashScreenClosed(THolder<IScreen> screen) {
  // Only the result "starting" resets the progress; any other result leaves it as it is.
  if (screen->GetResult() != "starting") return;
  // Every player starts again from the default progress, the previous save included: a
  // damaged save after this must not bring the old progress back.
  GF::HGENS::CSettingsFile::Remove(m_gameManager->GetSavePath(L"Setting"));
  // No save first: saving would write the old progress back into the file just removed.
  ReloadGameData(false);
}

void CApplication::SendScreenCommand(const THolder<IScreen>& screen, const std::string& command) {
  screen->GoTo(command, IScreen::kUsualFlags);
}

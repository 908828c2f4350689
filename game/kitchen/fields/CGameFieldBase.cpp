/*
 * Shared ground of the kitchen's level fields: it holds the level's description, score, clock and
 * HUD parts, and most hooks here are empty defaults that a derived field overrides. LoadLevel
 * resets the field and looks the key up in LevelTable. BuildHUD fetches the HUD's parts and
 * creates the delivery sprite; SetupPlates then places that sprite on the plate, wraps it in a
 * button and calls StartLevel, so BuildHUD must come first for the button to exist. Each frame
 * Update advances flying objects, the action chain, hover tracking, bonus row, wall clock,
 * standings, button and hider. Hint boxes, banners and the count-down are appended to the field's
 * own action chain, so they run one after another.
 */
#include "game/kitchen/fields/CGameFieldBase.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>

#include "framework/core/TMethodDelegate.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/particles/CFGParticle.h"
#include "framework/engine/screens/ControlParts.h"
#include "game/actions/CAnimationWaitAction.h"
#include "game/actions/CExecuteAction.h"
#include "game/actions/CPlaySoundAction.h"
#include "game/actions/CWaitAction.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/data/SoundId.h"
#include "game/data/TipId.h"
#include "game/kitchen/LevelInterfaceLayer.h"
#include "game/kitchen/ScreenSize.h"
#include "game/kitchen/cook/CCookObject.h"
#include "game/kitchen/cook/CPers.h"
#include "game/kitchen/hud/CInGameTips.h"
#include "game/kitchen/hud/CWaitButtonAction.h"
#include "game/kitchen/orders/CReceptPanel.h"
#include "game/kitchen/orders/CZacaz.h"
#include "game/kitchen/powerups/CCookDecreaseBonus.h"
#include "game/kitchen/powerups/CLightNextIngrBonus.h"
#include "game/kitchen/powerups/CQualityBonus.h"
#include "game/kitchen/powerups/CRandomBonus.h"
#include "game/kitchen/powerups/CStopTimerBonus.h"
#include "game/kitchen/powerups/CTimeFreazeBonus.h"
#include "platform/Engine.h"

namespace {

using AnimationPtr = CGameFieldBase::AnimationPtr;

constexpr std::int32_t kBonusSound = SoundId::BonusGet;
constexpr std::int32_t kBonusLevelSound = SoundId::BonusLevel;
// Layers of the bonus level's mouse hider and of the bonus banner.
constexpr int kHiderLayer = 2030;
constexpr int kBonusBannerLayer = 15000;
// The level's end stands over the open order card with its Serve button (HudLayerBase + 100,
// a falling card 100 higher) and the tips (300), under the curtain (2000).
constexpr int kEndBannerOverLevel = 1000;
constexpr float kHintBoxDelay = 100.0f;  // ms before a hint box shows
constexpr std::size_t kBalloonLineLength = 12;
constexpr std::int32_t kClockTickSound = SoundId::ClockTick;
constexpr std::int32_t kGoSound = SoundId::LevelGo;
constexpr float kClockTickInterval = 1000.0f;  // ms
constexpr float kBonusTimeLeft = 10000.0f;     // ms of the level below which no bonus rides

// Null when there is no level interface layer; every caller checks the result before touching the
// sprite.
AnimationPtr CreateInLevelLayer(const std::string& name) {
  const GF::THolder<GF::IScene> scene = GetLevelInterfaceLayer();
  return scene ? scene->CreateAnimation(name) : AnimationPtr();
}

}  // namespace

CGameFieldBase::CGameFieldBase() = default;

// The button's click event holds a delegate to this field, so it is removed before the field goes.
CGameFieldBase::~CGameFieldBase() {
  ReleaseDeliveryButton();
}

// The standings panel and the profile's LevelPoints both get the running total, not the increment.
void CGameFieldBase::AddScore(float points) {
  m_score += points;
  m_standings.SetScore(CStandingsPanel::kPlayerId, m_score);
  CurrentProfile().Floats[ProfileFloat::LevelPoints] = m_score;
}

void CGameFieldBase::Shutdown() {
  StopAll();
  m_turnir.Clear();
}

// Reset runs before the lookup, so even a refused key leaves score, clock, standings and order
// records cleared.
bool CGameFieldBase::LoadLevel(const std::string& levelKey) {
  Reset();
  const auto found = LevelTable.find(levelKey);
  if (found == LevelTable.end()) {
    EngineLog("[E] LEVEL %s NOT FOUND", levelKey.c_str());
    return false;
  }
  m_levelDesc = &found->second;
  m_levelKey = levelKey;
  EngineLog("LEVEL START %s", levelKey.c_str());  // the log tells which level each run played
  // A level with LevelTime 0 has no clock: the panel hides, and UpdateBonusLevelClock returns 0
  // for it without advancing time.
  if (m_levelDesc->LevelTime == 0.0f && m_clockPanel) m_clockPanel->SetVisible(false);
  // Bonus levels get a hider that follows the mouse (see UpdateHider); the "bonus_diference" type
  // uses its own sprite.
  if (m_levelDesc->BonusLevel) {
    m_hider = CreateInLevelLayer(m_levelDesc->LevelType() == "bonus_diference" ? "bonus.hider_2"
                                                                               : "bonus.hider");
    if (m_hider) m_hider->SetLayer(kHiderLayer);
  }
  return true;
}

void CGameFieldBase::SetupPlates(AnimationPtr layout) {
  m_plate = GF::HGENS::FindRequiredPart(layout, "_plate");
  if (m_plate) {
    // The plate is held at the start of its "_hide" play; the layout update applies that frame
    // before the plate's position and layer are copied to the delivery sprite.
    m_plate->Play("_hide", 0, false);
    m_plate->Pause();
    layout->Update(0.0f);
    if (m_itemDelivery) {
      m_itemDelivery->SetPosition(m_plate->GetPosition());
      // The delivery sprite draws 10 layers above the plate.
      m_itemDelivery->SetLayer(m_plate->GetLayer() + 10);
      // A button from an earlier call is unsubscribed and dropped first, so it cannot keep a
      // second delegate to the field.
      ReleaseDeliveryButton();
      m_deliveryButton = CDeliveryButton::Create(m_itemDelivery, false);
      m_deliveryButton->SetEnabled(false);
      // Nothing else connects the button to the field.
      m_deliveryButton->clickEvent.Subscribe(
          GF::MakeDelegate(this, &CGameFieldBase::OnDeliveryClicked));
      m_itemDelivery->Pause();
    }
  }
  m_ring = GF::HGENS::FindRequiredPart(layout, "_ring");
  SetWallClockState(m_wallClock, layout);
  // StartLevel comes last, once the plate, ring and wall clock are in place for it.
  StartLevel();
}

void CGameFieldBase::SetPause(bool paused) {
  Notify(paused);
}

void CGameFieldBase::Update(const float& dt) {
  // A level the data lacks ends before it starts, without a place.
  if (!m_levelDesc) {
    m_finished = true;
    return;
  }
  UpdateFlyObjects(*this, dt);
  CActionWorker::Update(dt);
  UpdateHover(dt);
  m_bonusRow.Update(dt);
  UpdateWallClock(m_wallClock, dt);
  m_standings.Update(dt);
  if (m_deliveryButton) m_deliveryButton->Update(dt);
  UpdateHider();
}

// A hover starts once the mouse has stood on exactly the same position for more than HoverDelay
// ms, and only once per stop; any move ends a shown hover and restarts the count from the new
// spot. Example: were HoverDelay 500 with 16 ms frames, the 32nd still frame (512 ms) calls
// OnHoverStart, while the 31st (496 ms) does not.
void CGameFieldBase::UpdateHover(const float& dt) {
  const GF::THolder<GF::CMouse> mouse = GF::HGENS::GetMouse();
  const GF::TPoint<float> at{mouse->fx, mouse->fy};
  if (at.x == m_hoverX && at.y == m_hoverY) {
    m_hoverTime += dt;
    if (m_hoverTime > static_cast<float>(HoverDelay) && !m_hoverShown) {
      m_hoverShown = true;
      OnHoverStart(at);
    }
    return;
  }
  if (m_hoverShown) {
    m_hoverShown = false;
    OnHoverEnd(at);
  }
  m_hoverTime = 0.0f;
  m_hoverX = at.x;
  m_hoverY = at.y;
}

// The hider follows the mouse every frame, clamped to the screen's width and height.
void CGameFieldBase::UpdateHider() {
  if (!m_hider) return;
  const GF::THolder<GF::CMouse> mouse = GF::HGENS::GetMouse();
  m_hider->SetPosition(std::clamp(static_cast<float>(mouse->x), 0.0f, kScreenWidth),
                       std::clamp(static_cast<float>(mouse->y), 0.0f, kScreenHeight));
}

void CGameFieldBase::BuildHUD(AnimationPtr hudRoot, GF::THolder<GF::IScreen> screen) {
  m_profile = &CurrentProfile();
  m_hudRoot = hudRoot;
  m_deliveryBar = GF::HGENS::FindRequiredPart(hudRoot, "_delivery_progres");
  if (m_deliveryBar) {
    // The kitchen fills the bar by setting its time between 0 and the part's length, so
    // the bar's "_idle" starts at time 0.
    m_deliveryBar->Play("_idle", 0, false);
    m_deliveryBarLength = m_deliveryBar->GetEndTime() - m_deliveryBar->GetStartTime();
    m_deliveryBar->SetTime(0.0f);
    // Its time is the hint's charge, set every playing frame: its own clock stands, so that
    // it does not fill under the pause menu, a tip's window or the count-down.
    m_deliveryBar->SetSpeed(0.0f);
  }
  // Without a screen, or with a screen lacking a "hint" control, the hint button stays null; a
  // found one starts disabled until the hint is charged.
  m_hintButton = screen ? screen->GetControl("hint") : nullptr;
  if (m_hintButton) m_hintButton->SetEnabled(false);
  m_clockPanel = GF::HGENS::FindRequiredPart(hudRoot, "_flip");
  const AnimationPtr clock = GF::HGENS::FindRequiredPart(m_clockPanel, "_clock");
  m_clockSecond = GF::HGENS::FindRequiredPart(clock, "_second");
  m_clockSegment = GF::HGENS::FindRequiredPart(clock, "_segment");
  m_standings.Init(GetLevelInterfaceLayer());
  // The delivery sprite is made here and only placed in SetupPlates; without this call SetupPlates
  // makes no delivery button.
  m_itemDelivery = CreateInLevelLayer("interfaces.item_delivery");
  if (m_itemDelivery) m_itemDelivery->Play("_disabled", 0, false);
  m_screen = screen;
}

void CGameFieldBase::OnKeyDown(int) {}

void CGameFieldBase::OnKeyUp(int) {}

// Under a modal screen only flying objects, actions and the wall clock advance; hover, bonus row,
// standings, delivery button and hider stand still.
void CGameFieldBase::UpdateEffectsOnly(const float& dt) {
  UpdateFlyObjects(*this, dt);
  CActionWorker::Update(dt);
  UpdateWallClock(m_wallClock, dt);
}

void CGameFieldBase::UseHint() {}

void CGameFieldBase::OnDelivery() {
  InGameTips.Fire(TipId::DeliveryPressed);
}

void CGameFieldBase::UpdateResult() {}

// The base's end only raises m_finished.
void CGameFieldBase::EndLevel() {
  m_finished = true;
}

void CGameFieldBase::StartLevel() {}

void CGameFieldBase::OnOrderExpired(RecipeRecord) {}

void CGameFieldBase::OnOrderServed(GF::THolder<CZacaz>) {
  InGameTips.Fire(TipId::OrderServed);
}

bool CGameFieldBase::AddOrder(int) {
  return false;
}

namespace {

// Every bonus kind is built the same way: the field as its IBonusField holder, the record and the
// icon.
template <class Bonus>
CActionBase::Holder MakeBonus(GF::IAnimation::AnimationPtr icon, const BonusDescription& record,
                              IBonusField& field) {
  return Bonus::Create(GF::THolder<IBonusField>(&field), record, std::move(icon));
}

}  // namespace

// Indexed by BonusDescription::Kind, so an entry's position is the Kind that builds it: 0 makes
// CTimeFreazeBonus, 5 makes CRandomBonus.
CGameFieldBase::BonusMaker CGameFieldBase::bonusMakers[kBonusKinds] = {
    &MakeBonus<CTimeFreazeBonus>, &MakeBonus<CCookDecreaseBonus>,  &MakeBonus<CStopTimerBonus>,
    &MakeBonus<CQualityBonus>,    &MakeBonus<CLightNextIngrBonus>, &MakeBonus<CRandomBonus>,
};

void CGameFieldBase::CreateBonus(const BonusDescription& record, AnimationPtr icon,
                                 GF::THolder<CZacaz>) {
  // A kind outside the table, or an empty slot, makes no bonus, and nothing is logged, shown or
  // played. Example: Kind 4 builds CLightNextIngrBonus, while Kind -1 returns at the next check.
  const bool known = record.Kind >= 0 && record.Kind < kBonusKinds;
  const BonusMaker maker = known ? bonusMakers[record.Kind] : nullptr;
  const CActionBase::Holder bonus = maker ? maker(icon, record, *this) : nullptr;
  if (!bonus) return;
  EngineLog("POWER-UP %s", record.Name.c_str());  // the log tells which power-ups a run met
  // The icon is held at the start of its "_show" play and joins the bonus row.
  if (icon) {
    icon->Play("_show", 0, false);
    icon->Pause();
    m_bonusRow.Add(icon);
  }
  PlaySoundById(kBonusSound);
  Run(bonus);
}

// Fields without devices see this empty list, which lives as long as the program.
const CGameFieldBase::CookObjects& CGameFieldBase::GetCookObjects() const {
  static const CookObjects kNone;
  return kNone;
}

CReceptPanel* CGameFieldBase::GetReceptPanel() {
  return nullptr;
}

GF::THolder<CPers> CGameFieldBase::GetPers() const {
  return {};
}

void CGameFieldBase::AddNextCustomer() {}

// The freeze grows by ms and never drops below 0, so a negative ms can only shorten it to nothing.
// Example: 300 ms left and -500 gives 0.
void CGameFieldBase::FreezeClockFor(float ms) {
  m_freezeTime = std::max(0.0f, m_freezeTime + ms);
}

// Near the end of a timed level the count reads 1, whatever was counted. Example: LevelTime 60000
// with 52000 passed leaves 8000, below kBonusTimeLeft's 10000, so 1; without a level description
// the stored count is returned.
int CGameFieldBase::GetRidingBonuses() const {
  const LevelDescription* level = GetLevelDescription();
  const bool nearEnd = level && level->LevelTime - GetLevelTime() < kBonusTimeLeft;
  return nearEnd ? 1 : m_bonusCounter;
}

// The change applies to what GetRidingBonuses reports, so near the end the count restarts from 1
// rather than from the stored value.
void CGameFieldBase::CountRidingBonus(int change) {
  m_bonusCounter = GetRidingBonuses() + change;
}

void CGameFieldBase::Reset() {
  m_levelTime = 0.0f;
  m_freezeTime = 0.0f;
  m_score = 0.0f;
  m_bonusEntryCounter = 0;
  m_bonusCounter = 0;
  m_finished = false;
  LandAllFlyObjects(*this);
  StopAll();
  if (m_clockPanel) m_clockPanel->SetVisible(false);
  if (m_clockSegment) m_clockSegment->Play("_idle", 0, false);
  m_levelKey.clear();
  m_standings.Clear();
  m_orderRecords.clear();
  ResetLevelTuning(Tuning);
  PlayerProfile& profile = CurrentProfile();
  // The profile's place, points and served count start each level at 0, as does the remembered
  // place.
  profile.Floats[ProfileFloat::CurrentPlace] = 0.0f;
  profile.Floats[ProfileFloat::LevelPoints] = 0.0f;
  profile.Floats[ProfileFloat::OrdersServed] = 0.0f;
  m_lastPlace = 0;
}

void CGameFieldBase::OnHoverStart(const GF::TPoint<float>&) {}

void CGameFieldBase::OnHoverEnd(const GF::TPoint<float>&) {}

// Null without a level or entries. Levels with RandomBonuses draw an entry by rand; the others
// walk the entries in order and wrap. Example: three entries give indices 0, 1, 2, 0 on successive
// calls.
const LevelBonusEntry* CGameFieldBase::GetNextBonusEntry() {
  if (!m_levelDesc || m_levelDesc->BonusEntries.empty()) return nullptr;
  const std::vector<LevelBonusEntry>& entries = m_levelDesc->BonusEntries;
  const auto count = static_cast<int>(entries.size());
  int index = 0;
  if (m_levelDesc->RandomBonuses) {
    index = std::rand() % count;
  } else {
    ++m_bonusEntryCounter;
    index = (m_bonusEntryCounter - 1) % count;
  }
  return &entries[static_cast<std::size_t>(index)];
}

void CGameFieldBase::ShowManual() {
  // The intro counts as done before the manual screen is opened.
  m_introDone = true;
  if (m_screen) m_screen->GoTo("show_manual", GF::IScreen::kUsualFlags);
}

GF::THolder<CCookObject> CGameFieldBase::FindObject(const std::string&, bool) {
  return {};
}

GF::THolder<CCookObject> CGameFieldBase::FindNextNeededObject(bool) {
  return {};
}

void CGameFieldBase::AddDelayedObject(GF::THolder<CCookObject>) {}

void CGameFieldBase::OnIngredientLanded(GF::THolder<CFlyObject> flight) {
  // A plate that plays on is left alone; a held one (or one whose part ran out) works.
  if (m_plate && m_plate->IsStopped()) m_plate->Play("_work", 0, false);
  if (flight) flight->ClearTargets(true);
}

// The current music's name is read before it is stopped, so the chain can play it again by name
// once the banner's "all" play has been waited for; the manual opens last.
void CGameFieldBase::ShowBonusBanner() {
  PlaySoundById(kBonusLevelSound);
  const std::string music = GetCurrentMusicName();
  StopMusic();
  const AnimationPtr banner = CreateInLevelLayer("main_menu.bonus_text");
  if (banner) {
    banner->SetLayer(kBonusBannerLayer);
    banner->SetPosition(400.0f, 300.0f);
  }
  Append(MakeAnimationWaitAction(banner, "all", 1, true));
  Append(MakePlaySoundAction(music, false));
  Append(MakeExecuteAction(GF::MakeDelegate(this, &CGameFieldBase::ShowManual)));
}

void CGameFieldBase::ShowHintText(const std::wstring& text, float x, float y) {
  const AnimationPtr box = CreateInLevelLayer("hints.hint_text");
  if (box) {
    box->SetText("_text", text);
    // Hidden until its turn on the chain comes.
    box->SetVisible(false);
    box->SetPosition(x, y);
    box->SetLayer(HudLayerBase);
  }
  // The box fades in and its button waits from the same moment, both behind the pause.
  Append(MakeWaitAction(kHintBoxDelay))->AddNext(MakeAnimationWaitAction(box, "_show", 1, false));
  Append(MakeWaitButtonAction("_item_back", box));
  Append(MakeAnimationWaitAction(box, "_hide", 1, true));
}

// Returns the elapsed fraction of LevelTime, capped at 1, or 0 for an untimed level. Time runs
// GameSpeedFactor times faster, and ticks sound only at normal speed. Example: LevelTime 60000,
// 45000 passed and dt 16 at factor 1 gives 45016/60000, about 0.7503, just past 0.75, so the clock
// may start blinking.
float CGameFieldBase::UpdateBonusLevelClock(const float& dt, bool& blinking, float& tickTimer) {
  const float limit = m_levelDesc ? m_levelDesc->LevelTime : 0.0f;
  if (limit == 0.0f) return 0.0f;
  m_levelTime += dt * GameSpeedFactor;
  const float t = std::min(m_levelTime / limit, 1.0f);
  ShowLevelClock(t, dt, GameSpeedFactor == 1.0f, blinking, tickTimer);
  return t;
}

// The segment switches to "_blink" when its previous play has stopped and t lies strictly between
// 0.75 and 1. From then on the tick timer counts down by dt and a tick sounds every
// kClockTickInterval while t lies between 0.95 and 1. The second hand turns one full circle over
// the level: at t 0.5 it points half round.
void CGameFieldBase::ShowLevelClock(float t, const float& dt, bool tick, bool& blinking,
                                    float& tickTimer) {
  const bool lastQuarter = t > 0.75f && t < 1.0f;
  // The segment's play has ended (a play kept in its scene never reads finished).
  if (m_clockSegment && m_clockSegment->IsStopped() && lastQuarter) {
    m_clockSegment->Play("_blink", 0, false);
    blinking = true;
  }
  if (blinking) {
    tickTimer -= dt;
    if (tickTimer <= 0.0f && t > 0.95f && t < 1.0f && tick) {
      PlaySoundById(kClockTickSound);
      tickTimer = kClockTickInterval;
    }
  }
  if (m_clockSecond) m_clockSecond->SetAngle(2.0f * std::numbers::pi_v<float> * t);
}

// While the action chain still has a tail nothing happens; once it is empty the field pauses and
// finishes.
void CGameFieldBase::UpdateBonusClosing() {
  if (GetTail()) return;
  SetPause(true);
  m_finished = true;
}

void CGameFieldBase::AppendCountDown(GF::TPoint<float> at) {
  const GF::THolder<GF::IScene> layer = GetLevelInterfaceLayer();
  const AnimationPtr countDown = layer ? layer->CreateAnimation("main_menu.level_start") : nullptr;
  if (countDown) {
    countDown->SetPosition(at);
    countDown->SetLayer(HudLayerBase);
  }
  // Each pair is a sound and the part of the "level_start" animation waited for after it, so "3"
  // plays with "_part_1" down to "go" with "_part_4", and kGoSound follows the last.
  const char* parts[][2] = {
      {"3", "_part_1"}, {"2", "_part_2"}, {"1", "_part_3"}, {"go", "_part_4"}};
  for (const auto& [sound, part] : parts) {
    Append(MakePlaySoundAction(sound, true));
    Append(MakeAnimationWaitAction(countDown, part, 1, false));
  }
  Append(MakePlaySoundActionById(kGoSound));
}

void CGameFieldBase::ShowBonusParticles(float x, float y) {
  const GF::THolder<GF::HGENS::CFGParticle> particle =
      GF::HGENS::CFGParticle::Create("Particle\\bonus_place_in_1.fgp", "particles_2", 3.2f, true);
  particle->SetScene(GetLevelInterfaceLayer());
  particle->SetPosition(x, y);
  // The burst draws 10 layers above the delivery bar, or above HudLayerBase without one.
  particle->SetLayer((m_deliveryBar ? m_deliveryBar->GetLayer() : HudLayerBase) + 10);
}

void CGameFieldBase::LogBonusResult() const {
  PlayerProfile& profile = CurrentProfile();
  // Place and BonusResult are profile floats, logged truncated to whole numbers.
  EngineLog("BONUS %s END result %d count %d", m_levelKey.c_str(),
            static_cast<int>(profile.Floats[ProfileFloat::CurrentPlace]),
            static_cast<int>(profile.Floats[ProfileFloat::BonusResult]));
}

void CGameFieldBase::OnDeliveryClicked(GF::THolder<GF::HGENS::CBaseControl>, const GF::TPoint<int>&,
                                       int) {
  OnDelivery();
}

void CGameFieldBase::ReleaseDeliveryButton() {
  if (!m_deliveryButton) return;
  // The delegate is built the same way as the one subscribed in SetupPlates, so the pair matches.
  m_deliveryButton->clickEvent.RemoveDelegate(
      GF::MakeDelegate(this, &CGameFieldBase::OnDeliveryClicked));
  m_deliveryButton.Reset();
}

void CGameFieldBase::ShowBalloon(const std::wstring& text, const GF::TPoint<float>& position) {
  ShowSpeechBalloon(text, position, *this);
}

GF::TRect<int> CGameFieldBase::GetFirstOrderRect() {
  const CReceptPanel* panel = GetReceptPanel();
  const GF::THolder<CZacaz> first = panel ? panel->GetFirstOrder() : nullptr;
  // An empty rectangle when the field has no panel or the panel has no order.
  return first ? first->GetBubbleRect() : GF::TRect<int>();
}

CGameFieldBase::AnimationPtr CGameFieldBase::GetSelectedOrderBubble() {
  const CReceptPanel* panel = GetReceptPanel();
  const GF::THolder<CZacaz> order = panel ? panel->GetSelectedOrder() : nullptr;
  return order ? order->GetBubble() : nullptr;
}

void CGameFieldBase::SelectFirstOrder() {
  // Nothing happens for a field without an order panel.
  if (CReceptPanel* panel = GetReceptPanel()) panel->SelectOrder(panel->GetFirstOrder());
}

void ShowSpeechBalloon(const std::wstring& text, const GF::TPoint<float>& position,
                       CGameFieldBase& field) {
  AnimationPtr& balloon = field.Balloon();
  // Any open balloon plays "_hide" and is let go first, so an empty text only closes the balloon.
  if (balloon) {
    balloon->Play("_hide", 1, true);
    balloon.Reset();
  }
  if (text.empty()) return;
  // The sprite depends on the spot: x beyond 540 takes "balon_3", otherwise y beyond 100 takes
  // "balon", else "balon_2".
  const char* name = position.x > 540.0f   ? "interfaces.balon_3"
                     : position.y > 100.0f ? "interfaces.balon"
                                           : "interfaces.balon_2";
  balloon = CreateInLevelLayer(name);
  if (!balloon) return;
  balloon->SetLayer(SpeechBalloonLayer);
  balloon->SetPosition(position);
  balloon->Play("_show", 0, false);
  std::wstring shown = text;
  // Example with kBalloonLineLength 12: "Frying pan station" has 18 characters, so its last blank
  // becomes the break and "station" moves to line two. A text with no blank, or whose last
  // character is a blank, stays on one line.
  if (shown.size() > kBalloonLineLength) {
    // The last word goes to a second line (the text sprites' line break is "\n" as text).
    const std::size_t blank = shown.rfind(L' ');
    if (blank != std::wstring::npos && blank + 1 != shown.size()) shown.replace(blank, 1, L"\\n");
  }
  balloon->SetText("_text", shown);
}

void ShowLevelCompleteBanner(CGameFieldBase& field, int n) {
  // The number picks the sprite "level_complete_<n>"; for n 4 the "oops" sound is queued before
  // it.
  const AnimationPtr banner = CreateInLevelLayer("interfaces.level_complete_" + std::to_string(n));
  if (banner) {
    banner->SetPosition(400.0f, 300.0f);
    banner->SetLayer(HudLayerBase + kEndBannerOverLevel);
    // Unseen until its turn on the chain: a duel's serving comes first, and a banner standing
    // meanwhile would show its caption bare, its plate not yet faded in.
    banner->SetVisible(false);
  }
  if (n == 4) field.Append(MakePlaySoundAction("oops", true));
  field.Append(MakeAnimationWaitAction(banner, "all", 1, true));
}

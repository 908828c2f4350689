/*
 * Runs a kitchen level from loading to its end banner. LoadLevel reads the floor, builds the
 * devices, the order list, the cook and the rivals, and applies the stage upgrade. Each frame then
 * goes through the routine in m_routine: intro, playing or closing. Clicks pass from HandleClick
 * to order selection, serving, picking up a device or walking, and nearly all of them read the
 * recipe panel's selected order. Visible steps are queued with Append; the intro, refusals and the
 * idle timer wait while GetTail returns a queued action. EndLevel writes the results into the
 * current profile once, guarded by m_stopped.
 */
#include "game/kitchen/fields/CGameField.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>
#include <map>
#include <utility>

#include "framework/core/CKeyset.h"
#include "framework/core/ColorConversion.h"
#include "framework/core/TMethodDelegate.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/particles/CFGParticle.h"
#include "framework/engine/resources/CResource.h"
#include "framework/engine/scene/ISprite.h"
#include "framework/engine/screens/ControlParts.h"
#include "game/actions/CAnimationWaitAction.h"
#include "game/actions/CExecuteAction.h"
#include "game/actions/CFaideAnimationAction.h"
#include "game/actions/CWaitAction.h"
#include "game/app/CCheatClass.h"
#include "game/app/LevelProgress.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/data/LibraryData.h"
#include "game/data/OrderKind.h"
#include "game/data/SoundId.h"
#include "game/data/SpecialPlace.h"
#include "game/data/TipId.h"
#include "game/kitchen/LevelInterfaceLayer.h"
#include "game/kitchen/cook/CLightObjectAction.h"
#include "game/kitchen/cook/CPersMoveAction.h"
#include "game/kitchen/cook/CShowObjectAction.h"
#include "game/kitchen/cook/CWaitPersAction.h"
#include "game/kitchen/cook/FloorQuad.h"
#include "game/kitchen/hud/CInGameHintStrategy.h"
#include "game/kitchen/hud/CInGameTips.h"
#include "game/kitchen/hud/CWaitButtonAction.h"
#include "game/kitchen/orders/CGetObjectAction.h"
#include "game/kitchen/orders/CReceptAIAction.h"
#include "game/kitchen/orders/CShowZacazAction.h"
#include "platform/Engine.h"

namespace {

using AnimationPtr = CGameFieldBase::AnimationPtr;

// When the player wins a duel, EndDuel writes this as the player's only stored score and as the
// level points.
constexpr float kDuelWinPoints = 100.0f;
// The queue size once a special order has joined. The win key also compares against it to tell a
// duel level from a normal one.
constexpr int kSpecialCapacity = 2;
constexpr float kDuelEndWait = 2000.0f;      // ms the failed dish shows before the end
constexpr float kShowDevicesTimings = 4.0f;  // intro timings the devices' sweep takes
constexpr float kFirstCustomerWait = 500.0f;
// Screen position handed to AppendCountDown for the intro's count-down.
constexpr GF::TPoint<float> kCountDownAt{350.0f, 300.0f};
constexpr float kMixerStepAside = -2.0f;  // cells: the cook stands left of the mixer
constexpr float kShrugTime = 1000.0f;     // ms of the cook's refusal
// Sounds by number.
constexpr std::int32_t kRefusedSound = SoundId::ClickRefused;
constexpr std::int32_t kSelectSound = SoundId::OrderSelect;
constexpr std::int32_t kClosingSound = SoundId::TimeUp;
constexpr std::int32_t kHintReadySound = SoundId::HintReady;
constexpr std::int32_t kHintSound = SoundId::BrightChirp;
// The hint's light and the device under the cursor.
constexpr float kSourceLight = 0.2f;  // pulse amplitude; a working device does not swell
constexpr float kHintLightTime = 3000.0f;
constexpr float kHighlight = 0.3f;  // brightness added at most
// ServingCell coordinates are clamped to this before the idle cook is sent there in
// UpdateHintCharge.
constexpr int kLastCell = 15;
// The developer keys (key indices of the digits 1, 3, 5 and 9).
constexpr int kWinKey = GF::CKeyset::DigitKey(1);
constexpr int kDressKey = GF::CKeyset::DigitKey(3);
constexpr int kBonusKey = GF::CKeyset::DigitKey(5);
constexpr int kSpeedKey = GF::CKeyset::DigitKey(9);
// Each press of the speed key multiplies both the game speed and the patience drain by this.
// Presses compound: two presses give sixteen times.
constexpr float kCheatSpeed = 4.0f;
// The new device's introduction.
constexpr float kIntroduceWait = 1000.0f;     // ms before the cook sets off
constexpr float kIntroduceStepAside = -3.0f;  // cells: she stops left of the device
constexpr float kCrossFadeTime = 1000.0f;
constexpr GF::TPoint<float> kNewDeviceTextAt{400.0f, 300.0f};
// The last stage's opening window, over the order card and its Serve button (HUD + 223) and
// under the curtain.
constexpr const char* kLastStageLevel = "stage7_1";
constexpr GF::TPoint<float> kLastStageHintAt{400.0f, 300.0f};
// Added to HudLayerBase, so the window draws above the HUD layers it covers.
constexpr int kLastStageHintAboveHud = 300;

// The level's end in the log, for the replays to read.
void LogEnd(const std::string& key, int place, int points, int served) {
  // Place, points and served come in as integers, so fractional profile values are cut before they
  // reach the log.
  EngineLog("LEVEL %s END place %d points %d served %d", key.c_str(), place, points, served);
}

// Returns an empty animation when there is no level interface layer, so callers must test the
// result.
AnimationPtr CreateInLevelLayer(const std::string& name) {
  const GF::THolder<GF::IScene> layer = GetLevelInterfaceLayer();
  return layer ? layer->CreateAnimation(name) : AnimationPtr();
}

// The end banner of a result: none without a place, 1 for a won duel and 4 for a lost one,
// else the place up to 4, and 4 for a failed level.
int BannerOf(float result, float lastOutcome) {
  // Worked cases: 0 gives no banner; 3 gives 3, or 4 if the last outcome was negative; 7 gives 4.
  // Any value above 200 is a duel place and gives only 1 or 4.
  const int v = static_cast<int>(result);
  if (v <= 0) return 0;
  if (v > 200) return v == static_cast<int>(DuelPlace::PlayerWon) ? 1 : 4;
  return lastOutcome < 0.0f ? 4 : std::min(v, 4);
}

constexpr std::int32_t kMarkOrders = 1;     // remembers where the next shuffle starts
constexpr std::int32_t kShuffleOrders = 2;  // shuffles the orders since the mark

// The floor of the level, or why it has none the kitchen can walk.
const char* ReadFloor(const LevelDescription& level, FloorQuad& floor) {
  // Returns a printf format for the caller to fill with the level key, or null when the floor can
  // be used.
  if (level.FloorPoints.size() < 4) return "[E] LEVEL %s HAS NO FLOOR";
  const auto corners = level.FloorCorners();
  // Only the first four corners form the walkable quad.
  floor = {corners[0], corners[1], corners[2], corners[3]};
  return IsFloorDegenerate(floor) ? "[E] LEVEL %s HAS A FLAT FLOOR" : nullptr;
}

// The stage record's replacement of the device, or null.
const std::string* ReplacementOf(const std::string& device) {
  // Looks in the current stage's record, whose Items map a slot's device name to the name of its
  // replacement.
  const PlayerProfile& profile = CurrentProfile();
  const auto stage = profile.StageRecords.find(profile.StageKey);
  if (stage == profile.StageRecords.end()) return nullptr;
  const auto replaced = stage->second.Items.find(device);
  return replaced == stage->second.Items.end() ? nullptr : &replaced->second;
}

// The catalogue's shown name of the key, or null for a key it lacks.
const std::wstring* WideNameOf(const std::string& key) {
  // The pointer leads into the library data, not into a copy, so it stays valid only as long as
  // that entry does.
  const ObjectDescription* found = GetLibraryData().FindObject(key);
  return found ? &found->WideName : nullptr;
}

// OnObjectClicked deactivates a device once it has been taken for an order, so it stops counting
// here until something reactivates it.
bool IsAvailable(const CCookObject& device) {
  return device.IsShown() && device.IsActive();
}

}  // namespace

GF::THolder<CGameField> CGameField::Create() {
  return GF::MakeHolder<CGameField>();
}

CGameField::CGameField() : m_queueCapacity(OrderQueueCapacity) {}

// The particle is stopped before its holder is dropped, the same order ToggleNewDeviceHint uses.
CGameField::~CGameField() {
  if (m_newDeviceParticle) m_newDeviceParticle->Stop();
  m_newDeviceParticle.Reset();
  m_newDevice.Reset();
  m_oldDevice.Reset();
  m_cookObjects.clear();
  m_pers.Reset();
}

// The place is refreshed after every score change, so the profile's CurrentPlace follows the
// standings.
void CGameField::AddScore(float points) {
  CGameFieldBase::AddScore(points);
  UpdateResult();
}

// Matches on the shown wide name, not the key, so devices that share a name all match. The first
// available match wins at once. With availableOnly false and none available, the last unavailable
// match is returned. For example, matches (unavailable, available, available) give the second one.
GF::THolder<CCookObject> CGameField::FindObject(const std::string& key, bool availableOnly) {
  const std::wstring* name = WideNameOf(key);
  if (!name) return {};
  GF::THolder<CCookObject> match;
  for (const GF::THolder<CCookObject>& device : m_cookObjects) {
    if (device->GetDescription().WideName != *name) continue;
    const bool available = IsAvailable(*device);
    if (availableOnly && !available) continue;
    match = device;
    if (available) break;
  }
  return match;
}

// The tip strategy holds a holder to this field, set in LoadLevel, so it is cleared before the
// base class shuts down.
void CGameField::Shutdown() {
  InGameTips.SetStrategy({});
  CGameFieldBase::Shutdown();
  m_receptPanel.Shutdown();
  m_balloon.Reset();
}

// The order matters. The base load sets m_levelDesc, which the floor, devices, orders and cook all
// read. Rivals must exist before ApplyUpgrade can call TakeBonusUpgrade on the field. The hint
// strategy comes last, once m_pers is built.
bool CGameField::LoadLevel(const std::string& levelKey) {
  if (!CGameFieldBase::LoadLevel(levelKey)) return false;
  if (const char* fault = ReadFloor(*m_levelDesc, KitchenFloor)) {
    EngineLog(fault, levelKey.c_str());
    // As a missing level: the field finishes at its first frame.
    m_levelDesc = nullptr;
    return false;
  }
  CreateDevices();
  BuildOrderRecords();
  CreateCook();
  UpdateResult();
  // AddNextCustomer lowers the capacity to kSpecialCapacity when a special order joins, so each
  // load restores the full size.
  m_queueCapacity = OrderQueueCapacity;
  SetupRivals();
  ApplyUpgrade();
  InGameTips.SetStrategy(CInGameHintStrategy::Create(GF::THolder<CGameFieldBase>(this), m_pers));
  return true;
}

// Without upgrades, or without a replacement in the stage record, the slot is built as given.
// Otherwise the device becomes "Devices." plus the replacement name. When the slot is the
// profile's last granted item, a hidden copy of the old device is also kept for the intro.
GF::THolder<CCookObject> CGameField::CreateDevice(const DeviceSlot& slot) {
  const GF::THolder<GF::IScene> layer = GetLevelInterfaceLayer();
  const std::string* replacement = m_upgradeDevices ? ReplacementOf(slot.Name) : nullptr;
  if (!replacement) return CCookObject::Create(slot, layer);
  DeviceSlot upgraded = slot;
  upgraded.Name = "Devices." + *replacement;
  GF::THolder<CCookObject> device = CCookObject::Create(upgraded, layer);
  // A reference into the profile: clearing it marks the grant as shown, so the crossfade plays
  // only once.
  std::string& pending = CurrentProfile().LastGrantedItem;
  if (slot.Name == pending) {
    // The intro fades the new device in over the old one, once per grant.
    m_newDevice = device;
    if (const AnimationPtr animation = device->HolderGetCast()) animation->SetOpacity(0.0f);
    m_oldDevice = CCookObject::Create(slot, layer);
    pending.clear();
  }
  return device;
}

void CGameField::CreateDevices() {
  for (const DeviceSlot& slot : m_levelDesc->DeviceSlots) {
    const GF::THolder<CCookObject> device = CreateDevice(slot);
    const AnimationPtr animation = device->HolderGetCast();
    // Only working devices, those with a nonzero WorkFlag, start their idle loop here.
    if (animation && device->GetDescription().WorkFlag != 0) animation->Play("_idle", 0, false);
    // The devices appear with the intro; the one introduced stands already, unseen, and
    // fades in where the old one fades out.
    if (device != m_newDevice) device->SetShown(false);
    m_cookObjects.push_back(device);
  }
}

// Shuffles records[from..end) in place with an inside-out Fisher–Yates pass. With from 2 and 5
// records, step 1 swaps record 3 with record 2 or 3. Step 2 then swaps record 4 with any of
// records 2 to 4. Nothing before from moves.
void ShuffleOrderRecords(std::vector<LevelOrderRecord>& records, std::size_t from) {
  if (from >= records.size()) return;
  // The runtime's generator gives 31 bits here: one draw covers any range.
  for (std::size_t i = 1; from + i < records.size(); ++i) {
    const auto j = static_cast<std::size_t>(std::rand()) % (i + 1);
    std::swap(records[from + i], records[from + j]);
  }
}

// Mark and shuffle records are control entries and are never stored. A shuffle reorders everything
// stored since the last mark, or since the start when no mark was seen. For example, A, mark, B,
// C, shuffle, D gives A, then B and C in random order, then D. A shuffle keeps the mark, so a
// second shuffle takes in everything since that same mark.
void CGameField::BuildOrderRecords() {
  std::size_t mark = 0;
  for (const LevelOrderRecord& record : m_levelDesc->Orders) {
    if (record.OrderType == kMarkOrders)
      mark = m_orderRecords.size();
    else if (record.OrderType == kShuffleOrders)
      ShuffleOrderRecords(m_orderRecords, mark);
    else
      m_orderRecords.push_back(record);
  }
}

void CGameField::CreateCook() {
  // A reference into the profile. The negated test also catches NaN, so any value outside [0,
  // dress count) is written back there as 0.
  float& level = CurrentProfile().Floats[ProfileFloat::StageUpgrade];
  const auto dresses = static_cast<float>(DressByUpgradeLevel.size());
  if (!(level >= 0.0f && level < dresses)) level = 0.0f;
  // A negative dress from the tuning table is clamped to 0.
  const std::int32_t dress = std::max(Tuning.DressForUpgradeLevel(static_cast<int>(level)), 0);
  // A cook that already exists, as after the dress key, is re-dressed in place and its state
  // animations rebuilt. It is not created anew.
  if (m_pers) {
    m_pers->SetDress(dress);
    m_pers->CreateStateAnimations();
    return;
  }
  m_pers = CPers::Create(dress, m_levelDesc->Obstacles.begin(), m_levelDesc->Obstacles.end(),
                         GetLevelInterfaceLayer());
}

// The profile is written only when the place changes. SetupRivals writes it directly without
// touching m_lastPlace.
void CGameField::UpdateResult() {
  const int place = m_standings.GetPlayerPlace();
  if (place == m_lastPlace) return;
  CurrentProfile().Floats[ProfileFloat::CurrentPlace] = static_cast<float>(place);
  m_lastPlace = place;
}

void CGameField::SetupRivals() {
  m_turnir.Setup(GF::THolder<CGameFieldBase>(this));
  // The standings are arranged once with a zero step, so the player's place is known before the
  // first frame.
  m_standings.UpdateArrange(0.0f);
  CurrentProfile().Floats[ProfileFloat::CurrentPlace] =
      static_cast<float>(m_standings.GetPlayerPlace());
}

// The names are tested as substrings in this order, and the first hit alone applies. The hits
// change global tuning values in place. CookStepTime divided by 1.3 turns a 1300 ms step into 1000
// ms, and each further call divides again. It returns false when no known name is found.
bool ApplyUpgradeName(const std::string& name, CGameFieldBase& field) {
  auto holds = [&name](const char* part) { return name.find(part) != std::string::npos; };
  if (holds("UPG_Bonus_Points"))
    BonusPointsPerOrder = 5.0f;
  else if (holds("UPG_Makes_Ginger_faster"))
    CookStepTime /= 1.3f;
  else if (holds("UPG_Judge_pateince"))
    PatienceDrainFactor /= 1.3f;
  else if (holds("UPG_Gives_possibility_to_earn_bonuses_7"))
    field.TakeBonusUpgrade();
  else
    return false;
  return true;
}

void CGameField::ApplyUpgrade() {
  // The stage upgrade is stored as a float in the profile, so it is cut to an integer id here.
  const auto id = static_cast<std::int32_t>(CurrentProfile().Floats[ProfileFloat::StageUpgrade]);
  // The upgrades are keyed by the level that grants them; the earliest level's one counts.
  const UpgradeRecord* found = nullptr;
  std::int32_t foundLevel = 0;
  // For example, the entries {5: id 2} and {3: id 2} with id 2 pick level 3's record, whatever
  // order the table is walked in.
  for (const auto& [levelIndex, upgrade] : UpgradeTable) {
    if (upgrade.UpgradeId != id || (found && levelIndex >= foundLevel)) continue;
    found = &upgrade;
    foundLevel = levelIndex;
  }
  if (found) ApplyUpgradeName(found->Name, *this);
}

void CGameField::SetupPlates(AnimationPtr layout) {
  CGameFieldBase::SetupPlates(std::move(layout));
}

void CGameField::BuildHUD(AnimationPtr hudRoot, GF::THolder<GF::IScreen> screen) {
  CGameFieldBase::BuildHUD(std::move(hudRoot), std::move(screen));
  m_receptPanel.SetField(GF::THolder<CGameFieldBase>(this));
}

// Asks the selected order for its next item; advance is passed through. It resolves that item's
// catalogue name and returns the first available device with that shown name. A null order, a
// missing recipe, an index out of range or an unknown name all give null.
GF::THolder<CCookObject> CGameField::FindNextNeededObject(bool advance) {
  const GF::THolder<CZacaz> order = m_receptPanel.GetSelectedOrder();
  if (!order || !order->GetRecipe()) return {};
  const int item = order->GetNextItem(advance, false);
  const std::vector<RecipeItem>& items = order->GetRecipe()->Items;
  if (item < 0 || static_cast<std::size_t>(item) >= items.size()) return {};
  const std::wstring* name = WideNameOf(items[static_cast<std::size_t>(item)].ObjectName);
  if (!name) return {};
  for (const GF::THolder<CCookObject>& device : m_cookObjects)
    if (IsAvailable(*device) && device->GetDescription().WideName == *name) return device;
  return {};
}

GF::THolder<CCookObject> CGameField::ObjectAt(const GF::TPoint<float>& point) const {
  // The point is cut to whole pixels. The first device in creation order whose hit test passes
  // wins.
  const GF::TPoint<int> at{static_cast<int>(point.x), static_cast<int>(point.y)};
  for (const GF::THolder<CCookObject>& device : m_cookObjects)
    if (HitTestObject(at, *device, false)) return device;
  return {};
}

void CGameField::RemoveDevices() {
  // The animations are taken off their parent before the holders are dropped, so no old device
  // stays drawn in the scene.
  for (const GF::THolder<CCookObject>& device : m_cookObjects)
    if (const AnimationPtr animation = device->HolderGetCast()) animation->RemoveFromParent();
  m_cookObjects.clear();
}

// Clears the per-level timers, flags, order bits, panel, pending objects, cook and devices, so the
// next LoadLevel builds them again.
void CGameField::Reset() {
  CGameFieldBase::Reset();
  m_idleTimer = 0.0f;
  m_arrivalTimer = 0.0f;
  m_nextOrderRecord = 0;
  m_closed = false;
  m_clockBlinking = false;
  m_orderBits.clear();
  m_hintCharge = 0.0f;
  m_receptPanel.Clear();
  m_pending.clear();
  m_pers.Reset();
  RemoveDevices();
}

// ---- The frame ----------------------------------------------------------------------------

void CGameField::Update(const float& dt) {
  // The base update runs even after a failed load. Everything after it needs m_levelDesc.
  CGameFieldBase::Update(dt);
  if (!m_levelDesc) return;
  m_receptPanel.Update(dt);
  (this->*m_routine)(dt);
  if (m_pers) m_pers->Update(dt);
}

// The panel is updated with the patience drain set to zero and then restored, so effects move
// while no order loses patience.
void CGameField::UpdateEffectsOnly(const float& dt) {
  CGameFieldBase::UpdateEffectsOnly(dt);
  const float drain = std::exchange(PatienceDrainFactor, 0.0f);
  m_receptPanel.Update(dt);
  PatienceDrainFactor = drain;
}

void CGameField::SetPause(bool paused) {
  CGameFieldBase::SetPause(paused);
  if (m_pers) m_pers->SetPaused(paused);
  // The plate's active flag follows the pause only while its animation is running. A stopped plate
  // keeps its flag.
  if (m_plate && !m_plate->IsStopped()) m_plate->SetActive(!paused);
  // A balloon kept by OnHoverEnd is taken down on any pause change.
  if (m_hoverShown) {
    m_hoverShown = false;
    ShowSpeechBalloon(L"", {}, *this);
  }
}

// Queues the intro in order: the last-stage window if any, the new device's introduction, the
// devices appearing, the plate's show and the clock if the level is timed. Then come the
// count-down, the first customer and a short wait. UpdateIntro waits for this chain to finish.
void CGameField::StartLevel() {
  SetIntroDone(false);
  PlayerProfile& profile = CurrentProfile();
  LevelRecord& record = profile.LevelRecords[m_levelKey];
  // A BestPlace of 0 marks a level not yet passed. The bonus result is taken from the profile and
  // zeroed, and it is stored in Number1 when nonzero. Otherwise the earlier Number1 is reused. For
  // example, a bonus of 40 starts the level at 40, and a later retry with no bonus starts at 40
  // again.
  if (record.BestPlace == 0) {
    // A score carried over from a bonus level counts toward a level not yet passed.
    m_score = std::exchange(profile.Floats[ProfileFloat::BonusResult], 0.0f);
    if (m_score != 0.0f)
      record.Number1 = m_score;
    else
      m_score = record.Number1;
    profile.Floats[ProfileFloat::LevelPoints] = m_score;
    if (m_score != 0.0f) m_standings.SetScore(CStandingsPanel::kPlayerId, m_score);
  }
  if (m_levelKey == kLastStageLevel) ShowLastStageHint();
  if (m_newDevice && m_oldDevice) IntroduceNewDevice();
  Append(MakeShowObjectAction(m_cookObjects, IntroTimings * kShowDevicesTimings));
  Append(MakeAnimationWaitAction(m_plate, "_show", 0, false));
  if (m_levelDesc->LevelTime != 0.0f)
    Append(MakeAnimationWaitAction(m_clockPanel, "_work", 0, false));
  AppendCountDown(kCountDownAt);
  Append(MakeExecuteAction(GF::MakeDelegate(this, &CGameField::AddNextCustomer)));
  Append(MakeWaitAction(kFirstCustomerWait));
  m_routine = &CGameField::UpdateIntro;
  // No order loses patience before the count-down is over.
  m_savedPatienceFactor = std::exchange(PatienceDrainFactor, 0.0f);
}

void CGameField::UpdateIntro(const float&) {
  // Until the queued intro chain is gone, nothing else of the level runs.
  if (GetTail()) return;
  // Puts back the patience drain that StartLevel saved and zeroed.
  PatienceDrainFactor = m_savedPatienceFactor;
  SetIntroDone(true);
  InGameTips.Fire(TipId::IntroEnded);
  if (!m_levelDesc->BonusEntries.empty()) InGameTips.Fire(TipId::BonusLevel);
  m_routine = &CGameField::UpdatePlaying;
}

void CGameField::UpdatePlaying(const float& dt) {
  GF::CMouse& mouse = *GF::HGENS::GetMouse();
  const GF::TPoint<float> at{static_cast<float>(mouse.x), static_cast<float>(mouse.y)};
  const GF::THolder<CZacaz> selected = m_receptPanel.GetSelectedOrder();
  // The plate's effect runs only while the selected order is complete and the plate's own
  // animation has stopped.
  if (selected && selected->IsComplete() && m_plate && m_plate->IsStopped()) ShowPlateEffect(dt);
  // The click flag is consumed, so each click is handled exactly once.
  if (std::exchange(mouse.click, false)) HandleClick(at);
  // A click may have ended the level.
  if (m_stopped) return;
  UpdateLevelTime(dt);
  UpdateDelayedObjects(dt);
  UpdateHintCharge(dt);
  UpdateDeviceHighlight(dt);
  m_turnir.Update(dt);
}

void CGameField::UpdateClosing(const float&) {
  // After EndLevel this is the only routine, so clicks and the clock are no longer processed.
  UpdateBonusClosing();
}

// ---- Clicks -------------------------------------------------------------------------------

void CGameField::HandleClick(const GF::TPoint<float>& at) {
  InGameTips.HideTip();
  const GF::THolder<CZacaz> hit = m_receptPanel.HitTest(at);
  const GF::THolder<CZacaz> selected = m_receptPanel.GetSelectedOrder();
  // While the panel slides, a click on another card does not switch orders and falls through to
  // the checks below.
  if (hit && hit != selected && !m_receptPanel.IsSliding()) {
    if (m_plate && m_plate->IsStopped()) m_plate->Play("_swich", 0, false);
    PlaySoundById(kSelectSound);
    m_receptPanel.SelectOrder(hit);
    m_idleTimer = 0.0f;
    return;
  }
  // Serving through the selected card does not return, so the same click still goes through the
  // plate and later checks.
  if (hit && hit == selected && selected->IsComplete()) OnOrderServed(selected);
  GF::TRect<int> plate;
  if (m_plate) m_plate->GetBoundingRect(plate);
  // The plate's bounds are inclusive on all four sides.
  if (m_plate && plate.left <= at.x && at.x <= plate.right && plate.top <= at.y &&
      at.y <= plate.bottom) {
    // A plate click with no selected order does nothing.
    if (!selected) return;
    if (selected->IsComplete())
      OnOrderServed(selected);
    else
      RejectClick(true, false);
    return;
  }
  GF::TRect<int> ring;
  if (m_ring) m_ring->GetBoundingRect(ring);
  // A click inside the ring is swallowed: no device is taken and the cook does not walk.
  if (m_ring && PointInRectF(at, {static_cast<float>(ring.left), static_cast<float>(ring.top),
                                  static_cast<float>(ring.right), static_cast<float>(ring.bottom)}))
    return;
  if (const GF::THolder<CCookObject> device = ObjectAt(at)) {
    OnObjectClicked(device);
    return;
  }
  const GF::TPoint<float> cell = FloorPointToCell(KitchenFloor, at);
  // Any other point becomes a floor cell, and the cook walks there only if it is a walk target.
  if (m_pers && IsWalkTarget(cell)) Append(MakePersMoveAction(m_pers, cell.x, cell.y));
}

// A hidden or inactive device refuses the click as busy only if it is a working device; others
// ignore it. Without a selected order nothing happens. An item is looked up by object first, then,
// for working devices, by device. On a match the item is marked delivered and the device
// deactivated. The cook walks over if it can, then the pickup is queued.
void CGameField::OnObjectClicked(GF::THolder<CCookObject> device) {
  const GF::THolder<CZacaz> order = m_receptPanel.GetSelectedOrder();
  const ObjectDescription& description = device->GetDescription();
  const bool working = description.WorkFlag != 0;
  if (!device->IsShown() || !device->IsActive()) {
    if (working) RejectClick(true, true);
    return;
  }
  if (!order) return;
  int item = order->FindItemForObject(description.Key);
  if (item < 0 && working) item = order->FindItemForDevice(description.Key);
  if (item < 0) {
    // CanUseObject decides whether the refusal's tip says "not in the order" or a plain refusal.
    RejectClick(order->CanUseObject(description), false);
    return;
  }
  order->SetItemDelivered(item);
  device->SetActive(false);
  if (m_pers && m_pers->CanMove()) {
    // Only the mixer has the cook stand two cells to its left; every other device uses the cell
    // straight in front.
    const float across = description.Key == "Devices.mixer" ? kMixerStepAside : 0.0f;
    const GF::TPoint<float> cell = CellBefore(*device, across);
    Append(MakePersMoveAction(m_pers, cell.x, cell.y));
  }
  Append(MakeGetObjectAction(device, order, item));
  InGameTips.Fire(TipId::ObjectClicked);
}

// Starts from the device's position and moves down by half the cook's sprite height, scaled by the
// floor's depth there. It converts that to a cell and shifts it by across cells. With height 200
// and scale 0.5 the point lies 50 px below the device. Without a cook the offset is 0.
GF::TPoint<float> CGameField::CellBefore(const CCookObject& device, float across) const {
  const AnimationPtr animation = device.HolderGetCast();
  const GF::TPoint<float> p = animation ? animation->GetPosition() : GF::TPoint<float>{};
  const float scale = FloorDepthScale(KitchenFloor, p);
  const float height = m_pers ? m_pers->GetSpriteHeight() : 0.0f;
  GF::TPoint<float> cell = FloorPointToCell(KitchenFloor, {p.x, p.y + 0.5f * scale * height});
  cell.x += across;
  return cell;
}

void CGameField::RejectClick(bool itemInOrder, bool deviceBusy) {
  // The tip and the shrug happen only when no action is queued, so repeated clicks do not stack
  // shrugs. The refusal sound plays every time.
  if (!GetTail()) {
    // An item outside the order takes precedence. Otherwise a busy device gives DeviceBusy, and
    // anything else gives ClickRefused.
    InGameTips.Fire(!itemInOrder ? TipId::NotInOrder
                    : deviceBusy ? TipId::DeviceBusy
                                 : TipId::ClickRefused);
    Append(MakeWaitPersAction(kShrugTime, m_pers, CPers::kCancel));
  }
  PlaySoundById(kRefusedSound);
}

void CGameField::AddDelayedObject(GF::THolder<CCookObject> device) {
  // The device is hidden at once and comes back after PendingItemDelay.
  device->SetShown(false);
  m_pending.push_back({0.0f, std::move(device)});
}

void CGameField::UpdateDelayedObjects(const float& dt) {
  if (m_pending.empty()) return;
  std::vector<GF::THolder<CCookObject>> back;
  // Every entry ages by dt, and those that reach the delay are removed and shown together by one
  // action. With a delay of 1000, entries at 900 and 100 and a dt of 150, the first appears
  // (1050). The second stays at 250.
  std::erase_if(m_pending, [&](PendingEntry& entry) {
    entry.elapsed += dt;
    if (entry.elapsed < PendingItemDelay) return false;
    back.push_back(entry.device);
    return true;
  });
  if (!back.empty()) Run(MakeShowObjectAction(std::move(back), IntroTimings));
}

// ---- The level clock and the customers -------------------------------------------------

void CGameField::UpdateLevelTime(const float& dt) {
  // The idle timer counts only while nothing is queued. Any queued action resets it, so reminders
  // follow real idleness.
  m_idleTimer = GetTail() ? 0.0f : m_idleTimer + dt;
  if (m_idleTimer >= DeliveryReminderInterval && !m_receptPanel.GetOrders().empty()) {
    RemindDelivery();
    m_idleTimer = 0.0f;
  }
  // While freeze time remains, it is spent in place of level time. Level time runs scaled by
  // GameSpeedFactor, so the speed key shortens the level.
  if (m_freezeTime > 0.0f)
    m_freezeTime -= dt;
  else
    m_levelTime += dt * GameSpeedFactor;
  // A level without a time limit never closes: its special orders end it.
  const float limit = m_levelDesc->LevelTime;
  // A worked case: a limit of 60000 at a level time of 45000 gives 0.75, which drives the clock.
  const float f = limit == 0.0f ? 0.0f : std::min(m_levelTime / limit, 1.0f);
  ShowLevelClock(f, dt, m_freezeTime <= 0.0f, m_clockBlinking, m_tickTimer);
  // Once time is up the restaurant closes once. The level ends only when the queue is empty, the
  // panel is still, nothing is flying and any last-stage window has stopped. Until then each frame
  // returns here and no new customer comes.
  if (f >= 1.0f) {
    if (!m_closed) CloseRestaurant();
    if (m_receptPanel.GetOrders().empty() && !m_receptPanel.IsSliding() &&
        GetFlyObjects().empty() && (!m_lastStageHint || m_lastStageHint->IsStopped())) {
      CurrentProfile().Floats[ProfileFloat::CurrentPlace] =
          static_cast<float>(m_standings.GetPlayerPlace());
      EndLevel();
    }
    return;
  }
  // In the first level the next customer waits for an empty queue.
  if (m_levelKey != "stage1_1") m_arrivalTimer += dt;
  // A customer joins when the queue is empty or the arrival interval has passed. AddNextCustomer
  // resets the arrival timer.
  if (m_receptPanel.GetOrders().empty() ||
      m_arrivalTimer > static_cast<float>(CustomerArrivalInterval))
    AddNextCustomer();
}

void CGameField::CloseRestaurant() {
  PlaySoundById(kClosingSound);
  // The panel is told it is closing, and m_closed keeps this from running again on later frames.
  m_receptPanel.SetClosing(true);
  m_closed = true;
  if (m_clockPanel) m_clockPanel->Play("_closed", 0, false);
  ShowWallClockNight(m_wallClock);
  if (m_clockSegment) m_clockSegment->Play("_idle", 0, false);
  InGameTips.Fire(TipId::RestaurantClosing);
}

void CGameField::RemindDelivery() {
  // Any hover balloon kept open comes down before a reminder.
  if (m_hoverShown) {
    m_hoverShown = false;
    ShowSpeechBalloon(L"", {}, *this);
  }
  const GF::THolder<CZacaz> selected = m_receptPanel.GetSelectedOrder();
  if (!selected) return;
  const bool complete = selected->IsComplete();
  const bool waiting = m_receptPanel.GetOrders().size() > 1;
  // With a single order that is already complete or being worked, no reminder fires.
  if (!waiting && (complete || selected->IsWorking())) return;
  // The event still pending (one whose own tips were used up) picks the reminder's text.
  InGameTips.Trigger(false);
}

// Walks the order ring from m_nextOrderRecord, wrapping at the end, and checks the queue's
// capacity at every step. A normal record joins the panel and ends the call. A special one is
// placed through AddOrder, the capacity drops to two and the loop goes on. For example, records
// (S, S, N) on an empty queue place two specials, then stop at the capacity. With no records
// nothing happens.
void CGameField::AddNextCustomer() {
  m_arrivalTimer = 0.0f;
  const int count = static_cast<int>(m_orderRecords.size());
  // A special record lets the next one join at once; one pass over the ring at most, so a
  // ring of special records taken already ends.
  for (int pass = 0; pass < count; ++pass) {
    if (m_nextOrderRecord >= count) m_nextOrderRecord = 0;
    if (m_receptPanel.GetOrders().size() >= static_cast<std::size_t>(m_queueCapacity)) return;
    const LevelOrderRecord& record = m_orderRecords[static_cast<std::size_t>(m_nextOrderRecord++)];
    if (!OrderKind::IsSpecial(record.OrderType)) {
      m_receptPanel.AddOrder(record);
      return;
    }
    AddOrder(record.OrderType);
    m_queueCapacity = kSpecialCapacity;
  }
}

int CGameField::FindFreeOrderRecord(int type) {
  // The taken-flags grow to the record count, with the new flags false. The first untaken record
  // of the type is returned, or -1.
  m_orderBits.resize(m_orderRecords.size(), false);
  for (std::size_t i = 0; i < m_orderRecords.size(); ++i)
    if (!m_orderBits[i] && m_orderRecords[i].OrderType == type) return static_cast<int>(i);
  return -1;
}

bool CGameField::AddOrder(int type) {
  const int i = FindFreeOrderRecord(type);
  if (i < 0) return false;
  // The record is marked taken before the panel is asked, so a record that makes no order is never
  // tried again.
  m_orderBits[static_cast<std::size_t>(i)] = true;
  const GF::THolder<CZacaz> order =
      m_receptPanel.AddOrder(m_orderRecords[static_cast<std::size_t>(i)]);
  // A record without a recipe makes no order, and nothing may cook an empty one.
  if (!order) return false;
  // A rival's special order is cooked by the AI action rather than by the player.
  if (type == OrderKind::RivalSpecial) Run(MakeReceptAIAction(order));
  return true;
}

// ---- Serving and the end ------------------------------------------------------------------

void CGameField::OnOrderServed(GF::THolder<CZacaz> order) {
  // Orders served after the level has ended are ignored.
  if (m_stopped) return;
  CGameFieldBase::OnOrderServed(order);
  // With the timer already at the period, the plate's next effect passes its threshold on the very
  // first frame it runs.
  m_plateEffectTimer = ServedOrderBonusTime;
  CurrentProfile().Floats[ProfileFloat::OrdersServed] += 1.0f;
  order->SetWorking(true, 100, "", 0.0f);
  const GF::TPoint<std::int32_t> serving = m_levelDesc->ServingCell;
  // The cook walks to the serving cell first, and the order is shown after the walk.
  Append(MakePersMoveAction(m_pers, static_cast<float>(serving.x), static_cast<float>(serving.y)));
  Append(MakeShowZacazAction(order));
  const int type = order->GetType();
  // The duel ends when the served special was the last untaken record of its kind. The player's
  // kind means the player won; the rival's kind means the rival won.
  if (type == OrderKind::PlayerSpecial && FindFreeOrderRecord(OrderKind::PlayerSpecial) == -1)
    EndDuel(order, DuelPlace::PlayerWon);
  else if (type == OrderKind::RivalSpecial && FindFreeOrderRecord(OrderKind::RivalSpecial) == -1)
    EndDuel(order, DuelPlace::RivalWon);
}

void CGameField::EndDuel(const GF::THolder<CZacaz>& order, float result) {
  const std::list<GF::THolder<CZacaz>>& orders = m_receptPanel.GetOrders();
  // With exactly two orders queued, the other side's order gets the failed-dish animation. With
  // any other count no dish is shown.
  if (orders.size() == 2) {
    // The player's orders stand first, so the other order is at the far end.
    const GF::THolder<CZacaz>& other =
        order->GetType() == OrderKind::PlayerSpecial ? orders.back() : orders.front();
    if (const AnimationPtr dish = CreateInLevelLayer("interfaces.failed_recept")) {
      dish->Play("all", 0, false);
      other->ShowDish(dish, false);
    }
  }
  PlayerProfile& profile = CurrentProfile();
  // The duel's result is stored as the place, and BannerOf turns it into banner 1 or 4.
  profile.Floats[ProfileFloat::CurrentPlace] = result;
  Append(MakeWaitAction(kDuelEndWait));
  EndLevel();
  // A won duel replaces every stored score with the player's fixed points; a lost one leaves the
  // scores and sets the level points to 0.
  if (result == DuelPlace::PlayerWon) {
    std::map<std::int32_t, float>& scores = profile.LevelRecords[m_levelKey].Scores;
    scores.clear();
    scores[CStandingsPanel::kPlayerId] = kDuelWinPoints;
    profile.Floats[ProfileFloat::LevelPoints] = kDuelWinPoints;
  } else {
    profile.Floats[ProfileFloat::LevelPoints] = 0.0f;
  }
}

void CGameField::OnDelivery() {
  const GF::THolder<CZacaz> selected = m_receptPanel.GetSelectedOrder();
  if (selected && selected->IsComplete()) OnOrderServed(selected);
}

void CGameField::OnOrderExpired(RecipeRecord) {
  PlaySoundByName("ou");
}

void CGameField::CreateBonus(const BonusDescription& record, AnimationPtr icon,
                             GF::THolder<CZacaz> order) {
  // A rival's special order never gets a bonus; all others go through the base class.
  if (order && order->GetType() == OrderKind::RivalSpecial) return;
  CGameFieldBase::CreateBonus(record, std::move(icon), std::move(order));
}

void CGameField::EndLevel() {
  // m_stopped lets this run once, even though the clock, duels, clicks and cheats can each call
  // it.
  if (m_stopped) return;
  m_stopped = true;
  m_turnir.Stop();
  StopMusic();
  ShowSpeechBalloon(L"", {}, *this);
  // The level's tips end with it, a follow-up too: none stands under its end banner.
  InGameTips.HideAll();
  PlayerProfile& profile = CurrentProfile();
  LevelRecord& record = profile.LevelRecords[m_levelKey];
  const float score = m_standings.GetScore(CStandingsPanel::kPlayerId);
  const auto stored = record.Scores.find(CStandingsPanel::kPlayerId);
  // Scores are stored only when the player beats the stored score, and then every rival's score is
  // stored along with it, cut to whole points. For example, a stored 120 and a new 150.7 store 150
  // and the rivals' current scores.
  if (score > (stored == record.Scores.end() ? 0.0f : stored->second)) {
    record.Scores.clear();
    for (const LevelRival& rival : m_levelDesc->Rivals)
      record.Scores[rival.CompetitorId] = std::trunc(m_standings.GetScore(rival.CompetitorId));
    record.Scores[CStandingsPanel::kPlayerId] = std::trunc(score);
  }
  UpdateLevelProgress();
  record.Number2 = m_levelTime;
  // From here on Update runs only the closing routine.
  m_routine = &CGameField::UpdateClosing;
  const float result = profile.Floats[ProfileFloat::CurrentPlace];
  LogEnd(m_levelKey, static_cast<int>(result),
         static_cast<int>(profile.Floats[ProfileFloat::LevelPoints]),
         static_cast<int>(profile.Floats[ProfileFloat::OrdersServed]));
  if (const int banner = BannerOf(result, profile.Floats[ProfileFloat::LastLevelOutcome]))
    ShowLevelCompleteBanner(*this, banner);
}

// ---- Hints, effects and the developer keys ------------------------------------------------

void CGameField::UpdateHintCharge(const float& dt) {
  // The charge grows by every frame's dt. The bar shows its fraction of HintChargeThreshold,
  // clamped at 1.
  m_hintCharge += dt;
  float ratio = m_hintCharge / HintChargeThreshold;
  if (ratio >= 1.0f) {
    // The tip and particles fire only when the button goes from disabled to enabled, not on every
    // charged frame.
    if (m_hintButton && !m_hintButton->IsEnabled()) {
      InGameTips.Fire(TipId::HintCharged);
      ShowHintIconParticles();
    }
    if (m_hintButton) m_hintButton->SetEnabled(true);
    ratio = 1.0f;
  } else if (m_hintButton) {
    m_hintButton->SetEnabled(false);
  }
  if (m_deliveryBar) m_deliveryBar->SetTime(m_deliveryBarLength * ratio);
  // After HintPointerInterval of idleness, the cook walks to the serving cell, clamped to the last
  // cell. This does not happen if the cook already stands there. The walk resets the idle timer.
  if (m_idleTimer <= HintPointerInterval || !m_pers) return;
  const GF::TPoint<int> serving{std::min(m_levelDesc->ServingCell.x, kLastCell),
                                std::min(m_levelDesc->ServingCell.y, kLastCell)};
  if (m_pers->GetCell() == serving) return;
  m_idleTimer = 0.0f;
  Append(MakePersMoveAction(m_pers, static_cast<float>(serving.x), static_cast<float>(serving.y)));
}

void CGameField::ShowHintIconParticles() {
  if (!m_deliveryBar) return;
  const GF::CObjectProperties& bar = m_deliveryBar->GetProperties();
  // Two particle effects start at the same point, just left of and below the bar's position, ten
  // layers above it.
  for (const char* file : {"Particle\\hint_icon.fgp", "Particle\\hint_icon_2.fgp"}) {
    const GF::THolder<GF::HGENS::CFGParticle> particle =
        GF::HGENS::CFGParticle::Create(file, "particles_2", 1.2f, true);
    particle->SetScene(GetLevelInterfaceLayer());
    particle->SetPosition(bar.x - 5.0f, bar.y + 3.0f);
    particle->SetLayer(m_deliveryBar->GetLayer() + 10);
  }
  PlaySoundById(kHintReadySound);
}

void CGameField::UseHint() {
  // A hint needs a full charge and a running level. The charge is spent only when something gets
  // lit.
  if (m_hintCharge < HintChargeThreshold || m_stopped) return;
  InGameTips.Fire(TipId::HintUsed);
  const GF::THolder<CZacaz> selected = m_receptPanel.GetSelectedOrder();
  if (selected && selected->IsComplete()) {
    // A complete selected order lights the plate; otherwise the next needed device is lit.
    SpendHint();
    Run(MakeLightAnimationAction(m_plate, kSourceLight, kHintLightTime, true, false));
    return;
  }
  const GF::THolder<CCookObject> device = FindNextNeededObject(true);
  if (!device) return;
  SpendHint();
  // A working device is lit without the pulse's swell, and other devices swell by kSourceLight.
  const float swell = device->GetDescription().WorkFlag != 0 ? 0.0f : kSourceLight;
  Run(MakeLightObjectAction(device, swell, kHintLightTime, true, false));
}

void CGameField::SpendHint() {
  m_hintCharge = 0.0f;
  if (m_deliveryBar) m_deliveryBar->SetTime(0.0f);
  PlaySoundById(kHintSound);
}

void CGameField::ShowPlateEffect(const float& dt) {
  InGameTips.Fire(TipId::PlateWaits);
  m_plateEffectTimer += dt;
  // An effect comes once per ServedOrderBonusTime of waiting, and the timer restarts from 0 after
  // each.
  if (m_plateEffectTimer <= ServedOrderBonusTime) return;
  m_plateEffectTimer = 0.0f;
  Engine* engine = hgeCreate(ENGINE_VERSION);
  const int side = engine->RandomInt(1, 4);
  engine->Release();
  // Half the periods show nothing; else a puff right of the plate, or left and mirrored.
  if (side <= 2) return;
  const GF::THolder<GF::HGENS::CFGParticle> fog =
      GF::HGENS::CFGParticle::Create("Particle\\fog_plate.fgp", "particles_3", 0.5f, true);
  const GF::CObjectProperties& plate = m_plate->GetProperties();
  fog->SetScene(GetLevelInterfaceLayer());
  // Side 3 puts the puff 50 px right of the plate. Side 4 puts it 50 px left with its direction
  // turned around.
  fog->SetPosition(plate.x + (side == 3 ? 50.0f : -50.0f), plate.y);
  if (side == 4) fog->SetDirection(-fog->GetDirection());
  fog->SetLayer(m_plate->GetLayer() + 2);
}

namespace {

// Every opaque sprite of the device's animation brightened by `amount` (0 is its own look).
void Brighten(const CCookObject& device, float amount) {
  const AnimationPtr node = device.HolderGetCast();
  if (!node) return;
  const std::uint32_t color = GF::ColorToArgb({amount, amount, amount, 1.0f});
  for (int i = 0; i < node->GetObjectCount(); ++i) {
    const GF::TSmartIPtr<GF::ISprite, GF::kIdSprite> sprite{node->GetDrawable(i)};
    if (sprite && (sprite->GetColor() >> 24) == 0xFF)
      sprite->SetColor(color, BLEND_COLORADD | BLEND_ALPHABLEND);
  }
}

}  // namespace

// Keeps two slots: the device now under the mouse ramps up, and the one left before ramps down. On
// a change, the older fading device is set back to its own look. The current one moves into the
// fading slot with its ramp as it stood. With a ramp of 200, 100 ms of hover gives 0.15. Leaving
// then fades that to 0 over 100 ms.
void CGameField::UpdateDeviceHighlight(const float& dt) {
  const GF::CMouse& mouse = *GF::HGENS::GetMouse();
  GF::THolder<CCookObject> target = ObjectAt({mouse.fx, mouse.fy});
  if (target && !target->IsShown()) target.Reset();
  if (target != m_highlightIn) {
    if (m_highlightOut) Brighten(*m_highlightOut, 0.0f);
    m_highlightOut = m_highlightIn;
    m_highlightOutRamp = m_highlightInRamp;
    m_highlightIn = target;
    m_highlightInRamp = 0.0f;
  }
  if (m_highlightIn) {
    m_highlightInRamp += dt;
    const float q = m_highlightInRamp / HoverHighlightRamp;
    // Past a full ramp the value is only clamped and not applied again, so the device keeps the
    // last brightness set.
    if (q > 1.0f)
      m_highlightInRamp = HoverHighlightRamp;
    else
      Brighten(*m_highlightIn, kHighlight * q);
  }
  if (m_highlightOut) {
    m_highlightOutRamp -= dt;
    const float q = std::max(m_highlightOutRamp / HoverHighlightRamp, 0.0f);
    Brighten(*m_highlightOut, kHighlight * q);
    // Once fully faded, the device leaves the slot, and the next frame touches it no more.
    if (q == 0.0f) m_highlightOut.Reset();
  }
}

void CGameField::OnHoverStart(const GF::TPoint<float>& mouse) {
  // Balloons show only while playing, never for hidden devices, and never while a tip is on
  // screen.
  if (!IsPlaying()) return;
  const GF::THolder<CCookObject> device = ObjectAt(mouse);
  if (!device || !device->IsShown() || InGameTips.m_showing) {
    m_hoverShown = false;
    return;
  }
  // A balloon already standing on this device is kept as it is.
  if (m_balloon && ObjectAt(m_balloon->GetPosition()) == device) return;
  ShowSpeechBalloon(device->GetDescription().WideName, mouse, *this);
}

void CGameField::OnHoverEnd(const GF::TPoint<float>& mouse) {
  const GF::THolder<CCookObject> under = ObjectAt(mouse);
  // If the mouse is still over the device the balloon stands on, the balloon stays. It is marked
  // shown, so a pause or a reminder takes it down later.
  if (m_balloon && under && ObjectAt(m_balloon->GetPosition()) == under) {
    m_hoverShown = true;
    return;
  }
  ShowSpeechBalloon(L"", {}, *this);
}

void CGameField::OnKeyDown(int code) {
  if (!CheatModeEnabled) return;
  PlayerProfile& profile = CurrentProfile();
  switch (code) {
    case kWinKey:
      // The win key does nothing once the level has stopped or while no order is queued.
      if (m_stopped || m_receptPanel.GetOrders().empty()) return;
      // A queue capacity of kSpecialCapacity marks a duel, so the win key records a duel won;
      // otherwise it records first place.
      profile.Floats[ProfileFloat::CurrentPlace] =
          m_queueCapacity == kSpecialCapacity ? DuelPlace::PlayerWon : 1.0f;
      EndLevel();
      CheatCompleteLevel(m_levelKey);
      return;
    case kDressKey:
      // Past the last dress, CreateCook resets the upgrade level to 0, so repeated presses cycle
      // through the dresses.
      profile.Floats[ProfileFloat::StageUpgrade] += 1.0f;
      CreateCook();
      return;
    case kBonusKey:
      CreateNextBonus();
      return;
    case kSpeedKey:
      GameSpeedFactor *= kCheatSpeed;
      PatienceDrainFactor *= kCheatSpeed;
      return;
    default:
      return;
  }
}

void CGameField::CreateNextBonus() {
  // Takes the level's next bonus entry and looks up its kind in BonusTable. Either missing means
  // no bonus. The bonus goes to the selected order, which may be null.
  const LevelBonusEntry* entry = GetNextBonusEntry();
  if (!entry) return;
  const auto found = BonusTable.find(entry->Kind);
  if (found == BonusTable.end()) return;
  const AnimationPtr icon = CreateInLevelLayer(found->second.Name);
  if (icon) icon->Play("_show", 0, false);
  CreateBonus(found->second, icon, m_receptPanel.GetSelectedOrder());
}

void CGameField::IntroduceNewDevice() {
  // The device's text is keyed by its catalogue key behind the module's point.
  const std::string& key = m_newDevice->GetDescription().Key;
  // For example, "Devices.mixer" reads the text under "mixer"; a key with no point is used whole.
  const std::size_t dot = key.find('.');
  const std::wstring text =
      GF::HGENS::GetResources()->GetText(dot == std::string::npos ? key : key.substr(dot + 1));
  // Queues, in order: a wait, the cook's walk to the device, the hint particle on, the crossfade,
  // the particle off and the walk to the serving cell. The hint text is not queued but shown right
  // away.
  Append(MakeWaitAction(kIntroduceWait));
  if (m_pers) {
    const GF::TPoint<float> cell = CellBefore(*m_newDevice, kIntroduceStepAside);
    Append(MakePersMoveAction(m_pers, cell.x, cell.y));
  }
  Append(MakeExecuteAction(GF::MakeDelegate(this, &CGameField::ToggleNewDeviceHint)));
  // The new one fades in once the old one has gone, beside the hint box.
  Append(MakeFaideAnimationAction(m_oldDevice->HolderGetCast(), kCrossFadeTime, true, true))
      ->AddNext(
          MakeFaideAnimationAction(m_newDevice->HolderGetCast(), kCrossFadeTime, false, false));
  ShowHintText(text, kNewDeviceTextAt.x, kNewDeviceTextAt.y);
  Append(MakeExecuteAction(GF::MakeDelegate(this, &CGameField::ToggleNewDeviceHint)));
  const GF::TPoint<std::int32_t> serving = m_levelDesc->ServingCell;
  Append(MakePersMoveAction(m_pers, static_cast<float>(serving.x), static_cast<float>(serving.y)));
}

// Each call flips the hint particle: the first starts an endless one on the new device and the
// second stops it. The two queued calls therefore frame the crossfade.
void CGameField::ToggleNewDeviceHint() {
  if (m_newDeviceParticle) {
    m_newDeviceParticle->Stop();
    m_newDeviceParticle.Reset();
    return;
  }
  PlaySoundById(kHintSound);
  m_newDeviceParticle = GF::HGENS::CFGParticle::Create("Particle\\hint.fgp", "particles_2",
                                                       GF::HGENS::CFGParticle::kEndless, false);
  const AnimationPtr device = m_newDevice ? m_newDevice->HolderGetCast() : nullptr;
  if (device) m_newDeviceParticle->SetPosition(device->GetPosition());
  m_newDeviceParticle->SetLayer(IngredientFlyLayer);
  m_newDeviceParticle->SetScene(GetLevelInterfaceLayer());
}

void CGameField::ShowLastStageHint() {
  // If the window cannot be created, nothing is queued, and UpdateLevelTime treats the missing
  // window as done.
  m_lastStageHint = CreateInLevelLayer("hints.hint_last_stage");
  if (!m_lastStageHint) return;
  // The continue button starts disabled and becomes the thing to press only at part 5.
  if (const AnimationPtr next = GF::HGENS::FindRequiredPart(m_lastStageHint, "_item_continue"))
    next->Play("_disabled", 1, false);
  m_lastStageHint->SetPosition(kLastStageHintAt);
  m_lastStageHint->SetLayer(HudLayerBase + kLastStageHintAboveHud);
  // Parts 1 to 4 each play and then wait for the OK button. Part 5 waits for continue. Part 6 is
  // followed by the manual.
  for (const char* part : {"_part_1", "_part_2", "_part_3", "_part_4"}) {
    Append(MakeAnimationWaitAction(m_lastStageHint, part, 1, false));
    Append(MakeWaitButtonAction("_item_ok", m_lastStageHint));
  }
  Append(MakeAnimationWaitAction(m_lastStageHint, "_part_5", 1, false));
  Append(MakeWaitButtonAction("_item_continue", m_lastStageHint));
  Append(MakeAnimationWaitAction(m_lastStageHint, "_part_6", 1, false));
  Append(MakeExecuteAction(GF::MakeDelegate(this, &CGameFieldBase::ShowManual)));
}

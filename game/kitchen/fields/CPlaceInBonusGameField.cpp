/*
 * Runs the place-in bonus level. LoadLevel makes two objects per device slot: a hidden place and
 * an item placed in the row. m_routine picks each frame's work. It stays in the intro until the
 * queued intro actions are gone, then switches to play, and EndLevel switches it to closing.
 * Presses and releases only act during play: they pick an item up, carry it with the mouse and
 * drop it through TryPlace. FlyItemToPlace counts each filled place and wins the level on the last
 * one; TimeOut and a win both finish in EndLevel.
 */
#include "game/kitchen/fields/CPlaceInBonusGameField.h"

#include <algorithm>
#include <cmath>

#include "framework/core/CKeyset.h"
#include "framework/core/TMethodDelegate.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/screens/ControlParts.h"
#include "game/actions/CAnimationWaitAction.h"
#include "game/actions/CExecuteAction.h"
#include "game/actions/CFlyObject.h"
#include "game/actions/CWaitAction.h"
#include "game/actions/MotionSetters.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/GameData.h"
#include "game/data/ProfileFloat.h"
#include "game/data/SoundId.h"
#include "game/data/SpecialPlace.h"
#include "game/kitchen/LevelInterfaceLayer.h"
#include "game/kitchen/ScreenSize.h"
#include "game/kitchen/cook/CLightObjectAction.h"
#include "game/kitchen/cook/CShowObjectAction.h"

namespace {

using AnimationPtr = CGameFieldBase::AnimationPtr;

// The test is strict: with a place at x 100 the spot is 500, so an item at 519.9 fits and one at
// 520 does not.
constexpr float kFitDistance = 20.0f;   // px on each axis, exclusive
// The test is inclusive: a release exactly 50 px from the press on both axes still counts as a
// click.
constexpr float kDragDistance = 50.0f;  // px on either axis a release must be away to drop
constexpr int kPickedLayer = 110;       // over the interface base, above the row
constexpr int kPlacedLayer = 5;         // just above the room's drawings
constexpr int kRefusedLayer = 3900;
constexpr std::int32_t kMissSound = SoundId::ClickRefused;
constexpr std::int32_t kTimeOutSound = SoundId::TimeUp;
constexpr std::int32_t kPlacedSound = SoundId::BrightChirp;
constexpr float kClosingWait = 3000.0f;      // ms
constexpr float kFirstSlide = 2000.0f;       // ms: long enough for the row to stand in place
constexpr float kShowObjectsTimings = 4.0f;  // intro timings the places' sweep takes
constexpr float kPlacedPulse = 0.5f;         // scale amplitude
constexpr float kPlacedPulseTime = 1000.0f;  // ms

// Reads the mouse afresh on each call, so the hit test and the drag offset of one press use the
// same point.
GF::TPoint<float> MousePoint() {
  const GF::THolder<GF::CMouse> mouse = GF::HGENS::GetMouse();
  return {mouse->fx, mouse->fy};
}

}  // namespace

GF::THolder<CGameFieldBase> CPlaceInBonusGameField::Create() {
  return GF::THolder<CGameFieldBase>(GF::MakeHolder<CPlaceInBonusGameField>());
}

// Releases the panel, the row and both object lists before the base destructor runs.
CPlaceInBonusGameField::~CPlaceInBonusGameField() {
  m_listPanel.Reset();
  m_row = CPlaceInItemRow();
  m_items.clear();
  m_places.clear();
  m_dragged.Reset();
}

// If the base load fails, no objects are made. Otherwise m_places and m_items get one object each
// per slot, in the same order and with the same key.
bool CPlaceInBonusGameField::LoadLevel(const std::string& levelKey) {
  if (!CGameFieldBase::LoadLevel(levelKey)) return false;
  const GF::THolder<GF::IScene> layer = GetLevelInterfaceLayer();
  auto make = [&layer](const DeviceSlot& slot) {
    const ObjectPtr object = CCookObject::Create(slot, layer);
    const AnimationPtr animation = object->HolderGetCast();
    if (animation && object->GetDescription().WorkFlag != 0) animation->Play("_idle", 0, false);
    return object;
  };
  for (const DeviceSlot& slot : m_levelDesc->DeviceSlots) {
    const ObjectPtr place = make(slot);
    place->SetShown(false);
    m_places.push_back(place);
    const ObjectPtr item = make(slot);
    m_items.push_back(item);
    m_row.Add(item);
  }
  return true;
}

void CPlaceInBonusGameField::SetupPlates(AnimationPtr layout) {
  // Without it (logged) the row runs along the screen's bottom.
  m_listPanel = GF::HGENS::FindRequiredPart(layout, "_list");
  CGameFieldBase::SetupPlates(layout);
  m_row.Init(m_listPanel);
  m_row.Relayout();
  // Relayout has just set the slide clock to 0. This single 2000 ms step moves the items from
  // their waiting spot below the screen straight to their slots when half the order slide time is
  // at most 2000 ms; otherwise it moves them 2000/h of the way.
  m_row.Update(kFirstSlide);
}

void CPlaceInBonusGameField::BuildHUD(AnimationPtr hudRoot, GF::THolder<GF::IScreen> screen) {
  CGameFieldBase::BuildHUD(hudRoot, screen);
  if (!hudRoot) return;
  hudRoot->ShowObject("_delivery_progres", false);
  hudRoot->ShowObject("_item_hint", false);
}

// Only the placed count is cleared here; the places, the items and the routine keep their state.
void CPlaceInBonusGameField::Reset() {
  CGameFieldBase::Reset();
  m_placed = 0;
}

CPlaceInBonusGameField::ObjectPtr CPlaceInBonusGameField::FindObjectAt(
    const GF::TPoint<float>& point) const {
  // The point is truncated toward zero for the integer hit test.
  const GF::TPoint<int> at{static_cast<int>(point.x), static_cast<int>(point.y)};
  // PickItem moves each picked item to the end, so scanning backwards makes it win among
  // overlapping items.
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    if ((*it)->IsShown() && (*it)->IsActive() && HitTestObject(at, **it, true)) return *it;
  return nullptr;
}

void CPlaceInBonusGameField::OnKeyDown(int code) {
  if (code != GF::CKeyset::kLeftButton || m_routine != &CPlaceInBonusGameField::UpdatePlaying)
    return;
  // A second press while an item is carried (the click-to-carry case) drops it wherever it stands.
  if (m_dragged) {
    DropItem(m_dragged);
    m_dragged.Reset();
    return;
  }
  const GF::TPoint<float> mouse = MousePoint();
  if (const ObjectPtr item = FindObjectAt(mouse)) PickItem(item, mouse);
}

void CPlaceInBonusGameField::PickItem(const ObjectPtr& item, const GF::TPoint<float>& mouse) {
  m_dragged = item;
  const AnimationPtr animation = item->HolderGetCast();
  const GF::TPoint<float> at = animation->GetPosition();
  // The offset keeps the grab point under the mouse. For an item at (300,500) pressed at (310,520)
  // the offset is (-10,-20), so with the mouse at (410,520) the item stands at (400,500).
  m_dragOffset = {at.x - mouse.x, at.y - mouse.y};
  m_pressPoint = mouse;
  // Hidden and shown again: every property of it is worked out afresh on the next frame.
  item->SetShown(false);
  item->SetShown(true);
  animation->SetLayer(HudLayerBase + kPickedLayer);
  // Last in the list, it is the first the next press finds.
  m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
  m_items.push_back(item);
}

void CPlaceInBonusGameField::OnKeyUp(int code) {
  // A release with nothing carried does nothing.
  if (code != GF::CKeyset::kLeftButton || m_routine != &CPlaceInBonusGameField::UpdatePlaying ||
      !m_dragged)
    return;
  const GF::TPoint<float> mouse = MousePoint();
  // A click without a move keeps the item on the mouse: the next press drops it.
  if (std::fabs(m_pressPoint.x - mouse.x) <= kDragDistance &&
      std::fabs(m_pressPoint.y - mouse.y) <= kDragDistance)
    return;
  DropItem(m_dragged);
  m_dragged.Reset();
}

void CPlaceInBonusGameField::DropItem(ObjectPtr item) {
  const AnimationPtr animation = item->HolderGetCast();
  // On success the item leaves the row and the remaining items close the gap. On failure it is
  // still in the row, and the new relayout glides it back to its slot.
  if (TryPlace(item)) {
    m_row.Remove(item);
    if (animation) animation->SetLayer(kPlacedLayer);
    return;
  }
  PlaySoundById(kMissSound);
  m_row.Relayout();
  if (animation) animation->SetLayer(kRefusedLayer);
}

// The first free place in level order that has the item's key and stands close enough takes the
// item. With two places of the same key, a second item goes to whichever one is still free.
bool CPlaceInBonusGameField::TryPlace(const ObjectPtr& item) {
  const AnimationPtr animation = item->HolderGetCast();
  if (!animation) return false;
  const std::string& name = item->GetDescription().Key;
  const GF::TPoint<float> at = animation->GetPosition();
  for (const ObjectPtr& place : m_places) {
    const AnimationPtr target = place->HolderGetCast();
    // A filled place takes no second item.
    if (!target || !place->IsActive() || place->GetDescription().Key != name) continue;
    const GF::TPoint<float> spot{target->GetPosition().x + static_cast<float>(m_placeOffset),
                                 target->GetPosition().y};
    if (std::fabs(spot.x - at.x) >= kFitDistance || std::fabs(spot.y - at.y) >= kFitDistance)
      continue;
    // The place is marked filled before the flight, so no later drop can claim it.
    place->SetActive(false);
    FlyItemToPlace(item, spot);
    return true;
  }
  return false;
}

void CPlaceInBonusGameField::FlyItemToPlace(const ObjectPtr& item, const GF::TPoint<float>& point) {
  PlaySoundById(kPlacedSound);
  const AnimationPtr animation = item->HolderGetCast();
  // The flight runs from the item's current position to the spot over a third of
  // IngredientFlyTime, with no start delay.
  const GF::THolder<CFlyObject> flight = CreateFlyObject();
  flight->AddTarget(animation);
  flight->SetDuration(IngredientFlyTime / 3.0f);
  flight->m_startDelay = 0.0f;
  SetLineMotion(*flight, animation->GetPosition(), point);
  AddFlyObject(*this, flight);
  // An inactive item is skipped by FindObjectAt, so it can no longer be picked.
  item->SetActive(false);
  Run(MakeLightAnimationAction(animation, kPlacedPulse, kPlacedPulseTime, true, false));
  ++m_placed;
  // With 5 places, the fifth successful placement passes this check and wins.
  if (m_placed < static_cast<int>(m_places.size())) return;
  ShowLevelCompleteBanner(*this, 1);
  CurrentProfile().Floats[ProfileFloat::CurrentPlace] = BonusPlace::Won;
  // DropItem runs while m_dragged still holds the placed item. Clearing it first stops EndLevel
  // from hiding the item that has just flown in.
  m_dragged.Reset();
  EndLevel();
}

void CPlaceInBonusGameField::Update(const float& dt) {
  CGameFieldBase::Update(dt);
  // With no level loaded, no routine runs.
  if (!m_levelDesc) return;
  (this->*m_routine)(dt);
}

void CPlaceInBonusGameField::UpdateIntro(const float&) {
  // Play begins on the first frame on which GetTail() yields nothing.
  if (GetTail()) return;
  m_routine = &CPlaceInBonusGameField::UpdatePlaying;
  // Neither a place to fill nor a clock to run out: nothing would ever end the level.
  if (m_places.empty() && m_levelDesc->LevelTime == 0.0f) TimeOut();
}

void CPlaceInBonusGameField::UpdatePlaying(const float& dt) {
  // The carried item follows the mouse every frame, keeping its grab offset.
  if (m_dragged) {
    const GF::TPoint<float> mouse = MousePoint();
    m_dragged->HolderGetCast()->SetPosition(mouse.x + m_dragOffset.x, mouse.y + m_dragOffset.y);
  }
  UpdateLevelTime(dt);
  m_row.Update(dt);
}

void CPlaceInBonusGameField::UpdateLevelTime(const float& dt) {
  // The level times out once the clock value returned reaches 1.
  if (UpdateBonusLevelClock(dt, m_blinking, m_tickTimer) >= 1.0f) TimeOut();
}

// The result is recorded as timed out. The clock's "_closed" part is queued ahead of EndLevel's
// closing wait, and EndLevel still records the placed count.
void CPlaceInBonusGameField::TimeOut() {
  PlaySoundById(kTimeOutSound);
  CurrentProfile().Floats[ProfileFloat::CurrentPlace] = BonusPlace::TimedOut;
  Append(MakeAnimationWaitAction(m_clockPanel, "_closed", 0, false));
  EndLevel();
}

void CPlaceInBonusGameField::UpdateClosing(const float&) {
  UpdateBonusClosing();
}

// The list panel starts its "_hide" at once. The clock part, the particles with the panel's
// "_show", the places' reveal and the count-down run one after another from the queue.
void CPlaceInBonusGameField::StartLevel() {
  ShowBonusBanner();
  Append(MakeAnimationWaitAction(m_clockPanel, "_work", 0, false));
  if (m_listPanel) m_listPanel->Play("_hide", 0, false);
  ShowHintText(m_levelDesc->HintText, 400.0f, 300.0f);
  if (m_listPanel) {
    Append(MakeExecuteAction(GF::MakeDelegate(this, &CPlaceInBonusGameField::ShowStartParticles)));
    Append(MakeAnimationWaitAction(m_listPanel, "_show", 1, false));
  }
  // The places appear in the left picture behind a sweeping glow before the count-down.
  Append(MakeShowObjectAction(m_places, IntroTimings * kShowObjectsTimings));
  AppendCountDown({kScreenWidth / 2, kScreenHeight / 2});
}

void CPlaceInBonusGameField::ShowStartParticles() {
  ShowBonusParticles(400.0f, 300.0f);
}

// An item still being carried is hidden. BonusResult gets the number of places filled, whether the
// level was won or lost.
void CPlaceInBonusGameField::EndLevel() {
  if (m_dragged && m_dragged->HolderGetCast()) m_dragged->HolderGetCast()->SetVisible(false);
  CurrentProfile().Floats[ProfileFloat::BonusResult] = static_cast<float>(m_placed);
  LogBonusResult();
  PlaySoundByName("restaurant_closed");
  Append(MakeWaitAction(kClosingWait));
  // Leaving UpdatePlaying also makes OnKeyDown and OnKeyUp ignore all input from here on.
  m_routine = &CPlaceInBonusGameField::UpdateClosing;
  ShowWallClockNight(m_wallClock);
}

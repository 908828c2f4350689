/*
 * Runs the progress map's stage carousel. AddStage records each place in a list whose records
 * never move, so m_chosen and m_opening can point into it, and Layout sets them on the ellipse.
 * Each frame Tick steps the flights, then the queued actions, then the current state handler. A
 * click goes Update, TrackPlace, SelectStage, which saves the profile's stage, sets the AlwaysTrue
 * state and zooms the chosen place out. Landing events then chain OnZoomOutDone, Rotate,
 * OnRotateDone, Zoom(true) and OnZoomInDone, whose queued actions end in RestoreHover, giving back
 * hover, clicks and the buttons.
 */
#include "game/screens/map/CStageMapStrategy.h"

#include <cmath>
#include <numbers>

#include "framework/core/CKeyset.h"
#include "framework/core/TMethodDelegate.h"
#include "framework/engine/app/Services.h"
#include "game/actions/CAnimationWaitAction.h"
#include "game/actions/CExecuteAction.h"
#include "game/actions/CPlaySoundAction.h"
#include "game/actions/CWaitAction.h"
#include "game/actions/MotionSetters.h"
#include "game/app/LevelProgress.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/SoundId.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// On the ellipse cos is 0 and sin is -1 here, so a place at this angle stands at (cx, cy - ry),
// the point the zoom-out flies to.
constexpr float kTopAngle = 1.5f * std::numbers::pi_v<float>;
constexpr float kZoomTime = 750.0f;  // ms
constexpr float kRotateTime = 1000.0f;
constexpr float kBounceTime = 500.0f;
constexpr float kZoomSoundDelay = 500.0f;
constexpr float kSettleWait = 500.0f;
constexpr float kOpeningDelay = 1000.0f;
// The chosen place is drawn this many layers higher; every raise is undone by the same shift
// downward before the place leaves the centre.
constexpr int kChosenLayerShift = 50;
constexpr float kSmallScale = 0.5f;
constexpr float kOvershootScale = 1.2f;
constexpr std::int32_t kClickSound = SoundId::Click;
constexpr std::int32_t kZoomSound = SoundId::StageZoom;
// Values fired on the control event: 0 turns the owner's buttons on, 1 turns them off.
constexpr int kButtonsOn = 0, kButtonsOff = 1;

void Play(const GF::IAnimation::AnimationPtr& animation, const char* part) {
  animation->Play(part, 0, false);
}

void ShiftLayer(const GF::IAnimation::AnimationPtr& animation, int by) {
  animation->SetLayer(animation->GetLayer() + by);
}

}  // namespace

// Starts in the hover-and-click state, with the buttons-on value fired.
CStageMapStrategy::CStageMapStrategy() {
  RestoreHover();
}

void CStageMapStrategy::AddStage(const std::string& key, const GF::IAnimation::AnimationPtr& place,
                                 bool unlocked, bool opening) {
  // Keys without a positive stage number and empty place objects are skipped, so they get no
  // record and no index.
  if (GetStageNumber(key) <= 0 || !place) return;
  StagePlace& record = m_places.emplace_back();
  record.key = key;
  record.levels = CLevelMapStrategy::Create();
  record.place = place;
  UpdateHitRect(record);
  record.opening = opening;
  // The index is the list size after the record is added, so the first place gets 1.
  record.index = static_cast<int>(m_places.size());
  record.unlocked = unlocked;
  // Unlocked places that are not opening show "_zoom"; locked and opening places start hidden.
  Play(place, unlocked && !opening ? "_zoom" : "_hide");
  // When several places are opening, the last one added is the one chosen after the layout.
  if (opening) m_opening = &record;
  place->Rewind();
  // Only the first place matching the profile's stage key becomes chosen.
  if (!m_chosen && key == CurrentProfile().StageKey) {
    m_chosen = &record;
    ShiftLayer(place, kChosenLayerShift);
  }
}

void CStageMapStrategy::Layout(float rx, float ry, float step, float cx, float cy) {
  m_radius = {rx, ry};
  m_centre = {cx, cy};
  // The player's stage has no place (its plate is missing): the first place, which the map
  // lays out as the chosen one, stands in, so a choice has a place to fly from.
  if (!m_chosen && !m_places.empty()) {
    m_chosen = &m_places.front();
    ShiftLayer(m_chosen->place, kChosenLayerShift);
  }
  auto it = m_places.begin();
  int i = 0;
  // This is a reference into the profile, so clearing it below means the zoom-in runs once per
  // setting.
  float& zoomIn = CurrentProfile().Floats[ProfileFloat::StageZoomIn];
  // Without StageZoomIn the first place sits in the centre at its own scale and the loop starts
  // from index 1, one step round the ellipse.
  if (zoomIn == 0.0f) {
    if (it != m_places.end()) {
      it->place->Update(0.0f);
      it->place->SetPosition(cx, cy);
      UpdateHitRect(*it);
      it->angle = kTopAngle;
      ++it;
      i = 1;
    }
  } else {
    zoomIn = 0.0f;
  }
  for (; it != m_places.end(); ++it, ++i) {
    // For example, with step pi/3 the place at i = 2 stands at 1.5 pi + 2 pi/3.
    const float angle = static_cast<float>(i) * step + kTopAngle;
    it->place->Update(0.0f);
    it->place->SetPosition(cx + std::cos(angle) * rx, cy + std::sin(angle) * ry);
    it->place->SetScale(kSmallScale, kSmallScale);
    UpdateHitRect(*it);
    it->angle = angle;
    // Only with StageZoomIn set does the first place reach this point: it is placed on the top of
    // the ellipse at half size, then the chosen place's zoom-in starts with the buttons off.
    if (it != m_places.begin()) continue;
    Play(it->place, "_show");
    ShiftLayer(it->place, -kChosenLayerShift);
    Zoom(true);
    m_controlEvent.Fire(kButtonsOff);
  }
  if (!m_opening) return;
  // The wait lets the screen settle; Update holds hover still while this queue is not empty.
  m_actions.Append(MakeWaitAction(kOpeningDelay));
  m_actions.Append(MakeExecuteAction(GF::MakeDelegate(this, &CStageMapStrategy::SelectOpening)));
  m_controlEvent.Fire(kButtonsOff);
}

bool CStageMapStrategy::Tick(float dt) {
  UpdateFlyObjects(m_flights, dt);
  m_actions.Update(dt);
  // A null state handler counts as success.
  return m_state ? (this->*m_state)(dt) : true;
}

GF::THolder<CLevelMapStrategy> CStageMapStrategy::GetLevelStrategy(const std::string& key) const {
  for (const StagePlace& place : m_places)
    if (place.key == key) return place.levels;
  return {};
}

GF::IAnimation::AnimationPtr CStageMapStrategy::GetPlaceObject(const std::string& key) const {
  for (const StagePlace& place : m_places)
    if (place.key == key) return place.place;
  return {};
}

bool CStageMapStrategy::HitTest(const GF::TRect<int>& rect, int x, int y) {
  // The middle is found by integer division, and the rectangle's height is ignored. Worked
  // example: left 100 and right 200 give middle 150 and radius 50; a point 49 across is in, one
  // exactly 50 across is out.
  const int middleX = (rect.left + rect.right) / 2;
  const int middleY = (rect.top + rect.bottom) / 2;
  const float r = static_cast<float>(rect.right - rect.left) * 0.5f;
  const auto dx = static_cast<float>(x - middleX);
  const auto dy = static_cast<float>(y - middleY);
  return r * r > dx * dx + dy * dy;
}

float CStageMapStrategy::TurnAngle(int oldIndex, int newIndex, int count, float centreX,
                                   const GF::TRect<int>& newRect) {
  const float step = kTwoPi / static_cast<float>(count);
  // Adding k steps to every angle moves the new place onto the old place's angle. With count 4,
  // old 3 and new 1 give k = 2; old 1 and new 3 give 4 + 1 - 3 = 2. Equal indexes give k = 0.
  const int k = newIndex <= oldIndex ? oldIndex - newIndex : count + oldIndex - newIndex;
  float delta = static_cast<float>(k) * step;
  // When the new place lies right of centreX, taking off 2 pi reaches the same end angle by
  // turning the other way.
  if (centreX < static_cast<float>((newRect.left + newRect.right) / 2)) delta -= kTwoPi;
  return delta;
}

bool CStageMapStrategy::Update(float dt) {
  // A replay request from the chosen stage's levels ends the frame before hover is tracked.
  if (!StepChosenLevels(dt)) return false;
  // An "_enter" or "_live" still playing holds the carousel still.
  if (m_actions.GetTail()) return true;
  const GF::THolder<GF::CMouse> mouse = GF::HGENS::GetMouse();
  for (StagePlace& place : m_places) {
    // Locked places and the chosen one never react to hover or clicks; the loop stops at the first
    // click that makes a choice.
    if (!place.unlocked || &place == m_chosen) continue;
    if (TrackPlace(place, mouse->x, mouse->y)) break;
  }
  return true;
}

bool CStageMapStrategy::StepChosenLevels(float dt) {
  if (!m_chosen) return true;
  CLevelMapStrategy& levels = *m_chosen->levels;
  // The level strategy is started lazily, on the first frame it is stepped.
  if (!levels.IsStarted()) levels.Start();
  UpdateFlyObjects(levels, dt);
  levels.Update(dt);
  // The request is checked before the level state handler runs, so that handler does not run on
  // the frame of the request.
  if (levels.IsReplayRequested()) return false;
  return levels.RunStateHandler(dt);
}

bool CStageMapStrategy::TrackPlace(StagePlace& place, int x, int y) {
  const GF::THolder<GF::CKeyset> keys = GF::HGENS::GetKeyset();
  if (!place.hover && HitTest(place.rect, x, y)) {
    place.hover = true;
    m_actions.Append(MakeAnimationWaitAction(place.place, "_enter", 0, false));
    keys->SetDown(GF::CKeyset::kLeftButton, false);  // a click as the cursor enters is dropped
  }
  if (!place.hover) return false;
  if (!HitTest(place.rect, x, y)) {
    place.hover = false;
    m_actions.Append(MakeAnimationWaitAction(place.place, "_live", 0, false));
  }
  // Read even as the cursor leaves: a click of that frame still chooses the place.
  if (!keys->Consume(GF::CKeyset::kLeftButton)) return false;
  PlaySoundById(kClickSound);
  // Played at once rather than queued, since SelectStage starts the zoom straight away.
  Play(place.place, "_live");
  place.hover = false;
  SelectStage(place.key);
  return true;
}

void CStageMapStrategy::SelectStage(const std::string& key) {
  PlayerProfile& profile = CurrentProfile();
  profile.StageKey = key;
  // SelectStage stores the new key and saves the profile before any animation runs, so the later
  // steps read the new stage from the profile.
  profile.Floats[ProfileFloat::StageToOpen] = 0.0f;
  SyncStageUpgrade(false);
  SaveProfiles();
  // While AlwaysTrue is the state, Update does not run, so hover and clicks are ignored for the
  // whole zoom, turn and zoom chain.
  m_state = &CStageMapStrategy::AlwaysTrue;
  if (m_chosen) m_chosen->levels->SetRibbonsHidden(true);
  Zoom(false);
  m_controlEvent.Fire(kButtonsOff);
}

void CStageMapStrategy::Zoom(bool in) {
  // With no chosen place nothing flies and no landing event arrives to continue the chain.
  if (!m_chosen) return;
  const GF::IAnimation::AnimationPtr& place = m_chosen->place;
  const GF::THolder<CFlyObject> flight = CreateFlyObject();
  flight->AddTarget(place);
  flight->SetDuration(kZoomTime);
  if (in) {
    // The zoom-in runs for 750 ms from the place's current position to the centre, with scale 0.5
    // growing to the 1.2 overshoot; the zoom sound is queued to play 500 ms in.
    SetLineMotion2(*flight, place->GetPosition(), m_centre);
    flight->m_landedEvent.Subscribe(GF::MakeDelegate(this, &CStageMapStrategy::OnZoomInDone));
    m_zoomFlight = flight;
    SetLineMotion3(*flight, kSmallScale, kOvershootScale);
    m_actions.Append(MakeWaitAction(kZoomSoundDelay));
    m_actions.Append(MakePlaySoundActionById(kZoomSound));
  } else {
    // The zoom-out flies from the centre to the top of the ellipse, with scale 1 shrinking to 0.5,
    // and drops the layer raise as it leaves.
    SetLineMotion2(*flight, m_centre, {m_centre.x, m_centre.y - m_radius.y});
    flight->m_landedEvent.Subscribe(GF::MakeDelegate(this, &CStageMapStrategy::OnZoomOutDone));
    SetLineMotion3(*flight, 1.0f, kSmallScale);
    ShiftLayer(place, -kChosenLayerShift);
  }
  AddFlyObject(m_flights, flight);
}

void CStageMapStrategy::OnZoomOutDone(GF::THolder<CFlyObject>) {
  StagePlace* next = Find(CurrentProfile().StageKey);
  StagePlace* old = m_chosen;
  // If the profile's stage has no place, or nothing is chosen, the turn does not start.
  if (!next || !old) return;
  const float delta =
      TurnAngle(old->index, next->index, static_cast<int>(m_places.size()), m_centre.x, next->rect);
  old->place->SetScale(kSmallScale, kSmallScale);
  // m_chosen is switched before the turn, so OnRotateDone and the zoom-in act on the new place.
  m_chosen = next;
  Rotate(delta);
}

void CStageMapStrategy::Rotate(float delta) {
  // One place has nowhere to turn: without a flight no all-landed event would end the turn.
  if (m_places.size() <= 1) {
    OnRotateDone();
    return;
  }
  for (StagePlace& place : m_places) {
    const GF::THolder<CFlyObject> flight = CreateFlyObject();
    flight->AddTarget(place.place);
    flight->SetDuration(kRotateTime);
    SetCircleMotion2(*flight, m_centre, m_radius.x, m_radius.y, place.angle, place.angle + delta);
    AddFlyObject(m_flights, flight);
    // Angles are updated at once, so they hold the end positions while the flights are still
    // running.
    place.angle += delta;
  }
  m_flights.GetAllLandedEvent().Subscribe(GF::MakeDelegate(this, &CStageMapStrategy::OnRotateDone));
}

void CStageMapStrategy::OnRotateDone() {
  // Unsubscribing first keeps later landings, such as the zoom-in and the bounce, from running the
  // turn's end again.
  m_flights.GetAllLandedEvent().RemoveDelegate(
      GF::MakeDelegate(this, &CStageMapStrategy::OnRotateDone));
  Play(m_chosen->place, "_show");
  // Every place has moved, so all hit rectangles are refreshed.
  UpdateAllHitRects();
  Zoom(true);
}

void CStageMapStrategy::OnZoomInDone(GF::THolder<CFlyObject>) {
  UpdateHitRect(*m_chosen);
  ShiftLayer(m_chosen->place, kChosenLayerShift);
  m_chosen->opening = false;
  const GF::THolder<CFlyObject> bounce = CreateFlyObject();
  bounce->AddTarget(m_chosen->place);
  bounce->SetDuration(kBounceTime);
  // A 500 ms bounce from the 1.2 overshoot back to scale 1.
  SetLineMotion4(*bounce, kOvershootScale, 1.0f);
  AddFlyObject(m_flights, bounce);
  // The buttons come back only after the settle wait, the "_zoom" animation and the ribbons; until
  // then the non-empty queue also holds hover still.
  m_actions.Append(MakeWaitAction(kSettleWait));
  m_actions.Append(MakeAnimationWaitAction(m_chosen->place, "_zoom", 0, false));
  m_actions.Append(
      MakeExecuteAction(GF::MakeDelegate(this, &CStageMapStrategy::ShowChosenRibbons)));
  m_actions.Append(MakeExecuteAction(GF::MakeDelegate(this, &CStageMapStrategy::RestoreHover)));
}

void CStageMapStrategy::ShowChosenRibbons() {
  m_chosen->levels->SetRibbonsHidden(false);
}

void CStageMapStrategy::RestoreHover() {
  m_state = &CStageMapStrategy::Update;
  m_controlEvent.Fire(kButtonsOn);
}

void CStageMapStrategy::SelectOpening() {
  if (!m_opening) return;
  SelectStage(m_opening->key);
  // Cleared after use, so the opening choice happens only once.
  m_opening = nullptr;
}

StagePlace* CStageMapStrategy::Find(const std::string& key) {
  for (StagePlace& place : m_places)
    if (place.key == key) return &place;
  return nullptr;
}

void CStageMapStrategy::UpdateHitRect(StagePlace& place) {
  // The animation is advanced by zero time to bring the drawable's bounds up to date. The first
  // drawable's rectangle is used when one exists, and the whole animation's bounding rectangle
  // otherwise.
  place.place->Update(0.0f);
  if (const GF::IAnimation::DrawablePtr picture = place.place->GetDrawable(0))
    place.rect = picture->GetBoundingRect();
  else
    place.place->GetBoundingRect(place.rect);
}

void CStageMapStrategy::UpdateAllHitRects() {
  for (StagePlace& place : m_places) UpdateHitRect(place);
}

/*
 * Runs a spot-the-difference bonus level on two 400 px wide pictures side by side, where an object
 * with no same-keyed twin at the mirrored spot is a difference. LoadLevel creates every slot's
 * object hidden and counts the differences. StartLevel queues an intro whose sweep reveals the
 * objects, and UpdateIntro switches to UpdatePlaying once that chain is empty. A click adds a copy
 * at the mirrored spot, pairing the object so it cannot count twice. Finding all differences or
 * running out of time ends the level through EndLevel and UpdateClosing.
 */
#include "game/kitchen/fields/CDiferenceGameField.h"

#include <cmath>

#include "framework/core/CKeyset.h"
#include "framework/core/TMethodDelegate.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/screens/ControlParts.h"
#include "game/actions/CAnimationWaitAction.h"
#include "game/actions/CExecuteAction.h"
#include "game/actions/CWaitAction.h"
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
#include "platform/Engine.h"

namespace {

using AnimationPtr = CGameFieldBase::AnimationPtr;

constexpr float kPictureWidth = 400.0f;
constexpr float kTwinDistance = 20.0f;  // px on each axis, exclusive
constexpr std::int32_t kMissSound = SoundId::ClickRefused;
constexpr std::int32_t kTimeOutSound = SoundId::TimeUp;
constexpr std::int32_t kFoundSound = SoundId::BrightChirp;
constexpr float kClosingWait = 1000.0f;      // ms
constexpr float kShowObjectsTimings = 4.0f;  // intro timings the objects' sweep takes
constexpr float kFoundPulse = 0.5f;          // scale amplitude
constexpr float kFoundPulseTime = 1000.0f;   // ms

GF::TPoint<float> MousePoint() {
  const GF::THolder<GF::CMouse> mouse = GF::HGENS::GetMouse();
  return {mouse->fx, mouse->fy};
}

}  // namespace

// Maps a point to the same spot of the other picture: 620 becomes 220 and 150 becomes 550.
float MirrorX(float x) {
  return x >= kPictureWidth ? x - kPictureWidth : x + kPictureWidth;
}

GF::THolder<CGameFieldBase> CDiferenceGameField::Create() {
  return GF::THolder<CGameFieldBase>(GF::MakeHolder<CDiferenceGameField>());
}

CDiferenceGameField::CDiferenceGameField() {
  SetIntroDone(false);
}

CDiferenceGameField::~CDiferenceGameField() {
  m_counterPanel.Reset();
  m_mirrorCursor.Reset();
  m_objects.clear();
}

bool CDiferenceGameField::LoadLevel(const std::string& levelKey) {
  if (!CGameFieldBase::LoadLevel(levelKey)) return false;
  const GF::THolder<GF::IScene> layer = GetLevelInterfaceLayer();
  for (const DeviceSlot& slot : m_levelDesc->DeviceSlots) {
    const ObjectPtr object = CCookObject::Create(slot, layer);
    const AnimationPtr animation = object->HolderGetCast();
    // Working devices start their idle animation; every object starts hidden for the intro sweep
    // to reveal.
    if (animation && object->GetDescription().WorkFlag != 0) animation->Play("_idle", 0, false);
    object->SetShown(false);
    m_objects.push_back(object);
  }
  m_total = 0;
  // Counted once at load, so copies added later by finds never change the total.
  for (const ObjectPtr& object : m_objects)
    if (IsUnpaired(*object)) ++m_total;
  if (m_total == 0) EngineLog("[W] LEVEL %s HAS NO DIFFERENCES", levelKey.c_str());
  return true;
}

bool CDiferenceGameField::IsUnpaired(const CCookObject& object) const {
  const AnimationPtr animation = object.HolderGetCast();
  if (!animation) return false;  // never drawn, never clicked: no difference
  const std::string& name = object.GetDescription().Key;
  const GF::TPoint<float> at = animation->GetPosition();
  const float mirroredX = MirrorX(at.x);
  for (const ObjectPtr& candidate : m_objects) {
    const AnimationPtr other = candidate->HolderGetCast();
    if (candidate.Get() == &object || !other || candidate->GetDescription().Key != name) continue;
    const GF::TPoint<float> place = other->GetPosition();
    // Both axes must differ by under 20 px: an object at (150, 300) is paired by one of its key at
    // (560, 310), not at (570, 300).
    if (std::fabs(place.x - mirroredX) < kTwinDistance && std::fabs(place.y - at.y) < kTwinDistance)
      return false;
  }
  return true;
}

CDiferenceGameField::ObjectPtr CDiferenceGameField::FindObjectAt(
    const GF::TPoint<float>& point) const {
  const GF::TPoint<int> at{static_cast<int>(point.x), static_cast<int>(point.y)};
  ObjectPtr first;
  // Searches from the last object backward, returning the first hit that is a difference,
  // otherwise the first paired hit.
  for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
    CCookObject& object = **it;
    if (!object.IsShown() || !object.IsActive() || !HitTestObject(at, object, true)) continue;
    if (IsUnpaired(object)) return *it;
    if (!first) first = *it;
  }
  return first;
}

void CDiferenceGameField::OnKeyDown(int code) {
  if (code != GF::CKeyset::kLeftButton || m_routine != &CDiferenceGameField::UpdatePlaying) return;
  const GF::TPoint<float> mouse = MousePoint();
  ObjectPtr object = FindObjectAt(mouse);
  // Clicking the empty spot where a difference is missing finds it through the mirrored point in
  // the other picture.
  if (!object) object = FindObjectAt({MirrorX(mouse.x), mouse.y});
  if (!object) return;
  // A paired hit is a miss; a difference already found is one, as its copy now pairs it.
  if (IsUnpaired(*object))
    OnDifferenceFound(object);
  else
    PlaySoundById(kMissSound);
}

void CDiferenceGameField::OnDifferenceFound(const ObjectPtr& object) {
  PlaySoundById(kFoundSound);
  const GF::TPoint<float> at = object->HolderGetCast()->GetPosition();
  const ObjectPtr copy = CCookObject::Create(object->GetSlot(), GetLevelInterfaceLayer());
  m_objects.push_back(copy);
  const AnimationPtr animation = copy->HolderGetCast();
  // The copy stands at the mirrored spot, so IsUnpaired is false for the found object from now on.
  if (animation) animation->SetPosition(MirrorX(at.x), at.y);
  // Both pulse beside the chain: the copy first, then the one found.
  for (const AnimationPtr& node : {animation, object->HolderGetCast()})
    Run(MakeLightAnimationAction(node, kFoundPulse, kFoundPulseTime, true, true));
  ++m_found;
  ShowCount();
  // The last find records a win and ends the level; later clicks are ignored, as the routine is no
  // longer UpdatePlaying.
  if (m_found < m_total) return;
  CurrentProfile().Floats[ProfileFloat::CurrentPlace] = BonusPlace::Won;
  ShowLevelCompleteBanner(*this, 1);
  EndLevel();
}

void CDiferenceGameField::ShowCount() {
  // Shows how many remain: 7 in all with 3 found shows 4.
  if (m_counterPanel) m_counterPanel->SetNumber("_number", m_total - m_found);
}

void CDiferenceGameField::SetupPlates(AnimationPtr layout) {
  m_counterPanel = GF::HGENS::FindRequiredPart(layout, "_panel");
  ShowCount();
  CGameFieldBase::SetupPlates(layout);
}

void CDiferenceGameField::SetPause(bool paused) {
  // Pausing takes the mirror cursor out; any other call rebuilds it, reading the cursor choice
  // from the profile again.
  if (paused && m_mirrorCursor)
    m_mirrorCursor->RemoveFromParent();
  else
    CreateMirrorCursor();
  Notify(paused);
}

void CDiferenceGameField::CreateMirrorCursor() {
  if (m_mirrorCursor) {
    m_mirrorCursor->RemoveFromParent();
    // Only one mirror cursor exists at a time.
    m_mirrorCursor.Reset();
  }
  const GF::THolder<GF::IScene> layer = GetLevelInterfaceLayer();
  if (!layer) return;
  const bool gameCursor = CurrentProfile().Floats[ProfileFloat::CustomCursor] != 0.0f;
  m_mirrorCursor = layer->CreateAnimation(gameCursor ? "cursor.custom" : "cursor.custom_2");
  if (m_mirrorCursor) m_mirrorCursor->SetLayer(HudLayerBase);
}

void CDiferenceGameField::Update(const float& dt) {
  CGameFieldBase::Update(dt);
  // Before a level is loaded, only the base field updates.
  if (!m_levelDesc) return;
  (this->*m_routine)(dt);
  UpdateMirrorCursor();
}

void CDiferenceGameField::UpdateMirrorCursor() {
  if (!m_mirrorCursor) return;
  const GF::TPoint<float> mouse = MousePoint();
  // Off the screen's width the mirror cursor hides and keeps its last place.
  const bool onScreen = mouse.x >= 0.0f && mouse.x <= kScreenWidth;
  if (onScreen) m_mirrorCursor->SetPosition(MirrorX(mouse.x), mouse.y);
  m_mirrorCursor->SetVisible(onScreen);
}

void CDiferenceGameField::BuildHUD(AnimationPtr hudRoot, GF::THolder<GF::IScreen> screen) {
  CGameFieldBase::BuildHUD(hudRoot, screen);
  if (hudRoot) {
    hudRoot->ShowObject("_delivery_progres", false);
    hudRoot->ShowObject("_item_hint", false);
  }
  CreateMirrorCursor();
}

void CDiferenceGameField::Reset() {
  CGameFieldBase::Reset();
  m_found = 0;
}

void CDiferenceGameField::UpdateIntro(const float&) {
  // The intro chain from StartLevel must finish before play starts.
  if (GetTail()) return;
  m_routine = &CDiferenceGameField::UpdatePlaying;
  // Neither a difference to find nor a clock to run out: nothing would ever end the level.
  if (m_total == 0 && m_levelDesc->LevelTime == 0.0f) TimeOut();
}

void CDiferenceGameField::UpdatePlaying(const float& dt) {
  UpdateLevelTime(dt);
}

void CDiferenceGameField::UpdateLevelTime(const float& dt) {
  // The clock's fraction reaching 1 ends the level as timed out.
  if (UpdateBonusLevelClock(dt, m_blinking, m_tickTimer) >= 1.0f) TimeOut();
}

void CDiferenceGameField::TimeOut() {
  PlaySoundById(kTimeOutSound);
  CurrentProfile().Floats[ProfileFloat::CurrentPlace] = BonusPlace::TimedOut;
  EndLevel();
}

void CDiferenceGameField::UpdateClosing(const float&) {
  UpdateBonusClosing();
}

void CDiferenceGameField::StartLevel() {
  ShowBonusBanner();
  Append(MakeAnimationWaitAction(m_clockPanel, "_work", 0, false));
  ShowHintText(m_levelDesc->HintText, 400.0f, 300.0f);
  // The counter panel stays hidden until its _show animation plays later in the chain.
  if (m_counterPanel) m_counterPanel->SetVisible(false);
  Append(MakeExecuteAction(GF::MakeDelegate(this, &CDiferenceGameField::ShowStartParticles)));
  Append(MakeAnimationWaitAction(m_counterPanel, "_show", 0, false));
  // Both pictures appear behind a sweeping glow before the count-down.
  Append(MakeShowObjectAction(m_objects, IntroTimings * kShowObjectsTimings));
  AppendCountDown({kScreenWidth / 2, kScreenHeight / 2});
}

void CDiferenceGameField::ShowStartParticles() {
  ShowBonusParticles(400.0f, 375.0f);
}

void CDiferenceGameField::EndLevel() {
  // The found count is the result whether the level was won or timed out.
  CurrentProfile().Floats[ProfileFloat::BonusResult] = static_cast<float>(m_found);
  LogBonusResult();
  PlaySoundByName("restaurant_closed");
  Append(MakeAnimationWaitAction(m_clockPanel, "_closed", 0, false));
  Append(MakeWaitAction(kClosingWait));
  // Closing runs while the closed animation and the 1000 ms wait play out in the chain.
  m_routine = &CDiferenceGameField::UpdateClosing;
  ShowWallClockNight(m_wallClock);
}

/*
 * Runs an animation node on its own clock and keeps the scene objects made from its animation
 * data. Play or ShowFrame set a start, end and loop count. Each Update counts down any delay,
 * advances the clock through AdvanceClock, then updates the drawables at the node's time and the
 * sounds only while the clock runs. The position, layer, opacity, angle and scale setters all go
 * through SetWorld, which writes the world record and, under a parent, derives the local record
 * back from it. Detach, Clear and SetAnimationData hold the node through Self() while objects and
 * scene let go of it.
 */
#include "framework/core/CAnimationObject.h"

#include <algorithm>
#include <cmath>

#include "framework/core/IParticle.h"
#include "framework/core/ISound.h"
#include "framework/core/ITextSprite.h"
#include "framework/core/TMethodDelegate.h"

namespace GF {

namespace {

using SoundPtr = TSmartIPtr<ISound, kIdSound>;
using TextPtr = TSmartIPtr<ITextSprite, kIdTextSprite>;
using ContainerPtr = TSmartIPtr<ISubstitutedContainer, kIdSubstitutedContainer>;

template <class Ptr, class Source>
Ptr Cast(const Source& source) {
  Ptr out;
  out.AssignCast(source);
  return out;
}

// `bit` picks the fields to compare; any bit other than the four named cases falls to the scale
// fields.
bool SameFields(const CObjectProperties& a, const CObjectProperties& b, uint8_t bit) {
  switch (bit) {
    case CObjectProperties::kChangedPosition:
      return a.x == b.x && a.y == b.y;
    case CObjectProperties::kChangedLayer:
      return a.layer == b.layer;
    case CObjectProperties::kChangedOpacity:
      return a.opacity == b.opacity;
    case CObjectProperties::kChangedAngle:
      return a.angle == b.angle;
    default:
      return a.scaleX == b.scaleX && a.scaleY == b.scaleY;
  }
}

void CopyFields(CObjectProperties& to, const CObjectProperties& from, uint8_t bit) {
  switch (bit) {
    case CObjectProperties::kChangedPosition:
      to.x = from.x;
      to.y = from.y;
      break;
    case CObjectProperties::kChangedLayer:
      to.layer = from.layer;
      break;
    case CObjectProperties::kChangedOpacity:
      to.opacity = from.opacity;
      break;
    // Angle equality compares only the angle, but sin and cos travel with it so the copy stays
    // consistent.
    case CObjectProperties::kChangedAngle:
      to.angle = from.angle;
      to.sin = from.sin;
      to.cos = from.cos;
      break;
    default:
      to.scaleX = from.scaleX;
      to.scaleY = from.scaleY;
      break;
  }
}

}  // namespace

bool CAnimationObject::QueryInterface(const int& id, void** out) {
  // Any other id is refused.
  if (id == kIdBase) return Grant(static_cast<IBase*>(this), out);
  if (id == kIdAnimation) return Grant(static_cast<IAnimation*>(this), out);
  return Refuse(out);
}

bool CAnimationObject::AddObject(const ObjectPtr& object) {
  // Drawables are tested first, so an object that passes both casts lands only in drawables_;
  // duplicates are not checked, so adding twice stores it twice.
  if (Cast<DrawablePtr>(object)) {
    drawables_.push_back(object);
    return true;
  }
  if (Cast<SoundPtr>(object)) {
    sounds_.push_back(object);
    return true;
  }
  return false;
}

bool CAnimationObject::RemoveObject(const ObjectPtr& object) {
  // Only the first match is removed, searching drawables before sounds.
  for (auto* list : {&drawables_, &sounds_}) {
    auto it = std::find(list->begin(), list->end(), object);
    if (it != list->end()) {
      list->erase(it);
      return true;
    }
  }
  return false;
}

void CAnimationObject::RemoveAllObjects() {
  std::vector<ObjectPtr> objects;
  // Both lists are emptied before any object is called back, so a callback that reaches
  // RemoveObject on this node finds nothing, and the local vector keeps the objects held while the
  // loop runs.
  objects.swap(drawables_);
  objects.insert(objects.end(), sounds_.begin(), sounds_.end());
  sounds_.clear();
  // An object that only forgot its node would stay in its scene's drawable list and keep
  // its substituted animations (and their cycles) alive: it detaches as well.
  for (const ObjectPtr& object : objects) {
    object->SetAnimation(AnimationPtr());
    object->Detach();
  }
}

void CAnimationObject::ComposeWorld() {
  // Without a parent the world record is the master copy and the setters write it directly.
  if (!parent_) return;
  world_ = local_;
  ComposeProperties(world_, parent_->GetProperties());
}

void CAnimationObject::RefreshProperties() {
  RefreshDrawables();
  RefreshSounds();
}

void CAnimationObject::RefreshDrawables() {
  ComposeWorld();
  const float zero = 0.0f;
  // A zero step makes each object re-evaluate at the current time without moving anything on.
  for (size_t i = 0; i < drawables_.size(); ++i) ObjectPtr(drawables_[i])->Update(zero);
}

void CAnimationObject::RefreshSounds() {
  const float zero = 0.0f;
  for (size_t i = 0; i < sounds_.size(); ++i) ObjectPtr(sounds_[i])->Update(zero);
}

void CAnimationObject::Detach() {
  // `keep` holds this node while RemoveAllObjects and SetScene drop the references other parties
  // had to it.
  const AnimationPtr keep = Self();
  RemoveAllObjects();
  SetScene(THolder<IScene>());
  parent_.Reset();
}

void CAnimationObject::Clear() {
  const AnimationPtr keep = Self();
  RemoveAllObjects();
  // Unlike Detach, the scene link is dropped without calling the scene's RemoveAnimation.
  scene_.Reset();
  parent_.Reset();
}

void CAnimationObject::RemoveFromParent() {
  const AnimationPtr keep = Self();
  SetScene(THolder<IScene>());
  // The parent is copied first because the parent's removal calls Clear on this node, which resets
  // parent_.
  if (const ParentPtr parent = parent_) parent->RemoveSubstitutedAnimation(keep);
  Detach();
}

IAnimation::DrawablePtr CAnimationObject::GetDrawable(int index) const {
  // Bounds are checked against drawables_ alone; sounds cannot be reached by index.
  if (index < 0 || index >= GetObjectCount()) return {};
  return Cast<DrawablePtr>(drawables_[index]);
}

IAnimation::ObjectPtr CAnimationObject::GetChildAt(int index) const {
  if (index < 0 || index >= GetObjectCount()) return {};
  return drawables_[index];
}

IAnimation::DrawablePtr CAnimationObject::FindDrawable(const std::string& name) const {
  for (const ObjectPtr& object : drawables_) {
    if (object->GetName() == name) return Cast<DrawablePtr>(object);
  }
  return {};
}

IAnimation::ObjectPtr CAnimationObject::FindObject(const std::string& name) const {
  for (const auto* list : {&drawables_, &sounds_}) {
    for (const ObjectPtr& object : *list) {
      if (object->GetName() == name) return object;
    }
  }
  return {};
}

const char* CAnimationObject::GetName() const {
  // The pointer points into the data's own name string; with no data it is null.
  return data_ ? data_->GetName().c_str() : nullptr;
}

const std::wstring* CAnimationObject::GetText(const std::string& name) const {
  // Null when no drawable has that name or the drawable is not a text sprite.
  const TextPtr text = Cast<TextPtr>(FindDrawable(name));
  return text ? &text->GetText() : nullptr;
}

bool CAnimationObject::SetNumber(const std::string& name, int value) {
  const TextPtr text = Cast<TextPtr>(FindDrawable(name));
  if (text) text->SetNumber(value);
  return static_cast<bool>(text);
}

bool CAnimationObject::SetText(const std::string& name, const std::wstring& value) {
  const TextPtr text = Cast<TextPtr>(FindDrawable(name));
  if (text) text->SetText(value);
  return static_cast<bool>(text);
}

void CAnimationObject::GetBoundingRect(TRect<int>& out) const {
  out = TRect<int>();
  for (const ObjectPtr& object : drawables_) {
    // The drawable cast is not checked, since AddObject only stores objects in drawables_ that
    // pass it.
    out.Unite(Cast<DrawablePtr>(object)->GetBoundingRect());
    const ContainerPtr container = Cast<ContainerPtr>(object);
    if (!container) continue;
    // Substituted children are walked until GetSubstitutedAnimation returns empty past the last
    // index, and each child's rectangle includes its own children.
    for (int k = 0;; ++k) {
      const AnimationPtr child = container->GetSubstitutedAnimation(k);
      if (!child) break;
      TRect<int> rect;
      child->GetBoundingRect(rect);
      out.Unite(rect);
    }
  }
}

bool CAnimationObject::Play(const char* name, int loops, bool removeWhenFinished) {
  // Activating marks every property changed, so the objects redraw in full.
  if (!active_) SetActive(true);
  const THolder<INamedPart> part = data_ && name ? data_->GetNamedPart(name) : nullptr;
  if (!part) {
    // With no data, no name or no such part, the node shows its current end frame and stays
    // stopped.
    Stop();
    return false;
  }
  removeWhenFinished_ = removeWhenFinished;
  // Zero takes the part's own count; -1 makes AdvanceClock loop forever.
  loops_ = loops != 0 ? loops : part->GetValue();
  start_ = part->GetX();
  // The part's end is exclusive: a part with X 10 and Y 40 plays from 10 to 39.
  end_ = part->GetY() - 1.0f;
  stopped_ = false;
  finished_ = false;
  time_ = start_;
  return true;
}

bool CAnimationObject::PlayAndRefresh(const char* name, int loops, bool removeWhenFinished) {
  if (!Play(name, loops, removeWhenFinished)) return false;
  // Objects show the first frame now rather than on the next Update.
  RefreshProperties();
  return true;
}

void CAnimationObject::ShowFrame(const float& t) {
  StopSounds();
  // Start, end and time are all pinned to t, so a later Update finds the clock already at its end.
  start_ = end_ = time_ = t;
  SetActive(true);
  ShowRestingFrame();
  // Sounds take a zero step while stopped_ is true.
  RefreshSounds();
}

void CAnimationObject::ShowRestingFrame() {
  // The objects evaluate their tracks only while the node runs.
  stopped_ = false;
  RefreshDrawables();
  stopped_ = true;
}

void CAnimationObject::Stop() {
  ShowFrame(end_);
  // The finished event is not fired here; only removeWhenFinished marks the node finished.
  if (removeWhenFinished_) finished_ = true;
}

void CAnimationObject::PlayFrom(const float& t) {
  // One pass from t to the existing end; the active flag is left as it is.
  loops_ = 1;
  stopped_ = false;
  finished_ = false;
  start_ = time_ = t;
}

void CAnimationObject::SetTime(const float& t) {
  time_ = t;
  finished_ = false;
  // A node whose owner drives its time shows that time even once it rests at its end, and
  // rests on: its finished event does not fire again, nor do its sounds wake up. An inactive
  // node draws nothing: its objects take their time once it runs again.
  if (stopped_ && active_) ShowRestingFrame();
}

void CAnimationObject::SkipToEnd() {
  // stopped_ is untouched, so the next running Update finds time at the end and counts a loop
  // there.
  time_ = end_;
  world_.changed = local_.changed = CObjectProperties::kChangedAll;
}

void CAnimationObject::Rewind() {
  time_ = start_;
  stopped_ = false;
  finished_ = false;
  world_.changed = local_.changed = CObjectProperties::kChangedAll;
}

void CAnimationObject::SetEndTime(const float& t) {
  // Restarts the clock for a single pass up to the new end.
  stopped_ = false;
  end_ = t;
  loops_ = 1;
}

void CAnimationObject::SetActive(bool active) {
  active_ = active;
  // Every property is marked changed in both records even when the flag does not change.
  world_.changed = local_.changed = CObjectProperties::kChangedAll;
}

void CAnimationObject::SetDelay(const float& d, bool hide) {
  if (d > 0.0f) {
    // Objects take their current state before the delay starts; with `hide` the node is inactive
    // until the delay runs out.
    RefreshProperties();
    delay_ = d;
    SetActive(!hide);
  } else {
    // A zero or negative delay cancels any pending one.
    delay_ = 0.0f;
    SetActive(true);
  }
}

void CAnimationObject::HideWhenFinished() {
  finishedEvent_.Subscribe(MakeDelegate<CAnimationObject>(this, &CAnimationObject::OnFinishedHide));
}

void CAnimationObject::OnFinishedHide(AnimationPtr) {
  // Only the active flag changes; the clock state stays so the node can be shown again.
  SetActive(false);
}

void CAnimationObject::SetAnimationData(const THolder<IAnimationData>& data) {
  const AnimationPtr keep = Self();
  // The old objects leave before the new data comes in; null data leaves the node empty.
  RemoveAllObjects();
  data_ = data;
  if (!data_) return;
  const int count = data_->GetObjectDataCount();
  // Most objects are drawn: their list grows once.
  drawables_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const ObjectPtr object = data_->GetObjectData(i)->CreateObject();
    // This loop puts nothing on the lists itself: each new object is only handed this node through
    // SetAnimation.
    if (object) object->SetAnimation(keep);
  }
}

IAnimation::ObjectPtr CAnimationObject::CreateChild(const std::string& name) {
  if (!data_) return {};
  const int count = data_->GetObjectDataCount();
  for (int i = 0; i < count; ++i) {
    const THolder<IObjectData> description = data_->GetObjectData(i);
    // The first description with that name wins; a null created object is still returned.
    if (description->GetName() != name) continue;
    const ObjectPtr object = description->CreateObject();
    if (object) object->SetAnimation(Self());
    return object;
  }
  return {};
}

template <class Set>
void CAnimationObject::SetWorld(uint8_t bit, Set set) {
  // World is brought up to date before the edit, so the fields it leaves alone hold the parent's
  // current placement.
  ComposeWorld();
  const CObjectProperties before = world_;
  set(world_);
  // The change bit is set only when the values really differ.
  if (!SameFields(before, world_, bit)) world_.changed |= bit;
  if (!parent_) return;
  CObjectProperties local = world_;
  DecomposeProperties(local, parent_->GetProperties());
  // Only the fields of this bit are copied into local_, so its other fields keep their own values.
  if (!SameFields(local_, local, bit)) {
    CopyFields(local_, local, bit);
    local_.changed |= bit;
  }
}

void CAnimationObject::SetLayer(int layer) {
  SetWorld(CObjectProperties::kChangedLayer, [&](CObjectProperties& w) { w.layer = layer; });
}

void CAnimationObject::SetPosition(const float& x, const float& y) {
  SetWorld(CObjectProperties::kChangedPosition, [&](CObjectProperties& w) {
    w.x = x;
    w.y = y;
  });
}

void CAnimationObject::SetX(const float& x) {
  SetWorld(CObjectProperties::kChangedPosition, [&](CObjectProperties& w) { w.x = x; });
}

void CAnimationObject::SetY(const float& y) {
  SetWorld(CObjectProperties::kChangedPosition, [&](CObjectProperties& w) { w.y = y; });
}

void CAnimationObject::SetOpacity(const float& opacity) {
  SetWorld(CObjectProperties::kChangedOpacity, [&](CObjectProperties& w) { w.opacity = opacity; });
}

void CAnimationObject::SetAngle(const float& angle) {
  SetWorld(CObjectProperties::kChangedAngle, [&](CObjectProperties& w) { w.SetAngle(angle); });
}

void CAnimationObject::SetScale(const float& x, const float& y) {
  // Two separate SetWorld passes, each composing and decomposing once.
  SetScaleX(x);
  SetScaleY(y);
}

void CAnimationObject::SetScaleX(const float& x) {
  SetWorld(CObjectProperties::kChangedScale, [&](CObjectProperties& w) { w.scaleX = x; });
}

void CAnimationObject::SetScaleY(const float& y) {
  SetWorld(CObjectProperties::kChangedScale, [&](CObjectProperties& w) { w.scaleY = y; });
}

void CAnimationObject::SetParent(const ParentPtr& parent, bool asLocal) {
  if (asLocal) {
    // The current world values become the offsets from the new parent, so the node's world
    // placement moves with that parent.
    parent_ = parent;
    local_ = world_;
    return;
  }
  // World is composed with the old parent and decomposed with the new one, so the world placement
  // holds; with no new parent local equals world.
  ComposeWorld();
  local_ = world_;
  parent_ = parent;
  if (parent_) DecomposeProperties(local_, parent_->GetProperties());
}

void CAnimationObject::SetScene(const THolder<IScene>& scene) {
  // Setting the same scene again does nothing; otherwise the old scene removes the node before the
  // new one adds it.
  if (scene == scene_) return;
  const AnimationPtr keep = Self();
  if (const THolder<IScene> old = scene_) old->RemoveAnimation(keep);
  scene_ = scene;
  if (scene_) scene_->AddAnimation(keep);
}

void CAnimationObject::SetObjectsScene(const THolder<IScene>& scene) {
  for (size_t i = 0; i < drawables_.size(); ++i) {
    Cast<DrawablePtr>(drawables_[i])->SetScene(scene);
  }
}

void CAnimationObject::SetShown(bool shown) {
  // SetVisible, unlike this, pushes the flag to every drawable even when it is unchanged.
  if (shown == shown_) return;
  SetVisible(shown);
}

void CAnimationObject::SetVisible(bool visible) {
  shown_ = visible;
  for (size_t i = 0; i < drawables_.size(); ++i) {
    Cast<DrawablePtr>(drawables_[i])->SetShown(visible);
  }
}

void CAnimationObject::ShowObject(const char* name, bool shown) {
  if (!name) return;
  if (const DrawablePtr drawable = FindDrawable(name)) drawable->SetShown(shown);
}

void CAnimationObject::SetEmitting(bool emitting) {
  for (const ObjectPtr& object : drawables_) {
    using ParticlePtr = TSmartIPtr<HGENS::IParticle, kIdParticle>;
    if (const ParticlePtr particle = Cast<ParticlePtr>(object)) particle->SetEmitting(emitting);
  }
}

void CAnimationObject::PauseSounds() {
  // The sound cast is unchecked because AddObject only stores objects in sounds_ that pass it.
  for (const ObjectPtr& object : sounds_) Cast<SoundPtr>(object)->Pause();
}

void CAnimationObject::ResumeSounds() {
  for (const ObjectPtr& object : sounds_) Cast<SoundPtr>(object)->Resume();
}

void CAnimationObject::StopSounds() {
  for (const ObjectPtr& object : sounds_) Cast<SoundPtr>(object)->Stop();
}

void CAnimationObject::AdvanceClock(float t) {
  // The clock clamps at the end: with end 39, time 38 and a step of 5 it stops at 39 and does not
  // wrap on the same step.
  if (time_ != end_) {
    time_ = std::min(time_ + t, end_);
    return;
  }
  // -1 is never decremented; for example a count of 2 drops to 1 at the first end and wraps, then
  // drops to 0 at the second end and stops.
  if (loops_ != -1) --loops_;
  if (loops_ > 0 || loops_ == -1) {
    time_ = start_;  // the next pass begins; this step is not added
    return;
  }
  stopped_ = true;
  if (removeWhenFinished_) finished_ = true;
  // Handlers run after stopped_ and finished_ are set, so they see the final state.
  finishedEvent_.Fire(Self());
}

bool CAnimationObject::Update(const float& dt) {
  const AnimationPtr keep = Self();  // a finished handler may drop the last outside holder
  bool run = true;
  if (delay_ > 0.0f) {
    // When the delay runs out, that Update only reactivates the node; the clock moves on from the
    // next one.
    delay_ -= dt;
    if (delay_ <= 0.0f) {
      delay_ = 0.0f;
      SetActive(true);
      run = false;
    }
  }
  if (run && active_) {
    ComposeWorld();
    // The objects get the unscaled step; a stopped node's sounds stand with its clock.
    const bool running = !stopped_;
    if (running) AdvanceClock(speed_ * dt);
    // Drawables update even when the clock is stopped, as they read the node's time and stopped
    // state.
    for (size_t i = 0; i < drawables_.size(); ++i) ObjectPtr(drawables_[i])->Update(dt);
    if (running) {
      for (size_t i = 0; i < sounds_.size(); ++i) ObjectPtr(sounds_[i])->Update(dt);
    }
  }
  // Change flags are cleared after every object has read them, inactive or not; setters called
  // between updates show up in the next one.
  world_.changed = local_.changed = 0;
  // False tells the owner the node finished with removeWhenFinished set.
  return !finished_;
}

}  // namespace GF

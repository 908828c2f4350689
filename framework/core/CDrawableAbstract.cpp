/*
 * Gives a scene drawable its animation tracks and the child animation nodes substituted into it.
 * SetObjectData binds the tracks, builds the children and turns the substitution track's entries
 * into keys that start those children. On each Update the tracks are evaluated at the parent
 * node's time, the result is composed with the node's placement, a newly reached key plays its
 * child, and every child is updated with the same step. Children are CAnimationObject nodes
 * parented to this drawable, so each node's Clear is what breaks their links.
 */
#include "framework/core/CDrawableAbstract.h"

#include <algorithm>

#include "framework/core/CAnimationObject.h"
#include "framework/core/IAnimationRegistry.h"

namespace GF {

namespace {

using ParentPtr = TSmartIPtr<ISubstitutedContainer, kIdSubstitutedContainer>;

}  // namespace

void CDrawableAbstract::ClearSubstituted() {
  AnimationList animations;
  // The list is emptied before any child's Clear runs, so callbacks into this drawable find no
  // children.
  animations.swap(substituted_);
  for (const AnimationPtr& animation : animations) animation->Clear();
}

void CDrawableAbstract::SetObjectData(const THolder<IObjectData>& data) {
  // Every track and child is dropped first, so data of another kind leaves a blank drawable.
  blend_.Clear();
  color_.Clear();
  offset_.Clear();
  hotSpot_.Clear();
  id_.Clear();
  layer_.Clear();
  opacity_.Clear();
  rotation_.Clear();
  zoom_.Clear();
  subst_.Clear();
  ClearSubstituted();
  data_ = dynamic_cast<IDrawableObjectData*>(data.Get());
  if (!data_) return;
  blend_.Attach(data_->GetBlendTrack());
  color_.Attach(data_->GetColorTrack());
  offset_.Attach(data_->GetOffsetTrack());
  hotSpot_.Attach(data_->GetHotspotTrack());
  id_.Attach(data_->GetIdTrack());
  layer_.Attach(data_->GetLayerTrack());
  opacity_.Attach(data_->GetOpacityTrack());
  rotation_.Attach(data_->GetRotationTrack());
  zoom_.Attach(data_->GetZoomTrack());
  const int count = data_->GetSubstAnimationCount();
  for (int i = 0; i < count; ++i) {
    const THolder<ISubstAnimationDescription> entry = data_->GetSubstAnimation(i);
    // Children are created before the keys below, which look them up by name.
    AddSubstitutedAnimation(entry->GetFirstName(), entry->GetSecondName());
  }
  // The substitution keys live in this object's own container: they point at its own
  // animations. Each animation waits, inactive, until its key plays it.
  const auto entries = data_->GetCommandSubstTrack();
  if (!entries || entries->empty()) return;
  const auto keys = subst_.OwnKeys();
  keys->reserve(entries->size());
  for (const CCommandSubstAnimation& entry : *entries) {
    const auto found = FindAnimationByName(substituted_, SubstAnimationName(entry));
    // An entry naming no child is skipped.
    if (found == substituted_.end()) continue;
    CommandSubstKey key;
    MakeSubstKey(entry, key);
    key.value.animation = *found;
    (*found)->SetActive(false);
    keys->push_back(std::move(key));
  }
  // Its length is the last key's time, so each key fires at its own time.
  subst_.CalcLength();
}

void CDrawableAbstract::Detach() {
  // Dropping the node first makes any later Update return false without evaluating.
  animation_.Reset();
  SetScene(THolder<IScene>());
  ClearSubstituted();
}

void CDrawableAbstract::UpdateTracks(float t) {
  blend_.Update(t);
  color_.Update(t);
  offset_.Update(t);
  hotSpot_.Update(t);
  id_.Update(t);
  layer_.Update(t);
  opacity_.Update(t);
  rotation_.Update(t);
  zoom_.Update(t);
  subst_.Update(t);
}

bool CDrawableAbstract::Update(const float& dt) {
  const AnimationPtr node = animation_;
  if (!node) return false;
  if (playing_) {
    UpdateTracks(node->GetTime());
  } else {
    blend_.ResetChanged();
    color_.ResetChanged();
    offset_.ResetChanged();
    hotSpot_.ResetChanged();
    id_.ResetChanged();
    layer_.ResetChanged();
    opacity_.ResetChanged();
    rotation_.ResetChanged();
    zoom_.ResetChanged();
    subst_.ResetChanged();
  }
  PropertiesFromObjectData(properties_, *this);
  AdjustProperties();
  ComposeProperties(properties_, node->GetProperties());
  PlaySubstitution();
  // Children get the same real step, not the node's scaled clock.
  for (size_t i = 0; i < substituted_.size(); ++i) AnimationPtr(substituted_[i])->Update(dt);
  // Follow the node one frame late: the update that first sees it stopped still evaluated.
  const bool stopped = node->IsStopped();
  // For example, when the node stops in one update, playing_ is still true, so that update
  // evaluates the end time; the next one clears the flag.
  if (playing_ && stopped) {
    playing_ = false;
  } else if (!playing_ && !stopped) {
    playing_ = true;
  }
  // A layer change reorders the scene's drawing.
  if ((properties_.changed & CObjectProperties::kChangedLayer) && SceneRef())
    SceneRef()->RequestSort();
  return true;
}

void CDrawableAbstract::PlaySubstitution() {
  // A key fires once, on the update its segment is first reached.
  if (!subst_.IsChanged() || subst_.GetSegment() < 0) return;
  const CommandSubstKey& key = subst_.GetCurrent();
  const float at = key.duration;
  // Keys outside the node's current part are ignored: with a part from 10 to 39, a key at 50 plays
  // nothing.
  if (at < animation_->GetStartTime() || at > animation_->GetEndTime()) return;
  // Copy: playing may change this drawable's keys.
  const AnimationPtr target = key.value.animation;
  const std::string command = key.value.command;
  if (target) target->Play(command.c_str(), 0, false);
}

void CDrawableAbstract::SetScene(const THolder<IScene>& scene) {
  CSceneDrawable::SetScene(scene);
  for (size_t i = 0; i < substituted_.size(); ++i) {
    // Children join no scene themselves; only their objects are drawn in this drawable's scene.
    AnimationPtr(substituted_[i])->SetObjectsScene(SceneRef());
  }
}

void CDrawableAbstract::SetShown(bool shown) {
  if (shown == IsShown()) return;
  CSceneDrawable::SetShown(shown);
  for (size_t i = 0; i < substituted_.size(); ++i) AnimationPtr(substituted_[i])->SetShown(shown);
}

IAnimation::AnimationPtr CDrawableAbstract::AddSubstitutedAnimation(const std::string& module,
                                                                    const std::string& name) {
  IAnimationRegistry* registry = GetAnimationRegistry();
  // A missing registry or unknown data returns empty and adds nothing.
  return AddSubstituted(registry ? registry->FindAnimationData(module, name) : nullptr);
}

IAnimation::AnimationPtr CDrawableAbstract::AddSubstitutedAnimation(const std::string& fullName) {
  IAnimationRegistry* registry = GetAnimationRegistry();
  return AddSubstituted(registry ? registry->FindAnimationData(fullName) : nullptr);
}

IAnimation::AnimationPtr CDrawableAbstract::AddSubstituted(const THolder<IAnimationData>& data) {
  if (!data) return {};
  const AnimationPtr node(static_cast<IAnimation*>(new CAnimationObject()));
  // It is listed before its data is set, so it counts as a child while its objects are built.
  substituted_.push_back(node);
  node->SetAnimationData(data);
  // asLocal: the node's current world values become offsets from this drawable.
  node->SetParent(ParentPtr(static_cast<ISubstitutedContainer*>(this)), true);
  // It stays out of every scene, so its updates come only from this drawable's Update.
  node->SetScene(THolder<IScene>());
  node->SetObjectsScene(SceneRef());
  // Plays the part named "all" with its own loop count; without one the node rests at its end.
  node->Play("all", 0, false);
  return node;
}

IAnimation::AnimationPtr CDrawableAbstract::GetSubstitutedAnimation(int index) const {
  // Empty past the end, which is how GetBoundingRect's walk stops.
  if (index < 0 || index >= static_cast<int>(substituted_.size())) return {};
  return substituted_[index];
}

IAnimation::AnimationPtr CDrawableAbstract::FindSubstitutedAnimation(
    const std::string& name) const {
  const auto found = FindAnimationByName(substituted_, name);
  return found == substituted_.end() ? AnimationPtr() : *found;
}

bool CDrawableAbstract::RemoveSubstitutedAnimation(const std::string& name) {
  return RemoveSubstitutedAnimation(FindSubstitutedAnimation(name));
}

bool CDrawableAbstract::RemoveSubstitutedAnimation(const AnimationPtr& animation) {
  const auto found = std::find(substituted_.begin(), substituted_.end(), animation);
  if (!animation || found == substituted_.end()) return false;
  const auto keys = subst_.GetKeys();
  // Every key that targets the child goes; erase returns the next key, and the search resumes from
  // there.
  for (auto key = FindSubstKeyByAnimation(keys->begin(), keys->end(), animation);
       key != keys->end(); key = FindSubstKeyByAnimation(key, keys->end(), animation)) {
    key = keys->erase(key);
  }
  // The length follows the remaining last key.
  subst_.CalcLength();
  const AnimationPtr keep = animation;  // the list may hold the caller's last reference
  substituted_.erase(found);
  keep->Clear();
  return true;
}

}  // namespace GF

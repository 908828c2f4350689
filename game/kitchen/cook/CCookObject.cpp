/*
 * Builds each placed level object from its slot, its catalogue description and an animation node
 * of the same name. StartWork and EndWork play the device sounds and animations and keep counts in
 * one static WorkingDevices that every object shares. A per-sound count decides when a looping
 * work sound stops, and a stove count decides when the one shared fire particle is created and
 * removed. So each StartWork needs a matching EndWork. HitTestObject tests a screen point against
 * the cached rectangle and then against the description's mask.
 */
#include "game/kitchen/cook/CCookObject.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "framework/core/CObjectProperties.h"
#include "framework/engine/particles/CFGParticle.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/SoundId.h"
#include "game/kitchen/LevelInterfaceLayer.h"
#include "game/kitchen/cook/ICookField.h"
#include "platform/Engine.h"

namespace {

// Only this key lights and puts out the shared fire, and only it turns to "_closed" after work.
constexpr const char* kFireStove = "Devices.electric_stove_4";
constexpr std::int32_t kWorkStartSound = SoundId::DeviceStart;
constexpr std::int32_t kWorkEndSound = SoundId::DeviceEnd;

// What every working device shares, over levels: how many devices run each work sound, and
// the one fire that burns while any electric stove works.
struct WorkingDevices {
  std::unordered_map<std::string, int> sounds;
  GF::THolder<GF::HGENS::CFGParticle> fire;
  int stoves = 0;
};

// A function-local static: it is made on first use and lives for the whole run, across levels.
WorkingDevices& Working() {
  static WorkingDevices working;
  return working;
}

// The catalogue's description of the key; an empty one, logged once per key, for a key the
// catalogue lacks (the level data and the catalogue disagree).
const ObjectDescription& FindDescription(const std::string& key) {
  if (const ObjectDescription* found = GetLibraryData().FindObject(key)) return *found;
  // A missing key gets this static empty description, so the pointer that an object keeps stays
  // valid. The set's insert reports true only the first time a key is seen, which keeps the
  // warning to once per key.
  static const ObjectDescription kNone;
  static std::unordered_set<std::string> logged;
  if (logged.insert(key).second) {
    EngineLog("[W] OBJECT %s NOT FOUND", key.c_str());
  }
  return kNone;
}

// The device the current player's stage record puts in place of the key, or the key itself.
std::string ReplacedKey(const std::string& key) {
  // Falls back to the key at each missing step: no current player, no record for the player's
  // stage, or no replacement for the key. The stored value has no prefix, so a stored v becomes
  // "Devices." + v.
  const auto player = GameProgress.Players.find(GameProgress.CurrentPlayer);
  if (player == GameProgress.Players.end()) return key;
  const PlayerProfile& profile = player->second;
  const auto stage = profile.StageRecords.find(profile.StageKey);
  if (stage == profile.StageRecords.end()) return key;
  const auto replaced = stage->second.Items.find(key);
  return replaced == stage->second.Items.end() ? key : "Devices." + replaced->second;
}

// These four keys play the named oven start sound instead of the generic device-start id.
bool StartsWithOvenSound(const std::string& key) {
  return key == "Devices.saucepan_2" || key == "Devices.griddle_2" || key == "Devices.saucepan" ||
         key == "Devices.griddle";
}

void LightStoveFire() {
  WorkingDevices& working = Working();
  // Only the first working stove creates the particle; later stoves only raise the count, so at
  // most one fire exists.
  if (!working.fire) {
    working.fire = GF::HGENS::CFGParticle::Create("Particle\\fire_big.fgp", "particles",
                                                  GF::HGENS::CFGParticle::kEndless, false);
    working.fire->SetScene(GetLevelInterfaceLayer());
    working.fire->SetLayer(1000);
    working.fire->SetPosition(400.0f, 300.0f);
  }
  ++working.stoves;
}

void PutOutStoveFire() {
  WorkingDevices& working = Working();
  // Only the last stove's end goes on. Clamping to zero stops an unmatched call from leaving the
  // count negative, which would make a later stove's end put the fire out while another stove
  // still works.
  if (--working.stoves > 0) return;
  working.stoves = 0;
  if (!working.fire) return;
  working.fire->Stop();  // the flames in the air burn out
  // Dropping the holder lets the next first stove create a fresh particle.
  working.fire.Reset();
}

// A local coordinate that can be taken as an int.
bool IsIntCoordinate(float value) {
  // Rejects NaN, infinities and values outside the int range before HitTestObject casts them to
  // int.
  return std::isfinite(value) && value > static_cast<float>(INT_MIN) &&
         value < static_cast<float>(INT_MAX);
}

}  // namespace

GF::THolder<CCookObject> CCookObject::Create(const DeviceSlot& slot,
                                             GF::THolder<GF::IScene> layer) {
  return GF::THolder<CCookObject>(new CCookObject(slot, layer));
}

CCookObject::CCookObject(const DeviceSlot& slot, const GF::THolder<GF::IScene>& layer)
    : m_slot(slot), m_description(&FindDescription(slot.Name)) {
  // With no layer, or no animation of that name, the object keeps an empty node and skips
  // placement, and m_rect keeps its default.
  if (layer) m_animation = layer->CreateAnimation(slot.Name);
  if (!m_animation) return;
  m_animation->SetPosition(slot.Position);
  m_animation->SetScale(slot.Scale.x, slot.Scale.y);
  m_animation->SetAngle(slot.Angle);
  m_animation->SetOpacity(slot.Opacity);
  m_animation->SetLayer(slot.Layer);
  // The zero-time update comes before ReadRect, so the rectangle is read from the placed node.
  m_animation->Update(0.0f);
  ReadRect();
}

CCookObject::~CCookObject() = default;

void CCookObject::ReadRect() {
  if (m_animation) m_animation->GetBoundingRect(m_rect);
}

void CCookObject::SetShown(bool shown) {
  m_shown = shown;
  if (!m_animation) return;
  m_animation->SetVisible(shown);
  // Visibility and activity switch together, so a hidden object also stops updating.
  m_animation->SetActive(shown);
}

void CCookObject::StartWork(GF::THolder<CCookObject> self, GF::THolder<ICookField> field) {
  // A null object does nothing. A null field only skips the tutorial check.
  if (!self) return;
  const ObjectDescription& description = self->GetDescription();
  if (field) {
    const LevelDescription* level = field->GetLevelDescription();
    // The first tutorial level brings its next customer as a device starts.
    if (level && level->LevelKey == "stage1_1" && field->GetLevelTime() < level->LevelTime)
      field->AddNextCustomer();
  }
  if (StartsWithOvenSound(description.Key))
    PlaySoundByName("mach_start_oven");
  else
    PlaySoundById(kWorkStartSound);
  // Devices that share a work sound share one counter; EndWork lowers it again.
  if (!description.WorkSound.empty()) ++Working().sounds[description.WorkSound];
  if (description.Key == kFireStove) LightStoveFire();
  if (self->m_animation) self->m_animation->Play("_work", 0, false);
}

void CCookObject::EndWork(GF::THolder<CCookObject> self, GF::THolder<ICookField>, bool quiet) {
  if (!self) return;
  const ObjectDescription& description = self->GetDescription();
  if (!description.WorkSound.empty()) {
    // operator[] makes a zero entry for a sound not seen before. The decrement then clamps it to
    // zero and stops the sound.
    int& count = Working().sounds[description.WorkSound];
    if (--count <= 0) {
      count = 0;
      StopSoundByName(description.WorkSound);
    }
  }
  // Quiet skips the bell and the end sound, but the work sounds and the fire are still handled.
  if (!quiet) {
    PlaySoundByName("bell");
    PlaySoundById(kWorkEndSound);
  }
  const bool stove = description.Key == kFireStove;
  if (self->m_animation) self->m_animation->Play(stove ? "_closed" : "_idle", 0, false);
  if (stove) PutOutStoveFire();
}

int CCookObject::GetWorkSoundCount(const std::string& sound) {
  // find rather than operator[], so a query adds no entries.
  const auto found = Working().sounds.find(sound);
  return found == Working().sounds.end() ? 0 : found->second;
}

GF::THolder<GF::HGENS::CFGParticle> CCookObject::GetStoveFire() {
  return Working().fire;
}

bool HitTestObject(const GF::TPoint<int>& point, CCookObject& object, bool refresh) {
  // An object without a node never hits.
  if (!object.m_animation) return false;
  if (refresh) object.ReadRect();
  const GF::TRect<int>& rect = object.m_rect;
  // Only strict comparisons reject, so the edges count as inside: with right 20, x 20 passes.
  if (point.x < rect.left || point.x > rect.right || point.y < rect.top || point.y > rect.bottom)
    return false;
  const ObjectDescription& description = object.GetDescription();
  // Without a mask, the rectangle alone decides.
  if (!description.UsesHitMask) return true;

  // Into the node's own frame through its placement on the screen (a device is no child).
  GF::TPoint<float> local;
  GF::InverseTransformPoint(local, {static_cast<float>(point.x), static_cast<float>(point.y)},
                            object.m_animation->GetProperties());
  // A node scaled to nothing has no pixels to hit.
  if (!IsIntCoordinate(local.x) || !IsIntCoordinate(local.y)) return false;
  const HitMask& mask = description.Mask;
  // The values are widened to 64 bits before the origin is subtracted, so the difference cannot
  // overflow. The int cast truncates: a local (12.7, 5.2) with origin (2, 0) gives lx 10, ly 5.
  const std::int64_t lx = static_cast<std::int64_t>(static_cast<int>(local.x)) - mask.OriginX;
  const std::int64_t ly = static_cast<std::int64_t>(static_cast<int>(local.y)) - mask.OriginY;
  // The mask's last row never hits.
  if (lx < 0 || ly < 0 || lx >= mask.Width || ly >= std::int64_t{mask.Height} - 1) return false;
  // An empty byte table makes every pixel inside the mask area a hit.
  if (mask.Bytes.empty()) return true;
  // Row-major index: width 40, lx 10, ly 5 gives 210. A zero byte hits, and an index past the
  // table misses.
  const std::int64_t index = ly * mask.Width + lx;
  return index < static_cast<std::int64_t>(mask.Bytes.size()) &&
         mask.Bytes[static_cast<std::size_t>(index)] == 0;
}

const ObjectDescription& GetObjectDescription(const std::string& key) {
  // Only these two keys go through the player's stage replacement; every other key goes to the
  // catalogue directly.
  if (key == "Devices.mixer" || key == "Devices.electric_stove_3")
    return FindDescription(ReplacedKey(key));
  return FindDescription(key);
}

std::string GetObjectShownName(const std::string& key) {
  const ObjectDescription& description = GetObjectDescription(key);
  return description.ShownName.empty() ? key : description.ShownName;
}

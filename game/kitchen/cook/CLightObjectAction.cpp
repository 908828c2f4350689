/*
 * Runs a one-shot pulse on an animation node as an action. Start records the base scale, may tint
 * the node's first sprite and creates a sparkle particle. Update advances u = elapsed / duration
 * and scales the node by amplitude * sin(pi u) + 1. Restore undoes the scale, the tint and the
 * particle, guarded by m_lit so it acts only once. A pulse tied to a CCookObject jumps to its end
 * when that object turns inactive or hidden.
 */
#include "game/kitchen/cook/CLightObjectAction.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

#include "framework/engine/scene/ISprite.h"
#include "game/data/GameData.h"
#include "platform/Engine.h"

namespace {

constexpr std::uint32_t kTintColor = 0xFF663333;
constexpr std::uint32_t kNoTint = 0xFF000000;  // nothing added
// The electric stove sparks where it stands; every other object sparkles as it moves.
constexpr std::string_view kStove = "electric_stove_4";

// Compares only the part after the last dot, so both "Devices.electric_stove_4" and a bare
// "electric_stove_4" match.
bool IsStove(const GF::IAnimation& node) {
  const std::string_view name = node.GetName();
  const std::size_t point = name.rfind('.');
  return name.substr(point == std::string_view::npos ? 0 : point + 1) == kStove;
}

}  // namespace

CLightObjectAction::CLightObjectAction(GF::IAnimation::AnimationPtr node,
                                       GF::THolder<CCookObject> object, float amplitude,
                                       float duration, bool tint, bool fade)
    : m_fade(fade),
      m_duration(duration),
      m_amplitude(amplitude),
      m_tint(tint),
      m_node(std::move(node)),
      m_object(std::move(object)) {}

void CLightObjectAction::Start() {
  // Without a node the action is done at once and m_lit stays false, so Restore does nothing.
  if (!m_node) {
    m_done = true;
    return;
  }
  m_baseScale = m_node->GetScale();
  if (m_tint) Tint(kTintColor);
  // The stove's particle stays where it started; every other particle is moved to the node on each
  // update.
  m_particleFollows = !IsStove(*m_node);
  m_particle = GF::HGENS::CFGParticle::Create(
      m_particleFollows ? "Particle\\hint.fgp" : "Particle\\electric_stove_4.fgp", "particles_2",
      GF::HGENS::CFGParticle::kEndless, false);
  m_particle->SetLayer(IngredientFlyLayer);
  const GF::TPoint<float> at = m_node->GetPosition();
  m_particle->SetPosition(at.x, at.y);
  m_particle->SetScene(m_node->GetScene());
  m_lit = true;
}

void CLightObjectAction::Update(const float& dt) {
  m_elapsed += dt;
  // A non-positive duration ends the pulse on its first update. Example: amplitude 0.2, duration 1
  // and elapsed 0.5 give u 0.5 and 1.2 times the base scale; at u 1 the scale is back to the base.
  float u = m_duration > 0.0f ? m_elapsed / m_duration : 1.0f;
  const bool taken = m_object && (!m_object->IsActive() || !m_object->IsShown());
  if (taken) u = 1.0f;
  const float s = m_amplitude * std::sin(std::numbers::pi_v<float> * u) + 1.0f;
  m_node->SetScale(s * m_baseScale.x, s * m_baseScale.y);
  if (m_particleFollows) {
    const GF::TPoint<float> at = m_node->GetPosition();
    m_particle->SetPosition(at.x, at.y);
  }
  if (u >= 1.0f) {
    Restore();
    m_done = true;
  }
  // Opacity is set after Restore, so a fading node ends at zero opacity; Restore does not reset
  // it.
  if (m_fade) m_node->SetOpacity(std::max(0.0f, 1.0f - u));
}

void CLightObjectAction::Finish() {
  Restore();
}

void CLightObjectAction::Tint(std::uint32_t color) const {
  // Only the first drawable that is a sprite gets the color, with additive and alpha blending.
  for (int i = 0; i < m_node->GetObjectCount(); ++i) {
    if (const GF::TSmartIPtr<GF::ISprite, GF::kIdSprite> sprite{m_node->GetDrawable(i)}) {
      sprite->SetColor(color, BLEND_COLORADD | BLEND_ALPHABLEND);
      return;
    }
  }
}

void CLightObjectAction::Restore() {
  // m_lit keeps the end in Update and a later Finish from restoring twice.
  if (!m_lit) return;
  m_lit = false;
  m_particle->Stop();
  if (m_tint) Tint(kNoTint);
  m_node->SetScale(m_baseScale.x, m_baseScale.y);
}

CActionBase::Holder MakeLightObjectAction(GF::THolder<CCookObject> object, float amplitude,
                                          float duration, bool tint, bool fade) {
  // A null object gives a null node, which Start turns into an action that is done at once.
  GF::IAnimation::AnimationPtr node = object ? object->HolderGetCast() : nullptr;
  return CActionBase::Holder(
      new CLightObjectAction(std::move(node), std::move(object), amplitude, duration, tint, fade));
}

CActionBase::Holder MakeLightAnimationAction(GF::IAnimation::AnimationPtr animation,
                                             float amplitude, float duration, bool tint,
                                             bool fade) {
  return CActionBase::Holder(
      new CLightObjectAction(std::move(animation), nullptr, amplitude, duration, tint, fade));
}

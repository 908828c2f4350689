/*
 * Speeds up cooking by dividing the shared CookTimeFactor by 3 at Start and multiplying it back in
 * OnEnd. It also puts an endless particle effect on each working device, with the effect file
 * named after the device's animation. The particles are kept so that OnEnd can stop them.
 */
#include "game/kitchen/powerups/CCookDecreaseBonus.h"

#include <string>
#include <string_view>
#include <utility>

#include "game/data/GameData.h"
#include "game/kitchen/LevelInterfaceLayer.h"
#include "game/kitchen/cook/CCookObject.h"
#include "game/kitchen/powerups/IBonusField.h"

namespace {

constexpr float kSpeedUp = 3.0f;

// "Devices.mixer" -> "Particle\mixer.fgp".
std::string ParticleFileOf(std::string_view animationName) {
  // A name without a dot is used whole: "mixer" gives "Particle\mixer.fgp".
  const std::size_t point = animationName.rfind('.');
  const std::string_view name =
      animationName.substr(point == std::string_view::npos ? 0 : point + 1);
  return "Particle\\" + std::string(name) + ".fgp";
}

}  // namespace

CActionBase::Holder CCookDecreaseBonus::Create(GF::THolder<IBonusField> field,
                                               const BonusDescription& record,
                                               AnimationPtr visual) {
  return CActionBase::Holder(new CCookDecreaseBonus(std::move(field), record, std::move(visual)));
}

void CCookDecreaseBonus::Start() {
  CBonusBase::Start();
  // The factor is divided and later multiplied rather than saved and restored, so overlapping
  // bonuses compose: 1.0 becomes 0.333 here and 1.0 again after OnEnd.
  CookTimeFactor /= kSpeedUp;
  const GF::THolder<GF::IScene> layer = GetLevelInterfaceLayer();
  for (const GF::THolder<CCookObject>& device : m_field->GetCookObjects()) {
    const AnimationPtr animation = device->HolderGetCast();
    // Devices without the work flag, without an animation, or with an unnamed one get no
    // particles.
    if (!device->GetDescription().WorkFlag || !animation || !animation->GetName()) continue;
    const GF::THolder<GF::HGENS::CFGParticle> particle =
        GF::HGENS::CFGParticle::Create(ParticleFileOf(animation->GetName()), "particles_2",
                                       GF::HGENS::CFGParticle::kEndless, false);
    // The file's spawn shapes are drawn about the device's origin.
    particle->TransformShape(animation->GetProperties());
    particle->SetScene(layer);
    // One layer above the device, so the effect draws over it.
    particle->SetLayer(animation->GetLayer() + 1);
    m_particles.push_back(particle);
  }
  ShowBanner("bonus_name_2");
}

void CCookDecreaseBonus::OnEnd() {
  CookTimeFactor *= kSpeedUp;
  for (const GF::THolder<GF::HGENS::CFGParticle>& particle : m_particles) particle->Stop();
}

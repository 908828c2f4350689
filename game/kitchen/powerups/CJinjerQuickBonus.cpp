/*
 * Halves the shared CookStepTime through a TuningRestore. An endless sparkle effect is kept
 * centered on the cook every frame until OnEnd puts the step time back and stops it.
 */
#include "game/kitchen/powerups/CJinjerQuickBonus.h"

#include <utility>

#include "framework/core/TRect.h"
#include "game/kitchen/LevelInterfaceLayer.h"
#include "game/kitchen/cook/CPers.h"
#include "game/kitchen/powerups/IBonusField.h"

namespace {

constexpr float kQuicker = 0.5f;

}  // namespace

CActionBase::Holder CJinjerQuickBonus::Create(GF::THolder<IBonusField> field,
                                              const BonusDescription& record, AnimationPtr visual) {
  return CActionBase::Holder(new CJinjerQuickBonus(std::move(field), record, std::move(visual)));
}

void CJinjerQuickBonus::Start() {
  CBonusBase::Start();
  m_step.Set(CookStepTime * kQuicker);
  ShowBanner("bonus_name_4");
  m_particle = GF::HGENS::CFGParticle::Create("Particle\\lilu.fgp", "particles_2",
                                              GF::HGENS::CFGParticle::kEndless, false);
  m_particle->SetScene(GetLevelInterfaceLayer());
  m_particle->SetLayer(CookLayer - 1);
  FollowCook();
}

void CJinjerQuickBonus::Update(const float& dt) {
  // Tracked before the base Update, so a change made by other code since the last frame is kept
  // even when that Update ends the bonus and restores.
  m_step.Track();
  CBonusBase::Update(dt);
  FollowCook();
}

void CJinjerQuickBonus::FollowCook() {
  const GF::THolder<CPers> cook = m_field ? m_field->GetPers() : nullptr;
  const AnimationPtr figure = cook ? cook->GetAnimation() : nullptr;
  if (!figure) return;
  GF::TRect<int> rect;
  figure->GetBoundingRect(rect);
  // The center is computed in integers: left 100 and right 151 give 125.
  m_particle->SetPosition(static_cast<float>((rect.left + rect.right) / 2),
                          static_cast<float>((rect.top + rect.bottom) / 2));
}

void CJinjerQuickBonus::OnEnd() {
  m_step.Restore();
  m_particle->Stop();
}

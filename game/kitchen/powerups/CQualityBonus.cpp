/*
 * Sets the shared QualityFactor to 2 for the bonus's time through a TuningRestore. Outside changes
 * are tracked before each base Update, so OnEnd restores the latest outside value rather than the
 * one found at Start.
 */
#include "game/kitchen/powerups/CQualityBonus.h"

#include <utility>

#include "game/kitchen/powerups/IBonusField.h"

namespace {

constexpr float kDoubled = 2.0f;

}  // namespace

CActionBase::Holder CQualityBonus::Create(GF::THolder<IBonusField> field,
                                          const BonusDescription& record, AnimationPtr visual) {
  return CActionBase::Holder(new CQualityBonus(std::move(field), record, std::move(visual)));
}

void CQualityBonus::Start() {
  CBonusBase::Start();
  m_factor.Set(kDoubled);
  ShowBanner("bonus_name_5");
}

void CQualityBonus::Update(const float& dt) {
  m_factor.Track();
  CBonusBase::Update(dt);
}

void CQualityBonus::OnEnd() {
  m_factor.Restore();
}

/*
 * Sets the shared PatienceDrainFactor to 0 through a TuningRestore and hangs a chain picture on
 * every order in the recipe panel. OnEnd restores the factor and hides the chains.
 */
#include "game/kitchen/powerups/CStopTimerBonus.h"

#include <utility>

#include "game/kitchen/LevelInterfaceLayer.h"
#include "game/kitchen/orders/CReceptPanel.h"
#include "game/kitchen/orders/CZacaz.h"
#include "game/kitchen/powerups/IBonusField.h"

namespace {

constexpr int kChainLayer = 100;

}  // namespace

CActionBase::Holder CStopTimerBonus::Create(GF::THolder<IBonusField> field,
                                            const BonusDescription& record, AnimationPtr visual) {
  return CActionBase::Holder(new CStopTimerBonus(std::move(field), record, std::move(visual)));
}

void CStopTimerBonus::Start() {
  CBonusBase::Start();
  m_drain.Set(0.0f);
  const GF::THolder<GF::IScene> layer = GetLevelInterfaceLayer();
  const CReceptPanel* panel = m_field->GetReceptPanel();
  if (layer && panel) {
    for (const CReceptPanel::OrderHolder& order : panel->GetOrders()) {
      const AnimationPtr chain = layer->CreateAnimation("bonus.chain");
      // A picture that fails to be made stops the loop, so the remaining orders get no chain.
      if (!chain) break;
      chain->Play("_show", 1, false);
      chain->SetLayer(kChainLayer);
      order->AddBonusIcon(chain, 0.0f);
      m_chains.push_back(chain);
    }
  }
  ShowBanner("bonus_name_3");
}

void CStopTimerBonus::Update(const float& dt) {
  // Tracked before the base Update, so an outside change made meanwhile is what OnEnd restores.
  m_drain.Track();
  CBonusBase::Update(dt);
}

void CStopTimerBonus::OnEnd() {
  m_drain.Restore();
  for (const AnimationPtr& chain : m_chains) chain->Play("_hide", 1, true);
}

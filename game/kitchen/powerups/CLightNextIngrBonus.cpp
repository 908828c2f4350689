/*
 * Keeps one light action on the object the field names as next needed. The light moves when that
 * object changes and is ended when there is none or when the bonus ends.
 */
#include "game/kitchen/powerups/CLightNextIngrBonus.h"

#include <utility>

#include "game/kitchen/cook/CLightObjectAction.h"
#include "game/kitchen/powerups/IBonusField.h"

namespace {

// The light follows the order only after the icon's flight.
constexpr float kFirstLook = 1000.0f;
constexpr float kLightTime = 80000.0f;
// Longer than any light: its Update ends it.
constexpr float kEndLight = 100000.0f;

}  // namespace

CActionBase::Holder CLightNextIngrBonus::Create(GF::THolder<IBonusField> field,
                                                const BonusDescription& record,
                                                AnimationPtr visual) {
  return CActionBase::Holder(new CLightNextIngrBonus(std::move(field), record, std::move(visual)));
}

void CLightNextIngrBonus::Start() {
  CBonusBase::Start();
  ShowBanner("bonus_name_4");
}

void CLightNextIngrBonus::Update(const float& dt) {
  CBonusBase::Update(dt);
  m_timer += dt;
  // The done check stops the light from being lit again after the base Update has run End and put
  // it out.
  if (m_timer > kFirstLook && !m_done) FollowNextNeeded();
}

void CLightNextIngrBonus::FollowNextNeeded() {
  const GF::THolder<CCookObject> target = m_field->FindNextNeededObject(true);
  if (!target) {
    EndLight();
    // Lit again when it is needed again.
    m_target.Reset();
    return;
  }
  if (target == m_target) return;
  m_target = target;
  // After a move the timer restarts, so the next look waits another 1000 ms; while the target
  // stays the same, it is checked every frame.
  m_timer = 0.0f;
  EndLight();
  m_light =
      m_field->GetActionWorker().Run(MakeLightObjectAction(target, 0.0f, kLightTime, true, false));
}

void CLightNextIngrBonus::EndLight() {
  if (!m_light) return;
  // A light still running is pushed past its full length so it finishes in its own way before it
  // is dropped.
  if (!m_light->IsDone()) m_light->Update(kEndLight);
  m_light.Reset();
}

void CLightNextIngrBonus::OnEnd() {
  EndLight();
}

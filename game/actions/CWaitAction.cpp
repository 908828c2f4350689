/*
 * Counts the wait down by each frame's dt; any overshoot past zero is dropped.
 */
#include "game/actions/CWaitAction.h"

void CWaitAction::Update(const float& dt) {
  m_remaining -= dt;
  if (m_remaining <= 0.0f) m_done = true;
}

CActionBase::Holder MakeWaitAction(float ms) {
  return CActionBase::Holder(new CWaitAction(ms));
}

/*
 * Keeps an action's follow-ups in the order added, skipping null ones.
 */
#include "game/actions/CActionBase.h"

CActionBase::Holder CActionBase::AddNext(Holder next) {
  if (next) m_next.push_back(next);
  return next;
}

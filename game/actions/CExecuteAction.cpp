/*
 * Fires a subscribed delegate on start and is done at once.
 */
#include "game/actions/CExecuteAction.h"

CExecuteAction::CExecuteAction(const Delegate& delegate) {
  // A null delegate is skipped, so firing calls nothing.
  if (delegate) m_event.Subscribe(delegate);
}

void CExecuteAction::Start() {
  m_event.Fire();
  m_done = true;
}

CActionBase::Holder MakeExecuteAction(const CExecuteAction::Delegate& delegate) {
  return CActionBase::Holder(new CExecuteAction(delegate));
}

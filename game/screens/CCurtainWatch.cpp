/*
 * Counts how long a screen has stayed covered and logs each of two faults once per cover.
 */
#include "game/screens/CCurtainWatch.h"

#include "framework/core/CKeyset.h"
#include "framework/engine/app/CMouse.h"
#include "framework/engine/app/Services.h"
#include "platform/Engine.h"

namespace {

// A press this frame: the mouse's click, or a key down that no one has taken yet.
bool InputArrived() {
  if (GF::HGENS::GetMouse()->click) return true;
  const GF::THolder<GF::CKeyset> keyset = GF::HGENS::GetKeyset();
  for (int key = 0; key < GF::CKeyset::kKeyCount; ++key)
    if (keyset->IsDown(key)) return true;
  return false;
}

void LogCovered(const std::string& name, const char* what) {
  EngineLog("[E] CURTAIN CLOSED OVER \"%s\", %s", name.c_str(), what);
}

}  // namespace

void CCurtainWatch::Watch(bool covered, float dt, const std::string& name) {
  // An uncovered frame resets the count and both flags, so the next cover is reported afresh.
  if (!covered) {
    *this = {};
    return;
  }
  m_coveredFor += dt;
  // With 16 ms frames the wait is reported on the 126th covered frame, at 2016 ms.
  if (!m_waitReported && m_coveredFor > kLimit) {
    m_waitReported = true;
    LogCovered(name, "which waits for input");
  }
  if (!m_inputReported && InputArrived()) {
    m_inputReported = true;
    LogCovered(name, "which takes input unseen");
  }
}

#pragma once

#include <string>

// Watches one screen for the fault of a curtain that waits for nobody: the halves drawn and
// closed over the screen while it waits for the player. It logs an error once the screen has
// waited so for kLimit ms, and once when a click or key reaches it there. Each cover is
// reported once; the next cover of the same screen is reported again.
class CCurtainWatch {
 public:
  static constexpr float kLimit = 2000.0f;  // ms

  // One idle frame of dt ms of the screen `name`, covered or not.
  void Watch(bool covered, float dt, const std::string& name);

 private:
  float m_coveredFor = 0.0f;
  bool m_waitReported = false;
  bool m_inputReported = false;
};

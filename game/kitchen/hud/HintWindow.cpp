/*
 * Defines the state shared by the tips and the hint window, and the target test, in which a point
 * on an edge counts as inside.
 */
#include "game/kitchen/hud/HintWindow.h"

#include "game/kitchen/hud/ITipsField.h"

GF::TRect<float> HintTargetRect;
std::uint8_t HintTargetClicked = 0;

GF::THolder<ITipsField>& CurrentHint() {
  static GF::THolder<ITipsField> hint;
  return hint;
}

bool IsOnHintTarget(const GF::TPoint<float>& point) {
  const GF::TRect<float>& r = HintTargetRect;
  if (r == GF::TRect<float>{}) return false;
  return r.left <= point.x && point.x <= r.right && r.top <= point.y && point.y <= r.bottom;
}

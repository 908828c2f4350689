#pragma once

#include <string>

#include "framework/core/CRefCount.h"
#include "framework/core/IAnimation.h"
#include "framework/core/TPoint.h"
#include "game/kitchen/hud/CStandingsPanel.h"

// The level as the tips and the hint window see it: its speech balloon, the order bubbles a
// tip stands beside or points at, the standings' ribbons it stays below, and the effects that
// keep running under the open window. The level fields implement it.
class ITipsField : public virtual GF::CRefCount {
 public:
  using AnimationPtr = GF::IAnimation::AnimationPtr;

  // Opens the level's speech balloon with the text at the position, closing the one open
  // before; an empty text only closes.
  virtual void ShowBalloon(const std::wstring& text, const GF::TPoint<float>& position) = 0;
  // The bubble of the first order in the queue and of the selected one; none without.
  virtual AnimationPtr GetFirstOrderBubble() = 0;
  virtual AnimationPtr GetSelectedOrderBubble() = 0;
  // Selects the first order in the queue, as a click on its bubble would.
  virtual void SelectFirstOrder() = 0;
  virtual CStandingsPanel& GetStandings() = 0;
  // A frame under the open hint window: only the level's effects move.
  virtual void UpdateEffectsOnly(const float& dt) = 0;
};

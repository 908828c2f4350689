#pragma once

#include <string>

#include "framework/core/CRefCount.h"
#include "framework/core/IAnimation.h"
#include "framework/core/TPoint.h"
#include "framework/core/TRect.h"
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
  // The first order's bubble by its own pieces, as a click on it is judged (not the card
  // hung in it, which reaches down over the bubbles below); empty without an order.
  virtual GF::TRect<int> GetFirstOrderRect() = 0;
  // The selected order's bubble; none without.
  virtual AnimationPtr GetSelectedOrderBubble() = 0;
  // Selects the first order in the queue, as a click on its bubble would.
  virtual void SelectFirstOrder() = 0;
  virtual CStandingsPanel& GetStandings() = 0;
  // A frame under the open hint window: only the level's effects move.
  virtual void UpdateEffectsOnly(const float& dt) = 0;
};

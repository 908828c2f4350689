#pragma once

#include <vector>

#include "framework/core/CRefCount.h"
#include "framework/core/IAnimation.h"
#include "framework/core/THolder.h"
#include "game/actions/CActionWorker.h"
#include "game/actions/CFlyObjectWorker.h"
#include "game/kitchen/cook/CCookObject.h"
#include "game/kitchen/cook/CPers.h"
#include "game/kitchen/hud/CBonusIconRow.h"
#include "game/kitchen/orders/CReceptPanel.h"

// The level as a power-up bonus sees it: the bonus row its icon joins, the chains and flights
// it runs, and the rules it changes (the devices, the cook, the orders, the time-freeze
// countdown on the level clock). The level fields implement it.
class IBonusField : public virtual GF::CRefCount {
 public:
  using AnimationPtr = GF::IAnimation::AnimationPtr;
  using CookObjects = std::vector<GF::THolder<CCookObject>>;

  virtual CBonusIconRow& GetBonusRow() = 0;
  virtual CActionWorker& GetActionWorker() = 0;
  virtual CFlyObjectWorker& GetFlyWorker() = 0;
  // The kitchen's devices and ingredient sources; none on a bonus level.
  virtual const CookObjects& GetCookObjects() const = 0;
  virtual GF::THolder<CPers> GetPers() const = 0;
  // The placed object that holds the selected order's next item; none without.
  virtual GF::THolder<CCookObject> FindNextNeededObject(bool advance) = 0;
  virtual CReceptPanel* GetReceptPanel() = 0;
  // Freezes the level clock for that many ms more; the countdown never goes below 0.
  virtual void FreezeClockFor(float ms) = 0;
  // The HUD, whose "_flip" is the level clock.
  virtual AnimationPtr GetHudRoot() const = 0;
};

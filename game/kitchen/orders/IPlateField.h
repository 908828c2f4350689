#pragma once

#include "framework/core/CRefCount.h"
#include "framework/core/IAnimation.h"
#include "game/actions/CFlyObjectWorker.h"

// The level as what flies to and from its plate sees it: the plate on the counter and the
// flights. The level fields implement it.
class IPlateField : public virtual GF::CRefCount {
 public:
  using AnimationPtr = GF::IAnimation::AnimationPtr;

  virtual CFlyObjectWorker& GetFlyWorker() = 0;
  virtual AnimationPtr GetPlate() const = 0;
};

#pragma once

#include "framework/core/CRefCount.h"
#include "game/data/LevelDescription.h"

// The level as a device sees it when it starts work: the first tutorial level brings its
// next customer while its clock runs. The level fields implement it.
class ICookField : public virtual GF::CRefCount {
 public:
  // The running level's description; null before a level is loaded.
  virtual const LevelDescription* GetLevelDescription() const = 0;
  // Elapsed level time in ms.
  virtual float GetLevelTime() const = 0;
  virtual void AddNextCustomer() = 0;
};

#pragma once

#include <vector>

#include "framework/core/CRefCount.h"
#include "game/data/LevelDescription.h"
#include "game/kitchen/hud/CStandingsPanel.h"

// The level as the rivals' simulation sees it: the rivals and the customers of its
// description, its clock and the standings panel the scores go to. The level fields
// implement it.
class IStandingsField : public virtual GF::CRefCount {
 public:
  // The running level's description; null before a level is loaded.
  virtual const LevelDescription* GetLevelDescription() const = 0;
  // The level's customers in the order they come.
  virtual const std::vector<LevelOrderRecord>& GetOrderRecords() const = 0;
  // Elapsed level time in ms.
  virtual float GetLevelTime() const = 0;
  virtual CStandingsPanel& GetStandings() = 0;
};

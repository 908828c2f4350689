/*
 * Looks up the dress for an upgrade level and puts the per-level play factors back to their start
 * values.
 */
#include "game/data/GameTuning.h"

std::int32_t GameTuning::DressForUpgradeLevel(std::int64_t level) const {
  // With a three-entry list, level 3 gives -1.
  if (level < 0 || level >= static_cast<std::int64_t>(DressByUpgradeLevel.size())) return -1;
  return DressByUpgradeLevel[static_cast<std::size_t>(level)];
}

void ResetLevelTuning(GameTuning& tuning) {
  tuning.GameSpeedFactor = 1.0f;
  tuning.QualityFactor = 1.0f;
  tuning.PatienceDrainFactor = 1.0f;
  tuning.CookTimeFactor = 1.0f;
  tuning.CookStepTime = 60.0f;
  tuning.BonusPointsPerOrder = 0.0f;
}

/*
 * Decides whether a loaded level can be played. Levels on the kitchen field get their obstacle
 * grid, floor and serving cell checked, and every level gets its customers' patience checked.
 */
#include "game/data/LevelDescription.h"

namespace {
bool OnGrid(std::int32_t v) {
  return v >= 0 && v < LevelDescription::GridSize;
}
}  // namespace

bool LevelDescription::IsKitchenLevel() const {
  return StageKey != "bonus_diference" && StageKey != "bonus_ispy" &&
         StageKey != "bonus_ispy_dark" && StageKey != "bonus_place_in";
}

const char* LevelDescription::Fault() const {
  // Only "bonus_diference" and "bonus_place_in" skip these field checks; for example, 255 obstacle
  // cells fail.
  if (IsKitchenLevel() || StageKey == "bonus_ispy" || StageKey == "bonus_ispy_dark") {
    if (Obstacles.size() != ObstacleCount) return "the obstacle grid is not 256 cells";
    if (FloorPoints.size() < 4) return "the floor has fewer than 4 points";
    if (!OnGrid(ServingCell.x) || !OnGrid(ServingCell.y))
      return "the serving cell is off the 16 x 16 grid";
  }
  // Checked for every level type; a type 100 order with zero patience still passes.
  for (const LevelOrderRecord& order : Orders)
    if (order.DrainsPatience() && (order.PatienceClosed <= 0 || order.PatienceOpen <= 0))
      return "a customer has no patience";
  return nullptr;
}

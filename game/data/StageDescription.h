#pragma once

#include <cstdint>
#include <string>

#include "game/data/DataFileFormat.h"

// A stage of the progress map, or a bonus-level type (whose stage key is the type name).
struct StageDescription {
  // A competitor number, which the map screens read (0 on stages that end with a comic).
  std::int32_t CompetitorNumber = 0;
  std::int32_t LevelCount = 0;   // the last level number of the stage
  std::int32_t StageNumber = 0;  // 1..7 on the map
  std::string StageKey;

  bool operator==(const StageDescription&) const = default;
};

template <typename IO, FieldsOf<StageDescription> Stage>
void Fields(IO& io, Stage& stage) {
  io(stage.CompetitorNumber);
  io(stage.LevelCount);
  io(stage.StageNumber);
  io(stage.StageKey);
}

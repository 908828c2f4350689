#pragma once

#include <string>
#include <vector>

#include "framework/core/TPoint.h"
#include "game/data/DataFileFormat.h"

// A named path of points (section 13 of "gamedata.bin"): the wave effect and the "spiral"
// flight of ingredients follow one.
struct MotionPath {
  std::string Name;
  std::vector<GF::TPoint<float>> Points;

  bool operator==(const MotionPath&) const = default;
};

template <typename IO, FieldsOf<MotionPath> Path>
void Fields(IO& io, Path& path) {
  io(path.Name);
  io.List(path.Points);
}

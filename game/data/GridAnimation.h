#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/TPoint.h"
#include "game/data/DataFileFormat.h"

// One key frame of an animated deformation grid: the displacement of every node, row by row.
struct GridKeyFrame {
  std::int32_t ColumnCount = 0;  // of the grid's nodes
  std::int32_t RowCount = 0;
  float Time = 0.0f;  // fraction 0..1 of the cycle; key frames ascend in time
  std::vector<std::vector<GF::TPoint<float>>> Rows;

  bool operator==(const GridKeyFrame&) const = default;
};

// An animated grid of the progress-map background (section 12 of "gamedata.bin").
struct GridAnimation {
  std::string Name;
  std::vector<GridKeyFrame> KeyFrames;

  bool operator==(const GridAnimation&) const = default;
};

template <typename IO, FieldsOf<GridKeyFrame> Frame>
void Fields(IO& io, Frame& frame) {
  io(frame.ColumnCount);
  io(frame.RowCount);
  io(frame.Time);
  io.List(frame.Rows, [&io](auto& row) { io.List(row); });
}

template <typename IO, FieldsOf<GridAnimation> Animation>
void Fields(IO& io, Animation& animation) {
  io(animation.Name);
  io.List(animation.KeyFrames);
}

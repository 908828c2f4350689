/*
 * Reads and writes animated deformation grids. An animation is its name followed by a list of key
 * frames. Each frame is its column count, row count and time, then a list of rows of points. The
 * read and write functions handle these fields in the same order.
 */
#include "game/data/GridAnimation.h"

#include "game/data/DataFileFormat.h"

namespace {
// Item size that ReadList is given for a key frame, whose two Int32BE counts and float time come
// before its row list.
constexpr std::size_t MinKeyFrameBytes = 16;
constexpr std::size_t MinRowBytes = 4;

void ReadRow(GF::CStreamReader& in, std::vector<GF::TPoint<float>>& row) {
  ReadList(in, row, PointBytes, ReadPointItem);
}

void WriteRow(GF::COutputStream& out, const std::vector<GF::TPoint<float>>& row) {
  WriteList(out, row, WritePoint);
}
}  // namespace

void ReadGridKeyFrame(GF::CStreamReader& in, GridKeyFrame& frame) {
  // The counts are kept as read; the row list carries its own length, and nothing here checks it
  // against them.
  frame.ColumnCount = in.Int32BE();
  frame.RowCount = in.Int32BE();
  frame.Time = in.Float();
  ReadList(in, frame.Rows, MinRowBytes, ReadRow);
}

void ReadGridAnimation(GF::CStreamReader& in, GridAnimation& animation) {
  animation.Name = in.String();
  ReadList(in, animation.KeyFrames, MinKeyFrameBytes, ReadGridKeyFrame);
}

void WriteGridKeyFrame(GF::COutputStream& out, const GridKeyFrame& frame) {
  GF::WriteInt32BE(out, frame.ColumnCount);
  GF::WriteInt32BE(out, frame.RowCount);
  GF::WriteFloat(out, frame.Time);
  WriteList(out, frame.Rows, WriteRow);
}

void WriteGridAnimation(GF::COutputStream& out, const GridAnimation& animation) {
  GF::WriteString(out, animation.Name);
  WriteList(out, animation.KeyFrames, WriteGridKeyFrame);
}

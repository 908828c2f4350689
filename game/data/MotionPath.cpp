/*
 * Reads and writes a motion path as its name followed by its point list, in the same order both
 * ways.
 */
#include "game/data/MotionPath.h"

#include "game/data/DataFileFormat.h"

void ReadMotionPath(GF::CStreamReader& in, MotionPath& path) {
  path.Name = in.String();
  ReadList(in, path.Points, PointBytes, ReadPointItem);
}

void WriteMotionPath(GF::COutputStream& out, const MotionPath& path) {
  GF::WriteString(out, path.Name);
  WriteList(out, path.Points, WritePoint);
}

/*
 * Reads and writes a stage description as three big-endian 32-bit integers and then the stage key.
 * The writer follows the reader field for field, since the fields are found only by their
 * position.
 */
#include "game/data/StageDescription.h"

#include "framework/core/BinaryEncoding.h"

void ReadStageDescription(GF::CStreamReader& in, StageDescription& stage) {
  stage.CompetitorNumber = in.Int32BE();
  stage.LevelCount = in.Int32BE();
  stage.StageNumber = in.Int32BE();
  stage.StageKey = in.String();
}

void WriteStageDescription(GF::COutputStream& out, const StageDescription& stage) {
  GF::WriteInt32BE(out, stage.CompetitorNumber);
  GF::WriteInt32BE(out, stage.LevelCount);
  GF::WriteInt32BE(out, stage.StageNumber);
  GF::WriteString(out, stage.StageKey);
}

/*
 * Reads a whole progress block by handing it to a field reader over the stream, and writes one
 * with WriteRecord.
 */
#include "game/data/ProgressBlock.h"

#include "game/data/CFieldReader.h"
#include "game/data/CFieldWriter.h"

void ReadProgressBlock(GF::CStreamReader& in, ProgressBlock& block) {
  CFieldReader reader(in);
  reader(block);
}

void WriteProgressBlock(GF::COutputStream& out, const ProgressBlock& block) {
  WriteRecord(out, block);
}

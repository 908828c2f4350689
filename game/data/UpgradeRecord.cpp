/*
 * Reads and writes an upgrade record by position: the level and stage numbers, the item name, the
 * upgrade id, the level index and last the effect name. The integers are big-endian, and both
 * functions must list the fields in the same order.
 */
#include "game/data/UpgradeRecord.h"

#include "framework/core/BinaryEncoding.h"

void ReadUpgradeRecord(GF::CStreamReader& in, UpgradeRecord& upgrade) {
  upgrade.LevelNumber = in.Int32BE();
  upgrade.StageNumber = in.Int32BE();
  upgrade.ItemName = in.String();
  upgrade.UpgradeId = in.Int32BE();
  upgrade.LevelIndex = in.Int32BE();
  upgrade.Name = in.String();
}

void WriteUpgradeRecord(GF::COutputStream& out, const UpgradeRecord& upgrade) {
  GF::WriteInt32BE(out, upgrade.LevelNumber);
  GF::WriteInt32BE(out, upgrade.StageNumber);
  GF::WriteString(out, upgrade.ItemName);
  GF::WriteInt32BE(out, upgrade.UpgradeId);
  GF::WriteInt32BE(out, upgrade.LevelIndex);
  GF::WriteString(out, upgrade.Name);
}

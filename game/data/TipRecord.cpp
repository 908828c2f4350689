/*
 * Reads and writes a tip record in a fixed field order: big-endian integers, booleans through Bool
 * and WriteBool, and two strings, one right after NextTip and one last. Both functions must keep
 * the same order, because the stream has no field tags.
 */
#include "game/data/TipRecord.h"

#include "framework/core/BinaryEncoding.h"

void ReadTipRecord(GF::CStreamReader& in, TipRecord& tip) {
  tip.NextTip = in.Int32BE();
  tip.Name = in.String();
  tip.TriggerFlag = in.Bool();
  tip.TriggerId = in.Int32BE();
  tip.ShowInWindow = in.Bool();
  tip.MaxShows = in.Int32BE();
  tip.PlaysOnce = in.Bool();
  tip.SecondName = in.String();
}

void WriteTipRecord(GF::COutputStream& out, const TipRecord& tip) {
  GF::WriteInt32BE(out, tip.NextTip);
  GF::WriteString(out, tip.Name);
  GF::WriteBool(out, tip.TriggerFlag);
  GF::WriteInt32BE(out, tip.TriggerId);
  GF::WriteBool(out, tip.ShowInWindow);
  GF::WriteInt32BE(out, tip.MaxShows);
  GF::WriteBool(out, tip.PlaysOnce);
  GF::WriteString(out, tip.SecondName);
}

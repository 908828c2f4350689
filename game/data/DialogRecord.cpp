/*
 * Reads and writes story dialogues in file order. A record is its name, a counted list of entries,
 * its level index and its stage number; an entry is a counted list of lines, each two strings and
 * a flag. The readers and the writers must walk the same order.
 */
#include "game/data/DialogRecord.h"

#include "game/data/DataFileFormat.h"

namespace {
// A line's smallest encoding: two empty strings of one byte each and a flag byte, 3 in all.
constexpr std::size_t MinLineBytes = 3;
// An entry's smallest encoding is its four-byte line count.
constexpr std::size_t MinEntryBytes = 4;
}  // namespace

void ReadDialogLine(GF::CStreamReader& in, DialogLine& line) {
  line.Speaker = in.String();
  line.Text = in.String();
  line.Flag = in.Bool();
}

void ReadDialogEntry(GF::CStreamReader& in, DialogEntry& entry) {
  ReadList(in, entry.Lines, MinLineBytes, ReadDialogLine);
}

void ReadDialogRecord(GF::CStreamReader& in, DialogRecord& record) {
  record.Name = in.String();
  ReadList(in, record.Entries, MinEntryBytes, ReadDialogEntry);
  record.LevelIndex = in.Int32BE();
  record.StageNumber = in.Int32BE();
}

void WriteDialogLine(GF::COutputStream& out, const DialogLine& line) {
  GF::WriteString(out, line.Speaker);
  GF::WriteString(out, line.Text);
  GF::WriteBool(out, line.Flag);
}

void WriteDialogEntry(GF::COutputStream& out, const DialogEntry& entry) {
  WriteList(out, entry.Lines, WriteDialogLine);
}

void WriteDialogRecord(GF::COutputStream& out, const DialogRecord& record) {
  GF::WriteString(out, record.Name);
  WriteList(out, record.Entries, WriteDialogEntry);
  GF::WriteInt32BE(out, record.LevelIndex);
  GF::WriteInt32BE(out, record.StageNumber);
}

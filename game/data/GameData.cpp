/*
 * Holds the global game database and moves "gamedata.bin" into and out of it. One field list, run
 * by a reader or a writer, fixes the order of the sixteen sections, and the reader reports the
 * first section that failed by name. Loading reads into a fresh GameData, checks the tip links,
 * and moves the result over the global only when nothing failed.
 */
#include "game/data/GameData.h"

#include <utility>

#include "game/data/CFieldReader.h"
#include "game/data/CFieldWriter.h"
#include "game/data/IDataFileSource.h"

GameData GameDatabase;

namespace {
constexpr const char* FileName = "gamedata.bin";

// Sections 1 to 16 in file order.
template <typename IO, FieldsOf<GameData> Data>
void Fields(IO& io, Data& data) {
  io.Section("section 1 (dialogue names)",
             [&] { io.Keyed(data.DialogNameTable, &NamedValue::Name); });
  io.Section("section 2 (dialogues)", [&] { io.List(data.DialogRecords); });
  io.Section("section 3 (sound names)",
             [&] { io.Keyed(data.SoundNameTable, &NamedValue::Number); });
  io(data.Tuning);
  io.Section("section 11 (tips)", [&] { io.List(data.TipRecords); });
  io.Section("section 12 (grid animations)",
             [&] { io.Keyed(data.GridAnimationTable, &GridAnimation::Name); });
  io.Section("section 13 (motion paths)",
             [&] { io.Keyed(data.MotionPathTable, &MotionPath::Name); });
  io.Section("section 14 (default progress)", [&] { io(data.DefaultProgressBlock); });
  io.Section("section 15 (flow rules)", [&] { io.List(data.FlowRules); });
  io.Section("section 16 (named expressions)",
             [&] { io.Keyed(data.NamedExpressions, &NamedExpression::Name); });
}

// An index to a tip outside the list would send the tips past their end: it means none.
void DropDanglingNextTips(std::vector<TipRecord>& tips) {
  const auto count = static_cast<std::int64_t>(tips.size());
  // With three tips, a NextTip of 3 or -2 becomes -1, while 0 to 2 are kept.
  for (TipRecord& tip : tips)
    if (tip.NextTip < 0 || tip.NextTip >= count) tip.NextTip = -1;
}
}  // namespace

const char* ReadGameData(GF::CStreamReader& in, GameData& data) {
  CFieldReader reader(in);
  Fields(reader, data);
  // The links are cleaned before any failure is reported, so even partly filled data holds no tip
  // index outside the list.
  DropDanglingNextTips(data.TipRecords);
  return reader.FailedSection();
}

void WriteGameData(GF::COutputStream& out, const GameData& data) {
  CFieldWriter writer(out);
  Fields(writer, data);
}

bool LoadGameData(GF::CInputStream& in) {
  GF::CStreamReader reader(in);
  GameData fresh;
  if (const char* failed = ReadGameData(reader, fresh)) {
    LogDataFault(FileName, failed);
    return false;
  }
  GameDatabase = std::move(fresh);
  return true;
}

bool LoadGameData(GF::THolder<GF::IDataInputStream> stream) {
  // A stream that tests false gives false without any read.
  return stream && LoadGameData(*stream);
}

bool LoadGameDataFile() {
  // The lambda picks the CInputStream overload, which the overloaded name alone could not pass.
  return LoadDataFile(FileName, [](GF::CInputStream& in) { return LoadGameData(in); });
}

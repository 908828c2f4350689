/*
 * Holds the global levels database and loads it from "levelsdata.bin". One field list drives both
 * a CFieldReader and a CFieldWriter, so reading and writing walk the eight sections in the same
 * order. A load reads into a fresh database and stops with a log line at the first failed section,
 * leaving the global untouched. Otherwise it drops unplayable levels and then moves the result
 * into place.
 */
#include "game/data/LevelsData.h"

#include <utility>

#include "game/data/CFieldReader.h"
#include "game/data/CFieldWriter.h"
#include "game/data/IDataFileSource.h"

LevelsData LevelsDatabase;

namespace {
constexpr const char* FileName = "levelsdata.bin";

// Sections 1 to 8 in file order.
template <typename IO, FieldsOf<LevelsData> Data>
void Fields(IO& io, Data& data) {
  // Keyed maps take each record's key from the named member; reordering these calls changes the
  // file format for reader and writer alike.
  io.Section("section 1 (upgrades)",
             [&] { io.Keyed(data.UpgradeTable, &UpgradeRecord::LevelIndex); });
  io.Section("section 2 (test level)", [&] { io(data.TestLevelKey); });
  io.Section("section 3 (bonuses)", [&] { io.Keyed(data.BonusTable, &BonusDescription::Kind); });
  io.Section("section 4 (recipes)", [&] { io.Keyed(data.RecipeTable, &RecipeRecord::RecipeKey); });
  io.Section("section 5 (stages)", [&] { io.Keyed(data.StageTable, &StageDescription::StageKey); });
  io.Section("section 6 (levels)", [&] { io.Keyed(data.LevelTable, &LevelDescription::LevelKey); });
  io.Section("section 7 (cook-book groups)", [&] { io.List(data.CookBookGroups); });
  io.Section("section 8 (cook-book layout values)", [&] { io.List(data.CookBookLayoutValues); });
}
}  // namespace

const char* ReadLevelsData(GF::CStreamReader& in, LevelsData& data) {
  CFieldReader reader(in);
  Fields(reader, data);
  return reader.FailedSection();
}

void WriteLevelsData(GF::COutputStream& out, const LevelsData& data) {
  CFieldWriter writer(out);
  Fields(writer, data);
}

void DropFaultyLevels(LevelsData& data) {
  // std::erase_if removes entries while walking the map, so the log lines come out in the map's
  // unspecified order.
  std::erase_if(data.LevelTable, [](const auto& entry) {
    const char* fault = entry.second.Fault();
    if (fault)
      DataFileSource().Log(std::string("[W] ") + FileName + ": level " + entry.first +
                           " is dropped: " + fault);
    return fault != nullptr;
  });
}

bool LoadLevelsData(GF::CInputStream& in) {
  GF::CStreamReader reader(in);
  LevelsData fresh;
  if (const char* failed = ReadLevelsData(reader, fresh)) {
    LogDataFault(FileName, failed);
    return false;
  }
  DropFaultyLevels(fresh);
  LevelsDatabase = std::move(fresh);
  return true;
}

bool LoadLevelsData(GF::THolder<GF::IDataInputStream> stream) {
  // An empty holder returns false without a log line.
  return stream && LoadLevelsData(*stream);
}

bool LoadLevelsDataFile() {
  return LoadDataFile(FileName, [](GF::CInputStream& in) { return LoadLevelsData(in); });
}

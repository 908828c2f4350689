/*
 * Picks where data files come from: an installed source if one is set, otherwise one static engine
 * source. LoadDataFile looks for the file under Binary_2 first and then Binary, passes the first
 * stream that opens to the loader and returns its result. When neither opens, it logs and returns
 * false without calling the loader.
 */
#include "game/app/IDataFileSource.h"

#include "game/app/CEngineDataFileSource.h"

namespace {
IDataFileSource* installedSource = nullptr;
}  // namespace

IDataFileSource& DataFileSource() {
  static CEngineDataFileSource engineSource;
  return installedSource ? *installedSource : engineSource;
}

void SetDataFileSource(IDataFileSource* source) {
  // Passing null brings back the engine source.
  installedSource = source;
}

bool LoadDataFile(const std::string& fileName, bool (*load)(GF::CInputStream& in)) {
  IDataFileSource& source = DataFileSource();
  GF::THolder<GF::IDataInputStream> stream = source.Open("Binary_2\\" + fileName);
  if (!stream) stream = source.Open("Binary\\" + fileName);
  if (!stream) {
    source.Log("[E] " + fileName + ": no such file in Binary_2 or Binary; the file is not loaded");
    return false;
  }
  return load(*stream);
}

void LogDataFault(const char* fileName, const char* section) {
  DataFileSource().Log(std::string("[E] ") + fileName + ": " + section +
                       " is damaged; the file is not loaded");
}

#include "game/data/IDataFileSource.h"

namespace {

// Stands in until a default is named (the generator and the fuzz targets name none): it
// finds no file, so a load fails, and keeps no log.
class CNoDataFileSource : public IDataFileSource {
 public:
  GF::THolder<GF::IDataInputStream> Open(const std::string&) override { return {}; }
  void Log(const std::string&) override {}
};

IDataFileSource* installedSource = nullptr;
IDataFileSource* defaultSource = nullptr;

}  // namespace

IDataFileSource& DataFileSource() {
  static CNoDataFileSource noSource;
  if (installedSource) return *installedSource;
  return defaultSource ? *defaultSource : noSource;
}

void SetDataFileSource(IDataFileSource* source) {
  installedSource = source;
}

void SetDefaultDataFileSource(IDataFileSource* source) {
  defaultSource = source;
}

bool LoadDataFile(const std::string& fileName, bool (*load)(GF::CInputStream& in)) {
  IDataFileSource& source = DataFileSource();
  GF::THolder<GF::IDataInputStream> stream = source.Open("Binary_2\\" + fileName);
  if (!stream) stream = source.Open("Binary\\" + fileName);
  if (!stream) {
    source.Log("[E] " + fileName +
               ": no readable file in Binary_2 or Binary; the file is not loaded");
    return false;
  }
  return load(*stream);
}

void LogDataFault(const char* fileName, const char* section) {
  DataFileSource().Log(std::string("[E] ") + fileName + ": " + section +
                       " is damaged; the file is not loaded");
}

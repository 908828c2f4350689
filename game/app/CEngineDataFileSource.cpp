/*
 * Serves data files from the engine as blob readers, returning an empty holder when one cannot be
 * opened, and sends log lines to the engine log.
 */
#include "game/app/CEngineDataFileSource.h"

#include "framework/engine/resources/CBlobReader.h"
#include "platform/Engine.h"

GF::THolder<GF::IDataInputStream> CEngineDataFileSource::Open(const std::string& resourceName) {
  GF::THolder<GF::HGENS::CBlobReader> reader = GF::HGENS::CreateBlobReader();
  if (!reader->Open(resourceName.c_str())) return {};
  return reader;
}

void CEngineDataFileSource::Log(const std::string& line) {
  EngineLog("%s", line.c_str());
}

void UseEngineDataFiles() {
  // Static, so the pointer handed over stays valid for the rest of the program.
  static CEngineDataFileSource engineSource;
  SetDefaultDataFileSource(&engineSource);
}

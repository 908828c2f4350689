/*
 * Keeps the catalogue in a file-local object that GetLibraryData exposes, and loads it from
 * "libdata.bin": icon sheets first, then object descriptions. Both go through one field list
 * shared by reader and writer. A load reads into a fresh catalogue, and when a part fails it logs
 * and keeps the old one. Otherwise it drops malformed hit masks and moves the result in.
 */
#include "game/data/LibraryData.h"

#include <utility>

#include "game/data/CFieldReader.h"
#include "game/data/CFieldWriter.h"
#include "game/data/IDataFileSource.h"

namespace {
constexpr const char* FileName = "libdata.bin";

LibraryData libraryData;

// Part A, the icons, then part B, the objects.
template <typename IO, FieldsOf<LibraryData> Data>
void Fields(IO& io, Data& data) {
  io.Section("part A (icons)", [&] { io.Keyed(data.Icons, &IconRecord::Name); });
  io.Section("part B (objects)", [&] { io.Keyed(data.Objects, &ObjectDescription::Key); });
}

void DropMalformedHitMasks(LibraryData& data) {
  for (auto& [key, object] : data.Objects) {
    if (object.Mask.IsWellFormed()) continue;
    DataFileSource().Log("[W] " + std::string(FileName) + ": hit mask of " + key + " has " +
                         std::to_string(object.Mask.Bytes.size()) + " bytes for " +
                         std::to_string(object.Mask.Width) + " x " +
                         std::to_string(object.Mask.Height) + " pixels; the mask is dropped");
    // Clearing the bytes and the flag leaves Width and Height as read; the object is then hit
    // anywhere in its bounds.
    object.Mask.Bytes.clear();
    object.UsesHitMask = false;
  }
}
}  // namespace

bool HitMask::IsWellFormed() const {
  // The int64 casts keep the product from overflowing int32. Width 4 and Height 3 need 8 bytes, so
  // 8 passes and 7 fails. With Height 0 the product is not positive, so any byte count passes.
  return Bytes.empty() || (Width >= 0 && Height >= 0 &&
                           static_cast<std::int64_t>(Width) * (Height - 1) <=
                               static_cast<std::int64_t>(Bytes.size()));
}

const ObjectDescription* LibraryData::FindObject(const std::string& key) const {
  // Unlike Object, a missing key inserts nothing and yields null.
  const auto it = Objects.find(key);
  return it == Objects.end() ? nullptr : &it->second;
}

const IconRecord* LibraryData::FindIcon(const std::string& name) const {
  const auto it = Icons.find(name);
  return it == Icons.end() ? nullptr : &it->second;
}

LibraryData& GetLibraryData() {
  return libraryData;
}

const char* ReadLibraryData(GF::CStreamReader& in, LibraryData& data) {
  CFieldReader reader(in);
  Fields(reader, data);
  return reader.FailedSection();
}

void WriteLibraryData(GF::COutputStream& out, const LibraryData& data) {
  CFieldWriter writer(out);
  Fields(writer, data);
}

bool LoadLibraryData(GF::CInputStream& in) {
  GF::CStreamReader reader(in);
  LibraryData fresh;
  if (const char* failed = ReadLibraryData(reader, fresh)) {
    LogDataFault(FileName, failed);
    return false;
  }
  DropMalformedHitMasks(fresh);
  libraryData = std::move(fresh);
  return true;
}

bool LoadLibraryData(GF::THolder<GF::IDataInputStream> stream) {
  return stream && LoadLibraryData(*stream);
}

bool LoadLibraryDataFile() {
  return LoadDataFile(FileName, [](GF::CInputStream& in) { return LoadLibraryData(in); });
}

#pragma once

// Writes resource packs (zip archives) for tests that read files by their Windows-style
// names, and reads or replaces an entry of one. Header-only: a test binary that includes it
// links "zip".

#include <zip.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pm::test {

struct PackEntry {
  std::string name;  // with '/' separators: "Texture/0.jp2"
  std::string bytes;
};

inline bool WritePack(const std::string& path, const std::vector<PackEntry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  for (const PackEntry& e : entries) {
    zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
    if (!source || zip_file_add(archive, e.name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
      if (source) zip_source_free(source);
      zip_discard(archive);
      return false;
    }
  }
  return zip_close(archive) == 0;
}

inline std::string Bytes(const std::vector<unsigned char>& v) {
  return std::string(v.begin(), v.end());
}

// The bytes of the pack's entry of that name ('/' separators); none when it can't be read.
inline std::vector<std::uint8_t> ReadPackEntry(const std::string& pack, const std::string& name) {
  zip_t* archive = zip_open(pack.c_str(), ZIP_RDONLY, nullptr);
  if (!archive) return {};
  std::vector<std::uint8_t> bytes;
  zip_stat_t stat;
  if (zip_stat(archive, name.c_str(), 0, &stat) == 0) {
    if (zip_file_t* file = zip_fopen(archive, name.c_str(), 0)) {
      bytes.resize(stat.size);
      if (zip_fread(file, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
        bytes.clear();
      zip_fclose(file);
    }
  }
  zip_discard(archive);
  return bytes;
}

// Replaces (or, for nothing, removes) the pack's entry of that name.
inline bool RewritePack(const std::string& pack, const std::string& name,
                        const std::vector<std::uint8_t>* bytes) {
  zip_t* archive = zip_open(pack.c_str(), 0, nullptr);
  if (!archive) return false;
  const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
  bool ok = index >= 0;
  if (ok && !bytes) {
    ok = zip_delete(archive, static_cast<zip_uint64_t>(index)) == 0;
  } else if (ok) {
    zip_source_t* source = zip_source_buffer(archive, bytes->data(), bytes->size(), 0);
    ok = source && zip_file_replace(archive, static_cast<zip_uint64_t>(index), source, 0) == 0;
    if (!ok && source) zip_source_free(source);
  }
  if (!ok) {
    zip_discard(archive);
    return false;
  }
  return zip_close(archive) == 0;
}

}  // namespace pm::test

#include "platform/PackArchive.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr std::uint32_t kFirstChunk = 1u << 20;

// What is wrong with a pack that does not open, as the player is told: "missing" only when
// there is no file; bytes that are not an archive, or one that contradicts itself, are
// damage; anything else (no permission, a read error, a folder) makes it unreadable.
std::string OpenFault(zip_error_t& error) {
  const std::string reason = zip_error_strerror(&error);
  switch (zip_error_code_zip(&error)) {
    case ZIP_ER_NOENT:
      return "is missing";
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_MULTIDISK:
    case ZIP_ER_CRC:
      return "is damaged (" + reason + ")";
    default:
      return "cannot be read (" + reason + ")";
  }
}

constexpr const char* kChecksumFails = "its bytes fail their checksum";

// Why the bytes read of an entry (done of its length) can't be used; empty when they can.
// The library checks the checksum only where the stream ends, which a damaged entry that
// unpacks to more than its size never reaches: those bytes are checked here.
std::string EntryFault(zip_file_t* file, const char* data, std::uint32_t done, std::uint32_t length,
                       const zip_stat_t& stat) {
  if (!data) return "not enough memory for its " + std::to_string(length) + " bytes";
  if (done == length) {
    char probe;
    if (zip_fread(file, &probe, 1) == 0) return {};
    const bool checked = (stat.valid & ZIP_STAT_CRC) != 0;
    if (checked && crc32(0L, reinterpret_cast<const Bytef*>(data), length) != stat.crc) {
      return kChecksumFails;
    }
  }
  switch (zip_error_code_zip(zip_file_get_error(file))) {
    case ZIP_ER_CRC:
      return kChecksumFails;
    case ZIP_ER_OK:
      return done == length ? "it unpacks to more than its " + std::to_string(length) + " bytes"
                            : "it ends after " + std::to_string(done) + " of its " +
                                  std::to_string(length) + " bytes";
    default:
      return zip_file_strerror(file);
  }
}

}  // namespace

std::unique_ptr<PackArchive> PackArchive::Open(const std::string& path, const char* password,
                                               std::string* error) {
  // Through a source of the pack's file, whose error keeps the system's reason.
  zip_error_t fault;
  zip_error_init(&fault);
  zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, &fault);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &fault) : nullptr;
  if (!archive) {
    if (source) zip_source_free(source);
    *error = "The pack \"" + path + "\" " + OpenFault(fault);
    zip_error_fini(&fault);
    return nullptr;
  }
  zip_error_fini(&fault);
  if (password && *password && zip_set_default_password(archive, password) != 0) {
    *error = "Can't set the password of pack \"" + path + "\"";
    zip_discard(archive);
    return nullptr;
  }
  std::unique_ptr<PackArchive> pack(new PackArchive(archive, path));
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (!name || !*name || name[std::char_traits<char>::length(name) - 1] == '/') continue;
    // The first of two entries that differ only in case wins, as a lookup by name would.
    pack->index_.emplace(NormaliseName(name), static_cast<std::uint64_t>(i));
  }
  return pack;
}

PackArchive::PackArchive(zip* archive, std::string path)
    : archive_(archive), path_(std::move(path)) {}

PackArchive::~PackArchive() {
  zip_discard(archive_);
}

std::string PackArchive::NormaliseName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c == '\\')
      c = '/';
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool PackArchive::Contains(const std::string& normalisedName) const {
  return index_.count(normalisedName) != 0;
}

void* PackArchive::Read(const std::string& normalisedName, std::uint32_t* size,
                        std::string* error) {
  const auto it = index_.find(normalisedName);
  if (it == index_.end()) {
    *error = "no entry";
    return nullptr;
  }
  zip_stat_t stat;
  if (zip_stat_index(archive_, it->second, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
      stat.size > 0xFFFFFFF0u) {
    *error = zip_strerror(archive_);
    return nullptr;
  }
  zip_file_t* file = zip_fopen_index(archive_, it->second, 0);
  if (!file) {
    *error = zip_strerror(archive_);
    return nullptr;
  }
  // The header's size is a claim: memory grows with the bytes really read, so a damaged
  // entry that claims gigabytes costs only what it holds.
  const auto length = static_cast<std::uint32_t>(stat.size);
  std::uint32_t capacity = std::min<std::uint32_t>(length, kFirstChunk);
  auto* data = static_cast<char*>(std::malloc(capacity + 1u));
  std::uint32_t done = 0;
  while (data && done < length) {
    if (done == capacity) {
      capacity = length - capacity > capacity ? capacity * 2 : length;
      char* grown = static_cast<char*>(std::realloc(data, capacity + 1u));
      if (!grown) std::free(data);
      data = grown;
      if (!data) break;
    }
    const zip_int64_t got = zip_fread(file, data + done, capacity - done);
    if (got <= 0) break;
    done += static_cast<std::uint32_t>(got);
  }
  // A wrong password or a damaged entry shows as a short read, a checksum error at the end or
  // bytes past the size.
  *error = EntryFault(file, data, done, length, stat);
  zip_fclose(file);
  if (!error->empty()) {
    std::free(data);
    return nullptr;
  }
  data[length] = 0;
  if (size) *size = length;
  return data;
}

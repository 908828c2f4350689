/*
 * Packs driver program binaries into one buffer and parses them back. The buffer is a fixed header
 * followed by a body holding the count and then each program. The writer builds the body first so
 * that its hash can go into the header. The reader checks every header field and the body's hash
 * before it reads any program, and any mismatch makes the whole file read as empty.
 */
#include "platform/ProgramBinaryFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/HashBytes.h"
#include "platform/OsServices.h"

namespace {

// "PMPB", the layout's version, the key, the hash of what follows, then the count and each
// program's format, length and bytes; numbers in the machine's own order.
constexpr std::uint32_t kMagic = 0x42504D50;
constexpr std::uint32_t kVersion = 1;
// Magic, version, key and hash: the body, and the bytes the hash covers, begin at this offset.
constexpr std::size_t kHeader = 4 + 4 + 8 + 8;

template <class T>
void Put(std::vector<std::uint8_t>& out, T value) {
  // Copies the value's raw bytes, so T must be trivially copyable; Take copies them back the same
  // way.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof value);
}

// Reads a T at `at`, moving past it; false past the end.
template <class T>
bool Take(const std::vector<std::uint8_t>& in, std::size_t& at, T* value) {
  // `at` never passes in.size(), so this subtraction cannot wrap.
  if (in.size() - at < sizeof(T)) return false;
  std::memcpy(value, in.data() + at, sizeof(T));
  at += sizeof(T);
  return true;
}

}  // namespace

std::vector<ProgramBinary> ReadProgramBinaries(const std::string& file, std::uint64_t key) {
  std::ifstream stream(file, std::ios::binary);
  const std::vector<std::uint8_t> in{std::istreambuf_iterator<char>(stream),
                                     std::istreambuf_iterator<char>()};
  std::size_t at = 0;
  std::uint32_t magic = 0, version = 0, count = 0;
  std::uint64_t fileKey = 0, hash = 0;
  // The hash is computed only after the four header reads succeed, so in.size() is at least
  // kHeader and the body length cannot underflow.
  if (!Take(in, at, &magic) || !Take(in, at, &version) || !Take(in, at, &fileKey) ||
      !Take(in, at, &hash) || magic != kMagic || version != kVersion || fileKey != key ||
      hash != HashBytes(in.data() + kHeader, in.size() - kHeader) || !Take(in, at, &count))
    return {};
  std::vector<ProgramBinary> programs;
  for (std::uint32_t i = 0; i < count; ++i) {
    ProgramBinary program;
    std::uint32_t length = 0;
    // The length is checked against the bytes left before the copy, so a cut file fails here and
    // does not read past the end.
    if (!Take(in, at, &program.format) || !Take(in, at, &length) || in.size() - at < length)
      return {};
    program.bytes.assign(in.begin() + static_cast<std::ptrdiff_t>(at),
                         in.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
    programs.push_back(std::move(program));
  }
  // Bytes left over after the last program also make the file read as none.
  return at == in.size() ? programs : std::vector<ProgramBinary>{};
}

bool WriteProgramBinaries(const std::string& file, std::uint64_t key,
                          const std::vector<ProgramBinary>& programs) {
  std::vector<std::uint8_t> body;
  Put(body, static_cast<std::uint32_t>(programs.size()));
  for (const ProgramBinary& program : programs) {
    Put(body, program.format);
    Put(body, static_cast<std::uint32_t>(program.bytes.size()));
    body.insert(body.end(), program.bytes.begin(), program.bytes.end());
  }
  std::vector<std::uint8_t> out;
  out.reserve(kHeader + body.size());
  Put(out, kMagic);
  Put(out, kVersion);
  Put(out, key);
  // The hash covers the count as well as the programs, which matches the reader hashing from
  // kHeader to the end.
  Put(out, HashBytes(body.data(), body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return Os::WriteFileAtomically(file, out.data(), out.size());
}

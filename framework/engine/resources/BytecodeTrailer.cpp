/*
 * Builds and checks the 20-byte trailer that follows compiled script bytecode. The trailer holds
 * the magic at offset 0, the bytecode length at 4, the source hash as two little-endian 32-bit
 * halves at 8 and 12, and a CRC-32 at 16. Append writes it after the bytecode. Check looks for it
 * at the end of a buffer and accepts it only when the magic, the length and the CRC all agree. The
 * CRC is seeded with the script library's version text, so a buffer sealed under another version
 * fails Check.
 */
#include "framework/engine/resources/BytecodeTrailer.h"

#include <angelscript.h>
#include <zlib.h>

#include <cstring>

namespace GF::HGENS::BytecodeTrailer {
namespace {

constexpr std::uint8_t kMagic[4] = {'P', 'M', 'B', 'C'};

// The CRC runs over the version string first and then continues over the data, so the same bytes
// give a different CRC under another library version.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
  const char* version = AngelScript::asGetLibraryVersion();
  uLong crc =
      crc32(0L, reinterpret_cast<const Bytef*>(version), static_cast<uInt>(std::strlen(version)));
  // zlib takes at most 4 GiB a call; bytecode lengths fit 32 bits anyway.
  return static_cast<std::uint32_t>(crc32(crc, data, static_cast<uInt>(size)));
}

// Lowest byte first: 0x12345678 appends 78 56 34 12.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t Get32(const std::uint8_t* in) {
  return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
         static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}

std::uint64_t Get64(const std::uint8_t* in) {
  return static_cast<std::uint64_t>(Get32(in)) | static_cast<std::uint64_t>(Get32(in + 4)) << 32;
}

}  // namespace

void Append(std::vector<std::uint8_t>& bytes, std::uint64_t sourceHash) {
  // Taken before anything is appended, so it counts only the bytecode.
  const auto length = static_cast<std::uint32_t>(bytes.size());
  bytes.insert(bytes.end(), std::begin(kMagic), std::end(kMagic));
  Put32(bytes, length);
  Put32(bytes, static_cast<std::uint32_t>(sourceHash));
  Put32(bytes, static_cast<std::uint32_t>(sourceHash >> 32));
  // Everything in front of the CRC: the bytecode and the trailer so far.
  Put32(bytes, Crc(bytes.data(), bytes.size()));
}

std::optional<Sealed> Check(const std::uint8_t* data, std::size_t size) {
  if (!data || size < kSize) return std::nullopt;
  const std::uint8_t* trailer = data + size - kSize;
  if (std::memcmp(trailer, kMagic, sizeof kMagic) != 0) return std::nullopt;
  const std::uint32_t length = Get32(trailer + 4);
  // size - 4 is everything except the CRC, the same span Append summed. The length must equal
  // exactly what precedes the trailer, so a buffer with bytes added or cut fails.
  if (length != size - kSize || Get32(trailer + 16) != Crc(data, size - 4)) return std::nullopt;
  return Sealed{length, Get64(trailer + 8)};
}

}  // namespace GF::HGENS::BytecodeTrailer

#pragma once

// The compiled resource script ends with a trailer of our own: magic, bytecode length, the
// hash of the source it was compiled from (HashBytes.h) and a CRC-32, little-endian. The
// script library checks nothing when it loads bytecode (a cut or damaged file aborts the
// program inside it), so a file is handed to it only when its trailer holds. The CRC also
// covers the library's version text: bytecode of another library version counts as damaged
// and is compiled again. The source's hash tells whether the bytecode is that of the script
// beside it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace GF::HGENS::BytecodeTrailer {

constexpr std::size_t kSize = 20;

// What an intact trailer tells of the bytes in front of it.
struct Sealed {
  std::uint32_t length;  // of the bytecode
  std::uint64_t sourceHash;
};

// Appends the trailer for the bytecode `bytes` holds, compiled from a source of that hash.
void Append(std::vector<std::uint8_t>& bytes, std::uint64_t sourceHash);

// Nothing for a file that is cut, damaged, of another library version or made without a
// trailer.
std::optional<Sealed> Check(const std::uint8_t* data, std::size_t size);

}  // namespace GF::HGENS::BytecodeTrailer

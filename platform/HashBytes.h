#pragma once

#include <cstddef>
#include <cstdint>

// FNV-1a over every byte: a hash that stays the same across builds and runs, for files that
// remember what a start already did. `hash` continues an earlier hash.
inline std::uint64_t HashBytes(const void* data, std::size_t size,
                               std::uint64_t hash = 0xcbf29ce484222325ull) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
  return hash;
}

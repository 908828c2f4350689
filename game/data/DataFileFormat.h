#pragma once

// The field lists of the game's data files. Each record type has one Fields overload that
// walks its fields in file order: CFieldReader walks it to read the record, CFieldWriter to
// write it, so the two directions cannot differ, and CFieldSizer to measure the record's
// smallest encoding, which bounds a count of records against the bytes left. A walk sees its
// record as Record when it reads and as const Record when it writes or measures. The shapes: a
// number, flag or string is one field; a list is a big-endian count, then the items; a map a count,
// then key and value pairs; a point an ignored tag byte, then x and y as floats.

#include <concepts>
#include <cstddef>
#include <type_traits>

// Smallest encodings of the single fields.
constexpr std::size_t MinInt32Bytes = 4;
constexpr std::size_t MinFloatBytes = 4;
constexpr std::size_t MinBoolBytes = 1;
constexpr std::size_t MinStringBytes = 1;
constexpr std::size_t PointBytes = 9;

// Walked is Record, or Record read-only.
template <typename Walked, typename Record>
concept FieldsOf = std::same_as<std::remove_const_t<Walked>, Record>;

// A field the file carries and the game does not use: read and dropped, written as 0.
template <typename T, typename IO>
void Unused(IO& io) {
  T none{};
  io(none);
}

#pragma once

#include <cstdint>
#include <string>

#include "game/data/DataFileFormat.h"

// A name with a number: the dialogue names (section 1 of "gamedata.bin") and the sound names
// (section 3) share this record.
struct NamedValue {
  std::string Name;
  std::int32_t Number = 0;

  bool operator==(const NamedValue&) const = default;
};

template <typename IO, FieldsOf<NamedValue> Value>
void Fields(IO& io, Value& value) {
  io(value.Name);
  io(value.Number);
}

#pragma once

#include <cstdint>
#include <string>

#include "game/data/DataFileFormat.h"

// A power-up bonus that customers may bring.
struct BonusDescription {
  std::string Name;  // its icon and texts
  std::string SecondName;
  float Duration = 0.0f;
  // Key: 0 time freeze, 1 cook-time decrease, 2 stop timer, 3 quality, 4 light next
  // ingredient, 5 random bonus.
  std::int32_t Kind = 0;

  bool operator==(const BonusDescription&) const = default;
};

template <typename IO, FieldsOf<BonusDescription> Bonus>
void Fields(IO& io, Bonus& bonus) {
  io(bonus.Name);
  io(bonus.SecondName);
  io(bonus.Duration);
  io(bonus.Kind);
}

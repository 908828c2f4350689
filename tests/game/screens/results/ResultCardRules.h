#pragma once

// The result card's ruled lines in a shot: a line stands over each figure's row and nowhere
// else, so a card with no figures shows none.

#include <vector>

#include "tests/support/ReplayShot.h"

namespace pm::test {

// The rows the card's lines may stand on, from the top: above the first, second and third
// figure (the level card's points, dishes and place; the duel's one figure is its second).
inline const std::vector<int> kResultCardRules = {326, 358, 390};

// Pixels of the line's tan across the card's sheet at that row (a line is two rows thick).
inline int RulePixels(const Shot& shot, int y) {
  int count = 0;
  for (int row = y - 2; row < y + 2; ++row)
    for (int x = 200; x < 594; ++x) count += Near(shot.At(x, row), 0xD9A066, 60) ? 1 : 0;
  return count;
}

}  // namespace pm::test

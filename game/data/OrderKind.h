#pragma once

#include <cstdint>

// The kinds of order record (LevelOrderRecord::OrderType) that the code tells apart by name:
// a duel's special orders. The player's and the rival's race each other through their own
// records; serving the last of either ends the level (DuelPlace).
namespace OrderKind {
inline constexpr std::int32_t PlayerSpecial = 101;  // the player's order of a duel
inline constexpr std::int32_t RivalSpecial = 102;   // the rival's, which cooks itself

// A special order: shown at once, drains no patience and pays nothing.
inline constexpr bool IsSpecial(std::int32_t kind) {
  return kind == PlayerSpecial || kind == RivalSpecial;
}
}  // namespace OrderKind

#pragma once

// The special places a level leaves in ProfileFloat::CurrentPlace instead of a kitchen's place
// (1 = first).

// A duel's end: the player served the last of its special orders first, or the rival did.
namespace DuelPlace {
inline constexpr float PlayerWon = 201.0f;
inline constexpr float RivalWon = 202.0f;
}  // namespace DuelPlace

// A bonus level's end (the hidden-object level adds 100 to its place instead).
namespace BonusPlace {
inline constexpr float Won = 101.0f;
inline constexpr float TimedOut = 102.0f;
}  // namespace BonusPlace

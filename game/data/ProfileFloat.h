#pragma once

#include <cstdint>

// Ids of the float properties of a PlayerProfile that the code reads or writes by name. Any
// other id is free for the data (flow rules and expressions). "Cleared" ids are zeroed after
// every load of the settings file.
namespace ProfileFloat {
inline constexpr std::int32_t LevelInStage = 0;
inline constexpr std::int32_t StageNumber = 1;  // 1 to 7
inline constexpr std::int32_t StageUpgrade = 3;
inline constexpr std::int32_t LevelPoints = 4;
// 1 = first, or a duel's or a bonus level's result (SpecialPlace.h)
inline constexpr std::int32_t CurrentPlace = 5;
inline constexpr std::int32_t OrdersServed = 6;
inline constexpr std::int32_t MusicVolume = 7;
inline constexpr std::int32_t SoundVolume = 8;
inline constexpr std::int32_t FullScreen = 9;     // 1 full screen, 0 windowed
inline constexpr std::int32_t CustomCursor = 10;  // non-zero: the game's own cursor
inline constexpr std::int32_t BonusResult = 13;
// Given a meaning by the data alone (no sample rule uses it); the developer mode clears it
// with the requests below.
inline constexpr std::int32_t DataFlag = 14;
// Non-zero: the map's next layout brings the chosen stage in with a zoom (then cleared).
inline constexpr std::int32_t StageZoomIn = 16;
// 1: the last level granted an outfit or a souvenir (a stage upgrade of the first or second
// kind), shown on the award screen and in the trophy room until the map is built; cleared
inline constexpr std::int32_t AwardGranted = 17;
inline constexpr std::int32_t DroppedOutCompetitor = 18;  // written at a stage's end
inline constexpr std::int32_t LastLevelOutcome = 19;      // 1 passed, -1 failed, 0 none; cleared
inline constexpr std::int32_t StoryProgress = 20;
inline constexpr std::int32_t UpgradeGranted = 21;  // cleared
inline constexpr std::int32_t ShadesShowParam = 24;
inline constexpr std::int32_t ShadesHideParam = 25;
inline constexpr std::int32_t NewRecipeCount = 29;  // of the last level, for the recipe screen
inline constexpr std::int32_t HelpState = 32;
inline constexpr std::int32_t GameWon = 34;  // 1: the final is won, every stage stays open
// How the level in play counts: 0 played in turn; 1 a replay chosen on the map, which counts
// nothing; 2 a level won in turn and played again from its result, counted at once (its
// "next" sets it back to 0 and counts nothing more); cleared
inline constexpr std::int32_t Replay = 35;
// A stage just reached, which the map places hidden and then opens (0 = none)
inline constexpr std::int32_t StageToOpen = 36;
}  // namespace ProfileFloat

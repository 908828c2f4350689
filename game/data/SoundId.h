#pragma once

#include <cstdint>

// The sound numbers the game plays by number: keys of the sound table of "gamedata.bin", each
// named after the sound the sample content gives it. A place that plays one names its event
// from these ("kSeriesSound = SoundId::BrightChirp").
namespace SoundId {
inline constexpr std::int32_t Curtain = 0;
inline constexpr std::int32_t PlayerList = 1;
inline constexpr std::int32_t Click = 2;
inline constexpr std::int32_t MouseOver = 3;
inline constexpr std::int32_t ObjectFound = 4;
inline constexpr std::int32_t ClickRefused = 5;
inline constexpr std::int32_t OrderSelect = 6;
inline constexpr std::int32_t OrderReady = 7;
inline constexpr std::int32_t TimeUp = 8;
inline constexpr std::int32_t ClockTick = 9;
inline constexpr std::int32_t StageZoom = 10;
inline constexpr std::int32_t UnlockIngredient = 11;
inline constexpr std::int32_t LevelGo = 12;
inline constexpr std::int32_t HintOpen = 13;
inline constexpr std::int32_t HintReady = 14;
inline constexpr std::int32_t ResultOpen = 17;
inline constexpr std::int32_t LevelFailed = 18;
inline constexpr std::int32_t NewRibbon = 19;
inline constexpr std::int32_t UnlockRecipe = 20;
inline constexpr std::int32_t UnlockOutfit = 21;
inline constexpr std::int32_t RoomHover = 22;
inline constexpr std::int32_t RoomChange = 23;
inline constexpr std::int32_t PageTurn = 24;
inline constexpr std::int32_t BonusGet = 25;
inline constexpr std::int32_t BonusLevel = 27;
inline constexpr std::int32_t StageComplete = 28;
inline constexpr std::int32_t DroppedOut = 30;
inline constexpr std::int32_t BrightChirp = 31;
inline constexpr std::int32_t DeviceStart = 33;
inline constexpr std::int32_t DeviceEnd = 34;
}  // namespace SoundId

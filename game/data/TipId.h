#pragma once

#include <cstdint>

// The game events that offer tips: the trigger ids of the tip records of "gamedata.bin". A
// place that offers one names its event from these.
namespace TipId {
inline constexpr std::int32_t General = 0;  // what the delivery reminder falls back to
inline constexpr std::int32_t OrderServed = 1;
inline constexpr std::int32_t ClickRefused = 2;  // refused for another reason than below
inline constexpr std::int32_t DeviceBusy = 3;    // a click refused: the device is busy
inline constexpr std::int32_t NotInOrder = 4;    // a click refused: the item is not ordered
inline constexpr std::int32_t ObjectClicked = 5;
inline constexpr std::int32_t DeliveryPressed = 6;
inline constexpr std::int32_t HintUsed = 7;
inline constexpr std::int32_t HintCharged = 8;
inline constexpr std::int32_t PlateWaits = 9;  // an order waits on the plate for delivery
inline constexpr std::int32_t IntroEnded = 10;
inline constexpr std::int32_t BonusLevel = 11;  // after IntroEnded, when the level has bonuses
inline constexpr std::int32_t RestaurantClosing = 12;
inline constexpr std::int32_t TwoOrders = 13;  // the order panel's two bubbles slid in
}  // namespace TipId

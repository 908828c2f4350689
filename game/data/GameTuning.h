#pragma once

#include <cstdint>
#include <vector>

#include "game/data/DataFileFormat.h"

// One click-series bonus: reaching Count quick clicks shows the bonus worth Value.
struct IntFloatPair {
  std::int32_t Count = 0;
  float Value = 0.0f;

  bool operator==(const IntFloatPair&) const = default;
};

// The tuning values of play, sections 4 to 10 of "gamedata.bin". Times are milliseconds,
// layers are draw layers. Fields without a reader in the game are read and dropped, so they
// have no member here. The game reads them through the global names of GameData.h.
struct GameTuning {
  // Section 4
  float GameDataValue4 = 0.0f;  // ms of a cook-book page turn

  // Section 5, cook values
  std::vector<std::int32_t> DressByUpgradeLevel;
  std::int32_t CookLayer = 0;
  float HintPointerInterval = 0.0f;
  std::int32_t CookWaitTime = 0;

  // Section 6, timing values
  float IntroTimings = 0.0f;
  std::int32_t IngredientFlyLayer = 0;
  std::int32_t OrderSlideTime = 0;
  float CookBlinkTime = 0.0f;
  std::int32_t HoverDelay = 0;
  std::int32_t SpeechBalloonLayer = 0;
  float ServedOrderBonusTime = 0.0f;
  float DeliveryReminderInterval = 0.0f;
  float HoverHighlightRamp = 0.0f;
  float IngredientFlyTime = 0.0f;

  // Section 7, play values (the level reset puts five of them back: see ResetLevelTuning)
  float BonusPointsPerOrder = 0.0f;
  float CookStepTime = 0.0f;
  float ComboClickWindow = 0.0f;
  std::vector<IntFloatPair> ComboBonusTable;
  float GameSpeedFactor = 0.0f;
  float QualityFactor = 0.0f;
  float CookTimeFactor = 0.0f;
  float PatienceDrainFactor = 0.0f;
  float HintChargeThreshold = 0.0f;
  float PendingItemDelay = 0.0f;

  // Section 8, order values
  std::int32_t OrderPanelMinX = 0;
  std::int32_t OrderShowTime = 0;
  float OrderSlotFirstX = 0.0f;
  float OrderSlotFirstY = 0.0f;
  float OrderSlotStep = 0.0f;
  float OrderSlotSelectedOffset = 0.0f;
  std::int32_t OrderQueueCapacity = 0;
  std::int32_t CustomerArrivalInterval = 0;
  float OrderStartX = 0.0f;
  float OrderStartY = 0.0f;
  float BonusOrderContentOffsetY = 0.0f;
  float OrderContentOffsetY = 0.0f;
  float OrderChangeTime = 0.0f;
  std::int32_t OrderIconOffset = 0;
  std::uint32_t OrderTextColor1 = 0;  // ARGB
  std::uint32_t OrderTextColor2 = 0;
  std::uint32_t OrderTextColor3 = 0;
  std::uint32_t OrderTextColor4 = 0;

  // Section 9
  std::int32_t HudLayerBase = 0;
  float StageStatsMargin = 0.0f;
  std::int32_t HelpPageCount = 0;

  // Section 10, standings values
  float StandingsStep = 0.0f;
  float StandingsCenterX = 0.0f;
  float StandingsY = 0.0f;
  float StandingsInterval = 0.0f;

  bool operator==(const GameTuning&) const = default;

  // The cook's dress for an upgrade level, or -1 when the level is outside the list (a
  // negative level included): the caller then keeps the current dress.
  std::int32_t DressForUpgradeLevel(std::int64_t level) const;
};

// What every level starts with: the speed, quality, patience and cooking factors at 1.0, a
// cook step of 60 ms and no bonus points per order.
void ResetLevelTuning(GameTuning& tuning);

template <typename IO, FieldsOf<IntFloatPair> Pair>
void Fields(IO& io, Pair& pair) {
  io(pair.Count);
  io(pair.Value);
}

// Sections 4 to 10 of "gamedata.bin", each a part of its own.
template <typename IO, FieldsOf<GameTuning> Tuning>
void Fields(IO& io, Tuning& t) {
  io.Section("section 4 (tuning value)", [&] { io(t.GameDataValue4); });
  io.Section("section 5 (cook values)", [&] {
    io.List(t.DressByUpgradeLevel);
    io(t.CookLayer);
    io(t.HintPointerInterval);
    io(t.CookWaitTime);
  });
  io.Section("section 6 (timing values)", [&] {
    io(t.IntroTimings);
    io(t.IngredientFlyLayer);
    Unused<std::int32_t>(io);
    Unused<std::int32_t>(io);
    io(t.OrderSlideTime);
    io(t.CookBlinkTime);
    io(t.HoverDelay);
    io(t.SpeechBalloonLayer);
    io(t.ServedOrderBonusTime);
    io(t.DeliveryReminderInterval);
    io(t.HoverHighlightRamp);
    io(t.IngredientFlyTime);
  });
  io.Section("section 7 (play values)", [&] {
    io(t.BonusPointsPerOrder);
    io(t.CookStepTime);
    io(t.ComboClickWindow);
    io.List(t.ComboBonusTable);
    io(t.GameSpeedFactor);
    io(t.QualityFactor);
    io(t.CookTimeFactor);
    io(t.PatienceDrainFactor);
    io(t.HintChargeThreshold);
    Unused<float>(io);
    io(t.PendingItemDelay);
  });
  io.Section("section 8 (order values)", [&] {
    io(t.OrderPanelMinX);
    io(t.OrderShowTime);
    io(t.OrderSlotFirstX);
    io(t.OrderSlotFirstY);
    io(t.OrderSlotStep);
    io(t.OrderSlotSelectedOffset);
    io(t.OrderQueueCapacity);
    io(t.CustomerArrivalInterval);
    io(t.OrderStartX);
    io(t.OrderStartY);
    io(t.BonusOrderContentOffsetY);
    Unused<std::int32_t>(io);
    io(t.OrderContentOffsetY);
    Unused<float>(io);
    io(t.OrderChangeTime);
    io(t.OrderIconOffset);
    io(t.OrderTextColor1);
    io(t.OrderTextColor2);
    io(t.OrderTextColor3);
    io(t.OrderTextColor4);
  });
  io.Section("section 9 (layer values)", [&] {
    io(t.HudLayerBase);
    io(t.StageStatsMargin);
    io(t.HelpPageCount);
  });
  io.Section("section 10 (standings values)", [&] {
    std::vector<std::int32_t> unused;  // read and dropped, written empty
    io.List(unused);
    Unused<float>(io);
    io(t.StandingsStep);
    io(t.StandingsCenterX);
    io(t.StandingsY);
    io(t.StandingsInterval);
  });
}

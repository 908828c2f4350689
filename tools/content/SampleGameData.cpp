#include <cmath>
#include <numbers>

#include "framework/core/CMemoryOutputStream.h"
#include "game/data/SoundId.h"
#include "tools/content/SampleArt.h"
#include "tools/content/SampleContent.h"
#include "tools/content/SampleCookBook.h"
#include "tools/content/SampleCurtain.h"
#include "tools/content/SampleFlowRules.h"
#include "tools/content/SampleHelpers.h"
#include "tools/content/SampleMapScreens.h"
#include "tools/content/SampleResultsScreens.h"
#include "tools/content/SampleStageEnd.h"
#include "tools/content/SampleStoryScreens.h"
#include "tools/content/SampleTrophyRoom.h"
#include "tools/content/SampleUnlockScreens.h"

namespace {

void AddSounds(GameData& d) {
  const NamedValue sounds[] = {
      {"curtain", SoundId::Curtain},
      {"player_list", SoundId::PlayerList},
      {"click", SoundId::Click},
      {"mouse_over", SoundId::MouseOver},
      {"object_found", SoundId::ObjectFound},
      {"click_refused", SoundId::ClickRefused},
      {"order_select", SoundId::OrderSelect},
      {"hint_ready", SoundId::HintReady},
      {"order_ready", SoundId::OrderReady},
      {"device_start", SoundId::DeviceStart},
      {"device_end", SoundId::DeviceEnd},
      {"stage_zoom", SoundId::StageZoom},
      {"new_ribbon", SoundId::NewRibbon},
      {"bonus_get", SoundId::BonusGet},
      {"bonus_level", SoundId::BonusLevel},
      {"bright_chirp", SoundId::BrightChirp},
      {"time_up", SoundId::TimeUp},
      {"clock_tick", SoundId::ClockTick},
      {"level_go", SoundId::LevelGo},
      {"hint_open", SoundId::HintOpen},
  };
  for (const NamedValue& s : sounds) d.SoundNameTable[s.Number] = s;
}

void SetTuning(GameTuning& t) {
  t.GameDataValue4 = 700.0f;  // a page turn
  // Each upgrade level wears its own dress: the trophy room's outfit ids.
  t.DressByUpgradeLevel.clear();
  for (std::int32_t dress = 0; dress <= kSampleDressCount; ++dress)
    t.DressByUpgradeLevel.push_back(dress);
  t.CookLayer = 500;
  t.HintPointerInterval = 10000.0f;
  t.CookWaitTime = 8000;
  t.IntroTimings = 400.0f;
  t.IngredientFlyLayer = 800;
  t.OrderSlideTime = 500;
  t.CookBlinkTime = 2000.0f;
  t.HoverDelay = 500;
  t.SpeechBalloonLayer = 900;
  t.ServedOrderBonusTime = 1000.0f;
  t.DeliveryReminderInterval = 6000.0f;
  t.HoverHighlightRamp = 250.0f;
  t.IngredientFlyTime = 600.0f;
  ResetLevelTuning(t);
  t.ComboClickWindow = 400.0f;
  t.ComboBonusTable = {{3, 10.0f}, {5, 25.0f}};
  t.HintChargeThreshold = 20000.0f;
  t.PendingItemDelay = 3000.0f;
  // The order bubbles stand in a column at the right edge of the 800 x 600 kitchen, entering
  // from beyond it; the kitchen keeps left of x 660. The open order's recipe card hangs to
  // the left of its bubble, 196 px down from its middle: the bubbles below it make room.
  t.OrderPanelMinX = 660;
  t.OrderShowTime = 1500;
  t.OrderSlotFirstX = 720.0f;
  // Four orders, one of them open, end above the menu and help buttons (from y 534).
  t.OrderSlotFirstY = 70.0f;
  t.OrderSlotStep = 104.0f;
  t.OrderSlotSelectedOffset = 80.0f;
  t.OrderQueueCapacity = 4;
  t.CustomerArrivalInterval = 8000;
  t.OrderStartX = 900.0f;
  t.OrderStartY = 70.0f;
  // The item lines start at y -15 and stop at the content offset: every row the recipe card
  // has room for above its serve button (244 px down the card, its lines from 50). The
  // longest recipes' rows, three tabs of 20 px and six items of 24, end at 189.
  t.BonusOrderContentOffsetY = 194.0f;
  t.OrderContentOffsetY = 194.0f;
  t.OrderChangeTime = 300.0f;
  t.OrderIconOffset = 20;
  t.OrderTextColor1 = 0xFF3A2A1A;
  t.OrderTextColor2 = 0xFF9A9A9A;
  t.OrderTextColor3 = 0xFF2E8B2E;
  t.OrderTextColor4 = 0xFFD07A00;
  t.HudLayerBase = 1000;
  t.StageStatsMargin = 12.0f;
  t.HelpPageCount = 4;
  // The standings' ribbons (50 px wide) run along the top of the wall, the portraits (62 px)
  // above them: the eight cooks of the fullest kitchen stand between the power-up badge at
  // the left (to x 74) and the open order card at the right (from x 486).
  t.StandingsStep = 50.0f;
  t.StandingsCenterX = 300.0f;
  t.StandingsY = 100.0f;
  t.StandingsInterval = 3000.0f;
}

void AddTips(GameData& d) {
  // next, name, flag, trigger id, in the window, max shows, plays once, balloon or layout.
  // A new player is led to a first served dish: the welcome plays once and its follow-up
  // stays until the order is clicked; the first fetch, the full plate and the serving say
  // what comes next. The delivery reminder (flag false) has a text for the event still
  // pending when it comes: the intro's end (10, or 11 with power-ups in the level), a full
  // plate (9), two orders in (13); any other falls back to the general text (0).
  d.TipRecords = {
      {1, "tip_welcome", true, 10, false, 1, true, "interfaces.lili_text"},
      {-1, "tip_welcome_2", true, -1, false, -1, false, "interfaces.lili_text"},
      {-1, "tip_first_click", true, 5, false, 2, true, "interfaces.lili_text"},
      {-1, "tip_serve", true, 1, false, 3, true, "interfaces.lili_text"},
      {-1, "tip_refused", true, 2, false, -1, true, "interfaces.lili_text"},
      {-1, "tip_busy_device", true, 3, false, -1, true, "interfaces.lili_text"},
      {-1, "tip_not_in_order", true, 4, false, -1, true, "interfaces.lili_text"},
      {-1, "tip_hint_ready", true, 8, true, 1, false, "main_menu.hint_window"},
      {-1, "tip_two_orders", true, 13, true, 1, false, "main_menu.hint_window_orders"},
      {-1, "tip_closing", true, 12, false, -1, true, "interfaces.lili_text"},
      {-1, "tip_deliver", false, 9, false, -1, true, "interfaces.lili_text"},
      {-1, "tip_plate_ready", true, 9, false, 2, true, "interfaces.lili_text"},
      {-1, "tip_order_untouched", false, 10, false, -1, true, "interfaces.lili_text"},
      {-1, "tip_order_untouched", false, 11, false, -1, true, "interfaces.lili_text"},
      {-1, "tip_order_waiting", false, 13, false, -1, true, "interfaces.lili_text"},
      {-1, "tip_keep_going", false, 0, false, -1, true, "interfaces.lili_text"},
  };
}

// "spiral": the flights map (0, 0) to their start and (1, 0) to their target; on the way the
// ingredient swirls once round a circle of radius 0.15 of the distance.
void AddMotionPaths(GameData& d) {
  MotionPath spiral{"spiral", {}};
  constexpr int Points = 24;
  constexpr float Radius = 0.15f;
  for (int i = 0; i <= Points; ++i) {
    const float u = static_cast<float>(i) / Points;
    const float angle = u * 2.0f * std::numbers::pi_v<float>;
    spiral.Points.push_back({u + Radius * std::sin(angle), -Radius * (1.0f - std::cos(angle))});
  }
  d.MotionPathTable[spiral.Name] = spiral;
}

// The one default player: windowed, music 60, sounds 100, the game's cursor, at stage 1.
void SetDefaultProgress(ProgressBlock& block) {
  block.Version = 1;
  PlayerProfile& player = block.Players[L""];
  player.Floats = {{0, 1.0f}, {1, 1.0f}, {7, 60.0f}, {8, 100.0f}, {9, 0.0f}, {10, 1.0f}};
  player.StageKey = "stage1";
}

}  // namespace

GameData MakeSampleGameData() {
  GameData d;
  AddSounds(d);
  SetTuning(d.Tuning);
  AddTips(d);
  d.GridAnimationTable["map"] = MakeMapGridAnimation();
  AddMotionPaths(d);
  AddCurtainPaths(d);
  SetDefaultProgress(d.DefaultProgressBlock);
  AddResultsScreenData(d);
  AddUnlockScreenSounds(d);
  AddStageEndSounds(d);
  AddStoryScreenData(d);
  AddCookBookSounds(d);
  AddTrophyRoomSounds(d);
  AddFlowRules(d);
  return d;
}

bool WriteSampleGameData(const std::filesystem::path& outDir) {
  GF::CMemoryOutputStream out;
  WriteGameData(out, MakeSampleGameData());
  return WriteContentFile(outDir, "Binary/gamedata.bin", out.Bytes());
}

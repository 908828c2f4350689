// Bonuses riding on the player's special order in the final duel, in play: the in-level game
// screen on the real program, headless, on the sample's duel, its player holding the upgrade
// that lets the final orders carry every bonus of the level. The open card lists each bonus
// under the item that earns it with its icon in the line, inside the card; the bonus of the
// last item has no line and its icon is nowhere, not loose at the screen's corner.
// PANMASTER_SHOTS keeps the shot for a look.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/app/PlayerProfiles.h"
#include "game/data/LevelsData.h"
#include "game/data/ProfileFloat.h"
#include "game/kitchen/fields/CGameField.h"
#include "tests/game/screens/LevelScreenTest.h"

namespace {

using pm::test::At;
using pm::test::LevelScreenTest;

class DuelBonusE2ETest : public LevelScreenTest {};

// Frames of 20 ms: the duel's first special order open with its bonus lines.
constexpr int kOpen = 400, kFrames = 402;
constexpr std::int32_t kBonusUpgradeId = 4;

TEST_F(DuelBonusE2ETest, TheSpecialOrdersBonusesStandInTheirLinesAndNowhereElse) {
  const std::filesystem::path folder = ShotFolder("duel_bonus");
  const std::string script = "frames " + std::to_string(kFrames) + "\n" + At(10, "move 400 590") +
                             At(kOpen, "shot " + (folder / "open.png").string());
  std::size_t icons = 0, shown = 0, placed = 0, slots = 0, itemLines = 0;
  GF::TRect<int> card;
  std::vector<GF::TRect<int>> lines;  // the card's tabs, items and bonus names, as drawn
  RunLevel(
      "stage7_7", script,
      [&](int frame) {
        CGameField* field = KitchenField();
        if (frame != kOpen || !field || !field->GetReceptPanel()) return;
        for (const auto& order : field->GetReceptPanel()->GetOrders()) {
          if (order->GetType() != 101) continue;
          for (const auto& icon : order->GetBonusIcons()) {
            ++icons;
            shown += icon->IsShown() ? 1 : 0;
            placed += icon->IsShown() && icon->GetParent() ? 1 : 0;
          }
          if (const auto panel = order->GetItemsPanel())
            card = panel->FindDrawable("card")->GetBoundingRect();
          for (const auto& line : order->GetLines()) {
            GF::TRect<int> rect;
            line->GetBoundingRect(rect);
            lines.push_back(rect);
            const auto slot = line->FindDrawable("_icon");
            slots += line->IsShown() && slot && slot->IsShown() ? 1 : 0;
          }
          for (const auto& line : order->GetItemLines()) itemLines += line->IsShown() ? 1 : 0;
        }
      },
      [] {
        CurrentProfile().Floats[ProfileFloat::StageUpgrade] = static_cast<float>(kBonusUpgradeId);
        const std::size_t last = RecipeTable.at("Dishes.pancakes").Items.size() - 1;
        LevelTable.at("stage7_7").BonusEntries = {
            {3, 0.0f}, {0, 1.0f}, {2, static_cast<float>(last)}};
      });
  EXPECT_EQ(icons, 3u);
  EXPECT_EQ(shown, 2u) << "the last item's bonus has no line to stand in";
  EXPECT_EQ(placed, shown);
  EXPECT_EQ(slots, itemLines) << "a bonus's line shows no empty slot beside its picture";
  // Every line, "Double quality" and "Time freeze" too, stands inside the card, clear of the
  // customer's bubble at its right.
  ASSERT_GE(lines.size(), 5u);
  for (const GF::TRect<int>& line : lines) {
    EXPECT_GE(line.left, card.left) << line.top;
    EXPECT_LE(line.right, card.right) << line.top;
  }
}

}  // namespace

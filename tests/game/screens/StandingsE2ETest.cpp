// The contest's standings in play: the in-level game screen on the real program, headless,
// on the sample's kitchens with the most cooks. Once the ribbons have landed and the first
// order's card is open, every ribbon and portrait stands whole on the screen, the ribbons
// side by side in one row left of the open card. PANMASTER_SHOTS keeps the shots for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/TRect.h"
#include "game/data/LevelsData.h"
#include "game/kitchen/fields/CGameField.h"
#include "game/kitchen/orders/CReceptPanel.h"
#include "tests/game/screens/LevelScreenTest.h"

namespace {

using pm::test::At;
using pm::test::LevelScreenTest;
using Rect = GF::TRect<int>;

class StandingsE2ETest : public LevelScreenTest {};

// Frames of 20 ms: the first customer has come by kSelect, whose order is then opened; by
// kLook the ribbons have landed (3 s) and the card has slid open.
constexpr int kSelect = 300, kLook = 460, kFrames = 462;

Rect Bounds(const GF::IAnimation::AnimationPtr& animation) {
  Rect rect;
  if (animation) animation->GetBoundingRect(rect);
  return rect;
}

// What the screen shows at kLook: the ribbons from last place to first, the portraits, the
// open card.
struct Standings {
  int cooks = 0;
  std::vector<Rect> ribbons;
  std::vector<Rect> portraits;
  Rect card;
};

void Look(CGameField& field, Standings& seen) {
  CStandingsPanel& standings = field.GetStandings();
  seen.cooks = standings.GetCount();
  for (int place = seen.cooks; place >= 1; --place)
    seen.ribbons.push_back(Bounds(standings.GetRibbon(place)));
  for (int id = 0; id <= 7; ++id)
    if (standings.GetPortrait(id)) seen.portraits.push_back(Bounds(standings.GetPortrait(id)));
  const auto order = field.GetReceptPanel()->GetSelectedOrder();
  if (order) seen.card = Bounds(order->GetBubble());
}

TEST_F(StandingsE2ETest, EveryCookOfTheFullestKitchensStandsOnScreenLeftOfTheOpenCard) {
  const struct {
    const char* level;
    int cooks;
  } cases[] = {{"stage1_2", 8}, {"stage2_1", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const std::filesystem::path folder = ShotFolder((std::string("standings_") + c.level).c_str());
    Standings seen;
    std::size_t most = 0;  // rivals of the sample's fullest level
    RunLevel(c.level,
             "frames " + std::to_string(kFrames) + "\n" + At(10, "move 400 590") +
                 At(kLook, "shot " + (folder / "look.png").string()),
             [&](int frame) {
               CGameField* field = KitchenField();
               if (!field) return;
               CReceptPanel& panel = *field->GetReceptPanel();
               if (frame == kSelect) panel.SelectOrder(panel.GetFirstOrder());
               if (frame != kLook) return;
               Look(*field, seen);
               for (const auto& [key, level] : LevelTable)
                 most = std::max(most, level.Rivals.size());
             });
    EXPECT_EQ(most + 1, 8u) << "the sample's fullest kitchen";
    ASSERT_EQ(seen.cooks, c.cooks);
    ASSERT_FALSE(seen.card.IsEmpty()) << "the first order's card is open";
    EXPECT_EQ(seen.portraits.size(), static_cast<std::size_t>(c.cooks));
    for (const Rect& r : seen.portraits) {
      EXPECT_GE(r.left, 0);
      EXPECT_GE(r.top, 0);
      EXPECT_LE(r.right, seen.card.left);
    }
    for (std::size_t j = 0; j < seen.ribbons.size(); ++j) {
      const Rect& r = seen.ribbons[j];
      EXPECT_GE(r.left, 0) << "ribbon " << j;
      EXPECT_LE(r.right, seen.card.left) << "ribbon " << j;
      // A neighbour's glow may touch it; its band and rosette stay clear.
      if (j > 0) {
        EXPECT_GE(r.left, seen.ribbons[j - 1].right - 2) << "ribbon " << j;
      }
    }
  }
}

}  // namespace

// A kitchen level's end in play: the in-level game screen on the real program, headless, on
// the sample's first kitchen in the developer mode. A tip stands over the cook when the win
// key ends the level: it leaves with the level, so that "First place!" drops in alone, over
// the open order card.
// PANMASTER_SHOTS keeps the shots for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/app/CCheatClass.h"
#include "game/kitchen/fields/CGameField.h"
#include "game/kitchen/hud/CInGameHintStrategy.h"
#include "game/kitchen/hud/CInGameTips.h"
#include "tests/game/screens/LevelScreenTest.h"
#include "tests/support/RenderSession.h"
#include "tests/support/ReplayShot.h"

namespace {

using pm::test::At;
using pm::test::KeyAt;
using pm::test::LevelScreenTest;
using AnimationPtr = GF::IAnimation::AnimationPtr;

class LevelEndE2ETest : public LevelScreenTest {
 protected:
  void TearDown() override {
    CheatModeEnabled = false;
    LevelScreenTest::TearDown();
  }
};

// Frames of 20 ms: a customer waits by kRemind, when the delivery reminder shows; the win
// key; the end banner dropping in.
constexpr int kRemind = 400, kWin = 440, kBanner = 460, kFrames = 462;

// The tip's balloon on screen, if any.
AnimationPtr TipBalloon() {
  const auto* strategy = dynamic_cast<CInGameHintStrategy*>(InGameTips.GetStrategy());
  if (!strategy) return nullptr;
  return strategy->GetSelfClosingBalloon() ? strategy->GetSelfClosingBalloon()
                                           : strategy->GetLastingBalloon();
}

TEST_F(LevelEndE2ETest, TheLevelsTipLeavesWithTheLevel) {
  const std::filesystem::path folder = ShotFolder("level_end_tip");
  std::string tip;
  GF::TRect<int> balloon;  // the reminder's, as the level ends
  bool ended = false;
  RunLevel(
      "stage1_1",
      "frames " + std::to_string(kFrames) + "\n" + At(10, "move 790 300") + KeyAt(kWin, 0x31) +
          At(kWin - 1, "shot " + (folder / "tip.png").string()) +
          At(kBanner, "shot " + (folder / "banner.png").string()),
      [&](int frame) {
        CGameField* field = KitchenField();
        if (!field) return;
        if (frame == kRemind) {
          // The field's reminder while the intro's end is the event still pending.
          InGameTips.Fire(TipId::IntroEnded, false);
          tip = InGameTips.GetCurrentTip().Name;
        }
        if (frame == kWin - 1 && TipBalloon()) TipBalloon()->GetBoundingRect(balloon);
        if (frame == kBanner) ended = field->IsStopped();
      },
      [] { CheatModeEnabled = true; });
  EXPECT_EQ(tip, "tip_order_untouched");
  ASSERT_GT(balloon.right - balloon.left, 100) << "the reminder stands when the level ends";
  EXPECT_TRUE(ended);
  EXPECT_FALSE(InGameTips.m_showing);
  pm::test::RenderSession session;
  ASSERT_TRUE(session.IsInitiated());
  const pm::test::Shot before(session.engine(), folder / "tip.png");
  const pm::test::Shot after(session.engine(), folder / "banner.png");
  ASSERT_TRUE(before.IsLoaded() && after.IsLoaded());
  // The balloon's part left of the banner (from x 210): 400 ms after the end, the kitchen
  // shows there again.
  const int right = std::min(balloon.right, 205);
  ASSERT_GT(right - balloon.left, 30);
  EXPECT_GT(after.CountDifferences(before, balloon.left, balloon.top, right, balloon.bottom),
            (right - balloon.left) * (balloon.bottom - balloon.top) / 3);
  // The banner's right end stands over the open card's grey Serve button: its yellow shows.
  const std::uint32_t px = after.Pixels()[280 * 800 + 560];
  EXPECT_GT(static_cast<int>(px >> 16 & 255) - static_cast<int>(px & 255), 60) << std::hex << px;
}

}  // namespace

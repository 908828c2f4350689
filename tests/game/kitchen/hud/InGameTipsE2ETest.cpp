// The cook's tips on the whole program, end to end: the kitchen host (field, devices and the
// cook on stage1_1) with the balloon strategy installed, on the real engine headless in its
// deterministic mode, on the sample content. The replay fires the welcome tip, a balloon
// that plays once; at its end its follow-up shows and stays, until the served tip (a balloon
// that plays once) sends it away and closes by itself. Shots show each balloon over the
// cook, one at a time, and the kitchen without one at the end; a balloon playing once that a
// new tip sends away fades out with its text at once. PANMASTER_SHOTS keeps the shots for a
// look.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/core/THolder.h"
#include "framework/core/TRect.h"
#include "game/kitchen/cook/CPers.h"
#include "game/kitchen/hud/CInGameHintStrategy.h"
#include "game/kitchen/hud/CInGameTips.h"
#include "tests/framework/engine/screens/ScreensTestSupport.h"
#include "tests/game/kitchen/KitchenHostScreen.h"
#include "tests/game/kitchen/KitchenShots.h"
#include "tests/support/ScopedServices.h"
#include "tests/support/TestSupport.h"

namespace {

using GF::THolder;

// The kitchen with the cook's balloon strategy installed.
class CTipsHostScreen : public pm::test::CKitchenHostScreen {
 protected:
  void OnKitchenReady() override {
    InGameTips.m_showing = false;
    InGameTips.SetStrategy(CInGameHintStrategy::Create(field, cook));
  }
  void OnKitchenClosing() override { InGameTips.SetStrategy(nullptr); }
};

// What the replay does, by frame of 20 ms (the screen shows for its first 15 frames).
constexpr int kBefore = 20;     // shot: no balloon yet
constexpr int kWelcome = 22;    // the welcome tip
constexpr int kWelcomed = 40;   // shot: the welcome balloon
constexpr int kFollowUp = 440;  // shot: the welcome has played (8 s), its follow-up stays
constexpr int kServed = 460;    // the served tip
constexpr int kServing = 520;   // shot: the served balloon, the follow-up gone
constexpr int kClosed = 900;    // shot: the served balloon has closed by itself (8 s)

// Pixels that differ between two shots in a rectangle.
using pm::test::Differences;

TEST(InGameTipsE2ETest, TheCooksBalloonsComeAndGoOverHer) {
  const pm::test::ScopedServices services;
  const std::filesystem::path folder = pm::test::KitchenShots::Folder("tips");
  CTipsHostScreen* host = nullptr;
  std::map<int, std::string> tips;  // the tip current after each shot's frame
  std::map<int, bool> showing;      // and whether its closing is still to be handled
  GF::TRect<int> cookBounds;
  GF::TRect<int> welcomeBounds;
  std::vector<std::string> log;

  pm::test::ScriptedRun run;
  run.init = [&host](GF::HGENS::CGameManager& manager) {
    host = pm::test::OpenKitchenHost<CTipsHostScreen>(manager);
  };
  run.before = [](int frame) {
    if (frame == kWelcome) InGameTips.Fire(TipId::IntroEnded);
    if (frame == kServed) InGameTips.Fire(TipId::OrderServed);
  };
  run.after = [&](int frame) {
    if (!host || !host->cook) return;
    if (frame == kWelcomed) {
      host->cook->GetAnimation()->GetBoundingRect(cookBounds);
      auto* strategy = static_cast<CInGameHintStrategy*>(InGameTips.GetStrategy());
      if (const auto balloon = strategy->GetSelfClosingBalloon())
        balloon->GetBoundingRect(welcomeBounds);
    }
    tips[frame] = InGameTips.GetCurrentTip().Name;
    showing[frame] = InGameTips.m_showing;
  };
  std::string script = "step 20\nframes " + std::to_string(kClosed + 2) + "\n";
  script += pm::test::KitchenShots::ScriptLines(folder,
                                                {kBefore, kWelcomed, kFollowUp, kServing, kClosed});
  pm::test::RunScripted(script, run, &log);
  for (const std::string& line : log) EXPECT_EQ(line.find("NOT FOUND"), std::string::npos) << line;

  EXPECT_FALSE(showing[kBefore]);
  EXPECT_EQ(tips[kWelcomed], "tip_welcome");
  EXPECT_TRUE(showing[kWelcomed]);
  EXPECT_EQ(tips[kFollowUp], "tip_welcome_2") << "shown at the welcome's end";
  EXPECT_FALSE(showing[kFollowUp]) << "a follow-up chains no further";
  EXPECT_EQ(tips[kServing], "tip_serve");
  EXPECT_TRUE(showing[kServing]);
  EXPECT_FALSE(showing[kClosed]) << "the served balloon reported its end";
  // The welcome balloon stands centred on the cook, 5 px above her.
  ASSERT_GT(welcomeBounds.right - welcomeBounds.left, 100);
  EXPECT_EQ(welcomeBounds.bottom, cookBounds.top - 5);
  EXPECT_NEAR(welcomeBounds.left + welcomeBounds.right, cookBounds.left + cookBounds.right, 2);

  const pm::test::KitchenShots shots(folder, {kBefore, kWelcomed, kFollowUp, kServing, kClosed});
  ASSERT_TRUE(shots.IsLoaded());
  const int area =
      (welcomeBounds.right - welcomeBounds.left) * (welcomeBounds.bottom - welcomeBounds.top);
  EXPECT_GT(Differences(shots[kWelcomed], shots[kBefore], welcomeBounds), area / 3)
      << "the welcome balloon";
  EXPECT_GT(Differences(shots[kFollowUp], shots[kWelcomed], welcomeBounds), area / 10)
      << "the follow-up's text in its place";
  EXPECT_GT(Differences(shots[kServing], shots[kFollowUp], welcomeBounds), area / 10)
      << "another text in its place";
  EXPECT_EQ(Differences(shots[kClosed], shots[kBefore], welcomeBounds), 0)
      << "no balloon at the end";
  // Nothing of the balloon below her top.
  const GF::TRect<int> below{welcomeBounds.left, cookBounds.top + 1, welcomeBounds.right,
                             cookBounds.top + 3};
  EXPECT_EQ(Differences(shots[kWelcomed], shots[kBefore], below), 0);
}

// The replay fires each tip at its frame; the shots are taken into the folder.
void RunTips(const std::map<int, std::int32_t>& triggers, const std::filesystem::path& folder,
             const std::vector<int>& shots) {
  const pm::test::ScopedServices services;
  pm::test::ScriptedRun run;
  run.init = [](GF::HGENS::CGameManager& manager) {
    pm::test::OpenKitchenHost<CTipsHostScreen>(manager);
  };
  run.before = [&triggers](int frame) {
    const auto trigger = triggers.find(frame);
    if (trigger == triggers.end()) return;
    InGameTips.Fire(trigger->second);
  };
  const int last = *std::max_element(shots.begin(), shots.end());
  pm::test::RunScripted("step 20\nframes " + std::to_string(last + 2) + "\n" +
                            pm::test::KitchenShots::ScriptLines(folder, shots),
                        run);
}

// A self-closing balloon sent away by the next tip leaves at once with its text: 60 ms after
// the served tip, the kitchen looks as it does when the served tip came alone.
TEST(InGameTipsE2ETest, AHurriedBalloonLeavesWithItsTextAtOnce) {
  constexpr int kFirstClick = 22;  // "Good! Now click the next item.", playing once
  constexpr int kServed = 100;     // "Served! Keep them smiling.", which hurries it away
  constexpr int kAfter = kServed + 3;
  const std::filesystem::path hurried = pm::test::KitchenShots::Folder("tips_hurried");
  const std::filesystem::path alone = pm::test::KitchenShots::Folder("tips_alone");
  RunTips({{kFirstClick, 5}, {kServed, 1}}, hurried, {kServed - 1, kServed + 1, kAfter});
  RunTips({{kServed, 1}}, alone, {kAfter});

  const pm::test::KitchenShots shots(hurried, {kServed - 1, kServed + 1, kAfter});
  const pm::test::KitchenShots only(alone, {kAfter});
  ASSERT_TRUE(shots.IsLoaded() && only.IsLoaded());
  const GF::TRect<int> screen{0, 0, 800, 600};
  EXPECT_GT(Differences(shots[kServed - 1], only[kAfter], screen), 1000) << "the first balloon";
  EXPECT_EQ(Differences(shots[kAfter], only[kAfter], screen), 0);
}

}  // namespace

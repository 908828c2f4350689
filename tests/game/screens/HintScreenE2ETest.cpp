// A window tip end to end: the kitchen host with the order panel (stage1_1) opens as the
// game's level screen, with the in-game tips' strategy installed, on the real engine
// headless in its deterministic mode, on the sample content. Two customers come and the
// player picks the second; once the bubbles have slid into place with two orders waiting,
// the two-orders tip opens the hint window left of the order column, the cook waits; a
// click on the first order's bubble closes the window and selects that order. Shots show
// the kitchen before, the window open and the kitchen after it with the first order open.
// The tip aims at the first bubble itself, not at the card hung in it: a click on the
// second bubble, where the first's hidden card still reaches, leaves the window open and
// the second order chosen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "framework/engine/app/CGameManager.h"
#include "game/kitchen/hud/CInGameHintStrategy.h"
#include "game/kitchen/hud/CInGameTips.h"
#include "game/kitchen/hud/HintWindow.h"
#include "tests/game/kitchen/PanelHostScreen.h"
#include "tests/game/screens/GameScreenTest.h"
#include "tests/support/RenderSession.h"
#include "tests/support/ReplayScript.h"
#include "tests/support/ReplayShot.h"

namespace {

using GF::THolder;

// The panel host with the tips' strategy, as the kitchen field installs it.
class CTipsPanelHost : public pm::test::CPanelHostScreen {
 public:
  static CTipsPanelHost* last;

 protected:
  void OnKitchenReady() override {
    last = this;
    CPanelHostScreen::OnKitchenReady();
    InGameTips.m_showing = false;
    InGameTips.SetStrategy(CInGameHintStrategy::Create(field, cook));
  }
  void OnKitchenClosing() override {
    InGameTips.SetStrategy(nullptr);
    CPanelHostScreen::OnKitchenClosing();
  }
};
CTipsPanelHost* CTipsPanelHost::last = nullptr;

// What the replay does, by frame of 20 ms (the level screen shows for its first 15 frames).
constexpr int kArrive = 18;  // two customers come
constexpr int kPick = 20;    // the player picks the second
constexpr int kBefore = 40;  // shot: the bubbles sliding, no window yet
constexpr int kOpened = 70;  // shot: the window open
constexpr int kClick = 80;   // a click on the first order's bubble
constexpr int kAfter = 130;  // shot: the window gone, the first order open
constexpr int kEnd = 132;
// The hint-ready tip, shown in the hint window.
constexpr std::size_t kHintReady = 7;

// The rectangle a click on the order's bubble is judged by, as the hint window reads it.
GF::TRect<float> BubbleTarget(const THolder<CZacaz>& order) {
  const GF::TRect<int> r = order->GetBubbleRect();
  return {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
          static_cast<float>(r.bottom)};
}

bool Inside(const GF::TRect<float>& r, float x, float y) {
  return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

struct Seen {
  std::string top;
  std::string tip;
  bool cookPaused = false;
  CZacaz* selected = nullptr;
};

// Two customers come, the player picks the second, and each frame is seen.
struct TwoOrdersWalk {
  THolder<CZacaz> first, second;
  std::map<int, Seen> seen;

  // The host once its kitchen is ready, else null.
  CTipsPanelHost* Step(int frame) {
    CTipsPanelHost* host = CTipsPanelHost::last;
    if (!host || !host->field) return nullptr;
    if (frame == kArrive) {
      first = host->Arrive(0);
      second = host->Arrive(1);
    }
    if (frame == kPick) host->Panel().SelectOrder(second);
    Seen& s = seen[frame];
    const auto top = GF::HGENS::GetGameManager()->TopScreen();
    s.top = top ? top->GetName() : "";
    s.tip = InGameTips.m_showing ? InGameTips.GetCurrentTip().Name : "";
    s.cookPaused = host->cook->IsPaused();
    s.selected = host->Panel().GetSelectedOrder().Get();
    return host;
  }
};

class HintScreenE2ETest : public pm::test::GameScreenTest {};

TEST_F(HintScreenE2ETest, TheTwoOrdersTipClosesOnTheFirstBubbleAndSelectsIt) {
  testScreens = {{"GameScreen", [] { return THolder<GF::IScreen>(new CTipsPanelHost); }}};
  CTipsPanelHost::last = nullptr;
  const std::filesystem::path folder = ShotFolder("hint_window");
  TwoOrdersWalk walk;
  THolder<CZacaz>& first = walk.first;
  THolder<CZacaz>& second = walk.second;
  std::map<int, Seen>& seen = walk.seen;
  GF::TRect<float> target, firstBubble;
  std::string script = "frames " + std::to_string(kEnd) + "\n";
  for (int frame : {kBefore, kOpened, kAfter})
    script += pm::test::At(frame, "shot " + (folder / (std::to_string(frame) + ".png")).string());
  script += pm::test::ClickAt(kClick, 720, 70);  // the first slot of the order column
  Run("GameScreen", "main_menu.game_screen", script, [&](int frame) {
    if (!walk.Step(frame) || frame != kOpened) return;
    target = HintTargetRect;
    firstBubble = BubbleTarget(first);
  });
  for (const std::string& line : log) EXPECT_EQ(line.find("NOT FOUND"), std::string::npos) << line;

  ASSERT_TRUE(first && second);
  EXPECT_EQ(seen[kBefore].top, "GameScreen");
  EXPECT_EQ(seen[kBefore].selected, second.Get());
  EXPECT_EQ(seen[kOpened].top, "HintScreen");
  EXPECT_EQ(seen[kOpened].tip, "tip_two_orders");
  EXPECT_TRUE(seen[kOpened].cookPaused);
  EXPECT_TRUE(Inside(target, 720.0f, 70.0f))
      << target.left << " " << target.top << " " << target.right << " " << target.bottom;
  EXPECT_EQ(target, firstBubble) << "the bubble itself, as a click on it is judged";
  EXPECT_EQ(seen[kAfter].top, "GameScreen");
  EXPECT_EQ(seen[kAfter].tip, "") << "the tip closed";
  EXPECT_FALSE(seen[kAfter].cookPaused);
  EXPECT_EQ(seen[kAfter].selected, first.Get());
  EXPECT_EQ(HintTargetClicked, 1);
  EXPECT_EQ(closed, Lines{"HintScreen:back"});
  first.Reset();
  second.Reset();

  pm::test::RenderSession session;
  ASSERT_TRUE(session.IsInitiated());
  const pm::test::Shot before(session.engine(), folder / (std::to_string(kBefore) + ".png"));
  const pm::test::Shot opened(session.engine(), folder / (std::to_string(kOpened) + ".png"));
  const pm::test::Shot after(session.engine(), folder / (std::to_string(kAfter) + ".png"));
  ASSERT_TRUE(before.IsLoaded() && opened.IsLoaded() && after.IsLoaded());
  // The window's note left of the order column, gone again afterwards.
  EXPECT_GT(opened.CountDifferences(before, 100, 210, 440, 350), 30000);
  EXPECT_LT(after.CountDifferences(before, 100, 210, 440, 350), 2000);
  // The first bubble opened: its recipe card hangs left of the column.
  EXPECT_GT(after.CountDifferences(opened, 560, 60, 660, 260), 3000);
}

TEST_F(HintScreenE2ETest, AClickOnTheSecondBubbleIsNoClickOnTheTipsTarget) {
  testScreens = {{"GameScreen", [] { return THolder<GF::IScreen>(new CTipsPanelHost); }}};
  CTipsPanelHost::last = nullptr;
  const std::filesystem::path folder = ShotFolder("hint_window_second_bubble");
  constexpr float kX = 720.0f, kY = 182.0f;  // the middle of the second bubble
  constexpr int kMissed = 100;               // shot: the window still open
  constexpr int kEscape = 105;
  TwoOrdersWalk walk;
  THolder<CZacaz>& first = walk.first;
  THolder<CZacaz>& second = walk.second;
  std::map<int, Seen>& seen = walk.seen;
  GF::TRect<float> target, firstBubble, secondBubble;
  GF::TRect<int> firstWhole;
  const std::string script = "frames " + std::to_string(kEnd) + "\n" +
                             pm::test::ClickAt(kClick, static_cast<int>(kX), static_cast<int>(kY)) +
                             pm::test::KeyAt(kEscape, 27) +
                             pm::test::At(kBefore, "shot " + (folder / "before.png").string()) +
                             pm::test::At(kMissed, "shot " + (folder / "missed.png").string());
  Run("GameScreen", "main_menu.game_screen", script, [&](int frame) {
    if (!walk.Step(frame) || frame != kOpened) return;
    target = HintTargetRect;
    firstBubble = BubbleTarget(first);
    secondBubble = BubbleTarget(second);
    first->GetBubble()->GetBoundingRect(firstWhole);
  });

  ASSERT_TRUE(first && second);
  EXPECT_EQ(seen[kOpened].top, "HintScreen");
  EXPECT_EQ(target, firstBubble);
  // The click lands on the second bubble, past its 10 px margin, where the first bubble's
  // bounding rectangle reaches with its hidden card.
  EXPECT_TRUE(Inside(secondBubble, kX - 10.0f, kY));
  EXPECT_TRUE(firstWhole.left <= kX && kX <= firstWhole.right && firstWhole.top <= kY &&
              kY <= firstWhole.bottom)
      << firstWhole.left << " " << firstWhole.top << " " << firstWhole.right << " "
      << firstWhole.bottom;
  EXPECT_FALSE(Inside(target, kX, kY));
  EXPECT_EQ(seen[kMissed].top, "HintScreen") << "no click on the target";
  EXPECT_EQ(seen[kMissed].selected, second.Get());
  EXPECT_EQ(seen[kAfter].top, "GameScreen") << "Escape closed it";
  EXPECT_EQ(seen[kAfter].selected, second.Get()) << "the first order was not chosen";
  EXPECT_EQ(HintTargetClicked, 0);
  EXPECT_EQ(closed, Lines{"HintScreen:back"});
  first.Reset();
  second.Reset();

  pm::test::RenderSession session;
  ASSERT_TRUE(session.IsInitiated());
  const pm::test::Shot before(session.engine(), folder / "before.png");
  const pm::test::Shot missed(session.engine(), folder / "missed.png");
  ASSERT_TRUE(before.IsLoaded() && missed.IsLoaded());
  EXPECT_GT(missed.CountDifferences(before, 100, 210, 440, 350), 30000) << "the window's note";
}

// A second window tip while the window is open (the bonus tip right after the welcome, in
// one frame) opens no second window: the player's click closes the one window there is and
// the level comes back on top.
TEST_F(HintScreenE2ETest, OneHintWindowOpensAtATimeAndItsCloseLeavesTheLevelOnTop) {
  testScreens = {{"GameScreen", [] { return THolder<GF::IScreen>(new CTipsPanelHost); }}};
  CTipsPanelHost::last = nullptr;
  constexpr int kSecondTip = 72;
  THolder<CZacaz> first, second;
  std::map<int, std::string> top;
  const std::string script =
      "frames " + std::to_string(kEnd) + "\n" + pm::test::ClickAt(kClick, 720, 70);
  Run("GameScreen", "main_menu.game_screen", script, [&](int frame) {
    CTipsPanelHost* host = CTipsPanelHost::last;
    if (!host || !host->field) return;
    if (frame == kArrive) {
      first = host->Arrive(0);
      second = host->Arrive(1);
    }
    if (frame == kSecondTip) InGameTips.SetCurrentTip(TipRecords[kHintReady]);
    const auto screen = GF::HGENS::GetGameManager()->TopScreen();
    top[frame] = screen ? screen->GetName() : "";
  });
  ASSERT_TRUE(first && second);
  EXPECT_EQ(top[kOpened], "HintScreen");
  EXPECT_EQ(top[kSecondTip + 1], "HintScreen");
  EXPECT_EQ(std::count(log.begin(), log.end(), "Create screen \"HintScreen\""), 1);
  EXPECT_EQ(top[kAfter], "GameScreen") << "the closed window went";
  EXPECT_EQ(closed, Lines{"HintScreen:back"});
  first.Reset();
  second.Reset();
}

}  // namespace

/*
 * Tests CReceptPanel, the queue of order bubbles, on stage1_1 with a COrdersField that records
 * each expired recipe key. Add builds a LevelOrderRecord of the given type and passes it to
 * AddOrder. Frames steps the field, then the panel, then the scene in 20 ms slices, and Settle
 * runs one slide plus a frame. The tests cover queue order by type, selection and its open state,
 * slide positions and timing, the two-orders tip, patience, hit tests, removal and Clear. TearDown
 * drops the tip strategy and shuts the panel down before it releases the field.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/data/LibraryData.h"
#include "game/kitchen/hud/CHintStrategyBase.h"
#include "game/kitchen/hud/CInGameTips.h"
#include "game/kitchen/orders/CReceptPanel.h"
#include "game/kitchen/orders/CZacaz.h"
#include "tests/game/kitchen/FieldFixture.h"
#include "tests/game/kitchen/OrderField.h"

namespace {

using pm::test::CountPlayerCalls;
using Order = CReceptPanel::OrderHolder;

class COrdersField : public pm::test::TOrderField<pm::test::CTestField> {
 public:
  // Only the recipe key is kept, so tests compare expirations as plain strings.
  void OnOrderExpired(RecipeRecord recipe) override { expired.push_back(recipe.RecipeKey); }
  std::vector<std::string> expired;
};

// Writes down the tips it is asked to show.
class CTipsSeen : public CHintStrategyBase {
 public:
  // Recording names is enough for the tip test; Hide is deliberately ignored.
  void Show(const TipRecord& tip) override { shown.push_back(tip.Name); }
  void Hide(const TipRecord&) override {}
  std::vector<std::string> shown;
};

class CReceptPanelTest : public pm::test::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    ASSERT_TRUE(LoadLibraryDataFile());
    kitchen = GF::MakeHolder<COrdersField>();
    // The fixture's field and kitchen are one object, so the fixture's helpers and the panel act
    // on the same kitchen.
    field = kitchen;
    StartLevel("stage1_1");
    panel = std::make_unique<CReceptPanel>();
    panel->SetField(kitchen);
  }
  void TearDown() override {
    // The strategy and the panel are released before the kitchen they were given, then the fixture
    // tears down.
    InGameTips.SetStrategy(nullptr);
    panel->Shutdown();
    panel.reset();
    kitchen.Reset();
    FieldFixture::TearDown();
  }
  Order Add(int type, const std::string& recipe = "Dishes.batter") {
    // Records are held by unique_ptr, so each keeps its address as the vector grows, whatever
    // AddOrder keeps of the reference it gets.
    records.push_back(
        std::make_unique<LevelOrderRecord>(LevelOrderRecord{0.0f, 1, 40, type, recipe, 30}));
    return panel->AddOrder(*records.back());
  }
  // Frames of the panel and the field, as the kitchen runs them.
  void Frames(float ms, float step = 20.0f) {
    for (; ms > 0.0f; ms -= step) {
      // The last slice takes what is left; Frames(50) runs 20, 20, then 10 ms.
      const float dt = ms < step ? ms : step;
      kitchen->Update(dt);
      panel->Update(dt);
      scene->Update(dt);
    }
  }
  // Slides to the end and one more frame, so the panel is idle.
  void Settle() { Frames(static_cast<float>(OrderSlideTime) + 20.0f); }
  std::vector<CZacaz*> Queue() const {
    std::vector<CZacaz*> queue;
    for (const Order& order : panel->GetOrders()) queue.push_back(order.Get());
    return queue;
  }
  static GF::TRect<int> Rect(const Order& order) { return order->GetBubbleRect(); }
  static GF::TPoint<float> Middle(const Order& order) {
    const GF::TRect<int> r = Rect(order);
    return {(r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f};
  }

  GF::THolder<COrdersField> kitchen;
  std::unique_ptr<CReceptPanel> panel;
  std::vector<std::unique_ptr<LevelOrderRecord>> records;
};

TEST_F(CReceptPanelTest, TheFirstOrderIsSelectedAndTheSpecialOnesEnterOpen) {
  const Order first = Add(0);
  EXPECT_EQ(panel->GetSelectedOrder(), first);
  EXPECT_TRUE(first->IsOpened());
  // The arrival sound plays once for the first order; the count is checked against the player's
  // log.
  EXPECT_EQ(CountPlayerCalls("sound:Play client_come 1 0.000000"), 1);
  const Order second = Add(0);
  EXPECT_FALSE(second->IsOpened());
  const Order player = Add(101);
  const Order rival = Add(102);
  // Type 101 goes to the front and 102 to the back, even though both were added after the regular
  // orders.
  EXPECT_EQ(Queue(), (std::vector<CZacaz*>{player.Get(), first.Get(), second.Get(), rival.Get()}));
  EXPECT_TRUE(player->IsOpened());
  EXPECT_TRUE(rival->IsOpened());
  EXPECT_EQ(panel->GetSelectedOrder(), first);
  // The selection and the head of the queue differ: the head is the type 101 order.
  EXPECT_EQ(panel->GetFirstOrder(), player);

  // The selection moves: the old one closes, the rival's is refused.
  panel->SelectOrder(second);
  EXPECT_FALSE(first->IsOpened());
  EXPECT_TRUE(second->IsOpened());
  panel->SelectOrder(rival);
  EXPECT_EQ(panel->GetSelectedOrder(), second);
}

TEST_F(CReceptPanelTest, ARecordWithoutARecipeIsNotQueued) {
  EXPECT_FALSE(Add(0, "Dishes.none"));
  EXPECT_TRUE(panel->GetOrders().empty());
  EXPECT_EQ(CountPlayerCalls("sound:Play client_come 1 0.000000"), 0);
}

TEST_F(CReceptPanelTest, RemovingTheSelectedSelectsTheNextAndTheLastLeavesNoneAndNoDelivery) {
  const Order rival = Add(102);
  EXPECT_FALSE(panel->GetSelectedOrder()) << "the rival's is never selected";
  const Order first = Add(0);
  const Order second = Add(0);
  EXPECT_EQ(panel->GetSelectedOrder(), first);
  for (int k = 0; k < first->GetItemCount(); ++k) {
    first->SetItemDelivered(k);
    first->CompleteItem(k);
  }
  // Selecting again after every item is complete gives the panel a complete selection, which
  // enables the delivery button.
  panel->SelectOrder(nullptr);
  panel->SelectOrder(first);
  ASSERT_TRUE(first->IsComplete());
  EXPECT_TRUE(kitchen->GetDeliveryButton()->IsEnabled()) << "a complete selection";

  panel->RemoveOrder(first);
  EXPECT_TRUE(first->IsLeaving());
  EXPECT_EQ(panel->GetSelectedOrder(), second) << "the next of the player's";
  EXPECT_FALSE(kitchen->GetDeliveryButton()->IsEnabled());
  panel->RemoveOrder(second);
  EXPECT_FALSE(panel->GetSelectedOrder()) << "only the rival's is left";
  EXPECT_FALSE(kitchen->GetDeliveryButton()->IsEnabled());
  EXPECT_EQ(Queue(), (std::vector<CZacaz*>{rival.Get()}));
}

TEST_F(CReceptPanelTest, TheSlideLandsExactlyAndTwoOpenOrdersPushTheOthersDownTwice) {
  const Order first = Add(0);
  const Order second = Add(0);
  const Order player = Add(101);
  // After exactly OrderSlideTime the bubbles already sit on their slots while the panel still
  // counts as sliding. Each open order above a bubble adds one OrderSlotSelectedOffset. first sits
  // below the open player order, so it gets one offset; second sits below both, so it gets two.
  Frames(static_cast<float>(OrderSlideTime));
  EXPECT_TRUE(panel->IsSliding());
  const float x = OrderSlotFirstX;
  const float y = OrderSlotFirstY;
  EXPECT_EQ(player->GetBubble()->GetPosition(), (GF::TPoint<float>{x, y}));
  EXPECT_EQ(first->GetBubble()->GetPosition(),
            (GF::TPoint<float>{x, y + OrderSlotStep + OrderSlotSelectedOffset}));
  EXPECT_EQ(second->GetBubble()->GetPosition(),
            (GF::TPoint<float>{x, y + 2 * OrderSlotStep + 2 * OrderSlotSelectedOffset}));
  // One more frame ends the slide.
  Frames(20.0f);
  EXPECT_FALSE(panel->IsSliding());
}

TEST_F(CReceptPanelTest, TheTwoOrdersTipFiresWhenASlideEndsWithExactlyTwo) {
  const GF::THolder<CTipsSeen> tips = GF::MakeHolder<CTipsSeen>();
  // Cleared so that no showing flag left from elsewhere holds back the new tip.
  InGameTips.m_showing = false;
  InGameTips.SetStrategy(tips);
  const Order first = Add(0);
  Add(0);
  Add(0);
  Settle();
  EXPECT_TRUE(tips->shown.empty()) << "three orders";
  panel->RemoveOrder(first);
  // Removing one of three leaves exactly two, but the tip waits for the slide's end frame.
  Frames(static_cast<float>(OrderSlideTime));
  EXPECT_TRUE(tips->shown.empty()) << "still sliding";
  Frames(20.0f);
  EXPECT_EQ(tips->shown, (std::vector<std::string>{"tip_two_orders"}));
}

TEST_F(CReceptPanelTest, PatienceStandsWhileSlidingAndOrdersLeaveOnlyOnceClosing) {
  const Order order = Add(0);
  Frames(static_cast<float>(OrderSlideTime));
  // Patience does not drain during the slide.
  EXPECT_EQ(order->Patience(), 1.0f) << "sliding";
  Settle();
  EXPECT_LT(order->Patience(), 1.0f);
  // Patience() returns a reference, so the test can drain it almost to zero.
  order->Patience() = 0.01f;
  Frames(1000.0f);
  // Out of patience, an order is removed only after SetClosing(true).
  EXPECT_EQ(Queue(), (std::vector<CZacaz*>{order.Get()})) << "not closing yet";
  panel->SetClosing(true);
  Frames(1000.0f);
  EXPECT_TRUE(panel->GetOrders().empty());
  EXPECT_EQ(kitchen->expired, (std::vector<std::string>{"Dishes.batter"}));
  EXPECT_TRUE(order->IsLeaving());
}

TEST_F(CReceptPanelTest, AClickMissesLeftOfThePanelAndNearABubblesLeftEdgeAndTheRivals) {
  const Order order = Add(0);
  const Order rival = Add(102);
  Settle();
  const GF::TRect<int> r = Rect(order);
  const float y = Middle(order).y;
  // Moving OrderPanelMinX 100 px left of the bubble leaves only the bubble's 10 px margin and its
  // right edge to decide. A hit needs x greater than both limits and less than r.right.
  const int open = r.left - 100;  // the panel's edge out of the way
  struct Case {
    int minX;
    float x;
    bool hit;
  } cases[] = {
      {r.left + 20, r.left + 20.0f, false},  // on the panel's edge
      {r.left + 20, r.left + 21.0f, true},
      {open, r.left + 10.0f, false},  // within 10 px of the bubble's edge
      {open, r.left + 11.0f, true},
      {open, static_cast<float>(r.right), false},
  };
  for (const Case& c : cases) {
    // OrderPanelMinX is a global read by HitTest, so each case sets it before testing.
    OrderPanelMinX = c.minX;
    EXPECT_EQ(panel->HitTest({c.x, y}), c.hit ? order : nullptr) << c.minX << " " << c.x;
  }
  EXPECT_NE(panel->HitTest(Middle(rival)), rival) << "the rival's bubble is never hit";
}

TEST_F(CReceptPanelTest, RemovingASpecialOrderKeepsTheSlotsAndASecondRemovalIsIgnored) {
  const Order order = Add(0);
  const Order player = Add(101);
  Settle();
  // A special order leaves as a fly object without starting a slide.
  panel->RemoveOrder(player);
  EXPECT_FALSE(panel->IsSliding());
  EXPECT_EQ(kitchen->GetFlyObjects().size(), 1u);
  // A second removal of an order no longer queued adds no fly object.
  panel->RemoveOrder(player);
  EXPECT_EQ(kitchen->GetFlyObjects().size(), 1u) << "not queued any more";
  panel->RemoveOrder(order);
  EXPECT_TRUE(panel->IsSliding());

  // The bubbles fall and leave the scene.
  const auto bubble = order->GetBubble();
  // A slide plus two frames lets the falling bubble finish and leave both the fly list and the
  // scene.
  Frames(static_cast<float>(OrderSlideTime) + 40.0f);
  EXPECT_TRUE(kitchen->GetFlyObjects().empty());
  EXPECT_FALSE(bubble->GetScene());
}

TEST_F(CReceptPanelTest, ClearTakesEveryBubbleOutOfTheScene) {
  const Order order = Add(0);
  const auto bubble = order->GetBubble();
  ASSERT_TRUE(bubble->GetScene());
  // Clear empties the queue, drops the selection and detaches the bubbles at once, without any
  // frames.
  panel->Clear();
  EXPECT_TRUE(panel->GetOrders().empty());
  EXPECT_FALSE(panel->GetSelectedOrder());
  EXPECT_FALSE(bubble->GetScene());
}

}  // namespace

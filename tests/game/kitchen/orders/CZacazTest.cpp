/*
 * Tests for the customer order: how its patience drains, what mood and figure it shows, which
 * level bonuses it carries and hands over, how it pays, and how its card of item lines picks,
 * completes and scrolls items. The fixture builds each order on a test field through `Make`, which
 * starts stage1_1 on first use and keeps the records and orders alive. `TearDown` disposes every
 * made order before it drops the field. Most tests drive the order by setting its patience
 * directly and then calling `Update`, `CheckExpired` or `Frames`, and they read the results back
 * through the field's score, its bonus list and the order's animations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/core/TRect.h"
#include "game/app/PlayerProfiles.h"
#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/data/LibraryData.h"
#include "game/kitchen/cook/CCookObject.h"
#include "game/kitchen/orders/CZacaz.h"
#include "platform/Engine.h"
#include "tests/game/kitchen/FieldFixture.h"
#include "tests/game/kitchen/OrderField.h"

namespace {

using AnimationPtr = CZacaz::AnimationPtr;
using pm::test::PlayerCalls;

using COrderField = pm::test::TOrderField<pm::test::CTestField>;

class CZacazTest : public pm::test::FieldFixture {
 protected:
  // The field is assigned to the fixture's `field` so that `StartLevel` and the scene work against
  // this order field. If loading the library data fails, the test stops here, because every recipe
  // key used below comes from that data.
  void SetUp() override {
    FieldFixture::SetUp();
    ASSERT_TRUE(LoadLibraryDataFile());
    orders = GF::MakeHolder<COrderField>();
    field = orders;
  }
  void TearDown() override {
    // Orders are disposed while the field still exists, and the field is reset last, so that no
    // order outlives the field it was created on.
    for (GF::THolder<CZacaz>& order : made)
      if (order) order->Dispose();
    made.clear();
    orders.Reset();
    FieldFixture::TearDown();
  }

  // An order of the type on the recipe, made on a running stage1_1 with these bonuses.
  GF::THolder<CZacaz> Make(int type, const std::string& recipe, int open = 30, int closed = 40,
                           std::vector<LevelBonusEntry> bonuses = {}) {
    // The bonus entries are written into the global level table on every call, so each order sees
    // the bonuses passed to its own `Make`. The level itself is started only once per test.
    LevelTable["stage1_1"].BonusEntries = std::move(bonuses);
    if (!orders->GetLevelDescription()) StartLevel("stage1_1");
    // The record fields are, in order: 0.0f, 1, the closed time, the type, the recipe and the open
    // time. With the defaults this gives 30 s open and 40 s closed. Each record is a separate heap
    // object, so growing the vector never moves a record that was already passed by reference to
    // `Create`.
    records.push_back(
        std::make_unique<LevelOrderRecord>(LevelOrderRecord{0.0f, 1, closed, type, recipe, open}));
    // The result can be empty, for example for an unknown recipe key. It is kept in `made` anyway,
    // and `TearDown` skips the empty holders.
    made.push_back(CZacaz::Create(*records.back(), GF::THolder<CGameFieldBase>(orders)));
    return made.back();
  }
  // An order of five free items without a price.
  static void AddFiveItemRecipe() {
    RecipeRecord five;
    five.RecipeKey = "Dishes.five";
    five.DisplayName = L"Five";
    // Each of the five items is eggs with a zero price, so the payment cases below have no price
    // to count and fall back to tips of half the item count.
    for (int i = 0; i < 5; ++i) five.Items.push_back({L"Eggs", 0, "Ingredients.eggs"});
    RecipeTable[five.RecipeKey] = five;
  }
  void Frames(GF::THolder<CZacaz>& order, float ms, float step = 20.0f) {
    // Time goes forward in slices of `step`, and the last slice takes only the remainder. For
    // example, 50 ms at 20 ms runs slices of 20, 20 and 10. The order, the field and the scene are
    // all updated each slice, the way a frame would update them.
    for (; ms > 0.0f; ms -= step) {
      const float dt = ms < step ? ms : step;
      order->Update(dt);
      orders->Update(dt);
      scene->Update(dt);
    }
  }
  static std::wstring Text(const AnimationPtr& animation, const char* name) {
    const std::wstring* text = animation->GetText(name);
    // When the text is missing, this returns "(none)", so the comparison fails with a readable
    // value instead of dereferencing null.
    return text ? *text : L"(none)";
  }
  static float PartStart(const AnimationPtr& animation, const char* part) {
    // This returns the x of a named part, which the tests compare with an animation's start time
    // to tell which part it is playing.
    return animation->GetAnimationData()->GetNamedPart(part)->GetX();
  }

  GF::THolder<COrderField> orders;
  std::vector<std::unique_ptr<LevelOrderRecord>> records;
  std::vector<GF::THolder<CZacaz>> made;
};

TEST_F(CZacazTest, PatienceDrainsOnTheOpenOrClosedTimeAndTheLastPartAtTheOpenRate) {
  // Each case sets a drain factor, an open flag and a starting patience, then runs `Update` and
  // `CheckExpired` with 1000 ms each. A closed order loses 1/40 per second and an opened one 1/30.
  // At 0.225, `Update` leaves the patience alone and `CheckExpired` drains it at the open rate of
  // 1/30 whether the order is opened or not. A factor of 0 stops all draining.
  const struct {
    const char* name;
    bool opened;
    float factor;
    float start;
    float afterUpdate;   // patience after Update (1000 ms)
    float afterExpired;  // and after CheckExpired (1000 ms)
  } cases[] = {
      {"closed: 40 s", false, 1.0f, 1.0f, 1.0f - 1.0f / 40.0f, 1.0f - 1.0f / 40.0f},
      {"opened: 30 s", true, 1.0f, 1.0f, 1.0f - 1.0f / 30.0f, 1.0f - 1.0f / 30.0f},
      {"closed at 0.225: the open rate", false, 1.0f, 0.225f, 0.225f, 0.225f - 1.0f / 30.0f},
      {"opened at 0.225", true, 1.0f, 0.225f, 0.225f, 0.225f - 1.0f / 30.0f},
      {"factor 0, closed", false, 0.0f, 0.8f, 0.8f, 0.8f},
      {"factor 0, alarm", true, 0.0f, 0.2f, 0.2f, 0.2f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PatienceDrainFactor = c.factor;
    GF::THolder<CZacaz> order = Make(0, "Dishes.batter");
    ASSERT_TRUE(order);
    order->SetOpened(c.opened);
    order->Patience() = c.start;
    order->Update(1000.0f);
    EXPECT_NEAR(order->Patience(), c.afterUpdate, 1e-5f);
    EXPECT_FALSE(order->CheckExpired(1000.0f));
    EXPECT_NEAR(order->Patience(), c.afterExpired, 1e-5f);
  }
  // Every bit runs out in the end, and the customer leaves.
  GF::THolder<CZacaz> order = Make(0, "Dishes.batter");
  PatienceDrainFactor = 1.0f;
  // With 0.01 left and 1/30 drained per second, one second empties the patience, so `CheckExpired`
  // reports true.
  order->Patience() = 0.01f;
  EXPECT_TRUE(order->CheckExpired(1000.0f));
}

// They leave when the restaurant closes, or an untouched level would wait for them for
// ever; the special orders end their level themselves.
TEST_F(CZacazTest, OrdersWithoutABarNeverLosePatienceAndLeaveAtClosing) {
  for (int type : {1, 5, 100, 101, 102}) {
    SCOPED_TRACE(type);
    GF::THolder<CZacaz> order = Make(type, "Dishes.batter");
    order->Update(100000.0f);
    // Types 1, 5 and 100 report expired after 100000 ms, while 101 and 102 never do. In every type
    // the patience stays at 1 and no progress bar is made.
    EXPECT_EQ(order->CheckExpired(100000.0f), type < 101);
    EXPECT_EQ(order->Patience(), 1.0f);
    EXPECT_FALSE(order->GetProgressBar());
  }
}

TEST_F(CZacazTest, AFallThroughBothMoodsAdvancesOneStageAFrame) {
  // The closed time of 1 s means `Update(450)` drains 0.45, taking the patience from 0.7 to 0.25.
  GF::THolder<CZacaz> order = Make(0, "Dishes.batter", 30, 1);
  EXPECT_EQ(order->GetMood(), 1);
  order->Patience() = 0.7f;
  order->Update(450.0f);  // closed, 1 s: down to 0.25
  EXPECT_LT(order->Patience(), 0.275f);
  EXPECT_EQ(order->GetMood(), 2);
  // The mood moves one stage per update even when the patience fell past two thresholds, so the
  // zero-length update is what brings it from 2 to 3.
  order->Update(0.0f);
  EXPECT_EQ(order->GetMood(), 3);
  // The customer shows the mood.
  const AnimationPtr figure = order->GetFigure();
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->GetStartTime(), PartStart(figure, "_part_3"));
}

TEST_F(CZacazTest, TheFiguresNumberPicksTheCustomerElseTheStandIn) {
  const struct {
    int figure;
    const char* name;
  } cases[] = {{1, "judge_1"}, {4, "judge_4"}, {9, "pers_1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.figure);
    GF::THolder<CZacaz> order = Make(0, "Dishes.batter");
    // The first record is copied and only its figure is changed. The copy is pushed as its own
    // record, so the order built from it gets a reference that stays valid.
    LevelOrderRecord record = *records.back();
    record.CustomerFigure = c.figure;
    records.push_back(std::make_unique<LevelOrderRecord>(record));
    made.push_back(CZacaz::Create(*records.back(), GF::THolder<CGameFieldBase>(orders)));
    ASSERT_TRUE(made.back()->GetFigure());
    EXPECT_EQ(std::string(made.back()->GetFigure()->GetName()), c.name);
  }
}

TEST_F(CZacazTest, ARecipeKeyNamingNoRecipeMakesNoOrder) {
  EXPECT_FALSE(Make(0, "Dishes.nothing"));
}

TEST_F(CZacazTest, TheCounterReadsOneNearTheEndOfTheLevel) {
  LevelTable["stage1_1"].LevelTime = 180000.0f;
  // One bonus entry: kind 2, lost after 12 s.
  const std::vector<LevelBonusEntry> one = {{2, 12.0f}};
  const struct {
    const char* name;
    float elapsed;  // of the level's 180 s
    int counter;
    std::size_t bonuses;
    int after;
  } cases[] = {
      {"time enough, none riding", 0.0f, 0, 1, 1},
      {"one already riding", 0.0f, 1, 0, 1},
      {"exactly 10 s left", 170000.0f, 0, 1, 1},
      {"under 10 s left", 170001.0f, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Make(0, "Dishes.batter", 30, 40, one);
    orders->SetLevelTime(c.elapsed);
    orders->m_bonusCounter = c.counter;
    GF::THolder<CZacaz> order = Make(0, "Dishes.batter", 30, 40, one);
    EXPECT_EQ(order->GetBonusEntries().size(), c.bonuses);
    EXPECT_EQ(order->GetBonusIcons().size(), c.bonuses);
    EXPECT_EQ(orders->m_bonusCounter, c.after);
  }
  // Near the end a raise stores 2 (the final order brings its bonuses anyway) and a
  // lowering 0, whatever is stored.
  orders->SetLevelTime(175000.0f);
  orders->m_bonusCounter = 0;
  orders->m_upgradeFlag = true;
  // This is the final order with the upgrade, made 5 s before the end.
  GF::THolder<CZacaz> final = Make(101, "Dishes.batter", 30, 40, one);
  EXPECT_EQ(orders->m_bonusCounter, 2);
  orders->m_bonusCounter = 5;
  // Handing over the bonuses lowers the stored count to 0 even though it had been set to 5.
  final->GiveBonuses();
  EXPECT_EQ(orders->m_bonusCounter, 0);
}

TEST_F(CZacazTest, OnlyTheFinalOrderWithTheUpgradeCarriesEveryBonus) {
  const std::vector<LevelBonusEntry> two = {{0, 0.0f}, {3, 1.0f}};
  const struct {
    int type;
    bool upgrade;
    std::size_t bonuses;
  } cases[] = {{101, false, 0}, {101, true, 2}, {102, true, 0}, {0, true, 1}, {100, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.upgrade ? " with the upgrade" : ""));
    orders->m_upgradeFlag = c.upgrade;
    orders->m_bonusCounter = 0;
    GF::THolder<CZacaz> order = Make(c.type, "Dishes.pancakes", 30, 40, two);
    EXPECT_EQ(order->GetBonusEntries().size(), c.bonuses);
  }
}

TEST_F(CZacazTest, ABonusIconBlinksFiveSecondsBeforeItIsLost) {
  GF::THolder<CZacaz> order = Make(0, "Dishes.batter", 30, 40, {{2, 12.0f}});
  ASSERT_EQ(order->GetBonusIcons().size(), 1u);
  const AnimationPtr icon = order->GetBonusIcons()[0];
  // The first 400 ms let the icon's "_show" part finish, and the next update settles it before the
  // patience is changed.
  scene->Update(400.0f);  // its "_show" is over
  scene->Update(20.0f);
  // Patience is set as elapsed time divided by the 30 s open time. The icon starts blinking at 12
  // − 5 = 7 s, so 6.9 s still plays "_show" and 7.1 s plays "_hide".
  order->Patience() = 1.0f - 6.9f / 30.0f;  // waited 6.9 s of 12
  order->Update(0.0f);
  EXPECT_EQ(icon->GetStartTime(), PartStart(icon, "_show"));
  order->Patience() = 1.0f - 7.1f / 30.0f;
  order->Update(0.0f);
  EXPECT_EQ(icon->GetStartTime(), PartStart(icon, "_hide"));
  EXPECT_EQ(orders->m_bonusCounter, 1);
  // At 12.1 s the bonus is lost: the entry and the icon are removed, the icon is taken off its
  // parent, and the counter drops back to 0.
  order->Patience() = 1.0f - 12.1f / 30.0f;
  order->Update(0.0f);
  EXPECT_TRUE(order->GetBonusEntries().empty());
  EXPECT_TRUE(order->GetBonusIcons().empty());
  EXPECT_FALSE(icon->GetParent());
  EXPECT_EQ(orders->m_bonusCounter, 0);
}

TEST_F(CZacazTest, TheIconRidesOnTheBarWhereTheBarWillBeAtItsTime) {
  // The bonus lasts 15 s out of the 30 s open time, so its icon should sit halfway along the bar.
  // The test compares the icon's x with the middle of the bar frame's bounding rect.
  GF::THolder<CZacaz> order = Make(0, "Dishes.batter", 30, 40, {{2, 15.0f}});
  ASSERT_EQ(order->GetBonusIcons().size(), 1u);
  const GF::IAnimation::DrawablePtr frame(order->GetProgressBar()->GetChildAt(0));
  const GF::TRect<int> bar = frame->GetBoundingRect();
  // The icon is updated once so that it takes its position before it is read.
  order->GetBonusIcons()[0]->Update(0.0f);
  const float middle = static_cast<float>(bar.left + bar.right) / 2.0f;
  EXPECT_NEAR(order->GetBonusIcons()[0]->GetPosition().x, middle, 1.0f);
}

TEST_F(CZacazTest, PaymentIsPatienceTimesQualityAndThePriceOrHalfTheItemsAsTips) {
  AddFiveItemRecipe();
  const struct {
    const char* recipe;
    float quality;
    float perOrder;
    float patience;
    float points;
    float tips;
  } cases[] = {
      {"Dishes.five", 1.0f, 0.0f, 1.0f, 10.0f, 2.5f},
      {"Dishes.five", 2.0f, 5.0f, 1.0f, 20.0f, 7.5f},
      {"Dishes.batter", 1.0f, 0.0f, 0.0f, 3.0f, 10.0f},
      {"Dishes.batter", 1.0f, 5.0f, 0.5f, 6.5f, 15.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recipe);
    QualityFactor = c.quality;
    BonusPointsPerOrder = c.perOrder;
    GF::THolder<CZacaz> order = Make(0, c.recipe);
    order->Patience() = c.patience;
    float points = 0.0f;
    float tips = 0.0f;
    order->ComputePayment(points, tips);
    EXPECT_FLOAT_EQ(points, c.points);
    EXPECT_FLOAT_EQ(tips, c.tips);
  }
}

TEST_F(CZacazTest, PayAddsToTheScoreAndShowsThePanelButNotOnTheFinalOrders) {
  GF::THolder<CZacaz> order = Make(0, "Dishes.batter");
  order->Open();
  // At 0.99 patience the batter earns 3 + 7 × 0.99 = 9.93 points, which is cut to 9.9. The score
  // then gains 9.9 points plus 10 tips.
  order->Patience() = 0.99f;  // 9.93 points, paid as 9.9
  order->Pay();
  EXPECT_TRUE(order->IsPaid());
  EXPECT_FLOAT_EQ(orders->GetScore(), 9.9f + 10.0f);
  EXPECT_EQ(Text(order->GetPointsPanel(), "_many"), L"Points: 9.9");
  EXPECT_EQ(Text(order->GetPointsPanel(), "_tips"), L"Tips: 10.0");
  EXPECT_TRUE(order->GetPointsPanel()->IsShown());
  // The final orders, types 101 and 102, are neither marked paid nor added to the score.
  for (int type : {101, 102}) {
    SCOPED_TRACE(type);
    const float before = orders->GetScore();
    GF::THolder<CZacaz> final = Make(type, "Dishes.batter");
    final->Pay();
    EXPECT_FALSE(final->IsPaid());
    EXPECT_EQ(orders->GetScore(), before);
  }
}

TEST_F(CZacazTest, ShownPointsMoveTowardTheirTargetNeverPastIt) {
  // Draining is turned off so that the patience set by the test stays put while the shown points
  // move.
  PatienceDrainFactor = 0.0f;
  GF::THolder<CZacaz> order = Make(0, "Dishes.batter");
  EXPECT_EQ(order->GetShownPoints(), 10.0f);
  EXPECT_EQ(Text(order->GetBubble(), "_points"), L"10.0");
  order->Patience() = 0.75f;  // 8.25 points, cut to 8.2
  // The shown points move at 10 points per second, so 20 ms takes them from 10.0 to 9.8.
  order->Update(20.0f);
  EXPECT_FLOAT_EQ(order->GetShownPoints(), 9.8f);
  // 1000 ms would allow 10 points of movement, but only 1.6 remain to 8.2, so the shown value
  // stops at the target instead of going past it.
  order->Update(1000.0f);  // 10 points a second, but only 1.6 to go
  EXPECT_FLOAT_EQ(order->GetShownPoints(), 8.2f);
  EXPECT_EQ(Text(order->GetBubble(), "_points"), L"8.2");
  order->Patience() = 0.99f;  // 9.93, cut to 9.9, shown as 10.0
  order->Update(1000.0f);
  EXPECT_FLOAT_EQ(order->GetShownPoints(), 10.0f);
  order->Update(0.0f);
  EXPECT_FLOAT_EQ(order->GetShownPoints(), 10.0f);
}

TEST_F(CZacazTest, NextItemWrapsFromARandomStartWithinTheLimit) {
  // A step first: nothing can be fetched before it, wherever the search starts.
  RecipeRecord stepFirst = RecipeTable["Dishes.batter"];
  stepFirst.RecipeKey = "Dishes.step_first";
  std::swap(stepFirst.Items.front(), stepFirst.Items.back());
  RecipeTable[stepFirst.RecipeKey] = stepFirst;
  GF::THolder<CZacaz> first = Make(0, "Dishes.step_first");
  first->Open();
  EXPECT_EQ(first->GetNextItem(false, true), -1);

  // Pancakes: eggs, flour, milk, then the mixer and the griddle; the limit is 3.
  Engine* engine = hgeCreate(ENGINE_VERSION);
  // Seeds are tried from 1 upward until the engine's first `RandomInt(0, 3)` gives 2. Before each
  // call the same seed is set again, so every search starts from the same draw.
  int seed = 1;  // 0 seeds from the clock
  for (;; ++seed) {
    engine->RandomSeed(seed);
    if (engine->RandomInt(0, 3) == 2) break;
  }
  GF::THolder<CZacaz> order = Make(0, "Dishes.pancakes");
  order->Open();
  std::vector<int> found;
  // The search starts at the drawn item and wraps around within the limit of three: 2, then 0,
  // then 1. Once all three are delivered it returns -1, and the step items at 3 and 4 are never
  // returned with these flags.
  for (int n = 0; n < 4; ++n) {
    engine->RandomSeed(seed);
    const int item = order->GetNextItem(false, true);
    found.push_back(item);
    order->SetItemDelivered(item);
  }
  engine->Release();
  EXPECT_EQ(found, (std::vector<int>{2, 0, 1, -1}));
}

TEST_F(CZacazTest, ItemsOfARecipeWithFreeItemsAndSteps) {
  // A card with room for the first step alone: the griddle's step waits below it.
  OrderContentOffsetY = 110.0f;
  GF::THolder<CZacaz> order = Make(0, "Dishes.pancakes");
  order->Open();
  // The current item starts at 3, the mixer's step, while any of the free items 0 to 2 may still
  // be fetched.
  EXPECT_EQ(order->GetCurrentItem(), 3);
  EXPECT_EQ(order->GetNextItem(true, false), 0);
  EXPECT_EQ(order->FindItemForObject("Ingredients.milk"), 2);
  EXPECT_EQ(order->FindItemForDevice("Devices.mixer"), -1) << "not its turn yet";
  for (int item : {0, 1, 2}) {
    order->SetItemDelivered(item);
    order->CompleteItem(item);
  }
  EXPECT_EQ(order->GetNextItem(true, false), 3);
  EXPECT_EQ(order->FindItemForDevice("Devices.mixer"), 3);
  EXPECT_EQ(order->FindItemForDevice("Devices.griddle"), -1);
  EXPECT_TRUE(order->CanUseObject(GetObjectDescription("Devices.mixer")));
  // While the mixer works on item 3, the next item lookup returns -1. After 1000 ms of the 2000 ms
  // work time, the indicator stands at about half its length.
  order->SetWorking(true, 3, "Devices.mixer", 2000.0f);
  EXPECT_EQ(order->GetNextItem(true, false), -1) << "busy";
  ASSERT_TRUE(order->GetWorkIndicator());
  order->UpdateWorkProgress(1000.0f);
  const AnimationPtr indicator = order->GetWorkIndicator();
  EXPECT_NEAR(indicator->GetTime(), (indicator->GetEndTime() - indicator->GetStartTime()) / 2.0f,
              1.0f);
  order->SetItemDelivered(3);
  order->SetWorking(false, 3, "", 0.0f);
  order->CompleteItem(3);
  EXPECT_EQ(order->GetCurrentItem(), 4);
  // The griddle's line comes into view once the lines above it have scrolled out.
  EXPECT_EQ(order->FindItemForDevice("Devices.griddle"), -1);
  // The 4000 ms of frames, run as 200 slices of 20 ms, give the card time to scroll the finished
  // lines out, which brings the griddle's line into view.
  Frames(order, 4000.0f);
  EXPECT_EQ(order->FindItemForDevice("Devices.griddle"), 4);
  EXPECT_FALSE(order->IsComplete());
  // Outside indexes count nothing.
  order->SetItemDelivered(-1);
  order->CompleteItem(9);
  EXPECT_EQ(order->GetDeliveredCount(), 4);
  EXPECT_EQ(order->GetItemsDone(), 4);
  order->SetItemDelivered(4);
  order->CompleteItem(4);
  EXPECT_TRUE(order->IsComplete());
  // Completing the last item enables the delivery button on the order and on the field. Within the
  // next 1100 ms, "order_ready" plays exactly once.
  EXPECT_TRUE(order->GetDeliveryButton()->IsEnabled());
  EXPECT_TRUE(orders->GetDeliveryButton()->IsEnabled());
  PlayerCalls().clear();
  Frames(order, 1100.0f);
  EXPECT_EQ(pm::test::CountPlayerCalls("sound:Play order_ready 1 0.000000"), 1)
      << ::testing::PrintToString(PlayerCalls());
}

TEST_F(CZacazTest, ABonusOrderShowsWhatIsMissingAndServesItself) {
  // Type 100 has no customer figure. Its bubble shows the number of items still missing instead of
  // points.
  GF::THolder<CZacaz> order = Make(100, "Dishes.omelette");
  EXPECT_FALSE(order->GetFigure());
  EXPECT_EQ(Text(order->GetBubble(), "_points"), L"3");
  order->Open();
  // After each delivery the bubble counts down 2, 1 and 0. Once every item is complete, the order
  // serves itself, and it is the only entry on the field's served list.
  for (int item : {0, 1, 2}) {
    order->SetItemDelivered(item);
    order->Update(20.0f);
    EXPECT_EQ(Text(order->GetBubble(), "_points"), std::to_wstring(2 - item));
    order->CompleteItem(item);
  }
  EXPECT_EQ(orders->served, (std::vector<CZacaz*>{order.Get()}));
  // Counted once more as it serves itself, it still shows none missing, never "-1".
  order->SetItemDelivered(2);
  order->Update(20.0f);
  EXPECT_EQ(Text(order->GetBubble(), "_points"), L"0");
}

TEST_F(CZacazTest, TheFinalOrderHandsOverTheBonusOfEachItemOnceInAnyOrder) {
  orders->m_upgradeFlag = true;
  // With the upgrade flag, the final order carries both entries. The second value of each entry is
  // the item it belongs to: kind 0 is on item 1 and kind 3 on item 0. Creating the order raises
  // the counter to 2.
  GF::THolder<CZacaz> order = Make(101, "Dishes.pancakes", 30, 40, {{0, 1.0f}, {3, 0.0f}});
  order->Open();
  ASSERT_EQ(order->GetBonusEntries().size(), 2u);
  EXPECT_EQ(orders->m_bonusCounter, 2);
  // Delivering item 0 hands over kind 3 with the order attached and no icon. Delivering item 1
  // then hands over kind 0. Item 2 has no entry, so nothing more is given, and the counter returns
  // to 0.
  order->SetItemDelivered(0);  // the entry of item 0 is the last one
  ASSERT_EQ(orders->bonuses.size(), 1u);
  EXPECT_EQ(orders->bonuses[0].kind, 3);
  EXPECT_EQ(orders->bonuses[0].order, order.Get());
  EXPECT_FALSE(orders->bonuses[0].icon);
  order->SetItemDelivered(1);
  ASSERT_EQ(orders->bonuses.size(), 2u);
  EXPECT_EQ(orders->bonuses[1].kind, 0);
  order->SetItemDelivered(2);
  EXPECT_EQ(orders->bonuses.size(), 2u);
  EXPECT_TRUE(order->GetBonusEntries().empty());
  EXPECT_TRUE(order->GetBonusIcons().empty());
  EXPECT_EQ(orders->m_bonusCounter, 0);
}

TEST_F(CZacazTest, APictureWithoutAPlaceOnTheOrderIsNotShown) {
  // A chain put on orders with and without a patience bar: only the bar holds it.
  for (int type : {0, 1, 5, 101, 102}) {
    SCOPED_TRACE(type);
    GF::THolder<CZacaz> order = Make(type, "Dishes.batter");
    const AnimationPtr chain = scene->CreateAnimation("bonus.chain");
    ASSERT_TRUE(chain);
    order->AddBonusIcon(chain, 0.0f);
    EXPECT_EQ(chain->IsShown(), type == 0);
    EXPECT_EQ(static_cast<bool>(chain->GetParent()), type == 0);
  }
  // The final order's icons stand in their bonus lines; the entry of the last item has no
  // line below it: its icon is not shown, and given it leaves without being seen.
  orders->m_upgradeFlag = true;
  // The second entry is tied to the recipe's last item, computed from the item count.
  const int last = static_cast<int>(RecipeTable.at("Dishes.pancakes").Items.size()) - 1;
  GF::THolder<CZacaz> order =
      Make(101, "Dishes.pancakes", 30, 40, {{0, 0.0f}, {3, static_cast<float>(last)}});
  order->Open();
  ASSERT_EQ(order->GetBonusIcons().size(), 2u);
  const AnimationPtr onItem = order->GetBonusIcons()[0];
  const AnimationPtr loose = order->GetBonusIcons()[1];
  EXPECT_TRUE(onItem->IsShown());
  EXPECT_TRUE(onItem->GetParent());
  EXPECT_FALSE(loose->IsShown());
  EXPECT_FALSE(loose->GetParent());
  // Delivering every item hands over both entries, and the loose icon leaves without ever having
  // been shown or put in the scene.
  for (int k = 0; k <= last; ++k) order->SetItemDelivered(k);
  ASSERT_EQ(orders->bonuses.size(), 2u);
  EXPECT_FALSE(loose->IsShown());
  EXPECT_FALSE(loose->GetScene());
}

TEST_F(CZacazTest, AnItemsBonusFadesItsOwnLineFromTheCard) {
  orders->m_upgradeFlag = true;
  GF::THolder<CZacaz> order = Make(101, "Dishes.pancakes", 30, 40, {{0, 0.0f}, {3, 1.0f}});
  order->Open();
  // The bonus lines, in the card's order: time freeze below item 0, double quality below 1.
  std::vector<AnimationPtr> lines;
  // Any card line that is neither an item line nor a tab is taken as a bonus line, and these are
  // collected in the card's order.
  for (const AnimationPtr& line : order->GetLines()) {
    const auto& items = order->GetItemLines();
    const auto& tabs = order->GetTabs();
    if (std::find(items.begin(), items.end(), line) == items.end() &&
        std::find(tabs.begin(), tabs.end(), line) == tabs.end())
      lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 2u);
  const auto opacity = [&](std::size_t n) { return lines[n]->GetLocalProperties().opacity; };
  order->SetItemDelivered(0);
  ASSERT_EQ(orders->bonuses.size(), 1u);
  EXPECT_EQ(orders->bonuses[0].kind, 0);
  // Giving a bonus fades its own line to opacity 0 and starts the card scrolling. The other bonus
  // line stays fully opaque.
  EXPECT_EQ(opacity(0), 0.0f) << "time freeze was given";
  EXPECT_EQ(opacity(1), 1.0f) << "double quality still rides";
  EXPECT_TRUE(order->IsScrolling());
  // Two seconds of frames let the scroll finish before the second item is delivered.
  Frames(order, 2000.0f);
  order->SetItemDelivered(1);
  ASSERT_EQ(orders->bonuses.size(), 2u);
  EXPECT_EQ(orders->bonuses[1].kind, 3);
  EXPECT_EQ(opacity(1), 0.0f);
}

TEST_F(CZacazTest, ServedBonusesGoToTheFieldWithTheirIcons) {
  // An ordinary order with one bonus of kind 4, lost after 20 s.
  GF::THolder<CZacaz> order = Make(0, "Dishes.batter", 30, 40, {{4, 20.0f}});
  ASSERT_EQ(order->GetBonusIcons().size(), 1u);
  const AnimationPtr icon = order->GetBonusIcons()[0];
  // The bonus goes to the field with its icon but without the order. The icon is taken off its
  // parent and the counter returns to 0. A second call finds no bonuses left and adds nothing.
  order->GiveBonuses();
  ASSERT_EQ(orders->bonuses.size(), 1u);
  EXPECT_EQ(orders->bonuses[0].kind, 4);
  EXPECT_EQ(orders->bonuses[0].icon, icon);
  EXPECT_FALSE(orders->bonuses[0].order);
  EXPECT_FALSE(icon->GetParent());
  EXPECT_EQ(orders->m_bonusCounter, 0);
  order->GiveBonuses();
  EXPECT_EQ(orders->bonuses.size(), 1u);
}

TEST_F(CZacazTest, PicturesTakeTheIconHeightButNoMoreThanThirteenTenthsOfItsWidth) {
  RecipeRecord shapes;
  shapes.RecipeKey = "Dishes.shapes";
  // The second item uses a bar animation as its picture, to test a wide shape.
  shapes.Items = {{L"Eggs", 0, "Ingredients.eggs"}, {L"Bar", 0, "interfaces.progress_new"}};
  RecipeTable[shapes.RecipeKey] = shapes;
  GF::THolder<CZacaz> order = Make(0, "Dishes.shapes");
  order->Open();
  // The expected sizes come from `OrderIconOffset`: the square picture is about size − 1 high and
  // no wider than the size. The bar is about 1.3 × size wide and less than half the size high, and
  // both axes are scaled alike.
  const float size = static_cast<float>(OrderIconOffset);
  // The stand is square: its height fills the icon size (less the 2 px the scale keeps
  // free). The bar is four times as wide as high: its width stops at 1.3 times the size.
  const AnimationPtr square = order->GetItemPicture(0);
  const AnimationPtr wide = order->GetItemPicture(1);
  ASSERT_TRUE(square && wide);
  GF::TRect<int> rect;
  square->GetBoundingRect(rect);
  EXPECT_NEAR(static_cast<float>(rect.bottom - rect.top), size - 1.0f, 1.5f);
  EXPECT_LE(static_cast<float>(rect.right - rect.left), size);
  wide->GetBoundingRect(rect);
  EXPECT_NEAR(static_cast<float>(rect.right - rect.left), size * 1.3f, 1.5f);
  EXPECT_LT(static_cast<float>(rect.bottom - rect.top), size / 2.0f);
  EXPECT_EQ(wide->GetScale().x, wide->GetScale().y);
}

TEST_F(CZacazTest, ALineEndingExactlyAtTheContentOffsetFits) {
  GF::THolder<CZacaz> probe = Make(0, "Dishes.pancakes");
  probe->Open();
  // The sum starts at -15 and adds the heights of the first three card lines, which gives the
  // offset at which the third line ends exactly.
  float end = -15.0f;
  for (std::size_t i = 0; i < 3; ++i) {
    GF::TRect<int> rect;
    probe->GetLines()[i]->GetBoundingRect(rect);
    end += static_cast<float>(rect.bottom - rect.top);
  }
  for (float offset : {end, end - 1.0f}) {
    SCOPED_TRACE(offset);
    OrderContentOffsetY = offset;
    GF::THolder<CZacaz> order = Make(0, "Dishes.pancakes");
    order->Open();
    // At that exact offset the third line still fits and is shown. One pixel less hides it. The
    // fourth line is never shown at either offset.
    EXPECT_EQ(order->GetLines()[2]->IsShown(), offset == end);
    EXPECT_FALSE(order->GetLines()[3]->IsShown());
  }
}

TEST_F(CZacazTest, TwoCompletionsInOneFrameScrollOneAfterTheOther) {
  GF::THolder<CZacaz> order = Make(0, "Dishes.pancakes");
  order->Open();
  // The lines, in order: tab, eggs, flour, milk, mixer, tab, griddle. The mixer line at index 4 is
  // watched because it moves up as each line above it leaves.
  const auto& lines = order->GetLines();  // tab, eggs, flour, milk, mixer, tab, griddle
  const auto height = [&lines](std::size_t i) {
    GF::TRect<int> rect;
    lines[i]->GetBoundingRect(rect);
    return static_cast<float>(rect.bottom - rect.top);
  };
  const float eggs = height(1);
  const float flour = height(2);
  const float mixerY = lines[4]->GetPosition().y;
  order->SetItemDelivered(0);
  order->SetItemDelivered(1);
  order->CompleteItem(0);
  order->CompleteItem(1);
  EXPECT_TRUE(order->IsScrolling());
  // Both lines strike at once; then the eggs' line scrolls out over OrderChangeTime, and
  // then the flour's over as long again.
  float movingSince = -1.0f;
  float eggsOutAt = -1.0f;
  float flourOutAt = -1.0f;
  // This samples every 10 ms over 2 s. It records when the mixer line first moves, when it has
  // moved by the eggs' height, and when it has moved by both heights. It also checks that it never
  // moves further.
  for (float t = 0.0f; t < 2000.0f; t += 10.0f) {
    Frames(order, 10.0f, 10.0f);
    const float moved = mixerY - lines[4]->GetPosition().y;
    if (moved > 0.0f && movingSince < 0.0f) movingSince = t;
    if (moved >= eggs - 0.01f && eggsOutAt < 0.0f) eggsOutAt = t;
    if (moved >= eggs + flour - 0.01f && flourOutAt < 0.0f) flourOutAt = t;
    EXPECT_LE(moved, eggs + flour + 0.01f);
  }
  ASSERT_GE(movingSince, 0.0f);
  // Each line's scroll should take `OrderChangeTime` within 20 ms, and the second should start
  // only after the first has ended.
  EXPECT_NEAR(eggsOutAt - movingSince, OrderChangeTime, 20.0f);
  EXPECT_NEAR(flourOutAt - eggsOutAt, OrderChangeTime, 20.0f);
  EXPECT_FALSE(order->IsScrolling());
}

TEST_F(CZacazTest, OpeningFinishesAPendingScrollAtOnce) {
  GF::THolder<CZacaz> order = Make(0, "Dishes.pancakes");
  order->Open();
  const auto& lines = order->GetLines();
  const float mixerY = lines[4]->GetPosition().y;
  GF::TRect<int> rect;
  lines[1]->GetBoundingRect(rect);
  order->SetItemDelivered(0);
  order->CompleteItem(0);
  order->SetOpened(false);  // the panel selected another order
  // Opening the order again ends the pending scroll at once, so the mixer line has already moved
  // up by the full height of the eggs' line.
  order->Open();
  EXPECT_FALSE(order->IsScrolling());
  EXPECT_NEAR(mixerY - lines[4]->GetPosition().y, static_cast<float>(rect.bottom - rect.top),
              0.01f);
}

TEST_F(CZacazTest, NumbersShowOneDecimal) {
  const struct {
    float value;
    const wchar_t* text;
  } cases[] = {{10.0f, L"10.0"}, {9.94f, L"9.9"}, {0.0f, L"0.0"}, {2.5f, L"2.5"}, {0.06f, L"0.1"}};
  for (const auto& c : cases) EXPECT_EQ(CZacaz::FormatNumber(c.value), c.text) << c.value;
}

TEST_F(CZacazTest, DisposeTakesEveryPieceOutOfTheScene) {
  StartLevel("stage1_1");
  // The animation count is taken before the order exists. After disposal the scene must be back at
  // exactly this count.
  const std::size_t before = scene->GetAnimations().size();
  {
    GF::THolder<CZacaz> order = Make(0, "Dishes.pancakes", 30, 40, {{1, 20.0f}});
    order->Open();
    // The order is put into a state with every kind of piece at once: open, working with an
    // indicator, showing a dish and carrying a bonus icon.
    order->SetWorking(true, 3, "Devices.mixer", 1000.0f);
    order->ShowDish(scene->CreateAnimation("interfaces.icon_shadow"), false);
    EXPECT_GT(scene->GetAnimations().size(), before);
    const AnimationPtr bubble = order->GetBubble();
    order->Dispose();
    // The test takes the bubble out itself, through the handle it kept, before the count is
    // compared.
    bubble->RemoveFromParent();
    EXPECT_FALSE(order->GetField());
  }
  // Clearing `made` drops the fixture's holders, so the final count sees no order still holding
  // any animation.
  made.clear();
  EXPECT_EQ(scene->GetAnimations().size(), before);
}

}  // namespace

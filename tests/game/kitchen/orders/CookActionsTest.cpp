/*
 * Tests for the cook's actions, run on a field that finds devices by key and records the sources
 * it takes back. They cover fetching an object for an order (including the flying copy and its
 * trail), running a device's work step, the click series bonus, waiting, and walking. Each test
 * places objects, makes orders, then queues actions with `Run` or `Append` and advances time
 * through `Update` or `Frames`. Results are read from the action, the order, the device's active
 * flag, the shared work-sound count and the recorded player calls.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/engine/particles/CFGParticle.h"
#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/data/LibraryData.h"
#include "game/kitchen/cook/CCookObject.h"
#include "game/kitchen/cook/CPers.h"
#include "game/kitchen/cook/CPersMoveAction.h"
#include "game/kitchen/cook/CWaitPersAction.h"
#include "game/kitchen/orders/CGetObjectAction.h"
#include "game/kitchen/orders/CWorkObjectAction.h"
#include "game/kitchen/orders/CZacaz.h"
#include "tests/game/kitchen/FieldFixture.h"
#include "tests/game/kitchen/OrderField.h"

namespace {

using pm::test::CountPlayerCalls;
using pm::test::PlayerCalls;

// A kitchen as the cook actions see it: its devices by key, and the sources it took back.
class CDeviceField : public pm::test::TOrderField<pm::test::CTestField> {
 public:
  // The bool argument is ignored. A key with no placed device yields an empty holder.
  GF::THolder<CCookObject> FindObject(const std::string& key, bool) override {
    const auto found = devices.find(key);
    return found == devices.end() ? GF::THolder<CCookObject>() : found->second;
  }
  // This records each object the field is asked to bring back later, so the tests can check which
  // source was taken back.
  void AddDelayedObject(GF::THolder<CCookObject> object) override { delayed.push_back(object); }
  std::map<std::string, GF::THolder<CCookObject>> devices;
  std::vector<GF::THolder<CCookObject>> delayed;
};

class CookActionsTest : public pm::test::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    ASSERT_TRUE(LoadLibraryDataFile());
    kitchen = GF::MakeHolder<CDeviceField>();
    field = kitchen;
    // The click series is a shared instance, so it is reset here to keep counts from carrying over
    // between tests.
    CClickSeries::Instance() = CClickSeries{};
    StartLevel("stage1_1");
  }
  void TearDown() override {
    // Orders are disposed and the devices dropped before the field is reset. This way nothing
    // placed in a test outlives its kitchen.
    for (GF::THolder<CZacaz>& order : orders) order->Dispose();
    orders.clear();
    kitchen->devices.clear();
    kitchen.Reset();
    FieldFixture::TearDown();
  }
  GF::THolder<CZacaz> Order(const std::string& recipe, int type = 0) {
    records.push_back(
        std::make_unique<LevelOrderRecord>(LevelOrderRecord{0.0f, 1, 40, type, recipe, 30}));
    orders.push_back(CZacaz::Create(*records.back(), GF::THolder<CGameFieldBase>(kitchen)));
    return orders.back();
  }
  GF::THolder<CCookObject> Place(const std::string& key, float x, float y) {
    // The object is drawn at the given position, layer 300. It plays "_idle" and is updated once
    // so that it has a current frame before any test reads its position. Placing a second object
    // with the same key replaces the first in the lookup.
    GF::THolder<CCookObject> object = CCookObject::Create(DrawnSlot(key, x, y, 300), scene);
    object->HolderGetCast()->Play("_idle", 0, false);
    object->HolderGetCast()->Update(0.0f);
    kitchen->devices[key] = object;
    return object;
  }
  // The batter's mixing step takes that long.
  // Frames of the field and the cook, as the kitchen runs them.
  void Frames(CPers& cook, float ms) {
    // This always runs whole 20 ms frames while time remains. For example, 480 ms runs 24 frames,
    // and a remainder below 20 still gets a full frame.
    for (; ms > 0.0f; ms -= 20.0f) {
      field->Update(20.0f);
      cook.Update(20.0f);
      scene->Update(20.0f);
    }
  }
  // The particle trail that travels with the flying copy, if any.
  static const GF::HGENS::CFGParticle* Trail(const GF::IAnimation::AnimationPtr& copy) {
    // This returns the first particle drawable among the copy's objects, or null when it has none.
    for (int i = 0; i < copy->GetObjectCount(); ++i)
      if (const auto* trail =
              dynamic_cast<const GF::HGENS::CFGParticle*>(copy->GetDrawable(i).Get()))
        return trail;
    return nullptr;
  }
  // Item 2 of the batter is its mixing step, and `at` throws if the recipe or the item is missing.
  static void SetMixTime(int ms) { RecipeTable.at("Dishes.batter").Items.at(2).WorkTime = ms; }

  GF::THolder<CDeviceField> kitchen;
  std::vector<std::unique_ptr<LevelOrderRecord>> records;
  std::vector<GF::THolder<CZacaz>> orders;
};

TEST_F(CookActionsTest, AClickSeriesPaysOnReachingATableCountAndAGapOfTheWholeWindowRestarts) {
  ComboClickWindow = 500.0f;
  ComboBonusTable = {{3, 50.0f}};
  CClickSeries series;
  // The first two clicks, 0.25 apart inside the window, pay nothing. The third reaches the table
  // count of 3 and returns its entry worth 50.
  EXPECT_EQ(series.Count(10.0f), nullptr);
  EXPECT_EQ(series.Count(10.25f), nullptr);
  const IntFloatPair* third = series.Count(10.5f);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->Value, 50.0f);
  // After the paying click, the next click starts a new series at a count of 1. The gap from 10.75
  // to 11.25 equals the whole window, so it restarts the count instead of adding to it.
  EXPECT_EQ(series.Count(10.75f), nullptr);
  EXPECT_EQ(series.GetCount(), 1) << "the fourth click starts a new series";
  EXPECT_EQ(series.Count(11.25f), nullptr);
  EXPECT_EQ(series.GetCount(), 1) << "a gap of exactly the window is too slow";
}

TEST_F(CookActionsTest, TheThirdQuickClickOnAnOrdinaryOrderShowsAndPaysTheSeriesBonus) {
  ComboClickWindow = 5000.0f;
  ComboBonusTable = {{3, 50.0f}};
  const auto order = Order("Dishes.batter");
  const auto eggs = Place("Ingredients.eggs", 500.0f, 400.0f);
  // Each fetch from the eggs for the same ordinary order counts one click. The third click adds 50
  // to the score and plays "bright_chirp" once.
  for (int i = 0; i < 2; ++i) MakeGetObjectAction(eggs, order, 0);
  EXPECT_EQ(kitchen->GetScore(), 0.0f);
  MakeGetObjectAction(eggs, order, 0);
  EXPECT_EQ(kitchen->GetScore(), 50.0f);
  EXPECT_EQ(CountPlayerCalls("sound:Play bright_chirp 1 0.000000"), 1) << "sound 31";
  // The fourth click starts a new series, so the count is back at 1.
  MakeGetObjectAction(eggs, order, 0);
  EXPECT_EQ(CClickSeries::Instance().GetCount(), 1);

  // A rival's order counts no clicks.
  MakeGetObjectAction(eggs, Order("Dishes.batter", 102), 0);
  EXPECT_EQ(CClickSeries::Instance().GetCount(), 1);
}

// The upgraded mixer takes two-thirds of the 3000 ms step, which is 2000 ms. While it works, the
// order is working, the device is inactive, and one "mixer_work" sound is counted.
TEST_F(CookActionsTest, AnUpgradedDeviceWorksTwoThirdsAndEndsOnTheFirstUpdatePastItsTime) {
  SetMixTime(3000);
  const auto order = Order("Dishes.batter");
  const auto mixer = Place("Devices.UPG_mixer", 260.0f, 230.0f);
  const auto work = kitchen->Run(MakeWorkObjectAction(mixer, order, 2));
  auto* action = static_cast<CWorkObjectAction*>(work.Get());
  EXPECT_EQ(action->GetDuration(), 2000.0f);
  EXPECT_TRUE(order->IsWorking());
  EXPECT_FALSE(mixer->IsActive()) << "busy";
  EXPECT_EQ(CCookObject::GetWorkSoundCount("mixer_work"), 1);
  // 100 updates of 20 ms reach exactly 2000 ms, which does not end the work. Only the next update,
  // past the time, completes the item, frees the mixer and brings the sound count back to 0. The
  // sound plays once in all that time.
  for (int i = 0; i < 100; ++i) kitchen->Update(20.0f);
  EXPECT_EQ(action->GetElapsed(), 2000.0f);
  EXPECT_FALSE(work->IsDone()) << "equal is not past";
  kitchen->Update(20.0f);
  EXPECT_TRUE(work->IsDone());
  EXPECT_EQ(order->GetItemsDone(), 1);
  EXPECT_FALSE(order->IsWorking());
  EXPECT_TRUE(mixer->IsActive());
  EXPECT_EQ(CCookObject::GetWorkSoundCount("mixer_work"), 0);
  EXPECT_EQ(CountPlayerCalls("sound:Play mixer_work 1 0.000000"), 1) << "once in 2 s";
}

TEST_F(CookActionsTest, ServingOrStoppingMidWorkCompletesNothingAndFreesTheDevice) {
  const auto mixer = Place("Devices.mixer", 260.0f, 230.0f);
  const auto served = Order("Dishes.batter");
  const auto work = kitchen->Run(MakeWorkObjectAction(mixer, served, 2));
  kitchen->Update(500.0f);
  // When the order starts leaving mid-work, the next update ends the work without completing the
  // item. The mixer is freed and "bell" plays once.
  served->SetLeaving(true);
  kitchen->Update(20.0f);
  EXPECT_TRUE(work->IsDone());
  EXPECT_EQ(served->GetItemsDone(), 0);
  EXPECT_TRUE(mixer->IsActive());
  EXPECT_EQ(CountPlayerCalls("sound:Play bell 1 0.000000"), 1);

  const auto order = Order("Dishes.batter");
  kitchen->Run(MakeWorkObjectAction(mixer, order, 2));
  kitchen->Update(500.0f);
  EXPECT_EQ(CCookObject::GetWorkSoundCount("mixer_work"), 1);
  // Stopping every action also ends the work without completing it and frees the mixer. The
  // work-sound count returns to 0, and no further bell is played.
  kitchen->StopAll();
  EXPECT_EQ(CCookObject::GetWorkSoundCount("mixer_work"), 0) << "the counters balance";
  EXPECT_TRUE(mixer->IsActive());
  EXPECT_EQ(order->GetItemsDone(), 0);
  EXPECT_EQ(CountPlayerCalls("sound:Play bell 1 0.000000"), 1) << "quiet";
}

TEST_F(CookActionsTest, PauseStopsTheWorkSoundAndResumeStartsItOnTheNextUpdate) {
  const auto mixer = Place("Devices.mixer", 260.0f, 230.0f);
  kitchen->Run(MakeWorkObjectAction(mixer, Order("Dishes.batter"), 2));
  kitchen->Update(20.0f);
  EXPECT_EQ(CountPlayerCalls("sound:Play mixer_work 1 0.000000"), 1);
  // Pausing stops the work sound at once. Resuming does not play it again until the next update.
  kitchen->SetPause(true);
  EXPECT_EQ(CountPlayerCalls("sound:Stop mixer_work"), 1);
  kitchen->SetPause(false);
  EXPECT_EQ(CountPlayerCalls("sound:Play mixer_work 1 0.000000"), 1);
  kitchen->Update(20.0f);
  EXPECT_EQ(CountPlayerCalls("sound:Play mixer_work 1 0.000000"), 2);
}

TEST_F(CookActionsTest, ADeviceFetchStartsTheWorkBesideTheChainAndEndsAtOnce) {
  const auto mixer = Place("Devices.mixer", 260.0f, 230.0f);
  // The mixer starts inactive because the field took the click. The fetch then starts the device's
  // work as a separate action and is itself done after one update.
  mixer->SetActive(false);  // the field took the click
  const auto order = Order("Dishes.batter");
  const auto fetch = kitchen->Append(MakeGetObjectAction(mixer, order, 2));
  kitchen->Update(20.0f);
  EXPECT_TRUE(fetch->IsDone());
  EXPECT_TRUE(order->IsWorking());
  EXPECT_FALSE(mixer->IsActive()) << "working";
}

TEST_F(CookActionsTest, AnIngredientFliesToTheDeviceOfTheCurrentStepElseToThePlate) {
  // The first step is the mixer's: eggs fly into it.
  RecipeRecord mixFirst = RecipeTable.at("Dishes.batter");
  // Swapping items 0 and 2 makes the mixer's step come first, with eggs as item 2. Popping the
  // last item of the second copy leaves a recipe with no device step.
  std::swap(mixFirst.Items[0], mixFirst.Items[2]);
  mixFirst.RecipeKey = "Dishes.mix_first";
  RecipeTable[mixFirst.RecipeKey] = mixFirst;
  // No step is a device's: they fly onto the plate.
  RecipeRecord free = RecipeTable.at("Dishes.batter");
  free.Items.pop_back();
  free.RecipeKey = "Dishes.free";
  RecipeTable[free.RecipeKey] = free;
  const auto mixer = Place("Devices.mixer", 260.0f, 230.0f);
  const auto eggs = Place("Ingredients.eggs", 500.0f, 400.0f);
  struct Case {
    std::string recipe;
    GF::TPoint<float> target;
  } cases[] = {{"Dishes.mix_first", mixer->HolderGetCast()->GetPosition()},
               {"Dishes.free", kitchen->GetPlate()->GetPosition()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recipe);
    const auto order = Order(c.recipe);
    const int item = c.recipe == "Dishes.free" ? 0 : 2;
    const auto fetch = kitchen->Append(MakeGetObjectAction(eggs, order, item));
    auto* action = static_cast<CGetObjectAction*>(fetch.Get());
    // The fetch creates a flight right away and hands the eggs back to the field through the
    // delayed list. The flying copy starts at the eggs' position of 500, 400.
    const auto flight = action->GetFlight();
    ASSERT_TRUE(flight);
    EXPECT_EQ(kitchen->delayed.back(), eggs) << "the source is taken back";
    const auto copy = GetFlyObjectTarget(flight);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetPosition(), (GF::TPoint<float>{500.0f, 400.0f}));
    // Its sparkling trail travels with it, on the copy's own layer.
    const auto* trail = Trail(copy);
    ASSERT_TRUE(trail);
    // The copy and its particle trail are both on `IngredientFlyLayer`.
    EXPECT_EQ(trail->GetLayer(), IngredientFlyLayer);
    EXPECT_EQ(copy->GetLayer(), IngredientFlyLayer);
    // After `IngredientFlyTime` in 20 ms steps, the copy stands at the mixer for the first case
    // and at the plate for the second, but the item is not complete yet. Two more updates land it:
    // the fetch is done, one item is complete and the copy has left the scene.
    for (float t = 0.0f; t < IngredientFlyTime; t += 20.0f) kitchen->Update(20.0f);
    EXPECT_NEAR(copy->GetPosition().x, c.target.x, 1.0f);
    EXPECT_NEAR(copy->GetPosition().y, c.target.y, 1.0f);
    EXPECT_EQ(order->GetItemsDone(), 0) << "not landed yet";
    kitchen->Update(20.0f);
    kitchen->Update(20.0f);
    EXPECT_TRUE(fetch->IsDone());
    EXPECT_EQ(order->GetItemsDone(), 1);
    EXPECT_FALSE(copy->GetScene()) << "the copy left on landing";
  }
  // One "ingredient_fly" sound plays for each of the two flights.
  EXPECT_EQ(CountPlayerCalls("sound:Play ingredient_fly 1 0.000000"), 2);
}

TEST_F(CookActionsTest, AFetchWithoutAnOrderOrForALeavingOneDeliversNothing) {
  const auto eggs = Place("Ingredients.eggs", 500.0f, 400.0f);
  eggs->SetActive(false);
  // A fetch with no order is done at once and makes the inactive eggs active again.
  const auto alone = kitchen->Append(MakeGetObjectAction(eggs, nullptr, 0));
  EXPECT_TRUE(alone->IsDone());
  EXPECT_TRUE(eggs->IsActive()) << "free again";
  const auto order = Order("Dishes.batter");
  order->SetLeaving(true);
  // For an order that is already leaving, the fetch is also done at once. No flying object is made
  // and no source is taken back.
  const auto late = kitchen->Append(MakeGetObjectAction(eggs, order, 0));
  EXPECT_TRUE(late->IsDone());
  EXPECT_TRUE(kitchen->GetFlyObjects().empty());
  EXPECT_TRUE(kitchen->delayed.empty());
}

TEST_F(CookActionsTest, AWaitHoldsTheCookInItsStateThenSendsHerIdle) {
  // An all-false grid of 256 cells is used for the cook.
  const std::vector<bool> grid(256, false);
  const auto cook = CPers::Create(0, grid.begin(), grid.end(), scene);
  // The wait puts the cook into the given state for 500 ms. After 480 ms she is still waiting, and
  // the 20 ms frame that reaches 500 sends her idle.
  const auto wait = kitchen->Append(MakeWaitPersAction(500.0f, cook, CPers::kWait));
  EXPECT_EQ(cook->GetState(), CPers::kWait);
  EXPECT_FALSE(cook->IsIdle());
  Frames(*cook, 480.0f);
  EXPECT_EQ(cook->GetState(), CPers::kWait);
  Frames(*cook, 20.0f);
  EXPECT_EQ(cook->GetState(), CPers::kIdle);
  EXPECT_TRUE(cook->IsIdle());

  cook->MoveTo(2.0f, 2.0f);
  // A state of -1 leaves the cook's state unchanged, so she is still walking after the 100 ms wait
  // has passed.
  kitchen->Append(MakeWaitPersAction(100.0f, cook, -1));
  Frames(*cook, 120.0f);
  EXPECT_TRUE(cook->IsWalking()) << "-1 leaves her alone";
}

TEST_F(CookActionsTest, AWalkEndsWhenTheCookStandsIdleOrHides) {
  const std::vector<bool> grid(256, false);
  const auto cook = CPers::Create(0, grid.begin(), grid.end(), scene);
  // The walk ends only when the cook stands idle. It is not done after the first frame, so up to
  // 500 more frames are allowed for her to arrive.
  const auto walk = kitchen->Append(MakePersMoveAction(cook, 2.9f, 3.9f));
  EXPECT_TRUE(cook->IsWalking());
  Frames(*cook, 20.0f);
  EXPECT_FALSE(walk->IsDone());
  for (int i = 0; i < 500 && !walk->IsDone(); ++i) Frames(*cook, 20.0f);
  EXPECT_TRUE(walk->IsDone());
  // The target 2.9, 3.9 is truncated to the cell 2, 3.
  EXPECT_EQ(cook->GetCell(), (GF::TPoint<int>{2, 3})) << "the target is truncated";

  const auto hidden = kitchen->Append(MakePersMoveAction(cook, 8.0f, 8.0f));
  // Hiding the cook ends a walk that has not arrived, within one frame.
  cook->SetState(CPers::kHide);
  Frames(*cook, 20.0f);
  EXPECT_TRUE(hidden->IsDone());
}

}  // namespace

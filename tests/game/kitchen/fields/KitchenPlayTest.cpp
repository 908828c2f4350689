// The kitchen field playing a level on the sample content, driven frame by frame as the game
// screen drives it: the intro's count-down and first customer, the arrivals, the special
// orders of a duel, clicks, the level clock's last seconds and the end's result and banner.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/engine/app/Services.h"
#include "framework/engine/particles/CFGParticle.h"
#include "framework/engine/scene/ISprite.h"
#include "framework/engine/screens/ControlParts.h"
#include "game/actions/CWaitAction.h"
#include "game/app/CCheatClass.h"
#include "game/app/LevelProgress.h"
#include "game/app/PlayerProfiles.h"
#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/data/ProfileString.h"
#include "game/kitchen/fields/CGameField.h"
#include "game/kitchen/hud/CInGameHintStrategy.h"
#include "game/kitchen/hud/CInGameTips.h"
#include "game/kitchen/hud/CWaitButtonAction.h"
#include "platform/Engine.h"
#include "tests/game/kitchen/KitchenFieldFixture.h"

namespace {

using pm::test::CountPlayerCalls;
using pm::test::PlayerCalls;
using AnimationPtr = GF::IAnimation::AnimationPtr;

// The texts of the sound calls that the tests count through CountPlayerCalls: the clock's tick,
// the count-down's go, a refused click and a selected order.
constexpr const char* kTick = "sound:Play clock_tick 1 0.000000";
constexpr const char* kGo = "sound:Play level_go 1 0.000000";
constexpr const char* kRefused = "sound:Play click_refused 1 0.000000";
constexpr const char* kSelect = "sound:Play order_select 1 0.000000";

// Builds an order record in which only the type and the recipe vary; the tests use type 0 for a
// plain order and 101 or 102 for the special records of a duel, and keep the other fields as given
// here.
LevelOrderRecord Record(int type, const std::string& recipe) {
  return {4.0f, 1, 40, type, recipe, 30};
}

// Drives one kitchen field through the fixture's shared kitchenField and scene; the profile and
// the level table reached through Profile and Level are shared as well, so whatever a test writes
// into them before Start is what the next load reads.
class KitchenPlayTest : public pm::test::KitchenFieldFixture {
 protected:
  static PlayerProfile& Profile() { return CurrentProfile(); }
  // Unlike LevelTable[key], which the last-stage test uses to add a level, at() expects the key to
  // be there already.
  static LevelDescription& Level(const std::string& key) { return LevelTable.at(key); }

  // The level set up as the game screen does it; its intro starts.
  void Start(const std::string& key) {
    // The key goes into the profile before the kitchen is made and loaded, the order the game
    // screen keeps.
    Profile().Strings[ProfileString::CurrentLevelKey] = key;
    kitchen = MakeKitchen();
    ASSERT_TRUE(LoadKitchen(key));
    kitchenField->SetupPlates(kitchen);
  }
  // A fresh field on the level, played past its intro.
  void StartPlaying(const std::string& key) {
    Start(key);
    // At most 1000 frames of 20 ms, that is 20 s of intro, stopping on the first frame after which
    // the field reports playing; the assertion fails if the intro has not ended by then.
    for (int ms = 0; ms < 20000 && !kitchenField->IsPlaying(); ms += 20) Frames(20.0f);
    ASSERT_TRUE(kitchenField->IsPlaying());
  }
  // Shuts the old field down before replacing it, so each case of a loop gets a fresh field; the
  // profile, LevelTable and the other shared tables stay as the previous case left them.
  void NewField() {
    kitchenField->Shutdown();
    kitchenField = GF::MakeHolder<pm::test::CKitchenTestField>();
  }
  // Advances the field and then the scene in steps of at most `step`, with the last one shortened:
  // 50 ms in the default 20 ms steps runs as 20, 20 and 10.
  void Frames(float ms, float step = 20.0f) {
    for (; ms > 0.0f; ms -= step) {
      kitchenField->Update(std::min(ms, step));
      scene->Update(std::min(ms, step));
    }
  }
  // Sets the mouse and the click flag, then runs one 20 ms frame so that the field's update sees
  // the click.
  void ClickAt(float x, float y) {
    SetMouse(static_cast<int>(x), static_cast<int>(y));
    GF::HGENS::GetMouse()->click = true;
    Frames(20.0f);
  }
  CReceptPanel& Panel() { return *kitchenField->GetReceptPanel(); }
  // Recipe keys of the panel's orders in the panel's own order, front first.
  std::vector<std::string> OrderRecipes() {
    std::vector<std::string> keys;
    for (const auto& order : Panel().GetOrders()) keys.push_back(order->GetRecord()->RecipeKey);
    return keys;
  }
  std::vector<int> OrderTypes() {
    std::vector<int> types;
    for (const auto& order : Panel().GetOrders()) types.push_back(order->GetType());
    return types;
  }
  // Each pass removes the front order, so the loop ends only once RemoveOrder has emptied the
  // list.
  void RemoveAllOrders() {
    while (!Panel().GetOrders().empty()) Panel().RemoveOrder(Panel().GetOrders().front());
  }
  // The first check skips animations without a name before the comparison.
  bool HasAnimation(const std::string& name) const {
    const auto& nodes = scene->GetAnimations();
    return std::any_of(nodes.begin(), nodes.end(), [&](const auto& node) {
      return node->GetName() && node->GetName() == name;
    });
  }
  // The first cook object whose slot has this name, or an empty holder when none has; callers
  // check it before they use it.
  GF::THolder<CCookObject> Device(const std::string& name) {
    for (const auto& device : kitchenField->GetCookObjects())
      if (device->GetSlot().Name == name) return device;
    return {};
  }
};

TEST_F(KitchenPlayTest, TheFirstOrderComesAfterTheCountDownWithItsPatienceFull) {
  kitchen = MakeKitchen();
  // Loaded without Start, so the drain factor can be read after the load and before SetupPlates
  // begins the intro.
  ASSERT_TRUE(LoadKitchen("stage1_1"));
  const float drain = PatienceDrainFactor;
  kitchenField->SetupPlates(kitchen);
  int goFrame = -1, orderFrame = -1;
  // Up to 1000 frames of 20 ms; each turn checks the intro state before its frame runs.
  for (int frame = 0; frame < 1000 && !kitchenField->IsPlaying(); ++frame) {
    EXPECT_EQ(PatienceDrainFactor, 0.0f) << "frozen during the intro";
    EXPECT_FALSE(kitchenField->IsIntroDone());
    Frames(20.0f);
    // The index of the first frame after which the go sound has been counted; that frame starts
    // goFrame × 20 ms into the intro.
    if (goFrame < 0 && CountPlayerCalls(kGo) == 1) goFrame = frame;
    // The first frame with an order records its index and checks that the order's patience starts
    // at 1.
    if (orderFrame < 0 && !Panel().GetOrders().empty()) {
      orderFrame = frame;
      EXPECT_EQ(Panel().GetOrders().front()->Patience(), 1.0f);
    }
  }
  ASSERT_TRUE(kitchenField->IsPlaying());
  EXPECT_TRUE(kitchenField->IsIntroDone());
  EXPECT_EQ(PatienceDrainFactor, drain);
  ASSERT_GE(goFrame, 0);
  EXPECT_GE(orderFrame, goFrame) << "the customer follows the count-down";
  // The devices' sweep (4 timings), the plate, the clock and the four parts come first.
  EXPECT_GT(goFrame * 20.0f, IntroTimings * 4.0f);
  // Each step of the count-down, "3", "2", "1" and "go", plays exactly once.
  for (const char* sound : {"3", "2", "1", "go"})
    EXPECT_EQ(CountPlayerCalls(std::string("sound:Play ") + sound + " 1 0.000000"), 1) << sound;
  for (const auto& device : kitchenField->GetCookObjects()) EXPECT_TRUE(device->IsShown());
  EXPECT_EQ(Panel().GetOrders().size(), 1u);
}

TEST_F(KitchenPlayTest, ThePassedLevelStartsAtZeroAndANewOneTakesTheCarriedScore) {
  // A best place stored for the level marks it as passed, and 50 is put in BonusResult as the
  // score carried in.
  Profile().LevelRecords["stage1_1"].BestPlace = 2;
  Profile().Floats[ProfileFloat::BonusResult] = 50.0f;
  // The passed level starts at 0 and leaves the carried 50 in BonusResult untouched.
  Start("stage1_1");
  EXPECT_EQ(kitchenField->GetScore(), 0.0f);
  EXPECT_EQ(Profile().Floats[ProfileFloat::BonusResult], 50.0f);

  NewField();
  // With the record erased the level is new: the carried 50 becomes its score, its LevelPoints,
  // the record's Number1 and the player's standing, and BonusResult drops to 0.
  Profile().LevelRecords.erase("stage1_1");
  Start("stage1_1");
  EXPECT_EQ(kitchenField->GetScore(), 50.0f);
  EXPECT_EQ(Profile().Floats[ProfileFloat::BonusResult], 0.0f);
  EXPECT_EQ(Profile().Floats[ProfileFloat::LevelPoints], 50.0f);
  EXPECT_EQ(Profile().LevelRecords["stage1_1"].Number1, 50.0f);
  EXPECT_EQ(kitchenField->GetStandings().GetScore(CStandingsPanel::kPlayerId), 50.0f);

  // Left again: the kept score comes back.
  NewField();
  // BonusResult is 0 by now, so the 50 seen here comes from the level's record kept from the run
  // before.
  Start("stage1_1");
  EXPECT_EQ(kitchenField->GetScore(), 50.0f);
}

TEST_F(KitchenPlayTest, CustomersComeOnTheTimerExceptInTheFirstLevel) {
  StartPlaying("stage1_1");
  // Three arrival intervals pass on stage1_1 with its one order waiting and no order added.
  Frames(3.0f * CustomerArrivalInterval);
  EXPECT_EQ(Panel().GetOrders().size(), 1u) << "the first level waits for an empty queue";
  // Emptying the queue brings the next customer within a single frame.
  RemoveAllOrders();
  Frames(20.0f);
  EXPECT_EQ(Panel().GetOrders().size(), 1u);

  // Capacity 3 and two records: they take turns for as long as the level runs.
  NewField();
  GameDatabase.Tuning.OrderQueueCapacity = 3;
  Level("stage1_2").Orders = {Record(0, "Dishes.batter"), Record(0, "Dishes.pancakes")};
  StartPlaying("stage1_2");
  // With capacity 3 the two records take turns from the first: batter, pancakes, batter.
  Frames(3.0f * CustomerArrivalInterval);
  EXPECT_EQ(OrderRecipes(),
            (std::vector<std::string>{"Dishes.batter", "Dishes.pancakes", "Dishes.batter"}));
  Frames(2.0f * CustomerArrivalInterval);
  EXPECT_EQ(Panel().GetOrders().size(), 3u) << "the queue is full";
  RemoveAllOrders();
  // The ring's position survives the emptied queue: three records have been taken, so the fourth,
  // 3 mod 2 = 1, is pancakes, then batter and pancakes again.
  Frames(3.0f * CustomerArrivalInterval);
  EXPECT_EQ(OrderRecipes(),
            (std::vector<std::string>{"Dishes.pancakes", "Dishes.batter", "Dishes.pancakes"}));
}

TEST_F(KitchenPlayTest, ASpecialRecordBringsASecondOrderAndHalvesTheQueue) {
  Level("stage1_2").Orders = {Record(101, "Dishes.batter"), Record(0, "Dishes.pancakes"),
                              Record(0, "Dishes.batter")};
  StartPlaying("stage1_2");
  // The special record at the front brings the plain record after it in at once, and the queue
  // capacity reads 2.
  EXPECT_EQ(OrderTypes(), (std::vector<int>{101, 0}));
  EXPECT_EQ(kitchenField->GetQueueCapacity(), 2);
  Frames(3.0f * CustomerArrivalInterval);
  EXPECT_EQ(Panel().GetOrders().size(), 2u);

  // Rings of special records only: one pass, then nothing more, also at the later arrivals
  // that an empty queue brings every frame; only a record not yet taken still comes.
  const LevelOrderRecord player = Record(101, "Dishes.batter");
  const LevelOrderRecord rival = Record(102, "Dishes.batter");
  const struct {
    std::vector<LevelOrderRecord> ring;
    std::vector<int> later;  // the orders once the first ones have gone
  } rings[] = {{{player}, {}}, {{player, player}, {}}, {{player, rival, player}, {101}}};
  for (const auto& c : rings) {
    SCOPED_TRACE(c.ring.size());
    NewField();
    Level("stage1_2").Orders = c.ring;
    StartPlaying("stage1_2");
    // The orders present right after the intro, which three more intervals must leave unchanged.
    const std::vector<int> first = OrderTypes();
    Frames(3.0f * CustomerArrivalInterval);
    EXPECT_EQ(OrderTypes(), first);
    EXPECT_LE(first.size(), 2u);
    RemoveAllOrders();
    Frames(3.0f * CustomerArrivalInterval);
    EXPECT_EQ(OrderTypes(), c.later);
  }
}

TEST_F(KitchenPlayTest, ServingTheLastPlayersSpecialWinsTheDuelWithTheFailedDishOnTheOther) {
  Level("stage1_duel").Orders = {Record(101, "Dishes.batter"), Record(0, "Dishes.pancakes")};
  StartPlaying("stage1_duel");
  ASSERT_EQ(OrderTypes(), (std::vector<int>{101, 0}));
  // The special order at the front and the plain one behind it, kept so that both can still be
  // handed to the field after the level stops.
  const GF::THolder<CZacaz> special = Panel().GetOrders().front();
  const GF::THolder<CZacaz> other = Panel().GetOrders().back();
  // Serving the special alone ends the duel: the field stops, and the place, the level points and
  // a scores map holding only the player's 100 are booked.
  kitchenField->OnOrderServed(special);
  EXPECT_TRUE(kitchenField->IsStopped());
  EXPECT_EQ(Profile().Floats[ProfileFloat::CurrentPlace], 201.0f);
  EXPECT_EQ(Profile().Floats[ProfileFloat::LevelPoints], 100.0f);
  EXPECT_EQ(Profile().LevelRecords["stage1_duel"].Scores,
            (std::map<std::int32_t, float>{{CStandingsPanel::kPlayerId, 100.0f}}));
  EXPECT_TRUE(HasAnimation("level_complete_1"));
  EXPECT_TRUE(HasAnimation("failed_recept"));
  // Nothing books the result twice.
  kitchenField->OnDelivery();
  kitchenField->OnOrderServed(other);
  EXPECT_EQ(Profile().Floats[ProfileFloat::OrdersServed], 1.0f);
  // Ten more seconds let the end run on until the field is finished.
  Frames(10000.0f);
  EXPECT_TRUE(kitchenField->IsFinished());
}

TEST_F(KitchenPlayTest, TheResultChoosesTheBanner) {
  struct Case {
    int stage;
    float place;
    const char* banner;
  };
  // Each case sets the stage and the place only after the level is playing, so EndLevel reads
  // them; stage 6 with place 3 and stage 1 with place 7 or 202 show the fourth banner, while stage
  // 1 with place 2 shows the second.
  const Case cases[] = {{6, 3.0f, "level_complete_4"},
                        {1, 7.0f, "level_complete_4"},
                        {1, 2.0f, "level_complete_2"},
                        {1, 202.0f, "level_complete_4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banner + std::to_string(c.place));
    NewField();
    // Clearing the scene drops the previous case's banner, which HasAnimation would otherwise
    // still find.
    scene->Clear();
    StartPlaying("stage1_1");
    Profile().StageKey = GetStageKey(c.stage);
    Profile().Floats[ProfileFloat::CurrentPlace] = c.place;
    kitchenField->EndLevel();
    EXPECT_TRUE(HasAnimation(c.banner));
    // On stage 6 the end also stores -1 as the last level outcome.
    if (c.stage == 6) {
      EXPECT_EQ(Profile().Floats[ProfileFloat::LastLevelOutcome], -1.0f);
    }
  }
}

TEST_F(KitchenPlayTest, TheClockTicksEachSecondOnlyInItsLastTwentiethAndNotWhileFrozen) {
  StartPlaying("stage1_1");
  const float limit = Level("stage1_1").LevelTime;
  // The clock starts at 0.9 of the limit; 0.04 more brings it to 0.94, short of the last
  // twentieth, which begins at 0.95.
  kitchenField->SetLevelTime(0.9f * limit);
  Frames(0.04f * limit, 50.0f);
  EXPECT_EQ(CountPlayerCalls(kTick), 0) << "blinking, but before the last twentieth";
  // The expected count is the whole seconds in 0.05 × limit: a limit of 60000 ms gives 3000 ms and
  // 3 ticks.
  Frames(0.05f * limit, 50.0f);
  EXPECT_EQ(CountPlayerCalls(kTick), static_cast<int>(0.05f * limit / 1000.0f));

  NewField();
  // Clearing the recorded calls makes the second part's tick count start from zero.
  PlayerCalls().clear();
  StartPlaying("stage1_1");
  kitchenField->SetLevelTime(0.96f * limit);
  // The clock sits at 0.96, inside the last twentieth, but it is frozen for 5 s, so 4 s of frames
  // give no tick and leave the kitchen open.
  kitchenField->FreezeClockFor(5000.0f);
  Frames(4000.0f, 50.0f);
  EXPECT_EQ(CountPlayerCalls(kTick), 0);
  EXPECT_FALSE(kitchenField->IsClosed());
}

TEST_F(KitchenPlayTest, ClosingTimeClosesAndTheLastOrderGoneEndsWithThePlace) {
  StartPlaying("stage1_1");
  // Setting the clock to the full limit closes the kitchen on the next frame, while the waiting
  // order keeps the level going.
  kitchenField->SetLevelTime(Level("stage1_1").LevelTime);
  Frames(20.0f);
  EXPECT_TRUE(kitchenField->IsClosed());
  EXPECT_TRUE(Panel().IsClosing());
  EXPECT_FALSE(kitchenField->IsStopped()) << "the customer is still waiting";
  RemoveAllOrders();
  // Two seconds after the queue empties, the level has stopped with the place booked and the
  // record's Number2 no less than the limit.
  Frames(2000.0f);
  EXPECT_TRUE(kitchenField->IsStopped());
  EXPECT_EQ(Profile().Floats[ProfileFloat::CurrentPlace], 4.0f) << "three rivals ahead";
  EXPECT_GE(Profile().LevelRecords["stage1_1"].Number2, Level("stage1_1").LevelTime);

  // Without a time limit the clock never closes.
  NewField();
  // A LevelTime of 0 leaves stage1_2 without a limit: 200 s in 100 ms frames neither close nor
  // stop it, and the queue ends full at OrderQueueCapacity.
  Level("stage1_2").LevelTime = 0.0f;
  StartPlaying("stage1_2");
  Frames(200000.0f, 100.0f);
  EXPECT_FALSE(kitchenField->IsClosed());
  EXPECT_FALSE(kitchenField->IsStopped());
  EXPECT_EQ(Panel().GetOrders().size(), static_cast<std::size_t>(OrderQueueCapacity));
}

TEST_F(KitchenPlayTest, ClicksSelectOrdersFetchWhatTheOrderNeedsAndRefuseTheRest) {
  Level("stage1_2").Orders = {Record(0, "Dishes.batter"), Record(0, "Dishes.pancakes")};
  StartPlaying("stage1_2");
  // One arrival interval and a second more bring the second order, while the first stays selected.
  Frames(CustomerArrivalInterval + 1000.0f);
  ASSERT_EQ(Panel().GetOrders().size(), 2u);
  const GF::THolder<CZacaz> first = Panel().GetOrders().front();
  const GF::THolder<CZacaz> second = Panel().GetOrders().back();
  ASSERT_EQ(Panel().GetSelectedOrder(), first);

  // The second bubble, below the first order's open card: selected, with its sound.
  // Bubbles are hit right of the panel's edge.
  GF::TRect<int> bubble = second->GetBubbleRect();
  // The click's x is OrderSlotFirstX and its y is the middle of the second order's bubble.
  ClickAt(OrderSlotFirstX, (bubble.top + bubble.bottom) / 2.0f);
  EXPECT_EQ(Panel().GetSelectedOrder(), second);
  EXPECT_EQ(CountPlayerCalls(kSelect), 1);
  Frames(1000.0f);
  bubble = first->GetBubbleRect();
  // A point 20 px below the top of the first order's bubble selects the first order again.
  ClickAt(OrderSlotFirstX, bubble.top + 20.0f);
  ASSERT_EQ(Panel().GetSelectedOrder(), first);
  Frames(1000.0f);

  // The batter's eggs: the cook walks there and the source waits for her.
  const GF::THolder<CCookObject> eggs = Device("Ingredients.eggs");
  GF::TRect<int> rect = eggs->GetRect();
  // Clicking the centre of the eggs makes the source inactive, sets a tail and starts the cook
  // walking.
  ClickAt((rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f);
  EXPECT_FALSE(eggs->IsActive());
  EXPECT_TRUE(kitchenField->GetTail());
  EXPECT_TRUE(kitchenField->GetPers()->IsWalking());
  // The same source again does nothing at all; the milk is no part of batter.
  ClickAt((rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f);
  EXPECT_EQ(CountPlayerCalls(kRefused), 0);
  Frames(8000.0f);
  const GF::THolder<CCookObject> milk = Device("Ingredients.milk");
  rect = milk->GetRect();
  // The milk click is refused once, with its sound; the source stays active and the cook goes to
  // kCancel.
  ClickAt((rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f);
  EXPECT_EQ(CountPlayerCalls(kRefused), 1);
  EXPECT_TRUE(milk->IsActive());
  EXPECT_EQ(kitchenField->GetPers()->GetState(), CPers::kCancel) << "the cook shrugs";

  // A floor click walks the cook.
  Frames(2000.0f);
  // A point on the floor away from any device.
  ClickAt(300.0f, 500.0f);
  EXPECT_TRUE(kitchenField->GetPers()->IsWalking());
}

// The saucepan stands behind the cook's table, clear of her start: clicked in its turn, she
// walks round to it from there and boils the soup, and the order is done.
TEST_F(KitchenPlayTest, TheCookWalksToTheSaucepanBehindHerTableAndBoilsTheSoup) {
  // Both levels go through the same three clicks; NewField at the end of each turn gives the next
  // level a fresh field.
  for (const char* key : {"stage5_2", "stage7_2"}) {
    SCOPED_TRACE(key);
    Level(key).Orders = {Record(0, "Dishes.tomato_soup")};
    StartPlaying(key);
    // The single tomato soup record arrives and is the selected order.
    Frames(CustomerArrivalInterval + 1000.0f);
    const GF::THolder<CZacaz> order = Panel().GetSelectedOrder();
    ASSERT_TRUE(order);
    for (const char* name : {"Ingredients.tomato", "Ingredients.milk", "Devices.saucepan"}) {
      const GF::THolder<CCookObject> thing = Device(name);
      ASSERT_TRUE(thing) << name;
      const GF::TRect<int> rect = thing->GetRect();
      ClickAt((rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f);
      EXPECT_TRUE(kitchenField->GetPers()->IsWalking()) << name;
      // Twelve seconds after each click cover the walk and the work before the next click.
      Frames(12000.0f);
    }
    EXPECT_TRUE(order->IsComplete());
    EXPECT_EQ(kitchenField->GetPers()->GetCell().y, 8) << "in front of the saucepan";
    NewField();
  }
}

TEST_F(KitchenPlayTest, FetchedSourcesComeBackAfterTheirDelayTogetherOnlyWhenDueTogether) {
  StartPlaying("stage1_1");
  const GF::THolder<CCookObject> eggs = Device("Ingredients.eggs");
  const GF::THolder<CCookObject> flour = Device("Ingredients.flour");
  // With false, the flour is added 100 ms after the eggs, so the two come back on different
  // frames; with true, one frame as long as PendingItemDelay follows the flour, so both fall due
  // within the same update and return together.
  for (bool oneFrame : {false, true}) {
    SCOPED_TRACE(oneFrame);
    kitchenField->AddDelayedObject(eggs);
    Frames(100.0f);
    kitchenField->AddDelayedObject(flour);
    EXPECT_FALSE(eggs->IsShown());
    if (oneFrame) Frames(PendingItemDelay, PendingItemDelay);
    bool apart = false;
    // At most 500 frames of 20 ms; `apart` records any frame on which exactly one of the two is
    // shown.
    for (int frame = 0; frame < 500 && !(eggs->IsShown() && flour->IsShown()); ++frame) {
      Frames(20.0f);
      apart = apart || eggs->IsShown() != flour->IsShown();
    }
    EXPECT_TRUE(eggs->IsShown() && flour->IsShown());
    EXPECT_EQ(apart, !oneFrame) << "one sweep for both, or one each";
  }
}

TEST_F(KitchenPlayTest, AnUpgradedDeviceIsIntroducedBeforeTheCountDown) {
  PlayerProfile& profile = Profile();
  // The profile grants an upgraded mixer for this stage and names it as the last item granted,
  // both before Start loads the level.
  profile.StageRecords[profile.StageKey].Items["Devices.mixer"] = "UPG_mixer";
  profile.LastGrantedItem = "Devices.mixer";
  Start("stage1_1");
  const GF::THolder<CCookObject> mixer = kitchenField->GetNewDevice();
  // Both the new device and the one it replaces exist as soon as the intro starts.
  ASSERT_TRUE(mixer && kitchenField->GetOldDevice());
  Frames(1500.0f);
  EXPECT_TRUE(kitchenField->GetPers()->IsWalking()) << "the cook sets off after a second";
  Frames(4000.0f);
  EXPECT_EQ(CountPlayerCalls("sound:Play bright_chirp 1 0.000000"), 1) << "the sparkle";
  EXPECT_EQ(mixer->HolderGetCast()->GetOpacity(), 1.0f) << "faded in over the old one";
  Frames(10000.0f);
  EXPECT_TRUE(kitchenField->IsIntroRunning()) << "the hint box waits for its button";
  EXPECT_EQ(CountPlayerCalls(kGo), 0);
}

// The idle reminder takes the text of the event still pending, one whose own tips the player
// has seen enough: the intro's end with the order left untouched, a full plate while another
// customer waits, two orders in with nothing ready.
TEST_F(KitchenPlayTest, TheDeliveryReminderTakesTheTextOfThePendingEvent) {
  const char* const reminders[] = {"tip_order_untouched", "tip_deliver", "tip_order_waiting",
                                   "tip_keep_going"};
  const struct {
    const char* moment;
    const char* level;  // the first level's next customer waits for an empty queue
    std::size_t orders;
    bool complete;
    const char* tip;
  } cases[] = {
      {"empty plate", "stage1_1", 1, false, "tip_order_untouched"},
      {"full plate", "stage1_2", 2, true, "tip_deliver"},
      {"two orders waiting", "stage1_2", 2, false, "tip_order_waiting"},
  };
  HintChargeThreshold = 1.0e9f;  // the charged hint would be an event of its own
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    NewField();
    scene->Clear();
    Level("stage1_2").Orders = {Record(0, "Dishes.batter"), Record(0, "Dishes.pancakes")};
    Profile().TipCounts.clear();
    // Each tip with a trigger flag and a show limit is marked as shown its maximum number of
    // times.
    for (std::size_t i = 0; i < TipRecords.size(); ++i)
      if (TipRecords[i].TriggerFlag && TipRecords[i].MaxShows != -1)
        Profile().TipCounts[static_cast<int>(i)] = TipRecords[i].MaxShows;
    StartPlaying(c.level);
    // On stage1_2, one interval and a second more bring the two orders; on stage1_1 a single order
    // is expected.
    if (c.orders == 2) Frames(CustomerArrivalInterval + 1000.0f);
    ASSERT_EQ(Panel().GetOrders().size(), c.orders);
    const GF::THolder<CZacaz> order = Panel().GetSelectedOrder();
    ASSERT_TRUE(order);
    // In the full-plate case, every item of the selected order is delivered and completed.
    for (int k = 0; c.complete && k < order->GetItemCount(); ++k) {
      order->SetItemDelivered(k);
      order->CompleteItem(k);
    }
    Frames(20.0f);
    // The counts after one frame, against which the rise after DeliveryReminderInterval plus 100
    // ms is measured.
    const std::map<std::int32_t, std::int32_t> before = Profile().TipCounts;
    Frames(DeliveryReminderInterval + 100.0f);
    ASSERT_EQ(order->IsComplete(), c.complete);
    // For each reminder name, the rise in the counts over all tip records with that name; only the
    // expected tip may rise, and by exactly 1.
    for (const char* reminder : reminders) {
      int raised = 0;
      for (std::size_t i = 0; i < TipRecords.size(); ++i) {
        const int index = static_cast<int>(i);
        const auto was = before.find(index);
        if (TipRecords[i].Name == reminder)
          raised += Profile().TipCounts[index] - (was == before.end() ? 0 : was->second);
      }
      EXPECT_EQ(raised, std::string(reminder) == c.tip ? 1 : 0) << reminder;
    }
  }
}

// At 800 x 600 the level clock, the four standings' ribbons and the open order card each keep
// their own place, and a tip's balloon over the cook stays clear of them wherever she stands
// at the back of the floor.
TEST_F(KitchenPlayTest, TheClockTheRibbonsTheCardAndATipNeverCoverEachOther) {
  StartPlaying("stage1_1");
  Frames(StandingsInterval + 1000.0f);
  const GF::THolder<CZacaz> order = Panel().GetSelectedOrder();
  ASSERT_TRUE(order);
  // bounds reads an animation's bounding rectangle into a fresh TRect.
  const auto bounds = [](const AnimationPtr& animation) {
    GF::TRect<int> rect;
    animation->GetBoundingRect(rect);
    return rect;
  };
  // The overlap is strict: rectangles that only share an edge, such as a.right == b.left, do not
  // meet.
  const auto meet = [](const GF::TRect<int>& a, const GF::TRect<int>& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  // The clock and the open card, then one ribbon for each of the four places.
  std::vector<std::pair<std::string, GF::TRect<int>>> pieces = {
      {"clock", bounds(kitchenField->GetClockPanel())}, {"card", bounds(order->GetBubble())}};
  CStandingsPanel& standings = kitchenField->GetStandings();
  ASSERT_EQ(standings.GetCount(), 4);
  for (int place = 1; place <= standings.GetCount(); ++place)
    pieces.push_back({"ribbon " + std::to_string(place), bounds(standings.GetRibbon(place))});
  // Every pair is compared once, with i < j.
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    for (std::size_t j = i + 1; j < pieces.size(); ++j)
      EXPECT_FALSE(meet(pieces[i].second, pieces[j].second))
          << pieces[i].first << " and " << pieces[j].first;
  }
  // The widest lasting tip, over the cook at the back of the floor.
  TipRecord tip = TipRecords[1];
  tip.Name = "tip_order_untouched";
  for (const float column : {0.0f, 8.0f, 15.0f}) {
    SCOPED_TRACE(column);
    // The cook is placed at columns 0, 8 and 15 of row 0, and the scene is updated with no time
    // passing before the tip is set.
    kitchenField->GetPers()->PlaceSprite(column, 0.0f);
    scene->Update(0.0f);
    InGameTips.SetCurrentTip(tip);
    const auto* strategy = static_cast<CInGameHintStrategy*>(InGameTips.GetStrategy());
    const AnimationPtr balloon = strategy->GetLastingBalloon();
    ASSERT_TRUE(balloon);
    // 400 ms let the balloon settle before its rectangle is read.
    Frames(400.0f);
    const GF::TRect<int> own = bounds(balloon);
    for (const auto& [name, rect] : pieces) EXPECT_FALSE(meet(own, rect)) << name;
  }
}

TEST_F(KitchenPlayTest, AWaitingCompleteOrderPuffsFogBesideThePlateOnlyOnThreeAndFour) {
  // A separate engine handle, released at the end, used only to seed the random generator.
  Engine* engine = hgeCreate(ENGINE_VERSION);
  for (int side = 1; side <= 4; ++side) {
    SCOPED_TRACE(side);
    int seed = 1;  // 0 seeds from the clock
    // Searches upward from 1 for the first seed whose first RandomInt(1, 4) gives this side.
    for (;; ++seed) {
      engine->RandomSeed(seed);
      if (engine->RandomInt(1, 4) == side) break;
    }
    NewField();
    scene->Clear();
    StartPlaying("stage1_1");
    const GF::THolder<CZacaz> order = Panel().GetSelectedOrder();
    ASSERT_TRUE(order);
    for (int k = 0; k < order->GetItemCount(); ++k) {
      order->SetItemDelivered(k);
      order->CompleteItem(k);
    }
    const GF::CObjectProperties& plate = kitchenField->GetPlate()->GetProperties();
    // The fog is looked for two layers above the plate.
    const int fogLayer = kitchenField->GetPlate()->GetLayer() + 2;
    // Each period draws first in its frame: the seed chooses the side of every period.
    std::vector<GF::HGENS::CScene::DrawablePtr> fogs;
    for (float ms = 0.0f; ms < 2.5f * ServedOrderBonusTime; ms += 20.0f) {
      engine->RandomSeed(seed);
      Frames(20.0f);
      for (const auto& drawable : scene->GetDrawables()) {
        const auto* fog = dynamic_cast<const GF::HGENS::CFGParticle*>(drawable.Get());
        // Each particle is counted once, when it first appears on the fog layer, and is checked at
        // the plate's height, 50 px to its right on side 3 and 50 px to its left otherwise.
        if (fog && fog->GetLayer() == fogLayer &&
            std::find(fogs.begin(), fogs.end(), drawable) == fogs.end()) {
          fogs.push_back(drawable);
          EXPECT_EQ(fog->GetPosition().x, plate.x + (side == 3 ? 50.0f : -50.0f));
          EXPECT_EQ(fog->GetPosition().y, plate.y);
        }
      }
    }
    EXPECT_EQ(fogs.size(), side <= 2 ? 0u : 2u) << "one puff a period on three and four";
  }
  engine->Release();
}

TEST_F(KitchenPlayTest, TheLastStagesWindowTurnsItsPagesOnItsButtonsBeforeTheCountDown) {
  // stage1_1's description, copied under the key stage7_1, gives a level of the last stage.
  LevelDescription last = Level("stage1_1");
  last.LevelKey = "stage7_1";
  LevelTable["stage7_1"] = last;
  Profile().Strings[ProfileString::CurrentLevelKey] = "stage7_1";
  kitchen = MakeKitchen();
  ASSERT_TRUE(LoadKitchen("stage7_1"));
  // The field's chain hangs behind this one, so the test can walk it.
  const CActionBase::Holder head = kitchenField->Append(MakeWaitAction(0.0f));
  kitchenField->SetupPlates(kitchen);
  const GF::IAnimation::AnimationPtr window = kitchenField->GetLastStageHint();
  ASSERT_TRUE(window);
  // The window stands at the middle of the 800 × 600 screen, above HudLayerBase + 100.
  EXPECT_EQ(window->GetPosition(), (GF::TPoint<float>{400.0f, 300.0f}));
  EXPECT_GT(window->GetLayer(), HudLayerBase + 100) << "over the open order card";
  const GF::IAnimation::AnimationPtr next =
      GF::HGENS::FindSubstitutedPart(*window, "_item_continue");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->GetStartTime(), 300.0f) << "greyed";
  std::vector<CWaitButtonAction*> waits;
  // Walks the chain through each action's first follow-up until one has none, collecting the
  // wait-for-button actions it meets.
  for (CActionBase* a = head.Get(); !a->GetFollowUps().empty(); a = a->GetFollowUps()[0].Get())
    if (auto* wait = dynamic_cast<CWaitButtonAction*>(a->GetFollowUps()[0].Get()))
      waits.push_back(wait);
  ASSERT_EQ(waits.size(), 5u);
  // Four pages end on OK and the fifth ends on Continue.
  const std::wstring captions[] = {L"OK", L"OK", L"OK", L"OK", L"Continue"};
  for (std::size_t page = 0; page < waits.size(); ++page) {
    SCOPED_TRACE(page);
    Frames(3000.0f);
    // Page n shows at start time 400 × n: 0, 400, 800, 1200 and 1600 for the five pages.
    EXPECT_EQ(window->GetStartTime(), 400.0f * static_cast<float>(page)) << "page shown";
    EXPECT_EQ(CountPlayerCalls("sound:Play 3 1 0.000000"), 0) << "the count-down waits";
    const GF::THolder<CDeliveryButton> button = waits[page]->GetButton();
    ASSERT_TRUE(button);
    ASSERT_NE(button->GetText(), nullptr);
    EXPECT_EQ(*button->GetText(), captions[page]);
    // Each page's button is fired directly at (400, 364) rather than through the mouse.
    button->clickEvent.Fire(button, {400, 364}, 1);
  }
  // The sixth part lets the window go and the manual's call ends the intro's wait; then the
  // count-down runs as in every level.
  while (CountPlayerCalls("sound:Play 3 1 0.000000") == 0 && window->GetStartTime() < 4000.0f)
    Frames(20.0f);
  // After the fifth click the window runs on to 2000 and stops there, below the loop's cap of
  // 4000.
  EXPECT_EQ(window->GetStartTime(), 2000.0f);
  EXPECT_TRUE(window->IsStopped());
  EXPECT_TRUE(kitchenField->IsIntroDone()) << "the manual was called";
  for (int frame = 0; frame < 1000 && !kitchenField->IsPlaying(); ++frame) Frames(20.0f);
  EXPECT_TRUE(kitchenField->IsPlaying());
  EXPECT_EQ(Panel().GetOrders().size(), 1u);
}

TEST_F(KitchenPlayTest, TheDeveloperKeysWorkOnlyInCheatMode) {
  Level("stage1_1").BonusEntries = {{3, 0.5f}};  // a quality bonus
  StartPlaying("stage1_1");
  const float speed = GameSpeedFactor;
  CheatModeEnabled = false;
  // With cheat mode off, keys 6, 8, 10 and 14 change neither the speed nor the level's state.
  for (int key : {6, 8, 10, 14}) kitchenField->OnKeyDown(key);
  EXPECT_EQ(GameSpeedFactor, speed);
  EXPECT_FALSE(kitchenField->IsStopped());

  CheatModeEnabled = true;
  // With cheat mode on, 14 multiplies the game speed by 4, 10 adds the level's bonus icon, 8
  // raises StageUpgrade by 1 and 6 ends the level in first place.
  kitchenField->OnKeyDown(14);
  EXPECT_EQ(GameSpeedFactor, 4.0f * speed);
  kitchenField->OnKeyDown(10);
  EXPECT_EQ(kitchenField->GetBonusRow().icons.size(), 1u) << "the level's bonus entry";
  const float dress = Profile().Floats[ProfileFloat::StageUpgrade];
  kitchenField->OnKeyDown(8);
  EXPECT_EQ(Profile().Floats[ProfileFloat::StageUpgrade], dress + 1.0f);
  kitchenField->OnKeyDown(6);
  EXPECT_TRUE(kitchenField->IsStopped());
  EXPECT_EQ(Profile().Floats[ProfileFloat::CurrentPlace], 1.0f);
  EXPECT_EQ(Profile().LevelRecords["stage1_1"].BestPlace, 1);
  // Cheat mode is switched off again at the end of the test.
  CheatModeEnabled = false;
}

TEST_F(KitchenPlayTest, RestingOnADeviceBrightensItAndNamesItInTheBalloon) {
  StartPlaying("stage1_1");
  InGameTips.m_showing = false;  // the intro's tip is closed: no balloon over a tip
  const GF::THolder<CCookObject> eggs = Device("Ingredients.eggs");
  const GF::TRect<int> rect = eggs->GetRect();
  // The brightest lowest colour byte among the device's drawables; drawables that are not sprites
  // are skipped.
  auto brightest = [&] {
    std::uint32_t most = 0;
    const auto node = eggs->HolderGetCast();
    for (int i = 0; i < node->GetObjectCount(); ++i)
      if (const GF::TSmartIPtr<GF::ISprite, GF::kIdSprite> sprite{node->GetDrawable(i)})
        most = std::max(most, sprite->GetColor() & 0xFFu);
    return most;
  };
  SetMouse((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  Frames(HoverHighlightRamp + 100.0f);
  // Up to 0.3 brighter; the ramp's last step before its end stays.
  EXPECT_GT(brightest(), 60u);
  EXPECT_LE(brightest(), 77u);
  // After a further HoverDelay, the balloon names the device.
  Frames(static_cast<float>(HoverDelay));
  ASSERT_TRUE(kitchenField->Balloon()) << "named after a rest";
  // Moving to the floor at (300, 500) undoes both the highlight and the balloon.
  SetMouse(300, 500);
  Frames(HoverHighlightRamp + 100.0f);
  EXPECT_EQ(brightest(), 0u) << "back to its own colours";
  EXPECT_FALSE(kitchenField->Balloon());
}

}  // namespace

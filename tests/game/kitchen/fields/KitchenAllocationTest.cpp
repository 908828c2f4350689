// The kitchen's heap allocations per frame, counted on the real field and scene, drawn: a
// frame where nothing happens allocates nothing, and a customer's arrival (the bubble, the
// figure, the patience bar) stays under a bound. An allocation costs a frame its spikes.
// Tips are events of their own, left out; so are frames that play a sound or log a line,
// whose records in this test's surroundings allocate.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/app/PlayerProfiles.h"
#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/data/ProfileString.h"
#include "game/kitchen/orders/CReceptPanel.h"
#include "platform/Engine.h"
#include "tests/game/kitchen/KitchenFieldFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

using pm::test::PlayerCalls;

constexpr float kStep = 20.0f;  // ms
// An arrival allocated 102 times when this bound was set (the bubble's, the figure's and the
// bar's objects, and the sound recorder's record), down from about 800.
constexpr std::uint64_t kArrivalAllocations = 102;

class KitchenAllocationTest : public pm::test::KitchenFieldFixture {
 protected:
  // One frame as the game screen runs it, drawn; its allocations.
  std::uint64_t CountedFrame() {
    Engine* engine = hgeCreate(ENGINE_VERSION);
    pm::test::CountAllocations(true);
    const std::uint64_t before = pm::test::CountedAllocations();
    kitchenField->Update(kStep);
    scene->Update(kStep);
    if (engine->BeginScene()) {
      scene->Render();
      engine->EndScene();
    }
    const std::uint64_t counted = pm::test::CountedAllocations() - before;
    pm::test::CountAllocations(false);
    engine->Release();
    return counted;
  }
};

TEST_F(KitchenAllocationTest, QuietFramesAllocateNothingAndAnArrivalLittle) {
  GameDatabase.Tuning.OrderQueueCapacity = 3;
  GameDatabase.TipRecords.clear();
  LevelTable.at("stage1_2").Orders = {{4.0f, 1, 40, 0, "Dishes.batter", 30},
                                      {4.0f, 1, 40, 0, "Dishes.pancakes", 30}};
  CurrentProfile().Strings[ProfileString::CurrentLevelKey] = "stage1_2";
  kitchen = MakeKitchen();
  ASSERT_TRUE(LoadKitchen("stage1_2"));
  kitchenField->SetupPlates(kitchen);
  for (int frame = 0; frame < 1000 && !kitchenField->IsPlaying(); ++frame) CountedFrame();
  ASSERT_TRUE(kitchenField->IsPlaying());

  // The engine's log lines are counted here, where counting allocates nothing.
  static int logged = 0;
  Engine* engine = hgeCreate(ENGINE_VERSION);
  engine->SetLogHook([](const char*) { ++logged; });
  engine->Release();
  CReceptPanel& panel = *kitchenField->GetReceptPanel();
  int arrivals = 0, quiet = 0;
  const int frames = static_cast<int>(6.0f * CustomerArrivalInterval / kStep);
  for (int frame = 0; frame < frames; ++frame) {
    // A full queue makes room, outside the counted frames, so customers keep coming.
    if (panel.GetOrders().size() == 3u) panel.RemoveOrder(panel.GetOrders().front());
    const std::size_t orders = panel.GetOrders().size();
    const std::size_t calls = PlayerCalls().size();
    const int lines = logged;
    const std::uint64_t allocations = CountedFrame();
    if (panel.GetOrders().size() > orders) {
      ++arrivals;
      EXPECT_LE(allocations, kArrivalAllocations) << "arrival at frame " << frame;
    } else if (PlayerCalls().size() == calls && logged == lines) {
      ++quiet;
      EXPECT_EQ(allocations, 0u) << "quiet frame " << frame;
    }
  }
  EXPECT_GE(arrivals, 5);
  EXPECT_GE(quiet, frames / 2);
}

}  // namespace

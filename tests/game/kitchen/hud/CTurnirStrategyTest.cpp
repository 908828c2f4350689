/*
 * Checks CTurnirStrategy on a loaded kitchen. MakeContest edits the global recipe and level
 * tables, and LoadKitchen then builds the rivals. Each rival's steps come from its target divided
 * by one order's value, and its first timer is drawn from the total time. Play advances the
 * field's level time and the strategy together in 50 ms frames. The rivals' scores land in the
 * field's CStandingsPanel, where they rise toward each target without passing it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/kitchen/hud/CTurnirStrategy.h"
#include "tests/game/kitchen/KitchenFieldFixture.h"

namespace {

using pm::test::KitchenFieldFixture;

class CTurnirStrategyTest : public KitchenFieldFixture {
 protected:
  // A contest level of one recipe of `items` items (so an order is worth items / 2 + 8) and
  // the rivals, its time limit 60 s.
  void MakeContest(int items, std::vector<LevelRival> rivals) {
    // The tables are changed before LoadKitchen reads them. With 24 items an order is worth 24 / 2
    // + 8 = 20.
    RecipeRecord& recipe = RecipeTable["Dishes.contest"];
    recipe.RecipeKey = "Dishes.contest";
    recipe.Items.assign(static_cast<std::size_t>(items),
                        RecipeItem{L"Eggs", 0, "Ingredients.eggs"});
    LevelDescription& level = LevelTable.at("stage1_1");
    level.Orders = {{0.0f, 1, 40, 0, "Dishes.contest", 30}, {0.0f, 2, 40, 0, "Dishes.contest", 30}};
    level.Rivals = std::move(rivals);
    level.LevelTime = 60000.0f;
  }
  CTurnirStrategy& Turnir() { return kitchenField->GetTurnir(); }
  CStandingsPanel& Standings() { return kitchenField->GetStandings(); }
  // The rivals' steps over the level, time running at 50 ms a frame.
  void Play(float ms) {
    for (float t = 0.0f; t < ms; t += 50.0f) {
      // Level time advances with every strategy update, so the two stay in step.
      kitchenField->SetLevelTime(kitchenField->GetLevelTime() + 50.0f);
      Turnir().Update(50.0f);
    }
  }
};

TEST_F(CTurnirStrategyTest, ARivalTakesItsStepsOverTheLevelTime) {
  MakeContest(24, {{100, 2}});
  float earliest = 1e9f;
  float latest = 0.0f;
  // Sixty seeds sample the spread of the rival's first timer.
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::srand(seed);
    ASSERT_TRUE(LoadKitchen("stage1_1"));
    ASSERT_EQ(Turnir().GetRivals().size(), 1u);
    const CTurnirStrategy::Rival& rival = Turnir().GetRivals()[0];
    EXPECT_EQ(Turnir().GetOrderValue(), 20.0f);
    // A target of 100 at 20 an order gives 100 / 20 + 1 = 6 orders, and at 2.5 steps each that is
    // 15 steps.
    EXPECT_EQ(rival.stepsLeft, 15);  // 100 / 20 + 1 orders, 2.5 steps each
    earliest = std::min(earliest, rival.timer);
    latest = std::max(latest, rival.timer);
  }
  const float slice = Turnir().GetTotalTime() / 16.0f;
  // The total is 90000 ms against the 60000 ms limit. A slice is 90000 / 16 = 5625 ms, and the
  // first timer falls between 0.5 and 1.39 slices.
  EXPECT_EQ(Turnir().GetTotalTime(), 90000.0f);
  EXPECT_GE(earliest, 0.5f * slice);
  EXPECT_LE(latest, 1.39f * slice);
  // The extremes must reach below 0.7 and above 1.2 slices, so the draw really varies with the
  // seed.
  EXPECT_LT(earliest, 0.7f * slice);
  EXPECT_GT(latest, 1.2f * slice);
}

TEST_F(CTurnirStrategyTest, RivalsClimbToTheirTargetsAndNeverPastThem) {
  // With 4 items an order is worth 10. The rivals target 100, 40 and -30.
  MakeContest(4, {{100, 2}, {40, 3}, {-30, 4}});
  std::srand(7);
  ASSERT_TRUE(LoadKitchen("stage1_1"));
  EXPECT_EQ(Standings().GetCount(), 4);
  EXPECT_LT(Turnir().GetRivals()[2].stepsLeft, 0);  // a negative target: no step
  float last = 0.0f;
  // Ninety seconds covers the 90000 ms total. Rival 2's score only rises and never exceeds its
  // target.
  for (int second = 0; second < 90; ++second) {
    Play(1000.0f);
    const float score = Standings().GetScore(2);
    EXPECT_GE(score, last);
    EXPECT_LE(score, 100.0f);
    last = score;
  }
  for (std::size_t i : {0u, 1u}) {
    const CTurnirStrategy::Rival& rival = Turnir().GetRivals()[i];
    EXPECT_EQ(rival.stepsLeft, 0) << rival.id;
    EXPECT_LE(rival.score, static_cast<float>(rival.target)) << rival.id;
    EXPECT_EQ(Standings().GetScore(rival.id), rival.score) << rival.id;
  }
  EXPECT_GT(Standings().GetScore(2), 80.0f);
  // Rival 4's negative target gave it no steps, so it stays at 0.
  EXPECT_EQ(Standings().GetScore(4), 0.0f);
  // No steps left: nothing moves any more.
  Play(5000.0f);
  EXPECT_EQ(Standings().GetScore(2), last);
}

TEST_F(CTurnirStrategyTest, WithoutAKnownRecipeEachRivalTakesOneStep) {
  MakeContest(4, {{30, 2}});
  // With an unknown recipe key the order value is 0, so each rival takes exactly one step. After
  // the whole total time rival 2 stands between 18 and its target of 30.
  for (LevelOrderRecord& order : LevelTable.at("stage1_1").Orders) order.RecipeKey = "Dishes.none";
  ASSERT_TRUE(LoadKitchen("stage1_1"));
  EXPECT_EQ(Turnir().GetOrderValue(), 0.0f);
  EXPECT_EQ(Turnir().GetRivals()[0].stepsLeft, 1);
  Play(90000.0f);
  EXPECT_GE(Standings().GetScore(2), 18.0f);
  EXPECT_LE(Standings().GetScore(2), 30.0f);
}

TEST_F(CTurnirStrategyTest, StoppedRivalsStandWhileTheGlideFinishes) {
  MakeContest(4, {{100, 2}});
  ASSERT_TRUE(LoadKitchen("stage1_1"));
  Play(40000.0f);
  const float score = Standings().GetScore(2);
  ASSERT_GT(score, 0.0f);
  // Putting the player one point above the rival starts a portrait glide.
  Standings().SetScore(CStandingsPanel::kPlayerId, score + 1.0f);
  Turnir().Stop();
  // Play updates only the strategy: the stopped rival keeps its score, and the panel's glide is
  // left unfinished.
  Play(40000.0f);
  EXPECT_EQ(Standings().GetScore(2), score);
  EXPECT_TRUE(Standings().IsGliding());
  // The field's own Update advances the panel, and one StandingsInterval ends the glide.
  kitchenField->Update(StandingsInterval);
  EXPECT_FALSE(Standings().IsGliding());
}

TEST_F(CTurnirStrategyTest, ALevelWithoutRivalsHasNoStandings) {
  LevelTable.at("stage1_1").Rivals.clear();
  ASSERT_TRUE(LoadKitchen("stage1_1"));
  // With no rivals the panel stays empty, the player's place and the profile's CurrentPlace are 0,
  // and the field's score still grows while the panel ignores it.
  EXPECT_EQ(Standings().GetCount(), 0);
  EXPECT_EQ(Standings().GetPlayerPlace(), 0);
  EXPECT_EQ(CurrentProfile().Floats[ProfileFloat::CurrentPlace], 0.0f);
  EXPECT_TRUE(Turnir().GetRivals().empty());
  kitchenField->AddScore(12.0f);
  EXPECT_EQ(Standings().GetScore(CStandingsPanel::kPlayerId), 0.0f);
  EXPECT_EQ(kitchenField->GetScore(), 12.0f);
}

}  // namespace

// The unlock screens end to end on the game's application, headless, in frames of 20 ms, each
// opened by the start rule of the served game data on the player's profile as a level leaves
// it: the first level's new ingredients appearing one by one, the plate of two new recipes,
// and the outfit screen's print variant after a stage's first level, its line read from the
// layout. Shots checked at a few pixels; the run's log names no missing resource, and each
// shot's texts stand inside their boxes (a recipe's name on the board, not on its dish's
// picture).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/app/PlayerProfiles.h"
#include "tests/game/screens/ScreenShotTest.h"

namespace {

class UnlockScreensE2ETest : public pm::test::ScreenShotTest {};

using pm::test::NearColour;

// The green of the ingredients' tiles.
bool IsTile(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return g > 180 && g > r + 12 && g > b + 25;
}

int TilePixels(const pm::test::Shot& shot, int centreX) {
  int count = 0;
  for (int y = 260; y < 340; ++y)
    for (int x = centreX - 40; x < centreX + 40; ++x) count += IsTile(shot.At(x, y));
  return count;
}

TEST_F(UnlockScreensE2ETest, TheFirstLevelsIngredientsAppearOneByOne) {
  // The board before any element, the first one alone 1.4 s after the screen was built, and
  // both (eggs, flour) at 3 s.
  RunWithShots("new_ingridient_screen", "", "unlock_ingredients", 152,
               {{20, "board.png"}, {70, "first.png"}, {150, "all.png"}});
  ASSERT_TRUE(CanRender());
  const auto board = Load("board.png");
  const auto first = Load("first.png");
  const auto all = Load("all.png");
  const int columns[] = {347, 452};
  for (int x : columns) EXPECT_LT(TilePixels(*board, x), 20) << x;
  EXPECT_GT(TilePixels(*first, columns[0]), 1500);
  EXPECT_LT(TilePixels(*first, columns[1] + 30), 20);
  for (int x : columns) EXPECT_GT(TilePixels(*all, x), 1500) << x;
  // The names are written in dark ink on the tiles.
  for (int x : columns) EXPECT_GT(all->Count(x - 30, 305, x + 30, 330, 90, true), 30) << x;
}

TEST_F(UnlockScreensE2ETest, TwoNewRecipesStandOnTheirPlate) {
  onCreated = [](GF::IScreen&) {
    CurrentProfile().Floats[ProfileFloat::NewRecipeCount] = 2.0f;
    CurrentProfile().NewRecipes() = {"Dishes.batter", "Dishes.pancakes"};
  };
  RunWithShots("new_recept_screen", "main_menu.new_recept", "unlock_recipes", 42,
               {{40, "plate.png"}});
  ASSERT_TRUE(CanRender());
  const auto plate = Load("plate.png");
  // The dishes' middles, 65 either side of the screen's middle, 22 above it.
  EXPECT_TRUE(NearColour(plate->At(335, 278), 0xF3E5AB)) << std::hex << plate->At(335, 278);
  EXPECT_TRUE(NearColour(plate->At(465, 278), 0xD9A441)) << std::hex << plate->At(465, 278);
  // Their names under them, and the heading on the ribbon.
  EXPECT_GT(plate->Count(300, 318, 370, 345, 90, true), 40);
  EXPECT_GT(plate->Count(425, 318, 505, 345, 90, true), 40);
  EXPECT_GT(plate->Count(300, 126, 500, 150, 230, false), 100);
  // Beside the board the backdrop shows its things whole, none half behind it: the jar on
  // the counter stands clear of the board's right edge (x 652).
  int jar = 0;
  for (int y = 430; y < 500; ++y)
    for (int x = 652; x < 700; ++x) jar += NearColour(plate->At(x, y), 0x7EC8E3, 24);
  EXPECT_EQ(jar, 0);
}

// The last stage's kitchens bring five recipes at once to a player who comes straight to
// them: five dishes on one plate, each over its name (in two rows), all on the board.
TEST_F(UnlockScreensE2ETest, FiveNewRecipesStandOnTheirPlate) {
  onCreated = [](GF::IScreen&) {
    CurrentProfile().Floats[ProfileFloat::NewRecipeCount] = 5.0f;
    CurrentProfile().NewRecipes() = {"Dishes.omelette", "Dishes.berry_pancakes",
                                     "Dishes.tomato_soup", "Dishes.cheese_toast",
                                     "Dishes.chocolate_cake"};
  };
  RunWithShots("new_recept_screen", "main_menu.new_recept", "unlock_five_recipes", 42,
               {{40, "plate.png"}});
  ASSERT_TRUE(CanRender());
  const auto plate = Load("plate.png");
  const std::uint32_t board = plate->At(400, 200);
  for (int x = 200; x <= 600; x += 100) {
    EXPECT_FALSE(NearColour(plate->At(x, 278), board, 12)) << x << std::hex << plate->At(x, 278);
    EXPECT_GT(plate->Count(x - 40, 318, x + 40, 370, 90, true), 20) << x;
  }
}

TEST_F(UnlockScreensE2ETest, AStagesFirstLevelShowsItsRecipeCardToPrint) {
  onCreated = [](GF::IScreen&) {
    PlayerProfile& p = CurrentProfile();
    p.Strings[ProfileString::CurrentLevelKey] = "stage1_5";  // the stage's last, just won
    p.Floats[ProfileFloat::LevelInStage] = 1.0f;
    p.Floats[ProfileFloat::StageNumber] = 1.0f;
  };
  RunWithShots("new_dress_screen", "main_menu.new_dress", "unlock_print", 42, {{40, "print.png"}});
  // The card's line names the stage the recipe was won in, not a dish of that name.
  const std::vector<std::string> texts = LayoutTexts("print.png");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Print the recipe from Sunny Breakfast!"),
            texts.end());
  ASSERT_TRUE(CanRender());
  const auto print = Load("print.png");
  // The first stage's card: its red ribbon over the pancakes.
  EXPECT_TRUE(NearColour(print->At(370, 206), 0xE8503A)) << std::hex << print->At(370, 206);
  // "Print the recipe from Sunny Breakfast!" in dark ink across the board below it.
  EXPECT_GT(print->Count(180, 352, 620, 386, 90, true), 300);
  EXPECT_LT(print->Count(180, 338, 250, 370, 90, true), print->Count(250, 338, 550, 370, 90, true));
}

TEST_F(UnlockScreensE2ETest, AWonOutfitHangsOverItsName) {
  onCreated = [](GF::IScreen&) {
    PlayerProfile& p = CurrentProfile();
    p.Strings[ProfileString::CurrentLevelKey] = "stage1_1";
    p.Floats[ProfileFloat::LevelInStage] = 2.0f;
    p.Floats[ProfileFloat::StageNumber] = 1.0f;
    p.Floats[ProfileFloat::AwardGranted] = 1.0f;
  };
  RunWithShots("new_dress_screen", "main_menu.new_dress", "unlock_outfit", 42,
               {{40, "outfit.png"}});
  ASSERT_TRUE(CanRender());
  const auto outfit = Load("outfit.png");
  // The pink jacket of dress 1 on its hanger, its name in two lines below.
  const std::uint32_t jacket = outfit->At(380, 270);
  const int r = (jacket >> 16) & 0xFF, g = (jacket >> 8) & 0xFF, b = jacket & 0xFF;
  EXPECT_TRUE(r > 230 && g < r - 20 && b < r - 10 && b > 150) << std::hex << jacket;
  EXPECT_GT(outfit->Count(200, 330, 600, 400, 90, true), 300);
}

// The later stages' rewards: an outfit and the upgraded mixer, each its own picture over its
// name, neither the plain shirt the screen falls back on; the run's log names no missing
// picture.
TEST_F(UnlockScreensE2ETest, LaterStagesRewardsShowTheirPicturesOverTheirNames) {
  const struct {
    const char* level;
    float stage, number;
    std::uint32_t colour;  // left of the picture's middle
  } cases[] = {
      {"stage4_1", 4.0f, 1.0f, 0xFCD9D1},
      {"stage7_4", 7.0f, 4.0f, 0x3E7CB1},
  };
  for (const auto& c : cases) {
    onCreated = [&c](GF::IScreen&) {
      PlayerProfile& p = CurrentProfile();
      p.Strings[ProfileString::CurrentLevelKey] = c.level;
      p.Floats[ProfileFloat::LevelInStage] = c.number + 1.0f;
      p.Floats[ProfileFloat::StageNumber] = c.stage;
      p.Floats[ProfileFloat::AwardGranted] = 1.0f;
    };
    log.clear();
    const std::string tag = std::string("unlock_") + c.level;
    RunWithShots("new_dress_screen", "main_menu.new_dress", tag.c_str(), 42, {{40, "reward.png"}});
    ASSERT_TRUE(CanRender());
    const auto reward = Load("reward.png");
    EXPECT_TRUE(NearColour(reward->At(380, 260), c.colour))
        << c.level << std::hex << " " << reward->At(380, 260);
    EXPECT_GT(reward->Count(200, 330, 600, 400, 90, true), 300) << c.level;
  }
}

}  // namespace

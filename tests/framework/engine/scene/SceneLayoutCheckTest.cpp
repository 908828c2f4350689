// The layout check never passes on what it could not measure: a layout the log names whose
// file is missing or empty, a "layout" frame that wrote nothing, and a run that measured
// no layout at all are each a fault that names it (tests/support/SceneLayoutCheck.h). And
// each rule of a level at rest finds its fault, passes a clean layout and counts what it
// measured.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/SceneLayoutCheck.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(SceneLayoutCheckTest, ALoggedLayoutMissingOrEmptyOrUnwrittenIsANamedFault) {
  const std::filesystem::path dir = pm::test::MakeTempDir("layout_check");
  std::ofstream(dir / "good_1.txt") << "screen GameScreen\nS 0 0 800 600 0 kitchen/back | none\n";
  std::ofstream(dir / "empty_1.txt");
  std::ofstream(dir / "bare_1.txt") << "screen GameScreen\n";
  const auto logged = [&dir](const std::string& name) {
    return "Layout \"" + (dir / name).string() + "\"";
  };
  const struct {
    std::vector<std::string> log;
    std::string fault;  // the one fault, named; empty for none
  } cases[] = {
      {{"LEVEL START stage1_1", logged("good_1.txt")}, ""},
      {{logged("good_1.txt"), logged("gone_1.txt")},
       (dir / "gone_1.txt").string() + ": the layout file is missing"},
      {{logged("good_1.txt"), logged("empty_1.txt")},
       (dir / "empty_1.txt").string() + ": the layout file is empty"},
      {{logged("bare_1.txt"), logged("good_1.txt")},
       (dir / "bare_1.txt").string() + ": the layout file is empty"},
      {{logged("good_1.txt"), logged("late_1.txt") + " not written"},
       logged("late_1.txt") + " not written: a layout was asked for and not measured"},
      {{"LEVEL START stage1_1"}, "the run measured no layout"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log.back());
    std::vector<std::string> faults;
    pm::test::CheckLoggedLayouts(c.log, pm::test::NothingCovers, &faults);
    EXPECT_EQ(faults,
              c.fault.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.fault});
  }
}

// Pieces of a kitchen, as the layout's writer puts them.
constexpr const char* kCard = "S 486 0 642 256 1110 zakaz/_list/zakaz_list/card | 490 1 636 249\n";
constexpr const char* kStand = "S 223 379 274 430 300 berries/stand | 228 388 269 424\n";
constexpr const char* kSaucepan = "S 353 365 420 432 300 saucepan/device | 354 381 418 425\n";
constexpr const char* kCook = "S 319 336 384 434 500 blink_0/figure | 329 336 373 430 | cook\n";
constexpr const char* kRow =
    "S 515 55 539 79 1111 zakaz/_list/zakaz_list/_item_place/item/_icon | 520 60 534 74\n"
    "T 545 57 584 77 1113 zakaz/_list/zakaz_list/_item_place/item/_text | 486 0 642 256 | Eggs\n"
    "S 492 246 636 282 1223 zakaz/_list/zakaz_list/_item_delivery/zakaz_delivery/face | "
    "492 246 636 282\n";

std::string Tab(int top) {
  return "S 490 " + std::to_string(top) + " 602 " + std::to_string(top + 20) +
         " 1111 zakaz/_list/zakaz_list/_item_place/zakladka/tab | 491 " + std::to_string(top + 1) +
         " 600 " + std::to_string(top + 19) + "\n";
}

using Rule = int (*)(const pm::test::SceneLayout&, const std::string&, std::vector<std::string>*);

int Texts(const pm::test::SceneLayout& layout, const std::string& where,
          std::vector<std::string>* faults) {
  return pm::test::CheckLayoutTexts(layout, where, pm::test::NothingCovers, faults);
}

TEST(SceneLayoutCheckTest, EachRuleAtRestFindsItsFaultAndCountsWhatItMeasured) {
  using namespace pm::test;
  const struct {
    const char* rule;
    Rule check;
    std::string pieces;
    int faults, measured;
  } cases[] = {
      {"texts", Texts, "T 10 10 60 30 1 hud/_text | none | Hi\n", 0, 1},
      {"texts", Texts, "T 770 10 820 30 1 hud/_text | none | Hi\n", 1, 1},
      {"on screen", CheckOnScreen, kStand, 0, 1},
      {"on screen", CheckOnScreen, "S 770 10 830 60 1 hud/face | 772 12 828 58\n", 1, 1},
      {"HUD apart", CheckHudApart,
       "S 640 10 800 130 1100 zakaz/back | 645 13 795 115\n"
       "S 640 140 800 260 1100 zakaz#2/back | 645 143 795 245\n",
       0, 2},
      {"HUD apart", CheckHudApart,
       "S 640 10 800 130 1100 zakaz/back | 645 13 795 115\n"
       "S 640 100 800 220 1100 zakaz#2/back | 645 103 795 205\n",
       1, 2},
      {"floor", CheckFloorUncovered, std::string(kCard) + kStand, 0, 1},
      {"floor", CheckFloorUncovered,
       std::string(kCard) + "S 470 100 520 150 300 sugar/stand | 472 102 518 148\n", 1, 1},
      {"cook", CheckCookClear, std::string(kCook) + kStand, 0, 1},
      {"cook", CheckCookClear, std::string(kCook) + kSaucepan, 1, 1},
      // The figure the writer was not told is the cook's is no cook: nothing measured.
      {"cook", CheckCookClear,
       "S 319 336 384 434 500 blink_0/figure | 329 336 373 430\n" + std::string(kSaucepan), 0, 0},
      // Rows of 24 px: a tab right above its row heads it; 30 px above, it heads none.
      {"tabs", CheckTabsHeadRows, Tab(35) + kRow, 0, 1},
      {"tabs", CheckTabsHeadRows, Tab(7) + kRow, 1, 1},
      {"nothing served", CheckNothingServed, "S 0 0 800 600 0 room/back | 0 0 800 600\n", 0, 1},
      {"nothing served", CheckNothingServed,
       "S 0 0 800 600 0 room/back | 0 0 800 600\n"
       "S 390 204 470 252 60 kitchen_1/_plate/plate/plate | 392 210 468 246\n",
       1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + ":\n" + c.pieces);
    std::istringstream in("screen GameScreen\n" + c.pieces);
    std::vector<std::string> faults;
    EXPECT_EQ(c.check(ParseSceneLayout(in), "k", &faults), c.measured);
    EXPECT_EQ(static_cast<int>(faults.size()), c.faults) << Listed(faults);
  }
}

// A blocked floor cell lies under a floor thing or the cook's table shown over it; the cook,
// a hidden table or a thing beside the cell leaves it bare.
TEST(SceneLayoutCheckTest, EachBlockedCellLiesUnderAFloorThingOrTheCooksTable) {
  using namespace pm::test;
  constexpr const char* kTable = "S 300 375 372 431 25 kitchen_1/table | 301 377 371 428\n";
  const std::vector<BlockedCell> cells = {{8, 7, {336, 381, 371, 401}}};
  const struct {
    std::string pieces;
    int faults;
  } cases[] = {
      {kTable, 0},
      {kSaucepan, 0},
      {kStand, 1},
      {kCook, 1},
      {"S 300 375 372 431 25 kitchen_1/table | none\n", 1},
      {std::string(kStand) + kTable, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pieces);
    std::istringstream in("screen GameScreen\n" + c.pieces);
    std::vector<std::string> faults;
    EXPECT_EQ(CheckBlockedCellsDrawn(ParseSceneLayout(in), "k", cells, &faults), 1);
    EXPECT_EQ(static_cast<int>(faults.size()), c.faults) << Listed(faults);
  }
}

// All the rules together count each kind of piece a kitchen at rest shows.
TEST(SceneLayoutCheckTest, ALevelAtRestCountsEachKindOfPiece) {
  std::istringstream in("screen GameScreen\n" + std::string(kCard) + kStand + kCook + Tab(35) +
                        kRow + "S 640 10 800 130 1100 zakaz/back | 645 13 795 115\n");
  std::vector<std::string> faults;
  const pm::test::AtRestCounts counts =
      pm::test::CheckLevelAtRest(pm::test::ParseSceneLayout(in), "k", true, &faults);
  EXPECT_TRUE(faults.empty()) << pm::test::Listed(faults);
  EXPECT_EQ(counts.texts, 1);
  EXPECT_EQ(counts.sprites, 7);
  EXPECT_EQ(counts.cards, 1);
  EXPECT_EQ(counts.covers, 3);  // the card, its Serve button and its tab
  EXPECT_EQ(counts.floorThings, 1);
  EXPECT_EQ(counts.tabs, 1);
  EXPECT_EQ(counts.cook, 1);
  EXPECT_EQ(counts.hud, 5);  // the order's back, card, tab, icon and Serve button
}

}  // namespace

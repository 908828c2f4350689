// Every recipe the game announces is in the cook book, and the announcement's "Cook book"
// opens the book at it: a new player in the developer mode wins the levels in turn with the
// win key, in the program itself on the sample content and its flow rules, headless, from a
// fresh save folder, on the whole game's screens (the "on" sections of whole_game.txt); after
// each level that announces a recipe ("A new recipe!") the walk measures the announcement
// (its name, from the layout writer), clicks its "Cook book" and shoots the book as it rests.
// The book's pages are drawn into its leaves, so their texts are not in the layout: the book
// shows the dish by the colours of its picture in the frame of the page that holds it, and by
// its name's ink on the frame's label; its recipe, won only with its stage, is not there to
// print yet. After the last stage's first kitchen the walk closes the window on the map.
// PANMASTER_SHOTS keeps the shots for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/game/kitchen/KitchenShots.h"
#include "tests/game/screens/ShotReader.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReplayScript.h"
#include "tests/support/SceneLayoutCheck.h"
#include "tools/content/SampleCookBook.h"

namespace {

using pm::test::ClickAt;

// Where a dish's page stands on the open spread: the framed picture's middle, and the rows
// of the name's letters on the label below it.
struct DishPlace {
  int x, y;
  int nameTop, nameBottom;
};
constexpr DishPlace kLeftUnderTitle{264, 287, 341, 355};  // stage 1's batter
constexpr DishPlace kRight{584, 170, 225, 239};           // every other dish

// The recipes the levels announce, in play order: stage 1's two in its first two kitchens,
// stage 2's in stage 1's last, every later stage's in its first kitchen; no other level
// announces one. `picture` names the dish's picture among the sample's (SampleDishPictures).
struct Announcement {
  const char* level;
  const char* name;
  const char* picture;
  DishPlace place;
};
constexpr Announcement kAnnouncements[] = {
    {"stage1_1", "Batter", "batter", kLeftUnderTitle},
    {"stage1_2", "Pancakes", "pancakes", kRight},
    {"stage1_5", "Syrup pancakes", "syrup_pancakes", kRight},
    {"stage3_1", "Omelette", "omelette", kRight},
    {"stage4_1", "Berry pancakes", "berry_pancakes", kRight},
    {"stage5_1", "Tomato soup", "tomato_soup", kRight},
    {"stage6_1", "Cheese toast", "cheese_toast", kRight},
    {"stage7_1", "Chocolate cake", "chocolate_cake", kRight},
};

// The recipe screen's "Cook book" and the book's way out.
constexpr pm::test::ScreenPoint kCookBook{490, 450}, kBookBack{44, 562};

std::uint32_t PictureColour(const char* picture) {
  for (const SampleCookBookPiece& dish : SampleDishPictures())
    if (std::string(dish.name) == picture) return dish.colour & 0xFFFFFF;
  ADD_FAILURE() << picture << " is no dish picture";
  return 0;
}

// The walk's own sections, taken in turn: each announcing level's end, its announcement
// measured and shot, its "Cook book", the book shot as it rests and left; then the map after
// the last, shot, and the window closed there, the question answered Yes.
std::string AnnouncementSections() {
  std::string script;
  for (const Announcement& a : kAnnouncements) {
    const std::string level = a.level;
    script += "after LEVEL " + level + " END\n";
    script += "after Create screen \"new_recept_screen\"\n";
    script += pm::test::At(39, "layout announced_" + level + "_", '+');
    script += pm::test::At(40, "shot recipe_" + level + ".png", '+');
    script += ClickAt(50, kCookBook.x, kCookBook.y, '+');
    script += "after Create screen \"CookingBookScreen\"\n";
    script += pm::test::At(80, "shot book_" + level + ".png", '+');
    script += ClickAt(90, kBookBack.x, kBookBack.y, '+');
  }
  script += "after Create screen \"ProgressMapScreen\"\n";
  script += pm::test::At(140, "shot map.png", '+');
  script += pm::test::At(150, "close", '+');
  script += pm::test::At(180, "shot question.png", '+');
  script += pm::test::At(190, "keydown 0x0D", '+') + pm::test::At(191, "keyup 0x0D", '+');
  return script;
}

// A new player, the developer mode's word, "Play"; the walk's sections; then the whole game's
// answers to every other screen and its win key in every level.
std::string WalkScript() {
  const std::string screens = pm::test::ScreenAnswers(pm::test::ScriptText(PANMASTER_WHOLE_GAME));
  if (screens.empty()) return "";
  return "step 50\nframes 70000\n" + pm::test::At(210, "text Abc") + pm::test::KeyAt(212, 0x0D) +
         pm::test::At(240, "text panmasterdevelopermodeunlocksthekitchens") +
         pm::test::At(255, "shot title.png") + ClickAt(260, 270, 308) + AnnouncementSections() +
         screens;
}

// The names on the announcement's plate, from its layout.
std::vector<std::string> AnnouncedNames(const pm::test::ProgramRun& run, const std::string& level,
                                        std::vector<std::string>* faults) {
  std::vector<std::string> names;
  pm::test::SceneLayout layout;
  std::filesystem::path file;
  for (const std::string& line : run.log) {
    if (!pm::test::ReadLoggedLayout(line, &layout, &file, faults)) continue;
    if (!file.filename().string().starts_with("announced_" + level + "_")) continue;
    for (const pm::test::LayoutPiece& piece : layout.pieces)
      if (piece.kind == 'T' && piece.path.find("/_name_") != std::string::npos)
        names.push_back(piece.text);
  }
  return names;
}

// Pixels of the colour in the picture's window about its middle.
int PicturePixels(const pm::test::Shot& book, const DishPlace& place, std::uint32_t colour) {
  int count = 0;
  for (int y = place.y - 30; y < place.y + 30; ++y)
    for (int x = place.x - 60; x < place.x + 60; ++x)
      count += pm::test::NearColour(book.At(x, y) & 0xFFFFFF, colour, 10);
  return count;
}

// How wide the name is written: from its first to its last column of dark ink, inside the
// label's outline.
int NameWidth(const pm::test::Shot& book, const DishPlace& place) {
  int left = -1, right = -1;
  for (int x = place.x - 66; x < place.x + 66; ++x) {
    if (book.Count(x, place.nameTop, x + 1, place.nameBottom, 90, true) == 0) continue;
    if (left < 0) left = x;
    right = x;
  }
  return left < 0 ? 0 : right - left + 1;
}

// The blue of the print button, which the book shows only where the spread holds a recipe to
// print, below the book's middle.
int PrintButtonPixels(const pm::test::Shot& book) {
  int count = 0;
  for (int y = 538; y < 590; ++y)
    for (int x = 398; x < 450; ++x) {
      const std::uint32_t rgb = book.At(x, y);
      const int r = (rgb >> 16) & 0xFF, b = rgb & 0xFF;
      count += b > 150 && b > r + 60;
    }
  return count;
}

TEST(RecipeBookWalkE2ETest, EachAnnouncedRecipeOpensTheBookAtItsPage) {
  const std::filesystem::path folder = pm::test::KitchenShots::Folder("recipe_book_walk");
  const std::string script = WalkScript();
  ASSERT_FALSE(script.empty()) << "whole_game.txt has no screens' sections";
  const pm::test::ProgramRun run = pm::test::RunProgram(folder, script);
  EXPECT_EQ(run.status, 0) << folder;
  EXPECT_EQ(run.FaultLines(), std::vector<std::string>{});
  // No level announces a recipe but those of the table: each announcement went to the book.
  const std::vector<std::string> screens = run.Marked("Create screen \"", "\"");
  EXPECT_EQ(std::count(screens.begin(), screens.end(), "new_recept_screen"),
            static_cast<long>(std::size(kAnnouncements)));

  std::vector<std::string> faults;
  pm::test::ShotReader shots(folder);
  ASSERT_TRUE(shots.CanRender());
  for (const Announcement& a : kAnnouncements) {
    SCOPED_TRACE(a.level);
    EXPECT_EQ(AnnouncedNames(run, a.level, &faults), std::vector<std::string>{a.name});
    ASSERT_TRUE(shots.Load("recipe_" + std::string(a.level) + ".png"));
    const auto book = shots.Load("book_" + std::string(a.level) + ".png");
    ASSERT_TRUE(book);
    // The dish's picture in its frame, no other dish's picture where it stands, and its name
    // on the label: about as wide as its letters.
    EXPECT_GT(PicturePixels(*book, a.place, PictureColour(a.picture)), 800);
    for (const SampleCookBookPiece& other : SampleDishPictures()) {
      if ((other.colour & 0xFFFFFF) == PictureColour(a.picture)) continue;
      EXPECT_LT(PicturePixels(*book, a.place, other.colour & 0xFFFFFF), 200) << other.name;
    }
    const double letters = static_cast<double>(std::string(a.name).size());
    EXPECT_NEAR(NameWidth(*book, a.place), 9.5 * letters, 2.5 * letters);
    // Found in its stage, the dish's recipe is not won yet: nothing to print.
    EXPECT_EQ(PrintButtonPixels(*book), 0);
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace

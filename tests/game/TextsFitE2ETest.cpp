// Everything a player reads fits where it stands, and no piece of a level covers the HUD's
// controls: the whole game's walk (whole_game.txt) run with each of its shots measured
// instead (the program writes where every text and sprite of its top screen stands), so
// every screen the flow rules show and every level of the game at its start and its end;
// each kitchen level is measured once more in its middle, its queue grown and the first
// order's card open. A second run plays every bonus level key from the map's developer
// keys, measured at its start, its middle and its end. Each text must lie inside the sprite
// it stands on and inside the screen, with nothing drawn over it but what MayCover lists; no
// sprite of the level may overlap the menu, help and hint buttons or the level clock. Every
// recipe's card at every step, every dish name and the duel's two cards are measured where
// they are built (OrderCardsFitE2ETest), the same way (tests/support/SceneLayoutCheck.h).
//
// Not measured so, and why:
// - the map's and the cook book's pages: they are drawn into a target and then bent or
//   folded onto the screen, so their texts' rectangles are not where they show;
// - particles, the custom cursor and the bonus levels' cursor (the dark room's light, the
//   cross over the other picture), which follow the mouse: no text stands on them, and a
//   cursor covers by design;
// - the standings' score after a hidden-object level won with the developer key, which books
//   ten million things found (kDeveloperCount): no player sees it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/TRect.h"
#include "tests/game/kitchen/KitchenShots.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReplayScript.h"
#include "tests/support/SceneLayoutCheck.h"

namespace {

using pm::test::Listed;
using pm::test::Overlap;
using pm::test::ProgramRun;
using pm::test::Show;
using Layout = pm::test::SceneLayout;
using Piece = pm::test::LayoutPiece;
using Rect = pm::test::LayoutRect;

constexpr Rect kScreen = pm::test::kLayoutScreen;
constexpr const char* kDeveloperCount = "10000000";
// The stages whose map plays two bonus levels by the developer keys.
constexpr int kBonusStages = 6;
// The bonus levels' cursor, which follows the mouse.
constexpr const char* kLevelCursor = "hider";
// The HUD's controls: the game screen's layout holds each in a place of its own.
constexpr const char* kHudControls[] = {"game_screen/_item_menu/", "game_screen/_item_help/",
                                        "game_screen/_item_hint/", "game_screen/_flip/"};

// Each kitchen level ("stage<n>_<m>", taken before the walk's own level section, after the
// last stage's opening pages) measured in its middle, then won with the developer key.
const std::string kKitchenMiddle = R"(on LEVEL START stage
+90 shot start.png
)" + pm::test::ClickOpeningOk(100, '+') +
                                   R"(+118 move 380 382
+120 buttondown 1
+121 buttonup 1
+150 move 790 300
+700 shot queue.png
+708 move 720 70
+710 buttondown 1
+711 buttonup 1
+740 shot card.png
+748 move 790 300
+800 keydown 0x31
+801 keyup 0x31
+900 keydown 0x31
+901 keyup 0x31
+1000 keydown 0x31
+1001 keyup 0x31
)";

// Each level's end, its banner up.
constexpr const char* kLevelEnds = R"(on END place
+30 shot level_end.png
on END result
+30 shot level_end.png
)";

// Sprites that may stand over a text, each for its reason:
// - the bonus levels' cursor, which follows the mouse;
// - what a screen shown over the level brings (the pause menu over the kitchen);
// - a frame or a veil the size of the screen;
// - a card row's stroke, which strikes its text out;
// - the level's end banner, which stands over the finished level on purpose;
// - the cook's tip balloon over the intro's "Go!": the balloon comes as "Go!" fades;
// - a lamp of a bubble sliding into its slot, which passes the bubble above it for a moment
//   (OrderCardsFitE2ETest measures every bubble at rest);
// - the glow behind a stage's cup, light over its score.
bool MayCover(const Piece& text, const Piece& sprite) {
  return sprite.path.starts_with(kLevelCursor) || pm::test::ScreenCovers(text, sprite) ||
         pm::test::IsRowStroke(text, sprite) || sprite.path.starts_with("level_complete_") ||
         (text.text == "Go!" && sprite.path.starts_with("lili_baloon_podkladka/")) ||
         (text.path.starts_with("zakaz") && sprite.path.find("/_ring_") != std::string::npos) ||
         sprite.path.find("/cup_light_") != std::string::npos;
}

void CheckTexts(const Layout& layout, const std::string& where, std::vector<std::string>* faults) {
  pm::test::CheckLayoutTexts(layout, where, MayCover, faults, kDeveloperCount);
}

// The control whose sprite this is, or null.
const char* HudControl(const std::string& path) {
  for (const char* control : kHudControls)
    if (path.starts_with(control)) return control;
  return nullptr;
}

// The level's ground (its floor and walls, at least half the screen each way) is what the
// controls stand on; any other sprite of the level over a control covers it.
bool IsGround(const Rect& r) {
  return r.right - r.left >= kScreen.right / 2 && r.bottom - r.top >= kScreen.bottom / 2;
}

void CheckHud(const Layout& layout, const std::string& where, std::vector<std::string>* faults) {
  std::set<std::string> seen;  // a control's pieces are one control
  for (const Piece& control : layout.pieces) {
    const char* name = control.kind == 'S' ? HudControl(control.path) : nullptr;
    if (!name) continue;
    for (const Piece& piece : layout.pieces) {
      if (piece.kind != 'S' || piece.path.starts_with("game_screen/") ||
          piece.path.starts_with(kLevelCursor) || piece.layer >= pm::test::kOverlayLayer ||
          IsGround(piece.rect) || !Overlap(piece.rect, control.rect))
        continue;
      const std::string fault = where + ": " + piece.path + " " + Show(piece.rect) + " covers " +
                                name + " " + Show(control.rect);
      if (seen.insert(fault).second) faults->push_back(fault);
    }
  }
}

// The script with every shot a measure. With PANMASTER_SHOTS each measured frame is shot
// as well, for a look (the last shot of each name stays).
std::string Measured(const std::string& text) {
  const bool shots = std::getenv("PANMASTER_SHOTS") != nullptr;
  std::istringstream lines(text);
  std::string script, line;
  while (std::getline(lines, line)) {
    const auto shot = line.find(" shot ");
    if (shot == std::string::npos) {
      script += line + "\n";
      continue;
    }
    const std::string when = line.substr(0, shot);
    const std::string name = line.substr(shot + 6, line.rfind(".png") - shot - 6);
    script += when + " layout " + name + "_\n";
    if (shots) script += line + "\n";
  }
  return script;
}

// The walk's script, the kitchens' middles and the levels' ends.
std::string MeasuredWalk() {
  std::string text = pm::test::ScriptText(PANMASTER_WHOLE_GAME) + kLevelEnds;
  text.insert(text.find("\non LEVEL START\n") + 1, kKitchenMiddle);
  return Measured(text);
}

// Every bonus level key the map's developer keys play ("7" and "8" for the chosen stage's
// two), in one run: a new player in the developer mode, every stage opened ("7" typed), on
// the map stage 1 chosen, then each stage in turn (the next one stands at the top right of
// the chosen one). Each level is measured at its start, after its opening window and the
// count-down (the list, the card or the tray in place), and at its end; a hidden-object
// level takes the win key, the others run out.
std::string MeasuredBonusKeys() {
  std::string text = R"(step 50
frames 40000
@210 text Abc
@212 keydown 0x0D
@213 keyup 0x0D
@240 text panmasterdevelopermodeunlocksthekitchens7
@258 move 270 308
@260 buttondown 1
@261 buttonup 1
on LEVEL START bonus
+60 shot start.png
)" + pm::test::ClickOpeningOk(80, '+') +
                     R"(+98 move 380 382
+100 buttondown 1
+101 buttonup 1
)" + pm::test::ClickOpeningOk(130, '+') +
                     R"(+148 move 380 382
+150 buttondown 1
+151 buttonup 1
+215 move 790 300
+260 shot middle.png
+270 keydown 0x31
+271 keyup 0x31
+370 keydown 0x31
+371 keyup 0x31
on Create screen "new_ingridient_screen"
+100 move 400 449
+110 buttondown 1
+111 buttonup 1
on Create screen "BonusStatisticsScreen"
+60 shot bonusresult.png
+68 move 500 520
+70 buttondown 1
+71 buttonup 1
)";
  text += kLevelEnds;
  for (int stage = 1; stage <= kBonusStages; ++stage) {
    text +=
        "after Create screen \"ProgressMapScreen\"\n+140 move 630 170\n+148 move 634 167\n"
        "+160 buttondown 1\n+161 buttonup 1\n+260 keydown 0x37\n+261 keyup 0x37\n";
    text += "after Create screen \"ProgressMapScreen\"\n+140 keydown 0x38\n+141 keyup 0x38\n";
  }
  text += "after Create screen \"ProgressMapScreen\"\n+20 close\n";
  return Measured(text);
}

// The layouts of the run, each checked: the number measured.
int CheckRun(const ProgramRun& run, std::vector<std::string>* faults) {
  std::string level = "-";
  int measured = 0;
  Layout layout;
  std::filesystem::path file;
  for (const std::string& line : run.log) {
    if (line.starts_with("LEVEL START ")) level = line.substr(12);
    if (!pm::test::ReadLoggedLayout(line, &layout, &file, faults)) continue;
    const std::string where =
        layout.screen + " (level " + level + ", " + file.filename().string() + ")";
    CheckTexts(layout, where, faults);
    if (layout.screen == "GameScreen") CheckHud(layout, where, faults);
    ++measured;
  }
  return measured;
}

TEST(TextsFitE2ETest, EveryTextFitsItsBoxAndNothingCoversTheHudOnEveryScreenAndLevel) {
  const std::filesystem::path folder = pm::test::KitchenShots::Folder("texts_fit");
  const ProgramRun run = pm::test::RunProgram(folder, MeasuredWalk());
  EXPECT_EQ(run.status, 0) << folder;
  std::vector<std::string> faults;
  EXPECT_GT(CheckRun(run, &faults), 200);
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << Listed(faults);
}

TEST(TextsFitE2ETest, EveryBonusLevelKeyFitsAtItsStartMiddleAndEnd) {
  const std::filesystem::path folder = pm::test::KitchenShots::Folder("texts_fit_bonus");
  const ProgramRun run = pm::test::RunProgram(folder, MeasuredBonusKeys());
  EXPECT_EQ(run.status, 0) << folder;
  const std::vector<std::string> played = run.Marked("LEVEL START ");
  EXPECT_EQ(std::set<std::string>(played.begin(), played.end()).size(), 2u * kBonusStages)
      << folder;
  std::vector<std::string> faults;
  EXPECT_GE(CheckRun(run, &faults), 4 * 2 * kBonusStages);
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << Listed(faults);
}

}  // namespace

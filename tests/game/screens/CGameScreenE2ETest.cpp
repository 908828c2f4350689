// The in-level game screen in the program itself, started on "stage1_1" by its command line
// (the test level and the "test_starting" rule), headless, in the deterministic mode: the
// kitchen opens with its HUD buttons and the curtain's halves put away; Escape closes the
// curtain and opens the pause menu over it, as however a level was entered, and Escape there
// opens the curtain on the level again. Over a busy kitchen (the
// order card open, the customer's bubble, the cook) the pause menu and the exit question
// draw above every piece of the level, and the only cursor is the one under the mouse.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReplayScript.h"
#include "tests/support/ReplayShot.h"
#include "tests/support/TestSupport.h"

namespace {

using pm::test::At;
using pm::test::IsCloth;
using pm::test::KeyAt;
using pm::test::Shot;

TEST(CGameScreenE2ETest, TheKitchenOpensAndThePauseMenuComesAndGoes) {
  const std::filesystem::path folder = pm::test::MakeTempDir("game_screen");
  // Frames of 20 ms: the level shown, Escape, the curtain's closing run (1250 ms), the pause
  // menu, Escape, the curtain's opening run, the level again.
  constexpr int kOpen = 60, kMenuKey = 80, kMenu = 200, kBackKey = 210, kBack = 330;
  std::string script = "step 20\nframes " + std::to_string(kBack + 2) + "\n";
  script += KeyAt(kMenuKey, 0x1B) + KeyAt(kBackKey, 0x1B);
  for (int frame : {kOpen, kMenu, kBack})
    script += At(frame, "shot " + std::to_string(frame) + ".png");
  const pm::test::ProgramRun run = pm::test::RunProgram(folder, script, "stage1_1");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.Has("Create screen \"GameScreen\"")) << folder;
  EXPECT_TRUE(run.Has("Create screen \"InGameMenuScreen\""));
  EXPECT_TRUE(run.Has("Destroy screen \"InGameMenuScreen\""));
  EXPECT_FALSE(run.HasLineWith("NOT FOUND"));

  Engine* engine = hgeCreate(ENGINE_VERSION);
  engine->SetStateInt(EngineState::ScreenWidth, 800);
  engine->SetStateInt(EngineState::ScreenHeight, 600);
  ASSERT_TRUE(engine->Initiate());
  {
    const Shot open(*engine, folder / (std::to_string(kOpen) + ".png"));
    const Shot menu(*engine, folder / (std::to_string(kMenu) + ".png"));
    const Shot back(*engine, folder / (std::to_string(kBack) + ".png"));
    ASSERT_TRUE(open.IsLoaded() && menu.IsLoaded() && back.IsLoaded());
    // The kitchen's floor, not the curtain, and the orange menu and help buttons.
    EXPECT_FALSE(IsCloth(open.At(200, 300)));
    EXPECT_FALSE(IsCloth(open.At(600, 300)));
    for (int x : {680, 742}) EXPECT_TRUE(pm::test::Near(open.At(x, 566), 0xFAB74A, 40)) << x;
    // The pause menu's board over the closed curtain, gone again after Escape.
    EXPECT_GT(menu.CountDifferences(open, 300, 200, 500, 400), 20000);
    EXPECT_TRUE(IsCloth(menu.At(60, 300)));
    EXPECT_TRUE(IsCloth(menu.At(740, 300)));
    EXPECT_FALSE(IsCloth(back.At(200, 300)));
    // (Beside the intro's count-down and the cook, which go on meanwhile.)
    EXPECT_LT(back.CountDifferences(open, 400, 380, 500, 500), 1000);
  }
  engine->Shutdown();
  engine->Release();
}

// The dark board of the pause menu and of the exit question.
bool IsBoard(std::uint32_t rgb) {
  const std::uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return r < 80 && g < 90 && b > r + 20;
}

TEST(CGameScreenE2ETest, ThePauseMenuAndTheExitQuestionDrawAboveABusyKitchen) {
  const std::filesystem::path folder = pm::test::MakeTempDir("game_screen_over");
  // Frames of 20 ms: the first order's card open; Escape, the pause menu; Escape; the window
  // closed, the exit question.
  constexpr int kBusy = 720, kMenuKey = 730, kMenu = 850, kBackKey = 860, kClose = 990,
                kQuestion = 1070;
  std::string script = "step 20\nframes " + std::to_string(kQuestion + 2) + "\n";
  script += At(kBusy - 20, "move 790 20") + KeyAt(kMenuKey, 0x1B) + KeyAt(kBackKey, 0x1B);
  script += At(kClose, "close");
  for (int frame : {kBusy, kMenu, kQuestion})
    script += At(frame, "shot " + std::to_string(frame) + ".png");
  const pm::test::ProgramRun run = pm::test::RunProgram(folder, script, "stage1_1");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.Has("Create screen \"confirm_exit_screen\"")) << folder;

  Engine* engine = hgeCreate(ENGINE_VERSION);
  engine->SetStateInt(EngineState::ScreenWidth, 800);
  engine->SetStateInt(EngineState::ScreenHeight, 600);
  ASSERT_TRUE(engine->Initiate());
  {
    const Shot busy(*engine, folder / (std::to_string(kBusy) + ".png"));
    const Shot menu(*engine, folder / (std::to_string(kMenu) + ".png"));
    const Shot question(*engine, folder / (std::to_string(kQuestion) + ".png"));
    ASSERT_TRUE(busy.IsLoaded() && menu.IsLoaded() && question.IsLoaded());
    // Points of the open order card, each under a plain part of the window's board.
    const struct {
      const Shot& shot;
      int x, y;
    } over[] = {{menu, 600, 230}, {menu, 520, 130}, {question, 560, 240}, {question, 580, 215}};
    // One cursor only, under the mouse at the top right: no arrow's dark outline at (0, 0).
    for (const Shot* shot : {&busy, &menu, &question}) {
      int dark = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 12; ++x) dark += (shot->At(x, y) & 0xFFFFFF) < 0x303030;
      EXPECT_EQ(dark, 0);
    }
    for (const auto& point : over) {
      SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
      EXPECT_FALSE(IsBoard(busy.At(point.x, point.y))) << std::hex << busy.At(point.x, point.y);
      EXPECT_TRUE(IsBoard(point.shot.At(point.x, point.y)))
          << std::hex << point.shot.At(point.x, point.y);
    }
  }
  engine->Shutdown();
  engine->Release();
}

}  // namespace

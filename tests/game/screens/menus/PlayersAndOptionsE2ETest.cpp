// The menus end to end on the game's program, headless, in frames of 20 ms, from an empty
// save folder, played as a new user would. The players: "new", "Abc" and Enter; "new",
// "Xyz" and "ok"; the list shows both; "Abc" is removed after a yes. A taken name: told in a
// notice with one button, then another name added. The options: the music
// knob is dragged to the middle and Escape leaves. The settings file then holds Xyz without
// Abc and the music volume 50. Shots of the list, the question and the options, checked at
// a few pixels.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/app/PlayerProfiles.h"
#include "game/app/ProgressSave.h"
#include "tests/game/app/SavedProgress.h"
#include "tests/game/screens/ShotReader.h"
#include "tests/game/screens/menus/MenuScreenTest.h"
#include "tests/support/ReplayShot.h"

namespace {

using namespace pm::test;
using Lines = std::vector<std::string>;

// A pale cream pixel: the list's pad or an unlit check box.
bool IsCream(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return r > 230 && g > 220 && b > 190;
}

// The dark ink of the list's names, or the dark slate of the board.
bool IsDark(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return r + g + b < 240;
}

// The orange knob of a slider.
bool IsKnob(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return r > 200 && g > 120 && g < 200 && b < 90;
}

// How many pixels of the row (y) between x0 and x1 the test takes.
template <class Test>
int CountInRow(const Shot& shot, int y, int x0, int x1, Test test) {
  int count = 0;
  for (int x = x0; x < x1; ++x) count += test(shot.At(x, y));
  return count;
}

class PlayersAndOptionsE2ETest : public GameScreenTest {
 protected:
  void ExpectNoMissingContent() {
    for (const std::string& line : log)
      EXPECT_EQ(line.find("NOT FOUND"), std::string::npos) << line;
  }
};

TEST_F(PlayersAndOptionsE2ETest, TwoPlayersAreMadeAndOneIsRemoved) {
  const std::filesystem::path folder = ShotFolder("menus_players");
  // The list's buttons stand at y = 430 ("new" 225, "ok" 400, "remove" 575), its first row
  // at y = 230; the name field's "ok" at (310, 370).
  const std::string script =
      "frames 330\n" + ClickAt(20, 225, 430) + At(60, "text Abc") + KeyAt(65, kVkEnter) +
      ClickAt(100, 225, 430) + At(140, "text Xyz") + ClickAt(145, 310, 370) +
      At(185, "shot " + (folder / "players.png").string()) + ClickAt(190, 300, 230) +
      ClickAt(200, 575, 430) + At(235, "shot " + (folder / "remove.png").string()) +
      KeyAt(240, kVkEnter) + At(280, "shot " + (folder / "removed.png").string()) +
      ClickAt(285, 400, 430);
  std::filesystem::path settings;
  std::vector<std::wstring> listed, afterRemoval;
  Run("ChangePlayerScreen", kPlayersLayout, script, [&](int frame) {
    if (frame == 1) settings = GF::HGENS::GetGameManager()->GetSavePath(L"Setting");
    if (frame == 185) listed = GetPlayerNames();
    if (frame == 280) afterRemoval = GetPlayerNames();
  });
  EXPECT_EQ(listed, (std::vector<std::wstring>{L"Abc", L"Xyz"}));
  EXPECT_EQ(afterRemoval, std::vector<std::wstring>{L"Xyz"});
  EXPECT_EQ(closed.back(), "ChangePlayerScreen:back");
  ExpectNoMissingContent();

  const ProgressBlock saved = ReadSavedBlock(settings);
  EXPECT_TRUE(saved.Players.contains(L"Xyz"));
  EXPECT_FALSE(saved.Players.contains(L"Abc"));
  EXPECT_EQ(saved.CurrentPlayer, L"Xyz");

  ShotReader shots(folder);
  ASSERT_TRUE(shots.CanRender());
  // Two rows written on the cream pad: ink in the first two rows, none in the last two.
  const auto players = shots.Load("players.png");
  EXPECT_TRUE(IsCream(players->At(530, 290)));
  for (int row : {230, 260}) EXPECT_GT(CountInRow(*players, row, 240, 320, IsDark), 5) << row;
  for (int row : {290, 320}) EXPECT_EQ(CountInRow(*players, row, 240, 320, IsDark), 0) << row;
  // The question is asked over the list.
  const auto remove = shots.Load("remove.png");
  EXPECT_GT(CountInRow(*remove, 300, 250, 550, IsDark), 100);
  // One row left.
  const auto removed = shots.Load("removed.png");
  EXPECT_GT(CountInRow(*removed, 230, 240, 320, IsDark), 5);
  EXPECT_EQ(CountInRow(*removed, 260, 240, 320, IsDark), 0);
}

// A name already taken is only told: the notice has one button, "OK", that brings the name
// entry back, empty, and the other name typed there is added.
TEST_F(PlayersAndOptionsE2ETest, ATakenNameIsToldWithOneButtonAndAnotherIsAdded) {
  const std::filesystem::path folder = ShotFolder("menus_name_taken");
  // "new" at (225, 430); the notice's "OK" at (400, 370), where no Yes or No stands (310 and
  // 490).
  const std::string script =
      "frames 280\n" + ClickAt(20, 225, 430) + At(60, "text Abc") + KeyAt(65, kVkEnter) +
      ClickAt(100, 225, 430) + At(140, "text Abc") + KeyAt(145, kVkEnter) +
      At(185, "shot " + (folder / "notice.png").string()) + ClickAt(190, 400, 370) +
      At(225, "shot " + (folder / "entry.png").string()) + At(230, "text Xyz") +
      KeyAt(235, kVkEnter) + At(270, "shot " + (folder / "players.png").string());
  std::vector<std::wstring> noticed, added;
  std::wstring current;
  std::string mark = "unread";
  Run("ChangePlayerScreen", kPlayersLayout, script, [&](int frame) {
    if (frame == 185) noticed = GetPlayerNames();
    if (frame != 270) return;
    added = GetPlayerNames();
    current = CurrentProfile().Name;
    mark = CurrentProfile().Strings[ProfileString::ArrivalMark];
  });
  EXPECT_EQ(noticed, std::vector<std::wstring>{L"Abc"});
  EXPECT_EQ(added, (std::vector<std::wstring>{L"Abc", L"Xyz"}));
  EXPECT_EQ(current, L"Xyz");
  EXPECT_EQ(mark, "");
  EXPECT_EQ(closed, (Lines{"ChangePlayerScreen:new_player", "new_player_screen:back",
                           "ChangePlayerScreen:new_player", "new_player_screen:error",
                           "message_screen:yes", "new_player_screen:back"}));
  ExpectNoMissingContent();

  ShotReader shots(folder);
  ASSERT_TRUE(shots.CanRender());
  const auto white = [](std::uint32_t rgb) { return IsCream(rgb) && (rgb & 0xFF) > 230; };
  // The notice: its two lines and one blue button with its caption, the slate bare where a
  // Yes and a No would stand.
  const auto notice = shots.Load("notice.png");
  EXPECT_GT(CountInRow(*notice, 238, 260, 540, white), 20);
  EXPECT_GT(CountInRow(*notice, 266, 260, 540, white), 20);
  EXPECT_GT(CountInRow(*notice, 370, 380, 420, white), 4);  // "OK"
  for (int x : {330, 470}) EXPECT_FALSE(IsDark(notice->At(x, 378))) << x;
  for (int x : {250, 310, 490, 550}) EXPECT_TRUE(IsDark(notice->At(x, 378))) << x;
  // The name entry again, its field empty.
  const auto entry = shots.Load("entry.png");
  EXPECT_TRUE(IsCream(entry->At(400, 280)));
  int written = 0;
  for (int row = 268; row < 294; ++row) written += CountInRow(*entry, row, 262, 550, IsDark);
  EXPECT_EQ(written, 0);
  // Both names listed.
  const auto players = shots.Load("players.png");
  for (int row : {230, 260}) EXPECT_GT(CountInRow(*players, row, 240, 320, IsDark), 5) << row;
  EXPECT_EQ(CountInRow(*players, 290, 240, 320, IsDark), 0);
}

TEST_F(PlayersAndOptionsE2ETest, TheMusicKnobIsDraggedToTheMiddle) {
  const std::filesystem::path folder = ShotFolder("menus_options");
  // The music slider's track runs from x = 390 (0) to 630 (100) at y = 200; the sample's
  // music volume is 60, so its knob starts at x = 534.
  std::string script = "frames 80\n" + At(20, "shot " + (folder / "options_before.png").string()) +
                       At(23, "move 534 200") + At(25, "buttondown 1");
  for (int step = 1; step <= 4; ++step)
    script += At(25 + step, "move " + std::to_string(534 - step * 6) + " 200");
  script += At(31, "buttonup 1") + At(40, "shot " + (folder / "options.png").string()) +
            KeyAt(45, kVkEscape);
  std::filesystem::path settings;
  Run("OptionsScreen", kOptionsLayout, script, [&](int frame) {
    if (frame == 1) settings = GF::HGENS::GetGameManager()->GetSavePath(L"Setting");
  });
  EXPECT_EQ(closed, Lines{"OptionsScreen:back"});
  ExpectNoMissingContent();
  const ProgressBlock saved = ReadSavedBlock(settings);
  const auto player = saved.Players.find(saved.CurrentPlayer);
  ASSERT_NE(player, saved.Players.end());
  EXPECT_NEAR(player->second.Floats.at(ProfileFloat::MusicVolume), 50.0f, 1.0f);

  ShotReader shots(folder);
  ASSERT_TRUE(shots.CanRender());
  // The knob has moved from x = 534 to the middle of its track, x = 510.
  const auto before = shots.Load("options_before.png");
  const auto after = shots.Load("options.png");
  EXPECT_TRUE(IsKnob(before->At(534, 200)));
  EXPECT_FALSE(IsKnob(before->At(510, 200)));
  EXPECT_TRUE(IsKnob(after->At(510, 200)));
  EXPECT_FALSE(IsKnob(after->At(534, 200)));
  // The kitchen cursor box is ticked (green), the full-screen box is not.
  EXPECT_FALSE(IsCream(after->At(400, 350)));
  EXPECT_TRUE(IsCream(after->At(394, 294)));
}

// Ticking "Full screen" takes Alt+Enter's road: once the window has settled the mouse is
// measured again, so the cursor stays where the player points and "OK" still closes the box.
TEST_F(PlayersAndOptionsE2ETest, FullScreenFromTheBoxKeepsTheMouseOnTheSpotPointedAt) {
  // The box stands at (394, 294), "OK" at (400, 426).
  const std::string script =
      "frames 90\n" + ClickAt(20, 394, 294) + At(40, "move 400 426") + ClickAt(45, 400, 426);
  bool fullScreen = false;
  int mouseX = 0, mouseY = 0;
  Run("OptionsScreen", kOptionsLayout, script, [&](int frame) {
    if (frame != 42) return;
    Engine* engine = hgeCreate(ENGINE_VERSION);
    fullScreen = !engine->GetStateBool(EngineState::Windowed);
    engine->Release();
    mouseX = GF::HGENS::GetMouse()->x;
    mouseY = GF::HGENS::GetMouse()->y;
  });
  EXPECT_TRUE(fullScreen);
  // Within the pixel the window's scale rounds to (unmeasured, it was 1.28 times off).
  EXPECT_NEAR(mouseX, 400, 1);
  EXPECT_NEAR(mouseY, 426, 1);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].rfind("OptionsScreen:", 0), 0u) << closed[0];
}

}  // namespace

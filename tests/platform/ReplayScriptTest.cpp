/*
 * Exercises ReplayScript::Parse and Load: setting lines, "@frame" events, escapes in text, shot
 * and layout paths resolved against a base folder, "draw" modes, errors naming the bad line, and
 * "after" and "on" sections whose "+" events land relative to the frame OnLog reports. EventsAt
 * gives null for a frame with no events, otherwise that frame's events in script order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/ReplayScript.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(ReplayScriptTest, ReadsSettingsAndEventsByFrame) {
  std::string error;
  // The script mixes a CRLF ending, blank and indented lines and trailing "#" comments; "seed
  // 0x2A" shows hex is read, and two lines at @12 must both land in frame 12.
  const auto script = ReplayScript::Parse(
      "# a comment\n"
      "seed 0x2A\n"
      "step 20\r\n"
      "frames 300 # a comment ends a line\n"
      "time 08:05:09\n"
      "\n"
      "@12 keydown 0x0D\n"
      "  @12 keyup 13   \n"
      "@20 move 400 -3\n"
      "@21 buttondown 1\n"
      "@22 wheel -1\n"
      "@30 text Hi \\s\\b\\t\\r\\e\\\\\\u00e9\\ud83d\xC3\xA9\n"
      "@40 close  # but not a text line\n"
      "@41 text a # b\n"
      "@50 focuslost\n"
      "@51 focusgain\n"
      "@60 shot frame60.png\n"
      "@61 shot /abs/frame.png\n"
      "@62 layout walk_\n",
      "/base/", &error);
  ASSERT_NE(script, nullptr) << error;
  EXPECT_EQ(script->Seed(), 42u);
  // "step 20" reads as milliseconds: 20 gives 0.02 seconds.
  EXPECT_DOUBLE_EQ(script->StepSeconds(), 0.02);
  EXPECT_EQ(script->FrameLimit(), 300u);
  // "time" is hh:mm:ss turned into seconds since midnight: 08:05:09 is 29109.
  EXPECT_EQ(script->StartTimeOfDay(), 8 * 3600 + 5 * 60 + 9);
  EXPECT_EQ(script->EventsAt(11), nullptr);
  const auto* keys = script->EventsAt(12);
  ASSERT_NE(keys, nullptr);
  ASSERT_EQ(keys->size(), 2u);
  EXPECT_EQ((*keys)[0].kind, ReplayEvent::Kind::KeyDown);
  EXPECT_EQ((*keys)[0].a, 0x0D);
  EXPECT_EQ((*keys)[1].kind, ReplayEvent::Kind::KeyUp);
  EXPECT_EQ((*keys)[1].a, 13);
  const auto& move = script->EventsAt(20)->front();
  EXPECT_EQ(move.kind, ReplayEvent::Kind::Move);
  EXPECT_EQ(move.a, 400);
  EXPECT_EQ(move.b, -3);
  EXPECT_EQ(script->EventsAt(22)->front().a, -1);
  EXPECT_EQ(
      script->EventsAt(30)->front().text,
      (std::u16string{u'H', u'i', u' ', u' ', 0x08, 0x09, 0x0D, 0x1B, u'\\', 0xE9, 0xD83D, 0xE9}));
  EXPECT_EQ(script->EventsAt(40)->front().kind, ReplayEvent::Kind::Close);
  // On a text line "#" is part of the text, unlike the comment after "@40 close".
  EXPECT_EQ(script->EventsAt(41)->front().text, u"a # b");
  EXPECT_EQ(script->EventsAt(51)->front().kind, ReplayEvent::Kind::FocusGain);
  // A relative shot path is joined to the base folder, while an absolute one is kept unchanged.
  EXPECT_EQ(script->EventsAt(60)->front().path, "/base/frame60.png");
  EXPECT_EQ(script->EventsAt(61)->front().path, "/abs/frame.png");
  EXPECT_EQ(script->EventsAt(62)->front().kind, ReplayEvent::Kind::Layout);
  EXPECT_EQ(script->EventsAt(62)->front().path, "/base/walk_");
  // A layout carries a resolved path like a shot, but ShotAt still reports no shot for its frame.
  EXPECT_FALSE(script->ShotAt(62)) << "a layout is no shot";
}

TEST(ReplayScriptTest, DefaultsWithoutSettings) {
  std::string error;
  // With no settings the seed is 1, a step is a 60th of a second, 0 means no frame limit, the day
  // starts at noon (43200 seconds) and every frame is drawn.
  const auto script = ReplayScript::Parse("", "", &error);
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->Seed(), 1u);
  EXPECT_NEAR(script->StepSeconds(), 1.0 / 60.0, 1e-12);
  EXPECT_EQ(script->FrameLimit(), 0u);
  EXPECT_EQ(script->StartTimeOfDay(), 12 * 3600);
  EXPECT_TRUE(script->DrawsFrame(1));
}

// "draw shots" leaves the screen undrawn but where a shot is taken, a fired section's shot
// included.
TEST(ReplayScriptTest, DrawShotsDrawsOnlyTheFramesWithAShot) {
  std::string error;
  const auto script = ReplayScript::Parse(
      "draw shots # a long walk\n"
      "@3 move 1 1\n"
      "@4 shot a.png\n"
      "@4 move 2 2\n"
      "after Level\n"
      "+2 shot b.png\n",
      "", &error);
  ASSERT_NE(script, nullptr) << error;
  // The "after Level" section fires at frame 10, so its "+2 shot" falls on frame 12, which then
  // must be drawn like frame 4.
  script->OnLog("Level", 10);
  for (const std::uint32_t frame : {1u, 3u, 5u, 11u, 13u})
    EXPECT_FALSE(script->DrawsFrame(frame)) << frame;
  for (const std::uint32_t frame : {4u, 12u}) EXPECT_TRUE(script->DrawsFrame(frame)) << frame;
  // A later "draw all" overrides an earlier "draw shots".
  const auto all = ReplayScript::Parse("draw shots\ndraw all\n", "", &error);
  ASSERT_NE(all, nullptr) << error;
  EXPECT_TRUE(all->DrawsFrame(1));
}

TEST(ReplayScriptTest, RefusesBadLinesNamingTheLine) {
  const char* const bad[] = {
      "seed x",
      "step 0",
      "step -5",
      "step nan",
      "frames -1",
      "frames 1 2",
      "@0 close",
      "@x close",
      "@1",
      "@1 jump",
      "@1 keydown",
      "@1 keydown 256",
      "@1 keydown 0",
      "@1 keyup 0x",
      "@1 move 1",
      "@1 move 1 y",
      "@1 wheel",
      "@1 text \\q",
      "@1 text end\\",
      "@1 text \\u12",
      "@1 shot",
      "@1 layout",
      "@1 close now",
      "volume 3",
      "@99999999999 close",
      "time 24:00:00",
      "time 12:60:00",
      "time 12:00",
      "time 1:2:3:4",
      "time -1:00:00",
      "time 12:00:00 x",
      "+1 close",
      "after",
      "after # only a comment",
      "on",
      "draw",
      "draw some",
      "draw shots all",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    std::string error;
    EXPECT_EQ(ReplayScript::Parse(std::string("seed 1\n") + line + "\n", "", &error), nullptr);
    EXPECT_EQ(error.rfind("replay script line 2: ", 0), 0u) << error;
  }
  std::string error;
  EXPECT_EQ(ReplayScript::Load("/nonexistent/script.txt", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
  // An empty file would run the program on, deaf to input, until a signal ends it.
  const std::string empty = (pm::test::MakeTempDir("replay") / "empty.txt").string();
  std::ofstream{empty};
  // Load refuses an empty file with this exact message, not an empty script.
  EXPECT_EQ(ReplayScript::Load(empty, &error), nullptr);
  EXPECT_EQ(error, "the replay script \"" + empty + "\" is empty");
}

// A walk waits for the game's own log lines: each section's input comes its frames after the
// line that fires it, and the next section looks only once that input has been played.
TEST(ReplayScriptTest, AfterSectionsFireInTurnOnTheirLogLines) {
  std::string error;
  const auto script = ReplayScript::Parse(
      "@2 keydown 0x41\n"
      "after Create screen \"Map\"  # waits for the map\n"
      "+1 move 10 20\n"
      "+3 buttondown 1\n"
      "after Create screen \"Level\"\n"
      "+2 close\n",
      "", &error);
  ASSERT_NE(script, nullptr) << error;
  // Both "after" sections wait from the start, and the plain "@2" event is not counted among them.
  EXPECT_EQ(script->SectionsWaiting(), 2u);

  // Sections fire in turn, so the Level line is ignored while the Map section waits ahead of it.
  script->OnLog("Create screen \"Level\"", 5);  // not its turn yet
  // Firing at frame 10 puts "+1" at 11 and "+3" at 13.
  script->OnLog("Create screen \"Map\"", 10);
  EXPECT_EQ(script->SectionsWaiting(), 1u);
  ASSERT_NE(script->EventsAt(11), nullptr);
  EXPECT_EQ(script->EventsAt(11)->at(0).kind, ReplayEvent::Kind::Move);
  EXPECT_EQ(script->EventsAt(11)->at(0).b, 20);
  ASSERT_NE(script->EventsAt(13), nullptr);
  EXPECT_EQ(script->EventsAt(13)->at(0).kind, ReplayEvent::Kind::ButtonDown);

  // At frame 12 the Map section's last event, due at 13, is not yet played, so the Level section
  // does not fire yet.
  script->OnLog("Create screen \"Level\"", 12);  // before the section's own input is played
  EXPECT_EQ(script->SectionsWaiting(), 1u);
  // At frame 13 it fires, and a longer line that holds the section's text still counts; "+2" then
  // lands on frame 15.
  script->OnLog("Create screen \"Level\" at last", 13);
  EXPECT_EQ(script->SectionsWaiting(), 0u);
  ASSERT_NE(script->EventsAt(15), nullptr);
  EXPECT_EQ(script->EventsAt(15)->at(0).kind, ReplayEvent::Kind::Close);
  // Section events go to their own frames and leave frame 2 with only its own event.
  EXPECT_EQ(script->EventsAt(2)->size(), 1u);
}

TEST(ReplayScriptTest, OnSectionsFireEveryTimeButYieldToTheWaitingAfter) {
  std::string error;
  const auto script = ReplayScript::Parse(
      "on Create screen \"Result\"\n"
      "+2 keydown 0x0D\n"
      "on Create screen\n"
      "+1 move 1 1\n"
      "after Create screen \"Result\"\n"
      "+1 close\n",
      "", &error);
  ASSERT_NE(script, nullptr) << error;

  // A waiting "after" takes the line ahead of every "on", so neither "on" adds events here.
  script->OnLog("Create screen \"Result\"", 10);  // the "after" takes it
  ASSERT_NE(script->EventsAt(11), nullptr);
  EXPECT_EQ(script->EventsAt(11)->at(0).kind, ReplayEvent::Kind::Close);
  EXPECT_EQ(script->EventsAt(12), nullptr);
  // With the "after" used up, each Result line fires the first "on", putting its keydown two
  // frames later at 22 and 32.
  for (const std::uint32_t frame : {20u, 30u}) script->OnLog("Create screen \"Result\"", frame);
  for (const std::uint32_t frame : {22u, 32u}) {
    ASSERT_NE(script->EventsAt(frame), nullptr) << frame;
    EXPECT_EQ(script->EventsAt(frame)->at(0).kind, ReplayEvent::Kind::KeyDown);
  }
  // The second "on" matches the Result line too, yet only the first matching "on" fires, so frame
  // 21 stays empty.
  EXPECT_EQ(script->EventsAt(21), nullptr);  // only the first "on" that holds the line
  // The Map line matches only the second "on", so its move lands at 41.
  script->OnLog("Create screen \"Map\"", 40);
  ASSERT_NE(script->EventsAt(41), nullptr);
  EXPECT_EQ(script->EventsAt(41)->at(0).kind, ReplayEvent::Kind::Move);
}

}  // namespace

/*
 * Tests the cook CPers on the sample floor's 16 x 16 grid of cells, with steps of 60 ms. The
 * checks cover the path she takes along the distance map, what a blocked or unconnected target
 * does, the timing of steps within a frame, the state animations and how one takes over from
 * another, her scale and place on the floor, hit testing, blinking and sighing when idle, holds,
 * pausing, and a change of dress. MakeCook builds each cook from a grid of blocked cells, and Walk
 * runs frames until she stands idle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/kitchen/cook/CPers.h"
#include "game/kitchen/cook/FloorQuad.h"
#include "tests/game/kitchen/FieldFixture.h"

namespace {

using Cell = GF::TPoint<int>;
using Cells = std::vector<Cell>;
using pm::test::CountPlayerCalls;
using pm::test::PlayerCalls;

// The sample levels' floor: 440 wide at the back (y 260), 640 at the front (y 560).
constexpr FloorQuad kFloor = {
    {180.0f, 260.0f}, {620.0f, 260.0f}, {80.0f, 560.0f}, {720.0f, 560.0f}};

class CPersTest : public pm::test::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    // The cook reads the global KitchenFloor and CookStepTime, so each test sets them; a test that
    // changes them does so for itself only.
    KitchenFloor = kFloor;
    CookStepTime = 60.0f;
  }
  void TearDown() override {
    cook.Reset();
    FieldFixture::TearDown();
  }

  void MakeCook(const Cells& blocked = {}, int dress = 0) {
    // Index a * 16 + b, true where blocked; cell (a, b) is column a across the floor and row b
    // from the back (b 0) to the front (b 16).
    std::vector<bool> grid(256, false);
    for (const Cell& c : blocked) grid[static_cast<std::size_t>(c.x * 16 + c.y)] = true;
    cook = CPers::Create(dress, grid.begin(), grid.end(), scene);
  }
  // Frames of 20 ms until the cook stands idle; the cell she ends on.
  Cell Walk() {
    // At most 2000 frames (40 s), so a cook that never arrives fails the check instead of looping
    // forever.
    for (int frame = 0; frame < 2000 && !cook->IsIdle(); ++frame) {
      cook->Update(20.0f);
      scene->Update(20.0f);
    }
    EXPECT_TRUE(cook->IsIdle());
    return cook->GetCell();
  }

  GF::THolder<CPers> cook;
};

// All 16 cells of row b; `except` leaves out one column, and -1 leaves out none.
Cells Row(int b, int except = -1) {
  Cells cells;
  for (int a = 0; a < 16; ++a)
    if (a != except) cells.push_back({a, b});
  return cells;
}

struct WalkCase {
  const char* what;
  Cells blocked;
  GF::TPoint<float> from;  // the cook's position
  GF::TPoint<float> to;    // as MoveTo takes it
  Cell step;               // the first step; `from` when she arrives at once
  int state;               // while taking it
  bool mirrored;
  Cell end;
};

TEST_F(CPersTest, WalksDownTheDistanceMapTheFirstSmallestLabelAtEachStep) {
  // Worked cases: with (4,5), (5,5) and (6,5) blocked, the free cells (3,5) and (7,5) both lie 2
  // from the target (5,5), and the tie goes to (7,5). With every cell (a, 3) blocked, the fallback
  // (8, 3) is blocked as well, so she stays on (8, 9).
  const WalkCase cases[] = {
      {"a target off the floor is clamped", {}, {8, 9}, {20, -5}, {9, 8}, 6, false, {15, 0}},
      {"a blocked target: the nearest free cell of its column, a tie to the larger a",
       {{4, 5}, {5, 5}, {6, 5}},
       {8, 9},
       {5, 5},
       {7, 8},
       6,
       true,
       {7, 5}},
      {"a blocked column: cell 8 of it, blocked too, so she stays",
       Row(3),
       {8, 9},
       {2, 3},
       {8, 9},
       1,
       false,
       {8, 9}},
      {"an unconnected target: she stays", Row(6), {8, 9}, {8, 2}, {8, 9}, 1, false, {8, 9}},
      {"equal labels: the first in order", {{8, 8}}, {8, 9}, {8, 7}, {7, 8}, 6, true, {8, 7}},
      {"across to the right", {}, {8, 9}, {12, 9}, {9, 9}, 4, false, {12, 9}},
      {"across to the left: mirrored", {}, {8, 9}, {4, 9}, {7, 9}, 4, true, {4, 9}},
      {"back, right of column 8: mirrored", {}, {10, 9}, {10, 4}, {10, 8}, 6, true, {10, 4}},
      {"front, right of column 8", {}, {10, 4}, {10, 9}, {10, 5}, 5, false, {10, 9}},
      {"back, left of column 8", {}, {5, 9}, {5, 4}, {5, 8}, 6, false, {5, 4}},
      {"front, left of column 8: mirrored", {}, {5, 4}, {5, 9}, {5, 5}, 5, true, {5, 9}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new cook for each case, so blocked cells, position and mirroring do not carry over.
    MakeCook(c.blocked);
    cook->PlaceSprite(c.from.x, c.from.y);
    // Cleared so that the counts below see only this move's sounds.
    PlayerCalls().clear();
    cook->MoveTo(c.to.x, c.to.y);
    EXPECT_EQ(CountPlayerCalls("sound:Play action_move 1 0.000000"), 1);
    EXPECT_EQ(cook->GetCell(), c.step);
    EXPECT_EQ(cook->GetState(), c.state);
    EXPECT_EQ(cook->IsMirrored(), c.mirrored);
    EXPECT_EQ(cook->GetAnimation(), cook->GetStateAnimation(c.state));
    EXPECT_EQ(Walk(), c.end);
    EXPECT_EQ(cook->GetState(), CPers::kIdle);
    EXPECT_EQ(CountPlayerCalls("sound:Stop action_move"), 1);
  }
  // Straight steps across show the front walk, as steps toward the front do.
  EXPECT_STREQ(cook->GetStateAnimation(CPers::kStepAcross)->GetName(), "diagonal_down_0");
  EXPECT_STREQ(cook->GetStateAnimation(CPers::kStepFront)->GetName(), "diagonal_down_0");
  EXPECT_STREQ(cook->GetStateAnimation(CPers::kStepBack)->GetName(), "diagonal_up_0");
}

TEST_F(CPersTest, APassageOfDiagonalStepsIsWalked) {
  // The target's only way out is the diagonal step to (7, 8), which is labelled 4 with no
  // label 3 anywhere.
  Cells blocked = Row(8, 7);
  // Row 8 is blocked except (7, 8), row 9 except the target (8, 9), and all of row 10, so the only
  // way in is the diagonal step from (7, 8).
  for (const Cells& more : {Row(9, 8), Row(10)})
    blocked.insert(blocked.end(), more.begin(), more.end());
  MakeCook(blocked);
  cook->PlaceSprite(7.0f, 5.0f);
  cook->MoveTo(8.0f, 9.0f);
  EXPECT_EQ(cook->GetLabel(7, 8), 4);
  EXPECT_EQ(cook->GetLabel(7, 7), 5);
  EXPECT_TRUE(cook->IsWalking());
  EXPECT_EQ(Walk(), (Cell{8, 9}));
}

TEST_F(CPersTest, AFrameLongerThanTheStepEndsItWithoutPlacingTheFigure) {
  MakeCook();
  // From her starting cell (8, 9) the first step goes to (9, 9).
  cook->MoveTo(12.0f, 9.0f);
  ASSERT_EQ(cook->GetCell(), (Cell{9, 9}));
  cook->Update(30.0f);
  // 30 of the 60 ms: halfway from 8 to 9.
  EXPECT_EQ(cook->GetPosition(), (GF::TPoint<float>{8.5f, 9.0f}));
  // 61 ms passes the 60 ms step: the step ends, the next one to (10, 9) begins, and the figure
  // keeps its last position.
  cook->Update(31.0f);  // 61 ms
  EXPECT_EQ(cook->GetCell(), (Cell{10, 9})) << "the next step has begun";
  EXPECT_EQ(cook->GetPosition(), (GF::TPoint<float>{8.5f, 9.0f})) << "not placed";
  cook->Update(15.0f);
  // 15 of 60 ms into the step from 9 to 10: 9 + 15 / 60 = 9.25.
  EXPECT_EQ(cook->GetPosition(), (GF::TPoint<float>{9.25f, 9.0f}));

  // Without a step time she steps at once, never to a position of 0 / 0.
  CookStepTime = 0.0f;
  // A step time of 0 would make the fraction 0 / 0; the step instead ends at once.
  cook->Update(0.0f);
  EXPECT_EQ(cook->GetCell(), (Cell{11, 9}));
  EXPECT_EQ(Walk(), (Cell{12, 9}));
  EXPECT_FALSE(std::isnan(cook->GetPosition().x));
}

TEST_F(CPersTest, TheStateShownNowIsNotRestartedAndANewOneTakesThePlace) {
  MakeCook();
  cook->SetState(CPers::kWork);
  const auto work = cook->GetAnimation();
  const auto idle = cook->GetStateAnimation(CPers::kIdle);
  EXPECT_FALSE(idle->IsShown());
  scene->Update(250.0f);
  const float time = work->GetTime();
  ASSERT_GT(time, 0.0f);
  // Setting the state already shown keeps its animation time.
  cook->SetState(CPers::kWork);
  EXPECT_EQ(work->GetTime(), time);

  work->SetPosition(300.0f, 200.0f);
  work->SetScale(-0.9f, 0.9f);
  // The new animation takes the old position and a scale of size 0.9; the old negative x is not
  // carried over.
  cook->SetState(CPers::kWait);
  const auto wait = cook->GetAnimation();
  EXPECT_EQ(wait->GetPosition(), (GF::TPoint<float>{300.0f, 200.0f}));
  EXPECT_EQ(wait->GetScale(), (GF::TPoint<float>{0.9f, 0.9f}));
  EXPECT_FALSE(work->IsShown());
  EXPECT_TRUE(wait->IsShown());

  // A state without an animation keeps the shown one.
  cook->SetState(2);
  EXPECT_EQ(cook->GetAnimation(), wait);
}

TEST_F(CPersTest, TheFigureStandsOnItsCellLargerInFront) {
  MakeCook();
  // Scale runs linearly over row b, from 0.859375 at the back (b 0) to 1.1 at the front (b 16); at
  // b 8 it is 0.859375 + 0.240625 / 2 = 0.9796875.
  const struct {
    float a, b;
    bool mirrored;
    float scale;
  } cases[] = {
      {8.0f, 16.0f, false, 1.1f}, {8.0f, 0.0f, false, 0.859375f}, {4.0f, 8.0f, true, 0.9796875f}};
  for (const auto& c : cases) {
    if (c.mirrored) {
      cook->PlaceSprite(5.0f, 8.0f);
      // The step to the left mirrors her, and the PlaceSprite below keeps the mirroring, so the x
      // scale is negative.
      cook->MoveTo(4.0f, 8.0f);  // a step to the left
    }
    cook->PlaceSprite(c.a, c.b);
    const auto figure = cook->GetAnimation();
    EXPECT_FLOAT_EQ(figure->GetScale().y, c.scale) << c.b;
    EXPECT_FLOAT_EQ(figure->GetScale().x, c.mirrored ? -c.scale : c.scale) << c.b;
    const GF::TPoint<float> p = FloorCellToPoint(KitchenFloor, c.a, c.b);
    EXPECT_EQ(figure->GetPosition().x, p.x);
    // The figure stands above its floor point by its height / 2.5.
    EXPECT_NEAR(figure->GetPosition().y, p.y - cook->GetSpriteHeight() / 2.5f, 0.01f);
    EXPECT_GT(cook->GetSpriteHeight(), 80.0f * c.scale);
  }
  // A floor not set yet counts as the front.
  KitchenFloor = {};
  // An empty floor quad gives the front's scale of 1.1.
  cook->PlaceSprite(8.0f, 9.0f);
  EXPECT_FLOAT_EQ(cook->GetAnimation()->GetScale().y, 1.1f);
}

TEST_F(CPersTest, SheIsHitOnHerFigureRelativeToHerPosition) {
  MakeCook();
  // Hits are measured from the animation's position: the head reaches 118 above it, and the legs'
  // corner lies 34 right and 113 below.
  cook->GetAnimation()->SetPosition(400.0f, 300.0f);
  EXPECT_TRUE(cook->HitTest({400.0f, 300.0f - 118.0f}));  // the head's top edge
  EXPECT_TRUE(cook->HitTest({434.0f, 413.0f}));           // the legs' corner
  EXPECT_FALSE(cook->HitTest({400.0f, 300.0f - 119.0f}));
  EXPECT_FALSE(cook->HitTest({420.0f, 300.0f - 110.0f})) << "beside the head";
  // A point on a zero-size rectangle counts as inside, so the edges are inclusive.
  EXPECT_TRUE(PointInRectF({1.0f, 2.0f}, {1.0f, 2.0f, 1.0f, 2.0f}));
}

TEST_F(CPersTest, IdleSheBlinksOnceHerIdleHasPlayedAndSighsAfterTheWaitTime) {
  MakeCook();
  // The sigh timing below depends on this 8000 ms wait.
  ASSERT_EQ(CookWaitTime, 8000);
  for (int t = 0; t < 7000; t += 100) {
    cook->Update(100.0f);
    scene->Update(100.0f);
  }
  EXPECT_EQ(cook->GetState(), CPers::kBlink) << "the idle part has played";
  EXPECT_EQ(CountPlayerCalls("sound:Play waiting 1 0.000000"), 0);
  // 7000 + 1001 ms passes the 8000 ms wait, so the waiting sound plays once.
  cook->Update(1001.0f);
  EXPECT_EQ(CountPlayerCalls("sound:Play waiting 1 0.000000"), 1);
}

TEST_F(CPersTest, HiddenSheNeitherMovesNorPausesAndAHoldKeepsHerStill) {
  MakeCook();
  // Hold keeps the given state through updates until she is released: 10 s of updates leave her
  // waiting.
  cook->Hold(CPers::kWait);
  EXPECT_FALSE(cook->IsIdle());
  EXPECT_FALSE(cook->IsWalking());
  cook->Update(10000.0f);
  EXPECT_EQ(cook->GetState(), CPers::kWait);
  cook->SetPaused(true);
  EXPECT_TRUE(cook->IsPaused());
  cook->SetPaused(false);

  // Held hidden, she refuses moves (no move sound) and refuses pausing; OnArrived releases the
  // hold.
  cook->Hold(CPers::kHide);
  EXPECT_FALSE(cook->CanMove());
  PlayerCalls().clear();
  cook->MoveTo(2.0f, 2.0f);
  EXPECT_EQ(CountPlayerCalls("sound:Play action_move 1 0.000000"), 0);
  cook->SetPaused(true);
  EXPECT_FALSE(cook->IsPaused());
  cook->OnArrived();
  EXPECT_TRUE(cook->CanMove());
  EXPECT_TRUE(cook->IsIdle());
}

TEST_F(CPersTest, ANewDressReplacesTheFigureAndADressWithoutAnimationsStillWalks) {
  MakeCook();
  cook->PlaceSprite(4.0f, 12.0f);
  const auto before = cook->GetAnimation();
  const GF::TPoint<float> at = before->GetPosition();
  cook->SetDress(2);
  // The new dress's figure takes the old one's position, and the old one is taken out of the
  // scene.
  cook->CreateStateAnimations();
  EXPECT_STREQ(cook->GetAnimation()->GetName(), "idle_2");
  EXPECT_EQ(cook->GetAnimation()->GetPosition(), at) << "where the old one stood";
  EXPECT_FALSE(before->GetScene()) << "the old figure left the scene";

  // A dress with no animations gives no height and no hit area, yet MoveTo still walks her to the
  // target, even after SetPaused(true).
  MakeCook({}, 99);  // a dress the content does not draw
  EXPECT_FALSE(cook->GetAnimation());
  EXPECT_EQ(cook->GetSpriteHeight(), 0.0f);
  EXPECT_FALSE(cook->HitTest({0.0f, 0.0f}));
  cook->SetPaused(true);
  cook->MoveTo(8.0f, 14.0f);
  EXPECT_EQ(Walk(), (Cell{8, 14}));
}

}  // namespace

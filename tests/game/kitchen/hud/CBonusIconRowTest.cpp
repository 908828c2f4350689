/*
 * Checks CBonusIconRow, which lays icons in slots from a start point and glides them there. Add
 * and Remove restart a re-layout that lasts `duration`, and each Update moves every icon by dt of
 * the time still left. The helper Icon builds a bell frozen on its first frame, so Width and
 * Height read real bounds. The tests read the row's public fields (running, elapsed, duration,
 * icons) and set its layout fields (centred, step, start) before adding icons.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/kitchen/hud/CBonusIconRow.h"
#include "tests/game/kitchen/FieldFixture.h"

namespace {

class CBonusIconRowTest : public pm::test::FieldFixture {
 protected:
  // A bell standing at (x, y).
  GF::IAnimation::AnimationPtr Icon(float x, float y) {
    // Playing "all", pausing, and updating by zero fixes the bell on one frame without advancing
    // time, so its bounding rect is settled before it is measured.
    auto icon = scene->CreateAnimation("levels.ring");
    icon->SetPosition(x, y);
    icon->Play("all", 0, false);
    icon->Pause();
    icon->Update(0.0f);
    return icon;
  }
  static float X(const GF::IAnimation::AnimationPtr& icon) { return icon->GetPosition().x; }
  static float Y(const GF::IAnimation::AnimationPtr& icon) { return icon->GetPosition().y; }
  static float Width(const GF::IAnimation::AnimationPtr& icon) {
    GF::TRect<int> rect;
    icon->GetBoundingRect(rect);
    // The bounds are integer pixels, which is why positions derived from w are compared within
    // 1.0.
    return static_cast<float>(rect.right - rect.left);
  }
  static float Height(const GF::IAnimation::AnimationPtr& icon) {
    GF::TRect<int> rect;
    icon->GetBoundingRect(rect);
    return static_cast<float>(rect.bottom - rect.top);
  }
};

// Each frame covers dt of the time left after it: with 100 ms frames an icon has gone
// (n / 9) of its way after n frames, and stands in its slot from the ninth.
TEST_F(CBonusIconRowTest, IconsGlideIntoARowCentredOnTheStart) {
  CBonusIconRow row;
  const auto a = Icon(400.0f, 300.0f);
  const auto b = Icon(400.0f, 300.0f);
  row.Add(a);
  row.Add(b);
  const float w = Width(a);
  for (int n = 1; n <= 3; ++n) row.Update(100.0f);
  // Two icons centred on (60, 100): slots at x 60 -+ w / 2 (to a pixel: the framework
  // rounds the bounds).
  EXPECT_NEAR(X(a), 400.0f + (60.0f - w / 2.0f - 400.0f) * 3.0f / 9.0f, 1.0f);
  EXPECT_NEAR(Y(b), 300.0f + (100.0f - 300.0f) * 3.0f / 9.0f, 1e-3f);
  for (int n = 4; n <= 9; ++n) row.Update(100.0f);
  EXPECT_NEAR(X(a), 60.0f - w / 2.0f, 1.0f);
  EXPECT_NEAR(X(b), 60.0f + w / 2.0f, 1.0f);
  EXPECT_NEAR(X(b) - X(a), w, 1.0f);
  EXPECT_FLOAT_EQ(Y(a), 100.0f);
  // Nine frames put the icons in their slots, but the re-layout runs on: after the tenth frame
  // elapsed is exactly 1000 ms and running is still true.
  EXPECT_TRUE(row.running);
  row.Update(100.0f);
  EXPECT_TRUE(row.running) << "the re-layout lasts its full 1000 ms";
  // One more millisecond passes the duration, so running drops and elapsed is held at duration
  // rather than 1001.
  row.Update(1.0f);
  EXPECT_FALSE(row.running);
  EXPECT_EQ(row.elapsed, row.duration);
}

TEST_F(CBonusIconRowTest, ARowTooLongToCentreStartsAtTheScreensEdge) {
  CBonusIconRow row;
  std::vector<GF::IAnimation::AnimationPtr> icons;
  for (int n = 0; n < 4; ++n) {
    icons.push_back(Icon(400.0f, 300.0f));
    row.Add(icons.back());
  }
  row.Update(1000.0f);
  const float w = Width(icons[0]);
  // Four icons centred on x 60 would start at 60 - 2w, which is negative once 2w > 60. So the row
  // starts at the screen's edge instead, and slot n stands at w/2 + n·w.
  ASSERT_GT(2.0f * w, 60.0f) << "four icons are wider than twice the start's margin";
  for (int n = 0; n < 4; ++n) EXPECT_NEAR(X(icons[n]), w / 2.0f + n * w, 1.0f) << n;
  GF::TRect<int> first;
  icons[0]->GetBoundingRect(first);
  EXPECT_GE(first.left, 0);
  EXPECT_FLOAT_EQ(Y(icons[0]), 100.0f);
}

TEST_F(CBonusIconRowTest, ARowChangeRestartsAFullGlideFromWhereTheIconsStand) {
  CBonusIconRow row;
  const auto a = Icon(400.0f, 100.0f);
  const auto b = Icon(400.0f, 100.0f);
  row.Add(a);
  row.Add(b);
  const float w = Width(a);
  for (int n = 1; n <= 6; ++n) row.Update(100.0f);
  const float aAt = X(a);
  ASSERT_NEAR(aAt, 400.0f + (60.0f - w / 2.0f - 400.0f) * 6.0f / 9.0f, 1.0f);
  // Removing b leaves a alone, centred on the start at x 60, and resets elapsed to 0 from a's
  // current x, not from 400.
  row.Remove(b);  // a's slot is now 60, and the glide starts again from where a stands
  EXPECT_EQ(row.icons.size(), 1u);
  EXPECT_TRUE(row.running);
  EXPECT_EQ(row.elapsed, 0.0f);
  for (int n = 1; n <= 3; ++n) row.Update(100.0f);
  EXPECT_NEAR(X(a), aAt + (60.0f - aAt) * 3.0f / 9.0f, 1e-3f);
  // Eleven frames since Remove is 1100 ms, past the 1000 ms re-layout, so the glide has ended with
  // a exactly in its slot.
  for (int n = 4; n <= 11; ++n) row.Update(100.0f);
  EXPECT_FALSE(row.running);
  EXPECT_FLOAT_EQ(X(a), 60.0f);
  // Once the glide has stopped, Update no longer pulls a hand-moved icon back to its slot.
  a->SetPosition(0.0f, 0.0f);
  row.Update(20.0f);
  EXPECT_EQ(X(a), 0.0f) << "no glide, nothing moves";
}

TEST_F(CBonusIconRowTest, AnUncentredColumnStacksFromTheStart) {
  CBonusIconRow row;
  // With centring off and a step of (0, 1), icons stack downward from the start. Each icon's
  // centre sits half a height below the heights of the icons before it, so b stands at 200 + h +
  // h/2.
  row.centred = false;
  row.stepX = 0.0f;
  row.stepY = 1.0f;
  row.startX = 700.0f;
  row.startY = 200.0f;
  const auto a = Icon(0.0f, 0.0f);
  const auto b = Icon(0.0f, 0.0f);
  row.Add(a);
  row.Add(b);
  row.Update(1000.0f);
  EXPECT_FLOAT_EQ(X(a), 700.0f);
  const float h = Height(a);
  EXPECT_FLOAT_EQ(Y(a), 200.0f + h / 2.0f);
  EXPECT_FLOAT_EQ(Y(b), 200.0f + h + h / 2.0f);
}

}  // namespace

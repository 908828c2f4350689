/*
 * Checks ShowSpeechBalloon against the fixture's field. The position picks the balloon's
 * animation. The balloon stands at the given point on SpeechBalloonLayer. A text longer than
 * twelve characters breaks at its last blank. An empty text closes the field's current balloon
 * without opening another.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/kitchen/fields/CGameFieldBase.h"
#include "tests/game/kitchen/FieldFixture.h"

namespace {

class ShowSpeechBalloonTest : public pm::test::FieldFixture {};

TEST_F(ShowSpeechBalloonTest, TheBalloonsShapeFollowsWhereItStands) {
  // Each case pins a boundary of the shape choice. Up to x 540 and y 100 gives "balon_2", and
  // (540, 101) already falls back to "balon". From x 541, "balon_3" holds at both y 50 and y 400.
  const struct {
    float x, y;
    const char* name;
  } cases[] = {
      {540.0f, 100.0f, "balon_2"}, {540.0f, 101.0f, "balon"}, {541.0f, 50.0f, "balon_3"},
      {541.0f, 400.0f, "balon_3"}, {120.0f, 300.0f, "balon"},
  };
  for (const auto& c : cases) {
    ShowSpeechBalloon(L"Hi", {c.x, c.y}, *field);
    ASSERT_TRUE(field->Balloon()) << c.x << "," << c.y;
    EXPECT_STREQ(field->Balloon()->GetName(), c.name) << c.x << "," << c.y;
    EXPECT_EQ(field->Balloon()->GetPosition().x, c.x);
    EXPECT_EQ(field->Balloon()->GetPosition().y, c.y);
    EXPECT_EQ(field->Balloon()->GetLayer(), SpeechBalloonLayer);
  }
}

// The expected strings hold a backslash followed by n, two characters, not a newline character.
TEST_F(ShowSpeechBalloonTest, ALongTextPutsItsLastWordOnASecondLine) {
  const struct {
    const wchar_t* text;
    const wchar_t* shown;
  } cases[] = {
      {L"ab cd efghij", L"ab cd efghij"},      // 12 characters: never broken
      {L"ab cd efghijk", L"ab cd\\nefghijk"},  // 13: the last blank breaks
      {L"abcdefghijklm", L"abcdefghijklm"},    // no blank
      {L"abcdefghijkl ", L"abcdefghijkl "},    // only a final blank
      {L"one two three four", L"one two three\\nfour"},
  };
  for (const auto& c : cases) {
    ShowSpeechBalloon(c.text, {300.0f, 300.0f}, *field);
    ASSERT_TRUE(field->Balloon());
    const std::wstring* shown = field->Balloon()->GetText("_text");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(*shown, c.shown);
  }
}

TEST_F(ShowSpeechBalloonTest, AnEmptyTextClosesTheBalloonAndOpensNone) {
  ShowSpeechBalloon(L"Hello", {300.0f, 300.0f}, *field);
  const auto first = field->Balloon();
  ASSERT_TRUE(first);
  ShowSpeechBalloon(L"", {300.0f, 300.0f}, *field);
  EXPECT_FALSE(field->Balloon());
  // After 300 ms the closed balloon has played out, left the scene, and left no animation behind.
  Run(300.0f);  // the old one hides and leaves
  EXPECT_TRUE(scene->GetAnimations().empty());
  EXPECT_FALSE(first->GetScene());
}

}  // namespace

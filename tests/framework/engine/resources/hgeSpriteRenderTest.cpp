/*
 * Tests hgeSprite's quad geometry inside a live RenderSession, which SetUp requires to have
 * initiated. Positions and Coords flatten the four vertices into x0, y0 .. x3, y3 arrays so that
 * whole quads compare at once. The expected tables show the vertex order: top-left, top-right,
 * bottom-right, bottom-left. The cases cover default texture coordinates, flips, normalisation to
 * the texture's size, corner positions from the hot spot, rotation and scale, per-corner colour
 * and z, and an actual draw through CHGESprite.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "framework/core/THolder.h"
#include "framework/engine/resources/CHGESprite.h"
#include "framework/engine/resources/hgeSprite.h"
#include "tests/support/RenderSession.h"

namespace {

using Corners = std::array<float, 8>;  // x0, y0 .. x3, y3
using TexCoords = std::array<float, 8>;

Corners Positions(const hgeSprite& s) {
  Corners c{};
  // The comma operator sets both coordinates of a vertex in one statement.
  for (int i = 0; i < 4; ++i) c[2 * i] = s.quad.v[i].x, c[2 * i + 1] = s.quad.v[i].y;
  return c;
}

TexCoords Coords(const hgeSprite& s) {
  TexCoords c{};
  for (int i = 0; i < 4; ++i) c[2 * i] = s.quad.v[i].tx, c[2 * i + 1] = s.quad.v[i].ty;
  return c;
}

void ExpectNear(const Corners& actual, const Corners& expected, const char* what) {
  for (int i = 0; i < 8; ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " [" << i << "]";
}

class hgeSpriteRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.IsInitiated()); }
  pm::test::RenderSession session;
};

TEST_F(hgeSpriteRenderTest, ConstructionDefaults) {
  // The rectangle is x 10, y 20, 30 wide and 40 high, so the corners run from (10, 20) to (40,
  // 60).
  hgeSprite s(0, 10, 20, 30, 40);  // no texture: coordinates are the pixel rectangle
  EXPECT_EQ(s.texWidth, 1.0f);
  EXPECT_EQ(Coords(s), (TexCoords{10, 20, 40, 20, 40, 60, 10, 60}));
  EXPECT_EQ(s.GetBlendMode(), BLEND_DEFAULT);
  for (const EngineVertex& v : s.quad.v) {
    EXPECT_EQ(v.z, 0.5f);
    EXPECT_EQ(v.col, 0xFFFFFFFFu);
  }
  const hgeSprite copy(s);
  EXPECT_EQ(Coords(copy), Coords(s));
  EXPECT_EQ(copy.width, 30.0f);
}

TEST_F(hgeSpriteRenderTest, FlipsExchangeTextureCoordinates) {
  struct Case {
    bool h, v;
    TexCoords expected;
  } cases[] = {
      {false, false, {10, 20, 40, 20, 40, 60, 10, 60}},
      {true, false, {40, 20, 10, 20, 10, 60, 40, 60}},
      {false, true, {10, 60, 40, 60, 40, 20, 10, 20}},
      {true, true, {40, 60, 10, 60, 10, 20, 40, 20}},
  };
  for (const Case& c : cases) {
    hgeSprite s(0, 10, 20, 30, 40);
    s.SetFlip(c.h, c.v);
    EXPECT_EQ(Coords(s), c.expected) << c.h << c.v;
    // SetFlip sets the state rather than toggling it, so repeating the same flags leaves the
    // coordinates as they are.
    s.SetFlip(c.h, c.v);  // asking again changes nothing
    EXPECT_EQ(Coords(s), c.expected);
    s.SetFlip(false, false);
    EXPECT_EQ(Coords(s), cases[0].expected);
  }

  hgeSprite s(0, 10, 20, 30, 40);
  s.SetFlip(true, false);
  s.SetTextureRect(0, 0, 5, 6);  // keeps the flip
  // With the horizontal flip kept, the new rectangle 0..5 by 0..6 has its x values swapped: 5, 0,
  // 0, 5.
  EXPECT_EQ(Coords(s), (TexCoords{5, 0, 0, 0, 0, 6, 5, 6}));
  bool h = false, v = true;
  s.GetFlip(&h, &v);
  EXPECT_TRUE(h);
  EXPECT_FALSE(v);
}

TEST_F(hgeSpriteRenderTest, TextureRectanglesAreNormalised) {
  const EngineTexture big = session.engine().TextureCreate(64, 32);
  const EngineTexture small = session.engine().TextureCreate(16, 16);
  ASSERT_NE(big, 0u);
  hgeSprite s(big, 16, 8, 32, 16);
  // Pixels are divided by the 64 x 32 size: 16/64 = 0.25, 48/64 = 0.75, 8/32 = 0.25, 24/32 = 0.75.
  EXPECT_EQ(Coords(s), (TexCoords{0.25f, 0.25f, 0.75f, 0.25f, 0.75f, 0.75f, 0.25f, 0.75f}));

  // A new texture of another size keeps the pixel rectangle, flips included.
  s.SetFlip(false, true);
  s.SetTexture(small);
  EXPECT_EQ(s.GetTexture(), small);
  // The same pixel rectangle over 16 x 16 gives x 16/16 = 1 to 48/16 = 3 and y 0.5 to 1.5. The
  // vertical flip puts 1.5 on the top corners.
  EXPECT_EQ(Coords(s), (TexCoords{1, 1.5f, 3, 1.5f, 3, 0.5f, 1, 0.5f}));
  s.SetTexture(0);
  // With texture 0 the coordinates go back to plain pixels, 16..48 by 8..24, still flipped
  // vertically.
  EXPECT_EQ(Coords(s), (TexCoords{16, 24, 48, 24, 48, 8, 16, 8}));
  session.engine().TextureFree(big);
  session.engine().TextureFree(small);
}

TEST_F(hgeSpriteRenderTest, RenderCorners) {
  constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
  hgeSprite s(0, 0, 0, 20, 10);
  // The hot spot is the point placed at the render position. For "plain", the top-left corner is
  // 100 - 5 = 95, 50 - 2 = 48.
  s.SetHotSpot(5, 2);
  struct Case {
    const char* what;
    float x, y, rot, hs, vs;
    Corners expected;
  } cases[] = {
      {"plain", 100, 50, 0, 1, 1, {95, 48, 115, 48, 115, 58, 95, 58}},
      {"vscale 0 takes hscale", 100, 50, 0, 2, 0, {90, 46, 130, 46, 130, 66, 90, 66}},
      {"scaled apart", 0, 0, 0, 2, 3, {-10, -6, 30, -6, 30, 24, -10, 24}},
      {"quarter turn", 100, 50, kHalfPi, 1, 1, {102, 45, 102, 65, 92, 65, 92, 45}},
  };
  // In "vscale 0 takes hscale", both scales become 2: the hot spot goes to (10, 4), so the corners
  // start at 90, 46. In "quarter turn", corner (-5, -2) rotates to (2, -5), which gives 102, 45.
  for (const Case& c : cases) {
    s.RenderEx(c.x, c.y, c.rot, c.hs, c.vs);
    ExpectNear(Positions(s), c.expected, c.what);
  }
  s.Render(100, 50);
  ExpectNear(Positions(s), cases[0].expected, "Render");
  s.RenderStretch(1, 2, 3, 4);
  ExpectNear(Positions(s), {1, 2, 3, 2, 3, 4, 1, 4}, "RenderStretch");
  s.Render4V(1, 2, 3, 4, 5, 6, 7, 8);
  ExpectNear(Positions(s), {1, 2, 3, 4, 5, 6, 7, 8}, "Render4V");

  hgeBounds b;
  s.GetBoundingBoxEx(100, 50, kHalfPi, 1, 1, &b);
  EXPECT_NEAR(b.x1, 92, 1e-4f);
  EXPECT_NEAR(b.y1, 45, 1e-4f);
  EXPECT_NEAR(b.x2, 102, 1e-4f);
  EXPECT_NEAR(b.y2, 65, 1e-4f);
  // Unlike RenderEx, a vertical scale of 0 here flattens the box to y 0.
  s.GetBoundingBoxEx(0, 0, 0, 2, 0, &b);  // here a vertical scale of 0 stays 0
  EXPECT_EQ(b.y1, 0);
  EXPECT_EQ(b.y2, 0);
}

TEST_F(hgeSpriteRenderTest, ColourAndZByCorner) {
  hgeSprite s(0, 0, 0, 1, 1);
  s.SetColor(0x11223344);
  s.SetColor(0xFF0000FF, 2);
  // Index -1 sets all four corners. The later SetZ(0.75f, 3) then overrides corner 3 only.
  s.SetZ(0.25f, -1);
  s.SetZ(0.75f, 3);
  s.SetColor(0xDEADBEEF, 4);  // no such corner
  const std::uint32_t colours[4] = {0x11223344, 0x11223344, 0xFF0000FF, 0x11223344};
  const float zs[4] = {0.25f, 0.25f, 0.25f, 0.75f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.GetColor(i), colours[i]);
    EXPECT_EQ(s.GetZ(i), zs[i]);
  }
}

// The texels are ARGB, so 0xFFFF0000 is red. The sprite takes the top half, red on the left and
// green on the right, and stretches it to 8 x 8.
TEST_F(hgeSpriteRenderTest, DrawsItsTextureRectangleFlipped) {
  // Quadrants of a 4 x 4 texture: red, green / blue, white.
  std::vector<std::uint32_t> texels(16);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      texels[y * 4 + x] =
          y < 2 ? (x < 2 ? 0xFFFF0000 : 0xFF00FF00) : (x < 2 ? 0xFF0000FF : 0xFFFFFFFF);
  const EngineTexture tex = session.MakeTexture(4, 4, texels);
  GF::THolder<GF::HGENS::CHGESprite> sprite(
      new GF::HGENS::CHGESprite(tex, 0, 0, 4, 2));  // top half
  sprite->SetFlip(true, false);
  // Draw returns the 8 x 8 target row by row, so px[2 * 8 + 1] is row 2, column 1.
  const auto px = session.Draw(8, 8, [&] { sprite->RenderStretch(0, 0, 8, 8); });
  ASSERT_EQ(px.size(), 64u);
  // Sampled away from the texel edges the filter blends across.
  EXPECT_EQ(px[2 * 8 + 1], 0xFF00FF00u);  // flipped: green on the left
  EXPECT_EQ(px[2 * 8 + 6], 0xFFFF0000u);
  session.engine().TextureFree(tex);
}

}  // namespace

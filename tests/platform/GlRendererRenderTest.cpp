// The OpenGL renderer itself on the real backend (headless: Mesa's llvmpipe under SDL's
// offscreen driver): how draws batch and queue, the logical screen, and image loading. The
// drawing operations are tested through the engine in EngineDrawingRenderTest.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/GlRenderer.h"
#include "tests/platform/DrawFixtures.h"
#include "tests/platform/HugePng.h"
#include "tests/support/KeepDriversLoaded.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kW = 64;
constexpr int kH = 48;

using pm::test::GlError;
using pm::test::Quad;

class GlRendererRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    GlRenderer::PrepareWindow();
    window_ = SDL_CreateWindow("render test", 0, 0, kW, kH,
                               SDL_WINDOW_HIDDEN | GlRenderer::WindowFlags());
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    ResourceAccess files;
    files.load = [](const char* name, std::uint32_t* size) -> void* {
      std::ifstream in(name, std::ios::binary);
      if (!in) return nullptr;
      std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
      // Like the engine's packs, an empty file comes back as a buffer of no bytes.
      void* data = std::malloc(bytes.size() + 1);
      if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
      *size = static_cast<std::uint32_t>(bytes.size());
      return data;
    };
    files.free = std::free;
    renderer_ = new GlRenderer(files, [](const std::string& line) { log_.push_back(line); });
    ASSERT_TRUE(renderer_->Init(window_, kW, kH)) << renderer_->ErrorMessage();
    pm::test::KeepDriversLoaded();
  }

  static void TearDownTestSuite() {
    delete renderer_;
    renderer_ = nullptr;
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void TearDown() override {
    Screen();  // makes the renderer's GL context current
    EXPECT_EQ(GlError(), 0u) << "the renderer misused OpenGL";
  }

  GlRenderer& r() { return *renderer_; }

  std::vector<std::uint32_t> Screen() {
    std::vector<std::uint32_t> pixels(kW * kH);
    EXPECT_TRUE(r().ReadScreenPixels(pixels.data()));
    return pixels;
  }
  static std::uint32_t At(const std::vector<std::uint32_t>& p, int x, int y) {
    return p[y * kW + x];
  }

  // A texture of one colour, or of columns of the given colours.
  EngineTexture Solid(int w, int h, std::vector<std::uint32_t> columns) {
    EngineTexture t = r().TextureCreate(w, h);
    std::uint32_t* p = r().TextureLock(t, false);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) p[y * w + x] = columns[x * columns.size() / w];
    }
    r().TextureUnlock(t);
    return t;
  }

  static SDL_Window* window_;
  static GlRenderer* renderer_;
  static std::vector<std::string> log_;
};

SDL_Window* GlRendererRenderTest::window_ = nullptr;
GlRenderer* GlRendererRenderTest::renderer_ = nullptr;
std::vector<std::string> GlRendererRenderTest::log_;
TEST_F(GlRendererRenderTest, ATextureFreedAfterItsDrawStillShowsInThatDraw) {
  ASSERT_TRUE(r().BeginScene());
  r().Clear(0xFF000000);
  const EngineTexture tex = Solid(2, 2, {0xFF00FFFF});
  const EngineQuad q = Quad(0, 0, 4, 4, tex);
  r().RenderQuad(&q);
  r().TextureFree(tex);
  const EngineTexture other = Solid(2, 2, {0xFFFF00FF});  // may reuse the GL name
  const EngineQuad next = Quad(4, 0, 8, 4, other);
  r().RenderQuad(&next);
  r().EndScene();
  const auto p = Screen();
  EXPECT_EQ(At(p, 1, 1), 0xFF00FFFFu);
  EXPECT_EQ(At(p, 5, 1), 0xFFFF00FFu);
  r().TextureFree(other);
  EXPECT_EQ(r().TextureGetWidth(tex), 0);  // a freed handle is stale
}

TEST_F(GlRendererRenderTest, BatchesMergeQuadsAndFlushOnStateChanges) {
  const EngineTexture tex = Solid(2, 2, {0xFFFFFFFF});
  ASSERT_TRUE(r().BeginScene());
  r().ResetStats();
  for (int i = 0; i < 100; ++i) {
    const EngineQuad q = Quad(i % 60, 0, i % 60 + 2, 2, tex);
    r().RenderQuad(&q);
  }
  r().Flush();
  EXPECT_EQ(r().Stats().drawCalls, 1u);
  EXPECT_EQ(r().Stats().primitives, 100u);

  const EngineQuad a = Quad(0, 0, 2, 2, tex, 0xFFFFFFFF, 2);
  const EngineQuad b = Quad(0, 0, 2, 2, tex, 0xFFFFFFFF, 0);
  r().RenderQuad(&a);
  r().RenderQuad(&b);
  r().RenderLine(0, 0, 0, 0);  // a line ends the batch of quads before it
  int capacity = 0;
  r().StartBatch(EngineBatch::Quads, 0, 0, &capacity);  // so does a new batch
  r().FinishBatch(0);
  r().Flush();
  EXPECT_EQ(r().Stats().drawCalls, 4u);
  r().EndScene();
  r().TextureFree(tex);
}

// Effects of one texture drawn one after the other (particle systems, meshes) share a draw;
// another texture between them that reaches the next, or more vertices than one draw takes,
// starts another. No vertex is lost on the way.
TEST_F(GlRendererRenderTest, BatchesOfOneTextureInARowJoinInOneDraw) {
  const EngineTexture white = Solid(2, 2, {0xFFFFFFFF});
  const EngineTexture grey = Solid(2, 2, {0xFF808080});
  ASSERT_TRUE(r().BeginScene());
  r().Clear(0xFF000000);
  r().ResetStats();
  int capacity = 0;
  // Three systems of one point each in a row, then a wider one of another texture that
  // reaches the next, then the first texture again.
  for (int i = 0; i < 5; ++i) {
    EngineVertex* v =
        r().StartBatch(EngineBatch::PointSprites, i == 3 ? grey : white, BLEND_DEFAULT, &capacity);
    ASSERT_NE(v, nullptr);
    v[0] = {4.0f + 8.0f * i, 4.0f, 0.5f, 0xFFFF0000, i == 3 ? 14.0f : 4.0f, 0};
    r().FinishBatch(1);
  }
  r().Flush();
  EXPECT_EQ(r().Stats().drawCalls, 3u);
  // Two batches of quads whose sum overflows one draw: the last quad of the second shows.
  for (int count : {capacity - 10, 20}) {
    EngineVertex* v = r().StartBatch(EngineBatch::Quads, white, BLEND_DEFAULT, &capacity);
    ASSERT_NE(v, nullptr);
    for (int q = 0; q < count; ++q) {
      const float x = q + 1 == count ? 40.0f : 0.0f;
      const EngineQuad quad = Quad(x, 40, x + 2, 42, white, 0xFF00FF00);
      std::memcpy(v + 4 * q, quad.v, sizeof quad.v);
    }
    r().FinishBatch(count);
  }
  r().Flush();
  EXPECT_EQ(r().Stats().drawCalls, 5u);
  r().EndScene();
  const auto p = Screen();
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(At(p, 4 + 8 * i, 4), i == 3 ? 0xFF800000u : 0xFFFF0000u) << i;
  EXPECT_EQ(At(p, 41, 41), 0xFF00FF00u);
  r().TextureFree(white);
  r().TextureFree(grey);
}

// A quad of the texture drawn a few batches before joins that batch when no quad between
// them comes near it, so a screen whose sprites take turns between two textures draws in
// two calls; a quad between that it overlaps keeps it after, and on top.
TEST_F(GlRendererRenderTest, DrawsJoinEarlierOnesOfTheirTextureWhenNothingBetweenMeetsThem) {
  const EngineTexture red = Solid(2, 2, {0xFFFF0000});
  const EngineTexture green = Solid(2, 2, {0xFF00FF00});
  ASSERT_TRUE(r().BeginScene());
  r().Clear(0xFF000000);
  r().ResetStats();
  // Apart, taking turns: two draws.
  for (int i = 0; i < 6; ++i) {
    const EngineQuad q = Quad(i * 8, 0, i * 8 + 4, 4, i % 2 ? green : red);
    r().RenderQuad(&q);
  }
  r().Flush();
  EXPECT_EQ(r().Stats().drawCalls, 2u);
  // Red over a green it overlaps, then red and green apart again: red can't join the first
  // red past the green under it.
  const EngineQuad under = Quad(0, 8, 8, 16, green);
  const EngineQuad over = Quad(4, 8, 12, 16, red);
  const EngineQuad apart = Quad(40, 8, 44, 16, green);
  for (const EngineQuad* q : {&under, &over, &apart}) r().RenderQuad(q);
  r().EndScene();
  EXPECT_EQ(r().Stats().drawCalls, 2u + 2u);
  EXPECT_EQ(r().Stats().primitives, 9u);
  const auto p = Screen();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(At(p, i * 8 + 2, 2), i % 2 ? 0xFF00FF00u : 0xFFFF0000u);
  EXPECT_EQ(At(p, 2, 12), 0xFF00FF00u);
  EXPECT_EQ(At(p, 6, 12), 0xFFFF0000u);
  EXPECT_EQ(At(p, 42, 12), 0xFF00FF00u);
  r().TextureFree(red);
  r().TextureFree(green);
}

// Counted pixels are those the draws wrote: two overlapping quads count both, a quad off the
// screen none.
TEST_F(GlRendererRenderTest, CountedPixelsAreThoseTheDrawsWrote) {
  ASSERT_TRUE(r().BeginScene());
  r().CountPixels(true);
  r().ResetStats();
  const EngineQuad a = Quad(0, 0, 8, 8, 0, 0xFFFF0000);
  const EngineQuad b = Quad(4, 4, 12, 8, 0, 0xFF00FF00);
  const EngineQuad off = Quad(-20, -20, -10, -10, 0, 0xFF0000FF);
  for (const EngineQuad* q : {&a, &b, &off}) r().RenderQuad(q);
  r().Flush();
  EXPECT_EQ(r().Stats().pixels, 64u + 32u);
  r().CountPixels(false);
  r().RenderQuad(&a);
  r().EndScene();
  EXPECT_EQ(r().Stats().pixels, 96u);
}

// A scene clears a clipping it may never have set, and the screen sets its transform at
// every frame's start: repeating the state in force must not cut the batch.
TEST_F(GlRendererRenderTest, TheSameClippingOrTransformAgainKeepsTheBatchOpen) {
  const EngineQuad green = Quad(0, 0, 8, 8, 0, 0xFF00FF00);
  const EngineQuad red = Quad(0, 0, 8, 8, 0, 0xFFFF0000);
  ASSERT_TRUE(r().BeginScene());
  r().Clear(0xFF000000);
  r().ResetStats();
  r().SetClipping(0, 0, 0, 0);
  r().SetTransform(0, 0, 0, 0, 0, 1, 1);  // both as the scene began
  r().RenderQuad(&green);
  r().SetClipping(0, 0, 4, 4);  // a change: the green quad goes out first
  r().RenderQuad(&red);
  r().SetClipping(0, 0, 4, 4);  // the same again
  r().SetTransform(0, 0, 0, 0, 0, 1, 1);
  r().RenderQuad(&red);
  r().EndScene();
  EXPECT_EQ(r().Stats().uploads, 2u);
  EXPECT_EQ(r().Stats().drawCalls, 2u);
  const auto p = Screen();
  EXPECT_EQ(At(p, 1, 1), 0xFFFF0000u);
  EXPECT_EQ(At(p, 6, 6), 0xFF00FF00u);  // the clipping still holds after its repeat
}

TEST_F(GlRendererRenderTest, QueuedDrawsKeepTheirOrderPastAFullQueue) {
  const EngineTexture red = Solid(2, 2, {0xFFFF0000});
  const EngineTexture green = Solid(2, 2, {0xFF00FF00});
  ASSERT_TRUE(r().BeginScene());
  r().Clear(0xFF000000);
  // More quads than one upload holds, textures alternating: the last drawn covers.
  for (int i = 0; i < 20001; ++i) {
    const EngineQuad q = Quad(0, 0, 8, 8, i % 2 ? green : red);
    r().RenderQuad(&q);
  }
  const EngineQuad over = Quad(4, 4, 8, 8, green, 0xFFFFFFFF, 0);  // added on top
  r().RenderQuad(&over);
  r().EndScene();
  const auto p = Screen();
  EXPECT_EQ(At(p, 1, 1), 0xFFFF0000u);  // quad 20000 is red
  EXPECT_EQ(At(p, 5, 5) & 0xFFFFFF, 0xFFFF00u);
  r().TextureFree(red);
  r().TextureFree(green);
}

TEST_F(GlRendererRenderTest, SixteenTexturesShareABatchWhenTheDriverTakesThem) {
  // The hardware setting, forced here on the software rasteriser.
  SDL_Window* window =
      SDL_CreateWindow("slots", 0, 0, kW, kH, SDL_WINDOW_HIDDEN | GlRenderer::WindowFlags());
  ASSERT_NE(window, nullptr);
  {
    GlRenderer wide{ResourceAccess{}};
    ASSERT_TRUE(wide.Init(window, kW, kH, 16)) << wide.ErrorMessage();
    std::vector<EngineTexture> textures;
    for (int i = 0; i < 17; ++i) {
      const EngineTexture t = wide.TextureCreate(2, 2);
      std::uint32_t* p = wide.TextureLock(t, false);
      std::fill(p, p + 4, 0xFF000000u | static_cast<std::uint32_t>(i * 15) << 16 | (255 - i));
      wide.TextureUnlock(t);
      textures.push_back(t);
    }
    ASSERT_TRUE(wide.BeginScene());
    wide.Clear(0xFF000000);
    wide.ResetStats();
    for (int i = 0; i < 17; ++i) {
      const EngineQuad q = Quad(i * 3, 0, i * 3 + 3, 8, textures[i]);
      wide.RenderQuad(&q);
    }
    const EngineQuad added = Quad(0, 10, 8, 18, textures[3], 0xFF00FF00, 3);
    wide.RenderQuad(&added);
    wide.EndScene();
    EXPECT_EQ(wide.Stats().drawCalls, 3u);  // 16 textures, the 17th, the other colour mode
    std::vector<std::uint32_t> p(kW * kH);
    ASSERT_TRUE(wide.ReadScreenPixels(p.data()));
    for (int i = 0; i < 17; ++i) {
      EXPECT_EQ(p[4 * kW + i * 3 + 1],
                0xFF000000u | static_cast<std::uint32_t>(i * 15) << 16 | (255 - i))
          << "texture " << i;
    }
    EXPECT_EQ(p[12 * kW + 4], 0xFF2DFFFCu);  // texture 3 with green added
    for (EngineTexture t : textures) wide.TextureFree(t);
  }
  SDL_DestroyWindow(window);
}

TEST_F(GlRendererRenderTest, ScreenKeepsItsPictureAcrossFramesAndTextureZeroIsWhite) {
  ASSERT_TRUE(r().BeginScene());
  r().Clear(0xFF000000);
  const EngineQuad q = Quad(0, 0, 4, 4, 0, 0xFF808080);
  r().RenderQuad(&q);
  r().EndScene();
  ASSERT_TRUE(r().BeginScene());
  EXPECT_FALSE(r().BeginScene());  // one scene at a time
  r().EndScene();
  EXPECT_EQ(At(Screen(), 1, 1), 0xFF808080u);
}

TEST_F(GlRendererRenderTest, ADiscardedScreenKeepsItsPictureWhileTargetsStillDraw) {
  ASSERT_TRUE(r().BeginScene());
  r().Clear(0xFF000000);
  r().EndScene();
  const EngineTarget target = r().TargetCreate(8, 8);
  r().DrawScreen(false);
  ASSERT_TRUE(r().BeginScene(target));
  r().Clear(0xFF0000FF);
  r().EndScene();
  ASSERT_TRUE(r().BeginScene());
  r().Clear(0xFFFFFFFF);
  const EngineQuad q = Quad(0, 0, 4, 4, 0, 0xFF808080);
  r().RenderQuad(&q);
  r().EndScene();
  r().DrawScreen(true);
  const std::vector<std::uint32_t> screen = Screen();
  EXPECT_EQ(At(screen, 1, 1), 0xFF000000u);
  EXPECT_EQ(At(screen, 10, 10), 0xFF000000u);
  std::vector<std::uint32_t> drawn(8 * 8);
  ASSERT_TRUE(r().TargetReadPixels(target, drawn.data()));
  EXPECT_EQ(drawn[0], 0xFF0000FFu);
  r().TargetFree(target);
}

// A screen that need not be kept, shown pixel for pixel, is drawn straight into the window:
// the same picture as through the off-screen copy, read inside its scene, and none after it.
// A scaled window still goes through the copy.
TEST_F(GlRendererRenderTest, AnUnkeptScreenDrawsStraightIntoTheWindowWithTheSamePicture) {
  const EngineTexture columns = Solid(8, 8, {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0xFFFFFFFF});
  auto drawScene = [&] {
    EXPECT_TRUE(r().BeginScene());
    r().Clear(0xFF203040);
    const EngineQuad plain = Quad(2, 3, 20, 17, columns);
    r().RenderQuad(&plain);
    const EngineQuad between = Quad(20.5f, 6.5f, 33.5f, 27.5f, columns, 0xC0FFFFFF, 0);
    r().RenderQuad(&between);
    r().SetClipping(30, 20, 20, 12);
    r().SetTransform(40, 30, 0, 0, 0.5f, 1.5f, 1.5f);
    const EngineQuad turned = Quad(30, 22, 50, 40, columns);
    r().RenderQuad(&turned);
    r().SetTransform();
    r().SetClipping();
    r().SetCullMode(EngineCull::Clockwise);
    const EngineQuad culled = Quad(0, 30, 16, 46, 0, 0xFFFF00FF);  // clockwise on the screen
    const EngineQuad kept = Quad(16, 46, 32, 30, 0, 0xFF00FFFF);
    r().RenderQuad(&kept);
    r().RenderQuad(&culled);
    r().SetCullMode(EngineCull::None);
    std::vector<std::uint32_t> pixels(kW * kH);
    EXPECT_TRUE(r().ReadScreenPixels(pixels.data()));
    r().EndScene();
    // The colours: a window need not keep alpha.
    for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
  };
  const std::vector<std::uint32_t> copied = drawScene();
  r().KeepScreen(false);
  const std::vector<std::uint32_t> direct = drawScene();
  std::vector<std::uint32_t> after(kW * kH);
  EXPECT_FALSE(r().ReadScreenPixels(after.data()));
  r().SetViewport(0, 0, kW / 2, kH / 2);
  EXPECT_EQ(drawScene(), copied);
  EXPECT_TRUE(r().ReadScreenPixels(after.data()));
  r().SetViewport(0, 0, kW, kH);
  r().KeepScreen(true);
  r().TextureFree(columns);
  EXPECT_EQ(direct, copied);
  EXPECT_EQ(At(copied, 8, 38), 0x203040u);
  EXPECT_EQ(At(copied, 24, 38), 0x00FFFFu);
  EXPECT_NE(At(copied, 26, 6), 0x203040u) << "the row under a half-pixel edge is drawn";
}

// Both blend modes scale the source by its alpha: a quad or triple whose vertices are all
// at alpha 0 changes no pixel and is not drawn at all.
TEST_F(GlRendererRenderTest, QuadsAndTriplesAtAlphaZeroAreNotDrawn) {
  ASSERT_TRUE(r().BeginScene());
  r().Clear(0xFF102030);
  r().ResetStats();
  for (const int blend : {int{BLEND_DEFAULT}, BLEND_DEFAULT | BLEND_COLORADD, 0}) {
    const EngineQuad q = Quad(0, 0, 8, 8, 0, 0x00FFFFFF, blend);
    r().RenderQuad(&q);
    EngineTriple t{{q.v[0], q.v[1], q.v[2]}, 0, blend};
    r().RenderTriple(&t);
  }
  r().Flush();
  EXPECT_EQ(r().Stats().primitives, 0u);
  EngineQuad corner = Quad(8, 0, 16, 8, 0, 0x00FFFFFF, 0);
  corner.v[2].col = 0xFFFFFFFF;  // one visible corner: drawn
  r().RenderQuad(&corner);
  r().EndScene();
  EXPECT_EQ(r().Stats().primitives, 1u);
  const auto p = Screen();
  EXPECT_EQ(At(p, 4, 4), 0xFF102030u);
  EXPECT_NE(At(p, 14, 6), 0xFF102030u);
}

// An opaque texture at full alpha under alpha blending draws without blending; the result
// must be what blending gives, and whatever is not wholly opaque must still blend: a
// transparent texel, a translucent vertex, additive mode, a texel made transparent later.
TEST_F(GlRendererRenderTest, OnlyOpaqueTexturesAtFullAlphaReplaceWhatIsUnder) {
  const EngineTexture opaque = Solid(4, 4, {0xFFFF0000});
  const EngineTexture holed = Solid(4, 4, {0x00FF0000, 0xFFFF0000});
  const EngineTexture later = Solid(4, 4, {0xFFFF0000});
  struct Case {
    const char* what;
    EngineTexture tex;
    std::uint32_t color;
    int blend;
    std::uint32_t left, right;  // pixels in the quad's left and right halves
  };
  const Case cases[] = {
      {"opaque", opaque, 0xFFFFFFFF, BLEND_DEFAULT, 0xFFFF0000, 0xFFFF0000},
      {"transparent texels", holed, 0xFFFFFFFF, BLEND_DEFAULT, 0xFF0000FF, 0xFFFF0000},
      {"translucent vertices", opaque, 0x80FFFFFF, BLEND_DEFAULT, 0xFF80007F, 0xFF80007F},
      {"additive", opaque, 0xFFFFFFFF, 0, 0xFFFF00FF, 0xFFFF00FF},
      {"unlocked transparent", later, 0xFFFFFFFF, BLEND_DEFAULT, 0xFF0000FF, 0xFFFF0000},
  };
  std::uint32_t* texels = r().TextureLock(later, false, 0, 0, 2, 4);
  ASSERT_NE(texels, nullptr);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) texels[y * 4 + x] = 0x00FF0000;
  r().TextureUnlock(later);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(r().BeginScene());
    r().Clear(0xFF0000FF);
    // Texel centres only, so that filtering mixes no neighbours in.
    const EngineQuad q =
        Quad(0, 0, 16, 16, c.tex, c.color, c.blend, 0.125f, 0.125f, 0.875f, 0.875f);
    r().RenderQuad(&q);
    r().EndScene();
    const auto p = Screen();
    // The colours only: blending also blends the screen's alpha.
    EXPECT_EQ(At(p, 1, 8) & 0xFFFFFF, c.left & 0xFFFFFF);
    EXPECT_EQ(At(p, 14, 8) & 0xFFFFFF, c.right & 0xFFFFFF);
  }
  // Opaque and translucent quads of one texture take turns: each run is its own batch.
  ASSERT_TRUE(r().BeginScene());
  r().ResetStats();
  for (const std::uint32_t color : {0xFFFFFFFFu, 0xFFFFFFFFu, 0x80FFFFFFu, 0xFFFFFFFFu}) {
    const EngineQuad q = Quad(0, 0, 4, 4, opaque, color);
    r().RenderQuad(&q);
  }
  r().EndScene();
  EXPECT_EQ(r().Stats().drawCalls, 3u);
  for (const EngineTexture t : {opaque, holed, later}) r().TextureFree(t);
}

// A picture kept both in an atlas and as a texture of its own: quads that copy its texels
// one to a pixel draw from the atlas, in the atlas's draw calls; turned, stretched, flipped
// or between pixels, they draw from the twin, to the pixel as a sprite of the twin draws.
TEST_F(GlRendererRenderTest, ATwinnedRegionDrawsBetweenTexelsFromItsOwnTexture) {
  constexpr int kOwnW = 37, kOwnH = 23, kAtlas = 128, kLeft = 45, kTop = 70;
  const auto texel = [](int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>(x * 53 & 255) << 16 |
           static_cast<std::uint32_t>(y * 97 & 255) << 8 |
           static_cast<std::uint32_t>((x * y * 37) & 255);
  };
  const EngineTexture own = r().TextureCreate(kOwnW, kOwnH);
  const EngineTexture atlas = r().TextureCreate(kAtlas, kAtlas);
  std::uint32_t* o = r().TextureLock(own, false);
  std::uint32_t* a = r().TextureLock(atlas, false);
  for (int y = 0; y < kOwnH; ++y)
    for (int x = 0; x < kOwnW; ++x) o[y * kOwnW + x] = texel(x, y);
  // The picture inside a border repeating its edge, as the content's atlases have it.
  for (int y = -2; y < kOwnH + 2; ++y)
    for (int x = -2; x < kOwnW + 2; ++x)
      a[(kTop + y) * kAtlas + kLeft + x] =
          texel(std::clamp(x, 0, kOwnW - 1), std::clamp(y, 0, kOwnH - 1));
  r().TextureUnlock(own);
  r().TextureUnlock(atlas);
  r().TextureAddTwin(atlas, kLeft, kTop, own);
  log_.clear();
  r().TextureAddTwin(atlas, kAtlas - 4, 0, own);
  EXPECT_EQ(log_.size(), 1u) << "a twin reaching out of its atlas is refused with a line";

  // The same quad as a sprite of either texture: texture coordinates as sprites make them.
  const auto sprite = [&](EngineTexture tex, const float* xy, bool flip) {
    const bool inAtlas = tex == atlas;
    const float w = inAtlas ? kAtlas : kOwnW, h = inAtlas ? kAtlas : kOwnH;
    const float x0 = inAtlas ? kLeft : 0, y0 = inAtlas ? kTop : 0;
    float u0 = x0 / w, u1 = (x0 + kOwnW) / w;
    if (flip) std::swap(u0, u1);
    EngineQuad q =
        Quad(0, 0, 0, 0, tex, 0xFFFFFFFF, BLEND_DEFAULT, u0, y0 / h, u1, (y0 + kOwnH) / h);
    for (int i = 0; i < 4; ++i) q.v[i].x = xy[2 * i], q.v[i].y = xy[2 * i + 1];
    return q;
  };
  const auto draw = [&](const EngineQuad& q) {
    EXPECT_TRUE(r().BeginScene());
    r().Clear(0xFF000000);
    r().RenderQuad(&q);
    r().EndScene();
    return Screen();
  };
  // Turned by 0.37 radians and drawn at 0.83 of its size about (22.1, 17.7): the atlas's own
  // coordinates would change two pixels by one there.
  float turned[8];
  const float cs = std::cos(0.37f), sn = std::sin(0.37f);
  for (int i = 0; i < 4; ++i) {
    const float x = (i == 1 || i == 2 ? 18.5f : -18.5f) * 0.83f;
    const float y = (i >= 2 ? 11.5f : -11.5f) * 0.83f;
    turned[2 * i] = 22.1f + x * cs - y * sn;
    turned[2 * i + 1] = 17.7f + x * sn + y * cs;
  }
  struct Case {
    const char* what;
    const float* xy;
    bool flip;
  };
  const float stretched[8] = {1, 2, 63, 2, 63, 47, 1, 47};
  const float between[8] = {3.3f, 2.7f, 40.3f, 2.7f, 40.3f, 25.7f, 3.3f, 25.7f};
  const float whole[8] = {3, 2, 40, 2, 40, 25, 3, 25};
  const Case cases[] = {{"turned", turned, false},
                        {"stretched", stretched, false},
                        {"between pixels", between, false},
                        {"flipped", whole, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto fromAtlas = draw(sprite(atlas, c.xy, c.flip));
    const auto fromOwn = draw(sprite(own, c.xy, c.flip));
    int differing = 0;
    for (std::size_t i = 0; i < fromOwn.size(); ++i) differing += fromAtlas[i] != fromOwn[i];
    EXPECT_EQ(differing, 0);
  }

  // Texel for texel the atlas draws: the twin joins a quad of the atlas's other pictures
  // drawn before one of another texture.
  const EngineTexture other = Solid(2, 2, {0xFF808080});
  ASSERT_TRUE(r().BeginScene());
  r().ResetStats();
  const float at[8] = {26, 24, 63, 24, 63, 47, 26, 47};
  const EngineQuad plain =
      Quad(0, 0, 8, 8, atlas, 0xFFFFFFFF, BLEND_DEFAULT, 0, 0, 0.0625f, 0.0625f);
  const EngineQuad apart = Quad(40, 0, 44, 4, other);
  const EngineQuad twin = sprite(atlas, at, false);
  for (const EngineQuad* q : {&plain, &apart, &twin}) r().RenderQuad(q);
  r().EndScene();
  EXPECT_EQ(r().Stats().drawCalls, 2u);
  EXPECT_EQ(At(Screen(), 28, 26), texel(2, 2));

  // With its twin freed, the region draws from the atlas again.
  r().TextureFree(own);
  EXPECT_NE(At(draw(sprite(atlas, stretched, false)), 30, 20), 0xFF000000u);
  for (const EngineTexture t : {atlas, other}) r().TextureFree(t);
}

TEST_F(GlRendererRenderTest, LoadsImagesAtTheirOwnSizeFromFilesAndMemory) {
  const auto dir = pm::test::MakeTempDir("textures");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < 3; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 5; ++x) row[x] = y == 0 ? 0xFFFF0000 : 0x8000FF00;
  }
  const std::string png = (dir / "five.png").string();
  const std::string bmp = (dir / "five.bmp").string();
  ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
  ASSERT_EQ(SDL_SaveBMP(s, bmp.c_str()), 0);
  // TGA has no signature; the same picture uncompressed, 32 bits, rows from the top.
  const std::string tga = (dir / "five.tga").string();
  {
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 3, 0, 32, 0x28};
    std::ofstream out(tga, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (int y = 0; y < 3; ++y) {
      out.write(static_cast<const char*>(s->pixels) + y * s->pitch, 5 * 4);  // B, G, R, A
    }
  }
  SDL_FreeSurface(s);

  for (const std::string& name : {png, bmp, tga}) {
    const EngineTexture t = r().TextureLoad(name.c_str());
    ASSERT_NE(t, 0u) << name;
    EXPECT_EQ(r().TextureGetWidth(t), 5);
    EXPECT_EQ(r().TextureGetWidth(t, true), 5);
    EXPECT_EQ(r().TextureGetHeight(t), 3);
    const std::uint32_t* p = r().TextureLock(t, true);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 0xFFFF0000u) << name;
    EXPECT_EQ(p[2 * 5 + 4] & 0x00FFFFFF, 0x0000FF00u) << name;
    r().TextureUnlock(t);
    r().TextureFree(t);
  }

  std::ifstream in(png, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  const EngineTexture fromMemory =
      r().TextureLoad(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  EXPECT_EQ(r().TextureGetHeight(fromMemory), 3);
  r().TextureFree(fromMemory);

  const char junk[] = "not an image at all";
  EXPECT_EQ(r().TextureLoad(junk, sizeof junk), 0u);
  EXPECT_EQ(r().TextureLoad((dir / "missing.png").c_str()), 0u);
  r().TextureFree(0);
  EXPECT_EQ(r().TextureGetWidth(0), 0);
}

// A loader may hand back a file of no bytes (an empty file in a pack), which the image
// library can't even open a stream over.
TEST_F(GlRendererRenderTest, AnEmptyOrDamagedImageIsRefusedWithALine) {
  const auto dir = pm::test::MakeTempDir("bad-textures");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  const std::string whole = (dir / "whole.png").string();
  ASSERT_EQ(IMG_SavePNG(s, whole.c_str()), 0);
  SDL_FreeSurface(s);
  std::ifstream in(whole, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  const std::pair<const char*, std::size_t> cases[] = {{"empty.png", 0},
                                                       {"cut.png", bytes.size() / 2}};
  for (const auto& [name, size] : cases) {
    SCOPED_TRACE(name);
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
    log_.clear();
    EXPECT_EQ(r().TextureLoad(path.c_str()), 0u);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].rfind("Can't read the image \"" + path + "\": ", 0), 0u) << log_[0];
  }
}

// A damaged header can declare billions of pixels, which the image library would allocate
// and clear in full before it reads a row (minutes and gigabytes): such a picture is refused
// from its header. A PNG's header with its checksum made good, and a TGA's.
TEST_F(GlRendererRenderTest, AnImageDeclaringMorePixelsThanATextureHoldsIsRefusedFromItsHeader) {
  const auto dir = pm::test::MakeTempDir("huge-textures");
  const std::vector<unsigned char> png = pm::test::HugePng(dir / "small.png");
  ASSERT_FALSE(png.empty());
  std::vector<unsigned char> tga(18 + 64, 0);
  tga[2] = 2;  // true colour, unpacked
  tga[12] = tga[13] = tga[14] = tga[15] = 0xFF;
  tga[16] = 32;
  const std::pair<const char*, const std::vector<unsigned char>*> cases[] = {{"huge.png", &png},
                                                                             {"huge.tga", &tga}};
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
    log_.clear();
    EXPECT_EQ(r().TextureLoad(path.c_str()), 0u);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("its header declares "), std::string::npos) << log_[0];
  }
}

// A renderer of its own with its programs kept in `file` (none when empty): a texture drawn
// with its colour multiplied, then with a colour added.
std::pair<std::uint32_t, std::uint32_t> DrawWithKeptPrograms(SDL_Window* window,
                                                             const std::string& file) {
  GlRenderer other{ResourceAccess{}};
  other.KeepProgramsIn(file);
  EXPECT_TRUE(other.Init(window, kW, kH)) << other.ErrorMessage();
  const EngineTexture t = other.TextureCreate(2, 2);
  std::uint32_t* texels = other.TextureLock(t, false);
  std::fill(texels, texels + 4, 0xFF4080C0u);
  other.TextureUnlock(t);
  EXPECT_TRUE(other.BeginScene());
  other.Clear(0xFF000000);
  const EngineQuad multiplied = Quad(0, 0, 4, 4, t, 0xFF808080);
  const EngineQuad added = Quad(4, 0, 8, 4, t, 0xFF102030, 3);
  other.RenderQuad(&multiplied);
  other.RenderQuad(&added);
  other.EndScene();
  std::vector<std::uint32_t> p(kW * kH);
  EXPECT_TRUE(other.ReadScreenPixels(p.data()));
  EXPECT_EQ(GlError(), 0u);
  return {p[kW + 1], p[kW + 5]};
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Programs one start kept serve the next, which compiles nothing and draws the same; a kept
// file that does not hold is compiled again and written anew.
TEST_F(GlRendererRenderTest, KeptProgramsServeTheNextStartAndADamagedFileIsWrittenAnew) {
  const auto file = pm::test::MakeTempDir("programs") / "shader-programs";
  const auto expected = DrawWithKeptPrograms(window_, "");
  EXPECT_EQ(DrawWithKeptPrograms(window_, file), expected);
  const std::string kept = ReadAll(file);
  ASSERT_FALSE(kept.empty());
  const auto written = std::filesystem::last_write_time(file);
  EXPECT_EQ(DrawWithKeptPrograms(window_, file), expected);
  EXPECT_EQ(std::filesystem::last_write_time(file), written) << "read, not written again";
  std::string flipped = kept;
  flipped[30] = static_cast<char>(flipped[30] ^ 0x5A);
  for (const std::string& damaged : {kept.substr(0, kept.size() / 2), kept + "x", flipped}) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_EQ(DrawWithKeptPrograms(window_, file), expected);
    EXPECT_EQ(ReadAll(file).size(), kept.size());
  }
}

TEST_F(GlRendererRenderTest, ShutsDownWithRenderTargetsAndTexturesStillAlive) {
  // A renderer of its own, so its shutdown meets a live target and a live texture.
  GlRenderer other{ResourceAccess{}};
  ASSERT_TRUE(other.Init(window_, kW, kH)) << other.ErrorMessage();
  const EngineTarget target = other.TargetCreate(8, 8);
  ASSERT_NE(target, 0u);
  ASSERT_NE(other.TargetGetTexture(target), 0u);
  ASSERT_NE(other.TextureCreate(4, 4), 0u);
  other.Shutdown();  // frees both; the sanitizer catches any read of a freed target
  EXPECT_EQ(other.TargetGetTexture(target), 0u);
}

}  // namespace

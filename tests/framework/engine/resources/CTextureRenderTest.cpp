/*
 * Tests CTexture loading through a live render session. Image files are written to a temporary
 * directory, and a CTexture is given a backslash path without an extension. Load prefers .png over
 * .jp2 and, when a file m_<name>.gif sits beside it, takes alpha from that grey mask. Results are
 * read back by locking the engine texture. Log lines are checked for missing, unreadable and
 * corrupt files, and a failed texture is shown not to load again until Free is called.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "framework/engine/resources/CTexture.h"
#include "tests/support/RenderSession.h"
#include "tests/support/TestSupport.h"
#include "tools/codecs/ImageEncoders.h"

namespace {

using GF::HGENS::CTexture;

void WriteFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  // The temporary stream writes and closes at the end of the statement.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A 4 x 3 colour image: a distinct colour per pixel, opaque.
std::vector<std::uint32_t> Colours() {
  std::vector<std::uint32_t> c;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      c.push_back(0xFF000000u | (x * 60) << 16 | (y * 100) << 8 | (x + y * 4));
  return c;
}

// A grey mask whose rows differ, so a flip would show.
std::vector<unsigned char> Mask(int w, int h) {
  pm::codecs::GifImage g;
  g.screenW = g.w = w;
  g.screenH = g.h = h;
  g.palette = pm::codecs::GreyPalette();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) g.indices.push_back(static_cast<std::uint8_t>(10 + y * 50 + x));
  return pm::codecs::EncodeGif(g);
}

class CTextureRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.IsInitiated()); }

  // The texture's first w x h pixels as ARGB words.
  std::vector<std::uint32_t> Pixels(EngineTexture tex, int w, int h) {
    Engine& e = session.engine();
    std::vector<std::uint32_t> out;
    const std::uint32_t* px = e.TextureLock(tex, true);
    // A failed lock gives an empty vector, which the callers' size checks reject.
    if (!px) return out;
    const int stride = e.TextureGetWidth(tex);
    // Rows are TextureGetWidth words apart, so only the first w words of each row are copied.
    for (int y = 0; y < h; ++y) out.insert(out.end(), px + y * stride, px + y * stride + w);
    e.TextureUnlock(tex);
    return out;
  }

  pm::test::RenderSession session;
  const std::filesystem::path dir = pm::test::MakeTempDir("texture");
  // Windows-style, as the script names textures; the engine maps the backslash.
  const std::string path = dir.string() + "\\7";
};

TEST_F(CTextureRenderTest, MaskNameGoesBeforeTheFilePart) {
  // m_ goes after the last backslash, or at the front when there is none, and .gif is appended.
  EXPECT_EQ(CTexture::MaskName("Texture\\12"), "Texture\\m_12.gif");
  EXPECT_EQ(CTexture::MaskName("Font\\3\\3_000"), "Font\\3\\m_3_000.gif");
  EXPECT_EQ(CTexture::MaskName("plain"), "m_plain.gif");
}

TEST_F(CTextureRenderTest, Jp2WithGifMaskGivesColoursAndAlphaTheRightWayUp) {
  WriteFile(dir / "7.jp2", pm::codecs::EncodeJp2Argb(4, 3, Colours(), 3));
  WriteFile(dir / "m_7.gif", Mask(4, 3));
  CTexture texture("seven", path);
  ASSERT_TRUE(texture.Load());
  EXPECT_EQ(session.engine().TextureGetWidth(texture.GetTexture()), 4);
  EXPECT_EQ(session.engine().TextureGetHeight(texture.GetTexture()), 3);
  const auto px = Pixels(texture.GetTexture(), 4, 3);
  const auto colours = Colours();
  ASSERT_EQ(px.size(), 12u);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      const std::uint32_t alpha = 10 + y * 50 + x;
      // The colour's RGB is kept and the alpha is the mask value at the same position; row 0
      // getting 10 shows the mask is not flipped.
      EXPECT_EQ(px[y * 4 + x], (colours[y * 4 + x] & 0xFFFFFF) | alpha << 24) << x << "," << y;
    }
  EXPECT_TRUE(session.LogLines().empty());

  // Free drops the engine texture, leaving handle 0, and Load builds it again.
  texture.Free();
  EXPECT_EQ(texture.GetTexture(), 0u);
  EXPECT_TRUE(texture.Load());  // loads again
}

TEST_F(CTextureRenderTest, MaskOfAnotherSizeCoversOnlyTheOverlap) {
  WriteFile(dir / "7.jp2", pm::codecs::EncodeJp2Argb(4, 3, Colours(), 3));
  WriteFile(dir / "m_7.gif", Mask(2, 5));
  CTexture texture("seven", path);
  ASSERT_TRUE(texture.Load());
  const auto px = Pixels(texture.GetTexture(), 4, 3);
  ASSERT_EQ(px.size(), 12u);
  // The mask is 2 wide and 5 tall. At (1,1) the alpha is 10+50+1=61, while at (2,1) it is past the
  // mask's width and stays 255. Mask rows below the image are ignored.
  EXPECT_EQ(px[1 * 4 + 1] >> 24, 61u);   // inside the mask
  EXPECT_EQ(px[1 * 4 + 2] >> 24, 255u);  // past its width: the codec's alpha
}

TEST_F(CTextureRenderTest, MissingOrBadMaskKeepsTheCodecAlpha) {
  std::vector<std::uint32_t> argb = Colours();
  // An alpha of 0x40 from the codec shows the pixel keeps the codec's alpha when there is no mask.
  argb[0] = 0x40112233;
  WriteFile(dir / "7.jp2", pm::codecs::EncodeJp2Argb(4, 3, argb, 4));
  CTexture texture("seven", path);
  ASSERT_TRUE(texture.Load());
  EXPECT_EQ(Pixels(texture.GetTexture(), 1, 1)[0], 0x40112233u);
  const std::string mask = CTexture::MaskName(path);
  EXPECT_TRUE(session.HasLogLine("No mask " + mask + " for " + path + ".jp2: it is drawn opaque"))
      << ::testing::PrintToString(session.LogLines());

  // A GIF header followed by too few bytes: the mask exists but can't be read.
  WriteFile(dir / "m_7.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 2});
  CTexture again("seven", path);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(Pixels(again.GetTexture(), 1, 1)[0], 0x40112233u);
  EXPECT_TRUE(
      session.HasLogLine("Can't read the mask " + mask + ": " + path + ".jp2 is drawn opaque"))
      << ::testing::PrintToString(session.LogLines());
}

TEST_F(CTextureRenderTest, PngWinsOverJp2) {
  WriteFile(dir / "7.jp2", pm::codecs::EncodeJp2Argb(4, 3, Colours(), 3));
  SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(png, nullptr);
  SDL_FillRect(png, nullptr, 0xFF00FF00);
  ASSERT_EQ(IMG_SavePNG(png, (dir / "7.png").c_str()), 0);
  SDL_FreeSurface(png);

  CTexture texture("seven", path);
  ASSERT_TRUE(texture.Load());
  // The PNG is 2 wide, so it was loaded instead of the 4-wide JP2.
  EXPECT_EQ(session.engine().TextureGetWidth(texture.GetTexture(), true), 2);
  EXPECT_EQ(Pixels(texture.GetTexture(), 1, 1)[0], 0xFF00FF00u);
}

// A picture that is there and can't be decoded is named as unreadable, not as missing.
TEST_F(CTextureRenderTest, AnUndecodablePngIsNamedAsThereAndUnreadable) {
  WriteFile(dir / "7.png", std::vector<unsigned char>(64, 0x5A));
  CTexture noise("seven", path);
  // When the PNG exists, the file name reported is the .png one.
  EXPECT_EQ(noise.GetFileName(), path + ".png");
  EXPECT_FALSE(noise.Load());
  EXPECT_TRUE(session.HasLogLine("[W] TEXTURE " + path + ".png could not be read"))
      << ::testing::PrintToString(session.LogLines());
  // An undecodable file must not be reported as missing.
  for (const std::string& line : session.LogLines())
    EXPECT_EQ(line.find("NOT FOUND"), std::string::npos) << line;
}

TEST_F(CTextureRenderTest, CorruptOrMissingJp2LogsAndFails) {
  CTexture missing("none", path);
  EXPECT_FALSE(missing.Load());
  // Neither file exists, so one line names both.
  EXPECT_TRUE(session.HasLogLine("[W] TEXTURE " + path + ".jp2 NOT FOUND: neither it nor " + path +
                                 ".png could be read"))
      << ::testing::PrintToString(session.LogLines());

  std::vector<unsigned char> bytes = pm::codecs::EncodeJp2Argb(4, 3, Colours(), 3);
  // The first 12 bytes are kept and the rest are scrambled, so the file is found but can't be
  // decoded.
  for (std::size_t i = 12; i < bytes.size(); ++i) bytes[i] ^= 0x5A;
  WriteFile(dir / "7.jp2", bytes);
  CTexture corrupt("seven", path);
  EXPECT_FALSE(corrupt.Load());
  EXPECT_EQ(corrupt.GetTexture(), 0u);
  const std::vector<std::string> lines = session.LogLines();
  // rfind with position 0 checks that the last line starts with this text.
  EXPECT_EQ(lines.back().rfind("Can't load " + path + ".jp2: ", 0), 0u)
      << ::testing::PrintToString(lines);

  // Not read and decoded again on every request: only once the resources were freed.
  WriteFile(dir / "7.jp2", pm::codecs::EncodeJp2Argb(4, 3, Colours(), 3));
  EXPECT_FALSE(corrupt.Load());
  // The log is unchanged, showing that no read was tried.
  EXPECT_EQ(session.LogLines(), lines);
  corrupt.Free();
  // After Free, Load reads the repaired file and succeeds.
  EXPECT_TRUE(corrupt.Load());
}

}  // namespace

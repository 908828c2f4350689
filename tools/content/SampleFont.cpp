#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/content/SampleHelpers.h"
#include "tools/content/SampleResources.h"

namespace {

constexpr int kPixelSize = 22;
constexpr int kPage = 256;
constexpr int kGap = 1;  // between glyphs, so filtering never bleeds a neighbour in

struct Ink {
  int font;
  std::uint32_t rgb;
};
// White for the menus, dark for text on light boxes (edit fields).
constexpr Ink kInks[] = {{0, 0xFFFFFF}, {1, 0x141414}};

struct Glyph {
  int code, page, left, right, top, x, y, w, h;
};

void Put16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

// Places glyph bitmaps on pages left to right, in rows.
class PagePacker {
 public:
  PagePacker(int width, int height) : width(width), height(height) {}

  const int width, height;  // of every page
  std::vector<std::vector<std::uint32_t>> pages;

  // The glyph's place; w x h must fit a page.
  void Place(int w, int h, int& page, int& x, int& y) {
    if (pages.empty() || x_ + w > width) {
      x_ = 0;
      y_ += rowHeight_ + kGap;
      rowHeight_ = 0;
    }
    if (pages.empty() || y_ + h > height) {
      pages.emplace_back(static_cast<std::size_t>(width) * height, 0u);
      x_ = y_ = rowHeight_ = 0;
    }
    page = static_cast<int>(pages.size()) - 1;
    x = x_;
    y = y_;
    x_ += w + kGap;
    rowHeight_ = std::max(rowHeight_, h);
  }

 private:
  int x_ = 0, y_ = 0, rowHeight_ = 0;
};

}  // namespace

const char* SampleFontFile() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

namespace {

// The count-down's big letters: bold, yellow inside a dark outline, so that they read over
// the floor, the cook and the counter alike.
constexpr const char* kCountDownFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kCountDownFont = 2;
constexpr int kCountDownPixelSize = 60;
constexpr int kCountDownOutline = 4;
constexpr int kCountDownPageWidth = 1024, kCountDownPageHeight = 512;
constexpr std::uint32_t kCountDownFill = 0xFFD45A, kCountDownEdge = 0x4A2F27;

// A face's glyphs as the font file lists them, their pixels on the packer's pages; each
// bitmap grown by `edge` px on every side is drawn by `paint` (its coverage, the glyph's
// size and the pixel in it).
struct FontFace {
  int ascender = 0, descender = 0;
  std::vector<Glyph> glyphs;
};

using GlyphPaint = std::uint32_t (*)(const FT_Bitmap& bitmap, int x, int y);

std::uint32_t Coverage(const FT_Bitmap& bitmap, int x, int y) {
  if (x < 0 || y < 0 || x >= static_cast<int>(bitmap.width) || y >= static_cast<int>(bitmap.rows))
    return 0;
  return bitmap.buffer[y * bitmap.pitch + x];
}

// White coverage in alpha: the ink is laid over the page afterwards.
std::uint32_t PlainPaint(const FT_Bitmap& bitmap, int x, int y) {
  return Coverage(bitmap, x, y) << 24;
}

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t t) {
  std::uint32_t out = 0;
  for (int shift : {0, 8, 16}) {
    const std::uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= ((ca * (255 - t) + cb * t) / 255) << shift;
  }
  return out;
}

// The fill over an outline of kCountDownOutline px round it (the coverage's largest value
// within that distance); (x, y) is in the grown bitmap.
std::uint32_t OutlinedPaint(const FT_Bitmap& bitmap, int x, int y) {
  const int r = kCountDownOutline;
  std::uint32_t edge = 0;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (dx * dx + dy * dy <= r * r)
        edge = std::max(edge, Coverage(bitmap, x - r + dx, y - r + dy));
  const std::uint32_t fill = Coverage(bitmap, x - r, y - r);
  return (edge << 24) | Mix(kCountDownEdge, kCountDownFill, fill);
}

bool RenderFace(const char* file, int pixelSize, const std::vector<int>& codes, int edge,
                GlyphPaint paint, PagePacker& packer, FontFace& out) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  if (FT_New_Face(library, file, 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) {
    std::fprintf(stderr, "ContentGenerator: can't open the font %s\n", file);
    FT_Done_FreeType(library);
    return false;
  }
  out.ascender = static_cast<int>(face->size->metrics.ascender >> 6);
  out.descender = static_cast<int>(-(face->size->metrics.descender >> 6));
  for (int code : codes) {
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width) + 2 * edge;
    const int h = static_cast<int>(bitmap.rows) + 2 * edge;
    Glyph g{};
    packer.Place(w, h, g.page, g.x, g.y);
    std::vector<std::uint32_t>& page = packer.pages[g.page];
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) page[(g.y + y) * packer.width + g.x + x] = paint(bitmap, x, y);
    const int advance = static_cast<int>(slot->advance.x >> 6);
    // The quad's left is the pen minus `left`, its top the line's top minus `top`.
    g.code = code;
    g.left = edge - slot->bitmap_left;
    g.right = advance - slot->bitmap_left + edge;
    g.top = slot->bitmap_top + edge - out.ascender;
    g.w = w;
    g.h = h;
    out.glyphs.push_back(g);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return true;
}

std::vector<std::uint8_t> FontFileBytes(const FontFace& face, std::size_t pages) {
  std::vector<std::uint8_t> file = {7, 'H', 'G', 'E', 'F', 'N', '1', '0'};
  Put16(file, 0);                               // line top
  Put16(file, face.descender);                  // so that the base is the ascender
  Put16(file, face.ascender + face.descender);  // line bottom: the height
  Put16(file, 0);                               // spacing
  Put16(file, static_cast<int>(pages));
  Put16(file, static_cast<int>(face.glyphs.size()));
  for (const Glyph& g : face.glyphs) {
    for (int v : {g.code, g.page, g.left, g.right, g.top, g.x, g.y, g.w, g.h}) Put16(file, v);
  }
  return file;
}

// "Font/<n>.fnt" and its pages "Font/<n>/<n>_<page>.png", each pixel's colour or'ed with `rgb`.
bool WriteFont(const std::filesystem::path& outDir, int number,
               const std::vector<std::uint8_t>& file, const PagePacker& packer, std::uint32_t rgb) {
  char name[48];
  std::snprintf(name, sizeof name, "Font/%d.fnt", number);
  bool ok = WriteContentFile(outDir, name, file);
  for (std::size_t p = 0; p < packer.pages.size(); ++p) {
    std::vector<std::uint32_t> page = packer.pages[p];
    for (std::uint32_t& pixel : page) pixel |= rgb;
    std::snprintf(name, sizeof name, "Font/%d/%d_%03zu.png", number, number, p);
    ok = WriteContentFile(outDir, name, EncodePng(packer.width, packer.height, page)) && ok;
  }
  return ok;
}

std::vector<int> Codes(int first, int last) {
  std::vector<int> codes;
  for (int c = first; c <= last; ++c) codes.push_back(c);
  return codes;
}

}  // namespace

bool WriteSampleFont(const std::filesystem::path& outDir) {
  std::vector<int> codes = Codes(32, 126);
  const std::vector<int> latin = Codes(160, 255);
  codes.insert(codes.end(), latin.begin(), latin.end());
  PagePacker packer(kPage, kPage);
  FontFace face;
  if (!RenderFace(SampleFontFile(), kPixelSize, codes, 0, PlainPaint, packer, face)) return false;
  // One set of glyphs in each ink: texts take their colour from their font's pages.
  const std::vector<std::uint8_t> file = FontFileBytes(face, packer.pages.size());
  bool ok = true;
  for (const Ink& ink : kInks) ok = WriteFont(outDir, ink.font, file, packer, ink.rgb) && ok;
  // The count-down's letters carry their colours in their pages; the printable ASCII only,
  // on one page, so that each of its words draws in one call.
  PagePacker bigPacker(kCountDownPageWidth, kCountDownPageHeight);
  FontFace big;
  if (!RenderFace(kCountDownFontFile, kCountDownPixelSize, Codes(32, 126), kCountDownOutline,
                  OutlinedPaint, bigPacker, big))
    return false;
  return WriteFont(outDir, kCountDownFont, FontFileBytes(big, bigPacker.pages.size()), bigPacker,
                   0) &&
         ok;
}

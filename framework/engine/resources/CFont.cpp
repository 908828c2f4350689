/*
 * Loads a bitmap font from its font file and texture pages, and draws wide-character text with it.
 * Load reads everything into a FileData first and moves it into the font only when every read
 * succeeded, so a failed load leaves any earlier font whole. Glyphs sit in a table indexed by
 * character code. Measuring, DrawText (through an object transform) and RenderText (at a point,
 * with the font's own scale and rotation) walk text the same way, treating backslash followed by n
 * as a line break. Printf formats into a reused buffer and draws through RenderText.
 */
#include "framework/engine/resources/CFont.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>

#include "framework/core/ColorConversion.h"
#include "framework/engine/resources/CBlobReader.h"

namespace GF::HGENS {

namespace {

constexpr char kMagic[] = "HGEFN10";
// The most characters Printf draws.
constexpr std::size_t kPrintfLength = 255;

// The two characters backslash and n, not the newline character; callers step two characters past
// it.
bool IsLineBreak(const wchar_t* p) {
  return p[0] == L'\\' && p[1] == L'n';
}

// Big-endian reads that report a short file instead of yielding made-up values.
class FontReader {
 public:
  explicit FontReader(GF::CInputStream& in) : m_in(in) {}

  bool ok() const { return m_ok; }

  // On a short read this marks the reader failed and returns a value that must not be used;
  // callers check ok() after a batch of reads.
  int U16() {
    std::uint8_t b[2] = {0, 0};
    if (m_in.Read(b, 2) != 2) m_ok = false;
    return b[0] << 8 | b[1];
  }
  // Reinterprets the 16 bits as signed: 0xFFFE gives -2.
  int S16() { return static_cast<std::int16_t>(static_cast<std::uint16_t>(U16())); }

  // The packed string of the magic: a 7-bit-group length, then the bytes.
  bool Magic() {
    std::uint32_t length = 0;
    // Reads at most five groups of 7 bits. The single byte 0x07 gives length 7, the seven bytes of
    // the magic without its terminator.
    for (int shift = 0; shift < 35; shift += 7) {
      std::uint8_t b = 0;
      if (m_in.Read(&b, 1) != 1) return false;
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    char text[sizeof kMagic - 1];
    return length == sizeof text && m_in.Read(text, sizeof text) == sizeof text &&
           std::memcmp(text, kMagic, sizeof text) == 0;
  }

 private:
  GF::CInputStream& m_in;
  bool m_ok = true;
};

}  // namespace

// What Load reads, kept apart until the whole file has been read.
struct CFont::FileData {
  int metric1 = 0, metric2 = 0, metric3 = 0, spacing = 0;
  std::vector<GF::THolder<CTexture>> pages;
  std::vector<GF::THolder<tagChar>> glyphs;
};

// Holds an engine reference for the font's whole lifetime; the destructor releases it.
CFont::CFont() : m_engine(hgeCreate(ENGINE_VERSION)) {}

CFont::~CFont() {
  m_glyphs.clear();  // sprites and pages go while the engine reference is held
  m_pages.clear();
  m_engine->Release();
}

bool CFont::Load(int id) {
  char name[260];
  // Id 12 gives Font\12.fnt.
  std::snprintf(name, sizeof name, "Font\\%d.fnt", id);
  GF::THolder<CBlobReader> reader = CreateBlobReader();
  if (!reader->Open(name)) {
    m_engine->Log("[W] FONT %s NOT FOUND", name);
    return false;
  }
  m_engine->Log("%s", name);

  FontReader in(*reader);
  if (!in.Magic()) {
    m_engine->Log("Font file %s is not a font", name);
    return false;
  }
  FileData file;
  file.metric1 = in.S16();
  file.metric2 = in.S16();
  file.metric3 = in.S16();
  file.spacing = in.S16();
  // A negative count loads no pages.
  const int pageCount = in.S16();
  if (!in.ok()) {
    m_engine->Log("Font file %s is truncated", name);
    return false;
  }
  for (int page = 0; page < pageCount; ++page) {
    char path[260];
    // Page 3 of font 12 is Font\12\12_003.
    std::snprintf(path, sizeof path, "Font\\%d\\%d_%03d", id, id, page);
    // The page is added before it loads, so a page that fails stays as the last entry of the list,
    // where GetFailedPage can find it.
    file.pages.emplace_back(new CTexture(path, path));
    // A page that is not there (the texture said why) ends the list: a damaged count can
    // declare thousands, each a search of the packs and the disk.
    if (!file.pages.back()->Load()) {
      m_engine->Log("Font file %s: page %d of %d did not load; no later page is looked for", name,
                    page, pageCount);
      break;
    }
  }

  // Read even after a page failed, since pages are separate files and the glyph records still
  // follow in the font file.
  const int glyphCount = in.U16();
  // Every code gets a slot, left empty when the file gives no glyph for it.
  file.glyphs.resize(kGlyphSlots);
  // Stops at the first short read; the check after the loop then rejects the whole file.
  for (int i = 0; i < glyphCount && in.ok(); ++i) {
    const int code = in.U16();
    const int page = in.U16();
    const int left = in.S16(), right = in.S16(), top = in.S16();
    // All nine fields are read before the glyph is judged, so a skipped glyph still consumes its
    // 18 bytes.
    const float x = in.S16(), y = in.S16(), w = in.S16(), h = in.S16();
    // A code past the table or a page that does not exist is no glyph; the rest still load.
    if (!in.ok() || code >= kGlyphSlots || page >= static_cast<int>(file.pages.size())) continue;
    GF::THolder<tagChar> glyph(new tagChar);
    glyph->left = left;
    glyph->right = right;
    glyph->top = top;
    glyph->sprite = new CHGESprite(file.pages[page]->GetTexture(), x, y, w, h);
    file.glyphs[code] = std::move(glyph);
  }
  if (!in.ok()) {
    m_engine->Log("Font file %s is truncated", name);
    return false;
  }

  // Only from here does the font change; every earlier return leaves the previous font in place.
  FontMetric1 = file.metric1;
  FontMetric2 = file.metric2;
  FontMetric3 = file.metric3;
  m_spacing = file.spacing;
  m_pages = std::move(file.pages);
  m_glyphs = std::move(file.glyphs);
  return true;
}

const CTexture* CFont::GetFailedPage() const {
  for (const GF::THolder<CTexture>& page : m_pages) {
    if (!page->GetTexture()) return page.Get();
  }
  return nullptr;
}

const tagChar* CFont::GetGlyph(wchar_t code) const {
  // Before any load the table is empty and every code gives null. A negative wchar_t becomes a
  // huge index and also gives null.
  const auto index = static_cast<std::size_t>(code);
  return index < m_glyphs.size() ? m_glyphs[index].Get() : nullptr;
}

// The distance between metrics 3 and 1, whichever is larger.
float CFont::GetHeight() {
  return static_cast<float>(std::abs(FontMetric3 - FontMetric1));
}

int CFont::GetBase() {
  return std::abs(FontMetric3 - FontMetric2);
}

float CFont::GetLineWidth(const wchar_t* text) {
  int width = 0;
  // Stops at the end or at the first line break, so only the first line counts; codes without a
  // glyph add nothing.
  for (const wchar_t* p = text; *p && !IsLineBreak(p); ++p) {
    if (const tagChar* glyph = GetGlyph(*p)) width += Advance(*glyph);
  }
  return static_cast<float>(width);
}

// For "ab\ncde" this measures ab, skips the break, measures cde, and returns the larger width.
float CFont::GetTextWidth(const wchar_t* text) {
  float widest = 0.0f;
  for (const wchar_t* line = text;;) {
    widest = std::max(widest, GetLineWidth(line));
    while (*line && !IsLineBreak(line)) ++line;
    if (!*line) return widest;
    line += 2;
  }
}

void CFont::SetBlendMode(int mode) {
  // The mode indexes this table, so modes 0 and 2 give the same code. Mode 0 also resets the
  // colour to opaque white.
  static constexpr int kBlendCodes[5] = {2, 3, 2, 1, 0};
  if (mode < 0 || mode > 4) return;
  m_blend = kBlendCodes[mode];
  if (mode == 0) m_color = hgeColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void CFont::SetRotation(float radians) {
  m_rotation = radians;
  // Cached so that RenderText does not compute them for each glyph.
  m_sin = std::sin(radians);
  m_cos = std::cos(radians);
}

std::uint32_t CFont::DrawColor() const {
  // Alpha 0.5 gives 127 (127.5 truncated); values outside 0 to 1 clamp to 0 or 255.
  const int alpha = std::clamp(static_cast<int>(m_alpha * 255.0f), 0, 255);
  return (GF::ColorToArgb(m_color) & 0x00FFFFFF) | static_cast<std::uint32_t>(alpha) << 24;
}

void CFont::Prepare(const tagChar& glyph, std::uint32_t color) const {
  glyph.sprite->SetColor(color);
  glyph.sprite->SetBlendMode(m_blend);
}

void CFont::DrawText(const GF::CObjectProperties& t, const wchar_t* text, int align, int valign,
                     int lines) {
  // Glyphs are laid out in font units around the origin, and each corner is then mapped through
  // the object's transform.
  const float height = GetHeight();
  const float base = static_cast<float>(GetBase());
  auto lineStart = [&](const wchar_t* line) {
    if (align == kAlignRight) return std::floor(-GetLineWidth(line));
    if (align == kAlignCenter) return std::floor(-GetLineWidth(line) / 2.0f);
    return 0.0f;
  };
  float vy = 0.0f;
  // For the centre case, height 20, base 16 and 3 lines give -(20 * 1 + 16) / 2 = -18.
  if (valign == kVAlign10)
    vy = height - base;
  else if (valign == kVAlign20)
    vy = base;
  else if (valign == kVAlignCenter)
    vy = -(height * static_cast<float>(lines - 2) + base) / 2.0f;
  // Floored so that glyph rows land on whole units before the transform.
  vy = std::floor(vy);
  float vx = lineStart(text);

  const std::uint32_t color = DrawColor();
  // Scales, then rotates with the transform's sine and cosine, then translates.
  auto map = [&t](float px, float py, float* X, float* Y) {
    const float sx = px * t.scaleX, sy = py * t.scaleY;
    *X = t.x + sx * t.cos - sy * t.sin;
    *Y = t.y + sx * t.sin + sy * t.cos;
  };
  for (const wchar_t* p = text; *p;) {
    if (IsLineBreak(p)) {
      p += 2;
      // Each break moves down one height plus the line spacing and aligns the next line anew.
      vy = std::floor(vy + height + static_cast<float>(m_lineSpacing));
      vx = lineStart(p);
      continue;
    }
    const tagChar* glyph = GetGlyph(*p++);
    if (!glyph) continue;
    CHGESprite& sprite = *glyph->sprite;
    // The glyph's left and top offsets shift it from the pen position.
    const float left = vx - static_cast<float>(glyph->left);
    const float top = vy - static_cast<float>(glyph->top);
    const float right = left + std::floor(sprite.GetWidth());
    const float bottom = top + std::floor(sprite.GetHeight());
    // Corners in the order top-left, top-right, bottom-right, bottom-left, as passed to Render4V.
    float c[8];
    map(left, top, &c[0], &c[1]);
    map(right, top, &c[2], &c[3]);
    map(right, bottom, &c[4], &c[5]);
    map(left, bottom, &c[6], &c[7]);
    Prepare(*glyph, color);
    sprite.Render4V(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    vx += static_cast<float>(Advance(*glyph));
  }
}

// Positions are in screen units: glyph offsets and advances are multiplied by the font scale, and
// rotation turns each glyph position around (x, y).
void CFont::RenderText(const float& x, const float& y, const wchar_t* text, int align) {
  const float sx = m_scale.x, sy = m_scale.y;
  auto lineStart = [&](const wchar_t* line) {
    if (align == kAlignRight) return x - GetLineWidth(line) * sx;
    if (align == kAlignCenter) return x - GetLineWidth(line) * sx / 2.0f;
    return x;
  };
  float px = lineStart(text);
  float py = y;
  const std::uint32_t color = DrawColor();
  for (const wchar_t* p = text; *p;) {
    if (IsLineBreak(p)) {
      p += 2;
      // The line advance is multiplied by sy.
      py += (GetHeight() + static_cast<float>(m_lineSpacing)) * sy;
      px = lineStart(p);
      continue;
    }
    const tagChar* glyph = GetGlyph(*p++);
    if (!glyph) continue;
    float gx = px - static_cast<float>(glyph->left) * sx;
    float gy = py - static_cast<float>(glyph->top);  // the top offset is not scaled
    // At scale 1, positions are truncated to whole pixels; scaled text keeps its fractions.
    if (sx == 1.0f) gx = std::trunc(gx);
    if (sy == 1.0f) gy = std::trunc(gy);
    // Skipped at zero rotation, where the turn would change nothing.
    if (m_rotation != 0.0f) {
      const float dx = gx - x, dy = gy - y;
      gx = x + dx * m_cos - dy * m_sin;
      gy = y + dx * m_sin + dy * m_cos;
    }
    Prepare(*glyph, color);
    glyph->sprite->RenderEx(gx, gy, m_rotation, sx, sy);
    px += static_cast<float>(Advance(*glyph)) * sx;
  }
}

void CFont::Printf(float x, float y, const wchar_t* format, ...) {
  // Formatted whole first (a buffer that is too small leaves its contents unspecified),
  // then cut to the 255 characters that are drawn. The buffer is the font's own, so a line
  // printed every frame allocates only the first time.
  std::wstring& buffer = m_printBuffer;
  // 256 wide characters leave room for the 255 drawn plus the terminator.
  buffer.assign(256, L'\0');
  va_list args;
  va_start(args, format);
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    // A fresh copy is used for each try, because a va_list cannot be reused once vswprintf has
    // consumed it.
    const int n = std::vswprintf(buffer.data(), buffer.size(), format, copy);
    va_end(copy);
    if (n >= 0) {
      // n is the full formatted length: 300 characters are cut to 255.
      buffer.resize(std::min<std::size_t>(static_cast<std::size_t>(n), kPrintfLength));
      break;
    }
    if (buffer.size() >= (std::size_t{1} << 16)) {  // not a length problem: an encoding error
      buffer.clear();
      break;
    }
    // Grows fourfold through 1024, 4096 and 16384 to 65536; a failure at 65536 ends the loop with
    // an empty buffer.
    buffer.resize(buffer.size() * 4);
  }
  va_end(args);
  RenderText(x, y, buffer.c_str(), kAlignLeft);
}

}  // namespace GF::HGENS

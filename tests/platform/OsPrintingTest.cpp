/*
 * Prints pages into a PNG file and checks the pixels, for page size, line breaking and wrapping,
 * clipping, centring on background bands, image stretching and failure paths. PrintedPage points
 * the print job at a temporary file through PANMASTER_PRINT_FILE and runs one job on it in the
 * order FindDestination, CreateSurface, StartDocument, StartPage, the test's drawing, EndPage and
 * EndDocument. It then loads the result as 0xRRGGBB pixels. Text lays each case out in a rectangle
 * six lines high, and InkLines and InkSpan find where dark pixels fell. The last test swaps in
 * missing libraries and restores the defaults before printing again.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/OsServices.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// InkLines assumes each printed line fills exactly one band of this many rows, so the font height
// passed to SelectFont must match it.
constexpr int kCell = 40;  // line height of the texts below
constexpr int kLeft = 100;
constexpr int kTop = 100;

// A page printed into a PNG and read back as 0xRRGGBB pixels.
class PrintedPage {
 public:
  // Any step that fails returns early and leaves m_surface null, so a test can only tell through
  // IsLoaded; draw is not called when the job could not reach its first page.
  explicit PrintedPage(const std::function<void(Os::PrintJob&)>& draw)
      : m_file(pm::test::MakeTempDir("page") / "page.png") {
    const pm::test::ScopedEnv target("PANMASTER_PRINT_FILE", m_file.string());
    Os::PrintJob job;
    if (!job.FindDestination() || !job.CreateSurface() || !job.StartDocument("test") ||
        !job.StartPage())
      return;
    draw(job);
    if (!job.EndPage() || !job.EndDocument()) return;
    SDL_Surface* loaded = IMG_Load(m_file.c_str());
    if (!loaded) return;
    // Converting to RGB888 gives 32-bit pixels whatever the PNG's own format was, which is what At
    // reads.
    m_surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
  }
  ~PrintedPage() { SDL_FreeSurface(m_surface); }
  // The page owns its surface, so a copy would free it twice.
  PrintedPage(const PrintedPage&) = delete;
  PrintedPage& operator=(const PrintedPage&) = delete;

  const fs::path& File() const { return m_file; }
  bool IsLoaded() const { return m_surface != nullptr; }
  // Width, Height, At and the ink scans dereference the surface, so callers check IsLoaded first.
  int Width() const { return m_surface->w; }
  int Height() const { return m_surface->h; }
  std::uint32_t At(int x, int y) const {
    // Rows are addressed through pitch, not width times four, because a surface's rows may be
    // padded.
    const auto* row = static_cast<const std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
    // The mask drops the unused top byte of an RGB888 pixel.
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  }
  bool Dark(int x, int y) const {
    const std::uint32_t p = At(x, y);
    // All three channels must be below 0x60, so a coloured background does not count as ink. For
    // 0x93D7EB, red 0x93 is already above it.
    return ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
  }
  // The lines (of kCell rows from top) with ink between the columns.
  std::vector<int> InkLines(int top, int left, int right) const {
    // Scans six bands of kCell rows from top, matching the six-line rectangle Text draws in. A
    // band stops at its first dark pixel, and the result lists the band indexes 0 to 5 that had
    // ink.
    std::vector<int> lines;
    for (int line = 0; line < 6; ++line) {
      bool ink = false;
      for (int y = top + line * kCell; y < top + (line + 1) * kCell && !ink; ++y)
        for (int x = left; x < right && !ink; ++x) ink = Dark(x, y);
      if (ink) lines.push_back(line);
    }
    return lines;
  }
  // The leftmost and rightmost column with ink in the rows.
  std::pair<int, int> InkSpan(int top, int bottom) const {
    // With no ink in the rows the result stays {Width(), -1}.
    int first = Width(), last = -1;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < Width(); ++x)
        if (Dark(x, y)) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    return {first, last};
  }

 private:
  fs::path m_file;
  SDL_Surface* m_surface = nullptr;
};

void Text(Os::PrintJob& job, const std::wstring& text, int width, unsigned flags, int top = kTop) {
  job.SelectFont("Arial", kCell);
  // The rectangle is width wide and six lines high from (kLeft, top), so one case's lines never
  // reach the next case's bands.
  job.DrawText(text, kLeft, top, kLeft + width, top + 6 * kCell, flags);
}

TEST(OsPrintingTest, PngPagesAreA4At300Dpi) {
  const PrintedPage page([](Os::PrintJob& job) {
    EXPECT_EQ(job.PageWidth(), 2480);
    EXPECT_EQ(job.PageHeight(), 3508);
  });
  ASSERT_TRUE(page.IsLoaded());
  EXPECT_EQ(page.Width(), 2480);
  EXPECT_EQ(page.Height(), 3508);
  EXPECT_EQ(page.At(0, 0), 0xFFFFFFu);  // a blank sheet
  std::ifstream file(page.File(), std::ios::binary);
  const std::string png{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // 11811 pixels a metre, both ways, in metres.
  EXPECT_NE(png.find(std::string("pHYs\0\0\x2E\x23\0\0\x2E\x23\x01", 13)), std::string::npos);
}

TEST(OsPrintingTest, LinesBreakAtEveryLineEndAndWrapAtBlanks) {
  // \n\r counts as one break, like \r\n, and only two consecutive \n leave an empty line. A line
  // wraps at blanks only with kTextWordBreak; with no flags "aaa bbb ccc" stays on one line.
  const unsigned wrap = Os::kTextWordBreak | Os::kTextNoClip;
  const struct {
    std::wstring text;
    int width;
    unsigned flags;
    std::vector<int> lines;
  } cases[] = {
      {L"ab\ncd", 1000, wrap, {0, 1}},     {L"ab\rcd", 1000, wrap, {0, 1}},
      {L"ab\r\ncd", 1000, wrap, {0, 1}},   {L"ab\n\rcd", 1000, wrap, {0, 1}},
      {L"ab\n\ncd", 1000, wrap, {0, 2}},   {L"ab\n\r\n\rcd", 1000, wrap, {0, 2}},
      {L"aaa bbb ccc", 180, wrap, {0, 1}}, {L"aaa bbb ccc", 1000, wrap, {0}},
      {L"aaa bbb ccc", 60, 0, {0}},        {L"a mmmmmmmmmmmm b", 100, wrap, {0, 1, 2}},
  };
  // One case below the other, 6 lines apart.
  const auto top = [](std::size_t i) { return kTop + static_cast<int>(i) * 6 * kCell; };
  // Case i starts at kTop + 240 i, so the ten cases end well inside the 3508-row page.
  const PrintedPage page([&](Os::PrintJob& job) {
    for (std::size_t i = 0; i < std::size(cases); ++i)
      Text(job, cases[i].text, cases[i].width, cases[i].flags, top(i));
  });
  ASSERT_TRUE(page.IsLoaded());
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(page.InkLines(top(i), 0, 2480), cases[i].lines) << i;
}

TEST(OsPrintingTest, AWordTooWideStandsAloneAndIsClippedUnlessAsked) {
  const std::wstring text = L"a mmmmmmmmmmmm b";
  const PrintedPage loose(
      [&](Os::PrintJob& job) { Text(job, text, 100, Os::kTextWordBreak | Os::kTextNoClip); });
  const PrintedPage clipped([&](Os::PrintJob& job) { Text(job, text, 100, Os::kTextWordBreak); });
  ASSERT_TRUE(loose.IsLoaded() && clipped.IsLoaded());
  EXPECT_GT(loose.InkSpan(kTop + kCell, kTop + 2 * kCell).second, kLeft + 200);
  EXPECT_LT(clipped.InkSpan(kTop + kCell, kTop + 2 * kCell).second, kLeft + 100);
  EXPECT_EQ(clipped.InkLines(kTop, 0, 2480), (std::vector<int>{0, 1, 2}));
}

TEST(OsPrintingTest, LinesStandOnBandsOfTheBackgroundAndMayBeCentred) {
  const PrintedPage page([](Os::PrintJob& job) {
    job.SetBackgroundColour(0x93D7EB);
    Text(job, L"centred\nwide centred line", 1000, Os::kTextCenter | Os::kTextWordBreak);
  });
  ASSERT_TRUE(page.IsLoaded());
  for (int line = 0; line < 2; ++line) {
    const auto [first, last] = page.InkSpan(kTop + line * kCell, kTop + (line + 1) * kCell);
    // The rectangle runs from kLeft to kLeft + 1000, so each centred line's ink should centre on
    // kLeft + 500, give or take 6 pixels for glyph shapes.
    EXPECT_NEAR((first + last) / 2, kLeft + 500, 6) << line;
    // The band reaches a little past the ink, no further.
    const int y = kTop + line * kCell + 2;
    // Row y is two pixels into the line, inside the band but checked beside the ink.
    EXPECT_EQ(page.At(first - 1, y), 0x93D7EBu) << line;
    EXPECT_EQ(page.At(first - 30, y), 0xFFFFFFu) << line;
    EXPECT_EQ(page.At(last + 30, y), 0xFFFFFFu) << line;
  }
  EXPECT_EQ(page.At(kLeft + 500, kTop + 2 * kCell + 2), 0xFFFFFFu);  // no third line
}

TEST(OsPrintingTest, ImagesStretchOverTheirRectangle) {
  const std::uint32_t pixels[] = {0xFF0000, 0x0000FF, 0x00FF00, 0xFFFF00};
  const PrintedPage page(
      [&pixels](Os::PrintJob& job) { job.DrawImage(pixels, 2, 2, 100.0, 200.0, 400.0, 200.0); });
  ASSERT_TRUE(page.IsLoaded());
  // The 2 x 2 image fills x 100 to 500 and y 200 to 400, so each source pixel covers 200 x 100.
  // The samples sit 10 pixels inside each corner, and the last two lie 5 pixels outside the
  // rectangle.
  EXPECT_EQ(page.At(110, 210), 0xFF0000u);
  EXPECT_EQ(page.At(490, 210), 0x0000FFu);
  EXPECT_EQ(page.At(110, 390), 0x00FF00u);
  EXPECT_EQ(page.At(490, 390), 0xFFFF00u);
  EXPECT_EQ(page.At(95, 300), 0xFFFFFFu);
  EXPECT_EQ(page.At(505, 300), 0xFFFFFFu);
}

// A very wide, thin image prints less than a pixel high: it is left out, and what is drawn
// after it still reaches the page.
TEST(OsPrintingTest, AnImageUnderOnePixelIsSkippedAndThePageGoesOn) {
  const std::uint32_t pixels[] = {0xFF0000, 0x0000FF};
  const PrintedPage page([&pixels](Os::PrintJob& job) {
    // Zero height, then 0.4 pixels wide: both are under a pixel. The third image's samples at y
    // 300 show the page went on after them.
    job.DrawImage(pixels, 2, 1, 100.0, 100.0, 400.0, 0.0);
    job.DrawImage(pixels, 2, 1, 100.0, 120.0, 0.4, 50.0);
    job.DrawImage(pixels, 2, 1, 100.0, 200.0, 400.0, 200.0);
  });
  ASSERT_TRUE(page.IsLoaded());
  EXPECT_EQ(page.At(110, 300), 0xFF0000u);
  EXPECT_EQ(page.At(490, 300), 0x0000FFu);
}

TEST(OsPrintingTest, AJobDroppedBeforeItsEndLeavesNoFile) {
  const auto file = pm::test::MakeTempDir("dropped") / "page.pdf";
  const pm::test::ScopedEnv target("PANMASTER_PRINT_FILE", file.string());
  {
    Os::PrintJob job;
    // The braces destroy the job after StartPage without EndPage or EndDocument; the file must not
    // appear.
    ASSERT_TRUE(job.FindDestination() && job.CreateSurface() && job.StartDocument("test") &&
                job.StartPage());
  }
  EXPECT_FALSE(fs::exists(file));
}

// Printing opens its libraries at the first job: one that is missing then fails the job at
// its first step, saying which, and the next job with the library there prints again.
TEST(OsPrintingTest, AMissingLibraryFailsTheJobAtItsDestinationAndSaysWhich) {
  const auto file = pm::test::MakeTempDir("missing-library") / "page.png";
  const struct {
    const char* cairo;
    const char* cups;
    // An empty target sends the job to the default printer, so the printing-system library is the
    // one loaded.
    const char* target;  // PANMASTER_PRINT_FILE; empty: the default printer
    const char* error;
  } cases[] = {
      {"libcairo-missing.so", "", file.c_str(), "Printing: can't open libcairo-missing.so: "},
      {"", "libcups-missing.so", "", "Printing: can't open libcups-missing.so: "},
      {"libz.so.1", "", file.c_str(), "Printing: libz.so.1 has no cairo_clip"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    // The second case loads a real library that lacks cairo_clip.
    Os::SetPrintLibraryNames(c.cairo, c.cups);
    const pm::test::ScopedEnv target("PANMASTER_PRINT_FILE", c.target);
    Os::PrintJob job;
    EXPECT_FALSE(job.FindDestination());
    // rfind at position 0 checks only the prefix, since the loader's own message follows it.
    EXPECT_EQ(job.Error().rfind(c.error, 0), 0u) << job.Error();
  }
  // Empty names restore the default libraries. The page printing again shows a failed load is not
  // remembered, and `file` never appears because every case failed at FindDestination.
  Os::SetPrintLibraryNames("", "");
  const PrintedPage page([](Os::PrintJob&) {});
  EXPECT_TRUE(page.IsLoaded());
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace

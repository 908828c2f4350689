/*
 * Builds the cook book's sample content: resource-script text for the printed-page frame and dish
 * atlases, the pages and screen script, and the image and sound files behind them.
 * MakeCookBookScript and MakeCookBookPagesScript number their textures and sprite infos after
 * those already counted in `before`, so their output is only correct when appended directly after
 * that text. WriteSampleCookBook works the other way: it builds the whole resource script, finds
 * each sheet's AddTexture call in it and counts the calls before that one to get the file number.
 * SampleDishPictures is shared by DishPixels, which paints the dish atlas, and AddAtlas, which
 * declares the same rectangles as sprites.
 */
#include "tools/content/SampleCookBook.h"

#include <cstdlib>
#include <iterator>

#include "game/data/SoundId.h"
#include "tools/content/SampleHelpers.h"
#include "tools/content/SampleParticles.h"

namespace {

// The row stride of the dish atlas in DrawDish's index; the dish rectangles (two columns of 128,
// four rows of 64) exactly fill 256 by 256.
constexpr int kAtlasWidth = 256;
constexpr int kDishAtlasHeight = 256;
constexpr const char* kDishTexture = "dishes";
constexpr std::uint32_t kPlate = 0xFFE0E4EC;
constexpr std::uint32_t kBerry = 0xFF6A1B9A;
constexpr std::uint32_t kSyrup = 0xFF9A5A1A;
constexpr std::uint32_t kChocolate = 0xFFFFF4DC;  // cream on the chocolate

// Whether the middle of texel (x, y) lies in the ellipse.
bool InEllipse(int x, int y, int cx, int cy, int rx, int ry) {
  // Tests the texel's centre, not its corner, normalised by the radii. For a 128x64 plate (radii
  // 60 and 28, centre 64,32), texel (4, 32) gives ex = -59.5/60 and ey = 0.5/28, whose squares sum
  // to just under 1, so it counts as inside.
  const double ex = (x + 0.5 - cx) / rx, ey = (y + 0.5 - cy) / ry;
  return ex * ex + ey * ey <= 1.0;
}

// A plate seen from the side with the dish on it, and a row of dots of its topping (0: none).
void DrawDish(std::vector<std::uint32_t>& px, const SampleCookBookPiece& p, std::uint32_t topping) {
  // Coordinates are local to the piece. Later layers overwrite earlier ones: plate, then the dish
  // ellipse (42 by 16 for a 128x64 piece), then the dots. Texels outside the plate stay 0.
  const int cx = p.width / 2, cy = p.height / 2;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      std::uint32_t texel = 0;
      if (InEllipse(x, y, cx, cy, p.width / 2 - 4, p.height / 2 - 4)) texel = kPlate;
      if (InEllipse(x, y, cx, cy, p.width / 3, p.height / 4)) texel = p.colour;
      // The dots lie in a band of 7 rows (|dy| up to 3) where |dx| / 8 is even within 13..35. That
      // gives |dx| 16..23 and 32..35, so there are two dots on each side of the middle.
      const bool dot = topping != 0 && std::abs(y - cy) < 4 && std::abs(x - cx) > 12 &&
                       std::abs(x - cx) < 36 && (std::abs(x - cx) / 8) % 2 == 0;
      if (dot) texel = topping;
      // Row-major with the atlas's stride, offset by the piece's place. Every texel of the
      // rectangle is written, zeros included, so pieces must not overlap.
      px[static_cast<std::size_t>(p.y + y) * kAtlasWidth + p.x + x] = texel;
    }
  }
}

std::vector<std::uint32_t> DishPixels() {
  // Zero-filled, so any area no piece covers stays 0.
  std::vector<std::uint32_t> px(static_cast<std::size_t>(kAtlasWidth) * kDishAtlasHeight, 0);
  // Dishes not named here get 0, for which DrawDish draws no dots.
  const auto topping = [](const std::string& dish) {
    if (dish == "berry_pancakes") return kBerry;
    if (dish == "syrup_pancakes") return kSyrup;
    return dish == "chocolate_cake" ? kChocolate : 0u;
  };
  for (const SampleCookBookPiece& dish : SampleDishPictures())
    DrawDish(px, dish, topping(dish.name));
  return px;
}

// An atlas's texture and sprite infos, then a module of one single-sprite animation per
// piece.
template <class Piece>
void AddAtlas(std::string& resources, std::string& modules, const std::string& texture,
              int textureNumber, const char* module, const std::vector<Piece>& pieces,
              int& sprite) {
  // The texture's number appears only in the trailing script comment. The sprite infos below refer
  // to it by that number.
  resources +=
      "  r.AddTexture('" + texture + "');  // Texture\\" + std::to_string(textureNumber) + "\n";
  modules += "  r.CreateModule('" + std::string(module) + "');\n";
  // `sprite` is passed by reference and advanced once per piece. A second AddAtlas call therefore
  // continues the numbering, and each info's "sprite N" comment matches the AddSpriteIDResource
  // that uses it. Resources and modules are collected apart, so every texture and sprite info
  // comes before any module.
  for (const Piece& p : pieces) {
    resources += "  r.AddHGESpriteInfo('" + std::string(p.name) + "', " +
                 std::to_string(textureNumber) + ", " + std::to_string(p.x) + ", " +
                 std::to_string(p.y) + ", " + std::to_string(p.width) + ", " +
                 std::to_string(p.height) + ");  // sprite " + std::to_string(sprite) + "\n";
    modules += "  r.CreateAnimationData('" + std::string(p.name) +
               "');\n"
               "  r.AddNamedPart('all', 0, 1000, 0);\n"
               "  r.CreateSpriteObjectData('picture');\n"
               "  r.AddSpriteIDResource(" +
               std::to_string(sprite++) +
               ", 1000);\n"
               "  r.AddHotspot(5000, 5000, 0, 1000);\n";
  }
}

// Sprites are given as {s:name}, text infos as {t:name}.
const char* const kPagesScript = R"(
// The cook book's pages and what is laid out on them.
void CookBookPageResources(CResourceReader@ r) {
{resources}
  r.AddTextInfo('cookbook_centred', 1, 0, 0, 0x01, {text:hint});  // dark ink
  r.AddTextInfo('cookbook_left', 1, 0, 0, 0x00, {text:hint});
}

// A page: its paper first, hot spot at the top-left corner (its elements are laid into
// it), the page number at its foot. A left-hand page is shown mirrored: its number is drawn
// mirrored (`numberZoom` -100), so that it reads the right way round.
void CookBookPage(CResourceReader@ r, const string &in name, int sprite, int numberZoom) {
  r.CreateAnimationData(name);
  r.AddNamedPart('all', 0, 1000, 0);
  r.AddNamedPart('_show', 0, 300, 1);
  r.AddNamedPart('_idle', 300, 1000, 0);
  r.AddNamedPart('_hide', 1000, 1300, 1);
  r.CreateSpriteObjectData('paper');
  r.AddSpriteIDResource(sprite, 1300);
  r.AddHotspot(0, 0, 0, 1300);
  r.AddLayer(0, 1300);
  r.CreateTextSpriteObjectData('_number');
  r.AddTextSpriteIDResource({t:cookbook_centred}, 1300);
  r.AddOffset(160, 424, 0, 1300);
  r.AddZoom(numberZoom, 100, 0, 1300);
  r.AddLayer(1, 1300);
}

// An element of a page: a picture (none when sprite is -1) centred on the element's
// origin, and its text "_text" at (x, y) from there.
void CookBookElement(CResourceReader@ r, const string &in name, int sprite, int info, int x,
                     int y) {
  r.CreateAnimationData(name);
  r.AddNamedPart('all', 0, 1000, 0);
  r.AddNamedPart('_idle', 0, 1000, 0);
  if (sprite >= 0) {
    r.CreateSpriteObjectData('picture');
    r.AddSpriteIDResource(sprite, 1000);
    r.AddHotspot(5000, 5000, 0, 1000);
    r.AddLayer(0, 1000);
  }
  r.CreateTextSpriteObjectData('_text');
  r.AddTextSpriteIDResource(info, 1000);
  r.AddOffset(x, y, 0, 1000);
  r.AddLayer(1, 1000);
}

void CookBookPages(CResourceReader@ r) {
  CookBookPageResources(r);
  r.CreateModule('cookingbook');
  CookBookPage(r, 'page_1', {s:cookbook_pages_a}, -100);
  CookBookPage(r, 'page_2', {s:cookbook_pages_b}, 100);
  CookBookPage(r, 'page_empty_1', {s:cookbook_pages_a}, -100);
  CookBookPage(r, 'page_empty_2', {s:cookbook_pages_b}, 100);
  // The font draws a line's middle about 16 pixels below its anchor.
  CookBookElement(r, 'heading', {s:cookbook_heading}, {t:cookbook_centred}, 0, -19);
  CookBookElement(r, 'text', -1, {t:cookbook_left}, 0, 0);
  CookBookElement(r, 'frame', {s:cookbook_frame}, {t:cookbook_centred}, 0, 38);
  r.AddZoom(80, 80, 0, 1000);  // the dish's name, on the frame's label
  CookBookElement(r, 'divider', {s:cookbook_divider}, {t:cookbook_centred}, 0, -16);
  CookBookScreen(r);
}

// A section's tab: "_up" (also on leaving), "_over" larger, "_down" pressed, "_disabled"
// the open section's, largest.
void CookBookTab(CResourceReader@ r, int n, int sprite) {
  r.CreateAnimationData('zakladka_' + n);
  MnButtonParts(r);
  r.CreateSpriteObjectData('_button_rect');
  r.AddSpriteIDResource(sprite, 400);
  r.AddHotspot(5000, 5000, 0, 400);
  r.AddZoom(100, 100, 0, 100);
  r.AddZoom(108, 108, 0, 100);
  r.AddZoom(96, 96, 0, 100);
  r.AddZoom(118, 118, 0, 100);
  r.AddLayer(0, 400);
}

// The open book on the kitchen table, offsets from the screen's middle: the tabs tucked
// under its cover along the top, the pages' place (where the leaves lie) from (104, 37),
// the buttons below it.
void CookBookScreen(CResourceReader@ r) {
  for (int n = 1; n <= 8; ++n) CookBookTab(r, n, {s:cookbook_tabs_tab_1} + n - 1);
  MnButton(r, 'print_button', {s:cookbook_buttons_print_up}, {s:cookbook_buttons_print_over},
           {s:cookbook_buttons_print_down});
  MnButton(r, 'close_button', {s:cookbook_buttons_close_up}, {s:cookbook_buttons_close_over},
           {s:cookbook_buttons_close_down});
  r.CreateAnimationData('cookbook_screen');
  ShowIdleHide(r, 300, 1000, 300);
  KhSprite(r, 'background', {art:menu_background}, 0, 0, 0, 1600);
  for (int n = 1; n <= 8; ++n)
    KhPlace(r, '_item_zakladka_' + n, 'cookingbook', 'zakladka_' + n, -256 + 80 * (n - 1), -276,
            5, 1600);
  KhSprite(r, 'cover', {s:cookbook_cover}, 24, -22, 10, 1600);
  KhPlace(r, '_item_back', 'cookingbook', 'close_button', -356, 262, 20, 1600);
  KhPlace(r, '_item_prev', 'interfaces', 'round_back', -56, 264, 20, 1600);
  KhPlace(r, '_item_print', 'cookingbook', 'print_button', 24, 264, 20, 1600);
  KhPlace(r, '_item_next', 'interfaces', 'round_next', 104, 264, 20, 1600);
}
)";

// Used both to emit a sheet's call and to search for it in WriteSampleCookBook, so the two texts
// must stay identical.
std::string TextureCall(const ArtSheet& sheet) {
  return "r.AddTexture('" + sheet.name + "')";
}

}  // namespace

// Order matters: MakeCookBookPagesScript gives each sheet the next texture number in this order,
// and its sprites the next sprite numbers. The {s:...} placeholders in kPagesScript must match the
// sprite names ArtSprites gives, or they stay unfilled.
const std::vector<ArtSheet>& CookBookPageSheets() {
  static const std::vector<ArtSheet> sheets = {
      {"cookbook_pages",
       "cookbook_pages.svg",
       2 * kSamplePageWidth,
       kSamplePageHeight,
       kSamplePageWidth,
       kSamplePageHeight,
       {"a", "b"},
       0,
       0},
      {"cookbook_page_1", "cookbook_mask.svg", kSamplePageWidth, kSamplePageHeight},
      {"cookbook_heading", "cookbook_heading.svg", 288, 48},
      {"cookbook_frame", "cookbook_frame.svg", 184, 132},
      {"cookbook_divider", "cookbook_divider.svg", 224, 24},
      // The screen: the open book's cover, the sections' tabs, "print" and "close".
      {"cookbook_cover", "cookbook_cover.svg", 664, 500},
      {"cookbook_tabs",
       "cookbook_tabs.svg",
       512,
       48,
       64,
       48,
       {"tab_1", "tab_2", "tab_3", "tab_4", "tab_5", "tab_6", "tab_7", "tab_8"}},
      {"cookbook_buttons",
       "cookbook_buttons.svg",
       384,
       64,
       64,
       64,
       {"print_up", "print_over", "print_down", "close_up", "close_over", "close_down"}},
  };
  return sheets;
}

std::string MakeCookBookPagesScript(const std::string& before) {
  // Numbering is positional: with 5 AddTexture calls in `before`, cookbook_pages becomes texture
  // 5, the mask 6, and so on.
  std::string script = kPagesScript;
  int texture = CountScriptCalls(before, "r.AddTexture(");
  int sprite = CountScriptCalls(before, "r.AddHGESpriteInfo(");
  std::string resources;
  for (const ArtSheet& sheet : CookBookPageSheets()) {
    resources += "  " + TextureCall(sheet) + ";\n";
    for (const ArtSprite& s : ArtSprites(sheet)) {
      resources += "  r.AddHGESpriteInfo('" + s.name + "', " + std::to_string(texture) + ", " +
                   std::to_string(s.x) + ", " + std::to_string(s.y) + ", " +
                   std::to_string(s.width) + ", " + std::to_string(s.height) + ");\n";
      // Writes the sprite's number wherever kPagesScript names {s:<sprite name>}.
      FillScriptNumber(script, "s:" + s.name, sprite++);
    }
    ++texture;
  }
  const std::string mark = "{resources}\n";
  // kPagesScript contains the mark exactly once, so find succeeds. The mark's newline is replaced
  // too, since each resource line ends with its own.
  script.replace(script.find(mark), mark.size(), resources);
  // The page script declares its two text infos centred first, then left, so they take the next
  // two indices in that order.
  const int info = CountScriptCalls(before, "r.AddTextInfo(");
  FillScriptNumber(script, "t:cookbook_centred", info);
  FillScriptNumber(script, "t:cookbook_left", info + 1);
  FillScriptNumber(script, "text:hint", SampleTextIndex("hint"));
  // Fills the {art:...} placeholders from the art's sprites that `before` already declares.
  FillArtSprites(script, before);
  return script;
}

const ArtSheet& CookBookPrintFrameSheet() {
  static const ArtSheet sheet = {"cookingbook_frame", "cookbook_print_frame.svg", 852, 386};
  return sheet;
}

// Rectangles in the frame atlas's texels; the pieces are not all the same height.
const std::vector<ArtSprite>& SampleCookBookFrame() {
  // Printed at one texel a page unit: the top row's pieces 336 and 180 units wide, the
  // bottom row's 178 and 174 (its edge 4 units higher up than its corners).
  static const std::vector<ArtSprite> pieces = {
      {"top_left", 0, 0, 336, 200},         {"top_centr", 336, 0, 180, 200},
      {"top_right", 516, 0, 336, 200},      {"bottom_left", 0, 200, 178, 178},
      {"bottom_centr", 178, 200, 174, 186}, {"bottom_right", 352, 200, 178, 178},
  };
  return pieces;
}

// Name, place in the 256x256 atlas, size and the dish's fill colour, as DrawDish paints it.
const std::vector<SampleCookBookPiece>& SampleDishPictures() {
  static const std::vector<SampleCookBookPiece> dishes = {
      {"batter", 0, 0, 128, 64, 0xFFF3E5AB},
      {"pancakes", 128, 0, 128, 64, 0xFFD9A441},
      {"omelette", 0, 64, 128, 64, 0xFFF7D038},
      {"berry_pancakes", 128, 64, 128, 64, 0xFFC98B3A},
      {"syrup_pancakes", 0, 128, 128, 64, 0xFFD9A441},
      {"tomato_soup", 128, 128, 128, 64, 0xFFD8452E},
      {"cheese_toast", 0, 192, 128, 64, 0xFFF5C542},
      {"chocolate_cake", 128, 192, 128, 64, 0xFF7A4A2A},
  };
  return dishes;
}

std::string MakeCookBookScript(const std::string& before) {
  // The frame atlas takes this number and the dishes the next. WriteSampleCookBook writes the dish
  // PNG at frame + 1, relying on this adjacency.
  const int texture = CountScriptCalls(before, "r.AddTexture(");
  int sprite = CountScriptCalls(before, "r.AddHGESpriteInfo(");
  std::string resources, modules;
  AddAtlas(resources, modules, CookBookPrintFrameSheet().name, texture, "cookingbook",
           SampleCookBookFrame(), sprite);
  AddAtlas(resources, modules, kDishTexture, texture + 1, "Dishes", SampleDishPictures(), sprite);
  // All resources go before all modules, so every sprite exists before an animation refers to it.
  return "\n// The cook book: the frame of a printed recipe page and the dishes' pictures.\n"
         "void CookBook(CResourceReader@ r) {\n" +
         resources + modules + "}\n";
}

bool WriteSampleCookBook(const std::filesystem::path& outDir) {
  const std::string script = MakeResourceScript();
  // If the frame's texture call is absent, nothing is written and the result is false.
  const auto at = script.find(TextureCall(CookBookPrintFrameSheet()));
  if (at == std::string::npos) return false;
  // The count of AddTexture calls before the frame's own call is the frame's texture number.
  const int frame = CountScriptCalls(script.substr(0, at), "r.AddTexture(");
  bool ok = WriteArtTexture(outDir, frame, CookBookPrintFrameSheet());
  // The write comes before `&& ok`, so it is attempted even after an earlier failure, and the
  // result still records any failure.
  ok = WriteContentFile(outDir, "Texture/" + std::to_string(frame + 1) + ".png",
                        EncodePng(kAtlasWidth, kDishAtlasHeight, DishPixels())) &&
       ok;
  for (const ArtSheet& sheet : CookBookPageSheets()) {
    const auto page = script.find(TextureCall(sheet));
    // A missing page sheet returns false at once, leaving files already written in place.
    if (page == std::string::npos) return false;
    const int number = CountScriptCalls(script.substr(0, page), "r.AddTexture(");
    ok = WriteArtTexture(outDir, number, sheet) && ok;
  }
  ok = WriteContentFile(outDir, "Sound/page_turn.ogg", EncodeSampleTone(340.0, 170.0, 0.3)) && ok;
  return WriteContentFile(outDir, "Particle/print.fgp", MakeSampleSparkBurst().Write()) && ok;
}

void AddCookBookSounds(GameData& data) {
  // The table key and the entry's id are the same; the name matches the file Sound/page_turn.ogg
  // written by WriteSampleCookBook.
  data.SoundNameTable[SoundId::PageTurn] = {"page_turn", SoundId::PageTurn};
}

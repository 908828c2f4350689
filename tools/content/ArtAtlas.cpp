/*
 * Lays out each sample atlas's sheets on shelves once, keeps the placements per atlas, and draws
 * an atlas by copying each sheet's pixels, with a border that repeats its edge, to its place.
 * LayOut fills one AtlasLayout per atlas. Layouts builds them all on first use from SampleAtlases,
 * and PlaceArtSheet, AtlasHeight and DrawArtAtlas all read that cache, so the placements and the
 * drawn texture agree. ArtTextures walks the sheets table in order: it lists an atlas at the first
 * of its sheets it meets, lists a twin again after that, and lists a sheet in no atlas on its own.
 */
#include "tools/content/ArtAtlas.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

struct AtlasLayout {
  std::map<std::string, ArtPlacement> places;  // by sheet name
  int height = 0;                              // 0: the sheets do not fit its width
};

// The sheets tallest first, each group on its own.
std::vector<const ArtSheet*> TallestFirst(const std::vector<std::string>& names) {
  std::vector<const ArtSheet*> sheets;
  // A name that matches no sheet is dropped here, so it gets no place; DrawArtAtlas still returns
  // empty for it.
  for (const std::string& name : names)
    if (const ArtSheet* sheet = FindArtSheet(name)) sheets.push_back(sheet);
  // The sort is stable, so sheets of equal height keep the order of the names list, and the layout
  // depends only on the lists.
  std::stable_sort(sheets.begin(), sheets.end(),
                   [](const ArtSheet* a, const ArtSheet* b) { return a->height > b->height; });
  return sheets;
}

// Shelves left to right, a new one below when a sheet no longer fits the width. The twins
// start a shelf of their own after the sheets: a sprite drawn between texels rounds by its
// place in the atlas, so a new twin must move no sheet.
AtlasLayout LayOut(const ArtAtlas& atlas) {
  AtlasLayout layout;
  int x = 0, y = 0, shelf = 0;
  const auto newShelf = [&] {
    x = 0;
    y += shelf;
    shelf = 0;
  };
  const auto place = [&](const ArtSheet& sheet) {
    // Each footprint adds the border on both sides: with kAtlasBorder 2, a 96 by 96 cell sheet of
    // width 480 takes 484 by 100.
    const int w = sheet.width + 2 * kAtlasBorder, h = sheet.height + 2 * kAtlasBorder;
    if (x + w > atlas.width) newShelf();
    // The stored corner is inside the border, at the sheet's first pixel, so the first sheet sits
    // at (2, 2) rather than (0, 0).
    layout.places[sheet.name] = {&atlas, x + kAtlasBorder, y + kAtlasBorder};
    x += w;
    shelf = std::max(shelf, h);
    // A sheet wider than the atlas is still recorded, but false makes LayOut give up.
    return w <= atlas.width;
  };
  for (const ArtSheet* sheet : TallestFirst(atlas.sheets))
    if (!place(*sheet)) return {};
  // The twins start a new shelf even when the last shelf of sheets has room left; with no sheets,
  // shelf is 0 and y stays 0.
  newShelf();
  for (const ArtSheet* sheet : TallestFirst(atlas.twins))
    if (!place(*sheet)) return {};
  // This is the smallest power of two that holds all shelves. Shelves ending at 600 give 1024;
  // with nothing placed the loop does not run and the height stays 1.
  layout.height = 1;
  while (layout.height < y + shelf) layout.height *= 2;
  return layout;
}

const std::map<std::string, AtlasLayout>& Layouts() {
  // The map is built once, on the first call, so the placements are fixed for the rest of the run.
  static const std::map<std::string, AtlasLayout> layouts = [] {
    std::map<std::string, AtlasLayout> all;
    // The map is keyed by atlas name, so an atlas with a repeated name keeps only the later
    // layout.
    for (const ArtAtlas& atlas : SampleAtlases()) all[atlas.name] = LayOut(atlas);
    return all;
  }();
  return layouts;
}

// The sheet's pixels at (left, top) of the atlas, its border repeating its edge.
void Blit(const ArtSheet& sheet, const std::vector<std::uint32_t>& px, int left, int top,
          int atlasWidth, std::vector<std::uint32_t>& out) {
  for (int y = -kAtlasBorder; y < sheet.height + kAtlasBorder; ++y) {
    // Rows above and below the sheet clamp to its first and last row: y of -2 and -1 both read row
    // 0, and that fills the border.
    const int sy = std::clamp(y, 0, sheet.height - 1);
    for (int x = -kAtlasBorder; x < sheet.width + kAtlasBorder; ++x) {
      const int sx = std::clamp(x, 0, sheet.width - 1);
      // The output is row-major with atlasWidth pixels per row; left and top are the inner corner,
      // so the border lands kAtlasBorder pixels up and to the left of it.
      out[static_cast<std::size_t>(top + y) * atlasWidth + (left + x)] =
          px[static_cast<std::size_t>(sy) * sheet.width + sx];
    }
  }
}

}  // namespace

const std::vector<ArtAtlas>& SampleAtlases() {
  static const std::vector<ArtAtlas> atlases = {
      {"kitchen_atlas",
       1024,
       {"mixer",           "UPG_mixer",         "saucepan",
        "griddle",         "microwave",         "electric_stove",
        "kitchen_table",   "ingredient_stands", "plate",
        "cloche",          "delivery_button",   "score_plate",
        "standings_plate", "standings_ribbons", "banner",
        "hint_box",        "last_stage_board",  "last_stage_frame",
        "hint_close",      "hud_buttons",       "delivery_bar",
        "maple_syrup",     "click_marks",       "balloons",
        "customers",       "cook_marks",        "level_clock",
        "hud_pieces",      "order_card",        "order_frame",
        "order_bars",      "order_slot"},
       {"order_bubble", "order_pieces", "order_lamps", "faces", "wall_clock", "tip_balloon"}},
  };
  return atlases;
}

// The sheets come before the twins, matching the two passes of LayOut.
std::vector<std::string> ArtAtlas::Placed() const {
  std::vector<std::string> all = sheets;
  all.insert(all.end(), twins.begin(), twins.end());
  return all;
}

ArtPlacement PlaceArtSheet(const std::string& sheet) {
  // The search runs over every atlas in name order, so a sheet listed in two atlases resolves to
  // the first of them.
  for (const auto& [name, layout] : Layouts()) {
    const auto it = layout.places.find(sheet);
    if (it != layout.places.end()) return it->second;
  }
  // The default placement has a null atlas, meaning the sheet is a texture of its own.
  return {};
}

int AtlasHeight(const ArtAtlas& atlas) {
  const auto it = Layouts().find(atlas.name);
  // An unknown atlas name and an atlas whose sheets do not fit both give 0.
  return it == Layouts().end() ? 0 : it->second.height;
}

std::vector<std::uint32_t> DrawArtAtlas(const ArtAtlas& atlas) {
  const int height = AtlasHeight(atlas);
  if (height == 0) {
    std::fprintf(stderr, "the sheets of atlas %s do not fit its width\n", atlas.name.c_str());
    return {};
  }
  // The buffer starts at 0, so the gaps between sheets stay fully transparent.
  std::vector<std::uint32_t> out(static_cast<std::size_t>(atlas.width) * height, 0);
  for (const std::string& name : atlas.Placed()) {
    const ArtSheet* sheet = FindArtSheet(name);
    const std::vector<std::uint32_t> px =
        sheet ? DrawArtSheet(*sheet) : std::vector<std::uint32_t>{};
    // One missing or undrawable sheet drops the whole atlas. Past this check, sheet is non-null,
    // because a null sheet gives empty pixels.
    if (px.empty()) return {};
    const ArtPlacement at = PlaceArtSheet(name);
    Blit(*sheet, px, at.x, at.y, atlas.width, out);
  }
  return out;
}

std::vector<ArtTexture> ArtTextures() {
  std::vector<ArtTexture> textures;
  // This set lists each atlas once, at the position of the first of its sheets in the table.
  std::set<const ArtAtlas*> listed;
  for (const ArtSheet& sheet : SampleArtSheets()) {
    const ArtAtlas* atlas = PlaceArtSheet(sheet.name).atlas;
    if (!atlas) {
      textures.push_back({&sheet, nullptr});
      continue;
    }
    // When the first sheet met is itself a twin, the atlas is pushed just before it.
    if (listed.insert(atlas).second) textures.push_back({nullptr, atlas});
    if (std::find(atlas->twins.begin(), atlas->twins.end(), sheet.name) != atlas->twins.end())
      textures.push_back({&sheet, nullptr});
  }
  return textures;
}

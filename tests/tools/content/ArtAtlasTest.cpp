#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/content/ArtAtlas.h"
#include "tools/content/SampleHelpers.h"

namespace {

struct Box {
  int left, top, right, bottom;  // bottom and right excluded
  bool Overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// No two sheets of an atlas overlap with their borders or leave the atlas, and a sheet is
// drawn whole at its place inside a border that repeats its edge pixels (what a clamped
// texture of its own gave a filtered sample there): shown on sheets large, small and narrow,
// since drawing every sheet twice would take long. The twins stand below every sheet, so
// that a new one moves none.
TEST(ArtAtlasTest, EachSheetSitsWholeInsideABorderOfItsOwnEdge) {
  for (const ArtAtlas& atlas : SampleAtlases()) {
    const int height = AtlasHeight(atlas);
    ASSERT_GT(height, 0) << atlas.name;
    const std::vector<std::uint32_t> px = DrawArtAtlas(atlas);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(atlas.width) * height) << atlas.name;
    std::vector<Box> taken;
    int sheetsBottom = 0;
    for (const std::string& name : atlas.Placed()) {
      const ArtSheet* sheet = FindArtSheet(name);
      ASSERT_NE(sheet, nullptr) << name;
      const ArtPlacement at = PlaceArtSheet(name);
      ASSERT_EQ(at.atlas, &atlas) << name;
      const Box box = {at.x - kAtlasBorder, at.y - kAtlasBorder, at.x + sheet->width + kAtlasBorder,
                       at.y + sheet->height + kAtlasBorder};
      EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= atlas.width && box.bottom <= height)
          << name;
      for (const Box& other : taken) EXPECT_FALSE(box.Overlaps(other)) << name;
      taken.push_back(box);
      if (taken.size() <= atlas.sheets.size()) sheetsBottom = std::max(sheetsBottom, box.bottom);
      EXPECT_TRUE(taken.size() <= atlas.sheets.size() || box.top >= sheetsBottom) << name;
      if (name != "mixer" && name != "plate" && name != "maple_syrup") continue;
      const std::vector<std::uint32_t> own = DrawArtSheet(*sheet);
      int wrong = 0;
      for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
          const int sx = std::clamp(x - at.x, 0, sheet->width - 1);
          const int sy = std::clamp(y - at.y, 0, sheet->height - 1);
          wrong += px[static_cast<std::size_t>(y) * atlas.width + x] !=
                   own[static_cast<std::size_t>(sy) * sheet->width + sx];
        }
      }
      EXPECT_EQ(wrong, 0) << name;
    }
  }
}

// The script declares the atlas instead of its sheets and points their sprites at their
// place in it; a sheet outside every atlas keeps its own texture.
TEST(ArtAtlasTest, ScriptPointsTheSheetsSpritesIntoTheAtlas) {
  const std::string script = MakeResourceScript();
  const std::string declared = "r.AddTexture('kitchen_atlas');";
  const auto at = script.find(declared);
  ASSERT_NE(at, std::string::npos);
  const int atlas = CountScriptCalls(script.substr(0, at), "r.AddTexture(");
  EXPECT_EQ(script.find("r.AddTexture('mixer');"), std::string::npos);
  EXPECT_NE(script.find("r.AddTexture('kitchen_background');"), std::string::npos);
  const ArtPlacement mixer = PlaceArtSheet("mixer");
  ASSERT_NE(mixer.atlas, nullptr);
  // Frame 3 of the mixer's five cells of 96 x 96.
  const std::string line = "r.AddHGESpriteInfo('mixer_done', " + std::to_string(atlas) + ", " +
                           std::to_string(mixer.x + 288) + ", " + std::to_string(mixer.y) +
                           ", 96, 96);";
  EXPECT_NE(script.find(line), std::string::npos) << line;
  EXPECT_EQ(PlaceArtSheet("kitchen_background").atlas, nullptr);

  // A twin's sprites stand in the atlas too, and it keeps its own texture, named as the twin
  // of its place.
  const ArtPlacement bubble = PlaceArtSheet("order_bubble");
  ASSERT_EQ(bubble.atlas, mixer.atlas);
  const auto own = script.find("r.AddTexture('order_bubble');");
  ASSERT_NE(own, std::string::npos);
  const std::string twin =
      "r.AddTextureTwin(" + std::to_string(atlas) + ", " + std::to_string(bubble.x) + ", " +
      std::to_string(bubble.y) + ", " +
      std::to_string(CountScriptCalls(script.substr(0, own), "r.AddTexture(")) + ");";
  EXPECT_NE(script.find(twin), std::string::npos) << twin;
  EXPECT_NE(script.find("r.AddHGESpriteInfo('order_bubble', " + std::to_string(atlas) + ", " +
                        std::to_string(bubble.x) + ", " + std::to_string(bubble.y) + ","),
            std::string::npos);
}

}  // namespace

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/SampleArt.h"

// Sheets drawn on one screen share one texture, so that the renderer, which keeps one
// texture per batch, draws their sprites in few batches. An atlas stacks its sheets in
// shelves, tallest first, each inside a border that repeats its edge pixels: a filtered
// sample at a sheet's edge then reads what it read at the clamped edge of a texture of its
// own, so the sprites draw to the pixel as before.
struct ArtAtlas {
  std::string name;  // the texture's script name
  int width = 0;     // its height is the next power of two that holds the shelves
  std::vector<std::string> sheets;
  // Sheets placed in the atlas that keep their own texture too, as its twin: their sprites
  // share the atlas's draw calls while drawn texel for texel and sample their own texture
  // when drawn between texels (the engine's TextureAddTwin).
  std::vector<std::string> twins;
  // The sheets and the twins, in the order they are laid out from.
  std::vector<std::string> Placed() const;
};

inline constexpr int kAtlasBorder = 2;

// A sheet's top-left corner in its atlas.
struct ArtPlacement {
  const ArtAtlas* atlas = nullptr;  // none: the sheet is a texture of its own
  int x = 0;
  int y = 0;
};

// The kitchen's sheets. Sprites drawn between texels (turned, stretched or stopped at a
// fraction of a pixel) sample where the atlas's texture coordinates, rounded otherwise than
// their own sheet's, can change a pixel by one: the order bubble that falls away turning,
// its pieces and faces, the wall clock with its turning hands and the stretched tip balloon
// are twins,
// and the cook (in each of her dresses) stays apart, so the kitchen's kept pictures come out the same
// to the pixel (the customers are between texels only while they walk in or out, and may
// differ by one there). So do opaque pictures (they draw without blending) and sheets drawn
// whole or looked up by name (particle pictures, icon sheets).
const std::vector<ArtAtlas>& SampleAtlases();
ArtPlacement PlaceArtSheet(const std::string& sheet);
int AtlasHeight(const ArtAtlas& atlas);

// The atlas's pixels (0xAARRGGBB); empty when a sheet is missing, broken or does not fit.
std::vector<std::uint32_t> DrawArtAtlas(const ArtAtlas& atlas);

// A texture of the art part of the script: a sheet of its own or an atlas, in the order of
// the sheets table (an atlas at its first sheet's place).
// A twin follows its atlas.
struct ArtTexture {
  const ArtSheet* sheet = nullptr;
  const ArtAtlas* atlas = nullptr;
  const std::string& Name() const { return atlas ? atlas->name : sheet->name; }
};
std::vector<ArtTexture> ArtTextures();

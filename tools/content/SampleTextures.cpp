/*
 * Lists the menu's texture sheets and writes each one, numbered by its place in the list, through
 * WriteArtTexture.
 */
#include "tools/content/ArtCanvas.h"
#include "tools/content/SampleHelpers.h"
#include "tools/content/SampleResources.h"

// Wraps the pixels, one ARGB value per pixel, in an ArtCanvas and returns its PNG bytes.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint32_t>& argb) {
  return ArtCanvas(width, height, argb).Png();
}

// The list's order fixes each sheet's number, so inserting an entry renumbers all later ones.
const std::vector<ArtSheet>& SampleTextures() {
  static const std::vector<ArtSheet> textures = {
      {"menu_background", "title_background.svg", 800, 600},
      {"button", "button.svg", 192, 144, 192, 48, {"out", "over", "down"}},
      {"logo", "logo.svg", 256, 128, 0, 0, {}, 5000, 5000, false, true},
      {"cursor", "cursor.svg", 32, 32},
  };
  return textures;
}

bool WriteSampleTextures(const std::filesystem::path& outDir) {
  bool ok = true;
  for (std::size_t i = 0; i < SampleTextures().size(); ++i)
    ok = WriteArtTexture(outDir, static_cast<int>(i), SampleTextures()[i]) && ok;
  return ok;
}

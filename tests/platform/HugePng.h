#pragma once

// A small PNG whose header, checksum made good, declares 60000 x 60000 pixels: a damaged
// header the image library would allocate and clear gigabytes for.

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace pm::test {

inline std::vector<unsigned char> HugePng(const std::filesystem::path& scratch) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s || IMG_SavePNG(s, scratch.c_str()) != 0) return {};
  SDL_FreeSurface(s);
  std::ifstream in(scratch, std::ios::binary);
  std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), {});
  if (png.size() < 33) return {};
  for (int at : {16, 20}) {  // 60000 = 0x0000EA60
    png[at] = png[at + 1] = 0;
    png[at + 2] = 0xEA;
    png[at + 3] = 0x60;
  }
  const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17));
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
  return png;
}

}  // namespace pm::test

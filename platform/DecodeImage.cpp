/*
 * DecodeImage wraps the bytes in an SDL memory stream and lets SDL_image pick the format. Before a
 * PNG or TGA decode, it checks the sides that format's header declares against maxSide. Bytes
 * SDL_image won't load by signature are retried as a TGA from the stream's start, and the stream
 * is closed before returning.
 */
#include "platform/DecodeImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace {

// The sides a PNG's or TGA's header declares.
struct DeclaredSides {
  std::uint32_t width = 0, height = 0;
};

DeclaredSides PngSides(const unsigned char* b, std::uint32_t size) {
  // A PNG's width and height sit big-endian at offsets 16 and 20. Shorter input gives 0 x 0, which
  // always fits.
  if (size < 24) return {};
  const auto side = [b](int at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
  };
  return {side(16), side(20)};
}

DeclaredSides TgaSides(const unsigned char* b, std::uint32_t size) {
  if (size < 18) return {};
  // TGA sides are little-endian 16-bit words at offsets 12 and 14.
  return {static_cast<std::uint32_t>(b[12] | b[13] << 8),
          static_cast<std::uint32_t>(b[14] | b[15] << 8)};
}

// False, with the reason as SDL's error, for a side longer than maxSide.
bool Fits(DeclaredSides sides, int maxSide) {
  // A negative maxSide acts as 0.
  const auto limit = static_cast<std::uint32_t>(std::max(maxSide, 0));
  if (sides.width <= limit && sides.height <= limit) return true;
  SDL_SetError("its header declares %u x %u pixels, more than %d a side", sides.width, sides.height,
               maxSide);
  return false;
}

}  // namespace

SDL_Surface* DecodeImage(const void* bytes, std::uint32_t size, int maxSide) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw) return nullptr;
  const auto* b = static_cast<const unsigned char*>(bytes);
  SDL_Surface* image = nullptr;
  if (!IMG_isPNG(rw)) {
    image = IMG_Load_RW(rw, 0);
    if (!image && Fits(TgaSides(b, size), maxSide)) {
      SDL_RWseek(rw, 0, RW_SEEK_SET);
      image = IMG_LoadTyped_RW(rw, 0, "TGA");
    }
  } else if (Fits(PngSides(b, size), maxSide)) {
    image = IMG_Load_RW(rw, 0);
  }
  SDL_RWclose(rw);
  return image;
}

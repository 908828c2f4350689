#pragma once

#include <cstdint>

struct SDL_Surface;

// Decodes a picture file with the image library: a PNG, anything else it recognises, or else
// a TGA (which has no signature to recognise it by). The library allocates and clears the
// whole picture before it reads a row, and a damaged header can declare billions of pixels:
// a PNG or TGA whose header declares a side longer than maxSide is refused from its header.
// Null on failure, with the reason as SDL's error.
SDL_Surface* DecodeImage(const void* bytes, std::uint32_t size, int maxSide);

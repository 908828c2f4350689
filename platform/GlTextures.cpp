/*
 * Keeps the renderer's textures, each a heap GlTexture that AddTexture files under a fresh handle
 * number in the textures map. MakeTexture uploads blank, decoded or caller pixels on the scratch
 * unit and records whether every texel is opaque. DrawTexture turns handles into textures for
 * drawing through a one-entry cache, with handle 0 mapped to the white texture. Lock and free
 * first Flush the queued draws, because queued commands hold GlTexture pointers and read their
 * pixels. Lock copies the whole texture into lockPixels, and Unlock writes back only the locked
 * rectangle.
 */
#include <algorithm>

#include "platform/DecodeImage.h"
#include "platform/GlRendererImpl.h"

namespace {

// Every alpha 255: drawn with alpha blending, such a texel replaces the pixel under it.
bool AllOpaque(const std::uint32_t* argb, int width, int height, int rowLength) {
  // Rows are rowLength words apart, and only the first width words of each are checked: with width
  // 3 and rowLength 4, row 1 starts at word 4 and word 3 is skipped.
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = argb + static_cast<std::size_t>(y) * rowLength;
    if (!std::all_of(row, row + width, [](std::uint32_t p) { return p >> 24 == 0xFF; }))
      return false;
  }
  return true;
}

}  // namespace

// texels: 32-bit words of ARGB, or with `order` GL_RGBA, of ABGR (bytes R, G, B, A); alpha
// stands in the top byte either way.
bool GlRenderer::Impl::MakeTexture(GlTexture* t, int width, int height, const void* argb,
                                   int rowLength, GLenum order) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  // Nothing is created when the size is refused, so t->id keeps its old value.
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) return false;
  std::vector<std::uint32_t> zeros;
  // With no pixels the texture starts as transparent black, tightly packed.
  if (!argb) {
    zeros.assign(static_cast<std::size_t>(width) * height, 0);
    argb = zeros.data();
    rowLength = width;
  }
  glActiveTexture(kScratchUnit);
  glGenTextures(1, &t->id);
  glBindTexture(GL_TEXTURE_2D, t->id);
  // Only level 0 is ever uploaded, so capping the levels there lets GL treat the texture as
  // complete without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  // The row length is in texels and goes back to 0 afterwards, so later uploads read tightly
  // packed rows.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, order, GL_UNSIGNED_BYTE, argb);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  t->width = width;
  t->height = height;
  // A blank texture counts as not opaque, because its alpha is 0.
  t->opaque = !t->ownedByTarget &&
              AllOpaque(static_cast<const std::uint32_t*>(argb), width, height, rowLength);
  return true;
}

// The handle stays in the map; callers run ForgetTexture as well.
void GlRenderer::Impl::DeleteTexture(GlTexture* t) {
  for (GLuint& bound : boundTexture) {
    if (bound == t->id) bound = 0;  // GL may hand the name out again
  }
  glDeleteTextures(1, &t->id);
  t->id = 0;
}

GlTexture* GlRenderer::Impl::LiveTexture(EngineTexture handle) {
  const auto it = textures.find(handle);
  return it == textures.end() ? nullptr : it->second;
}

GlTarget* GlRenderer::Impl::LiveTarget(EngineTarget handle) {
  const auto it = targets.find(handle);
  return it == targets.end() ? nullptr : it->second;
}

EngineTexture GlRenderer::Impl::AddTexture(GlTexture* t) {
  t->handle = nextHandle++;
  textures.emplace(t->handle, t);
  return t->handle;
}

void GlRenderer::Impl::ForgetTexture(GlTexture* t) {
  textures.erase(t->handle);
  // Without this reset, DrawTexture would keep returning the deleted texture for its old handle.
  if (drawnHandle == t->handle) drawnHandle = 0;
}

// The texture to draw with: the white one for 0, null (logged once) for a handle that was
// freed or never given, which then draws nothing.
GlTexture* GlRenderer::Impl::DrawTexture(EngineTexture handle) {
  if (!handle) return &white;
  // A run of draws with one texture skips the map lookup.
  if (handle == drawnHandle) return drawn;
  GlTexture* t = LiveTexture(handle);
  if (!t) {
    // insert().second is true only the first time, so each bad handle is logged at most once.
    if (reported.insert(handle).second && log) {
      log("Texture handle " + std::to_string(handle) + " is freed or unknown; not drawn");
    }
    return nullptr;
  }
  drawnHandle = handle;
  drawn = t;
  return t;
}

EngineTexture GlRenderer::TextureCreate(int width, int height) {
  Impl& r = *impl_;
  if (!r.MakeCurrent()) return 0;
  auto* t = new GlTexture;
  if (!r.MakeTexture(t, width, height, nullptr, 0)) {
    delete t;
    return 0;
  }
  return r.AddTexture(t);
}

EngineTexture GlRenderer::TextureLoad(const char* name, std::uint32_t size, bool /*mipmap*/) {
  Impl& r = *impl_;
  if (!name || !r.MakeCurrent()) return 0;
  void* owned = nullptr;
  const void* bytes = name;
  // A size of 0 means name is a file name read through files.load. Otherwise name points at size
  // bytes of an encoded image in memory.
  if (size == 0) {
    owned = r.files.load ? r.files.load(name, &size) : nullptr;
    if (!owned) return 0;
    bytes = owned;
  }
  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  SDL_Surface* image = DecodeImage(bytes, size, maxSide);
  if (!image && r.log) {
    r.log(std::string("Can't read the image ") +
          (owned ? "\"" + std::string(name) + "\"" : "in memory") + ": " + SDL_GetError());
  }
  // The file's bytes are released right after decoding, whether or not decoding worked.
  if (owned && r.files.free) r.files.free(owned);
  // Pictures with alpha decode to RGBA bytes, which GL takes as they are: a conversion to ARGB
  // first would cost a pass over every texel of the start's large pictures.
  GLenum order = GL_RGBA;
  // An ABGR8888 surface is uploaded as it is, with GL_RGBA. Any other format is converted to
  // ARGB8888 and uploaded with GL_BGRA. If the conversion fails, image becomes null and the check
  // below returns 0.
  if (image && image->format->format != SDL_PIXELFORMAT_ABGR8888) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(image);
    image = argb;
    order = GL_BGRA;
  }
  if (!image) return 0;
  auto* t = new GlTexture;
  // The pitch is in bytes and the row length in texels: a pitch of 1028 gives 257.
  const bool made = r.MakeTexture(t, image->w, image->h, image->pixels, image->pitch / 4, order);
  SDL_FreeSurface(image);
  if (!made) {
    delete t;
    return 0;
  }
  return r.AddTexture(t);
}

void GlRenderer::TextureAddTwin(EngineTexture atlas, int left, int top, EngineTexture own) {
  Impl& r = *impl_;
  GlTexture* a = r.LiveTexture(atlas);
  GlTexture* o = r.LiveTexture(own);
  // The twin must lie inside the atlas: a 64×64 texture at left 480 in a 512-wide atlas reaches
  // 544 and is refused.
  if (!a || !o || a == o || left < 0 || top < 0 || left + o->width > a->width ||
      top + o->height > a->height) {
    if (r.log) r.log("A twin texture that does not fit inside its atlas is not kept");
    return;
  }
  a->twins.push_back({left, top, o->width, o->height, own});
}

void GlRenderer::TextureFree(EngineTexture handle) {
  Impl& r = *impl_;
  GlTexture* t = r.LiveTexture(handle);
  // A target's texture belongs to its target and is freed only with it, by TargetFree.
  if (!t || t->ownedByTarget || !r.MakeCurrent()) return;
  r.Flush();
  r.ForgetTexture(t);
  r.DeleteTexture(t);
  delete t;
}

int GlRenderer::TextureGetWidth(EngineTexture handle, bool /*original*/) {
  GlTexture* t = impl_->LiveTexture(handle);
  return t ? t->width : 0;
}

int GlRenderer::TextureGetHeight(EngineTexture handle, bool /*original*/) {
  GlTexture* t = impl_->LiveTexture(handle);
  return t ? t->height : 0;
}

std::uint32_t* GlRenderer::TextureLock(EngineTexture handle, bool readOnly, int left, int top,
                                       int width, int height) {
  Impl& r = *impl_;
  GlTexture* t = r.LiveTexture(handle);
  if (!t || t->locked || !r.MakeCurrent()) return nullptr;
  // A width or height of 0 locks the whole texture, whatever left and top were.
  if (width == 0 || height == 0) {
    left = top = 0;
    width = t->width;
    height = t->height;
  }
  if (left < 0 || top < 0 || width < 0 || height < 0 || left + width > t->width ||
      top + height > t->height) {
    return nullptr;
  }
  r.Flush();  // pending draws into or from it come first
  // The whole texture is read even for a small rectangle. The pointer returned is offset to the
  // rectangle's first texel, and its rows stay t->width apart: with width 256, left 10 and top 2,
  // that is word 522.
  t->lockPixels.resize(static_cast<std::size_t>(t->width) * t->height);
  glActiveTexture(kScratchUnit);
  glBindTexture(GL_TEXTURE_2D, t->id);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, t->lockPixels.data());
  t->locked = true;
  t->lockReadOnly = readOnly;
  t->lockX = left;
  t->lockY = top;
  t->lockW = width;
  t->lockH = height;
  return t->lockPixels.data() + static_cast<std::size_t>(top) * t->width + left;
}

void GlRenderer::TextureUnlock(EngineTexture handle) {
  Impl& r = *impl_;
  GlTexture* t = r.LiveTexture(handle);
  if (!t || !t->locked || !r.MakeCurrent()) return;
  // A read-only lock uploads nothing, and opaque keeps its value.
  if (!t->lockReadOnly) {
    r.Flush();  // draws queued while it was locked see the old pixels
    glActiveTexture(kScratchUnit);
    glBindTexture(GL_TEXTURE_2D, t->id);
    // Rows in lockPixels are t->width texels apart, so the upload steps over whole texture rows
    // while copying only lockW texels of each.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, t->width);
    const std::uint32_t* first =
        t->lockPixels.data() + static_cast<std::size_t>(t->lockY) * t->width + t->lockX;
    glTexSubImage2D(GL_TEXTURE_2D, 0, t->lockX, t->lockY, t->lockW, t->lockH, GL_BGRA,
                    GL_UNSIGNED_BYTE, first);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Opacity is checked again over the whole texture, not just the rectangle that was written.
    t->opaque = !t->ownedByTarget && AllOpaque(t->lockPixels.data(), t->width, t->height, t->width);
  }
  t->locked = false;
  t->lockPixels = {};
}

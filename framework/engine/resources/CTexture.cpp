/*
 * Gives a named picture one engine texture. Load tries path + ".png" through the engine's own
 * loader and falls back to LoadJp2. LoadJp2 reads path + ".jp2" into memory, decodes it, writes
 * the GIF mask's grey into its alpha and copies the rows into a new engine texture. ResourceFile
 * keeps each file's bytes only for its block, while Jp2Image keeps the decoded pixels until the
 * copy is done. A failed Load is remembered in m_failed, so later calls return false at once until
 * Free clears it.
 */
#include "framework/engine/resources/CTexture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/GifMask.h"
#include "platform/J2K.h"

namespace GF::HGENS {

namespace {

// A whole file read through the engine, freed with it.
class ResourceFile {
 public:
  ResourceFile(Engine* engine, const std::string& name) : m_engine(engine) {
    m_data = engine->ResourceLoad(name.c_str(), &m_size);
  }
  ~ResourceFile() {
    if (m_data) m_engine->ResourceFree(m_data);
  }
  ResourceFile(const ResourceFile&) = delete;
  ResourceFile& operator=(const ResourceFile&) = delete;

  const void* Data() const { return m_data; }
  std::uint32_t Size() const { return m_data ? m_size : 0; }

 private:
  Engine* m_engine;
  void* m_data = nullptr;
  std::uint32_t m_size = 0;
};

// The working record of one JPEG-2000 decode: 4 bytes per pixel, alpha fourth, rows from
// the top, pitch bytes apart. The decoder owns the pixels until the record goes.
struct Jp2Image {
  J2K_Image image = nullptr;
  int width = 0;
  int height = 0;
  std::string message;
  unsigned char* buffer = nullptr;
  int size = 0;
  int pitch = 0;

  Jp2Image() = default;
  Jp2Image(const Jp2Image&) = delete;
  Jp2Image& operator=(const Jp2Image&) = delete;
  ~Jp2Image() { Close(); }

  void Close() {
    if (image) J2K_Close(image);
    image = nullptr;
    width = height = size = pitch = 0;
    buffer = nullptr;
  }

  bool Decode(const void* data, std::size_t bytes) {
    image = J2K_OpenMemory(data, bytes);
    int code = image ? J2K_OK : J2K_getLastError();
    J2K_Info info{};
    if (code == J2K_OK) code = J2K_GetInfoEx(image, &info);
    if (code == J2K_OK) code = J2K_GetResolutionDimensionsByStr(image, nullptr, &width, &height);
    if (code == J2K_OK) code = J2K_Decode(image, &buffer, &size, nullptr, &pitch);
    // The decoded buffer must hold every row: a pitch of at least 4 bytes per pixel, and pitch *
    // height within size. The product is taken in 64 bits so it cannot wrap. For example, 100x50
    // with pitch 400 needs a size of 20000 or more; anything less counts as a failed decode.
    const bool fits = width > 0 && height > 0 && pitch >= width * 4 &&
                      static_cast<std::int64_t>(pitch) * height <= size;
    if (code == J2K_OK && !fits) code = J2K_ERR_COMPONENTS;
    if (code == J2K_OK) return true;
    // Close releases the decoder on every failure path and leaves message alone, so the error text
    // set after it survives.
    Close();
    message = J2K_getErrorStr(code);
    return false;
  }

  // Each pixel's alpha becomes the mask's grey at the same place, over the overlap of the
  // two sizes.
  void ApplyMask(const GifMask& mask) {
    // Only the overlap changes: a 50x200 mask on a 100x100 picture sets alpha in 100 rows of 50
    // pixels, and the rest keep the decoder's alpha. Mask rows are mask.width bytes apart, one
    // grey byte per pixel.
    const int rows = std::min(height, mask.height);
    const int cols = std::min(width, mask.width);
    for (int r = 0; r < rows; ++r) {
      unsigned char* px = buffer + static_cast<std::size_t>(r) * pitch;
      const std::uint8_t* grey = mask.grey.data() + static_cast<std::size_t>(r) * mask.width;
      for (int c = 0; c < cols; ++c) px[c * 4 + 3] = grey[c];
    }
  }
};

}  // namespace

CTexture::CTexture(std::string name, std::string path)
    : m_engine(hgeCreate(ENGINE_VERSION)), m_name(std::move(name)), m_path(std::move(path)) {}

// The engine handle taken in the constructor is released here, after the texture has been freed
// through it.
CTexture::~CTexture() {
  Free();
  m_engine->Release();
}

void CTexture::Free() {
  if (m_texture) m_engine->TextureFree(m_texture);
  m_texture = 0;
  m_failed = false;
}

std::string CTexture::MaskName(const std::string& path) {
  // Only a backslash splits: "Texture\12" gives "Texture\m_12.gif", and "12" with none gives
  // "m_12.gif".
  const std::size_t slash = path.rfind('\\');
  const std::size_t file = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, file) + "m_" + path.substr(file) + ".gif";
}

std::string CTexture::GetFileName() const {
  const std::string png = m_path + ".png", jp2 = m_path + ".jp2";
  return !m_engine->ResourceExists(png.c_str()) && m_engine->ResourceExists(jp2.c_str()) ? jp2
                                                                                         : png;
}

bool CTexture::Load() {
  // A held texture answers true and a remembered failure answers false, neither touching the file.
  if (m_texture || m_failed) return m_texture != 0;
  m_texture = m_engine->TextureLoad((m_path + ".png").c_str(), 0);
  if (!m_texture) m_texture = LoadJp2();
  m_failed = m_texture == 0;
  return !m_failed;
}

EngineTexture CTexture::LoadJp2() {
  const std::string fileName = m_path + ".jp2";
  Jp2Image jp2;
  {
    // The block frees the file's bytes as soon as it ends; the decoded pixels live on in jp2.
    const ResourceFile file(m_engine, fileName);
    if (!file.Data()) {
      // Drawn as a white box: say which picture is missing, or which one is there and could not
      // be read (the engine's line before this one says why).
      const std::string found = GetFileName();
      if (m_engine->ResourceExists(found.c_str())) {
        m_engine->Log("[W] TEXTURE %s could not be read", found.c_str());
      } else {
        m_engine->Log("[W] TEXTURE %s NOT FOUND: neither it nor %s.png could be read",
                      fileName.c_str(), m_path.c_str());
      }
      return 0;
    }
    if (!jp2.Decode(file.Data(), file.Size())) {
      m_engine->Log("Can't load %s: %s", fileName.c_str(), jp2.message.c_str());
      return 0;
    }
  }
  {
    // Without its mask the picture is drawn opaque.
    const std::string maskName = MaskName(m_path);
    const ResourceFile maskFile(m_engine, maskName);
    GifMask mask;
    if (!maskFile.Data()) {
      m_engine->Log("No mask %s for %s: it is drawn opaque", maskName.c_str(), fileName.c_str());
    } else if (!DecodeGifMask(maskFile.Data(), maskFile.Size(), &mask)) {
      m_engine->Log("Can't read the mask %s: %s is drawn opaque", maskName.c_str(),
                    fileName.c_str());
    } else {
      jp2.ApplyMask(mask);
    }
  }

  const EngineTexture texture = m_engine->TextureCreate(jp2.width, jp2.height);
  std::uint32_t* texels =
      texture ? m_engine->TextureLock(texture, false, 0, 0, jp2.width, jp2.height) : nullptr;
  // A texture that was created but will not lock is freed here so it is not left unowned.
  if (!texels) {
    if (texture) m_engine->TextureFree(texture);
    m_engine->Log("Can't load %s: no texture of %dx%d", fileName.c_str(), jp2.width, jp2.height);
    return 0;
  }
  // The stride comes from the engine texture's own width and is counted in 32-bit texels, because
  // texels is a uint32_t pointer; jp2.pitch counts bytes. For example, width 100 copies 400 bytes
  // per row.
  const std::size_t stride = static_cast<std::size_t>(m_engine->TextureGetWidth(texture));
  const std::size_t rowBytes = static_cast<std::size_t>(jp2.width) * 4;
  for (int r = 0; r < jp2.height; ++r) {
    std::memcpy(texels + r * stride, jp2.buffer + static_cast<std::size_t>(r) * jp2.pitch,
                rowBytes);
  }
  m_engine->TextureUnlock(texture);
  return texture;
}

}  // namespace GF::HGENS

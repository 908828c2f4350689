/*
 * Decodes JPEG-2000 files held in memory, either a JP2 container or a bare codestream, into 8-bit
 * B, G, R, A pixels through OpenJPEG. J2K_OpenMemory wraps the caller's bytes in a MemorySource,
 * and OpenHeader reads only the header after checking the tile count and the signature. J2K_Decode
 * decodes on its first call, turns each component into 8-bit samples with ComponentReader, and
 * keeps the pixels in the handle. J2K_Close frees everything. Failures during opening are left in
 * a per-thread last error, and the other calls return their codes directly.
 */
#include "platform/J2K.h"

#include <openjpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

namespace {

// Textures never come near this; it keeps a hostile header from asking for gigabytes.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;
// Each tile costs the decoder a set-up of its own: a damaged size marker can cut a small
// picture into tens of thousands of tiles, minutes of decoding.
constexpr std::uint64_t kMaxTiles = 4096;

// thread_local gives each thread its own last error, so opens on different threads don't overwrite
// each other's result.
thread_local int g_lastError = J2K_OK;

struct MemorySource {
  const unsigned char* data;
  std::size_t size;
  std::size_t pos;
};

OPJ_SIZE_T ReadSource(void* buffer, OPJ_SIZE_T count, void* user) {
  auto* src = static_cast<MemorySource*>(user);
  // Once every byte has been read, the function returns -1 instead of 0 to tell the stream that
  // the input is over.
  if (src->pos >= src->size) return static_cast<OPJ_SIZE_T>(-1);
  const std::size_t n = std::min<std::size_t>(count, src->size - src->pos);
  std::memcpy(buffer, src->data + src->pos, n);
  src->pos += n;
  return n;
}

OPJ_OFF_T SkipSource(OPJ_OFF_T count, void* user) {
  auto* src = static_cast<MemorySource*>(user);
  if (count < 0) {
    // A backward skip stops at the start of the data and a forward one stops at its end. The
    // return value is the distance actually moved, with its sign.
    const std::size_t back = std::min<std::size_t>(static_cast<std::size_t>(-count), src->pos);
    src->pos -= back;
    return -static_cast<OPJ_OFF_T>(back);
  }
  const std::size_t n =
      std::min<std::size_t>(static_cast<std::size_t>(count), src->size - src->pos);
  src->pos += n;
  return static_cast<OPJ_OFF_T>(n);
}

OPJ_BOOL SeekSource(OPJ_OFF_T pos, void* user) {
  auto* src = static_cast<MemorySource*>(user);
  // A seek to exactly size is accepted: it is the end of the data.
  if (pos < 0 || static_cast<std::uint64_t>(pos) > src->size) return OPJ_FALSE;
  src->pos = static_cast<std::size_t>(pos);
  return OPJ_TRUE;
}

void Quiet(const char*, void*) {}

bool StartsWith(const unsigned char* data, std::size_t size, const unsigned char* sig,
                std::size_t n) {
  return size >= n && std::memcmp(data, sig, n) == 0;
}

// The codec by the file's signature: the JP2 box header, or a codestream's SOC and SIZ markers.
bool DetectCodec(const unsigned char* data, std::size_t size, OPJ_CODEC_FORMAT* codec) {
  static constexpr unsigned char kJp2[] = {0x00, 0x00, 0x00, 0x0C, 'j',  'P',
                                           ' ',  ' ',  0x0D, 0x0A, 0x87, 0x0A};
  static constexpr unsigned char kCodestream[] = {0xFF, 0x4F, 0xFF, 0x51};
  if (StartsWith(data, size, kJp2, sizeof kJp2)) {
    *codec = OPJ_CODEC_JP2;
  } else if (StartsWith(data, size, kCodestream, sizeof kCodestream)) {
    *codec = OPJ_CODEC_J2K;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Holds the decoder objects for one open image. Its source points into the caller's bytes and is
// read again during J2K_Decode, so those bytes must outlive the handle.
struct J2K_ImageRec {
  MemorySource source{};
  opj_codec_t* codec = nullptr;
  opj_stream_t* stream = nullptr;
  opj_image_t* image = nullptr;
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;

  // Only the objects that were made are destroyed, so a record that OpenHeader left half built can
  // still be deleted.
  ~J2K_ImageRec() {
    if (image) opj_image_destroy(image);
    if (stream) opj_stream_destroy(stream);
    if (codec) opj_destroy_codec(codec);
  }
};

namespace {

std::uint32_t BigEndian32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// The tiles the codestream's size marker cuts the picture into, read before the decoder does:
// it sets up every tile while it reads the header. 0 when there is no whole marker (the
// decoder then says what is wrong).
std::uint64_t DeclaredTiles(const unsigned char* data, std::size_t size) {
  static constexpr unsigned char kStart[] = {0xFF, 0x4F, 0xFF, 0x51};  // SOC, then SIZ
  const unsigned char* soc = std::search(data, data + size, std::begin(kStart), std::end(kStart));
  // The 42 bytes must lie after the marker found; otherwise the function returns 0 and lets the
  // decoder report the problem.
  if (data + size - soc < 42) return 0;
  const unsigned char* siz = soc + 2;
  const std::uint64_t width = BigEndian32(siz + 6), height = BigEndian32(siz + 10);
  const std::uint64_t tileWidth = BigEndian32(siz + 22), tileHeight = BigEndian32(siz + 26);
  const std::uint64_t tileLeft = BigEndian32(siz + 30), tileTop = BigEndian32(siz + 34);
  if (!tileWidth || !tileHeight || width <= tileLeft || height <= tileTop) return 0;
  // Tiles are counted by rounding up in each direction. A picture 1000 by 500 with 256-square
  // tiles at offset 0 has 4 × 2 = 8 tiles.
  return ((width - tileLeft + tileWidth - 1) / tileWidth) *
         ((height - tileTop + tileHeight - 1) / tileHeight);
}

int OpenHeader(J2K_ImageRec& rec) {
  // This check runs before any decoder object exists, so a file asking for too many tiles costs
  // nothing to refuse.
  if (DeclaredTiles(rec.source.data, rec.source.size) > kMaxTiles) return J2K_ERR_TOO_MANY_TILES;
  OPJ_CODEC_FORMAT format;
  if (!DetectCodec(rec.source.data, rec.source.size, &format)) return J2K_ERR_FORMAT;
  rec.codec = opj_create_decompress(format);
  rec.stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
  // An early return leaves the parts made so far in rec, and its destructor frees them.
  if (!rec.codec || !rec.stream) return J2K_ERR_MEMORY;
  opj_set_error_handler(rec.codec, Quiet, nullptr);
  opj_set_warning_handler(rec.codec, Quiet, nullptr);
  opj_set_info_handler(rec.codec, Quiet, nullptr);
  opj_dparameters_t params;
  opj_set_default_decoder_parameters(&params);
  if (!opj_setup_decoder(rec.codec, &params)) return J2K_ERR_HEADER;

  opj_stream_set_user_data(rec.stream, &rec.source, nullptr);
  // The stream is told the total length of the data, which its seeks depend on.
  opj_stream_set_user_data_length(rec.stream, rec.source.size);
  opj_stream_set_read_function(rec.stream, ReadSource);
  opj_stream_set_skip_function(rec.stream, SkipSource);
  opj_stream_set_seek_function(rec.stream, SeekSource);
  if (!opj_read_header(rec.stream, rec.codec, &rec.image)) return J2K_ERR_HEADER;

  const opj_image_t& im = *rec.image;
  if (im.numcomps == 0 || im.x1 <= im.x0 || im.y1 <= im.y0) return J2K_ERR_COMPONENTS;
  // Width and height are multiplied in 64 bits, so the product can't overflow before it is
  // compared with kMaxPixels.
  const std::uint64_t w = im.x1 - im.x0, h = im.y1 - im.y0;
  if (w * h > kMaxPixels) return J2K_ERR_TOO_LARGE;
  rec.width = static_cast<int>(w);
  rec.height = static_cast<int>(h);
  return J2K_OK;
}

// One component's samples as 8-bit values over the full image grid.
class ComponentReader {
 public:
  // The precision is clamped to 1–31 bits. Signed samples are shifted up by half the range: with
  // 8-bit signed samples, -128 becomes 0 and 127 becomes 255.
  ComponentReader(const opj_image_t& image, const opj_image_comp_t& comp)
      : m_comp(comp), m_x0(image.x0), m_y0(image.y0) {
    const int prec = static_cast<int>(std::clamp<OPJ_UINT32>(comp.prec, 1, 31));
    m_offset = comp.sgnd ? (std::int64_t{1} << (prec - 1)) : 0;
    m_max = (std::int64_t{1} << prec) - 1;
    m_shift = prec > 8 ? prec - 8 : 0;
  }

  unsigned char At(int x, int y) const {
    const std::int64_t sx = Sample(m_x0 + x, m_comp.dx, m_comp.x0, m_comp.w);
    const std::int64_t sy = Sample(m_y0 + y, m_comp.dy, m_comp.y0, m_comp.h);
    std::int64_t v = std::int64_t{m_comp.data[sy * m_comp.w + sx]} + m_offset;
    v = std::clamp<std::int64_t>(v, 0, m_max);
    // Precisions above 8 bits drop their low bits, so 12-bit 4095 becomes 255. Smaller ones are
    // scaled up instead, so 1-bit 1 becomes 1 × 255 / 1 = 255.
    if (m_shift) return static_cast<unsigned char>(v >> m_shift);
    return static_cast<unsigned char>(v * 255 / m_max);
  }

 private:
  // The sample that covers reference-grid coordinate pos, clamped to the component.
  static std::int64_t Sample(std::int64_t pos, OPJ_UINT32 step, OPJ_UINT32 origin,
                             OPJ_UINT32 count) {
    // The reference-grid position is divided by the component's step, and then the component's
    // origin is subtracted. With step 2 and origin 0, position 5 gives sample 2. Results outside
    // the component land on its edge.
    const std::int64_t i = pos / std::max<OPJ_UINT32>(step, 1) - origin;
    return std::clamp<std::int64_t>(i, 0, std::int64_t{count} - 1);
  }

  const opj_image_comp_t& m_comp;
  std::int64_t m_x0, m_y0;
  std::int64_t m_offset = 0, m_max = 255;
  int m_shift = 0;
};

// In place: r, g, b enter as Y, Cb, Cr (chroma centred on 128) and leave as R, G, B.
void YccToRgb(unsigned char* r, unsigned char* g, unsigned char* b) {
  const float l = *r, u = *g - 128.0f, v = *b - 128.0f;
  auto channel = [](float c) {
    return static_cast<unsigned char>(std::clamp(std::lround(c), 0L, 255L));
  };
  *r = channel(l + 1.402f * v);
  *g = channel(l - 0.344136f * u - 0.714136f * v);
  *b = channel(l + 1.772f * u);
}

int ToPixels(J2K_ImageRec& rec) {
  const opj_image_t& im = *rec.image;
  // Components beyond the fourth are ignored. One component gives grey, two give grey with alpha,
  // three give RGB, and four give RGBA.
  const int used = static_cast<int>(std::min<OPJ_UINT32>(im.numcomps, 4));
  std::vector<ComponentReader> comps;
  for (int c = 0; c < used; ++c) {
    const opj_image_comp_t& comp = im.comps[c];
    // Every component used must have data and a nonzero size before any pixels are allocated.
    if (!comp.data || comp.w == 0 || comp.h == 0) return J2K_ERR_COMPONENTS;
    comps.emplace_back(im, comp);
  }
  // A huge size ends with an error code instead of an exception thrown out of the decode call.
  try {
    rec.pixels.resize(static_cast<std::size_t>(rec.width) * rec.height * 4);
  } catch (const std::bad_alloc&) {
    return J2K_ERR_MEMORY;
  }
  // Luma and chroma (the usual form of subsampled colour) become RGB here; the codec
  // itself only undoes its own component transform.
  const bool ycc = im.color_space == OPJ_CLRSPC_SYCC;
  unsigned char* out = rec.pixels.data();
  for (int y = 0; y < rec.height; ++y) {
    for (int x = 0; x < rec.width; ++x, out += 4) {
      const unsigned char first = comps[0].At(x, y);
      unsigned char r = first, g = first, b = first, a = 255;
      if (used == 2) a = comps[1].At(x, y);
      if (used >= 3) {
        g = comps[1].At(x, y);
        b = comps[2].At(x, y);
        if (ycc) YccToRgb(&r, &g, &b);
      }
      if (used == 4) a = comps[3].At(x, y);
      // Bytes are stored in the order B, G, R, A.
      out[0] = b;
      out[1] = g;
      out[2] = r;
      out[3] = a;
    }
  }
  return J2K_OK;
}

}  // namespace

J2K_Image J2K_OpenMemory(const void* data, std::size_t size) {
  if (!data) {
    g_lastError = J2K_ERR_ARGUMENT;
    return nullptr;
  }
  // The nothrow form returns null instead of throwing when memory runs out, which turns into
  // J2K_ERR_MEMORY.
  auto* rec = new (std::nothrow) J2K_ImageRec;
  if (!rec) {
    g_lastError = J2K_ERR_MEMORY;
    return nullptr;
  }
  rec->source = {static_cast<const unsigned char*>(data), size, 0};
  const int rc = OpenHeader(*rec);
  if (rc != J2K_OK) {
    delete rec;
    g_lastError = rc;
    return nullptr;
  }
  g_lastError = J2K_OK;
  return rec;
}

int J2K_GetInfoEx(J2K_Image image, J2K_Info* info) {
  if (!image || !info) return J2K_ERR_ARGUMENT;
  info->width = image->width;
  info->height = image->height;
  info->components = static_cast<int>(image->image->numcomps);
  // The precision reported is that of the first component only.
  info->precision = static_cast<int>(image->image->comps[0].prec);
  return J2K_OK;
}

int J2K_GetResolutionDimensionsByStr(J2K_Image image, const char* resolution, int* width,
                                     int* height) {
  // Only a null or empty resolution is accepted, and the answer is always the full size.
  if (!image || !width || !height || (resolution && *resolution)) return J2K_ERR_ARGUMENT;
  *width = image->width;
  *height = image->height;
  return J2K_OK;
}

int J2K_Decode(J2K_Image image, unsigned char** buffer, int* size, const char*, int* pitch) {
  if (!image || !buffer || !size || !pitch) return J2K_ERR_ARGUMENT;
  // Decoding runs only once. Later calls hand back the same pixels, which remain owned by the
  // image until J2K_Close.
  if (image->pixels.empty()) {
    if (!opj_decode(image->codec, image->stream, image->image) ||
        !opj_end_decompress(image->codec, image->stream)) {
      return J2K_ERR_DECODE;
    }
    const int rc = ToPixels(*image);
    if (rc != J2K_OK) return rc;
  }
  *buffer = image->pixels.data();
  *size = static_cast<int>(image->pixels.size());
  *pitch = image->width * 4;
  return J2K_OK;
}

void J2K_Close(J2K_Image image) {
  delete image;
}

int J2K_getLastError() {
  return g_lastError;
}

const char* J2K_getErrorStr(int code) {
  switch (code) {
    case J2K_OK:
      return "no error";
    case J2K_ERR_ARGUMENT:
      return "invalid argument";
    case J2K_ERR_FORMAT:
      return "not a JPEG-2000 file";
    case J2K_ERR_HEADER:
      return "invalid JPEG-2000 header";
    case J2K_ERR_DECODE:
      return "corrupt JPEG-2000 image data";
    case J2K_ERR_COMPONENTS:
      return "unsupported image components";
    case J2K_ERR_TOO_LARGE:
      return "image too large";
    case J2K_ERR_MEMORY:
      return "out of memory";
    case J2K_ERR_TOO_MANY_TILES:
      return "image cut into too many tiles";
    default:
      return "unknown error";
  }
}

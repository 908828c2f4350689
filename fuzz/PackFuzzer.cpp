// Resource packs: a zip archive attached to the engine, then its files read by name. The seed
// is a small pack the target writes (the sample's pack is larger than an input may be): each
// name with a few bytes, stored or deflated, and an empty file.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/Engine.h"

namespace {

// Names the sample pack holds, each kind once.
const char* const kNames[] = {
    "Animation\\effects.as", "Binary\\gamedata.bin", "binary\\TEXTDATA.txt", "Font\\0.fnt",
    "Font\\0\\0_000.png",    "Particle\\1.PSI",      "Sound\\click.ogg",     "Texture\\m_2.gif"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string path = pm::fuzz::WorkDir() + "/seed.zip";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return 0;
  static const std::string text(200, 'x');
  bool stored = false;
  for (const char* name : kNames) {
    const bool empty = std::string(name) == "Texture\\m_2.gif";
    zip_source_t* source = zip_source_buffer(archive, text.data(), empty ? 0 : text.size(), 0);
    std::string entry(name);
    for (char& c : entry) c = c == '\\' ? '/' : c;
    const zip_int64_t index = zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index >= 0) {
      zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                               stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    stored = !stored;
  }
  if (zip_close(archive) == 0) pm::fuzz::WriteSeed("small.dat", pm::fuzz::ReadFile(path));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string pack = pm::fuzz::WorkDir() + "/resource.dat";
  pm::fuzz::WriteFile(pack, data, size);
  // An engine per input: the last reference closes the pack with it.
  Engine* engine = hgeCreate(ENGINE_VERSION);
  if (engine->AttachPack(pack.c_str())) {
    for (const char* name : kNames) {
      std::uint32_t bytes = 0;
      if (void* file = engine->ResourceLoad(name, &bytes)) engine->ResourceFree(file);
    }
  }
  engine->Release();
  return 0;
}

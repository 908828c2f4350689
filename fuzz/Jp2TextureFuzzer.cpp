// JPEG-2000 textures as the texture cache loads them (no mask beside them).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/THolder.h"
#include "framework/engine/resources/CTexture.h"
#include "fuzz/FuzzSupport.h"
#include "tools/codecs/ImageEncoders.h"

// Small seeds besides the sample's: every component count, odd sizes, a bare codestream.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::vector<std::uint32_t> argb(5 * 3);
  for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = 0x80102030u + 0x00050709u * i;
  for (int components = 1; components <= 4; ++components) {
    pm::fuzz::WriteSeed("small_" + std::to_string(components) + ".jp2",
                        pm::codecs::EncodeJp2Argb(5, 3, argb, components));
  }
  pm::codecs::Jp2Plane grey;
  grey.w = grey.h = 4;
  grey.samples.assign(4 * 4, 200);
  pm::fuzz::WriteSeed("codestream.j2k", pm::codecs::EncodeJp2(4, 4, {grey}, true));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pm::fuzz::TheEngine();
  static const std::string path = pm::fuzz::WorkDir() + "/0";
  pm::fuzz::WriteFile(path + ".jp2", data, size);
  const auto texture = GF::MakeHolder<GF::HGENS::CTexture>("fuzz", pm::fuzz::EngineName(path));
  texture->Load();
  return 0;
}

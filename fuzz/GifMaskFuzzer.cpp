// GIF alpha masks as the texture cache applies them to a JPEG-2000 texture (8 x 8 here).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/core/THolder.h"
#include "framework/engine/resources/CTexture.h"
#include "fuzz/FuzzSupport.h"
#include "tools/codecs/ImageEncoders.h"

namespace {

const std::string& TexturePath() {
  static const std::string path = [] {
    const std::string p = pm::fuzz::WorkDir() + "/0";
    const std::vector<std::uint8_t> jp2 =
        pm::codecs::EncodeJp2Argb(8, 8, std::vector<std::uint32_t>(64, 0xFF808080), 1);
    pm::fuzz::WriteFile(p + ".jp2", jp2.data(), jp2.size());
    return p;
  }();
  return path;
}

}  // namespace

// Small seeds besides the sample's: a mask of the texture's size, a smaller interlaced one
// off the corner, and one of two colours.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pm::codecs::GifImage whole;
  whole.screenW = whole.w = 8;
  whole.screenH = whole.h = 8;
  whole.palette = pm::codecs::GreyPalette();
  for (int i = 0; i < 64; ++i) whole.indices.push_back(static_cast<std::uint8_t>(i * 4));
  pm::fuzz::WriteSeed("whole.gif", pm::codecs::EncodeGif(whole));
  pm::codecs::GifImage part = whole;
  part.left = part.top = 2;
  part.w = part.h = 5;
  part.interlace = true;
  part.indices.resize(25);
  pm::fuzz::WriteSeed("interlaced.gif", pm::codecs::EncodeGif(part));
  pm::codecs::GifImage two = whole;
  two.palette = {{0, 0, 0}, {255, 255, 255}};
  for (std::uint8_t& index : two.indices) index &= 1;
  pm::fuzz::WriteSeed("two.gif", pm::codecs::EncodeGif(two));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pm::fuzz::TheEngine();
  const std::string& path = TexturePath();
  pm::fuzz::WriteFile(pm::fuzz::WorkDir() + "/m_0.gif", data, size);
  const auto texture = GF::MakeHolder<GF::HGENS::CTexture>("fuzz", pm::fuzz::EngineName(path));
  texture->Load();
  return 0;
}

// The compiled resource script as the start-up loads it: the script library's loader and the
// script's FillResource. The input is the bytecode alone: the target seals it with a valid
// trailer, so every input gets past the trailer's checksum to the reader behind it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/THolder.h"
#include "framework/engine/resources/BytecodeTrailer.h"
#include "framework/engine/resources/CResource.h"
#include "framework/engine/resources/CResourceReader.h"
#include "framework/engine/scene/CResourceCache.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Loads module "animation" from the bytecode file only (there is no source beside it).
void Load(const std::string& bytecode) {
  const auto registry = GF::MakeHolder<GF::HGENS::CResource>();
  {
    const auto reader = GF::MakeHolder<GF::HGENS::CResourceReader>(*registry);
    const std::string none = pm::fuzz::WorkDir() + "/none.as";
    if (reader->LoadScript(bytecode.c_str(), none.c_str())) reader->CallFillResource();
  }
  GF::HGENS::CResourceCache::ReleaseInstance();
}

}  // namespace

// The seed: the sample script compiled as the "/cr" tool does.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pm::fuzz::TheEngine();
  const std::string content = pm::fuzz::ContentDir();
  if (content.empty()) return 0;
  const std::string seed = pm::fuzz::WorkDir() + "/seed.bs";
  const auto registry = GF::MakeHolder<GF::HGENS::CResource>();
  const auto reader = GF::MakeHolder<GF::HGENS::CResourceReader>(*registry);
  if (reader->Compile(content + "/Animation/effects.as", seed)) {
    std::vector<std::uint8_t> bytecode = pm::fuzz::ReadFile(seed);
    if (bytecode.size() >= GF::HGENS::BytecodeTrailer::kSize) {
      bytecode.resize(bytecode.size() - GF::HGENS::BytecodeTrailer::kSize);
      pm::fuzz::WriteSeed("effects.bytecode", bytecode);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = pm::fuzz::WorkDir() + "/effects.bs";
  std::vector<std::uint8_t> sealed(data, data + size);
  GF::HGENS::BytecodeTrailer::Append(sealed);
  pm::fuzz::WriteFile(file, sealed.data(), sealed.size());
  Load(file);
  return 0;
}

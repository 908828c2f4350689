// The compiled resource script as the start-up loads a pack's bytecode without its script: a
// copy of the target reads it and runs the script's FillResource, and the target replays the
// calls it made of the verbs. The input is the bytecode alone: the target seals it with a
// valid trailer, so every input gets past the trailer's checksum to the reader behind it.
#include <angelscript.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/core/THolder.h"
#include "framework/engine/resources/BytecodeTrailer.h"
#include "framework/engine/resources/CResource.h"
#include "framework/engine/resources/CResourceCache.h"
#include "framework/engine/resources/CResourceReader.h"
#include "fuzz/FuzzSupport.h"
#include "platform/OsServices.h"

// The script library allocates through these (fuzz/Bytecode.lsan.supp): a block the library
// leaks itself names them in its stack, a leak of the game's own code never does. Tail calls
// would drop them from the stack.
extern "C" __attribute__((noinline, disable_tail_calls)) void* ScriptLibraryAlloc(
    std::size_t size) {
  return std::malloc(size);
}
extern "C" __attribute__((noinline, disable_tail_calls)) void ScriptLibraryFree(void* block) {
  std::free(block);
}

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

// A few verbs of each kind, so that most inputs take milliseconds: the whole sample script
// fills the registry for a second.
const char* const kSmallScript =
    "void FillResource(CResourceReader@ r) {\n"
    "  r.CreateModule('m');\n  r.CreateAnimationData('a');\n"
    "  r.AddNamedPart('all', 0, 500, 1);\n"
    "  r.CreateSpriteObjectData('s');\n  r.AddColor(255, 1, 2, 3, 0, 500);\n"
    "  r.AddOffset(10, 20, 0, 500);\n  r.AddLayer(5, 500);\n"
    "}\n";

// Compiles the script as the "/cr" tool does; writes its bytecode, without the trailer, as a
// seed.
void CompileSeed(const std::string& source, const std::string& seedName) {
  const std::string compiled = pm::fuzz::WorkDir() + "/seed.bs";
  const auto registry = GF::MakeHolder<GF::HGENS::CResource>();
  const auto reader = GF::MakeHolder<GF::HGENS::CResourceReader>(*registry);
  if (!reader->Compile(source, compiled)) return;
  std::vector<std::uint8_t> bytecode = pm::fuzz::ReadFile(compiled);
  if (bytecode.size() < GF::HGENS::BytecodeTrailer::kSize) return;
  bytecode.resize(bytecode.size() - GF::HGENS::BytecodeTrailer::kSize);
  pm::fuzz::WriteSeed(seedName, bytecode);
}

}  // namespace

// The seeds: a small script, and the sample's.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Each input's trial runs in a copy of this target: the copy ends here. It ends without a
  // leak check, so it allocates as the game does: a bad free the library makes there shows
  // the library's frame under the sanitizer's, not ScriptLibraryFree's.
  Os::RunCopyWorkWhenAsked(*argc, *argv);
  AngelScript::asSetGlobalMemoryFunctions(ScriptLibraryAlloc, ScriptLibraryFree);
  pm::fuzz::TheEngine();
  const std::string small = pm::fuzz::WorkDir() + "/small.as";
  pm::fuzz::WriteFile(small, reinterpret_cast<const std::uint8_t*>(kSmallScript),
                      std::string(kSmallScript).size());
  CompileSeed(small, "small.bytecode");
  const std::string content = pm::fuzz::ContentDir();
  if (!content.empty()) CompileSeed(content + "/Animation/effects.as", "effects.bytecode");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = pm::fuzz::WorkDir() + "/effects.bs";
  std::vector<std::uint8_t> sealed(data, data + size);
  GF::HGENS::BytecodeTrailer::Append(sealed, 0);  // no source beside it
  pm::fuzz::WriteFile(file, sealed.data(), sealed.size());
  Load(file);
  return 0;
}

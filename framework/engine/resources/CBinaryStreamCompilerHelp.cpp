/*
 * Collects in memory the bytecode that the script library writes through this stream, then seals a
 * copy with the trailer and saves it in a single atomic file write.
 */
#include "framework/engine/resources/CBinaryStreamCompilerHelp.h"

#include "framework/engine/resources/BytecodeTrailer.h"
#include "platform/OsServices.h"

namespace GF::HGENS {

int CBinaryStreamCompilerHelp::Write(const void* ptr, AngelScript::asUINT size) {
  const auto* bytes = static_cast<const std::uint8_t*>(ptr);
  m_bytes.insert(m_bytes.end(), bytes, bytes + size);
  return AngelScript::asSUCCESS;
}

std::vector<std::uint8_t> CBinaryStreamCompilerHelp::Sealed(std::uint64_t sourceHash) const {
  // Seals a copy, so the collected bytecode stays unsealed and can be sealed again, for example
  // under another hash.
  std::vector<std::uint8_t> file = m_bytes;
  BytecodeTrailer::Append(file, sourceHash);
  return file;
}

bool CBinaryStreamCompilerHelp::Save(const std::string& path, std::uint64_t sourceHash) const {
  const std::vector<std::uint8_t> file = Sealed(sourceHash);
  return Os::WriteFileAtomically(path, file.data(), file.size());
}

}  // namespace GF::HGENS

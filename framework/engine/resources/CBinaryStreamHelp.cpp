/*
 * Presents a file the engine loaded as a read-only stream for the script library. The trailer is
 * checked once, at construction, and reads are limited to the bytecode in front of it.
 */
#include "framework/engine/resources/CBinaryStreamHelp.h"

#include <cstring>
#include <optional>

#include "framework/engine/resources/BytecodeTrailer.h"
#include "platform/Engine.h"

namespace GF::HGENS {

CBinaryStreamHelp::CBinaryStreamHelp(Engine* engine, void* data, std::uint32_t size)
    : m_engine(engine), m_data(static_cast<const std::uint8_t*>(data)) {
  m_engine->AddRef();
  const std::optional<BytecodeTrailer::Sealed> sealed = BytecodeTrailer::Check(m_data, size);
  m_intact = sealed.has_value();
  // A failed check leaves m_size at 0, so every Read of one byte or more fails.
  m_size = sealed ? sealed->length : 0;
  m_sourceHash = sealed ? sealed->sourceHash : 0;
}

CBinaryStreamHelp::~CBinaryStreamHelp() {
  // The buffer is freed through the engine before the engine reference needed for that is
  // released.
  m_engine->ResourceFree(const_cast<std::uint8_t*>(m_data));
  m_engine->Release();
}

int CBinaryStreamHelp::Read(void* ptr, AngelScript::asUINT size) {
  // Written as a subtraction so m_pos + size cannot overflow; m_pos never exceeds m_size, so the
  // subtraction cannot wrap.
  if (size > m_size - m_pos) return AngelScript::asERROR;
  std::memcpy(ptr, m_data + m_pos, size);
  m_pos += size;
  return AngelScript::asSUCCESS;
}

}  // namespace GF::HGENS

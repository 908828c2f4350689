/*
 * Remembers tried bytecode as one line of text in a file. Remember writes the line built from the
 * bytes' length, their hash and the program stamp. Holds rebuilds that line and compares it with
 * the whole file.
 */
#include "framework/engine/resources/CTriedBytecode.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/HashBytes.h"
#include "platform/OsServices.h"

namespace GF::HGENS {
namespace {

// Empty when the program's stamp is unknown: then no record can vouch for the bytes.
std::string Record(const void* data, std::size_t size) {
  const std::string program = Os::GetProgramStamp();
  if (program.empty()) return "";
  char bytes[64];
  // For example, 1234 bytes give "1234 " followed by the hash as 16 zero-padded hex digits.
  std::snprintf(bytes, sizeof bytes, "%zu %016" PRIx64, size, HashBytes(data, size));
  return std::string("bytecode ") + bytes + " program " + program + "\n";
}

}  // namespace

CTriedBytecode::CTriedBytecode(std::string file) : m_file(std::move(file)) {}

bool CTriedBytecode::Holds(const void* data, std::size_t size) const {
  if (m_file.empty()) return false;
  std::ifstream in(m_file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string record = Record(data, size);
  // A missing or unreadable file leaves `in` failed, so Holds is false.
  return in && !record.empty() && text.str() == record;
}

void CTriedBytecode::Remember(const void* data, std::size_t size) const {
  if (m_file.empty()) return;
  const std::string record = Record(data, size);
  if (!record.empty()) Os::WriteFileAtomically(m_file, record.data(), record.size());
}

}  // namespace GF::HGENS

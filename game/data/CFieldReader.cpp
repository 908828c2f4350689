/*
 * Reads points and byte runs, and fails the reader on trees nested past a limit.
 */
#include "game/data/CFieldReader.h"

void CFieldReader::operator()(GF::TPoint<float>& point) {
  m_In.Byte();
  point.x = m_In.Float();
  point.y = m_In.Float();
}

void CFieldReader::Bytes(std::vector<std::uint8_t>& bytes) {
  // One byte per item bounds the count against the bytes left.
  bytes.resize(m_In.Count(1));
  if (!bytes.empty()) m_In.Bytes(bytes.data(), bytes.size());
}

bool CFieldReader::TooDeep(int depth, int limit) {
  if (depth <= limit) return false;
  m_In.Fail();
  return true;
}

/*
 * Writes points with a zero tag byte, and byte runs as a count then the raw bytes, as CFieldReader
 * reads them.
 */
#include "game/data/CFieldWriter.h"

void CFieldWriter::operator()(const GF::TPoint<float>& point) {
  GF::WriteByte(m_Out, 0);
  GF::WriteFloat(m_Out, point.x);
  GF::WriteFloat(m_Out, point.y);
}

void CFieldWriter::Bytes(const std::vector<std::uint8_t>& bytes) {
  Count(bytes.size());
  m_Out.Write(bytes.data(), bytes.size());
}

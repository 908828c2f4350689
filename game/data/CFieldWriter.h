#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/BinaryEncoding.h"
#include "framework/core/COutputStream.h"
#include "framework/core/TPoint.h"

// Writes a record by walking its field list, the Fields overload of its type, which the reader
// walks too; each shape as CFieldReader reads it.
class CFieldWriter {
 public:
  explicit CFieldWriter(GF::COutputStream& out) : m_Out(out) {}

  void operator()(std::int32_t value) { GF::WriteInt32BE(m_Out, value); }
  void operator()(std::uint32_t value) { GF::WriteUInt32BE(m_Out, value); }
  void operator()(float value) { GF::WriteFloat(m_Out, value); }
  void operator()(bool value) { GF::WriteBool(m_Out, value); }
  void operator()(const std::string& text) { GF::WriteString(m_Out, text); }
  void operator()(const std::wstring& text) { GF::WriteWideString(m_Out, text); }
  // The tag byte is written as 0.
  void operator()(const GF::TPoint<float>& point);
  template <typename First, typename Second>
  void operator()(const std::pair<First, Second>& pair) {
    (*this)(pair.first);
    (*this)(pair.second);
  }
  template <typename Record>
  void operator()(const Record& record) {
    Fields(*this, record);
  }

  template <typename T, typename WriteItem>
  void List(const std::vector<T>& list, WriteItem writeItem) {
    Count(list.size());
    for (const auto& item : list) writeItem(item);
  }
  template <typename T>
  void List(const std::vector<T>& list) {
    List(list, [this](const auto& item) { (*this)(item); });
  }
  template <typename K, typename V>
  void Map(const std::map<K, V>& map) {
    Count(map.size());
    for (const auto& [key, value] : map) {
      (*this)(key);
      (*this)(value);
    }
  }
  // In key order, so that the same tables always give the same file.
  template <typename Table, typename Record, typename Key>
  void Keyed(const Table& table, Key Record::*) {
    std::vector<const typename Table::value_type*> entries;
    entries.reserve(table.size());
    for (const auto& entry : table) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    Count(entries.size());
    for (const auto* entry : entries) (*this)(entry->second);
  }
  void Bytes(const std::vector<std::uint8_t>& bytes);

  template <typename Walk>
  void Section(const char*, Walk walk) {
    walk();
  }
  // The writer writes whatever tree it is given.
  bool TooDeep(int, int) { return false; }

 private:
  void Count(std::size_t count) { GF::WriteUInt32BE(m_Out, static_cast<std::uint32_t>(count)); }

  GF::COutputStream& m_Out;
};

// Writes record as its field list gives it.
template <typename Record>
void WriteRecord(GF::COutputStream& out, const Record& record) {
  CFieldWriter writer(out);
  writer(record);
}

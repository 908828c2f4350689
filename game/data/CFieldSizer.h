#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/TPoint.h"
#include "game/data/DataFileFormat.h"

// Measures the smallest encoding of a record by walking its field list, the Fields overload
// that the reader and the writer walk too, over the record as it is constructed: every list,
// map and string empty. A list counts its count only, so a nested record is never entered.
class CFieldSizer {
 public:
  std::size_t Total() const { return m_Bytes; }

  void operator()(std::int32_t) { m_Bytes += MinInt32Bytes; }
  void operator()(std::uint32_t) { m_Bytes += MinInt32Bytes; }
  void operator()(float) { m_Bytes += MinFloatBytes; }
  void operator()(bool) { m_Bytes += MinBoolBytes; }
  void operator()(const std::string&) { m_Bytes += MinStringBytes; }
  void operator()(const std::wstring&) { m_Bytes += MinStringBytes; }
  void operator()(const GF::TPoint<float>&) { m_Bytes += PointBytes; }
  template <typename First, typename Second>
  void operator()(const std::pair<First, Second>& pair) {
    (*this)(pair.first);
    (*this)(pair.second);
  }
  // A list as the item of another list (the rows of a grid).
  template <typename T>
  void operator()(const std::vector<T>&) {
    Count();
  }
  template <typename Record>
  void operator()(const Record& record) {
    Fields(*this, record);
  }

  template <typename T, typename Walk>
  void List(const std::vector<T>&, Walk) {
    Count();
  }
  template <typename T>
  void List(const std::vector<T>&) {
    Count();
  }
  template <typename K, typename V>
  void Map(const std::map<K, V>&) {
    Count();
  }
  template <typename Table, typename Record, typename Key>
  void Keyed(const Table&, Key Record::*) {
    Count();
  }
  void Bytes(const std::vector<std::uint8_t>&) { Count(); }

  template <typename Walk>
  void Section(const char*, Walk walk) {
    walk();
  }
  bool TooDeep(int, int) { return false; }

 private:
  void Count() { m_Bytes += MinInt32Bytes; }

  std::size_t m_Bytes = 0;
};

// The fewest bytes a T takes in a data file; the reader bounds a count of T items by it.
template <typename T>
std::size_t MinBytes() {
  static const std::size_t bytes = [] {
    CFieldSizer sizer;
    sizer(T{});
    return sizer.Total();
  }();
  return bytes;
}

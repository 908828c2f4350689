#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/CStreamReader.h"
#include "framework/core/TPoint.h"
#include "game/data/CFieldSizer.h"

// Reads a record by walking its field list, the Fields overload of its type, which the writer
// and the sizer walk too. Reads go through the checked reader: the first one that fails fails it
// for good, later reads give 0 or empty, and the walk goes on to its end (see CStreamReader).
class CFieldReader {
 public:
  explicit CFieldReader(GF::CStreamReader& in) : m_In(in) {}

  void operator()(std::int32_t& value) { value = m_In.Int32BE(); }
  void operator()(std::uint32_t& value) { value = m_In.UInt32BE(); }
  void operator()(float& value) { value = m_In.Float(); }
  void operator()(bool& value) { value = m_In.Bool(); }
  void operator()(std::vector<bool>::reference bit) { bit = m_In.Bool(); }
  void operator()(std::string& text) { text = m_In.String(); }
  void operator()(std::wstring& text) { text = m_In.WideString(); }
  // A tag byte that carries nothing, then x and y.
  void operator()(GF::TPoint<float>& point);
  template <typename First, typename Second>
  void operator()(std::pair<First, Second>& pair) {
    (*this)(pair.first);
    (*this)(pair.second);
  }
  template <typename Record>
  void operator()(Record& record) {
    Fields(*this, record);
  }

  // Replaces list with a count of items, each read by readItem; the count is bounded by the
  // smallest encoding of an item.
  template <typename T, typename ReadItem>
  void List(std::vector<T>& list, ReadItem readItem) {
    list.clear();
    list.resize(m_In.Count(MinBytes<T>()));
    for (auto&& item : list) readItem(item);
  }
  template <typename T>
  void List(std::vector<T>& list) {
    List(list, [this](auto&& item) { (*this)(item); });
  }
  // Replaces map with a count of keys, each followed by its value; a later entry with the key
  // of an earlier one wins.
  template <typename K, typename V>
  void Map(std::map<K, V>& map) {
    map.clear();
    for (std::uint32_t n = m_In.Count(MinBytes<std::pair<K, V>>()); n > 0 && m_In.Ok(); --n) {
      K key{};
      V value{};
      (*this)(key);
      (*this)(value);
      map.insert_or_assign(std::move(key), std::move(value));
    }
  }
  // Replaces table with a count of records, each under the key it carries in its member key;
  // a later record with the key of an earlier one replaces it.
  template <typename Table, typename Record, typename Key>
  void Keyed(Table& table, Key Record::*key) {
    table.clear();
    for (std::uint32_t n = m_In.Count(MinBytes<Record>()); n > 0 && m_In.Ok(); --n) {
      Record item{};
      (*this)(item);
      Key itemKey = item.*key;
      table.insert_or_assign(std::move(itemKey), std::move(item));
    }
  }
  // A count, then as many bytes.
  void Bytes(std::vector<std::uint8_t>& bytes);

  // Reads a named part of a file unless an earlier part failed.
  template <typename Walk>
  void Section(const char* name, Walk walk) {
    if (!m_In.Ok()) return;
    walk();
    if (!m_In.Ok()) m_FailedSection = name;
  }
  // The first part that failed to read; null while every part read cleanly.
  const char* FailedSection() const { return m_FailedSection; }

  // A nested tree deeper than limit is refused: the reader fails, and the walk of the node
  // stops so that a damaged file cannot recurse the stack away.
  bool TooDeep(int depth, int limit);

 private:
  GF::CStreamReader& m_In;
  const char* m_FailedSection = nullptr;
};

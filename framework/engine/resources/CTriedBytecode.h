#pragma once

#include <cstddef>
#include <string>

namespace GF::HGENS {

// The bytecode that a copy of the program last read and ran whole, remembered in a file of the
// user's data folder: a later start loads the same bytes at once instead of trying them in a
// copy again. The record names the bytes by their length and a hash of them all, and the
// program by its file's stamp: changed bytes (a damaged file among them) or another build of
// the program are tried again.
class CTriedBytecode {
 public:
  // `file` empty: nothing is remembered, and every bytecode is new.
  explicit CTriedBytecode(std::string file);

  bool Holds(const void* data, std::size_t size) const;
  // Records the bytes as tried whole; best effort.
  void Remember(const void* data, std::size_t size) const;

 private:
  std::string m_file;
};

}  // namespace GF::HGENS

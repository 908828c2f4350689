#pragma once

// Linked shader programs as the driver hands them out (glGetProgramBinary), kept in a file
// between runs: a start that finds them skips the shader compiler. The file holds a key (of
// the shaders' sources and the driver) and a hash of its bytes: a file of other shaders, of
// another driver, cut or damaged reads as none.

#include <cstdint>
#include <string>
#include <vector>

struct ProgramBinary {
  std::uint32_t format = 0;  // the driver's binary format
  std::vector<std::uint8_t> bytes;
};

// The programs of the file made with `key`; none when the file is missing or does not hold.
std::vector<ProgramBinary> ReadProgramBinaries(const std::string& file, std::uint64_t key);
// Replaces the file whole; false when it could not be written.
bool WriteProgramBinaries(const std::string& file, std::uint64_t key,
                          const std::vector<ProgramBinary>& programs);

/*
 * Checks that program binaries written under a key read back unchanged only with that key, and
 * that a missing file or any damaged copy of a good file reads back as nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ProgramBinaryFile.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kKey = 0x1234567890ABCDEFull;

// Two entries share format 7, one has no bytes and one has 300, so order, repeated formats and
// empty payloads must all survive the round trip.
std::vector<ProgramBinary> Programs() {
  return {{7, {1, 2, 3}}, {7, {}}, {9, std::vector<std::uint8_t>(300, 0xAB)}};
}

bool Same(const std::vector<ProgramBinary>& a, const std::vector<ProgramBinary>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].format != b[i].format || a[i].bytes != b[i].bytes) return false;
  return true;
}

TEST(ProgramBinaryFileTest, ProgramsComeBackOnlyForTheirKeyFromAWholeFile) {
  const fs::path file = pm::test::MakeTempDir("programs") / "kept";
  EXPECT_TRUE(ReadProgramBinaries(file, kKey).empty()) << "no file";
  ASSERT_TRUE(WriteProgramBinaries(file, kKey, Programs()));
  EXPECT_TRUE(Same(ReadProgramBinaries(file, kKey), Programs()));
  EXPECT_TRUE(ReadProgramBinaries(file, kKey + 1).empty()) << "other shaders or driver";

  std::ifstream in(file, std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The variants are the empty file, one trailing zero byte added, every cut at a multiple of 7
  // bytes shorter than the file, and one bit flipped at every fifth byte; each must read back
  // empty.
  std::vector<std::string> damaged{"", whole + '\0'};
  for (std::size_t cut = 0; cut < whole.size(); cut += 7) damaged.push_back(whole.substr(0, cut));
  for (std::size_t at = 0; at < whole.size(); at += 5) {
    std::string flipped = whole;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
    damaged.push_back(flipped);
  }
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged[i];
    EXPECT_TRUE(ReadProgramBinaries(file, kKey).empty()) << "damaged file " << i;
  }
}

}  // namespace

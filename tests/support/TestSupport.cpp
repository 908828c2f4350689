/*
 * Test file helpers: a single per-process temporary folder made on first use, uniquely numbered
 * subfolders under it, whole-file byte reads and writes, screenshot folders that last when
 * PANMASTER_SHOTS is set, and an environment variable set for a scope and then restored.
 */
#include "tests/support/TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace pm::test {

const std::filesystem::path& ProcessTempDir() {
  // The static local runs once; mkdtemp fills in the XXXXXX in place, so `pattern` then names the
  // created folder.
  static const std::filesystem::path dir = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "panmaster-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return std::filesystem::path(pattern);
  }();
  return dir;
}

std::filesystem::path MakeTempDir(const char* tag) {
  // Each call takes the next number, so tag "save" gives save-0, then save-1, and the returned
  // folder is always empty.
  static std::atomic<int> counter{0};
  auto dir = ProcessTempDir() / (std::string(tag) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file yields an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path ShotFolder(const char* tag) {
  const char* keep = std::getenv("PANMASTER_SHOTS");
  // Unset or empty: a fresh temp folder. Set: a fixed folder that is not cleared, so earlier shots
  // stay.
  if (!keep || !*keep) return MakeTempDir(tag);
  const std::filesystem::path folder = std::filesystem::path(keep) / tag;
  std::filesystem::create_directories(folder);
  return folder;
}

// Remembers whether the variable was set, and its value, so the destructor can restore it or unset
// it.
ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
  if (const char* old = std::getenv(name)) {
    old_ = old;
    had_ = true;
  }
  setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (had_)
    setenv(name_, old_.c_str(), 1);
  else
    unsetenv(name_);
}

}  // namespace pm::test

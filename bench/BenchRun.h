#pragma once

// The user's folders of a benchmark's run, in a temporary folder of the run's own removed at
// its end: nothing a run logs, saves or remembers reaches the real home.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class BenchRun {
 public:
  explicit BenchRun(const char* name)
      : m_folder(std::filesystem::temp_directory_path() /
                 (std::string(name) + "." + std::to_string(getpid()))) {
    for (const char* sub : {"home", "data", "runtime"})
      std::filesystem::create_directories(m_folder / sub);
    setenv("HOME", (m_folder / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (m_folder / "runtime").c_str(), 1);
  }
  ~BenchRun() {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  BenchRun(const BenchRun&) = delete;
  BenchRun& operator=(const BenchRun&) = delete;

  const std::filesystem::path& Folder() const { return m_folder; }

 private:
  std::filesystem::path m_folder;
};

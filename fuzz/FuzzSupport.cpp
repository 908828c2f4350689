/*
 * Helpers the fuzz targets share, all built on one temp folder per process. WorkDir makes the
 * folder on its first call and removes it at normal exit. TheEngine points the user folder
 * variables into it before it makes the engine once. The file helpers write and read inputs and
 * seeds by path.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <utility>

#include "platform/Engine.h"

namespace pm::fuzz {

namespace {

// A fresh folder in the temp folder, removed when the process ends normally.
class TempFolder {
 public:
  TempFolder() {
    // The random number keeps parallel fuzz processes apart; if a folder of that name already
    // exists, it is reused.
    const auto name = "panmaster-fuzz-" + std::to_string(std::random_device()());
    m_path = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::create_directories(m_path);
  }
  ~TempFolder() {
    // The non-throwing overload, so a failed removal at exit is ignored.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

}  // namespace

const std::string& WorkDir() {
  static const TempFolder folder;
  return folder.Path();
}

Engine& TheEngine() {
  static Engine* engine = [] {
    // The user's folders are the work folder's: what the loaders save and remember (the
    // settings, the tried bytecode, the log) never reaches the real home.
    for (const auto& [variable, folder] : {std::pair{"HOME", "/home"},
                                           {"XDG_DATA_HOME", "/data"},
                                           {"XDG_RUNTIME_DIR", "/runtime"}}) {
      std::filesystem::create_directories(WorkDir() + folder);
      setenv(variable, (WorkDir() + folder).c_str(), 1);
    }
    // The engine is made only after all three variables are set, so folders derived from them
    // point below the work folder.
    return hgeCreate(ENGINE_VERSION);
  }();
  return *engine;
}

std::string EngineName(const std::string& path) {
  std::string name = path;
  for (char& c : name) {
    // Only the separators change: "/tmp/a/0" becomes "\tmp\a\0".
    if (c == '/') c = '\\';
  }
  return name;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  // Truncates, so a shorter input leaves nothing of a longer earlier one; failures are not
  // reported.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ContentDir() {
  const char* dir = std::getenv("PANMASTER_FUZZ_CONTENT");
  return dir ? dir : "";
}

void WriteSeed(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const char* dir = std::getenv("PANMASTER_FUZZ_SEEDS");
  // With the variable unset or empty, no seed is written.
  if (dir && *dir) WriteFile(std::string(dir) + "/" + name, bytes.data(), bytes.size());
}

}  // namespace pm::fuzz

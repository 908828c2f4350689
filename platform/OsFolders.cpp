/*
 * Locates the running program's folder and a size-and-time stamp of it, and creates a per-title
 * save folder. GetSaveFolder takes DataHome (XDG_DATA_HOME if absolute, otherwise the home folder
 * plus /.local/share), appends CleanTitle's output, and has MakeFolders create it. When it returns
 * empty, the reason goes into why.
 */
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/OsServices.h"

namespace Os {

namespace {

// Creates every missing folder of an absolute path with the given mode.
bool MakeFolders(const std::string& path, mode_t mode) {
  // Searching from 1 skips the leading slash; each prefix is made in turn, then the whole path
  // when slash is npos, e.g. "/a/b" makes "/a", then "/a/b".
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (!part.empty() && mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // mkdir also gives EEXIST for a file, so stat confirms the last part is a folder, setting
  // ENOTDIR for the caller's message otherwise.
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) errno = ENOTDIR;
  return S_ISDIR(info.st_mode);
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

std::string DataHome() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // The XDG base directory rules ignore a relative value.
  if (data && data[0] == '/') return data;
  const std::string home = HomeFolder();
  return home.empty() ? "" : home + "/.local/share";
}

}  // namespace

std::string GetProgramDirectory() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  // A length filling the whole buffer may be a cut-off name, so it counts as failure.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return "";
  path.resize(static_cast<std::size_t>(length));
  // Keeps the trailing slash.
  return path.substr(0, path.rfind('/') + 1);
}

std::string GetProgramStamp() {
  struct stat info;
  // E.g. size 2048, modified at 10 s and 500 ns, gives "2048 10.500".
  if (stat("/proc/self/exe", &info) != 0) return "";
  return std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec);
}

std::string CleanTitle(std::string_view title) {
  std::string out;
  for (char c : title) {
    // Drops every character Windows forbids in file names.
    if (std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos) out += c;
  }
  return out;
}

std::string NativePath(std::string_view name) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string GetSaveFolder(std::string_view title, std::string* why) {
  const std::string base = DataHome();
  const std::string name = CleanTitle(title);
  const auto none = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return std::string();
  };
  if (base.empty()) return none("no home folder is known");
  // "." or ".." would name the data folder itself or its parent.
  if (name.empty() || name == "." || name == "..") return none("the title names no folder");
  const std::string folder = base + "/" + name;
  // Mode 0700 applies only to folders created here; existing ones keep their mode.
  if (!MakeFolders(folder, 0700)) return none(folder + ": " + std::strerror(errno));
  return folder;
}

}  // namespace Os

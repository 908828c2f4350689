#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/OsServices.h"

namespace Os {

namespace {

std::string TemporaryName(const std::string& path, pid_t pid) {
  return path + "." + std::to_string(pid) + ".tmp";
}

// The process id in a temporary file name of path ("<path>.<pid>.tmp"), or 0.
pid_t TemporaryOwner(const std::string& name, const std::string& path) {
  constexpr std::string_view kSuffix = ".tmp";
  if (name.size() <= path.size() + 1 + kSuffix.size() || !name.starts_with(path + ".") ||
      !name.ends_with(kSuffix))
    return 0;
  const std::string digits =
      name.substr(path.size() + 1, name.size() - path.size() - 1 - kSuffix.size());
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(digits));
}

bool SyncPath(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

}  // namespace

bool ReplaceFile(const std::string& from, const std::string& to) {
  // The new bytes must be on the disk before the name points at them, or a power cut could
  // leave an empty file where the old one was.
  if (!SyncPath(from, O_RDONLY) || std::rename(from.c_str(), to.c_str()) != 0) return false;
  // Best effort: the rename itself survives a power cut once its folder is synced.
  const std::size_t slash = to.rfind('/');
  SyncPath(slash == std::string::npos ? "." : (slash == 0 ? "/" : to.substr(0, slash)),
           O_RDONLY | O_DIRECTORY);
  return true;
}

bool DeleteFile(const std::string& path) {
  return unlink(path.c_str()) == 0;
}

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size) {
  // Named after the process, so programs saving the same file at once never share a
  // temporary file; the last rename wins with a whole file.
  const std::string temp = TemporaryName(path, getpid());
  std::FILE* file = std::fopen(temp.c_str(), "wbe");
  if (!file) return false;
  const bool written = std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) == 0 && written && ReplaceFile(temp, path)) return true;
  const int error = errno;  // the caller's reason, not the clean-up's
  DeleteFile(temp);
  errno = error;
  return false;
}

void RemoveLeftoverTemporaries(const std::string& path) {
  const std::filesystem::path file(path);
  const std::string name = file.filename().string();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
    const pid_t owner = TemporaryOwner(entry.path().filename().string(), name);
    // Signal 0 only asks whether the process exists.
    if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH) DeleteFile(entry.path().string());
  }
}

}  // namespace Os

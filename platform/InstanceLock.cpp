#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/OsServices.h"

namespace Os {

namespace {

// Where the lock file may live, in the order every copy tries them: the runtime folder, then
// the temp folder. A runtime folder that is missing or read-only (after su, in some sessions
// and containers) must not keep the game from starting.
std::vector<std::string> LockFolders() {
  std::vector<std::string> folders;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') folders.emplace_back(runtime);
  const char* tmp = std::getenv("TMPDIR");
  folders.emplace_back(tmp && tmp[0] == '/' ? tmp : "/tmp");
  return folders;
}

}  // namespace

InstanceLock::~InstanceLock() {
  Release();
}

bool InstanceLock::Acquire(const std::string& title) {
  if (fd_ >= 0) return true;
  note_.clear();
  // The uid keeps users of a shared temp folder apart.
  const std::string name = "/" + CleanTitle(title) + "." + std::to_string(getuid()) + ".lock";
  for (const std::string& folder : LockFolders()) {
    const std::string path = folder + name;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // flock locks belong to the open file, so a second open in this process is refused too.
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (!note_.empty()) note_ += "; the lock is \"" + path + "\"";
      fd_ = fd;
      return true;
    }
    const int error = errno;
    if (fd >= 0) close(fd);
    if (error == EWOULDBLOCK) return false;  // another copy holds it
    if (!note_.empty()) note_ += "; ";
    note_ += "can't lock \"" + path + "\": " + std::strerror(error);
  }
  // Nowhere to lock: no copy can hold a lock either, so this one runs unlocked.
  note_ += "; the game runs without a lock";
  return true;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  // The file stays: removing it would let a third process lock a new file while a second
  // still holds the old one.
  flock(fd_, LOCK_UN);
  close(fd_);
  fd_ = -1;
}

}  // namespace Os

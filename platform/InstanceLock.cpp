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

// Takes the lock of the file at path without waiting: its descriptor, -1 with errno set when
// the file can't be opened or locked (EWOULDBLOCK: another holder has it).
int LockFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // flock locks belong to the open file, so a second open in this process is refused too.
  if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  const int error = errno;
  close(fd);
  errno = error;
  return -1;
}

void AddNote(std::string& note, const std::string& part) {
  note += (note.empty() ? "" : "; ") + part;
}

void Unlock(int& fd) {
  if (fd < 0) return;
  // The file stays: removing it would let a third process lock a new file while a second
  // still holds the old one.
  flock(fd, LOCK_UN);
  close(fd);
  fd = -1;
}

}  // namespace

InstanceLock::~InstanceLock() {
  Release();
}

bool InstanceLock::Acquire(const std::string& title) {
  if (IsHeld()) return true;
  note_.clear();
  if (!LockRuntimeFolder(title) || !LockSaveFolder(title)) {
    Release();
    return false;
  }
  return true;
}

bool InstanceLock::LockRuntimeFolder(const std::string& title) {
  // The uid keeps users of a shared temp folder apart.
  const std::string name = "/" + CleanTitle(title) + "." + std::to_string(getuid()) + ".lock";
  for (const std::string& folder : LockFolders()) {
    const std::string path = folder + name;
    fd_ = LockFile(path);
    const int error = errno;
    if (fd_ >= 0) {
      if (!note_.empty()) AddNote(note_, "the lock is \"" + path + "\"");
      return true;
    }
    if (error == EWOULDBLOCK) return false;  // another copy holds it
    AddNote(note_, "can't lock \"" + path + "\": " + std::strerror(error));
  }
  // Nowhere to lock: no copy can hold a lock either, so this one runs unlocked.
  AddNote(note_, "the game runs without a lock");
  return true;
}

// Copies with other runtime folders (another login, a sandbox) share the save folder: its own
// lock keeps a second one off the saves. A save folder that can't be had is no other copy.
bool InstanceLock::LockSaveFolder(const std::string& title) {
  std::string why;
  const std::string folder = GetSaveFolder(title, &why);
  if (folder.empty()) {
    AddNote(note_, "no save folder to lock (" + why + ")");
    return true;
  }
  const std::string path = folder + "/" + kSaveFolderLockName;
  saveFd_ = LockFile(path);
  const int error = errno;
  if (saveFd_ >= 0) return true;
  if (error == EWOULDBLOCK) return false;  // another copy holds it
  AddNote(note_, "can't lock \"" + path + "\": " + std::strerror(error));
  return true;
}

void InstanceLock::Release() {
  Unlock(fd_);
  Unlock(saveFd_);
}

}  // namespace Os

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/EngineImpl.h"
#include "platform/OsServices.h"

namespace {

// A name's path on disk below base, each part matched without regard to case when the
// exact spelling is missing. Empty when some part is not found.
std::string FindOnDisk(const std::string& base, const std::string& name) {
  std::string path = base;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (!path.empty() && path.back() != '/') path += '/';
    struct stat info;
    if (stat((path + part).c_str(), &info) == 0) {
      path += part;
      continue;
    }
    DIR* dir = opendir(path.empty() ? "." : path.c_str());
    if (!dir) return "";
    std::string found;
    while (const dirent* entry = readdir(dir)) {
      if (strcasecmp(entry->d_name, part.c_str()) == 0) {
        found = entry->d_name;
        break;
      }
    }
    closedir(dir);
    if (found.empty()) return "";
    path += found;
  }
  return path;
}

// The whole file with a zero byte after it; null with the reason when it can't be read.
void* ReadWholeFile(const std::string& path, std::uint32_t* size, std::string* error) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    *error = std::strerror(errno);
    return nullptr;
  }
  struct stat info;
  void* data = nullptr;
  if (fstat(fileno(file), &info) != 0) {
    *error = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode) || info.st_size > 0xFFFFFFF0) {
    *error = "not a file of a size the game can hold";
  } else {
    const auto length = static_cast<std::size_t>(info.st_size);
    auto* bytes = static_cast<char*>(std::malloc(length + 1));
    if (bytes && std::fread(bytes, 1, length, file) == length) {
      bytes[length] = 0;
      *size = static_cast<std::uint32_t>(length);
      data = bytes;
    } else {
      *error = std::ferror(file) ? std::strerror(errno) : "the file is shorter than it claims";
      std::free(bytes);
    }
  }
  std::fclose(file);
  return data;
}

// An empty file is no resource: every reader would take its missing bytes for a failure
// anyway, some only after handing them to a library that can't take them.
void* RefuseEmpty(void* data, std::uint32_t size, std::string* error) {
  if (!data || size > 0) return data;
  std::free(data);
  *error = "the file is empty";
  return nullptr;
}

}  // namespace

bool EngineImpl::AttachPack(const char* path, const char* password) {
  if (!path) return false;
  std::string error;
  auto pack = PackArchive::Open(path, password, &error);
  if (!pack) {
    error_ = error;  // the engine's error text says why the pack is not there
    Log("%s", error_.c_str());
    return false;
  }
  // Attaching a pack again replaces it.
  std::erase_if(packs_, [&](const auto& open) { return open->Path() == pack->Path(); });
  packs_.push_back(std::move(pack));
  return true;
}

void* EngineImpl::ResourceLoad(const char* name, std::uint32_t* size) {
  if (size) *size = 0;
  if (!name || !*name) return nullptr;
  const std::string key = PackArchive::NormaliseName(name);
  std::uint32_t length = 0;
  for (auto it = packs_.rbegin(); it != packs_.rend(); ++it) {
    if (!(*it)->Contains(key)) continue;
    std::string error;
    void* data = (*it)->Read(key, &length, &error);
    if ((data = RefuseEmpty(data, length, &error))) {
      if (size) *size = length;
      return data;
    }
    Log("Can't read \"%s\" from \"%s\": %s", name, (*it)->Path().c_str(), error.c_str());
  }
  const std::string path = DiskPath(name);
  if (path.empty()) return nullptr;
  std::string error;
  void* data = ReadWholeFile(path, &length, &error);
  data = RefuseEmpty(data, length, &error);
  if (!data) {
    Log("Can't read \"%s\": %s", path.c_str(), error.c_str());
  } else if (size) {
    *size = length;
  }
  return data;
}

bool EngineImpl::ResourceExists(const char* name) {
  if (!name || !*name) return false;
  const std::string key = PackArchive::NormaliseName(name);
  return std::any_of(packs_.begin(), packs_.end(),
                     [&](const auto& pack) { return pack->Contains(key); }) ||
         !DiskPath(name).empty();
}

std::string EngineImpl::DiskPath(const char* name) const {
  const std::string disk = Os::NativePath(name);
  return disk[0] == '/' ? FindOnDisk("/", disk.substr(1)) : FindOnDisk(programDirectory_, disk);
}

void EngineImpl::ResourceFree(void* data) {
  std::free(data);
}

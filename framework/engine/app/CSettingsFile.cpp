#include "framework/engine/app/CSettingsFile.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "framework/core/BinaryEncoding.h"
#include "framework/core/CGameProperties.h"
#include "framework/core/CMemoryInputStream.h"
#include "framework/core/CMemoryOutputStream.h"
#include "platform/Engine.h"
#include "platform/OsServices.h"

namespace GF::HGENS {

namespace {

constexpr const char* kSoundVolume = "SoundVolume";
constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kCustomCursor = "CustomCursor";
constexpr const char* kFullScreen = "FullScreen";
constexpr const char* kSaveFailed = "Cant't Save Setting";
constexpr std::uint8_t kSealMagic[4] = {'P', 'M', 'S', 'T'};
constexpr std::size_t kSealBytes = 8;
// Far beyond any real save: a file this large is not one of ours.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

using Bytes = std::vector<std::uint8_t>;

int ClampVolume(std::int32_t volume) {
  return std::clamp<std::int32_t>(volume, 0, 100);
}

std::filesystem::path FsPath(const std::wstring& path) {
  return std::filesystem::path(Os::Utf16ToUtf8(path));
}

bool Fail(Engine& engine, const std::string& reason, std::string* failure) {
  engine.Log("%s: %s", kSaveFailed, reason.c_str());
  if (failure) *failure = reason;
  return false;
}

std::string ErrnoReason(const std::filesystem::path& file) {
  return file.string() + ": " + std::strerror(errno);
}

// Why there is no save folder, in the system's words.
std::string NoSaveFolder(Engine& engine) {
  const char* title = engine.GetStateString(EngineState::Title);
  std::string why;
  Os::GetSaveFolder(title ? title : "", &why);
  return why.empty() ? "no save folder" : "no save folder (" + why + ")";
}

std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
  return static_cast<std::uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

void Seal(Bytes& bytes) {
  const std::uint32_t crc = Crc(bytes.data(), bytes.size());
  bytes.insert(bytes.end(), std::begin(kSealMagic), std::end(kSealMagic));
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
}

// What a "Setting" file on disk holds.
struct FileState {
  enum Kind { Missing, Damaged, Sound } kind = Missing;
  std::string problem;  // what is wrong with it: "is damaged (...)"
  Bytes bytes;          // a sound file's bytes, without its seal
};

FileState DamagedFile(const std::string& reason) {
  return {FileState::Damaged, "is damaged (" + reason + ")", {}};
}

// A file without a seal (an older save) is sound as far as can be told here; its block must
// still be read whole, and to its last byte, by its subscriber.
FileState Inspect(const std::filesystem::path& file) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (status.type() != std::filesystem::file_type::regular) {
    return DamagedFile(error ? error.message() : "not a file");
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return DamagedFile(error.message());
  if (size > kMaxFileBytes) return DamagedFile(std::to_string(size) + " bytes");
  std::ifstream in(file, std::ios::binary);
  if (!in) return DamagedFile(std::strerror(errno));
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return DamagedFile(std::strerror(errno));
  if (bytes.size() < CSettingsFile::kSettingsBytes) {
    return DamagedFile("only " + std::to_string(bytes.size()) + " bytes");
  }
  const std::size_t body = bytes.size() - kSealBytes;
  if (bytes.size() >= CSettingsFile::kSettingsBytes + kSealBytes &&
      std::memcmp(bytes.data() + body, kSealMagic, sizeof kSealMagic) == 0) {
    const std::uint8_t* crc = bytes.data() + body + sizeof kSealMagic;
    const std::uint32_t stored = static_cast<std::uint32_t>(crc[0]) | crc[1] << 8 | crc[2] << 16 |
                                 static_cast<std::uint32_t>(crc[3]) << 24;
    if (stored != Crc(bytes.data(), body)) return DamagedFile("its checksum fails");
    bytes.resize(body);
  }
  return {FileState::Sound, {}, std::move(bytes)};
}

// The first "<file>.damaged-N" that does not exist yet; empty, with why in `why`, when a name
// can't be looked at (a path the system refuses) or the first kMaxAside are all taken.
std::filesystem::path AsideName(const std::filesystem::path& file, std::string& why) {
  constexpr int kMaxAside = 1000;
  for (int n = 1; n <= kMaxAside; ++n) {
    std::filesystem::path aside = file;
    aside += ".damaged-" + std::to_string(n);
    std::error_code error;
    const bool taken = std::filesystem::exists(aside, error);
    if (error) {
      why = aside.string() + ": " + error.message();
      return {};
    }
    if (!taken) return aside;
  }
  why = file.filename().string() + ".damaged-1 to -" + std::to_string(kMaxAside) + " are all taken";
  return {};
}

// The damaged files of this run that could not be set aside. Their seal may be intact (a block
// refused, of another version), so only this list keeps them from becoming the previous save.
std::set<std::filesystem::path>& StayedDamaged() {
  static std::set<std::filesystem::path> files;
  return files;
}

// Moves a damaged file out of the way of the next save; when it can't, the file stays and the
// next save replaces it, without making it the previous save. What the player is told of it.
std::string SetAside(Engine& engine, const std::filesystem::path& file,
                     const std::string& problem) {
  const std::string told = file.filename().string() + " " + problem;
  std::string why;
  const std::filesystem::path aside = AsideName(file, why);
  std::error_code error;
  if (!aside.empty()) std::filesystem::rename(file, aside, error);
  if (aside.empty() || error) {
    if (error) why = error.message();
    engine.Log("%s %s and stays where it is: %s", file.c_str(), problem.c_str(), why.c_str());
    StayedDamaged().insert(file);
    return told + ", and could not be kept aside";
  }
  engine.Log("%s %s; kept as %s", file.c_str(), problem.c_str(), aside.c_str());
  return told + ", kept as " + aside.filename().string();
}

std::filesystem::path PreviousName(const std::filesystem::path& file) {
  std::filesystem::path previous = file;
  return previous += ".bak";
}

// The custom cursor and full screen of an intact file whose block is of another version: the
// player's choices, which hold whatever the progress.
struct ScreenSettings {
  std::int32_t customCursor = 0;
  std::int32_t fullScreen = 1;
};

// What loading one file came to.
struct FileLoad {
  enum Result { Loaded, Missing, Damaged } result = Missing;
  std::string told;                     // a damaged file, for the player
  std::optional<ScreenSettings> other;  // set for an intact file of another version
};

// The settings of a sound file into the game properties, then its block to fireLoad. False
// when the subscriber refuses the block or leaves bytes unread, with what is wrong.
bool Apply(const Bytes& bytes, const CSettingsFile::LoadHandler& fireLoad, std::string& problem,
           std::optional<ScreenSettings>& other) {
  THolder<CMemoryInputStream> stream(new CMemoryInputStream(bytes.data(), bytes.size()));
  std::int32_t values[4] = {};
  for (std::int32_t& value : values) ReadInt32BE(*stream, value);
  const THolder<CGameProperties> properties = CGameProperties::Instance();
  properties->SetInt(kSoundVolume, ClampVolume(values[0]));
  properties->SetInt(kMusicVolume, ClampVolume(values[1]));
  properties->SetInt(kCustomCursor, values[2]);
  properties->SetInt(kFullScreen, values[3]);
  try {
    fireLoad(THolder<IDataInputStream>(stream));
    // Subscribers judge the end themselves before they apply their block; this is the rule for
    // one that read less than the file holds.
    CSettingsFile::RequireEnd(*stream);
  } catch (const CSettingsFile::OtherVersion& version) {
    problem = std::string("holds another version (") + version.what() + ")";
    other = ScreenSettings{values[2], values[3]};
    return false;
  } catch (const CSettingsFile::DamagedBlock& damage) {
    problem = std::string("is damaged (") + damage.what() + ")";
    return false;
  }
  return true;
}

// Loads the file when sound; a damaged one is logged and set aside.
FileLoad LoadFile(Engine& engine, const std::filesystem::path& file,
                  const CSettingsFile::LoadHandler& fireLoad) {
  StayedDamaged().erase(file);
  FileState state = Inspect(file);
  FileLoad load;
  if (state.kind == FileState::Missing) return load;
  if (state.kind == FileState::Sound && Apply(state.bytes, fireLoad, state.problem, load.other)) {
    load.result = FileLoad::Loaded;
    return load;
  }
  load.result = FileLoad::Damaged;
  load.told = SetAside(engine, file, state.problem);
  return load;
}

// What the player is told of the damaged files, a line each (a message box does not wrap its
// lines), then what the start did instead.
std::string Told(std::initializer_list<const FileLoad*> loads, const char* instead) {
  std::string told = "The saved progress could not be read:";
  for (const FileLoad* load : loads) {
    if (!load->told.empty()) told += "\n" + load->told + ".";
  }
  return told + "\n" + instead;
}

// The player's screen choices survive a save whose progress could not be used.
void KeepScreenSettings(const std::optional<ScreenSettings>& settings) {
  if (!settings) return;
  const THolder<CGameProperties> properties = CGameProperties::Instance();
  properties->SetInt(kCustomCursor, settings->customCursor);
  properties->SetInt(kFullScreen, settings->fullScreen);
}

// The file about to be replaced becomes the previous save, when it is sound and was not found
// damaged this run. A previous save left behind (a full disk) would be stale the day it is
// needed: the log says so.
void KeepPrevious(Engine& engine, const std::filesystem::path& file) {
  if (StayedDamaged().contains(file)) return;
  const FileState state = Inspect(file);
  if (state.kind != FileState::Sound) return;
  Bytes bytes = state.bytes;
  Seal(bytes);
  const std::filesystem::path previous = PreviousName(file);
  if (!Os::WriteFileAtomically(previous.string(), bytes.data(), bytes.size())) {
    engine.Log("%s was not refreshed: %s", previous.c_str(), std::strerror(errno));
  }
}

}  // namespace

void CSettingsFile::RequireEnd(const CInputStream& stream) {
  if (stream.Remaining() != 0) {
    throw DamagedBlock(std::to_string(stream.Remaining()) + " bytes after its block");
  }
}

std::wstring CSettingsFile::GetSavePath(Engine& engine, const std::wstring& name) {
  const char* title = engine.GetStateString(EngineState::Title);
  if (title == nullptr || Os::CleanTitle(title).empty()) return {};
  const std::string folder = Os::GetSaveFolder(title);
  if (folder.empty()) return {};
  return Os::Utf8ToUtf16(folder) + L"/" + name;
}

bool CSettingsFile::Save(Engine& engine, const std::wstring& path, const SaveHandler& fireSave,
                         std::string* failure) {
  if (path.empty()) return Fail(engine, NoSaveFolder(engine), failure);
  // The block is gathered first: the seal covers every byte before it.
  THolder<CMemoryOutputStream> block(new CMemoryOutputStream);
  const THolder<CGameProperties> properties = CGameProperties::Instance();
  WriteInt32BE(*block, properties->GetInt(kSoundVolume));
  WriteInt32BE(*block, properties->GetInt(kMusicVolume));
  WriteInt32BE(*block, properties->GetInt(kCustomCursor));
  WriteInt32BE(*block, engine.GetStateBool(EngineState::Windowed) ? 0 : 1);
  try {
    fireSave(THolder<IDataOutputStream>(block));
  } catch (const std::exception& error) {
    Fail(engine, error.what(), failure);
    throw;
  } catch (...) {
    Fail(engine, "the game's block could not be written", failure);
    throw;
  }
  Bytes bytes = block->TakeBytes();
  Seal(bytes);
  const std::filesystem::path file = FsPath(path);
  KeepPrevious(engine, file);
  if (!Os::WriteFileAtomically(file.string(), bytes.data(), bytes.size())) {
    return Fail(engine, ErrnoReason(file), failure);
  }
  StayedDamaged().erase(file);
  return true;
}

std::string CSettingsFile::Load(Engine& engine, const std::wstring& path,
                                const LoadHandler& fireLoad, const ResetHandler& fireReset) {
  std::string told;
  if (path.empty()) {
    engine.Log("%s: the settings and progress start afresh", NoSaveFolder(engine).c_str());
    Reset(fireReset);
  } else {
    const std::filesystem::path file = FsPath(path);
    const std::filesystem::path previous = PreviousName(file);
    Os::RemoveLeftoverTemporaries(file.string());
    Os::RemoveLeftoverTemporaries(previous.string());
    FileLoad current = LoadFile(engine, file, fireLoad);
    const FileLoad fallback =
        current.result == FileLoad::Loaded ? FileLoad{} : LoadFile(engine, previous, fireLoad);
    if (fallback.result == FileLoad::Loaded) {
      if (current.result == FileLoad::Missing) {
        engine.Log("%s is missing", file.c_str());
        current.told = file.filename().string() + " is missing";
      }
      engine.Log("Started from the previous save %s", previous.c_str());
      // What the last save added is gone from the game, its file damaged or gone: the player
      // must know.
      told = Told({&current}, "The previous save was loaded instead.");
    } else if (current.result != FileLoad::Loaded) {
      Reset(fireReset);
      if (current.result == FileLoad::Damaged || fallback.result == FileLoad::Damaged) {
        engine.Log("No previous save to start from: the settings and progress start afresh");
        KeepScreenSettings(current.other ? current.other : fallback.other);
        told = Told({&current, &fallback}, "The game starts afresh.");
      }
    }
  }
  const THolder<CGameProperties> properties = CGameProperties::Instance();
  engine.SetStateBool(EngineState::Windowed, properties->GetInt(kFullScreen) == 0);
  return told;
}

void CSettingsFile::Remove(const std::wstring& path) {
  if (path.empty()) return;
  const std::filesystem::path file = FsPath(path);
  Os::DeleteFile(file.string());
  Os::DeleteFile(PreviousName(file).string());
}

void CSettingsFile::Reset(const ResetHandler& fireReset) {
  const THolder<CGameProperties> properties = CGameProperties::Instance();
  properties->SetInt(kSoundVolume, 50);
  properties->SetInt(kMusicVolume, 50);
  properties->SetInt(kCustomCursor, 0);
  properties->SetInt(kFullScreen, 1);
  fireReset();
}

}  // namespace GF::HGENS

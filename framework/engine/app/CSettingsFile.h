#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "framework/core/IDataInputStream.h"
#include "framework/core/IDataOutputStream.h"
#include "framework/core/THolder.h"

class Engine;

namespace GF::HGENS {

// The "Setting" file in the save folder: four big-endian 32-bit settings (sound volume,
// music volume, custom cursor, full screen), then the block the game's subscribers append.
// The game manager owns the operations and their events; it passes its Fire functions in.
//
// The file is a player's whole progress, so damage must never cost it: each save ends the
// file with a seal (magic and CRC-32 of the bytes before it) and keeps the file it replaces,
// when sound and not found damaged by a load, as "Setting.bak". A damaged file, or one of another
// version, is logged, set aside as "Setting.damaged-N" (never overwritten) and the previous save is
// loaded in its place; so is a missing one.
class CSettingsFile {
 public:
  // Thrown by a LoadSettings subscriber whose block does not parse: the file is damaged.
  class DamagedBlock : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  // Thrown by a LoadSettings subscriber for a whole block of a version it can't read: the
  // file is set aside as a damaged one is, and named as what it is.
  class OtherVersion : public DamagedBlock {
   public:
    using DamagedBlock::DamagedBlock;
  };

  // An older, unsealed save is only ever its block, whole: anything after it is damage. A
  // subscriber calls this once it has read its block and before it applies any of it, so that
  // a file set aside as damaged leaves nothing of itself in force. Throws DamagedBlock ("N bytes
  // after its block") when the stream is not at its end.
  static void RequireEnd(const CInputStream& stream);

  using SaveHandler = std::function<void(const THolder<IDataOutputStream>&)>;
  using LoadHandler = std::function<void(const THolder<IDataInputStream>&)>;
  using ResetHandler = std::function<void()>;

  static constexpr int kSettingsBytes = 16;

  // The save folder (named after the engine's window title, created when missing), a '/'
  // and the name. Empty when there is no save folder: callers then neither read nor write,
  // so nothing ever lands in the root of the file system.
  static std::wstring GetSavePath(Engine& engine, const std::wstring& name);

  // Writes the four settings from the game properties and the engine's windowed state, then
  // lets fireSave append the game's block, then seals it. The file is written whole beside the
  // old one and renamed over it only when every byte reached the disk, so a failure at any point
  // (no folder, a full disk, a subscriber that throws) keeps the previous file. Failures log
  // "Cant't Save Setting" with the reason (also put in *failure) and return false; a
  // subscriber's exception is passed on. A previous save that could not be refreshed is
  // logged too, though the save itself succeeded.
  static bool Save(Engine& engine, const std::wstring& path, const SaveHandler& fireSave,
                   std::string* failure = nullptr);

  // Reads the four settings into the game properties (volumes clamped to 0-100) and lets
  // fireLoad read on from byte 16 (the seal is not part of the stream). A damaged file
  // (unreadable, too short for the four settings, a broken seal, bytes its subscriber left
  // unread, or a block it refuses with DamagedBlock, RequireEnd's among them) is logged and set
  // aside. A damaged or missing file gives way to the previous save, or when there is none to
  // the defaults, logged unless neither file was there; an intact file of another version
  // keeps its custom cursor and full screen. Either way the engine is then windowed exactly
  // when the property "FullScreen" is 0. Temporary files that killed saves left behind go
  // first. Returns what the player must be told when a damaged file was set aside or the
  // previous save stood in for a missing file (empty otherwise): why, where each file was
  // kept, and whether the previous save was loaded or the game starts afresh.
  static std::string Load(Engine& engine, const std::wstring& path, const LoadHandler& fireLoad,
                          const ResetHandler& fireReset);

  // Deletes the file and its previous save, so that no later load starts from either. A
  // file that is not there (or can't be removed) changes nothing.
  static void Remove(const std::wstring& path);

  // The defaults (sound 50, music 50, no custom cursor, full screen), then fireReset.
  static void Reset(const ResetHandler& fireReset);
};

}  // namespace GF::HGENS

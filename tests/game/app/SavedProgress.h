#pragma once

// The progress block of a settings file ("Setting"), read as the game reads it, without
// touching the progress in force; and a save of two players with progress, written as the
// game writes it, for runs that damage what lies around it.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/core/BinaryEncoding.h"
#include "framework/core/CMemoryInputStream.h"
#include "framework/engine/app/CSettingsFile.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/ProgressSave.h"
#include "platform/Engine.h"
#include "platform/OsServices.h"

namespace pm::test {

// An empty block when the file is missing or unreadable.
inline ProgressBlock ReadSavedBlock(const std::filesystem::path& file) {
  constexpr std::size_t kSettingsBytes = 16;  // the four settings before the version
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const ProgressBlock inForce = GameProgress;
  ProgressBlock saved;
  if (bytes.size() > kSettingsBytes + 4) {
    GF::CMemoryInputStream stream(bytes.data() + kSettingsBytes + 4,
                                  bytes.size() - kSettingsBytes - 4);
    if (LoadProgress(stream)) saved = GameProgress;
  }
  GameProgress = inForce;
  return saved;
}

// Ann (the current player) and Bob, each in the third stage with its first level won, beside
// the profiles of the default block.
inline ProgressBlock TwoPlayersWithProgress(const ProgressBlock& defaults) {
  ProgressBlock block = defaults;
  const auto fallback = defaults.Players.find(std::wstring());
  for (const wchar_t* name : {L"Ann", L"Bob"}) {
    PlayerProfile& player = block.Players[name];
    if (fallback != defaults.Players.end()) player = fallback->second;
    player.Name = name;
    player.Floats[ProfileFloat::StageNumber] = 3.0f;
    player.LevelRecords["stage1_1"] = LevelRecord{1.0f, 1, true, 900.0f, {}};
  }
  block.CurrentPlayer = L"Ann";
  return block;
}

// Whether the settings file holds Ann and Bob with the progress TwoPlayersWithProgress gave.
inline bool HoldsBothPlayers(const std::filesystem::path& file) {
  const ProgressBlock saved = ReadSavedBlock(file);
  for (const wchar_t* name : {L"Ann", L"Bob"}) {
    const auto player = saved.Players.find(name);
    if (player == saved.Players.end()) return false;
    const auto stage = player->second.Floats.find(ProfileFloat::StageNumber);
    if (stage == player->second.Floats.end() || stage->second != 3.0f ||
        !player->second.LevelRecords.contains("stage1_1"))
      return false;
  }
  return true;
}

// Whether the settings file holds Ann or Bob at all.
inline bool HoldsEitherPlayer(const std::filesystem::path& file) {
  const ProgressBlock saved = ReadSavedBlock(file);
  return saved.Players.contains(L"Ann") || saved.Players.contains(L"Bob");
}

// Saves the block, behind its version, into the settings file as the game does (the file it
// replaces becomes the previous save); the folder is made when missing.
inline bool WriteSave(const std::filesystem::path& file, const ProgressBlock& block) {
  std::filesystem::create_directories(file.parent_path());
  Engine* engine = hgeCreate(ENGINE_VERSION);
  const bool saved = GF::HGENS::CSettingsFile::Save(
      *engine, Os::Utf8ToUtf16(file.string()), [&](const GF::THolder<GF::IDataOutputStream>& out) {
        GF::WriteInt32BE(*out, block.Version);
        WriteProgressBlock(*out, block);
      });
  engine->Release();
  return saved;
}

}  // namespace pm::test

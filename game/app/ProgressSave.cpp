#include "game/app/ProgressSave.h"

#include <optional>
#include <string>
#include <utility>

#include "framework/core/BinaryEncoding.h"
#include "framework/core/CGameProperties.h"
#include "framework/core/CStreamReader.h"
#include "framework/core/TStaticDelegate.h"
#include "framework/engine/app/CGameManager.h"
#include "framework/engine/app/CSettingsFile.h"
#include "framework/engine/app/Services.h"
#include "game/app/PlayerProfiles.h"

namespace {

constexpr int DefaultMusicVolume = 60;
constexpr int DefaultSoundVolume = 100;

// A saved block read whole, or nothing when it does not read cleanly.
std::optional<ProgressBlock> ReadSavedBlock(GF::CStreamReader& reader) {
  ProgressBlock block;
  ReadProgressBlock(reader, block);
  if (!reader.Ok()) return std::nullopt;
  return block;
}

// Transient values of a session: none of them survives a restart. A curtain request left by a
// game that ended between screens would otherwise run on the next start's first screens.
void ClearTransientProperties(PlayerProfile& profile) {
  for (std::int32_t id :
       {ProfileString::LevelKeyOverride, ProfileString::ArrivalMark, ProfileString::QuestionAnswer,
        ProfileString::ShadesShowRequest, ProfileString::ShadesHideRequest})
    profile.Strings[id].clear();
  for (std::int32_t id : {ProfileFloat::Replay, ProfileFloat::AwardGranted,
                          ProfileFloat::UpgradeGranted, ProfileFloat::LastLevelOutcome})
    profile.Floats[id] = 0.0f;
  profile.Strings[ProfileString::NewRibbonLevel].clear();
}

}  // namespace

void SaveProgress(GF::COutputStream& out) {
  WriteProgressBlock(out, GameProgress);
}

bool LoadProgress(GF::CInputStream& in) {
  GF::CStreamReader reader(in);
  std::optional<ProgressBlock> block = ReadSavedBlock(reader);
  if (!block) return false;
  GameProgress = std::move(*block);
  return true;
}

void OnSaveProfiles(GF::THolder<GF::IDataOutputStream> stream) {
  if (!stream) return;
  GF::WriteInt32BE(*stream, GameProgress.Version);
  SaveProgress(*stream);
}

void OnLoadProfiles(GF::THolder<GF::IDataInputStream> stream) {
  if (!stream) return;
  using GF::HGENS::CSettingsFile;
  // The game writes a block into every save: a file without one lost it.
  if (stream->Remaining() == 0) throw CSettingsFile::DamagedBlock("no progress block");
  GF::CStreamReader reader(*stream);
  const std::int32_t version = reader.Int32BE();
  // Neither kind is dropped: the settings file sets it aside and starts from the previous
  // save, and the block in force stays whole.
  if (reader.Ok() && version != GameProgress.Version) {
    throw CSettingsFile::OtherVersion("progress of version " + std::to_string(version) +
                                      ", the game data's is " +
                                      std::to_string(GameProgress.Version));
  }
  std::optional<ProgressBlock> block;
  if (reader.Ok()) block = ReadSavedBlock(reader);
  if (!block) throw CSettingsFile::DamagedBlock("the progress block is cut short or damaged");
  // The whole file is judged before any of it is applied: one set aside as damaged must leave
  // none of its players in force.
  CSettingsFile::RequireEnd(*stream);
  GameProgress = std::move(*block);
  EnsureCurrentPlayer();
  ClearTransientProperties(CurrentProfile());
}

void ApplySoundSettings() {
  GF::THolder<GF::CGameProperties> properties = GF::HGENS::GetGameProperties();
  properties->SetInt("MusicVolume", DefaultMusicVolume);
  properties->SetInt("SoundVolume", DefaultSoundVolume);
  if (GF::THolder<GF::IMusic> music = GF::HGENS::GetMusic()) music->ApplyVolume();
}

void SubscribeProgressEvents(GF::HGENS::CGameManager& manager) {
  manager.LoadSettingsEvent().Subscribe(GF::MakeDelegate(&OnLoadProfiles));
  manager.SaveSettingsEvent().Subscribe(GF::MakeDelegate(&OnSaveProfiles));
  manager.ResetSettingsEvent().Subscribe(GF::MakeDelegate(&ApplySoundSettings));
}

/*
 * Plays sound effects and one looping music track through the engine's sound and music services,
 * and hooks controls so that enabled ones sound on click and hover. Effects are found by number in
 * SoundNameTable or played by name, once each. Music is tracked by one remembered name: PlayMusic
 * stops the previous track before starting another and ignores a repeat of the current one. Each
 * call skips the service when it is absent.
 */
#include "game/app/SoundShortcuts.h"

#include "framework/core/TStaticDelegate.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/screens/CBaseControl.h"
#include "game/data/GameData.h"
#include "game/data/SoundId.h"
#include "platform/Engine.h"

namespace {

constexpr std::int32_t kControlClickSound = SoundId::Click;
constexpr std::int32_t kControlHoverSound = SoundId::MouseOver;

// A function-local static, so the name exists from its first use; empty means no track is recorded
// as playing.
std::string& CurrentMusicName() {
  static std::string name;
  return name;
}

void PlayOnce(const std::string& name) {
  if (GF::THolder<GF::HGENS::IGameSound> sound = GF::HGENS::GetGameSound())
    sound->Play(name, 1, 0.0f, 0.0f, 0.0f);
}

}  // namespace

void PlaySoundById(std::int32_t number) {
  const auto found = SoundNameTable.find(number);
  if (found == SoundNameTable.end()) {
    EngineLog("[W] SOUND NUMBER %d NOT FOUND", static_cast<int>(number));
    return;
  }
  PlayOnce(found->second.Name);
}

void PlaySoundByName(const std::string& name) {
  PlayOnce(name);
}

void StopSoundByName(const std::string& name) {
  if (GF::THolder<GF::HGENS::IGameSound> sound = GF::HGENS::GetGameSound()) sound->Stop(name);
}

void PlayMusic(const std::string& name) {
  // Asking again for the current track leaves it playing without a restart.
  if (name == CurrentMusicName()) return;
  StopMusic();
  CurrentMusicName() = name;
  if (GF::THolder<GF::IMusic> music = GF::HGENS::GetMusic()) music->Play(name, true);
}

void StopMusic() {
  std::string& current = CurrentMusicName();
  if (current.empty()) return;
  if (GF::THolder<GF::IMusic> music = GF::HGENS::GetMusic()) music->Stop(current, true);
  // Cleared even when the music service is absent, so a later PlayMusic of the same name starts it
  // again.
  current.clear();
}

std::string GetCurrentMusicName() {
  return CurrentMusicName();
}

void OnControlClickSound(GF::THolder<GF::HGENS::CBaseControl> control, const GF::TPoint<int>&,
                         int) {
  if (control && control->IsEnabled()) PlaySoundById(kControlClickSound);
}

void OnControlHoverSound(GF::THolder<GF::HGENS::CBaseControl> control) {
  if (control && control->IsEnabled()) PlaySoundById(kControlHoverSound);
}

void AttachControlSounds(GF::THolder<GF::HGENS::CBaseControl> control) {
  if (!control) return;
  control->clickEvent.Subscribe(GF::MakeDelegate(&OnControlClickSound));
  control->overEvent.Subscribe(GF::MakeDelegate(&OnControlHoverSound));
}

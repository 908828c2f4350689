/*
 * Wires the scene library into the application shell: its object makers, the music and game-sound
 * factories in the service providers, and the replay's layout writer.
 */
#include "framework/engine/scene/SceneServices.h"

#include "framework/engine/app/Services.h"
#include "framework/engine/scene/CGameSound.h"
#include "framework/engine/scene/CMusic.h"
#include "framework/engine/scene/SceneLayout.h"
#include "framework/engine/scene/SceneObjectMakers.h"
#include "platform/ReplayScript.h"

namespace GF::HGENS {
namespace {

// Each call makes a new CMusic player.
GF::THolder<GF::IMusic> MakeMusic() {
  return GF::MakeHolder<CMusic>();
}

GF::THolder<IGameSound> GameSoundInstance() {
  return CGameSound::Instance();
}

}  // namespace

void InstallSceneServices() {
  InstallSceneObjectMakers();
  ServiceProviders& providers = GetServiceProviders();
  providers.createMusic = MakeMusic;
  providers.createGameSound = GameSoundInstance;
  // The unmarked writer is installed, so replay layout frames carry no marks.
  SetReplayLayoutWriter(WriteSceneLayout);
}

}  // namespace GF::HGENS

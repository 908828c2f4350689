// The settings file "Setting" with the progress block, as the game manager loads it at
// start-up with the game's handlers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/engine/app/CGameManager.h"
#include "framework/engine/app/Services.h"
#include "fuzz/FuzzSupport.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/ProgressSave.h"
#include "game/data/ProgressBlock.h"
#include "platform/Engine.h"
#include "platform/OsServices.h"

namespace {

// The seal a save ends with: a magic and a checksum.
constexpr std::size_t kSealBytes = 8;

std::string SettingPath() {
  return Os::Utf16ToUtf8(GF::HGENS::GetGameManager()->GetSavePath(L"Setting"));
}

}  // namespace

// The save folder goes below the work folder (TheEngine); the seed is a save of two players without
// its seal, as an older save has none: a mutation of a sealed one fails its checksum and never
// reaches the block's reader.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pm::fuzz::TheEngine().SetStateString(EngineState::Title, "Panmaster Fuzz");
  SubscribeProgressEvents(*GF::HGENS::GetGameManager());
  AddPlayer(L"Ann");
  CurrentProfile().Floats[ProfileFloat::StageNumber] = 2.0f;
  CurrentProfile().LevelRecords["stage1_1"].BestPlace = 1;
  AddPlayer(L"Bob \u00E9");
  GF::HGENS::GetGameManager()->SaveSettings();
  std::vector<std::uint8_t> save = pm::fuzz::ReadFile(SettingPath());
  if (save.size() >= kSealBytes) save.resize(save.size() - kSealBytes);
  pm::fuzz::WriteSeed("Setting", save);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path path = SettingPath();
  // Each input from the same state: no previous save, and no file a damaged input was set
  // aside as (their search for a free name would slow every later input).
  std::filesystem::remove_all(path.parent_path());
  pm::fuzz::WriteFile(path.string(), data, size);
  GameProgress = ProgressBlock{};
  GF::HGENS::GetGameManager()->LoadSettings();
  return 0;
}

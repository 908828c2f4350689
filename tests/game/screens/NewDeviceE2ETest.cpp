// A device won in the stage, introduced in play: the in-level game screen on the real
// program, headless, on the sample's first kitchen, whose player has just been granted the
// new mixer. Before the count-down the cook steps aside, the old mixer fades out and the new
// one fades in where it stands, while the other devices wait for their own appearance.
// PANMASTER_SHOTS keeps the shots for a look.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "game/app/PlayerProfiles.h"
#include "game/kitchen/fields/CGameField.h"
#include "platform/Engine.h"
#include "tests/game/screens/LevelScreenTest.h"
#include "tests/support/ReplayShot.h"

namespace {

using pm::test::At;
using pm::test::LevelScreenTest;
using pm::test::Shot;

class NewDeviceE2ETest : public LevelScreenTest {};

// Frames of 20 ms: the old mixer alone on the counter, the new one half faded in, and in full.
constexpr int kOldAlone = 100, kFadingIn = 180, kFadedIn = 230, kFrames = 232;

struct Seen {
  float opacity = -1.0f;
  bool shown = false;
  bool othersShown = false;
  GF::TRect<int> rect;
};

TEST_F(NewDeviceE2ETest, TheNewMixerFadesInWhereItStandsBeforeTheCountDown) {
  const std::filesystem::path folder = ShotFolder("new_device");
  std::string script = "frames " + std::to_string(kFrames) + "\n";
  for (int frame : {kOldAlone, kFadingIn, kFadedIn})
    script += At(frame, "shot " + (folder / (std::to_string(frame) + ".png")).string());
  std::map<int, Seen> seen;
  RunLevel(
      "stage1_1", script,
      [&](int frame) {
        const CGameField* field = KitchenField();
        const GF::THolder<CCookObject> mixer = field ? field->GetNewDevice() : nullptr;
        if (!mixer) return;
        Seen& s = seen[frame];
        s.opacity = mixer->HolderGetCast()->GetOpacity();
        s.shown = mixer->IsShown();
        s.othersShown = field->GetCookObjects().back()->IsShown();
        mixer->HolderGetCast()->GetBoundingRect(s.rect);
      },
      [] {
        PlayerProfile& profile = CurrentProfile();
        profile.StageRecords[profile.StageKey].Items["Devices.mixer"] = "UPG_mixer";
        profile.LastGrantedItem = "Devices.mixer";
      });
  for (int frame : {kOldAlone, kFadingIn, kFadedIn}) {
    SCOPED_TRACE(frame);
    EXPECT_TRUE(seen[frame].shown) << "the new mixer stands in the kitchen";
    EXPECT_FALSE(seen[frame].othersShown) << "the others come with the intro's sweep";
  }
  EXPECT_EQ(seen[kOldAlone].opacity, 0.0f);
  EXPECT_GT(seen[kFadingIn].opacity, 0.3f);
  EXPECT_LT(seen[kFadingIn].opacity, 0.7f);
  EXPECT_EQ(seen[kFadedIn].opacity, 1.0f);

  Engine* engine = hgeCreate(ENGINE_VERSION);
  engine->SetStateInt(EngineState::ScreenWidth, 800);
  engine->SetStateInt(EngineState::ScreenHeight, 600);
  ASSERT_TRUE(engine->Initiate());
  {
    const auto shot = [&](int frame) { return folder / (std::to_string(frame) + ".png"); };
    const Shot old(*engine, shot(kOldAlone));
    const Shot fading(*engine, shot(kFadingIn));
    const Shot faded(*engine, shot(kFadedIn));
    ASSERT_TRUE(old.IsLoaded() && fading.IsLoaded() && faded.IsLoaded());
    // Where the mixer stands the new one shows through half way, then in full.
    const GF::TRect<int> r = seen[kFadedIn].rect;
    EXPECT_GT(r.right - r.left, 20);
    const int whole = faded.CountDifferences(old, r.left, r.top, r.right, r.bottom);
    const int half = fading.CountDifferences(old, r.left, r.top, r.right, r.bottom);
    EXPECT_GT(whole, (r.right - r.left) * (r.bottom - r.top) / 4);
    EXPECT_GT(half, whole / 2);
    EXPECT_GT(faded.CountDifferences(fading, r.left, r.top, r.right, r.bottom), whole / 4);
  }
  engine->Shutdown();
  engine->Release();
}

}  // namespace

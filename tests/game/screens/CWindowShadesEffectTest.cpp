// The shared curtain on the sample cloth and wave paths: which requests start a run, what
// they take from the profile, the halves' progress, and the mirrored right half.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/FunctionSpline.h"
#include "framework/engine/scene/CScene.h"
#include "game/app/CEngineDataFileSource.h"
#include "game/app/PlayerProfiles.h"
#include "game/data/GameData.h"
#include "game/screens/CShowHideEffectScreen.h"
#include "game/screens/CWindowShadesEffect.h"
#include "tests/game/app/GameAppSession.h"
#include "tests/game/screens/GameScreenTest.h"
#include "tests/support/ReplayShot.h"
#include "tests/support/SampleContentFixture.h"
#include "tests/support/ScopedServices.h"

namespace {

using Lines = std::vector<std::string>;

// Tests the shared curtain on the sample content: each test loads the game data through engine
// data files, records game sounds, and at teardown releases the shared curtain and engine
// services, so every test meets a fresh instance. Tests set profile request strings and params,
// call Start with a direction and a duration, then check what Start emptied, the halves' durations
// and progress, the rendered cloth and the recorded sound calls. The last fixture drives the same
// curtain through a real screen, frame by frame. kCurtainSound is the line the recorder logs for
// one run.
const std::string kCurtainSound = "sound:Play curtain 1 0.000000";

class CWindowShadesEffectTest : public pm::test::SampleContentFixture {
 protected:
  // Sound recording is set up ahead of loading; SetUp then clears the recorded calls, so each test
  // starts from an empty list.
  void BeforeLoad() override { pm::test::RecordGameSounds(); }
  void SetUp() override {
    SampleContentFixture::SetUp();
    UseEngineDataFiles();
    ASSERT_TRUE(LoadGameDataFile());
    ResetProgressToDefault();
    pm::test::PlayerCalls().clear();
  }
  void TearDown() override {
    // Shared is read several times within a test and is expected to show the same run, so
    // releasing it here keeps one test's direction and halves out of the next.
    CWindowShadesEffect::ReleaseShared();
    GF::HGENS::ReleaseEngineServices();
    SampleContentFixture::TearDown();
  }

  // Tests write these profile slots before Start and read them after it to see whether Start took
  // them: a taken request is empty and a taken param is 0.
  static std::string& Request(std::int32_t id) { return CurrentProfile().Strings[id]; }
  static float& Param(std::int32_t id) { return CurrentProfile().Floats[id]; }

  const pm::test::ScopedServices m_services{pm::test::ScopedServices::kNone};
};

TEST_F(CWindowShadesEffectTest, TheOpeningPathEasesInAndOut) {
  GF::FunctionSpline<GF::TPoint<float>> gather;
  gather.SetKeys(MotionPathTable.at("curtain_open").Points);
  // The expected curve is 3t²−2t³: at t=0.25 it gives 0.1875−0.03125=0.15625, and at t=0.5 it
  // gives exactly 0.5.
  for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
    EXPECT_NEAR(gather.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << "t=" << t;
}

TEST_F(CWindowShadesEffectTest, ARunStartsOnlyInANewDirectionWithItsSound) {
  const GF::THolder<CWindowShadesEffect> curtain = CWindowShadesEffect::Shared();
  ASSERT_TRUE(curtain->GetLeftHalf());
  // Before any run, progress already reads 1.0, the same as a finished run.
  EXPECT_EQ(curtain->GetProgress(), 1.0f);  // no run yet

  Request(ProfileString::ShadesShowRequest) = "curtain_open";
  curtain->Start(CWindowShadesEffect::kOpening, 1250.0f);
  EXPECT_EQ(curtain->GetLeftHalf()->GetDuration(), 1250.0f);
  // The right half gets nine tenths of the time: 1250 × 0.9 = 1125 ms.
  EXPECT_EQ(curtain->GetRightHalf()->GetDuration(), 1125.0f);
  EXPECT_EQ(curtain->GetProgress(), 0.0f);
  EXPECT_EQ(pm::test::PlayerCalls(), Lines{kCurtainSound});

  Request(ProfileString::ShadesShowRequest) = "curtain_open";
  // A second opening in the same direction keeps the 1250 ms run and plays no sound, yet its
  // request is still emptied.
  curtain->Start(CWindowShadesEffect::kOpening, 500.0f);
  EXPECT_EQ(curtain->GetLeftHalf()->GetDuration(), 1250.0f);
  EXPECT_EQ(Request(ProfileString::ShadesShowRequest), "");  // taken all the same
  EXPECT_EQ(pm::test::PlayerCalls().size(), 1u);

  Request(ProfileString::ShadesHideRequest) = "curtain_close";
  // Closing is a new direction, so the run restarts at 800 ms and a second sound is played.
  curtain->Start(CWindowShadesEffect::kClosing, 800.0f);
  EXPECT_EQ(curtain->GetLeftHalf()->GetDuration(), 800.0f);
  EXPECT_EQ(curtain->GetLastDirection(), CWindowShadesEffect::kClosing);
  EXPECT_EQ(pm::test::PlayerCalls(), (Lines{kCurtainSound, kCurtainSound}));
}

TEST_F(CWindowShadesEffectTest, EachModeTakesOnlyItsOwnRequest) {
  const GF::THolder<CWindowShadesEffect> curtain = CWindowShadesEffect::Shared();
  Request(ProfileString::ShadesShowRequest) = "curtain_open";
  Param(ProfileFloat::ShadesShowParam) = 3.0f;
  Request(ProfileString::ShadesHideRequest) = "curtain_close";
  Param(ProfileFloat::ShadesHideParam) = 4.0f;
  // A closing run empties only the hide request and zeroes only the hide param; the show pair
  // stays as set.
  curtain->Start(CWindowShadesEffect::kClosing, 1250.0f);
  EXPECT_EQ(Request(ProfileString::ShadesHideRequest), "");
  EXPECT_EQ(Param(ProfileFloat::ShadesHideParam), 0.0f);
  EXPECT_EQ(Request(ProfileString::ShadesShowRequest), "curtain_open");
  EXPECT_EQ(Param(ProfileFloat::ShadesShowParam), 3.0f);
  EXPECT_EQ(curtain->GetLastDirection(), CWindowShadesEffect::kClosing);
}

TEST_F(CWindowShadesEffectTest, ARequestWithoutADirectionIsTakenAndStartsNothing) {
  const GF::THolder<CWindowShadesEffect> curtain = CWindowShadesEffect::Shared();
  // An unknown name and an empty string are both taken and their param zeroed, but neither one
  // sets a duration, a direction or a sound.
  for (const char* request : {"curtain_swish", ""}) {
    Request(ProfileString::ShadesShowRequest) = request;
    Param(ProfileFloat::ShadesShowParam) = 1.0f;
    curtain->Start(CWindowShadesEffect::kOpening, 1250.0f);
    EXPECT_EQ(Request(ProfileString::ShadesShowRequest), "") << request;
    EXPECT_EQ(Param(ProfileFloat::ShadesShowParam), 0.0f) << request;
  }
  EXPECT_EQ(curtain->GetLeftHalf()->GetDuration(), 0.0f);
  EXPECT_EQ(curtain->GetProgress(), 1.0f);
  EXPECT_EQ(curtain->GetLastDirection(), 0);
  EXPECT_TRUE(pm::test::PlayerCalls().empty());
}

// Spread at the start of an opening run: the right half's columns stand from 830 leftwards
// to 410, and its cloth is the left half's seen in a mirror.
TEST_F(CWindowShadesEffectTest, TheRightHalfIsTheLeftHalfMirrored) {
  const GF::THolder<CWindowShadesEffect> curtain = CWindowShadesEffect::Shared();
  Request(ProfileString::ShadesShowRequest) = "curtain_open";
  curtain->Start(CWindowShadesEffect::kOpening, 1250.0f);
  const std::vector<std::uint32_t> pixels = session.Draw(800, 600, [&curtain] {
    curtain->GetLeftHalf()->Render();
    curtain->GetRightHalf()->Render();
  });
  ASSERT_EQ(pixels.size(), 800u * 600u);

  const hgeMeshGrid& mesh = curtain->GetRightHalf()->GetMesh();
  for (int column = 0; column < CWaveEffect::kMeshSize; ++column) {
    float dx = 0.0f, dy = 0.0f;
    mesh.GetDisplacement(column, 0, &dx, &dy, 1);
    // The columns stand 28 apart from 830 leftwards; for example, column 15 would sit at
    // 830−420=410.
    EXPECT_NEAR(830.0f + dx, 830.0f - 28.0f * column, 2.0f) << "column " << column;
  }
  const auto at = [&pixels](int x, int y) { return pixels[static_cast<std::size_t>(y) * 800 + x]; };
  // The same cloth column: the left half is 440 wide, the right one 420.
  for (int d : {42, 105, 210, 315, 399}) {
    for (int y : {100, 300, 500}) {
      // A distance d into the right half matches d×440/420 into the left half, which starts at
      // −30. For d=210 that compares x=190 on the left with x=620 on the right, within a tolerance
      // of 8.
      EXPECT_TRUE(pm::test::Near(at(-30 + d * 440 / 420, y), at(830 - d, y), 8)) << d << ", " << y;
    }
  }
  const std::uint32_t cloth = at(200, 300);
  // The red byte, bits 16–23, must exceed both twice the green byte and twice the blue byte.
  EXPECT_GT((cloth >> 16) & 0xFF, 2 * ((cloth >> 8) & 0xFF));  // red
  EXPECT_GT((cloth >> 16) & 0xFF, 2 * (cloth & 0xFF));
}

TEST_F(CWindowShadesEffectTest, WithoutItsClothTheCurtainNeverHoldsAScreen) {
  // Unloading the registry takes away the cloth, so Shared builds a curtain with no halves and
  // logs the warning.
  registry->Unload();
  const GF::THolder<CWindowShadesEffect> curtain = CWindowShadesEffect::Shared();
  EXPECT_TRUE(session.HasLogLine("[W] CURTAIN effects.shtora NOT FOUND"));
  EXPECT_FALSE(curtain->GetLeftHalf());
  Request(ProfileString::ShadesShowRequest) = "curtain_open";
  curtain->Start(CWindowShadesEffect::kOpening, 1250.0f);
  const GF::THolder<GF::IScene> scene = GF::MakeHolder<GF::HGENS::CScene>();
  curtain->SetScene(scene);
  curtain->SetShown(false);
  curtain->RemoveFromScene(scene);
  // Without halves, none of these calls starts a run or adds a drawable, so progress stays at 1.0
  // and the scene stays empty.
  EXPECT_EQ(curtain->GetProgress(), 1.0f);
  EXPECT_TRUE(static_cast<GF::HGENS::CScene&>(*scene).GetDrawables().empty());
}

// Frames of 25 ms: the right half, given nine tenths of the time, has ended after 45 frames
// while the left one has 0.9 behind it, and the curtain reports the left one.
class CurtainPaceTest : public pm::test::GameScreenTest {};

// The manager builds a plain curtain screen under this name.
GF::THolder<GF::IScreen> CreateCurtainScreen() {
  return GF::MakeHolder<CCurtainScreen>();
}

TEST_F(CurtainPaceTest, TheRightHalfEndsFirstAndTheLeftHalfDecides) {
  testScreens = {{"MainMenuScreen", CreateCurtainScreen}};
  onCreated = [](GF::IScreen&) {
    CurrentProfile().Strings[ProfileString::ShadesShowRequest] = "curtain_open";
  };
  std::vector<float> left, right, progress;
  Run("MainMenuScreen", "main_menu.menu", "step 25\nframes 46\n", [&](int frame) {
    // Only the frame before the right half's end and the frame of its end are sampled.
    if (frame != 44 && frame != 45) return;
    const GF::THolder<CWindowShadesEffect> curtain = CWindowShadesEffect::Shared();
    left.push_back(curtain->GetLeftHalf()->GetProgress());
    right.push_back(curtain->GetRightHalf()->GetProgress());
    progress.push_back(curtain->GetProgress());
  });
  ASSERT_EQ(right.size(), 2u);
  EXPECT_LT(right[0], 1.0f);
  EXPECT_EQ(right[1], 1.0f);
  EXPECT_NEAR(left[1], 0.9f, 1e-4f);
  // Curtain progress equals the left half's value exactly, not the right half's finished 1.0.
  EXPECT_EQ(progress[1], left[1]);
}

}  // namespace

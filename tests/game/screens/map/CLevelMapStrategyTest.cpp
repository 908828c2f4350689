// The ribbons of one stage on the sample content, stepped as the stage carousel steps the
// chosen stage's strategy, in the scene of a top screen, with a recording sound player.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "framework/core/CKeyset.h"
#include "framework/engine/app/CGameManager.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/resources/CResourceCache.h"
#include "framework/engine/scene/CScene.h"
#include "framework/engine/screens/CScreenAbstract.h"
#include "game/app/PlayerProfiles.h"
#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/data/SoundId.h"
#include "game/screens/map/CLevelMapStrategy.h"
#include "tests/game/app/GameAppSession.h"
#include "tests/game/screens/map/MapShots.h"
#include "tests/support/SampleContentFixture.h"

namespace {

using AnimationPtr = GF::IAnimation::AnimationPtr;
using pm::test::PlayerCalls;

constexpr float kPi = std::numbers::pi_v<float>;
// The angle between neighbouring ribbons, one fourteenth of a full turn (about 0.449 rad).
constexpr float kStep = 2.0f * kPi / 14.0f;
// Start times of the sample ribbon's parts.
constexpr float kShow = 0.0f, kEnter = 300.0f, kLeave = 450.0f, kHide = 600.0f;

// Checks for a recorded call that begins with "sound:Play <name> ". The trailing space keeps a
// name from matching a longer name that starts with it.
bool Played(const std::string& call) {
  for (const std::string& line : PlayerCalls())
    if (line.rfind("sound:Play " + call + " ", 0) == 0) return true;
  return false;
}

class CLevelMapStrategyTest : public pm::test::SampleContentFixture {
 protected:
  // Installs the recording sound before the content loads, so the strategy's plays end up in
  // PlayerCalls.
  void BeforeLoad() override {
    GF::HGENS::GetServiceProviders().createGameSound = +[] {
      return GF::THolder<GF::HGENS::IGameSound>(GF::MakeHolder<pm::test::CRecordingSound>());
    };
  }
  // Rebuilds the global tables the strategy reads: two sound names, stage1 with levels 1 to 3,
  // stage2 with level 1, and a profile on stage1. A plain screen registered as "map" supplies the
  // top scene that ribbons and tooltips live in.
  void SetUp() override {
    SampleContentFixture::SetUp();
    GameDatabase = GameData{};
    SoundNameTable[SoundId::MouseOver] = {"mouse_over", SoundId::MouseOver};
    SoundNameTable[SoundId::NewRibbon] = {"new_ribbon", SoundId::NewRibbon};
    LevelsDatabase = LevelsData{};
    StageTable["stage1"] = {0, 3, 1, "stage1"};
    StageTable["stage2"] = {0, 4, 2, "stage2"};
    for (int n = 1; n <= 3; ++n) AddLevelDescription("stage1", n);
    AddLevelDescription("stage2", 1);
    GameProgress = ProgressBlock{};
    CurrentProfile().StageKey = "stage1";
    PlayerCalls().clear();
    manager = GF::HGENS::GetGameManager();
    manager->RegisterScreen(
        "map", [] { return GF::THolder<GF::IScreen>(new GF::HGENS::CScreenAbstract()); });
    manager->CreateScreen("map", "", {}, nullptr);
    scene = manager->TopScreen()->GetScene();
  }
  void TearDown() override {
    // The test's own holders are dropped before the engine services, providers, cache and global
    // tables are reset.
    strategy.Reset();
    scene.Reset();
    manager.Reset();
    GF::HGENS::ReleaseEngineServices();
    GF::HGENS::GetServiceProviders() = GF::HGENS::ServiceProviders{};
    GF::HGENS::CResourceCache::ReleaseInstance();
    GameDatabase = GameData{};
    LevelsDatabase = LevelsData{};
    GameProgress = ProgressBlock{};
    SampleContentFixture::TearDown();
  }

  static void AddLevelDescription(const std::string& stage, int number) {
    // Level keys are "<stage>_<n>", for example "stage1_2".
    LevelDescription& level = LevelTable[stage + "_" + std::to_string(number)];
    level.StageKey = stage;
    level.LevelNumber = number;
  }

  // The sample ribbon of a place, standing at (x, y) in the top screen's scene.
  AnimationPtr MakeRibbon(int place, float x = 400.0f, float y = 200.0f) {
    AnimationPtr ribbon = scene->CreateAnimation("ProgressMap.ribbon_" + std::to_string(place));
    EXPECT_TRUE(ribbon);
    ribbon->Play("all", 0, false);
    ribbon->SetPosition(x, y);
    return ribbon;
  }
  // Levels 1..count of stage 1 with ribbons laid out as the map lays them out.
  void AddStageRibbons(int count, int newLevel = 0) {
    // The picture cycles with n % 3 + 1, so levels 1, 2 and 3 get ribbons 2, 3 and 1. A newLevel
    // of 0 marks no level as new.
    for (int n = 1; n <= count; ++n)
      strategy->AddLevel(MakeRibbon(n % 3 + 1), "stage1_" + std::to_string(n), n == newLevel);
    strategy->Layout(105.0f, 105.0f, kStep, 0.0f, 0.0f);
  }

  // One frame as the carousel steps the chosen stage: started once, flights, actions, the
  // state handler; then the scene.
  void Step(float dt = 20.0f) {
    // Start happens only on the first frame. Flights are updated before the strategy's own update
    // and state handler, and the scene last.
    if (!strategy->IsStarted()) strategy->Start();
    UpdateFlyObjects(*strategy, dt);
    strategy->Update(dt);
    strategy->RunStateHandler(dt);
    scene->Update(dt);
  }
  void Run(float ms) {
    // Frames of 20 ms, run while t < ms. Run(240) is 12 frames and Run(100) is 5.
    for (float t = 0.0f; t < ms; t += 20.0f) Step();
  }
  void MoveTo(const std::string& key) {
    const GF::TRect<int>& rect = strategy->GetRibbons().at(key).rect;
    // The centre of the hit rectangle, by integer halving.
    MoveTo((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  }
  static void MoveTo(int x, int y) {
    const GF::THolder<GF::CMouse> mouse = GF::HGENS::GetMouse();
    mouse->x = x;
    mouse->y = y;
  }
  float PartOf(const std::string& key) const {
    // The current part's start time, compared with kShow, kEnter, kLeave and kHide.
    return strategy->GetRibbons().at(key).ribbon->GetStartTime();
  }
  AnimationPtr Tooltip() const {
    // Finds the tooltip by its name, "hint_level", and gives an empty holder when the scene has
    // none.
    for (const AnimationPtr& node : static_cast<GF::HGENS::CScene&>(*scene).GetAnimations())
      if (node->GetName() && std::string(node->GetName()) == "hint_level") return node;
    return {};
  }
  std::vector<std::uint32_t> DrawScene() {
    return session.Draw(
        800, 600, [&] { scene->Render(); }, 0xFF406080);
  }

  GF::THolder<GF::HGENS::CGameManager> manager;
  GF::THolder<GF::IScene> scene;
  GF::THolder<CLevelMapStrategy> strategy = CLevelMapStrategy::Create();
};

TEST_F(CLevelMapStrategyTest, TooltipEnterAndSoundComeAQuarterSecondAfterEntering) {
  AddStageRibbons(3);
  Step();
  MoveTo("stage1_3");  // leaves before the delay: neither "_enter" nor "_leave"
  // Only 100 ms pass over stage1_3 before the mouse leaves, which is less than the delay.
  Run(100.0f);
  MoveTo(0, 0);
  Run(300.0f);
  EXPECT_EQ(PartOf("stage1_3"), kShow);
  EXPECT_FALSE(Played("mouse_over"));
  EXPECT_FALSE(Tooltip());

  MoveTo("stage1_2");
  // 12 frames, 240 ms, which is still short of 250.
  Run(240.0f);
  EXPECT_EQ(PartOf("stage1_2"), kShow);
  EXPECT_FALSE(Played("mouse_over"));
  Step();  // 260 ms of frames
  EXPECT_EQ(PartOf("stage1_2"), kEnter);
  EXPECT_TRUE(Played("mouse_over"));
  const AnimationPtr tooltip = Tooltip();
  ASSERT_TRUE(tooltip);
  EXPECT_EQ(*tooltip->GetText("_text"), L"Replay level 2");
  // The tooltip position is checked against a fixed point, not against the ribbon's rectangle.
  EXPECT_EQ(tooltip->GetPosition(), GF::TPoint<float>(400.0f, 300.0f));
  EXPECT_EQ(tooltip->GetStartTime(), 0.0f);  // "_show"
  Run(300.0f);
  pm::test::KeepShot("level_ribbons_tooltip.png", 800, 600, DrawScene());

  MoveTo(0, 0);
  Step();
  EXPECT_EQ(PartOf("stage1_2"), kLeave);
  EXPECT_EQ(tooltip->GetStartTime(), 200.0f);  // "_hide"
}

TEST_F(CLevelMapStrategyTest, AClickCountsOnlyAfterTheDelayAndAsksForTheReplayLater) {
  AddStageRibbons(3);
  const GF::THolder<GF::CKeyset> keys = GF::HGENS::GetKeyset();
  MoveTo("stage1_1");
  // A press in the frame of entering is dropped: after the Step the button no longer reads as
  // down.
  keys->SetDown(GF::CKeyset::kLeftButton, true);  // in the frame of entering: dropped
  Step();
  EXPECT_FALSE(keys->IsDown(GF::CKeyset::kLeftButton));
  keys->SetDown(GF::CKeyset::kLeftButton, true);  // during the delay: not taken
  Step();
  keys->SetDown(GF::CKeyset::kLeftButton, false);
  // Together with the two Steps, 280 ms pass over stage1_1 with the button up, so no click is
  // taken.
  Run(240.0f);
  EXPECT_TRUE(CurrentProfile().Strings[ProfileString::LevelKeyOverride].empty());

  keys->SetDown(GF::CKeyset::kLeftButton, true);
  Step();
  EXPECT_EQ(CurrentProfile().Strings[ProfileString::LevelKeyOverride], "stage1_1");
  EXPECT_EQ(CurrentProfile().Floats[ProfileFloat::Replay], 1.0f);
  EXPECT_EQ(PartOf("stage1_1"), kLeave);
  // The replay request is not raised 180 ms after the click but is raised by 240 ms (12 frames).
  Run(180.0f);
  EXPECT_FALSE(strategy->IsReplayRequested());
  Run(60.0f);
  EXPECT_TRUE(strategy->IsReplayRequested());
}

TEST_F(CLevelMapStrategyTest, OfTwoOverlappingRibbonsTheFirstKeyWins) {
  strategy->AddLevel(MakeRibbon(2), "stage1_2", false);
  strategy->AddLevel(MakeRibbon(1), "stage1_1", false);
  // A step of 0 at reference (400, 200) puts both ribbons on one place, so one hit rectangle holds
  // the mouse for both.
  strategy->Layout(105.0f, 105.0f, 0.0f, 400.0f, 200.0f);  // one place for both
  MoveTo("stage1_2");
  Run(300.0f);
  // stage1_1 reacts although stage1_2 was added first, because the order that counts is key order.
  EXPECT_EQ(PartOf("stage1_1"), kEnter);
  EXPECT_EQ(PartOf("stage1_2"), kShow);
  EXPECT_EQ(*Tooltip()->GetText("_text"), L"Replay level 1");
}

TEST_F(CLevelMapStrategyTest, RibbonsFanOutFromTheLeftAroundTheReferencePoint) {
  struct Case {
    float refX, refY;  // (0, 0): the first ribbon's centre, here (400, 200)
    float ry, rx;
  } cases[] = {{0.0f, 0.0f, 105.0f, 105.0f}, {300.0f, 250.0f, 50.0f, 105.0f}};
  for (const Case& c : cases) {
    strategy = CLevelMapStrategy::Create();
    for (int n = 3; n >= 1; --n)
      strategy->AddLevel(MakeRibbon(n), "stage1_" + std::to_string(n), false);
    // Layout takes the y radius before the x radius. In the first case key 1 lands near (354.4,
    // 294.6), since cos(π/2 + kStep) ≈ -0.434 and sin ≈ 0.901, and key 2 lands at (400, 305).
    strategy->Layout(c.ry, c.rx, kStep, c.refX, c.refY);
    const float x0 = c.refX == 0.0f ? 400.0f : c.refX, y0 = c.refX == 0.0f ? 200.0f : c.refY;
    const float angles[] = {kPi / 2 + kStep, kPi / 2, kPi / 2 - kStep};
    float lastX = -1.0f;
    int n = 0;
    // GetRibbons runs in key order, stage1_1 to stage1_3, even though the levels were added 3, 2,
    // 1. So the angles fall from left to right.
    for (const auto& [key, ribbon] : strategy->GetRibbons()) {
      EXPECT_FLOAT_EQ(ribbon.angle, angles[n++]) << key;
      const GF::TPoint<float> at = ribbon.ribbon->GetPosition();
      EXPECT_NEAR(at.x, x0 + std::cos(ribbon.angle) * c.rx, 1e-3f) << key;
      EXPECT_NEAR(at.y, y0 + std::sin(ribbon.angle) * c.ry, 1e-3f) << key;
      EXPECT_GT(at.x, lastX) << key;
      lastX = at.x;
      // The hit rectangle is the 48 x 48 "_button_rect" around the ribbon's place.
      EXPECT_NEAR((ribbon.rect.left + ribbon.rect.right) / 2.0f, at.x, 1.0f) << key;
      EXPECT_EQ(ribbon.rect.right - ribbon.rect.left, 48) << key;
    }
  }
}

TEST_F(CLevelMapStrategyTest, TheStagesLastRibbonShowsWithSoundAndSparklesThenTheRibbonsRest) {
  struct Case {
    const char* name;
    int ribbons;  // of stage 1's three levels
    float gameWon;
    bool rests;
  } cases[] = {{"completed", 3, 0.0f, true},
               {"the game won", 3, 1.0f, false},
               {"not completed", 2, 0.0f, false}};
  for (const Case& c : cases) {
    // A fresh strategy for each case, but the scene keeps the earlier cases' ribbons and
    // particles.
    strategy = CLevelMapStrategy::Create();
    PlayerCalls().clear();
    CurrentProfile().Floats[ProfileFloat::GameWon] = c.gameWon;
    const std::string fresh = "stage1_" + std::to_string(c.ribbons);
    // The last ribbon of the case is the one marked new.
    AddStageRibbons(c.ribbons, c.ribbons);
    EXPECT_EQ(PartOf(fresh), kHide) << c.name;  // waits hidden
    Step();
    EXPECT_TRUE(Played("new_ribbon")) << c.name;
    EXPECT_EQ(PartOf(fresh), kShow) << c.name;
    const GF::TRect<int>& rect = strategy->GetRibbons().at(fresh).rect;
    // The burst at the ribbon's centre, under the ribbon (earlier cases' bursts stay too).
    const GF::TPoint<float> centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    bool sparkles = false;
    for (const auto& drawable : static_cast<GF::HGENS::CScene&>(*scene).GetDrawables()) {
      const auto* particle = dynamic_cast<const GF::HGENS::CFGParticle*>(drawable.Get());
      // The sparkles are a particle placed at the rectangle's centre (integer halves) and five
      // layers below the new ribbon.
      sparkles = sparkles ||
                 (particle && particle->GetPosition() == centre &&
                  particle->GetLayer() == strategy->GetRibbons().at(fresh).ribbon->GetLayer() - 5);
    }
    EXPECT_TRUE(sparkles) << c.name;
    Run(160.0f);
    // The picture is kept only for the stage completed without the game won.
    if (c.ribbons == 3 && c.gameWon == 0.0f)
      pm::test::KeepShot("level_ribbons_new.png", 800, 600, DrawScene());
    Run(240.0f);  // the show has ended
    MoveTo("stage1_1");
    Run(400.0f);
    // Only a completed stage, with the game not won, leaves the ribbons at rest, so hovering over
    // stage1_1 brings no "_enter".
    EXPECT_EQ(PartOf("stage1_1") == kEnter, !c.rests) << c.name;
    MoveTo(0, 0);
    Run(200.0f);
  }
}

TEST_F(CLevelMapStrategyTest, ARibbonOfAnotherStageStartsHidden) {
  strategy->AddLevel(MakeRibbon(1), "stage1_1", false);
  strategy->AddLevel(MakeRibbon(2), "stage2_1", false);
  EXPECT_EQ(PartOf("stage1_1"), kShow);
  EXPECT_EQ(PartOf("stage2_1"), kHide);
}

TEST_F(CLevelMapStrategyTest, RibbonsFlyInOnceToTheirPlacesOnTheirStage) {
  // Ribbons hosted in a part of a stage's picture, as the map places them.
  const AnimationPtr stage = scene->CreateAnimation("main_menu.framed_menu");
  ASSERT_TRUE(stage);
  stage->Play("all", 0, false);
  stage->SetPosition(400.0f, 200.0f);
  stage->Update(0.0f);
  // Ribbons added under the "frame" part of the stage picture are placed relative to that host.
  const GF::IAnimation::ParentPtr host(stage->FindDrawable("frame"));
  ASSERT_TRUE(host);
  for (int n = 1; n <= 3; ++n) {
    const AnimationPtr ribbon = host->AddSubstitutedAnimation("ProgressMap.ribbon_1");
    ASSERT_TRUE(ribbon);
    strategy->AddLevel(ribbon, "stage1_" + std::to_string(n), n == 3);
  }
  strategy->Layout(105.0f, 105.0f, kStep, 0.0f, 0.0f);
  std::vector<GF::TPoint<float>> places;
  for (const auto& [key, ribbon] : strategy->GetRibbons())
    places.push_back(ribbon.ribbon->GetPosition());
  // Level 3 is new and completes stage1's three levels, so the ribbons go to rest.
  Step();  // the completed stage's new ribbon: the ribbons rest
  Run(400.0f);

  // The carousel moves the stage, hides its ribbons and shows them again, twice.
  stage->SetPosition(450.0f, 220.0f);
  Step();
  strategy->SetRibbonsHidden(true);
  // Hiding does not raise the all-landed event.
  EXPECT_TRUE(strategy->GetAllLandedEvent().IsEmpty());
  strategy->SetRibbonsHidden(false);
  // Showing twice raises only one event.
  strategy->SetRibbonsHidden(false);
  EXPECT_EQ(strategy->GetAllLandedEvent().Size(), 1u);
  Run(300.0f);
  EXPECT_TRUE(strategy->GetFlyObjects().empty());
  // After 300 ms no flights remain and the event list is empty again.
  EXPECT_TRUE(strategy->GetAllLandedEvent().IsEmpty());
  int n = 0;
  for (const auto& [key, ribbon] : strategy->GetRibbons()) {
    const GF::TPoint<float> at = ribbon.ribbon->GetPosition();
    // Flights move in whole pixels.
    EXPECT_NEAR(at.x, places[n].x + 50.0f, 0.5f) << key;
    EXPECT_NEAR(at.y, places[n++].y + 20.0f, 0.5f) << key;
  }
  // The fly-in ended the rest: the ribbons react again.
  MoveTo("stage1_2");
  Run(300.0f);
  // stage1_2 reacts to the mouse again, which shows the rest has ended.
  EXPECT_EQ(PartOf("stage1_2"), kEnter);
}

}  // namespace

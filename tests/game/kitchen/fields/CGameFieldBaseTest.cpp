/*
 * Drives the fixture's CTestField through its base behaviour: the hover timer, the bonus-level
 * cursor, the level-complete and bonus banners, score and tuning reset, the freeze countdown,
 * bonus turns and makers, HUD binding, plates, hint boxes and release. Each test loads a level or
 * builds the HUD first. It then steps time with field->Update or the fixture's Run. Afterwards it
 * reads the field's journal, the scene's animations, PlayerCalls or the current profile.
 * CNotedBonus and MakeNotedBonus fill a bonus maker slot so a test can count starts and updates;
 * their counters are static, so the test that reads them resets them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/THolder.h"
#include "game/actions/CFlyObject.h"
#include "game/actions/CWaitAction.h"
#include "game/data/ProfileFloat.h"
#include "game/kitchen/fields/CGameFieldBase.h"
#include "game/kitchen/orders/CZacaz.h"
#include "tests/game/kitchen/FieldFixture.h"
#include "tools/content/SampleKitchenHud.h"

namespace {

using pm::test::CCommandScreen;
using pm::test::CTestField;
using pm::test::PlayerCalls;
using Journal = std::vector<std::string>;

// A bonus that only notes that it started.
class CNotedBonus : public CActionBase {
 public:
  // Counts calls instead of acting, so the bonus test can tell whether CreateBonus started the
  // action and whether the field then updated it.
  void Start() override { ++starts; }
  void Update(const float&) override { ++updates; }
  // Static inline so the counts are reachable without an instance, since MakeNotedBonus returns
  // the object into the field; they carry over between tests unless reset.
  static inline int starts = 0;
  static inline int updates = 0;
};

// Matches the BonusMaker signature and ignores every argument; placed in bonusMakers[0] it
// replaces whatever kind 0 would otherwise make.
CActionBase::Holder MakeNotedBonus(CGameFieldBase::AnimationPtr, const BonusDescription&,
                                   IBonusField&) {
  return CActionBase::Holder(new CNotedBonus);
}

// True if the player calls recorded since the last clear contain this exact formatted call string.
bool Played(const std::string& call) {
  return std::find(PlayerCalls().begin(), PlayerCalls().end(), call) != PlayerCalls().end();
}

class CGameFieldBaseTest : public pm::test::FieldFixture {
 protected:
  // The scene's animation of that resource name, if any.
  CGameFieldBase::AnimationPtr Animation(const std::string& name) const {
    // Linear search that skips unnamed nodes before comparing; the first node with a matching name
    // wins.
    for (const auto& node : scene->GetAnimations())
      if (node->GetName() && node->GetName() == name) return node;
    return nullptr;
  }
};

TEST_F(CGameFieldBaseTest, TheHoverOpensAfterARestLongerThanTheDelayOncePerRest) {
  ASSERT_TRUE(field->LoadLevel("stage1_1"));
  // The frame counts below are built on a 500 ms delay, so the test stops here if that tuning
  // changes.
  ASSERT_EQ(HoverDelay, 500);
  SetMouse(100, 100);
  field->Update(20.0f);  // the mouse came here: the rest starts
  // Five frames of 100 ms bring the rest to exactly the delay, which must not open the hover yet.
  for (int i = 0; i < 5; ++i) field->Update(100.0f);
  EXPECT_TRUE(field->journal.empty()) << "a rest of exactly the delay is not enough";
  // One more millisecond passes the delay, and the field records a single hover at the resting
  // point.
  field->Update(1.0f);
  EXPECT_EQ(field->journal, (Journal{"hover 100,100"}));
  for (int i = 0; i < 20; ++i) field->Update(100.0f);
  EXPECT_EQ(field->journal.size(), 1u) << "once per rest";

  SetMouse(101, 100);  // one pixel closes it and counts again
  field->Update(20.0f);
  // Moving ends the open hover at the new point before the new rest is timed.
  EXPECT_EQ(field->journal, (Journal{"hover 100,100", "end 101,100"}));
  for (int i = 0; i < 5; ++i) field->Update(100.0f);
  EXPECT_EQ(field->journal.size(), 2u);
  // The new rest repeats the same 500 + 1 ms pattern, now at 101,100.
  field->Update(1.0f);
  EXPECT_EQ(field->journal.back(), "hover 101,100");
}

TEST_F(CGameFieldBaseTest, TheBonusLevelCursorFollowsTheMouseOnTheScreen) {
  ASSERT_TRUE(field->LoadLevel("stage1_1"));
  EXPECT_FALSE(field->m_hider) << "a kitchen level has none";
  ASSERT_TRUE(field->LoadLevel("bonus_ispy_1"));
  ASSERT_TRUE(field->m_hider);
  EXPECT_STREQ(field->m_hider->GetName(), "hider");
  ASSERT_TRUE(field->LoadLevel("bonus_diference_1"));
  ASSERT_TRUE(field->m_hider);
  EXPECT_STREQ(field->m_hider->GetName(), "hider_2");
  EXPECT_EQ(field->m_hider->GetLayer(), 2030);
  // Each case pairs a mouse point with where the hider must land: points outside the 800 by 600
  // screen are clamped to its edges (850,-20 gives 800,0), and points inside are copied as they
  // are.
  const struct {
    int x, y;
    float atX, atY;
  } cases[] = {{850, -20, 800.0f, 0.0f},
               {800, 600, 800.0f, 600.0f},
               {-5, 700, 0.0f, 600.0f},
               {321, 207, 321.0f, 207.0f}};
  for (const auto& c : cases) {
    SetMouse(c.x, c.y);
    // One frame lets the field read the mouse and move the cursor.
    field->Update(20.0f);
    EXPECT_EQ(field->m_hider->GetPosition().x, c.atX) << c.x << "," << c.y;
    EXPECT_EQ(field->m_hider->GetPosition().y, c.atY) << c.x << "," << c.y;
  }
}

TEST_F(CGameFieldBaseTest, TheFourthLevelCompleteBannerSaysOopsBeforeItsWait) {
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(field->LoadLevel("stage1_1"));
    // Cleared for each banner so that Played sees only the sounds of that banner.
    PlayerCalls().clear();
    ShowLevelCompleteBanner(*field, n);
    // Only the fourth banner plays the oops sound; for 1 to 3 the expression is false, so the call
    // must be absent.
    EXPECT_EQ(Played("sound:Play oops 1 0.000000"), n == 4);
    const auto banner = Animation("level_complete_" + std::to_string(n));
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->GetPosition().x, 400.0f);
    EXPECT_EQ(banner->GetPosition().y, 300.0f);
    // Over the order cards and the tips, under the curtain.
    EXPECT_GT(banner->GetLayer(), HudLayerBase + 300);
    EXPECT_LT(banner->GetLayer(), HudLayerBase + 2000);
    EXPECT_TRUE(field->GetTail()) << "waiting for the banner";
    // After 1700 ms the banner's wait and animation must both be over, leaving the chain empty and
    // the scene bare.
    Run(1700.0f);
    EXPECT_FALSE(field->GetTail()) << "the banner has played";
    EXPECT_TRUE(scene->GetAnimations().empty()) << "and left the scene";
  }
}

// A duel's banner waits behind the serving: unseen meanwhile, not a bare caption over the
// cards; its turn shows and plays it whole.
TEST_F(CGameFieldBaseTest, ABannerBehindOtherActionsIsUnseenUntilItsTurn) {
  ASSERT_TRUE(field->LoadLevel("stage1_1"));
  // A 2000 ms wait goes into the chain first, so the banner queues behind it.
  field->Append(MakeWaitAction(2000.0f));
  ShowLevelCompleteBanner(*field, 1);
  const auto banner = Animation("level_complete_1");
  ASSERT_TRUE(banner);
  // At 1900 ms the wait is still running, and the banner stays hidden although it is already in
  // the scene.
  Run(1900.0f);
  EXPECT_FALSE(banner->IsShown());
  // At 2100 ms the wait is over, and the banner's turn has shown it and started it playing.
  Run(200.0f);
  EXPECT_TRUE(banner->IsShown());
  EXPECT_FALSE(banner->IsStopped()) << "playing";
}

TEST_F(CGameFieldBaseTest, ResetPutsTheScoreTheResultsAndTheTuningBack) {
  ASSERT_TRUE(field->LoadLevel("stage1_1"));
  field->AddScore(30.0f);
  field->AddScore(12.5f);
  PlayerProfile& profile = CurrentProfile();
  EXPECT_EQ(field->GetScore(), 42.5f);
  EXPECT_EQ(profile.Floats[ProfileFloat::LevelPoints], 42.5f);
  // Profile values that the score does not set, written by hand so that Reset has something to
  // clear.
  profile.Floats[ProfileFloat::CurrentPlace] = 2.0f;
  profile.Floats[ProfileFloat::OrdersServed] = 5.0f;
  // Tuning globals moved away from their defaults; Reset must bring them back to 1, 60 and 0.
  GameSpeedFactor = 2.0f;
  CookStepTime = 30.0f;
  BonusPointsPerOrder = 4.0f;
  // A pending freeze, which Reset also drops to 0.
  field->FreezeClockFor(900.0f);
  field->Reset();
  EXPECT_EQ(field->GetScore(), 0.0f);
  EXPECT_EQ(profile.Floats[ProfileFloat::LevelPoints], 0.0f);
  EXPECT_EQ(profile.Floats[ProfileFloat::CurrentPlace], 0.0f);
  EXPECT_EQ(profile.Floats[ProfileFloat::OrdersServed], 0.0f);
  EXPECT_EQ(GameSpeedFactor, 1.0f);
  EXPECT_EQ(CookStepTime, 60.0f);
  EXPECT_EQ(BonusPointsPerOrder, 0.0f);
  EXPECT_EQ(field->GetFreezeTime(), 0.0f);
  EXPECT_EQ(field->m_lastPlace, 0);
  EXPECT_TRUE(field->m_levelKey.empty());
}

TEST_F(CGameFieldBaseTest, FreezesAddUpAndTheCountdownNeverGoesBelowZero) {
  // Each step adds ms to the freeze and gives the expected total: 900, then +600 makes 1500, -500
  // makes 1000, and -2000 would make -1000 but clamps to 0.
  const struct {
    float ms;
    float after;
  } steps[] = {{900.0f, 900.0f}, {600.0f, 1500.0f}, {-500.0f, 1000.0f}, {-2000.0f, 0.0f}};
  for (const auto& s : steps) {
    field->FreezeClockFor(s.ms);
    EXPECT_EQ(field->GetFreezeTime(), s.after) << s.ms;
  }
}

TEST_F(CGameFieldBaseTest, BonusEntriesInTurnRunRoundAndStartAgainAfterReset) {
  // Copies stage1_1 and gives the copy three bonus kinds, taken in turn rather than at random.
  LevelDescription level = LevelTable["stage1_1"];
  level.BonusEntries = {{0, 0.2f}, {1, 0.5f}, {2, 0.8f}};
  level.RandomBonuses = false;
  LevelTable["turns"] = level;
  ASSERT_TRUE(field->LoadLevel("turns"));
  std::vector<int> kinds;
  // Five draws from three entries wrap round: 0, 1, 2, then 0, 1 again.
  for (int i = 0; i < 5; ++i) kinds.push_back(field->GetNextBonusEntry()->Kind);
  EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 0, 1}));
  // Reset rewinds the turn, so the next draw is the first entry again.
  field->Reset();
  EXPECT_EQ(field->GetNextBonusEntry()->Kind, 0);

  // With random picking on, each draw must still return one of the three kinds.
  LevelTable["turns"].RandomBonuses = true;
  for (int i = 0; i < 20; ++i) {
    const LevelBonusEntry* entry = field->GetNextBonusEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->Kind >= 0 && entry->Kind <= 2);
  }
  LevelTable["turns"].BonusEntries.clear();
  EXPECT_EQ(field->GetNextBonusEntry(), nullptr) << "no bonus, no division by zero";
}

TEST_F(CGameFieldBaseTest, ABonusOfAKindWithoutMakerStartsNothing) {
  ASSERT_TRUE(field->LoadLevel("stage1_1"));
  CNotedBonus::starts = CNotedBonus::updates = 0;
  // The first two maker slots are saved so they can be put back, because bonusMakers is shared by
  // every field.
  const CGameFieldBase::BonusMaker kept[] = {CGameFieldBase::bonusMakers[0],
                                             CGameFieldBase::bonusMakers[1]};
  CGameFieldBase::bonusMakers[0] = &MakeNotedBonus;
  CGameFieldBase::bonusMakers[1] = nullptr;  // an empty slot
  const auto icon = scene->CreateAnimation("levels.ring");
  // Kinds 6 and -1 and the emptied slot 1 must each play no sound, add no icon and start no
  // action.
  for (int kind : {6, -1, 1}) {
    BonusDescription record = BonusTable[0];
    record.Kind = kind;
    field->CreateBonus(record, icon, nullptr);
  }
  EXPECT_TRUE(PlayerCalls().empty());
  EXPECT_TRUE(field->GetBonusRow().icons.empty());
  EXPECT_EQ(CNotedBonus::starts, 0);

  // BonusTable[0] keeps its own Kind; the start count below shows that it reached MakeNotedBonus
  // in slot 0.
  field->CreateBonus(BonusTable[0], icon, nullptr);
  // The makers are put back before the checks, so the ASSERT further down cannot leave the test's
  // maker installed for later tests.
  CGameFieldBase::bonusMakers[0] = kept[0];
  CGameFieldBase::bonusMakers[1] = kept[1];
  EXPECT_EQ(CNotedBonus::starts, 1);
  EXPECT_FALSE(field->GetTail()) << "the bonus runs beside the chains";
  // One frame updates the running bonus once, apart from the field's action chain.
  field->Update(20.0f);
  EXPECT_EQ(CNotedBonus::updates, 1);
  EXPECT_TRUE(Played("sound:Play bonus_get 1 0.000000"));
  ASSERT_EQ(field->GetBonusRow().icons.size(), 1u);
  EXPECT_TRUE(field->GetBonusRow().running);
  EXPECT_TRUE(icon->IsStopped()) << "held on its \"_show\"";
}

TEST_F(CGameFieldBaseTest, AMissingLevelEndsAtTheFirstFrameWithoutAPlace) {
  // A place set before the load, which must be 0 by the end.
  CurrentProfile().Floats[ProfileFloat::CurrentPlace] = 3.0f;
  session.ClearLog();
  EXPECT_FALSE(field->LoadLevel("stage9_9"));
  EXPECT_TRUE(session.HasLogLine("[E] LEVEL stage9_9 NOT FOUND"));
  EXPECT_EQ(field->GetLevelDescription(), nullptr);
  EXPECT_FALSE(field->IsFinished());
  // The failed load does not finish the field by itself; the first update carries out the finish.
  field->Update(20.0f);
  EXPECT_TRUE(field->IsFinished());
  EXPECT_EQ(CurrentProfile().Floats[ProfileFloat::CurrentPlace], 0.0f);
  EXPECT_FALSE(LevelTable.contains("stage9_9")) << "the lookup adds no empty level";
}

TEST_F(CGameFieldBaseTest, TheHudBindsItsPiecesAndALevelWithoutTimeLimitHidesTheClock) {
  LevelDescription level = LevelTable["stage1_1"];
  // A copy of stage1_1 with LevelTime 0, which the field treats as having no time limit.
  level.LevelTime = 0.0f;
  LevelTable["untimed"] = level;
  StartLevel("stage1_1");
  ASSERT_TRUE(field->m_clockPanel);
  ASSERT_TRUE(field->m_clockSegment);
  ASSERT_TRUE(field->m_deliveryBar);
  EXPECT_EQ(field->m_deliveryBarLength, 9999.0f);
  EXPECT_EQ(field->m_deliveryBar->GetTime(), 0.0f);
  field->m_deliveryBar->Update(1000.0f);
  EXPECT_EQ(field->m_deliveryBar->GetTime(), 0.0f) << "the field sets its time: its clock stands";
  ASSERT_TRUE(field->m_itemDelivery);
  EXPECT_STREQ(field->m_itemDelivery->GetName(), "item_delivery");

  field->m_clockPanel->SetVisible(true);  // as a timed level's start shows it
  // Loading the untimed level hides the clock panel that the earlier start showed.
  ASSERT_TRUE(field->LoadLevel("untimed"));
  EXPECT_FALSE(field->m_clockPanel->IsShown());
}

TEST_F(CGameFieldBaseTest, MissingHudPiecesAreLoggedOnceAndSkipped) {
  session.ClearLog();
  const auto bare = scene->CreateAnimation("levels.ring");  // a root without the HUD
  // Two rounds of building and loading on a root without HUD parts; each missing part must be
  // logged once across both rounds.
  for (int i = 0; i < 2; ++i) {
    field->BuildHUD(bare, nullptr);
    ASSERT_TRUE(field->LoadLevel("stage1_1"));
    field->SetupPlates(bare);
    // Each round still reaches the level start, as the two start entries in the journal show.
    field->Update(20.0f);
  }
  for (const char* part : {"_flip", "_delivery_progres", "_plate", "_ring", "_clock", "_sun"}) {
    const std::string line = std::string("[W] PART ring/") + part + " NOT FOUND";
    EXPECT_EQ(std::count(session.LogLines().begin(), session.LogLines().end(), line), 1) << line;
  }
  EXPECT_FALSE(field->m_deliveryButton) << "no plate, no button";
  EXPECT_EQ(field->journal, (Journal{"start", "start"}));
}

TEST_F(CGameFieldBaseTest, ThePlatesCarryTheDeliveryItemWhoseButtonTellsTheField) {
  StartLevel("stage1_1");
  EXPECT_EQ(field->journal, (Journal{"start"}));
  const auto plate = field->GetPlate();
  ASSERT_TRUE(plate);
  EXPECT_EQ(plate->GetPosition().x, KitchenPlaces::plateX);
  EXPECT_EQ(plate->GetPosition().y, KitchenPlaces::plateY);
  EXPECT_TRUE(plate->IsStopped()) << "held on \"_hide\"";
  EXPECT_TRUE(field->m_ring);
  EXPECT_TRUE(field->m_wallClock.clock);
  EXPECT_EQ(field->m_itemDelivery->GetPosition().x, KitchenPlaces::plateX);
  EXPECT_EQ(field->m_itemDelivery->GetPosition().y, KitchenPlaces::plateY);
  // The delivery item sits 10 layers above the plate, so it is drawn over it.
  EXPECT_EQ(field->m_itemDelivery->GetLayer(), plate->GetLayer() + 10);

  const GF::THolder<CDeliveryButton> button = field->m_deliveryButton;
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->IsEnabled());
  EXPECT_EQ(button->GetName(), "item_delivery");
  ASSERT_NE(button->GetText(), nullptr);
  EXPECT_EQ(*button->GetText(), L"Serve");
  // The click event, fired by hand, reaches the field, which records the delivery.
  button->clickEvent.Fire(button, {400, 200}, 1);
  EXPECT_EQ(field->journal, (Journal{"start", "delivery"}));

  field->SetupPlates(kitchen);  // a second set-up drops the first button and its delegate
  EXPECT_NE(field->m_deliveryButton, button);
  // The old button, fired again, no longer reaches the field; the only new entry is the start from
  // the second set-up.
  button->clickEvent.Fire(button, {400, 200}, 1);
  EXPECT_EQ(field->journal, (Journal{"start", "delivery", "start"}));
}

TEST_F(CGameFieldBaseTest, AnIngredientLandingOnAnIdlePlateMakesItWork) {
  StartLevel("stage1_1");
  const auto plate = field->GetPlate();
  // Starts "_show" and runs 100 ms, so the plate is still playing when the ingredient lands.
  plate->Play("_show", 1, false);
  Run(100.0f);
  auto flight = CreateFlyObject();
  const auto carrot = scene->CreateAnimation("levels.ring");
  flight->AddTarget(carrot);
  // Landing takes every target off the flight and out of the scene, whether or not the plate
  // reacts.
  field->OnIngredientLanded(flight);
  EXPECT_EQ(plate->GetStartTime(), 100.0f) << "a plate still playing keeps its part";
  EXPECT_TRUE(flight->GetTargets().empty());
  EXPECT_FALSE(carrot->GetScene()) << "the ingredient left the scene";

  Run(300.0f);  // "_show" has run out
  ASSERT_TRUE(plate->IsStopped());
  // A landing on a stopped plate restarts it even when the flight has no targets, so its start
  // time moves on to 400.
  field->OnIngredientLanded(CreateFlyObject());
  EXPECT_EQ(plate->GetStartTime(), 400.0f) << "\"_work\"";
}

TEST_F(CGameFieldBaseTest, TheBonusBannerSilencesTheMusicAndEndsInTheManual) {
  const auto screen = GF::MakeHolder<CCommandScreen>();
  field->BuildHUD(MakeHud(), screen);
  ASSERT_TRUE(field->LoadLevel("bonus_ispy_1"));
  // The intro is marked undone so that the test can see the banner's end set it.
  field->SetIntroDone(false);
  PlayMusic("map_theme");
  PlayerCalls().clear();
  // The banner plays its sound and fades the current music out straight away.
  field->ShowBonusBanner();
  EXPECT_EQ(PlayerCalls(),
            (Journal{"sound:Play bonus_level 1 0.000000", "music:Stop map_theme fade"}));
  // At 1500 ms the screen has no result yet; by 1700 ms the banner has ended, the music returns
  // and the manual is asked for with the usual flags.
  Run(1500.0f);
  EXPECT_TRUE(screen->GetResult().empty());
  EXPECT_FALSE(field->IsIntroDone());
  Run(200.0f);
  EXPECT_EQ(PlayerCalls().back(), "music:Play map_theme fade");
  EXPECT_EQ(screen->GetResult(), "show_manual");
  EXPECT_EQ(screen->GetFlags(), GF::IScreen::kUsualFlags);
  EXPECT_TRUE(field->IsIntroDone());
  field->Shutdown();
}

TEST_F(CGameFieldBaseTest, AHintBoxShowsAfterAPauseAndWaitsForItsButton) {
  ASSERT_TRUE(field->LoadLevel("stage1_1"));
  field->ShowHintText(L"Serve them quickly", 380.0f, 350.0f);
  const auto& nodes = scene->GetAnimations();
  ASSERT_EQ(nodes.size(), 1u);
  const auto box = nodes.front();
  EXPECT_STREQ(box->GetName(), "hint_text");
  EXPECT_EQ(box->GetPosition().x, 380.0f);
  EXPECT_EQ(box->GetPosition().y, 350.0f);
  EXPECT_EQ(box->GetLayer(), HudLayerBase);
  ASSERT_NE(box->GetText("_text"), nullptr);
  EXPECT_EQ(*box->GetText("_text"), L"Serve them quickly");

  // The box stays hidden through a pause that ends between 80 and 120 ms.
  Run(80.0f);
  EXPECT_FALSE(box->IsShown()) << "hidden through the pause";
  Run(40.0f);
  EXPECT_TRUE(box->IsShown());
  // Five more seconds without a click leave the box in the scene and the field still waiting on
  // it.
  Run(5000.0f);
  EXPECT_EQ(scene->GetAnimations().size(), 1u) << "the box stays until its button is clicked";
  EXPECT_TRUE(field->GetTail());
}

TEST_F(CGameFieldBaseTest, AFieldShutDownAndReleasedIsFreedWithWhatItHeld) {
  bool destroyed = false;
  // The test field reports its destruction through this flag, so the release can be observed.
  field = GF::MakeHolder<CTestField>(&destroyed);
  StartLevel("stage1_1");
  // The field is given one of each held kind: a banner, a balloon, a hint, a bonus icon, and a 500
  // ms flight that is still under way after 100 ms.
  ShowLevelCompleteBanner(*field, 2);
  ShowSpeechBalloon(L"Hello", {300.0f, 300.0f}, *field);
  field->ShowHintText(L"Hello", 400.0f, 300.0f);
  field->GetBonusRow().Add(scene->CreateAnimation("levels.ring"));
  auto flight = CreateFlyObject();
  flight->SetDuration(500.0f);
  AddFlyObject(*field, flight);
  Run(100.0f);
  // Shutdown first, then the last reference is dropped; the destructor must run while all of these
  // are still pending.
  field->Shutdown();
  field.Reset();
  EXPECT_TRUE(destroyed);
}

}  // namespace

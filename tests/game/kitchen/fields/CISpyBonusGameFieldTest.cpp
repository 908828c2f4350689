/*
 * Tests the list-search bonus field through a subclass that lets a test set the level clock and
 * reach the hider. Each test registers a level copied from the sample with objects either listed
 * (drawn at x 700) or hidden in the picture, starts it with the fixture's SetUpLevel, cuts the
 * opening short and steps once so the level plays. Tests then click or press keys, step the field
 * and the scene together, and read the outcome from the profile floats CurrentPlace and
 * BonusResult. TearDown turns cheat mode off and shuts the field down before the fixture's own
 * teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/core/THolder.h"
#include "framework/engine/screens/ControlParts.h"
#include "game/app/CCheatClass.h"
#include "game/app/PlayerProfiles.h"
#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/data/ProfileFloat.h"
#include "game/kitchen/cook/CPers.h"
#include "game/kitchen/fields/CISpyBonusGameField.h"
#include "game/kitchen/hud/CStandingsPanel.h"
#include "tests/game/kitchen/FieldFixture.h"

namespace {

using pm::test::CountPlayerCalls;
using pm::test::PlayerCalls;
using Object = CISpyBonusGameField::ObjectPtr;

// These are the strings the test player records for the refused-click and object-found sounds,
// counted with CountPlayerCalls.
constexpr const char* kMiss = "sound:Play click_refused 1 0.000000";
constexpr const char* kFound = "sound:Play object_found 1 0.000000";

// The field with its level clock set by the test.
class CTestISpyField : public CISpyBonusGameField {
 public:
  explicit CTestISpyField(bool dark = false) : CISpyBonusGameField(dark) {}
  // Writes the field's clock directly, so a test can sit exactly at or past the level's time
  // without stepping through it.
  void SetLevelTime(float ms) { m_levelTime = ms; }
  using CISpyBonusGameField::m_hider;
};

class CISpyBonusGameFieldTest : public pm::test::FieldFixture {
 protected:
  // The data file must load before any level can be copied from it; a field is made here so
  // TearDown always has one, and looping tests replace it.
  void SetUp() override {
    FieldFixture::SetUp();
    ASSERT_TRUE(LoadLibraryDataFile());
    spy = GF::MakeHolder<CTestISpyField>();
  }
  void TearDown() override {
    // Resets the global cheat switch so a test that turns it on does not leave the win key live
    // for the next test.
    CheatModeEnabled = false;
    if (spy) spy->Shutdown();
    spy.Reset();
    FieldFixture::TearDown();
  }

  // A list search "spy" made from the sample's, with these objects.
  static void AddLevel(std::vector<DeviceSlot> slots, const std::wstring& hint = L"Find them") {
    // Copies the sample level into the key "spy" with these slots and a 90000 ms clock; the hint
    // text is then overwritten on the copy.
    AddBonusLevel("bonus_ispy_1", "spy", std::move(slots), 90000.0f);
    LevelTable["spy"].HintText = hint;
  }
  // The level set up as the game screen does it, the opening cut short: the level plays.
  void Start(const std::string& key = "spy") {
    SetUpLevel(*spy, key, "levels.bonus_ispy");
    // Stops here if an assertion inside SetUpLevel failed, instead of driving a half-built field.
    if (HasFatalFailure()) return;
    spy->StopAll();
    // Cutting the opening short also skips what would show the objects, so every active object is
    // shown by hand.
    for (const Object& object : spy->GetCookObjects())
      if (object->IsActive()) object->SetShown(true);
    // One zero-length frame moves the field into play without advancing any clock.
    Step(0.0f);
    ASSERT_TRUE(spy->IsPlaying());
    // Drops the sounds of the start, so counts in the test begin at zero.
    PlayerCalls().clear();
  }
  void Step(float dt) {
    spy->Update(dt);
    scene->Update(dt);
  }
  // The n-th object of the level that is `name`.
  Object Find(const std::string& name, int n = 0) const {
    for (const Object& object : spy->GetCookObjects())
      if (object->GetDescription().Key == name && n-- == 0) return object;
    return nullptr;
  }
  static float& Profile(std::int32_t n) { return CurrentProfile().Floats[n]; }
  // An object of the list, and one in the picture.
  static DeviceSlot Listed(const std::string& name) { return DrawnSlot(name, 700.0f, 300.0f); }
  static DeviceSlot Hidden(const std::string& name, float x, float y = 300.0f) {
    return DrawnSlot(name, x, y);
  }
  std::wstring PanelText() const {
    // Reads the list panel's text element; an absent text reads as an empty string.
    const std::wstring* text = spy->GetListPanel()->GetText("_item_placeghgf");
    return text ? *text : L"";
  }

  GF::THolder<CTestISpyField> spy;
};

}  // namespace

// Wanted holds each listed name, and total counts only picture objects with a wanted name: a spoon
// at exactly x 650 stays in the picture but is not wanted, a listed key with no picture copy still
// appears in wanted yet adds 0, and two picture cups make a total of 2.
TEST_F(CISpyBonusGameFieldTest, TheObjectsRightOfX650NameWhatIsWantedAndTheRestCount) {
  const struct {
    const char* what;
    std::vector<DeviceSlot> slots;
    std::vector<std::string> wanted;
    int total;
  } cases[] = {
      {"x 650 stays in the picture",
       {Listed("Items.cup"), Hidden("Items.cup", 200.0f), Hidden("Items.spoon", 650.0f)},
       {"Items.cup"},
       1},
      {"a listed name no picture object has adds nothing",
       {Listed("Items.cup"), Listed("Items.key"), Hidden("Items.cup", 200.0f)},
       {"Items.cup", "Items.key"},
       1},
      {"two of one name count two",
       {Listed("Items.cup"), Hidden("Items.cup", 200.0f), Hidden("Items.cup", 400.0f),
        Hidden("Items.book", 300.0f)},
       {"Items.cup"},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AddLevel(c.slots);
    // A fresh field for each case, since the previous one was shut down at the end of the loop.
    spy = GF::MakeHolder<CTestISpyField>();
    Start();
    std::vector<std::string> wanted(spy->GetWanted().begin(), spy->GetWanted().end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(wanted, c.wanted);
    EXPECT_EQ(spy->GetTotal(), c.total);
    // The listed ones left the picture and take no click.
    const Object listed = spy->GetCookObjects().front();
    EXPECT_FALSE(listed->IsActive());
    EXPECT_FALSE(listed->HolderGetCast()->GetParent() || listed->HolderGetCast()->GetScene());
    // A list search has no order queue, no order bubble and no drawn cook.
    EXPECT_EQ(spy->GetQueueCapacity(), 0);
    EXPECT_FALSE(spy->GetOrderBubble());
    EXPECT_FALSE(spy->GetPers()->GetStateAnimation(CPers::kIdle)) << "the cook is not drawn";
    spy->Shutdown();
  }
}

// ReplaceAll always appends one trailing space, even to an empty string. SplitText keeps the empty
// word between two spaces. WrapText writes a backslash and an n as two characters and breaks
// before a word that would bring the line to the width: "aaaa bbbb" is 9 and stays, "aaaa bbbbbb"
// is 11 and breaks.
TEST_F(CISpyBonusGameFieldTest, HintTextsBreakIntoTwoLinesPastThirtySevenCharacters) {
  EXPECT_EQ(ReplaceAll(L"a\\nb", L"\\n", L" "), L"a b ");
  EXPECT_EQ(ReplaceAll(L"", L"\\n", L" "), L" ");
  EXPECT_EQ(SplitText(L"a  b", L" "), (std::vector<std::wstring>{L"a", L"", L"b"}));
  EXPECT_EQ(WrapText(L"a  b", 10), L"a  b") << "the empty word keeps its space";
  EXPECT_EQ(WrapText(L"aaaa bbbb cccc", 10), L"aaaa bbbb\\ncccc");
  EXPECT_EQ(WrapText(L"aaaa bbbbbb", 10), L"aaaa\\nbbbbbb") << "strictly under 10";

  // 36 characters plus the trailing space is 37, which is shown unchanged. 37 plus the space is 38
  // and wraps: "Find the cups and" is 17, and adding " spoons" would make 24, which is not under
  // 21. A break marker in the hint becomes a space, so the third text stays on one 25-character
  // line.
  const std::wstring words36 = L"Find the cups and spoons in the room";  // 36 characters
  const std::wstring words37 = L"Find the cups and spoons in the rooms";
  ASSERT_EQ(words36.size(), 36u);
  const struct {
    std::wstring hint, shown;
  } cases[] = {
      {words36, words36 + L" "},
      // 38 with the trailing space: lines of fewer than 38 / 2 + 2 = 21 characters.
      {words37, L"Find the cups and\\nspoons in the rooms "},
      {L"Find the cups\\nand spoons", L"Find the cups and spoons "},
  };
  for (const auto& c : cases) {
    AddLevel({Listed("Items.cup"), Hidden("Items.cup", 200.0f)}, c.hint);
    spy = GF::MakeHolder<CTestISpyField>();
    Start();
    EXPECT_EQ(PanelText(), c.shown);
    spy->Shutdown();
  }
}

// With two names listed, no picture is put on the place.
TEST_F(CISpyBonusGameFieldTest, OneWantedNameShowsItsPictureCentredOnThePlace) {
  AddLevel({Listed("Items.cup"), Listed("Items.spoon"), Hidden("Items.cup", 200.0f)});
  Start();
  const auto place = GF::HGENS::FindRequiredPlace(spy->GetListPanel(), "_item_place");
  ASSERT_TRUE(place);
  EXPECT_FALSE(place->GetSubstitutedAnimation(0)) << "two names: no picture";
  spy->Shutdown();

  // The mixer stands on its base: its picture is lifted onto the place, which the sample
  // panel has 246 px over its middle.
  AddLevel({Listed("Devices.mixer"), Hidden("Devices.mixer", 200.0f)});
  spy = GF::MakeHolder<CTestISpyField>();
  Start();
  const auto one = GF::HGENS::FindRequiredPlace(spy->GetListPanel(), "_item_place");
  const GF::IAnimation::AnimationPtr picture = one ? one->GetSubstitutedAnimation(0) : nullptr;
  ASSERT_TRUE(picture);
  EXPECT_STREQ(picture->GetName(), "mixer");
  GF::TRect<int> bounds;
  picture->GetBoundingRect(bounds);
  // With one name, its picture is substituted on the place and its bounds are centred vertically
  // at 300 - 246 = 54, within 1 px.
  EXPECT_NEAR((bounds.top + bounds.bottom) / 2.0f, 300.0f - 246.0f, 1.0f);
}

// A book that is not wanted gives the miss sound, stays active and adds nothing to the found
// count.
TEST_F(CISpyBonusGameFieldTest, FindingEveryWantedObjectWinsOnce) {
  AddLevel({Listed("Items.cup"), Listed("Items.apple"), Hidden("Items.cup", 200.0f),
            Hidden("Items.apple", 400.0f), Hidden("Items.book", 300.0f, 450.0f)});
  Start();
  const Object book = Find("Items.book");
  spy->OnObjectClicked(book);
  EXPECT_EQ(CountPlayerCalls(kMiss), 1) << "not wanted";
  EXPECT_TRUE(book->IsActive());
  EXPECT_EQ(spy->GetFound(), 0);

  // Hidden (a listed one) or found already: nothing.
  spy->OnObjectClicked(Find("Items.cup"));
  EXPECT_EQ(spy->GetFound(), 0);
  const Object cup = Find("Items.cup", 1);
  spy->OnObjectClicked(cup);
  spy->OnObjectClicked(cup);
  EXPECT_EQ(spy->GetFound(), 1);
  EXPECT_EQ(CountPlayerCalls(kFound), 1);
  EXPECT_FALSE(cup->IsActive());
  EXPECT_EQ(Profile(ProfileFloat::BonusResult), 1.0f);
  EXPECT_EQ(Profile(ProfileFloat::CurrentPlace), 0.0f);

  // While the cook works the find is silent, and still counts once.
  spy->GetPers()->SetState(CPers::kWork);
  const Object apple = Find("Items.apple", 1);
  spy->OnObjectClicked(apple);
  spy->OnObjectClicked(apple);
  EXPECT_EQ(CountPlayerCalls(kFound), 1);
  EXPECT_EQ(spy->GetFound(), 2);
  EXPECT_EQ(Profile(ProfileFloat::BonusResult), 2.0f);
  EXPECT_EQ(Profile(ProfileFloat::CurrentPlace), 101.0f) << "won";
  EXPECT_TRUE(spy->IsStopped());
}

// FindNextNeededObject returns the first picture object of a wanted name that is not yet found;
// after cup 1 is found it moves on to cup 2. Hovering a found cup opens no balloon.
TEST_F(CISpyBonusGameFieldTest, TheHintLightsAWantedObjectAndNoBalloonNamesIt) {
  AddLevel({Listed("Items.cup"), Hidden("Items.book", 200.0f), Hidden("Items.cup", 400.0f),
            Hidden("Items.cup", 500.0f)});
  Start();
  const Object cup = Find("Items.cup", 1);
  EXPECT_EQ(spy->FindNextNeededObject(true), cup);
  spy->OnObjectClicked(cup);
  EXPECT_EQ(spy->FindNextNeededObject(true), Find("Items.cup", 2)) << "the next one";

  const GF::TPoint<float> at = cup->HolderGetCast()->GetPosition();
  spy->OnHoverStart(at);
  EXPECT_FALSE(spy->Balloon());

  // Once charged, the hint button makes the next one pulse.
  for (float ms = 0.0f; ms <= HintChargeThreshold; ms += 50.0f) Step(50.0f);
  const Object next = Find("Items.cup", 2);
  const GF::TPoint<float> scale = next->HolderGetCast()->GetScale();
  spy->UseHint();
  Step(250.0f);
  EXPECT_NE(next->HolderGetCast()->GetScale().x, scale.x);
  EXPECT_TRUE(next->IsActive()) << "lit, not found";
}

// Keys 6, 7 and 0x12 do nothing without cheat mode, and 7 does nothing with it either. Key 6 with
// cheat mode ends the level with BonusResult 10000000 and place 102.
TEST_F(CISpyBonusGameFieldTest, TheWinKeyWorksOnlyInCheatMode) {
  AddLevel({Listed("Items.cup"), Hidden("Items.cup", 200.0f)});
  Start();
  for (int code : {6, 7, 0x12}) spy->OnKeyDown(code);
  EXPECT_FALSE(spy->IsStopped());
  CheatModeEnabled = true;
  spy->OnKeyDown(7);
  EXPECT_FALSE(spy->IsStopped());
  spy->OnKeyDown(6);
  EXPECT_EQ(Profile(ProfileFloat::BonusResult), 10000000.0f);
  EXPECT_EQ(Profile(ProfileFloat::CurrentPlace), 102.0f);
}

// The field's start reorders the global tea_set recipe using rand(), so seeds 1 to 49 are tried
// until one gives an order different from the copy taken before.
TEST_F(CISpyBonusGameFieldTest, TheOrderSearchShufflesItsRecipeAndPutsItBack) {
  const std::vector<RecipeItem> items = RecipeTable.at("Dishes.tea_set").Items;
  // A seed whose shuffle moves something.
  bool moved = false;
  for (unsigned seed = 1; !moved && seed < 50; ++seed) {
    std::srand(seed);
    spy = GF::MakeHolder<CTestISpyField>();
    Start("bonus_ispy_2");
    moved = RecipeTable.at("Dishes.tea_set").Items != items;
    if (moved) break;
    spy->Shutdown();
  }
  ASSERT_TRUE(moved);
  EXPECT_EQ(spy->GetQueueCapacity(), 1);
  ASSERT_EQ(spy->GetReceptPanel()->GetOrders().size(), 1u);
  // The single order carries the reordered recipe, and until the opening runs the bubble shows
  // only its "_list" part, not "_recept". The items are the same, only in another order.
  EXPECT_EQ(spy->GetReceptPanel()->GetOrders().front()->GetRecipe()->Items,
            RecipeTable.at("Dishes.tea_set").Items)
      << "the order shows the shuffled items";
  // Until the opening shows it, only the bubble's list stands.
  const GF::IAnimation::AnimationPtr bubble = spy->GetOrderBubble();
  ASSERT_TRUE(bubble);
  EXPECT_FALSE(bubble->FindDrawable("_recept")->IsShown());
  EXPECT_TRUE(bubble->FindDrawable("_list")->IsShown());
  EXPECT_TRUE(std::is_permutation(items.begin(), items.end(),
                                  RecipeTable.at("Dishes.tea_set").Items.begin(),
                                  [](const RecipeItem& a, const RecipeItem& b) { return a == b; }));
  spy->Shutdown();
  // Shutting the field down puts the recipe back in its first order.
  EXPECT_EQ(RecipeTable.at("Dishes.tea_set").Items, items);
}

// Served with two items delivered: place 101 and BonusResult 2.
TEST_F(CISpyBonusGameFieldTest, TheOrderSearchEndsWonTimedOutOrAtThePlace) {
  const float limit = LevelTable.at("bonus_ispy_2").LevelTime;
  // Served: won, with the items handed in.
  Start("bonus_ispy_2");
  const auto order = spy->GetReceptPanel()->GetOrders().front();
  order->SetItemDelivered(0);
  order->SetItemDelivered(1);
  spy->OnOrderServed(order);
  EXPECT_EQ(Profile(ProfileFloat::CurrentPlace), 101.0f);
  EXPECT_EQ(Profile(ProfileFloat::BonusResult), 2.0f);
  spy->Shutdown();

  // Time out, strictly past the level's time.
  spy = GF::MakeHolder<CTestISpyField>();
  Start("bonus_ispy_2");
  spy->GetReceptPanel()->GetOrders().front()->SetItemDelivered(0);
  // At exactly the level's time the field still plays; 1 ms past it, the field stops with place
  // 102 and BonusResult counting the one delivered item of the selected order. A second EndLevel
  // leaves the place unchanged.
  spy->SetLevelTime(limit);
  Step(0.0f);
  EXPECT_FALSE(spy->IsStopped()) << "at the level's time";
  Step(1.0f);
  EXPECT_TRUE(spy->IsStopped());
  EXPECT_EQ(Profile(ProfileFloat::CurrentPlace), 102.0f);
  EXPECT_EQ(Profile(ProfileFloat::BonusResult), 1.0f) << "the selected order's items";
  spy->EndLevel();
  EXPECT_EQ(Profile(ProfileFloat::CurrentPlace), 102.0f) << "ended once";
  spy->Shutdown();

  // Without a time limit nothing times out.
  LevelDescription endless = LevelTable.at("bonus_ispy_2");
  endless.LevelKey = "endless";
  endless.LevelTime = 0.0f;
  LevelTable["endless"] = endless;
  spy = GF::MakeHolder<CTestISpyField>();
  Start("endless");
  spy->SetLevelTime(10.0f * limit);
  Step(20.0f);
  EXPECT_FALSE(spy->IsStopped());
  spy->Shutdown();

  // In a contest the kitchen's closing books the place first: two rivals ahead.
  LevelDescription contest = LevelTable.at("bonus_ispy_2");
  contest.LevelKey = "contest";
  contest.Rivals = {{300, 2}, {450, 3}};
  LevelTable["contest"] = contest;
  spy = GF::MakeHolder<CTestISpyField>();
  Start("contest");
  for (std::int32_t rival : {2, 3}) spy->GetStandings().SetScore(rival, 50.0f);
  spy->GetStandings().UpdateArrange(0.0f);
  spy->GetReceptPanel()->Clear();
  spy->SetLevelTime(limit + 1.0f);
  for (int frame = 0; frame < 50 && !spy->IsStopped(); ++frame) Step(20.0f);
  EXPECT_TRUE(spy->IsStopped());
  EXPECT_EQ(Profile(ProfileFloat::CurrentPlace), 103.0f);
}

// Only a level with nothing findable and no clock ends within 200 frames, as lost with 102. A
// clock or one findable object keeps it playing, and the place stays at the 0 written before each
// case.
TEST_F(CISpyBonusGameFieldTest, AListWithNothingToFindAndNoClockEndsAsLost) {
  const struct {
    bool findable;
    float levelTime;
    bool ends;
  } cases[] = {{false, 0.0f, true}, {false, 90000.0f, false}, {true, 0.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.findable) + " " + std::to_string(c.levelTime));
    Profile(ProfileFloat::CurrentPlace) = 0.0f;
    AddLevel({Listed("Items.cup"), Hidden(c.findable ? "Items.cup" : "Items.apple", 200.0f)});
    LevelTable["spy"].LevelTime = c.levelTime;
    spy = GF::MakeHolder<CTestISpyField>();
    Start();
    for (int frame = 0; frame < 200 && !spy->IsStopped(); ++frame) Step(20.0f);
    EXPECT_EQ(spy->IsStopped(), c.ends);
    EXPECT_EQ(Profile(ProfileFloat::CurrentPlace), c.ends ? 102.0f : 0.0f);
    spy->Shutdown();
  }
}

// The dark flag goes to the constructor. The intro is not done before Start, and the hider starts
// at 1000 ms when dark and at 0 otherwise.
TEST_F(CISpyBonusGameFieldTest, TheDarkRoomsCursorIsTheVeil) {
  for (bool dark : {false, true}) {
    spy = GF::MakeHolder<CTestISpyField>(dark);
    EXPECT_FALSE(spy->IsIntroDone());
    Start("bonus_ispy_dark_1");
    ASSERT_TRUE(spy->m_hider);
    // "_dark" runs from 1000 ms on; the magnifier's "all" from 0.
    EXPECT_EQ(spy->m_hider->GetStartTime(), dark ? 1000.0f : 0.0f) << dark;
    spy->Shutdown();
  }
}

// SetUpLevel is not used, so the HUD is built by hand. LoadLevel refuses a level with no floor
// points and builds no list panel, and the next Update finishes the field.
TEST_F(CISpyBonusGameFieldTest, ALevelWithoutAFloorIsRefusedAndEndsAtOnce) {
  AddLevel({Listed("Items.cup"), Hidden("Items.cup", 200.0f)});
  LevelTable["spy"].FloorPoints.clear();
  spy->BuildHUD(MakeHud(), nullptr);
  EXPECT_FALSE(spy->LoadLevel("spy"));
  EXPECT_FALSE(spy->GetListPanel());
  spy->Update(20.0f);
  EXPECT_TRUE(spy->IsFinished());
}

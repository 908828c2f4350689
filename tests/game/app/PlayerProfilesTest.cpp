/*
 * Checks the player profile functions against the global GameProgress block: finding the current
 * profile, listing names, adding, selecting and deleting players, putting settings in force, and
 * IntegerPart. The fixture hooks RecordSave to the game manager's save-settings event, so each
 * save leaves a snapshot of the current player and every profile name at that moment. Tests
 * compare the whole snapshot list, which shows both whether an operation saved and whether it
 * saved after its changes were made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/TStaticDelegate.h"
#include "game/app/PlayerProfiles.h"
#include "tests/game/app/GameAppSession.h"

namespace {

using pm::test::GameAppSession;
using pm::test::PlayerCalls;

// What the block looked like at each save: the current player, then every profile name.
std::vector<std::vector<std::wstring>>& Saves() {
  // A function-local static, so it outlives each test; the fixture constructor empties it before
  // every test.
  static std::vector<std::vector<std::wstring>> saves;
  return saves;
}

void RecordSave(GF::THolder<GF::IDataOutputStream>) {
  std::vector<std::wstring> state{L"current=" + GameProgress.CurrentPlayer};
  for (const auto& entry : GameProgress.Players) state.push_back(entry.first);
  Saves().push_back(state);
}

class PlayerProfilesTest : public ::testing::Test {
 protected:
  PlayerProfilesTest() {
    // Empties the snapshots left by earlier tests; the member session is already built when this
    // body runs, since members are initialized first.
    Saves().clear();
    GF::HGENS::GetGameManager()->SaveSettingsEvent().Subscribe(GF::MakeDelegate(&RecordSave));
  }

  // Profiles of the names, each with a float 50 to tell it apart; current is selected.
  static void MakePlayers(const std::vector<std::wstring>& names, const std::wstring& current) {
    for (const std::wstring& name : names) {
      GameProgress.Players[name].Name = name;
      GameProgress.Players[name].Floats[50] = 1.0f;
    }
    GameProgress.CurrentPlayer = current;
  }

  GameAppSession session;
};

TEST_F(PlayerProfilesTest, CurrentProfileOfAnEmptyBlockIsTheDefaultProfile) {
  PlayerProfile& profile = CurrentProfile();
  // CurrentProfile must create exactly one profile, the one FindProfile finds under the empty
  // name.
  EXPECT_EQ(GameProgress.Players.size(), 1u);
  EXPECT_EQ(&profile, FindProfile(L""));
  // Reading a missing id creates it.
  EXPECT_EQ(profile.Floats[ProfileFloat::StageNumber], 0.0f);
  EXPECT_EQ(profile.Strings[ProfileString::LastScreen], "");
  EXPECT_EQ(profile.Floats.size(), 1u);
  EXPECT_EQ(FindProfile(L"nobody"), nullptr);
}

TEST_F(PlayerProfilesTest, PlayerNamesAreSortedWithoutTheDefaultProfile) {
  MakePlayers({L"", L"zed", L"Ann", L"\u0416"}, L"");
  // The default profile is left out, and the order is by wide-character value: 'A' (0x41) before
  // 'z' (0x7A) before U+0416, so case and alphabet do not regroup names.
  EXPECT_EQ(GetPlayerNames(), (std::vector<std::wstring>{L"Ann", L"zed", L"\u0416"}));
}

TEST_F(PlayerProfilesTest, AddPlayerCopiesTheDefaultSettingsSelectsAndSaves) {
  MakePlayers({L"", L"Ann"}, L"Ann");
  PlayerProfile& defaults = GameProgress.Players[L""];
  defaults.Floats = {{ProfileFloat::MusicVolume, 40.0f}};
  defaults.Strings = {{ProfileString::CurrentLevelKey, "stage1_1"}};
  defaults.StageKey = "stage_a";
  defaults.Flags["comics_1"] = true;
  PlayerProfile& ann = GameProgress.Players[L"Ann"];
  // Ann, the current player, holds ids 22, 23, 30 and 31, so the test can see which of them follow
  // the switch to Bob.
  ann.Strings = {{22, "show"}, {23, "hide"}, {30, "replay"}, {31, "stage2_2"}};

  ASSERT_TRUE(AddPlayer(L"Bob"));
  const PlayerProfile& bob = GameProgress.Players.at(L"Bob");
  EXPECT_EQ(bob.Name, L"Bob");
  EXPECT_EQ(bob.Floats, defaults.Floats);
  EXPECT_EQ(bob.StageKey, "stage_a");
  EXPECT_TRUE(bob.Flags.empty());  // only the settings are copied
  // The curtain requests and the arrival mark move over; the level override is dropped.
  EXPECT_EQ(bob.Strings, (std::map<std::int32_t, std::string>{
                             {11, "stage1_1"}, {22, "show"}, {23, "hide"}, {30, "replay"}}));
  // The outgoing player keeps all four ids, each emptied, rather than losing the entries.
  EXPECT_EQ(ann.Strings,
            (std::map<std::int32_t, std::string>{{22, ""}, {23, ""}, {30, ""}, {31, ""}}));
  // One save only, made once Bob is both stored and current.
  EXPECT_EQ(Saves(),
            (std::vector<std::vector<std::wstring>>{{L"current=Bob", L"", L"Ann", L"Bob"}}));
}

TEST_F(PlayerProfilesTest, AddPlayerRefusesEmptyAndExistingNamesSelectingThem) {
  MakePlayers({L"", L"Ann", L"Bob"}, L"Ann");
  EXPECT_FALSE(AddPlayer(L"Ann"));  // the current one: nothing happens
  EXPECT_TRUE(Saves().empty());
  // An existing name is refused but still selected, and that selection saves; the empty name below
  // behaves the same way.
  EXPECT_FALSE(AddPlayer(L"Bob"));
  EXPECT_EQ(GameProgress.CurrentPlayer, L"Bob");
  EXPECT_FALSE(AddPlayer(L""));
  EXPECT_EQ(GameProgress.CurrentPlayer, L"");
  EXPECT_EQ(GameProgress.Players.size(), 3u);
  // Two saves, from the two selections; no profile was added.
  EXPECT_EQ(Saves().size(), 2u);
}

TEST_F(PlayerProfilesTest, SelectPlayerOnlySwitchesToAnotherStoredProfile) {
  MakePlayers({L"", L"Ann", L"Bob"}, L"Ann");
  // Neither the current name nor an unknown one counts, and Cid is not created.
  EXPECT_FALSE(SelectPlayer(L"Ann"));
  EXPECT_FALSE(SelectPlayer(L"Cid"));
  EXPECT_TRUE(Saves().empty());
  EXPECT_EQ(GameProgress.Players.size(), 3u);

  EXPECT_TRUE(SelectPlayer(L""));
  EXPECT_EQ(Saves(), (std::vector<std::vector<std::wstring>>{{L"current=", L"", L"Ann", L"Bob"}}));
}

TEST_F(PlayerProfilesTest, DeletePlayerSelectsTheFirstRemainingAndSavesWithoutTheProfile) {
  struct Case {
    std::vector<std::wstring> players;
    std::wstring current;
    std::wstring removed;
    std::wstring expectedCurrent;
    std::vector<std::wstring> expectedPlayers;
  };
  // The first remaining name skips the default profile: removing Bob from {"", Ann, Bob} selects
  // Ann, and only when no other name is left does the selection fall to "".
  const std::vector<Case> cases = {
      {{L"", L"Ann", L"Bob"}, L"Bob", L"Bob", L"Ann", {L"", L"Ann"}},
      {{L"", L"Ann"}, L"Ann", L"Ann", L"", {L""}},
      // No default profile left to fall back on: it is made.
      {{L"Ann"}, L"Ann", L"Ann", L"", {L""}},
      // The first remaining name is selected even when another player was removed.
      {{L"", L"Ann", L"Bob", L"Cid"}, L"Cid", L"Bob", L"Ann", {L"", L"Ann", L"Cid"}},
      {{L"", L"Ann", L"Bob"}, L"Ann", L"Bob", L"Ann", {L"", L"Ann"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed + L" of current " + c.current);
    // Each case starts from an empty block and no snapshots, since the fixture only resets once
    // per test.
    GameProgress = ProgressBlock{};
    Saves().clear();
    MakePlayers(c.players, c.current);
    // The current player is named by the stored name itself, which the removal changes.
    EXPECT_TRUE(DeletePlayer(c.removed == c.current ? GameProgress.CurrentPlayer : c.removed));
    std::vector<std::wstring> saved{L"current=" + c.expectedCurrent};
    saved.insert(saved.end(), c.expectedPlayers.begin(), c.expectedPlayers.end());
    // Exactly one save per deletion, taken after the profile is gone and the new current player is
    // set.
    EXPECT_EQ(Saves(), std::vector<std::vector<std::wstring>>{saved});
    EXPECT_EQ(GameProgress.CurrentPlayer, c.expectedCurrent);
  }
}

TEST_F(PlayerProfilesTest, DeletePlayerIgnoresTheDefaultProfileAndUnknownNames) {
  MakePlayers({L"", L"Ann"}, L"Ann");
  // The default profile cannot be deleted, and an unknown name changes nothing and saves nothing.
  EXPECT_FALSE(DeletePlayer(L""));
  EXPECT_FALSE(DeletePlayer(L"Bob"));
  EXPECT_EQ(GameProgress.Players.size(), 2u);
  EXPECT_EQ(GameProgress.CurrentPlayer, L"Ann");
  EXPECT_TRUE(Saves().empty());
}

TEST_F(PlayerProfilesTest, ApplyProfileSettingsPutsTheCurrentSettingsInForce) {
  struct Case {
    float cursor, music, sound, fullScreen;
    const char* cursorCall;
    bool windowed;
  };
  // The cursor values show 0.9 counting as off and 2.0 as on; a full-screen value of 1 leaves the
  // engine not windowed, and 0 makes it windowed.
  for (const Case& c : {Case{0.9f, 40.5f, 70.0f, 1.0f, "cursor:Disable", false},
                        Case{2.0f, 0.0f, 100.0f, 0.0f, "cursor:Enable cursor.custom", true}}) {
    PlayerCalls().clear();
    PlayerProfile& profile = CurrentProfile();
    profile.Floats[ProfileFloat::CustomCursor] = c.cursor;
    profile.Floats[ProfileFloat::MusicVolume] = c.music;
    profile.Floats[ProfileFloat::SoundVolume] = c.sound;
    profile.Floats[ProfileFloat::FullScreen] = c.fullScreen;
    ApplyProfileSettings();
    // One call for the cursor, then one for the music volume, in that order; the sound volume
    // produces no player call.
    EXPECT_EQ(PlayerCalls(), (std::vector<std::string>{c.cursorCall, "music:ApplyVolume"}));
    GF::THolder<GF::CGameProperties> properties = GF::HGENS::GetGameProperties();
    // The stored properties are integers, so 40.5 truncates to 40.
    EXPECT_EQ(properties->GetInt("MusicVolume"), static_cast<int>(c.music));
    EXPECT_EQ(properties->GetInt("SoundVolume"), static_cast<int>(c.sound));
    EXPECT_EQ(session.engine().GetStateBool(EngineState::Windowed), c.windowed);
  }
}

// Converting 1e20f straight to int is undefined behaviour, so these cases check that IntegerPart
// clamps to the int limits; NaN gives 0 and fractions truncate toward zero, so -2.9 gives -2.
TEST(IntegerPart, TruncatesAndSaturates) {
  EXPECT_EQ(IntegerPart(2.9f), 2);
  EXPECT_EQ(IntegerPart(-2.9f), -2);
  EXPECT_EQ(IntegerPart(1e20f), std::numeric_limits<int>::max());
  EXPECT_EQ(IntegerPart(-1e20f), std::numeric_limits<int>::min());
  EXPECT_EQ(IntegerPart(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace

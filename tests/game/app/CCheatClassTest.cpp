/*
 * Checks that CCheatClass watches typed characters for a fixed word, switches the global
 * CheatModeEnabled each time the word is completed, and on '7' with the mode on completes the
 * levels of stages one to seven in the current profile. The fixture clears CheatModeEnabled and
 * LevelsDatabase before and after every test, because both are process-wide and would otherwise
 * carry one test's state into the next. AddLevel fills StageTable and LevelTable with just enough
 * data for the unlock code to book a level.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/app/CCheatClass.h"
#include "game/app/PlayerProfiles.h"
#include "game/data/LevelsData.h"
#include "tests/game/app/GameAppSession.h"

namespace {

using pm::test::GameAppSession;

// Three letters, so a watcher's position runs from 0 to 2 while the word is partly typed and falls
// back to 0 once it is completed.
constexpr const wchar_t* kWord = L"abc";

// Feeds the text one character at a time through OnChar, in the order keystrokes would arrive.
void Type(CCheatClass& watcher, const std::wstring& text) {
  for (wchar_t c : text) watcher.OnChar(c);
}

class CCheatClassTest : public ::testing::Test {
 protected:
  CCheatClassTest() {
    CheatModeEnabled = false;
    LevelsDatabase = LevelsData{};
  }
  ~CCheatClassTest() override {
    CheatModeEnabled = false;
    LevelsDatabase = LevelsData{};
  }

  // A stage of that number with a level of it, whose rivals are competitors 2 and 4.
  static void AddLevel(const std::string& key, int stage) {
    // For stage 7 this gives "stage7". The StageTable entry and the level's StageKey use the same
    // string so that lookups from the level reach the stage.
    const std::string stageKey = "stage" + std::to_string(stage);
    StageTable[stageKey] = StageDescription{0, 5, stage, stageKey};
    LevelDescription& level = LevelTable[key];
    level.LevelKey = key;
    level.StageKey = stageKey;
    // The unlock test expects these pairs back as the scores 150 and 90 under competitors 2 and 4
    // in the level's record.
    level.Rivals = {{150, 2}, {90, 4}};
    // The first order's name, "recipe_" plus the level key, is what the unlock test expects to
    // find set in Unlocked. The second order has an empty name and adds no Unlocked key, which is
    // why seven keys are counted.
    level.Orders = {{0.0f, 1, 10, 0, "recipe_" + key, 20}, {0.0f, 0, 0, 1, "", 0}};
  }

  // Members are built in declaration order, so the session, with its engine and game manager,
  // exists before the watcher and outlives it.
  GameAppSession session;
  CCheatClass watcher{kWord};
};

TEST_F(CCheatClassTest, TheWholeWordSwitchesTheModeAndAWrongLetterStartsAgain) {
  struct Case {
    const wchar_t* typed;
    bool mode;
    int position;
  };
  // A trace for "abaab": a gives 1 and b gives 2. The second a is wrong and resets to 0 without
  // counting as a new start. Then a gives 1 and b gives 2, so the position ends at 2. For "abcabc"
  // the mode is switched on and then off again.
  const Case cases[] = {
      {L"abc", true, 0},
      {L"abcabc", false, 0},
      {L"ab", false, 2},
      // The wrong letter does not start a new match, though it is the word's first.
      {L"aba", false, 0},
      {L"abaab", false, 2},
      {L"abxbc", false, 0},
      {L"aabc", false, 0},
      // With the mode off, '7' is a wrong letter like any other.
      {L"ab7", false, 0},
      {L"abc7", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
    // Each case starts with the mode off and a fresh watcher, so neither the flag nor the position
    // depends on the case before it.
    CheatModeEnabled = false;
    CCheatClass fresh(kWord);
    Type(fresh, c.typed);
    EXPECT_EQ(CheatModeEnabled, c.mode);
    EXPECT_EQ(fresh.GetPosition(), c.position);
  }
}

// "abc" switches the mode on and resets the position to 0, and "ab" brings it to 2. The '7' then
// unlocks without resetting, so the position stays at 2.
TEST_F(CCheatClassTest, SevenWithTheModeOnKeepsTheMatchAndUnlocks) {
  AddLevel("stage7_1", 7);
  Type(watcher, L"abcab7");
  EXPECT_TRUE(CheatModeEnabled);
  EXPECT_EQ(watcher.GetPosition(), 2);
  EXPECT_EQ(CurrentProfile().LevelRecords["stage7_1"].BestPlace, 1);
}

// A preset place of 201 survives the call, while the level is still booked with 250 points and a
// score of 250 under competitor 6.
TEST_F(CCheatClassTest, ABonusOrDuelPlaceIsKeptButTheLevelIsScored) {
  AddLevel("stage1_1", 1);
  PlayerProfile& profile = CurrentProfile();
  profile.Floats[ProfileFloat::CurrentPlace] = 201.0f;
  profile.Strings[ProfileString::CurrentLevelKey] = "played";
  CheatCompleteLevel("stage1_1");
  EXPECT_EQ(profile.Floats[ProfileFloat::CurrentPlace], 201.0f);
  EXPECT_EQ(profile.Floats[ProfileFloat::LevelPoints], 250.0f);
  EXPECT_EQ(profile.LevelRecords["stage1_1"].Scores[6], 250.0f);
  // The level of the call is booked, and the one played stays the current one.
  EXPECT_EQ(profile.Strings[ProfileString::CurrentLevelKey], "played");
  EXPECT_FALSE(profile.LevelRecords.contains("played"));
}

// Only stages 1 to 7 are completed. Stage 8, the stage-0 level "bonus_1" and an empty key get no
// record.
TEST_F(CCheatClassTest, UnlockingCompletesEveryLevelOfStagesOneToSeven) {
  for (int stage = 1; stage <= 7; ++stage) AddLevel("stage" + std::to_string(stage) + "_1", stage);
  AddLevel("stage8_1", 8);
  AddLevel("bonus_1", 0);
  watcher.UnlockEverything(L'7');

  PlayerProfile& profile = CurrentProfile();
  for (int stage = 1; stage <= 7; ++stage) {
    const std::string key = "stage" + std::to_string(stage) + "_1";
    SCOPED_TRACE(key);
    const LevelRecord& record = profile.LevelRecords[key];
    EXPECT_EQ(record.BestPlace, 1);
    EXPECT_EQ(record.Scores, (std::map<std::int32_t, float>{{2, 150.0f}, {4, 90.0f}, {6, 250.0f}}));
    EXPECT_TRUE(profile.Unlocked["recipe_" + key]);
  }
  for (const char* other : {"stage8_1", "bonus_1", ""})
    EXPECT_FALSE(profile.LevelRecords.contains(other)) << other;
  EXPECT_EQ(profile.Unlocked.size(), 7u);  // no key for the script's control record
  // After the unlock, the progress floats point at stage 7, level 8 of that stage, with story
  // progress at 100 and no upgrade granted.
  EXPECT_EQ(profile.Floats[ProfileFloat::StageNumber], 7.0f);
  EXPECT_EQ(profile.Floats[ProfileFloat::LevelInStage], 8.0f);
  EXPECT_EQ(profile.Floats[ProfileFloat::StoryProgress], 100.0f);
  EXPECT_EQ(profile.Floats[ProfileFloat::UpgradeGranted], 0.0f);
  EXPECT_EQ(profile.StageKey, "stage7");
  // Comics flags 0 to 49 are set and 50 is not. Tip counter 49 is brought to 10.
  EXPECT_TRUE(profile.Flags["comics_0"]);
  EXPECT_TRUE(profile.Flags["comics_49"]);
  EXPECT_FALSE(profile.Flags.contains("comics_50"));
  EXPECT_EQ(profile.TipCounts[49], 10);
}

}  // namespace

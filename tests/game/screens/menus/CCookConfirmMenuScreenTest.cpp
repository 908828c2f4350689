// The game's question dialog on the real program and the sample content, started as the
// first screen under "confirm_screen" in the framework's question layout; the player is
// "Abc". Sound number 2 of the sample data is "click".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/engine/resources/TextTable.h"
#include "game/app/PlayerProfiles.h"
#include "game/data/LevelsData.h"
#include "game/screens/menus/CCookConfirmMenuScreen.h"
#include "tests/game/screens/GameScreenTest.h"
#include "tools/content/SampleResources.h"

namespace {

using Lines = std::vector<std::string>;
using pm::test::CountPlayerCalls;

constexpr const char* kQuestion = "confirm_screen";
constexpr const char* kLayout = "main_menu.confirm_screen";
// The line the sound recorder keeps for one play of the click sound.
const std::string kClick = "sound:Play click 1 0.000000";

// Null while the top screen is not the question dialog.
GF::HGENS::CConfirmMenuScreen* Question() {
  return dynamic_cast<GF::HGENS::CConfirmMenuScreen*>(
      GF::HGENS::GetGameManager()->TopScreen().Get());
}

// The sample texts and the test's own, after them.
void UseTexts(const std::vector<std::pair<std::string, std::u16string>>& extra) {
  // Extends the sample table's bytes. Each line is UTF-16 little endian ending in CRLF, low byte
  // first, so u'A' adds 0x41 then 0x00.
  std::vector<std::uint8_t> bytes = MakeSampleTextTable();
  const auto line = [&bytes](const std::u16string& text) {
    for (char16_t unit : text + u"\r\n") {
      bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
  };
  for (const auto& [key, text] : extra) {
    // Keys are widened one byte per unit, so only ASCII keys come through as written.
    line(std::u16string(key.begin(), key.end()));
    // Each extra entry is two lines: the key, then the text after the fixed prefix.
    line(u"00000000" + text);
  }
  // The whole table is parsed again, the sample texts included.
  GF::HGENS::TextTable::Instance().Parse(bytes.data(), bytes.size());
}

// Levels "L2", "L6" and "L7" of stages 2, 6 and 7.
void AddLevels() {
  for (int stage : {2, 6, 7}) {
    // Level Ln belongs to stage n under the key replay_stagen.
    const std::string stageKey = "replay_stage" + std::to_string(stage);
    StageTable[stageKey] = StageDescription{0, 5, stage, stageKey};
    LevelTable["L" + std::to_string(stage)].StageKey = stageKey;
  }
}

class CCookConfirmMenuScreenTest : public pm::test::GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    pm::test::RecordGameSounds();
    // Every created screen gets player Abc, and CurrentProfile is called for that name.
    onCreated = [](GF::IScreen&) {
      GameProgress.CurrentPlayer = L"Abc";
      CurrentProfile();
    };
  }
};

TEST_F(CCookConfirmMenuScreenTest, LinesShowTheirTextsAndTheFirstNameMarkGreetsThePlayer) {
  Lines texts;
  std::vector<bool> shown;
  onCreated = [](GF::IScreen&) {
    GameProgress.CurrentPlayer = L"Abc";
    CurrentProfile();
    // The texts are loaded when the screen is created, before the question is set at frame 10;
    // q_02 is left out.
    UseTexts({{"q_01", u"Hello _name, _name!"}, {"q_03", u"Third"}});
  };
  Run(kQuestion, kLayout, "frames 12\n", [&](int frame) {
    if (frame != 10 || !Question()) return;
    Question()->SetQuestion("q");
    const GF::IAnimation::AnimationPtr layout = Question()->GetLayout();
    for (const char* part : {"_phrase_1", "_phrase_2", "_phrase_3"}) {
      // A part with no text is recorded as "-".
      const std::wstring* text = layout->GetText(part);
      texts.push_back(text ? std::string(text->begin(), text->end()) : "-");
      shown.push_back(layout->FindDrawable(part)->IsShown());
    }
  });
  // Only the first _name is replaced.
  EXPECT_EQ(texts[0], "Hello Abc, _name!");
  EXPECT_EQ(texts[2], "Third");
  // The line without a text is hidden.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
}

TEST_F(CCookConfirmMenuScreenTest, AYesToReplayingAPassedLevelMakesItTheNextOne) {
  // For stage 2, best places 1 and 3 replay and 4 does not. For stage 6, place 2 does and 3 does
  // not. Stage 7 never does, and neither does answering no or a question other than replay.
  struct Case {
    const char* level;
    std::int32_t best;  // 0: no record
    const char* question;
    const char* answer;
    bool replays;
  };
  const Case cases[] = {
      {"L2", 3, "replay", "yes", true},  {"L2", 1, "replay", "yes", true},
      {"L2", 4, "replay", "yes", false}, {"L2", 0, "replay", "yes", false},
      {"L6", 2, "replay", "yes", true},  {"L6", 3, "replay", "yes", false},
      {"L7", 1, "replay", "yes", false}, {"L2", 3, "replay", "no", false},
      {"L2", 3, "other", "yes", false},
  };
  std::vector<bool> replays;
  std::vector<bool> recorded;
  Run(kQuestion, kLayout, "frames 12\n", [&](int frame) {
    if (frame != 10 || !Question()) return;
    // Levels are added after the dialog is up, so all the cases share one dialog.
    AddLevels();
    for (const Case& c : cases) {
      PlayerProfile& profile = CurrentProfile();
      profile.Strings[ProfileString::CurrentLevelKey] = c.level;
      profile.Strings[ProfileString::ArrivalMark] = c.question;
      // The override and records are cleared so that each case starts with none; a best of 0
      // leaves the level without a record.
      profile.Strings[ProfileString::LevelKeyOverride].clear();
      profile.LevelRecords.clear();
      if (c.best) profile.LevelRecords[c.level].BestPlace = c.best;
      Question()->GoTo(c.answer, GF::IScreen::kUsualFlags);
      // A replay shows as the override naming the case's level.
      replays.push_back(profile.Strings[ProfileString::LevelKeyOverride] == c.level);
      recorded.push_back(profile.LevelRecords.contains(c.level));
    }
  });
  std::vector<bool> expected;
  for (const Case& c : cases) expected.push_back(c.replays);
  EXPECT_EQ(replays, expected);
  // Asking about a level without a record adds none.
  EXPECT_FALSE(recorded[3]);
  // Every answer clicked once, 9 clicks in all, whatever it did.
  EXPECT_EQ(CountPlayerCalls(kClick), static_cast<int>(std::size(cases)));
}

TEST_F(CCookConfirmMenuScreenTest, EachAnswerClicksOnce) {
  // 0x0D and 0x1B are the Enter and Escape key codes, pressed at frame 30 and released at 31.
  for (const auto& [key, answer] : {std::pair{"0x0D", "yes"}, std::pair{"0x1B", "no"}}) {
    SCOPED_TRACE(answer);
    // Cleared each round so that one click is counted per answer.
    pm::test::PlayerCalls().clear();
    closed.clear();
    Run(kQuestion, kLayout,
        std::string("frames 60\n@30 keydown ") + key + "\n@31 keyup " + key + "\n");
    EXPECT_EQ(closed, Lines{std::string(kQuestion) + ":" + answer});
    EXPECT_EQ(CountPlayerCalls(kClick), 1);
  }
}

}  // namespace

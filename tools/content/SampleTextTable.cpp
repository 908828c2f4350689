/*
 * Gathers every sample text into one list built once, gives a key's index as its position in that
 * list, and writes the list as the game's text table. The list starts with the title-menu texts,
 * then appends each screen's texts in a fixed order, so adding or moving a part shifts the index
 * of every later key. The table is UTF-16LE with a byte-order mark: each entry is a key line
 * followed by a text line, both ending in CR LF.
 */
#include <algorithm>

#include "tools/content/SampleBonusLevels.h"
#include "tools/content/SampleFrameworkScreens.h"
#include "tools/content/SampleGameScreen.h"
#include "tools/content/SampleHelpers.h"
#include "tools/content/SampleKitchenHud.h"
#include "tools/content/SampleMapScreens.h"
#include "tools/content/SampleMenusScreens.h"
#include "tools/content/SampleOrderBubble.h"
#include "tools/content/SamplePowerBonuses.h"
#include "tools/content/SampleResources.h"
#include "tools/content/SampleResultsScreens.h"
#include "tools/content/SampleStageEnd.h"
#include "tools/content/SampleStoryScreens.h"
#include "tools/content/SampleTrophyRoom.h"
#include "tools/content/SampleUnlockScreens.h"

const std::vector<SampleText>& SampleTexts() {
  // Built on first call by the immediately invoked lambda. C++ guarantees a function-local static
  // is initialised once, even across threads.
  static const std::vector<SampleText> texts = [] {
    std::vector<SampleText> all = {
        {"title", u"Panmaster"},
        {"item_play", u"Play"},
        {"item_options", u"Options"},
        {"item_quit", u"Quit"},
        {"hint_play", u"Start cooking"},
        {"hint_quit", u"Leave the kitchen"},
        {"confirm_quit", u"Do you really want to quit?"},
        {"welcome", u"Welcome to the kitchen!\\nServe every customer in time."},
        {"item_sound", u"Sound"},
        {"hint_sound", u"Sound effects on or off"},
        {"confirm_play", u"Start a new game?"},
        {"hint", u" "},
    };
    // Each part is appended whole and in this order, which fixes the indices SampleTextIndex
    // reports.
    const std::vector<SampleText>& framework = FrameworkScreenTexts();
    all.insert(all.end(), framework.begin(), framework.end());
    const std::vector<SampleText>& map = MapScreenTexts();
    all.insert(all.end(), map.begin(), map.end());
    const std::vector<SampleText>& kitchen = KitchenHudTexts();
    all.insert(all.end(), kitchen.begin(), kitchen.end());
    const std::vector<SampleText>& menus = MenusScreenTexts();
    all.insert(all.end(), menus.begin(), menus.end());
    const std::vector<SampleText>& results = ResultsScreenTexts();
    all.insert(all.end(), results.begin(), results.end());
    const std::vector<SampleText>& order = OrderBubbleTexts();
    all.insert(all.end(), order.begin(), order.end());
    const std::vector<SampleText>& powerUps = PowerBonusTexts();
    all.insert(all.end(), powerUps.begin(), powerUps.end());
    const std::vector<SampleText>& bonus = BonusLevelsTexts();
    all.insert(all.end(), bonus.begin(), bonus.end());
    const std::vector<SampleText>& unlock = UnlockScreenTexts();
    all.insert(all.end(), unlock.begin(), unlock.end());
    const std::vector<SampleText>& stageEnd = StageEndTexts();
    all.insert(all.end(), stageEnd.begin(), stageEnd.end());
    const std::vector<SampleText>& game = GameScreenTexts();
    all.insert(all.end(), game.begin(), game.end());
    const std::vector<SampleText>& story = StoryScreenTexts();
    all.insert(all.end(), story.begin(), story.end());
    const std::vector<SampleText>& room = TrophyRoomTexts();
    all.insert(all.end(), room.begin(), room.end());
    return all;
  }();
  return texts;
}

// A linear search that returns the position of the first entry with that key, so with duplicate
// keys the first one wins. For an unknown key it returns texts.size(), one past the last index.
int SampleTextIndex(const std::string& key) {
  const std::vector<SampleText>& texts = SampleTexts();
  const auto it = std::find_if(texts.begin(), texts.end(),
                               [&key](const SampleText& t) { return t.key == key; });
  return static_cast<int>(it - texts.begin());
}

std::vector<std::uint8_t> MakeSampleTextTable() {
  std::vector<std::uint8_t> bytes;
  // Writes one UTF-16 unit little-endian, low byte first.
  const auto put = [&bytes](char16_t unit) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  };
  const auto line = [&](const std::u16string& text) {
    for (char16_t unit : text) put(unit);
    put(u'\r');
    put(u'\n');
  };
  // The byte-order mark comes out as FF FE, marking the file as little-endian.
  put(0xFEFF);
  for (const SampleText& entry : SampleTexts()) {
    // Each char of the key widens to one UTF-16 unit.
    line(std::u16string(entry.key.begin(), entry.key.end()));
    line(u"00000000" + entry.text);  // 8 units the reader skips
  }
  return bytes;
}

// Writes the table to Binary/textdata.txt under outDir and returns WriteContentFile's result.
bool WriteSampleTextTable(const std::filesystem::path& outDir) {
  return WriteContentFile(outDir, "Binary/textdata.txt", MakeSampleTextTable());
}

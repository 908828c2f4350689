#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "game/app/LevelProgress.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/ScreenTable.h"
#include "tests/game/data/CTestDataFileSource.h"
#include "tests/game/data/DataFileBytes.h"
#include "tests/support/TestSupport.h"
#include "tools/content/SampleArt.h"
#include "tools/content/SampleContent.h"
#include "tools/content/SampleHelpers.h"
#include "tools/content/SamplePowerBonuses.h"
#include "tools/content/SampleResources.h"
#include "tools/content/SampleStagePlan.h"
#include "tools/content/SampleTrophyRoom.h"
#include "tools/content/SampleUnlockScreens.h"

namespace {

// The generator's files, written to a folder and read back the way the game reads them.
class SampleContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = pm::test::MakeTempDir("content");
    ASSERT_TRUE(WriteSampleContent(folder));
  }
  void SetUp() override {
    source.folder = folder;
    GameDatabase = {};
    LevelsDatabase = {};
    GetLibraryData() = {};
  }
  void TearDown() override {
    GameDatabase = {};
    LevelsDatabase = {};
    GetLibraryData() = {};
  }

  static inline std::filesystem::path folder;
  CTestDataFileSource source;
};

TEST_F(SampleContentTest, GameDataLoadsAsGenerated) {
  ASSERT_TRUE(LoadGameDataFile());
  EXPECT_EQ(GameDatabase, MakeSampleGameData());
  EXPECT_TRUE(MotionPathTable.contains("spiral"));
  EXPECT_EQ(GridAnimationTable.size(), 1u);
  EXPECT_FALSE(TipRecords.empty());
  EXPECT_FALSE(FlowRules.empty());
  EXPECT_GT(OrderQueueCapacity, 0);
  EXPECT_EQ(GameSpeedFactor, 1.0f);
  EXPECT_TRUE(source.log.empty());
}

TEST_F(SampleContentTest, LibraryDataLoadsAsGenerated) {
  ASSERT_TRUE(LoadLibraryDataFile());
  EXPECT_EQ(GetLibraryData(), MakeSampleLibraryData());
  EXPECT_NE(GetLibraryData().FindObject("Devices.mixer"), nullptr);
  EXPECT_NE(GetLibraryData().FindIcon("icons_ingredients"), nullptr);
  EXPECT_TRUE(source.log.empty());
}

TEST_F(SampleContentTest, LevelsDataLoadsAsGeneratedWithEveryLevel) {
  ASSERT_TRUE(LoadLevelsDataFile());
  EXPECT_EQ(LevelsDatabase, MakeSampleLevelsData());
  EXPECT_TRUE(source.log.empty()) << source.log.front();  // no level dropped
  for (const char* key : {"stage1_1", "stage1_2"}) {
    SCOPED_TRACE(key);
    const LevelDescription& level = LevelTable.at(key);
    EXPECT_TRUE(level.IsKitchenLevel());
    EXPECT_FALSE(level.Rivals.empty());
    EXPECT_GE(level.DeviceSlots.size(), 3u);
  }
  std::set<std::string> bonusTypes;
  for (const auto& [key, level] : LevelTable)
    if (!level.IsKitchenLevel()) bonusTypes.insert(level.LevelType());
  EXPECT_EQ(bonusTypes, (std::set<std::string>{"bonus_diference", "bonus_ispy", "bonus_ispy_dark",
                                               "bonus_place_in"}));
  EXPECT_TRUE(TestLevelKey.empty());
}

// The game's reader keeps every field the files carry, so its writer gives the files back.
TEST_F(SampleContentTest, LevelsAndLibraryDataWriteBackAsRead) {
  const pm::test::Bytes levels = pm::test::FileBytes(folder / "Binary/levelsdata.bin");
  const pm::test::Bytes library = pm::test::FileBytes(folder / "Binary/libdata.bin");
  ASSERT_FALSE(levels.empty());
  ASSERT_FALSE(library.empty());
  EXPECT_EQ(pm::test::ReadAndWriteAgain(ReadLevelsData, WriteLevelsData, levels), levels);
  EXPECT_EQ(pm::test::ReadAndWriteAgain(ReadLibraryData, WriteLibraryData, library), library);
}

// Every rule's target is a screen of the game, and the start-up events reach one.
TEST_F(SampleContentTest, FlowRulesTargetTheGamesScreens) {
  std::set<std::string> events;
  for (const FlowRule& rule : MakeSampleGameData().FlowRules) {
    SCOPED_TRACE(rule.screen + "/" + rule.event);
    if (rule.target == "None") continue;
    EXPECT_NE(std::find(GameScreenNames.begin(), GameScreenNames.end(), rule.target),
              GameScreenNames.end());
    events.insert(rule.event);
  }
  EXPECT_TRUE(events.contains("show_publisher"));
  EXPECT_TRUE(events.contains("test_starting"));
}

// The levels name only recipes, stages and catalogue objects that exist.
TEST_F(SampleContentTest, LevelsNameExistingRecipesStagesAndObjects) {
  const LevelsData levels = MakeSampleLevelsData();
  const LibraryData lib = MakeSampleLibraryData();
  for (const auto& [key, level] : levels.LevelTable) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(levels.StageTable.contains(level.StageKey));
    for (const LevelOrderRecord& order : level.Orders)
      if (order.IsCustomer()) {
        EXPECT_TRUE(levels.RecipeTable.contains(order.RecipeKey)) << order.RecipeKey;
      }
    for (const DeviceSlot& slot : level.DeviceSlots)
      EXPECT_NE(lib.FindObject(slot.Name), nullptr) << slot.Name;
  }
  for (const auto& [key, recipe] : levels.RecipeTable) {
    EXPECT_NE(lib.FindObject(key), nullptr) << key;
    for (const RecipeItem& item : recipe.Items)
      EXPECT_NE(lib.FindObject(item.ObjectName), nullptr) << item.ObjectName;
  }
  // Every dish of the catalogue has its recipe.
  for (const auto& [key, object] : lib.Objects)
    if (key.starts_with("Dishes.")) {
      EXPECT_TRUE(levels.RecipeTable.contains(key)) << key;
    }
}

// The place-in room has one hook, on the spoon's rail, and only the spoon hangs; every other
// thing stands on a shelf, the ledge, the crate or the table: in every place-in level the
// spoon, and nothing else, takes the hook's spot, in the left picture and the right alike.
TEST_F(SampleContentTest, OnlyTheSpoonHangsFromThePlaceInRoomsHook) {
  const LevelsData levels = MakeSampleLevelsData();
  const std::vector<DeviceSlot>& first = levels.LevelTable.at("bonus_place_in_1").DeviceSlots;
  const auto spoon = std::find_if(first.begin(), first.end(),
                                  [](const DeviceSlot& s) { return s.Name == "Items.spoon"; });
  ASSERT_NE(spoon, first.end());
  for (const char* key : {"bonus_place_in_1", "bonus_place_in_2", "bonus_place_in_3"}) {
    std::set<std::pair<float, float>> spots;
    for (const DeviceSlot& slot : levels.LevelTable.at(key).DeviceSlots) {
      spots.insert({slot.Position.x, slot.Position.y});
      EXPECT_EQ(slot.Name == "Items.spoon", slot.Position == spoon->Position)
          << key << ": " << slot.Name;
    }
    EXPECT_EQ(spots.size(), first.size()) << key << ": one thing a place";
  }
}

// "Quick cook!" sparkles over every working device a kitchen places: each has its particle
// file, named after the device's animation.
TEST_F(SampleContentTest, EveryWorkingDeviceOfAKitchenHasItsQuickCookParticle) {
  const LevelsData levels = MakeSampleLevelsData();
  const LibraryData lib = MakeSampleLibraryData();
  std::set<std::string> devices;
  for (const auto& [key, level] : levels.LevelTable)
    for (const DeviceSlot& slot : level.DeviceSlots)
      if (const ObjectDescription* object = lib.FindObject(slot.Name); object && object->WorkFlag)
        devices.insert(slot.Name.substr(slot.Name.rfind('.') + 1));
  EXPECT_GE(devices.size(), 5u);
  const std::filesystem::path files = pm::test::MakeTempDir("power_bonuses");
  ASSERT_TRUE(WritePowerBonusFiles(files));
  for (const std::string& device : devices)
    EXPECT_TRUE(std::filesystem::exists(files / "Particle" / (device + ".fgp"))) << device;
}

// Wherever the progress sends a player (a stage of the map and its first or second level), the
// generated file holds that stage's kitchen level.
TEST_F(SampleContentTest, EveryStageLevelTheProgressNamesExists) {
  ASSERT_TRUE(LoadLevelsDataFile());
  GameProgress = {};
  PlayerProfile& profile = CurrentProfile();
  for (int stage = 1; stage <= 7; ++stage)
    for (int number = 1; number <= 2; ++number) {
      profile.Floats[ProfileFloat::StageNumber] = static_cast<float>(stage);
      profile.Floats[ProfileFloat::LevelInStage] = static_cast<float>(number);
      const std::string key = GetCurrentLevelKey();
      SCOPED_TRACE(key);
      ASSERT_TRUE(LevelTable.contains(key));
      const LevelDescription& level = LevelTable.at(key);
      EXPECT_EQ(level.StageKey, GetStageKey(stage));
      EXPECT_EQ(GetStageNumber(level.StageKey), stage);
      EXPECT_EQ(level.LevelNumber, number);
      EXPECT_TRUE(level.IsKitchenLevel());
      EXPECT_FALSE(level.Rivals.empty());
    }
  GameProgress = {};
}

bool HasText(const std::string& key) {
  return SampleTextIndex(key) < static_cast<int>(SampleTexts().size());
}

// What every kitchen of a stage offers: each order's dish can be made from the level's own
// devices and ingredients, and each ingredient it announces as new is among them and in a
// dish its customers order.
void ExpectKitchenServesItsOrders(const LevelsData& levels, const LevelDescription& level) {
  std::set<std::string> offered, used;
  for (const DeviceSlot& slot : level.DeviceSlots) offered.insert(slot.Name);
  for (const LevelOrderRecord& order : level.Orders) {
    if (!order.IsCustomer()) continue;
    for (const RecipeItem& item : levels.RecipeTable.at(order.RecipeKey).Items) {
      EXPECT_TRUE(offered.contains(item.ObjectName))
          << order.RecipeKey << " needs " << item.ObjectName;
      used.insert(item.ObjectName);
    }
  }
  for (const std::string& ingredient : level.NewIngredients)
    EXPECT_TRUE(used.contains(ingredient)) << ingredient << " is new but in no order";
}

// A cook who serves each of a kitchen's customers once, at once, passes it: the rival to beat
// for the worst passing place aims lower than that pays, a customer served at once adding up
// to 10 points to the recipe's payment.
void ExpectKitchenCanBePassed(const LevelsData& levels, const LevelDescription& level, int stage) {
  float once = 0.0f;
  for (const LevelOrderRecord& order : level.Orders)
    if (order.IsCustomer())
      once += static_cast<float>(levels.RecipeTable.at(order.RecipeKey).Payment + 10);
  std::vector<std::int32_t> targets;
  for (const LevelRival& rival : level.Rivals) targets.push_back(rival.TargetScore);
  std::sort(targets.rbegin(), targets.rend());
  int worst = 1;
  while (IsPassed(worst + 1, stage)) ++worst;
  if (static_cast<std::size_t>(worst) > targets.size()) return;
  EXPECT_LT(static_cast<float>(targets[static_cast<std::size_t>(worst - 1)]), once);
}

// The picture the outfit screen shows for an upgrade, by the band of its level's number.
std::string OutfitPicture(const UpgradeRecord& upgrade) {
  if (upgrade.LevelIndex <= 22) return "dres_" + std::to_string(upgrade.UpgradeId);
  return upgrade.Name;
}

// Every stage of the sample has its story, cups, rewards, recipe and kitchens, each of which a
// fair cook passes, and each stage's kitchens ask more of the cook than the stage before.
TEST_F(SampleContentTest, EveryStageHasItsDialogueCupsOutfitsRecipeAndIngredients) {
  const GameData game = MakeSampleGameData();
  const LevelsData levels = MakeSampleLevelsData();
  const LibraryData lib = MakeSampleLibraryData();
  const std::string script = MakeResourceScript();
  std::vector<const CookBookGroup*> bookRecipes;
  for (const CookBookGroup& group : levels.CookBookGroups)
    if (group.IsRecipe) bookRecipes.push_back(&group);
  ASSERT_EQ(bookRecipes.size(), static_cast<std::size_t>(kSampleLastStage));
  std::size_t lastOrders = 0, lastDevices = 0;
  std::int32_t lastPatience = 1000;
  for (std::int32_t stage = 1; stage <= kSampleLastStage; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    // Its dialogue at its start, each line with its text, in its own scene.
    const auto& dialogues = game.DialogRecords;
    const auto dialogue = std::find_if(dialogues.begin(), dialogues.end(), [&](const auto& d) {
      return d.StageNumber == stage && d.LevelIndex == 0;
    });
    ASSERT_NE(dialogue, dialogues.end());
    const std::size_t number = static_cast<std::size_t>(dialogue - dialogues.begin()) + 1;
    for (std::size_t line = 1; line <= dialogue->Entries.size(); ++line)
      EXPECT_TRUE(HasText("dialog_" + std::to_string(number) + "_" + std::to_string(line)));
    EXPECT_NE(FindArtSheet("dialog_background_" + std::to_string(stage)), nullptr);
    // A cup for each place.
    for (int place = 1; place <= 3; ++place)
      EXPECT_NE(
          lib.FindObject("main_menu.cup_" + std::to_string(place) + "_" + std::to_string(stage)),
          nullptr);
    EXPECT_NE(script.find("'stage_cups_bow_" + std::to_string(stage) + "'"), std::string::npos);
    // Its rewards, each on one of its kitchen levels, with a name and a picture; among them
    // outfits for its wardrobe, which shows the current stage's alone.
    int rewards = 0, outfits = 0;
    for (const auto& [index, upgrade] : levels.UpgradeTable) {
      if (upgrade.StageNumber != stage) continue;
      ++rewards;
      outfits += index >= 2 && index <= 22;
      SCOPED_TRACE(upgrade.Name);
      EXPECT_EQ(index, SampleLevelIndex(stage, upgrade.LevelNumber));
      EXPECT_EQ(SampleStageLevelKind(stage, upgrade.LevelNumber), SampleLevelKind::Kitchen);
      EXPECT_TRUE(HasText(upgrade.Name));
      const std::string picture = OutfitPicture(upgrade);
      EXPECT_TRUE(script.find("UlItem(r, '" + picture + "'") != std::string::npos ||
                  script.find("RoomSouvenir(r, '" + picture + "'") != std::string::npos ||
                  (picture.starts_with("dres_") && upgrade.UpgradeId <= kSampleDressCount))
          << picture;
    }
    EXPECT_GT(rewards, 0);
    EXPECT_GT(outfits, 0);
    // Its section's recipe, with the texts the book and the printed page show.
    const CookBookGroup& page = *bookRecipes[static_cast<std::size_t>(stage - 1)];
    const RecipeRecord& recipe = levels.RecipeTable.at(page.Name);
    EXPECT_TRUE(std::any_of(page.Entries.begin(), page.Entries.end(),
                            [&](const CookBookEntry& e) { return e.Text == recipe.Text; }));
    EXPECT_FALSE(recipe.DisplayName.empty());
    EXPECT_FALSE(recipe.NameText.empty());
    EXPECT_NE(recipe.Text.find(L"\\n"), std::wstring::npos) << "a method of several lines";
    EXPECT_TRUE(lib.FindObject(recipe.PictureName));
    // Its kitchens serve what they order.
    for (std::int32_t n = 1; n <= SampleStageLevelCount(stage); ++n)
      if (SampleStageLevelKind(stage, n) == SampleLevelKind::Kitchen) {
        SCOPED_TRACE(SampleLevelKey(stage, n));
        ExpectKitchenServesItsOrders(levels, levels.LevelTable.at(SampleLevelKey(stage, n)));
        ExpectKitchenCanBePassed(levels, levels.LevelTable.at(SampleLevelKey(stage, n)), stage);
      }
    // Harder than the stage before: more customers, shorter patience, more devices.
    const LevelDescription& first = levels.LevelTable.at(SampleLevelKey(stage, 1));
    EXPECT_GT(first.Orders.size(), lastOrders);
    EXPECT_GE(first.DeviceSlots.size(), lastDevices);
    if (stage > 1) {
      EXPECT_LT(first.Orders.front().PatienceClosed, lastPatience);
    }
    lastOrders = first.Orders.size();
    lastDevices = first.DeviceSlots.size();
    lastPatience = first.Orders.front().PatienceClosed;
  }
  // The closing pair after the last stage's duel: won, then lost.
  ASSERT_GE(game.DialogRecords.size(), 2u);
  for (std::size_t i = game.DialogRecords.size() - 2; i < game.DialogRecords.size(); ++i) {
    EXPECT_EQ(game.DialogRecords[i].StageNumber, kSampleLastStage);
    EXPECT_EQ(game.DialogRecords[i].LevelIndex, kSampleFinalLevel);
    EXPECT_TRUE(HasText("dialog_" + std::to_string(i + 1) + "_1"));
  }
}

// A stage's last level grants nothing: its number lies outside the award bands (below 2, 23,
// 44), so that the stage's end offers the stage's recipe to print. Every outfit and souvenir
// is won on a kitchen before its stage's last level, and the trophy room celebrates it. A
// level's number keys no award but its own: the level that grants nothing (a bonus level)
// grants no other level's.
TEST_F(SampleContentTest, AStagesEndOffersItsRecipeAndItsAwardsComeBeforeIt) {
  const LevelsData levels = MakeSampleLevelsData();
  for (std::int32_t stage = 1; stage <= kSampleLastStage; ++stage) {
    const std::int32_t last = SampleStageLevelCount(stage);
    const std::int32_t index = levels.LevelTable.at(SampleLevelKey(stage, last)).LevelIndex;
    EXPECT_TRUE(index < 2 || index == 23 || index == 44) << stage << ": " << index;
    for (std::int32_t number = 1; number <= last; ++number) {
      const auto award =
          levels.UpgradeTable.find(levels.LevelTable.at(SampleLevelKey(stage, number)).LevelIndex);
      if (award == levels.UpgradeTable.end()) continue;
      EXPECT_EQ(award->second.StageNumber, stage) << SampleLevelKey(stage, number);
      EXPECT_EQ(award->second.LevelNumber, number) << SampleLevelKey(stage, number);
    }
  }
  std::size_t awards = 0;
  for (const auto& [index, upgrade] : levels.UpgradeTable) {
    if (index < 2 || index > 43) continue;
    SCOPED_TRACE(upgrade.Name);
    ++awards;
    EXPECT_LT(upgrade.LevelNumber, SampleStageLevelCount(upgrade.StageNumber));
    EXPECT_EQ(
        levels.LevelTable.at(SampleLevelKey(upgrade.StageNumber, upgrade.LevelNumber)).LevelIndex,
        index);
  }
  EXPECT_EQ(awards, kSampleDressCount + std::size(kSampleSouvenirs));
}

// Each stage's end drops the competitor at place 9 - stage: the rival whose points over the
// stage rank last among those who cook in it (the passing player ahead of it), and the one
// whom the next stage no longer has.
TEST_F(SampleContentTest, EachStageDropsTheRivalTheNextStageNoLongerHas) {
  const LevelsData levels = MakeSampleLevelsData();
  const auto rivals = [&levels](std::int32_t stage) {
    std::map<std::int32_t, float> totals;
    for (std::int32_t n = 1; n <= SampleStageLevelCount(stage); ++n)
      for (const LevelRival& rival : levels.LevelTable.at(SampleLevelKey(stage, n)).Rivals)
        totals[rival.CompetitorId] += static_cast<float>(rival.TargetScore);
    return totals;
  };
  for (std::int32_t stage = 1; stage < kSampleLastStage; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const std::map<std::int32_t, float> totals = rivals(stage), next = rivals(stage + 1);
    EXPECT_EQ(totals.size(), static_cast<std::size_t>(8 - stage));
    const auto last = std::min_element(totals.begin(), totals.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    ASSERT_NE(last, totals.end());
    EXPECT_EQ(levels.StageTable.at(SampleStageKey(stage)).CompetitorNumber, last->first);
    for (const auto& [id, total] : totals) EXPECT_EQ(next.contains(id), id != last->first) << id;
  }
}

// The kitchens' customers bring power-ups from the first stage on, every kind of the bonus
// table there, each staying for at least half their open patience, so that a cook who
// serves them in good time takes it.
TEST_F(SampleContentTest, PowerUpsOfEveryKindAreMetFromTheFirstStage) {
  const LevelsData levels = MakeSampleLevelsData();
  std::set<std::int32_t> firstStage;
  for (std::int32_t stage = 1; stage <= kSampleLastStage; ++stage)
    for (std::int32_t n = 1; n <= SampleStageLevelCount(stage); ++n) {
      const LevelDescription& level = levels.LevelTable.at(SampleLevelKey(stage, n));
      SCOPED_TRACE(level.LevelKey);
      for (const LevelBonusEntry& entry : level.BonusEntries) {
        EXPECT_TRUE(levels.BonusTable.contains(entry.Kind)) << entry.Kind;
        for (const LevelOrderRecord& order : level.Orders)
          if (order.DrainsPatience()) {
            EXPECT_GE(entry.Position, 0.5f * static_cast<float>(order.PatienceOpen));
          }
        if (stage == 1) firstStage.insert(entry.Kind);
      }
    }
  EXPECT_EQ(firstStage.size(), levels.BonusTable.size());
}

// Whatever place a level ends in, the lose screen has its words; whatever a level's customers
// order for the first time, the new recipes' screen has a plate for them all.
TEST_F(SampleContentTest, EveryPlaceAndEveryLevelsNewRecipesHaveTheirPieces) {
  for (int place = 1; place <= 8; ++place)
    EXPECT_TRUE(HasText("index_" + std::to_string(place))) << place;
  for (const auto& [key, level] : MakeSampleLevelsData().LevelTable) {
    std::set<std::string> recipes;
    for (const LevelOrderRecord& order : level.Orders)
      if (order.OrderType == 0 || order.OrderType == 101) recipes.insert(order.RecipeKey);
    EXPECT_LE(recipes.size(), static_cast<std::size_t>(kSampleRecipePlates)) << key;
  }
}

// Every catalogue key that an object's items name is itself in the catalogue.
TEST_F(SampleContentTest, CatalogueItemsNameCatalogueObjects) {
  const LibraryData lib = MakeSampleLibraryData();
  for (const auto& [key, object] : lib.Objects)
    for (const RecipeItem& item : object.Items)
      EXPECT_NE(lib.FindObject(item.ObjectName), nullptr) << key << " -> " << item.ObjectName;
}

}  // namespace

/*
 * Tests the kitchen CGameField through KitchenFieldFixture. Upgrade names and the stage upgrade
 * level set the tuning globals and the cook's dress. The order script is shuffled only between its
 * marks. A load places the devices, floor, cook, rivals and tips, and stage records swap devices.
 * Floors that cannot be used are refused. Devices are found by name, under the cursor and for the
 * selected order. Most tests set profile or LevelTable data first, then call LoadKitchen and read
 * the field's getters and the globals.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/app/PlayerProfiles.h"
#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/kitchen/cook/FloorQuad.h"
#include "game/kitchen/fields/CGameField.h"
#include "game/kitchen/hud/CInGameTips.h"
#include "tests/game/kitchen/KitchenFieldFixture.h"

namespace {

using pm::test::KitchenFieldFixture;

class CGameFieldTest : public KitchenFieldFixture {
 protected:
  // Short name for the current profile, which the field reads during a load.
  static PlayerProfile& Profile() { return CurrentProfile(); }
  // The stage record's replacement of the mixer, granted last when pending.
  static void GrantUpgradedMixer(bool pending) {
    PlayerProfile& profile = Profile();
    // The stage record maps the level's item name to the upgrade that replaces it.
    profile.StageRecords[profile.StageKey].Items["Devices.mixer"] = "UPG_mixer";
    // A pending grant makes the next load introduce the new device.
    if (pending) profile.LastGrantedItem = "Devices.mixer";
  }
  // Slot names of the loaded devices in field order, for comparing a load with the level's device
  // list.
  std::vector<std::string> DeviceNames() const {
    std::vector<std::string> names;
    for (const auto& device : kitchenField->GetCookObjects())
      names.push_back(device->GetSlot().Name);
    return names;
  }
};

TEST_F(CGameFieldTest, UpgradeNamesChangeTheLevelTuningFirstNameFirst) {
  struct Case {
    const char* name;
    float bonusPoints;
    float stepTime;
    float patience;
    bool flag;
  };
  // A plus sign joins two upgrades in one name and both apply; a name that only swaps a device,
  // like UPG_mixer, leaves every value at its default.
  const Case cases[] = {
      {"UPG_Judge_pateince+UPG_Bonus_Points", 5.0f, 60.0f, 1.0f, false},
      {"UPG_Makes_Ginger_faster", 0.0f, 60.0f / 1.3f, 1.0f, false},
      {"UPG_Judge_pateince", 0.0f, 60.0f, 1.0f / 1.3f, false},
      {"UPG_Gives_possibility_to_earn_bonuses_7", 0.0f, 60.0f, 1.0f, true},
      {"UPG_mixer", 0.0f, 60.0f, 1.0f, false},
  };
  for (const Case& c : cases) {
    // Reset restores the default tuning before each name so the cases do not add up; the flag is
    // cleared by hand because the test writes it directly.
    kitchenField->Reset();
    kitchenField->m_upgradeFlag = false;
    ApplyUpgradeName(c.name, *kitchenField);
    EXPECT_EQ(BonusPointsPerOrder, c.bonusPoints) << c.name;
    EXPECT_FLOAT_EQ(CookStepTime, c.stepTime) << c.name;
    EXPECT_FLOAT_EQ(PatienceDrainFactor, c.patience) << c.name;
    EXPECT_EQ(kitchenField->HasBonusUpgrade(), c.flag) << c.name;
  }
}

TEST_F(CGameFieldTest, TheStageUpgradeLevelPicksItsUpgradeAndItsDress) {
  struct Case {
    float level;
    float stored;  // profile float 3 after the load
    float bonusPoints;
    float stepTime;
  };
  // The sample's eleven dresses; 1 gives the bonus points, 2 and the last stage's 10 the
  // faster cook, 11 and -1 are out of the list: stored back as 0, no upgrade and the first
  // dress.
  const Case cases[] = {{1.0f, 1.0f, 5.0f, 60.0f},
                        {2.0f, 2.0f, 0.0f, 60.0f / 1.3f},
                        {10.0f, 10.0f, 0.0f, 60.0f / 1.3f},
                        {11.0f, 0.0f, 0.0f, 60.0f},
                        {-1.0f, 0.0f, 0.0f, 60.0f}};
  // The cases depend on the sample's eleven dresses, so the test stops here if the list changes
  // size.
  ASSERT_EQ(DressByUpgradeLevel.size(), 11u);
  for (const Case& c : cases) {
    // Written before each load; the load reads it and stores it back as 0 when it falls outside
    // the dress list.
    Profile().Floats[ProfileFloat::StageUpgrade] = c.level;
    ASSERT_TRUE(LoadKitchen("stage1_1"));
    EXPECT_EQ(Profile().Floats[ProfileFloat::StageUpgrade], c.stored) << c.level;
    EXPECT_EQ(BonusPointsPerOrder, c.bonusPoints) << c.level;
    EXPECT_FLOAT_EQ(CookStepTime, c.stepTime) << c.level;
    ASSERT_TRUE(kitchenField->GetPers());
    // The dress is looked up by the stored level, so an out-of-range level gets the dress at index
    // 0.
    EXPECT_EQ(kitchenField->GetPers()->GetDress(),
              DressByUpgradeLevel[static_cast<std::size_t>(c.stored)])
        << c.level;
  }
  // With no dresses at all, even level 2 is out of range: it is stored back as 0, the cook wears
  // dress 0.
  DressByUpgradeLevel.clear();
  Profile().Floats[ProfileFloat::StageUpgrade] = 2.0f;
  ASSERT_TRUE(LoadKitchen("stage1_1"));
  EXPECT_EQ(kitchenField->GetPers()->GetDress(), 0);
  EXPECT_EQ(Profile().Floats[ProfileFloat::StageUpgrade], 0.0f);
}

TEST_F(CGameFieldTest, TheOrderScriptShufflesOnlyBetweenItsMarks) {
  LevelDescription& level = LevelTable.at("stage1_1");
  // Builds a one-recipe order; the records with an empty recipe are the marks, and the load drops
  // them, leaving four records.
  auto order = [](const char* recipe) { return LevelOrderRecord{0.0f, 1, 40, 0, recipe, 30}; };
  level.Orders = {order("Dishes.batter"),   {0.0f, 0, 0, 1, "", 0}, order("Dishes.pancakes"),
                  order("Dishes.omelette"), {0.0f, 0, 0, 2, "", 0}, order("Dishes.berry_pancakes")};
  bool pancakesFirst = false;
  bool omeletteFirst = false;
  // Across forty seeds, batter before the first mark and berry pancakes after the second stay in
  // place, while the two orders between the marks must turn up in both orders.
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::srand(seed);
    ASSERT_TRUE(LoadKitchen("stage1_1"));
    const std::vector<LevelOrderRecord>& records = kitchenField->GetOrderRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].RecipeKey, "Dishes.batter");
    EXPECT_EQ(records[3].RecipeKey, "Dishes.berry_pancakes");
    pancakesFirst |= records[1].RecipeKey == "Dishes.pancakes";
    omeletteFirst |= records[1].RecipeKey == "Dishes.omelette";
    EXPECT_NE(records[1].RecipeKey, records[2].RecipeKey);
  }
  EXPECT_TRUE(pancakesFirst && omeletteFirst);
}

TEST_F(CGameFieldTest, ALoadPlacesTheLevelHiddenWithItsFloorCookRivalsAndTips) {
  ASSERT_TRUE(LoadKitchen("stage1_2"));
  // The level's devices, in field order.
  EXPECT_EQ(DeviceNames(),
            (std::vector<std::string>{"Devices.mixer", "Ingredients.eggs", "Ingredients.flour",
                                      "Devices.griddle", "Ingredients.milk"}));
  // Every device and its animation stay hidden until the intro shows them.
  for (const auto& device : kitchenField->GetCookObjects()) {
    EXPECT_FALSE(device->IsShown()) << device->GetSlot().Name;
    EXPECT_FALSE(device->HolderGetCast()->IsShown()) << device->GetSlot().Name;
  }
  // The global floor takes the level's first and fourth corners as its top-left and bottom-right.
  const auto corners = LevelTable.at("stage1_2").FloorCorners();
  EXPECT_EQ(KitchenFloor.TL, corners[0]);
  EXPECT_EQ(KitchenFloor.BR, corners[3]);
  ASSERT_TRUE(kitchenField->GetPers());
  EXPECT_EQ(kitchenField->GetQueueCapacity(), OrderQueueCapacity);
  // The player and the seven rivals, all at 0: the player stands last.
  EXPECT_EQ(kitchenField->GetStandings().GetCount(), 8);
  // With all eight tied at 0, the player's place is the last one, 8.
  EXPECT_EQ(Profile().Floats[ProfileFloat::CurrentPlace], 8.0f);
  EXPECT_TRUE(InGameTips.GetStrategy());
  EXPECT_FALSE(kitchenField->GetNewDevice());
}

TEST_F(CGameFieldTest, TheStageRecordSwapsTheMixerAndAPendingGrantIsIntroducedOnce) {
  GrantUpgradedMixer(true);
  ASSERT_TRUE(LoadKitchen("stage1_1"));
  // The swapped device keeps the mixer's place at the front of the list.
  const auto mixer = kitchenField->GetCookObjects().front();
  EXPECT_EQ(mixer->GetSlot().Name, "Devices.UPG_mixer");
  EXPECT_EQ(kitchenField->GetNewDevice(), mixer);
  // The new device starts fully transparent for its introduction, while the old mixer is held
  // apart and is not one of the three cook objects.
  EXPECT_EQ(mixer->HolderGetCast()->GetOpacity(), 0.0f);
  const auto old = kitchenField->GetOldDevice();
  ASSERT_TRUE(old);
  EXPECT_EQ(old->GetSlot().Name, "Devices.mixer");
  EXPECT_EQ(kitchenField->GetCookObjects().size(), 3u);
  // The load uses up the pending grant, so a later load does not introduce it again.
  EXPECT_TRUE(Profile().LastGrantedItem.empty());

  kitchenField->Shutdown();
  // A fresh field loading the same profile keeps the swap but shows the device fully, with no old
  // or new device.
  kitchenField = GF::MakeHolder<pm::test::CKitchenTestField>();
  ASSERT_TRUE(LoadKitchen("stage1_1"));
  EXPECT_EQ(kitchenField->GetCookObjects().front()->GetSlot().Name, "Devices.UPG_mixer");
  EXPECT_EQ(kitchenField->GetCookObjects().front()->HolderGetCast()->GetOpacity(), 1.0f);
  EXPECT_FALSE(kitchenField->GetNewDevice());
  EXPECT_FALSE(kitchenField->GetOldDevice());
}

TEST_F(CGameFieldTest, AFieldWithoutItsUpgradesKeepsTheLevelsDevices) {
  struct CPlainField : pm::test::CKitchenTestField {
    // Clearing m_upgradeDevices makes the load ignore the stage record's swaps.
    CPlainField() { m_upgradeDevices = false; }
  };
  GrantUpgradedMixer(true);
  kitchenField = GF::MakeHolder<CPlainField>();
  ASSERT_TRUE(LoadKitchen("stage1_1"));
  EXPECT_EQ(kitchenField->GetCookObjects().front()->GetSlot().Name, "Devices.mixer");
  // The grant stays pending, since nothing introduced it.
  EXPECT_EQ(Profile().LastGrantedItem, "Devices.mixer");
}

TEST_F(CGameFieldTest, ALevelWithoutAUsableFloorIsRefusedAndFinishes) {
  struct Case {
    const char* why;
    std::vector<GF::TPoint<float>> floor;
  };
  // Three floors that cannot be used: too few corners, all corners at one height, and a front edge
  // of zero width.
  const Case cases[] = {
      {"three corners", {{100.0f, 200.0f}, {300.0f, 200.0f}, {50.0f, 400.0f}}},
      {"no depth", {{100.0f, 200.0f}, {300.0f, 200.0f}, {50.0f, 200.0f}, {350.0f, 200.0f}}},
      {"no front width", {{100.0f, 200.0f}, {300.0f, 200.0f}, {200.0f, 400.0f}, {200.0f, 400.0f}}},
  };
  for (const Case& c : cases) {
    LevelTable.at("stage1_1").FloorPoints = c.floor;
    EXPECT_FALSE(LoadKitchen("stage1_1")) << c.why;
    EXPECT_TRUE(kitchenField->GetCookObjects().empty()) << c.why;
    // The refused load, like a missing level, finishes the field at the next update.
    kitchenField->Update(20.0f);
    EXPECT_TRUE(kitchenField->IsFinished()) << c.why;
  }
}

TEST_F(CGameFieldTest, DevicesAreFoundByTheirShownNameAndUnderTheCursor) {
  ASSERT_TRUE(LoadKitchen("stage1_1"));
  const auto& devices = kitchenField->GetCookObjects();
  const auto mixer = devices[0];
  const auto eggs = devices[1];
  EXPECT_EQ(kitchenField->FindObject("Devices.mixer", false), mixer);
  EXPECT_FALSE(kitchenField->FindObject("Devices.mixer", true));  // hidden until the intro
  EXPECT_FALSE(kitchenField->FindObject("Devices.nothing", false));
  eggs->SetShown(true);
  EXPECT_EQ(kitchenField->FindObject("Ingredients.eggs", true), eggs);
  // An inactive device is no longer found among the shown ones.
  eggs->SetActive(false);
  EXPECT_FALSE(kitchenField->FindObject("Ingredients.eggs", true));

  const GF::TPoint<float> onEggs = eggs->HolderGetCast()->GetPosition();
  // A point 10 pixels above the eggs' position still hits them, while the point at 400,500 hits no
  // device.
  EXPECT_EQ(kitchenField->ObjectAt({onEggs.x, onEggs.y - 10.0f}), eggs);
  EXPECT_FALSE(kitchenField->ObjectAt({400.0f, 500.0f}));
  EXPECT_FALSE(kitchenField->FindNextNeededObject(false));  // no order selected
}

TEST_F(CGameFieldTest, CreateMakesAFieldWithoutACook) {
  const GF::THolder<CGameField> field = CGameField::Create();
  // Create builds the field without loading a level, so there is no cook yet.
  EXPECT_FALSE(field->GetPers());
  EXPECT_EQ(field->GetQueueCapacity(), OrderQueueCapacity);
}

TEST_F(CGameFieldTest, ResetEmptiesTheKitchenAndShutdownLetsTheFieldGo) {
  ASSERT_TRUE(LoadKitchen("stage1_1"));
  kitchenField->Reset();
  EXPECT_TRUE(kitchenField->GetCookObjects().empty());
  EXPECT_FALSE(kitchenField->GetPers());
  EXPECT_EQ(kitchenField->GetStandings().GetCount(), 0);
  ASSERT_TRUE(LoadKitchen("stage1_1"));
  kitchenField->Shutdown();
  // Shutdown drops the tips strategy that the load set.
  EXPECT_FALSE(InGameTips.GetStrategy());
  // Nothing holds the field any more but the test.
  EXPECT_EQ(kitchenField->AddRef(), 2);
  // Release undoes the AddRef made for the count check.
  kitchenField->Release();
}

TEST_F(CGameFieldTest, TheNextNeededDeviceIsTheShownOneHoldingTheSelectedOrdersNextItem) {
  ASSERT_TRUE(LoadKitchen("stage1_1"));
  CReceptPanel& panel = *kitchenField->GetReceptPanel();
  const GF::THolder<CZacaz> order = panel.AddOrder(kitchenField->GetOrderRecords().front());
  ASSERT_TRUE(order);
  panel.SelectOrder(order);
  // 150 frames of 20 ms, 3 seconds in all, run the panel and the scene before the order's next
  // item is read.
  for (int frame = 0; frame < 150; ++frame) {
    panel.Update(20.0f);
    scene->Update(20.0f);
  }
  // The index of the order's next item, used to look up in the recipe the device it needs.
  const int item = order->GetNextItem(false, false);
  ASSERT_GE(item, 0);
  const std::string& needed = order->GetRecipe()->Items[static_cast<std::size_t>(item)].ObjectName;
  EXPECT_FALSE(kitchenField->FindNextNeededObject(false)) << "every device is hidden";
  // Once every device is shown, the one found must be the device the recipe names.
  for (const auto& device : kitchenField->GetCookObjects()) device->SetShown(true);
  const GF::THolder<CCookObject> found = kitchenField->FindNextNeededObject(false);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetSlot().Name, needed);
}

}  // namespace

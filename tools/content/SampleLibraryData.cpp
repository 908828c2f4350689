/*
 * Builds the sample library and writes it out: two icon sheets, the kitchen devices with their
 * recipes, the ingredients, the dishes, the bonus items and the trophy room's objects, all
 * gathered into one LibraryData, serialized into a memory stream and written as
 * Binary/libdata.bin. Object fills a description's key, wide name and recipe items, and Device
 * adds the work flag and sound on top of that. Add files each description in lib.Objects under its
 * key, so a later description with the same key replaces an earlier one.
 */
#include "framework/core/CMemoryOutputStream.h"
#include "tools/content/SampleArt.h"
#include "tools/content/SampleContent.h"
#include "tools/content/SampleHelpers.h"
#include "tools/content/SampleTrophyRoom.h"
#include "tools/content/SampleUnlockScreens.h"

namespace {

ObjectDescription Object(const std::string& key, const std::wstring& wideName,
                         std::vector<RecipeItem> items) {
  ObjectDescription o;
  o.Key = key;
  o.WideName = wideName;
  o.Items = std::move(items);
  return o;
}

ObjectDescription Device(const std::string& key, const std::wstring& wideName,
                         const std::string& workSound, std::vector<RecipeItem> items) {
  // Only WorkFlag and WorkSound differ from a plain Object; every field not set here keeps
  // ObjectDescription's default.
  ObjectDescription o = Object(key, wideName, std::move(items));
  o.WorkFlag = 1;
  o.WorkSound = workSound;
  return o;
}

void Add(LibraryData& lib, ObjectDescription object) {
  // The key is copied first because the next line moves the description into the map; operator[]
  // creates the entry or overwrites one with the same key.
  std::string key = object.Key;
  lib.Objects[key] = std::move(object);
}

// The icon sheets, named as their animations in module "Devices" (the art's icon sheets).
void AddIcons(LibraryData& lib) {
  for (const IconRecord& icon : {IconRecord{"icons_ingredients", 256, 64, 32, 32},
                                 IconRecord{"icons_dishes", 256, 128, 64, 64}})
    lib.Icons[icon.Name] = icon;
}

// The mixer is hit only on its drawing: the art's idle frame, standing on its hot spot.
HitMask MixerMask() {
  const ArtSheet& sheet = *FindArtSheet("mixer");
  const std::vector<std::uint32_t> pixels = DrawArtSheet(sheet);
  HitMask mask;
  // The mask covers one cell, the sheet's first, at its top left: x and y stay below the cell's
  // size, while sheet.width is the row stride of the whole drawn sheet.
  mask.Width = sheet.cellWidth;
  mask.Height = sheet.cellHeight;
  // hotX and hotY are ten-thousandths of the cell, and the negative origin puts the hot spot at
  // the mask's (0, 0): a cell 96 wide with hotX 5000 gives OriginX -96 * 5000 / 10000 = -48.
  mask.OriginX = -sheet.cellWidth * sheet.hotX / 10000;
  mask.OriginY = -sheet.cellHeight * sheet.hotY / 10000;
  // With no pixels drawn, the mask keeps its size and origin but has no bytes.
  if (pixels.empty()) return mask;
  for (int y = 0; y < mask.Height; ++y)
    for (int x = 0; x < mask.Width; ++x)
      mask.Bytes.push_back(pixels[static_cast<std::size_t>(y * sheet.width + x)] >> 24 < 128);
  return mask;
}

void AddDevices(LibraryData& lib) {
  ObjectDescription mixer =
      Device("Devices.mixer", L"Mixer", "mixer_work", {{L"Batter", 2000, "Dishes.batter"}});
  // Only this mixer gets a mask; the upgraded mixer below keeps the default.
  mixer.UsesHitMask = true;
  mixer.Mask = MixerMask();
  Add(lib, mixer);
  // The stage upgrade's mixer, which works faster.
  Add(lib,
      Device("Devices.UPG_mixer", L"Mixer", "mixer_work", {{L"Batter", 2000, "Dishes.batter"}}));
  // A stove whose flames light the kitchen while it works, and which closes when done.
  Add(lib, Device("Devices.electric_stove_4", L"Big stove", "stove_work",
                  {{L"Omelette", 3500, "Dishes.omelette"}}));
  Add(lib, Device("Devices.griddle", L"Griddle", "griddle_work",
                  {{L"Pancakes", 3000, "Dishes.pancakes"}}));
  Add(lib,
      Device("Devices.stove", L"Stove", "stove_work", {{L"Omelette", 3500, "Dishes.omelette"}}));
  Add(lib, Device("Devices.saucepan", L"Saucepan", "stove_work",
                  {{L"Tomato soup", 4000, "Dishes.tomato_soup"}}));
  Add(lib, Device("Devices.microwave", L"Microwave", "mixer_work",
                  {{L"Cheese toast", 2500, "Dishes.cheese_toast"},
                   {L"Chocolate cake", 4500, "Dishes.chocolate_cake"}}));
}

void AddIngredients(LibraryData& lib) {
  const struct {
    const char* key;
    const wchar_t* name;
  } ingredients[] = {{"Ingredients.eggs", L"Eggs"},
                     {"Ingredients.flour", L"Flour"},
                     {"Ingredients.milk", L"Milk"},
                     {"Ingredients.berries", L"Berries"},
                     {"Ingredients.maple_syrup", L"Maple syrup"},
                     {"Ingredients.tomato", L"Tomato"},
                     {"Ingredients.bread", L"Bread"},
                     {"Ingredients.cheese", L"Cheese"},
                     {"Ingredients.chocolate", L"Chocolate"},
                     {"Ingredients.sugar", L"Sugar"}};
  // Each ingredient carries one item that points back at itself: its own name, 0 and its own key.
  for (const auto& i : ingredients) Add(lib, Object(i.key, i.name, {{i.name, 0, i.key}}));
}

void AddDishes(LibraryData& lib) {
  // Dishes carry no items; the devices' recipes name them by these keys, such as Dishes.batter for
  // the mixer.
  Add(lib, Object("Dishes.batter", L"Batter", {}));
  Add(lib, Object("Dishes.pancakes", L"Pancakes", {}));
  Add(lib, Object("Dishes.omelette", L"Omelette", {}));
  Add(lib, Object("Dishes.berry_pancakes", L"Berry pancakes", {}));
  Add(lib, Object("Dishes.syrup_pancakes", L"Syrup pancakes", {}));
  Add(lib, Object("Dishes.tomato_soup", L"Tomato soup", {}));
  Add(lib, Object("Dishes.cheese_toast", L"Cheese toast", {}));
  Add(lib, Object("Dishes.chocolate_cake", L"Chocolate cake", {}));
  Add(lib, Object("Dishes.tea_set", L"Tea set", {}));
}

// The things the bonus levels hide and the player finds or puts in place.
void AddBonusItems(LibraryData& lib) {
  const struct {
    const char* key;
    const wchar_t* name;
  } items[] = {{"Items.cup", L"Cup"},     {"Items.spoon", L"Spoon"}, {"Items.teapot", L"Teapot"},
               {"Items.apple", L"Apple"}, {"Items.vase", L"Vase"},   {"Items.book", L"Book"},
               {"Items.key", L"Key"}};
  for (const auto& i : items) Add(lib, Object(i.key, i.name, {}));
}

}  // namespace

LibraryData MakeSampleLibraryData() {
  // Later Add calls overwrite earlier ones with the same key, so the trophy room's objects, added
  // last, win any clash.
  LibraryData lib;
  AddIcons(lib);
  AddDevices(lib);
  AddIngredients(lib);
  AddDishes(lib);
  AddBonusItems(lib);
  AddTrophyRoomObjects(lib);
  return lib;
}

bool WriteSampleLibraryData(const std::filesystem::path& outDir) {
  GF::CMemoryOutputStream out;
  WriteLibraryData(out, MakeSampleLibraryData());
  return WriteContentFile(outDir, "Binary/libdata.bin", out.Bytes());
}

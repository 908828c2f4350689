#include "framework/core/CMemoryOutputStream.h"
#include "tools/content/SampleArt.h"
#include "tools/content/SampleContent.h"
#include "tools/content/SampleHelpers.h"
#include "tools/content/SampleStagePlan.h"
#include "tools/content/SampleTrophyRoom.h"
#include "tools/content/SampleUnlockScreens.h"

namespace {

// The outfits, one on each outfit level of the stage plan in play order, each an upgrade
// level whose name holds its effect; then the upgraded mixer, an item (its id is no upgrade
// level). The souvenirs come with the trophy room.
void AddUpgrades(LevelsData& d) {
  const char* const dresses[kSampleDressCount] = {
      "UPG_Bonus_Points",     "UPG_Makes_Ginger_faster",
      "UPG_Judge_pateince",   "UPG_Gives_possibility_to_earn_bonuses_7",
      "UPG_Bonus_Points_2",   "UPG_Makes_Ginger_faster_2",
      "UPG_Judge_pateince_2", "UPG_Gives_possibility_to_earn_bonuses_7_2",
      "UPG_Bonus_Points_3",   "UPG_Makes_Ginger_faster_3"};
  const std::vector<SampleLevel> levels = SampleAwardLevels(SampleAward::Outfit);
  for (std::int32_t id = 1; id <= kSampleDressCount; ++id) {
    const auto [stage, number] = levels.at(static_cast<std::size_t>(id - 1));
    const std::int32_t index = SampleLevelIndex(stage, number);
    d.UpgradeTable[index] = {number, stage, "dress_" + std::to_string(id),
                             id,     index, dresses[id - 1]};
  }
  const auto [stage, number] = SampleAwardLevels(SampleAward::Item).at(0);
  const std::int32_t mixer = SampleLevelIndex(stage, number);
  d.UpgradeTable[mixer] = {number, stage,      "Devices.mixer", kSampleDressCount + 1,
                           mixer,  "UPG_mixer"};
}

constexpr std::int32_t kPowerUpKinds = 6;

void AddBonuses(LevelsData& d) {
  const char* names[kPowerUpKinds] = {"bonus.time_freeze", "bonus.cook_time", "bonus.stop_timer",
                                      "bonus.quality",     "bonus.light",     "bonus.random"};
  for (std::int32_t kind = 0; kind < kPowerUpKinds; ++kind)
    d.BonusTable[kind] = {names[kind], std::string(names[kind]) + "_icon", 10000.0f, kind};
}

// A dish's method as the cook book and the recipe's record give it, four lines.
struct DishMethod {
  const char* dish;
  const wchar_t* method;
};
constexpr DishMethod kDishMethods[] = {
    {"Dishes.batter",
     L"Whisk eggs and flour.\\nMix until smooth.\\nLet it rest a while.\\nKeep it cool."},
    {"Dishes.pancakes",
     L"Mix the batter with milk.\\nHeat the griddle.\\nFry both sides.\\nServe at once."},
    {"Dishes.syrup_pancakes",
     L"Fry golden pancakes.\\nStack them high.\\nPour the maple syrup.\\nServe them warm."},
    {"Dishes.omelette",
     L"Beat eggs with milk.\\nPour into the pan.\\nCook it gently.\\nFold and serve."},
    {"Dishes.berry_pancakes",
     L"Make the pancakes.\\nScatter the berries.\\nFry a moment more.\\nServe them warm."},
    {"Dishes.tomato_soup",
     L"Chop ripe tomatoes.\\nAdd a splash of milk.\\nBoil it in the pan.\\nServe it steaming."},
    {"Dishes.cheese_toast",
     L"Slice the bread.\\nLay the cheese on top.\\nToast until it melts.\\nServe it crisp."},
    {"Dishes.chocolate_cake",
     L"Mix eggs, flour, sugar\\nand melted chocolate.\\nBake it till it rises.\\nLet it cool, then "
     L"slice."},
    {"Dishes.tea_set", L"A cup, a spoon\\nand the teapot."},
};

std::wstring SampleRecipeMethod(const std::string& dish) {
  for (const DishMethod& m : kDishMethods)
    if (dish == m.dish) return m.method;
  return L"";
}

// The order bubble's name: the bubble leaves room for about nine letters a line, so a longer
// name of two words takes a line each.
std::wstring BubbleName(const std::wstring& name) {
  constexpr std::size_t kLineLetters = 9;
  const std::size_t space = name.find(L' ');
  return name.size() <= kLineLetters || space == std::wstring::npos
             ? name
             : name.substr(0, space) + L"\\n" + name.substr(space + 1);
}

RecipeRecord Recipe(const std::string& key, const std::wstring& name, std::int32_t payment,
                    std::vector<RecipeItem> items) {
  RecipeRecord r;
  r.DisplayName = BubbleName(name);
  r.PictureName = key;
  r.Text = SampleRecipeMethod(key);
  r.NameText = name;
  r.Payment = payment;
  r.RecipeKey = key;
  r.Items = std::move(items);
  return r;
}

// One recipe for every dish of the catalogue.
void AddRecipes(LevelsData& d) {
  const RecipeItem eggs{L"Eggs", 0, "Ingredients.eggs"}, flour{L"Flour", 0, "Ingredients.flour"},
      milk{L"Milk", 0, "Ingredients.milk"}, berries{L"Berries", 0, "Ingredients.berries"},
      syrup{L"Syrup", 0, "Ingredients.maple_syrup"}, tomato{L"Tomato", 0, "Ingredients.tomato"},
      bread{L"Bread", 0, "Ingredients.bread"}, cheese{L"Cheese", 0, "Ingredients.cheese"},
      sugar{L"Sugar", 0, "Ingredients.sugar"}, chocolate{L"Chocolate", 0, "Ingredients.chocolate"},
      mix{L"Mix", 2000, "Devices.mixer"}, fry{L"Fry", 3000, "Devices.griddle"},
      cook{L"Cook", 3500, "Devices.stove"}, boil{L"Boil", 4000, "Devices.saucepan"},
      toast{L"Toast", 2500, "Devices.microwave"}, bake{L"Bake", 4500, "Devices.microwave"};
  for (RecipeRecord r : {Recipe("Dishes.batter", L"Batter", 10, {eggs, flour, mix}),
                         Recipe("Dishes.pancakes", L"Pancakes", 20, {eggs, flour, milk, mix, fry}),
                         Recipe("Dishes.syrup_pancakes", L"Syrup pancakes", 25,
                                {eggs, flour, milk, mix, fry, syrup}),
                         Recipe("Dishes.omelette", L"Omelette", 15, {eggs, milk, cook}),
                         Recipe("Dishes.berry_pancakes", L"Berry pancakes", 30,
                                {eggs, flour, milk, mix, fry, berries}),
                         Recipe("Dishes.tomato_soup", L"Tomato soup", 30, {tomato, milk, boil}),
                         Recipe("Dishes.cheese_toast", L"Cheese toast", 25, {bread, cheese, toast}),
                         Recipe("Dishes.chocolate_cake", L"Chocolate cake", 45,
                                {eggs, flour, sugar, chocolate, mix, bake})})
    d.RecipeTable[r.RecipeKey] = r;
  // The hidden-object order: three things fetched in any order, served on the teapot's
  // picture.
  RecipeRecord tea = Recipe(
      "Dishes.tea_set", L"Tea set", 10,
      {{L"Cup", 0, "Items.cup"}, {L"Spoon", 0, "Items.spoon"}, {L"Teapot", 0, "Items.teapot"}});
  tea.PictureName = "Items.teapot";
  d.RecipeTable[tea.RecipeKey] = tea;
}

// The competitor each stage's end drops, stages 1 to 6: the one whose points rank last, whom
// the next stage no longer has. Competitor 7 packs up after stage 4, as the drop-out screen
// shows on entering stage 5; the last stage is the final against competitor 0, which ends
// with a comic.
constexpr std::int32_t kLeaving[] = {1, 2, 3, 7, 4, 5};

std::int32_t StageRival(std::int32_t stage) {
  return stage < kSampleLastStage ? kLeaving[stage - 1] : 0;
}

void AddStages(LevelsData& d) {
  for (std::int32_t n = 1; n <= kSampleLastStage; ++n) {
    const std::string key = SampleStageKey(n);
    d.StageTable[key] = {StageRival(n), SampleStageLevelCount(n), n, key};
  }
  for (const char* type : {"bonus_diference", "bonus_ispy", "bonus_ispy_dark", "bonus_place_in"})
    d.StageTable[type] = {0, 1, 0, type};
}

DeviceSlot Slot(const std::string& name, float x, float y, std::int32_t layer, float scale = 1.0f) {
  DeviceSlot s;
  s.Name = name;
  s.Scale = {scale, scale};
  s.Opacity = 1.0f;
  s.Layer = layer;
  s.Position = {x, y};
  return s;
}

LevelOrderRecord Order(const std::string& recipe, std::int32_t figure) {
  return {0.0f, figure, 40, 0, recipe, 30};
}

// The counter's devices and stands, drawn at 0.8, with their feet on the counter's top.
DeviceSlot OnCounter(const std::string& name, float x) {
  return Slot(name, x, 230.0f, 300, 0.8f);
}

// The table's four floor cells, from column `a` in the middle rows: blocked or free. The
// kitchen's scene draws its table over columns 7 and 8 (KitchenPlaces).
void BlockTable(LevelDescription& l, int a, bool blocked) {
  for (int column : {a, a + 1})
    for (int b : {7, 8}) l.Obstacles[static_cast<std::size_t>(column * 16 + b)] = blocked;
}

// A kitchen of the 800 x 600 screen: the floor a trapezoid below the counter, the counter
// along its back row blocked, a table in the middle. The orders queue right of x 640, and
// the open order's card hangs left of its bubble from x 486, as low as the open bubble
// stands (its Serve button down to y 596 from the fourth slot): the counter's devices, the
// plate and its serve button (to x 486) and the floor's things (AddOnFloor) stay left of
// it; each device has a floor cell in front of it where the cook works.
LevelDescription Kitchen(const std::string& key, std::int32_t index, std::int32_t number) {
  LevelDescription l;
  l.LevelIndex = index;
  l.LevelNumber = number;
  l.SceneAnimationName = "levels.kitchen_1";
  l.StageKey = "stage1";
  l.LevelKey = key;
  l.LevelTime = 180000.0f;
  l.ServingCell = {8, 14};
  l.Obstacles.assign(LevelDescription::ObstacleCount, false);
  // Cell (a, b) at a x 16 + b, a across and b in depth: b = 0 is the back row.
  for (int a = 0; a < LevelDescription::GridSize; ++a)
    l.Obstacles[static_cast<std::size_t>(a * 16)] = true;  // the counters
  BlockTable(l, 7, true);
  l.FloorPoints = {{120.0f, 260.0f}, {600.0f, 260.0f}, {40.0f, 560.0f}, {650.0f, 560.0f}};
  l.DeviceSlots = {OnCounter("Devices.mixer", 222.0f), OnCounter("Ingredients.eggs", 292.0f),
                   OnCounter("Ingredients.flour", 344.0f)};
  return l;
}

LevelDescription BonusLevel(const std::string& key, const std::string& type, std::int32_t index) {
  LevelDescription l;
  l.LevelIndex = index;
  l.BonusLevel = true;
  l.LevelNumber = 1;
  l.SceneAnimationName = "levels." + type;
  l.StageKey = type;
  l.HintText = L"Find the items!";
  l.LevelKey = key;
  l.LevelTime = 60000.0f;
  l.DeviceSlots = {Slot("Items.cup", 200.0f, 300.0f, 400), Slot("Items.spoon", 420.0f, 360.0f, 400),
                   Slot("Items.teapot", 600.0f, 250.0f, 400)};
  return l;
}

// Spot the difference: cup and teapot stand in both pictures, the spoon only left, the apple
// only right, and the vase (left) and the book (right) swapped.
LevelDescription DiferenceLevel() {
  LevelDescription l = BonusLevel("bonus_diference_1", "bonus_diference", 101);
  l.HintText = L"Find the 4 differences!";
  l.DeviceSlots = {
      Slot("Items.cup", 100.0f, 250.0f, 400),    Slot("Items.cup", 500.0f, 250.0f, 400),
      Slot("Items.teapot", 300.0f, 450.0f, 400), Slot("Items.teapot", 700.0f, 450.0f, 400),
      Slot("Items.spoon", 200.0f, 150.0f, 400),  Slot("Items.apple", 580.0f, 350.0f, 400),
      Slot("Items.vase", 260.0f, 330.0f, 400),   Slot("Items.book", 660.0f, 330.0f, 400)};
  return l;
}

// Place in: each thing stands in the left picture and goes to the same spot in the right.
LevelDescription PlaceInLevel() {
  LevelDescription l = BonusLevel("bonus_place_in_1", "bonus_place_in", 104);
  l.HintText = L"Put each thing where\\nit stands on the left";
  l.LevelTime = 90000.0f;
  l.DeviceSlots = {
      Slot("Items.cup", 100.0f, 200.0f, 400),    Slot("Items.spoon", 180.0f, 300.0f, 400),
      Slot("Items.teapot", 300.0f, 220.0f, 400), Slot("Items.apple", 90.0f, 380.0f, 400),
      Slot("Items.vase", 250.0f, 400.0f, 400),   Slot("Items.book", 330.0f, 320.0f, 400)};
  return l;
}

// A hidden-object level: the room stands on the kitchen's floor, grid and serving cell, on
// which its field runs; its table stands right of the middle, where the cook, who starts
// in the middle, does not stand in it.
LevelDescription ISpyLevel(const std::string& key, const std::string& type, std::int32_t index) {
  LevelDescription l = Kitchen(key, index, 1);
  BlockTable(l, 7, false);
  BlockTable(l, 11, true);
  l.BonusLevel = true;
  l.SceneAnimationName = "levels." + type;
  l.StageKey = type;
  l.LevelTime = 90000.0f;
  return l;
}

// The list search: the cup, the spoon and the apple listed right of x 650; two cups (among
// the jars on the bookshelf and on the blue stool), a spoon by the crock of ladles and an
// apple in the fern, among a teapot, a book and a vase that are not sought. Nothing is
// served: its room keeps the plate below the screen.
LevelDescription ISpyListLevel() {
  LevelDescription l = ISpyLevel("bonus_ispy_1", "bonus_ispy", 102);
  l.SceneAnimationName = "levels.bonus_ispy_list";
  l.HintText = L"Find every cup, spoon\\nand apple in the room";
  l.DeviceSlots = {Slot("Items.cup", 700.0f, 100.0f, 400),
                   Slot("Items.spoon", 700.0f, 200.0f, 400),
                   Slot("Items.apple", 700.0f, 300.0f, 400),
                   Slot("Items.cup", 86.0f, 134.0f, 400, 0.55f),
                   Slot("Items.cup", 232.0f, 456.0f, 400, 0.55f),
                   Slot("Items.spoon", 232.0f, 194.0f, 400, 0.6f),
                   Slot("Items.apple", 606.0f, 168.0f, 400, 0.5f),
                   Slot("Items.teapot", 490.0f, 374.0f, 400, 0.7f),
                   Slot("Items.book", 150.0f, 300.0f, 400, 0.7f),
                   Slot("Items.vase", 300.0f, 189.0f, 400, 0.7f)};
  return l;
}

// The dark room: one key listed, three hidden (on the bookshelf's books, on the rug, behind
// the fruit bowl), and a cup and a book not sought.
LevelDescription ISpyDarkLevel() {
  LevelDescription l = ISpyLevel("bonus_ispy_dark_1", "bonus_ispy_dark", 103);
  l.HintText = L"Find the three keys\\nin the dark";
  l.DeviceSlots = {
      Slot("Items.key", 700.0f, 300.0f, 400),       Slot("Items.key", 88.0f, 190.0f, 400, 0.5f),
      Slot("Items.key", 500.0f, 470.0f, 400, 0.5f), Slot("Items.key", 596.0f, 208.0f, 400, 0.45f),
      Slot("Items.cup", 86.0f, 134.0f, 400, 0.55f), Slot("Items.book", 150.0f, 300.0f, 400, 0.7f)};
  return l;
}

// The order search: a customer wants the tea set, whose three things stand on the floor.
LevelDescription ISpyOrderLevel() {
  LevelDescription l = ISpyLevel("bonus_ispy_2", "bonus_ispy", 105);
  l.HintText = L"Gather the tea set\\nfor the customer";
  l.LevelTime = 60000.0f;
  l.Orders = {{0.0f, 1, 90, 0, "Dishes.tea_set", 90}};
  l.DeviceSlots = {Slot("Items.cup", 180.0f, 330.0f, 400, 0.7f),
                   Slot("Items.spoon", 400.0f, 300.0f, 400, 0.7f),
                   Slot("Items.teapot", 260.0f, 500.0f, 400, 0.7f)};
  return l;
}

// The griddle, smaller, and the milk share the counter's left end with the bell.
void AddGriddleAndMilk(LevelDescription& l) {
  DeviceSlot griddle = OnCounter("Devices.griddle", 164.0f);
  griddle.Scale = {0.6f, 0.6f};
  l.DeviceSlots.push_back(griddle);
  l.DeviceSlots.push_back(OnCounter("Ingredients.milk", 120.0f));
}

// The dishes a stage's customers order: each stage brings its own dish and drops an old one,
// the last stage serves five.
std::vector<std::string> StageMenu(std::int32_t stage) {
  static const std::vector<std::string> menus[kSampleLastStage] = {
      {"Dishes.batter", "Dishes.pancakes", "Dishes.syrup_pancakes"},
      {"Dishes.batter", "Dishes.pancakes", "Dishes.syrup_pancakes"},
      {"Dishes.pancakes", "Dishes.syrup_pancakes", "Dishes.omelette"},
      {"Dishes.pancakes", "Dishes.omelette", "Dishes.berry_pancakes"},
      {"Dishes.omelette", "Dishes.berry_pancakes", "Dishes.tomato_soup"},
      {"Dishes.syrup_pancakes", "Dishes.tomato_soup", "Dishes.cheese_toast"},
      {"Dishes.omelette", "Dishes.berry_pancakes", "Dishes.tomato_soup", "Dishes.cheese_toast",
       "Dishes.chocolate_cake"},
  };
  return menus[stage - 1];
}

// What a stage's first kitchen level brings in (stage 1's levels bring theirs themselves).
std::vector<std::string> StageNewIngredients(std::int32_t stage) {
  switch (stage) {
    case 4:
      return {"Ingredients.berries"};
    case 5:
      return {"Ingredients.tomato"};
    case 6:
      return {"Ingredients.bread", "Ingredients.cheese"};
    case kSampleLastStage:
      return {"Ingredients.chocolate", "Ingredients.sugar"};
    default:
      return {};
  }
}

// The customers of a level from stage 2 on: more every stage and every level, less patient
// every stage; the first orders take the menu's dishes in turn, so each is served.
std::vector<LevelOrderRecord> StageOrders(std::int32_t stage, std::int32_t number) {
  const std::vector<std::string> menu = StageMenu(stage);
  const std::int32_t count = stage + number + 2;
  std::vector<LevelOrderRecord> orders;
  for (std::int32_t i = 0; i < count; ++i)
    orders.push_back({0.0f, i % 4 + 1, 44 - 3 * stage, 0,
                      menu[static_cast<std::size_t>(i) % menu.size()], 33 - 2 * stage});
  return orders;
}

// The rivals still in the tournament (stage 1's second kitchen meets them all): competitor 0,
// then those who leave at later stages' ends, then the one who leaves at this stage's end,
// with the smallest share in every kitchen of the stage. Their targets are shares of what
// every order served at once would pay, the leader's share rising gently with the stage and
// the others' falling behind it, so that a fair cook takes the places the stage asks for.
std::vector<LevelRival> StageRivals(const LevelsData& d, std::int32_t stage,
                                    const std::vector<LevelOrderRecord>& orders) {
  // A customer served at once adds up to 10 points to the recipe's payment.
  float best = 0.0f;
  for (const LevelOrderRecord& order : orders)
    if (order.IsCustomer())
      best += static_cast<float>(d.RecipeTable.at(order.RecipeKey).Payment + 10);
  std::vector<std::int32_t> ids = {0};
  for (std::int32_t later = stage + 1; later < kSampleLastStage; ++later)
    ids.push_back(StageRival(later));
  if (stage < kSampleLastStage) ids.push_back(StageRival(stage));
  std::vector<LevelRival> rivals;
  float share = 0.4f + 0.03f * static_cast<float>(stage);
  for (std::int32_t id : ids) {
    rivals.push_back({static_cast<std::int32_t>(best * share), id});
    share -= 0.07f;
  }
  return rivals;
}

// A device standing on the floor at cells a and a + 1 of the rows b and b + 1, which it
// blocks; the floor's trapezoid runs from x 120 to 600 at y 260 to x 40 to 650 at y 560, in
// 16 rows, and a device's feet stand 0.8 of a row below its second row.
void AddOnFloor(LevelDescription& l, const std::string& name, int a, int b, float scale) {
  const float y = 260.0f + 18.75f * (static_cast<float>(b) + 1.8f);
  const float depth = (y - 260.0f) / 300.0f;
  const float left = 120.0f - 80.0f * depth, cell = (480.0f + 130.0f * depth) / 16.0f;
  l.DeviceSlots.push_back(Slot(name, left + cell * static_cast<float>(a + 1), y, 300, scale));
  for (int across : {a, a + 1})
    for (int row : {b, b + 1}) l.Obstacles[static_cast<std::size_t>(across * 16 + row)] = true;
}

// Where each thing off the counter stands, when a stage's menu needs it: a back row left and
// right of the way up past the cook's table, and a front row with the way to the serving cell
// free between its halves; all left of x 486, where an open order's card may hang at any
// height. The cook starts in front of the table and her figure rises over the back row's
// middle: the saucepan stands further back, right of her, where she works it from the
// table's right.
struct FloorPlace {
  const char* name;
  int a, b;
  float scale;
};
constexpr FloorPlace kFloorPlaces[] = {
    {"Ingredients.maple_syrup", 0, 7, 0.8f}, {"Devices.stove", 2, 7, 0.7f},
    {"Ingredients.berries", 4, 7, 0.8f},     {"Devices.saucepan", 9, 4, 0.7f},
    {"Devices.microwave", 10, 7, 0.6f},      {"Ingredients.bread", 0, 11, 0.8f},
    {"Ingredients.cheese", 2, 11, 0.8f},     {"Ingredients.tomato", 4, 11, 0.8f},
    {"Ingredients.chocolate", 8, 11, 0.8f},  {"Ingredients.sugar", 10, 11, 0.8f},
};

bool MenuNeeds(const LevelsData& d, const std::vector<std::string>& menu, const char* name) {
  for (const std::string& dish : menu)
    for (const RecipeItem& item : d.RecipeTable.at(dish).Items)
      if (item.ObjectName == name) return true;
  return false;
}

// A kitchen level of the stages after stage 1's first two, on stage 1's second kitchen, with
// what else the menu (the stage's by default) needs on the floor.
LevelDescription StageLevel(const LevelsData& d, std::int32_t stage, std::int32_t number,
                            const std::vector<std::string>& menu) {
  LevelDescription l =
      Kitchen(SampleLevelKey(stage, number), SampleLevelIndex(stage, number), number);
  l.StageKey = SampleStageKey(stage);
  AddGriddleAndMilk(l);
  for (const FloorPlace& place : kFloorPlaces)
    if (MenuNeeds(d, menu, place.name)) AddOnFloor(l, place.name, place.a, place.b, place.scale);
  if (number == 1) l.NewIngredients = StageNewIngredients(stage);
  if (stage == 1) l.NewIngredients = {"Ingredients.maple_syrup"};  // its closing kitchen
  l.Orders = StageOrders(stage, number);
  l.Rivals = StageRivals(d, stage, l.Orders);
  return l;
}

LevelDescription StageLevel(const LevelsData& d, std::int32_t stage, std::int32_t number) {
  return StageLevel(d, stage, number, StageMenu(stage));
}

// The final: the player's special orders (101) against competitor 0's, which cook themselves
// a step every 4 to 6 s, in the last stage's kitchen. Only what its three dishes need stands
// on the floor: the rival's open card hangs over the floor's right half.
LevelDescription FinalDuel(const LevelsData& d) {
  LevelDescription l = StageLevel(d, kSampleLastStage, kSampleFinalLevel,
                                  {"Dishes.pancakes", "Dishes.batter", "Dishes.omelette"});
  l.Rivals.clear();
  l.Orders = {{0.0f, 1, 0, 101, "Dishes.pancakes", 0}, {4.0f, 2, 0, 102, "Dishes.pancakes", 0},
              {0.0f, 1, 0, 101, "Dishes.batter", 0},   {4.0f, 2, 0, 102, "Dishes.batter", 0},
              {0.0f, 1, 0, 101, "Dishes.omelette", 0}, {5.0f, 2, 0, 102, "Dishes.omelette", 0}};
  return l;
}

// The map's bonus levels of the developer keys beyond the first of each kind: the same rooms
// with other things in other places, and less time.
LevelDescription BonusVariant(const LevelsData& d, const char* key, const char* from,
                              std::int32_t index, float seconds, std::vector<DeviceSlot> slots) {
  LevelDescription l = d.LevelTable.at(from);
  l.LevelKey = key;
  l.LevelIndex = index;
  l.LevelTime = seconds * 1000.0f;
  l.DeviceSlots = std::move(slots);
  return l;
}

// Spot the difference, each thing standing on the board (y 170), the shelf (y 272), the
// window sill (y 168), the table (y 362) or the stool (y 474): the books on the board and
// the spoons on the table in both pictures, the key only left, the cup only right, and the
// apple (left) and the vase (right) swapped on the table; then the teapots on the board and
// the apples on the table in both, the vase only left, the key only right, the book and the
// cup swapped on the stool.
void AddDiferenceVariants(LevelsData& d) {
  for (const LevelDescription& l :
       {BonusVariant(
            d, "bonus_diference_2", "bonus_diference_1", 111, 50.0f,
            {Slot("Items.book", 205.0f, 152.0f, 400), Slot("Items.book", 605.0f, 152.0f, 400),
             Slot("Items.spoon", 300.0f, 340.0f, 400), Slot("Items.spoon", 700.0f, 340.0f, 400),
             Slot("Items.key", 105.0f, 262.0f, 400), Slot("Items.cup", 472.0f, 146.0f, 400),
             Slot("Items.apple", 220.0f, 340.0f, 400), Slot("Items.vase", 620.0f, 338.0f, 400)}),
        BonusVariant(
            d, "bonus_diference_3", "bonus_diference_1", 112, 40.0f,
            {Slot("Items.teapot", 205.0f, 148.0f, 400), Slot("Items.teapot", 605.0f, 148.0f, 400),
             Slot("Items.apple", 320.0f, 340.0f, 400), Slot("Items.apple", 720.0f, 340.0f, 400),
             Slot("Items.vase", 105.0f, 248.0f, 400), Slot("Items.key", 472.0f, 158.0f, 400),
             Slot("Items.book", 300.0f, 456.0f, 400), Slot("Items.cup", 700.0f, 452.0f, 400)})})
    d.LevelTable[l.LevelKey] = l;
}

// Place in: the same six things, each standing where another stood before; the spoon keeps
// the rail's hook, the one place that holds a thing hanging, and the others take turns on the
// shelves, the ledge, the crate and the table.
void AddPlaceInVariants(LevelsData& d) {
  const LevelDescription& first = d.LevelTable.at("bonus_place_in_1");
  const struct {
    const char* key;
    std::int32_t index;
    float seconds;
    std::size_t shift;
  } variants[] = {{"bonus_place_in_2", 106, 80.0f, 2}, {"bonus_place_in_3", 107, 70.0f, 4}};
  std::vector<std::size_t> standing;
  for (std::size_t i = 0; i < first.DeviceSlots.size(); ++i)
    if (first.DeviceSlots[i].Name != "Items.spoon") standing.push_back(i);
  for (const auto& v : variants) {
    std::vector<DeviceSlot> slots = first.DeviceSlots;
    for (std::size_t j = 0; j < standing.size(); ++j)
      slots[standing[j]].Position =
          first.DeviceSlots[standing[(j + v.shift) % standing.size()]].Position;
    const LevelDescription l =
        BonusVariant(d, v.key, "bonus_place_in_1", v.index, v.seconds, slots);
    d.LevelTable[l.LevelKey] = l;
  }
}

// The hidden objects: the list search asks for other things in the room's hiding places
// (the jars, the stool, the crock, the fern), and the order search's tea set stands elsewhere.
void AddISpyVariants(LevelsData& d) {
  const auto hidden = [](const char* first, const char* second, const char* third) {
    return std::vector<DeviceSlot>{Slot(first, 700.0f, 100.0f, 400),
                                   Slot(second, 700.0f, 200.0f, 400),
                                   Slot(third, 700.0f, 300.0f, 400),
                                   Slot(first, 86.0f, 134.0f, 400, 0.55f),
                                   Slot(first, 232.0f, 456.0f, 400, 0.55f),
                                   Slot(second, 232.0f, 194.0f, 400, 0.6f),
                                   Slot(third, 606.0f, 168.0f, 400, 0.5f),
                                   Slot("Items.teapot", 490.0f, 374.0f, 400, 0.7f),
                                   Slot("Items.cup", 150.0f, 300.0f, 400, 0.7f),
                                   Slot("Items.spoon", 300.0f, 189.0f, 400, 0.7f)};
  };
  LevelDescription three = BonusVariant(d, "bonus_ispy_3", "bonus_ispy_1", 108, 80.0f,
                                        hidden("Items.key", "Items.book", "Items.vase"));
  three.HintText = L"Find every key, book\\nand vase in the room";
  LevelDescription five = BonusVariant(d, "bonus_ispy_5", "bonus_ispy_1", 110, 70.0f,
                                       hidden("Items.apple", "Items.key", "Items.book"));
  five.HintText = L"Find every apple, key\\nand book in the room";
  const LevelDescription four = BonusVariant(
      d, "bonus_ispy_4", "bonus_ispy_2", 109, 50.0f,
      {Slot("Items.cup", 520.0f, 480.0f, 400, 0.7f), Slot("Items.spoon", 150.0f, 420.0f, 400, 0.7f),
       Slot("Items.teapot", 420.0f, 330.0f, 400, 0.7f)});
  for (const LevelDescription& l : {three, four, five}) d.LevelTable[l.LevelKey] = l;
}

void AddBonusVariants(LevelsData& d) {
  AddDiferenceVariants(d);
  AddPlaceInVariants(d);
  AddISpyVariants(d);
}

// A stage's bonus slot plays its bonus level's field and room under the stage's key.
LevelDescription StageBonus(const LevelsData& d, std::int32_t stage, std::int32_t number) {
  LevelDescription l = d.LevelTable.at(SampleStageBonusSource(stage, number));
  l.LevelKey = SampleLevelKey(stage, number);
  l.LevelIndex = SampleLevelIndex(stage, number);
  l.LevelNumber = number;
  return l;
}

LevelDescription PlannedLevel(const LevelsData& d, std::int32_t stage, std::int32_t number) {
  switch (SampleStageLevelKind(stage, number)) {
    case SampleLevelKind::Bonus:
      return StageBonus(d, stage, number);
    case SampleLevelKind::Duel:
      return FinalDuel(d);
    case SampleLevelKind::Kitchen:
      break;
  }
  return StageLevel(d, stage, number);
}

// The power-ups a kitchen's customers bring, one customer at a time: every kind in turn. A
// customer's power-up stays until they have waited 4/5 of their open patience, so a cook who
// serves them in good time takes it.
std::vector<LevelBonusEntry> PowerUps(std::int32_t first,
                                      const std::vector<LevelOrderRecord>& orders) {
  const float stays = 0.8f * static_cast<float>(orders.front().PatienceOpen);
  std::vector<LevelBonusEntry> entries;
  for (std::int32_t k = 0; k < kPowerUpKinds; ++k)
    entries.push_back({(first + k) % kPowerUpKinds, stays});
  return entries;
}

// Power-ups in every kitchen from stage 1's second on (the first teaches without them), each
// kitchen's first two kinds the two after the kitchen before's, as a cook meets about two.
void AddPowerUps(LevelsData& d) {
  std::int32_t first = 0;
  for (std::int32_t stage = 1; stage <= kSampleLastStage; ++stage)
    for (std::int32_t number = stage == 1 ? 2 : 1; number <= SampleStageLevelCount(stage);
         ++number) {
      if (SampleStageLevelKind(stage, number) != SampleLevelKind::Kitchen) continue;
      LevelDescription& level = d.LevelTable.at(SampleLevelKey(stage, number));
      level.BonusEntries = PowerUps(first, level.Orders);
      first += 2;
    }
}

void AddLevels(LevelsData& d) {
  LevelDescription first = Kitchen("stage1_1", SampleLevelIndex(1, 1), 1);
  first.NewIngredients = {"Ingredients.eggs", "Ingredients.flour"};
  first.Orders = {Order("Dishes.batter", 1), Order("Dishes.batter", 2), Order("Dishes.batter", 3)};
  first.LevelTime = 60000.0f;
  // Three rivals low enough for two or three served orders to win, and to beat a cook who
  // only stands there.
  first.Rivals = {{30, 2}, {24, 3}, {18, 4}};

  LevelDescription second = Kitchen("stage1_2", SampleLevelIndex(1, 2), 2);
  second.NewIngredients = {"Ingredients.milk"};
  AddGriddleAndMilk(second);
  // Type 1 marks a position, type 2 shuffles the orders after it; type 100 is a bonus order.
  second.Orders = {Order("Dishes.batter", 1),
                   {0.0f, 0, 0, 1, "", 0},
                   Order("Dishes.pancakes", 2),
                   Order("Dishes.batter", 3),
                   {0.0f, 0, 0, 2, "", 0},
                   Order("Dishes.pancakes", 4),
                   {0.0f, 0, 40, 100, "Dishes.pancakes", 30}};
  second.Rivals = StageRivals(d, 1, second.Orders);

  // A duel: the player's special orders (101) against the rival's, which cook themselves
  // a step every 4 to 6 s.
  LevelDescription duel = Kitchen("stage1_duel", 3, 3);
  duel.Orders = {{0.0f, 1, 0, 101, "Dishes.batter", 0},
                 {4.0f, 2, 0, 102, "Dishes.batter", 0},
                 {0.0f, 1, 0, 101, "Dishes.batter", 0},
                 {4.0f, 2, 0, 102, "Dishes.batter", 0}};

  for (LevelDescription l : {first, second, duel, DiferenceLevel(), ISpyListLevel(),
                             ISpyDarkLevel(), PlaceInLevel(), ISpyOrderLevel()})
    d.LevelTable[l.LevelKey] = l;
  AddBonusVariants(d);
  // Every planned level but stage 1's first two, written above.
  for (std::int32_t stage = 1; stage <= kSampleLastStage; ++stage)
    for (std::int32_t number = stage == 1 ? 3 : 1; number <= SampleStageLevelCount(stage);
         ++number) {
      const LevelDescription l = PlannedLevel(d, stage, number);
      d.LevelTable[l.LevelKey] = l;
    }
  AddPowerUps(d);
}

// Page elements of the sample cook book, on pages of 320 x 480.
CookBookEntry InFlow(const char* name, std::wstring text, float height) {
  CookBookEntry e;
  e.Name = name;
  e.Text = std::move(text);
  e.InFlow = true;
  e.BasePosition = height;
  e.VerticalAlignment = 2;  // centred in its height
  e.LayoutMode = 2;         // centred across the page
  return e;
}

CookBookEntry Heading(std::wstring text) {
  return InFlow("cookingbook.heading", std::move(text), 56.0f);
}

// Lines of text from the left column, 28 pixels in.
CookBookEntry Text(std::wstring text, int lines) {
  CookBookEntry e = InFlow("cookingbook.text", std::move(text), 28.0f * lines);
  e.VerticalAlignment = 3;  // from the top of its height
  e.LayoutIndex = 2;        // the left column
  e.VerticalGap = 4.0f;     // a little space above
  return e;
}

CookBookEntry Divider() {
  return InFlow("cookingbook.divider", L"", 28.0f);
}

// The dish's picture, fitted into the frame's window, then the frame with the dish's name.
std::vector<CookBookEntry> Picture(const char* dish, std::wstring name) {
  CookBookEntry picture = InFlow(dish, L"", 72.0f);
  picture.NoAdvance = true;    // the frame below takes the same place
  picture.FitToHeight = true;  // fitted to the height
  picture.MaximumWidth = 124.0f;
  picture.VerticalGap = 20.0f;
  CookBookEntry frame = InFlow("cookingbook.frame", std::move(name), 140.0f);
  return {picture, frame};
}

CookBookGroup Entry(std::vector<CookBookEntry> elements, const char* key, bool recipe = false,
                    bool always = true, bool section = false) {
  return {recipe, always, section, std::move(elements), key};
}

// The next section starts on a new spread.
void CloseSection(std::vector<CookBookGroup>& book) {
  book.back().Entries.back().NewSpreadAfter = true;
}

// The next entry starts on a new page: a page shows only when its last entry does, so a
// locked entry keeps a page of its own.
void ClosePage(std::vector<CookBookGroup>& book) {
  book.back().Entries.back().PageBreakAfter = true;
}

// A stage's section of the book, on two spreads: its title and intro on the left, its dish on
// the right, the cook's notes on the next spread. A dish is found when the game announces it
// ("A new recipe!"), and its page shows from then on ("Recipe"); once the stage is won, the
// recipe itself takes the page's place, ready to print. A dish not found yet leaves its page
// empty. Arriving from the announcement, the book opens at the newest dish found when it
// stands on the right of a section's first spread, and at the stage's section otherwise; so
// each stage's dish stands there, and the game finds the dishes in the book's order: the
// batter in stage 1's first kitchen, the pancakes in its second (below), the syrup pancakes in
// its last, each later stage's dish in the stage's first kitchen.
struct BookSection {
  const wchar_t* title;
  const wchar_t* intro;
  int introLines;
  const char* dish;
  const wchar_t* notes;
};
constexpr BookSection kBookSections[kSampleLastStage] = {
    {L"Batters", L"Every pancake starts\\nwith a smooth batter.", 2, "Dishes.batter",
     L"Sift the flour first:\\nno lumps, no fuss,\\nno waiting customers."},
    {L"Griddle", L"Thin, golden and warm\\nfrom the griddle.", 2, "Dishes.syrup_pancakes",
     L"Turn a pancake once\\nits edges turn gold;\\nnever press it flat."},
    {L"Eggs", L"Quick dishes for a\\nbusy morning.", 2, "Dishes.omelette",
     L"A low heat keeps\\nthe omelette soft\\nand yellow."},
    {L"Sweet things", L"Fruit makes every\\nplate a treat.", 2, "Dishes.berry_pancakes",
     L"Fresh berries burst;\\nadd them just before\\nthe pancake turns."},
    {L"Soups", L"A warm bowl for\\ncold harbour nights.", 2, "Dishes.tomato_soup",
     L"Never let it boil\\nover: stir, taste,\\nand stir again."},
    {L"Toasts", L"Crisp bread and\\nmelting cheese.", 2, "Dishes.cheese_toast",
     L"Toast the bread\\nlightly first, so the\\ncheese melts evenly."},
    {L"Cakes", L"The baker's pride,\\nfor the grand final.", 2, "Dishes.chocolate_cake",
     L"Melt the chocolate\\nslowly; a rushed cake\\nsinks in the middle."},
};

// Stage 1's second kitchen finds a second dish while the book still shows no recipe: it takes
// the first spread's right-hand page, the batter's the left one under the title, where the book
// opens for stage 1.
constexpr const char* kFirstStageSecondDish = "Dishes.pancakes";

// The book prints the sixth section's recipe from its first spread and the two after it: the
// section's notes run over those and one spread more, so that the seventh section's dish, on
// the right of its first spread, is not printed as the sixth's.
constexpr const wchar_t* kSixthSectionMoreNotes[][2] = {
    {L"Toppings", L"Tomato, ham or herbs:\\nthe cheese holds\\nthem all together."},
    {L"Serving", L"Cut each toast in two:\\nit cools sooner and\\nlooks twice as much."},
};

CookBookGroup Notes(const wchar_t* heading, const wchar_t* text) {
  return Entry({Heading(heading), Text(text, 3), Divider()}, "cookbook_recipe_notes");
}

// A dish's page: the heading, the framed picture naming the dish, its method.
std::vector<CookBookEntry> DishPage(const RecipeRecord& r, const wchar_t* heading) {
  std::vector<CookBookEntry> page = {Heading(heading)};
  for (const CookBookEntry& e : Picture(r.PictureName.c_str(), r.NameText)) page.push_back(e);
  page.push_back(Text(r.Text, 4));
  return page;
}

void AddSection(std::vector<CookBookGroup>& book, const LevelsData& d, const BookSection& s) {
  const bool first = &s == &kBookSections[0];
  // Stage 1's title page holds its batter too: no room for the divider.
  std::vector<CookBookEntry> title = {Heading(s.title), Text(s.intro, s.introLines)};
  if (!first) title.push_back(Divider());
  book.push_back(Entry(std::move(title), "cookbook_section", false, true, true));
  if (!first) ClosePage(book);
  // Only one of the recipe and its stand-in, the dish found, is laid out; both are found with
  // the dish. Stage 1's, the first kitchen's dish, shows from the start: a page shows only
  // when its last entry does, and its title must not go empty.
  const auto close = first ? ClosePage : CloseSection;
  const RecipeRecord& recipe = d.RecipeTable.at(s.dish);
  book.push_back(Entry(DishPage(recipe, L"Recipe"), s.dish, true, first));
  close(book);
  book.push_back(
      Entry(DishPage(recipe, first ? L"First recipe" : L"Recipe"), s.dish, false, first));
  close(book);
  if (first) {
    book.push_back(Entry(DishPage(d.RecipeTable.at(kFirstStageSecondDish), L"Recipe"),
                         kFirstStageSecondDish, false, false));
    CloseSection(book);
  }
  book.push_back(Notes(L"Cook's notes", s.notes));
  CloseSection(book);
  if (&s != &kBookSections[5]) return;
  for (const auto& [heading, text] : kSixthSectionMoreNotes) {
    book.push_back(Notes(heading, text));
    CloseSection(book);
  }
}

// The last section, open to every cook: kitchen tips, the tournament, the chef's secret for
// the best cooks, and the notes of a busy cook, flowing on over the pages.
void AddNotesSection(std::vector<CookBookGroup>& book) {
  book.push_back(Entry({Heading(L"Kitchen tips"),
                        Text(L"Keep the stove busy\\nand the customers\\nhappy.", 3), Divider()},
                       "cookbook_section", false, true, true));
  book.push_back(
      Entry({Heading(L"Tournament"), Text(L"Rival cooks wait on\\nthe map. Beat them all.", 2)},
            "cookbook_tournament"));
  ClosePage(book);
  book.push_back(
      Entry({Heading(L"Chef's secret"), Text(L"A pinch of patience\\nin every dish.", 2)},
            "cookbook_secret", false, false));
  ClosePage(book);
  std::vector<CookBookEntry> notes = {Heading(L"Notes")};
  for (const wchar_t* note : {L"Warm the plates first.\\nCold plates cool the\\nfood too quickly.",
                              L"Clean the griddle\\nbetween orders, or\\nthe next one sticks.",
                              L"Watch the patience of\\nevery customer; the\\nimpatient go first.",
                              L"Carry two dishes at\\nonce when you can:\\nevery step counts.",
                              L"Upgrades pay back\\nquickly: buy the\\nmixer early.",
                              L"Berries keep well;\\nmilk does not.\\nFetch it last."})
    for (const CookBookEntry& e : {Text(note, 3), Divider()}) notes.push_back(e);
  book.push_back(Entry(std::move(notes), "cookbook_notes"));
}

void AddCookBook(LevelsData& d) {
  for (const BookSection& section : kBookSections) AddSection(d.CookBookGroups, d, section);
  AddNotesSection(d.CookBookGroups);
  // The first column counts as none: such an element keeps to its alignment.
  d.CookBookLayoutValues = {-1.0f, 292.0f};
}

}  // namespace

LevelsData MakeSampleLevelsData() {
  LevelsData d;
  AddUpgrades(d);
  AddBonuses(d);
  AddRecipes(d);
  AddStages(d);
  AddLevels(d);
  AddTrophyRoomLevels(d);
  AddCookBook(d);
  return d;
}

bool WriteSampleLevelsData(const std::filesystem::path& outDir) {
  GF::CMemoryOutputStream out;
  WriteLevelsData(out, MakeSampleLevelsData());
  return WriteContentFile(outDir, "Binary/levelsdata.bin", out.Bytes());
}

/*
 * Builds the sample unlock screens: a text table, text infos, three tone sounds and a
 * resource-script template whose placeholders are filled from the script generated so far.
 * MakeUnlockScreensScript copies the template and fills it in turn: the text-info block from
 * kTextInfos, then the plate and dress counts, then the {art:} and {hot:} sprite references looked
 * up in `before`. The script's UnlockScreens entry declares the text infos, then the hanger and
 * recipe-card items in their own modules, then the main_menu layouts. kSounds feeds both
 * AddUnlockScreenSounds and WriteUnlockScreenSounds, so a sound's table name and its file name
 * always match.
 */
#include "tools/content/SampleUnlockScreens.h"

#include "game/data/SoundId.h"
#include "tools/content/SampleArt.h"
#include "tools/content/SampleHelpers.h"

namespace {

// Each entry pairs a text key with its text. The \\n in a literal is a backslash and an n, two
// characters rather than a line break, so the escape reaches the text table as written. ul_empty,
// a single space, is the text that both ul_heading and ul_line point to below.
const std::vector<SampleText> kTexts = {
    {"ul_empty", u" "},
    {"ul_new_dress", u"A new outfit!"},
    {"ul_print", u"A recipe to print!"},
    {"ul_ingredients", u"New ingredients!"},
    {"ul_ingredients_2", u"Ready to cook?"},
    {"item_cookbook", u"Cook book"},
    {"text_print", u"Print the recipe from {0}!"},
    {"stage_name_1", u"Sunny Breakfast"},
    {"stage_name_2", u"Pancake Alley"},
    {"stage_name_3", u"Berry Farm"},
    {"stage_name_4", u"Seaside Grill"},
    {"stage_name_5", u"Harbour Lights"},
    {"stage_name_6", u"Lavender Hill"},
    {"stage_name_7", u"Grand Bakery"},
    {"recipe", u"A new recipe!"},
    {"recipes", u"new recipes!"},
    // The outfits' names, under the upgrades' names.
    {"UPG_Bonus_Points", u"A pink jacket:\\nmore points for every dish!"},
    {"UPG_Makes_Ginger_faster", u"A sky-blue jacket:\\nGinger walks faster!"},
    {"UPG_Judge_pateince", u"A green jacket:\\ncustomers wait longer!"},
    {"UPG_Gives_possibility_to_earn_bonuses_7", u"A lavender jacket:\\nbonuses come your way!"},
    {"UPG_Bonus_Points_2", u"A lemon jacket:\\nmore points for every dish!"},
    {"UPG_Makes_Ginger_faster_2", u"A mint jacket:\\nGinger walks faster!"},
    {"UPG_Judge_pateince_2", u"A coral jacket:\\ncustomers wait longer!"},
    {"UPG_Gives_possibility_to_earn_bonuses_7_2", u"A tangerine jacket:\\nbonuses come your way!"},
    {"UPG_Bonus_Points_3", u"A cocoa jacket:\\nmore points for every dish!"},
    {"UPG_Makes_Ginger_faster_3", u"A berry jacket:\\nGinger walks faster!"},
    // The souvenirs' names, under their own names.
    {"golden_whisk", u"A golden whisk\\nfor your trophy shelf!"},
    {"star_plate", u"A star plate\\nfor your trophy shelf!"},
    {"copper_whisk", u"A copper whisk\\nfor your trophy shelf!"},
    {"ruby_plate", u"A ruby plate\\nfor your trophy shelf!"},
};

// Text infos: white on the ribbon, dark ink on the board.
const SampleTextInfo kTextInfos[] = {
    {"ul_new_dress", 0, 0x41, "ul_new_dress"},
    {"ul_print", 0, 0x41, "ul_print"},
    {"ul_ingredients", 0, 0x41, "ul_ingredients"},
    {"ul_ingredients_2", 1, 0x41, "ul_ingredients_2"},
    {"ul_heading", 0, 0x41, "ul_empty"},
    {"ul_line", 1, 0x41, "ul_empty"},
};

// The sounds of the unlock screens by their numbers, and their tones.
struct UnlockSound {
  // Both the key written into the sound table and the file's base name, as Sound/<name>.ogg.
  const char* name;
  // Index into GameData::SoundNameTable, taken from SoundId; if two entries shared a number, only
  // the later one would remain in the table.
  std::int32_t number;
  // The start frequency, end frequency and length, passed in that order to EncodeSampleTone;
  // unlock_outfit, for one, goes from 440 to 880 Hz, an octave up, over 0.9 s.
  double startHz, endHz, seconds;
};
const UnlockSound kSounds[] = {
    {"unlock_ingredient", SoundId::UnlockIngredient, 520.0, 780.0, 0.5},  // a rising pop
    {"unlock_recipe", SoundId::UnlockRecipe, 660.0, 990.0, 0.7},          // a brighter chime
    {"unlock_outfit", SoundId::UnlockOutfit, 440.0, 880.0, 0.9},          // a long flourish
};

// Art sprites are named {art:name} with their hot spots {hot:name}, text infos {t:name};
// offsets are from the middle of the screen. A text stands 16 pixels above the middle of its
// box (the font draws its line about that far below its anchor).
const char* const kScript = R"(
// The unlock screens: a new outfit or recipe card, new ingredients, new recipes.
void UnlockTexts(CResourceReader@ r) {
{textinfos}}

void UlText(CResourceReader@ r, const string &in name, int info, int x, int y, int zoom,
            int layer, int total) {
  r.CreateTextSpriteObjectData(name);
  r.AddTextSpriteIDResource(info, total);
  r.AddOffset(x, y - 16, 0, total);
  r.AddZoom(zoom, zoom, 0, total);
  r.AddLayer(layer, total);
}

// A place that hosts what the screen puts there.
void UlPlace(CResourceReader@ r, const string &in name, int x, int y, int layer, int total) {
  r.CreateSpriteObjectData(name);
  r.AddOffset(x, y, 0, total);
  r.AddLayer(layer, total);
}

void UlButton(CResourceReader@ r, const string &in name, int x, int y) {
  r.CreateSpriteObjectData('_item_' + name);
  r.AddSubstAnimation('interfaces', 'fw_button');
  r.AddOffset(x, y, 0, 1600);
  r.AddLayer(30, 1600);
}

// A layout on the menu's background: the board, stretched tall by `tall` percent, grows in
// while showing and shrinks away while hiding, the caption `name` on the ribbon.
void UlBoard(CResourceReader@ r, const string &in name, int caption, int tall) {
  ShowIdleHide(r, 300, 1000, 300);
  r.CreateSpriteObjectData('background');
  r.AddSpriteIDResource(0, 1600);
  r.AddHotspot(5000, 5000, 0, 1600);
  r.AddLayer(0, 1600);
  r.CreateSpriteObjectData('board');
  r.AddSpriteIDResource({art:unlock_board}, 1600);
  r.AddHotspot({hot:unlock_board}, 0, 1600);
  r.AddOffset(0, 10, 0, 1600);
  r.AddZoom(80, 80 * tall / 100, 1, 300);
  r.AddZoom(100, tall, 0, 1000);
  r.AddZoom(100, tall, 1, 300);
  r.AddZoom(80, 80 * tall / 100, 0, 0);
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(255, 0, 1000);
  r.AddOpaque(255, 1, 300);
  r.AddOpaque(0, 0, 0);
  r.AddLayer(1, 1600);
  UlText(r, name, caption, 0, 10 - 2 * tall + 34 * tall / 100, 100, 20, 1600);
}

// An outfit or a recipe card: "_part_1" (and the button's "_up") in colour, "_part_2" (and
// "_disabled") in its second look, "_over" larger, "_down" pressed.
void UlItem(CResourceReader@ r, const string &in name, int colour, int second, int opacity) {
  r.CreateAnimationData(name);
  r.AddNamedPart('all', 0, 100, 1);
  r.AddNamedPart('_part_1', 0, 100, 1);
  r.AddNamedPart('_up', 0, 100, 1);
  r.AddNamedPart('_leave', 0, 100, 1);
  r.AddNamedPart('_part_2', 100, 200, 1);
  r.AddNamedPart('_disabled', 100, 200, 1);
  r.AddNamedPart('_over', 200, 300, 1);
  r.AddNamedPart('_down', 300, 400, 1);
  r.CreateSpriteObjectData('picture');
  r.AddSpriteIDResource(colour, 100);
  r.AddSpriteIDResource(second, 100);
  r.AddSpriteIDResource(colour, 200);
  r.AddHotspot(5000, 5000, 0, 400);
  r.AddOpaque(255, 0, 100);
  r.AddOpaque(opacity, 0, 100);
  r.AddOpaque(255, 0, 200);
  r.AddZoom(100, 100, 0, 200);
  r.AddZoom(110, 110, 0, 100);
  r.AddZoom(95, 95, 0, 100);
  r.AddLayer(0, 400);
}

void UnlockItems(CResourceReader@ r) {
  r.CreateModule('Ginger_room');
  // The hangers' sheets follow one another, two sprites each.
  for (int n = 0; n <= {dresses}; ++n)
    UlItem(r, 'dres_' + n, {art:hanger_0_colour} + 2 * n, {art:hanger_0_grey} + 2 * n, 255);
  // The upgraded mixer, an item the last stage grants.
  UlItem(r, 'UPG_mixer', {art:UPG_mixer_idle}, {art:UPG_mixer_idle}, 255);
  r.CreateModule('cookingbook');
  for (int n = 1; n <= 7; ++n) {
    int card = {art:recipe_cards_stage_1} + n - 1;
    UlItem(r, 'recept_' + n, card, card, 140);
  }
}

// The outfit screen: the item (which is its "dres" button) over its text.
void UlDressLayout(CResourceReader@ r, const string &in name, int caption) {
  r.CreateAnimationData(name);
  UlBoard(r, 'caption', caption, 100);
  UlPlace(r, '_item_dres', 0, -50, 10, 1600);
  UlText(r, '_text', {t:ul_line}, 0, 68, 100, 20, 1600);
  UlButton(r, 'ok', 0, 150);
}

// The tile fades in at once and pops: a little too large, then its size.
void UlPop(CResourceReader@ r) {
  r.AddOpaque(0, 1, 60);
  r.AddOpaque(255, 0, 240);
  r.AddZoom(60, 60, 1, 150);
  r.AddZoom(100, 100, 1, 150);
  r.AddZoom(88, 88, 0, 0);
}

// An ingredient: its picture rests on its name, both on a round tile; it pops up while
// showing.
void UlElement(CResourceReader@ r) {
  r.CreateAnimationData('element_ingr');
  r.AddNamedPart('_show', 0, 300, 1);
  r.AddNamedPart('all', 0, 300, 1);
  r.CreateSpriteObjectData('tile');
  r.AddSpriteIDResource({art:unlock_pieces_tile}, 300);
  r.AddHotspot({hot:unlock_pieces_tile}, 0, 300);
  r.AddLayer(5, 300);
  UlPop(r);
  UlPlace(r, '_place', 0, 0, 6, 300);
  UlText(r, '_text', {t:ul_line}, 0, 22, 75, 7, 300);
  r.AddOpaque(0, 1, 60);
  r.AddOpaque(255, 0, 240);
}

void UlIngredientsLayout(CResourceReader@ r, int n, int tall, int okY) {
  r.CreateAnimationData('ingredients_screen_' + n);
  UlBoard(r, 'caption', {t:ul_ingredients}, tall);
  UlText(r, 'caption_2', {t:ul_ingredients_2}, 0, okY - 44, 100, 20, 1600);
  UlPlace(r, '_place', 0, 0, 10, 1600);
  UlButton(r, 'ok', 0, okY);
}

// A plate of `count` recipes: a dish's place and its name per recipe, in turn, then the
// shelves under the dishes; five stand closer and smaller to keep to the board, their names
// in two rows. A name stands below its dish's picture, clear of the plate.
void UlRecipePlate(CResourceReader@ r, int count) {
  r.CreateAnimationData('recept_place_' + count);
  r.AddNamedPart('all', 0, 400, 1);
  bool many = count > 4;
  int half = many ? 44 : 65;
  for (int j = 0; j < count; ++j) {
    int x = (2 * j - count + 1) * half;
    int nameY = 56 + (many ? j % 2 * 22 : 0);
    r.CreateSpriteObjectData('_dish_' + j);
    r.AddOffset(x, -12, 0, 400);
    r.AddZoom(many ? 80 : 90, many ? 80 : 90, 0, 400);
    r.AddLayer(6, 400);
    UlText(r, '_name_' + j, {t:ul_line}, x, nameY, many ? 62 : 70, 7, 400);
  }
  for (int j = 0; j < count; ++j) {
    r.CreateSpriteObjectData('shelf_' + j);
    r.AddSpriteIDResource({art:unlock_pieces_shelf}, 400);
    r.AddHotspot({hot:unlock_pieces_shelf}, 0, 400);
    r.AddOffset((2 * j - count + 1) * half, -4, 0, 400);
    r.AddZoom(many ? 80 : 90, many ? 80 : 90, 0, 400);
    r.AddOpaque(0, 1, 400);
    r.AddOpaque(255, 0, 0);
    r.AddLayer(5, 400);
  }
}

void UlRecipeLayout(CResourceReader@ r) {
  r.CreateAnimationData('new_recept');
  UlBoard(r, '_text', {t:ul_heading}, 100);
  UlPlace(r, '_place', 0, -10, 10, 1600);
  UlButton(r, 'ok', -90, 150);
  UlButton(r, 'cookbook', 90, 150);
}

void UnlockScreens(CResourceReader@ r) {
  UnlockTexts(r);
  UnlockItems(r);
  r.CreateModule('main_menu');
  UlDressLayout(r, 'new_dress', {t:ul_new_dress});
  UlDressLayout(r, 'print_screen', {t:ul_print});
  UlElement(r);
  UlIngredientsLayout(r, 1, 100, 150);
  UlIngredientsLayout(r, 2, 115, 180);
  UlIngredientsLayout(r, 3, 140, 250);
  for (int count = 0; count <= {plates}; ++count) UlRecipePlate(r, count);
  UlRecipeLayout(r);
}
)";

}  // namespace

// Returns the static table by reference; it lives for the whole program, so callers may keep the
// reference.
const std::vector<SampleText>& UnlockScreenTexts() {
  return kTexts;
}

// In the template, UlBoard places its caption at 10 - 2*tall + 34*tall/100, and UlText lifts every
// text 16 pixels more. With tall 100 this gives -156, then -172. With tall 140 it gives 10 - 280 +
// 47 = -223, since integer division drops the .6.
std::string MakeUnlockScreensScript(const std::string& before) {
  // A fresh copy of the template, so kScript is never changed and each call starts again from the
  // placeholders.
  std::string script = kScript;
  // The count of r.AddTextInfo( calls in `before` tells FillTextInfos how many text infos come
  // ahead of these six.
  FillTextInfos(script, CountScriptCalls(before, "r.AddTextInfo("), kTextInfos);
  // The template's plate loop runs from 0 to this number inclusive, so 5 yields six plates,
  // recept_place_0 to recept_place_5, the last holding five dishes. Dish j sits (2j - count + 1) *
  // half from the middle. Five dishes use half 44, giving x of -176, -88, 0, 88, 176, with names
  // alternating at y 56 and 78. Three dishes use 65, giving -130, 0, 130.
  FillScriptNumber(script, "plates", kSampleRecipePlates);
  // This loop is also inclusive, so the hangers run dres_0 to dres_<count>. Their sprites are
  // hanger_0_colour + 2n and hanger_0_grey + 2n, so the art's hanger sprites must lie in
  // consecutive colour and grey pairs.
  FillScriptNumber(script, "dresses", kSampleDressCount);
  // Runs last over the filled copy, resolving each {art:} and {hot:} reference against the sprites
  // declared in `before`.
  FillArtSprites(script, before);
  return script;
}

void AddUnlockScreenSounds(GameData& data) {
  // Assigns by number, so running this again overwrites the same three rows instead of adding new
  // ones.
  for (const UnlockSound& sound : kSounds)
    data.SoundNameTable[sound.number] = {sound.name, sound.number};
}

bool WriteUnlockScreenSounds(const std::filesystem::path& outDir) {
  bool ok = true;
  // WriteContentFile is called before `&& ok`, so one failed write does not short-circuit the
  // rest. Every sound is still attempted, and the result is false if any one of them failed.
  for (const UnlockSound& s : kSounds)
    ok = WriteContentFile(outDir, std::string("Sound/") + s.name + ".ogg",
                          EncodeSampleTone(s.startHz, s.endHz, s.seconds)) &&
         ok;
  return ok;
}

/*
 * Builds the bonus levels' part of the resource script from the template kScript, whose marks
 * MakeBonusLevelsScript fills in turn. It first fills the text infos listed in kTextInfos, then
 * writes one BonusItem call per kItems entry at "{items}", then turns every "{art:...}" mark into
 * a sprite number found in `before`. BonusLevelsTexts hands the count-down words to the text
 * table, and kTextInfos refers to them by id. The template's functions call the kitchen HUD's
 * helpers, so the result must come after that part of the script.
 */
#include "tools/content/SampleBonusLevels.h"

#include <utility>

#include "tools/content/SampleArt.h"

namespace {

// The count-down's four words, handed to the text table through BonusLevelsTexts. Each id is the
// text shown by the kTextInfos entry of the same name. The counter, the found count and the hint
// instead show "kh_empty", a text this list does not declare.
const std::vector<SampleText> kTexts = {
    {"bl_three", u"3"},
    {"bl_two", u"2"},
    {"bl_one", u"1"},
    {"bl_go", u"Go!"},
};

// The counter's number, centred in the dark ink of font 1, and the count-down in the big
// outlined letters of font 2.
const SampleTextInfo kTextInfos[] = {
    {"bl_number", 1, 0x41, "kh_empty"},
    {"bl_three", 2, 0x41, "bl_three"},
    {"bl_two", 2, 0x41, "bl_two"},
    {"bl_one", 2, 0x41, "bl_one"},
    {"bl_go", 2, 0x41, "bl_go"},
    // The hidden-object panel's count, white on its badge, and its hint.
    {"bl_found", 0, 0x41, "kh_empty"},
    {"bl_hint", 1, 0x41, "kh_empty"},
};

// The bonus items, in the order their BonusItem calls are written into the "Items" module. Each
// name is both the animation's name and the end of its art sprite's name, so "cup" needs the
// sprite "bonus_items_cup" in the art part, or its mark stays in the script.
const char* const kItems[] = {"cup", "spoon", "teapot", "apple", "vase", "book", "key"};

// Uses the kitchen HUD's helpers (KhSprite, KhPlace, KhText, KhFade).
const char* const kScript = R"(
// The bonus levels' items, the spot-the-difference and place-in rooms and the level
// count-down.
void BonusLevelsTexts(CResourceReader@ r) {
{textinfos}}

// An item stands on the middle of its place in a room ("all", or not played); its "_idle",
// the picture an order's card plays in its slot, stands on a point near its bottom, as the
// kitchen's ingredient stands do, so that it sits in the slot's circle.
void BonusItem(CResourceReader@ r, const string &in name, int sprite) {
  r.CreateAnimationData(name);
  r.AddNamedPart('all', 0, 1000, 0);
  r.AddNamedPart('_idle', 1100, 2000, 0);
  r.CreateSpriteObjectData('item');
  r.AddSpriteIDResource(sprite, 2000);
  r.AddHotspot(5000, 5000, 0, 1050);  // "all" ends at 1000 on the middle
  r.AddHotspot(5000, 9000, 0, 950);
  r.AddOffset(0, 0, 0, 2000);
  r.AddLayer(0, 2000);
}

// One word of the count-down, big, shown in its 600 ms from `from`: it pops in and fades.
// Nothing shows in the first 100 ms, the animation's still frame before the count-down. Its
// letters are drawn at their size at rest. It stands over the cook, who starts right under
// it, and over the HUD's ribbons and bubbles (the animation stands on the HUD's first
// layer), under the tips' balloons, which come as "Go!" fades. The fade ends a millisecond
// early: the animation rests on its last frame, 1 ms before its end, and a word left there
// at the last step of its fade would still be drawn, all through the level.
void CountDownText(CResourceReader@ r, const string &in name, int text, int from) {
  KhText(r, name, text, 0, 0, 250, 2500);
  r.AddZoom(160, 160, 0, from);
  r.AddZoom(160, 160, 1, 200);
  r.AddZoom(100, 100, 0, 2500 - from - 200);
  r.AddOpaque(0, 0, from);
  r.AddOpaque(255, 0, 450);
  r.AddOpaque(255, 1, 149);
  r.AddOpaque(0, 0, 2500 - from - 599);
}

// A room drawn twice, side by side, for the levels that compare two pictures; the clock,
// the bell, the sun and the counter stand on the seam, where they belong to neither
// picture. Nothing is served there: the plate (and the delivery item on it) stays below the
// screen. By night a blue dusk lies over it all.
void TwinRoom(CResourceReader@ r, const string &in name, int room) {
  r.CreateAnimationData(name);
  r.AddNamedPart('_idle', 0, 1000, 0);
  r.AddNamedPart('_night', 1000, 2000, 0);
  r.AddNamedPart('all', 0, 2000, 1);
  KhSprite(r, 'left', room, -200, 0, 0, 2000);
  KhSprite(r, 'right', room, 200, 0, 0, 2000);
  KhPlace(r, '_sun', 'levels', 'sun', 0, -250, 1, 2000);
  KhPlace(r, '_clock', 'levels', 'wall_clock', 0, -200, 20, 2000);
  KhPlace(r, '_ring', 'levels', 'ring', 0, 160, 30, 2000);
  KhPlace(r, '_plate', 'levels', 'plate', 0, 400, 30, 2000);
}

// The hidden-object room with the kitchen's places: the sun in the window, the clock on
// the wall, the bell on the sideboard, the plate at (plateX, plateY) and the dusk. The
// order search serves on the sideboard; a list search serves nothing, so its plate (and the
// Serve button the field stands on it) stays below the screen, as in the twin rooms.
void ISpyRoom(CResourceReader@ r, const string &in name, int plateX, int plateY) {
  r.CreateAnimationData(name);
  r.AddNamedPart('_idle', 0, 1000, 0);
  r.AddNamedPart('_night', 1000, 2000, 0);
  r.AddNamedPart('all', 0, 2000, 1);
  KhSprite(r, 'room', {art:ispy_room}, 0, 0, 0, 2000);
  KhPlace(r, '_sun', 'levels', 'sun', 0, -200, 1, 2000);
  KhPlace(r, '_clock', 'levels', 'wall_clock', -142, -150, 20, 2000);
  KhPlace(r, '_ring', 'levels', 'ring', -250, -72, 30, 2000);
  KhPlace(r, '_plate', 'levels', 'plate', plateX, plateY, 30, 2000);
  KhPlace(r, '_dark', 'levels', 'dark', 0, 0, 850, 2000);
}

// The list panel's last drawing fades out on "_hide" and in on "_show".
void ISpyPanelFade(CResourceReader@ r) {
  r.AddOpaque(255, 1, 300);
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(255, 0, 1000);
}

void BonusLevelsContent(CResourceReader@ r) {
  BonusLevelsTexts(r);
  r.CreateModule('Items');
{items}
  // The counter of the differences left, fading in on "_show".
  r.CreateModule('levels');
  r.CreateAnimationData('diference_panel');
  r.AddNamedPart('_show', 0, 300, 1);
  r.AddNamedPart('_idle', 300, 1300, 0);
  r.AddNamedPart('all', 0, 1300, 0);
  KhSprite(r, 'plate', {art:score_plate}, 0, 0, 0, 1300);
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(255, 0, 1000);
  KhText(r, '_number', {t:bl_number}, 22, 0, 1, 1300);
  r.AddZoom(150, 150, 0, 1300);
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(255, 0, 1000);

  TwinRoom(r, 'bonus_diference', {art:bonus_room});
  KhPlace(r, '_panel', 'levels', 'diference_panel', 0, 262, 900, 2000);
  KhPlace(r, '_dark', 'levels', 'dark', 0, 0, 850, 2000);

  // The place-in level's tray of waiting items: the row stands on it from the opening on,
  // so it stays whole through "_hide" and "_show"; the row starts at its "_item_place", the
  // left end of its inlay.
  r.CreateAnimationData('place_in_list');
  r.AddNamedPart('_hide', 0, 300, 1);
  r.AddNamedPart('_show', 300, 600, 1);
  r.AddNamedPart('_idle', 600, 1600, 0);
  r.AddNamedPart('all', 300, 1600, 0);
  KhSprite(r, 'tray', {art:placein_tray}, 0, 0, 0, 1600);
  r.CreateSpriteObjectData('_item_place');
  r.AddOffset(-138, 0, 0, 1600);
  r.AddLayer(1, 1600);

  // The place-in room: the places stand in the left picture, their items go to the same
  // spots in the right one; the tray lies along the bottom, over the dusk.
  TwinRoom(r, 'bonus_place_in', {art:placein_room});
  KhPlace(r, '_list', 'levels', 'place_in_list', 0, 250, 900, 2000);
  KhPlace(r, '_dark', 'levels', 'dark', 0, 0, 850, 2000);

  // The hidden-object rooms: the parlour on the kitchen's floor, by day and dusk as the
  // kitchen, for the order search and for the list search, and the same room in the dark,
  // its lamps out, where the sample only searches by the list.
  ISpyRoom(r, 'bonus_ispy', 30, -72);
  ISpyRoom(r, 'bonus_ispy_list', 0, 400);
  ISpyRoom(r, 'bonus_ispy_dark', 0, 400);
  KhSprite(r, 'dim', {art:hud_pieces_night}, 0, 0, 5, 2000);
  r.AddZoom(1667, 1250, 0, 2000);
  r.AddOpaque(90, 0, 2000);

  // The hidden-object level's list panel along the top of the screen, made at the screen's
  // middle: the hint on its card, the picture of the one thing sought at the card's right
  // end and the count found on its badge. It fades out on "_hide" and in on "_show", over the
  // dark room's veil.
  r.CreateModule('bonus');
  r.CreateAnimationData('bonus_back_4');
  r.AddNamedPart('_hide', 0, 300, 1);
  r.AddNamedPart('_show', 300, 600, 1);
  r.AddNamedPart('_idle', 600, 1600, 0);
  r.AddNamedPart('all', 300, 1600, 0);
  KhSprite(r, 'board', {art:ispy_panel}, 0, -246, 2100, 1600);
  ISpyPanelFade(r);
  KhText(r, '_item_placeghgf', {t:bl_hint}, -80, -246, 2101, 1600);
  ISpyPanelFade(r);
  r.CreateSpriteObjectData('_item_place');
  r.AddOffset(144, -246, 0, 1600);
  r.AddLayer(2101, 1600);
  ISpyPanelFade(r);
  KhText(r, '_number', {t:bl_found}, 242, -270, 2102, 1600);
  ISpyPanelFade(r);

  r.CreateModule('main_menu');
  r.CreateAnimationData('level_start');
  r.AddNamedPart('_part_1', 100, 700, 1);
  r.AddNamedPart('_part_2', 700, 1300, 1);
  r.AddNamedPart('_part_3', 1300, 1900, 1);
  r.AddNamedPart('_part_4', 1900, 2500, 1);
  r.AddNamedPart('all', 0, 2500, 1);
  CountDownText(r, 'three', {t:bl_three}, 100);
  CountDownText(r, 'two', {t:bl_two}, 700);
  CountDownText(r, 'one', {t:bl_one}, 1300);
  CountDownText(r, 'go', {t:bl_go}, 1900);
}
)";

}  // namespace

// Only the count-down's words; the other entries of kTextInfos show "kh_empty".
const std::vector<SampleText>& BonusLevelsTexts() {
  return kTexts;
}

// Fills kScript's marks in the order the fills need: text infos first, then the item calls. The
// item calls carry their own {art:...} marks, so they must be in place before FillArtSprites
// replaces each such mark with a sprite number looked up in `before`. `before` must therefore
// already hold the art part.
std::string MakeBonusLevelsScript(const std::string& before) {
  std::string script = kScript;
  // Counts the text infos already declared, as "r.AddTextInfo(" calls in `before`, so the seven
  // infos here are numbered after them. With 12 declared so far, bl_number comes first after those
  // 12.
  FillTextInfos(script, CountScriptCalls(before, "r.AddTextInfo("), kTextInfos);
  std::string items;
  // One line per item, indented to sit inside BonusLevelsContent, in kItems' order: "teapot"
  // becomes "  BonusItem(r, 'teapot', {art:bonus_items_teapot});" followed by a newline.
  for (const char* item : kItems)
    items += "  BonusItem(r, '" + std::string(item) + "', {art:bonus_items_" + item + "});\n";
  const std::string mark = "{items}";
  // "{items}" appears once in kScript, right after the "Items" module is created, so find lands
  // there and the calls create their animations inside that module.
  script.replace(script.find(mark), mark.size(), items);
  // Replaces the template's own marks, such as {art:score_plate} and {art:ispy_room}, along with
  // the items' marks. An unknown sprite name leaves its mark in the returned script.
  FillArtSprites(script, before);
  return script;
}

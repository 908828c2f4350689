/*
 * The pause menu inside a level: the options screen with the "_item_ok" part hidden. It offers
 * continue (issuing "back"), main menu, map and replay, and Escape for back.
 */
#include "game/screens/menus/CIngameMenuScreen.h"

namespace {

constexpr const char* kInGameHidden[] = {"_item_ok"};
constexpr MenuItemRow kInGameItems[] = {
    {"continue", "back"}, {"main_menu", "main_menu"}, {"map", "map"}, {"replay", "replay"}};
constexpr ShortcutRow kInGameKeys[] = {{GF::CKeyset::kEscape, "back"}};

}  // namespace

CIngameMenuScreen::CIngameMenuScreen()
    : CCookOptionsMenuScreen({kInGameHidden, kInGameItems, kInGameKeys}) {}

GF::THolder<GF::IScreen> CreateInGameMenuScreen() {
  return GF::MakeHolder<CIngameMenuScreen>();
}

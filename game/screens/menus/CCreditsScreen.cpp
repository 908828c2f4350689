/*
 * Credits screen: Enter, Escape and both of its buttons all issue "back". The shortcuts and items
 * are added before the base OnInit runs, and then the layout is put on the base screen layer.
 */
#include "game/screens/menus/CCreditsScreen.h"

#include "game/data/GameData.h"
#include "game/screens/MenuRows.h"

namespace {

constexpr ShortcutRow kKeys[] = {{GF::CKeyset::kEnter, "back"}, {GF::CKeyset::kEscape, "back"}};
constexpr MenuItemRow kItems[] = {{"ok", "back"}, {"back", "back"}};

}  // namespace

GF::THolder<GF::IScreen> CCreditsScreen::Create() {
  return GF::MakeHolder<CCreditsScreen>();
}

void CCreditsScreen::OnInit() {
  AddShortcuts(*this, kKeys);
  AddMenuItems(*this, kItems);
  CCurtainScreen::OnInit();
  if (const AnimationPtr layout = GetLayout()) layout->SetLayer(ScreenLayerBase);
}

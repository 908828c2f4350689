/*
 * Runs the tip window over the level screen. OnInit makes Enter, Escape and the "ok" and "back"
 * buttons leave with "back", puts the layout on the base layer and clears the click flag. Each
 * idle frame keeps the stored field's effects running and turns a left click on the tip's target
 * into a flagged "back". Hiding and destruction both reset the stored field, so it does not
 * outlive the window.
 */
#include "game/screens/CHintScreen.h"

#include <utility>

#include "framework/engine/app/Services.h"
#include "game/data/GameData.h"
#include "game/kitchen/hud/HintWindow.h"
#include "game/screens/MenuRows.h"

namespace {

constexpr ShortcutRow kKeys[] = {{GF::CKeyset::kEnter, "back"}, {GF::CKeyset::kEscape, "back"}};
constexpr MenuItemRow kItems[] = {{"ok", "back"}, {"back", "back"}};

}  // namespace

GF::THolder<GF::IScreen> CHintScreen::Create() {
  return GF::MakeHolder<CHintScreen>();
}

void CHintScreen::SetCurrentHint(GF::THolder<CGameFieldBase> hint) {
  CurrentHint() = std::move(hint);
}

void CHintScreen::OnInit() {
  AddShortcuts(*this, kKeys);
  AddMenuItems(*this, kItems);
  CCurtainScreen::OnInit();
  if (const AnimationPtr layout = GetLayout()) layout->SetLayer(ScreenLayerBase);
  // Cleared on every opening, so a 1 reports only a target click made in this window.
  HintTargetClicked = 0;
}

bool CHintScreen::IdleUpdate(const float& dt) {
  if (!CCurtainScreen::IdleUpdate(dt)) return false;
  if (const GF::THolder<ITipsField> hint = CurrentHint()) hint->UpdateEffectsOnly(dt);
  const bool clicked = GF::HGENS::GetKeyset()->Consume(GF::CKeyset::kLeftButton);
  const GF::THolder<GF::CMouse> mouse = GF::HGENS::GetMouse();
  if (clicked && IsOnHintTarget({mouse->fx, mouse->fy})) {
    HintTargetClicked = 1;
    GoTo("back", kUsualFlags);
  }
  return true;
}

void CHintScreen::StartHide() {
  CurrentHint().Reset();
  CCurtainScreen::StartHide();
}

void CHintScreen::OnDestroy() {
  CurrentHint().Reset();
  CCurtainScreen::OnDestroy();
}

/*
 * Extras menu with five buttons, Escape for back, and a highlight bar. The bar is the layout's
 * "_select" animation, driven by a fly object. Hovering one of four buttons starts a straight
 * glide of the bar to that button's row. Update advances the glide each frame before the base
 * update runs.
 */
#include "game/screens/menus/CMainMenuScreen.h"

#include "framework/core/TMethodDelegate.h"
#include "framework/engine/screens/ControlParts.h"
#include "game/actions/MotionSetters.h"
#include "game/data/GameData.h"
#include "game/screens/MenuRows.h"

namespace {

constexpr float kGlideTime = 100.0f;  // ms

constexpr MenuItemRow kItems[] = {
    {"settings", "options"}, {"help", "help"}, {"cookbook", "gingerroom"},
    {"credits", "credits"},  {"back", "back"},
};
constexpr ShortcutRow kKeys[] = {{GF::CKeyset::kEscape, "back"}};
// The buttons the bar follows; "back" keeps it where it was.
constexpr const char* kFollowed[] = {"settings", "help", "cookbook", "credits"};

}  // namespace

GF::THolder<GF::IScreen> CMainMenuScreen::Create() {
  return GF::MakeHolder<CMainMenuScreen>();
}

bool CMainMenuScreen::Update(const float& dt) {
  selectMover->Update(dt);
  return CCurtainScreen::Update(dt);
}

void CMainMenuScreen::OnInit() {
  CCurtainScreen::OnInit();
  // The bar is bound before any button exists, so the first hover can already move it.
  BindSelection();
  AddMenuItems(*this, kItems);
  AddShortcuts(*this, kKeys);
  for (const char* name : kFollowed) {
    // Only the followed buttons get a hover handler; a button missing from the layout is skipped.
    if (const GF::THolder<GF::HGENS::CBaseControl> button = GetControl(name))
      button->overEvent.Subscribe(GF::MakeDelegate(this, &CMainMenuScreen::OnItemOver));
  }
  if (const AnimationPtr layout = GetLayout()) layout->SetLayer(ScreenLayerBase);
}

void CMainMenuScreen::BindSelection() {
  selectAnim = GF::HGENS::FindRequiredPart(GetLayout(), "_select");
  if (selectAnim) selectMover->AddTarget(selectAnim);
}

void CMainMenuScreen::OnItemOver(GF::THolder<GF::HGENS::CBaseControl> control) {
  const GF::HGENS::CBaseControl& button = *control;
  // Takes the button's centre; for example, top 200 and bottom 240 give y 220. MoveSelection uses
  // only the y.
  MoveSelection({static_cast<float>((button.GetLeft() + button.GetRight()) / 2),
                 static_cast<float>((button.GetTop() + button.GetBottom()) / 2)});
}

void CMainMenuScreen::MoveSelection(const GF::TPoint<float>& target) {
  if (!selectAnim) return;
  const GF::TPoint<float> from = selectAnim->GetPosition();
  // The glide restarts from time zero, so a hover during a glide begins a new one from wherever
  // the bar is.
  selectMover->ResetTime();
  selectMover->SetDuration(kGlideTime);
  // The end keeps the bar's own x, so it only moves up or down.
  SetLineMotion(*selectMover, from, {from.x, target.y});
  selectMover->SetActive(true);
}

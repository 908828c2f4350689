/*
 * Shows the duel statistics card. After the curtain screen's own setup, the layout goes to the
 * screens' base layer. FillDuelCard then puts in the dish, the country picture numbered by the
 * current stage, and the level's points as the card's second text. A single "continue" item sends
 * "next", and the menu music starts once the screen is shown, before the base handles its own
 * shown step.
 */
#include "game/screens/results/CDuelStatisticsScreen.h"

#include "game/app/LevelProgress.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/GameData.h"
#include "game/screens/CShowHideEffectScreen.h"
#include "game/screens/MenuRows.h"
#include "game/screens/results/DuelScreenParts.h"

namespace {

constexpr MenuItemRow kItems[] = {{"continue", "next"}};

class CDuelStatisticsScreen final : public CCurtainScreen {
 protected:
  void OnInit() override {
    CCurtainScreen::OnInit();
    const AnimationPtr layout = GetLayout();
    if (layout) layout->SetLayer(ScreenLayerBase);
    // The stage number serves as the country picture here; a stage of 0 puts no picture in.
    FillDuelCard(layout, GetCurrentStageNumber(),
                 DuelPointsText(CurrentProfile().Floats[ProfileFloat::LevelPoints]));
    AddMenuItems(*this, kItems);
  }

  void OnShown() override {
    PlayMusic("music_game_menu");
    CCurtainScreen::OnShown();
  }
};

}  // namespace

GF::THolder<GF::IScreen> CreateDuelStatisticsScreen() {
  return GF::MakeHolder<CDuelStatisticsScreen>();
}

/*
 * Shows a lost level's result. The base fills the layout with "main_menu.ribbon_4", the country
 * and the result texts. A level never passed offers "replay" and "map"; one passed before offers
 * "replay_2" and "continue", and the pair for the other case is disabled. The failed sound waits
 * for the opening curtain, and the menu music starts once the screen is shown.
 */
#include "game/screens/results/CLoseScreen.h"

#include <string>

#include "framework/engine/screens/CBaseControl.h"
#include "framework/engine/screens/ControlParts.h"
#include "game/actions/CPlaySoundAction.h"
#include "game/app/LevelProgress.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/SoundId.h"
#include "game/screens/results/ResultScreenParts.h"

namespace {

constexpr std::int32_t kFailedSound = SoundId::LevelFailed;
constexpr float kCurtainDelay = 1250.0f;  // ms, while the curtain still opens

// The controls of the two cases: a level never passed, or passed before.
struct MenuItemRow {
  const char* control;
  const char* command;
  bool whenPassed;
};
constexpr MenuItemRow kItems[] = {
    {"replay", "replay", false},
    {"menu", "map", false},
    {"replay_2", "replay", true},
    {"continue", "next", true},
};

int BestPlace() {
  return CurrentLevelRecord().BestPlace;
}

class CLoseScreen final : public CResultScreen {
 protected:
  void OnInit() override {
    CResultScreen::OnInit();
    ShowResult("main_menu.ribbon_4");
    const bool passed = IsLevelPassed(BestPlace());
    for (const MenuItemRow& item : kItems) {
      // A control the layout lacks is left out.
      if (!GF::HGENS::LayoutHasPart(GetLayout(), "_item_" + std::string(item.control))) continue;
      AddMenuItem(item.control, item.command, false, kUsualFlags);
      // Both pairs are added whenever the layout has their parts; the pair that doesn't fit the
      // best place stays on screen but disabled.
      if (item.whenPassed != passed) GetControl(item.control)->SetEnabled(false);
    }
  }

  void StartShow() override {
    CResultScreen::StartShow();
    // The sound has no delay of its own: it waits 1250 ms only while the curtain still opens,
    // plays at once otherwise, and is dropped while an earlier wait is still queued.
    AppendAfterOpening(0.0f, kCurtainDelay, MakePlaySoundActionById(kFailedSound));
  }

  void OnShown() override {
    CResultScreen::OnShown();
    PlayMusic("music_game_menu");
  }

  // Only "replay" acts here, and it keeps the level only when ReplayKeepsLevel holds for the
  // stored best place and the current stage.
  void OnCommand(const std::string& command) override {
    if (command == "replay" && ReplayKeepsLevel(BestPlace(), GetCurrentStageNumber()))
      KeepLevelForReplay();
  }
};

}  // namespace

GF::THolder<GF::IScreen> CreateLoseScreen() {
  return GF::MakeHolder<CLoseScreen>();
}

// Only places 1 to 3 count as passed; 0 (never passed), 4 or any other value does not.
bool IsLevelPassed(int bestPlace) {
  return bestPlace >= 1 && bestPlace <= 3;
}

// Stages up to 5 follow IsLevelPassed. Stage 6 has two cup places, so only best places 1 and 2
// keep the level; any stage above 6 never does. For example, stage 6 with best place 3 gives
// false.
bool ReplayKeepsLevel(int bestPlace, int stage) {
  if (stage <= 5) return IsLevelPassed(bestPlace);
  return stage == 6 && bestPlace >= 1 && bestPlace <= 2;
}

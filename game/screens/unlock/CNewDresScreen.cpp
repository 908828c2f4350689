/*
 * Shows what the level just won grants. Init picks the print layout or the flow's own layout.
 * OnInit then fills the item's picture and text from the current level's upgrade record and binds
 * the buttons, and StartShow plays the unlock sound. Later steps read the choice back from the
 * layout's name rather than from the profile.
 */
#include "game/screens/unlock/CNewDresScreen.h"

#include "framework/core/ISubstitutedContainer.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/resources/CResource.h"
#include "game/app/LevelProgress.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/LevelsData.h"
#include "game/data/SoundId.h"
#include "game/screens/FormatText.h"

namespace {

using AnimationPtr = GF::IAnimation::AnimationPtr;
using ContainerPtr = GF::TSmartIPtr<GF::ISubstitutedContainer, GF::kIdSubstitutedContainer>;

constexpr const char* kPrintLayout = "print_screen";
constexpr const char* kFallbackPicture = "Ginger_room.dres_0";
constexpr std::int32_t kUnlockSound = SoundId::UnlockOutfit;

// Each button's command on the print layout and on the others.
struct DressItem {
  const char* control;
  const char* printCommand;
  const char* command;
};
// On the print layout both "ok" and "dres" lead to "cookbook". On any other layout both lead on
// with "ok".
constexpr DressItem kItems[] = {{"ok", "cookbook", "ok"}, {"dres", "cookbook", "ok"}};

// Level and stage are read from profile floats through their integer part. Stage 7 level 8 with
// Replay 0 gives true. The same level with Replay 1, or stage 3 level 2, gives false.
bool IsPrintLevel(PlayerProfile& profile) {
  const int level = IntegerPart(profile.Floats[ProfileFloat::LevelInStage]);
  const int stage = IntegerPart(profile.Floats[ProfileFloat::StageNumber]);
  return (level == 1 || (stage == 7 && level == 8)) && profile.Floats[ProfileFloat::Replay] == 0.0f;
}

// A missing layout or one without a name counts as not the print layout.
bool IsPrintLayout(const AnimationPtr& layout) {
  const char* name = layout ? layout->GetName() : nullptr;
  return name && std::string(name) == kPrintLayout;
}

}  // namespace

GF::THolder<GF::IScreen> CNewDresScreen::Create() {
  return GF::MakeHolder<CNewDresScreen>();
}

void CNewDresScreen::Init(const std::string& layout, const GF::THolder<GF::IScene>& scene,
                          const char* parameter) {
  CCurtainScreen::Init(IsPrintLevel(CurrentProfile()) ? kPrintLayout : layout, scene, parameter);
}

std::string CNewDresScreen::PictureName(int levelIndex, const UpgradeRecord& upgrade, bool print,
                                        int stage) {
  // Indices 2 to 22 use the outfit's hanger by UpgradeId, so index 10 with UpgradeId 4 gives
  // "Ginger_room.dres_4". Indices 24 to 43 and 45 upward use the upgrade's name. Index 0, 1, 23,
  // 44 or a negative one gives the stage's recipe, but only on the print layout; otherwise it
  // gives "".
  if (levelIndex >= 2 && levelIndex <= 22)
    return "Ginger_room.dres_" + std::to_string(upgrade.UpgradeId);
  if ((levelIndex >= 24 && levelIndex <= 43) || levelIndex >= 45)
    return "Ginger_room." + upgrade.Name;
  return print ? "cookingbook.recept_" + std::to_string(stage) : "";
}

void CNewDresScreen::OnInit() {
  CCurtainScreen::OnInit();
  FillItem();
  BindControls();
}

void CNewDresScreen::StartShow() {
  CCurtainScreen::StartShow();
  PlaySoundById(kUnlockSound);
}

void CNewDresScreen::FillItem() {
  const AnimationPtr layout = GetLayout();
  if (!layout) return;
  const GF::THolder<GF::HGENS::CResource> resources = GF::HGENS::GetResources();
  // The level index comes from the profile's current level key; it picks both the upgrade and the
  // picture range.
  const int index = FindLevel(CurrentProfile().Strings[ProfileString::CurrentLevelKey]).LevelIndex;
  const UpgradeRecord& upgrade = FindUpgrade(index);
  const int stage = GetCurrentStageNumber();
  const std::string picture = PictureName(index, upgrade, IsPrintLayout(layout), stage);
  std::wstring text = resources->GetText(upgrade.Name);
  // A recipe picture swaps the upgrade's name for the print invitation, formatted with the stage's
  // name text.
  if (picture.rfind("cookingbook.", 0) == 0)
    text = FormatText(resources->GetText("text_print"),
                      resources->GetText("stage_name_" + std::to_string(stage)));
  if (const ContainerPtr item{layout->FindDrawable("_item_dres")}) {
    // An empty name or a failed substitution falls back to the default outfit picture. If that
    // fails too, only the text is set.
    AnimationPtr shown = picture.empty() ? AnimationPtr() : item->AddSubstitutedAnimation(picture);
    if (!shown) shown = item->AddSubstitutedAnimation(kFallbackPicture);
    if (shown) shown->Play("_part_1", 0, false);
  }
  layout->SetText("_text", text);
}

void CNewDresScreen::BindControls() {
  const bool print = IsPrintLayout(GetLayout());
  for (const DressItem& item : kItems)
    AddMenuItem(item.control, print ? item.printCommand : item.command, false, kUsualFlags);
  // On the ordinary layout the "dres" button stays disabled while AwardGranted is 0. The print
  // layout keeps it enabled.
  if (!print && CurrentProfile().Floats[ProfileFloat::AwardGranted] == 0.0f) {
    if (const GF::THolder<GF::HGENS::CBaseControl> dress = GetControl("dres"))
      dress->SetEnabled(false);
  }
}

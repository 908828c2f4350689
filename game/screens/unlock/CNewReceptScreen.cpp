/*
 * Announces the recipes just unlocked. OnInit binds "ok" and "cookbook" to themselves. It then
 * consumes the profile's new-recipe count for the heading and the profile's list of new recipes
 * for the plate. Both are emptied here, so each recipe is announced once.
 */
#include "game/screens/unlock/CNewReceptScreen.h"

#include <string>
#include <utility>

#include "framework/core/ISubstitutedContainer.h"
#include "framework/core/ITextSprite.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/resources/CResource.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/LevelsData.h"
#include "game/data/SoundId.h"

namespace {

using AnimationPtr = GF::IAnimation::AnimationPtr;
using ContainerPtr = GF::TSmartIPtr<GF::ISubstitutedContainer, GF::kIdSubstitutedContainer>;
using TextPtr = GF::TSmartIPtr<GF::ITextSprite, GF::kIdTextSprite>;

constexpr std::pair<const char*, const char*> kItems[] = {{"ok", "ok"}, {"cookbook", "cookbook"}};
constexpr std::int32_t kUnlockSound = SoundId::UnlockRecipe;

std::wstring Heading(int count) {
  const GF::THolder<GF::HGENS::CResource> resources = GF::HGENS::GetResources();
  // A count of 3 gives "3 " followed by the plural text. A count of 1, 0 or less gives the
  // singular text alone.
  if (count > 1) return std::to_wstring(count) + L" " + resources->GetText("recipes");
  return resources->GetText("recipe");
}

const std::wstring& RecipeName(const std::string& recipe) {
  // A static empty string lets the reference outlive the call for a recipe missing from the table.
  static const std::wstring none;
  const auto found = RecipeTable.find(recipe);
  return found != RecipeTable.end() ? found->second.NameText : none;
}

}  // namespace

GF::THolder<GF::IScreen> CNewReceptScreen::Create() {
  return GF::MakeHolder<CNewReceptScreen>();
}

void CNewReceptScreen::OnInit() {
  CCurtainScreen::OnInit();
  for (const auto& [control, command] : kItems) AddMenuItem(control, command, false, kUsualFlags);
  float& count = CurrentProfile().Floats[ProfileFloat::NewRecipeCount];
  const int n = IntegerPart(count);
  // Zeroed as soon as it is read, before anything is shown.
  count = 0.0f;
  if (const AnimationPtr layout = GetLayout()) layout->SetText("_text", Heading(n));
  ShowRecipes();
}

void CNewReceptScreen::StartShow() {
  CCurtainScreen::StartShow();
  PlaySoundById(kUnlockSound);
}

AnimationPtr CNewReceptScreen::ShowRecipes() {
  std::vector<std::string>& recipes = CurrentProfile().NewRecipes();
  const AnimationPtr layout = GetLayout();
  const AnimationPtr plate =
      GetScene()->CreateAnimation("main_menu.recept_place_" + std::to_string(recipes.size()));
  const ContainerPtr place(layout ? layout->FindDrawable("_place") : GF::IAnimation::DrawablePtr());
  if (plate) {
    // At its place's layer, under the curtain that closes over the screen.
    if (place) plate->SetParent(place, true);
    plate->Play("all", 1, false);
    for (int j = 0; j < static_cast<int>(recipes.size()); ++j) {
      // A plate without a place for the recipe gets none of it: no loose picture.
      const ContainerPtr host(plate->GetDrawable(2 * j));
      if (!host) continue;
      if (const AnimationPtr picture = GetScene()->CreateAnimation(recipes[j])) {
        picture->SetParent(host, true);
        picture->Play("all", 0, false);
      }
      if (const TextPtr name{plate->GetDrawable(2 * j + 1)}) name->SetText(RecipeName(recipes[j]));
    }
  }
  // Cleared even when no plate was made, so those recipes are not announced again.
  recipes.clear();
  return plate;
}

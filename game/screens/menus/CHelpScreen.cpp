/*
 * Shows one help page, chosen by the current profile's HelpState float, and disables the buttons
 * that would lead past either end. The page drawn is the animation "help_<n>" placed into the
 * layout's "_help_place". Pages count from 1 up to HelpPageCount. A "next" on the last page
 * becomes "exit".
 */
#include "game/screens/menus/CHelpScreen.h"

#include <span>
#include <string>

#include "framework/core/ISubstitutedContainer.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/GameData.h"
#include "game/screens/MenuRows.h"

namespace {

using ContainerPtr = GF::TSmartIPtr<GF::ISubstitutedContainer, GF::kIdSubstitutedContainer>;

constexpr MenuItemRow kItems[] = {
    {"prev", "prev"}, {"next", "next"}, {"next_2", "next"}, {"skip", "exit"}};

float CurrentPage() {
  return CurrentProfile().Floats[ProfileFloat::HelpState];
}

constexpr const char* kFirstPage[] = {"prev", "next"};
constexpr const char* kMiddlePage[] = {"next_2"};
constexpr const char* kLastPage[] = {"skip", "next_2"};

// The first case that holds: a one-page manual keeps "next_2" and "skip", so it can be left.
std::span<const char* const> ButtonsLeadingNowhere(float page) {
  // With 5 pages: page 1 disables "prev" and "next", page 3 disables only "next_2", and page 5
  // disables "skip" and "next_2".
  if (page <= 1.0f) return kFirstPage;
  if (page < static_cast<float>(HelpPageCount)) return kMiddlePage;
  return kLastPage;
}

}  // namespace

GF::THolder<GF::IScreen> CHelpScreen::Create() {
  return GF::MakeHolder<CHelpScreen>();
}

void CHelpScreen::OnInit() {
  PlayMusic("music_game_menu");
  CCurtainScreen::OnInit();
  ShowPage();
  AddHelpItems();
}

void CHelpScreen::ShowPage() {
  const AnimationPtr layout = GetLayout();
  if (!layout) return;
  const ContainerPtr place(layout->FindDrawable("_help_place"));
  // The page float's whole part names the animation, so 2.0 gives "help_2". Nothing is added when
  // the place is missing.
  if (place) place->AddSubstitutedAnimation("help_" + std::to_string(IntegerPart(CurrentPage())));
}

void CHelpScreen::AddHelpItems() {
  AddMenuItems(*this, kItems);
  for (const char* name : ButtonsLeadingNowhere(CurrentPage())) {
    if (const GF::THolder<GF::HGENS::CBaseControl> button = GetControl(name))
      button->SetEnabled(false);
  }
}

void CHelpScreen::OnCommand(const std::string& command) {
  CCurtainScreen::OnCommand(command);
  // The base class sets m_result from the command. Once the page is at or past the count, a "next"
  // leaves the manual instead.
  if (m_result == "next" && CurrentPage() >= static_cast<float>(HelpPageCount)) {
    m_command = "exit";
    m_result = "exit";
  }
}

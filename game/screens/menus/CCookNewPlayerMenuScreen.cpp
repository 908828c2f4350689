/*
 * Lets the player type a new name of up to 8 characters and creates a player from it on "ok".
 * OnInit builds the buttons and the edit, subscribes OnNameChanged to every text change, then
 * calls it once so the ok button and the Enter shortcut match the starting text. OnCommand trims
 * the name and adds the player. A failed add with text in the field becomes "error", and a profile
 * without an arrival mark becomes "back".
 */
#include "game/screens/menus/CCookNewPlayerMenuScreen.h"

#include "framework/core/TMethodDelegate.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/SoundId.h"
#include "game/screens/MenuRows.h"

namespace {

constexpr std::int32_t kPlayerListSound = SoundId::PlayerList;
constexpr int kMaxNameLength = 8;
constexpr const char* kOk = "ok";
constexpr MenuItemRow kItems[] = {{"ok", kOk}, {"cancel", "back"}};
constexpr ShortcutRow kEnter = {GF::CKeyset::kEnter, kOk};

}  // namespace

GF::THolder<GF::IScreen> CreateNewPlayerScreen() {
  return GF::MakeHolder<CCookNewPlayerMenuScreen>();
}

void CCookNewPlayerMenuScreen::OnInit() {
  CCurtainScreen::OnInit();
  ::AddMenuItems(*this, kItems);
  m_okButton = FindButton(*this, "ok");
  m_nameEdit = CreateEdit("edit", -1);
  m_nameEdit->SetMaxLength(kMaxNameLength);
  m_nameEdit->SetKeepFocus(true);
  m_nameEdit->textChangedEvent.Subscribe(
      GF::MakeDelegate(this, &CCookNewPlayerMenuScreen::OnNameChanged));
  // Runs the check for the starting text, before any change event has fired.
  OnNameChanged(m_nameEdit);
}

void CCookNewPlayerMenuScreen::OnNameChanged(GF::THolder<GF::HGENS::CBaseControl>) {
  PlaySoundById(kPlayerListSound);
  // A name of spaces only counts as empty. For "   ", find_first_not_of gives npos, so ok stays
  // disabled and Enter stays unbound.
  const bool named = m_nameEdit->Text().find_first_not_of(L' ') != std::wstring::npos;
  if (m_okButton) m_okButton->SetEnabled(named);
  // One Enter binding at most: the name changes with every typed character.
  RemoveShortcut(kEnter.key);
  if (named) ::AddShortcuts(*this, {&kEnter, 1});
}

bool CCookNewPlayerMenuScreen::CreatePlayer() {
  const std::wstring& text = m_nameEdit->Text();
  const auto first = text.find_first_not_of(L' ');
  // Trims spaces at both ends. For L"  Ann ", first is 2 and the last non-space is 4, so substr(2,
  // 3) gives L"Ann". Text of spaces only gives an empty name.
  const std::wstring name = first == std::wstring::npos
                                ? std::wstring()
                                : text.substr(first, text.find_last_not_of(L' ') - first + 1);
  return AddPlayer(name);
}

void CCookNewPlayerMenuScreen::OnCommand(const std::string& command) {
  CCurtainScreen::OnCommand(command);
  if (command != kOk) return;
  // An error is reported only when the add fails and the field holds text. Otherwise the command
  // set by the base class stands, unless the arrival mark check below rewrites it.
  if (!CreatePlayer() && !m_nameEdit->Text().empty()) {
    m_command = m_result = "error";
  } else if (CurrentProfile().Strings[ProfileString::ArrivalMark].empty()) {
    m_command = m_result = "back";
  }
}

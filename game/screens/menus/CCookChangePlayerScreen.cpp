/*
 * Lists the player profiles with the current one selected and turns the list and button commands
 * into player changes. A "remove" command selects the listed player and remembers the one that was
 * current. When the screen is next activated, the QuestionAnswer string of the then-current
 * profile settles the removal: "yes" deletes that player, and any other answer selects the
 * remembered player again. Enter leaves as "back" after choosing the selected player, Escape
 * leaves as "back" without choosing, and both apply the profile settings on leaving.
 */
#include "game/screens/menus/CCookChangePlayerScreen.h"

#include <vector>

#include "game/app/PlayerProfiles.h"
#include "game/screens/MenuRows.h"

namespace {

constexpr MenuItemRow kItems[] = {{"new", "new_player"}, {"ok", "back"}, {"remove", "remove"}};
// Escape leaves as "back" too, but without choosing the selected player.
constexpr ShortcutRow kKeys[] = {{GF::CKeyset::kEnter, "back"}, {GF::CKeyset::kEscape, "back2"}};
constexpr const char* kUnapplied = "back2";
constexpr const char* kRemove = "remove";
constexpr const char* kYes = "yes";

// Names must match in count and in order for the rows to be kept.
bool SameNames(const GF::HGENS::CListBoxControl& list, const std::vector<std::wstring>& names) {
  if (list.GetItemCount() != static_cast<int>(names.size())) return false;
  for (int i = 0; i < list.GetItemCount(); ++i)
    if (list.ItemAt(i) != names[static_cast<std::size_t>(i)]) return false;
  return true;
}

}  // namespace

GF::THolder<GF::IScreen> CreateChangePlayerScreen() {
  return GF::MakeHolder<CCookChangePlayerScreen>();
}

void CCookChangePlayerScreen::OnInit() {
  CCurtainScreen::OnInit();
  BuildControls();
}

void CCookChangePlayerScreen::BuildControls() {
  ::AddMenuItems(*this, kItems);
  // Either button may be absent; UpdateButtons checks for that.
  m_okButton = FindButton(*this, "ok");
  m_removeButton = FindButton(*this, "remove");
  m_playerList = CreateListBox("listbox", true);
  m_playerList->SetEnabled(true);
}

void CCookChangePlayerScreen::OnActivate() {
  // The removal is settled before the list is filled, so a deleted player's row does not reappear.
  SettleRemoval();
  FillPlayerList();
  CCurtainScreen::OnActivate();
}

void CCookChangePlayerScreen::SettleRemoval() {
  std::string& answer = CurrentProfile().Strings[ProfileString::QuestionAnswer];
  if (answer == kYes) {
    answer.clear();
    RemoveCurrentPlayer();
    // Left set, a later return to this screen would bring the earlier player back over the
    // one chosen or created since.
    m_playerBeforeRemove.clear();
  } else if (!m_playerBeforeRemove.empty()) {
    SelectPlayer(m_playerBeforeRemove);
    m_playerBeforeRemove.clear();
  }
}

void CCookChangePlayerScreen::RemoveCurrentPlayer() {
  DeletePlayer(GameProgress.CurrentPlayer);
}

void CCookChangePlayerScreen::FillPlayerList() {
  const std::vector<std::wstring> names = GetPlayerNames();
  // The same names keep their rows (and the slider its place).
  if (!SameNames(*m_playerList, names)) {
    m_playerList->Clear();
    for (const std::wstring& name : names) {
      m_playerList->AddItem(name);
      // When the rows are rebuilt, each added row is selected in turn, leaving the last one
      // selected until the current player's row is found below.
      m_playerList->Select(m_playerList->GetItemCount() - 1);
    }
  }
  const int current = m_playerList->FindItem(GameProgress.CurrentPlayer);
  // When the current player has no row, the earlier selection stays.
  if (current >= 0) m_playerList->Select(current);
  UpdateButtons();
}

void CCookChangePlayerScreen::UpdateButtons() {
  // Bindings are dropped first: they would pile up with every return to the screen.
  for (const ShortcutRow& row : kKeys) RemoveShortcut(row.key);
  // With an empty list, the Enter and Escape bindings stay removed and ok and remove are disabled.
  const bool named = m_playerList->GetItemCount() > 0;
  if (named) ::AddShortcuts(*this, kKeys);
  for (const auto& button : {m_okButton, m_removeButton})
    if (button) button->SetEnabled(named);
}

void CCookChangePlayerScreen::OnCommand(const std::string& command) {
  CCurtainScreen::OnCommand(command);
  // Opening the manual changes nothing here.
  if (command == kShowManual) return;
  if (command == kUnapplied) {
    m_command = m_result = "back";
    return;
  }
  const int selected = m_playerList->GetSelected();
  // Without a valid selection, any other command is ignored.
  if (selected < 0 || selected >= m_playerList->GetItemCount()) return;
  if (command == kRemove) m_playerBeforeRemove = GameProgress.CurrentPlayer;
  // Every command that reaches this line, including "remove", makes the selected row's player
  // current.
  SelectPlayer(m_playerList->ItemAt(selected));
}

void CCookChangePlayerScreen::OnDeactivate() {
  // Both Enter and Escape end up with the result "back", so either way the profile settings are
  // applied.
  if (m_result == "back") ApplyProfileSettings();
  CCurtainScreen::OnDeactivate();
}

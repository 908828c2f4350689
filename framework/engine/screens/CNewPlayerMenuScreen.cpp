/*
 * A menu that asks for a new player's name. It has an edit control, an "ok" item that is enabled
 * only while the name has a character other than a space, and a "cancel" item. Whatever the edit
 * holds when StartHide runs is stored as the game property NewPlayerName, so cancelling stores an
 * empty name.
 */
#include "framework/engine/screens/CNewPlayerMenuScreen.h"

#include "framework/core/CKeyset.h"
#include "framework/core/TMethodDelegate.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/screens/ControlParts.h"

namespace GF::HGENS {
namespace {}  // namespace

THolder<IScreen> CreateNewPlayerMenuScreen() {
  return MakeHolder<CNewPlayerMenuScreen>();
}

void CNewPlayerMenuScreen::OnInit() {
  CMenuScreenAbstract::OnInit();
  AddMenuItem("ok", "back", false, kUsualFlags);
  AddMenuItem("cancel", "back2", false, kUsualFlags);
  m_ok = GetControl("ok");
  if (m_ok) AttachMenuSounds(*m_ok);
  m_edit = CreateEdit("edit", -1);
  m_edit->textChangedEvent.Subscribe(MakeDelegate(this, &CNewPlayerMenuScreen::OnEditChanged));
  // Called once by hand, so the ok item and the Enter shortcut match the empty starting text.
  OnEditChanged(m_edit);
}

void CNewPlayerMenuScreen::OnEditChanged(THolder<CBaseControl>) {
  const std::wstring& name = m_edit->Text();
  const bool named = name.find_first_not_of(L' ') != std::wstring::npos;
  if (m_ok) m_ok->SetEnabled(named);
  // One Enter record at most: the name changes with every typed character.
  if (!named)
    RemoveShortcut(CKeyset::kEnter);
  else if (!m_enterShortcut)
    AddShortcut(CKeyset::kEnter, "back", false, kUsualFlags);
  m_enterShortcut = named;
}

void CNewPlayerMenuScreen::StartHide() {
  // "ok" with an empty name starts no hide. "cancel" clears the name, hides, and then rewrites
  // both result and command to "back".
  if (m_result == "back" && !m_edit->Text().empty()) {
    CMenuScreenAbstract::StartHide();
  } else if (m_result == "back2") {
    m_edit->SetText(L"");
    CMenuScreenAbstract::StartHide();
    m_command = m_result = "back";
  }
  (*GetGameProperties())["NewPlayerName"] = m_edit->Text();
}

}  // namespace GF::HGENS

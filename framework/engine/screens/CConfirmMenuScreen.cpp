/*
 * A yes/no confirmation menu. The screen parameter names a question whose phrase texts, up to
 * three, fill the layout's phrase parts. Two menu items answer it, with Enter bound to "yes" and
 * Escape to "no". Init runs the base class first, so the layout exists before the question is set.
 */
#include "framework/engine/screens/CConfirmMenuScreen.h"

#include "framework/core/CKeyset.h"
#include "framework/engine/resources/CResource.h"
#include "framework/engine/screens/ControlParts.h"

namespace GF::HGENS {
namespace {

constexpr int kPhraseCount = 3;

}  // namespace

THolder<IScreen> CreateConfirmMenuScreen() {
  return MakeHolder<CConfirmMenuScreen>();
}

void CConfirmMenuScreen::Init(const std::string& layout, const THolder<IScene>& scene,
                              const char* parameter) {
  CMenuScreenAbstract::Init(layout, scene, parameter);
  SetQuestion(parameter);
}

void CConfirmMenuScreen::OnInit() {
  CMenuScreenAbstract::OnInit();
  for (const auto& [answer, key] :
       {std::pair{"yes", CKeyset::kEnter}, std::pair{"no", CKeyset::kEscape}}) {
    AddMenuItem(answer, answer, false, kUsualFlags);
    AddShortcut(key, answer, false, kUsualFlags);
    if (const THolder<CBaseControl> button = GetControl(answer)) AttachMenuSounds(*button);
  }
}

void CConfirmMenuScreen::SetQuestion(const char* key) {
  const AnimationPtr layout = GetLayout();
  if (!layout) return;
  const std::string question = key ? key : "";
  // For question "quit", parts _phrase_1 to _phrase_3 take texts "quit_01" to "quit_03". A part
  // whose text is empty is hidden, so a question with two phrases shows only two parts. A null key
  // looks up "_01" to "_03".
  for (int n = 1; n <= kPhraseCount; ++n) {
    const std::string part = "_phrase_" + std::to_string(n);
    const std::wstring text = GetPhraseText(question + "_0" + std::to_string(n));
    if (!text.empty()) layout->SetText(part, text);
    layout->ShowObject(part.c_str(), !text.empty());
  }
}

std::wstring CConfirmMenuScreen::GetPhraseText(const std::string& textKey) const {
  return GetResources()->GetText(textKey);
}

}  // namespace GF::HGENS

// The neutral bodies of the screen's control operations. They stand with the controls, whose
// holders need the classes complete, so that the application shell includes nothing of the
// screens.
#include "framework/engine/app/IScreen.h"
#include "framework/engine/screens/CCheckBoxControl.h"

namespace GF {

THolder<HGENS::CCheckBoxControl> IScreen::CreateCheckBox(const std::string&, bool) {
  return nullptr;
}

THolder<HGENS::CButtonControl> IScreen::CreateButton(const std::string&) {
  return nullptr;
}

THolder<HGENS::CBaseControl> IScreen::GetControl(const std::string&) const {
  return nullptr;
}

}  // namespace GF

/*
 * Gives IScreen's methods bodies that do nothing: the queries report no controls, no scene and an
 * empty layout, and every other call ignores its arguments.
 */
#include "framework/engine/app/IScreen.h"

#include "framework/core/IAnimation.h"
#include "framework/core/IScene.h"

namespace GF {

int IScreen::GetControlCount() const {
  return 0;
}

// Returns an empty THolder, so a caller has to test it before reaching the scene.
THolder<IScene> IScreen::GetScene() const {
  return nullptr;
}

void IScreen::GoTo(const std::string&, std::uint32_t) {}

void IScreen::AddMenuItem(const std::string&, const std::string&, bool, std::uint32_t) {}

void IScreen::AddShortcut(int, const std::string&, bool, std::uint32_t) {}

void IScreen::RemoveShortcut(int) {}

IScreen::AnimationPtr IScreen::GetLayout() const {
  return {};
}

void IScreen::RaiseFifthEvent() {}

void IScreen::RaiseSixthEvent() {}

}  // namespace GF

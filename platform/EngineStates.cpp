/*
 * Maps the engine's generic state setters and getters onto its fields, with one switch per value
 * type. Some setters apply a change at once (window mode, cursor, swap interval, title, icon);
 * others only store the value. A state that does not belong to the type being called is logged
 * once and then ignored; getters then return false, 0 or an empty string.
 */
#include "platform/EngineImpl.h"

void EngineImpl::LogUnknownState(EngineState state, const char* kind) {
  // emplace reports true only for a state and kind not seen before, so a wrong call repeated every
  // frame logs once.
  if (loggedUnknown_.emplace(static_cast<int>(state), kind).second)
    Log("Engine: state %d is not a %s state; ignored", static_cast<int>(state), kind);
}

void EngineImpl::SetStateFunc(EngineState state, EngineBoolFunc func) {
  switch (state) {
    case EngineState::Frame:
      frameFunc_ = func;
      break;
    case EngineState::FocusLost:
      focusLostFunc_ = func;
      break;
    case EngineState::FocusGain:
      focusGainFunc_ = func;
      break;
    case EngineState::Exit:
      exitFunc_ = func;
      break;
    default:
      LogUnknownState(state, "callback");
  }
}

void EngineImpl::SetStateCharFunc(EngineState state, EngineCharFunc func) {
  if (state == EngineState::CharInput)
    charFunc_ = func;
  else
    LogUnknownState(state, "character hook");
}

void EngineImpl::SetStateActivateFunc(EngineState state, EngineActivateFunc func) {
  if (state == EngineState::Activate)
    activateFunc_ = func;
  else if (state == EngineState::SizeMove)
    sizeMoveFunc_ = func;
  else
    LogUnknownState(state, "activation hook");
}

void EngineImpl::SetStateBool(EngineState state, bool value) {
  switch (state) {
    case EngineState::Windowed:
      // An unchanged value returns early, so the window is not switched or resized for nothing.
      if (value == windowed_) return;
      windowed_ = value;
      ApplyWindowed();
      break;
    case EngineState::HideMouse:
      hideMouse_ = value;
      ApplyHideMouse();
      break;
    case EngineState::Bool18:
      bool18_ = value;
      break;
    default:
      LogUnknownState(state, "bool");
  }
}

void EngineImpl::SetStateInt(EngineState state, int value) {
  switch (state) {
    // The logical screen is fixed once the window exists.
    case EngineState::ScreenWidth:
      // Values of 0 or less are ignored.
      if (!window_ && value > 0) screenWidth_ = value;
      break;
    case EngineState::ScreenHeight:
      if (!window_ && value > 0) screenHeight_ = value;
      break;
    case EngineState::ScreenBpp:
      // Colour depth is fixed: the setting is accepted silently and reads back as 32.
      break;
    case EngineState::Fps:
      // Every negative value becomes -1, which ApplySwapInterval reads as a request for vsync. 0
      // runs unpaced, and a positive value paces at that many frames a second.
      fps_ = value < 0 ? -1 : value;
      ApplySwapInterval();
      break;
    case EngineState::Int20:
      int20_ = value;
      break;
    case EngineState::Int21:
      int21_ = value;
      break;
    default:
      LogUnknownState(state, "int");
  }
}

void EngineImpl::SetStateString(EngineState state, const char* value) {
  // A null value is stored as empty, so the string getter never returns null.
  const char* text = value ? value : "";
  switch (state) {
    case EngineState::Title:
      title_ = text;
      // Before the window exists, the title is only stored; CreateWindow uses it.
      if (window_) SDL_SetWindowTitle(window_, title_.c_str());
      break;
    case EngineState::Icon:
      icon_ = text;
      ApplyIcon();
      break;
    default:
      LogUnknownState(state, "string");
  }
}

bool EngineImpl::GetStateBool(EngineState state) {
  switch (state) {
    case EngineState::Windowed:
      return windowed_;
    case EngineState::HideMouse:
      return hideMouse_;
    case EngineState::Bool18:
      return bool18_;
    default:
      LogUnknownState(state, "bool");
      return false;
  }
}

int EngineImpl::GetStateInt(EngineState state) {
  switch (state) {
    case EngineState::ScreenWidth:
      return screenWidth_;
    case EngineState::ScreenHeight:
      return screenHeight_;
    case EngineState::ScreenBpp:
      return 32;
    case EngineState::Fps:
      return fps_;
    case EngineState::Int20:
      return int20_;
    case EngineState::Int21:
      return int21_;
    default:
      LogUnknownState(state, "int");
      return 0;
  }
}

const char* EngineImpl::GetStateString(EngineState state) {
  switch (state) {
    case EngineState::Title:
      return title_.c_str();
    case EngineState::Icon:
      return icon_.c_str();
    default:
      LogUnknownState(state, "string");
      return "";
  }
}

std::uintptr_t EngineImpl::GetStateHwnd(EngineState state) {
  // The window pointer as an integer, 0 before the window exists.
  if (state == EngineState::Hwnd) return reinterpret_cast<std::uintptr_t>(window_);
  LogUnknownState(state, "window");
  return 0;
}

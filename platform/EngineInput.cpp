/*
 * Turns SDL keyboard, mouse and text events into the game's Windows-style key codes through Input*
 * functions that the replay script also calls. Each input updates keyDown_, lastKey_, lastChar_ or
 * the cursor and queues an event in events_, which GetEvent hands out in order and clears once
 * drained. Typed characters go to charFunc_. GetMousePos scales client coordinates to the game's
 * screen size.
 */
#include "platform/EngineImpl.h"
#include "platform/OsServices.h"

namespace {

// The Windows virtual-key code of an SDL key, or 0 for keys the game has no code for.
int VirtualKey(SDL_Keycode key) {
  // Contiguous ranges map by offset: SDLK_c gives KEY_A + 2.
  if (key >= SDLK_a && key <= SDLK_z) return KEY_A + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return KEY_0 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return KEY_F1 + (key - SDLK_F1);
  // Keypad 1 to 9 become consecutive codes from 0x61; keypad 0 is handled in the switch.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 0x61 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE:
      return KEY_BACKSPACE;
    case SDLK_TAB:
      return KEY_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KEY_ENTER;
    // Left and right modifiers share one code, so releasing either one clears it even while the
    // other is still held.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return KEY_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return KEY_CTRL;
    case SDLK_LALT:
    case SDLK_RALT:
      return KEY_ALT;
    case SDLK_PAUSE:
      return KEY_PAUSE;
    case SDLK_CAPSLOCK:
      return 0x14;
    case SDLK_ESCAPE:
      return KEY_ESCAPE;
    case SDLK_SPACE:
      return KEY_SPACE;
    case SDLK_PAGEUP:
      return KEY_PGUP;
    case SDLK_PAGEDOWN:
      return KEY_PGDN;
    case SDLK_END:
      return KEY_END;
    case SDLK_HOME:
      return KEY_HOME;
    case SDLK_LEFT:
      return KEY_LEFT;
    case SDLK_UP:
      return KEY_UP;
    case SDLK_RIGHT:
      return KEY_RIGHT;
    case SDLK_DOWN:
      return KEY_DOWN;
    case SDLK_INSERT:
      return KEY_INSERT;
    case SDLK_DELETE:
      return KEY_DELETE;
    case SDLK_LGUI:
      return 0x5B;
    case SDLK_RGUI:
      return 0x5C;
    case SDLK_KP_0:
      return 0x60;
    case SDLK_KP_MULTIPLY:
      return 0x6A;
    case SDLK_KP_PLUS:
      return 0x6B;
    case SDLK_KP_MINUS:
      return 0x6D;
    case SDLK_KP_PERIOD:
      return 0x6E;
    case SDLK_KP_DIVIDE:
      return 0x6F;
    case SDLK_SEMICOLON:
      return 0xBA;
    case SDLK_EQUALS:
      return 0xBB;
    case SDLK_COMMA:
      return 0xBC;
    case SDLK_MINUS:
      return 0xBD;
    case SDLK_PERIOD:
      return 0xBE;
    case SDLK_SLASH:
      return 0xBF;
    case SDLK_BACKQUOTE:
      return 0xC0;
    case SDLK_LEFTBRACKET:
      return 0xDB;
    case SDLK_BACKSLASH:
      return 0xDC;
    case SDLK_RIGHTBRACKET:
      return 0xDD;
    case SDLK_QUOTE:
      return 0xDE;
    default:
      // HandleKey drops keys that map to 0.
      return 0;
  }
}

// The control character Windows' key translation gives a key, or 0.
std::uint16_t ControlCharacter(int key) {
  switch (key) {
    case KEY_BACKSPACE:
    case KEY_TAB:
    case KEY_ENTER:
    case KEY_ESCAPE:
      // These four keys use their own code as the control character.
      return static_cast<std::uint16_t>(key);
    default:
      return 0;
  }
}

// The character of a key event: letters by the Shift state, digits, space and the control
// characters; 0 for the rest.
std::int32_t KeyCharacter(int key, bool shift) {
  // Letters give the key code when Shift is held and lowercase ASCII otherwise; Caps Lock is not
  // consulted. Shifted digits give 0.
  if (key >= KEY_A && key < KEY_A + 26) return shift ? key : key - KEY_A + 'a';
  if (key >= KEY_0 && key < KEY_0 + 10 && !shift) return key;
  if (key == KEY_SPACE) return ' ';
  return ControlCharacter(key);
}

int ButtonKey(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return KEY_LBUTTON;
    case SDL_BUTTON_RIGHT:
      return KEY_RBUTTON;
    case SDL_BUTTON_MIDDLE:
      return KEY_MBUTTON;
    default:
      return 0;
  }
}

}  // namespace

bool EngineImpl::GetKeyState(int key) {
  // Codes outside 0 to 255 read as not held instead of indexing past the array.
  return key >= 0 && key < 256 && keyDown_[key];
}

int EngineImpl::GetKey() {
  return lastKey_;
}

int EngineImpl::GetChar() {
  return lastChar_;
}

bool EngineImpl::GetEvent(EngineInputEvent* event) {
  // A null event returns false without consuming an event.
  if (nextEvent_ >= events_.size() || !event) return false;
  *event = events_[nextEvent_++];
  // Draining resets the index to 0, and the vector keeps its storage for the next pushes.
  if (nextEvent_ == events_.size()) ClearEvents();
  return true;
}

void EngineImpl::ClearEvents() {
  events_.clear();
  nextEvent_ = 0;
}

void EngineImpl::GetMousePos(float* x, float* y) {
  // Example: a 800x600 screen in a 1600x1200 viewport gives scale 0.5, so cursor 400,300 reads as
  // 200,150. A zero-sized viewport uses scale 1.
  const float scaleX =
      viewport_.width > 0 ? static_cast<float>(screenWidth_) / viewport_.width : 1.0f;
  const float scaleY =
      viewport_.height > 0 ? static_cast<float>(screenHeight_) / viewport_.height : 1.0f;
  if (x) *x = static_cast<float>(cursorX_) * scaleX;
  if (y) *y = static_cast<float>(cursorY_) * scaleY;
}

void EngineImpl::HandleKey(const SDL_KeyboardEvent& event) {
  const int key = VirtualKey(event.keysym.sym);
  if (key) InputKey(key, event.type == SDL_KEYDOWN, event.repeat != 0);
}

void EngineImpl::HandleButton(const SDL_MouseButtonEvent& event) {
  // Moving first makes the button event carry the click position; subtracting the viewport removes
  // the letterbox offset.
  InputMove(event.x - viewport_.x, event.y - viewport_.y);
  if (const int key = ButtonKey(event.button)) InputButton(key, event.type == SDL_MOUSEBUTTONDOWN);
}

void EngineImpl::HandleText(const char* utf8) {
  const std::wstring units = Os::Utf8ToUtf16(utf8);
  // Each wide element is copied into one char16_t.
  InputText(std::u16string(units.begin(), units.end()));
}

void EngineImpl::InputKey(int key, bool down, bool repeat) {
  // Shift is read before this key updates the array.
  const bool shift = keyDown_[KEY_SHIFT];
  // The mask keeps the index inside the 256-entry array.
  keyDown_[key & 0xFF] = down;
  const std::int32_t flags = ModifierFlags() | (repeat ? INPUT_FLAG_REPEAT : 0);
  PushEvent(down ? INPUT_KEYDOWN : INPUT_KEYUP, key, flags, KeyCharacter(key, shift), 0);
  // Key releases end here; only presses set lastKey_ and may type.
  if (!down) return;
  lastKey_ = key;
  // With Alt held Windows sends system keys, which its character translation never sees:
  // Alt+Enter switches the screen mode and must not also type a line break.
  const std::uint16_t control = ControlCharacter(key);
  if (control && !keyDown_[KEY_ALT]) InputText(std::u16string(1, control));
}

void EngineImpl::InputButton(int key, bool down) {
  // Mouse buttons share keyDown_ with keys, so GetKeyState reports them as well.
  keyDown_[key & 0xFF] = down;
  if (down) lastKey_ = key;
  PushEvent(down ? INPUT_MBUTTONDOWN : INPUT_MBUTTONUP, key, ModifierFlags(), 0, 0);
}

void EngineImpl::InputMove(int clientX, int clientY) {
  // An unchanged position queues nothing, so repeated button events at one spot add no moves.
  if (clientX == cursorX_ && clientY == cursorY_) return;
  cursorX_ = clientX;
  cursorY_ = clientY;
  PushEvent(INPUT_MOUSEMOVE, 0, ModifierFlags(), 0, 0);
}

void EngineImpl::InputWheel(int steps) {
  if (steps) PushEvent(INPUT_MOUSEWHEEL, 0, ModifierFlags(), 0, steps);
}

void EngineImpl::InputText(const std::u16string& units) {
  for (char16_t unit : units) {
    // Surrogate pairs arrive as two calls, and lastChar_ keeps the second unit.
    lastChar_ = unit;
    if (charFunc_) charFunc_(static_cast<std::uint16_t>(unit));
  }
}

void EngineImpl::PushEvent(std::int32_t type, std::int32_t key, std::int32_t flags,
                           std::int32_t chr, std::int32_t wheel) {
  // Each event records the cursor position at the moment it is pushed.
  events_.push_back({type, key, flags, chr, wheel, cursorX_, cursorY_});
}

std::int32_t EngineImpl::ModifierFlags() const {
  return (keyDown_[KEY_SHIFT] ? INPUT_FLAG_SHIFT : 0) | (keyDown_[KEY_CTRL] ? INPUT_FLAG_CTRL : 0) |
         (keyDown_[KEY_ALT] ? INPUT_FLAG_ALT : 0);
}

void EngineImpl::ResetInput() {
  keyDown_.fill(false);
  ClearEvents();
  lastKey_ = 0;
  lastChar_ = 0;
  cursorX_ = 0;
  cursorY_ = 0;
}

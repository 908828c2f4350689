#pragma once

// Lines of a replay script (PANMASTER_REPLAY): "@<frame> <command>", one a line.

#include <string>

namespace pm::test {

// `mark` '@' for a frame of the script, '+' for frames after a section's log line.
inline std::string At(int frame, const std::string& command, char mark = '@') {
  return mark + std::to_string(frame) + " " + command + "\n";
}

// The cursor moved to (x, y).
inline std::string Move(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y);
}

// A left click at (x, y): the cursor comes two frames before the button goes down in frame,
// so the control has seen it over itself; the button comes up in the next frame.
inline std::string ClickAt(int frame, int x, int y, char mark = '@') {
  return At(frame - 2, Move(x, y), mark) + At(frame, "buttondown 1", mark) +
         At(frame + 1, "buttonup 1", mark);
}

// Where the "OK" of a level's opening window (its hint box) stands on the screen.
struct ScreenPoint {
  int x, y;
};
inline constexpr ScreenPoint kOpeningOk{400, 332};

// A left click on the opening window's "OK".
inline std::string ClickOpeningOk(int frame, char mark = '@') {
  return ClickAt(frame, kOpeningOk.x, kOpeningOk.y, mark);
}

// A key pressed in frame and let go in the next (Windows key codes).
inline std::string KeyAt(int frame, int code) {
  return At(frame, "keydown " + std::to_string(code)) +
         At(frame + 1, "keyup " + std::to_string(code));
}

}  // namespace pm::test

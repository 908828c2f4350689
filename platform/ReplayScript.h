#pragma once

// The script of the deterministic mode: a fixed frame step, a seed, a frame count, input by
// frame number and screenshots. Text, one directive a line; '#' starts a comment (except on
// a "text" line, which types everything after its command):
//
//   seed 42                 random seed (default 1)
//   step 20                 milliseconds per frame (default 16.667)
//   frames 300              Start returns after this many frames (default: run on)
//   time 08:30:00           the local time at the first frame (default 12:00:00)
//   draw shots              only frames with a shot draw on the screen (default: draw all);
//                           the rest run as ever, their drawing into targets included
//   @12 keydown 0x0D        key events with Windows key codes; keyrepeat repeats a held key
//   @14 keyup 0x0D
//   @20 move 400 300        cursor, logical screen coordinates
//   @21 buttondown 1        mouse buttons by key code: 1 left, 2 right, 4 middle
//   @22 buttonup 1
//   @23 wheel -1
//   @30 text Hello\b!       typed text (UTF-8); escapes \b \t \r \e \\ \s (space) \uXXXX
//   @40 close               the window's close button
//   @50 focuslost           and focusgain
//   @60 shot frame60.png    PNG of the screen after the frame (relative to the script)
//   @61 layout kitchen_     after the frame, the program's layout writer writes what its top
//                           screen shows (where each text and sprite stands) into
//                           "kitchen_61.txt", then the log line Layout "kitchen_61.txt"; the
//                           line Layout "kitchen_61.txt" not written when nothing was written
//                           (no writer, no screen); the frame is not drawn for it
//   after Create screen "X" waits for a log line holding the text; the "+N" lines that
//   +20 buttondown 1        follow come N frames (N >= 1) after the frame that logged it
//   on Create screen "Y"    the same, each time a line holds the text, unless the line fired
//   +5 keydown 0x0D         an "after" section; of several "on" texts, the first one found
//
// Frames count from 1, the first frame of Engine::Start; input of frame N arrives before
// its frame callback, in the script's order. The "after" sections take turns: each looks
// for its line once the section before it has fired and played all of its input, so a
// long walk follows the game however long each step takes.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ReplayEvent {
  enum class Kind {
    KeyDown,
    KeyUp,
    KeyRepeat,
    ButtonDown,
    ButtonUp,
    Move,
    Wheel,
    Text,
    Close,
    FocusLost,
    FocusGain,
    Shot,
    Layout
  };
  Kind kind;
  int a = 0;  // key, button, x or wheel steps
  int b = 0;  // y
  std::u16string text;
  std::string path;  // Shot; Layout: the file's name before the frame number
};

// What a "layout" frame calls after the frame with its file: the program's writer of what
// its top screen shows, which the engine does not know; true when it wrote the file.
using ReplayLayoutWriter = bool (*)(const char* path);
void SetReplayLayoutWriter(ReplayLayoutWriter writer);
ReplayLayoutWriter GetReplayLayoutWriter();

class ReplayScript {
 public:
  // Null with *error ("line N: ...") when the script can't be read or parsed.
  static std::unique_ptr<ReplayScript> Load(const std::string& path, std::string* error);
  // baseDir resolves relative screenshot paths.
  static std::unique_ptr<ReplayScript> Parse(std::string_view text, const std::string& baseDir,
                                             std::string* error);

  std::uint64_t Seed() const { return seed_; }
  double StepSeconds() const { return stepSeconds_; }
  std::uint32_t FrameLimit() const { return frameLimit_; }  // 0: none
  // Seconds since midnight at the start; the local time runs on with the replayed time.
  int StartTimeOfDay() const { return startTimeOfDay_; }
  // Whether a frame draws on the screen: always, or ("draw shots") only with a shot.
  bool DrawsFrame(std::uint32_t frame) const { return !drawShotsOnly_ || ShotAt(frame); }
  bool ShotAt(std::uint32_t frame) const;
  // The events of a frame, in script order; null when there are none.
  const std::vector<ReplayEvent>* EventsAt(std::uint32_t frame) const;
  // A log line written in `frame`: fires the waiting "after" section whose text it holds,
  // scheduling that section's input after the frame.
  void OnLog(std::string_view line, std::uint32_t frame);
  // "after" sections not fired yet.
  std::size_t SectionsWaiting() const { return sections_.size() - fired_; }

 private:
  struct Section {
    std::string anchor;
    std::vector<std::pair<std::uint32_t, ReplayEvent>> events;  // frames after the anchor's
  };

  ReplayScript() = default;
  bool ParseLine(std::string_view line, const std::string& baseDir, std::string* error);
  // Queues the section's input after `frame`; answers the frame of its last event.
  std::uint32_t Schedule(const Section& section, std::uint32_t frame);

  std::uint64_t seed_ = 1;
  double stepSeconds_ = 1.0 / 60.0;
  std::uint32_t frameLimit_ = 0;
  int startTimeOfDay_ = 12 * 60 * 60;
  bool drawShotsOnly_ = false;
  std::map<std::uint32_t, std::vector<ReplayEvent>> frames_;
  std::vector<Section> sections_;         // "after", in turn
  std::vector<Section> handlers_;         // "on", every time
  std::vector<Section>* open_ = nullptr;  // where "+N" lines go
  std::size_t fired_ = 0;
  std::uint32_t armedFrom_ = 0;  // the next section looks at lines from this frame on
};

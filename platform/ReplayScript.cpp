/*
 * Turns replay-script text into settings, a map from frame number to events, "after" sections that
 * fire in turn, and "on" handlers. Load reads a file and derives the base directory, and Parse
 * splits the text into lines and stops at the first line that fails. While the script plays, the
 * engine asks EventsAt, ShotAt and DrawsFrame for each frame. It feeds log lines to OnLog, which
 * copies a matching section's relative events into the frame map. A single process-wide
 * layout-writer pointer sits beside the script, set and read through the two free functions.
 */
#include "platform/ReplayScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/OsServices.h"

namespace {

// Splits off the next word; the rest keeps its text after one separating blank.
std::string_view NextWord(std::string_view* rest) {
  // Example: for "@30 text  hi" the first call returns "@30" and leaves "text  hi". The second
  // call returns "text" and leaves " hi", so a text line keeps every blank after the first
  // separator.
  std::size_t start = rest->find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    *rest = {};
    return {};
  }
  std::size_t end = rest->find_first_of(" \t", start);
  std::string_view word = rest->substr(start, end == std::string_view::npos ? end : end - start);
  *rest = end == std::string_view::npos ? std::string_view{} : rest->substr(end + 1);
  return word;
}

bool ParseInt(std::string_view word, long long* out) {
  bool negative = false;
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
    negative = word[0] == '-';
    word.remove_prefix(1);
  }
  int base = 10;
  // The size > 2 test sends a bare "0x" to base 10, where parsing stops at 'x' and the end check
  // rejects it.
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    base = 16;
    word.remove_prefix(2);
  }
  unsigned long long value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  // The limit keeps the value within long long, so "-0x10" gives -16, but the most negative long
  // long is refused.
  if (word.empty() || ec != std::errc() || end != word.data() + word.size() ||
      value > 0x7FFFFFFFFFFFFFFFull)
    return false;
  *out = negative ? -static_cast<long long>(value) : static_cast<long long>(value);
  return true;
}

// "HH:MM:SS" of one day, as seconds since midnight.
bool ParseTimeOfDay(std::string_view word, int* out) {
  long long parts[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::size_t colon = i < 2 ? word.find(':') : word.size();
    // Each part has one or two digits and starts with a digit, which refuses signs that ParseInt
    // would accept. The third part runs to the end, so "08:30:00x" fails on its length.
    if (colon == std::string_view::npos || colon == 0 || colon > 2 ||
        !std::isdigit(static_cast<unsigned char>(word[0])) ||
        !ParseInt(word.substr(0, colon), &parts[i]))
      return false;
    word.remove_prefix(i < 2 ? colon + 1 : colon);
  }
  // Example: "08:30:00" gives 8*3600 + 30*60 = 30600; "8:5:7" is accepted too.
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
  *out = static_cast<int>(parts[0] * 3600 + parts[1] * 60 + parts[2]);
  return true;
}

bool ParseDouble(std::string_view word, double* out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), *out);
  // from_chars accepts "inf" and "nan", and the isfinite check turns them away.
  return !word.empty() && ec == std::errc() && end == word.data() + word.size() &&
         std::isfinite(*out);
}

// The typed text of a "text" line: UTF-8 with escapes, as UTF-16 units.
bool ParseText(std::string_view text, std::u16string* out) {
  std::string utf8;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      utf8 += text[i];
      continue;
    }
    // A backslash at the end of the text has no letter to escape and fails the line.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case 'b':
        utf8 += '\b';
        break;
      case 't':
        utf8 += '\t';
        break;
      case 'r':
        utf8 += '\r';
        break;
      case 'e':
        utf8 += '\x1B';
        break;
      case 's':
        utf8 += ' ';
        break;
      case '\\':
        utf8 += '\\';
        break;
      case 'u': {
        long long unit = 0;
        if (i + 4 >= text.size()) return false;
        if (!ParseInt(std::string("0x") + std::string(text.substr(i + 1, 4)), &unit)) return false;
        // Flush the UTF-8 so far so the unit keeps its place; a lone surrogate stays one.
        for (wchar_t c : Os::Utf8ToUtf16(utf8)) out->push_back(static_cast<char16_t>(c));
        utf8.clear();
        out->push_back(static_cast<char16_t>(unit));
        i += 4;
        break;
      }
      default:
        return false;
    }
  }
  for (wchar_t c : Os::Utf8ToUtf16(utf8)) out->push_back(static_cast<char16_t>(c));
  return true;
}

}  // namespace

std::unique_ptr<ReplayScript> ReplayScript::Load(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "can't read the replay script \"" + path + "\"";
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  // An empty file is a script cut to nothing, not one that asks the program to run on.
  if (text.str().empty()) {
    *error = "the replay script \"" + path + "\" is empty";
    return nullptr;
  }
  const std::size_t slash = path.rfind('/');
  // The slash is kept, so "runs/a.txt" gives "runs/" and names are simply appended; a path with no
  // slash leaves names relative to the working directory.
  const std::string baseDir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  return Parse(text.str(), baseDir, error);
}

std::unique_ptr<ReplayScript> ReplayScript::Parse(std::string_view text, const std::string& baseDir,
                                                  std::string* error) {
  std::unique_ptr<ReplayScript> script(new ReplayScript());
  int number = 0;
  while (!text.empty()) {
    // A final line without a newline is still parsed, and a trailing newline adds no extra line.
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    // Dropping one '\r' lets CRLF files parse like LF files.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string lineError;
    if (!script->ParseLine(line, baseDir, &lineError)) {
      *error = "replay script line " + std::to_string(number) + ": " + lineError;
      return nullptr;
    }
  }
  return script;
}

const std::vector<ReplayEvent>* ReplayScript::EventsAt(std::uint32_t frame) const {
  const auto it = frames_.find(frame);
  return it == frames_.end() ? nullptr : &it->second;
}

namespace {
// Null until SetReplayLayoutWriter is called; one writer for the whole process.
ReplayLayoutWriter layoutWriter = nullptr;
}  // namespace

void SetReplayLayoutWriter(ReplayLayoutWriter writer) {
  layoutWriter = writer;
}

ReplayLayoutWriter GetReplayLayoutWriter() {
  return layoutWriter;
}

bool ReplayScript::ShotAt(std::uint32_t frame) const {
  const auto* events = EventsAt(frame);
  return events && std::any_of(events->begin(), events->end(), [](const ReplayEvent& event) {
           return event.kind == ReplayEvent::Kind::Shot;
         });
}

void ReplayScript::OnLog(std::string_view line, std::uint32_t frame) {
  const auto holds = [line](const Section& s) { return line.find(s.anchor) != line.npos; };
  // Only the next unfired "after" section is tested, and only from armedFrom_ on. A line that
  // fires it returns here, so the same line triggers no "on" handler.
  if (fired_ < sections_.size() && frame >= armedFrom_ && holds(sections_[fired_])) {
    // Example: a section fires in frame 100 with +20 and +5, so events go to frames 120 and 105
    // and the next section waits for lines from frame 120. A section with no events returns
    // `frame`, so the next one may fire on a later line of that same frame.
    armedFrom_ = std::max(armedFrom_, Schedule(sections_[fired_++], frame));
    return;
  }
  const auto handler = std::find_if(handlers_.begin(), handlers_.end(), holds);
  // Only the first matching handler in script order runs.
  if (handler != handlers_.end()) Schedule(*handler, frame);
}

std::uint32_t ReplayScript::Schedule(const Section& section, std::uint32_t frame) {
  // Later frames only: the events of the frame being played may be in use.
  std::uint32_t last = frame;
  for (const auto& [after, event] : section.events) {
    // ParseLine refuses offsets below 1, so this never adds to the current frame's vector, and the
    // pointer EventsAt gave for that frame stays valid.
    frames_[frame + after].push_back(event);
    last = std::max(last, frame + after);
  }
  return last;
}

bool ReplayScript::ParseLine(std::string_view line, const std::string& baseDir,
                             std::string* error) {
  std::string_view rest = line;
  const std::string_view first = NextWord(&rest);
  // Blank lines and lines whose first word starts with '#' are skipped.
  if (first.empty() || first[0] == '#') return true;
  // A comment may end any line but a "text" one, whose rest is all typed.
  auto stripComment = [&rest] { rest = rest.substr(0, rest.find('#')); };
  long long value = 0;
  double real = 0;
  if (first == "seed" || first == "step" || first == "frames" || first == "time") {
    stripComment();
    const std::string_view word = NextWord(&rest);
    // These four directives take exactly one word.
    if (!NextWord(&rest).empty()) return *error = "extra words", false;
    if (first == "seed") {
      if (!ParseInt(word, &value)) return *error = "bad seed", false;
      // A negative seed wraps: "seed -1" gives the largest uint64.
      seed_ = static_cast<std::uint64_t>(value);
    } else if (first == "step") {
      if (!ParseDouble(word, &real) || real <= 0) return *error = "bad step", false;
      // The script gives milliseconds: "step 20" gives 0.02 s.
      stepSeconds_ = real / 1000.0;
    } else if (first == "time") {
      if (!ParseTimeOfDay(word, &startTimeOfDay_)) return *error = "bad time of day", false;
    } else {
      // "frames 0" is accepted and means no limit.
      if (!ParseInt(word, &value) || value < 0 || value > 0xFFFFFFFFll)
        return *error = "bad frame count", false;
      frameLimit_ = static_cast<std::uint32_t>(value);
    }
    return true;
  }
  if (first == "draw") {
    stripComment();
    const std::string_view word = NextWord(&rest);
    if (word != "shots" && word != "all") return *error = "draw takes shots or all", false;
    if (!NextWord(&rest).empty()) return *error = "extra words", false;
    drawShotsOnly_ = word == "shots";
    return true;
  }
  if (first == "after" || first == "on") {
    stripComment();
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    if (rest.empty()) return *error = std::string(first) + " needs a text", false;
    std::vector<Section>& to = first == "after" ? sections_ : handlers_;
    to.push_back({std::string(rest), {}});
    // Later "+N" lines attach to the last section of whichever list was opened most recently.
    open_ = &to;
    return true;
  }
  const bool relative = first[0] == '+';
  if (relative && !open_) return *error = "\"+\" before any \"after\" or \"on\"", false;
  // The number after '@' or '+' must be 1 or more, so "@0" is refused and frames count from 1.
  if ((first[0] != '@' && !relative) || !ParseInt(first.substr(1), &value) || value < 1 ||
      value > 0xFFFFFFFFll)
    return *error = "unknown directive \"" + std::string(first) + "\"", false;
  const auto frame = static_cast<std::uint32_t>(value);
  const std::string_view command = NextWord(&rest);
  // On a text line a '#' is typed rather than treated as a comment.
  if (command != "text") stripComment();
  ReplayEvent event{};
  auto intArg = [&](int* out, long long lo, long long hi) {
    long long v = 0;
    if (!ParseInt(NextWord(&rest), &v) || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
  };
  static const std::pair<std::string_view, ReplayEvent::Kind> kKeyed[] = {
      {"keydown", ReplayEvent::Kind::KeyDown},     {"keyup", ReplayEvent::Kind::KeyUp},
      {"keyrepeat", ReplayEvent::Kind::KeyRepeat}, {"buttondown", ReplayEvent::Kind::ButtonDown},
      {"buttonup", ReplayEvent::Kind::ButtonUp},
  };
  static const std::pair<std::string_view, ReplayEvent::Kind> kPlain[] = {
      {"close", ReplayEvent::Kind::Close},
      {"focuslost", ReplayEvent::Kind::FocusLost},
      {"focusgain", ReplayEvent::Kind::FocusGain},
  };
  bool known = false;
  for (const auto& [name, kind] : kKeyed) {
    if (command != name) continue;
    event.kind = kind;
    // Key codes may be hex, so "keydown 0x0D" gives 13.
    if (!intArg(&event.a, 1, 255)) return *error = "bad key code", false;
    known = true;
  }
  for (const auto& [name, kind] : kPlain) {
    // The command matches at most one name, so the loops need no break.
    if (command == name) event.kind = kind, known = true;
  }
  if (command == "move") {
    event.kind = ReplayEvent::Kind::Move;
    if (!intArg(&event.a, -100000, 100000) || !intArg(&event.b, -100000, 100000))
      return *error = "bad cursor position", false;
    known = true;
  } else if (command == "wheel") {
    event.kind = ReplayEvent::Kind::Wheel;
    if (!intArg(&event.a, -1000, 1000)) return *error = "bad wheel steps", false;
    known = true;
  } else if (command == "text") {
    event.kind = ReplayEvent::Kind::Text;
    if (!ParseText(rest, &event.text)) return *error = "bad escape in text", false;
    // The text takes the whole rest of the line, which may be empty, so the extra-words check
    // below always passes for it.
    rest = {};
    known = true;
  } else if (command == "shot" || command == "layout") {
    event.kind = command == "shot" ? ReplayEvent::Kind::Shot : ReplayEvent::Kind::Layout;
    const std::string_view file = NextWord(&rest);
    if (file.empty()) return *error = std::string(command) + " needs a file name", false;
    // An absolute path is used as it stands; anything else is joined to the script's directory.
    event.path = file[0] == '/' ? std::string(file) : baseDir + std::string(file);
    known = true;
  }
  if (!known) return *error = "unknown command \"" + std::string(command) + "\"", false;
  if (!NextWord(&rest).empty()) return *error = "extra words", false;
  // Relative events wait in their section until OnLog schedules them; absolute ones go straight to
  // their frame in script order.
  if (relative)
    open_->back().events.emplace_back(frame, std::move(event));
  else
    frames_[frame].push_back(std::move(event));
  return true;
}

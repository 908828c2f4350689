/*
 * Creates the single process-wide engine and runs its life: reference counting, then Initiate (log
 * file, optional replay script from the environment, signal handlers, SDL, window, mixer and
 * clocks), then Shutdown, which undoes them. Log works before Initiate: lines go to stderr and are
 * buffered until the log file opens. Termination signals only set a flag that the loop polls
 * through EndingOnSignal. Random numbers come from one 64-bit state, seeded from the clock or from
 * a replay script.
 */
#include "platform/EngineImpl.h"

#include <signal.h>
#include <spawn.h>

#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/AudioMixer.h"
#include "platform/GlRenderer.h"
#include "platform/OsServices.h"

// Passed to posix_spawn so a launched program inherits this process's environment, the replay
// variable included.
extern char** environ;

namespace {

// A termination signal (a logout, a shutdown, Ctrl+C) ends the loop at its next frame: no
// question, the settings saved on the way out, before the system's kill comes.
volatile std::sig_atomic_t g_endingSignal = 0;
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only stores the number, a write to a volatile sig_atomic_t that is allowed inside a handler; the
// loop acts on it later.
void OnEndingSignal(int number) {
  g_endingSignal = number;
}

void SetEndingSignalHandler(void (*handler)(int)) {
  // Zeroed flags mean no SA_RESTART, so a system call interrupted by one of these signals is not
  // restarted.
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int number : kEndingSignals) sigaction(number, &action, nullptr);
}

// Set by Create and cleared only by the destructor of that same instance.
EngineImpl* g_engine = nullptr;

constexpr const char* kLogFileName = "engine.log";
constexpr const char* kReplayVariable = "PANMASTER_REPLAY";

}  // namespace

// Null on a version mismatch; otherwise every call adds a reference to the same engine, so two
// calls need two Releases before the engine is deleted.
Engine* hgeCreate(int version) {
  if (version != ENGINE_VERSION) return nullptr;
  EngineImpl* engine = EngineImpl::Create();
  engine->AddRef();
  return engine;
}

EngineImpl* EngineImpl::Current() {
  return g_engine;
}

EngineImpl* EngineImpl::Create() {
  if (!g_engine) g_engine = new EngineImpl();
  return g_engine;
}

EngineImpl::EngineImpl() : programDirectory_(Os::GetProgramDirectory()) {
  // replay_ is still null here, so this seeds from the clock; Initiate overrides it with a replay
  // script's seed.
  RandomSeed(0);
}

EngineImpl::~EngineImpl() {
  Shutdown();
  if (g_engine == this) g_engine = nullptr;
}

int EngineImpl::AddRef() {
  return ++refs_;
}

int EngineImpl::Release() {
  const int left = --refs_;
  // The count is copied into a local first, because a count at or below zero deletes the object.
  if (left <= 0) delete this;
  return left;
}

// ---- System ----

bool EngineImpl::Initiate() {
  // A second call changes nothing, and error_ keeps whatever it held.
  if (initiated_) return true;
  error_.clear();
  // The log opens first so that script and SDL errors reach the file; it lands in title_'s save
  // folder, so the title must be set before Initiate.
  OpenLogFile();
  if (const char* script = std::getenv(kReplayVariable); script && *script) {
    replay_ = ReplayScript::Load(script, &error_);
    if (!replay_) {
      Log("%s", error_.c_str());
      return false;
    }
    randomState_ = replay_->Seed();
    // The wall clock runs with the replayed time, so every run sees the same hour.
    Os::SetLocalTimeSource([this] { return replay_->StartTimeOfDay() + time_; });
    Log("Deterministic mode: script \"%s\", step %.3f ms, seed %llu", script,
        replay_->StepSeconds() * 1000.0, static_cast<unsigned long long>(replay_->Seed()));
  }
  // Closing the window then posts no automatic quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // SDL would turn the signals into a close request, which asks the player first.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Cleared so that a signal caught during an earlier session does not end this one.
  g_endingSignal = 0;
  SetEndingSignalHandler(OnEndingSignal);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error_ = std::string("Can't initialise SDL: ") + SDL_GetError();
    Log("%s", error_.c_str());
    return false;
  }
  // Set before CreateWindow so that Shutdown on failure also quits SDL.
  initiated_ = true;
  ResetInput();
  if (!CreateWindow()) {
    Log("%s", error_.c_str());
    Shutdown();
    return false;
  }
  ResourceAccess files{
      [this](const char* name, std::uint32_t* size) { return ResourceLoad(name, size); },
      [this](void* data) { ResourceFree(data); }};
  mixer_ = std::make_unique<AudioMixer>(files);
  // A replay opens no sound device, but the mixer is still built so the sound calls keep working.
  if (!replay_ && !mixer_->OpenDevice()) Log("No sound device: %s", SDL_GetError());
  // All three counters start at the same instant, so the first frame's delta is measured from
  // Initiate.
  startCounter_ = lastCounter_ = frameStartCounter_ = SDL_GetPerformanceCounter();
  time_ = 0.0;
  delta_ = 0.0f;
  active_ = true;
  suspended_ = false;
  Log("Engine started: %dx%d, %s", screenWidth_, screenHeight_,
      windowed_ ? "windowed" : "full screen");
  return true;
}

void EngineImpl::Shutdown() {
  if (initiated_) {
    // Mixer and renderer go before the window and the SDL subsystems they were built on.
    mixer_.reset();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    packs_.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    // Restores default handling, so a later signal terminates the process normally.
    SetEndingSignalHandler(SIG_DFL);
    initiated_ = false;
    Log("Engine shut down");
  }
  // A failed Initiate may have read a script and opened the log before it stopped.
  if (replay_) Os::SetLocalTimeSource(nullptr);
  replay_.reset();
  // The log closes last, so "Engine shut down" still reaches the file.
  if (logFile_) std::fclose(logFile_);
  logFile_ = nullptr;
}

bool EngineImpl::EndingOnSignal() {
  if (g_endingSignal == 0) return false;
  // The flag is never cleared, so every later call returns true and logs again.
  Log("Ending on signal %d (%s)", static_cast<int>(g_endingSignal), strsignal(g_endingSignal));
  return true;
}

const char* EngineImpl::GetErrorMessage() {
  return error_.c_str();
}

void EngineLog(const char* format, ...) {
  // Creates an engine if none exists; if this call holds the only reference, Release deletes that
  // engine again.
  Engine* engine = hgeCreate(ENGINE_VERSION);
  va_list args;
  va_start(args, format);
  static_cast<EngineImpl*>(engine)->LogArgs(format, args);
  va_end(args);
  engine->Release();
}

void EngineImpl::Log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  LogArgs(format, args);
  va_end(args);
}

void EngineImpl::LogArgs(const char* format, va_list args) {
  if (!format) return;
  // A line that fits the buffer costs no allocation: the game logs inside its frames.
  char stackBuffer[1024];
  va_list copy;
  // The first vsnprintf consumes args, so a long line needs this fresh copy for its second pass.
  va_copy(copy, args);
  const int length = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
  std::string longLine;
  char* text = stackBuffer;
  std::size_t size = 0;
  // On a formatting error, the raw format text is logged.
  if (length < 0) {
    longLine = format;
    text = longLine.data();
    size = longLine.size();
  } else if (static_cast<std::size_t>(length) < sizeof stackBuffer) {
    size = static_cast<std::size_t>(length);
  } else {
    longLine.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(longLine.data(), longLine.size(), format, copy);
    text = longLine.data();
    size = static_cast<std::size_t>(length);
  }
  va_end(copy);
  // One trailing newline is dropped because WriteLogLine adds its own; the terminator keeps the
  // view NUL-terminated for the hook.
  if (size > 0 && text[size - 1] == '\n') --size;
  text[size] = '\0';
  const std::string_view line(text, size);
  WriteLogLine(line);
  // A replay receives each line together with the current frame number.
  if (replay_) replay_->OnLog(line, frame_);
}

void EngineImpl::WriteLogLine(std::string_view line) {
  const int size = static_cast<int>(line.size());
  std::fprintf(stderr, "%.*s\n", size, line.data());
  if (logFile_) {
    std::fprintf(logFile_, "%.*s\n", size, line.data());
    // Flushed per line so the file holds everything written before a crash.
    std::fflush(logFile_);
  } else if (!initiated_ && earlyLog_.size() < 1000) {
    earlyLog_.emplace_back(line);
  }
  if (logHook_) logHook_(line.data());
}

void EngineImpl::OpenLogFile() {
  if (logFile_) return;
  const std::string folder = Os::GetSaveFolder(title_);
  // With no save folder, or a failed open, lines keep going to stderr and the buffer stays as it
  // is.
  if (!folder.empty()) logFile_ = std::fopen((folder + "/" + kLogFileName).c_str(), "w");
  if (!logFile_) return;
  for (const std::string& line : earlyLog_) std::fprintf(logFile_, "%s\n", line.c_str());
  std::fflush(logFile_);
  earlyLog_.clear();
}

void EngineImpl::SetLogHook(EngineLogHook hook) {
  logHook_ = std::move(hook);
}

bool EngineImpl::Launch(const char* path) {
  if (!path || !*path) return false;
  char* argv[] = {const_cast<char*>(path), nullptr};
  pid_t pid = 0;
  // The path is used as given, not searched on PATH; rc is an error number, and the child is not
  // waited for.
  const int rc = posix_spawn(&pid, path, nullptr, nullptr, argv, environ);
  if (rc != 0) Log("Can't launch \"%s\": %s", path, std::strerror(rc));
  return rc == 0;
}

// ---- Random and time ----

void EngineImpl::RandomSeed(int seed) {
  // Seed 0 asks for the clock, except in a replay, which keeps its script's seed.
  if (seed == 0 && replay_)
    randomState_ = replay_->Seed();
  else if (seed == 0)
    randomState_ = SDL_GetPerformanceCounter() ^ static_cast<std::uint64_t>(time(nullptr));
  else
    randomState_ = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
}

std::uint64_t EngineImpl::NextRandom() {
  // Adds a fixed odd increment to the state, then scrambles it with two xor-shift-multiply rounds,
  // so each output depends only on the state.
  std::uint64_t z = (randomState_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int EngineImpl::RandomInt(int min, int max) {
  if (max < min) std::swap(min, max);
  // The span is computed in 64 bits, so min INT_MIN and max INT_MAX give 2^32 without overflow.
  // Example: RandomInt(3, 1) swaps to 1..3, span 3, giving 1 + r % 3.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
  return static_cast<int>(min + static_cast<std::int64_t>(NextRandom() % span));
}

float EngineImpl::RandomFloat(float min, float max) {
  // The top 24 bits divided by 2^24 give a unit in [0, 1) in steps a float holds exactly, so max
  // itself is never returned.
  const float unit = static_cast<float>(NextRandom() >> 40) / static_cast<float>(1 << 24);
  return min + (max - min) * unit;
}

float EngineImpl::GetTime() {
  return static_cast<float>(time_);
}

float EngineImpl::GetDelta() {
  return delta_;
}

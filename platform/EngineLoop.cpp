/*
 * Runs the engine's frame loop. Each pass takes input, advances time, calls the frame function,
 * then clears per-frame input and waits for the next frame slot. Live, input comes from SDL
 * events; in a replay it comes from the script's events for that frame number, time moves by a
 * fixed step, and audio is mixed by hand at the same step. Live and replayed input both end in the
 * same Input* calls, and focus and close requests go through ChangeFocus and RequestClose, so both
 * paths share active_, suspended_ and keyDown_.
 */
#include <SDL2/SDL_image.h>

#include <cmath>

#include "platform/AudioMixer.h"
#include "platform/EngineImpl.h"
#include "platform/GlRenderer.h"

// Returns false without looping when there is no window or frame function. Otherwise it loops
// until a close is granted, a signal arrives, the frame function returns true, or a replay reaches
// its frame limit, and then returns true.
bool EngineImpl::Start() {
  if (!initiated_ || !window_) {
    error_ = "Start: the engine is not initiated";
    Log("%s", error_.c_str());
    return false;
  }
  if (!frameFunc_) {
    error_ = "Start: no frame function";
    Log("%s", error_.c_str());
    return false;
  }
  // Frames are numbered from 1, the number a replay's script is keyed by. Both counters start
  // here, so the first delta and the first slot are measured from this point.
  frame_ = 0;
  lastCounter_ = frameStartCounter_ = SDL_GetPerformanceCounter();
  for (;;) {
    ++frame_;
    if (!PumpEvents() || EndingOnSignal()) break;
    if (replay_ && !ApplyReplayFrame(frame_)) break;
    // A replay's suspended frames still count, so a script can tell how long it was away.
    if (!replay_ && suspended_ && !WaitWhileSuspended()) break;
    AdvanceTime();
    if (replay_ && renderer_) renderer_->DrawScreen(replay_->DrawsFrame(frame_));
    // Only a replay reaches here while suspended, because a live loop waits above until focus
    // returns. The frame function is then skipped.
    const bool done = !suspended_ && frameFunc_();
    // Shots and layouts are taken after the frame function, so they record what this frame drew.
    if (replay_) {
      if (const auto* events = replay_->EventsAt(frame_)) {
        for (const ReplayEvent& event : *events) {
          if (event.kind == ReplayEvent::Kind::Shot) TakeScreenshot(event.path);
          if (event.kind == ReplayEvent::Kind::Layout) WriteLayout(event.path);
        }
      }
    }
    // Key and character values last one frame; clearing them here keeps a press from being seen by
    // the next frame too.
    ClearEvents();
    lastKey_ = 0;
    lastChar_ = 0;
    // A frame limit of 0 means no limit. With a limit of 300, the loop stops once frame 300's
    // function has run.
    if (done || (replay_ && replay_->FrameLimit() != 0 && frame_ >= replay_->FrameLimit())) break;
    WaitForFrameSlot();
  }
  return true;
}

// Drains the whole queue even after a close is granted, and returns false if any close was.
bool EngineImpl::PumpEvents() {
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    // A replay's input comes from its script alone; an interrupt (Ctrl+C) still stops it.
    if (replay_ && event.type == SDL_QUIT) open = false;
    if (replay_ && event.type != SDL_WINDOWEVENT) continue;
    switch (event.type) {
      case SDL_QUIT:
        if (RequestClose()) open = false;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE && !replay_) {
          if (RequestClose()) open = false;
        } else {
          HandleWindowEvent(event.window);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        HandleKey(event.key);
        break;
      case SDL_TEXTINPUT:
        HandleText(event.text.text);
        break;
      case SDL_MOUSEMOTION:
        // Positions become relative to the letterboxed picture: with the viewport at x 80, a
        // cursor at window x 100 reports 20.
        InputMove(event.motion.x - viewport_.x, event.motion.y - viewport_.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        HandleButton(event.button);
        break;
      case SDL_MOUSEWHEEL:
        InputWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                   : event.wheel.y);
        break;
      default:
        break;
    }
  }
  return open;
}

void EngineImpl::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateViewport();
      break;
    case SDL_WINDOWEVENT_MOVED:
      // No modal move loop here: a finished move counts as one entered and left at once.
      if (sizeMoveFunc_ && !replay_) {
        sizeMoveFunc_(true);
        sizeMoveFunc_(false);
      }
      break;
    // Restoring counts as gaining focus and minimizing as losing it, so a minimized game suspends.
    // A replay takes its focus changes only from its script.
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      if (!replay_) ChangeFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!replay_) ChangeFocus(false);
      break;
    default:
      break;
  }
}

// A close that asks first keeps a suspended game suspended: the question waits, with the
// level paused behind it, until the focus returns.
bool EngineImpl::RequestClose() {
  return !exitFunc_ || exitFunc_();
}

// Blocks until focus returns, and returns false if a close is granted or a signal arrives in the
// meantime.
bool EngineImpl::WaitWhileSuspended() {
  constexpr int kSignalCheckMs = 100;  // a signal does not wake the event wait
  while (suspended_) {
    // With no event pointer, SDL leaves the event queued for PumpEvents to handle.
    SDL_WaitEventTimeout(nullptr, kSignalCheckMs);
    if (!PumpEvents() || EndingOnSignal()) return false;
  }
  // The time away is no frame's time.
  lastCounter_ = frameStartCounter_ = SDL_GetPerformanceCounter();
  return true;
}

// Repeated calls with the same state do nothing, so the hooks run once per change. The specific
// hook runs before activateFunc_.
void EngineImpl::ChangeFocus(bool active) {
  if (active == active_) return;
  active_ = active;
  suspended_ = !active;
  if (active) {
    // Keys released while away would otherwise stay held.
    keyDown_.fill(false);
    if (focusGainFunc_) focusGainFunc_();
  } else if (focusLostFunc_) {
    focusLostFunc_();
  }
  if (activateFunc_) activateFunc_(active);
}

// Returns false when a scripted Close is granted. Frames without events leave input as it was.
bool EngineImpl::ApplyReplayFrame(std::uint32_t frame) {
  const auto* events = replay_->EventsAt(frame);
  if (!events) return true;
  bool open = true;
  for (const ReplayEvent& event : *events) {
    switch (event.kind) {
      case ReplayEvent::Kind::KeyDown:
        InputKey(event.a, true, false);
        break;
      case ReplayEvent::Kind::KeyRepeat:
        InputKey(event.a, true, true);
        break;
      case ReplayEvent::Kind::KeyUp:
        InputKey(event.a, false, false);
        break;
      case ReplayEvent::Kind::ButtonDown:
        InputButton(event.a, true);
        break;
      case ReplayEvent::Kind::ButtonUp:
        InputButton(event.a, false);
        break;
      case ReplayEvent::Kind::Move:
        // Logical coordinates to the client's pixels, as a real cursor would report them.
        InputMove(event.a * viewport_.width / screenWidth_,
                  event.b * viewport_.height / screenHeight_);
        break;
      case ReplayEvent::Kind::Wheel:
        InputWheel(event.a);
        break;
      case ReplayEvent::Kind::Text:
        InputText(event.text);
        break;
      case ReplayEvent::Kind::Close:
        if (RequestClose()) open = false;
        break;
      case ReplayEvent::Kind::FocusLost:
        ChangeFocus(false);
        break;
      case ReplayEvent::Kind::FocusGain:
        ChangeFocus(true);
        break;
      case ReplayEvent::Kind::Shot:
      case ReplayEvent::Kind::Layout:
        break;  // after the frame
    }
  }
  return open;
}

void EngineImpl::WriteLayout(const std::string& prefix) {
  // With the prefix "layout-" at frame 12, the file is "layout-12.txt".
  const std::string path = prefix + std::to_string(frame_) + ".txt";
  // The line names a file that is there: a test reads every file the log names.
  const ReplayLayoutWriter writer = GetReplayLayoutWriter();
  if (writer && writer(path.c_str()))
    Log("Layout \"%s\"", path.c_str());
  else
    Log("Layout \"%s\" not written", path.c_str());
}

void EngineImpl::TakeScreenshot(const std::string& path) {
  // The shot has the logical screen's size, not the window's. The surface borrows this vector's
  // pixels, so the vector must outlive it.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(screenWidth_) * screenHeight_);
  if (!renderer_ || !renderer_->ReadScreenPixels(pixels.data())) {
    Log("Screenshot \"%s\": can't read the screen", path.c_str());
    return;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), screenWidth_, screenHeight_, 32, screenWidth_ * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface || IMG_SavePNG(surface, path.c_str()) != 0)
    Log("Screenshot \"%s\": %s", path.c_str(), SDL_GetError());
  SDL_FreeSurface(surface);
}

void EngineImpl::AdvanceTime() {
  if (replay_) {
    delta_ = static_cast<float>(replay_->StepSeconds());
    // Replay time is the step times the frame number, so frame 60 at a 1/60 s step reads exactly
    // 1.0 s.
    time_ = replay_->StepSeconds() * frame_;
    // Sound advances by the same step, so a replay hears what it would have heard live.
    const auto frames = static_cast<int>(
        std::lround(replay_->StepSeconds() * frame_ * AudioMixer::kSampleRate) -
        std::lround(replay_->StepSeconds() * (frame_ - 1) * AudioMixer::kSampleRate));
    if (mixer_ && frames > 0) {
      mixBuffer_.resize(static_cast<std::size_t>(frames) * AudioMixer::kChannels);
      mixer_->Mix(mixBuffer_.data(), frames);
    }
    return;
  }
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  delta_ = static_cast<float>(static_cast<double>(now - lastCounter_) / frequency);
  time_ = static_cast<double>(now - startCounter_) / frequency;
  lastCounter_ = now;
}

// Live and paced, sleeps until a slot of frequency / pacedFps_ ticks has passed since the frame
// began. At 60 fps the slot is 16.7 ms, so a 10 ms frame sleeps about 6 ms. Sleeps round down to
// whole milliseconds, and the loop checks again after each one.
void EngineImpl::WaitForFrameSlot() {
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  if (pacedFps_ > 0 && !replay_) {
    const std::uint64_t slot = frequency / static_cast<std::uint64_t>(pacedFps_);
    for (;;) {
      const std::uint64_t elapsed = SDL_GetPerformanceCounter() - frameStartCounter_;
      if (elapsed >= slot) break;
      const auto ms = static_cast<Uint32>((slot - elapsed) * 1000 / frequency);
      SDL_Delay(ms > 0 ? ms : 0);
    }
  }
  const std::uint64_t now = SDL_GetPerformanceCounter();
  // Live frame lengths, waits included, feed the swap probe.
  if (!replay_) ProbeSwaps(now - frameStartCounter_);
  frameStartCounter_ = now;
}

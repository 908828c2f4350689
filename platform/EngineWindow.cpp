/*
 * Creates the SDL window and its OpenGL renderer, and keeps them in line with the engine's
 * settings: window mode, cursor, icon and frame pacing. The logical screen keeps its size and is
 * letterboxed into the window. UpdateViewport fits that rectangle twice, in window coordinates for
 * input and in drawable pixels for the renderer. Pacing uses vsync when it is asked for and
 * granted, or a timer otherwise, and probes the first live frames to catch swaps that return at
 * once.
 */
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/EngineImpl.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/DecodeImage.h"
#include "platform/GlRenderer.h"
#include "platform/OsServices.h"

namespace {

// Far beyond any window icon: a header declaring more is damaged.
constexpr int kMaxIconSide = 1024;

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer reports at exit, after SDL has unloaded the GL driver: its leaks would show
// without a library name to suppress them by. Pinning every loaded library keeps the names.
void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        // The main program's entry has an empty name and is skipped. RTLD_NOLOAD only adds a
        // reference to a library already loaded, and RTLD_NODELETE keeps it mapped.
        if (info->dlpi_name && info->dlpi_name[0])
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#endif

}  // namespace

// Reads the title, logical size and window mode, so those must be set first. On failure it sets
// error_ and returns false.
bool EngineImpl::CreateWindow() {
  GlRenderer::PrepareWindow();
  Uint32 flags = GlRenderer::WindowFlags() | SDL_WINDOW_OPENGL;
  if (!windowed_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             screenWidth_, screenHeight_, flags);
  if (!window_) {
    error_ = std::string("Can't create the window: ") + SDL_GetError();
    return false;
  }
  ResourceAccess files{
      [this](const char* name, std::uint32_t* size) { return ResourceLoad(name, size); },
      [this](void* data) { ResourceFree(data); }};
  renderer_ = std::make_unique<GlRenderer>(
      files, [this](const std::string& line) { Log("%s", line.c_str()); });
  // Shader programs are kept under the save folder when the platform gives one.
  if (const std::string folder = Os::GetSaveFolder(title_); !folder.empty())
    renderer_->KeepProgramsIn(folder + "/shader-programs");
  if (!renderer_->Init(window_, screenWidth_, screenHeight_)) {
    error_ = std::string("Can't start OpenGL: ") + renderer_->ErrorMessage();
    return false;
  }
  // Only a replay reads the screen back (its shots).
  renderer_->KeepScreen(replay_ != nullptr);
#if defined(__SANITIZE_ADDRESS__)
  PinLoadedLibraries();
#endif
  // Applies the settings whose setters only stored them while no window existed.
  UpdateViewport();
  ApplySwapInterval();
  ApplyHideMouse();
  ApplyIcon();
  SDL_StartTextInput();
  return true;
}

void EngineImpl::ApplyWindowed() {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, windowed_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log("Can't switch to %s: %s", windowed_ ? "windowed" : "full screen", SDL_GetError());
  // Going back to a window restores the logical screen's size as the window's size.
  if (windowed_) SDL_SetWindowSize(window_, screenWidth_, screenHeight_);
  UpdateViewport();
}

void EngineImpl::ApplyHideMouse() {
  if (window_) SDL_ShowCursor(hideMouse_ ? SDL_DISABLE : SDL_ENABLE);
}

// A positive fps_ paces by timer. -1 asks for vsync outside a replay. When vsync is granted, the
// probe restarts to check that swaps really wait; when it is refused, the loop paces itself at the
// display rate.
void EngineImpl::ApplySwapInterval() {
  pacedFps_ = fps_ > 0 ? fps_ : 0;
  if (!renderer_) return;
  // The deterministic mode never waits for the display.
  const bool vsync = fps_ == -1 && !replay_;
  // Marked full, the probe stays idle unless vsync is granted below.
  swapProbed_ = kSwapProbeFrames;
  if (!vsync) {
    renderer_->SetSwapInterval(0);
    return;
  }
  if (renderer_->SetSwapInterval(1)) {
    swapProbed_ = 0;
    return;
  }
  // Without vsync the loop keeps to the display's rate itself rather than spin.
  pacedFps_ = DisplayRate();
  Log("No vsync on this display; frames are paced at %d a second", pacedFps_);
}

int EngineImpl::DisplayRate() const {
  SDL_DisplayMode mode;
  const bool known = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0;
  // Falls back to 60 when SDL reports no rate, or a rate of 0.
  return known ? mode.refresh_rate : 60;
}

bool EngineImpl::SwapsReturnAtOnce(std::array<std::uint64_t, kSwapProbeFrames> lengths,
                                   std::uint64_t period) {
  // Compares the median frame length with half the display period. At 60 Hz the period is 16.7 ms,
  // so a median of 3 ms means swaps are not waiting. The lengths are taken by value because
  // nth_element reorders them.
  std::nth_element(lengths.begin(), lengths.begin() + kSwapProbeFrames / 2, lengths.end());
  return lengths[kSwapProbeFrames / 2] * 2 < period;
}

void EngineImpl::ProbeSwaps(std::uint64_t frameLength) {
  // Decides once, when the probe fills; a probe showing swaps that wait changes nothing.
  if (swapProbed_ == kSwapProbeFrames) return;
  swapProbe_[swapProbed_++] = frameLength;
  if (swapProbed_ < kSwapProbeFrames) return;
  const int rate = DisplayRate();
  const std::uint64_t period = SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(rate);
  if (!SwapsReturnAtOnce(swapProbe_, period)) return;
  pacedFps_ = rate;
  Log("Swaps do not wait for the display; frames are paced at %d a second", pacedFps_);
}

void EngineImpl::ApplyIcon() {
  if (!window_ || icon_.empty()) return;
  std::uint32_t size = 0;
  void* data = ResourceLoad(icon_.c_str(), &size);
  if (!data) {
    Log("Icon \"%s\" not found", icon_.c_str());
    return;
  }
  SDL_Surface* image = DecodeImage(data, size, kMaxIconSide);
  ResourceFree(data);
  if (!image) {
    Log("Icon \"%s\": %s", icon_.c_str(), IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, image);
  SDL_FreeSurface(image);
}

void EngineImpl::UpdateViewport() {
  if (!window_) return;
  // The largest rectangle of the logical screen's shape centred in the area: letterbox.
  auto fit = [this](int width, int height) {
    Viewport view;
    // A 640x480 screen in a 1920x1080 area scales by min(3, 2.25) = 2.25, giving 1440x1080 at x
    // 240, y 0.
    const double scale = std::min(static_cast<double>(width) / screenWidth_,
                                  static_cast<double>(height) / screenHeight_);
    view.width = std::max(1, static_cast<int>(std::lround(screenWidth_ * scale)));
    view.height = std::max(1, static_cast<int>(std::lround(screenHeight_ * scale)));
    view.x = (width - view.width) / 2;
    view.y = (height - view.height) / 2;
    return view;
  };
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  viewport_ = fit(width, height);
  // The drawable can have more pixels than the window, so the renderer's rectangle is fitted
  // separately, in pixels.
  int drawableWidth = 0, drawableHeight = 0;
  SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
  const Viewport drawable = fit(drawableWidth, drawableHeight);
  if (renderer_) renderer_->SetViewport(drawable.x, drawable.y, drawable.width, drawable.height);
}

bool EngineImpl::IsWindow(std::uintptr_t hwnd) const {
  return window_ && hwnd == reinterpret_cast<std::uintptr_t>(window_);
}

void EngineImpl::GetCursorClientPos(int* x, int* y) const {
  *x = cursorX_;
  *y = cursorY_;
}

void EngineImpl::SetCursorClientPos(int x, int y) {
  cursorX_ = x;
  cursorY_ = y;
  // Live, the cursor is moved in window coordinates, offset by the viewport's corner. A replay
  // changes only the stored position.
  if (window_ && !replay_) SDL_WarpMouseInWindow(window_, x + viewport_.x, y + viewport_.y);
}

void EngineImpl::GetClientSize(int* width, int* height) const {
  *width = viewport_.width;
  *height = viewport_.height;
}

bool EngineImpl::SetClientSize(int width, int height) {
  // Works only in windowed mode and with a positive size. A maximized window is restored before it
  // is resized.
  if (!window_ || !windowed_ || width <= 0 || height <= 0) return false;
  SDL_RestoreWindow(window_);
  SDL_SetWindowSize(window_, width, height);
  UpdateViewport();
  return true;
}

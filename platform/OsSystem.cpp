#include <SDL2/SDL.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/OsServices.h"

namespace Os {

namespace {

int colourDepthOverride = 0;
int osMajorOverride = 0;
int desktopHeightOverride = 0;

// The desktop mode of the first display; false when there is no display to ask.
bool DesktopMode(SDL_DisplayMode* mode) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const bool ok = SDL_GetDesktopDisplayMode(0, mode) == 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

}  // namespace

int GetDesktopColourDepth() {
  if (colourDepthOverride > 0) return colourDepthOverride;
  SDL_DisplayMode mode;
  // Storage bits: SDL counts an 8-8-8 desktop in 32-bit pixels as 24 bits per pixel.
  return DesktopMode(&mode) ? static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8 : 32;
}

int GetDesktopHeight() {
  if (desktopHeightOverride > 0) return desktopHeightOverride;
  SDL_DisplayMode mode;
  return DesktopMode(&mode) ? mode.h : 0;
}

int GetOsMajorVersion() {
  return osMajorOverride > 0 ? osMajorOverride : 6;
}

void SetDesktopColourDepthOverride(int bitsPerPixel) {
  colourDepthOverride = bitsPerPixel;
}

void SetDesktopHeightOverride(int height) {
  desktopHeightOverride = height;
}

void SetOsMajorVersionOverride(int major) {
  osMajorOverride = major;
}

bool RaiseProcessPriority() {
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);
  if (errno != 0) return false;
  // Lowering the nice value needs a privilege most users lack; then the game runs as it is.
  return setpriority(PRIO_PROCESS, 0, nice - 1) == 0;
}

void KeepLargeBlocksInHeap() {
  // The largest threshold the allocator takes: a 2048 x 4096 picture still comes from the heap.
  constexpr int kThreshold = 32 << 20;
  mallopt(M_MMAP_THRESHOLD, kThreshold);
}

bool RunsToEndInCopy(const std::function<void()>& work, int timeoutMs) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The copy dies quietly: the parent's crash reporters (which write reports and files)
    // are not its own.
    for (const int fatal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(fatal, SIG_DFL);
    work();
    _exit(0);  // no exit handlers: the parent's files and buffers stay the parent's
  }
  // A copy inherits every lock another thread held at the fork, the allocator's among them: one
  // that waits on such a lock never ends, so a copy that outlives its time is ended here.
  constexpr int kStepMs = 2;
  int status = 0;
  for (int waited = 0;; waited += kStepMs) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0 && errno != EINTR) return false;
    if (waited >= timeoutMs) break;
    usleep(kStepMs * 1000);
  }
  kill(child, SIGKILL);
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return false;
}

void DebugOutput(const char* text) {
#ifndef NDEBUG
  if (text) std::fputs(text, stderr);
#else
  (void)text;
#endif
}

}  // namespace Os

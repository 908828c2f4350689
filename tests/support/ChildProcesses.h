#pragma once

// Watching the processes a test starts and theirs, through /proc.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace pm::test {

// True when the process has ended (gone, or ended and not yet reaped).
inline bool Gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const std::size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() || text[close + 2] == 'Z';
}

// True when the process is stopped (by SIGSTOP).
inline bool Stopped(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const std::size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'T';
}

// The number of descriptors the process has open; 0 when it is gone.
inline std::size_t OpenDescriptors(pid_t pid) {
  std::error_code error;
  std::filesystem::directory_iterator fds("/proc/" + std::to_string(pid) + "/fd", error);
  return error ? 0 : static_cast<std::size_t>(std::distance(fds, {}));
}

// Waits, in steps of a millisecond, for the condition: true once it held. It is not asked
// again, since what it watches (another process) may have moved on since.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The first child of a process, once it has one within the time; 0 otherwise.
inline pid_t FirstChild(pid_t pid, std::chrono::milliseconds time) {
  const std::string children =
      "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
  pid_t child = 0;
  WaitFor([&] { return static_cast<bool>(std::ifstream(children) >> child); }, time);
  return child;
}

}  // namespace pm::test

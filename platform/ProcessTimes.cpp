#include "platform/ProcessTimes.h"

#include <sys/resource.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {

double Ms(const timeval& t) {
  return t.tv_sec * 1000.0 + t.tv_usec / 1000.0;
}

// The start in seconds since boot; 0 when /proc can't tell.
double StartSinceBoot() {
  std::ifstream file("/proc/self/stat");
  std::string stat;
  std::getline(file, stat);
  // The name in parentheses may hold blanks; the fields after it are counted from field 3.
  const std::size_t name = stat.rfind(')');
  if (name == std::string::npos) return 0.0;
  std::istringstream fields(stat.substr(name + 1));
  std::string field;
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return 0.0;
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

ProcessTimes TimesSinceExec() {
  ProcessTimes times;
  rusage self{}, children{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  times.cpuMs =
      Ms(self.ru_utime) + Ms(self.ru_stime) + Ms(children.ru_utime) + Ms(children.ru_stime);
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double start = StartSinceBoot();
  if (start > 0.0) times.wallMs = (now.tv_sec + now.tv_nsec / 1e9 - start) * 1000.0;
  return times;
}

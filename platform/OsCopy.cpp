#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>

#include "platform/OsServices.h"

// The sanitizers' runtime, present in sanitized builds only: weak, so that others link.
extern "C" {
void __sanitizer_set_report_fd(void* fd) __attribute__((weak));
void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));
}

namespace Os {

namespace {

// How a copy ends whose work failed.
constexpr int kFailedExit = 85;
// How a copy ends when a sanitizer reported a fault in it.
constexpr int kReportedExit = 86;
// How a copy ends whose parent was gone before it could be tied to it.
constexpr int kOrphanExit = 87;
// The time a copy gives itself beyond its parent's limit: the parent ends it first, unless
// the parent is stopped.
constexpr int kOwnLimitMarginMs = 1000;

const char* const kReportMarks[] = {"==ERROR: ", ": runtime error: "};

void EndReported() {
  _exit(kReportedExit);
}

// Closes every descriptor above the standard three; `keep`, when not negative, becomes the
// descriptor 3 and stays. Closing never unlocks: a lock held through a descriptor the parent
// shares stays the parent's.
void CloseAllBut(int keep) {
  int first = 3;
  if (keep >= 0) {
    if (keep != 3) dup2(keep, 3);
    first = 4;
  }
  if (close_range(static_cast<unsigned>(first), ~0u, 0) == 0) return;
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  for (rlim_t fd = static_cast<rlim_t>(first); fd < limit.rlim_cur; ++fd)
    close(static_cast<int>(fd));
}

// Ends the copy `ms` milliseconds from now, whatever its parent does.
void LimitOwnTime(int ms) {
  std::signal(SIGALRM, SIG_DFL);
  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  sigprocmask(SIG_UNBLOCK, &alarm, nullptr);
  itimerval limit{};
  limit.it_value.tv_sec = ms / 1000;
  limit.it_value.tv_usec = (ms % 1000) * 1000;
  setitimer(ITIMER_REAL, &limit, nullptr);
}

// The copy's set-up, before the work: it is tied to its parent's life and its own time, keeps
// only the standard descriptors, and writes everything, sanitizer reports included, to
// `output`.
void BecomeCopy(pid_t parent, int output, int timeoutMs) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(kOrphanExit);  // the parent died before the line above
  // The copy dies quietly: the parent's crash reporters (which write reports and files) are
  // not its own.
  for (const int fatal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(fatal, SIG_DFL);
  LimitOwnTime(timeoutMs + kOwnLimitMarginMs);
  dup2(output, STDERR_FILENO);
  CloseAllBut(-1);
  if (__sanitizer_set_report_fd && __sanitizer_set_death_callback) {
    // Reports go to the copy's standard error (the parent may have sent its own elsewhere),
    // and a report ends the copy with its own code instead of the parent's death callbacks.
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::uintptr_t>(STDERR_FILENO)));
    __sanitizer_set_death_callback(EndReported);
  }
}

// Everything written to the descriptor, from its start.
std::string ReadAll(int fd) {
  std::string text;
  if (lseek(fd, 0, SEEK_SET) != 0) return text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// The report in the copy's output: from the first line that opens a sanitizer's report on;
// empty when there is none.
std::string ReportIn(const std::string& output) {
  std::size_t first = std::string::npos;
  for (const char* mark : kReportMarks) first = std::min(first, output.find(mark));
  if (first == std::string::npos) return "";
  const std::size_t line = output.rfind('\n', first);
  return output.substr(line == std::string::npos ? 0 : line + 1);
}

// Waits for the copy for at most `timeoutMs`, then ends it; its wait status, or -1 when it
// was ended here or could not be waited for.
int WaitForCopy(pid_t child, int timeoutMs) {
  // A copy inherits every lock another thread held at the fork, the allocator's among them:
  // one that waits on such a lock never ends, so a copy that outlives its time is ended here.
  constexpr int kStepMs = 2;
  int status = 0;
  for (int waited = 0;; waited += kStepMs) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return status;
    if (done < 0 && errno != EINTR) return -1;
    if (waited >= timeoutMs) break;
    usleep(kStepMs * 1000);
  }
  kill(child, SIGKILL);
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return -1;
}

}  // namespace

CopyEnd RunInCopy(const std::function<bool()>& work, int timeoutMs, std::string* report) {
  const int output = memfd_create("copy-output", MFD_CLOEXEC);
  if (output < 0) return CopyEnd::Failed;
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) {
    close(output);
    return CopyEnd::Failed;
  }
  if (child == 0) {
    BecomeCopy(parent, output, timeoutMs);
    // No exit handlers: the parent's files and buffers stay the parent's.
    _exit(work() ? 0 : kFailedExit);
  }
  const int status = WaitForCopy(child, timeoutMs);
  CopyEnd end = CopyEnd::Failed;
  if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    end = CopyEnd::Finished;
  } else if (status >= 0 && WIFEXITED(status)) {
    std::string found = ReportIn(ReadAll(output));
    if (!found.empty()) end = CopyEnd::Reported;
    if (report) *report = std::move(found);
  }
  close(output);
  return end;
}

std::string FaultSite(const std::string& report) {
  // The sanitizer's own frames (its interceptors of memcpy and the like) come first.
  const char* const runtime[] = {"__asan_",      "__interceptor_", "__ubsan_",   "__sanitizer_",
                                 "libsanitizer", "compiler-rt",    "libclang_rt"};
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    const std::string line = report.substr(start, end - start);
    start = end + 1;
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#' || line.find(" 0x") == std::string::npos)
      continue;
    bool own = false;
    for (const char* name : runtime) own = own || line.find(name) != std::string::npos;
    if (!own) return line.substr(hash);
  }
  return "";
}

}  // namespace Os

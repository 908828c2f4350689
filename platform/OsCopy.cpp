#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/OsServices.h"

// The sanitizers' runtime, present in sanitized builds only: weak, so that others link.
extern "C" {
void __sanitizer_set_report_fd(void* fd) __attribute__((weak));
void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));
}

extern char** environ;

namespace Os {

namespace {

// The first word after the program's path that makes a process a copy; then the work's name,
// the parent's process id and the time limit in milliseconds.
constexpr const char* kCopyWord = "--trial-copy-of-the-program";
// How a copy ends, which its parent reads from its exit status alone: its work succeeded (a
// code no program that ignored the copy's words would end with by chance), its work failed
// or was unknown, or a sanitizer reported a fault in it.
constexpr int kFinishedExit = 84;
constexpr int kFailedExit = 85;
constexpr int kReportedExit = 86;
// How a copy ends whose parent was gone before it could be tied to it.
constexpr int kOrphanExit = 87;
// The time a copy gives itself beyond its parent's limit: the parent ends it first, unless
// the parent is stopped.
constexpr int kOwnLimitMarginMs = 1000;
// Where the copy finds the bytes to work on, where a sanitizer writes its report, and where
// the copy leaves what its work made.
constexpr int kBytesFd = 3;
constexpr int kReportFd = 4;
constexpr int kResultFd = 5;

std::map<std::string, CopyWork>& Works() {
  static std::map<std::string, CopyWork> works;
  return works;
}

// Set by RunCopyWorkWhenAsked: a copy of this program does its work instead of running the
// program again.
bool& CopyWorkAsked() {
  static bool asked = false;
  return asked;
}

void EndReported() {
  _exit(kReportedExit);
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

// The copy's set-up, before the work: it is tied to its parent's life and its own time, and
// sanitizer reports go to the descriptor its parent reads them from.
void BecomeCopy(pid_t parent, int timeoutMs) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(kOrphanExit);  // the parent died before the line above
  LimitOwnTime(timeoutMs + kOwnLimitMarginMs);
  if (__sanitizer_set_report_fd && __sanitizer_set_death_callback) {
    // A report ends the copy with its own code, which tells the parent to read it.
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::uintptr_t>(kReportFd)));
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

bool WriteAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Waits for the copy for at most `timeoutMs`, then ends it; its wait status, or -1 when it
// was ended here or could not be waited for.
int WaitForCopy(pid_t child, int timeoutMs) {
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

// A descriptor of this process's own for a memory file, clear of the copy's standard three,
// its bytes, its report and its result, whatever this process has open.
int MemoryFile(const char* name) {
  const int fd = memfd_create(name, MFD_CLOEXEC);
  if (fd < 0 || fd > kResultFd) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, kResultFd + 1);
  close(fd);
  return moved;
}

// Starts this program again as a copy that does `work`: its input is empty, what it writes
// is dropped, the bytes wait on descriptor 3, its report goes to `report` on descriptor 4, its
// result to `result` on descriptor 5, and nothing else is open.
pid_t SpawnCopy(const char* work, int bytes, int report, int result, int timeoutMs) {
  std::vector<std::string> words = CopyArguments(work, getpid(), timeoutMs);
  words.insert(words.begin(), "/proc/self/exe");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_adddup2(&actions, bytes, kBytesFd);
  posix_spawn_file_actions_adddup2(&actions, report, kReportFd);
  posix_spawn_file_actions_adddup2(&actions, result, kResultFd);
  posix_spawn_file_actions_addclosefrom_np(&actions, kResultFd + 1);
  pid_t child = -1;
  const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? child : -1;
}

// Whether a frame of a report is the sanitizer runtime's own (its interceptors of memcpy or
// vsnprintf and the helpers they call), which come above the code that called them: a word of
// the frame, its function or its file, is named as the runtimes of clang and gcc name theirs,
// whatever number of underscores leads it.
bool IsSanitizerFrame(const std::string& frame) {
  const char* const names[] = {"sanitizer",     "asan",    "lsan",    "ubsan",    "interceptor_",
                               "printf_common", "libasan", "liblsan", "libubsan", "libclang_rt"};
  const char* const folders[] = {"/compiler-rt/", "/libsanitizer/"};
  std::istringstream words(frame);
  for (std::string word; words >> word;) {
    for (const char* folder : folders) {
      if (word.find(folder) != std::string::npos) return true;
    }
    const std::size_t slash = word.rfind('/');
    std::size_t name = slash == std::string::npos ? word.find_first_not_of('(') : slash + 1;
    name = word.find_first_not_of('_', name);
    if (name == std::string::npos) continue;
    for (const char* runtime : names) {
      if (word.compare(name, std::strlen(runtime), runtime) == 0) return true;
    }
  }
  return false;
}

// Whether a frame is an interceptor that clang's runtime, linked into the program, names as
// the C function it stands for (free, memcpy, strlen): such a frame gives no source line.
bool IsInterceptorFrame(const std::string& frame) {
  const char* const functions[] = {"free",    "malloc",  "calloc", "realloc", "memcpy",
                                   "memmove", "memset",  "memcmp", "strlen",  "strnlen",
                                   "strcmp",  "strncmp", "strcpy", "strncpy"};
  const std::size_t in = frame.find(" in ");
  if (in == std::string::npos) return false;
  const std::size_t name = in + 4;
  const std::size_t end = frame.find(' ', name);
  if (end == std::string::npos || frame.compare(end, 3, " (/") != 0) return false;
  const std::string function = frame.substr(name, end - name);
  return std::find(std::begin(functions), std::end(functions), function) != std::end(functions);
}

// Whether a frame is in the C or C++ runtime's own library (strlen, memcpy, a string's copy
// built into libstdc++), by the module the report names: such a frame only carries out what
// the frame below it asked. A frame that names its source file (the program's) is never one.
bool IsRuntimeFrame(const std::string& frame) {
  const std::size_t offset = frame.rfind("+0x");
  const std::size_t open = frame.rfind('(', offset);
  if (offset == std::string::npos || open == std::string::npos) return false;
  const std::string module = frame.substr(open + 1, offset - open - 1);
  const std::string file = module.substr(module.rfind('/') + 1);
  const auto startsWith = [&file](const char* prefix) { return file.rfind(prefix, 0) == 0; };
  return !module.empty() && module.front() == '/' &&
         (startsWith("libc.so.") || startsWith("libc-") || startsWith("libstdc++.so."));
}

}  // namespace

CopyWorkName::CopyWorkName(const char* name, CopyWork work) {
  Works()[name] = work;
}

std::vector<std::string> CopyArguments(const char* work, int parent, int timeoutMs) {
  return {kCopyWord, work, std::to_string(parent), std::to_string(timeoutMs)};
}

CopyEnd CopyEndOf(int waitStatus) {
  if (!WIFEXITED(waitStatus)) return CopyEnd::Failed;
  switch (WEXITSTATUS(waitStatus)) {
    case kFinishedExit:
      return CopyEnd::Finished;
    case kReportedExit:
      return CopyEnd::Reported;
    default:
      return CopyEnd::Failed;
  }
}

CopyEnd RunInCopy(const char* work, const std::string& bytes, int timeoutMs, std::string* report,
                  std::string* result) {
  if (!CopyWorkAsked()) {
    std::fprintf(stderr,
                 "Trial copy: \"%s\" not tried: this program's main does not call "
                 "Os::RunCopyWorkWhenAsked first, so a copy would run the program again\n",
                 work);
    return CopyEnd::Failed;
  }
  const int reportFile = MemoryFile("copy-report");
  const int resultFile = MemoryFile("copy-result");
  const int input = MemoryFile("copy-bytes");
  pid_t child = -1;
  if (reportFile >= 0 && resultFile >= 0 && input >= 0 && WriteAll(input, bytes)) {
    child = SpawnCopy(work, input, reportFile, resultFile, timeoutMs);
  }
  if (input >= 0) close(input);
  CopyEnd end = CopyEnd::Failed;
  if (child > 0) {
    const int status = WaitForCopy(child, timeoutMs);
    if (status >= 0) end = CopyEndOf(status);
    if (end == CopyEnd::Reported && report) *report = ReadAll(reportFile);
    if (end == CopyEnd::Finished && result) *result = ReadAll(resultFile);
  }
  for (const int fd : {reportFile, resultFile}) {
    if (fd >= 0) close(fd);
  }
  return end;
}

void RunCopyWorkWhenAsked(int argc, char** argv) {
  CopyWorkAsked() = true;
  if (argc != 5 || std::strcmp(argv[1], kCopyWord) != 0) return;
  BecomeCopy(static_cast<pid_t>(std::atol(argv[3])), std::atoi(argv[4]));
  const std::string bytes = ReadAll(kBytesFd);
  close(kBytesFd);
  const auto work = Works().find(argv[2]);
  std::string result;
  const bool done = work != Works().end() && work->second(bytes, result);
  // No exit handlers: the copy leaves no file of its own behind.
  _exit(done && WriteAll(kResultFd, result) ? kFinishedExit : kFailedExit);
}

std::string FaultSite(const std::string& report) {
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    const std::string line = report.substr(start, end - start);
    start = end + 1;
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#' || line.find(" 0x") == std::string::npos)
      continue;
    if (!IsSanitizerFrame(line) && !IsInterceptorFrame(line) && !IsRuntimeFrame(line))
      return line.substr(hash);
  }
  return "";
}

}  // namespace Os

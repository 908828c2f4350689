#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "platform/OsServices.h"
#include "tests/support/ChildProcesses.h"

namespace {

using pm::test::FirstChild;
using pm::test::Gone;
using pm::test::Stopped;
using pm::test::WaitFor;
using std::chrono::milliseconds;

constexpr milliseconds kWait(30000);  // far beyond what a copy takes to start

constexpr const char* kGameTitle = "OsCopyTest game";

// A lock another thread of the test holds while a copy is made.
std::mutex g_heldElsewhere;

// The works a copy of this test binary can be asked for.
const Os::CopyWorkName kWorks[] = {
    {"succeed", [](const std::string& bytes, std::string&) { return bytes == "the bytes"; }},
    {"answer",
     [](const std::string& bytes, std::string& result) {
       result = "made of " + bytes;
       return bytes != "fail";
     }},
    {"fail", [](const std::string&, std::string&) { return false; }},
    {"abort", [](const std::string&, std::string&) -> bool { std::abort(); }},
    {"exit", [](const std::string&, std::string&) -> bool { std::_Exit(3); }},
    // What a sanitizer's report opens with, written by failing work: no report.
    {"mark",
     [](const std::string&, std::string&) {
       std::fputs("==1==ERROR: AddressSanitizer: heap-buffer-overflow\n", stderr);
       std::fputs("x.cpp:1:1: runtime error: made up\n", stdout);
       return false;
     }},
    {"pause", [](const std::string&, std::string&) { return pause() == 0; }},
    {"stop", [](const std::string&, std::string&) { return raise(SIGSTOP) == 0; }},
    {"lock",
     [](const std::string&, std::string&) {
       const std::lock_guard<std::mutex> lock(g_heldElsewhere);
       return true;
     }},
    {"overflow",
     [](const std::string&, std::string&) {
       char* volatile bytes = new char[4];
       bytes[4] = 1;
       delete[] bytes;
       return true;
     }},
};

// A stand-in for the game: a process that holds the instance lock and tries `work` in a copy.
pid_t StartGame(const char* work, int timeoutMs) {
  const pid_t game = fork();
  if (game == 0) {
    Os::InstanceLock lock;
    if (!lock.Acquire(kGameTitle)) _exit(2);
    Os::RunInCopy(work, "", timeoutMs);
    _exit(0);
  }
  return game;
}

void EndGame(pid_t game, pid_t copy) {
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
  if (copy > 0 && !Gone(copy)) kill(copy, SIGKILL);  // a copy that failed the test
}

TEST(OsCopyTest, TellsHowTheCopyEnded) {
  constexpr int kAmple = 60000;
  EXPECT_EQ(Os::RunInCopy("succeed", "the bytes", kAmple), Os::CopyEnd::Finished);
  EXPECT_EQ(Os::RunInCopy("succeed", "other bytes", kAmple), Os::CopyEnd::Failed);
  EXPECT_EQ(Os::RunInCopy("fail", "", kAmple), Os::CopyEnd::Failed);
  EXPECT_EQ(Os::RunInCopy("abort", "", kAmple), Os::CopyEnd::Failed);
  EXPECT_EQ(Os::RunInCopy("exit", "", kAmple), Os::CopyEnd::Failed);
  EXPECT_EQ(Os::RunInCopy("mark", "", kAmple), Os::CopyEnd::Failed);
  EXPECT_EQ(Os::RunInCopy("no such work", "", kAmple), Os::CopyEnd::Failed);
  // A copy that never ends is ended at its time.
  EXPECT_EQ(Os::RunInCopy("pause", "", 50), Os::CopyEnd::Failed);
  // What the work made comes back when it succeeded, and only then.
  std::string result = "before";
  EXPECT_EQ(Os::RunInCopy("answer", "bytes", kAmple, nullptr, &result), Os::CopyEnd::Finished);
  EXPECT_EQ(result, "made of bytes");
  result = "before";
  EXPECT_EQ(Os::RunInCopy("answer", "fail", kAmple, nullptr, &result), Os::CopyEnd::Failed);
  EXPECT_EQ(result, "before");
}

// A program whose main never asked whether it is a copy would only start itself again: it
// tries nothing, at once, and says why.
TEST(OsCopyTest, AProgramThatNeverAskedTriesNoCopy) {
  const std::string command = std::string(PANMASTER_COPY_UNASKED_PROBE) + " 2>&1";
  FILE* probe = popen(command.c_str(), "r");
  ASSERT_NE(probe, nullptr);
  std::string said;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, probe)) said += buffer;
  const int status = pclose(probe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
  EXPECT_NE(said.find("Trial copy: \"any work\" not tried"), std::string::npos) << said;
  EXPECT_NE(said.find("Os::RunCopyWorkWhenAsked"), std::string::npos) << said;
}

// The copy is the program started afresh, not this process forked: a lock another thread
// holds here at that moment is free there, so the copy never waits on it for good.
TEST(OsCopyTest, ALockAnotherThreadHoldsIsFreeInTheCopy) {
  std::promise<void> locked, done;
  std::thread holder([&] {
    const std::lock_guard<std::mutex> lock(g_heldElsewhere);
    locked.set_value();
    done.get_future().wait();
  });
  locked.get_future().wait();
  EXPECT_EQ(Os::RunInCopy("lock", "", 20000), Os::CopyEnd::Finished);
  done.set_value();
  holder.join();
}

// A copy stuck (here: stopped) when the game is killed ends with it, and holds no descriptor
// of the game's: the next start finds the lock free.
TEST(OsCopyTest, ACopyEndsWithTheKilledGameAndNeverHoldsItsLock) {
  const pid_t game = StartGame("stop", 60000);
  const pid_t copy = FirstChild(game, kWait);
  ASSERT_GT(copy, 0);
  ASSERT_TRUE(WaitFor([&] { return Stopped(copy); }, kWait));
  for (const auto& fd :
       std::filesystem::directory_iterator("/proc/" + std::to_string(copy) + "/fd")) {
    std::error_code ignored;
    EXPECT_EQ(std::filesystem::read_symlink(fd, ignored).string().find(kGameTitle),
              std::string::npos)
        << fd.path();
  }
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
  EXPECT_TRUE(WaitFor([&] { return Gone(copy); }, kWait));
  Os::InstanceLock next;
  EXPECT_TRUE(next.Acquire(kGameTitle));
  EndGame(game, copy);
}

// A stopped game can't end its copy at its time: the copy ends by its own.
TEST(OsCopyTest, ACopyKeepsItsOwnTimeWhileTheGameIsStopped) {
  const pid_t game = StartGame("pause", 200);
  const pid_t copy = FirstChild(game, kWait);
  ASSERT_GT(copy, 0);
  kill(game, SIGSTOP);
  EXPECT_TRUE(WaitFor([&] { return Gone(copy); }, kWait));
  EndGame(game, copy);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PM_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(PM_ADDRESS_SANITIZER)
// A sanitizer's finding in the copy reaches this process, and names where it was made.
TEST(OsCopyTest, ACopyReportsWhatTheSanitizersFound) {
  std::string report;
  EXPECT_EQ(Os::RunInCopy("overflow", "", 60000, &report), Os::CopyEnd::Reported);
  EXPECT_NE(report.find("heap-buffer-overflow"), std::string::npos) << report;
  EXPECT_NE(Os::FaultSite(report).find("OsCopyTest.cpp"), std::string::npos) << report;
}
#endif

TEST(OsCopyTest, TheFaultSiteIsTheFirstFrameOutsideTheSanitizer) {
  const char* const kVsnprintfFrames =
      "==7==ERROR: AddressSanitizer: SEGV on unknown address 0x000000000071\n"
      "    #0 0x56461ba1c2d0 in __sanitizer::internal_strlen(char const*) "
      "(/b/fuzz_Bytecode+0x2182d0) (BuildId: c1659bb09871de99be06c48f194fc46cf437d456)\n"
      "    #1 0x56461b9a3fcb in printf_common(void*, char const*, __va_list_tag*) "
      "asan_interceptors.cpp.o\n"
      "    #2 0x56461b9a4538 in __interceptor___vsnprintf_chk (/b/fuzz_Bytecode+0x1a0538) "
      "(BuildId: c1659bb09871de99be06c48f194fc46cf437d456)\n    ";
  const char* const kLibraryFrame =
      "#3 0x7f178b1b6ebc in asCString::Format(char const*, ...) "
      "(/lib/x86_64-linux-gnu/libangelscript.so.2.35.1+0xecebc)";
  const char* const kProgramFrame =
      "#3 0x5001 in GF::HGENS::CResourceReader::AddFont(char const*) /src/CResourceReader.cpp:40";
  const struct {
    std::string report;
    std::string site;
  } kCases[] = {
      {"==1==ERROR: AddressSanitizer: heap-buffer-overflow\n"
       "    #0 0x4a8f3d in __asan_memcpy (/b/fuzz_Bytecode+0x4a8f3d)\n"
       "    #1 0x7f01 in asCReader::ReadData(void*, unsigned int) "
       "(/lib/x86_64-linux-gnu/libangelscript.so.2.35.1+0x1234)\n"
       "    #2 0x5000 in GF::HGENS::CResourceReader::LoadBytecode /src/CResourceReader.cpp:9\n",
       "#1 0x7f01 in asCReader::ReadData(void*, unsigned int) "
       "(/lib/x86_64-linux-gnu/libangelscript.so.2.35.1+0x1234)"},
      {"/src/CResourceReader.cpp:40:3: runtime error: member call on null pointer\n"
       "    #0 0x5001 in GF::HGENS::CResourceReader::AddFont /src/CResourceReader.cpp:40\n"
       "    #1 0x7f02 (/lib/x86_64-linux-gnu/libangelscript.so.2.35.1+0x99)\n",
       "#0 0x5001 in GF::HGENS::CResourceReader::AddFont /src/CResourceReader.cpp:40"},
      {"    #0 0x7f in __interceptor_memcpy ../../libsanitizer/x.inc:827\n", ""},
      // The script library's vsnprintf on a bad pointer, as clang's runtime reports it.
      {std::string(kVsnprintfFrames) + kLibraryFrame, kLibraryFrame},
      {std::string(kVsnprintfFrames) + kProgramFrame, kProgramFrame},
      // The other runtimes' spellings: ubsan's, lsan's, gcc's shared runtime and a runtime
      // built with its sources, before a frame of the program.
      {"    #0 0x5 in __ubsan::Diag::~Diag() (/b/fuzz_Bytecode+0x5)\n"
       "    #1 0x6 in __ubsan_handle_type_mismatch_v1_abort (/b/fuzz_Bytecode+0x6)\n"
       "    #2 0x7 in __lsan::ScopedInterceptorDisabler::Enable() lsan_common.cpp.o\n"
       "    #3 0x8 in ___interceptor_strlen (/usr/lib/x86_64-linux-gnu/libasan.so.8+0x8)\n"
       "    #4 0x9 in strlen /src/llvm/compiler-rt/lib/sanitizer_common/x.inc:9\n"
       "    #5 0xa in internal_memcpy sanitizer_libc.cpp:12\n"
       "    #6 0xb in Reporter ubsan_diag.cpp:3\n"
       "    #7 0xc in CBinaryStreamHelp::Read(void*, unsigned int) /src/CBinaryStreamHelp.cpp:5\n",
       "#7 0xc in CBinaryStreamHelp::Read(void*, unsigned int) /src/CBinaryStreamHelp.cpp:5"},
      // The C and C++ runtime's frames above the library's: the fault is the library's.
      {"==9==ERROR: AddressSanitizer: SEGV on unknown address 0x0000deadbeef\n"
       "    #0 0x7f3 in __memmove_avx_unaligned_erms string/../sysdeps/x86_64/multiarch/"
       "memmove-vec-unaligned-erms.S:317 (/lib/x86_64-linux-gnu/libc.so.6+0x18e9bd) "
       "(BuildId: 490fef8403240c91833978d494d39e537409b92e)\n"
       "    #1 0x7f4 in std::__cxx11::basic_string<char, std::char_traits<char>, "
       "std::allocator<char> >::_M_assign(std::__cxx11::basic_string<char, "
       "std::char_traits<char>, std::allocator<char> > const&) "
       "(/lib/x86_64-linux-gnu/libstdc++.so.6+0x14d2b5)\n"
       "    #2 0x7f5 in strlen (/lib/x86_64-linux-gnu/libc.so.6+0x9d)\n"
       "    " +
           std::string(kLibraryFrame),
       kLibraryFrame},
      // ... but above the program's frame, the fault stays the program's.
      {"    #0 0x7f3 in __strlen_avx2 (/lib/x86_64-linux-gnu/libc.so.6+0x1a0b0)\n    " +
           std::string(kProgramFrame),
       kProgramFrame},
      // clang's interceptor of free, linked into the program, under the library's bad free.
      {"==2713==ERROR: AddressSanitizer: attempting free on address which was not malloc()-ed: "
       "0x000080808081 in thread T0\n"
       "    #0 0x564570d95e82 in free (/b/fuzz_Bytecode+0x221e82) "
       "(BuildId: 35207df9a84878d1232a6c63745a06fdb8755066)\n"
       "    #1 0x7ff2dd109f07 in AngelScript::asCEnumType::~asCEnumType() "
       "(/lib/x86_64-linux-gnu/libangelscript.so.2.35.1+0xeef07)\n",
       "#1 0x7ff2dd109f07 in AngelScript::asCEnumType::~asCEnumType() "
       "(/lib/x86_64-linux-gnu/libangelscript.so.2.35.1+0xeef07)"},
      {"    #0 0x5615d27f2544 in __asan::Allocator::Deallocate(void*, unsigned long, unsigned "
       "long, __sanitizer::BufferedStackTrace*, __asan::AllocType) (/b/fuzz_Bytecode+0x1a1544)\n"
       "    #1 0x5615d2872ee5 in free (/b/fuzz_Bytecode+0x221ee5)\n    " +
           std::string(kProgramFrame),
       kProgramFrame},
      // A frame that only looks like the runtime's is the program's.
      {"    #0 0x9 in strlen /src/game/libc.so.6/Copy.cpp:12\n"
       "    #1 0xa in std::string::assign (/src/libstdc++.so.6/fuzz_Bytecode+0xa)\n",
       "#0 0x9 in strlen /src/game/libc.so.6/Copy.cpp:12"},
      {"no report at all\n", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(Os::FaultSite(c.report), c.site) << c.report;
}

}  // namespace

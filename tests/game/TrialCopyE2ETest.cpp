// Every program that loads the resources tries their script in a copy of itself: started as
// such a copy, each does the copy's work and ends with the copy's status, instead of running
// as itself (a bench would run the bench again).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/OsServices.h"
#include "tests/support/TestSupport.h"

namespace {

// The resource reader's trial of bytecode, as the copy's words name it.
constexpr const char* kTrialWork = "resource-script-bytecode";

// The programs beside the test that load the resources.
std::vector<std::string> Programs() {
  std::vector<std::string> programs = {"panmaster"};
#ifdef PANMASTER_BENCH_PROGRAMS
  programs.insert(programs.end(), {"bench_frame", "bench_print"});
#endif
  return programs;
}

// Runs the program with these words after its path, the file's bytes on descriptor 3 and
// its output dropped; its wait status.
int RunWithBytes(const std::string& program, const std::vector<std::string>& words,
                 const std::filesystem::path& bytes) {
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(bytes.c_str(), O_RDONLY);
    const int null = open("/dev/null", O_WRONLY);
    if (in < 0 || null < 0 || dup2(in, 3) < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0) _exit(127);
    std::string path = Os::GetProgramDirectory() + program;
    std::vector<std::string> all = words;
    std::vector<char*> argv = {path.data()};
    for (std::string& word : all) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(TrialCopyE2ETest, EveryProgramDoesTheCopysWorkFirst) {
  const std::filesystem::path dir = pm::test::MakeTempDir("trial_copy");
  std::ofstream(dir / "effects.as") << "void FillResource(CResourceReader@ r) {}\n";
  const std::filesystem::path bytecode = dir / "effects.bs";
  const std::filesystem::path none = dir / "none";
  std::ofstream{none};
  ASSERT_EQ(
      RunWithBytes("panmaster", {"/cr", (dir / "effects.as").string(), bytecode.string()}, none),
      0);

  constexpr int kLimitMs = 60000;
  for (const std::string& program : Programs()) {
    const int done =
        RunWithBytes(program, Os::CopyArguments(kTrialWork, getpid(), kLimitMs), bytecode);
    EXPECT_EQ(Os::CopyEndOf(done), Os::CopyEnd::Finished) << program << " status " << done;
    const int failed =
        RunWithBytes(program, Os::CopyArguments(kTrialWork, getpid(), kLimitMs), none);
    EXPECT_EQ(Os::CopyEndOf(failed), Os::CopyEnd::Failed) << program << " status " << failed;
  }
}

}  // namespace

// The program itself, "panmaster" beside this test, on the sample content: headless, in the
// deterministic mode, with the user's folders of its own. Its engine log and a screenshot
// show what the start-up rules made of it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReplayShot.h"
#include "tests/support/TestSupport.h"

namespace {

using pm::test::ProgramDataFolder;
using pm::test::ProgramRun;
using pm::test::RunProgram;

constexpr std::uint32_t FirstSplash = 0xE08020;  // the sample logo screen's first image

TEST(CApplicationE2ETest, TheGameOpensOnTheLogoScreenThroughTheSampleStartRules) {
  const std::filesystem::path folder = pm::test::MakeTempDir("game");
  const ProgramRun run = RunProgram(folder, "step 20\nframes 150\n@75 shot logo.png\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.Has("Create screen \"PublisherScreen\"")) << folder;
  EXPECT_FALSE(run.HasLineWith("NOT FOUND"));
  EXPECT_FALSE(run.HasLineWith("Icon \"icon.png\""));  // found and taken

  Engine* engine = hgeCreate(ENGINE_VERSION);
  engine->SetStateInt(EngineState::ScreenWidth, 800);
  engine->SetStateInt(EngineState::ScreenHeight, 600);
  ASSERT_TRUE(engine->Initiate());
  {
    const pm::test::Shot logo(*engine, folder / "logo.png");
    ASSERT_TRUE(logo.IsLoaded());
    EXPECT_EQ(logo.At(400, 300), FirstSplash);
  }
  engine->Shutdown();
  engine->Release();
}

TEST(CApplicationE2ETest, ALevelOnTheCommandLineStartsTheGameScreen) {
  const std::filesystem::path folder = pm::test::MakeTempDir("level");
  const ProgramRun run = RunProgram(folder, "step 20\nframes 30\n", "stage1_1");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.Has("Create screen \"GameScreen\""));
  EXPECT_FALSE(run.HasLineWith("Can't find screen"));
  EXPECT_FALSE(run.HasLineWith("PublisherScreen"));
}

// The first start compiles the pack's script into the user's folder and says so; the second
// loads that bytecode at once, trying nothing in a copy, and says which and why.
TEST(CApplicationE2ETest, ASecondStartLoadsTheScriptTheFirstCompiledWithoutATrial) {
  const std::filesystem::path folder = pm::test::MakeTempDir("second_start");
  const ProgramRun first = RunProgram(folder, "frames 2\n");
  EXPECT_EQ(first.status, 0);
  const std::string compiled = (ProgramDataFolder(folder) / "effects.bs").string();
  EXPECT_TRUE(first.Has("Resource script: compiled the script in use; its bytecode is kept in \"" +
                        compiled + "\""));
  const ProgramRun second = RunProgram(folder, "frames 2\n");
  EXPECT_EQ(second.status, 0);
  EXPECT_TRUE(second.Has("Resource script: loaded the bytecode \"" + compiled +
                         "\", compiled from the script in use, tried whole before"));
  EXPECT_FALSE(second.HasLineWith("in a copy"));
  EXPECT_FALSE(second.HasLineWith("ANGELSCRIPT"));
}

// Starts the program on the replay script as RunProgram does, without waiting for it.
pid_t StartProgram(const std::filesystem::path& folder, const std::string& script) {
  std::ofstream(folder / "run.txt") << "draw shots\n" << script;
  const std::string program = Os::GetProgramDirectory() + "panmaster";
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    setenv("PANMASTER_REPLAY", (folder / "run.txt").c_str(), 1);
    if (!std::freopen((folder / "stderr.txt").c_str(), "w", stderr)) _exit(126);
    execl(program.c_str(), "panmaster", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// A start killed while the copy that tries its compiled script is stuck (stopped here) takes
// the copy with it: the next start finds the single-instance lock free and runs.
TEST(CApplicationE2ETest, AStartKilledWhileItsTrialCopyIsStuckLeavesTheNextStartFree) {
  const std::filesystem::path folder = pm::test::MakeTempDir("killed_trial");
  ASSERT_EQ(RunProgram(folder, "frames 2\n").status, 0);
  // The record goes: the next start tries the bytecode in a copy.
  std::filesystem::remove(ProgramDataFolder(folder) / "tried-bytecode");
  const pid_t game = StartProgram(folder, "frames 100000\n");
  const pid_t copy = pm::test::FirstChild(game, std::chrono::seconds(60));
  ASSERT_GT(copy, 0);
  // Stuck in its work, after its set-up: it keeps the standard descriptors alone.
  const bool setUp = pm::test::WaitFor(
      [&] {
        const std::size_t open = pm::test::OpenDescriptors(copy);
        return open > 0 && open <= 3;
      },
      std::chrono::seconds(5));
  kill(copy, SIGSTOP);
  EXPECT_TRUE(setUp);
  EXPECT_TRUE(pm::test::WaitFor([&] { return pm::test::Stopped(copy); }, std::chrono::seconds(1)));
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
  EXPECT_TRUE(pm::test::WaitFor([&] { return pm::test::Gone(copy); }, std::chrono::seconds(5)));

  const ProgramRun next = RunProgram(folder, "frames 2\n");
  EXPECT_EQ(next.status, 0);
  EXPECT_TRUE(next.HasLineWith("Resource script: loaded the bytecode")) << folder;
  if (!pm::test::Gone(copy)) kill(copy, SIGKILL);  // the test's own leftover
}

}  // namespace

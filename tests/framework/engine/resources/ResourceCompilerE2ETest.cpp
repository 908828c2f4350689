/*
 * Runs the program's "/cr" compile path end to end. RunProgram turns its words into an argv,
 * installs the resource services, then calls the program entry with no window. Each test checks
 * the exit code, whether the output file exists, and the engine log or captured stdout. The
 * fixture gives each test its own temp folder, source and bytecode paths, a fresh registry and a
 * log hook. The first test then feeds the compiled file back through the fixture's Load, as
 * start-up would.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/engine/app/ProgramEntry.h"
#include "framework/engine/resources/ResourceServices.h"
#include "tests/framework/engine/resources/ResourceFixture.h"

namespace {

// The program's "/cr" road, from the command line to the bytecode file.
class ResourceCompilerE2ETest : public pm::test::ResourceFixture {
 protected:
  // `words` is taken by value, so the char pointers from data() point into strings that outlive
  // the RunProgram call. Resource services are installed before every run.
  int RunProgram(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    GF::HGENS::InstallResourceServices();
    return GF::HGENS::RunProgram(static_cast<int>(argv.size()), argv.data(), nullptr);
  }
};

// Paths with spaces and quotes, each one word from the shell.
TEST_F(ResourceCompilerE2ETest, CompilesWithoutAWindow) {
  source = (dir / "my \"scripts\" here" / "effects.as").string();
  WriteFile(source,
            "void FillResource(CResourceReader@ r) {\n"
            "  r.CreateModule('interfaces'); r.CreateAnimationData('cursor');\n"
            "}\n");
  // Both the folder and the file name hold spaces and double quotes. Each goes in as a single argv
  // element, so no shell quoting is involved.
  const std::string out = (dir / "my \"scripts\" here" / "b\" c.bs").string();
  EXPECT_EQ(RunProgram({"panmaster", "/cr", source, out}), 0);
  // A handle of 0 after the run shows the compile path never opened a window.
  EXPECT_EQ(engine->GetStateHwnd(EngineState::Hwnd), 0u);
  ASSERT_TRUE(std::filesystem::exists(out));

  // The file is the bytecode the start-up loads.
  std::filesystem::remove(source);
  // The source has just been removed, so this Load can only succeed by reading the bytecode the
  // program wrote.
  bytecode = out;
  ASSERT_TRUE(Load());
  EXPECT_TRUE(registry->GetAnimationData("interfaces.cursor"));
}

TEST_F(ResourceCompilerE2ETest, BrokenScriptWritesNothingAndLogsTheCompiler) {
  // AddFont is given two integers, which the script compiler rejects.
  WriteFile(source, "void FillResource(CResourceReader@ r) { r.AddFont(1, 2); }\n");
  const std::string out = (dir / "b.bs").string();
  // A failed compile must return 1 and leave no output. The compiler's message must reach the
  // engine log with its line number (1).
  EXPECT_EQ(RunProgram({"panmaster", "/cr", source, out}), 1);
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_TRUE(Logged("ANGELSCRIPT: animation (1, "));
}

// A source or destination that can't be opened is said, and the program fails.
TEST_F(ResourceCompilerE2ETest, APathThatCantBeOpenedFailsTheProgram) {
  WriteFile(source, "void FillResource(CResourceReader@ r) {}\n");
  const std::string missing = (dir / "no such.as").string();
  const std::string out = (dir / "b.bs").string();
  const struct {
    std::string source, destination, said;
  } cases[] = {
      {missing, out, "ERROR can't open source file " + missing + " for read \n"},
      {source, (dir / "no folder" / "b.bs").string(),
       "ERROR can't open destination file " + (dir / "no folder" / "b.bs").string() +
           " for write \n"},
  };
  // Stdout is captured separately for each case. The whole message, trailing space and newline
  // included, must match exactly.
  for (const auto& [from, to, said] : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunProgram({"panmaster", "/cr", from, to}), 1) << said;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), said);
  }
  // Neither failing case creates the output file.
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace

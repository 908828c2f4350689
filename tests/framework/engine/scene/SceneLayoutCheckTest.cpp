// The layout check never passes on what it could not measure: a layout the log names whose
// file is missing or empty, a "layout" frame that wrote nothing, and a run that measured
// no layout at all are each a fault that names it (tests/support/SceneLayoutCheck.h).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/SceneLayoutCheck.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(SceneLayoutCheckTest, ALoggedLayoutMissingOrEmptyOrUnwrittenIsANamedFault) {
  const std::filesystem::path dir = pm::test::MakeTempDir("layout_check");
  std::ofstream(dir / "good_1.txt") << "screen GameScreen\nS 0 0 800 600 0 kitchen/back | none\n";
  std::ofstream(dir / "empty_1.txt");
  std::ofstream(dir / "bare_1.txt") << "screen GameScreen\n";
  const auto logged = [&dir](const std::string& name) {
    return "Layout \"" + (dir / name).string() + "\"";
  };
  const struct {
    std::vector<std::string> log;
    std::string fault;  // the one fault, named; empty for none
  } cases[] = {
      {{"LEVEL START stage1_1", logged("good_1.txt")}, ""},
      {{logged("good_1.txt"), logged("gone_1.txt")},
       (dir / "gone_1.txt").string() + ": the layout file is missing"},
      {{logged("good_1.txt"), logged("empty_1.txt")},
       (dir / "empty_1.txt").string() + ": the layout file is empty"},
      {{logged("bare_1.txt"), logged("good_1.txt")},
       (dir / "bare_1.txt").string() + ": the layout file is empty"},
      {{logged("good_1.txt"), logged("late_1.txt") + " not written"},
       logged("late_1.txt") + " not written: a layout was asked for and not measured"},
      {{"LEVEL START stage1_1"}, "the run measured no layout"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log.back());
    std::vector<std::string> faults;
    pm::test::CheckLoggedLayouts(c.log, pm::test::NothingCovers, &faults);
    EXPECT_EQ(faults,
              c.fault.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.fault});
  }
}

}  // namespace

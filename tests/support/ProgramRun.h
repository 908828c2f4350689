#pragma once

// The program itself, "panmaster" beside the test, run on the sample content: headless, in
// the deterministic mode on a replay script, with a user data folder of its own.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/OsServices.h"
#include "tests/support/TestSupport.h"

namespace pm::test {

struct ProgramRun {
  int status = -1;               // the exit status, -1 when it did not exit normally
  std::vector<std::string> log;  // engine.log

  bool Has(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  bool HasLineWith(const std::string& part) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) {
      return line.find(part) != std::string::npos;
    });
  }
  // The lines a clean run never writes: a warning, an error, something not found.
  std::vector<std::string> FaultLines() const {
    std::vector<std::string> faults;
    for (const std::string& line : log) {
      for (const char* fault : {"NOT FOUND", "not found", "[W]", "[E]"}) {
        if (line.find(fault) == std::string::npos) continue;
        faults.push_back(line);
        break;
      }
    }
    return faults;
  }
  // The lines that start with `mark` and end with `end`, from the mark's end to `end`: e.g.
  // the screens as they are made, Marked("Create screen \"", "\"").
  std::vector<std::string> Marked(const std::string& mark, const std::string& end = "") const {
    std::vector<std::string> found;
    for (const std::string& line : log)
      if (line.starts_with(mark) && line.ends_with(end) && line.size() >= mark.size() + end.size())
        found.push_back(line.substr(mark.size(), line.size() - mark.size() - end.size()));
    return found;
  }
};

// Every run of the game fails on a screen left behind the closed curtain, waiting for input or
// taking it there unseen: the game logs it as an error.
inline void ExpectNoCoveredScreen(const std::vector<std::string>& log) {
  for (const std::string& line : log)
    EXPECT_EQ(line.find("[E] CURTAIN CLOSED OVER"), std::string::npos) << line;
}

// Every run of the game fails on something its pieces ask for and the pack lacks: a missing
// particle, texture, sound, font, animation part or object is a "[W] ... NOT FOUND" line.
inline void ExpectNothingMissing(const std::vector<std::string>& log) {
  for (const std::string& line : log)
    EXPECT_FALSE(line.starts_with("[W]") && line.find("NOT FOUND") != std::string::npos) << line;
}

// A replay script's text, to be run as it is or joined with the pieces it shares.
inline std::string ScriptText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The whole game's walk's answers to every screen, whenever it is made (its "on" sections),
// for runs that take their own ways besides: `wholeGame` is tests/game/whole_game.txt's text.
inline std::string ScreenAnswers(const std::string& wholeGame) {
  const std::size_t screens = wholeGame.find("# The opening comic's panels");
  return screens == std::string::npos ? std::string() : wholeGame.substr(screens);
}

// The user data folder of a run in `folder`: the settings file and the log go to
// "<data>/Sizzlewick Panmaster".
inline std::filesystem::path ProgramDataFolder(const std::filesystem::path& folder) {
  return folder / "data" / "Sizzlewick Panmaster";
}

// A program folder of a test's own, for runs whose pack or files beside the program the
// test changes: "panmaster" linked in (copied where links are refused) and, when asked, a
// copy of the pack. Returns the program's path.
inline std::filesystem::path PlaceProgram(const std::filesystem::path& bin, bool withPack) {
  namespace fs = std::filesystem;
  fs::create_directories(bin);
  const fs::path here = Os::GetProgramDirectory();
  std::error_code error;
  fs::create_hard_link(here / "panmaster", bin / "panmaster", error);
  if (error) fs::copy_file(here / "panmaster", bin / "panmaster");
  if (withPack) fs::copy_file(here / "resource.dat", bin / "resource.dat");
  return bin / "panmaster";
}

// Runs the program (the one beside the test unless another is named) with the replay script
// (kept as "run.txt" in the folder) and the arguments after the program's path. Only the
// frames with a shot draw on the screen, unless the script says "draw all": no test sees the
// others, and drawing is most of a frame's time.
// What a run in the folder that ended with the status (as wait gives it) left: its status
// and its log, which must tell no fault.
inline ProgramRun EndedRun(const std::filesystem::path& folder, int status) {
  ProgramRun run;
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  std::ifstream log(ProgramDataFolder(folder) / "engine.log");
  for (std::string line; std::getline(log, line);) run.log.push_back(line);
  ExpectNoCoveredScreen(run.log);
  ExpectNothingMissing(run.log);
  return run;
}

inline ProgramRun RunProgram(const std::filesystem::path& folder, const std::string& script,
                             const std::string& arguments = "",
                             const std::filesystem::path& program = {}) {
  std::ofstream(folder / "run.txt") << "draw shots\n" << script;
  ScopedEnv dataHome("XDG_DATA_HOME", (folder / "data").string());
  // The one-copy lock lives there: runs side by side must not take each other for a copy.
  ScopedEnv runtime("XDG_RUNTIME_DIR", folder.string());
  ScopedEnv replay("PANMASTER_REPLAY", (folder / "run.txt").string());
  const std::string path =
      program.empty() ? Os::GetProgramDirectory() + "panmaster" : program.string();
  const std::string command =
      "'" + path + "' " + arguments + " 2>'" + (folder / "stderr.txt").string() + "'";
  return EndedRun(folder, std::system(command.c_str()));
}

// Starts the program on the replay script as RunProgram does, without waiting for it.
inline pid_t StartProgram(const std::filesystem::path& folder, const std::string& script,
                          const std::filesystem::path& program) {
  std::ofstream(folder / "run.txt") << "draw shots\n" << script;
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

}  // namespace pm::test

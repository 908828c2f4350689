#pragma once

#include <memory>
#include <string>

class Engine;

namespace GF::HGENS {

class CApplication;

// Makes the game's application object for the engine; null when there is none.
using ApplicationFactory = std::unique_ptr<CApplication> (*)(Engine* engine);

// The program: a trial copy's work when it is one (Os::RunCopyWorkWhenAsked), the "/cr" tool
// road, or the start-up checks, the single instance, the engine set up and started, the
// application made by the factory, initialised, run and shut down, and everything torn down.
// Returns 0 when the application ran or the script was compiled, or when another copy runs
// (said on stderr); 1 when a start-up check, the engine, the application's start or the
// compile failed.
int RunProgram(int argc, char** argv, ApplicationFactory factory);

// A message box with the window title and an OK button: what stops the start, or what the
// player must know at once.
void ShowWarning(const std::string& text);

// The start-up checks, each failure with its message box: false ends the program.
bool CheckSystem();
// False only when the registry gives a video memory size below 8 MiB.
bool GetVideoMemorySize();
// False when another instance of the program runs.
bool AcquireSingleInstance();
// Ends this process's hold on the single-instance lock (so a relaunched program starts).
void ReleaseSingleInstance();
// The one application object of the process; a different one held before is deleted.
void SetApplication(std::unique_ptr<CApplication> application);

}  // namespace GF::HGENS

#include "framework/engine/app/ProgramEntry.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/app/CApplication.h"
#include "framework/engine/app/EngineCallbacks.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/app/ShellGlobals.h"
#include "platform/Engine.h"
#include "platform/OsServices.h"

namespace GF::HGENS {
namespace {

// The start-up settings of this build.
constexpr bool kWindowed = true;
constexpr int kResolutionIndex = 1;  // 0: 640 x 480, 1: 800 x 600, 2: 1024 x 768
constexpr int kFrameSetting =
    -1;  // > 0: frames a second = 1000 / setting; 0: unlimited; < 0: vsync

// The exit status of a start that could show nothing: a script or a desktop session must
// not take it for a game that ran.
constexpr int kStartFailed = 1;

// The exit status of a "/cr" that compiled nothing: a script must not take it for a success.
constexpr int kCompileFailed = 1;

// Longest command line kept as the "TestLevelFromLevelEditor" property, in UTF-16 units.
constexpr std::size_t kMaxEditorArgument = 511;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The text after the program's path, as one line for the property that keeps it: the words
// the shell gave, joined by spaces; a word that is empty, holds white space or opens with a
// quote is quoted, as a Windows command line has it.
std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    const std::string word = argv[i];
    const bool quote = word.empty() || word.front() == '"' || std::ranges::any_of(word, IsSpace);
    line += quote ? '"' + word + '"' : word;
  }
  return line;
}

// The "/cr" road: the exit status when the words ask to compile a resource script, 0 when it
// was compiled; none otherwise. The paths are the words as the shell gave them.
std::optional<int> RunScriptCompiler(int argc, char** argv) {
  if (argc <= 3 || std::string_view(argv[1]) != "/cr") return std::nullopt;
  const auto compile = GetServiceProviders().compileResourceScript;
  if (!compile) {
    std::fprintf(stderr, "This build has no resource-script compiler\n");
    return kCompileFailed;
  }
  return compile(argv[2], argv[3]) ? 0 : kCompileFailed;
}

// The path that relaunches this program: a bare name came through the PATH search, which
// launching does not repeat, so it is completed with the program's folder.
std::string ProgramPath(const std::string& firstWord) {
  if (firstWord.empty() || firstWord.find('/') != std::string::npos) return firstWord;
  return Os::GetProgramDirectory() + firstWord;
}

void SetEngineStates(Engine& engine) {
  engine.SetStateFunc(EngineState::Frame, EngineFrameFunc);
  engine.SetStateString(EngineState::Title, kWindowTitle);
  engine.SetStateBool(EngineState::Windowed, kWindowed);
  engine.SetStateFunc(EngineState::FocusGain, EngineFocusGainFunc);
  engine.SetStateFunc(EngineState::FocusLost, EngineFocusLostFunc);
  engine.SetStateFunc(EngineState::Exit, EngineExitFunc);
  engine.SetStateBool(EngineState::Bool18, true);
  engine.SetStateInt(EngineState::Int20, 0);
  engine.SetStateInt(EngineState::Int21, 0);
}

void StoreEditorArgument(CGameProperties& properties, const std::string& line) {
  if (line.empty()) return;
  std::wstring units = Os::Utf8ToUtf16(line);
  if (units.size() > kMaxEditorArgument) units.resize(kMaxEditorArgument);
  properties["TestLevelFromLevelEditor"] = units;
}

void SetScreenStates(Engine& engine, CGameProperties& properties) {
  static constexpr int kSizes[3][2] = {{640, 480}, {800, 600}, {1024, 768}};
  if (kResolutionIndex >= 0 && kResolutionIndex < 3) {
    const int width = kSizes[kResolutionIndex][0];
    const int height = kSizes[kResolutionIndex][1];
    engine.SetStateInt(EngineState::ScreenWidth, width);
    engine.SetStateInt(EngineState::ScreenHeight, height);
    GetShellGlobals().windowWidth = width;
    properties.SetScreenSize(width, height);
  }
  const int fps = kFrameSetting > 0 ? 1000 / kFrameSetting : (kFrameSetting == 0 ? 0 : -1);
  engine.SetStateInt(EngineState::Fps, fps);
  engine.SetStateBool(EngineState::HideMouse, false);
}

// What the player is told of a start that failed. When the pack could not be opened, its fault
// alone: what the start then missed is in the pack, not missing.
std::string StartFailureText(const std::string& packFailure, const std::string& startFailure) {
  if (!packFailure.empty()) return packFailure;
  return startFailure.empty() ? "The game could not start" : startFailure;
}

// Makes the application, runs it, and shuts it down; the engine is initiated. False when
// there was nothing to run or the application could not start, which a message box says.
bool RunApplication(Engine& engine, ApplicationFactory factory, const std::string& packFailure) {
  std::unique_ptr<CApplication> application = factory ? factory(&engine) : nullptr;
  if (!application) {
    engine.Log("No application to run: the application factory made none");
    return false;
  }
  SetApplication(std::move(application));
  CApplication& app = *GetShellGlobals().applicationOwner;
  const bool started = app.Init();
  if (started) {
    engine.Start();
  } else {
    ShowWarning(StartFailureText(packFailure, app.GetStartFailure()));
  }
  app.Shutdown();
  return started;
}

// Everything that calls the engine goes before the engine shuts down: the callbacks are
// unhooked, the application and the services torn down, and the lock released.
void TearDown(Engine& engine) {
  engine.SetStateFunc(EngineState::Frame, nullptr);
  engine.SetStateFunc(EngineState::FocusLost, nullptr);
  engine.SetStateFunc(EngineState::FocusGain, nullptr);
  engine.SetStateFunc(EngineState::Exit, nullptr);
  engine.SetStateCharFunc(EngineState::CharInput, nullptr);
  engine.SetStateActivateFunc(EngineState::SizeMove, nullptr);
  GetShellGlobals().applicationOwner.reset();
  ReleaseEngineServices();
  ReleaseSingleInstance();
  engine.Shutdown();
}

}  // namespace

void ShowWarning(const std::string& text) {
  Os::ShowMessageBox(text.c_str(), kWindowTitle, Os::MessageBoxButtons::Ok,
                     Os::MessageBoxIcon::Warning);
}

bool GetVideoMemorySize() {
  if (Os::GetOsMajorVersion() > 5) return true;
  std::vector<std::uint8_t> value;
  if (!Os::ReadRegistryValue("HARDWARE\\DEVICEMAP\\VIDEO", "\\Device\\Video0", &value)) {
    return true;
  }
  // A text value: up to its terminating zero, at most 255 bytes.
  std::string path(value.begin(), value.end());
  path = path.substr(0, std::min(path.find('\0'), std::size_t{255}));
  constexpr std::size_t kMachinePrefix = 18;  // "\Registry\Machine\"
  if (path.size() <= kMachinePrefix) return true;
  std::vector<std::uint8_t> size;
  if (!Os::ReadRegistryValue(path.substr(kMachinePrefix), "HardwareInformation.MemorySize",
                             &size) ||
      size.size() < 4) {
    return true;
  }
  const std::uint32_t bytes =
      size[0] | size[1] << 8 | size[2] << 16 | static_cast<std::uint32_t>(size[3]) << 24;
  return bytes >= 0x800000;
}

bool CheckSystem() {
  std::vector<std::uint8_t> version;
  if (Os::ReadRegistryValue("SOFTWARE\\Microsoft\\DirectX", "InstalledVersion", &version) &&
      version.size() >= 4) {
    const auto major = static_cast<std::int8_t>(version[3]);
    if (major != 0 && major < 8) {
      ShowWarning("DirectX 8 or later is required");
      return false;
    }
  }
  ShellGlobals& shell = GetShellGlobals();
  shell.startupColourDepth = Os::GetDesktopColourDepth();
  if (shell.startupColourDepth != 16 && shell.startupColourDepth != 32) {
    ShowWarning("Please change color depth to 16 or 32 bit");
    return false;
  }
  if (!GetVideoMemorySize()) {
    ShowWarning("Not enough video memory to start game.");
    return false;
  }
  return true;
}

bool AcquireSingleInstance() {
  ShellGlobals& shell = GetShellGlobals();
  if (!shell.instanceLock.Acquire(kWindowTitle)) return false;
  shell.createdInstanceMutex = true;
  return true;
}

void ReleaseSingleInstance() {
  ShellGlobals& shell = GetShellGlobals();
  shell.instanceLock.Release();
  shell.createdInstanceMutex = false;
}

void SetApplication(std::unique_ptr<CApplication> application) {
  auto& owner = GetShellGlobals().applicationOwner;
  if (owner != application) owner = std::move(application);
}

int RunProgram(int argc, char** argv, ApplicationFactory factory) {
  Os::RunCopyWorkWhenAsked(argc, argv);
  Os::KeepLargeBlocksInHeap();
  if (Os::GetOsMajorVersion() > 5) Os::RaiseProcessPriority();

  if (const std::optional<int> compiled = RunScriptCompiler(argc, argv)) return *compiled;

  ShellGlobals& shell = GetShellGlobals();
  shell.programPath = ProgramPath(argc > 0 ? argv[0] : "");
  if (!CheckSystem()) return kStartFailed;
  if (!AcquireSingleInstance()) {
    // Not through the log: the running copy owns it.
    std::fprintf(stderr, "%s is already running; this copy ends\n", kWindowTitle);
    return 0;
  }
  const std::string programDirectory = Os::GetProgramDirectory();

  Engine* engine = hgeCreate(ENGINE_VERSION);
  shell.engine = engine;
  if (!shell.instanceLock.Note().empty()) {
    engine->Log("Single-instance lock: %s", shell.instanceLock.Note().c_str());
  }
  shell.altEnterArmed = false;  // nothing carries over from an earlier run in this process
  shell.relayoutPending = false;
  GetKeyset()->Reset();
  SetEngineStates(*engine);
  THolder<CGameProperties> properties = GetGameProperties();
  StoreEditorArgument(*properties, JoinArguments(argc, argv));
  SetScreenStates(*engine, *properties);

  bool ran = false;
  if (!engine->Initiate()) {
    ShowWarning(engine->GetErrorMessage());
  } else {
    EngineFocusGainFunc();
    // Loose files beside the program may stand in for the pack, so the start goes on.
    const bool attached = engine->AttachPack((programDirectory + "resource.dat").c_str());
    ran = RunApplication(*engine, factory, attached ? "" : engine->GetErrorMessage());
  }
  TearDown(*engine);
  shell.engine = nullptr;
  engine->Release();
  return ran ? 0 : kStartFailed;
}

}  // namespace GF::HGENS

/*
 * Checks the platform services: the save folder's path, cleaning and mode, the program directory,
 * the single-instance lock and its fallbacks, file deletion and UTF-16/UTF-8 conversion. It also
 * covers the emulated registry, message boxes, desktop queries with their overrides, debug output,
 * process priority, window services and the pinned local time. Tests change the environment with
 * ScopedEnv so each folder lookup sees the temporary directories. Several services keep
 * process-wide state, such as overrides, the responder, registry values and the time source, which
 * each test puts back at its end.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/OsServices.h"
#include "tests/support/TestSupport.h"

namespace {

// The colon is one of the characters the save folder drops, giving "Sizzlewick Panmaster".
const char* const kTitle = "Sizzlewick: Panmaster";

using pm::test::ScopedEnv;

TEST(OsServicesTest, SaveFolderIsTheCleanedTitleUnderXdgDataHomeWithMode0700) {
  const auto data = pm::test::MakeTempDir("xdg-data");
  ScopedEnv xdg("XDG_DATA_HOME", data);
  const std::string folder = Os::GetSaveFolder(kTitle);
  // Only the colon goes; the blank stays.
  EXPECT_EQ(folder, (data / "Sizzlewick Panmaster").string());
  struct stat info;
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // An existing folder is fine.
  EXPECT_EQ(Os::GetSaveFolder(kTitle), folder);
}

TEST(OsServicesTest, SaveFolderFallsBackToLocalShareBelowHome) {
  const auto home = pm::test::MakeTempDir("home");
  ScopedEnv homeEnv("HOME", home);
  for (const char* data : {"", "relative/ignored"}) {
    ScopedEnv xdg("XDG_DATA_HOME", data);
    EXPECT_EQ(Os::GetSaveFolder("a/b\\c:d*e?f\"g<h>i|j"),
              (home / ".local/share/abcdefghij").string());
  }
}

TEST(OsServicesTest, SaveFolderIsEmptyWhenItCantBeMade) {
  const auto data = pm::test::MakeTempDir("xdg-file");
  std::ofstream(data / "blocker") << "x";
  // XDG_DATA_HOME names a regular file, so no folder can be made under it.
  ScopedEnv xdg("XDG_DATA_HOME", data / "blocker");
  EXPECT_EQ(Os::GetSaveFolder(kTitle), "");
  EXPECT_EQ(Os::GetSaveFolder(":?*"), "");  // nothing left of the title
}

TEST(OsServicesTest, ProgramDirectoryHoldsTheRunningExecutable) {
  const std::string dir = Os::GetProgramDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(dir + "platform_OsServicesTest"));
}

TEST(OsServicesTest, InstanceLockRefusesASecondHolderUntilReleased) {
  Os::InstanceLock first;
  Os::InstanceLock second;
  ASSERT_TRUE(first.Acquire(kTitle));
  EXPECT_TRUE(first.IsHeld());
  EXPECT_FALSE(second.Acquire(kTitle));
  EXPECT_FALSE(second.IsHeld());
  Os::InstanceLock other;
  EXPECT_TRUE(other.Acquire("Another title"));
  first.Release();
  // Releasing the first holder lets a refused InstanceLock acquire on a later call.
  EXPECT_TRUE(second.Acquire(kTitle));
  {
    Os::InstanceLock scoped;
    second.Release();
    EXPECT_TRUE(scoped.Acquire(kTitle));
  }
  EXPECT_TRUE(first.Acquire(kTitle)) << "the destructor releases";
}

// Every copy tries the same folders in the same order: where the runtime folder can't hold
// the lock file, the temp folder's lock still keeps a second copy out.
TEST(OsServicesTest, InstanceLockFallsBackToTheTempFolderForEveryCopy) {
  const auto tmp = pm::test::MakeTempDir("lock-tmp");
  ScopedEnv tmpDir("TMPDIR", tmp.string());
  // The runtime folder is first missing, then /proc, where no lock file can be made. Either way
  // the lock moves to TMPDIR, and Note names both paths.
  for (const std::string& runtime : {(tmp / "missing").string(), std::string("/proc")}) {
    SCOPED_TRACE(runtime);
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime);
    Os::InstanceLock first;
    Os::InstanceLock second;
    ASSERT_TRUE(first.Acquire(kTitle));
    EXPECT_TRUE(first.IsHeld());
    EXPECT_NE(first.Note().find("can't lock \"" + runtime + "/"), std::string::npos)
        << first.Note();
    EXPECT_NE(first.Note().find("the lock is \"" + tmp.string() + "/"), std::string::npos)
        << first.Note();
    // The same fallback order in each copy means the second finds the first's lock in TMPDIR.
    EXPECT_FALSE(second.Acquire(kTitle));
  }
}

// flock(1) from another process fails at once on the runtime folder's lock file and on the
// save folder's while this process holds the lock; both files stay after it, unlocked.
TEST(OsServicesTest, InstanceLockIsSeenByAnotherProcess) {
  Os::InstanceLock lock;
  ASSERT_TRUE(lock.Acquire(kTitle));
  // The lock file's name begins with the cleaned title and a dot, so it is found by prefix.
  const auto runtime = std::string(std::getenv("XDG_RUNTIME_DIR"));
  std::string file;
  for (const auto& entry : std::filesystem::directory_iterator(runtime)) {
    if (entry.path().filename().string().rfind("Sizzlewick Panmaster.", 0) == 0)
      file = entry.path();
  }
  ASSERT_FALSE(file.empty());
  const std::string files[] = {file, Os::GetSaveFolder(kTitle) + "/instance.lock"};
  for (const std::string& held : files) {
    SCOPED_TRACE(held);
    const std::string command = "flock -n '" + held + "' true";
    // flock -n fails at once instead of waiting while the file is locked. After Release it
    // succeeds, and the lock is taken again for the next file.
    EXPECT_NE(std::system(command.c_str()), 0);
    lock.Release();
    EXPECT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(lock.Acquire(kTitle));
  }
}

// Copies with runtime folders of their own (another login, a sandbox) share the save folder:
// its lock keeps the second out; another save folder is another game.
TEST(OsServicesTest, InstanceLockGuardsTheSaveFolderWhateverTheRuntimeFolder) {
  const auto data = pm::test::MakeTempDir("lock-data");
  ScopedEnv dataHome("XDG_DATA_HOME", data);
  Os::InstanceLock first;
  ASSERT_TRUE(first.Acquire(kTitle));
  const auto other = pm::test::MakeTempDir("lock-other");
  // The second copy gets other runtime and temp folders, so only the save folder's lock can refuse
  // it.
  ScopedEnv runtimeDir("XDG_RUNTIME_DIR", other);
  ScopedEnv tmpDir("TMPDIR", other);
  Os::InstanceLock second;
  EXPECT_FALSE(second.Acquire(kTitle));
  EXPECT_FALSE(second.IsHeld());
  {
    ScopedEnv otherData("XDG_DATA_HOME", other);
    // Another save folder counts as another game.
    EXPECT_TRUE(second.Acquire(kTitle));
    second.Release();
  }
  first.Release();
  EXPECT_TRUE(second.Acquire(kTitle)) << "the lock files left behind lock nothing";
  // An empty Note shows the first lock went in the usual runtime folder with no fallback.
  EXPECT_TRUE(first.Note().empty()) << first.Note();
}

TEST(OsServicesTest, DeleteFileRemovesAFileAndReportsWhatItCouldNot) {
  const auto dir = pm::test::MakeTempDir("delete");
  const std::filesystem::path file = dir / "Setting";
  std::ofstream(file) << "x";
  EXPECT_TRUE(Os::DeleteFile(file.string()));
  EXPECT_FALSE(std::filesystem::exists(file));
  // A missing file and a directory both give false, and the directory is left in place.
  EXPECT_FALSE(Os::DeleteFile(file.string()));  // gone already
  EXPECT_FALSE(Os::DeleteFile(dir.string()));   // a folder is not a file
  EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST(OsServicesTest, Utf16AndUtf8RoundTrip) {
  // Units for A, é, €, a surrogate pair for U+1F600 and a backspace become 1, 2, 3, 4 and 1 UTF-8
  // bytes.
  const std::wstring units = {L'A', 0x00E9, 0x20AC, 0xD83D, 0xDE00, 0x0008};
  const std::string text = Os::Utf16ToUtf8(units);
  EXPECT_EQ(text, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\b");
  EXPECT_EQ(Os::Utf8ToUtf16(text), units);
  // Broken input gives replacement characters, never a crash or a lost tail.
  EXPECT_EQ(Os::Utf16ToUtf8(std::wstring{0xD800, L'x'}), "\xEF\xBF\xBDx");
  EXPECT_EQ(Os::Utf8ToUtf16("\xC3"), std::wstring(1, 0xFFFD));
  // Each byte of a cut-short sequence gives its own U+FFFD: E2 82 gives two, then z.
  EXPECT_EQ(Os::Utf8ToUtf16("\xE2\x82z"), (std::wstring{0xFFFD, 0xFFFD, L'z'}));
  // A surrogate encoded in three bytes is refused byte by byte, giving three U+FFFD.
  EXPECT_EQ(Os::Utf8ToUtf16("\xED\xA0\x80"), std::wstring(3, 0xFFFD));  // encoded surrogate
}

TEST(OsServicesTest, RegistryReadsFailUntilATestStoresAValue) {
  std::vector<std::uint8_t> value;
  EXPECT_FALSE(Os::ReadRegistryValue("SOFTWARE\\Microsoft\\DirectX", "InstalledVersion", &value));
  Os::SetRegistryValue("SOFTWARE\\Microsoft\\DirectX", "InstalledVersion", {0, 0, 0, 7});
  // Key paths and value names match without regard to case.
  ASSERT_TRUE(Os::ReadRegistryValue("software\\microsoft\\directx", "INSTALLEDVERSION", &value));
  EXPECT_EQ(value, (std::vector<std::uint8_t>{0, 0, 0, 7}));
  // A parent key does not see its child's values.
  EXPECT_FALSE(Os::ReadRegistryValue("SOFTWARE\\Microsoft", "InstalledVersion", &value));
  Os::ClearRegistryValues();
  EXPECT_FALSE(Os::ReadRegistryValue("SOFTWARE\\Microsoft\\DirectX", "InstalledVersion", &value));
}

TEST(OsServicesTest, MessageBoxAnswersComeFromTheResponder) {
  std::string seen;
  Os::SetMessageBoxResponder(
      [&](const std::string& text, const std::string& caption, Os::MessageBoxButtons buttons) {
        seen = caption + "|" + text;
        // The responder's return value becomes ShowMessageBox's answer; here only plain OK answers
        // yes.
        return buttons == Os::MessageBoxButtons::Ok;
      });
  EXPECT_TRUE(Os::ShowMessageBox("Please change color depth to 16 or 32 bit", kTitle,
                                 Os::MessageBoxButtons::Ok, Os::MessageBoxIcon::Warning));
  EXPECT_EQ(seen, "Sizzlewick: Panmaster|Please change color depth to 16 or 32 bit");
  EXPECT_FALSE(Os::ShowMessageBox("The game must restart for these changes to take effect", kTitle,
                                  Os::MessageBoxButtons::OkCancel, Os::MessageBoxIcon::Question));
  // An empty responder switches to the headless path.
  Os::SetMessageBoxResponder({});
  // Headless: the text goes to stderr and the default button (OK) answers.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(Os::ShowMessageBox("no display", "caption", Os::MessageBoxButtons::OkCancel,
                                 Os::MessageBoxIcon::Question));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "caption: no display\n");
}

TEST(OsServicesTest, DesktopAndSystemQueries) {
  // The offscreen display is 8-8-8 in 32-bit pixels: 32 bits of storage.
  EXPECT_EQ(Os::GetDesktopColourDepth(), 32);
  EXPECT_GT(Os::GetDesktopHeight(), 0);
  EXPECT_GT(Os::GetOsMajorVersion(), 5);
  Os::SetDesktopColourDepthOverride(24);
  Os::SetOsMajorVersionOverride(5);
  EXPECT_EQ(Os::GetDesktopColourDepth(), 24);
  EXPECT_EQ(Os::GetOsMajorVersion(), 5);
  // An override of 0 turns it off and the real value comes back, here 32.
  Os::SetDesktopColourDepthOverride(0);
  Os::SetOsMajorVersionOverride(0);
  EXPECT_EQ(Os::GetDesktopColourDepth(), 32);
}

TEST(OsServicesTest, DebugOutputGoesToStderrInDebugBuilds) {
  testing::internal::CaptureStderr();
  Os::DebugOutput("Gain focus\n");
  // A null text is accepted and writes nothing.
  Os::DebugOutput(nullptr);
#ifdef NDEBUG
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
#else
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Gain focus\n");
#endif
}

TEST(OsServicesTest, RaisingThePriorityIsBestEffort) {
  // getpriority can return -1 as a real priority, so errno is cleared first.
  errno = 0;
  const int before = getpriority(PRIO_PROCESS, 0);
  const bool raised = Os::RaiseProcessPriority();
  // A raise lowers the nice value by exactly one; a refused raise leaves it as it was.
  EXPECT_EQ(getpriority(PRIO_PROCESS, 0), raised ? before - 1 : before);
}

TEST(OsServicesTest, WindowServicesNeedTheEnginesWindow) {
  int x = 0, y = 0;
  // Handle 0 and an unknown handle are both refused when the engine has no window.
  EXPECT_FALSE(Os::GetCursorClientPos(0, &x, &y));
  EXPECT_FALSE(Os::GetClientSize(12345, &x, &y));
  EXPECT_FALSE(Os::SetClientSize(0, 640, 480));
  EXPECT_FALSE(Os::SetCursorClientPos(0, 1, 1));
}

TEST(OsServicesTest, APinnedLocalTimeWrapsIntoOneDay) {
  const struct {
    double seconds;
    int hour, minute, second;
  } cases[] = {
      {0.0, 0, 0, 0},        {13 * 3600 + 30 * 60 + 0.99, 13, 30, 0},
      {86399.5, 23, 59, 59}, {86400.0 + 3723.0, 1, 2, 3},
      {-1.0, 23, 59, 59},    {std::nan(""), 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    Os::SetLocalTimeSource([&c] { return c.seconds; });
    const Os::LocalTime time = Os::GetLocalTime();
    EXPECT_EQ(time.hour, c.hour);
    EXPECT_EQ(time.minute, c.minute);
    EXPECT_EQ(time.second, c.second);
  }
  // A null source goes back to the real clock for later tests.
  Os::SetLocalTimeSource(nullptr);
}

}  // namespace

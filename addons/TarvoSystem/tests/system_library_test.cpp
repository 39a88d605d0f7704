// The system library holds its file while it is loaded, as the Windows loader does: the
// web updater's unshared open (reading and writing, sharing only writing) fails exactly
// while a program has it loaded, in this process or another, and succeeds once it is not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "second_process.h"
#include "temp_drive.h"
#include "win32.h"

namespace {

namespace fs = std::filesystem;

constexpr char kLibrary[] = "C:\\TarvoWin32\\TarvoSystem.Dll";

// What the updater's test of the file says: 0 when it could open it, else the error.
DWORD UnsharedOpenError(DWORD access) {
  HANDLE file = CreateFileA(kLibrary, access, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(file);
  return 0;
}

// A copy of the built library on a drive of its own: the build's file is held by every
// test program that links the shell.
class SystemLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(drive_.Linux("TarvoWin32"));
    fs::copy_file(TARVO_BUILD_ROOT "/TarvoWin32/TarvoSystem.Dll", drive_.Linux("TarvoWin32/TarvoSystem.Dll"));
  }
  TempDrive drive_;
};

constexpr char kLoaderDrive[] = "TARVO_TEST_SYSTEM_LIBRARY_DRIVE";

// Run by the test below as a second program: has the library loaded until it is told.
TEST(SystemLibrary, SecondProcessHasItLoaded) {
  const char* drive = std::getenv(kLoaderDrive);
  if (!drive) GTEST_SKIP() << "run by the system library test";
  PlatformSetDriveRoot(drive);
  ASSERT_NE(LoadLibraryA(kLibrary), nullptr);
  std::ofstream(std::string(drive) + "/loaded");
  SecondProcessSignalAwait(std::string(drive) + "/done");
}

TEST_F(SystemLibraryTest, ItsFileIsHeldAgainstWritingWhileAProgramHasItLoaded) {
  EXPECT_EQ(UnsharedOpenError(GENERIC_READ | GENERIC_WRITE), 0u) << "held with nothing loaded";

  HMODULE library = LoadLibraryA(kLibrary);
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(UnsharedOpenError(GENERIC_READ | GENERIC_WRITE), static_cast<DWORD>(ERROR_SHARING_VIOLATION))
      << "loaded here, yet not held";
  EXPECT_EQ(UnsharedOpenError(GENERIC_READ), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  // Reading as the loader does stays possible.
  HANDLE reader = CreateFileA(kLibrary, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
  ASSERT_TRUE(FreeLibrary(library));
  EXPECT_EQ(UnsharedOpenError(GENERIC_READ | GENERIC_WRITE), 0u) << "still held once freed";

  const pid_t other = SecondProcessStart("SystemLibrary.SecondProcessHasItLoaded", kLoaderDrive, drive_.folder());
  ASSERT_NE(other, 0);
  ASSERT_TRUE(SecondProcessSignalAwait(drive_.Linux("loaded")));
  EXPECT_EQ(UnsharedOpenError(GENERIC_READ | GENERIC_WRITE), static_cast<DWORD>(ERROR_SHARING_VIOLATION))
      << "loaded by another program, yet not held";
  std::ofstream(drive_.Linux("done"));
  ASSERT_TRUE(SecondProcessSucceeded(other));
  EXPECT_EQ(UnsharedOpenError(GENERIC_READ | GENERIC_WRITE), 0u) << "still held once the other program ended";
}

}  // namespace

// Modules: loading by Windows path and by bare name, real unloading, exports by name
// only, module handles and file names, and the errors of loads that fail.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform_paths.h"
#include "temp_drive.h"
#include "win32_file.h"
#include "win32_system.h"

namespace fs = std::filesystem;

namespace {

typedef int (*ProbeCount)(void);

// The build's own installation root, where the deliverables lie.
class BuildDrive : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PlatformSetDriveRoot(TARVO_BUILD_ROOT)); }
  void TearDown() override { PlatformSetDriveRoot(nullptr); }
};

// A drive of the test's own with the test plug-in in \TarvoWin32, where a bare name is
// searched.
class ProbeDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(drive_.Linux("TarvoWin32"));
    fs::copy_file(MODULE_PROBE_PATH, drive_.Linux("TarvoWin32/ModuleProbe.dll"));
  }
  TempDrive drive_;
};

int CallProbe(HMODULE module) {
  auto count = reinterpret_cast<ProbeCount>(GetProcAddress(module, "ModuleProbeCount"));
  return count ? count() : -1;
}

std::string FileNameOf(HMODULE module) {
  char buffer[MAX_PATH];
  const DWORD n = GetModuleFileNameA(module, buffer, sizeof buffer);
  return std::string(buffer, n);
}

}  // namespace

TEST_F(BuildDrive, LoadsDrawcore32ByItsWindowsPathInAnyCase) {
  HMODULE drawcore = LoadLibraryA("c:\\TARVOWIN32\\drawcore32.DLL");
  ASSERT_NE(drawcore, nullptr) << GetLastError();
  EXPECT_EQ(FileNameOf(drawcore), "C:\\TarvoWin32\\Drawcore32.dll");
  EXPECT_EQ(GetModuleHandleA("DRAWCORE32.DLL"), drawcore);
  EXPECT_EQ(GetModuleHandleA("drawcore32"), drawcore);
  EXPECT_EQ(GetModuleHandleA("C:\\TarvoWin32\\DrawCore32.dll"), drawcore);
  EXPECT_TRUE(FreeLibrary(drawcore));
}

TEST_F(ProbeDrive, FreeLibraryReallyUnloadsAfterTheLastReference) {
  // A bare name without an extension: ".dll" is added and \TarvoWin32 searched.
  HMODULE first = LoadLibraryA("moduleprobe");
  ASSERT_NE(first, nullptr) << GetLastError();
  EXPECT_EQ(FileNameOf(first), "C:\\TarvoWin32\\ModuleProbe.dll");
  EXPECT_EQ(CallProbe(first), 1);
  EXPECT_EQ(CallProbe(first), 2);

  HMODULE second = LoadLibraryA("C:\\TarvoWin32\\MODULEPROBE.dll");
  EXPECT_EQ(second, first);  // one module, two references
  EXPECT_TRUE(FreeLibrary(second));
  EXPECT_EQ(GetModuleHandleA("ModuleProbe.dll"), first);
  EXPECT_EQ(CallProbe(first), 3);

  EXPECT_TRUE(FreeLibrary(first));
  SetLastError(0);
  EXPECT_EQ(GetModuleHandleA("ModuleProbe.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_FALSE(FreeLibrary(first));  // a stale handle is refused, not followed

  HMODULE again = LoadLibraryA("ModuleProbe.dll");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(CallProbe(again), 1);  // fresh globals
  EXPECT_TRUE(FreeLibrary(again));
}

TEST_F(ProbeDrive, AnAddressTellsItsModuleOnlyWhileTheModuleIsLoaded) {
  HMODULE probe = LoadLibraryA("ModuleProbe.dll");
  ASSERT_NE(probe, nullptr);
  const FARPROC entry = GetProcAddress(probe, "ModuleProbeCount");
  ASSERT_NE(entry, nullptr);
  const auto address = reinterpret_cast<LPCSTR>(entry);
  HMODULE owner = nullptr;
  EXPECT_TRUE(GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      address, &owner));
  EXPECT_EQ(owner, probe);
  // Without UNCHANGED_REFCOUNT the caller holds a reference of its own.
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, address, &owner));
  EXPECT_TRUE(FreeLibrary(probe));
  EXPECT_EQ(GetModuleHandleA("ModuleProbe.dll"), probe);
  EXPECT_TRUE(FreeLibrary(owner));
  SetLastError(0);
  EXPECT_FALSE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, address, &owner));
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_FALSE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, "ModuleProbe.dll", &owner));
}

TEST_F(ProbeDrive, GetProcAddressFindsOnlyTheModulesOwnNamedExports) {
  HMODULE probe = LoadLibraryA("C:\\TarvoWin32\\ModuleProbe.dll");
  ASSERT_NE(probe, nullptr);
  EXPECT_NE(GetProcAddress(probe, "ModuleProbeCount"), nullptr);
  struct Case {
    LPCSTR name;
    const char* why;
  } cases[] = {
      {"NoSuchExport", "missing"},
      {"SetLastError", "an export of a library the module uses"},
      {MAKEINTRESOURCEA(1), "an ordinal"},
      {nullptr, "ordinal 0"},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(probe, c.name), nullptr) << c.why;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND)) << c.why;
  }
  EXPECT_TRUE(FreeLibrary(probe));
}

TEST_F(ProbeDrive, FileNamesAreCutToTheBuffer) {
  HMODULE probe = LoadLibraryA("C:\\TarvoWin32\\ModuleProbe.dll");
  ASSERT_NE(probe, nullptr);
  const std::string full = "C:\\TarvoWin32\\ModuleProbe.dll";
  const DWORD length = static_cast<DWORD>(full.size());
  char buffer[64];

  EXPECT_EQ(GetModuleFileNameA(probe, buffer, length + 1), length);
  EXPECT_EQ(buffer, full);

  for (DWORD size : {length, DWORD{10}, DWORD{1}}) {
    std::memset(buffer, 'x', sizeof buffer);
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameA(probe, buffer, size), size);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(buffer), full.substr(0, size - 1)) << size;
  }
  EXPECT_EQ(GetModuleFileNameA(probe, buffer, 0), 0u);
  EXPECT_TRUE(FreeLibrary(probe));
}

TEST(Modules, TheProgramIsTheNullModule) {
  HMODULE program = GetModuleHandleA(nullptr);
  EXPECT_NE(program, nullptr);
  char linuxExe[4096];
  const ssize_t n = readlink("/proc/self/exe", linuxExe, sizeof linuxExe - 1);
  ASSERT_GT(n, 0);
  linuxExe[n] = 0;
  char windowsExe[4096];
  ASSERT_GT(PlatformWindowsPath(linuxExe, windowsExe, sizeof windowsExe), 0u);
  EXPECT_EQ(FileNameOf(nullptr), windowsExe);
  EXPECT_EQ(FileNameOf(program), windowsExe);
  const std::string exeName = fs::path(linuxExe).filename().string();
  // The trailing dot: a name without an extension, which would otherwise get ".dll".
  EXPECT_EQ(GetModuleHandleA((exeName + ".").c_str()), program);
}

// The test program started again through a symlink on the drive, by a relative path with
// "." and ".." in it: it names itself by the link, as Windows names a program by the path
// it was started by, so that it finds the folder it was started from.
TEST(Modules, TheProgramIsNamedByThePathItWasStartedBy) {
  if (const char* out = std::getenv("TARVO_PROGRAM_NAME_OUT")) {
    std::ofstream(out) << FileNameOf(nullptr) << "|" << FileNameOf(GetModuleHandleA(nullptr));
    return;
  }
  TempDrive drive;
  fs::create_directories(drive.Linux("TarvoWin32/Volmark"));
  fs::create_symlink(fs::read_symlink("/proc/self/exe"), drive.Linux("TarvoWin32/Volmark/Started.exe"));
  const std::string out = drive.Linux("name.txt");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(drive.Linux("TarvoWin32").c_str()) != 0) _exit(2);
    setenv("TARVO_PROGRAM_NAME_OUT", out.c_str(), 1);
    setenv("TARVO_DRIVE_ROOT", drive.folder().c_str(), 1);
    const char* program = "./Volmark/../Volmark/Started.exe";
    execl(program, program, "--gtest_filter=Modules.TheProgramIsNamedByThePathItWasStartedBy",
          static_cast<char*>(nullptr));
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::string names;
  std::getline(std::ifstream(out), names);
  EXPECT_EQ(names, "C:\\TarvoWin32\\Volmark\\Started.exe|C:\\TarvoWin32\\Volmark\\Started.exe");
}

TEST(Modules, FailedLoadsSayWhy) {
  TempDrive drive;
  fs::create_directories(drive.Linux("TarvoWin32"));
  std::ofstream(drive.Linux("TarvoWin32/Notes.dll")) << "not a library";
  fs::create_directories(drive.Linux("TarvoWin32/Folder.dll"));
  struct Case {
    const char* name;
    DWORD error;
  } cases[] = {
      {"C:\\TarvoWin32\\Missing.dll", ERROR_MOD_NOT_FOUND},
      {"Missing.dll", ERROR_MOD_NOT_FOUND},
      {"", ERROR_MOD_NOT_FOUND},
      {"C:\\TarvoWin32\\Folder.dll", ERROR_MOD_NOT_FOUND},
      {"C:\\TarvoWin32\\notes.DLL", ERROR_BAD_FORMAT},
      {"Notes", ERROR_BAD_FORMAT},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    HMODULE module = LoadLibraryA(c.name);
    EXPECT_EQ(module, nullptr) << c.name;
    // System code tests the result against 32, as for 16-bit Windows.
    EXPECT_LT(reinterpret_cast<uintptr_t>(module), 32u);
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  SetLastError(0);
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Modules, MadeUpHandlesAreRefused) {
  int notAModule = 0;
  HMODULE bogus = reinterpret_cast<HMODULE>(&notAModule);
  char buffer[MAX_PATH];
  SetLastError(0);
  EXPECT_EQ(GetModuleFileNameA(bogus, buffer, sizeof buffer), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(GetProcAddress(bogus, "ModuleProbeCount"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_FALSE(FreeLibrary(bogus));
  EXPECT_EQ(GetModuleHandleA("NeverLoaded.dll"), nullptr);
}

TEST(Modules, BareNamesAreSoughtInTheWindowsFolderBeforeTheCurrentFolder) {
  TempDrive drive;
  const std::string probe = MODULE_PROBE_PATH;
  fs::create_directories(drive.Linux("TarvoWin32"));
  fs::create_directories(drive.Linux("Work"));
  // The same name in both: a real library in \TarvoWin32, a text file in the current folder.
  fs::copy_file(probe, drive.Linux("TarvoWin32/Twin.dll"));
  std::ofstream(drive.Linux("Work/Twin.dll")) << "not a library";
  fs::copy_file(probe, drive.Linux("Work/Local.dll"));
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\Work"));

  HMODULE twin = LoadLibraryA("twin.dll");
  ASSERT_NE(twin, nullptr) << GetLastError();
  EXPECT_EQ(FileNameOf(twin), "C:\\TarvoWin32\\Twin.dll");
  HMODULE local = LoadLibraryA("LOCAL");
  ASSERT_NE(local, nullptr) << GetLastError();
  EXPECT_EQ(FileNameOf(local), "C:\\Work\\Local.dll");
  EXPECT_NE(local, twin);
  EXPECT_EQ(CallProbe(twin), 1);
  EXPECT_EQ(CallProbe(local), 1);  // a copy of its own
  EXPECT_TRUE(FreeLibrary(twin));
  EXPECT_TRUE(FreeLibrary(local));
}

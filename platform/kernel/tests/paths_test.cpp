// Windows path mapping: drive letters, separators, case-insensitive components,
// current folder, full path names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cp1250.h"
#include "platform_paths.h"
#include "temp_drive.h"
#include "win32_file.h"

namespace fs = std::filesystem;

TEST(Paths, DriveLettersAndSeparatorsMapOntoTheRoot) {
  TempDrive drive;
  fs::create_directories(drive.Linux("TarvoWin32/Volmark"));
  const std::string expected = drive.folder() + "/TarvoWin32/Volmark/x.Dll";
  EXPECT_EQ(PlatformMapPathStr("C:\\TarvoWin32\\Volmark\\x.Dll"), expected);
  EXPECT_EQ(PlatformMapPathStr("D:/TarvoWin32/Volmark/x.Dll"), expected);
  EXPECT_EQ(PlatformMapPathStr("\\TarvoWin32\\.\\Tmp\\..\\Volmark\\x.Dll"), expected);
  EXPECT_EQ(PlatformMapPathStr("C:\\..\\..\\TarvoWin32\\Volmark\\x.Dll"), expected);
  EXPECT_EQ(PlatformMapPathStr("Z:\\tmp"), "/tmp");
}

TEST(Paths, ComponentsMatchWithoutRegardToCase) {
  TempDrive drive;
  fs::create_directories(drive.Linux("TarvoWin32/Volmark"));
  std::ofstream(drive.Linux("TarvoWin32/Volmark/Wirograph.Dll")) << "x";
  // CP1250 name on the Windows side, UTF-8 on disk; accents fold by case too.
  std::ofstream(drive.Linux(cp1250::ToUtf8("TarvoWin32/"_cp.view()) + "Tervjegyzék.Terv")) << "y";
  EXPECT_EQ(PlatformMapPathStr("c:\\TARVOWIN32\\volmark\\WIROGRAPH.DLL"),
            drive.folder() + "/TarvoWin32/Volmark/Wirograph.Dll");
  EXPECT_EQ(PlatformMapPathStr("C:\\tarvowin32\\TERVJEGYZÉK.terv"_cp),
            drive.folder() + "/TarvoWin32/Tervjegyzék.Terv");
  // Names that begin as the asked one, or are as long only in their UTF-8 bytes, are
  // told apart from it.
  std::ofstream(drive.Linux("TarvoWin32/Volmark/Wirograph.Dl")) << "z";
  std::ofstream(drive.Linux("TarvoWin32/Volmark/Wirograph.Dll2")) << "z";
  std::ofstream(drive.Linux(cp1250::ToUtf8("TarvoWin32/"_cp.view()) + "Tervjegyzék.Ter")) << "z";
  EXPECT_EQ(PlatformMapPathStr("c:\\TARVOWIN32\\volmark\\wirograph.dl"),
            drive.folder() + "/TarvoWin32/Volmark/Wirograph.Dl");
  EXPECT_EQ(PlatformMapPathStr("C:\\tarvowin32\\TERVJEGYZÉK.TER"_cp),
            drive.folder() + "/TarvoWin32/Tervjegyzék.Ter");
  EXPECT_EQ(PlatformMapPathStr("C:\\tarvowin32\\TERVJEGYZEK.TERV"),
            drive.folder() + "/TarvoWin32/TERVJEGYZEK.TERV") << "an accent is no other case";
  // Missing components keep the case given, below the last one found.
  EXPECT_EQ(PlatformMapPathStr("C:\\tarvowin32\\New\\Sub.TXT"),
            drive.folder() + "/TarvoWin32/New/Sub.TXT");
}

// A name looked for again and again in a folder that does not change is answered from
// the folder's names as they were listed; a file made, renamed or removed there just after
// is seen by the next lookup all the same.
static void LookupsSeeEveryChangeOfTheFolder() {
  TempDrive drive;
  const std::string folder = drive.Linux("TarvoWin32/UserSettings");
  fs::create_directories(folder);
  std::ofstream(folder + "/Marker.ini") << "x";
  struct Change {
    const char* asked;
    const char* before;  // what the folder's listing answers
    void (*change)(const std::string& folder);
    const char* after;
  } changes[] = {
      {"BOOLEAN.INI", "BOOLEAN.INI", [](const std::string& f) { std::ofstream(f + "/Boolean.ini") << "y"; },
       "Boolean.ini"},
      {"boolean.ini", "Boolean.ini", [](const std::string& f) { fs::rename(f + "/Boolean.ini", f + "/BOOLEAN.Ini"); },
       "BOOLEAN.Ini"},
      {"MARKER.INI", "Marker.ini", [](const std::string& f) { fs::remove(f + "/Marker.ini"); }, "MARKER.INI"},
  };
  for (const Change& c : changes) {
    // Only a folder whose last change lies some clock ticks back keeps its listing.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    const std::string asked = std::string("C:\\TarvoWin32\\UserSettings\\") + c.asked;
    for (int again = 0; again < 2; ++again)
      EXPECT_EQ(PlatformMapPathStr(asked.c_str()), folder + "/" + c.before) << c.asked;
    c.change(folder);
    EXPECT_EQ(PlatformMapPathStr(asked.c_str()), folder + "/" + c.after) << c.asked;
  }
}

TEST(Paths, ALookupAfterAFolderChangedSeesTheChange) { LookupsSeeEveryChangeOfTheFolder(); }

// A file system that keeps whole seconds (here ext3 with small inodes) leaves a folder's
// times as they were for a change in the same second: the lookups see every change there
// too. It needs a file system of its own, made in a file and mounted, which only the
// superuser with the tools at hand can.
TEST(Paths, OnAFileSystemOfWholeSecondsALookupSeesAChangeInTheSameSecond) {
  if (getuid() != 0 || std::system("command -v mkfs.ext3 >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "making and mounting a file system needs the superuser and mkfs.ext3";
  std::string place = (fs::temp_directory_path() / "tarvo-whole-seconds-XXXXXX").string();
  ASSERT_NE(mkdtemp(place.data()), nullptr);
  const std::string image = place + "/image", mount = place + "/mount";
  fs::create_directories(mount);
  const std::string make = "dd if=/dev/zero of=" + image + " bs=1M count=16 status=none && mkfs.ext3 -q -I 128 " +
                           image + " 2>/dev/null && mount -o loop " + image + " " + mount + " 2>/dev/null";
  if (std::system(make.c_str()) != 0) {
    fs::remove_all(place);
    GTEST_SKIP() << "no loop device to mount a file system on";
  }
  struct Unmount {
    std::string mount, place;
    const char* tmp;
    std::string tmpBefore;
    ~Unmount() {
      if (tmp) setenv("TMPDIR", tmpBefore.c_str(), 1); else unsetenv("TMPDIR");
      std::system(("umount " + mount).c_str());
      fs::remove_all(place);
    }
  } unmount{mount, place, std::getenv("TMPDIR"), std::getenv("TMPDIR") ? std::getenv("TMPDIR") : ""};
  setenv("TMPDIR", mount.c_str(), 1);
  struct stat st {};
  ASSERT_EQ(stat(mount.c_str(), &st), 0);
  ASSERT_EQ(st.st_mtim.tv_nsec, 0) << "the file system keeps fractions of seconds";
  LookupsSeeEveryChangeOfTheFolder();
}

TEST(Paths, TrailingDotsAndSpacesAreDropped) {
  TempDrive drive;
  EXPECT_EQ(PlatformMapPathStr("C:\\a. \\b.txt."), drive.folder() + "/a/b.txt");
}

TEST(Paths, MalformedPathsAreRefusedWithTheWindowsError) {
  TempDrive drive;
  char out[64];
  struct Case {
    const char* path;
    DWORD error;
  } cases[] = {
      {"", ERROR_PATH_NOT_FOUND},
      {"C:\\a<b", ERROR_INVALID_NAME},
      {"C:\\a\\*.txt", ERROR_INVALID_NAME},
      {"\\\\server\\share\\x", ERROR_BAD_PATHNAME},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(PlatformMapPath(c.path, out, sizeof out), 0u) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
  std::string tooLong = "C:\\" + std::string(300, 'a');
  EXPECT_EQ(PlatformMapPath(tooLong.c_str(), out, sizeof out), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
  EXPECT_EQ(PlatformMapPath("C:\\TarvoWin32\\a-long-name-that-does-not-fit-into-64", out, 20), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(Paths, CurrentFolderDrivesRelativePaths) {
  TempDrive drive;
  fs::create_directories(drive.Linux("TarvoWin32/Tmp"));
  char buf[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryA(sizeof buf, buf), 0u);
  EXPECT_STREQ(buf, "C:\\");
  ASSERT_TRUE(SetCurrentDirectoryA("c:\\tarvowin32\\tmp"));
  EXPECT_EQ(GetCurrentDirectoryA(sizeof buf, buf), 17u);
  EXPECT_STREQ(buf, "C:\\tarvowin32\\tmp");
  EXPECT_EQ(PlatformMapPathStr("a.txt"), drive.folder() + "/TarvoWin32/Tmp/a.txt");
  EXPECT_EQ(PlatformMapPathStr("..\\b.txt"), drive.folder() + "/TarvoWin32/b.txt");
  // Too small a buffer: the size needed, NUL included.
  EXPECT_EQ(GetCurrentDirectoryA(5, buf), 18u);
  SetLastError(0);
  EXPECT_FALSE(SetCurrentDirectoryA("C:\\nowhere"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Paths, FullPathNameAndFilePart) {
  TempDrive drive;
  char buf[MAX_PATH];
  char* part = nullptr;
  EXPECT_EQ(GetFullPathNameA("x\\..\\y\\Data.Msf", sizeof buf, buf, &part), 13u);
  EXPECT_STREQ(buf, "C:\\y\\Data.Msf");
  ASSERT_NE(part, nullptr);
  EXPECT_STREQ(part, "Data.Msf");
  EXPECT_EQ(GetFullPathNameA("C:\\dir\\", sizeof buf, buf, &part), 7u);
  EXPECT_EQ(part, nullptr);
  EXPECT_EQ(GetFullPathNameA("C:\\dir\\file", 4, buf, &part), 12u);
}

TEST(Paths, LinuxPathsMapBackToWindowsForm) {
  TempDrive drive;
  char buf[MAX_PATH];
  ASSERT_GT(PlatformWindowsPath((drive.folder() + "/TarvoWin32/Q_win.ini").c_str(), buf, sizeof buf), 0u);
  EXPECT_STREQ(buf, "C:\\TarvoWin32\\Q_win.ini");
  ASSERT_GT(PlatformWindowsPath("/tmp/../etc/x", buf, sizeof buf), 0u);
  EXPECT_STREQ(buf, "Z:\\etc\\x");
}

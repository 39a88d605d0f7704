// FindFirstFileA/FindNextFileA/FindClose: Windows wildcard rules, case folding, the
// "." and ".." entries, order, attributes, sizes, times, CP1250 names and errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "temp_drive.h"
#include "win32_file.h"

namespace fs = std::filesystem;

namespace {

// Every name FindFirstFileA/FindNextFileA report for the pattern, in order; empty
// when the search fails (the error is left for the caller).
std::vector<std::string> Names(const std::string& pattern) {
  // The folder part of the pattern is not reported, only cFileName, so callers compare bare names.
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(pattern.c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileA has already filled data with the first match, so the name is stored before
  // FindNextFileA overwrites it.
  do names.push_back(data.cFileName);
  while (FindNextFileA(h, &data));
  // FindNextFileA returns FALSE for the normal end and for a real failure alike; only the last
  // error tells them apart. It is read before FindClose, which could replace it. These are EXPECT
  // checks because gtest's ASSERT macros do not compile in a function that returns a value.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(h));
  return names;
}

using List = std::vector<std::string>;

}  // namespace

// Expected lists are in case-insensitive order: "ab" comes before "Ab.txt" and "Sub" before
// "Wirograph.Dll", where plain byte order would put the capitals first. A new file or row must
// keep to that, since the vectors are compared element by element.
TEST(Find, WildcardsMatchAsWindowsMatchesThem) {
  TempDrive drive;
  // drive.Linux gives the host path of something below C:\, so the tree is built with the standard
  // library and then read back through the Win32 calls.
  fs::create_directories(drive.Linux("Volmark/Sub"));
  for (const char* name : {"Wirograph.Dll", "Frontleaf.dll", "readme", "a.b.txt", "a.txt.bak",
                           "Ab.txt", "ab", "x.html"})
    std::ofstream(drive.Linux(std::string("Volmark/") + name)) << name;
  struct Case {
    const char* pattern;
    List names;
  } cases[] = {
      {"*.dll", {"Frontleaf.dll", "Wirograph.Dll"}},
      {"*.DLL", {"Frontleaf.dll", "Wirograph.Dll"}},
      {"*.*", {".", "..", "a.b.txt", "a.txt.bak", "ab", "Ab.txt", "Frontleaf.dll", "readme", "Sub",
               "Wirograph.Dll", "x.html"}},
      {"*", {".", "..", "a.b.txt", "a.txt.bak", "ab", "Ab.txt", "Frontleaf.dll", "readme", "Sub",
             "Wirograph.Dll", "x.html"}},
      {"*.", {".", "..", "ab", "readme", "Sub"}},  // names without an extension
      {"*.txt", {"a.b.txt", "Ab.txt"}},           // "*." stops at the last period
      {"a?.txt", {"Ab.txt"}},
      {"a??.txt", {"Ab.txt"}},  // '?' matches nothing before a period
      {"ab?", {"ab"}},          // ... or at the end
      {"?", {}},
      {"*.htm", {}},  // no short names to match through
      {"WIROGRAPH.DLL", {"Wirograph.Dll"}},
      {"*graph*", {"Wirograph.Dll"}},
      {"sub", {"Sub"}},
      {"a*.*", {"a.b.txt", "a.txt.bak", "ab", "Ab.txt"}},
      {"r*e", {"readme"}},
  };
  for (const Case& c : cases) {
    const List found = Names("C:\\volmark\\" + std::string(c.pattern));
    EXPECT_EQ(found, c.names) << c.pattern;
    // On failure Names returns straight after FindFirstFileA, so the last error is still the one
    // that call set.
    if (c.names.empty()) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << c.pattern;
    }
  }
}

TEST(Find, RootHasNoDotEntriesAndRelativePatternsUseTheCurrentFolder) {
  TempDrive drive;
  fs::create_directories(drive.Linux("TarvoWin32/Tmp"));
  std::ofstream(drive.Linux("TarvoWin32/Tmp/1.tmp")) << "x";
  EXPECT_EQ(Names("C:\\*.*"), List({"TarvoWin32"}));
  EXPECT_EQ(Names("C:\\TarvoWin32\\Tmp\\*.*"), List({".", "..", "1.tmp"}));
  // The relative patterns below resolve against this folder, so the test stops here if it cannot
  // be set.
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\tarvowin32"));
  EXPECT_EQ(Names("tmp\\*.tmp"), List({"1.tmp"}));
  EXPECT_EQ(Names("*"), List({".", "..", "Tmp"}));
  // With no backslash after the colon the path is relative to the current folder of C:. A pattern
  // without wildcards yields the folder entry itself, in its stored case, not its contents.
  EXPECT_EQ(Names("C:tmp"), List({"Tmp"}));
}

TEST(Find, RecordCarriesAttributesSizeTimesAndCp1250Names) {
  TempDrive drive;
  fs::create_directories(drive.Linux("Data/Folder"));
  const std::string accented = cp1250::ToUtf8("Tervjegyzék.Terv"_cp.view());
  std::ofstream(drive.Linux("Data/" + accented)) << "12345";
  HANDLE h = CreateFileA("C:\\data\\RO.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, nullptr);
  // The halves differ and neither is zero, so swapping or dropping one would show.
  const FILETIME written{0x12345600u, 0x01D00000u};
  // The time is set through the creating handle, because the file is read-only and could not be
  // opened again for writing. The null arguments leave the creation and access times alone.
  ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &written));
  CloseHandle(h);

  WIN32_FIND_DATAA data;
  // The capital É must find the stored é, so folding has to reach beyond ASCII.
  h = FindFirstFileA("C:\\DATA\\TERVJEGYZÉK.*"_cp, &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(data.cFileName, "Tervjegyzék.Terv"_cp);
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_EQ(data.nFileSizeHigh, 0u);
  EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_STREQ(data.cAlternateFileName, "");
  FindClose(h);

  h = FindFirstFileA("C:\\data\\ro.txt", &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // ARCHIVE is reported although CreateFileA was only asked for READONLY and HIDDEN.
  EXPECT_EQ(data.dwFileAttributes,
            static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, written.dwLowDateTime);
  EXPECT_EQ(data.ftLastWriteTime.dwHighDateTime, written.dwHighDateTime);
  EXPECT_NE(data.ftCreationTime.dwHighDateTime, 0u);
  FindClose(h);

  h = FindFirstFileA("C:\\data\\folder", &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(data.nFileSizeLow, 0u);
  FindClose(h);
}

TEST(Find, ALinkIsListedAsAReparsePointWithTheDirectoryBitOfWhatItNames) {
  TempDrive drive;
  fs::create_directories(drive.Linux("Outside/Inner"));
  fs::create_directories(drive.Linux("Project"));
  std::ofstream(drive.Linux("Outside/f.txt")) << "12345";
  fs::create_directory_symlink(drive.Linux("Outside"), drive.Linux("Project/folder"));
  fs::create_symlink(drive.Linux("Outside/f.txt"), drive.Linux("Project/file"));
  fs::create_symlink(drive.Linux("Outside/none"), drive.Linux("Project/dangling"));
  // Size 5 for "file" is the length of the target's "12345", not of the link. "dangling" has no
  // target to take a directory or archive bit from, so only the reparse bit remains.
  struct Case {
    const char* name;
    DWORD attributes;
    DWORD size;
  } cases[] = {
      {"folder", FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY, 0},
      {"file", FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_ARCHIVE, 5},
      {"dangling", FILE_ATTRIBUTE_REPARSE_POINT, 0},
  };
  for (const Case& c : cases) {
    const std::string path = std::string("C:\\Project\\") + c.name;
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(path.c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << c.name;
    EXPECT_EQ(data.dwFileAttributes, c.attributes) << c.name;
    EXPECT_EQ(data.dwReserved0, static_cast<DWORD>(IO_REPARSE_TAG_SYMLINK)) << c.name;
    EXPECT_EQ(data.nFileSizeLow, c.size) << c.name;
    FindClose(h);
    // Both ways of asking must agree on the link itself.
    EXPECT_EQ(GetFileAttributesA(path.c_str()), c.attributes) << c.name;
  }
  // A plain folder and what a link names, reached through their own paths, are no links.
  EXPECT_EQ(GetFileAttributesA("C:\\Outside\\Inner"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesA("C:\\Project\\folder\\Inner"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(Names("C:\\Project\\folder\\*"), (List{".", "..", "f.txt", "Inner"}));
}

TEST(Find, FailuresGiveTheWindowsErrors) {
  TempDrive drive;
  fs::create_directories(drive.Linux("Dir"));
  std::ofstream(drive.Linux("Dir/f.txt")) << "x";
  WIN32_FIND_DATAA data;
  // A missing name in an existing folder is FILE_NOT_FOUND, while a folder part that is missing or
  // is a file is PATH_NOT_FOUND. Wildcards are accepted only in the last component.
  struct Case {
    const char* pattern;
    DWORD error;
  } cases[] = {
      {"C:\\dir\\*.dll", ERROR_FILE_NOT_FOUND},
      {"C:\\dir\\", ERROR_FILE_NOT_FOUND},
      {"C:\\none\\*.*", ERROR_PATH_NOT_FOUND},
      {"C:\\dir\\f.txt\\*", ERROR_PATH_NOT_FOUND},
      {"C:\\d*r\\f.txt", ERROR_INVALID_NAME},
      {"C:\\dir\\a|b", ERROR_INVALID_NAME},
      {"", ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindFirstFileA(c.pattern, &data), INVALID_HANDLE_VALUE) << c.pattern;
    EXPECT_EQ(GetLastError(), c.error) << c.pattern;
  }
  // At 308 characters this is beyond MAX_PATH (260). Only the failure is checked here, not the
  // error code.
  const std::string tooLong = "C:\\dir\\" + std::string(300, 'a') + "*";
  EXPECT_EQ(FindFirstFileA(tooLong.c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FindFirstFileA(nullptr, &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FindFirstFileA("C:\\dir\\*", nullptr), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(FindNextFileA(nullptr, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // A file handle is no find handle.
  HANDLE file = CreateFileA("C:\\dir\\f.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // CloseHandle succeeding afterwards shows that the refused FindClose left the file handle open.
  EXPECT_FALSE(FindClose(file));
  EXPECT_FALSE(FindNextFileA(file, &data));
  EXPECT_TRUE(CloseHandle(file));
}

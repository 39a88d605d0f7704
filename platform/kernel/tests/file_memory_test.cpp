// The file calls when memory runs out: each allocation that one call makes is failed in
// turn, and every such run ends in the call's failure with ERROR_NOT_ENOUGH_MEMORY (no
// exception), leaving no file, descriptor or open-file record behind that a later call
// would trip over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <string>

#include "failing_allocation.h"
#include "temp_drive.h"
#include "win32_file.h"
#include "win32_ini.h"
#include "win32_system.h"


namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& linuxPath) {
  std::ifstream in(linuxPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

bool ExclusiveOpenWorks(const char* path) {
  HANDLE h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

const char kIni[] = "[Lista]\r\nSor=12\r\n";

struct Case {
  const char* name;
  // The call; true when it went through.
  std::function<bool()> call;
  // Whether a failed call left everything as it was.
  std::function<bool()> unchanged;
  // Run after every call, with memory again: what the call made goes, so that the next
  // run starts alike.
  std::function<void()> undo = [] {};
};

class FileMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Alt.Dat", "Masik.Dat"}) std::ofstream(drive_.Linux(name), std::ios::binary) << "alt";
    fs::create_directory(drive_.Linux("Mappa"));
  }
  bool Exists(const char* name) const { return fs::exists(drive_.Linux(name)); }
  bool OldFileWhole() const { return Slurp(drive_.Linux("Alt.Dat")) == "alt" && ExclusiveOpenWorks("C:\\Alt.Dat"); }
  void OldFileBack() const {
    if (!Exists("Alt.Dat")) std::ofstream(drive_.Linux("Alt.Dat"), std::ios::binary) << "alt";
  }

  TempDrive drive_;
};

TEST_F(FileMemoryTest, EveryAllocationOfAFileCallFailsTheCallWithTheMemoryError) {
  HANDLE file = INVALID_HANDLE_VALUE;
  auto closeFile = [&file] {
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
  };
  auto create = [&file](DWORD access, DWORD disposition, const char* path) {
    file = CreateFileA(path, access, 0, nullptr, disposition, 0, nullptr);
    return file != INVALID_HANDLE_VALUE;
  };
  HANDLE found = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAA data;
  char tempName[MAX_PATH] = "";
  const Case cases[] = {
      {"create a new file", [&] { return create(GENERIC_WRITE, CREATE_NEW, "C:\\Uj.Dat"); },
       [&] { return !Exists("Uj.Dat") && OldFileWhole(); },
       [&] {
         closeFile();
         fs::remove(drive_.Linux("Uj.Dat"));
       }},
      {"open an existing file alone", [&] { return create(GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, "C:\\Alt.Dat"); },
       [&] { return OldFileWhole(); }, closeFile},
      {"replace an existing file", [&] { return create(GENERIC_WRITE, CREATE_ALWAYS, "C:\\Alt.Dat"); },
       [&] { return OldFileWhole(); },
       [&] {
         closeFile();
         std::ofstream(drive_.Linux("Alt.Dat"), std::ios::binary) << "alt";
       }},
      {"copy", [] { return CopyFileA("C:\\Alt.Dat", "C:\\Masolat.Dat", TRUE) != FALSE; },
       [&] { return !Exists("Masolat.Dat") && OldFileWhole(); },
       [&] { fs::remove(drive_.Linux("Masolat.Dat")); }},
      {"move", [] { return MoveFileExA("C:\\Alt.Dat", "C:\\Mappa\\Regi.Dat", 0) != FALSE; },
       [&] { return !Exists("Mappa/Regi.Dat") && OldFileWhole(); },
       [&] {
         if (Exists("Mappa/Regi.Dat")) fs::rename(drive_.Linux("Mappa/Regi.Dat"), drive_.Linux("Alt.Dat"));
       }},
      {"delete", [] { return DeleteFileA("C:\\Alt.Dat") != FALSE; }, [&] { return OldFileWhole(); },
       [&] { OldFileBack(); }},
      {"find",
       [&] {
         found = FindFirstFileA("C:\\*.Dat", &data);
         return found != INVALID_HANDLE_VALUE && FindNextFileA(found, &data);
       },
       [&] {
         // A failed next entry is the next one still.
         return found == INVALID_HANDLE_VALUE ||
                (FindNextFileA(found, &data) && std::string(data.cFileName) == "Masik.Dat");
       },
       [&] {
         if (found != INVALID_HANDLE_VALUE) FindClose(found);
         found = INVALID_HANDLE_VALUE;
       }},
      {"folder", [] { return CreateDirectoryA("C:\\Uj", nullptr) != FALSE; }, [&] { return !Exists("Uj"); },
       [&] { fs::remove(drive_.Linux("Uj")); }},
      {"attributes", [] { return GetFileAttributesA("C:\\Alt.Dat") != INVALID_FILE_ATTRIBUTES; },
       [&] { return OldFileWhole(); }},
      {"temporary name", [&] { return GetTempFileNameA("C:\\Mappa", "tv", 0, tempName) != 0; },
       [&] { return fs::is_empty(drive_.Linux("Mappa")); },
       [&] {
         for (const auto& entry : fs::directory_iterator(drive_.Linux("Mappa"))) fs::remove(entry.path());
       }},
      {"ini read",
       [] {
         char value[16];
         GetPrivateProfileStringA("Lista", "Sor", "nincs", value, sizeof value, "C:\\Lista.ini");
         return std::string(value) == "12" &&
                GetPrivateProfileIntA("Lista", "Sor", -1, "C:\\Lista.ini") == 12u;
       },
       [] {
         // The reads gave what a missing file gives.
         char value[16];
         return GetPrivateProfileStringA("Lista", "Sor", "nincs", value, sizeof value, "C:\\Lista.ini") == 2;
       }},
      {"ini write", [] { return WritePrivateProfileStringA("Lista", "Sor", "13", "C:\\Lista.ini") != FALSE; },
       [&] { return Slurp(drive_.Linux("Lista.ini")) == kIni && fs::is_empty(drive_.Linux("Mappa")); },
       [&] { std::ofstream(drive_.Linux("Lista.ini"), std::ios::binary) << kIni; }},
  };
  std::ofstream(drive_.Linux("Lista.ini"), std::ios::binary) << kIni;
  for (const Case& c : cases) {
    int failures = 0;
    for (long k = 1;; ++k) {
      const int descriptors = OpenDescriptors();
      SetLastError(0);
      t_failAt = k;
      bool ok = false;
      try {
        ok = c.call();
      } catch (const std::bad_alloc&) {
        t_failAt = 0;
        ADD_FAILURE() << c.name << ": allocation " << k << " left the call as an exception";
        c.undo();
        break;
      }
      const bool reached = t_failAt == 0;
      const DWORD error = GetLastError();
      t_failAt = 0;
      if (!reached) {
        EXPECT_TRUE(ok) << c.name << ": the run without a failing allocation";
        c.undo();
        break;
      }
      if (!ok) {
        ++failures;
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY)) << c.name << ", allocation " << k;
        EXPECT_EQ(OpenDescriptors(), descriptors) << c.name << ", allocation " << k;
        EXPECT_TRUE(c.unchanged()) << c.name << ", allocation " << k;
      }
      c.undo();
    }
    EXPECT_GT(failures, 0) << c.name << ": no allocation of the call was failed";
  }
}

}  // namespace

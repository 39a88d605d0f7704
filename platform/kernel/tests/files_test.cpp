// CreateFileA and handle I/O: dispositions and their error codes, access rights, the
// read-only attribute, share modes within and between processes, delete-on-close, the
// file pointer, end of file, sizes and times.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "temp_drive.h"
#include "win32_file.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& linuxPath) {
  std::ifstream in(linuxPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const std::string& linuxPath, const std::string& text) {
  std::ofstream(linuxPath, std::ios::binary) << text;
}

HANDLE Open(const char* path, DWORD access, DWORD share, DWORD disposition, DWORD flags = 0) {
  return CreateFileA(path, access, share, nullptr, disposition, flags, nullptr);
}

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

TEST(Files, WriteReadSeekAndTruncateThroughOneHandle) {
  TempDrive drive;
  HANDLE h = Open("C:\\data.bin", kReadWrite, 0, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
  EXPECT_EQ(n, 10u);
  EXPECT_EQ(GetFileSize(h, nullptr), 10u);
  EXPECT_EQ(SetFilePointer(h, 2, nullptr, FILE_BEGIN), 2u);
  char buf[16] = {};
  ASSERT_TRUE(ReadFile(h, buf, 3, &n, nullptr));
  EXPECT_EQ(std::string(buf, n), "234");
  EXPECT_EQ(SetFilePointer(h, -2, nullptr, FILE_END), 8u);
  ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(std::string(buf, n), "89");
  // At the end of the file a read succeeds with no bytes.
  ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(SetFilePointer(h, -6, nullptr, FILE_CURRENT), 4u);
  ASSERT_TRUE(SetEndOfFile(h));
  ASSERT_TRUE(FlushFileBuffers(h));
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(h, &high), 4u);
  EXPECT_EQ(high, 0u);
  // Seeking past the end and writing leaves a zero-filled gap.
  EXPECT_EQ(SetFilePointer(h, 6, nullptr, FILE_BEGIN), 6u);
  ASSERT_TRUE(WriteFile(h, "x", 1, &n, nullptr));
  ASSERT_TRUE(CloseHandle(h));
  EXPECT_EQ(Slurp(drive.Linux("data.bin")), std::string("0123\0\0x", 7));
}

TEST(Files, DispositionsGiveTheWindowsResultsAndErrors) {
  TempDrive drive;
  fs::create_directories(drive.Linux("Dir"));
  Spit(drive.Linux("Dir/old.txt"), "old");
  struct Case {
    const char* path;
    DWORD disposition;
    bool opens;
    DWORD error;
    const char* contentAfter;  // of the file once the handle is closed; null: must not exist
  } cases[] = {
      {"C:\\dir\\OLD.TXT", CREATE_NEW, false, ERROR_FILE_EXISTS, "old"},
      {"C:\\dir\\old.txt", CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
      {"C:\\dir\\new1.txt", CREATE_ALWAYS, true, ERROR_SUCCESS, ""},
      {"C:\\dir\\old.txt", OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "old"},
      {"C:\\dir\\new2.txt", OPEN_ALWAYS, true, ERROR_SUCCESS, ""},
      {"C:\\dir\\old.txt", OPEN_EXISTING, true, ERROR_SUCCESS, "old"},
      {"C:\\dir\\none.txt", OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"C:\\nodir\\none.txt", OPEN_EXISTING, false, ERROR_PATH_NOT_FOUND, nullptr},
      {"C:\\nodir\\none.txt", CREATE_ALWAYS, false, ERROR_PATH_NOT_FOUND, nullptr},
      {"C:\\dir\\old.txt", TRUNCATE_EXISTING, true, ERROR_SUCCESS, ""},
      {"C:\\dir\\none.txt", TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"C:\\dir", OPEN_EXISTING, false, ERROR_ACCESS_DENIED, nullptr},
      {"C:\\dir\\new3.txt", CREATE_NEW, true, ERROR_SUCCESS, ""},
  };
  for (const Case& c : cases) {
    Spit(drive.Linux("Dir/old.txt"), "old");
    SetLastError(12345);
    HANDLE h = Open(c.path, kReadWrite, 0, c.disposition);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.path << " " << c.disposition;
    EXPECT_EQ(GetLastError(), c.error) << c.path << " " << c.disposition;
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (c.contentAfter) {
      std::string linux = PlatformMapPathStr(c.path);
      EXPECT_EQ(Slurp(linux), c.contentAfter) << c.path << " " << c.disposition;
    }
  }
  EXPECT_TRUE(fs::exists(drive.Linux("Dir/old.txt")));  // found case-insensitively, never doubled
  EXPECT_FALSE(fs::exists(drive.Linux("Dir/OLD.TXT")));
}

TEST(Files, BadArgumentsAndPathsFailWithoutCrashing) {
  TempDrive drive;
  struct Case {
    const char* path;
    DWORD access;
    DWORD disposition;
    DWORD error;
  } cases[] = {
      {nullptr, GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {"", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {"C:\\a<b.txt", GENERIC_READ, OPEN_ALWAYS, ERROR_INVALID_NAME},
      {"C:\\x.txt", GENERIC_READ, 0, ERROR_INVALID_PARAMETER},
      {"C:\\x.txt", GENERIC_READ, 6, ERROR_INVALID_PARAMETER},
      {"C:\\x.txt", GENERIC_READ, TRUNCATE_EXISTING, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Open(c.path, c.access, 0, c.disposition), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error) << (c.path ? c.path : "(null)");
  }
  const std::string tooLong = "C:\\" + std::string(400, 'a');
  EXPECT_EQ(Open(tooLong.c_str(), GENERIC_READ, 0, OPEN_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));

  DWORD n = 99;
  char buf[4];
  EXPECT_FALSE(ReadFile(nullptr, buf, 4, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(n, 0u);
  EXPECT_FALSE(WriteFile(INVALID_HANDLE_VALUE, buf, 4, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(SetFilePointer(reinterpret_cast<HANDLE>(0x4444), 0, nullptr, FILE_BEGIN),
            INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetFileSize(nullptr, nullptr), INVALID_FILE_SIZE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(SetEndOfFile(nullptr));
  EXPECT_FALSE(FlushFileBuffers(nullptr));
  EXPECT_FALSE(DeleteFileA(nullptr));
  EXPECT_FALSE(DeleteFileA("C:\\*.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
}

TEST(Files, AccessRightsAreCheckedOnEveryCall) {
  TempDrive drive;
  Spit(drive.Linux("a.txt"), "abc");
  HANDLE reader = Open("C:\\a.txt", GENERIC_READ, kShareAll, OPEN_EXISTING);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  DWORD n = 5;
  EXPECT_FALSE(WriteFile(reader, "x", 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(n, 0u);
  EXPECT_FALSE(SetEndOfFile(reader));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  HANDLE writer = Open("C:\\a.txt", GENERIC_WRITE, kShareAll, OPEN_EXISTING);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  char buf[4];
  EXPECT_FALSE(ReadFile(writer, buf, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(WriteFile(writer, "X", 1, &n, nullptr));
  ASSERT_TRUE(ReadFile(reader, buf, 3, &n, nullptr));
  EXPECT_EQ(std::string(buf, n), "Xbc");
  // A handle for attributes only reads no data.
  HANDLE query = Open("C:\\a.txt", 0, 0, OPEN_EXISTING);
  ASSERT_NE(query, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(ReadFile(query, buf, 1, &n, nullptr));
  EXPECT_EQ(GetFileSize(query, nullptr), 3u);
  CloseHandle(query);
  CloseHandle(writer);
  CloseHandle(reader);
}

TEST(Files, ReadOnlyAttributeRefusesWritingEvenForRoot) {
  TempDrive drive;
  Spit(drive.Linux("ro.txt"), "keep");
  fs::permissions(drive.Linux("ro.txt"), fs::perms::owner_read | fs::perms::group_read);
  for (DWORD disposition : {DWORD{OPEN_EXISTING}, DWORD{OPEN_ALWAYS}, DWORD{CREATE_ALWAYS}}) {
    EXPECT_EQ(Open("C:\\ro.txt", GENERIC_WRITE, 0, disposition), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << disposition;
  }
  EXPECT_EQ(Open("C:\\ro.txt", GENERIC_READ, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(Open("C:\\ro.txt", GENERIC_READ, 0, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE),
            INVALID_HANDLE_VALUE);
  EXPECT_FALSE(DeleteFileA("C:\\ro.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  HANDLE h = Open("C:\\ro.txt", GENERIC_READ, 0, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_EQ(Slurp(drive.Linux("ro.txt")), "keep");
  // A file created read-only can be written through the handle that created it.
  h = Open("C:\\made.txt", GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_READONLY);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n;
  EXPECT_TRUE(WriteFile(h, "ok", 2, &n, nullptr));
  CloseHandle(h);
  EXPECT_EQ(Open("C:\\made.txt", GENERIC_WRITE, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
}

TEST(Files, ShareModesDecideAsWindowsDoes) {
  TempDrive drive;
  Spit(drive.Linux("db.dat"), "data");
  const DWORD R = GENERIC_READ, W = GENERIC_WRITE, RW = kReadWrite;
  const DWORD sR = FILE_SHARE_READ, sW = FILE_SHARE_WRITE, sRW = sR | sW;
  struct Case {
    DWORD firstAccess, firstShare, secondAccess, secondShare;
    bool secondOpens;
  } cases[] = {
      {R, sR, R, sR, true},      // readers that share reading
      {R, sR, W, sRW, false},    // the first denies writing
      {R, sR, R, 0, false},      // the second denies the first's reading
      {RW, sR, R, sRW, true},    // database opened for writing, others read
      {RW, sR, R, sR, false},    // ... but must share the writer's writing
      {RW, 0, R, sRW, false},    // exclusive
      {W, sRW, W, sRW, true},    // two writers that share writing
      {R, sRW, RW, sR, true},    // a writer joins a reader that shares writing
      {R, sRW, RW, sW, false},   // ... unless it denies the reader's reading
      {0, 0, RW, 0, true},       // attributes-only handles never take part
      {RW, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    HANDLE first = Open("C:\\db.dat", c.firstAccess, c.firstShare, OPEN_EXISTING);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    SetLastError(0);
    HANDLE second = Open("C:\\DB.DAT", c.secondAccess, c.secondShare, OPEN_EXISTING);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens)
        << c.firstAccess << "/" << c.firstShare << " then " << c.secondAccess << "/" << c.secondShare;
    if (second == INVALID_HANDLE_VALUE) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    } else {
      CloseHandle(second);
    }
    CloseHandle(first);
  }
  // A refused CREATE_ALWAYS leaves the file it could not replace untouched.
  HANDLE holder = Open("C:\\db.dat", R, sR, OPEN_EXISTING);
  EXPECT_EQ(Open("C:\\db.dat", W, sRW, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_EQ(Slurp(drive.Linux("db.dat")), "data");
  // Deleting needs the open handles to share deleting.
  EXPECT_FALSE(DeleteFileA("C:\\db.dat"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  CloseHandle(holder);
  holder = Open("C:\\db.dat", R, kShareAll, OPEN_EXISTING);
  EXPECT_TRUE(DeleteFileA("C:\\db.dat"));
  EXPECT_FALSE(fs::exists(drive.Linux("db.dat")));
  char buf[8];
  DWORD n;
  EXPECT_TRUE(ReadFile(holder, buf, sizeof buf, &n, nullptr));  // the handle keeps its file
  EXPECT_EQ(std::string(buf, n), "data");
  CloseHandle(holder);
}

TEST(Files, DeleteOnCloseRemovesTheFileWithItsLastHandle) {
  TempDrive drive;
  const DWORD flags = FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE;
  HANDLE spill = Open("C:\\Draw.tmp", kReadWrite, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS, flags);
  ASSERT_NE(spill, INVALID_HANDLE_VALUE);
  DWORD n;
  ASSERT_TRUE(WriteFile(spill, "spill", 5, &n, nullptr));
  EXPECT_TRUE(fs::exists(drive.Linux("Draw.tmp")));
  // The delete-on-close handle deletes: others must share deleting to join it.
  EXPECT_EQ(Open("C:\\Draw.tmp", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING),
            INVALID_HANDLE_VALUE);
  HANDLE reader = Open("C:\\Draw.tmp", GENERIC_READ, kShareAll, OPEN_EXISTING);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  CloseHandle(spill);
  EXPECT_TRUE(fs::exists(drive.Linux("Draw.tmp")));
  CloseHandle(reader);
  EXPECT_FALSE(fs::exists(drive.Linux("Draw.tmp")));
}

TEST(Files, DeleteOnCloseSparesAFileCreatedAnewUnderTheSameName) {
  TempDrive drive;
  HANDLE doomed = Open("C:\\lock.Log", kReadWrite, kShareAll, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
  ASSERT_NE(doomed, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(DeleteFileA("C:\\lock.Log"));
  Spit(drive.Linux("lock.Log"), "other");
  CloseHandle(doomed);
  EXPECT_EQ(Slurp(drive.Linux("lock.Log")), "other");
}

TEST(Files, FilePointerHighPartAndNegativeSeek) {
  TempDrive drive;
  HANDLE h = Open("C:\\big.bin", kReadWrite, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(SetFilePointer(h, 10, nullptr, FILE_BEGIN), 10u);
  EXPECT_EQ(SetFilePointer(h, -11, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 10u);  // unmoved
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, 7), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // 5 GiB: the high part carries the rest; the file stays sparse.
  LONG high = 1;
  EXPECT_EQ(SetFilePointer(h, 0x40000000, &high, FILE_BEGIN), 0x40000000u);
  EXPECT_EQ(high, 1);
  DWORD n;
  ASSERT_TRUE(WriteFile(h, "z", 1, &n, nullptr));
  DWORD sizeHigh = 0;
  EXPECT_EQ(GetFileSize(h, &sizeHigh), 0x40000001u);
  EXPECT_EQ(sizeHigh, 1u);
  high = -1;  // -1 as a 64-bit distance
  EXPECT_EQ(SetFilePointer(h, -1, &high, FILE_END), 0x40000000u);
  EXPECT_EQ(high, 1);
  // Without the high part a position beyond 32 bits cannot be returned.
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
  EXPECT_NE(GetLastError(), static_cast<DWORD>(NO_ERROR));
  // A low part equal to INVALID_SET_FILE_POINTER is a success told by NO_ERROR.
  high = 0;
  EXPECT_EQ(SetFilePointer(h, -1, &high, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_EQ(high, 0);
  CloseHandle(h);
}

TEST(Files, DeleteFileErrors) {
  TempDrive drive;
  fs::create_directories(drive.Linux("Sub"));
  Spit(drive.Linux("Sub/f.txt"), "x");
  EXPECT_FALSE(DeleteFileA("C:\\sub"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(DeleteFileA("C:\\sub\\none.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(DeleteFileA("C:\\none\\f.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_TRUE(DeleteFileA("c:\\SUB\\F.TXT"));
  EXPECT_FALSE(fs::exists(drive.Linux("Sub/f.txt")));
}

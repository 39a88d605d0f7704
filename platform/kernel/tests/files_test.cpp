// CreateFileA and handle I/O: dispositions and their error codes, access rights, the
// read-only attribute, share modes within and between processes, delete-on-close, the
// file pointer, end of file, sizes and times.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <atomic>
#include <string>
#include <thread>

#include "../filetime.h"
#include "temp_drive.h"
#include "win32_file.h"
#include "win32_system.h"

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

FILETIME Time(uint64_t value) { return platform::FileTimeFromU64(value); }
uint64_t Value(const FILETIME& ft) { return platform::FileTimeToU64(ft); }

// As the second process of a share-mode test this program opens the file it is told
// to, reports and ends before any test runs.
const int kSecondProcess = [] {
  const char* folder = std::getenv("TARVO_CHILD_DRIVE");
  if (!folder) return 0;
  PlatformSetDriveRoot(folder);
  const std::string path = std::string("C:\\") + std::getenv("TARVO_CHILD_FILE");
  const DWORD access = std::stoul(std::getenv("TARVO_CHILD_ACCESS"));
  if (access == DELETE) _exit(DeleteFileA(path.c_str()) ? 0 : static_cast<int>(GetLastError()));
  HANDLE h = Open(path.c_str(), access, std::stoul(std::getenv("TARVO_CHILD_SHARE")), OPEN_EXISTING);
  _exit(h == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 0);
}();

// Runs this test program again as another process (see above) to open C:\<name> on
// the same drive (access DELETE: to delete it); returns what the child reports: 0
// done, else its GetLastError.
int OpenFromAnotherProcess(const TempDrive& drive, const char* name, DWORD access, DWORD share) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("TARVO_CHILD_DRIVE", drive.folder().c_str(), 1);
    setenv("TARVO_CHILD_FILE", name, 1);
    setenv("TARVO_CHILD_ACCESS", std::to_string(access).c_str(), 1);
    setenv("TARVO_CHILD_SHARE", std::to_string(share).c_str(), 1);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    execl("/proc/self/exe", "files_test", nullptr);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

// Given an OVERLAPPED, a transfer on a synchronous handle goes to its offset and leaves
// the file pointer behind the bytes moved; a read that finds nothing at its offset
// fails with ERROR_HANDLE_EOF.
TEST(Files, PositionedTransfersMoveTheFilePointerAsWindowsDoes) {
  TempDrive drive;
  HANDLE h = Open("C:\\at.bin", kReadWrite, 0, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  auto at = [](DWORD offset) {
    OVERLAPPED o{};
    o.Offset = offset;
    return o;
  };
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
  OVERLAPPED o = at(3);
  HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  o.hEvent = done;
  ASSERT_TRUE(WriteFile(h, "abc", 3, &n, &o));
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(o.Internal, 0u);
  EXPECT_EQ(o.InternalHigh, 3u);
  EXPECT_EQ(o.Offset, 3u);
  EXPECT_EQ(WaitForSingleObject(done, 0), WAIT_OBJECT_0);
  CloseHandle(done);
  // The pointer stands behind the positioned write: a plain write goes on there.
  ASSERT_TRUE(WriteFile(h, "X", 1, &n, nullptr));
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 7u);
  char buf[16] = {};
  o = at(8);
  ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, &o));  // up to the end: what is there
  EXPECT_EQ(std::string(buf, n), "89");
  ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));  // the pointer is at the end
  EXPECT_EQ(n, 0u);
  for (DWORD offset : {10u, 50u}) {
    o = at(offset);
    SetLastError(0);
    EXPECT_FALSE(ReadFile(h, buf, 4, &n, &o)) << offset;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HANDLE_EOF)) << offset;
    EXPECT_EQ(n, 0u);
  }
  // A positioned write past the end leaves a zero-filled gap; SetEndOfFile cuts where
  // the pointer stands after it.
  o = at(12);
  ASSERT_TRUE(WriteFile(h, "yz", 2, &n, &o));
  o = at(1);
  ASSERT_TRUE(ReadFile(h, buf, 2, &n, &o));
  EXPECT_EQ(std::string(buf, n), "12");
  ASSERT_TRUE(SetEndOfFile(h));
  ASSERT_TRUE(CloseHandle(h));
  EXPECT_EQ(Slurp(drive.Linux("at.bin")), "012");
  // Without read access a positioned read is refused like any other.
  h = Open("C:\\at.bin", GENERIC_WRITE, 0, OPEN_EXISTING);
  o = at(0);
  EXPECT_FALSE(ReadFile(h, buf, 1, &n, &o));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(h);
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
      {"C:\\x.txt\\", GENERIC_WRITE, CREATE_ALWAYS, ERROR_INVALID_NAME},
      {"C:\\", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {"\\\\server\\share\\x.txt", GENERIC_READ, OPEN_EXISTING, ERROR_BAD_PATHNAME},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Open(c.path, c.access, 0, c.disposition), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error) << (c.path ? c.path : "(null)");
  }
  const std::string tooLong = "C:\\" + std::string(400, 'a');
  EXPECT_EQ(Open(tooLong.c_str(), GENERIC_READ, 0, OPEN_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
  // Short enough for Windows, too long a name for the Linux file system.
  const std::string longName = "C:\\" + std::string(256, 'b');
  EXPECT_EQ(Open(longName.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
  EXPECT_FALSE(fs::exists(drive.Linux("x.txt")));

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

TEST(Files, ShareModesHoldBetweenProcesses) {
  TempDrive drive;
  Spit(drive.Linux("Project.Let"), "db");
  HANDLE writer = Open("C:\\Project.Let", kReadWrite, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(OpenFromAnotherProcess(drive, "project.let", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE), 0);
  EXPECT_EQ(OpenFromAnotherProcess(drive, "project.let", GENERIC_READ, FILE_SHARE_READ),
            ERROR_SHARING_VIOLATION);
  EXPECT_EQ(OpenFromAnotherProcess(drive, "project.let", kReadWrite, FILE_SHARE_READ | FILE_SHARE_WRITE),
            ERROR_SHARING_VIOLATION);
  EXPECT_EQ(OpenFromAnotherProcess(drive, "project.let", DELETE, 0), ERROR_SHARING_VIOLATION);
  CloseHandle(writer);
  EXPECT_EQ(OpenFromAnotherProcess(drive, "project.let", kReadWrite, 0), 0);
  EXPECT_EQ(OpenFromAnotherProcess(drive, "project.let", DELETE, 0), 0);
  EXPECT_FALSE(fs::exists(drive.Linux("Project.Let")));
}

TEST(Files, DeleteOnCloseLockFileBetweenProcesses) {
  TempDrive drive;
  // Held by this process: another one finds it and learns the page is taken.
  const DWORD lockFlags = FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE;
  HANDLE lock = Open("C:\\~E-Lap1.Log", kReadWrite, kShareAll, OPEN_ALWAYS, lockFlags);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_EQ(OpenFromAnotherProcess(drive, "~e-lap1.log", kReadWrite, kShareAll), 0);
  EXPECT_TRUE(fs::exists(drive.Linux("~E-Lap1.Log")));
  CloseHandle(lock);
  EXPECT_FALSE(fs::exists(drive.Linux("~E-Lap1.Log")));
  // Left behind by a process that ended without closing it: gone at the next open.
  const pid_t pid = fork();
  if (pid == 0) {
    Open("C:\\~E-Lap2.Log", kReadWrite, kShareAll, OPEN_ALWAYS, lockFlags);
    _exit(0);
  }
  waitpid(pid, nullptr, 0);
  ASSERT_TRUE(fs::exists(drive.Linux("~E-Lap2.Log")));
  EXPECT_EQ(Open("C:\\~E-Lap2.Log", kReadWrite, kShareAll, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(fs::exists(drive.Linux("~E-Lap2.Log")));
}

TEST(Files, FileTimeConversions) {
  using namespace platform;
  EXPECT_EQ(FileTimeToU64(FileTimeFromUnixSeconds(0)), 116444736000000000ull);
  const timespec ts{1700000000, 123456700};
  const timespec back = TimespecFromFileTime(FileTimeFromTimespec(ts));
  EXPECT_EQ(back.tv_sec, ts.tv_sec);
  EXPECT_EQ(back.tv_nsec, ts.tv_nsec);
  // Before 1970 the nanoseconds stay positive; before 1601 there is nothing to count.
  const timespec early = TimespecFromFileTime(Time(116444736000000000ull - 5));
  EXPECT_EQ(early.tv_sec, -1);
  EXPECT_EQ(early.tv_nsec, 999999500);
  EXPECT_EQ(FileTimeToU64(FileTimeFromUnixSeconds(-12000000000ll)), 0u);
}

TEST(Files, TimesSetThroughAHandleStayAfterLaterWrites) {
  TempDrive drive;
  HANDLE h = Open("C:\\seg.dat", kReadWrite, 0, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  const FILETIME created = Time(125911584000000000ull);  // 2000-01-01
  const FILETIME accessed = Time(126227808000000000ull);
  const FILETIME written = Time(126227808001234560ull);
  ASSERT_TRUE(SetFileTime(h, &created, &accessed, &written));
  DWORD n;
  ASSERT_TRUE(WriteFile(h, "later", 5, &n, nullptr));
  FILETIME c, a, w;
  ASSERT_TRUE(GetFileTime(h, &c, &a, &w));
  EXPECT_EQ(Value(c), Value(created));
  EXPECT_EQ(Value(w), Value(written));
  CloseHandle(h);
  h = Open("C:\\seg.dat", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_TRUE(GetFileTime(h, &c, &a, &w));
  EXPECT_EQ(Value(c), Value(created));
  EXPECT_EQ(Value(a), Value(accessed));
  EXPECT_EQ(Value(w), Value(written));
  // Times are attributes: a read-only handle may read them but not set them.
  EXPECT_FALSE(SetFileTime(h, nullptr, nullptr, &written));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(h);
  // Zero times and null pointers leave a time alone.
  h = Open("C:\\seg.dat", GENERIC_WRITE, 0, OPEN_EXISTING);
  const FILETIME zero{0, 0};
  ASSERT_TRUE(SetFileTime(h, &zero, nullptr, &zero));
  ASSERT_TRUE(GetFileTime(h, &c, nullptr, &w));
  EXPECT_EQ(Value(c), Value(created));
  EXPECT_EQ(Value(w), Value(written));
  CloseHandle(h);
  // All ones keeps the time where it is while the handle writes on.
  h = Open("C:\\seg.dat", GENERIC_WRITE, 0, OPEN_EXISTING);
  const FILETIME keep{0xFFFFFFFFu, 0xFFFFFFFFu};
  ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &keep));
  SetFilePointer(h, 0, nullptr, FILE_END);
  ASSERT_TRUE(WriteFile(h, "more", 4, &n, nullptr));
  CloseHandle(h);
  h = Open("C:\\seg.dat", 0, 0, OPEN_EXISTING);
  ASSERT_TRUE(GetFileTime(h, nullptr, nullptr, &w));
  EXPECT_EQ(Value(w), Value(written));
  CloseHandle(h);
  EXPECT_FALSE(GetFileTime(nullptr, &c, &a, &w));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(Files, AttributesAreKeptBesideTheFile) {
  TempDrive drive;
  fs::create_directories(drive.Linux("Dir"));
  Spit(drive.Linux("Dir/a.txt"), "a");
  EXPECT_EQ(GetFileAttributesA("C:\\DIR"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesA("C:\\"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesA("C:\\dir\\A.TXT"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
  struct Case {
    DWORD set;
    DWORD get;
  } cases[] = {
      {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_NORMAL},
      {FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY},
      {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
      {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM},
      {FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetFileAttributesA("C:\\dir\\a.txt", c.set));
    EXPECT_EQ(GetFileAttributesA("C:\\dir\\a.txt"), c.get) << c.set;
  }
  // Writing brings the archive attribute back.
  ASSERT_TRUE(SetFileAttributesA("C:\\dir\\a.txt", FILE_ATTRIBUTE_NORMAL));
  HANDLE h = Open("C:\\dir\\a.txt", GENERIC_WRITE, 0, OPEN_EXISTING);
  DWORD n;
  ASSERT_TRUE(WriteFile(h, "b", 1, &n, nullptr));
  CloseHandle(h);
  EXPECT_EQ(GetFileAttributesA("C:\\dir\\a.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
  // A read-only folder keeps its permission bits, so that it still takes new files.
  const fs::perms before = fs::status(drive.Linux("Dir")).permissions();
  ASSERT_TRUE(SetFileAttributesA("C:\\dir", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesA("C:\\dir"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(fs::status(drive.Linux("Dir")).permissions() == before);
  // A file created hidden must be replaced as hidden.
  h = Open("C:\\dir\\h.txt", GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN);
  CloseHandle(h);
  EXPECT_EQ(GetFileAttributesA("C:\\dir\\h.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(Open("C:\\dir\\h.txt", GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  h = Open("C:\\dir\\h.txt", GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_HIDDEN);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);

  EXPECT_EQ(GetFileAttributesA("C:\\dir\\none"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesA("C:\\none\\none"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesA(nullptr), INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(SetFileAttributesA("C:\\none.txt", FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Files, CopyFileKeepsDataTimeAndAttributes) {
  TempDrive drive;
  Spit(drive.Linux("src.dat"), "payload");
  HANDLE h = Open("C:\\src.dat", GENERIC_WRITE, 0, OPEN_EXISTING);
  const FILETIME written = Time(126227808000000000ull);
  SetFileTime(h, nullptr, nullptr, &written);
  CloseHandle(h);
  SetFileAttributesA("C:\\src.dat", FILE_ATTRIBUTE_READONLY);

  ASSERT_TRUE(CopyFileA("C:\\SRC.DAT", "C:\\copy.dat", TRUE));
  EXPECT_EQ(Slurp(drive.Linux("copy.dat")), "payload");
  EXPECT_EQ(GetFileAttributesA("C:\\copy.dat"), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  h = Open("C:\\copy.dat", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  FILETIME w;
  GetFileTime(h, nullptr, nullptr, &w);
  EXPECT_EQ(Value(w), Value(written));
  CloseHandle(h);

  Spit(drive.Linux("other.dat"), "other");
  EXPECT_FALSE(CopyFileA("C:\\src.dat", "C:\\other.dat", TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(Slurp(drive.Linux("other.dat")), "other");
  EXPECT_TRUE(CopyFileA("C:\\src.dat", "C:\\other.dat", FALSE));
  EXPECT_EQ(Slurp(drive.Linux("other.dat")), "payload");
  // The copy is read-only now, so it cannot be replaced.
  EXPECT_FALSE(CopyFileA("C:\\src.dat", "C:\\copy.dat", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

  SetFileAttributesA("C:\\src.dat", FILE_ATTRIBUTE_NORMAL);
  EXPECT_FALSE(CopyFileA("C:\\src.dat", "C:\\src.dat", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_EQ(Slurp(drive.Linux("src.dat")), "payload");
  EXPECT_FALSE(CopyFileA("C:\\none.dat", "C:\\x.dat", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(fs::exists(drive.Linux("x.dat")));
  EXPECT_FALSE(CopyFileA("C:\\src.dat", "C:\\nodir\\x.dat", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(Files, MoveFileRenamesReplacesAndCrossesFileSystems) {
  TempDrive drive;
  Spit(drive.Linux("a.txt"), "a");
  Spit(drive.Linux("b.txt"), "b");
  EXPECT_FALSE(MoveFileA("C:\\a.txt", "C:\\B.TXT"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  ASSERT_TRUE(MoveFileExA("C:\\a.txt", "C:\\B.TXT", MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(fs::exists(drive.Linux("a.txt")));
  EXPECT_EQ(Slurp(drive.Linux("b.txt")), "a");
  // A change of case only renames.
  ASSERT_TRUE(MoveFileA("C:\\b.txt", "C:\\B.Txt"));
  EXPECT_TRUE(fs::exists(drive.Linux("B.Txt")));
  EXPECT_FALSE(fs::exists(drive.Linux("b.txt")));
  // Folders move too.
  fs::create_directories(drive.Linux("Old/Sub"));
  ASSERT_TRUE(MoveFileA("C:\\old", "C:\\New"));
  EXPECT_TRUE(fs::is_directory(drive.Linux("New/Sub")));
  EXPECT_FALSE(MoveFileA("C:\\none", "C:\\x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(MoveFileA("C:\\B.Txt", "C:\\nodir\\x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  // An open file moves only when its handles share deleting; delete-on-close follows it.
  HANDLE h = Open("C:\\B.Txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  EXPECT_FALSE(MoveFileA("C:\\B.Txt", "C:\\c.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  CloseHandle(h);
  h = Open("C:\\B.Txt", GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE);
  ASSERT_TRUE(MoveFileA("C:\\B.Txt", "C:\\c.txt"));
  CloseHandle(h);
  EXPECT_FALSE(fs::exists(drive.Linux("c.txt")));

  // /dev/shm is another file system: copying is allowed only when asked for.
  std::error_code ec;
  if (!fs::is_directory("/dev/shm", ec)) GTEST_SKIP() << "no second file system to move to";
  Spit(drive.Linux("far.txt"), "far");
  const std::string shm = "/dev/shm/tarvo-move-" + std::to_string(getpid());
  const std::string shmWindows = "Z:" + shm;
  EXPECT_FALSE(MoveFileExA("C:\\far.txt", shmWindows.c_str(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SAME_DEVICE));
  ASSERT_TRUE(MoveFileExA("C:\\far.txt", shmWindows.c_str(), MOVEFILE_COPY_ALLOWED));
  EXPECT_EQ(Slurp(shm), "far");
  EXPECT_FALSE(fs::exists(drive.Linux("far.txt")));
  fs::remove(shm, ec);
}

TEST(Files, DirectoriesAreMadeAndRemovedWithTheWindowsErrors) {
  TempDrive drive;
  ASSERT_TRUE(CreateDirectoryA("C:\\Tmp", nullptr));
  ASSERT_TRUE(CreateDirectoryA("C:\\tmp\\123", nullptr));
  EXPECT_TRUE(fs::is_directory(drive.Linux("Tmp/123")));
  EXPECT_FALSE(CreateDirectoryA("C:\\TMP", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryA("C:\\none\\x", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(CreateDirectoryA("C:\\a|b", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));

  EXPECT_FALSE(RemoveDirectoryA("C:\\tmp"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  Spit(drive.Linux("Tmp/f.txt"), "f");
  EXPECT_FALSE(RemoveDirectoryA("C:\\tmp\\f.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  EXPECT_FALSE(RemoveDirectoryA("C:\\tmp\\none"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(RemoveDirectoryA("C:\\TMP\\123"));
  EXPECT_FALSE(fs::exists(drive.Linux("Tmp/123")));
}

TEST(Files, ALinkIsRemovedItselfAndWhatItNamesStays) {
  TempDrive drive;
  fs::create_directories(drive.Linux("Outside"));
  fs::create_directories(drive.Linux("Project"));
  Spit(drive.Linux("Outside/f.txt"), "kint");
  fs::create_directory_symlink(drive.Linux("Outside"), drive.Linux("Project/folder"));
  fs::create_symlink(drive.Linux("Outside/f.txt"), drive.Linux("Project/file"));
  fs::create_symlink(drive.Linux("Outside/none"), drive.Linux("Project/dangling"));
  auto present = [&drive](const char* name) { return fs::exists(fs::symlink_status(drive.Linux(name))); };

  // A link to a folder is removed as a folder, a link to a file as a file.
  EXPECT_FALSE(DeleteFileA("C:\\Project\\folder"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(RemoveDirectoryA("C:\\Project\\file"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  EXPECT_TRUE(RemoveDirectoryA("C:\\Project\\folder"));
  EXPECT_TRUE(DeleteFileA("C:\\Project\\file"));
  EXPECT_TRUE(DeleteFileA("C:\\Project\\dangling"));
  EXPECT_FALSE(present("Project/folder"));
  EXPECT_FALSE(present("Project/file"));
  EXPECT_FALSE(present("Project/dangling"));
  EXPECT_EQ(Slurp(drive.Linux("Outside/f.txt")), "kint");
  EXPECT_TRUE(RemoveDirectoryA("C:\\Project"));
}

TEST(Files, TemporaryNamesAndFolder) {
  TempDrive drive;
  fs::create_directories(drive.Linux("Tmp"));
  char name[MAX_PATH];
  const UINT unique = GetTempFileNameA("C:\\Tmp", "Segbase", 0, name);
  ASSERT_NE(unique, 0u);
  char expected[MAX_PATH];
  std::snprintf(expected, sizeof expected, "C:\\Tmp\\Seg%04X.TMP", unique);
  EXPECT_STREQ(name, expected);
  EXPECT_EQ(GetFileAttributesA(name), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));  // created, as every new file
  char second[MAX_PATH];
  ASSERT_NE(GetTempFileNameA("C:\\Tmp\\", "Seg", 0, second), 0u);
  EXPECT_STRNE(name, second);

  // A given number only makes the name.
  EXPECT_EQ(GetTempFileNameA("C:\\Tmp\\", nullptr, 0x1ABCD, name), 0x1ABCDu);
  EXPECT_STREQ(name, "C:\\Tmp\\ABCD.TMP");
  EXPECT_EQ(GetFileAttributesA(name), INVALID_FILE_ATTRIBUTES);

  EXPECT_EQ(GetTempFileNameA("C:\\none", "x", 0, name), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  const std::string tooLong = "C:\\" + std::string(250, 'a');
  EXPECT_EQ(GetTempFileNameA(tooLong.c_str(), "x", 0, name), 0u);
  EXPECT_EQ(GetTempFileNameA(nullptr, "x", 0, name), 0u);

  char folder[MAX_PATH];
  const DWORD needed = GetTempPathA(0, nullptr);
  ASSERT_GT(needed, 1u);
  EXPECT_EQ(GetTempPathA(2, folder), needed);
  EXPECT_EQ(GetTempPathA(sizeof folder, folder), needed - 1);
  EXPECT_EQ(folder[needed - 2], '\\');
  EXPECT_EQ(GetFileAttributesA(folder) & FILE_ATTRIBUTE_DIRECTORY, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));

  // The Windows folder: the size with its NUL when the buffer is short.
  EXPECT_EQ(GetWindowsDirectoryA(folder, 3), 11u);
  EXPECT_EQ(GetWindowsDirectoryA(folder, sizeof folder), 10u);
  EXPECT_STREQ(folder, "C:\\Windows");
}

// The file a path names is found whatever the case of its folders, through a link,
// and a path that runs through a file or a link to a folder is refused as on Windows.
TEST(Files, OpeningFindsTheFileThroughCaseAndLinks) {
  TempDrive drive;
  fs::create_directories(drive.Linux("Projekt/Mezo"));
  Spit(drive.Linux("Projekt/Mezo/lap.seg"), "lap");
  fs::create_symlink(drive.Linux("Projekt/Mezo/lap.seg"), drive.Linux("Projekt/link.seg"));
  fs::create_directory_symlink(drive.Linux("Projekt/Mezo"), drive.Linux("Projekt/mappa"));
  fs::create_symlink(drive.Linux("Projekt/none"), drive.Linux("Projekt/dangling"));
  struct Case {
    const char* path;
    DWORD disposition;
    DWORD error;
    const char* content;  // read through the handle; null: the open fails
  } cases[] = {
      {"C:\\Projekt\\MEZO\\lap.seg", OPEN_EXISTING, ERROR_SUCCESS, "lap"},
      {"C:\\projekt\\Mezo\\LAP.SEG", OPEN_ALWAYS, ERROR_ALREADY_EXISTS, "lap"},
      {"C:\\Projekt\\link.seg", OPEN_EXISTING, ERROR_SUCCESS, "lap"},
      {"C:\\Projekt\\MAPPA\\lap.seg", OPEN_EXISTING, ERROR_SUCCESS, "lap"},
      {"C:\\Projekt\\mappa", OPEN_EXISTING, ERROR_ACCESS_DENIED, nullptr},
      {"C:\\Projekt\\Mezo\\lap.seg\\x", OPEN_EXISTING, ERROR_PATH_NOT_FOUND, nullptr},
      {"C:\\Projekt\\Mezo\\lap.seg\\x", CREATE_ALWAYS, ERROR_PATH_NOT_FOUND, nullptr},
      {"C:\\Projekt\\dangling", OPEN_EXISTING, ERROR_FILE_NOT_FOUND, nullptr},
      {"C:\\Projekt\\dangling", CREATE_NEW, ERROR_FILE_EXISTS, nullptr},
  };
  for (const Case& c : cases) {
    SetLastError(12345);
    HANDLE h = Open(c.path, GENERIC_READ, FILE_SHARE_READ, c.disposition);
    EXPECT_EQ(GetLastError(), c.error) << c.path << " " << c.disposition;
    ASSERT_EQ(h != INVALID_HANDLE_VALUE, c.content != nullptr) << c.path << " " << c.disposition;
    if (h == INVALID_HANDLE_VALUE) continue;
    char buf[8];
    DWORD n = 0;
    EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(std::string(buf, n), c.content) << c.path;
    CloseHandle(h);
  }
  EXPECT_EQ(fs::directory_entry(drive.Linux("Projekt/Mezo")).is_directory(), true);
  EXPECT_EQ(std::distance(fs::directory_iterator(drive.Linux("Projekt/Mezo")), {}), 1);
}

// A closed handle is refused by every call, also once its slot in the handle table
// holds other files, and its value does not come back for the files opened after it.
// A handle of another kind is no file handle.
TEST(Files, AClosedHandleStaysRefusedWhileOtherFilesComeAndGo) {
  TempDrive drive;
  HANDLE closed = Open("C:\\a.txt", kReadWrite, 0, CREATE_NEW);
  ASSERT_NE(closed, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(closed, "a", 1, &n, nullptr));
  ASSERT_TRUE(CloseHandle(closed));
  HANDLE kept = Open("C:\\kept.txt", kReadWrite, kShareAll, CREATE_NEW);
  ASSERT_NE(kept, INVALID_HANDLE_VALUE);
  auto refused = [&](HANDLE h) {
    char buf[4];
    DWORD count = 99;
    SetLastError(0);
    const bool wrote = WriteFile(h, "b", 1, &count, nullptr);
    const bool failedRight = GetLastError() == ERROR_INVALID_HANDLE && count == 0;
    return !wrote && failedRight && !ReadFile(h, buf, 1, &count, nullptr) &&
           GetFileSize(h, nullptr) == INVALID_FILE_SIZE && !SetEndOfFile(h) && !CloseHandle(h) &&
           GetLastError() == ERROR_INVALID_HANDLE;
  };
  EXPECT_TRUE(refused(closed));
  // More files than the table keeps slots waiting, so slots are taken again.
  for (int i = 0; i < 5000; ++i) {
    HANDLE h = Open("C:\\b.txt", kReadWrite, 0, OPEN_ALWAYS);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_NE(h, closed) << i;
    ASSERT_NE(h, kept) << i;
    ASSERT_TRUE(refused(closed)) << i;  // also while b.txt holds the slot a.txt had
    if (i % 1000 == 999) {
      ASSERT_TRUE(WriteFile(kept, "k", 1, &n, nullptr)) << i;
    }
    ASSERT_TRUE(CloseHandle(h));
  }
  EXPECT_TRUE(refused(closed));
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  EXPECT_FALSE(WriteFile(event, "e", 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(CloseHandle(event));
  EXPECT_TRUE(CloseHandle(kept));
  EXPECT_EQ(Slurp(drive.Linux("a.txt")), "a");
  EXPECT_EQ(Slurp(drive.Linux("b.txt")), "");
  EXPECT_EQ(Slurp(drive.Linux("kept.txt")), "kkkkk");
}

// A handle closed while another thread writes through it: the writes in flight finish
// in their own file, every later one is refused, and none lands in the file opened
// right after the close (which may get the same descriptor).
TEST(Files, AHandleClosedWhileAnotherThreadWritesStopsItsWrites) {
  TempDrive drive;
  for (int round = 0; round < 20; ++round) {
    HANDLE h = Open("C:\\busy.txt", kReadWrite, 0, CREATE_ALWAYS);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::atomic<int> written{0};
    DWORD error = 0;
    std::thread writer([&] {
      DWORD n = 0;
      while (WriteFile(h, "w", 1, &n, nullptr)) written.fetch_add(1);
      error = GetLastError();
    });
    while (written.load() < 50) std::this_thread::yield();
    ASSERT_TRUE(CloseHandle(h));
    HANDLE next = Open("C:\\next.txt", kReadWrite, 0, CREATE_ALWAYS);
    ASSERT_NE(next, INVALID_HANDLE_VALUE);
    writer.join();
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_HANDLE)) << round;
    ASSERT_TRUE(CloseHandle(next));
    EXPECT_EQ(Slurp(drive.Linux("next.txt")), "") << round;
    EXPECT_EQ(Slurp(drive.Linux("busy.txt")), std::string(written.load(), 'w')) << round;
  }
}

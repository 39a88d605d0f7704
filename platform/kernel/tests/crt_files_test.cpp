// C-runtime opens with Windows paths: text and binary modes, appending, positions,
// share modes through the stream, and _access/remove/rename/_stat/_mkdir results.
#include <gtest/gtest.h>
#include <errno.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cp1250.h"
#include "temp_drive.h"
#include "win32_crt.h"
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

std::string ReadAll(FILE* f) {
  std::string text;
  char buf[7];  // small, so that reads end between a CR and its LF
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  return text;
}

}  // namespace

TEST(CrtFiles, TextModeWritesCrLfAndReadsLf) {
  TempDrive drive;
  FILE* f = win_fopen("C:\\Lista.Txt", "w");
  ASSERT_NE(f, nullptr);
  fprintf(f, "%s\n%d\n", "Első sor"_cp.c_str(), 42);
  EXPECT_EQ(ftell(f), 14);  // bytes on disk, CRs included
  fputs("no newline", f);
  ASSERT_EQ(fclose(f), 0);
  EXPECT_EQ(Slurp(drive.Linux("Lista.Txt")), std::string("Első sor"_cp) + "\r\n42\r\nno newline");

  f = win_fopen("c:\\LISTA.TXT", "rt");
  ASSERT_NE(f, nullptr);
  char line[64];
  ASSERT_NE(fgets(line, sizeof line, f), nullptr);
  EXPECT_EQ(std::string(line), std::string("Első sor"_cp) + "\n");
  EXPECT_EQ(ftell(f), 10);  // a file position, counted in bytes on disk
  ASSERT_NE(fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "42\n");
  fseek(f, 0, SEEK_END);
  EXPECT_EQ(ftell(f), 24);  // the size of the file
  fclose(f);

  // Lone CRs stay, CR LF across read boundaries folds, Ctrl-Z ends the text.
  Spit(drive.Linux("mixed.txt"), "a\rb\r\r\nccccc\r\ndd\x1A" "after");
  f = win_fopen("C:\\mixed.txt", "r");
  EXPECT_EQ(ReadAll(f), "a\rb\r\nccccc\ndd");
  EXPECT_TRUE(feof(f));
  // Back to a position told by ftell, reading goes on from there.
  rewind(f);
  ASSERT_NE(fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "a\rb\r\n");
  const long mark = ftell(f);
  EXPECT_EQ(mark, 6);
  ASSERT_NE(fgets(line, sizeof line, f), nullptr);
  fseek(f, mark, SEEK_SET);
  ASSERT_NE(fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "ccccc\n");
  fclose(f);
}

TEST(CrtFiles, BinaryModeIsPlainAndAppendWritesAtTheEnd) {
  TempDrive drive;
  FILE* f = win_fopen("C:\\data.bin", "wb");
  ASSERT_NE(f, nullptr);
  const char bytes[] = {'a', '\n', '\r', '\n', 0x1A, 'z'};
  ASSERT_EQ(fwrite(bytes, 1, sizeof bytes, f), sizeof bytes);
  EXPECT_EQ(ftell(f), 6);
  fclose(f);
  EXPECT_EQ(Slurp(drive.Linux("data.bin")), std::string(bytes, sizeof bytes));
  f = win_fopen("C:\\data.bin", "rb");
  EXPECT_EQ(ReadAll(f), std::string(bytes, sizeof bytes));
  fclose(f);

  Spit(drive.Linux("log.txt"), "old\r\n\x1A");
  f = win_fopen("C:\\log.txt", "a");  // "a" keeps the old Ctrl-Z ...
  fputs("x\n", f);
  fclose(f);
  EXPECT_EQ(Slurp(drive.Linux("log.txt")), "old\r\n\x1Ax\r\n");
  Spit(drive.Linux("log.txt"), "old\r\n\x1A");
  f = win_fopen("C:\\log.txt", "a+");  // ... "a+" removes it
  fseek(f, 0, SEEK_SET);
  fputs("new\n", f);  // appended whatever the position
  rewind(f);
  EXPECT_EQ(ReadAll(f), "old\nnew\n");
  fclose(f);

  f = win_fopen("C:\\fresh.txt", "wx");
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_EQ(win_fopen("C:\\fresh.txt", "wx"), nullptr);
  EXPECT_EQ(errno, EEXIST);
  // "w" empties the file; "r+" writes in place.
  Spit(drive.Linux("fresh.txt"), "abcdef");
  f = win_fopen("C:\\fresh.txt", "r+b");
  fseek(f, 2, SEEK_SET);
  fputc('X', f);
  fclose(f);
  EXPECT_EQ(Slurp(drive.Linux("fresh.txt")), "abXdef");
  fclose(win_fopen("C:\\fresh.txt", "w"));
  EXPECT_EQ(Slurp(drive.Linux("fresh.txt")), "");
}

TEST(CrtFiles, OpensFailWithTheRuntimeErrno) {
  TempDrive drive;
  Spit(drive.Linux("ro.txt"), "r");
  fs::permissions(drive.Linux("ro.txt"), fs::perms::owner_read);
  fs::create_directories(drive.Linux("Dir"));
  struct Case {
    const char* path;
    const char* mode;
    int error;
  } cases[] = {
      {"C:\\none.txt", "r", ENOENT},  {"C:\\nodir\\x.txt", "w", ENOENT},
      {"C:\\ro.txt", "w", EACCES},    {"C:\\ro.txt", "a", EACCES},
      {"C:\\ro.txt", "r+", EACCES},   {"C:\\dir", "r", EACCES},
      {"C:\\x.txt", "q", EINVAL},     {"C:\\x.txt", "rbt", EINVAL},
      {"C:\\x.txt", "rx", EINVAL},    {"C:\\x.txt", nullptr, EINVAL},
      {nullptr, "r", EINVAL},         {"C:\\a?b.txt", "w", ENOENT},
  };
  for (const Case& c : cases) {
    errno = 0;
    EXPECT_EQ(win_fopen(c.path, c.mode), nullptr) << (c.path ? c.path : "-") << " " << (c.mode ? c.mode : "-");
    EXPECT_EQ(errno, c.error) << (c.path ? c.path : "-") << " " << (c.mode ? c.mode : "-");
  }
  FILE* f = win_fopen("C:\\ro.txt", "r");
  ASSERT_NE(f, nullptr);
  fclose(f);
}

TEST(CrtFiles, StreamsTakePartInShareModes) {
  TempDrive drive;
  Spit(drive.Linux("db.dat"), "db");
  HANDLE exclusive = CreateFileA("C:\\db.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  EXPECT_EQ(win_fopen("C:\\db.dat", "rb"), nullptr);
  EXPECT_EQ(errno, EACCES);
  CloseHandle(exclusive);
  FILE* f = win_fopen("C:\\db.dat", "rb");
  ASSERT_NE(f, nullptr);
  // The stream shares reading and writing, so a writer that shares reading may join.
  HANDLE writer = CreateFileA("C:\\db.dat", GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(writer, INVALID_HANDLE_VALUE);
  CloseHandle(writer);
  EXPECT_EQ(win_remove("C:\\db.dat"), -1);  // open without shared deleting
  EXPECT_EQ(errno, EACCES);
  fclose(f);
  EXPECT_EQ(win_remove("C:\\db.dat"), 0);
}

TEST(CrtFiles, AccessRemoveRenameStatMkdir) {
  TempDrive drive;
  EXPECT_EQ(win_mkdir("C:\\Lists"), 0);
  EXPECT_EQ(win_mkdir("C:\\LISTS"), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(win_mkdir("C:\\none\\x"), -1);
  EXPECT_EQ(errno, ENOENT);

  Spit(drive.Linux("Lists/a.lst"), "12345");
  EXPECT_EQ(win_access("C:\\lists\\A.LST", 0), 0);
  EXPECT_EQ(win_access("C:\\lists\\A.LST", 6), 0);
  EXPECT_EQ(win_access("C:\\lists\\none", 0), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(win_access("C:\\lists\\a.lst", 1), -1);
  EXPECT_EQ(errno, EINVAL);
  SetFileAttributesA("C:\\lists\\a.lst", FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(win_access("C:\\lists\\a.lst", 4), 0);
  EXPECT_EQ(win_access("C:\\lists\\a.lst", 2), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(win_access("C:\\lists", 2), 0);  // folders answer existence only

  struct stat st;
  ASSERT_EQ(win_stat("C:\\lists\\a.lst", &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, static_cast<mode_t>(0444));
  EXPECT_EQ(st.st_size, 5);
  EXPECT_EQ(st.st_dev, static_cast<dev_t>(2));
  ASSERT_EQ(win_stat("D:\\lists", &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, static_cast<mode_t>(0777));
  EXPECT_EQ(st.st_dev, static_cast<dev_t>(3));
  Spit(drive.Linux("Lists/run.Exe"), "");
  ASSERT_EQ(win_stat("C:\\lists\\run.exe", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, static_cast<mode_t>(0777));
  EXPECT_EQ(win_stat("C:\\lists\\none", &st), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(win_stat("C:\\lists\\*", &st), -1);

  EXPECT_EQ(win_remove("C:\\lists\\a.lst"), -1);  // read-only
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(win_remove("C:\\lists"), -1);  // a folder
  EXPECT_EQ(errno, EACCES);
  SetFileAttributesA("C:\\lists\\a.lst", FILE_ATTRIBUTE_NORMAL);
  Spit(drive.Linux("Lists/b.lst"), "b");
  EXPECT_EQ(win_rename("C:\\lists\\a.lst", "C:\\lists\\b.lst"), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(win_rename("C:\\lists\\none", "C:\\lists\\c.lst"), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(win_rename("C:\\lists\\a.lst", "C:\\lists\\c.lst"), 0);
  EXPECT_EQ(Slurp(drive.Linux("Lists/c.lst")), "12345");
  EXPECT_EQ(win_unlink("C:\\lists\\c.lst"), 0);
  EXPECT_EQ(win_unlink("C:\\lists\\c.lst"), -1);
  EXPECT_EQ(errno, ENOENT);
}

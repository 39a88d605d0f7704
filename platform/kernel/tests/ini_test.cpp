// Ini files: the Windows profile rules for reading (case, blanks, quotes, comments,
// defaults, truncation, lists, integers) and for writing (untouched lines kept, line
// ends kept, atomic replacement, the Windows folder for bare names).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cp1250.h"
#include "platform_profiles.h"
#include "temp_drive.h"
#include "win32_ini.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

void WriteFile(const std::string& linuxPath, const std::string& bytes) {
  fs::create_directories(fs::path(linuxPath).parent_path());
  std::ofstream(linuxPath, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& linuxPath) {
  std::ifstream in(linuxPath, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Get(const char* section, const char* key, const char* fallback, const char* file,
                DWORD size = 256) {
  std::vector<char> buffer(size + 1, '#');
  const DWORD n = GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, file);
  return std::string(buffer.data(), n);
}

// A list result with its NULs, up to the returned length.
std::string GetList(const char* section, const char* file, DWORD size = 256) {
  std::vector<char> buffer(size, '#');
  const DWORD n = GetPrivateProfileStringA(section, nullptr, "dflt", buffer.data(), size, file);
  return std::string(buffer.data(), n);
}

const std::string kSample = std::string(
                                "; settings\r\n"
                                "stray=before any section\r\n"
                                "[Main]\r\n"
                                "  Name =   ") +
                            "Tervjegyzék"_cp.c_str() +
                            "   \r\n"
                            "Quoted=\"  spaced  \"\r\n"
                            "Single='x'\r\n"
                            "Mixed=\"x'\r\n"
                            "Inner=\"\"a\"\"\r\n"
                            "Empty=\r\n"
                            "NoEquals\r\n"
                            "  ;Hidden=1\r\n"
                            "Semi=a ;not a comment\r\n"
                            "Dup=first\r\n"
                            "Dup=second\r\n"
                            "\r\n"
                            "[  Other  ]  text after the bracket\r\n"
                            "Key=other\r\n"
                            "[main]\r\n"
                            "Late=second section of the name\r\n";

}  // namespace

TEST(Ini, ReadsValuesByTheWindowsRules) {
  TempDrive drive;
  WriteFile(drive.Linux("Data/s.ini"), kSample);
  const char* file = "C:\\Data\\s.ini";
  struct Case {
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {"Main", "Name", "Tervjegyzék"_cp.c_str()},
      {"MAIN", "name", "Tervjegyzék"_cp.c_str()},
      {"  main ", " NAME  ", "Tervjegyzék"_cp.c_str()},  // caller's spaces are dropped
      {"Main", "Quoted", "  spaced  "},
      {"Main", "Single", "x"},
      {"Main", "Mixed", "\"x'"},
      {"Main", "Inner", "\"a\""},
      {"Main", "Empty", ""},
      {"Main", "NoEquals", ""},
      {"Main", "Semi", "a ;not a comment"},
      {"Main", "Dup", "first"},
      {"Main", "Hidden", "dflt"},
      {"Main", ";Hidden", "dflt"},
      {"Main", "Late", "dflt"},  // only the first section of a name counts
      {"Other", "Key", "other"},
      {"", "stray", "dflt"},
      {"Main", "\tName", "dflt"},  // tabs are part of the name asked for
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Get(c.section, c.key, "dflt", file), c.expected) << c.section << "/" << c.key;
  }
}

// A read after a change sees the change, however soon it follows and whoever made it:
// a rewrite in place of the same length, a write through the profile calls, a file
// gone, and files read in turn, more of them than are kept parsed.
TEST(Ini, EveryReadSeesTheFileAsItIsNow) {
  TempDrive drive;
  const std::string linux = drive.Linux("Data/r.ini");
  const char* file = "C:\\Data\\r.ini";
  for (const char* value : {"1", "2", "3"}) {
    WriteFile(linux, "[S]\r\nK="s + value + "\r\n");
    EXPECT_EQ(Get("S", "K", "dflt", file), value);
    EXPECT_EQ(GetPrivateProfileIntA("S", "K", -1, file), UINT(*value - '0'));
  }
  ASSERT_TRUE(WritePrivateProfileStringA("S", "K", "4", file));
  EXPECT_EQ(Get("S", "K", "dflt", file), "4");
  fs::remove(linux);
  EXPECT_EQ(Get("S", "K", "dflt", file), "dflt");
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    names.push_back("C:\\Data\\f" + std::to_string(i) + ".ini");
    WriteFile(drive.Linux("Data/f" + std::to_string(i) + ".ini"), "[S]\r\nK=" + std::to_string(i) + "\r\n");
  }
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 40; ++i) {
      const int n = (i * 7 + round) % 40;
      EXPECT_EQ(Get("S", "K", "dflt", names[size_t(n)].c_str()), std::to_string(n));
    }
  // One file named two ways is one file.
  WriteFile(drive.Linux("Data/f3.ini"), "[S]\r\nK=33\r\n");
  EXPECT_EQ(Get("s", "k", "dflt", "C:\\DATA\\F3.INI"), "33");
  EXPECT_EQ(Get("S", "K", "dflt", names[3].c_str()), "33");
}

TEST(Ini, NamesFoldCaseInCodePage1250) {
  TempDrive drive;
  WriteFile(drive.Linux("a.ini"), "[Őrző]\nÁrvíztűrő=1\n"_cp.c_str());
  EXPECT_EQ(Get("őRZŐ"_cp, "árvíztŰRŐ"_cp, "", "C:\\a.ini"), "1");
}

TEST(Ini, DefaultWhenFileSectionOrKeyIsMissing) {
  TempDrive drive;
  WriteFile(drive.Linux("a.ini"), "[S]\nk=v\n");
  WriteFile(drive.Linux("empty.ini"), "");
  for (auto [section, file] : {std::pair{"S", "C:\\missing.ini"}, {"S", "C:\\empty.ini"},
                               {"T", "C:\\a.ini"}}) {
    SetLastError(0);
    EXPECT_EQ(Get(section, "k", "  de fault  ", file), "  de fault");  // trailing blanks go
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  }
  EXPECT_EQ(Get("S", "x", nullptr, "C:\\a.ini"), "");
  EXPECT_EQ(Get("S", "x", "tab\t", "C:\\a.ini"), "tab\t");  // only spaces are blanks here
}

TEST(Ini, TruncatesToTheBufferWithWindowsLengths) {
  TempDrive drive;
  WriteFile(drive.Linux("a.ini"), "[S]\nk=abcdef\n[T]\n");
  const char* file = "C:\\a.ini";
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "", buffer, 4, file), 3u);  // nSize - 1
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MORE_DATA));
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "", buffer, 7, file), 6u);  // fits exactly
  EXPECT_EQ(GetPrivateProfileStringA("S", "x", "default", buffer, 4, file), 3u);
  EXPECT_STREQ(buffer, "def");
  buffer[0] = '#';
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "", buffer, 0, file), 0u);
  EXPECT_EQ(buffer[0], '#');

  // Lists: "S\0T\0\0" needs 5; shorter buffers end in two NULs and return nSize - 2.
  struct Case {
    DWORD size;
    DWORD result;
    std::string bytes;
  } cases[] = {
      {5, 4, "S\0T\0\0"s}, {4, 2, "S\0\0\0"s},
      {3, 1, "S\0\0"s},    {2, 0, "\0\0"s},
      {1, 0, "\0"s},
  };
  for (const Case& c : cases) {
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, nullptr, buffer, c.size, file), c.result)
        << c.size;
    EXPECT_EQ(std::string(buffer, c.size), c.bytes) << c.size;
  }
}

TEST(Ini, ListsSectionsKeysAndEntries) {
  TempDrive drive;
  WriteFile(drive.Linux("Data/s.ini"), kSample);
  const char* file = "C:\\Data\\s.ini";
  EXPECT_EQ(GetList(nullptr, file), "Main\0Other\0main\0"s);
  char names[64];
  EXPECT_EQ(GetPrivateProfileSectionNamesA(names, sizeof names, file), 16u);
  EXPECT_EQ(GetList("main", file),
            "Name\0Quoted\0Single\0Mixed\0Inner\0Empty\0NoEquals\0Semi\0Dup\0Dup\0"s);
  char section[256];
  const DWORD n = GetPrivateProfileSectionA("OTHER", section, sizeof section, file);
  EXPECT_EQ(std::string(section, n + 1), "Key=other\0\0"s);
  const DWORD m = GetPrivateProfileSectionA("Main", section, 20, file);
  EXPECT_EQ(m, 18u);
  EXPECT_EQ(std::string(section, 20),
            "Name="s + "Tervjegyzék"_cp.c_str() + "\0Q\0\0"s);

  // A missing file or section is an empty list: two NULs, length 0.
  for (const char* missing : {"C:\\none.ini", file}) {
    std::memset(section, '#', 4);
    EXPECT_EQ(GetPrivateProfileSectionA("Nope", section, sizeof section, missing), 0u);
    EXPECT_EQ(std::string(section, 2), "\0\0"s);
  }
  EXPECT_EQ(GetList("Nope", file), "");
  EXPECT_EQ(GetList(nullptr, "C:\\none.ini"), "");
}

TEST(Ini, IntegersTakeLeadingDigitsAndSign) {
  TempDrive drive;
  WriteFile(drive.Linux("n.ini"),
            "[N]\nplain=42\nspaced=  -17  \nplus=+8\ntail=55zz\nword=abc\nempty=\n"
            "hex=0x1F\nquoted='12'\nwrap=4294967297\nminus=-\n");
  struct Case {
    const char* key;
    UINT expected;
  } cases[] = {
      {"plain", 42},         {"spaced", static_cast<UINT>(-17)}, {"plus", 8},  {"tail", 55},
      {"word", 0},           {"empty", 99},  // an empty value gives the default
      {"hex", 31},           {"quoted", 12},  {"wrap", 1},        {"minus", 0},
      {"missing", 99},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPrivateProfileIntA("n", c.key, 99, "C:\\n.ini"), c.expected) << c.key;
  }
  EXPECT_EQ(GetPrivateProfileIntA("N", "plain", -5, "C:\\missing.ini"), static_cast<UINT>(-5));
}

TEST(Ini, WritingKeepsUntouchedLinesAndLineEnds) {
  TempDrive drive;
  const std::string before =
      "; header comment\r\n"
      "[First]\r\n"
      "  Alpha = 1\r\n"
      "; about beta\r\n"
      "Beta=2\r\n"
      "\r\n"
      "[Second]\r\n"
      "Gamma=3\r\n";
  WriteFile(drive.Linux("w.ini"), before);
  const char* file = "C:\\w.ini";
  EXPECT_TRUE(WritePrivateProfileStringA("first", "ALPHA", "one", file));
  EXPECT_TRUE(WritePrivateProfileStringA("FIRST", "Delta", "4", file));
  EXPECT_TRUE(WritePrivateProfileStringA("  Third ", " Key ", "v", file));
  EXPECT_EQ(ReadFile(drive.Linux("w.ini")),
            "; header comment\r\n"
            "[First]\r\n"
            "Alpha=one\r\n"  // the key keeps the file's spelling
            "; about beta\r\n"
            "Beta=2\r\n"
            "Delta=4\r\n"  // after the section's last line, before the blank one
            "\r\n"
            "[Second]\r\n"
            "Gamma=3\r\n"
            "[Third]\r\n"
            "Key=v\r\n");
}

TEST(Ini, NewLinesFollowTheFilesLineEnds) {
  TempDrive drive;
  WriteFile(drive.Linux("lf.ini"), "[A]\na=1");  // LF, no final line end
  EXPECT_TRUE(WritePrivateProfileStringA("B", "b", "2", "C:\\lf.ini"));
  EXPECT_EQ(ReadFile(drive.Linux("lf.ini")), "[A]\na=1\n[B]\nb=2\n");
  EXPECT_TRUE(WritePrivateProfileStringA("A", "c", "3", "C:\\lf.ini"));
  EXPECT_EQ(ReadFile(drive.Linux("lf.ini")), "[A]\na=1\nc=3\n[B]\nb=2\n");
}

TEST(Ini, NullValueDeletesKeyAndNullKeyDeletesSection) {
  TempDrive drive;
  WriteFile(drive.Linux("d.ini"), "[A]\r\nx=1\r\ny=2\r\nx=3\r\n[B]\r\nz=4\r\n[a]\r\nw=5\r\n");
  const char* file = "C:\\d.ini";
  EXPECT_TRUE(WritePrivateProfileStringA("a", "X", nullptr, file));
  EXPECT_EQ(ReadFile(drive.Linux("d.ini")), "[A]\r\ny=2\r\n[B]\r\nz=4\r\n[a]\r\nw=5\r\n");
  EXPECT_TRUE(WritePrivateProfileStringA("A", nullptr, nullptr, file));
  EXPECT_EQ(ReadFile(drive.Linux("d.ini")), "[B]\r\nz=4\r\n");
  // Deleting from a file that does not exist creates nothing.
  EXPECT_TRUE(WritePrivateProfileStringA("A", "x", nullptr, "C:\\none.ini"));
  EXPECT_TRUE(WritePrivateProfileStringA("A", nullptr, nullptr, "C:\\none.ini"));
  EXPECT_FALSE(fs::exists(drive.Linux("none.ini")));
  // All null asks to flush a cache; Windows answers 0.
  EXPECT_FALSE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, file));
}

TEST(Ini, BareNamesLiveInTheWindowsFolder) {
  TempDrive drive;
  SetLastError(0);
  EXPECT_TRUE(WritePrivateProfileStringA("Sec", "k", "v", "Fresh.ini"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));  // as for a new file
  EXPECT_EQ(ReadFile(drive.Linux("Windows/Fresh.ini")), "[Sec]\r\nk=v\r\n");
  EXPECT_EQ(Get("sec", "K", "", "fresh.INI"), "v");
  EXPECT_EQ(Get("sec", "K", "", "C:\\WINDOWS\\fresh.ini"), "v");
  EXPECT_TRUE(WriteProfileStringA("Desktop", "Wallpaper", "none"));
  EXPECT_EQ(ReadFile(drive.Linux("Windows/win.ini")), "[Desktop]\r\nWallpaper=none\r\n");
  char value[16];
  EXPECT_EQ(GetProfileStringA("desktop", "wallpaper", "", value, sizeof value), 4u);
  EXPECT_EQ(GetProfileIntA("desktop", "missing", 7), 7u);
}

TEST(Ini, WriteIntoAMissingFolderFailsWithoutCreatingIt) {
  TempDrive drive;
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", "C:\\NoSuchFolder\\x.ini"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(fs::exists(drive.Linux("NoSuchFolder")));
}

TEST(Ini, FailedWriteLeavesTheFileWholeAndNoTemporaryFile) {
  TempDrive drive;
  WriteFile(drive.Linux("Data/keep.ini"), "[S]\r\nk=old\r\n");
  // A file-size limit makes the write of the replacement fail half way.
  struct sigaction ignore = {}, previous;
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit tight = saved;
  tight.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &tight);
  const BOOL written =
      WritePrivateProfileStringA("S", "k", std::string(1000, 'x').c_str(), "C:\\Data\\keep.ini");
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFile(drive.Linux("Data/keep.ini")), "[S]\r\nk=old\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(drive.Linux("Data")), fs::directory_iterator()),
            1);
}

// A writer killed between its temporary and the rename leaves "<name>.<pid>.<n>.tmp"
// beside the file: the next write removes those of ended processes, and keeps a live
// process's and names of other patterns.
TEST(Ini, TheTemporariesOfKilledWritersAreRemovedByTheNextWrite) {
  TempDrive drive;
  WriteFile(drive.Linux("Data/UserSettings.ini"), "[S]\r\nk=old\r\n");
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const std::string dead = "Data/UserSettings.ini." + std::to_string(ended) + ".3.tmp";
  const std::string live = "Data/UserSettings.ini." + std::to_string(getppid()) + ".0.tmp";
  for (const std::string& name : {dead, live, std::string("Data/UserSettings.ini.x.1.tmp")})
    WriteFile(drive.Linux(name), "felig");
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "new", "C:\\Data\\UserSettings.ini"));
  EXPECT_FALSE(fs::exists(drive.Linux(dead)));
  EXPECT_TRUE(fs::exists(drive.Linux(live)));
  EXPECT_TRUE(fs::exists(drive.Linux("Data/UserSettings.ini.x.1.tmp")));
  EXPECT_EQ(ReadFile(drive.Linux("Data/UserSettings.ini")), "[S]\r\nk=new\r\n");
}

TEST(Ini, ReadOnlyFileIsNotWritten) {
  TempDrive drive;
  WriteFile(drive.Linux("ro.ini"), "[S]\r\nk=old\r\n");
  fs::permissions(drive.Linux("ro.ini"), fs::perms::owner_read | fs::perms::group_read);
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "new", "C:\\ro.ini"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(Get("S", "k", "", "C:\\ro.ini"), "old");
}

TEST(Ini, LineBreaksInWrittenTextsCannotAddLines) {
  TempDrive drive;
  const char* file = "C:\\x.ini";
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "a\r\n[Evil]\r\nx=1", file));
  EXPECT_TRUE(WritePrivateProfileStringA("S", "j\nk", "b", file));
  EXPECT_EQ(ReadFile(drive.Linux("x.ini")), "[S]\r\nk=a\r\nj=b\r\n");
}

TEST(Ini, WriteSectionReplacesEntriesAndKeepsComments) {
  TempDrive drive;
  WriteFile(drive.Linux("s.ini"), "[A]\r\n;note\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
  const char* file = "C:\\s.ini";
  EXPECT_TRUE(WritePrivateProfileSectionA("a", "p=7\0q=8\0", file));
  EXPECT_EQ(ReadFile(drive.Linux("s.ini")), "[A]\r\n;note\r\np=7\r\nq=8\r\n[B]\r\nz=3\r\n");
  EXPECT_TRUE(WritePrivateProfileSectionA("C", "r=9\0", file));
  EXPECT_TRUE(WritePrivateProfileSectionA("B", nullptr, file));
  EXPECT_EQ(ReadFile(drive.Linux("s.ini")), "[A]\r\n;note\r\np=7\r\nq=8\r\n[C]\r\nr=9\r\n");
  EXPECT_EQ(Get("C", "r", "", file), "9");
}

TEST(Ini, CodePage1250BytesAndLongLinesRoundTrip) {
  TempDrive drive;
  const std::string text = "Kábel – Őrszem ‰"_cp.c_str();
  const std::string longValue(100000, 'v');
  EXPECT_TRUE(WritePrivateProfileStringA("Szöveg"_cp, "Név"_cp, text.c_str(), "C:\\t.ini"));
  EXPECT_TRUE(WritePrivateProfileStringA("Long", "k", longValue.c_str(), "C:\\t.ini"));
  EXPECT_EQ(Get("SZÖVEG"_cp, "NÉV"_cp, "", "C:\\t.ini"), text);
  EXPECT_EQ(Get("long", "k", "", "C:\\t.ini", 200000), longValue);
  EXPECT_EQ(Get("long", "k", "", "C:\\t.ini", 10), std::string(9, 'v'));
}

namespace {
// "k<writer>_<entry>", joined by appending (GCC 12 misreads a prepend as overlapping).
std::string WriterKey(int writer, int entry) {
  return std::string(1, 'k').append(std::to_string(writer)).append(1, '_').append(std::to_string(entry));
}
}  // namespace

TEST(Ini, ConcurrentWritersLoseNothing) {
  TempDrive drive;
  std::vector<std::thread> writers;
  for (int t = 0; t < 6; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < 30; ++i) {
        const std::string key = WriterKey(t, i);
        WritePrivateProfileStringA("S", key.c_str(), "1", "C:\\c.ini");
      }
    });
  }
  for (std::thread& w : writers) w.join();
  for (int t = 0; t < 6; ++t) {
    for (int i = 0; i < 30; ++i) {
      const std::string key = WriterKey(t, i);
      EXPECT_EQ(GetPrivateProfileIntA("S", key.c_str(), 0, "C:\\c.ini"), 1u) << key;
    }
  }
}

// A batch leaves the files as the same writes one by one would, replacing each once at
// its end: meanwhile the file on the disk is untouched, and the thread reads what it
// wrote. A file that cannot be written makes the end fail with its error, the others
// are written all the same.
TEST(Ini, ABatchWritesEachFileOnceWithWhatTheWritesOneByOneLeave) {
  TempDrive drive;
  const std::string before =
      "[First]\r\n"
      "  Alpha = 1\r\n"
      "Beta=2\r\n"
      "\r\n"
      "[Second]\r\n"
      "Gamma=3\r\n";
  const auto writes = [](const char* file) {
    EXPECT_TRUE(WritePrivateProfileStringA("first", "ALPHA", "one", file));
    EXPECT_TRUE(WritePrivateProfileStringA("FIRST", "Delta", "4", file));
    EXPECT_TRUE(WritePrivateProfileStringA("Second", nullptr, nullptr, file));
    EXPECT_TRUE(WritePrivateProfileStringA("First", "Beta", nullptr, file));
    EXPECT_TRUE(WritePrivateProfileSectionA("Third", "k=v\0j=w\0", file));
    EXPECT_TRUE(WritePrivateProfileStringA("first", "alpha", "once more", file));
  };
  WriteFile(drive.Linux("single.ini"), before);
  writes("C:\\single.ini");
  WriteFile(drive.Linux("batch.ini"), before);
  fs::create_directories(drive.Linux("Data"));
  PlatformProfileBatchBegin();
  PlatformProfileBatchBegin();
  writes("C:\\batch.ini");
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "new file", "C:\\Data\\made.ini"));
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "v", "C:\\NoSuchFolder\\lost.ini"));
  EXPECT_TRUE(PlatformProfileBatchEnd());  // the inner end writes nothing yet
  EXPECT_EQ(ReadFile(drive.Linux("batch.ini")), before);
  EXPECT_FALSE(fs::exists(drive.Linux("Data/made.ini")));
  EXPECT_EQ(Get("FIRST", "alpha", "", "C:\\batch.ini"), "once more");
  EXPECT_EQ(Get("Second", "Gamma", "gone", "C:\\batch.ini"), "gone");
  EXPECT_EQ(Get("S", "k", "", "C:\\Data\\made.ini"), "new file");
  SetLastError(0);
  EXPECT_FALSE(PlatformProfileBatchEnd());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(ReadFile(drive.Linux("batch.ini")), ReadFile(drive.Linux("single.ini")));
  EXPECT_EQ(ReadFile(drive.Linux("Data/made.ini")), "[S]\r\nk=new file\r\n");
  EXPECT_FALSE(fs::exists(drive.Linux("NoSuchFolder")));
  // After the batch, writes go to the file at once again.
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "after", "C:\\Data\\made.ini"));
  EXPECT_EQ(ReadFile(drive.Linux("Data/made.ini")), "[S]\r\nk=after\r\n");
  EXPECT_FALSE(PlatformProfileBatchEnd());
}

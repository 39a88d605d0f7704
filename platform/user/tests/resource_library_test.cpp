// Resource libraries: a compiled library loaded by its module handle gives its strings
// (cut as Windows cuts them) and files; a faulty script fails the build with its file
// and line.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "cp1250.h"
#include "platform_paths.h"
#include "temp_drive.h"
#include "win32_system.h"
#include "win32_user.h"

namespace {

// The tests read strings and bitmaps out of a resource library opened once for the whole fixture,
// with the dlopen handle itself passed as the HMODULE. The script tests write small scripts into a
// temporary folder, run the tarvorc program on them through CheckScript, and judge it by its exit
// status and printed messages. The last test opens the same library through LoadLibraryA instead.
// The library and the program are both reached from kBuild, so they must be built before these
// tests run.
const std::string kBuild = std::string(TARVO_BUILD_ROOT) + "/..";

class ResourceLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // RTLD_NOW resolves the library's symbols here, so a missing one fails the load with dlerror's
    // reason and not a later call.
    module_ = static_cast<HMODULE>(
        dlopen((kBuild + "/platform/user-tests/UserTestRc.dll").c_str(), RTLD_NOW | RTLD_LOCAL));
    ASSERT_NE(module_, nullptr) << dlerror();
  }
  static HMODULE module_;
};
HMODULE ResourceLibrary::module_ = nullptr;

}  // namespace

TEST_F(ResourceLibrary, LoadStringCutsToTheBufferAsWindows) {
  char buf[80];
  // The result counts characters without the closing zero. In CP1250 é is one byte, which gives
  // 11; the same text left in UTF-8 would give 12.
  EXPECT_EQ(LoadStringA(module_, 2, buf, sizeof buf), 11);
  EXPECT_STREQ(buf, "Tervjegyzék"_cp);  // CP1250 once loaded
  // Five bytes hold four characters and the zero. With one byte there is room for the zero only,
  // so the result is 0 although the string exists, and the buffer is emptied.
  EXPECT_EQ(LoadStringA(module_, 2, buf, 5), 4);
  EXPECT_STREQ(buf, "Terv");
  EXPECT_EQ(LoadStringA(module_, 2, buf, 1), 0);
  EXPECT_STREQ(buf, "");
  // Each doubled quote or escape of the script must arrive as one character for the count to be
  // 30.
  EXPECT_EQ(LoadStringA(module_, 50, buf, sizeof buf), 30);
  EXPECT_STREQ(buf, "Idézőjel: \"belül\" és\ttabulátor"_cp);
  // The largest number that fits in 16 bits is still a valid string number.
  EXPECT_EQ(LoadStringA(module_, 65535, buf, sizeof buf), 6);
}

TEST_F(ResourceLibrary, MissingStringGivesZeroAndLeavesTheBuffer) {
  // The buffer starts with a text, so that even a lone zero written by a failing call would show.
  char buf[16] = "alapérték";
  // 65538 has 2 in its low 16 bits, and string 2 exists: the number must not be cut to 16 bits
  // before the search.
  for (UINT id : {4u, 60u /* empty: Windows cannot hold one */, 65536u + 2u}) {
    // Cleared in each round, or the error left by the round before could pass for this one's.
    SetLastError(0);
    EXPECT_EQ(LoadStringA(module_, id, buf, sizeof buf), 0) << id;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_STREQ(buf, "alapérték");
  }
  EXPECT_EQ(LoadStringA(module_, 2, buf, 0), 0);  // Windows would write before the buffer
  EXPECT_EQ(LoadStringA(module_, 2, nullptr, 10), 0);
  EXPECT_STREQ(buf, "alapérték");
}

TEST_F(ResourceLibrary, ModulesWithoutResourcesAndStaleHandlesFail) {
  char buf[16] = "x";
  // A genuine library without resource data and a pointer that is no module handle must fail with
  // different errors, so both are tried.
  void* plain = dlopen("libm.so.6", RTLD_NOW);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(LoadStringA(static_cast<HMODULE>(plain), 2, buf, sizeof buf), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
  int notAModule = 0;
  EXPECT_EQ(LoadStringA(reinterpret_cast<HMODULE>(&notAModule), 2, buf, sizeof buf), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LoadStringA(nullptr, 2, buf, sizeof buf), 0);  // the test program has none
  EXPECT_STREQ(buf, "x");
}

TEST_F(ResourceLibrary, BitmapsAreFoundByNameOrNumberWithoutTheFileHeader) {
  // A bitmap resource leaves out the 14-byte BITMAPFILEHEADER: a file of 1078 bytes would give a
  // resource of 1064.
  const auto size = std::filesystem::file_size(std::string(TARVO_TEST_FIXTURES) + "/tervlap.bmp");
  // Names match without regard to case, and "#200" is the text form of the number 200.
  for (LPCSTR name : {LPCSTR("TervLap"), LPCSTR("TERVLAP"), LPCSTR("#200"), LPCSTR(MAKEINTRESOURCEA(200))}) {
    HRSRC found = FindResourceA(module_, name, RT_BITMAP);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(SizeofResource(module_, found), size - 14);
    const auto* dib = static_cast<const BYTE*>(LockResource(LoadResource(module_, found)));
    ASSERT_NE(dib, nullptr);
    // The size field is little-endian, so its low byte comes first. A 'B' here would mean that the
    // file header was still in front.
    EXPECT_EQ(dib[0], 40);  // BITMAPINFOHEADER size
  }
  // The name exists, but under another type: a search must match both.
  EXPECT_EQ(FindResourceA(module_, "TervLap", RT_ICON), nullptr);
  EXPECT_EQ(FindResourceA(module_, "Nincs", RT_BITMAP), nullptr);
  EXPECT_EQ(FindResourceA(module_, MAKEINTRESOURCEA(201), RT_BITMAP), nullptr);
  int bogus = 0;
  EXPECT_EQ(LoadResource(module_, reinterpret_cast<HRSRC>(&bogus)), nullptr);
  EXPECT_EQ(SizeofResource(module_, reinterpret_cast<HRSRC>(&bogus)), 0u);
}

// Runs the build's checker on a script; returns its exit status and messages.
static int CheckScript(const std::string& folder, const std::string& text, std::string& output) {
  // The fixed name is what the expected messages begin with. Each call overwrites the script and
  // the outputs of the call before in the same folder.
  const std::string script = folder + "/bad.rc";
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // checker starts.
  std::ofstream(script) << text;
  // popen passes on standard output only, so the error stream is joined to it.
  const std::string command = kBuild + "/platform/rc/tarvorc " + script + " " + folder +
                              "/out.cpp " + folder + "/out.d 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  output.clear();
  char buf[512];
  while (pipe && std::fgets(buf, sizeof buf, pipe)) output += buf;
  // pclose gives a wait status, not the bare exit code (exit 1 reads as 256), so callers compare
  // with zero only. As -1 is nonzero too, the message is what tells a refused script from a
  // command that never ran.
  return pipe ? pclose(pipe) : -1;
}

TEST(ResourceScriptCheck, ErrorsNameTheFileAndLine) {
  TempDrive scratch;
  struct Case {
    const char* script;
    const char* expected;
  } cases[] = {
      {"STRINGTABLE\nBEGIN\n  1, \"a\"\n  1, \"b\"\nEND\n", "bad.rc:4: error: string 1 is defined twice"},
      {"STRINGTABLE\nBEGIN\n  1, \"nincs vége\nEND\n", "bad.rc:3: error: text is not closed"},
      {"X DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP | WS_NOSUCH\nBEGIN\nEND\n",
       "bad.rc:2: error: unknown name 'WS_NOSUCH'"},
      {"X DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 5\nEND\n", "bad.rc:4: error: expected ','"},
      {"X DIALOG 0, 0, 10, 10\nBEGIN\n  BUTTONX \"a\", 1, 0, 0, 5, 5\nEND\n",
       "bad.rc:3: error: unknown control statement 'BUTTONX'"},
      {"\n\nKep BITMAP \"nincs.bmp\"\n", "bad.rc:3: error: cannot read file 'nincs.bmp'"},
      {"STRINGTABLE\nBEGIN\n  1, \"€ ok, ≠ not\"\nEND\n",
       "bad.rc:3: error: text is not valid UTF-8 or has a character outside code page 1250"},
      {"M MENU\nBEGIN\n  MENUITEM \"a\", 1\n", "bad.rc:1: error: menu is not closed"},
      {"#include \"x.rc\"\n", "bad.rc:1: error: cannot read included script 'x.rc'"},
      {"#include x.rc\n", "bad.rc:1: error: #include needs a quoted script name"},
      {"#include \"bad.rc\"\n", "bad.rc:1: error: scripts are included too deep"},
      {"#pragma once\n", "bad.rc:1: error: unknown directive #pragma"},
      {"X RCDATA\nBEGIN\nEND\n", "bad.rc:1: error: unknown resource type 'RCDATA'"},
      {"A ACCELERATORS\nBEGIN\n  \"S\", 1, VIRTKEY, CONTROL\n  65, 2\nEND\n",
       "bad.rc:4: error: a numeric accelerator needs ASCII or VIRTKEY"},
      {"A ACCELERATORS\nBEGIN\n  \"s\", 1, VIRTKEY\nEND\n",
       "bad.rc:3: error: a VIRTKEY accelerator in quotes is an upper-case letter or a digit"},
      {"A ACCELERATORS\nBEGIN\n  \"s\", 1, CONTROL\nEND\n",
       "bad.rc:3: error: SHIFT and CONTROL go with VIRTKEY accelerators only"},
      {"A ACCELERATORS\nBEGIN\n  \"ab\", 1\nEND\n",
       "bad.rc:3: error: an accelerator is one character or ^ and a letter"},
      {"A ACCELERATORS\nBEGIN\n  VK_F1, 1, VIRTKEY, CTRL\nEND\n",
       "bad.rc:3: error: expected ASCII, VIRTKEY, NOINVERT, ALT, SHIFT or CONTROL"},
      {"A ACCELERATORS\nBEGIN\n  300, 1, VIRTKEY\nEND\n", "bad.rc:3: error: accelerator key out of range"},
      {"A ACCELERATORS\nBEGIN\nEND\na ACCELERATORS\nBEGIN\nEND\n",
       "bad.rc:4: error: accelerator table 'a' is defined twice"},
      {"A ACCELERATORS\nBEGIN\n  \"a\", 1\n", "bad.rc:1: error: accelerator table is not closed"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_NE(CheckScript(scratch.folder(), c.script, output), 0) << c.script;
    // Searching for a part lets a folder stand before bad.rc and other lines around the message.
    EXPECT_NE(output.find(c.expected), std::string::npos) << output;
  }
  std::string output;
  // A valid script must pass, which shows that the refusals above come from the scripts and not
  // from the command. Its string number is an expression, 5 + 1.
  EXPECT_EQ(CheckScript(scratch.folder(), "#define N 5\nSTRINGTABLE\nBEGIN\n N + 1, \"hat\"\nEND\n",
                        output),
            0)
      << output;
}

// A script takes in a shared script of another folder: the shared script's files are
// found beside it, its errors name its own file and line, and a resource both define
// is refused.
TEST(ResourceScriptCheck, IncludedScriptsAreTakenInWithTheirFiles) {
  TempDrive scratch;
  const std::string shared = scratch.folder() + "/shared";
  std::filesystem::create_directories(shared + "/images");
  // These two bytes are enough for the checker to accept the file as a bitmap.
  std::ofstream(shared + "/images/k.bmp") << "BM";
  std::ofstream(shared + "/common.rc") << "STRINGTABLE\nBEGIN\n  7, \"közös\"\nEND\nK BITMAP \"images/k.bmp\"\n";
  std::string output;
  // No images folder exists beside bad.rc yet, so success proves that the picture was looked for
  // beside common.rc.
  EXPECT_EQ(CheckScript(scratch.folder(), "#include \"shared/common.rc\"\nSTRINGTABLE\nBEGIN\n  8, \"saját\"\nEND\n",
                        output),
            0)
      << output;
  // The dependency list must name the included script and its picture, or a change in either could
  // go unnoticed by a build.
  std::ifstream deps(scratch.folder() + "/out.d");
  const std::string listed((std::istreambuf_iterator<char>(deps)), std::istreambuf_iterator<char>());
  EXPECT_NE(listed.find("common.rc"), std::string::npos) << listed;
  EXPECT_NE(listed.find("images/k.bmp"), std::string::npos) << listed;

  EXPECT_NE(CheckScript(scratch.folder(), "#include \"shared/common.rc\"\nSTRINGTABLE\nBEGIN\n  7, \"másik\"\nEND\n",
                        output),
            0);
  // The second definition is blamed, at its own line in bad.rc: the lines taken in from common.rc
  // do not shift the count.
  EXPECT_NE(output.find("bad.rc:4: error: string 7 is defined twice"), std::string::npos) << output;
  // The same name beside each script would stand for two pictures in one library.
  std::filesystem::create_directories(scratch.folder() + "/images");
  // The content equals that of the shared picture, yet the script is refused: files are told apart
  // by place, not by bytes.
  std::ofstream(scratch.folder() + "/images/k.bmp") << "BM";
  EXPECT_NE(CheckScript(scratch.folder(), "#include \"shared/common.rc\"\nL BITMAP \"images/k.bmp\"\n", output), 0);
  EXPECT_NE(output.find("bad.rc:2: error: 'images/k.bmp' names another file than before"), std::string::npos)
      << output;
  // A module that defines its own string 7 leaves the shared one out.
  std::ofstream(shared + "/guarded.rc")
      << "STRINGTABLE\nBEGIN\n#ifndef OWN_SEVEN\n  7, \"közös\"\n#else\n  9, \"helyette\"\n#endif\nEND\n";
  // The name is defined before the #include, so the shared script sees it and gives string 9 in
  // place of 7. Without it, in the next run, both scripts define 7.
  EXPECT_EQ(CheckScript(scratch.folder(),
                        "#define OWN_SEVEN 1\n#include \"shared/guarded.rc\"\nSTRINGTABLE\nBEGIN\n  7, \"saját\"\nEND\n",
                        output),
            0)
      << output;
  EXPECT_NE(CheckScript(scratch.folder(), "#include \"shared/guarded.rc\"\nSTRINGTABLE\nBEGIN\n  7, \"saját\"\nEND\n",
                        output),
            0);
  // A condition left open is reported at the line that opened it, a stray #endif or second #else
  // at its own line.
  for (const auto& [script, expected] : std::vector<std::pair<std::string, std::string>>{
           {"#ifdef A\n", "bad.rc:1: error: #endif is missing"},
           {"\n#endif\n", "bad.rc:2: error: #endif without #ifdef or #ifndef"},
           {"#ifndef A\n#else\n#else\n#endif\n", "bad.rc:3: error: a second #else"},
           {"#ifdef\n#endif\n", "bad.rc:1: error: #ifdef needs a name"}}) {
    EXPECT_NE(CheckScript(scratch.folder(), script, output), 0) << script;
    EXPECT_NE(output.find(expected), std::string::npos) << output;
  }
  // This replaces the good common.rc, so it has to come after the runs that include it.
  std::ofstream(shared + "/common.rc") << "STRINGTABLE\nBEGIN\n  7, \"nincs vége\nEND\n";
  EXPECT_NE(CheckScript(scratch.folder(), "\n#include \"shared/common.rc\"\n", output), 0);
  EXPECT_NE(output.find("common.rc:3: error: text is not closed"), std::string::npos) << output;
}

TEST(ResourceLibraryLoading, LoadLibraryHandleReadsStringsUntilFreed) {
  // The library by its Windows path, as the system loads its message libraries.
  const std::string linux = kBuild + "/platform/user-tests/UserTestRc.dll";
  char windows[1024];
  // Fatal on failure, because the buffer would hold no path to load.
  ASSERT_GT(PlatformWindowsPath(linux.c_str(), windows, sizeof windows), 0u);
  HMODULE module = LoadLibraryA(windows);
  ASSERT_NE(module, nullptr) << GetLastError();
  char buf[32];
  EXPECT_EQ(LoadStringA(module, 1, buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "Rajz");
  EXPECT_TRUE(FreeLibrary(module));
}

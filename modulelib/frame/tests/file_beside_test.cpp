// Files written beside their place: the old file stays through a failure and a drop, a
// commit replaces it whole, the temporaries of ended writers go and a live writer's
// stays, and the designer's text names the file and why.
#include "frame/file_beside.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
#include "platform_file_faults.h"
#include "platform_paths.h"
#include "temp_drive.h"
#include "win32.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

class FileBesideTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(drive_.Linux("Data")); }
  void TearDown() override { PlatformFileFaultSet(nullptr, 0, 0); }
  std::string Text(const std::string& name) {
    std::ifstream in(drive_.Linux(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> Beside() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(drive_.Linux("Data")))
      if (entry.path().extension() == ".tmp") names.push_back(entry.path().filename().string());
    return names;
  }
  TempDrive drive_;
};

TEST_F(FileBesideTest, OnlyACommitAfterWholeWritesReplacesTheOldFile) {
  std::ofstream(drive_.Linux("Data/Lista.Txt"), std::ios::binary) << "old";
  {
    FileBeside file("C:\\Data\\Lista.Txt");
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("half", 4));
    EXPECT_EQ(Text("Data/Lista.Txt"), "old") << "nothing reaches the file while it is written";
  }  // dropped
  EXPECT_EQ(Text("Data/Lista.Txt"), "old");
  EXPECT_TRUE(Beside().empty());

  PlatformFileFaultSet("Lista.Txt", ERROR_DISK_FULL, 3);
  FileBeside full("C:\\Data\\Lista.Txt");
  ASSERT_TRUE(full.Open());
  EXPECT_FALSE(full.Write("new text", 8));
  EXPECT_FALSE(full.Write("more", 4));
  EXPECT_FALSE(full.Commit());
  EXPECT_EQ(full.Error(), static_cast<DWORD>(ERROR_DISK_FULL));
  PlatformFileFaultSet(nullptr, 0, 0);
  EXPECT_EQ(Text("Data/Lista.Txt"), "old");
  EXPECT_TRUE(Beside().empty());

  FileBeside whole("C:\\Data\\Lista.Txt");
  ASSERT_TRUE(whole.Open());
  ASSERT_TRUE(whole.Write(std::string("new")));
  ASSERT_TRUE(whole.Commit());
  EXPECT_EQ(Text("Data/Lista.Txt"), "new");
  EXPECT_TRUE(Beside().empty());
}

TEST_F(FileBesideTest, TheTemporariesOfEndedWritersGoAndALiveWritersStays) {
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const std::string dead = "Lista.Txt." + std::to_string(ended) + ".4.tmp";
  std::ofstream(drive_.Linux("Data/" + dead)) << "felig";
  std::ofstream(drive_.Linux("Data/Lista.Txt.sajat.tmp")) << "not ours";
  FileBeside live("C:\\Data\\Lista.Txt");
  ASSERT_TRUE(live.Open());
  FileBeside next("C:\\Data\\Lista.Txt");
  ASSERT_TRUE(next.Open());
  ASSERT_TRUE(next.Write(std::string("next")));
  ASSERT_TRUE(next.Commit());
  std::vector<std::string> left = Beside();
  EXPECT_EQ(left.size(), 2u);  // the live writer's and the other name
  EXPECT_FALSE(fs::exists(drive_.Linux("Data/" + dead)));
  EXPECT_TRUE(fs::exists(drive_.Linux("Data/Lista.Txt.sajat.tmp")));
  ASSERT_TRUE(live.Write(std::string("live")));
  ASSERT_TRUE(live.Commit());
  EXPECT_EQ(Text("Data/Lista.Txt"), "live");
}

// The file is named where the designer finds it on this computer, not by the drive.
TEST(FileWriteFailure, TheTextNamesTheFileAndWhy) {
  TempDrive drive;
  struct Case {
    DWORD error;
    const char* why;
  } const cases[] = {{ERROR_DISK_FULL, "Megtelt a lemez."},
                     {ERROR_HANDLE_DISK_FULL, "Megtelt a lemez."},
                     {ERROR_ACCESS_DENIED, "Nincs írási jog a fájlhoz vagy a mappájához."},
                     {ERROR_SHARING_VIOLATION, "A fájlt egy másik program használja."},
                     {ERROR_PATH_NOT_FOUND, "A fájl mappája nem található."},
                     {1234, "Írási hiba, hibakód: 1234."}};
  for (const Case& c : cases) {
    const std::string text = cp1250::ToUtf8(FileWriteFailureText("C:\\Data\\Lista.Txt", c.error));
    EXPECT_EQ(text, "A fájl nem írható:\n" + PlatformShownPath(drive.Linux("Data/Lista.Txt")) + "\n" + c.why +
                        "\nA korábbi fájl változatlan maradt.");
  }
}

// A place broken into lines for a control that breaks at blanks only: after a '/' where
// the next folder would pass the line's end, a name longer than a line where the line
// ends; nothing is lost and no line is wider than the control.
TEST(FilePlaceLines, ALongPlaceIsBrokenAfterItsFolders) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 238, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(dc, font);
  const auto wide = [&](const std::string& line) {
    SIZE size{};
    GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
    return static_cast<int32_t>(size.cx);
  };
  const std::string folder = "/home/tervezo/.local/share/tarvocad/root/TarvoWin32/Projects/";
  const std::string place = folder + "Mintaprojekt.All/MEZO__1/Mintaprojekt.Ssd";
  const int32_t width = wide(folder);
  struct Case {
    std::string place;
    int32_t width;
    std::vector<std::string> lines;
  } const cases[] = {
      {"~/root/x.Ssd", width, {"~/root/x.Ssd"}},
      {place, width, {folder, "Mintaprojekt.All/MEZO__1/Mintaprojekt.Ssd"}},
      {place, wide("/home/tervezo/.local/share/"), {"/home/tervezo/.local/share/", "tarvocad/root/TarvoWin32/", "Projects/Mintaprojekt.All/", "MEZO__1/", "Mintaprojekt.Ssd"}},
      {"C:\\Adatok\\Projektek\\x.Ssd", wide("C:\\Adatok\\"), {"C:\\Adatok\\", "Projektek\\", "x.Ssd"}},
      {"/a/" + std::string(30, 'n') + ".Ssd", wide(std::string(12, 'n')), {}},
      {place, 0, {place}},
  };
  for (const Case& c : cases) {
    const std::string text = FilePlaceLines(dc, c.place, c.width);
    std::vector<std::string> lines;
    std::string joined;
    for (size_t at = 0; at <= text.size();) {
      const size_t end = std::min(text.find('\n', at), text.size());
      lines.push_back(text.substr(at, end - at));
      joined += lines.back();
      at = end + 1;
    }
    EXPECT_EQ(joined, c.place) << text;
    if (!c.lines.empty()) {
      EXPECT_EQ(lines, c.lines) << text;
    }
    if (c.width > 0) {
      for (const std::string& line : lines) EXPECT_LE(wide(line), c.width) << line;
    }
  }
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
}

}  // namespace

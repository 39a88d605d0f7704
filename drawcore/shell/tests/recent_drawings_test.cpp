// The recent-drawings list: its order after an open, the trim to the maximum, the menu
// items, the opening of a chosen entry and the drawing loaded at start-up.
#include <filesystem>
#include <string>
#include <vector>

#include "drawing_file.h"
#include "drawing_settings.h"
#include "record_api.h"
#include "recent_drawings.h"
#include "shell_fixture.h"
#include "win32_automation.h"
#include "work_area.h"

namespace {

using List = std::vector<std::string>;   // "folder|name" per entry, entry 1 first

constexpr char kIni[] = "C:\\TarvoWin32\\Q_win.ini";
constexpr char kMemory[] = "[mem]\r\nRecBuffMem=20000\r\nRajzMem=70000\r\nPasteMem=70000\r\n";

class RecentDrawingsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("Rajz"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Drawings"));
    WriteIni(kMemory);
    ASSERT_EQ(GetSystemData(), 0);
    OriginalDrawingData();
    DrawingDataAdress(1);
    AutomationLogClear();   // the start-up's own notices
  }

  std::string Ini(const char* group, const char* key) {
    char text[300] = {};
    GetPrivateProfileStringA(group, key, "<none>", text, sizeof text, kIni);
    return text;
  }
  // The list as stored; "folder|name" entries, each split at the bar.
  void ListWrite(const List& entries, int maximum = 4) {
    std::string ini = std::string(kMemory) + "[DrawingDef]\r\nnFileName=" +
                      std::to_string(entries.size()) + "\r\nMaxMenuFile=" + std::to_string(maximum) +
                      "\r\n[Drawings]\r\n";
    for (size_t i = 0; i < entries.size(); ++i) {
      const size_t bar = entries[i].find('|');
      const std::string n = std::to_string(i + 1);
      ini += "FileDir" + n + "=" + entries[i].substr(0, bar) + "\r\nFileName" + n + "=" +
             entries[i].substr(bar + 1) + "\r\n";
    }
    WriteIni(ini);
  }
  List ListRead() {
    List entries;
    const int n = std::stoi(Ini("DrawingDef", "nFileName"));
    for (int i = 1; i <= n; ++i)
      entries.push_back(Ini("Drawings", ("FileDir" + std::to_string(i)).c_str()) + "|" +
                        Ini("Drawings", ("FileName" + std::to_string(i)).c_str()));
    return entries;
  }
  void Current(const char* folder, const char* name) {
    std::strcpy(host_->DrawingFolder, folder);
    std::strcpy(host_->DrawingFileName, name);
    PathConcatBounded(folder, name, host_->DrawingPath);
  }
  // A drawing file of `lines` lines under C:\Rajz\.
  void DrawingSave(const char* name, int lines) {
    OriginalDrawingData();
    DrawingDataAdress(1);
    for (int i = 0; i < lines; ++i) {
      const double pts[4] = {i * 10.0, 0.0, i * 10.0 + 5.0, 5.0};
      LineAttrib a{0, 3, 1};
      SetLine(&a, 2, pts);
      SetWriteLayer(1);
      ASSERT_EQ(record_write(REC_POLYLINE), 1);
    }
    Current("C:\\Rajz\\", name);
    ASSERT_EQ(SaveDrawingData(), 0);
  }
  bool Beeped() { return AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0; }
  bool BoxShown() { return AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0) >= 0; }
};

const char* A = "C:\\Rajz\\|A.Raj";
const char* B = "C:\\Rajz\\|B.Raj";
const char* C = "C:\\Rajz\\|C.Raj";
const char* D = "C:\\Rajz\\|D.Raj";
const char* E = "C:\\Rajz\\|E.Raj";

TEST_F(RecentDrawingsTest, TheCurrentDrawingGoesFirstAndTheOthersKeepTheirOrder) {
  struct Case {
    List before;
    const char* current;   // its name under C:\Rajz\ .
    List after;
  } cases[] = {
      {{A, B, C, D}, "C.Raj", {C, A, B, D}},
      {{A, B, C, D}, "E.Raj", {E, A, B, C}},   // D drops off the end
      {{}, "E.Raj", {E}},
      {{A, B}, "C.Raj", {C, A, B}},
      // A second copy of the current drawing further down is dropped, not looped over.
      {{A, B, C, B}, "B.Raj", {B, A, C}},
  };
  for (const Case& c : cases) {
    ListWrite(c.before);
    Current("C:\\Rajz\\", c.current);
    IniLastDrawingList(nullptr);
    EXPECT_EQ(ListRead(), c.after) << c.current;
  }
}

TEST_F(RecentDrawingsTest, OpeningTheNewestEntryAgainWritesNothing) {
  ListWrite({A, B, C});
  const std::string before = ReadFile("TarvoWin32/Q_win.ini");
  Current("C:\\Rajz\\", "A.Raj");
  IniLastDrawingList(nullptr);
  EXPECT_EQ(ReadFile("TarvoWin32/Q_win.ini"), before);
  // Nor does storing the maximum it already has.
  EXPECT_EQ(WriteMaxMenuRajFromIni(4), 4);
  EXPECT_EQ(ReadFile("TarvoWin32/Q_win.ini"), before);
}

TEST_F(RecentDrawingsTest, ALowerMaximumTrimsTheListAtTheNextUse) {
  WriteIni(kMemory);
  EXPECT_EQ(GetMaxMenuRajFromIni(), 4);   // missing key
  ListWrite({A, B, C, D});
  EXPECT_EQ(WriteMaxMenuRajFromIni(2), 2);
  EXPECT_EQ(Ini("DrawingDef", "MaxMenuFile"), "2");
  RecentListTrim();
  EXPECT_EQ(ListRead(), (List{A, B}));
  EXPECT_EQ(Ini("Drawings", "FileDir3"), "<none>");
  EXPECT_EQ(Ini("Drawings", "FileName4"), "<none>");
}

TEST_F(RecentDrawingsTest, MenuShowsTheCountingEntriesUnderTheFollowingIds) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 1002, "Megnyitas");
  AppendMenuA(file, MF_STRING, 29150, "stale");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "Fajl");
  const std::string longFolder = "C:\\Rajz\\" + std::string(60, 'm') + "\\";
  ListWrite({A, "|", longFolder + "|C.Raj"});
  RecentMenuRefresh(bar);
  ASSERT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemID(file, 0), 1002u);
  EXPECT_EQ(GetMenuItemID(file, 1), 29150u);
  EXPECT_EQ(GetMenuItemID(file, 2), 29151u);
  char text[100] = {};
  GetMenuStringA(file, 29150, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "C:\\Rajz\\A.Raj");
  GetMenuStringA(file, 29151, text, sizeof text, MF_BYCOMMAND);
  EXPECT_LE(std::strlen(text), 40u);
  EXPECT_NE(std::strstr(text, "...\\C.Raj"), nullptr) << text;

  // The item shows entry 3 but its id is the second: it stands for entry 2, which is
  // empty, so choosing it only beeps.
  RecentOpen(29151);
  EXPECT_TRUE(Beeped());

  // More entries than there are ids: the items stop at the last id.
  List many;
  for (int i = 0; i < 25; ++i) many.push_back("C:\\Rajz\\|R" + std::to_string(i) + ".Raj");
  ListWrite(many, 25);
  RecentMenuRefresh(bar);
  ASSERT_EQ(GetMenuItemCount(file), 21);
  EXPECT_EQ(GetMenuItemID(file, 20), 29169u);
  DestroyMenu(bar);
}

TEST_F(RecentDrawingsTest, ChosenEntryIsOpenedAndGoesFirst) {
  DrawingSave("A.Raj", 2);
  DrawingSave("B.Raj", 1);
  ListWrite({B, A});
  RecentOpen(29151);
  EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\A.Raj");
  EXPECT_STREQ(host_->DrawingFolder, "C:\\Rajz\\");
  EXPECT_EQ(LiveRecords(), 2);
  EXPECT_EQ(ListRead(), (List{A, B}));
  EXPECT_FALSE(BoxShown());

  // Ids beyond the maximum or the list only beep.
  for (int32_t id : {29149, 29155, 29169}) {
    AutomationLogClear();
    RecentOpen(id);
    EXPECT_TRUE(Beeped()) << id;
  }
}

TEST_F(RecentDrawingsTest, AnEntryWhoseFileIsGoneLeavesTheDrawingAndTheList) {
  DrawingSave("B.Raj", 1);
  ListWrite({B, "C:\\Rajz\\|Nincs.Raj"});
  RecentOpen(29151);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Nincs.Raj", 0), 0);
  EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\B.Raj");
  EXPECT_EQ(LiveRecords(), 1);
  EXPECT_EQ(ListRead(), (List{B, "C:\\Rajz\\|Nincs.Raj"}));
}

TEST_F(RecentDrawingsTest, UnsavedChangesAreAskedAboutAndAFailedSaveKeepsTheDrawing) {
  DrawingSave("A.Raj", 2);
  DrawingSave("B.Raj", 1);
  // Changed, and its folder is gone so it cannot be saved.
  Current("C:\\Nincs\\", "B.Raj");
  host_->DrawingSettingsRecord->Modified = 1;
  ListWrite({B, A});
  AutomationAnswerMessageBox("", IDYES);
  RecentOpen(29151);
  EXPECT_STREQ(host_->DrawingPath, "C:\\Nincs\\B.Raj");
  EXPECT_EQ(LiveRecords(), 1);

  // Cancel keeps it too; No gives it up for the chosen drawing.
  AutomationAnswerMessageBox("", IDCANCEL);
  RecentOpen(29151);
  EXPECT_EQ(LiveRecords(), 1);
  AutomationAnswerMessageBox("", IDNO);
  RecentOpen(29151);
  EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\A.Raj");
  EXPECT_EQ(LiveRecords(), 2);
}

TEST_F(RecentDrawingsTest, StartUpLoadsTheRequestTheNewestEntryOrTheDefaultDrawing) {
  DrawingSave("A.Raj", 2);
  struct Case {
    std::string ini;
    const char* folder;
    const char* name;
    int32_t records;
  } cases[] = {
      // A fresh installation: the default drawing, which is not there yet.
      {"", "C:\\TarvoWin32\\Drawings\\", "TarvoWin.Raj", 0},
      {"[Drawings]\r\nStartFnKod=1\r\nStartFnName=\r\n", "C:\\TarvoWin32\\Drawings\\",
       "TarvoWin.Raj", 0},
      {"[Drawings]\r\nStartFnKod=1\r\nStartFnName=C:\\Rajz\\A.Raj\r\n"
       "[DrawingDef]\r\nnFileName=1\r\n[Drawings]\r\nFileDir1=C:\\X\\\r\nFileName1=X.Raj\r\n",
       "C:\\Rajz\\", "A.Raj", 2},
      {"[DrawingDef]\r\nnFileName=1\r\n[Drawings]\r\nFileDir1=C:\\Rajz\\\r\nFileName1=A.Raj\r\n",
       "C:\\Rajz\\", "A.Raj", 2},
      {"[DrawingDef]\r\nnFileName=1\r\n[Drawings]\r\nFileDir1=\r\nFileName1=A.Raj\r\n",
       "C:\\TarvoWin32\\Drawings\\", "A.Raj", 0},
      // A newest entry deleted since: an empty drawing under its name, no refusal.
      {"[DrawingDef]\r\nnFileName=1\r\n[Drawings]\r\nFileDir1=C:\\Rajz\\\r\nFileName1=Torolt.Raj\r\n",
       "C:\\Rajz\\", "Torolt.Raj", 0},
  };
  for (const Case& c : cases) {
    WriteIni(std::string(kMemory) + c.ini);
    DrawingSave("B.Raj", 1);
    std::strcpy(state().PageName, "Lap");
    AutomationLogClear();
    EXPECT_EQ(SubSys_LoadLastDrawing(), 0);
    EXPECT_STREQ(host_->DrawingFolder, c.folder) << c.ini;
    EXPECT_STREQ(host_->DrawingFileName, c.name) << c.ini;
    EXPECT_EQ(std::string(host_->DrawingPath), std::string(c.folder) + c.name);
    EXPECT_EQ(LiveRecords(), c.records) << c.ini;
    EXPECT_EQ(state().PageName[0], 0);
    EXPECT_FALSE(BoxShown()) << c.ini;
    EXPECT_EQ(Ini("Drawings", "StartFnKod"), "<none>");
  }
}

TEST_F(RecentDrawingsTest, PathHelpers) {
  struct Case {
    const char* path;
    const char* root;
  } cases[] = {
      {"C:\\Rajz\\A.Raj", "C:\\"},
      {"\\\\szerver\\megosztas\\Rajz\\", "\\\\szerver\\"},
      {"C:Rajz\\A.Raj", ""},
      {"\\Rajz\\A.Raj", ""},
      {"Rajz\\A.Raj", ""},
  };
  for (const Case& c : cases) {
    char buffer[40];
    std::memset(buffer, 'x', sizeof buffer);
    std::snprintf(buffer, sizeof buffer, "%s", c.path);
    DriveNameFromFullPath(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.root) << c.path;
    for (size_t i = std::strlen(c.root); i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 0) << c.path;
  }

  char out[260];
  PathConcatBounded("C:\\Rajz\\", "A.Raj", out);
  EXPECT_STREQ(out, "C:\\Rajz\\A.Raj");
  const std::string folder = "C:\\" + std::string(250, 'f') + "\\";
  PathConcatBounded(folder.c_str(), "Hosszu.Raj", out);
  EXPECT_EQ(std::string(out), (folder + "Hosszu.Raj").substr(0, 259));
  // A folder that fills the whole buffer is cut as well.
  const std::string huge(400, 'h');
  PathConcatBounded(huge.c_str(), "A.Raj", out);
  EXPECT_EQ(std::strlen(out), 259u);
}

}  // namespace

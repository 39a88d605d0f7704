// The processing job under its progress dialog "Feldolgozas" and the processing dialog
// "KabelListaFeldolgoz" that starts it: the document written under the list's name in
// the data folder, an earlier document replaced, a run broken off leaving the earlier
// document as it was, and the dialog's format controls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../plans/tests/error_log_capture.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_list_collect.h"
#include "../lists/cable_list_formats.h"
#include "../dialogs/cable_list_jobs.h"
#include "cablelists/cable_list_output.h"
#include "cable_list_reset.h"
#include "cablelists/cable_list_settings.h"
#include "cp1250.h"
#include "external_tools.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "volmarkmain.h"
#include "step_button_hold.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// What the progress dialog's answer saw of the run.
struct RunSeen {
  int32_t cancelAt = -1;       // progress count at which Cancel is pressed; -1 never
  int32_t countAtCancel = -1;
  int32_t total = 0;
  std::string status;
};
RunSeen g_run;

// Pumps the dialog until the worker is done (pressing Cancel on the way when asked) and
// keeps what its status line shows at the end.
int ProgressAnswer(HWND dialog, const char*, void*) {
  bool cancelled = false, started = false;
  for (int i = 0; i < 60000; ++i) {
    Pump();
    if (g_run.cancelAt >= 0 && !cancelled && Worker().count >= g_run.cancelAt) {
      g_run.countAtCancel = Worker().count;
      g_run.total = Worker().total;
      AutomationClick(dialog, IDCANCEL);
      cancelled = true;
    }
    // The dialog's set-up makes the job busy; its end clears it.
    if (Worker().busy || cablelists::CableListJobBusy()) started = true;
    else if (started || i > 2000) break;
    Sleep(g_run.cancelAt >= 0 ? 0 : 1);
  }
  char text[256] = "";
  AutomationGetText(dialog, kProgressStatusItem, text, sizeof text);
  g_run.status = text;
  return AUTOMATION_DIALOG_DONE;
}

class CableListJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    CableListDocumentReset();
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    fs::copy_file(CABLERUN_RC, drive_.Linux("TarvoWin32/Volmark/CablerunRc.dll"));
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll", drive_.Linux("TarvoWin32/SegbaseRc.dll"));
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\CablerunRc.dll");
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    log_ = std::make_unique<ErrorLogCapture>(drive_);
    CableCatalogueMake();
    std::strcpy(cablelists::CableListState().listName, "Kabelok");
    std::strcpy(cablelists::CableListState().logName, "KabelListaNaplo");
    ProjectState().projectOpen = 1;
    // A project database of the current version.
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->ProjectDataVersion = 39;
    ell_->KeepRunning = 1;
    ModuleGlobalsRecord().ell = ell_.get();
    // The job's log goes into the project's folder.
    std::strcpy(FieldProject().projectFolder, "C:\\TarvoWin32\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    fs::create_directories(drive_.Linux("TarvoWin32/Data/Minta.All"));
    cablelists::CableListSettings& s = cablelists::CableListSet();
    s.ListCables = 1;
    s.PlaceCables = s.SummaCables = s.CableEnds = 0;
    g_run = RunSeen{};
    AutomationAnswerDialog("Feldolgozas", ProgressAnswer, nullptr);
  }
  void TearDown() override {
    AutomationAnswerDialog("Feldolgozas", nullptr, nullptr);
    ModuleGlobalsRecord().ell = nullptr;
    ProjectState() = ProjectStateFlags{};
    FieldProject() = FieldProjectState{};
    log_.reset();
    DataBaseStop();
    cablelists::CableListMemoryFree();
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    AutomationReset();
  }
  // The default cable catalogue of the data folder with type 1's texts, closed as the job
  // finds it.
  static void CableCatalogueMake() {
    const int16_t levels[] = {2, 4, 8, 8, 0};
    ASSERT_EQ(MsfDataBaseCreate(cablelists::kCableCatalogueUnit, cablelists::CableListDataFolder(), "Kabelek", levels,
                                "KabelDataBase for TarvoCAD VOLMARK V9.3"),
              0);
    std::vector<uint8_t> type(51, 0);
    std::memcpy(type.data(), "ANY-001", 7);
    ASSERT_EQ(DataBaseSetSegmens(cablelists::kCableCatalogueUnit, 2, 1, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(cablelists::kCableCatalogueUnit, 2, 1, 1, type.data(), 51), 0);
    DataBaseUnitClose(cablelists::kCableCatalogueUnit);
  }
  // The default cable catalogue with its type list: "NYY-J" with the constructions 1
  // "3x2,5" and 2 "4x10", "JB-YY" with 3 "7x1,5".
  static void SummaryCatalogueMake() {
    DeleteFileA((std::string(cablelists::CableListDataFolder()) + "Kabelek.Msf").c_str());
    const int16_t levels[] = {2, 4, 8, 8, 0};
    ASSERT_EQ(MsfDataBaseCreate(cablelists::kCableCatalogueUnit, cablelists::CableListDataFolder(), "Kabelek", levels,
                                "KabelDataBase for TarvoCAD VOLMARK V9.3"),
              0);
    auto list = [](int level, int element, const char* tag, int tagLength,
                   std::vector<std::pair<int16_t, const char*>> entries) {
      std::vector<uint8_t> bytes(static_cast<size_t>(tagLength) + (entries.size() + 1) * 31, 0);
      for (size_t i = 0; i < entries.size(); ++i) {
        std::memcpy(bytes.data() + tagLength + 31 * i, &entries[i].first, 2);
        std::memcpy(bytes.data() + tagLength + 31 * i + 2, entries[i].second, std::strlen(entries[i].second));
      }
      ASSERT_GE(DataNameListKI_Version(cablelists::kCableCatalogueUnit, level, 31, bytes.data(), element,
                                       static_cast<int>(entries.size()), tag, tagLength),
                0);
    };
    auto named = [](int level, int element, const char* name) {
      ASSERT_EQ(DataBaseSetSegmens(cablelists::kCableCatalogueUnit, level, element, 2), 0);
      ASSERT_EQ(DataBaseNameWrite(cablelists::kCableCatalogueUnit, level, element, name), 0);
    };
    list(0, 1, "CableType_V10.0", 16, {{1, "NYY-J"}, {2, "JB-YY"}});
    named(1, 1, "NYY-J");
    named(1, 2, "JB-YY");
    list(1, 1, "CableConstruct_V10.0", 21, {{1, "3x2,5"}, {2, "4x10"}});
    list(1, 2, "CableConstruct_V10.0", 21, {{3, "7x1,5"}});
    named(2, 1, "3x2,5");
    named(2, 2, "4x10");
    named(2, 3, "7x1,5");
    DataBaseUnitClose(cablelists::kCableCatalogueUnit);
  }
  // The summary tests' list over their catalogue, with only the two summaries switched on
  // in the given format.
  static void SummaryList(int32_t format) {
    SummaryCatalogueMake();
    const struct {
      const char* designation;
      int16_t entry;
      double length;
      const char* catalogue;
    } cables[] = {{"W1", 1, 10, ""}, {"W2", 1, 20, ""}, {"W3", 1, 0, ""}, {"W4", 3, 0, ""}, {"W5", 3, 4, "Gyarto"}};
    int serial = 0;
    for (const auto& c : cables) {
      cablelists::CableListRecord& r = Row("=E01", ++serial, c.designation);
      r.catalogueEntry = c.entry;
      r.length = c.length;
      std::strcpy(r.catalogue.Name, c.catalogue);
    }
    cablelists::CableListSettings& s = cablelists::CableListSet();
    s.ListFormat = format;
    s.ListCables = 0;
    s.SummaCables = s.CableEnds = 1;
  }
  static cablelists::CableListRecord& Row(const char* field, int serial, const char* designation) {
    cablelists::CableListRecord& r = *cablelists::CableListAppend();
    std::strcpy(r.fieldText, field);
    r.serial = static_cast<int16_t>(serial);
    std::strcpy(r.designation, designation);
    std::strcpy(r.unit, "m");
    return r;
  }
  static void Ends(cablelists::CableListRecord& r, const char* fieldA, const char* a, const char* fieldB, const char* b) {
    std::strcpy(r.endA.fieldText, fieldA);
    std::strcpy(r.endA.endText, a);
    std::strcpy(r.endB.fieldText, fieldB);
    std::strcpy(r.endB.endText, b);
  }
  static void Type(cablelists::CableListRecord& r, const char* type, const char* construction) {
    std::strcpy(r.type, type);
    std::strcpy(r.construction, construction);
  }
  // The list of the text list's golden file.
  static void GoldenList() {
    cablelists::CableListRecord& first = Row("=E01", 1, "W1");
    Ends(first, "=E01", "+H01-X1:1", "=E01", "+H01-Q1");
    first.signCode = 1;
    Type(first, "NYY-J 4x2,5", "4x2,5 mm2");
    first.length = 12.5;
    Row(cablelists::OtherMaterialMarker(), 0, "");
    Row(cablelists::ErrorRowMarker(), 9, "W9");
    cablelists::CableListRecord& used = Row("=E01", 2, "W2");
    Ends(used, "=E01", "+H01-X1:2", "=E01", "+H02-M1");
    Type(used, "JB-YY 7x1,5", "7x1,5 mm2");
    used.costCode = 2;
    used.length = 3;
    cablelists::CableListRecord& common = Row(cablelists::CommonCableMarker(), 7, "W7");
    Ends(common, "=E01", "+H01-X2:1", "=E03", "+H03-X1:4");
    common.signCode = 3;
    Type(common, "NYY-J 3x1,5", "3x1,5 mm2");
    common.length = 99;
    common.lengthFlags = 1;
    common.pathLength = 123.45;
  }
  // A golden text document as written today: its feet carry the day of the run.
  static std::string GoldenTextToday(const char* name = "text_list.Txt") {
    std::string golden = Slurp(std::string(TARVO_TEST_FIXTURES) + "/" + name);
    SYSTEMTIME fixed{};
    fixed.wYear = 2026;
    fixed.wMonth = 12;
    fixed.wDay = 31;
    SYSTEMTIME today{};
    GetLocalTime(&today);
    char was[64] = "", now[64] = "";
    DateString(was, fixed, 4);
    DateString(now, today, 4);
    for (size_t at = golden.find(was); at != std::string::npos; at = golden.find(was, at + 1))
      golden.replace(at, std::strlen(was), now);
    return golden;
  }
  std::string Log() const { return cp1250::ToUtf8(Slurp(Data("Minta.All/KabelListaNaplo.txt"))); }
  std::string Data(const char* name) const { return drive_.Linux(std::string("TarvoWin32/Data/") + name); }
  static int Shown(int kind, const char* name) {
    int n = 0;
    for (int at = AutomationLogFind(kind, name, 0); at >= 0; at = AutomationLogFind(kind, name, at + 1)) ++n;
    return n;
  }

  TempDrive drive_;
  HMODULE resources_ = nullptr;
  std::unique_ptr<ErrorLogCapture> log_;
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
};

// The text list under the list's name in the data folder, byte for byte, over the earlier
// document; a run without findings leaves no error count on the dialog.
TEST_F(CableListJobsTest, TheTextListReplacesTheEarlierDocumentUnderTheListsName) {
  GoldenList();
  cablelists::CableListSet().ListFormat = 0;
  std::ofstream(Data("Kabelok.Txt")) << "an earlier document, longer than nothing";
  EXPECT_EQ(cablelists::CableListProcessRun(nullptr), 0);
  EXPECT_EQ(Shown(AUTOMATION_DIALOG, "Feldolgozas"), 1);
  EXPECT_EQ(g_run.status.find("Hibák"), std::string::npos) << "no findings to show: " << g_run.status;
  EXPECT_EQ(Slurp(Data("Kabelok.Txt")), GoldenTextToday());
  EXPECT_FALSE(fs::exists(Data("Kabelok.Txt~")));
  EXPECT_FALSE(cablelists::CableListJobBusy());
}

// The dBASE table as another program reads it, replacing the earlier one.
TEST_F(CableListJobsTest, TheDbaseTableReplacesTheEarlierOneAndReadsBackWhole) {
  for (int i = 1; i <= 3; ++i) {
    cablelists::CableListRecord& r = Row("=E01", i, ("W" + std::to_string(i)).c_str());
    Ends(r, "=E01", "-X1", "=E02", "-Q1");
    r.endA.deviceValue1 = r.endB.deviceValue1 = -1;
    Type(r, "NYY-J", "3x1,5");
    r.length = 10.0 * i;
    r.catalogueEntry = 1;
  }
  cablelists::CableListSet().ListFormat = 1;
  std::ofstream(Data("Kabelok.Dbf")) << "not a table";
  EXPECT_EQ(cablelists::CableListProcessRun(nullptr), 0);
  const std::string read = RunCommand("/usr/bin/python3 " READ_CABLE_LISTS " dbf '" + Data("Kabelok.Dbf") + "' 2>&1");
  EXPECT_NE(read.find("count 3\n"), std::string::npos) << read;
  for (const char* row : {"1|W1|=E01|-X1|", "2|W2|=E01|-X1|", "3|W3|=E01|-X1|"})
    EXPECT_NE(read.find(row), std::string::npos) << row << "\n" << read;
}

// Cancel while the rows are being written: the earlier document stays as it was and no
// part of the new one is left; the run ends with the dialog closed.
TEST_F(CableListJobsTest, ARunCancelledMidwayLeavesTheEarlierDocumentAndNoPartOfTheNewOne) {
  for (int i = 0; i < 3000; ++i) {
    cablelists::CableListRecord& r = Row("=E01", i % 30000 + 1, "W");
    Ends(r, "=E01", "-X1", "=E01", "-Q1");
    Type(r, "NYY-J", "3x1,5");
  }
  cablelists::CableListSet().ListFormat = 0;
  std::ofstream(Data("Kabelok.Txt")) << "elozo";
  g_run.cancelAt = 50;
  cablelists::CableListProcessRun(nullptr);
  ASSERT_GE(g_run.countAtCancel, 50);
  EXPECT_LT(g_run.countAtCancel, g_run.total) << "cancelled before the end";
  EXPECT_EQ(g_run.total, 2 * 3000);
  EXPECT_EQ(g_run.status.find("Hibák"), std::string::npos) << g_run.status;
  EXPECT_EQ(Slurp(Data("Kabelok.Txt")), "elozo");
  EXPECT_NE(Log().find("756"), std::string::npos) << Log();
  EXPECT_FALSE(fs::exists(Data("Kabelok.Txt~")));
  EXPECT_FALSE(cablelists::CableListJobBusy());
}

// An Excel run: one sheet for each list it writes, the optical lists on sheets of their own.
TEST_F(CableListJobsTest, TheWorkbookHasOneSheetForEachListWritten) {
  for (int i = 1; i <= 3; ++i) {
    cablelists::CableListRecord& r = Row("=E01", i, ("W" + std::to_string(i)).c_str());
    Ends(r, "=E01", "-X1", "=E02", "-Q1");
    Type(r, "NYY-J", "3x1,5");
    r.opticalKind = static_cast<uint8_t>(i == 1 ? 0 : i == 2 ? 1 : 1 | 2);
  }
  cablelists::CableListSettings& s = cablelists::CableListSet();
  s.ListFormat = 3;
  s.OpticalSeparetly = s.OpticalPatchSeparetly = 1;
  s.OnlyOpticalCables = 0;
  // The patch list names its connectors from the materials catalogue: without it the run
  // stops at that list with the catalogue's error.
  fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Anyagok.Msf", drive_.Linux("TarvoWin32/Data/Anyagok.Msf"));
  EXPECT_EQ(cablelists::CableListProcessRun(nullptr), 0) << Log();
  const std::string read = RunCommand("/usr/bin/python3 " READ_CABLE_LISTS " xls '" + Data("Kabelok.Xls") + "' 2>&1");
  size_t sheets = 0;
  for (size_t at = read.find("sheet "); at != std::string::npos; at = read.find("sheet ", at + 1)) ++sheets;
  EXPECT_EQ(sheets, 3u) << read;
  EXPECT_FALSE(fs::exists(Data("Kabelok.Xls~")));
}

// An HTML run with every list switched off writes the page's head and foot only.
TEST_F(CableListJobsTest, AnHtmlPageWithoutListsHasItsHeadAndFootAtTheLeastWidth) {
  Row("=E01", 1, "W1");
  cablelists::CableListSettings& s = cablelists::CableListSet();
  s.ListFormat = 4;
  s.ListCables = 0;
  EXPECT_EQ(cablelists::CableListProcessRun(nullptr), 0);
  EXPECT_EQ(cablelists::CableListHtmlTableWidths().page, 600);
  const std::string page = Slurp(Data("Kabelok.Html"));
  EXPECT_NE(page.find("<html"), std::string::npos) << page;
  EXPECT_NE(page.find("</html>"), std::string::npos) << page;
  EXPECT_EQ(page.find("W1"), std::string::npos) << "no list: " << page;
}

// An empty list is refused before any job starts.
TEST_F(CableListJobsTest, AnEmptyListIsRefusedWithItsMessage) {
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(cablelists::CableListProcessRun(owner), 1);
  EXPECT_EQ(Shown(AUTOMATION_DIALOG, "Feldolgozas"), 0);
  EXPECT_EQ(Shown(AUTOMATION_MESSAGE_BOX, "üres"), 1);
  DestroyWindow(owner);
}

// The kinds of the cable list of an Excel or HTML run, by the three optical switches.
TEST(CableListOpticalRuns, FollowTheOpticalSwitches) {
  struct Case {
    int only, separately, patch;
    std::vector<int32_t> runs;
  } cases[] = {{0, 0, 0, {1}},    {0, 1, 0, {1, 2}}, {0, 0, 1, {1, 3}}, {0, 1, 1, {1, 2, 3}},
               {1, 1, 0, {2}},    {1, 1, 1, {2, 3}}, {1, 0, 1, {3}},    {1, 0, 0, {1}}};
  for (const Case& c : cases) {
    cablelists::CableListSettings s = cablelists::CableListSetDefaults();
    s.OnlyOpticalCables = c.only;
    s.OpticalSeparetly = c.separately;
    s.OpticalPatchSeparetly = c.patch;
    EXPECT_EQ(cablelists::CableListOpticalRuns(s), c.runs) << c.only << c.separately << c.patch;
  }
}

// The processing dialog on its real window: the format radios bring their controls in,
// the page length is clamped, and OK runs the job that writes the chosen document.
TEST_F(CableListJobsTest, TheProcessingDialogsControlsFollowTheFormatAndItsOkWritesTheDocument) {
  GoldenList();
  cablelists::CableListSet().ListFormat = 0;
  struct Seen {
    bool textOnHtml = true, htmlButtonOnHtml = false, placeOnDbase = true, opticalWithoutList = true;
    bool placeOnText = false;
  };
  static Seen seen;
  seen = Seen{};
  AutomationAnswerDialog("KabelListaFeldolgoz", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 32205);
    seen.textOnHtml = IsWindowEnabled(AutomationControl(dialog, 1851)) || IsWindowEnabled(AutomationControl(dialog, 1854));
    seen.htmlButtonOnHtml = IsWindowEnabled(AutomationControl(dialog, 32105));
    AutomationClick(dialog, 32202);
    seen.placeOnDbase = IsWindowEnabled(AutomationControl(dialog, 1901));
    AutomationClick(dialog, 32201);
    seen.placeOnText = IsWindowEnabled(AutomationControl(dialog, 1901));
    AutomationClick(dialog, 1903);
    seen.opticalWithoutList = IsWindowEnabled(AutomationControl(dialog, 32110));
    AutomationClick(dialog, 1903);
    AutomationSetText(dialog, 1851, "5");
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  const INT_PTR result = DialogBoxParamA(resources_, "KabelListaFeldolgoz", nullptr, cablelists::KabelListaFeldolgozDlgProc, 0);
  AutomationAnswerDialog("KabelListaFeldolgoz", nullptr, nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(seen.textOnHtml);
  EXPECT_TRUE(seen.htmlButtonOnHtml);
  EXPECT_FALSE(seen.placeOnDbase);
  EXPECT_TRUE(seen.placeOnText);
  EXPECT_FALSE(seen.opticalWithoutList);
  EXPECT_EQ(cablelists::CableListSet().PageRow, 10) << "5 lines are clamped to 10";
  EXPECT_EQ(cablelists::CableListSet().ListFormat, 0);
  EXPECT_EQ(Shown(AUTOMATION_DIALOG, "Feldolgozas"), 1);
  EXPECT_TRUE(fs::exists(Data("Kabelok.Txt")));
}

// The page length's step buttons are drawn by the dialog, repeat while held and are off
// at the limit they step towards.
TEST_F(CableListJobsTest, ThePageLengthStepsRepeatWhileHeldAndStopAtTheirLimits) {
  cablelists::CableListSet().ListFormat = 0;
  cablelists::CableListSet().PageRow = 60;
  static StepButtonHold up, down;
  static bool upAtMaximum = true, downAtMaximum = false, downAtMinimum = true, upAtMinimum = false;
  AutomationAnswerDialog("KabelListaFeldolgoz", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 32201);
    up = HoldStepButton(dialog, 1853, 1851);
    down = HoldStepButton(dialog, 1852, 1851);
    auto enabled = [dialog](int id) { return IsWindowEnabled(AutomationControl(dialog, id)) != FALSE; };
    SetFocus(AutomationControl(dialog, 1851));
    AutomationSetText(dialog, 1851, "255");
    SetFocus(AutomationControl(dialog, 1853));  // the edit is left: its number is read
    AutomationClick(dialog, 1853);
    upAtMaximum = enabled(1853);
    downAtMaximum = enabled(1852);
    SetFocus(AutomationControl(dialog, 1851));
    AutomationSetText(dialog, 1851, "11");
    SetFocus(AutomationControl(dialog, 1852));  // the edit is left: its number is read
    AutomationClick(dialog, 1852);
    downAtMinimum = enabled(1852);
    upAtMinimum = enabled(1853);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  DialogBoxParamA(resources_, "KabelListaFeldolgoz", nullptr, cablelists::KabelListaFeldolgozDlgProc, 0);
  AutomationAnswerDialog("KabelListaFeldolgoz", nullptr, nullptr);
  for (const StepButtonHold* held : {&up, &down}) {
    EXPECT_TRUE(held->ownerDrawn);
    EXPECT_TRUE(held->repeating);
    EXPECT_TRUE(held->stopped);
  }
  EXPECT_EQ(up.before, "60");
  EXPECT_EQ(up.after, "61");
  EXPECT_EQ(down.after, "60");
  EXPECT_FALSE(upAtMaximum) << "256 lines: no step up";
  EXPECT_TRUE(downAtMaximum);
  EXPECT_FALSE(downAtMinimum) << "10 lines: no step down";
  EXPECT_TRUE(upAtMinimum);
}

// The processing dialog's option buttons open their dialogs at the right of the button.
TEST_F(CableListJobsTest, TheOptionButtonsOpenTheirDialogsBesideThem) {
  struct Case {
    int radio, button;
    const char* name;
  } cases[] = {{32203, 32103, "SetCableListCVSBox"},  {32204, 32104, "SetCableListXLSBox"},
               {32205, 32105, "SetCableListHTMLBox"}, {32201, 32110, "SetOpticalCablesBox"},
               {32201, 1616, "SetCableListRecomendedBox"}};
  static const Case* current;
  static LONG buttonRight, dialogLeft;
  for (const Case& c : cases) {
    current = &c;
    buttonRight = dialogLeft = -1;
    AutomationAnswerDialog(c.name, [](HWND dialog, const char*, void*) {
      RECT r{};
      GetWindowRect(dialog, &r);
      dialogLeft = r.left;
      AutomationClick(dialog, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationAnswerDialog("KabelListaFeldolgoz", [](HWND dialog, const char*, void*) {
      AutomationClick(dialog, current->radio);
      RECT r{};
      GetWindowRect(AutomationControl(dialog, current->button), &r);
      buttonRight = r.right;
      AutomationClick(dialog, current->button);
      AutomationClick(dialog, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    DialogBoxParamA(resources_, "KabelListaFeldolgoz", nullptr, cablelists::KabelListaFeldolgozDlgProc, 0);
    AutomationAnswerDialog(c.name, nullptr, nullptr);
    EXPECT_EQ(Shown(AUTOMATION_DIALOG, c.name), 1) << c.name;
    EXPECT_GE(dialogLeft, buttonRight) << c.name;
  }
  AutomationAnswerDialog("KabelListaFeldolgoz", nullptr, nullptr);
}

// What the recommended settings dialog does to the processing dialog it was opened from.
struct RecommendedSeen {
  int mode = 0;
  std::string location;
  bool csvRadio = false;
  std::string stepAfterLeaving;
  int32_t stepOnOk = 0;
  int32_t formatAfterLoad = -1;
};
RecommendedSeen g_recommended;

int RecommendedAnswer(HWND dialog, const char*, void*) {
  RecommendedSeen& seen = g_recommended;
  switch (seen.mode) {
    case 0:  // the step alone: typed above its range, left, one step down
      AutomationSetText(dialog, 32101, "15");
      SetFocus(AutomationControl(dialog, 32101));
      SetFocus(AutomationControl(dialog, IDOK));
      {
        char text[32] = "";
        AutomationGetText(dialog, 32101, text, sizeof text);
        seen.stepAfterLeaving = text;
      }
      AutomationClick(dialog, 32301);
      seen.stepOnOk = cablelists::CableListSet().StepDelta;
      AutomationClick(dialog, IDOK);
      break;
    case 1: AutomationClick(dialog, 32112); AutomationClick(dialog, IDOK); break;
    case 2: AutomationClick(dialog, 32110); AutomationClick(dialog, IDCANCEL); break;
    case 3:
      AutomationClick(dialog, 32111);
      seen.formatAfterLoad = cablelists::CableListSet().ListFormat;
      AutomationClick(dialog, IDCANCEL);
      break;
    default: AutomationClick(dialog, 32111); AutomationClick(dialog, IDOK); break;
  }
  return AUTOMATION_DIALOG_DONE;
}

// Runs the recommended dialog from the processing dialog in the given mode and notes the
// output location and the CSV radio of the processing dialog afterwards.
void RecommendedFromProcessing(HWND processing, int mode) {
  g_recommended.mode = mode;
  AutomationSetText(processing, 32101, "x");
  AutomationClick(processing, 1616);
  char text[256] = "";
  AutomationGetText(processing, 32101, text, sizeof text);
  g_recommended.location = text;
  g_recommended.csvRadio = SendMessageA(AutomationControl(processing, 32203), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The processing dialog with the given actions, its recommended dialog answered by mode.
void ProcessingDialogRun(HMODULE resources, AutomationDialogHandler actions) {
  AutomationAnswerDialog("SetCableListRecomendedBox", RecommendedAnswer, nullptr);
  AutomationAnswerDialog("KabelListaFeldolgoz", actions, nullptr);
  DialogBoxParamA(resources, "KabelListaFeldolgoz", nullptr, cablelists::KabelListaFeldolgozDlgProc, 0);
  AutomationAnswerDialog("KabelListaFeldolgoz", nullptr, nullptr);
  AutomationAnswerDialog("SetCableListRecomendedBox", nullptr, nullptr);
}

TEST_F(CableListJobsTest, TheRecommendedDialogRefreshesTheProcessingDialogOnlyWhenMoreThanTheStepChanged) {
  cablelists::CableListSet().ListFormat = 3;
  cablelists::CableListSet().StepDelta = 5;
  static RecommendedSeen stepOnly, factory;
  ProcessingDialogRun(resources_, [](HWND dialog, const char*, void*) {
    RecommendedFromProcessing(dialog, 0);
    stepOnly = g_recommended;
    RecommendedFromProcessing(dialog, 1);
    factory = g_recommended;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_EQ(stepOnly.stepAfterLeaving, "10 .");
  EXPECT_EQ(stepOnly.stepOnOk, 9);
  EXPECT_EQ(stepOnly.location, "x") << "a new step alone leaves the processing dialog as it was";
  EXPECT_NE(factory.location, "x") << "the factory settings bring the format controls into line";
  const cablelists::CableListSettings& s = cablelists::CableListSet();
  EXPECT_EQ(std::memcmp(&s, &cablelists::CableListSetDefaults(), sizeof s), 0);
}

// The template takes every key; loading it and cancelling puts the settings back, loading
// it and OK keeps its values for the user's own file too.
TEST_F(CableListJobsTest, TheRecommendedTemplateIsWrittenWholeAndLoadingItThenCancellingPutsTheSettingsBack) {
  fs::create_directories(drive_.Linux("TarvoWin32/Template"));
  fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  cablelists::CableListSet().ListFormat = 2;
  cablelists::CableListSet().PageRow = 77;
  static RecommendedSeen cancelledLoad, keptLoad;
  static int32_t formatBeforeLoad = -1;
  ProcessingDialogRun(resources_, [](HWND dialog, const char*, void*) {
    RecommendedFromProcessing(dialog, 2);
    AutomationClick(dialog, 32205);
    formatBeforeLoad = cablelists::CableListSet().ListFormat;
    RecommendedFromProcessing(dialog, 3);
    cancelledLoad = g_recommended;
    RecommendedFromProcessing(dialog, 4);
    keptLoad = g_recommended;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });

  const char* file = "C:\\TarvoWin32\\Template\\CableList.User";
  EXPECT_EQ(GetPrivateProfileIntA("CableListSet", "PageRow", 0, file), 77);
  EXPECT_EQ(GetPrivateProfileIntA("CableListSet", "ListFormat", -1, file), 2);
  char value[16] = "";
  GetPrivateProfileStringA("CableListSet", "Csv.CableCommentColumn", "", value, sizeof value, file);
  EXPECT_STREQ(value, "1") << "a key at its default is in the template too";

  EXPECT_EQ(formatBeforeLoad, 4);
  EXPECT_EQ(cancelledLoad.formatAfterLoad, 2) << "loading shows the template's values";
  EXPECT_TRUE(keptLoad.csvRadio) << "the kept template brings its format into the processing dialog";
  EXPECT_EQ(cablelists::CableListSet().ListFormat, 2);
  // The user's file had no settings: the loaded values are what its next save writes.
  cablelists::WriteCableListSettings();
  EXPECT_EQ(GetPrivateProfileIntA("CableListSet", "ListFormat", -1, "C:\\TarvoWin32\\UserSettings\\User.ini"), 2);
  EXPECT_EQ(GetPrivateProfileIntA("CableListSet", "PageRow", -1, "C:\\TarvoWin32\\UserSettings\\User.ini"), 77);
}

// The two summaries of a text document against its golden bytes: one quantity row for
// the three cables of one construction (10 + 20 + 0 m), none for the cable without a
// length; ends rows of both types; none for the construction no cable uses. A cable of a
// catalogue that cannot be opened is logged and left out of both.
TEST_F(CableListJobsTest, TheTextSummariesCountTheCablesByTypeAndConstructionOfTheCatalogue) {
  SummaryList(0);
  EXPECT_EQ(cablelists::CableListProcessRun(nullptr), 1) << "the catalogue that cannot be opened is a finding";
  EXPECT_EQ(Slurp(Data("Kabelok.Txt")), GoldenTextToday("summaries.Txt"));
  const std::string log = Log();
  EXPECT_NE(log.find("[Gyarto]"), std::string::npos) << log;
  EXPECT_EQ(log.find("kimaradt"), std::string::npos) << "no summary step is left out: " << log;
}

// The same summaries as a workbook's two sheets and as the HTML page's two tables.
TEST_F(CableListJobsTest, TheWorkbookAndThePageCarryTheSameSummaryRows) {
  SummaryList(3);
  EXPECT_EQ(cablelists::CableListProcessRun(nullptr), 1);
  const std::string book = RunCommand("/usr/bin/python3 " READ_CABLE_LISTS " xls '" + Data("Kabelok.Xls") + "' 2>&1");
  size_t sheets = 0;
  for (size_t at = book.find("sheet "); at != std::string::npos; at = book.find("sheet ", at + 1)) ++sheets;
  EXPECT_EQ(sheets, 2u) << book;
  EXPECT_NE(book.find("sheet \"Kábelvégek darabszáma\""), std::string::npos) << "the sheets bear their titles\n" << book;
  for (const char* cell : {": 30.0 [m]", ": 6 darab", ": 2 darab", ": 7x1,5"})
    EXPECT_NE(book.find(cell), std::string::npos) << cell << "\n" << book;
  EXPECT_EQ(book.find("4x10"), std::string::npos) << "an unused construction has no row";

  cablelists::CableListMemoryFree();
  SummaryList(4);
  EXPECT_EQ(cablelists::CableListProcessRun(nullptr), 1);
  const std::string page =
      RunCommand("/usr/bin/python3 " READ_CABLE_LISTS " html '" + Data("Kabelok.Html") + "' 2>&1");
  for (const char* cell : {": 30.0 [m]", ": 6 darab", ": 2 darab", ": 7x1,5"})
    EXPECT_NE(page.find(cell), std::string::npos) << cell << "\n" << page;
  EXPECT_EQ(page.find("4x10"), std::string::npos);
}

// The list by mounting place of a text document against its golden bytes.
TEST_F(CableListJobsTest, TheTextListByMountingPlaceGroupsEachPlacesCablesByTarget) {
  const struct {
    const char* field;
    int serial;
    const char* designation;
    const char* a;
    const char* bField;
    const char* b;
    const char* type;
    const char* construction;
    double length;
  } rows[] = {{"=E01", 1, "W1", "+H01-X1", "=E01", "+H02-Q1", "NYY-J", "3x2,5", 12.5},
              {"=E01", 2, "W2", "+H01-X1", "=E01", "+H02-Q1", "JB-YY", "7x1,5", 3},
              {"=E01", 3, "W3", "+H01-X1", "=E02", "+H05-M1", "NYY-J", "4x10", 40},
              {"=E01", 4, "W4", "+H01-X1", "=E01", "+H01-X1", "NYY-J", "3x1,5", 2},
              {cablelists::OtherMaterialMarker(), 5, "M1", "+H01-X1", "=E01", "+H09-X9", "", "", 1}};
  for (const auto& row : rows) {
    cablelists::CableListRecord& r = Row(row.field, row.serial, row.designation);
    Ends(r, "=E01", row.a, row.bField, row.b);
    Type(r, row.type, row.construction);
    r.length = row.length;
  }
  cablelists::CableListRow(0).signCode = 1;
  cablelists::CableListRow(2).lengthFlags = 1;
  cablelists::CableListRow(2).pathLength = 41.5;
  cablelists::CableListSettings& s = cablelists::CableListSet();
  s.ListFormat = 0;
  s.ListCables = 0;
  s.PlaceCables = 1;
  EXPECT_EQ(cablelists::CableListProcessRun(nullptr), 0) << Log();
  EXPECT_EQ(Slurp(Data("Kabelok.Txt")), GoldenTextToday("place_list.Txt"));
  EXPECT_EQ(Worker().count, Worker().total) << "the two passes over the rows fill the progress bar";
  // With only the optical cables, a place of none of them is not there.
  s.OnlyOpticalCables = 1;
  cablelists::CableListRow(2).opticalKind = 1;
  EXPECT_EQ(cablelists::CableListProcessRun(nullptr), 0) << Log();
  const std::string optical = Slurp(Data("Kabelok.Txt"));
  EXPECT_NE(optical.find("  =E01+H01-X1\r\n"), std::string::npos);
  EXPECT_NE(optical.find("  =E02+H05-M1\r\n"), std::string::npos);
  EXPECT_EQ(optical.find("  =E01+H02-Q1\r\n"), std::string::npos) << optical;
  EXPECT_EQ(optical.find(" W1 "), std::string::npos) << optical;
}

// In HTML, five cables of one place to two targets (three and two): the place's cells
// span the five rows of its table, each target's cells its own rows.
TEST_F(CableListJobsTest, TheHtmlListByMountingPlaceSpansThePlaceAndEachTargetOverTheirRows) {
  for (int i = 1; i <= 5; ++i) {
    cablelists::CableListRecord& r = Row("=E01", i, ("W" + std::to_string(i)).c_str());
    Ends(r, "=E01", "+H01-X1", "=E01", i <= 3 ? "+H02-Q1" : "+H03-Q2");
    Type(r, "NYY-J", "3x2,5");
  }
  cablelists::CableListSettings& s = cablelists::CableListSet();
  s.ListFormat = 4;
  s.ListCables = 0;
  s.PlaceCables = 1;
  EXPECT_EQ(cablelists::CableListProcessRun(nullptr), 0) << Log();
  const std::string page = RunCommand("/usr/bin/python3 " READ_CABLE_LISTS " html '" + Data("Kabelok.Html") + "' 2>&1");
  auto count = [&](const std::string& what) {
    size_t n = 0;
    for (size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("td 5 - -: +H01-X1\n"), 1u) << page;
  // Each target spans its cables, then is a place of its own with them.
  EXPECT_EQ(count("td 3 - -: +H02-Q1\n"), 2u) << page;
  EXPECT_EQ(count("td 2 - -: +H03-Q2\n"), 2u) << page;
  EXPECT_EQ(count("td 3 - -: +H01-X1\n"), 1u) << page;
  EXPECT_EQ(count("td 2 - -: +H01-X1\n"), 1u) << page;
}

// An older project database counts as no project: whatever format is chosen, every
// format control is disabled and the place, summary and ends boxes unchecked, the
// settings kept.
TEST_F(CableListJobsTest, WithoutACurrentProjectDatabaseEveryFormatControlIsDisabled) {
  ell_->ProjectDataVersion = 38;
  cablelists::CableListSettings& s = cablelists::CableListSet();
  s.PlaceCables = s.SummaCables = s.CableEnds = s.ListCables = 1;
  static bool anyEnabled, anyChecked;
  anyEnabled = anyChecked = false;
  AutomationAnswerDialog("KabelListaFeldolgoz", [](HWND dialog, const char*, void*) {
    for (int radio = 32201; radio <= 32205; ++radio) {
      AutomationClick(dialog, radio);
      for (int id : {1851, 1854, 32102, 32103, 32104, 32105, 1901, 1905, 1907, 32110})
        anyEnabled = anyEnabled || IsWindowEnabled(AutomationControl(dialog, id));
      for (int id : {1901, 1905, 1907})
        anyChecked = anyChecked || SendMessageA(AutomationControl(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  DialogBoxParamA(resources_, "KabelListaFeldolgoz", nullptr, cablelists::KabelListaFeldolgozDlgProc, 0);
  AutomationAnswerDialog("KabelListaFeldolgoz", nullptr, nullptr);
  EXPECT_FALSE(anyEnabled);
  EXPECT_FALSE(anyChecked);
  EXPECT_EQ(s.PlaceCables + s.SummaCables + s.CableEnds, 3);
}

}  // namespace

// The station page list: the pages of every field with data collected with their titles,
// the rows a tree choice lists, and the jump that stores the chosen page in its field's
// state by plan kind and names the module of the kind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "stations/deviation_list.h"
#include "external_tools.h"
#include "projects/fields.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "frame/module_globals.h"
#include "project_drive.h"
#include "base/zadodozodod_project_records.h"
#include "segbase.h"
#include "plandata/field_groups.h"
#include "stations/station_page_list.h"
#include "stores/project_services.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "frame/module_shell.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class StationPageListTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    StationPages() = StationPageState{};
    differentBefore_ = ProjectServices().isDifferent;
    ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };
  }
  void TearDown() override {
    ProjectServices().isDifferent = differentBefore_;
    ProjectDriveTest::TearDown();
  }
  int32_t (*differentBefore_)(int32_t) = nullptr;
  // A field with data whose element holds `pages` pages of one kind and their titles.
  void FieldWithPages(int field, const char* ident, int element, int countSlot, int titleSegment,
                      const std::string& titles, int pages) {
    CurrentFieldSet(field);
    CurrentFieldHeader() = FieldHeaderRecord{};
    RecordTextSet(CurrentFieldHeader().designation, ident);
    CurrentFieldHeader().state = 2;
    ASSERT_EQ(FieldHeaderWrite(kProjectUnit), 0);
    RecordTextSet(ProjectFieldNames().designation[field - 1], ident);
    ProjectFieldTitles().flag[field - 1] = 2;
    ASSERT_EQ(FieldDataFileCreate(nullptr), 0);
    ASSERT_EQ(DataBaseSetSegmens(kFieldUnit, 0, element, 16), 0);
    int16_t counts[5] = {};
    counts[countSlot] = static_cast<int16_t>(pages);
    ASSERT_EQ(DataBaseSegmensWrite(kFieldUnit, 0, element, 2, counts, sizeof counts), 0);
    const int32_t length = static_cast<int32_t>(titles.size());
    ASSERT_EQ(DataBaseSegmensWrite(kFieldUnit, 0, element, titleSegment - 1, &length, 4), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kFieldUnit, 0, element, titleSegment, titles.data(), length), 0);
    ASSERT_EQ(DataBaseUnitClose(kFieldUnit), 0);
    FieldUnit().fieldOpen = 0;
  }
};

TEST_F(StationPageListTest, CollectsThePagesOfEveryFieldWithDataAndListsThemByTheTreesChoice) {
  FieldWithPages(2, "ME02", 5, 1, 6, "Betap\nMeres\n", 2);   // circuit diagrams (kind 2)
  FieldWithPages(4, "ME04", 8, 0, 4, "Kabelek\n", 1);        // a cable plan
  ProjectFieldTitles().flag[5] = 1;                          // defined without data
  CurrentFieldSet(2);

  StationPagesCollect();
  const StationPageState& s = StationPages();
  ASSERT_EQ(s.pages.size(), 3u);
  EXPECT_EQ(s.pages[0].field, 1);
  EXPECT_EQ(s.pages[0].kind, 2);
  EXPECT_EQ(s.pages[0].title, "Betap");
  EXPECT_EQ(s.pages[1].title, "Meres");
  EXPECT_EQ(+s.pages[1].page, 2);
  EXPECT_EQ(+s.pages[1].count, 2);
  EXPECT_EQ(s.pages[2].field, 3);
  EXPECT_EQ(s.pages[2].kind, kStationCablePlan);
  EXPECT_EQ(s.pages[2].title, "Kabelek");
  EXPECT_EQ(CurrentField(), 2);

  const struct {
    int field, kind, place;
    std::vector<int> rows;
  } kChoices[] = {
      {-1, -1, 0, {0, 1, 2}},          // the project
      {1, -1, 0, {0, 1}},              // a field
      {1, 12, 0, {0, 1}},              // its circuit diagrams
      {1, kStationCablePlan, 0, {}},   // a kind it has none of
      {3, kStationCablePlan, 0, {2}},
  };
  for (const auto& c : kChoices) EXPECT_EQ(StationPageRows(c.field, c.kind, c.place), c.rows) << c.field << " " << c.kind;
}

TEST_F(StationPageListTest, TheChosenPageIsStoredInItsFieldsStateByKindAndNamesItsModule) {
  FieldWithPages(2, "ME02", 5, 1, 6, "Betap\nMeres\n", 2);
  const struct {
    uint8_t kind, place;
    int16_t page;
    int command;
    size_t slot;   // offset of the page in the 55-byte field state
  } kCases[] = {
      {kStationPlanRegister, 255, 3, 32104, 32}, {2, 255, 2, 32106, 15},   {3, 255, 4, 32107, 23},
      {kStationLayout, 6, 5, 32108, 19},         {kStationFitting, 6, 7, 32109, 17},
      {kStationTechnical, 12, 1, 32111, 30},     {kStationMaterialList, 255, 9, 32113, 36},
  };
  for (const auto& c : kCases) {
    StationPage page;
    page.field = 1;
    page.kind = c.kind;
    page.place = c.place;
    page.page = c.page;
    EXPECT_EQ(StationPageJump(page), c.command) << +c.kind;
    // As the module that starts reads it back from the field's state file.
    ASSERT_EQ(ReadFieldDataHeader(nullptr, 2), 0);
    ProjectState().fieldStateLoaded = 0;
    FieldStateRecord state{};
    FieldStateLoad(state);
    DataBaseUnitClose(kFieldUnit);
    FieldUnit().fieldOpen = 0;
    int16_t stored = 0;
    std::memcpy(&stored, reinterpret_cast<const uint8_t*>(&state) + c.slot, 2);
    EXPECT_EQ(stored, c.page) << +c.kind;
    if (c.kind == 3) {
      EXPECT_EQ(+state.option, 3);
    }
    if (c.kind == kStationLayout || c.kind == kStationFitting) {
      EXPECT_EQ(+state.placeNumber, 7);
    }
    if (c.kind == kStationTechnical) {
      EXPECT_EQ(+state.subNumber, 12);
    }
  }
  EXPECT_EQ(CurrentField(), 2);

  // What cannot be opened: a field without data, a page out of range, a layout page of no place.
  StationPage none;
  none.field = 5;
  none.page = 1;
  EXPECT_EQ(StationPageJump(none), 0);
  StationPage page;
  page.field = 1;
  page.kind = 2;
  page.page = 513;
  EXPECT_EQ(StationPageJump(page), 0);
  page.page = 1;
  page.kind = kStationLayout;
  page.place = 255;
  EXPECT_EQ(StationPageJump(page), 0);
}

TEST_F(StationPageListTest, WithFieldGroupsThePagesComeGroupByGroupAndTheFieldsOfNoGroupLast) {
  FieldWithPages(2, "ME02", 5, 1, 6, "Betap\n", 1);
  FieldWithPages(4, "ME04", 8, 0, 4, "Kabelek\n", 1);
  FieldGroupRecord group{};
  group.position = 1;
  std::snprintf(group.name, sizeof group.name, "%s", "G1");
  FieldGroupSet(0, group);
  FieldGroupOfSet(3, 1);   // field 4 in group 1
  FieldSequenceSet(3, 1);
  CurrentFieldSet(2);

  StationPagesCollect();
  const StationPageState& s = StationPages();
  ASSERT_EQ(s.pages.size(), 2u);
  EXPECT_EQ(s.pages[0].field, 3);
  EXPECT_EQ(s.pages[0].group, 1);
  EXPECT_EQ(s.pages[1].field, 1);
  EXPECT_EQ(s.pages[1].group, 65);
}

TEST_F(StationPageListTest, TheListOpensOnTheCurrentFieldAndCollectsAnotherWhenItIsChosen) {
  FieldWithPages(2, "ME02", 5, 1, 6, "Betap\nMeres\n", 2);
  FieldWithPages(4, "ME04", 8, 0, 4, "Kabelek\n", 1);
  CurrentFieldSet(4);

  StationPagesCollect(0);
  StationPageState& s = StationPages();
  ASSERT_EQ(s.fields.size(), 2u);
  EXPECT_EQ(s.fields[0].first, 1);
  EXPECT_EQ(s.fields[1].first, 3);
  ASSERT_EQ(s.pages.size(), 1u);
  EXPECT_EQ(s.pages[0].title, "Kabelek");
  EXPECT_EQ(+s.fieldCollected[1], 0);
  EXPECT_EQ(+s.fieldCollected[3], 1);
  EXPECT_EQ(CurrentField(), 4);

  // Chosen twice, the field's pages are there once, and the list keeps the station's order.
  for (int pass = 0; pass < 2; ++pass) {
    FieldPagesCollect(1, 0);
    ASSERT_EQ(s.pages.size(), 3u) << pass;
    EXPECT_EQ(StationPageRows(-1, -1, 0), (std::vector<int>{1, 2, 0})) << pass;
  }
  EXPECT_EQ(+s.fieldCollected[1], 1);
}

// What the list paints from while the deviation list's worker runs, and what the list
// dialog shows after the run.
struct PaintedRecords {
  const StationPage* data = nullptr;
  size_t size = 0;
  std::string firstTitle;
  bool workerEnded = false;
  bool progressShown = false;
  bool logButton = false;
  bool logButtonBefore = true;
  std::string shownPath;
};

// Button 1681 opens the deviation lists' output dialog with the project manager's
// settings; its start button runs the list under the progress dialog, whose worker
// collects the whole station beside the records the list paints from, hands them over
// when the dialog has ended, and leaves the log that the dialog's log button opens.
TEST_F(StationPageListTest, TheDeviationListDialogCollectsBesideTheRecordsTheListPaintsAndEnablesItsLogButton) {
  FieldWithPages(2, "ME02", 5, 1, 6, "Betap\nMeres\n", 2);
  FieldWithPages(4, "ME04", 8, 0, 4, "Kabelek\n", 1);
  CurrentFieldSet(4);
  // The list as it opens on the current field, one of its rows chosen.
  StationPagesCollect(0);
  StationPageState& s = StationPages();
  ASSERT_EQ(s.pages.size(), 1u);
  s.target = 0;
  const StationPage* painted = s.pages.data();
  // The dialog of the module's resources; the list file and its log go into the data folder.
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/ZadodozododRc.dll",
                             drive_.Linux("TarvoWin32/Volmark/ZadodozododRc.dll"));
  std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary)
      << "[LetModDiffrentLists]\r\nPathSet=1\r\nPath=C:\\Data\\\r\nTypeSet=2\r\n";
  ErrorLogContextGet().deviationFolder = "C:\\Data\\";
  // The project's settings record, whose log words the run puts in force.
  std::vector<uint8_t> settingsRecord(sizeof(ProjectSettingsRecord), 0);
  uint8_t* const settingsBefore = ModuleGlobalsRecord().settings;
  ModuleGlobalsRecord().settings = settingsRecord.data();
  HMODULE resources = LoadLibraryA("C:\\TarvoWin32\\Volmark\\ZadodozododRc.dll");
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;

  static PaintedRecords seen;
  seen = PaintedRecords{};
  AutomationAnswerDialog(
      "ElteresListaBox",
      [](HWND dialog, const char*, void*) -> int {
        seen.progressShown = GetDlgItem(dialog, kProgressBarItem) != nullptr;
        // The worker enables "Kész" as it ends; the window thread goes on meanwhile.
        for (int i = 0; i < 10000 && !IsWindowEnabled(GetDlgItem(dialog, IDOK)); ++i) {
          MSG message;
          while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
          Sleep(1);
        }
        seen.workerEnded = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
        const StationPageState& records = StationPages();
        seen.data = records.pages.data();
        seen.size = records.pages.size();
        seen.firstTitle = records.pages.empty() ? "" : records.pages[0].title;
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  AutomationAnswerDialog(
      "ExternalListBox",
      [](HWND dialog, const char*, void*) -> int {
        seen.logButtonBefore = IsWindowEnabled(GetDlgItem(dialog, 1816)) != 0;
        AutomationClick(dialog, 32109);
        AutomationClick(dialog, 32115);
        seen.logButton = IsWindowEnabled(GetDlgItem(dialog, 1816)) != 0;
        char path[400] = "";
        AutomationGetText(dialog, 32113, path, sizeof path);
        seen.shownPath = path;
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  EXPECT_EQ(StationDeviationListOpen(nullptr), 1);
  AutomationAnswerDialog("ElteresListaBox", nullptr, nullptr);
  AutomationAnswerDialog("ExternalListBox", nullptr, nullptr);
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
  ErrorLogContextGet().deviationFolder = "";
  ModuleGlobalsRecord().settings = settingsBefore;

  ASSERT_TRUE(seen.workerEnded);
  EXPECT_TRUE(seen.progressShown);
  // The whole station was collected, but not into the records the list paints from.
  EXPECT_EQ(seen.data, painted);
  EXPECT_EQ(seen.size, 1u);
  EXPECT_EQ(seen.firstTitle, "Kabelek");
  EXPECT_EQ(seen.shownPath, "C:\\Data\\Uj.Txt");
  EXPECT_TRUE(std::filesystem::exists(Linux("Uj.Txt")));
  // No log before the first run; the run's log opens from the dialog after it.
  EXPECT_FALSE(seen.logButtonBefore);
  EXPECT_TRUE(seen.logButton);
  EXPECT_TRUE(std::filesystem::exists(Linux("Uj.All/EltérésHibaNapló.txt"))) << "the run's log";
  // The form chosen is kept in the project manager's section by OK.
  const std::string ini = FileBytes(drive_.Linux("TarvoWin32/UserSettings/User.ini"));
  EXPECT_NE(ini.find("TypeSet=0"), std::string::npos) << ini;
  // Once the dialog has ended they are the list's, the chosen row kept.
  ASSERT_EQ(s.pages.size(), 3u);
  EXPECT_EQ(s.pages[0].title, "Betap");
  EXPECT_EQ(s.collected, 1);
  EXPECT_EQ(s.target, 0);
}

TEST_F(StationPageListTest, TheCommunicationPageStartsItsOwnModuleOnlyWithTheHostsOption) {
  FieldWithPages(255, "KOZOS", 5, 1, 6, "Kozos\n", 1);
  StationPageState& s = StationPages();
  s.communicationPlan = 3;
  s.communicationPage = 2;
  auto host = std::make_unique<ApplDllVezMu>();
  ApplDllVezMu* const hostBefore = ModuleGlobalsRecord().host;
  ModuleGlobalsRecord().host = host.get();
  const struct {
    int16_t page;
    int32_t options;
    int command;
  } kCases[] = {{2, 0, 32111}, {2, 0x400, 32120}, {1, 0x400, 32111}};
  for (const auto& c : kCases) {
    host->SystemOptionBits = c.options;
    StationPage page;
    page.field = 254;
    page.kind = kStationTechnical;
    page.place = 3;
    page.page = c.page;
    EXPECT_EQ(StationCommunicationPage(page), c.page == 2);
    EXPECT_EQ(StationPageJump(page), c.command) << c.page << " " << c.options;
  }
  ModuleGlobalsRecord().host = hostBefore;
}

TEST(StationPageRow, ThePagesColourTellsItsDeviationOrItsChangeState) {
  const struct {
    bool deviation, shown;
    int32_t bits;
    COLORREF back;
  } kCases[] = {
      {true, true, 0, 0xB4B4FF},  {true, false, 0, GetSysColor(COLOR_WINDOW)}, {false, true, 4, 0xDCDCFF},
      {false, false, 8, 0xDCFFDC}, {false, false, 0x20, 0xA8FFFF},            {false, true, 0, GetSysColor(COLOR_WINDOW)},
  };
  for (const auto& c : kCases) {
    StationPage page;
    page.deviation = c.deviation ? 1 : 0;
    page.stateBits = c.bits;
    EXPECT_EQ(StationPageRowBackground(page, c.shown), c.back) << c.deviation << c.shown << c.bits;
  }
}

}  // namespace

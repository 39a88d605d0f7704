// The logical-node table's dialog "IEC_61850_Table" from the module's resource library
// over field 1 of the sample project: every control the table's settings need, the
// values edited through them written back to the user settings where they changed,
// Cancel giving back the settings as the dialog found them, and the command 14641
// reaching the dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "command_sequencer.h"
#include "frame/frontleaf_commands.h"
#include "rubber_bands.h"
#include "frame/user_settings.h"
#include "db_elem_group.h"
#include "logicalnodes/logical_node_table.h"
#include "stores/record_text.h"
#include "logicalnodes/table_kit.h"
#include "plans/page_memory.h"
#include "plans/plan_pages.h"
#include "platform_paths.h"
#include "win32_automation.h"
#include "win32_ini.h"
#include "connectiontables/connection_table.h"
#include "logicalnodes/function_wire_list.h"
#include "operatetable/operate_table.h"
#include "point_input.h"
#include "record_api.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kControls[] = {1,     2,     6,     2001,  2002,  2003,  2004,  2005,  2049,  2071,  2072,
                                 2082,  4001,  4002,  4003,  4004,  4005,  4006,  4007,  10409, 10501, 10502,
                                 10504, 12009, 12010, 12011, 12012, 12013, 12014, 12015, 12016, 12017, 12018,
                                 12019, 12020, 12021, 12022, 12024, 12025, 12026, 12027, 12028, 12029, 1673};

class LogicalNodeTableDialogTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(FRONTLEAF_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    SettingsFileSet("C:\\Data\\User.ini");
    SettingsForceWriteOff();
    logicalnodes::LogicalNodeTableState() = logicalnodes::LogicalNodeTableSettings{};
  }
  void TearDown() override {
    AutomationAnswerDialog(nullptr, nullptr, nullptr);
    PageMemoryFree();
    SettingsDefaultFile();
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    FieldPagesTest::TearDown();
  }
  std::string Key(const char* section, const char* key) {
    char text[128] = {};
    GetPrivateProfileStringA(section, key, "", text, sizeof text, "C:\\Data\\User.ini");
    return text;
  }
  // What the dialog's loop does before the user's first click: the shown dialog and its
  // preview are drawn (and the collection runs there).
  static void FirstDrawing(HWND dialog) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (IsDialogMessageA(dialog, &m)) continue;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  static int Edit(HWND dialog, const char*) {
    for (int32_t id : kControls) EXPECT_NE(GetDlgItem(dialog, id), nullptr) << id;
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, 12011)), FALSE);  // the column count is automatic
    AutomationClick(dialog, 12010);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, 12011)), TRUE);
    AutomationSetText(dialog, 12027, "20");
    AutomationClick(dialog, 2001);
    AutomationClick(dialog, 2005);
    AutomationClick(dialog, 1);
    return AUTOMATION_DIALOG_DONE;
  }
  // Page 1 with a line, page 2 with a table at (70, 80); page 1 shown.
  static void TableOnPageTwo() {
    DrawLine(10.0);
    ASSERT_EQ(PageNumberRegister(1), 1);
    AppendNewPage();
    ASSERT_EQ(+CurrentFieldState().pageNumber, 2);
    logicalnodes::LoadLogicalNodeTableSettings();
    logicalnodes::LogicalNodeTableLastRun().data = logicalnodes::LnodeTableData{};
    logicalnodes::BuildLogicalNodeTable();
    logicalnodes::PlaceLogicalNodeTable(0, 70, 80, 0, false);
    StepPage(0);
    ASSERT_EQ(+CurrentFieldState().pageNumber, 1);
  }
  // The one table of the page shown: its point and row height.
  static void ExpectOneTable(double x, double y, double rowSize) {
    const std::vector<int32_t> tables = logicalnodes::TableGroupsOfType(logicalnodes::kLogicalNodeTableType);
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_TRUE(DbElemReadAt(tables[0]));
    double frame[4] = {}, reference[3] = {};
    DbElemFrameGet(frame, reference);
    EXPECT_EQ(reference[0], x);
    EXPECT_EQ(reference[1], y);
    logicalnodes::LnodeTableAtribb stored{};
    ASSERT_EQ(JellOlvAdat_Nev(logicalnodes::kLogicalNodeTableSettingsItem, reinterpret_cast<uint8_t*>(&stored), sizeof stored),
              static_cast<int32_t>(sizeof stored));
    EXPECT_EQ(stored.rowSize, rowSize);
  }
  HINSTANCE resources_ = nullptr;
};

// OK writes the edited values and leaves the others unwritten; the next run starts from
// them; Cancel gives back what the dialog started with.
TEST_F(LogicalNodeTableDialogTest, TheDialogEditsTheSettingsAndWritesOnlyTheChangedOnes) {
  AutomationAnswerDialog(
      "IEC_61850_Table", [](HWND dialog, const char* name, void*) { return Edit(dialog, name); }, nullptr);
  EXPECT_EQ(DialogBoxParamA(resources_, "IEC_61850_Table", nullptr, logicalnodes::LogicalNodeTableDlgProc, 0), 0);
  const logicalnodes::LnodeTableAtribb& c = logicalnodes::LogicalNodeTableState().current;
  EXPECT_EQ(c.rowSize, 20.0);
  EXPECT_EQ(c.classColumn, 0);
  EXPECT_EQ(c.descriptionLines, 3);
  EXPECT_EQ(c.columnsAutomatic, 0);
  EXPECT_EQ(Key("lNodeTable", "Rowsize"), "20.000000");
  EXPECT_EQ(Key("lNodeTable", "LnodeFlag"), "0");
  EXPECT_EQ(Key("lNodeTable", "Numbers"), "3");
  EXPECT_EQ(Key("lNodeTable", "Hasabszam"), "0");
  EXPECT_EQ(Key("lNodeTable", "HeadSize"), "");

  AutomationAnswerDialog(
      "IEC_61850_Table",
      [](HWND dialog, const char*, void*) {
        AutomationSetText(dialog, 12024, "25");
        AutomationClick(dialog, 2);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  EXPECT_EQ(DialogBoxParamA(resources_, "IEC_61850_Table", nullptr, logicalnodes::LogicalNodeTableDlgProc, 0), 0);
  EXPECT_EQ(logicalnodes::LogicalNodeTableState().current.headSize, 10.0);
  EXPECT_EQ(logicalnodes::LogicalNodeTableState().current.rowSize, 20.0);
  EXPECT_EQ(Key("lNodeTable", "HeadSize"), "");
}

// The command of the module's dispatch opens the dialog; closed without placing it
// places nothing.
TEST_F(LogicalNodeTableDialogTest, TheCommandOpensTheDialog) {
  ASSERT_NE(CoverCommandOf(logicalnodes::kLogicalNodeTableCommand), nullptr);
  logicalnodes::LogicalNodeTableCommand();
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "IEC_61850_Table", 0), 0);
}

// A table on the page replaced where it stands (placement style 0): the dialog finds it,
// offers the replacement, and the page then holds one table, at the old point, with the
// settings edited and the rows collected anew.
TEST_F(LogicalNodeTableDialogTest, TheReplacementPutsTheNewTableWhereTheOldOneStood) {
  logicalnodes::LoadLogicalNodeTableSettings();
  logicalnodes::LogicalNodeTableRun& run = logicalnodes::LogicalNodeTableLastRun();
  run.data = logicalnodes::LnodeTableData{};
  run.data.count = 1;
  RecordTextSet(run.data.entries[0].ANSICode, "50");
  logicalnodes::BuildLogicalNodeTable();
  logicalnodes::PlaceLogicalNodeTable(0, 40, 60, 0, false);
  for (int i = 0; i < 2; ++i) {
    logicalnodes::BuildLogicalNodeTable();
    logicalnodes::PlaceLogicalNodeTable(0, 100 + i, 60, 0, false);  // older copies the field must lose
  }
  AutomationAnswerDialog(
      "IEC_61850_Table",
      [](HWND dialog, const char*, void*) {
        // The first drawing collects; the table found is offered for replacement.
        FirstDrawing(dialog);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, 4003)), TRUE);
        EXPECT_EQ(IsWindowVisible(GetDlgItem(dialog, 2049)), FALSE);
        AutomationClick(dialog, 4003);
        AutomationSetText(dialog, 12027, "22");
        AutomationClick(dialog, 6);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  logicalnodes::LogicalNodeTableCommand();
  EXPECT_EQ(logicalnodes::LogicalNodeTableState().placeStyle, 0);
  // One table is left, at the first one's point, with the edited row height and no rows
  // (the sample's page holds no device-function element).
  int tables = 0;
  DrawingDataAdress(1);
  for (int32_t address : logicalnodes::TableGroupsOfType(logicalnodes::kLogicalNodeTableType)) {
    ASSERT_TRUE(DbElemReadAt(address));
    ++tables;
    double frame[4] = {}, reference[3] = {};
    DbElemFrameGet(frame, reference);
    EXPECT_EQ(reference[0], 40);
    EXPECT_EQ(reference[1], 60);
    logicalnodes::LnodeTableAtribb stored{};
    ASSERT_EQ(JellOlvAdat_Nev(logicalnodes::kLogicalNodeTableSettingsItem, reinterpret_cast<uint8_t*>(&stored), sizeof stored),
              static_cast<int32_t>(sizeof stored));
    EXPECT_EQ(stored.rowSize, 22.0);
    int32_t count = -1;
    JellOlvAdat_Nev(logicalnodes::kLogicalNodeTableDataItem, reinterpret_cast<uint8_t*>(&count), sizeof count);
    EXPECT_EQ(count, 0);
  }
  EXPECT_EQ(tables, 1);
}

// A close without placing, before the dialog was ever drawn, walks no page: the table on
// page 2 stays unseen. A place run asks for the point with the graphic base's prompt for
// an insertion point while the table follows the cursor.
TEST_F(LogicalNodeTableDialogTest, OnlyThePlaceButtonWalksThePagesWhenTheDialogWasNotDrawn) {
  TableOnPageTwo();
  for (int button : {2, 1}) {
    AutomationAnswerDialog(
        "IEC_61850_Table",
        [](HWND dialog, const char*, void* b) {
          AutomationClick(dialog, *static_cast<int*>(b));
          return AUTOMATION_DIALOG_DONE;
        },
        &button);
    logicalnodes::LogicalNodeTableCommand();
    EXPECT_FALSE(logicalnodes::LogicalNodeTableLastRun().table.found) << button;
  }
  AutomationAnswerDialog(
      "IEC_61850_Table",
      [](HWND dialog, const char*, void*) {
        AutomationClick(dialog, 4002);
        AutomationClick(dialog, 6);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  logicalnodes::LogicalNodeTableCommand();
  EXPECT_TRUE(logicalnodes::LogicalNodeTableLastRun().table.found);
  const CommandProcess* process = ProcessParam(ProcessParamGet());
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(process->PromptIds[0], 27);
  EXPECT_EQ(process->ResourceInstances[0], nullptr);
  EXPECT_EQ(process->RubberBands[0], rubber_paste_draw);
  EXPECT_EQ(process->StepFunctions[1], logicalnodes::LogicalNodeTablePlaceStep);
  ProcessClear();
}

// A table on page 2 while page 1 is shown: the go-to button shows its page and goes
// there, the pages are held again around it, and the replacement puts the new table on
// page 2 without a word about a changed page.
TEST_F(LogicalNodeTableDialogTest, TheGoToButtonMovesToTheTablesPageForTheReplacement) {
  TableOnPageTwo();
  static int redraws, scrollBars;
  redraws = scrollBars = 0;
  ProjectServices().windowRedraw = [] { ++redraws; };
  ProjectServices().scrollBarsSet = [] { ++scrollBars; };
  AutomationAnswerDialog(
      "IEC_61850_Table",
      [](HWND dialog, const char*, void*) {
        FirstDrawing(dialog);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, 10504)), TRUE);
        AutomationClick(dialog, 10504);
        EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
        EXPECT_GE(redraws, 1) << "the page gone to is shown";
        EXPECT_GE(scrollBars, 1);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, 10504)), FALSE);
        AutomationClick(dialog, 4003);
        AutomationClick(dialog, 6);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  logicalnodes::LogicalNodeTableCommand();
  // (The fixture's new page has no embedded-objects file, which its loads report.)
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Page was changed", 0), -1);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
  ExpectOneTable(70, 80, 14);
}

// The same table replaced while page 1 stays shown: page 2 is written with the new table
// in the old one's place, page 1 gets none.
TEST_F(LogicalNodeTableDialogTest, ATableOnAnotherPageIsReplacedThereWithoutChangingThePageShown) {
  TableOnPageTwo();
  AutomationAnswerDialog(
      "IEC_61850_Table",
      [](HWND dialog, const char*, void*) {
        FirstDrawing(dialog);
        AutomationClick(dialog, 4003);
        AutomationSetText(dialog, 12027, "18");
        AutomationClick(dialog, 6);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  logicalnodes::LogicalNodeTableCommand();
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1);
  EXPECT_TRUE(logicalnodes::TableGroupsOfType(logicalnodes::kLogicalNodeTableType).empty());
  GoToPage(2);
  ExpectOneTable(70, 80, 18);
}

// A table on the page shown that keeps its own settings: the dialog shows it as found
// from its first drawing on, with the table's own settings to edit, and OK keeps what
// the user changed there.
TEST_F(LogicalNodeTableDialogTest, TheTableOnThePageShowsAtOnceAndOKKeepsTheEdit) {
  logicalnodes::LoadLogicalNodeTableSettings();
  logicalnodes::LnodeTableAtribb& c = logicalnodes::LogicalNodeTableState().current;
  c.individual = 1;
  c.rowSize = 12;
  logicalnodes::LogicalNodeTableLastRun().data = logicalnodes::LnodeTableData{};
  logicalnodes::BuildLogicalNodeTable();
  logicalnodes::PlaceLogicalNodeTable(0, 40, 60, 0, false);
  PageMemoryFree();
  logicalnodes::LogicalNodeTableState() = logicalnodes::LogicalNodeTableSettings{};
  logicalnodes::LoadLogicalNodeTableSettings();
  ASSERT_EQ(logicalnodes::LogicalNodeTableState().current.rowSize, 14.0) << "the common settings differ from the table's";
  AutomationAnswerDialog(
      "IEC_61850_Table",
      [](HWND dialog, const char*, void*) {
        FirstDrawing(dialog);
        EXPECT_NE(logicalnodes::LogicalNodeTableStatusText(), 1538) << "the table on the page is found";
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, 4003)), TRUE);
        char shown[32] = {};
        AutomationGetText(dialog, 12027, shown, sizeof shown);
        EXPECT_EQ(std::string(shown), " 12.00mm") << "the table's own row height";
        AutomationSetText(dialog, 12027, "24");
        AutomationClick(dialog, 1);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  logicalnodes::LogicalNodeTableCommand();
  EXPECT_EQ(logicalnodes::LogicalNodeTableState().current.rowSize, 24.0) << "OK keeps the edit";
  EXPECT_EQ(logicalnodes::LogicalNodeTableState().current.individual, 1);
  // Never moved nor sized by the user, the dialog's place stays unset.
  for (const char* key : {"Point.X", "Point.Y", "Size.X", "Size.Y"})
    EXPECT_EQ(Key("lNodeTable", key), "") << key;
}

}  // namespace

namespace {

// The operation-connection table through command 14642 on the sample's page: the kinds
// of the field's function wire list drawn on the page give its rows in slot order (not in
// the list's display order); a free slot and a slot beyond the list give none; the table
// is placed by pointing as one element "OperateTable" of graphic type 630010 with its
// settings and rows, and a station-bus table type would not be found by it.
TEST_F(LogicalNodeTableDialogTest, TheOperationTableListsTheDrawnKindsInSlotOrder) {
  connectiontables::ConnectionTableKindSet(OperateTableKind());
  connectiontables::ConnectionTableSettingsForget();
  logicalnodes::FunctionWireList& list = logicalnodes::FunctionWires().list;
  list = logicalnodes::FunctionWireList{};
  list.slotCount = 4;
  const struct {
    uint8_t position;
    const char* name;
  } slots[4] = {{2, "Kioldas"}, {0, "Szabad"}, {1, "Reteszeles"}, {3, "Nem rajzolt"}};
  for (int i = 0; i < 4; ++i) {
    list.slots[i].position = slots[i].position;
    RecordTextSet(list.slots[i].name, slots[i].name);
    list.slots[i].line = LineAttrib{0, static_cast<uint8_t>(i + 1), 2};
  }
  DrawingDataAdress(1);
  const int32_t kept = SetWriteGrafikType(0);
  for (int32_t type : {16002, 16000, 16001, 16009}) {
    SetWriteGrafikType(type);
    const double points[4] = {20, 20.0 + (type - 16000) * 5, 80, 20.0 + (type - 16000) * 5};
    const LineAttrib line{0, 1, 1};
    SetLine(&line, 2, points);
    record_write(REC_POLYLINE);
  }
  SetWriteGrafikType(kept);
  ASSERT_EQ(PageNumberRegister(1), 1);
  AutomationAnswerDialog(
      "IEC_61850_Wire_Table",
      [](HWND dialog, const char*, void*) {
        FirstDrawing(dialog);
        AutomationClick(dialog, 4002);
        AutomationClick(dialog, 6);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  ASSERT_NE(CoverCommandOf(14642), nullptr);
  connectiontables::ConnectionTableCommand();
  ASSERT_EQ(IsPointInputFlag(), 1) << "the table waits for its point";
  PointInputState* input = PointInputStateRecord();
  input->ComputedPoint[0] = 200;
  input->ComputedPoint[1] = 150;
  input->ComputedPending = 1;
  input->PointResult = POINT_RESULT_POINT;
  PointInputFinish();
  DrawingDataAdress(1);
  const std::vector<int32_t> tables = logicalnodes::TableGroupsOfType(630010);
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_TRUE(DbElemReadAt(tables[0]));
  char name[51] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  EXPECT_STREQ(name, "OperateTable");
  uint8_t data[4 + 3 * 76] = {};
  ASSERT_EQ(JellOlvAdat_Nev("OperateTableData", data, sizeof data), 4 + 2 * 76);
  int32_t count = 0;
  std::memcpy(&count, data, 4);
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(reinterpret_cast<const char*>(data + 4), "Kioldas");
  EXPECT_STREQ(reinterpret_cast<const char*>(data + 4 + 76), "Reteszeles");
  EXPECT_EQ(JellLength("OperateTableAtribb"), 296);
  EXPECT_TRUE(logicalnodes::TableGroupsOfType(630020).empty());
}

}  // namespace

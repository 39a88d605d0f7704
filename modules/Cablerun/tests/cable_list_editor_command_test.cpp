// The cable list editor through the module's command 13852 on a small list in the data
// folder: a change typed into a detail control goes into the row at once, a new length
// reaches the rows between the same two ends, OK writes the list file and Cancel leaves
// it as it was; the row operations on a selection of the real list.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_list_editor.h"
#include "cablerun_frame.h"
#include "cell_editor_typist.h"
#include "cablerun_commands.h"
#include "drawing_fixture.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "plandata/technical_plan_database.h"
#include "stores/field_database.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(char* slot, size_t size, const char* text) {
  std::memset(slot, 0, size);
  std::snprintf(slot, size, "%s", text);
}

struct Row {
  const char* designation;
  const char* a;
  const char* b;
  bool pathLength;
};

class CableListEditorCommandTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    AutomationReset();
    std::memset(&ell_, 0, sizeof ell_);
    ell_.ProjectDataVersion = 39;
    ell_.KeepRunning = 1;
    ModuleGlobalsRecord().ell = &ell_;
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Lista");
    std::strcpy(FieldProject().dataDirectory, "C:\\Data\\");
    CableListsStart();
    fs::create_directories(drive_.Linux("Data"));
  }
  void TearDown() override {
    AutomationReset();
    cablelists::CableListMemoryFree();
    cablelists::CableListState() = cablelists::CableListStateRecord{};
    std::snprintf(cablelists::CableListDataFolder(), 261, "%s", "TarvoWin32\\Data\\");
    ModuleGlobalsRecord().ell = nullptr;
    DrawingTest::TearDown();
  }
  // The rows as the list in memory, all of field =F1, 10 m each.
  static void Make(const std::vector<Row>& rows) {
    cablelists::CableListMemoryFree();
    cablelists::CableListHeaderReset(false);
    int16_t serial = 1;
    for (const Row& row : rows) {
      ASSERT_EQ(cablelists::CableListEnsureCapacity(), 0);
      cablelists::CableListRecord* r = cablelists::CableListAppend();
      r->origin = 1;
      r->serial = serial++;
      r->signCode = 1;
      Put(r->fieldText, sizeof r->fieldText, "=F1");
      Put(r->designation, sizeof r->designation, row.designation);
      Put(r->endA.fieldText, sizeof r->endA.fieldText, "=F1");
      Put(r->endA.endText, sizeof r->endA.endText, row.a);
      Put(r->endB.fieldText, sizeof r->endB.fieldText, "=F1");
      Put(r->endB.endText, sizeof r->endB.endText, row.b);
      Put(r->unit, sizeof r->unit, "m");
      r->length = 10;
      if (row.pathLength) r->lengthFlags = 1, r->pathLength = 30;
    }
    cablelists::CableList().changed = 1;
  }
  std::string ListFile() { return drive_.Linux("Data/Kabelok.Kab"); }
  void Store(const std::vector<Row>& rows) {
    Make(rows);
    ASSERT_EQ(cablelists::WriteKabFile("C:\\Data\\Kabelok.Kab"), 1);
    cablelists::CableListMemoryFree();
    kab_ = FileText(ListFile());
  }
  // The list as it is in memory, written where the editor's file is not.
  std::string Written() {
    cablelists::CableList().changed = 1;
    EXPECT_EQ(cablelists::WriteKabFile("C:\\Data\\Expected.Kab"), 1);
    return FileText(drive_.Linux("Data/Expected.Kab"));
  }
  void Run(int (*act)(HWND, const char*, void*)) {
    AutomationAnswerDialog("KabelListDialogBox", act, this);
    const ModuleCommand* command = CableCommandOf(13852);
    ASSERT_NE(command, nullptr);
    command->feature(nullptr, 13852, 0);
    EXPECT_GE(AutomationLogFind(0, "KabelListDialogBox", 0), 0);
  }

 public:
  Ell ell_;
  std::string kab_;
  std::string lengthShown_;
  double lengthAtOnce_ = 0;
  int32_t flagsAtOnce_ = -1, currentAfter_ = -1, countAfter_ = -1;
  std::vector<std::string> designations_;
  std::vector<int> enabled_;
  std::vector<double> amounts_;
};

void Select(HWND dialog, const std::vector<int>& rows) {
  HWND list = GetDlgItem(dialog, cablelists::cable_editor::kList);
  LVITEMA none{};
  none.stateMask = LVIS_SELECTED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  for (int row : rows) {
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED;
    item.state = LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
}

// The rows the dialog's list shows selected.
std::vector<int> SelectedRows(HWND dialog) {
  HWND list = GetDlgItem(dialog, cablelists::cable_editor::kList);
  std::vector<int> out;
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED) & LVIS_SELECTED) out.push_back(i);
  return out;
}

std::vector<std::string> Designations() {
  std::vector<std::string> out;
  for (int32_t i = 0; i < cablelists::CableListCount(); ++i) out.emplace_back(cablelists::CableListRow(i).designation);
  return out;
}

TEST_F(CableListEditorCommandTest, ChangesGoIntoTheRowAtOnceAndOkWritesThemIntoTheListFile) {
  Store({{"W1", "+A1", "+B2", false}, {"W2", "+B2", "+A1", false}, {"W3", "+A1", "+B2", true},
         {"W4", "+A1", "+C3", false}});
  Run([](HWND dialog, const char*, void* context) {
    auto* t = static_cast<CableListEditorCommandTest*>(context);
    AutomationSetText(dialog, cablelists::cable_editor::kLength, "12.5");
    t->lengthAtOnce_ = cablelists::CableListRow(0).length;
    t->flagsAtOnce_ = cablelists::CableListRow(0).lengthFlags;
    AutomationSetText(dialog, cablelists::cable_editor::kDesignation, "W1X");
    AutomationSelect(dialog, cablelists::cable_editor::kList, 3);
    AutomationSelect(dialog, cablelists::cable_editor::kList, 0);
    char shown[32] = "";
    AutomationGetText(dialog, cablelists::cable_editor::kLength, shown, sizeof shown);
    t->lengthShown_ = shown;
    // The field of an ordinary cable: its two ends follow at the next row change.
    AutomationSelect(dialog, cablelists::cable_editor::kList, 3);
    AutomationSetText(dialog, cablelists::cable_editor::kFieldText, "=F2");
    // The serial spin stops at 1.
    AutomationSelect(dialog, cablelists::cable_editor::kList, 0);
    AutomationClick(dialog, cablelists::cable_editor::kSerialDown);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_DOUBLE_EQ(lengthAtOnce_, 12.5);
  EXPECT_EQ(flagsAtOnce_, 0);
  EXPECT_EQ(lengthShown_, "12.50m");

  Make({{"W1X", "+A1", "+B2", false}, {"W2", "+B2", "+A1", false}, {"W3", "+A1", "+B2", true},
        {"W4", "+A1", "+C3", false}});
  cablelists::CableListRow(0).length = cablelists::CableListRow(1).length = 12.5;
  for (char* field : {cablelists::CableListRow(3).fieldText, cablelists::CableListRow(3).endA.fieldText, cablelists::CableListRow(3).endB.fieldText})
    Put(field, 18, "=F2");
  const std::string expected = Written();
  EXPECT_EQ(FileText(ListFile()), expected);
  EXPECT_NE(FileText(ListFile()), kab_);
}

TEST_F(CableListEditorCommandTest, CancelLeavesTheListFileAndTheStateFileAsTheyWere) {
  Store({{"W1", "+A1", "+B2", false}, {"W2", "+A1", "+C3", false}});
  Run([](HWND dialog, const char*, void*) {
    AutomationSetText(dialog, cablelists::cable_editor::kLength, "99");
    AutomationSetText(dialog, cablelists::cable_editor::kDesignation, "X");
    AutomationSelect(dialog, cablelists::cable_editor::kList, 1);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_EQ(FileText(ListFile()), kab_);
  EXPECT_FALSE(fs::exists(drive_.Linux("Data/Cableroll.Sta")));
  EXPECT_EQ(cablelists::CableListCount(), 0);
}

TEST_F(CableListEditorCommandTest, AnOlderProjectDatabaseLetsTheListBeBrowsedOnly) {
  Store({{"W1", "+A1", "+B2", false}});
  ell_.ProjectDataVersion = 38;
  Run([](HWND dialog, const char*, void* context) {
    auto* t = static_cast<CableListEditorCommandTest*>(context);
    using namespace cablelists::cable_editor;
    for (int id : std::initializer_list<int>{kLength, kSerial, kDesignation, kEndA, kEndB, kFieldText, kSignCombo, kCostCombo, kNameCombo,
                   kCopyToEnd, kNewCable, kNewMaterial, kDelete, IDOK})
      if (IsWindowEnabled(GetDlgItem(dialog, id))) t->enabled_.push_back(id);
    if (!IsWindowEnabled(GetDlgItem(dialog, kList))) t->enabled_.push_back(-kList);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_TRUE(enabled_.empty()) << enabled_.front();
}

// Row operations on a selection of the real list: what stands where afterwards, which
// row is current and which rows are selected.
TEST_F(CableListEditorCommandTest, RowOperationsOnTheSelectionLeaveTheRowsInTheirOrder) {
  const std::vector<Row> rows = {{"W0", "+A", "+B", false}, {"W1", "+A", "+B", false}, {"W2", "+A", "+B", false},
                                 {"W3", "+A", "+B", false}, {"W4", "+A", "+B", false}, {"W5", "+A", "+B", false},
                                 {"W6", "+A", "+B", false}, {"W7", "+A", "+B", false}};
  const struct Case {
    const char* name;
    int current;
    std::vector<int> selected;
    void (*operation)(HWND);
    int currentAfter;
    std::vector<std::string> order;
    std::vector<int> selectedAfter;
  } cases[] = {
      {"delete rows 2 and 4 with row 6 current", 6, {2, 4},
       [](HWND d) { cablelists::CableRowsDelete(d, 0); }, 4, {"W0", "W1", "W3", "W5", "W6", "W7"}, {4}},
      {"copy rows 0, 1, 2 in front of row 5", 5, {0, 1, 2},
       [](HWND d) { cablelists::CableRowsCopy(d, 0); }, 5,
       {"W0", "W1", "W2", "W3", "W4", "W0*", "W1*", "W2*", "W5", "W6", "W7"}, {5, 6, 7}},
      {"copy rows 0, 1, 2 to the end with row 1 current", 1, {0, 1, 2},
       [](HWND d) { cablelists::CableRowsCopy(d, 1); }, 9,
       {"W0", "W1", "W2", "W3", "W4", "W5", "W6", "W7", "W0*", "W1*", "W2*"}, {8, 9, 10}},
      {"move rows 1 and 2 to a drop on row 5", 1, {1, 2},
       [](HWND d) { cablelists::CableRowsMove(d, 5); }, 4, {"W0", "W3", "W4", "W5", "W1", "W2", "W6", "W7"}, {4, 5}},
  };
  for (const Case& c : cases) {
    Store(rows);
    static const Case* current;
    current = &c;
    Run([](HWND dialog, const char*, void* context) {
      auto* t = static_cast<CableListEditorCommandTest*>(context);
      AutomationSelect(dialog, cablelists::cable_editor::kList, current->current);
      Select(dialog, current->selected);
      current->operation(dialog);
      t->currentAfter_ = cablelists::CableList().currentRow;
      t->designations_ = Designations();
      t->enabled_ = SelectedRows(dialog);
      return AUTOMATION_DIALOG_DONE;
    });
    EXPECT_EQ(currentAfter_, c.currentAfter) << c.name;
    EXPECT_EQ(designations_, c.order) << c.name;
    EXPECT_EQ(enabled_, c.selectedAfter) << c.name;
    EXPECT_EQ(FileText(ListFile()), kab_) << c.name;  // left with Cancel
  }
}

TEST_F(CableListEditorCommandTest, OpeningTheCurrentListAgainReloadsItFromItsFileWithoutAQuestion) {
  Store({{"W1", "+A1", "+B2", false}});
  Run([](HWND dialog, const char*, void* context) {
    auto* t = static_cast<CableListEditorCommandTest*>(context);
    AutomationSetText(dialog, cablelists::cable_editor::kDesignation, "CHANGED");
    AutomationAnswerDialog("KabelFileOpen", [](HWND open, const char*, void*) {
      AutomationSetText(open, 1846, "Kabelok");
      AutomationClick(open, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationClick(dialog, cablelists::cable_editor::kOpenOther);
    t->designations_ = Designations();
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_EQ(designations_, std::vector<std::string>{"W1"});
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
}

// The pages this module shows are technical plans: the cable list command leaves the
// cable plans current, and the module takes its technical plan page back after it.
TEST_F(CableListEditorCommandTest, TheTechnicalPlanPageShownIsCurrentAgainAfterTheEditor) {
  Store({{"W0", "+A", "+B", false}});
  FieldStateRecord& state = CurrentFieldState();
  state.pageKind = kTechnicalPlanKind;
  state.pageNumber = 2;
  Run([](HWND dialog, const char*, void*) {
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_EQ(state.pageKind, kTechnicalPlanKind);
  EXPECT_EQ(state.kept2[0], 2);
  EXPECT_GE(state.pageNumber, 1);
  state = FieldStateRecord{};
}

// The reorder dialog starts with the editor's selection and carries the current row
// along as other rows become current; OK keeps the order and hands its selection back,
// Cancel puts the old order back.
TEST_F(CableListEditorCommandTest, TheReorderDialogCarriesTheCurrentRowAndCancelRestoresTheOrder) {
  const std::vector<Row> rows = {{"W0", "+A", "+B", false}, {"W1", "+A", "+B", false}, {"W2", "+A", "+B", false},
                                 {"W3", "+A", "+B", false}, {"W4", "+A", "+B", false}};
  for (int finish : {IDOK, IDCANCEL}) {
    Store(rows);
    static int ending;
    ending = finish;
    static std::vector<int> opened;
    Run([](HWND dialog, const char*, void* context) {
      auto* t = static_cast<CableListEditorCommandTest*>(context);
      Select(dialog, {0, 2});
      AutomationAnswerDialog("KabelListaRendez", [](HWND reorder, const char*, void*) {
        opened = SelectedRows(reorder);
        for (int row : {1, 2, 3}) AutomationSelect(reorder, cablelists::cable_editor::kList, row);
        Select(reorder, {2, 3});
        AutomationClick(reorder, ending);
        return AUTOMATION_DIALOG_DONE;
      }, nullptr);
      AutomationClick(dialog, cablelists::cable_editor::kReorder);
      t->designations_ = Designations();
      t->currentAfter_ = cablelists::CableList().currentRow;
      t->enabled_ = SelectedRows(dialog);
      return AUTOMATION_DIALOG_DONE;
    });
    EXPECT_EQ(opened, (std::vector<int>{0, 2}));
    if (finish == IDOK) {
      EXPECT_EQ(designations_, (std::vector<std::string>{"W1", "W2", "W3", "W0", "W4"}));
      EXPECT_EQ(currentAfter_, 3);
      EXPECT_EQ(enabled_, (std::vector<int>{2, 3}));
    } else {
      EXPECT_EQ(designations_, (std::vector<std::string>{"W0", "W1", "W2", "W3", "W4"}));
      EXPECT_EQ(currentAfter_, 0);
    }
  }
}

// A double click on a cell (numbered from 1) of the current row, the mouse over it.
void CellDoubleClick(HWND dialog, int column) {
  ListCellDoubleClick(dialog, cablelists::cable_editor::kList, cablelists::CableList().currentRow, column - 1);
}

// Enter, Down and Up end an in-place editor and carry it one row on, as the list moves
// with the key: what is typed or chosen goes into the row the editor stands on.
TEST_F(CableListEditorCommandTest, TheInPlaceEditorsMoveOneRowWithTheKeyThatEndsThem) {
  const struct Case {
    const char* name;
    int column;
    std::vector<CellEditorTypist::Step> steps;
    std::vector<int> openedOn;
    std::vector<std::string> designations;
    std::vector<int> costCodes;
  } cases[] = {
      {"designation: Enter, Down, Escape", 4, {{"a", -1, VK_RETURN}, {"b", -1, VK_DOWN}, {"c", -1, VK_ESCAPE}},
       {0, 1, 2}, {"W0a", "W1b", "W2", "W3"}, {0, 1, 2, 3}},
      {"designation: Down, Up, Escape", 4, {{"a", -1, VK_DOWN}, {"b", -1, VK_UP}, {"", -1, VK_ESCAPE}},
       {0, 1, 0}, {"W0a", "W1b", "W2", "W3"}, {0, 1, 2, 3}},
      {"cost code: Down, Enter with entry 4, Escape", 12, {{"", -1, VK_DOWN}, {"", 4, VK_RETURN}, {"", -1, VK_ESCAPE}},
       {0, 1, 2}, {"W0", "W1", "W2", "W3"}, {0, 4, 2, 3}},
      {"sign code: Down, Down, Escape", 7, {{"", -1, VK_DOWN}, {"", -1, VK_DOWN}, {"", -1, VK_ESCAPE}},
       {0, 1, 2}, {"W0", "W1", "W2", "W3"}, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    Make({{"W0", "+A", "+B", false}, {"W1", "+A", "+C", false}, {"W2", "+A", "+D", false},
          {"W3", "+A", "+E", false}});
    for (int i = 0; i < 4; ++i) cablelists::CableListRow(i).costCode = static_cast<uint8_t>(i);
    ASSERT_EQ(cablelists::WriteKabFile("C:\\Data\\Kabelok.Kab"), 1);
    cablelists::CableListMemoryFree();
    CellEditorTypist typist;
    typist.steps = c.steps;
    typist.row = [] { return cablelists::CableList().currentRow; };
    static const Case* current;
    current = &c;
    static CellEditorTypist* running;
    running = &typist;
    Run([](HWND dialog, const char*, void* context) {
      auto* t = static_cast<CableListEditorCommandTest*>(context);
      CellEditorTypistRun(dialog, *running, [&] { CellDoubleClick(dialog, current->column); });
      t->designations_ = Designations();
      t->enabled_.clear();
      for (int32_t i = 0; i < cablelists::CableListCount(); ++i) t->enabled_.push_back(cablelists::CableListRow(i).costCode);
      return AUTOMATION_DIALOG_DONE;
    });
    EXPECT_EQ(typist.openedOn, c.openedOn) << c.name;
    EXPECT_EQ(designations_, c.designations) << c.name;
    EXPECT_EQ(enabled_, c.costCodes) << c.name;
  }
}

// Rows only passed over keep what they hold, though the controls show two decimals; the
// name typed in place is in the row as soon as its editor ends.
TEST_F(CableListEditorCommandTest, PassingOverRowsChangesNothingAndTheNameEditorWritesAtOnce) {
  Make({{"W0", "+A", "+B", false}, {"M1", "", "", false}, {"W2", "+A", "+C", true}, {"W3", "+A", "+D", false}});
  cablelists::CableListRow(0).length = 12.345;
  cablelists::CableListRow(2).length = 7.125;
  Put(cablelists::CableListRow(1).fieldText, 18, cablelists::OtherMaterialMarker());
  cablelists::CableListRow(1).length = 2.005;
  ASSERT_EQ(cablelists::WriteKabFile("C:\\Data\\Kabelok.Kab"), 1);
  cablelists::CableListMemoryFree();
  static CellEditorTypist typist;
  typist = CellEditorTypist{};
  typist.steps = {{"K7", -1, VK_RETURN}};
  typist.row = [] { return cablelists::CableList().currentRow; };
  Run([](HWND dialog, const char*, void* context) {
    auto* t = static_cast<CableListEditorCommandTest*>(context);
    for (int row : {1, 2, 0, 3}) AutomationSelect(dialog, cablelists::cable_editor::kList, row);
    CellEditorTypistRun(dialog, typist, [&] { CellDoubleClick(dialog, 11); }, false);
    t->designations_ = {cablelists::CableListRow(3).name};
    t->amounts_ = {cablelists::CableListRow(0).length, cablelists::CableListRow(1).length, cablelists::CableListRow(2).length};
    t->flagsAtOnce_ = cablelists::CableListRow(2).lengthFlags;
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_EQ(designations_, std::vector<std::string>{"K7"});
  EXPECT_EQ(amounts_, (std::vector<double>{12.345, 2.005, 7.125}));
  EXPECT_EQ(flagsAtOnce_, 1);  // the path length's flag
}

// A common cable whose two end fields are made equal becomes that field's cable at the
// next row change; the common-field switch itself keeps it common.
TEST_F(CableListEditorCommandTest, ACommonCableWithBothEndsInOneFieldBecomesThatFieldsCable) {
  Make({{"W1", "+A1", "+B2", false}, {"W2", "+A1", "+B2", false}});
  for (char* field : {cablelists::CableListRow(0).fieldText, cablelists::CableListRow(1).fieldText}) Put(field, 18, cablelists::CommonCableMarker());
  Put(cablelists::CableListRow(0).endB.fieldText, 18, "=F3");
  Put(cablelists::CableListRow(1).endB.fieldText, 18, "=F3");
  ASSERT_EQ(cablelists::WriteKabFile("C:\\Data\\Kabelok.Kab"), 1);
  cablelists::CableListMemoryFree();
  Run([](HWND dialog, const char*, void* context) {
    auto* t = static_cast<CableListEditorCommandTest*>(context);
    AutomationSetText(dialog, cablelists::cable_editor::kEndAField, "=F3");
    AutomationSelect(dialog, cablelists::cable_editor::kList, 1);
    t->designations_.emplace_back(cablelists::CableListRow(0).fieldText);
    AutomationSetText(dialog, cablelists::cable_editor::kEndAField, "=F4");
    AutomationClick(dialog, cablelists::cable_editor::kCommonSwitch);
    t->designations_.emplace_back(cablelists::CableListRow(1).fieldText);
    return AUTOMATION_DIALOG_DONE;
  });
  ASSERT_EQ(designations_.size(), 2u);
  EXPECT_EQ(designations_[0], "=F3");
  // The switch takes a common cable to its end A's field.
  EXPECT_EQ(designations_[1], "=F4");
}

// The popup names beside its copy and new-row items the buttons that do the same: the
// module's texts 901 to 903, not the defaults or another message of those numbers.
TEST_F(CableListEditorCommandTest, ThePopupNamesTheButtonsThatDoTheSame) {
  ApplDllVezMu* host = ModuleGlobalsRecord().host;
  ASSERT_NE(host, nullptr);
  const int32_t keptEdit = host->EditAllowed;
  host->EditAllowed = 1;
  Store({{"W1", "+A1", "+B2", false}});
  Run([](HWND dialog, const char*, void*) {
    for (UINT item : {cablelists::cable_editor::kCopyToEnd, cablelists::cable_editor::kNewCable, cablelists::cable_editor::kNewMaterial}) {
      AutomationAnswerPopupMenu(item);
      cablelists::CableListPopup(dialog);
    }
    return AUTOMATION_DIALOG_DONE;
  });
  host->EditAllowed = keptEdit;
  std::vector<std::string> chosen;
  AutomationEvent event{};
  for (int i = 0; AutomationLogGet(i, &event); ++i)
    if (event.kind == AUTOMATION_MENU) chosen.emplace_back(event.text);
  EXPECT_EQ(chosen, (std::vector<std::string>{"Másolás a lista végére\t  (Kábel másolása)",
                                              "Új kábel felvétele\t  (Új kábel)",
                                              "Új egyébanyag felvétele\t  (Új egyébanyag)"}));
}

}  // namespace

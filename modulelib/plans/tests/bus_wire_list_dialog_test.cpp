// The bus-wire list dialog as a designer uses it: bus wires added and renamed in it are
// written to the field at its OK and dropped at its Cancel; its group list chooses
// what the bus-wire list shows; the order dialog renumbers; the selection dialog sets
// the bus wire the drawing commands draw.
#include "plans/bus_wire_editing.h"

#include <cstring>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "module_dialog_fixture.h"
#include "stores/field_unit.h"
#include "stores/record_text.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class BusWireListDialogTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    dialogs_.Load();
    Create(1, "Mezo.Dat", {12, 0, 0, 0, 0});
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 3, 3), 0);
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    FieldUnit().fieldWritable = 1;
    BusWireDefaults(R());
    BusWireView() = BusWireViewState{};
    FieldRecords().currentBusWireGroup = 0;
  }
  void TearDown() override {
    dialogs_.Free();
    SegbaseTest::TearDown();
  }
  static BusWireRecord& R() { return FieldRecords().busWires; }
  static void Wire(int slot, const char* designation, int order, int group = 0) {
    RecordTextSet(R().name[slot], designation);
    R().order[slot] = static_cast<uint8_t>(order);
    R().group[slot] = static_cast<uint8_t>(group);
  }
  static BusWireRecord Stored() {
    BusWireRecord r{};
    int length = 0;
    DataBaseSegmensRead(1, 0, 3, 1, &r, sizeof r, &length);
    return r;
  }
  ModuleDialogResources dialogs_;
};

int NameL2(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, 10033, "L2");
  AutomationSetText(dialog, 1617, "Második sín");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int AddAndRename(HWND dialog, const char*, void* ok) {
  AutomationClick(dialog, 1614);
  AutomationSetText(dialog, 1617, "Átnevezve");  // the new, current bus wire
  AutomationClick(dialog, *static_cast<bool*>(ok) ? IDOK : IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BusWireListDialogTest, AddedBusWiresAreWrittenAtOkAndDroppedAtCancel) {
  Wire(0, "L1", 1);
  IndexBusWireGroups();
  AutomationAnswerDialog("KorvezetekNevBox", NameL2, nullptr);
  bool ok = false;
  AutomationAnswerDialog("KorvezetekListaBox", AddAndRename, &ok);
  EXPECT_EQ(BusWireListCommand(), 0);
  EXPECT_EQ(R().order[1], 0) << "Cancel drops the new bus wire";
  ok = true;
  EXPECT_EQ(BusWireListCommand(), 1);
  ASSERT_EQ(R().order[1], 2);
  EXPECT_STREQ(R().name[1], "L2");
  EXPECT_STREQ(R().text[1], "Átnevezve"_cp) << "the edit field is committed at OK";
  EXPECT_EQ(BusWireView().moduleBusWire, 1);
  const BusWireRecord stored = Stored();
  EXPECT_STREQ(stored.name[1], "L2");
  EXPECT_EQ(stored.order[1], 2);
}

int ChooseGroupThenWire(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, 1651, 2);   // the second group
  AutomationSelect(dialog, 10034, 1);  // its second bus wire
  char shown[32] = {};
  AutomationGetText(dialog, 10033, shown, sizeof shown);
  AutomationClick(dialog, std::strcmp(shown, "B2") == 0 ? IDOK : IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BusWireListDialogTest, TheSelectionDialogChoosesThroughTheGroupList) {
  RecordTextSet(R().groupName[0], "A");
  R().groupOrder[0] = 1;
  RecordTextSet(R().groupName[1], "B");
  R().groupOrder[1] = 2;
  Wire(0, "A1", 1, 1);
  Wire(1, "B1", 1, 2);
  Wire(2, "B2", 2, 2);
  IndexBusWireGroups();
  AutomationAnswerDialog("KorvezetekValasztBox", ChooseGroupThenWire, nullptr);
  EXPECT_EQ(BusWireSelectDlg(dialogs_.owner), 1);
  EXPECT_EQ(BusWireView().moduleBusWire, 2);
  EXPECT_EQ(FieldRecords().currentBusWireGroup, 2);
}

int MoveThirdToTheTop(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, 10034, 0);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int SortThenOk(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, 10034, 2);
  AutomationClick(dialog, 10215);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BusWireListDialogTest, TheOrderDialogRenumbersTheBusWires) {
  Wire(0, "L1", 1);
  Wire(1, "L2", 2);
  Wire(2, "L3", 3);
  IndexBusWireGroups();
  AutomationAnswerDialog("KorvezetekRendezBox", MoveThirdToTheTop, nullptr);
  AutomationAnswerDialog("KorvezetekListaBox", SortThenOk, nullptr);
  EXPECT_EQ(BusWireListCommand(), 1);
  EXPECT_EQ(R().order[2], 1);
  EXPECT_EQ(R().order[0], 2);
  EXPECT_EQ(R().order[1], 3);
  EXPECT_EQ(Stored().order[2], 1);
}

int NameSinA(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, 1656, "Sín A");
  AutomationClick(dialog, 32112);  // own line
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int AssignFirstTwo(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, 10034, 0);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The title of the group dialog's bus wire column 1, as the dialog shows it.
std::string g_wireColumnTitle;

int MakeGroupAndAssign(HWND dialog, const char*, void*) {
  char title[64] = "";
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT;
  column.pszText = title;
  column.cchTextMax = sizeof title;
  SendDlgItemMessageA(dialog, 10034, LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
  g_wireColumnTitle = title;
  AutomationClick(dialog, 1303);
  AutomationClick(dialog, 32121);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int OpenGroups(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 32114);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BusWireListDialogTest, AGroupIsMadeWithItsOwnLineAndGivenABusWireInTheGroupDialog) {
  Wire(0, "L1", 1);
  Wire(1, "L2", 2);
  IndexBusWireGroups();
  AutomationAnswerDialog("NewBusWireGroupBox", NameSinA, nullptr);
  AutomationAnswerDialog("AssignBusWireToGroupDlg", AssignFirstTwo, nullptr);
  AutomationAnswerDialog("BusWireGroupsBox", MakeGroupAndAssign, nullptr);
  AutomationAnswerDialog("KorvezetekListaBox", OpenGroups, nullptr);
  EXPECT_EQ(BusWireListCommand(), 1);
  EXPECT_STREQ(R().groupName[0], "Sín A"_cp);
  EXPECT_EQ(R().groupOrder[0], 1);
  EXPECT_EQ(R().groupOptions[0], 1);
  EXPECT_EQ(R().group[0], 1) << "L1 joined the group";
  EXPECT_EQ(R().order[0], 1);
  EXPECT_EQ(R().group[1], 0);
  EXPECT_EQ(R().order[1], 1) << "L2 is the first without group";
  EXPECT_EQ(Stored().group[0], 1) << "written at the list dialog's OK";
  EXPECT_EQ(g_wireColumnTitle, std::string("Megnevezés"_cp));
}

int SecondGroupFirst(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, 1651, 1);  // the row of group sequence number 1
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int SortGroups(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 1305);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BusWireListDialogTest, TheGroupOrderDialogMovesTheCurrentGroup) {
  RecordTextSet(R().groupName[0], "A");
  R().groupOrder[0] = 1;
  RecordTextSet(R().groupName[1], "B");
  R().groupOrder[1] = 2;
  Wire(0, "A1", 1, 1);
  IndexBusWireGroups();
  FieldRecords().currentBusWireGroup = 2;
  AutomationAnswerDialog("SortBusWireGroupDlg", SecondGroupFirst, nullptr);
  AutomationAnswerDialog("BusWireGroupsBox", SortGroups, nullptr);
  AutomationAnswerDialog("KorvezetekListaBox", OpenGroups, nullptr);
  EXPECT_EQ(BusWireListCommand(), 1);
  EXPECT_EQ(R().groupOrder[1], 1);
  EXPECT_EQ(R().groupOrder[0], 2);
  EXPECT_EQ(Stored().groupOrder[1], 1);
}

TEST_F(BusWireListDialogTest, TheListDialogOfTheSelectionWritesItsChangesAtOnce) {
  Wire(0, "L1", 1);
  IndexBusWireGroups();
  bool ok = true;
  AutomationAnswerDialog("KorvezetekNevBox", NameL2, nullptr);
  AutomationAnswerDialog("KorvezetekListaBox", AddAndRename, &ok);
  AutomationAnswerDialog("KorvezetekValasztBox", [](HWND d, const char*, void*) {
    AutomationClick(d, 1616);
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(BusWireSelectDlg(dialogs_.owner), 0);
  EXPECT_STREQ(Stored().name[1], "L2") << "written by the list dialog's OK, whatever the selection does";
}

}  // namespace

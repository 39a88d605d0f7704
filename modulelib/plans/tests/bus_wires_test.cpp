// The bus-wire editing model: one numbering without groups, one per group and one for
// the bus wires without group; adding, inserting and deleting keep them free of gaps,
// the remembered bus wires follow, and the limits and refusals give their messages.
#include "plans/bus_wire_editing.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module_dialog_fixture.h"

#include "cp1250.h"
#include "platform_paths.h"
#include "plans/device_edit.h"
#include "stores/record_text.h"
#include "win32_automation.h"
#include "win32_user.h"
#include "system_paths_fixture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class BusWiresTest : public ModuleDialogTest {
 protected:
  void SetUp() override {
    ModuleDialogTest::SetUp();
    BusWireDefaults(FieldRecords().busWires);
    BusWireView() = BusWireViewState{};
  }

  static BusWireRecord& R() { return FieldRecords().busWires; }
  // A bus wire in `slot` named by its designation, in group byte `group`.
  static void Wire(int slot, const char* designation, int order, int group = 0) {
    RecordTextSet(R().name[slot], designation);
    R().order[slot] = static_cast<uint8_t>(order);
    R().group[slot] = static_cast<uint8_t>(group);
  }
  static void Group(int slot, const char* name, int order) {
    RecordTextSet(R().groupName[slot], name);
    R().groupOrder[slot] = static_cast<uint8_t>(order);
  }
  static int SlotOf(const char* designation) {
    for (int w = 0; w < kBusWires; ++w)
      if (R().order[w] && std::strcmp(R().name[w], designation) == 0) return w;
    return -1;
  }
  static int Order(const char* designation) { return R().order[SlotOf(designation)]; }
  static std::vector<std::string> View() {
    std::vector<std::string> v;
    for (int r = 0; r < BusWireViewLength(); ++r) v.emplace_back(R().name[BusWireViewEntry(r)]);
    return v;
  }
};

// The name dialog answered with a designation and a name; a refused designation leaves
// the dialog open, and it is then cancelled.
struct NameAnswer {
  const char* designation;
  const char* name;
  std::string shown;
};
int NameDialogAnswer(HWND dialog, const char*, void* context) {
  auto* a = static_cast<NameAnswer*>(context);
  char shown[64] = {};
  AutomationGetText(dialog, 10033, shown, sizeof shown);
  a->shown = shown;
  AutomationSetText(dialog, 10033, a->designation);
  AutomationSetText(dialog, 1617, a->name);
  const int before = AutomationLogCount();
  AutomationClick(dialog, IDOK);
  if (AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, before) >= 0) AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BusWiresTest, WithoutGroupsOneNumberingClosesItsGapsAndTheNextTakesTheDeletedPlace) {
  const char* names[] = {"L1", "L2", "L3", "L4", "L5"};
  for (int i = 0; i < 5; ++i) Wire(10 - 2 * i, names[i], i + 1);
  IndexBusWireGroups();
  EXPECT_EQ(View(), (std::vector<std::string>{"L1", "L2", "L3", "L4", "L5"}));
  BusWireView().currentBusWire = SlotOf("L3");
  SystemPathsFixture paths;
  paths.Confirm(1);
  AutomationAnswerMessageBox("L3", IDNO);
  EXPECT_FALSE(BusWireDelete(owner_, true)) << "No to the question keeps the bus wire";
  EXPECT_EQ(Order("L3"), 3);
  EXPECT_TRUE(BusWireDelete(owner_, false));
  EXPECT_EQ(Order("L4"), 3);
  EXPECT_EQ(Order("L5"), 4);
  EXPECT_EQ(BusWireView().currentBusWire, SlotOf("L4"));
  EXPECT_EQ(std::string(R().name[6], 10), "??????????");
  EXPECT_EQ(View(), (std::vector<std::string>{"L1", "L2", "L4", "L5"}));
  // The last one deleted gives the place to the new last.
  BusWireView().currentBusWire = SlotOf("L5");
  BusWireDelete(owner_, false);
  EXPECT_EQ(BusWireView().currentBusWire, SlotOf("L4"));
}

TEST_F(BusWiresTest, SequenceSelectionAndRememberedBusWiresWithGroups) {
  Group(0, "Sín A", 1);
  Group(1, "Sín B", 2);
  Wire(5, "B1", 1, 2);
  Wire(3, "A1", 1, 1);
  Wire(7, "N1", 1, 0);
  Wire(4, "A2", 2, 1);
  IndexBusWireGroups();
  EXPECT_EQ(View(), (std::vector<std::string>{"A1", "A2", "B1", "N1"}));
  EXPECT_EQ(BusWireView().remembered[1], 3);
  EXPECT_EQ(BusWireView().remembered[2], 5);
  EXPECT_EQ(BusWireView().remembered[kBusWireSelectUngrouped], 7);
  BusWireView().currentBusWire = 200;  // no bus wire there
  SelectBusWireBySequence(1);
  EXPECT_EQ(BusWireView().currentBusWire, 3) << "the first slot in slot order with number 1";
  BusWireView().currentBusWire = 200;
  SelectBusWireBySequence(-1);
  EXPECT_EQ(BusWireView().currentBusWire, 4) << "the first slot of the highest number";
  // Choosing a group row makes its remembered bus wire current; a bus-wire row is
  // remembered for the group.
  BusWireGroupRowSelect(2);
  EXPECT_EQ(FieldRecords().currentBusWireGroup, 2);
  EXPECT_EQ(BusWireView().currentBusWire, 5);
  BusWireGroupRowSelect(1);
  EXPECT_EQ(View(), (std::vector<std::string>{"A1", "A2"}));
  BusWireRowSelect(1);
  EXPECT_EQ(BusWireView().remembered[1], 4);
  AutomationLogClear();
  BusWireRowSelect(2);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0) << "a row beyond the view beeps";
  EXPECT_EQ(BusWireView().currentBusWire, 4);
}

TEST_F(BusWiresTest, AddingJoinsTheSelectedGroupOrTheBusWiresWithoutGroup) {
  Group(0, "Sín A", 1);
  Wire(0, "A1", 1, 1);
  Wire(1, "N1", 1, 0);
  IndexBusWireGroups();
  NameAnswer answer{"N2", "Második", {}};
  AutomationAnswerDialog("KorvezetekNevBox", NameDialogAnswer, &answer);
  for (int selection : {kBusWireSelectAll, kBusWireSelectUngrouped}) {
    FieldRecords().currentBusWireGroup = selection;
    answer.designation = selection == 0 ? "N2" : "N3";
    const int slot = BusWireAdd(owner_);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(R().group[slot], 0) << selection;
    EXPECT_EQ(R().order[slot], selection == 0 ? 2 : 3);
    EXPECT_EQ(BusWireView().remembered[selection == 0 ? kBusWireRememberAll : kBusWireSelectUngrouped], slot);
  }
  EXPECT_STREQ(R().text[SlotOf("N2")], "Második"_cp);
  FieldRecords().currentBusWireGroup = 1;
  answer.designation = "A2";
  const int slot = BusWireAdd(owner_);
  EXPECT_EQ(R().group[slot], 1);
  EXPECT_EQ(R().order[slot], 2);
  EXPECT_EQ(BusWireView().currentBusWire, slot);
  EXPECT_EQ(View(), (std::vector<std::string>{"A1", "A2"}));
  // A designation in use is refused with its message and the dialog is cancelled.
  answer.designation = "N1";
  EXPECT_EQ(BusWireAdd(owner_), -1);
  EXPECT_TRUE(MessageShown("N1"));
  EXPECT_EQ(SlotOf("N1"), 1);
}

TEST_F(BusWiresTest, InsertingBeforeTheFirstOfAGroupShiftsTheGroup) {
  Group(0, "Sín A", 1);
  Wire(0, "A1", 1, 1);
  Wire(1, "A2", 2, 1);
  Wire(2, "N1", 1, 0);
  IndexBusWireGroups();
  BusWireView().currentBusWire = 0;
  NameAnswer answer{"A0", "", {}};
  AutomationAnswerDialog("KorvezetekNevBox", NameDialogAnswer, &answer);
  const int slot = BusWireInsert(owner_);
  ASSERT_EQ(slot, 3);
  EXPECT_EQ(R().group[3], 1);
  EXPECT_EQ(Order("A0"), 1);
  EXPECT_EQ(Order("A1"), 2);
  EXPECT_EQ(Order("A2"), 3);
  EXPECT_EQ(Order("N1"), 1) << "the bus wires without group keep their numbers";
  EXPECT_EQ(BusWireView().remembered[1], 3);
  EXPECT_EQ(BusWireView().remembered[kBusWireRememberAll], 3);
  EXPECT_EQ(View(), (std::vector<std::string>{"A0", "A1", "A2", "N1"}));
  // Without groups the new one stands before the current one in the one numbering.
  BusWireDefaults(R());
  Wire(0, "L1", 1);
  Wire(1, "L2", 2);
  IndexBusWireGroups();
  BusWireView().currentBusWire = 1;
  answer.designation = "L1a";
  BusWireInsert(owner_);
  EXPECT_EQ(View(), (std::vector<std::string>{"L1", "L1a", "L2"}));
}

TEST_F(BusWiresTest, The255thSlotStaysFreeAndAFullFieldRefusesWithMessage61) {
  for (int w = 0; w < kBusWireEditSlots; ++w) Wire(w, ("W" + std::to_string(w)).c_str(), w + 1);
  IndexBusWireGroups();
  NameAnswer answer{"X", "", {}};
  AutomationAnswerDialog("KorvezetekNevBox", NameDialogAnswer, &answer);
  BusWireView().currentBusWire = 0;
  EXPECT_EQ(BusWireAdd(owner_), -1);
  EXPECT_EQ(BusWireInsert(owner_), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "KorvezetekNevBox", 0), -1) << "refused before the dialog";
  EXPECT_TRUE(MessageShown("Már nem lehet több körvezetéket"));
  EXPECT_EQ(R().order[254], 0);
}

TEST_F(BusWiresTest, DesignationChecks) {
  Wire(0, "L1", 1);
  Wire(1, "L2", 2);
  BusWireView().currentBusWire = 0;
  struct Case {
    const char* designation;
    bool changing;
    bool refused;
  } cases[] = {{"", false, true}, {"L2", true, true}, {"L1", false, true},
               {"L1", true, false}, {"l2", false, false}, {"L3", false, false}};
  for (const Case& c : cases)
    EXPECT_EQ(BusWireDesignationCheck(owner_, c.designation, c.changing), c.refused)
        << c.designation << " " << c.changing;
  EXPECT_TRUE(MessageShown("üres"));
  EXPECT_TRUE(MessageShown("L2"));
}

TEST_F(BusWiresTest, ModifyAndEditFieldsKeepARefusedDesignation) {
  Wire(0, "L1", 1);
  Wire(1, "L2", 2);
  IndexBusWireGroups();
  BusWireView().currentBusWire = 1;
  NameAnswer answer{"L9", "Kilences", {}};
  AutomationAnswerDialog("KorvezetekNevBox", NameDialogAnswer, &answer);
  EXPECT_TRUE(BusWireModify(owner_));
  EXPECT_EQ(answer.shown, "L2") << "the dialog shows the bus wire being changed";
  EXPECT_STREQ(R().name[1], "L9");
  EXPECT_STREQ(R().text[1], "Kilences");
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, owner_, nullptr, nullptr, nullptr);
  HWND designation = CreateWindowExA(0, "Edit", "L1", WS_CHILD, 0, 0, 10, 10, dialog, reinterpret_cast<HMENU>(10033), nullptr, nullptr);
  CreateWindowExA(0, "Edit", "Új név", WS_CHILD, 0, 0, 10, 10, dialog, reinterpret_cast<HMENU>(1617), nullptr, nullptr);
  BusWireEditFieldsCommit(dialog);
  EXPECT_STREQ(R().name[1], "L9") << "a designation in use stays as stored";
  char shown[16] = {};
  GetWindowTextA(designation, shown, sizeof shown);
  EXPECT_STREQ(shown, "L9");
  EXPECT_STREQ(R().text[1], "Új név");
  SetWindowTextA(designation, "L7");
  BusWireEditFieldsCommit(dialog);
  EXPECT_STREQ(R().name[1], "L7");
  EXPECT_STREQ(R().text[1], "Új név");
  DestroyWindow(dialog);
}

TEST_F(BusWiresTest, MovesInTheViewAndBlocksOfRows) {
  const char* names[] = {"L1", "L2", "L3", "L4", "L5"};
  for (int i = 0; i < 5; ++i) Wire(i, names[i], i + 1);
  IndexBusWireGroups();
  BusWireView().currentBusWire = SlotOf("L4");
  BusWireViewMove(1);
  EXPECT_EQ(View(), (std::vector<std::string>{"L1", "L4", "L2", "L3", "L5"}));
  EXPECT_EQ(BusWireView().moved, 1);
  EXPECT_EQ(Order("L4"), 4) << "only the view changes until it is renumbered";
  BusWireViewMove(5);
  EXPECT_EQ(View()[1], "L4") << "a position beyond the view moves nothing";
  BusWireViewRenumber();
  EXPECT_EQ(Order("L4"), 2);
  EXPECT_EQ(Order("L2"), 3);
  // Rows 0 and 2 (L1, L2) dropped on row 4 stand, in their order, at its end.
  const int rows[] = {2, 0};
  BusWireBlockMove(rows, 2, 4);
  EXPECT_EQ(View(), (std::vector<std::string>{"L4", "L3", "L5", "L1", "L2"}));
  // Dropped before them they stand from the drop row on.
  const int last[] = {3, 4};
  BusWireBlockMove(last, 2, 0);
  EXPECT_EQ(View(), (std::vector<std::string>{"L1", "L2", "L4", "L3", "L5"}));
  EXPECT_EQ(BusWireView().currentBusWire, SlotOf("L4")) << "the current bus wire is kept";
}

TEST_F(BusWiresTest, GroupsAreCreatedMovedAndDeleted) {
  BusWireGroupDraft draft;
  for (const char* name : {"G1", "G2", "G3", "G4", "G5"}) {
    RecordTextSet(draft.name, name);
    EXPECT_GE(BusWireGroupCreate(owner_, draft), 0);
  }
  EXPECT_EQ(FieldRecords().currentBusWireGroup, 5);
  FieldRecords().currentBusWireGroup = 3;
  EXPECT_FALSE(BusWireGroupMove(1));
  EXPECT_EQ(R().groupOrder[2], 1);
  EXPECT_EQ(R().groupOrder[0], 2);
  EXPECT_EQ(R().groupOrder[1], 3);
  EXPECT_EQ(R().groupOrder[3], 4);
  EXPECT_TRUE(BusWireGroupMove(6));
  EXPECT_TRUE(BusWireGroupMove(1)) << "already there";
  // Inserting puts the new group before the current one.
  RecordTextSet(draft.name, "G0");
  const int inserted = BusWireGroupInsert(owner_, draft);
  EXPECT_EQ(R().groupOrder[inserted], 1);
  EXPECT_EQ(R().groupOrder[2], 2);
  // A group's bus wires go behind the bus wires without group in their order.
  Wire(10, "N1", 1, 0);
  Wire(11, "Y", 2, 2);
  Wire(12, "X", 1, 2);
  FieldRecords().currentBusWireGroup = 2;
  BusWireGroupOrderRebuild();
  BusWireGroupDeleteAsk(owner_, false);
  EXPECT_EQ(Order("X"), 2);
  EXPECT_EQ(Order("Y"), 3);
  EXPECT_EQ(R().group[11], 0);
  EXPECT_EQ(R().groupOrder[1], 0);
  EXPECT_EQ(R().groupName[1][0], 0);
  EXPECT_EQ(BusWireView().remembered[kBusWireSelectUngrouped], 11);
  EXPECT_EQ(FieldRecords().currentBusWireGroup, 4) << "G4 took G2's place in the order";
  // The last group in order leaves all groups selected.
  FieldRecords().currentBusWireGroup = 5;
  BusWireGroupDelete(owner_);
  EXPECT_EQ(FieldRecords().currentBusWireGroup, kBusWireSelectAll);
  // Thirty-two groups are the most.
  for (int g = 0; g < kBusWireGroups; ++g) Group(g, ("H" + std::to_string(g)).c_str(), g + 1);
  EXPECT_EQ(BusWireGroupCreate(owner_, draft), -1);
  EXPECT_TRUE(MessageShown("Már nem lehet több körvezetékcsoportot megadni!"));
}

TEST_F(BusWiresTest, GroupNameChecksAndOptions) {
  Group(0, "Sin A", 1);
  Group(1, "Sin B", 2);
  FieldRecords().currentBusWireGroup = 1;
  EXPECT_TRUE(BusWireGroupNameCheck(owner_, "", false));
  EXPECT_TRUE(MessageShown("megadása kötelező"));
  EXPECT_TRUE(BusWireGroupNameCheck(owner_, "Sin B", true));
  EXPECT_TRUE(MessageShown("'Sin B' körvezetékcsoport elnevezés már van"));
  EXPECT_FALSE(BusWireGroupNameCheck(owner_, "Sin A", true));
  EXPECT_TRUE(BusWireGroupNameCheck(owner_, "Sin A", false));
  EXPECT_EQ(BusWireGroupOwnLineToggle(3, false), 0);
  EXPECT_EQ(BusWireGroupOwnLineToggle(0, true), 1);
  EXPECT_EQ(BusWireGroupTextToggle(0), 3);
  EXPECT_EQ(BusWireGroupTextToggle(1), 3);
  EXPECT_EQ(BusWireGroupTextToggle(3), 1);
  R().groupLine[0] = LineAttrib{3, 7, 2};
  EXPECT_EQ(BusWireGroupLineGet(1).color, BusWireView().defaultLines[0].color) << "no own line";
  R().groupOptions[0] = 1;
  EXPECT_EQ(BusWireGroupLineGet(1).color, 7);
  BusWireView().firstDefaultLine = false;
  EXPECT_EQ(BusWireGroupLineGet(0).color, BusWireView().defaultLines[1].color);
}

TEST_F(BusWiresTest, AssigningAndRemovingMoveBusWiresBetweenNumberings) {
  Group(0, "Sín A", 1);
  Wire(0, "A1", 1, 1);
  Wire(1, "A2", 2, 1);
  Wire(2, "N1", 1, 0);
  Wire(3, "N2", 2, 0);
  Wire(4, "N3", 3, 0);
  FieldRecords().currentBusWireGroup = 1;
  IndexBusWireGroups();
  FieldRecords().currentBusWireGroup = 1;
  BusWireView().currentBusWire = 1;  // A2
  const int block[] = {2, 4};        // rows 0 and 2 of the bus wires without group
  EXPECT_TRUE(BusWireAssignSelected(block, 2, true));
  EXPECT_EQ(Order("A1"), 1);
  EXPECT_EQ(Order("N1"), 2);
  EXPECT_EQ(Order("N3"), 3);
  EXPECT_EQ(Order("A2"), 4);
  EXPECT_EQ(Order("N2"), 1) << "the bus wires without group close their gaps";
  EXPECT_EQ(BusWireView().remembered[1], 4);
  const int none[] = {0};
  EXPECT_FALSE(BusWireAssignSelected(none, 1, false)) << "a bus wire of a group is not assigned";
  const int out[] = {2};
  BusWireRemoveFromGroup(out, 1);
  EXPECT_EQ(R().group[2], 0);
  EXPECT_EQ(Order("N1"), 2) << "behind N2 among the bus wires without group";
  EXPECT_EQ(Order("N3"), 2);
  EXPECT_EQ(Order("A2"), 3);
  EXPECT_EQ(BusWireView().remembered[1], 4) << "the one that took its place";
  EXPECT_EQ(BusWireView().remembered[kBusWireSelectUngrouped], 2);
}

}  // namespace

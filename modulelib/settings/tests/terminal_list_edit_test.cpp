// The terminal type list editing over a field list of the test's: a new entry in the
// first free slot numbered after the last, the full list refused, a removal closing the
// gap in the numbers, moves inside the display order, and the editor's function box.
#include "settings/terminal_list_edit.h"

#include <gtest/gtest.h>

#include "settings/terminal_select.h"
#include "settings_fixture.h"

namespace {

class TerminalListEditTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    TerminalTypesRecord& t = FieldRecords().terminalTypes;
    t = TerminalTypesRecord{};
    // Entries 2, 0 and 5 at places 1, 2 and 3.
    t.typeNumber[2] = 1;
    t.typeNumber[0] = 2;
    t.typeNumber[5] = 3;
    for (int i = 0; i < kTerminalTypes; ++i) t.secondNumber[i] = 2;
    TerminalSelect() = TerminalSelectState{};
    TerminalTypeOrderBuild();
  }
  static int Order(int entry) { return static_cast<int8_t>(FieldRecords().terminalTypes.typeNumber[entry]); }
};

TEST_F(TerminalListEditTest, ANewEntryTakesTheFirstFreeSlotAfterTheLastNumberAndAFullListRefuses) {
  EXPECT_EQ(TerminalEntryAdd(4), 1);
  EXPECT_EQ(Order(1), 4);
  EXPECT_EQ(+FieldRecords().terminalTypes.secondNumber[1], 4);
  EXPECT_EQ(+FieldRecords().terminalTypes.catalogueId1[1], -1);
  EXPECT_EQ(+TerminalSelect().current, 1);
  for (int i = 0; i < kTerminalTypes; ++i) {
    if (Order(i) < 1) {
      ASSERT_GE(TerminalEntryAdd(2), 0);
    }
  }
  EXPECT_EQ(TerminalEntryAdd(2), -1);
}

TEST_F(TerminalListEditTest, ARemovalClosesTheGapAndTheNextNumberBecomesCurrent) {
  FieldRecords().terminalTypes.catalogueId1[0] = 77;
  TerminalTypeRemove(0);
  EXPECT_EQ(Order(0), 0);
  EXPECT_EQ(+FieldRecords().terminalTypes.catalogueId1[0], -1);
  EXPECT_EQ(Order(2), 1);
  EXPECT_EQ(Order(5), 2);
  EXPECT_EQ(+TerminalSelect().current, 5);
  EXPECT_EQ(+TerminalSelect().inUse, 2);
}

TEST_F(TerminalListEditTest, TheCurrentEntryMovesOnlyToAnotherPlaceInsideTheList) {
  TerminalSelect().current = 5;
  EXPECT_EQ(TerminalListMove(3), 0);
  EXPECT_EQ(TerminalListMove(-1), 0);
  EXPECT_EQ(TerminalListMove(2), 0);
  EXPECT_EQ(TerminalListMove(0), 1);
  EXPECT_EQ(+TerminalSelect().order[0], 5);
  EXPECT_EQ(+TerminalSelect().order[1], 2);
  EXPECT_EQ(+TerminalSelect().order[2], 0);

  // Inserting after the first row puts the new entry second and numbers the list 1..4.
  TerminalTypeOrderBuild();
  TerminalSelect().current = 2;
  const int entry = TerminalTypeInsert(0);
  EXPECT_EQ(entry, 1);
  EXPECT_EQ(Order(2), 1);
  EXPECT_EQ(Order(1), 2);
  EXPECT_EQ(Order(0), 3);
  EXPECT_EQ(Order(5), 4);
}

INT_PTR EditOnItsOwn(HWND owner) { return TerminalListEditBox(owner, 0); }

TEST_F(TerminalListEditTest, TheFunctionBoxAddsAnEntryWithTheChosenFunction) {
  AutomationAnswerDialog(
      "SorkapocsFunkcioBox",
      [](HWND d, const char*, void*) {
        AutomationSelect(d, 1652, 3);
        AutomationClick(d, IDOK);
        return AUTOMATION_DIALOG_WAIT;
      },
      nullptr);
  EXPECT_EQ(Run("SorkapocsListaModBox", EditOnItsOwn, {Click(1614), Click(IDOK)}), IDOK);
  EXPECT_EQ(Order(1), 4);
  EXPECT_EQ(+FieldRecords().terminalTypes.secondNumber[1], 5);
  EXPECT_TRUE(TerminalListChanged());
}

}  // namespace

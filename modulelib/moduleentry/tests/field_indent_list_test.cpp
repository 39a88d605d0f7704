// The field selection list's callbacks: a number out of 1-8975 refused on confirmation
// with the old number back, the steps stopping at the ends, the rows of a group with the
// selected field remembered, a group row refused, and a double click away from the value
// cell confirming the dialog.
#include "moduleentry/field_indent_list.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "moduleentry/module_entry.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}
int32_t BoxCatch(HWND, const char* text, const char*, uint32_t) {
  Boxes().push_back(text);
  return IDOK;
}
int g_NamesShown = 0;
void NameShow(HWND) { ++g_NamesShown; }
int32_t ThreeFields(int32_t group, int32_t, int32_t* fields, int32_t capacity) {
  const int32_t mine[3] = {3, 0, 7};
  if (group != 1) return 0;
  for (int32_t i = 0; i < 3 && i < capacity; ++i) fields[i] = mine[i];
  return 3;
}

class FieldIndentListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    Boxes().clear();
    g_NamesShown = 0;
    keptBox_ = ModuleShell().messageBox;
    ModuleShell().messageBox = BoxCatch;
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 500, 300, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 0, 60, 20, dialog_, reinterpret_cast<HMENU>(FIELD_INDENT_EDIT), nullptr,
                    nullptr);
    list_ = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT, 0, 30, 480, 200, dialog_,
                            reinterpret_cast<HMENU>(2025), nullptr, nullptr);
    record_ = ListControlDesc{};
    record_.columnCount = 6;
    record_.controlId = 2025;
    record_.currentRow = -1;
    for (int c = 0; c < 6; ++c) {
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = 60;
      SendMessageA(list_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    FieldIndentListState& s = FieldIndentList();
    s = FieldIndentListState{};
    for (int f = 0; f < 255; ++f) s.numbers[f] = f + 1;
    s.selected = 2;
    s.before = 2;
    s.editable = 1;
    s.dialog = dialog_;
    s.list = list_;
    s.record = &record_;
    FieldListHookSlots() = FieldListHooks{ThreeFields, NameShow, nullptr, nullptr};
  }
  void TearDown() override {
    ModuleShell().messageBox = keptBox_;
    FieldListHookSlots() = FieldListHooks{};
    FieldIndentList() = FieldIndentListState{};
    DestroyWindow(dialog_);
  }
  std::string Edit() {
    char text[16] = {};
    GetDlgItemTextA(dialog_, FIELD_INDENT_EDIT, text, sizeof text);
    return text;
  }
  HWND dialog_ = nullptr;
  HWND list_ = nullptr;
  ListControlDesc record_{};
  int32_t (*keptBox_)(HWND, const char*, const char*, uint32_t) = nullptr;
};

TEST_F(FieldIndentListTest, ANumberOutOfRangeIsRefusedOnConfirmationOnly) {
  struct Case {
    const char* typed;
    int32_t check, result, stored, boxes;
  };
  const Case cases[] = {{"0", 1, 1, 2, 1}, {"9000", 1, 1, 2, 1}, {"9000", 0, 0, 2, 0},
                        {"8975", 1, 0, 8975, 0}, {"42", 0, 0, 42, 0}};
  for (const Case& c : cases) {
    Boxes().clear();
    FieldIndentList().numbers[1] = 2;
    FieldIndentList().changed = FIELD_INDENT_UNCHANGED;
    SetDlgItemTextA(dialog_, FIELD_INDENT_EDIT, c.typed);
    EXPECT_EQ(FieldIndentCommit(dialog_, c.check), c.result) << c.typed;
    EXPECT_EQ(FieldIndentList().numbers[1], c.stored) << c.typed;
    EXPECT_EQ(static_cast<int32_t>(Boxes().size()), c.boxes) << c.typed;
    if (c.result) {
      EXPECT_EQ(Edit(), "2") << c.typed;
    }
    // Only a confirmed change counts as one.
    EXPECT_EQ(FieldIndentList().changed,
              c.check && !c.result && c.stored != 2 ? FIELD_INDENT_CHANGED : FIELD_INDENT_UNCHANGED)
        << c.typed;
  }
  // Numbers that may not be edited are never read.
  FieldIndentList().editable = 0;
  FieldIndentList().numbers[1] = 2;
  SetDlgItemTextA(dialog_, FIELD_INDENT_EDIT, "0");
  EXPECT_EQ(FieldIndentCommit(dialog_, 1), 0);
  EXPECT_EQ(FieldIndentList().numbers[1], 2);
}

TEST_F(FieldIndentListTest, TheStepsStopAtTheEndsOfTheRange) {
  FieldIndentList().numbers[1] = 8974;
  FieldIndentStep(dialog_, 1);
  FieldIndentStep(dialog_, 1);
  EXPECT_EQ(FieldIndentList().numbers[1], 8975);
  EXPECT_EQ(Edit(), "8975");
  FieldIndentList().numbers[1] = 2;
  FieldIndentStep(dialog_, -1);
  FieldIndentStep(dialog_, -1);
  EXPECT_EQ(FieldIndentList().numbers[1], 1);
}

TEST_F(FieldIndentListTest, TheRowsOfAGroupAndTheSelectionFollowTheList) {
  FieldListRowsInsert(list_, &record_, 8, 1);
  ASSERT_EQ(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(record_.currentRow, 2);  // field 8 is index 7, the third row
  // A group row is no field: refused with a beep, nothing changes.
  FieldListSelChange(dialog_, 300);
  EXPECT_EQ(FieldIndentList().selected, 2);
  EXPECT_EQ(g_NamesShown, 0);
  // Another field: the typed number is kept, the new field shown with its number.
  SetDlgItemTextA(dialog_, FIELD_INDENT_EDIT, "77");
  FieldListSelChange(dialog_, 3);
  EXPECT_EQ(FieldIndentList().numbers[1], 77);
  EXPECT_EQ(FieldIndentList().selected, 4);
  EXPECT_EQ(FieldIndentList().before, 4);
  EXPECT_EQ(g_NamesShown, 1);
  EXPECT_EQ(Edit(), "4");
}

TEST_F(FieldIndentListTest, ADoubleClickAwayFromTheValueCellConfirms) {
  FieldListRowsInsert(list_, &record_, 4, 1);
  FieldIndentList().selected = 4;
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageA(list_, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  POINT at{row.left + 10, (row.top + row.bottom) / 2};  // the first column
  ClientToScreen(list_, &at);
  SetCursorPos(at.x, at.y);
  FieldListClick(dialog_);
  MSG m{};
  bool ok = false;
  while (PeekMessageA(&m, dialog_, 0, 0, PM_REMOVE))
    if (m.message == WM_COMMAND && LOWORD(m.wParam) == IDOK) ok = true;
  EXPECT_TRUE(ok);
}

}  // namespace

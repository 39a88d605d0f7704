// The rows of the box terminal lists, painted into a picture and checked against their
// reviewed golden images: a changed name marked, the drop button only on the selected
// row, a terminal of an unplaced box part pale green; and the reference of a terminal
// on its box part moved by its offset.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "devices/device_edit_state.h"
#include "devices/device_parts.h"
#include "frame/list_ctrl.h"
#include "parts/part_rows.h"
#include "row_picture.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "win32.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void Terminal(TerminalPointRecord& t, int16_t box, int16_t x, int16_t y, const char* name, const char* description,
              const char* function) {
  std::memset(&t, 0, sizeof t);
  t.placement = box;
  t.x = x;
  t.y = y;
  std::snprintf(t.number, sizeof t.number, "%s", name);
  std::snprintf(t.label, sizeof t.label, "%s", description);
  std::snprintf(t.secondLabel, sizeof t.secondLabel, "%s", function);
}

class PartRows : public ::testing::Test {
 protected:
  void SetUp() override {
    PageList() = PageListState{};
    ApparatusStore& d = circuit::DeviceEdit().device;
    std::memset(&d.terminals, 0, sizeof d.terminals);
    d.terminals.placement[0].state = 1;
    d.terminals.placement[0].page = 2;
    d.terminals.placement[0].column = 10;
    d.terminals.placement[0].row = 20;
    Terminal(d.terminals.point[0], 1, 0, 7, "X1:1", "Tap L1", "Betap");
    Terminal(d.terminals.point[1], 0, 0, 0, "X1:2", "Tap N", "");
    Terminal(d.terminals.point[2], 1, -7, -7, "X1:PE", "Vedofold", "Fold");
    std::memcpy(DeviceWorking().terminals, d.terminals.point, sizeof DeviceWorking().terminals);
  }
  // Three rows: row 0 selected (and the list's current row), row 1 plain, row 2 with
  // the focus only.
  template <class Painter>
  void Paint(HWND list, ListControlDesc& record, Painter paint, const std::string& golden) {
    record.currentRow = 0;
    ExpectRowsPicture(list, record, paint, 520, 16, {ODS_SELECTED, 0, ODS_FOCUS}, golden);
  }
};

TEST_F(PartRows, TheReferenceOfATerminalFollowsItsOffsetOnItsBoxPart) {
  const ApparatusStore& d = circuit::DeviceEdit().device;
  char expected[48], text[48];
  PageList().counts[0] = 1;  // the page numbers of the field start after one page
  BoxTerminalReference(d, d.terminals.point[0], text);
  PageGridRefFormat(3, 10, 19, expected);  // y offset 7: one row up
  EXPECT_STREQ(text, expected);
  BoxTerminalReference(d, d.terminals.point[2], text);
  PageGridRefFormat(3, 9, 20, expected);  // x offset -7: one column left; y offset -7: the box's row
  EXPECT_STREQ(text, expected);
}

TEST_F(PartRows, TheBuildUpRowsMarkChangedTextsAndShowTheBoxOfEachTerminal) {
  std::strcpy(DeviceWorking().terminals[0].number, "X1:11");
  const int32_t widths[7] = {60, 120, 12, 12, 100, 36, 180};
  ListControlDesc record = ListCtrlRecordMake("NoTypeBoxList", 7, 21051, 1663, widths);
  Paint(nullptr, record, BoxTerminalRowDraw, "box_terminal_rows.png");
}

TEST_F(PartRows, TheFunctionRowsShowTheListsCellsAndAnUnplacedBoxPaleGreen) {
  const int32_t widths[7] = {60, 120, 120, 12, 12, 36, 160};
  ListControlDesc record = ListCtrlRecordMake("BoxFunctionsList", 7, 20841, 1663, widths);
  HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 600, 200, nullptr, nullptr, nullptr, nullptr);
  HWND list = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT, 0, 0, 560, 100, owner,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(1663)), nullptr, nullptr);
  for (int c = 0; c < 7; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = widths[c];
    ListView_InsertColumn(list, c, &column);
  }
  const ApparatusStore& d = circuit::DeviceEdit().device;
  for (int row = 0; row < 3; ++row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = row;
    ListView_InsertItem(list, &item);
    const TerminalPointRecord& t = d.terminals.point[row];
    char cells[7][80] = {};
    std::snprintf(cells[0], sizeof cells[0], "%s", t.number);
    std::snprintf(cells[1], sizeof cells[1], "%s", t.label);
    std::snprintf(cells[2], sizeof cells[2], "%s", t.secondLabel);
    if (t.placement > 0) {
      std::snprintf(cells[5], sizeof cells[5], "(%2i): ", t.placement);
      BoxTerminalReference(d, t, cells[6]);
    }
    for (int c = 0; c < 7; ++c) ListView_SetItemText(list, row, c, cells[c]);
  }
  Paint(list, record, BoxFunctionRowDraw, "box_function_rows.png");
  DestroyWindow(owner);
}

}  // namespace

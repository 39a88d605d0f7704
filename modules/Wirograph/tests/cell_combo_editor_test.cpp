// Where the history cell editor sits: over the columns its cell spans on the current row
// (one line of 15 pixels of a row of several lines), at least 90 pixels wide, its frame
// a dialog frame and a pixel to the left of the cell.
#include "parts/cell_combo_editor.h"

#include <gtest/gtest.h>

#include "win32_user.h"
#include "win32_user_commctrl.h"

namespace {

TEST(HistoryCellRect, TheEditorCoversTheCellsColumnsOnTheCurrentRow) {
  HWND list = CreateWindowExA(0, "SysListView32", "", WS_POPUP | LVS_REPORT, 100, 50, 400, 200, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  ListControlDesc record{};
  const int32_t widths[7] = {30, 20, 25, 15, 60, 50, 40};
  for (int c = 0; c < 7; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = widths[c];
    SendMessageA(list, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
    record.currentWidths[c] = widths[c];
  }
  for (int row = 0; row < 3; ++row) {
    LVITEMA item{};
    item.iItem = row;
    item.pszText = const_cast<char*>("sor");
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  record.currentRow = 1;
  record.rowCount = 3;
  RECT row{};
  ListView_GetItemRect(list, 1, &row, LVIR_LABEL);
  POINT origin{row.left, row.top};
  ClientToScreen(list, &origin);
  const int32_t frame = GetSystemMetrics(SM_CXDLGFRAME) + 1, rowHeight = row.bottom - row.top;
  struct Case {
    HistoryCell cell;
    int32_t left, top, width, height;  // of the cell, from the row's label corner
  } const cases[] = {
      {{2, 3, -1}, 50, 0, 100, rowHeight},  // the box terminal functions: columns 2-4
      {{1, 3, -1}, 30, 0, 90, rowHeight},   // narrower than 90: widened
      {{4, 3, 2}, 90, 28, 150, 15},         // the third connection line of a symbol part
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell.firstColumn);
    const RECT at = HistoryCellRect(list, &record, c.cell);
    EXPECT_EQ(at.left, origin.x + c.left - frame);
    EXPECT_EQ(at.top, origin.y + c.top - 1);
    EXPECT_EQ(at.right - at.left, c.width + 2);
    EXPECT_EQ(at.bottom - at.top, c.height + 6);
  }
  DestroyWindow(list);
}

}  // namespace

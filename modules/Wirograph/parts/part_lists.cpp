// The rows of the part dialogs' lists.
#include "parts/part_lists.h"

#include <algorithm>

#include "frame/list_ctrl.h"
#include "win32_user_commctrl.h"

int32_t PartListRowsFill(HWND list, ListControlDesc* record, int32_t rows, int32_t current) {
  ListCtrlRowsReset(list, record, 0, -1);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  for (int32_t row = 0; row < rows; ++row) ListCtrlRowAppend(list, record, row);
  record->rowCount = rows;
  record->currentRow = rows > 0 ? std::clamp(current, 0, rows - 1) : -1;
  if (rows > 0) ListCtrlSelectRow(list, record, record->currentRow, 1);
  ListCtrlSelectionShow(list, record);
  return record->currentRow;
}

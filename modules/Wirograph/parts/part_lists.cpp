// The rows of the part dialogs' lists.
#include "parts/part_lists.h"

#include <algorithm>

#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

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

bool PartListDialogMessage(HWND* list, ListControlDesc* record, int32_t helpTopic, UINT message, WPARAM wParam) {
  constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
  switch (message) {
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != 1006) return false;
      ListCtrlColumnWidthsSet(*list, record->storedWidths, record->columnCount);
      return true;
    case WM_HELP: LogicalHelpShow(GetDesktopWindow(), helpTopic); return true;
    case WM_DESTROY: ListCtrlColumnWidthsSave(list, record, kUserList); return false;
  }
  return false;
}

// Provisional fillers of the tool windows' lists: every list starts empty.
#include "attributes/attribute_lists.h"

namespace {

void Empty(HWND list, ListControlDesc* record) {
  if (!list || !record) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
}

}  // namespace

void FillElementAttributeList(HWND list, ListControlDesc* record) { Empty(list, record); }
void FillTracedPointRows(HWND list, ListControlDesc* record) { Empty(list, record); }
void FillRasterPositionList(HWND list, ListControlDesc* record) { Empty(list, record); }
void FillCableCoreList(HWND list, ListControlDesc* record) { Empty(list, record); }
void FillBoxTerminalList(HWND list, ListControlDesc* record) { Empty(list, record); }
void LoadDeviceSymbolData() {}

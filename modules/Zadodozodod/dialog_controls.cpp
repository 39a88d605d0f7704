// Small helpers of the module's dialogs.
#include "dialog_controls.h"

#include "cp1250.h"
#include "frame/worker.h"

HTREEITEM TreeItemAdd(HWND tree, HTREEITEM parent, const std::string& text, uint32_t data) {
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = const_cast<char*>(text.c_str());
  insert.item.lParam = static_cast<LPARAM>(data);
  return TreeView_InsertItem(tree, &insert);
}

void ListColumnsAdd(HWND list, const char* const* headingsUtf8, const int* widths, int count) {
  for (int c = 0; c < count; ++c) {
    const std::string heading = cp1250::FromUtf8(headingsUtf8[c]);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = widths[c];
    column.pszText = const_cast<char*>(heading.c_str());
    ListView_InsertColumn(list, c, &column);
  }
}

void WorkerThreadRelease() {
  WorkerState& worker = Worker();
  if (!worker.thread) return;
  WorkerThreadWait(worker.thread);
  CloseHandle(worker.thread);
  worker.thread = nullptr;
}

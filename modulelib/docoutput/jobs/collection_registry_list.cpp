// The register list in the volume-break dialog's owner-drawn list view, and the worker
// that collects and lists behind the page progress dialog "CollectionRegistry".
#include <cstdio>
#include <cstring>

#include "docoutput/collection_registry.h"
#include "frame/list_ctrl.h"
#include "moduleentry/module_entry.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/worker.h"
#include "list_control.h"
#include "plan_register_html.h"
#include "win32_gdi.h"

using namespace modulekit;
using namespace modulelib;

namespace docoutput {

namespace {

struct ListTarget {
  HWND list = nullptr;
  ListControlDesc* record = nullptr;
  int volumes = 0;
  int running = 0;
};
ListTarget& T() {
  static ListTarget target;
  return target;
}

void RowInsert(HWND list, const RegistryListRow& row, bool selected) {
  LVITEMA item{};
  item.mask = LVIF_PARAM | LVIF_TEXT | (selected ? LVIF_STATE : 0);
  item.iItem = ListView_GetItemCount(list);
  item.lParam = row.code;
  std::string first = row.columns.empty() ? std::string() : row.columns[0];
  item.pszText = first.data();
  if (selected) item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  const int at = ListView_InsertItem(list, &item);
  for (size_t c = 1; c < row.columns.size() && at >= 0; ++c) {
    std::string text = row.columns[c];
    ListView_SetItemText(list, at, static_cast<int>(c), text.data());
  }
}

void Line(HDC dc, int x1, int y, int x2, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y, nullptr);
  LineTo(dc, x2, y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

int BuildCollectionRegistryList(HWND list, ListControlDesc* record, int firstTotal, int fill, int progress,
                                int output) {
  (void)progress;
  std::vector<RegistryListRow> rows;
  const bool listed = fill || output;
  const int volumes = RegistryListWalk(listed ? firstTotal : 0, listed ? &rows : nullptr);
  if (output) {
    for (const RegistryListRow& r : rows) {
      if (!WorkerKeepRunning()) break;
      if (r.code == -4096) continue;
      if (r.code >= 0) {
        if (const RegisterPageEntry* entry = RegisterPageAt(r.code)) CurrentRegisterPageEntry() = *entry;
        RegisterHtmlDataRow();
      } else if (r.code <= -2048) {
        RegisterHtmlHeadingRow(r.columns[0].c_str(), 2050);
      } else if (r.code <= -1024) {
        RegisterHtmlHeadingRow(r.columns[0].c_str(), 1024);
      } else {
        // The page's field heading goes without the list's field label.
        RegisterHtmlHeadingRow(r.columns.back().c_str(), -1);
      }
    }
  }
  if (fill && list) {
    ListView_DeleteAllItems(list);
    const int selected = record ? record->currentRow : -1;
    for (size_t i = 0; i < rows.size(); ++i) RowInsert(list, rows[i], static_cast<int>(i) == selected);
    if (record) {
      record->rowCount = static_cast<int32_t>(rows.size());
      ListCtrlSelectionShow(list, record);
    }
  }
  return volumes;
}

void CollectionRegistryListSet(HWND list, ListControlDesc* record) {
  T().list = list;
  T().record = record;
}

int RegisterVolumeCount() { return BuildCollectionRegistryList(T().list, T().record, 0, 0, 1, 0); }

void RegistryListDrawItem(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
  if (!item || !record || static_cast<int>(item->CtlID) != record->controlId) return;
  ListColumnWidthsGet(item, record);
  const int code = static_cast<int>(item->itemData);
  const bool selected = (item->itemState & ODS_SELECTED) != 0, focused = (item->itemState & ODS_FOCUS) != 0;
  COLORREF background = GetSysColor(COLOR_WINDOW), text = 0;
  if (selected) {
    background = code >= 0 ? RGB(0, 0, 127) : RGB(64, 64, 127);
    text = RGB(255, 255, 255);
  } else if (focused) {
    background = RGB(127, 127, 127);
  } else if (code == 32000) {
    background = RGB(192, 192, 192);
    text = RGB(255, 0, 0);
  } else if (code < -2047) {
    background = RGB(255, 255, 184);
    text = RGB(202, 0, 0);
  } else if (code <= -1024) {
    background = RGB(222, 244, 222);
    text = RGB(40, 128, 40);
  } else if (code < 0) {
    background = RGB(225, 225, 255);
    text = RGB(0, 0, 128);
  }
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  char cell[256];
  const int row = static_cast<int>(item->itemID);
  if (code == 32000 || code < 0) {
    ListView_GetItemText(list, row, 0, cell, sizeof cell);
    RECT whole = r;
    if (code < 0) {
      Line(dc, r.left, r.top, r.right, text);
      Line(dc, r.left, r.bottom - 1, r.right, text);
      const char* left = code == -2048 ? "<---+" : code == -2049 ? "<---" : nullptr;
      const char* right = code == -2048 ? "+--->" : code == -2049 ? "--->" : nullptr;
      if (left) {
        DrawTextA(dc, left, -1, &whole, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        DrawTextA(dc, right, -1, &whole, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
      }
    }
    const UINT format = (code < -2047 ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE;
    TextDrawFitted(dc, cell, static_cast<int32_t>(std::strlen(cell)), sizeof cell, &whole, format);
    return;
  }
  int x = r.left;
  for (int c = 0; c < record->columnCount && c < LIST_CONTROL_MAX_COLUMNS; ++c) {
    const int width = record->currentWidths[c] & 0xFFFF;
    RECT box{x + 2, r.top, x + width - 2, r.bottom};
    ListView_GetItemText(list, row, c, cell, sizeof cell);
    const int a = record->alignment[c];
    const UINT format = (a == 1 ? DT_CENTER : a ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE;
    TextDrawFitted(dc, cell, static_cast<int32_t>(std::strlen(cell)), sizeof cell, &box, format);
    x += width;
  }
}

DWORD WINAPI CollectionRegistryWorker(LPVOID) {
  T().running = 1;
  if (CollectRegisterPages(1) == 0 && WorkerKeepRunning()) {
    if (T().record) T().record->currentRow = 0;
    T().volumes = BuildCollectionRegistryList(T().list, T().record, 0, 0, 1, 0);
    if (WorkerKeepRunning()) BuildCollectionRegistryList(T().list, T().record, T().volumes, 1, 1, 0);
  }
  T().running = 0;
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

int ShowCollectionRegistryDialog(HWND owner) {
  if (T().running) return 0;
  RegistryFieldTextsFromProject();
  ProgressOptionSet(kOptionShowTexts, ProgressSettingsWord(kProgressSettingsShowTexts));
  ProgressOptionSet(kOptionMessageLine, ProgressSettingsWord(kProgressSettingsMessageLine));
  return static_cast<int>(PageJobRun(owner, "CollectionRegistry", CollectionRegistryWorker, PageProgressDlgProc));
}

}  // namespace docoutput

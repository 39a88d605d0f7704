#include "frame/elem_tool_window.h"

#include "win32_commctrl.h"
#include "attribute_rows.h"
#include "frame/list_ctrl.h"
#include "selection_lists.h"
#include "designation.h"
#include "dialog_place.h"

#include "appl_dll_vez_mu.h"
#include "element_tool.h"
#include "frame/module_shell.h"

namespace modulekit {

namespace {

uint8_t g_PageKind = 0;
// Without a host record (a module not started by the base) the handle is kept here.
HWND g_ToolWindow = nullptr;
HWND g_PageWindow = nullptr;

}  // namespace

uint8_t ElemToolPageKind() { return g_PageKind; }
HWND& ElemToolWindowHandle() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->ElementToolWindow : g_ToolWindow;
}
HWND& ElemToolPageWindow() { return g_PageWindow; }

HWND CreateElemToolWindow(uint8_t pageKind, DLGPROC procedure, HINSTANCE resources) {
  g_PageKind = pageKind;
  HWND& slot = ElemToolWindowHandle();
  if (slot && IsWindow(slot)) DestroyWindow(slot);
  slot = nullptr;
  const ApplDllVezMu* host = ModuleHost();
  if (!host) return nullptr;
  HWND owner = host->ActiveWindowRef ? *host->ActiveWindowRef : host->MainWindowHandle;
  HINSTANCE templates = resources ? resources : static_cast<HINSTANCE>(host->BaseResourceInstance);
  HWND window = CreateDialogParamA(templates, "ElemToolDlg", owner, procedure ? procedure : ElemToolDlgProc, 0);
  // A window that closed itself while it was made has emptied the slot already.
  ElemToolWindowHandle() = window && IsWindow(window) ? window : nullptr;
  return ElemToolWindowHandle();
}

void CloseElemToolPage() {
  if (g_PageWindow && IsWindow(g_PageWindow)) DestroyWindow(g_PageWindow);
  g_PageWindow = nullptr;
}

namespace {

bool ClosingKey(WPARAM key) { return key == VK_ESCAPE || key == VK_F1 || key == VK_F2 || key == VK_END; }

}  // namespace

bool ElemToolWindowCloseMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (ClosingKey(wParam)) DestroyWindow(dialog);
      return true;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) DestroyWindow(dialog);
      return true;
    case WM_NOTIFY: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(lParam);
      if (key->hdr.code == LVN_KEYDOWN && ClosingKey(key->wVKey)) DestroyWindow(dialog);
      return true;
    }
    default:
      return false;
  }
}

void ElemToolWindowShowAtCursor(HWND dialog, HWND first, ListControlDesc* firstRecord, HWND second,
                                ListControlDesc* secondRecord) {
  const ApplDllVezMu* host = ModuleHost();
  ToolDialogBoxMeretreIgazit(dialog, first, firstRecord, second, second ? secondRecord : nullptr);
  POINT cursor{};
  GetCursorPos(&cursor);
  const POINT at{cursor.x + 4, cursor.y + 4};
  const POINT corner{0, 0};
  const RECT area = host ? host->WorkAreaRect : RECT{};
  DialogBoxPontraIgazit(dialog, &corner, &at, &area);
  ShowWindow(dialog, SW_SHOWNORMAL);
}

namespace {

constexpr const char* kToolListIni = "TarvoWin32\\UserSettings\\UserList.ini";

}  // namespace

HWND ElemToolListCreate(HWND dialog, ListControlDesc* record) {
  HWND list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), record, kToolListIni);
  const ApplDllVezMu* host = ModuleHost();
  if (list && host) SendMessageA(list, LVM_SETBKCOLOR, 0, host->FindToolBrush);
  return list;
}

void ElemToolListsEnd(HBRUSH& brush, HWND* first, ListControlDesc* firstRecord, HWND* second,
                      ListControlDesc* secondRecord) {
  if (brush) DeleteObject(brush);
  brush = nullptr;
  if (first && *first) ListCtrlColumnWidthsSave(first, firstRecord, kToolListIni);
  if (second && *second && secondRecord) ListCtrlColumnWidthsSave(second, secondRecord, kToolListIni);
}

void ElemToolWindowDestroyed(HBRUSH& brush, HWND* first, ListControlDesc* firstRecord, HWND* second,
                             ListControlDesc* secondRecord, bool hover, bool selection) {
  ElemToolWindowHandle() = nullptr;
  ElemToolListsEnd(brush, first, firstRecord, second, secondRecord);
  if (hover) {
    RefreshScreenGrafiks();
  } else if (selection) {
    DesignationElemListaReset();
    RefreshScreenGrafiks();
  }
}

bool ElemToolWindowPaintMessage(UINT message, LPARAM lParam, HBRUSH brush, HWND first, ListControlDesc* firstRecord,
                                HWND second, ListControlDesc* secondRecord, INT_PTR* result) {
  constexpr int kFirstList = 14001, kSecondList = 14011, kRowHeight = 18;
  switch (message) {
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kRowHeight;
      *result = TRUE;
      return true;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(kFirstList)) DrawAttribEntireItem(item, first, firstRecord);
      if (item->CtlID == static_cast<UINT>(kSecondList) && second && secondRecord)
        DrawAttribEntireItem(item, second, secondRecord);
      *result = TRUE;
      return true;
    }
    case WM_CTLCOLORDLG:
      *result = reinterpret_cast<INT_PTR>(brush);
      return true;
    default:
      return false;
  }
}

int32_t ElemToolRowFlags(HWND list, int row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (row < 0 || !SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return 0;
  return static_cast<int32_t>(item.lParam);
}

void ElemToolSubWindowClose(HWND& window) {
  if (window && IsWindow(window)) DestroyWindow(window);
  window = nullptr;
}

}  // namespace modulekit

#include "update_history_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/list_routines.h"
#include "list_control.h"
#include "refresh_connection.h"
#include "update_state.h"
#include "update_store.h"
#include "updater_frame.h"
#include "updater_tooltips.h"

using namespace modulekit;

namespace {

constexpr int kTabControl = 32010, kList = 1001, kLinkButton = 32002, kLinkText = 32006;
constexpr int kDefaultWidths[3] = {111, 195, 195};
constexpr UINT kRowHeight = 40, kTextBand = 14, kVersionIndent = 8;
constexpr UINT kLinkTip = 1001, kListTip = 1002, kFirstTabTitle = 2011;
constexpr COLORREF kBackground = RGB(186, 218, 254);

int g_Tab = 0;  // remembered while the program runs
HWND g_Page = nullptr;
HFONT g_PageLinkFont = nullptr;  // the pages' link, while the dialog is open
HBRUSH g_Background = nullptr;   // the dialog's and its pages', while the dialog is open
int g_Widths[3] = {};
UpdaterTips g_HistoryTips{};
UpdaterTips g_PageTips{};

HBRUSH BackgroundBrush() {
  if (!g_Background) g_Background = CreateSolidBrush(kBackground);
  return g_Background;
}

INT_PTR BackgroundColour(UINT message, WPARAM wParam, LPARAM lParam) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  if (message == WM_CTLCOLORSTATIC && GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kLinkText)
    SetTextColor(dc, RGB(0, 0, 255));
  SetBkColor(dc, kBackground);
  return reinterpret_cast<INT_PTR>(BackgroundBrush());
}

// The tab under the cursor names its own tip: its title.
void TabTipAim(HWND dialog) {
  HWND tabs = GetDlgItem(dialog, kTabControl);
  TCHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  ScreenToClient(tabs, &hit.pt);
  int tab = TabCtrl_HitTest(tabs, &hit);
  if (tab < 0) tab = TabCtrl_GetCurSel(tabs);
  for (int i = 0; i < g_HistoryTips.count; ++i)
    if (g_HistoryTips.controls[i] == tabs) g_HistoryTips.textIds[i] = kFirstTabTitle + static_cast<UINT>(tab < 0 ? 0 : tab);
}

// The list's tip is for its rows: over the list's empty part the cursor is on no tip.
WPARAM ListTipTarget(HWND page, WPARAM underCursor) {
  HWND list = GetDlgItem(page, kList);
  if (reinterpret_cast<HWND>(underCursor) != list) return underCursor;
  LVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  ScreenToClient(list, &hit.pt);
  return ListView_HitTest(list, &hit) >= 0 ? underCursor : 0;
}

const char *const kNotesPages[kUpdateParts] = {"Html/Hun/Versions/Version-V100.htm",
                                               "Html/Hun/Versions/VersionQualified-V100.htm",
                                               "Html/Hun/Versions/VersionManufacturers-V100.htm"};

HWND PageCreate(HWND tabControl, int32_t selection) {
  g_Tab = selection;
  HWND page = CreateDialogParamA(g_RefreshInstance, "RefreshHistoryBox_A", GetParent(tabControl),
                                 RefreshHistoryPageDlgProc, selection);
  if (page) TabPagePlace(tabControl, page);
  return page;
}

void NotesOpen(HWND owner, int part, int version) {
  std::string page = UpdateServerBase(true) + kNotesPages[part];
  if (version > 0) page += "#SubVersion-" + std::to_string(version);
  ShellExecuteA(owner, "open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void HistoryListColumnsInit(HWND list) {
  const int maximum = GetSystemMetrics(SM_CXMAXTRACK);
  for (int column = 0; column < 3; ++column) {
    char key[16];
    std::snprintf(key, sizeof key, "Button%i", column);
    const int stored = static_cast<int>(GetPrivateProfileIntA("HistoryList", key, 0, g_Updater.settingsFile.c_str()));
    g_Widths[column] = stored > 0 && stored < maximum ? stored : kDefaultWidths[column];
    std::string title = RefreshText(2001 + column);
    LVCOLUMNA c = {};
    c.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_FMT;
    c.fmt = LVCFMT_LEFT;
    c.cx = g_Widths[column];
    c.pszText = title.data();
    SendMessageA(list, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&c));
  }
}

void HistoryListColumnsSave(HWND list) {
  const int maximum = GetSystemMetrics(SM_CXMAXTRACK);
  int widths[3];
  bool any = false;
  for (int column = 0; column < 3; ++column) {
    widths[column] = ListView_GetColumnWidth(list, column);
    any |= widths[column] > 0;
  }
  if (!any) return;
  for (int column = 0; column < 3; ++column) {
    if (widths[column] == g_Widths[column] || widths[column] >= maximum) continue;
    char key[16], value[16];
    std::snprintf(key, sizeof key, "Button%i", column);
    std::snprintf(value, sizeof value, "%i", widths[column]);
    WritePrivateProfileStringA("HistoryList", key, value, g_Updater.settingsFile.c_str());
  }
}

void HistoryListFill(HWND list, int part) {
  const std::vector<VersionRecord> &versions = g_Store.versions[part];
  int row = 0;
  for (size_t i = 0; i < versions.size(); ++i) {
    const VersionRecord &r = versions[i];
    if (r.older) continue;
    std::string texts[3] = {r.Version,
                            r.downloaded ? std::string("Letöltve:   "_cp.c_str()) + r.DownloadTime
                                         : std::string("Letöltésre vár!"_cp.c_str()),
                            !r.downloaded ? std::string()
                            : r.installed ? std::string("Telepítve:   "_cp.c_str()) + r.InstallTime
                                          : std::string("Telepítésre vár!"_cp.c_str())};
    ListRowTextsInsert(list, row++, static_cast<LPARAM>(i), texts, 3);
  }
  if (row == 0) {
    std::string texts[1] = {"Nincsen új frissítés ehhez a rendszerhez!"_cp.c_str()};
    ListRowTextsInsert(list, 0, -1, texts, 1);
    EnableWindow(list, FALSE);
    return;
  }
  ListRowFocus(list, row - 1);
  ListView_EnsureVisible(list, row - 1, FALSE);
}

void CellDraw(HDC dc, const std::string& text, RECT cell, UINT format) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  DrawTextEllipsis(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &cell,
                   format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

HistoryRowLook HistoryRowLookOf(UINT itemState, const VersionRecord *record) {
  if (itemState & ODS_SELECTED) return {RGB(0, 0, 127), RGB(34, 34, 255), RGB(255, 255, 255)};
  if (itemState & ODS_FOCUS) return {RGB(127, 127, 127), RGB(77, 77, 77), RGB(0, 0, 0)};
  if (!record) return {RGB(192, 192, 192), RGB(172, 172, 172), RGB(255, 0, 0)};
  if (!record->downloaded) return {RGB(210, 255, 166), RGB(128, 255, 0), RGB(0, 0, 0)};
  if (record->installed) return {GetSysColor(COLOR_WINDOW), RGB(232, 232, 232), RGB(0, 0, 0)};
  return {RGB(230, 255, 230), RGB(120, 240, 120), RGB(0, 0, 0)};
}

void HistoryListItemDraw(const DRAWITEMSTRUCT &item, int part) {
  if (part < 0 || part >= kUpdateParts) return;
  HWND list = item.hwndItem;
  const LPARAM index = ListRowData(list, static_cast<int32_t>(item.itemID));
  const std::vector<VersionRecord> &versions = g_Store.versions[part];
  const VersionRecord *record =
      index >= 0 && static_cast<size_t>(index) < versions.size() ? &versions[static_cast<size_t>(index)] : nullptr;
  const HistoryRowLook look = HistoryRowLookOf(item.itemState, record);
  HDC dc = item.hDC;
  RECT row = item.rcItem;
  HBRUSH fill = CreateSolidBrush(look.fill);
  FillRect(dc, &row, fill);
  DeleteObject(fill);
  HPEN pen = CreatePen(PS_SOLID, 1, look.lines);
  HGDIOBJ kept = SelectObject(dc, pen);
  MoveToEx(dc, row.left, row.top, nullptr);
  LineTo(dc, row.right, row.top);
  MoveToEx(dc, row.left, row.bottom - 1, nullptr);
  LineTo(dc, row.right, row.bottom - 1);
  SelectObject(dc, kept);
  DeleteObject(pen);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, look.text);
  RECT band = row;
  band.top = row.top + (row.bottom - row.top - static_cast<LONG>(kTextBand)) / 2;
  band.bottom = band.top + static_cast<LONG>(kTextBand);
  if (!record) {
    CellDraw(dc, "Nincsen új frissítés ehhez a rendszerhez!"_cp.c_str(), band, DT_CENTER);
    return;
  }
  const std::string texts[3] = {
      record->Version,
      record->downloaded ? std::string("Letöltve:   "_cp.c_str()) + record->DownloadTime
                         : std::string("Letöltésre vár!"_cp.c_str()),
      !record->downloaded ? std::string()
      : record->installed ? std::string("Telepítve:   "_cp.c_str()) + record->InstallTime
                          : std::string("Telepítésre vár!"_cp.c_str())};
  LONG left = row.left;
  for (int column = 0; column < 3; ++column) {
    RECT cell = band;
    cell.left = left + (column == 0 ? static_cast<LONG>(kVersionIndent) : 0);
    left += ListView_GetColumnWidth(list, column);
    cell.right = left;
    if (!texts[column].empty() && cell.right > cell.left) CellDraw(dc, texts[column], cell, DT_LEFT);
  }
}

void RefreshHistoryShow(HWND owner) {
  DialogBoxParamA(g_RefreshInstance, "RefreshHistoryBox", owner, RefreshHistoryDlgProc, 0);
}

INT_PTR CALLBACK RefreshHistoryPageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (UpdaterTipsMessage(g_PageTips, dialog, message, message == WM_SETCURSOR ? ListTipTarget(dialog, wParam) : wParam,
                         lParam))
    return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
      HWND list = GetDlgItem(dialog, kList);
      HistoryListColumnsInit(list);
      HistoryListFill(list, static_cast<int>(lParam));
      if (!g_PageLinkFont) g_PageLinkFont = UpdaterLinkFontCreate();
      SendDlgItemMessageA(dialog, kLinkText, WM_SETFONT, reinterpret_cast<WPARAM>(g_PageLinkFont), FALSE);
      g_PageTips = UpdaterTips{};
      UpdaterTipAdd(g_PageTips, dialog, kLinkText, kLinkTip);
      UpdaterTipAdd(g_PageTips, dialog, kLinkButton, kLinkTip);
      UpdaterTipAdd(g_PageTips, dialog, kList, kListTip);
      return TRUE;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return BackgroundColour(message, wParam, lParam);
    case WM_MEASUREITEM: {
      auto *measure = reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
      if (measure->CtlID != static_cast<UINT>(kList)) return FALSE;
      measure->itemHeight = kRowHeight;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
      if (wParam == static_cast<WPARAM>(kList)) {
        HistoryListItemDraw(item, static_cast<int>(GetWindowLongPtrA(dialog, GWLP_USERDATA)));
        return TRUE;
      }
      if (wParam != static_cast<WPARAM>(kLinkButton)) return FALSE;
      UpdaterLinkButtonDraw(item, g_PageLinkFont);
      return TRUE;
    }
    case WM_HELP:
      UpdaterHelpShow(GetParent(dialog), 102);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR *n = reinterpret_cast<const NMHDR *>(lParam);
      if (n->idFrom == kList && n->code == NM_DBLCLK) {
        HWND list = GetDlgItem(dialog, kList);
        const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
        const LPARAM index = row >= 0 ? ListRowData(list, row) : -1;
        if (index >= 0)
          NotesOpen(dialog, static_cast<int>(GetWindowLongPtrA(dialog, GWLP_USERDATA)), static_cast<int>(index) + 1);
      }
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == 32002) NotesOpen(dialog, static_cast<int>(GetWindowLongPtrA(dialog, GWLP_USERDATA)), 0);
      return TRUE;
    case WM_DESTROY:
      HistoryListColumnsSave(GetDlgItem(dialog, kList));
      return FALSE;
  }
  (void)wParam;
  return FALSE;
}

INT_PTR CALLBACK RefreshHistoryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETCURSOR && reinterpret_cast<HWND>(wParam) == GetDlgItem(dialog, kTabControl)) TabTipAim(dialog);
  if (UpdaterTipsMessage(g_HistoryTips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      HWND tabs = TabItemsInsert(dialog, g_RefreshInstance, kTabControl, kUpdateParts, kFirstTabTitle);
      TabCtrl_SetCurSel(tabs, g_Tab);
      g_HistoryTips = UpdaterTips{};
      UpdaterTipAdd(g_HistoryTips, dialog, kTabControl, kFirstTabTitle + static_cast<UINT>(g_Tab));
      g_Page = PageCreate(tabs, g_Tab);
      return TRUE;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return BackgroundColour(message, wParam, lParam);
    case WM_HELP:
      UpdaterHelpShow(dialog, 102);
      return TRUE;
    case WM_NOTIFY: {
      int32_t current = g_Tab;
      if (TabNotifyHandle(&g_Page, g_RefreshInstance, kTabControl, reinterpret_cast<const NMHDR *>(lParam), &current,
                          PageCreate, 2011))
        g_Tab = current;
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 100:
          DialogBoxParamA(g_RefreshInstance, "AboutBox", dialog, UpdaterAboutDlgProc, 0);
          return TRUE;
        case 101:
          UpdaterHelpShow(dialog, 102);
          return TRUE;
        case IDCANCEL:
        case IDOK:
          if (g_Page) DestroyWindow(g_Page);
          g_Page = nullptr;
          if (g_PageLinkFont) DeleteObject(g_PageLinkFont);
          g_PageLinkFont = nullptr;
          if (g_Background) DeleteObject(g_Background);
          g_Background = nullptr;
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

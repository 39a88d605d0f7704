#include "update_history_dialog.h"

#include <cstdio>
#include <string>

#include "cp1250.h"
#include "frame/list_routines.h"
#include "refresh_connection.h"
#include "update_state.h"
#include "update_store.h"
#include "updater_frame.h"

namespace {

constexpr int kTabControl = 32010, kList = 1001;
constexpr int kDefaultWidths[3] = {111, 195, 195};

int g_Tab = 0;  // remembered while the program runs
HWND g_Page = nullptr;
HFONT g_PageLinkFont = nullptr;  // the pages' link, while the dialog is open
int g_Widths[3] = {};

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

}  // namespace

void RefreshHistoryShow(HWND owner) {
  DialogBoxParamA(g_RefreshInstance, "RefreshHistoryBox", owner, RefreshHistoryDlgProc, 0);
}

INT_PTR CALLBACK RefreshHistoryPageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
      HWND list = GetDlgItem(dialog, kList);
      HistoryListColumnsInit(list);
      HistoryListFill(list, static_cast<int>(lParam));
      if (!g_PageLinkFont) g_PageLinkFont = UpdaterLinkFontCreate();
      return TRUE;
    }
    case WM_DRAWITEM:
      if (wParam != 32002) return FALSE;
      UpdaterLinkButtonDraw(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam), g_PageLinkFont);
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
  switch (message) {
    case WM_INITDIALOG: {
      HWND tabs = TabItemsInsert(dialog, g_RefreshInstance, kTabControl, kUpdateParts, 2011);
      TabCtrl_SetCurSel(tabs, g_Tab);
      g_Page = PageCreate(tabs, g_Tab);
      return TRUE;
    }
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
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

// The IEC 61850 single-line dialog and its tab pages.
#include "drawing/iec_single_line.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/combo_history.h"
#include "iec/page_fields.h"
#include "iec/voltage_levels.h"
#include "drawing/iec_check.h"
#include "moduleentry/dialog_tips.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "base/monoline_module_state.h"
#include "elements/voltage_layers.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "single_line_stamp.h"
#include "stores/field_unit.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "volmarkmain.h"
#include "win32_user_commctrl.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTabControl = 1651, kHelpButton = 2082, kAboutCommand = 21006;
constexpr int kFirstTabText = 7900, kTabs = 4;
constexpr int kHelpContext = 302;
// Page B.
// Page C.
constexpr int kFirstLayerBox = 32301, kIecWordBox = 32101, kPageText = 1823;
constexpr const char* kPageTemplates[kTabs] = {"IEC_61850_SingleLine_Dlg_Box_A", "IEC_61850_SingleLine_Dlg_Box_B",
                                              "IEC_61850_SingleLine_Dlg_Box_C", "IEC_61850_SingleLine_Dlg_Box_D"};

HWND g_page = nullptr;

void Check(HWND page, int id, int32_t on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }

constexpr int kSummaryBox = 11801, kSummaryOptions = 11803, kSummaryTip = 15006, kSummaryOptionsTip = 15007;
constexpr char kErrorListKey[] = "IEC-SingleLine";
ToolTipList g_checkTips;

}  // namespace

INT_PTR CALLBACK IecSingleLineCheckDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  IecSingleLineSettings& s = IecSingleLine();
  if (DialogToolTipMessage(&g_checkTips, page, message, wParam, lParam)) return FALSE;
  if (message == WM_INITDIALOG) {
    LoadErrorListOptions(page, kErrorListKey);
    LogJobPageShow(page, s, false);
    SetModulRc(ModuleResourceInstance());
    SetToolTipWindow(&g_checkTips, page, kSummaryBox, kSummaryTip, 0);
    SetToolTipWindow(&g_checkTips, page, kSummaryOptions, kSummaryOptionsTip, 0);
    return TRUE;
  }
  if (message == WM_DESTROY) {
    SaveErrorListOptions();
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    SaveErrorListOptions();
    IecSingleLineCheckRun(page);
    LogJobPageState(page, s, false);
    return TRUE;
  }
  return LogJobPageCommand(page, s, wParam, false) ? TRUE : FALSE;
}

void IecLayersPageRefresh(HWND page) {
  int32_t indices[kIecSingleLineLayers];
  IecLayerIndicesResolve(indices);
  bool missing = false;
  for (int i = 0; i < kIecSingleLineLayers; ++i) {
    Check(page, kFirstLayerBox + i, indices[i] >= 0);
    if (indices[i] < 0) missing = true;
  }
  EnableWindow(GetDlgItem(page, IDOK), missing ? TRUE : FALSE);
  SetDlgItemTextA(page, kPageText, CurrentFieldState().pageNumber <= 1 ? "1." : "2... n.");
  Check(page, kIecWordBox, IecSingleLineWordGet());
}

INT_PTR CALLBACK IecLayersPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    IecLayersPageRefresh(page);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      IecLayersCreateMissing();
      IecLayersPageRefresh(page);
      return TRUE;
    case kIecWordBox:
      IecSingleLineWordSet(IsDlgButtonChecked(page, kIecWordBox) == BST_CHECKED ? 1 : 0);
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK IecDefaultsPageDlgProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    IecVoltageLevelsDefault();
    IecSingleLineWordSet(1);
    return TRUE;
  }
  return FALSE;
}

HWND IecSingleLinePageCreate(HWND tabControl, int32_t selection) {
  if (selection < 0 || selection >= kTabs) selection = 0;
  const DLGPROC procs[kTabs] = {VoltageLevelPageDlgProc, IecSingleLineCheckDlgProc, IecLayersPageDlgProc, IecDefaultsPageDlgProc};
  HWND page = CreateDialogParamA(ModuleResourceInstance(), kPageTemplates[selection], GetParent(tabControl),
                                 procs[selection], 0);
  if (page) {
    RECT area{};
    GetWindowRect(tabControl, &area);
    SendMessageA(tabControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    POINT corner{area.left, area.top};
    ScreenToClient(GetParent(tabControl), &corner);
    SetWindowPos(page, HWND_TOP, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  }
  return page;
}

namespace {

void BoxPlace(HWND dialog) {
  const IecSingleLineSettings& s = IecSingleLine();
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  POINT at{s.mainX, s.mainY};
  ClientToScreen(ModuleMainWindow(), &at);
  RECT own{};
  GetWindowRect(dialog, &own);
  if (s.mainX > 0 && s.mainY > 0 && at.x < work.right - 50 && at.y < work.bottom - 20) {
    SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return;
  }
  RECT main{};
  GetWindowRect(ModuleMainWindow(), &main);
  const int w = own.right - own.left, h = own.bottom - own.top;
  SetWindowPos(dialog, nullptr, (main.left + main.right - w) / 2, (main.top + main.bottom - h) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
}

void PageDestroy() {
  if (g_page) DestroyWindow(g_page);
  g_page = nullptr;
}

}  // namespace

void IecSingleLineBox(HWND owner) {
  DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_SingleLine_Box", owner, IecSingleLineBoxDlgProc, 0);
}

INT_PTR CALLBACK IecSingleLineBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  IecSingleLineSettings& s = IecSingleLine();
  switch (message) {
    case WM_INITDIALOG: {
      IecSingleLineSettingsExchange(1);
      BoxPlace(dialog);
      HWND tabs = TabItemsInsert(dialog, ModuleResourceInstance(), kTabControl, kTabs, kFirstTabText);
      if (s.tab < 0 || s.tab >= kTabs) s.tab = 0;
      SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(s.tab), 0);
      g_page = IecSingleLinePageCreate(tabs, s.tab);
      return TRUE;
    }
    case WM_NOTIFY:
      return TabNotifyHandle(&g_page, ModuleResourceInstance(), kTabControl, reinterpret_cast<const NMHDR*>(lParam),
                             &s.tab, IecSingleLinePageCreate, 0)
                 ? TRUE
                 : FALSE;
    case WM_MOVE: {
      const POINT at = DialogCornerInMainClient(dialog);
      s.mainX = at.x;
      s.mainY = at.y;
      return FALSE;
    }
    case WM_HELP:
      SingleLineVariantHelp(dialog, kHelpContext + s.tab);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          EndDialog(dialog, LOWORD(wParam));
          return TRUE;
        case kHelpButton:
          SingleLineVariantHelp(dialog, kHelpContext + s.tab);
          return TRUE;
        case kAboutCommand:
          SingleLineAboutBox(dialog);
          return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      PageDestroy();
      IecSingleLineSettingsExchange(0);
      return FALSE;
    default: return FALSE;
  }
}

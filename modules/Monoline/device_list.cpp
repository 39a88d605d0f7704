// The single-line device list dialog.
#include "device_list.h"

#include "device_rows.h"
#include "frame/module_shell.h"
#include "monoline_frame.h"
#include "symbol_refresh.h"
#include "stores/field_unit.h"
#include "variants.h"

namespace {

constexpr int kDeviceList = 10408, kCountText = 1657, kHelpButton = 2082, kRefreshButton = 1623,
              kRefreshLogButton = 1821;
constexpr int kHelpList = 103;

void RowsFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kDeviceList);
  const int rows = SingleLineDeviceRowsFill(list, FieldUnit().unit, true);
  char count[32];
  wsprintfA(count, "%d", rows);
  SetDlgItemTextA(dialog, kCountText, count);
}

void Init(HWND dialog) {
  SingleLineDeviceColumnsCreate(GetDlgItem(dialog, kDeviceList));
  RowsFill(dialog);
}

}  // namespace

INT_PTR CALLBACK SingleLineDeviceListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
          return TRUE;
        case kHelpButton:
          SingleLineDialogHelp(dialog, kHelpList);
          return TRUE;
        case kRefreshButton:
          if (SingleLineSymbolRefresh(dialog)) RowsFill(dialog);
          return TRUE;
        case kRefreshLogButton:
          SingleLineSymbolRefreshLogShow(dialog);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void SingleLineDeviceListBox() {
  const ApplDllVezMu* host = ModuleHost();
  const char* name = SingleLineDialogTemplate(SingleLineDialog::kDeviceList, SingleLineVariantNow());
  DialogBoxParamA(ModuleResourceInstance(), name, host ? host->MainWindowHandle : nullptr,
                  SingleLineDeviceListDlgProc, 0);
}

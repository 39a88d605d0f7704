// The single-line device list dialog.
#include "device_list.h"

#include "device_dialog_controls.h"
#include "device_modify.h"
#include "device_rows.h"
#include "frame/module_shell.h"
#include "monoline_frame.h"
#include "page_marker.h"
#include "stores/apparatus.h"
#include "stores/symbol_place.h"
#include "symbol_choice.h"
#include "symbol_refresh.h"
#include "stores/field_unit.h"
#include "toolbar_state.h"
#include "variants.h"
#include "win32_user_commctrl.h"

namespace {

constexpr int kDeviceList = 10408, kCountText = 1657, kHelpButton = 2082, kRefreshButton = 1623,
              kRefreshLogButton = 1821, kShowOnPage = 10414;
constexpr int kHelpList = 103;
constexpr int kListCommand = 13604;
constexpr INT_PTR kShowOnPageResult = 2;

// The row whose device is the current one, -1 before the first choice.
int g_currentRow = -1;

int32_t RowDevice(HWND list, int row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!ListView_GetItem(list, &item)) return 0;
  return static_cast<int32_t>(item.lParam);
}

// The row selected and scrolled into view; its device becomes current through the
// selection's notice, or at once where the list sent none.
void RowChoose(HWND dialog, HWND list, int row) {
  ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list, row, FALSE);
  if (g_currentRow != row) SingleLineDeviceListRowSelect(dialog, row);
}

// The list filled again from the field's records, its first row current.
void ListRefill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kDeviceList);
  SingleLineDeviceListFill(dialog, list);
  if (ListView_GetItemCount(list) > 0)
    RowChoose(dialog, list, 0);
  else
    SingleLineListEditState(dialog);
}

void Init(HWND dialog) {
  g_currentRow = -1;
  SingleLineDeviceColumnsCreate(GetDlgItem(dialog, kDeviceList));
  ListRefill(dialog);
  SingleLineDialogCentre(dialog);
}

void Notify(HWND dialog, const NMHDR* header) {
  if (header->idFrom != static_cast<UINT_PTR>(kDeviceList) || header->code != LVN_ITEMCHANGED) return;
  const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if ((change->uNewState & LVIS_SELECTED) == 0 || (change->uOldState & LVIS_SELECTED) != 0) return;
  SingleLineDeviceListRowSelect(dialog, change->iItem);
}

}  // namespace

int SingleLineDeviceListFill(HWND dialog, HWND list) {
  const int rows = SingleLineDeviceRowsFill(list, FieldUnit().unit, true);
  char count[32];
  wsprintfA(count, "%d", rows);
  SetDlgItemTextA(dialog, kCountText, count);
  g_currentRow = -1;
  return rows;
}

void SingleLineDeviceListRowSelect(HWND dialog, int row) {
  HWND list = GetDlgItem(dialog, kDeviceList);
  const int32_t device = row >= 0 && row < ListView_GetItemCount(list) ? RowDevice(list, row) : 0;
  if (device <= 0) {
    MessageBeep(MB_OK);
    return;
  }
  if (row == g_currentRow && SingleLineEdit().device == device) return;
  g_currentRow = row;
  if (ApparatusRecordRead(FieldUnit().unit, device, 0, 0) < 0) {
    SingleLineEdit() = SingleLineEditState{};
    Apparatus().record = ApparatusRecord{};
  } else {
    SingleLineEdit().device = device;
  }
  SingleLineListEditState(dialog);
}

void SingleLineListEditState(HWND dialog) {
  const ApparatusRecord& r = Apparatus().record;
  const int32_t device = SingleLineEdit().device;
  if (device > 0) {
    SingleLinePlacementData placing{};
    placing.x = r.singleLineX;
    placing.y = r.singleLineY;
    placing.angle = r.singleLineAngle;
    placing.device = device;
    placing.symbol = r.singleLineSymbol;
    placing.kind = kSymbolSingleLine;
    SingleLineEditStateLoad(placing);
  } else {
    SingleLineEdit() = SingleLineEditState{};
    Apparatus().record = ApparatusRecord{};
  }
  SingleLinePositionShow(dialog, SingleLineEdit().angle);
}

INT_PTR CALLBACK SingleLineDeviceListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_NOTIFY:
      Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
          return TRUE;
        case kShowOnPage:
          if (SingleLineEdit().device > 0 && Apparatus().record.singleLinePage > 0) EndDialog(dialog, kShowOnPageResult);
          else MessageBeep(MB_OK);
          return TRUE;
        case kHelpButton:
          SingleLineDialogHelp(dialog, kHelpList);
          return TRUE;
        case kRefreshButton:
          if (SingleLineSymbolRefresh(dialog)) ListRefill(dialog);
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
  SingleLineEdit() = SingleLineEditState{};
  PressedToolBar(kListCommand);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), name, host ? host->MainWindowHandle : nullptr,
                                         SingleLineDeviceListDlgProc, 0);
  if (result == kShowOnPageResult) SingleLineDeviceShowOnPage();
  EnabledToolBarAll();
}

// The existing-sign list of the sign dialog.
#include "existing_sign_list.h"

#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "potnumbering/potential_listing.h"
#include "potnumbering/potential_result_list.h"
#include "potnumbering/potential_sign_record.h"

using namespace modulekit;

namespace potnumbering {

namespace {

constexpr int32_t kHelpTopic = 233;

struct ExistingListState {
  PotentialListDialogFrame frame;
  HWND button = nullptr;
  int32_t mode = 0;
};
ExistingListState& ExistingList() {
  static ExistingListState state;
  return state;
}

// The lower left corner of the button that opened the list, the dialog kept on the
// screen.
void PlaceUnderButton(HWND dialog, HWND button) {
  if (!button) return;
  RECT b{}, d{};
  GetWindowRect(button, &b);
  GetWindowRect(dialog, &d);
  const int32_t width = d.right - d.left, height = d.bottom - d.top;
  const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int32_t x = b.left, y = b.bottom;
  if (x + width > screenWidth) x = screenWidth - width;
  if (y + height > screenHeight) y = screenHeight - height;
  SetWindowPos(dialog, nullptr, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

int32_t ItemDataOfRow(HWND list, int32_t row) {
  if (row < 0) return -1;
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  return static_cast<int32_t>(item.lParam);
}

void Fill(HWND dialog) {
  ExistingListState& state = ExistingList();
  const logical::PotentialDisplayRecord& record = EditedPotentialSign();
  state.mode = ExistingSignListMode(state.mode, record.equalId);
  if (QueryPotentialsOrdered(dialog, record, state.mode) == 1)
    FillPotentialList(state.frame.list, &ExistingSignListRecord(), record, state.mode == kListEquipotential);
  const ListControlDesc& list = ExistingSignListRecord();
  ExistingSignRowSelect(dialog, list.rowCount > 0 ? ItemDataOfRow(state.frame.list, list.currentRow) : -1);
}

void SelectCallback(HWND dialog, intptr_t itemData) { ExistingSignRowSelect(dialog, itemData); }

}  // namespace

ListControlDesc& ExistingSignListRecord() {
  static const int32_t widths[5] = {58, 59, 70, 70, 86};
  static ListControlDesc record = ListCtrlRecordMake("PotencialS1", 5, 1115, kPotentialListControl, widths);
  return record;
}

int32_t ExistingSignListMode(int32_t requested, int32_t equalId) {
  return equalId <= 0 ? kListEquipotential : requested;
}

void ExistingSignRowSelect(HWND dialog, intptr_t index) {
  const bool chosen = PotentialListTargetSet(static_cast<int32_t>(index), &ExistingSignListRecord()) == 1;
  EnableWindow(GetDlgItem(dialog, IDOK), chosen ? TRUE : FALSE);
}

int32_t ExistingSignListRun(HWND owner, HWND button, int32_t mode) {
  ExistingListState& state = ExistingList();
  state.button = button;
  state.mode = mode;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "PotencialSignSearch", owner, ExistingSignListDlgProc, 0);
  if (result != IDOK) PotentialJumpClear();
  return result == IDOK && PotentialJump().field >= 1 ? 1 : 0;
}

INT_PTR CALLBACK ExistingSignListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ExistingListState& state = ExistingList();
  ListControlDesc& record = ExistingSignListRecord();
  if (PotentialListDialogMessage(dialog, &record, state.frame, kHelpTopic, message, wParam)) return TRUE;
  if (PotentialListShownFirst(state.frame, message)) Fill(dialog);
  switch (message) {
    case WM_INITDIALOG:
      PotentialJumpClear();
      PlaceUnderButton(dialog, state.button);
      PotentialResults().clear();
      PotentialListDialogInit(dialog, &record, state.frame);
      record.currentRow = 0;
      EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      return TRUE;
    case WM_DRAWITEM:
      PotentialListDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), state.frame.list, &record, false);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int32_t>(n->idFrom) != record.controlId) return FALSE;
      if (n->code == LVN_ITEMCHANGED) {
        const int row =
            static_cast<int>(SendMessageA(state.frame.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
        record.currentRow = row;
        SelectCallback(dialog, row >= 0 ? ItemDataOfRow(state.frame.list, row) : -1);
        return TRUE;
      }
      if (n->code == NM_DBLCLK) {
        PotentialListDoubleClick(dialog);
        return TRUE;
      }
      if (n->code == NM_RCLICK) {
        PotentialListPopupMenu(dialog);
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, IDOK); return TRUE;
        case IDCANCEL:
          PotentialJumpClear();
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY: PotentialResults().clear(); return FALSE;
  }
  return FALSE;
}

}  // namespace potnumbering

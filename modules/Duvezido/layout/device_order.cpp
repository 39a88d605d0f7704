// The device order dialogs over the place's layout table. The dialog works on the table
// itself with the table as it opened kept beside it: Cancel, or OK without a change,
// puts that back, so the table changes only by a confirmed new order.
#include "layout/device_order.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "layout/layout_list_rows.h"
#include "base/layout_table.h"
#include "list_control.h"
#include "moduleentry/list_editors.h"
#include "pointfiles/placed_device_order.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kList = 1651, kAbcButton = 1514, kRestoreWidths = 1006;
constexpr int kKeyFirst = 32101, kKeyLast = 32105, kAscending = 32107, kDescending = 32108;
constexpr int kColumns = 12;
constexpr int32_t kWidths[kColumns] = {60, 120, 124, 150, 92, 92, 92, 66, 74, 158, 162, 79};

struct OrderState {
  int selection = 0;
  bool changed = false;
  int key = kKeyFirst, direction = kAscending;  // kept between openings
  ListControlDesc list = ListCtrlRecordMake("SetAppListSort", kColumns, 20401, kList, kWidths);
  HWND listWindow = nullptr;
};
OrderState& S() {
  static OrderState state;
  return state;
}

void RowsRefill(HWND dialog) {
  if (dialog) ListCtrlRowsReset(GetDlgItem(dialog, kList), &S().list, LayoutDeviceCount(), S().selection);
}

void ChoiceShow(HWND dialog, int key, int direction) {
  CheckRadioButton(dialog, kKeyFirst, kKeyLast, key);
  CheckRadioButton(dialog, kAscending, kDescending, direction);
}

}  // namespace

INT_PTR CALLBACK DeviceOrderAbcDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  static int key = kKeyFirst, direction = kAscending;
  switch (message) {
    case WM_INITDIALOG:
      key = S().key;
      direction = S().direction;
      ChoiceShow(dialog, key, direction);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= kKeyFirst && id <= kKeyLast) key = id;
      else if (id == kAscending || id == kDescending) direction = id;
      else if (id == IDOK) {
        S().key = key;
        S().direction = direction;
        DeviceOrderSortAbc(key, direction);
        EndDialog(dialog, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

namespace {

// Selecting another row moves the selected device there.
void RowChosen(HWND dialog, intptr_t row) {
  if (DeviceOrderMoveToSelection(static_cast<int>(row))) RowsRefill(dialog);
}

void DoubleClicked(HWND dialog) { ListPostOk(dialog); }

}  // namespace

INT_PTR CALLBACK DeviceOrderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  OrderState& s = S();
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      s.listWindow = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &s.list, kUserList);
      RowsRefill(dialog);
      return TRUE;
    case WM_DRAWITEM:
      DrawLayoutListItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &s.list);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kList)) return FALSE;
      ListControlNotify(dialog, kList, n, &s.list, RowChosen, nullptr, nullptr, DoubleClicked, nullptr, 1);
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return FALSE;
      if (drop >= 0 && DeviceOrderMoveTo(drop)) RowsRefill(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kAbcButton:
          if (DialogBoxParamA(ModuleResourceInstance(), "RendezABCBox", dialog, DeviceOrderAbcDlgProc, 0) == 1) RowsRefill(dialog);
          return TRUE;
        default: return FALSE;
      }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != static_cast<WPARAM>(kRestoreWidths)) return FALSE;
      // The widths the list was made with, not those the ini file gave it.
      ListCtrlColumnWidthsSet(s.listWindow, kWidths, kColumns);
      std::memcpy(s.list.currentWidths, kWidths, sizeof kWidths);
      return TRUE;
    case WM_DESTROY: ListCtrlColumnWidthsSave(&s.listWindow, &s.list, kUserList); return FALSE;
    default: return FALSE;
  }
}

int& DeviceOrderSelection() { return S().selection; }
bool& DeviceOrderChanged() { return S().changed; }

bool DeviceOrderMoveToSelection(int row) {
  OrderState& s = S();
  const int count = LayoutDeviceCount();
  if (row >= count) {
    MessageBeep(0);
    return false;
  }
  // A selection cleared (row -1) moves nothing.
  if (row < 0 || row == s.selection) return false;
  PlacedDeviceMove(&LayoutDeviceEntry(0), count, s.selection, row);
  s.selection = row;
  s.changed = true;
  return true;
}

bool DeviceOrderMoveTo(int row) {
  if (row < 0) {
    MessageBeep(0);
    return false;
  }
  return DeviceOrderMoveToSelection(row);
}

bool DeviceOrderSortAbc(int key, int direction) {
  if (key < kKeyFirst || key > kKeyLast) return false;
  const int count = LayoutDeviceCount();
  if (count < 1 || !PlacedDevicesSort(&LayoutDeviceEntry(0), count, key - kKeyFirst, direction != kAscending))
    return false;
  S().changed = true;
  return true;
}

int DeviceOrderDlg(HWND owner, int* row) {
  OrderState& s = S();
  s.changed = false;
  s.selection = row && *row >= 0 && *row < LayoutDeviceCount() ? *row : 0;
  const int count = LayoutDeviceCount();
  std::unique_ptr<PlaceAparatEntry[]> kept(new (std::nothrow) PlaceAparatEntry[static_cast<size_t>(count) + 1]);
  if (!kept) return 0;
  for (int i = 0; i < count; ++i) kept[static_cast<size_t>(i)] = LayoutDeviceEntry(i);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "VizazaveRendezKeszBox", owner, DeviceOrderDlgProc, 0);
  if (result == 1 && s.changed) {
    if (row) *row = s.selection;
    return 1;
  }
  for (int i = 0; i < count; ++i) LayoutDeviceEntry(i) = kept[static_cast<size_t>(i)];
  return 0;
}

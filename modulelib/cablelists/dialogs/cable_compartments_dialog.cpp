// The cable compartments dialog: every cable of the plan's list with its compartment and
// route marks.
#include <cstring>

#include "cablelists/cable_list.h"
#include "cablelists/cable_ways.h"
#include "cable_assignment_dialogs.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace cablelists::cableways {

namespace {

constexpr char kTemplate[] = "SetKabelsToPeaceBox";
constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kList = 1651, kHelpTopic = 211, kRestoreDefaults = 1006;

ListControlDesc& Layout() {
  static ListControlDesc layout = CableRowLayoutMake("SetKabelWays", kList);
  return layout;
}

struct CompartmentsDialog : AssignmentDialogState {
  HWND list = nullptr;
  bool defaultsTaken = false;
  int32_t defaults[LIST_CONTROL_MAX_COLUMNS] = {};
};
CompartmentsDialog& D() {
  static CompartmentsDialog d;
  return d;
}

void FirstLoad() {
  D().firstDraw = false;
  AssignmentListLoad(D().list, &Layout());
}

void Init(HWND dialog) {
  CompartmentsDialog& d = D();
  if (!d.defaultsTaken) {
    std::memcpy(d.defaults, Layout().currentWidths, sizeof d.defaults);
    d.defaultsTaken = true;
  }
  AssignmentDialogOpen(dialog, d, CableWaysSettingsGet().compartments);
  d.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &Layout(), kUserListIni);
  ListCtrlRowsReset(d.list, &Layout(), 0, -1);
  AssignmentDialogShown(dialog, d, false);
}

void Destroy(HWND dialog) {
  CompartmentsDialog& d = D();
  d.placed = false;
  ListCtrlColumnWidthsSave(&d.list, &Layout(), kUserListIni);
  AssignmentDialogClosed(dialog, d);
}

}  // namespace

void CompartmentCableSelected(HWND dialog, intptr_t item) {
  if (item < 0 || item >= CableListCount()) {
    MessageBeep(0);
    return;
  }
  CableWays().currentCable = static_cast<int32_t>(item);
  UpdateAssignmentCommands(dialog, false);
}

void CompartmentRowClick(HWND dialog, POINT cursor) {
  if (!FieldWritable()) return;
  const int32_t c = CableRowColumnAt(D().list, Layout(), cursor);
  if (c == 0) return;
  if (c <= 13) SetCompartmentOfSelected(dialog, false, CompartmentSetting());
  else ToggleRouteMarkOfCurrent(dialog);
}

INT_PTR CALLBACK CableCompartmentsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  CompartmentsDialog& d = D();
  INT_PTR result = FALSE;
  if (AssignmentDialogMessage(dialog, d, message, wParam, lParam, CableWaysSettingsGet().compartments, kHelpTopic,
                              &result))
    return result;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlType != ODT_LISTVIEW || !(item->itemAction & ODA_DRAWENTIRE)) return TRUE;
      // The first draw loads the list and draws nothing: the refill draws the rows.
      if (d.firstDraw) {
        FirstLoad();
        return TRUE;
      }
      DrawCableRow(item, d.list, &Layout(), 0);
      return TRUE;
    }
    case WM_NOTIFY:
      if (static_cast<int32_t>(wParam) != kList) return FALSE;
      AssignmentCableListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam), &Layout(),
                                CompartmentCableSelected, CompartmentRowClick, false);
      return TRUE;
    case WM_COMMAND:
      AssignmentDialogCommand(dialog, d, LOWORD(wParam), false, d.list, CableWaysRoutesWriteBack, kHelpTopic);
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam == kRestoreDefaults) {
        ListCtrlColumnWidthsSet(d.list, d.defaults, Layout().columnCount);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY: Destroy(dialog); return FALSE;
    default: return FALSE;
  }
}

void CableCompartmentsBox(HWND mainWindow) {
  AssignmentDialogRun(mainWindow, 13864, kTemplate, CableCompartmentsDlgProc);
}

}  // namespace cablelists::cableways

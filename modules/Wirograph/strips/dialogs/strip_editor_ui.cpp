// The strip editors' shared dialog state and frame.
#include "strips/dialogs/strip_editor_ui.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pointfiles/point_files.h"
#include "raster/base/module_run.h"
#include "frame/list_ctrl.h"
#include "plans/place_dialogs.h"
#include "stores/project_state.h"
#include "terminals/connection_point_search.h"

using namespace modulekit;
using namespace modulelib;

namespace strip_dialogs {

namespace {

constexpr int kRestoreColumns = 1006;

// Leaves the editor on OK: 1 ends it (with its code in *end), 0 keeps it open.
template <typename Apply, typename Reload>
bool LeaveWithQuestion(HWND dialog, bool pending, INT_PTR (*ask)(HWND), Apply apply, Reload reload, INT_PTR* end) {
  if (!pending) {
    *end = 0;
    return true;
  }
  const INT_PTR answer = ask(dialog);
  if (answer == kNo) return false;
  if (answer == IDCANCEL) {
    *end = 1;
    return true;
  }
  apply(dialog);
  reload(dialog);
  return false;
}

// The mounting place change of an editor: the pending changes go to the old place
// (Yes), are dropped (No) or the change is given up (Cancel).
template <typename Apply, typename Reload>
void PlaceChange(HWND dialog, bool pending, INT_PTR (*ask)(HWND), Apply apply, Reload reload) {
  PlaceStore& places = Places();
  const int old = places.currentPlace;
  const int16_t oldState = CurrentFieldState().placeNumber;
  if (SelectMountingPlaceBox(dialog) == 0) return;
  if (pending) {
    const int now = places.currentPlace;
    const int16_t nowState = CurrentFieldState().placeNumber;
    const INT_PTR answer = ask(dialog);
    if (answer == IDCANCEL) {
      places.currentPlace = old;
      CurrentFieldState().placeNumber = oldState;
      return;
    }
    if (answer == IDOK) {
      places.currentPlace = old;
      apply(dialog);
      places.currentPlace = now;
      CurrentFieldState().placeNumber = nowState;
    }
  }
  reload(dialog);
  SetDlgItemTextA(dialog, kStripProgressText, "");
}

}  // namespace

ListControlDesc MakeRecord(const char* name, int columns, int title, int control) {
  static const int32_t terminals[kStripRowColumns] = {30, 90, 14, 120, 90, 110, 80, 110, 30, 110, 30};
  static const int32_t strips[3] = {170, 40, 30};
  return ListCtrlRecordMake(name, columns, title, control, columns == 3 ? strips : terminals);
}

EditorUi& Ui() {
  static EditorUi ui;
  return ui;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

const PlaceRecord* CurrentPlace() { return CurrentPlaceRecord(); }
bool Panelled() {
  const PlaceRecord* place = CurrentPlace();
  return place && (place->kind == 2 || place->kind == 4);
}


bool RowSelected(HWND list, int row) {
  return list && (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

StripRowSelection SelectedRows(int count) {
  StripRowSelection selected;
  for (int i = 0; i < count && i < kStripSlots; ++i) selected.row[i] = RowSelected(Ui().terminals, i) ? 1 : 0;
  return selected;
}

void Beeps(int count) {
  for (int i = 0; i < count; ++i) MessageBeep(0);
}

int TableCount() {
  const ConnectionPointTable* table = StripTable(StripEditor().currentStrip);
  return table ? table->count : 0;
}

void StripsReset(HWND list, ListControlDesc* record) {
  ListCtrlRowsReset(list, record, kStripsPerPlace, StripEditor().currentStrip);
}

bool OldLayout() { return ConnectionPointsOldLayout(); }

void PlaceBesideRow(HWND dialog) {
  EditorUi& ui = Ui();
  if (!ui.openedFromEditor || !ui.terminals) return;
  RECT row{};
  const int focused = ui.currentRow >= 0 ? ui.currentRow : 0;
  row.left = LVIR_BOUNDS;
  SendMessageA(ui.terminals, LVM_GETITEMRECT, static_cast<WPARAM>(focused), reinterpret_cast<LPARAM>(&row));
  POINT at = {row.right, (row.top + row.bottom) / 2};
  ClientToScreen(ui.terminals, &at);
  RECT box{};
  GetWindowRect(dialog, &box);
  const int height = box.bottom - box.top;
  RECT area{};
  GetWindowRect(ModuleMainWindow() ? ModuleMainWindow() : GetParent(dialog), &area);
  int x = at.x, y = at.y - height / 2;
  if (x + (box.right - box.left) > area.right) x = area.right - (box.right - box.left);
  if (y + height > area.bottom) y = area.bottom - height;
  if (x < area.left) x = area.left;
  if (y < area.top) y = area.top;
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

bool RowFocusTake(intptr_t row) {
  if (row < 0 || row >= TableCount()) {
    MessageBeep(0);
    return false;
  }
  if (row == Ui().currentRow) return false;
  Ui().currentRow = static_cast<int>(row);
  return true;
}

bool StripTake(intptr_t strip, ListControlDesc* terminals) {
  if (strip < 0 || strip >= kStripsPerPlace) {
    MessageBeep(0);
    return false;
  }
  if (strip == StripEditor().currentStrip) return false;
  StripListChoose(Ui().terminals, terminals, static_cast<int>(strip));
  Ui().currentRow = -1;
  return true;
}

void ListsCreate(HWND dialog, EditorLists lists) {
  for (auto [list, record] : lists) *list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), record, kUserList);
}
void ListsSave(EditorLists lists) {
  for (auto [list, record] : lists) ListCtrlColumnWidthsSave(list, record, kUserList);
}

void DialogExtrasOpen(HWND dialog, ToolTipList& tips, std::initializer_list<std::pair<int, int>> texts) {
  SetDlgSysMenu(dialog);
  SetModulRc(ModuleResourceInstance());
  tips = ToolTipList{};
  for (auto [control, text] : texts) SetToolTipWindow(&tips, dialog, control, text, 0);
}

bool DialogExtrasMessage(HWND dialog, ToolTipList& tips, UINT message, WPARAM wParam, LPARAM lParam,
                         EditorLists lists) {
  if (message == WM_SYSCOMMAND && (wParam & 0xFFFF) == kRestoreColumns) {
    for (auto [list, record] : lists) ListCtrlColumnWidthsSet(*list, record->storedWidths, record->columnCount);
    return true;
  }
  return message != WM_INITDIALOG && DialogToolTipMessage(&tips, dialog, message, wParam, lParam);
}

bool EditorFrameCommand(HWND dialog, int id, int helpTopic, bool (*pending)(), INT_PTR (*ask)(HWND),
                        int (*apply)(HWND), void (*reload)(HWND), EditorLists lists) {
  switch (id) {
    case IDOK: {
      INT_PTR end = 0;
      if (LeaveWithQuestion(dialog, pending(), ask, apply, reload, &end)) {
        ListsSave(lists);
        EndDialog(dialog, end);
      }
      return true;
    }
    case IDCANCEL:
      ListsSave(lists);
      EndDialog(dialog, 0);
      return true;
    case kPlaceChange:
      PlaceChange(dialog, pending(), ask, apply, reload);
      return true;
    case kHelp:
      raster::CircuitHelpTopicShow(helpTopic);
      return true;
  }
  return false;
}

}  // namespace strip_dialogs

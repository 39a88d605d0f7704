// The terminal renumbering editor, its sort dialog and the empty slot count box.
#include "strips/dialogs/strip_editors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "raster/base/module_run.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "moduleentry/module_boxes.h"
#include "strips/model/strip_entry_fields.h"
#include "strips/model/strip_plans.h"
#include "strips/edits/strip_slots.h"
#include "terminals/connection_point_search.h"
#include "strips/dialogs/strip_editor_ui.h"

using namespace modulekit;
using namespace modulelib;

using namespace strip_dialogs;

namespace {

void RenumberRowsRefresh() {
  EditorUi& ui = Ui();
  ListRedrawVisible(ui.strips);
  StripListRefresh(ui.terminals, &ui.renumberTerminals);
}

void RenumberRowsSelect(HWND list, ListControlDesc* record, int rows) {
  EditorUi& ui = Ui();
  for (int row = rows - 1; row >= 0; --row) {
    bool named = false;
    for (int k = 0; k < kStripSlots && ui.reselect[k] >= 0; ++k)
      if (ui.reselect[k] == row) named = true;
    ListCtrlSelectRow(list, record, row, named ? 1 : 0);
    if (named) record->currentRow = row;
  }
  ListCtrlSelectionShow(list, record);
}

void UpdateRenumberSelectionButtons(HWND dialog) {
  StripEditorState& editor = StripEditor();
  if (!editor.renumber) return;
  StripRenumberRecord& r = editor.renumber[editor.currentStrip];
  std::memset(r.flag, 0, sizeof r.flag);
  bool pairComplete = false, movable = false, emptySelected = false;
  for (int i = 0; i < r.table.count; ++i) {
    if (!RowSelected(Ui().terminals, i)) continue;
    const ConnectionPointEntry& e = r.table.entries[i];
    if (!StripSlotUsed(e)) emptySelected = true;
    for (int side = 0; side < 2; ++side) {
      const int j = StripJumper(e, side);
      if (j <= 0) {
        if (side == 1) pairComplete = movable = true;
        continue;
      }
      if (i > 0 && StripJumper(r.table.entries[i - 1], side) == j && r.flag[i - 1]) {
        r.flag[i - 1] = 0;
        pairComplete = true;
      } else {
        r.flag[i] = 1;
        if (i + 1 < r.table.count && StripJumper(r.table.entries[i + 1], side) == j) movable = true;
      }
    }
  }
  Enable(dialog, kClearSelected, emptySelected);
  Enable(dialog, kSortStrip, pairComplete);
  Enable(dialog, kInsertOne, movable && r.table.count < kStripSlots);
  Enable(dialog, kInsertMany, movable && r.table.count < kStripSlots);
  ListRedrawVisible(Ui().terminals);
}

void UpdateRenumberButtons(HWND dialog) {
  StripEditorState& editor = StripEditor();
  if (!editor.renumber) return;
  const StripRenumberRecord& r = editor.renumber[editor.currentStrip];
  Enable(dialog, kReloadStrip, RenumberStripPending(r));
  Enable(dialog, IDOK, RenumberPending() && !OldLayout());
  MarksShow(dialog, r);
  UpdateRenumberSelectionButtons(dialog);
}

void AfterSlotEdit(HWND dialog) {
  EditorUi& ui = Ui();
  ui.currentRow = -1;
  RenumberRowsRefresh();
  RenumberRowsSelect(ui.terminals, &ui.renumberTerminals, TableCount());
  UpdateRenumberButtons(dialog);
}

StripRenumberRecord& CurrentRenumber() { return StripEditor().renumber[StripEditor().currentStrip]; }

void RemoveSelectedEmptySlots(HWND dialog) {
  StripRenumberRecord& r = CurrentRenumber();
  int refused = 0;
  const int removed = EmptySlotsRemove(r, SelectedRows(r.table.count), Ui().reselect, &refused);
  Beeps(refused);
  if (removed) AfterSlotEdit(dialog);
}

void InsertEmptySlotBeforeSelected(HWND dialog) {
  StripRenumberRecord& r = CurrentRenumber();
  int refused = 0;
  const int inserted = EmptySlotsInsertBefore(r, SelectedRows(r.table.count), Ui().reselect, &refused);
  Beeps(refused);
  if (inserted) AfterSlotEdit(dialog);
}

void InsertEmptySlots(HWND dialog) {
  if (DialogBoxParamA(ModuleResourceInstance(), "Empty_Insert_Box", dialog, EmptyInsertDlgProc, 0) != IDOK) return;
  StripRenumberRecord& r = CurrentRenumber();
  if (!EmptySlotsInsertAtSelection(r, SelectedRows(r.table.count), StripInsertCount(), Ui().reselect)) {
    MessageBeep(0);
    return;
  }
  AfterSlotEdit(dialog);
}

void RenumberRowDoubleClick(HWND dialog) {
  StripRenumberRecord& r = CurrentRenumber();
  int refused = 0;
  const bool acted = EmptySlotToggle(r, SelectedRows(r.table.count), &refused);
  Beeps(refused);
  if (!acted) return;
  RenumberRowsRefresh();
  UpdateRenumberButtons(dialog);
}

void RemoveEmptyCallback(HWND dialog) { RemoveSelectedEmptySlots(dialog); }
void InsertOneCallback(HWND dialog) { InsertEmptySlotBeforeSelected(dialog); }
void RenumberDoubleClickCallback(HWND dialog) { RenumberRowDoubleClick(dialog); }

void RenumberRowFocus(HWND dialog, intptr_t row) {
  if (RowFocusTake(row)) UpdateRenumberButtons(dialog);
}

void RenumberStripChosen(HWND dialog, intptr_t strip) {
  if (StripTake(strip, &Ui().renumberTerminals)) UpdateRenumberButtons(dialog);
}

void RenumberEditorReload(HWND dialog) {
  EditorUi& ui = Ui();
  PlaceTitleShow(dialog);
  LoadStripsForRenumbering();
  StripsReset(ui.strips, &ui.renumberStrips);
  StripListRefresh(ui.terminals, &ui.renumberTerminals);
  ui.currentRow = -1;
  UpdateRenumberButtons(dialog);
}

// The rows dropped by a drag: the selection moved to the drop row.
void RenumberDrop(HWND dialog, int drop) {
  UpdateRenumberSelectionButtons(dialog);
  const int first = CollectMoveSelection(Ui().terminals, TableCount());
  if (!StripRowsMove(CurrentRenumber(), drop, first, Ui().moveSelection, nullptr, Ui().reselect)) return;
  ListRedrawVisible(Ui().strips);
  AfterSlotEdit(dialog);
}

}  // namespace

HCURSOR& DragCursor(bool ok) {
  static HCURSOR cursors[2] = {};
  return cursors[ok ? 0 : 1];
}

void LoadDragCursors() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  DragCursor(true) = LoadCursorA(ModuleResourceInstance(), "OkCursor");
  DragCursor(false) = LoadCursorA(ModuleResourceInstance(), "BadCursor");
}

int CollectMoveSelection(HWND list, int rowCount) {
  EditorUi& ui = Ui();
  std::memset(ui.moveSelection, 0, sizeof ui.moveSelection);
  int16_t* slots = ui.moveSlots;
  for (int i = 0; i < kStripSlots; ++i) slots[i] = -1;
  const StripRenumberRecord* r = StripEditor().renumber ? &CurrentRenumber() : nullptr;
  int first = -1;
  for (int j = 0; j < rowCount && j < kStripSlots; ++j) {
    if (!RowSelected(list, j)) continue;
    if (r && r->flag[j]) {
      MessageBeep(0);
      continue;
    }
    ui.moveSelection[j] = 1;
    slots[j] = static_cast<int16_t>(j);
    if (first < 0) first = j;
  }
  return first;
}

int SelectionHasEmptySlot() {
  if (!StripEditor().renumber) return 0;
  const StripRenumberRecord& r = CurrentRenumber();
  for (int i = 0; i < r.table.count; ++i)
    if (RowSelected(Ui().terminals, i) && !StripSlotUsed(r.table.entries[i])) return 1;
  return 0;
}

void ListDoubleClickConfirm(HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDOK, 0); }

void SortRowChosen(HWND dialog, intptr_t row) {
  StripEditorState& editor = StripEditor();
  if (!editor.renumber) return;
  StripRenumberRecord& scratch = editor.renumber[kStripsPerPlace];
  EditorUi& ui = Ui();
  const int moved = row < 0 || row >= kStripSlots
                        ? -1
                        : StripSortRowsMove(scratch, static_cast<int>(row), ui.moveSelection, ui.reselect);
  if (moved < 0) MessageBeep(0);
  if (moved <= 0) return;
  ListRedrawVisible(GetDlgItem(dialog, kTerminalList));
}

INT_PTR CALLBACK StripSortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  EditorUi& ui = Ui();
  if (DialogExtrasMessage(dialog, ui.subTips, message, wParam, lParam, {{&ui.sort, &ui.sortTerminals}})) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      DialogExtrasOpen(dialog, ui.subTips, {});
      ui.sort = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ui.sortTerminals, kUserList);
      ListCtrlRowsReset(ui.sort, &ui.sortTerminals, StripEditor().renumber[kStripsPerPlace].table.count, 0);
      return TRUE;
    case WM_DRAWITEM:
      Paint(lParam, &ui.sortTerminals, [](int row, bool, bool f) {
        const bool moving = row >= 0 && row < kStripSlots && Ui().moveSelection[row];
        return RenumberTerminalRow(kStripsPerPlace, row, moving, f);
      });
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kTerminalList) return FALSE;
      // The list's own selection never changes: a row picked is where the rows go.
      if (n->code == LVN_ITEMCHANGING) {
        const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
          SortRowChosen(dialog, change->iItem);
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, IDOK); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelp: raster::CircuitHelpTopicShow(kSortHelp); return TRUE;
      }
      return FALSE;
    case WM_HELP: raster::CircuitHelpTopicShow(kSortHelp); return TRUE;
    default: return FALSE;
  }
}

void StripSortDlg(HWND owner) {
  StripEditorState& editor = StripEditor();
  if (!editor.renumber) return;
  EditorUi& ui = Ui();
  StripRenumberRecord& current = editor.renumber[editor.currentStrip];
  StripRenumberRecord& scratch = editor.renumber[kStripsPerPlace];
  std::memcpy(static_cast<void*>(&scratch), &current, sizeof scratch);
  scratch.pending = 0;
  CollectMoveSelection(ui.terminals, current.table.count);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SorkapocsLecSortBox", owner, StripSortDlgProc, 0);
  ListCtrlColumnWidthsSave(&ui.sort, &ui.sortTerminals, kUserList);
  SetFocus(ui.terminals);
  if (result != IDOK) return;
  const int32_t pending = current.pending;
  std::memcpy(static_cast<void*>(&current), &scratch, sizeof current);
  current.pending = pending;
  AfterSlotEdit(owner);
}

int32_t& StripInsertCount() {
  static int32_t count = 0;
  return count;
}

INT_PTR CALLBACK StripRenumberDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  EditorUi& ui = Ui();
  if (DialogExtrasMessage(dialog, ui.tips, message, wParam, lParam, {{&ui.terminals, &ui.renumberTerminals}, {&ui.strips, &ui.renumberStrips}})) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      ui.editor = dialog;
      DialogExtrasOpen(dialog, ui.tips, {{kPlaceChange, 4601}});
      ListsCreate(dialog, {{&ui.terminals, &ui.renumberTerminals}, {&ui.strips, &ui.renumberStrips}});
      RenumberEditorReload(dialog);
      return TRUE;
    case WM_DRAWITEM:
      Paint(lParam, &ui.renumberTerminals,
            [](int row, bool s, bool f) { return RenumberTerminalRow(StripEditor().currentStrip, row, s, f); });
      Paint(lParam, &ui.renumberStrips, [](int row, bool s, bool) { return RenumberStripRow(row, s); });
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n) return FALSE;
      if (static_cast<int>(n->idFrom) == kTerminalList) {
        if (n->code == LVN_ITEMCHANGED) UpdateRenumberSelectionButtons(dialog);
        const bool allowed = ModuleHost() && ModuleHost()->EditAllowed && TableCount() > 1;
        if (ListControlNotify(dialog, kTerminalList, n, &ui.renumberTerminals, RenumberRowFocus, RemoveEmptyCallback,
                              InsertOneCallback, RenumberDoubleClickCallback, nullptr, allowed ? 1 : 0))
          ui.dragging = true;
      } else if (static_cast<int>(n->idFrom) == kStripList) {
        ListControlNotify(dialog, kStripList, n, &ui.renumberStrips, RenumberStripChosen, nullptr, nullptr, nullptr,
                          nullptr, 0);
      }
      return TRUE;
    }
    case WM_MOUSEMOVE:
      if (ui.dragging) ListDragTrack(wParam, lParam, SelectionHasEmptySlot());
      return FALSE;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      if (!ui.dragging) return FALSE;
      ui.dragging = false;
      const int drop = ListDragEnd(lParam);
      if (drop < 0) RemoveSelectedEmptySlots(dialog);
      else RenumberDrop(dialog, drop);
      return FALSE;
    }
    case WM_COMMAND:
      if (EditorFrameCommand(dialog, LOWORD(wParam), kRenumberHelp, RenumberPending, AskRenumberChanges, TerminalRenumberPages,
                             RenumberEditorReload, {{&ui.terminals, &ui.renumberTerminals}, {&ui.strips, &ui.renumberStrips}}))
        return TRUE;
      switch (LOWORD(wParam)) {
        case kInsertMany: InsertEmptySlots(dialog); return TRUE;
        case kInsertOne: InsertEmptySlotBeforeSelected(dialog); return TRUE;
        case kClearSelected: RemoveSelectedEmptySlots(dialog); return TRUE;
        case kSortStrip: StripSortDlg(dialog); return TRUE;
        case kReloadStrip:
          LoadStripForRenumbering(StripEditor().currentStrip);
          AfterSlotEdit(dialog);
          return TRUE;
      }
      return FALSE;
    case WM_HELP: raster::CircuitHelpTopicShow(kRenumberHelp); return TRUE;
    default: return FALSE;
  }
}

namespace {

int FreePositions() { return kStripSlots - TableCount(); }

void EmptyInsertShow(HWND dialog, int count) {
  const int free = FreePositions();
  Enable(dialog, 32210, count < free);
  Enable(dialog, 32310, count > 1);
  char text[32];
  std::snprintf(text, sizeof text, "%i %s", count, StripPieceWord().c_str());
  SetDlgItemTextA(dialog, 32111, text);
  std::snprintf(text, sizeof text, "%i", count);
  SetDlgItemTextA(dialog, 32110, text);
}

int Clamped(int count) {
  const int free = FreePositions();
  if (count > free) {
    MessageBeep(0);
    return free;
  }
  if (count < 1) {
    MessageBeep(0);
    return 1;
  }
  return count;
}

int ShownCount(HWND dialog) {
  char text[16] = "";
  GetDlgItemTextA(dialog, 32110, text, sizeof text);
  return std::atoi(text);
}

}  // namespace

INT_PTR CALLBACK EmptyInsertDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      const int free = FreePositions();
      for (int n = 5; n <= 100 && n <= free; n += 5) {
        char text[8];
        std::snprintf(text, sizeof text, "%i", n);
        SendDlgItemMessageA(dialog, 32110, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      }
      for (int id = 32101; id <= 32106; ++id) Enable(dialog, id, 5 * (id - 32100) <= free);
      int count = StripInsertCount() > 0 ? StripInsertCount() : 1;
      if (count > free) count = free;
      EmptyInsertShow(dialog, count);
      if (HWND owner = GetParent(dialog)) WindowCenterOver(owner, dialog, FALSE);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= 32101 && id <= 32106) {
        EmptyInsertShow(dialog, Clamped(5 * (id - 32100)));
        return TRUE;
      }
      switch (id) {
        case 32210: EmptyInsertShow(dialog, Clamped(ShownCount(dialog) + 1)); return TRUE;
        case 32310: EmptyInsertShow(dialog, Clamped(ShownCount(dialog) - 1)); return TRUE;
        case 32110:
          if (HIWORD(wParam) == CBN_KILLFOCUS) EmptyInsertShow(dialog, Clamped(ShownCount(dialog)));
          return TRUE;
        case IDOK: {
          int count = ShownCount(dialog);
          const int free = FreePositions();
          if (count > 0 && count > free) {
            char text[16];
            std::snprintf(text, sizeof text, "%i", free);
            const int answer = ModuleMessageBox(dialog, 653, text, 32, MB_YESNOCANCEL);
            if (answer == IDNO) return TRUE;
            if (answer == IDCANCEL) {
              EndDialog(dialog, 0);
              return TRUE;
            }
            count = free;
          }
          if (count <= 0) {
            if (ModuleMessageBox(dialog, 652, "", 48, MB_OKCANCEL) == IDCANCEL) EndDialog(dialog, 0);
            return TRUE;
          }
          StripInsertCount() = count;
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelp: raster::CircuitHelpTopicShow(kEmptyInsertHelp); return TRUE;
      }
      return FALSE;
    }
    case WM_HELP: raster::CircuitHelpTopicShow(kEmptyInsertHelp); return TRUE;
    default: return FALSE;
  }
}

// Layer editing in the drawing settings dialog: states, the active layer, names and
// rows inserted or removed, always on the dialog's working copy of the layer table,
// which reaches the drawing only when the dialog is confirmed. Rows that hold records
// never move, so the layer numbers in records stay valid.
#include "layer_editing.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "../database/database.h"
#include "layer_editing_internal.h"
#include "layer_lists.h"
#include "message_box.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "base_state.h"
#include "view.h"
#include "window_redraw.h"
#include "record_api.h"
#include "layer_dialogs.h"

using drawdb::LayerActiveText;
using drawdb::LayerStateText;
using drawdb::UsedLayerMark;

using drawbase::BaseString;
using drawbase::Host;

namespace drawcmd {
namespace {

// The three state commands must stay consecutive in the order shown, background, hidden: the popup
// menu forms its ids as kToShown + i, so i = 2 gives 32042, kToHidden.
enum : int {
  kStateButton = 32037,
  kActiveButton = 32038,
  kNameField = 32039,
  kToShown = 32040,
  kToBackground = 32041,
  kToHidden = 32042,
  kDeleteRows = 32043,
  kInsertRow = 32044,
  kListSave = 32029,
  kListLoad = 32030,
};

// State shared by the functions here between attach and detach. The list pointer is only borrowed:
// nothing here frees it. previousName holds the current row's name as it was when that row became
// current, and it replaces a typed duplicate.
struct Editing {
  HWND dialog = nullptr;
  LayerListWindow* list = nullptr;
  char previousName[LAYER_NAME_SIZE] = {};
  bool fromOk = false;
  bool refilling = false;   // the list's own selection notices while it is filled again
};
Editing g_E;

bool PageOpen() { return Host()->EditAllowed != 0; }
void Beep() { MessageBeep(MB_OK); }

// An index outside the table counts as empty too, so callers may pass w.current without checking
// its range first.
bool IsEmptyRow(int32_t row) {
  const LayerWorkingCopy& w = LayerWorking();
  return row < 0 || row >= w.count || w.rows[row].state == kLayerEmptyRow;
}

// The highest row whose used mark is not 0 (0 when none).
int32_t LastUsedRow() {
  // Used marks are asked for by layer number, which starts at 1, hence row + 1. A result of 0 can
  // mean either that only row 0 is used or that no row is.
  for (int32_t r = LAYER_COUNT - 1; r >= 0; --r)
    if (UsedLayerMark(r + 1) != 0) return r;
  return 0;
}

// The cycle behind the state button: shown (1) to background (2) to hidden (0) and back to shown.
uint8_t NextState(uint8_t state) { return state == 1 ? 2 : (state == 0 ? 1 : 0); }

// The rows selected in the list, or the current row alone without a list.
std::vector<int32_t> SelectedRows() {
  std::vector<int32_t> rows;
  const LayerWorkingCopy& w = LayerWorking();
  HWND list = g_E.list ? g_E.list->list : nullptr;
  if (list) {
    // Starting at -1 makes the list view search from its first item, and its answer of -1 after
    // the last selected item ends the loop. The rows come out in ascending order, which
    // LayerRowsDelete relies on.
    for (int32_t i = -1; (i = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i),
                                                                 LVNI_SELECTED))) >= 0;) {
      if (i < w.count) rows.push_back(i);
      if (rows.size() > LAYER_COUNT) break;
    }
  }
  if (rows.empty() && w.current >= 0 && w.current < w.count) rows.push_back(w.current);
  return rows;
}

// The rows shown again; the name field shows the current row first, so that no
// selection notice of the refill commits an old name into a moved row.
void Refill() {
  if (!g_E.list) return;
  LayerWorkingCopy& w = LayerWorking();
  LayerRowShow();
  // The list is rebuilt from its description, so the new count and current row have to be in there
  // before the refill.
  g_E.list->desc.rowCount = w.count;
  g_E.list->desc.currentRow = w.current;
  // Filling and selecting send selection notices back into LayerRowSelect, which returns at once
  // while this flag is set; otherwise they would commit names and change the current row halfway
  // through.
  g_E.refilling = true;
  LayerListRefill(g_E.list->list, g_E.list->desc);
  LayerListSelectRow(g_E.list->list, g_E.list->desc, w.current);
  g_E.refilling = false;
}

void Redraw() {
  if (g_E.list && g_E.list->list) InvalidateRect(g_E.list->list, nullptr, TRUE);
}

// The row can go: no records, not reserved, not the empty row, after the last used
// row (row 0 only while more than two rows exist).
bool Removable(int32_t row, int32_t lastUsed) {
  const LayerWorkingCopy& w = LayerWorking();
  if (IsEmptyRow(row) || UsedLayerMark(row + 1) != 0) return false;
  if (row == 0) return w.count > 2;
  // Deleting a row moves up all rows below it, so rows before the last used one must stay. With
  // the last used row at 4, row 3 is refused even when it has no records, while row 5 may go.
  return row > lastUsed;
}

bool InsertAllowed() {
  const LayerWorkingCopy& w = LayerWorking();
  // A full table takes another row only when its last row is empty, because the shift in
  // LayerRowInsert overwrites that last row.
  return PageOpen() && w.current >= LastUsedRow() &&
         (w.count < LAYER_COUNT || w.rows[LAYER_COUNT - 1].state == kLayerEmptyRow);
}

}  // namespace

void LayerEditingAttach(HWND dialog, LayerListWindow* list) {
  g_E = Editing{};
  g_E.dialog = dialog;
  g_E.list = list;
  const LayerWorkingCopy& w = LayerWorking();
  // The name is remembered right away, so that a duplicate typed before any row is selected can
  // still be put back.
  if (w.current >= 0 && w.current < w.count) std::memcpy(g_E.previousName, w.rows[w.current].name, LAYER_NAME_SIZE);
  if (dialog) LayerRowShow();
}

void LayerEditingDetach() { g_E = Editing{}; }

// The flag is set only for this one commit. It adds a Cancel button to the duplicate question, and
// choosing it yields 2, with the row left unchanged.
int32_t LayerNameCommitFromOk() {
  g_E.fromOk = true;
  const int32_t result = LayerNameCommit(1);
  g_E.fromOk = false;
  return result;
}

bool LayerEditingCommand(HWND dialog, int id, int code) {
  switch (id) {
    // -1 asks for the state that follows the current row's own, while the three commands below
    // name a fixed state.
    case kStateButton: LayerStateSet(-1); return true;
    case kToShown: LayerStateSet(1); return true;
    case kToBackground: LayerStateSet(2); return true;
    case kToHidden: LayerStateSet(0); return true;
    case kActiveButton: LayerActiveSet(); return true;
    case kDeleteRows: LayerRowsDelete(); return true;
    case kInsertRow: LayerRowInsert(); return true;
    case kNameField:
      if (code == EN_KILLFOCUS) LayerNameCommit(1);
      return true;
    case kListSave: LayerListSaveBox(dialog); return true;
    case kListLoad:
      LayerListLoadBox(dialog);
      // Refill does nothing without a list, so the separate LayerRowShow still brings the controls
      // up to date in that case.
      Refill();
      LayerRowShow();
      return true;
    default: return false;
  }
}

void LayerEditingNotify(HWND dialog, const NMHDR* notice) {
  if (!g_E.list) return;
  LayerListCallbacks callbacks{};
  callbacks.select = [](HWND, int32_t row) { LayerRowSelect(row); };
  callbacks.remove = [](HWND) { LayerRowsDelete(); };
  callbacks.insert = [](HWND) { LayerRowInsert(); };
  callbacks.doubleClick = [](HWND) { LayerListClick(); };
  callbacks.rightClick = [](HWND) { LayerListPopupMenu(); };
  // Asked again at each notice, so dragging follows the present editing permission.
  callbacks.dragAllowed = PageOpen() ? 1 : 0;
  LayerListNotifyAll(dialog, notice, g_E.list->desc, callbacks);
}

}  // namespace drawcmd

using namespace drawcmd;

// Stores the typed name in the current row. Returns 1 when the row changed, 0 when there was
// nothing to store, and 2 when the duplicate question was cancelled. With rewriteField 0 the field
// keeps its text, which suits LayerRowSelect because it fills the field for the new row right
// afterwards.
TARVO_EXPORT int32_t LayerNameCommit(int32_t rewriteField) {
  LayerWorkingCopy& w = LayerWorking();
  if (!g_E.dialog || w.current < 0 || w.current >= w.count) return 0;
  char typed[LAYER_NAME_SIZE] = {};
  GetDlgItemTextA(g_E.dialog, kNameField, typed, sizeof typed);
  const char* name = typed;
  while (*name == ' ') ++name;
  // Leading spaces are dropped, so "  Walls" is stored as "Walls". A blank field leaves the stored
  // name alone.
  if (*name == 0) return 0;
  char result[LAYER_NAME_SIZE] = {};
  std::snprintf(result, sizeof result, "%s", name);
  for (int32_t r = 0; r < w.count; ++r) {
    // The current row is left out, or an unchanged name would count as its own duplicate. The
    // comparison is case-sensitive.
    if (r == w.current || std::strncmp(w.rows[r].name, result, LAYER_NAME_SIZE) != 0) continue;
    const uint32_t buttons = g_E.fromOk ? MB_OKCANCEL : MB_OK;
    if (BoxQuestionHwnd(g_E.dialog, 19014, result, buttons | MB_ICONEXCLAMATION) == IDCANCEL) return 2;
    std::memcpy(result, g_E.previousName, LAYER_NAME_SIZE);
    // The field gives up the duplicate, so that it is not asked about again.
    SetDlgItemTextA(g_E.dialog, kNameField, result);
    break;
  }
  LayerDlgRow& row = w.rows[w.current];
  if (std::strncmp(row.name, result, LAYER_NAME_SIZE) == 0) return 0;
  // Clearing the whole field first leaves no remains of a longer old name, and copying one byte
  // less keeps the final zero.
  std::memset(row.name, 0, LAYER_NAME_SIZE);
  std::memcpy(row.name, result, LAYER_NAME_SIZE - 1);
  // A name given to the empty row makes it a layer.
  if (row.state == kLayerEmptyRow) row.state = 1;
  if (rewriteField) SetDlgItemTextA(g_E.dialog, kNameField, row.name);
  Redraw();
  return 1;
}

TARVO_EXPORT void LayerRowSelect(int32_t row) {
  LayerWorkingCopy& w = LayerWorking();
  if (g_E.refilling) return;
  if (row < 0 || row >= w.count) {
    Beep();
    return;
  }
  // Leaving a filled last row adds an empty one below it for the next layer. With 5 rows and row 4
  // current and named, row 5 is added empty and the count becomes 6. The count check keeps the
  // write inside the table.
  if (w.current == w.count - 1 && !IsEmptyRow(w.current) && w.count < LAYER_COUNT && PageOpen()) {
    w.rows[w.count] = LayerDlgRow{kLayerEmptyRow, {}};
    ++w.count;
    if (g_E.list) g_E.list->desc.rowCount = w.count;
    Refill();
  }
  // The commit writes to w.current, so it must run before the current row changes; afterwards the
  // typed name would land in the newly selected row.
  LayerNameCommit(0);
  w.current = row;
  std::memcpy(g_E.previousName, w.rows[row].name, LAYER_NAME_SIZE);
  LayerRowShow();
}

TARVO_EXPORT void LayerRowShow(void) {
  const LayerWorkingCopy& w = LayerWorking();
  HWND dialog = g_E.dialog;
  if (!dialog || w.current < 0 || w.current >= w.count) return;
  const int32_t row = w.current;
  const bool empty = IsEmptyRow(row);
  const bool active = row == w.active;
  SetDlgItemTextA(dialog, kNameField, empty ? "" : w.rows[row].name);
  char text[64];
  // The button shows the state a press would lead to, not the present one: a shown row offers the
  // background text.
  std::snprintf(text, sizeof text, "--> %s", LayerStateText(NextState(w.rows[row].state)));
  SetDlgItemTextA(dialog, kStateButton, text);
  EnableWindow(GetDlgItem(dialog, kActiveButton), !empty && !active);
  const bool several = SelectedRows().size() > 1;
  // The active row's own state is fixed, yet the button stays usable on it when several rows are
  // selected, since LayerStateSet then changes the others.
  EnableWindow(GetDlgItem(dialog, kStateButton), !empty && (!active || (w.rows[row].state != 0 && several)));
}

TARVO_EXPORT void LayerStateSet(int32_t state) {
  LayerWorkingCopy& w = LayerWorking();
  if (w.current < 0 || w.current >= w.count) return;
  if (IsEmptyRow(w.current)) {
    Beep();
    return;
  }
  // The next state is worked out from the current row alone and given to the whole selection. With
  // the current row shown and another hidden, both become background.
  const uint8_t value = state < 0 ? NextState(w.rows[w.current].state) : static_cast<uint8_t>(state);
  if (value > 2) return;
  // The active row is passed over here and in the loop below, so it keeps its state.
  if (w.current != w.active) w.rows[w.current].state = value;
  for (int32_t row : SelectedRows())
    if (row != w.current && row != w.active && !IsEmptyRow(row)) w.rows[row].state = value;
  Redraw();
  LayerRowShow();
}

TARVO_EXPORT void LayerActiveSet(void) {
  LayerWorkingCopy& w = LayerWorking();
  if (w.current == w.active || IsEmptyRow(w.current)) {
    Beep();
    return;
  }
  w.active = w.current;
  // The active layer has to be shown, so a hidden or background row becomes shown when it is made
  // active.
  w.rows[w.current].state = 1;
  Redraw();
  LayerRowShow();
}

TARVO_EXPORT void LayerRowsDelete(void) {
  LayerWorkingCopy& w = LayerWorking();
  if (!PageOpen()) {
    Beep();
    return;
  }
  const int32_t lastUsed = LastUsedRow();
  std::vector<int32_t> rows = SelectedRows();
  bool removed = false;
  // Working from the bottom up keeps the remaining indexes valid. For rows 5 and 7, row 7 goes
  // first; the other way round, the old row 7 would already have moved to 6.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const int32_t row = *it;
    if (!Removable(row, lastUsed)) continue;
    for (int32_t r = row; r + 1 < w.count; ++r) w.rows[r] = w.rows[r + 1];
    // The count stays the same: the place freed at the end becomes an empty row.
    w.rows[w.count - 1] = LayerDlgRow{kLayerEmptyRow, {}};
    // Both indexes follow their rows upwards. An index equal to the deleted row stays and now
    // means the row that moved into its place.
    if (w.current > row) --w.current;
    if (w.active > row) --w.active;
    removed = true;
  }
  if (!removed) {
    Beep();
    return;
  }
  // After the shift the active index may point at an empty, hidden or background row, so the
  // nearest shown row above takes over.
  if (w.rows[w.active].state != 1) {
    for (int32_t r = w.active - 1; r >= 0; --r) {
      if (w.rows[r].state == 1) {
        w.active = r;
        break;
      }
    }
  }
  if (w.current >= w.count) w.current = w.count - 1;
  if (w.current < 0) w.current = 0;
  // The current index may now stand for a different row, so the name to fall back on is taken
  // anew.
  std::memcpy(g_E.previousName, w.rows[w.current].name, LAYER_NAME_SIZE);
  Refill();
  LayerRowShow();
}

TARVO_EXPORT void LayerRowInsert(void) {
  LayerWorkingCopy& w = LayerWorking();
  if (!InsertAllowed() || w.current < 0 || w.current >= w.count) {
    Beep();
    return;
  }
  // With 5 rows the shift ends at the new index 5 and the count grows to 6. In a full table it
  // ends at the last index, whose empty row is overwritten, and the count stays.
  const int32_t last = w.count < LAYER_COUNT ? w.count : LAYER_COUNT - 1;
  // Copying from the end downwards moves each row before its place is overwritten.
  for (int32_t r = last; r > w.current; --r) w.rows[r] = w.rows[r - 1];
  w.rows[w.current] = LayerDlgRow{1, {}};
  // The active row moves down with the others when it is at or below the insertion point. The
  // current index stays, so the new row becomes the current one.
  if (w.active >= w.current) ++w.active;
  if (w.count < LAYER_COUNT) ++w.count;
  g_E.previousName[0] = 0;
  Refill();
  LayerRowShow();
}

TARVO_EXPORT int32_t LayerRowCanDelete(void) {
  const LayerWorkingCopy& w = LayerWorking();
  if (!PageOpen() || IsEmptyRow(w.current) || UsedLayerMark(w.current + 1) != 0) return 0;
  // LastUsedRow gives at least 0, so row 0 yields 0 here.
  return w.current > LastUsedRow() ? 1 : 0;
}

TARVO_EXPORT void LayerListClick(void) {
  LayerWorkingCopy& w = LayerWorking();
  if (!g_E.dialog || !g_E.list || !g_E.list->list) return;
  HWND list = g_E.list->list;
  // The mouse position only decides the column; the row acted on is the current one.
  LVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  ScreenToClient(list, &hit.pt);
  SendMessageA(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  const int32_t row = w.current;
  switch (hit.iSubItem) {
    case 0: {
      if (IsEmptyRow(row) || row == w.active) {
        Beep();
        return;
      }
      // The three state texts in place over the cell, the row's own state chosen.
      const uint8_t states[3] = {1, 2, 0};
      // This is an index into states, not a state: a background row (2) preselects entry 1.
      uint8_t preselect = 0;
      for (uint8_t i = 0; i < 3; ++i)
        if (w.rows[row].state == states[i]) preselect = i;
      int32_t key = 0;
      const uint8_t chosen = ListCellComboOpen(g_E.dialog, list, &g_E.list->desc, 0, preselect, LayerStateText(states[0]),
                                               LayerStateText(states[1]), LayerStateText(states[2]), nullptr, &key);
      // An answer of 3 or more leaves the row as it is.
      if (chosen < 3) {
        w.rows[row].state = states[chosen];
        Redraw();
        LayerRowShow();
      }
      return;
    }
    case 1: SendMessageA(g_E.dialog, WM_COMMAND, kActiveButton, 0); return;
    default: {
      if (!PageOpen()) return;
      // The editor mirrors what is typed into the name field, which the commit reads.
      char name[LAYER_NAME_SIZE] = {};
      GetDlgItemTextA(g_E.dialog, kNameField, name, sizeof name);
      int32_t key = 0;
      ListCellEditOpen(g_E.dialog, list, &g_E.list->desc, hit.iSubItem, name, LAYER_NAME_SIZE - 1, kNameField, &key, 1,
                       nullptr);
      // The commit applies the same trimming and duplicate check as typing directly into the name
      // field.
      LayerNameCommit(1);
      return;
    }
  }
}

TARVO_EXPORT void LayerListPopupMenu(void) {
  LayerWorkingCopy& w = LayerWorking();
  if (!g_E.dialog) return;
  const std::vector<int32_t> rows = SelectedRows();
  const bool onlyActive = rows.size() == 1 && rows[0] == w.active;
  const bool emptyLast = w.current == w.count - 1 && IsEmptyRow(w.current);
  HMENU menu = CreatePopupMenu();
  const uint8_t states[3] = {1, 2, 0};
  for (int i = 0; i < 3; ++i) {
    bool changes = false;
    // A state is offered only if at least one selected row would change; empty rows and the active
    // row do not count.
    for (int32_t row : rows)
      if (!IsEmptyRow(row) && row != w.active && w.rows[row].state != states[i]) changes = true;
    const bool grey = !changes || (onlyActive && states[i] != 1) || emptyLast;
    char text[64];
    std::snprintf(text, sizeof text, "--> %s", LayerStateText(states[i]));
    const bool checked = !IsEmptyRow(w.current) && w.rows[w.current].state == states[i];
    AppendMenuA(menu, MF_STRING | (checked ? MF_CHECKED : 0) | (grey ? MF_GRAYED : 0),
                static_cast<UINT_PTR>(kToShown + i), text);
  }
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  char text[96];
  std::snprintf(text, sizeof text, "--> %s", LayerActiveText());
  const bool isActive = w.current == w.active;
  AppendMenuA(menu, MF_STRING | (isActive ? MF_CHECKED | MF_GRAYED : 0) | (IsEmptyRow(w.current) ? MF_GRAYED : 0),
              kActiveButton, text);
  const int32_t lastUsed = LastUsedRow();
  bool removable = false;
  for (int32_t row : rows)
    if (Removable(row, lastUsed)) removable = true;
  const bool editable = PageOpen() && removable;
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  char insertText[96], deleteText[96];
  std::snprintf(insertText, sizeof insertText, "      %s\t/Insert", BaseString(19013));
  std::snprintf(deleteText, sizeof deleteText, "      %s\t/Delete", BaseString(19012));
  AppendMenuA(menu, MF_STRING | (editable && InsertAllowed() ? 0 : MF_GRAYED), kInsertRow, insertText);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | (editable ? 0 : MF_GRAYED), kDeleteRows, deleteText);
  POINT at{};
  GetCursorPos(&at);
  // TPM_RETURNCMD makes the call return the chosen id instead of sending the command, with 0 when
  // the menu is dismissed. The id is then sent to the dialog as a command, just like a button
  // press.
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, 0,
                                                       g_E.dialog, nullptr));
  DestroyMenu(menu);
  if (chosen) SendMessageA(g_E.dialog, WM_COMMAND, chosen, 0);
}

// The field selection list "SetFieldIndentList": one row per field with the number the
// user gives each field (1-8975), typed into the edit box under the list or straight
// into the value cell. The dialog that shows it lies above the frame; these are the
// list's callbacks, and the field data and groups they need come through hooks that
// the dialog's layer installs.
#pragma once

#include <cstdint>

#include "frame/list_ctrl.h"
#include "win32.h"

namespace modulelib {

constexpr int32_t FIELD_INDENT_FIRST = 1;
constexpr int32_t FIELD_INDENT_LAST = 8975;
constexpr int32_t FIELD_INDENT_EDIT = 15050;     // the edit box of the selected field's number
constexpr int32_t FIELD_INDENT_COLUMN = 5;       // the value column of the list
constexpr int32_t FIELD_INDENT_MESSAGE = 195;    // the module's text for a number out of range
constexpr int32_t FIELD_INDENT_UNCHANGED = 255;
constexpr int32_t FIELD_INDENT_CHANGED = 2;

struct FieldIndentListState {
  int32_t numbers[255] = {};   // per field index 0-254
  int32_t selected = 0;        // the selected field 1-255, 0 none
  int32_t before = 0;          // the selected field's number before editing
  int32_t editable = 0;        // the numbers may be changed
  int32_t filter = 0;          // only fields with data are listed
  int32_t changed = FIELD_INDENT_UNCHANGED;
  int32_t editorOpen = 0;      // the value cell is being edited in place
  HWND dialog = nullptr;
  HWND list = nullptr;
  ListControlDesc* record = nullptr;
};
FieldIndentListState& FieldIndentList();

// What the list asks of the layers above: the field indexes (0-254) of a group in list
// order (0 all fields in use, 1-64 a group, 65 the fields of no group; with the filter
// only those with data), the texts of the selected field shown in the dialog, the field
// to select when the group changes, and the whole list filled again.
struct FieldListHooks {
  int32_t (*groupFields)(int32_t group, int32_t filter, int32_t* fields, int32_t capacity) = nullptr;
  void (*nameShow)(HWND dialog) = nullptr;
  int32_t (*inSelectedGroup)(int32_t field) = nullptr;
  void (*viewFill)(HWND list, ListControlDesc* record, int32_t field) = nullptr;
};
FieldListHooks& FieldListHookSlots();

// The number typed into the edit box taken for the selected field. Out of range: with
// check set the module's message, the number before editing back and 1; else 0.
int32_t FieldIndentCommit(HWND dialog, int32_t check);
// The number of the row's field (its index 0-254) in the value column of the row.
void FieldIndentCellDraw(HDC dc, const RECT* rect, int32_t row);
// One row per field of the group; the selected field's row selected and remembered.
void FieldListRowsInsert(HWND list, ListControlDesc* record, int32_t selectedField, int32_t group);
// A row (its field index) became selected: the edit committed, the field selected and
// shown; an open value editor follows to the new row. A group row beeps.
void FieldListSelChange(HWND dialog, int32_t row);
// A double click: on the selected row's value cell (numbers editable) the cell is edited
// in place, anywhere else the dialog is confirmed.
void FieldListClick(HWND dialog);
// The group changed: its field to select, and the list filled again.
void FieldListRefill();
// The selected field's number stepped by delta within 1-8975.
void FieldIndentStep(HWND dialog, int32_t delta);

}  // namespace modulelib

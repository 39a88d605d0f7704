#include "moduleentry/field_indent_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cp1250.h"
#include "moduleentry/list_editors.h"
#include "moduleentry/module_entry.h"

using namespace modulekit;

namespace modulelib {

namespace {

FieldIndentListState g_State;
FieldListHooks g_Hooks;

int32_t* SelectedSlot() {
  FieldIndentListState& s = g_State;
  return s.selected >= 1 && s.selected <= 255 ? &s.numbers[s.selected - 1] : nullptr;
}

// The row showing a field index, -1 when none does.
int32_t RowOfField(int32_t field) {
  if (!g_State.list) return -1;
  LVFINDINFOA find{};
  find.flags = LVFI_PARAM;
  find.lParam = field;
  return static_cast<int32_t>(
      SendMessageA(g_State.list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

void FieldRowRedraw(int32_t field) {
  const int32_t row = RowOfField(field);
  if (row >= 0) SendMessageA(g_State.list, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
}

void NumberShow(HWND dialog, int32_t number) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(number));
  SetDlgItemTextA(dialog, FIELD_INDENT_EDIT, text);
}

const char* RangeMessage() {
  static char text[256] = {};
  if (!text[0]) {
    HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
    if (LoadStringA(resources, FIELD_INDENT_MESSAGE, text, sizeof text) <= 0)
      std::snprintf(text, sizeof text, "%s", "A mező sorszáma 1 és 8975 között lehet!"_cp.c_str());
  }
  return text;
}

// The value cell of the selected row edited in place; the edit box follows the typing.
// The editor ends with the key that moved on (the list then selects the next row and
// the editor follows it there) or without one.
void ValueEditorRun(HWND dialog) {
  FieldIndentListState& s = g_State;
  int32_t* slot = SelectedSlot();
  if (!slot || !s.list || !s.record) return;
  char text[8];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(*slot));
  int32_t move = 0;
  s.editorOpen = 1;
  ListCtrlTextEditorRun(dialog, s.list, s.record, FIELD_INDENT_COLUMN, text, 5, FIELD_INDENT_EDIT, 1, nullptr, &move);
  SetDlgItemTextA(dialog, FIELD_INDENT_EDIT, text);
  FieldIndentCommit(dialog, 0);
  s.editorOpen = move != 0;
}

}  // namespace

FieldIndentListState& FieldIndentList() { return g_State; }
FieldListHooks& FieldListHookSlots() { return g_Hooks; }

int32_t FieldIndentCommit(HWND dialog, int32_t check) {
  FieldIndentListState& s = g_State;
  int32_t* slot = SelectedSlot();
  if (!s.editable || !slot) return 0;
  char text[8] = {};
  GetDlgItemTextA(dialog, FIELD_INDENT_EDIT, text, sizeof text);
  const int32_t value = std::atoi(text);
  if (value < FIELD_INDENT_FIRST || value > FIELD_INDENT_LAST) {
    if (!check) return 0;
    if (ModuleShell().messageBox)
      ModuleShell().messageBox(ModuleHost() ? ModuleHost()->MainWindowHandle : dialog, RangeMessage(),
                               "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
    *slot = s.before;
    NumberShow(dialog, s.before);
    FieldRowRedraw(s.selected - 1);
    return 1;
  }
  *slot = value;
  if (check && value != s.before) s.changed = FIELD_INDENT_CHANGED;
  FieldRowRedraw(s.selected - 1);
  return 0;
}

void FieldIndentCellDraw(HDC dc, const RECT* rect, int32_t row) {
  FieldIndentListState& s = g_State;
  if (!rect || row < 0 || row > 254) return;
  char text[16];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(s.numbers[row]));
  RECT cell = *rect;
  const int32_t width = s.list ? static_cast<int32_t>(SendMessageA(s.list, LVM_GETCOLUMNWIDTH, FIELD_INDENT_COLUMN, 0))
                               : (s.record ? s.record->currentWidths[FIELD_INDENT_COLUMN] : 0);
  if (width > 0) cell.right = cell.left + width;
  cell.right -= 4;
  TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell,
                 DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

void FieldListRowsInsert(HWND list, ListControlDesc* record, int32_t selectedField, int32_t group) {
  if (!list || !record) return;
  int32_t fields[255];
  const int32_t count = g_Hooks.groupFields ? g_Hooks.groupFields(group, g_State.filter, fields, 255) : 0;
  for (int32_t i = 0; i < count && i < 255; ++i) {
    if (fields[i] == selectedField - 1) record->currentRow = record->rowCount;
    ListCtrlRowAppend(list, record, fields[i]);
  }
  if (record->currentRow >= 0) {
    LVITEMA state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(record->currentRow), reinterpret_cast<LPARAM>(&state));
  }
}

void FieldListSelChange(HWND dialog, int32_t row) {
  FieldIndentListState& s = g_State;
  if (row < 0 || row > 254) {
    MessageBeep(MB_OK);
    return;
  }
  if (row + 1 == s.selected) return;
  FieldIndentCommit(dialog, 1);
  s.selected = row + 1;
  s.before = s.numbers[row];
  if (g_Hooks.nameShow) g_Hooks.nameShow(dialog);
  NumberShow(dialog, s.before);
  if (s.editorOpen && s.editable) ValueEditorRun(dialog);
}

void FieldListClick(HWND dialog) {
  FieldIndentListState& s = g_State;
  if (s.list && s.record && s.editable && SelectedSlot()) {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(s.list, &cursor);
    const int32_t row = RowOfField(s.selected - 1);
    RECT bounds{};
    bounds.left = LVIR_BOUNDS;
    if (row >= 0 && SendMessageA(s.list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds))) {
      int32_t left = bounds.left;
      for (int32_t c = 0; c < FIELD_INDENT_COLUMN; ++c)
        left += static_cast<int32_t>(SendMessageA(s.list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
      const int32_t right =
          left + static_cast<int32_t>(SendMessageA(s.list, LVM_GETCOLUMNWIDTH, FIELD_INDENT_COLUMN, 0));
      if (cursor.x >= left && cursor.x < right && cursor.y >= bounds.top && cursor.y < bounds.bottom) {
        ValueEditorRun(dialog);
        return;
      }
    }
  }
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

void FieldListRefill() {
  FieldIndentListState& s = g_State;
  if (g_Hooks.inSelectedGroup) {
    const int32_t field = g_Hooks.inSelectedGroup(s.selected);
    if (field >= 1 && field <= 255 && field != s.selected) {
      s.selected = field;
      s.before = s.numbers[field - 1];
      if (s.dialog) {
        if (g_Hooks.nameShow) g_Hooks.nameShow(s.dialog);
        NumberShow(s.dialog, s.before);
      }
    }
  }
  if (g_Hooks.viewFill && s.list) g_Hooks.viewFill(s.list, s.record, s.selected);
}

void FieldIndentStep(HWND dialog, int32_t delta) {
  int32_t* slot = SelectedSlot();
  if (!slot) return;
  const int32_t next = *slot + delta;
  if (next < FIELD_INDENT_FIRST || next > FIELD_INDENT_LAST) return;
  *slot = next;
  NumberShow(dialog, next);
  FieldRowRedraw(g_State.selected - 1);
}

}  // namespace modulelib

// The painting of the owner-drawn lists of the GOOSE configuration: the background by
// the row's state and flags, the state icon of column 0 from the "Select" strip and the
// text cells fitted into the current column widths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "list_control.h"
#include "win32.h"

namespace goosecolours {
constexpr COLORREF kPlaceholder = RGB(192, 192, 192), kPlaceholderText = RGB(255, 0, 0),
                   kSelected = RGB(0, 0, 127), kSelectedElsewhere = RGB(0, 0, 196),
                   kFocused = RGB(127, 127, 127), kGrey = RGB(232, 232, 232), kRed = RGB(255, 127, 127),
                   kGreen = RGB(234, 255, 234), kOrange = RGB(255, 236, 216);
}

// One text cell: right-aligned for numbers; a colour of its own or -1.
struct GooseListCell {
  std::string text;
  bool right = false;
  COLORREF colour = static_cast<COLORREF>(-1);
};
// The row's own colour (its flags) and content; `icon` below 0 draws none.
struct GooseListRow {
  COLORREF background = static_cast<COLORREF>(-1);  // -1: the window colour
  int32_t icon = -1;
  std::vector<GooseListCell> cells;
  // Lists that show their current row apart: a selected row in this colour, a focused
  // row drawn as selected.
  COLORREF selected = static_cast<COLORREF>(-1);
  bool focusedAsSelected = false;
  // Drawn as the empty-list row whatever its item data.
  bool placeholder = false;
  // Item data that names no row: this text over the unpainted background.
  const char* error = nullptr;
  // Column 0 holds the state icon; without it the cells start in column 0.
  bool iconColumn = true;
};
// True when the item belongs to the record's list; the caller then fills the row for an
// item whose data is a row (not negative, not the placeholder) and calls GooseListRowPaint.
bool GooseListItemIsRow(const DRAWITEMSTRUCT* item, const ListControlDesc* record);
// Paints the item: placeholder and text-only rows with their item text, others by the row.
void GooseListRowPaint(const DRAWITEMSTRUCT* item, ListControlDesc* record, const GooseListRow& row,
                       HBITMAP icons);
// An emptied list (no placeholder row yet: rows follow), its record's count and
// selection 0; works on the record alone without a list.
void GooseListEmpty(HWND list, ListControlDesc* record);
// One row with the item data, selected and focused as asked; the record counts it.
void GooseListRowAdd(HWND list, ListControlDesc* record, LPARAM data, bool selected, bool focused);
// The look of a switch list's row by its flags: switched on green (icon 2), else `marked`
// (placed or subscribed) orange (icon 4), else unresolved red (icon 10), else icon 3.
void GooseListSwitchLook(GooseListRow& row, int32_t flags, int32_t marked);
// The position cells of a placed row: "=" and the field's designation, the page ("%i."),
// X and Y ("%.1f"), right-aligned; page, X and Y red where `differs` has 0x10, 0x20, 0x40.
void GooseListPositionCells(std::vector<GooseListCell>& cells, int32_t field, int32_t page, double x, double y,
                            int32_t differs);
// WM_DRAWITEM of the record's list: the row by `rowOf` for an item that is a row. False
// when the item is not the record's. With `negativeAsPlaceholder` an item of negative
// data is drawn as the empty-list row (grey, red text).
bool GooseListDrawItem(const DRAWITEMSTRUCT* item, ListControlDesc* record, HBITMAP icons,
                       GooseListRow (*rowOf)(const DRAWITEMSTRUCT*), bool negativeAsPlaceholder = false);
// A dialog's owner-drawn list with its icon strip: opened below the anchor window with
// its columns, closed with its widths saved.
struct GooseListDialog {
  HWND list = nullptr;
  HBITMAP icons = nullptr;
};
void GooseListDialogOpen(HWND dialog, GooseListDialog& state, ListControlDesc& record);
void GooseListDialogClose(GooseListDialog& state, ListControlDesc& record);
// What the switch list dialogs handle alike: the painting, the list's notifications, help
// (key and button 2082), cancel, the switch commands (when `off` and `on` are given) and
// the widths saved at the end.
struct GooseSwitchDialog {
  GooseListDialog* state;
  ListControlDesc* record;
  int32_t helpContext;
  GooseListRow (*rowOf)(const DRAWITEMSTRUCT*);
  ListSelectCallback select;
  ListDialogCallback off, on, doubleClick, menu;
};
// True when the message was one of those; `result` is then the procedure's answer.
bool GooseSwitchDialogHandle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, const GooseSwitchDialog& d,
                             INT_PTR& result);
// The item data of a list row (-1 when there is none).
int32_t GooseListItemData(HWND list, int row);
// The item data of the selected rows.
std::vector<int32_t> GooseListSelectedData(HWND list);
// The list row whose item data is `data`, repainted.
void GooseListRepaintData(HWND list, int32_t data);

// The icon strip of the module ("GooseSelect": the shared "Select" strip holds the place kinds).
HBITMAP GooseIconStripLoad();
// The icon column test of the click that selected `row`: the cursor's x between the
// row's left edge and that edge plus column 0's width.
bool GooseIconColumnClicked(HWND list, int32_t row);

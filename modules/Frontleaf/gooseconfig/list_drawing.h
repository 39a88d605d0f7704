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
// The icon strip of the module ("GooseSelect": the shared "Select" strip holds the place kinds).
HBITMAP GooseIconStripLoad();
// The icon column test of the click that selected `row`: the cursor's x between the
// row's left edge and that edge plus column 0's width.
bool GooseIconColumnClicked(HWND list, int32_t row);

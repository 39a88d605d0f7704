// The in-place history editor of the device part lists: a drop-down of a history list
// of the device attributes file laid exactly over one cell of the current row (over the
// columns the cell spans, at least 90 pixels wide), from which only a listed entry is
// taken. Its members live with their lists: `CreateListControlComboWnd` (the box
// terminal functions), `EditBoxConnectNameCell` (the terminal texts of the box build-up)
// and `EditSymbolTerminalFunctionCell` (one connection line of the symbol functions).
#pragma once

#include <cstdint>

#include "frame/list_ctrl.h"
#include "win32.h"

// Where the cell lies: the columns before it and the columns it spans, and, for a row of
// several lines, the line (14 pixels each, 15 high); line -1 the whole row.
struct HistoryCell {
  int32_t firstColumn = 0;
  int32_t columns = 1;
  int32_t line = -1;
};

// The cell's screen rectangle over the list's current row (the frame's left edge one
// dialog frame and one pixel further left, as the editors sit).
RECT HistoryCellRect(HWND list, const ListControlDesc* record, const HistoryCell& cell);

// Runs the editor over the cell with the entries of `section`; `field` (size bytes,
// zero-terminated within) takes the chosen entry. keysMove: Enter and Down move on to
// the next row (move 40 unless on the last row), Up to the previous (38 unless on the
// first); without it the keys only close the editor. 1 when the field changed.
int32_t HistoryCellEdit(HWND dialog, HWND list, const ListControlDesc* record, const HistoryCell& cell,
                        const char* section, char* field, int32_t size, bool keysMove, int32_t* move);

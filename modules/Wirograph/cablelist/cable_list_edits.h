// The edit panel of the cable list editor and the edits of one cable: every edit changes
// only the cable's edited record in the table and ends with the change detection.
#pragma once

#include <cstdint>
#include <vector>

#include "cables/cable_edit_table.h"
#include "list_control.h"
#include "win32.h"

namespace circuit {

// The edits of the panel's controls (the command of control `id` with its notification).
void CableEditCommand(HWND dialog, int32_t id, int32_t code);
// The in-place edit of a cell of the cable list (designation, name, state, length, spare
// cores) on the current cable; the arrow key that left the editor (VK_DOWN, VK_UP), else 0.
int32_t CableCellEditRun(HWND dialog, HWND list, ListControlDesc* record, int32_t column);
// Places the lists and the panel in the dialog's client area.
void CableListControlsLayout(HWND dialog);

// Core rows dropped on the cable's planned order: the selected rows (ascending) of
// `work`, the order the core list shows, moved to row `drop` as the core order dialog
// moves them, and the work array then taken into the cable's CoreOrder. The rows that
// received the moved entries; none when nothing moved (a drop outside the rows or on
// the current row `current`; one beyond the cable's cores beeps).
std::vector<int32_t> CableEditCoreDrop(CableEditEntry& entry, int32_t* work, const std::vector<int32_t>& selected,
                                       int32_t drop, int32_t current);

// The spare count typed (the leading number of the text), kept within the cores.
int32_t CableSpareCoresTyped(const char* text, int32_t coreCount);

}  // namespace circuit

// The edit panel of the cable list editor and the edits of one cable: every edit changes
// only the cable's edited record in the table and ends with the change detection.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

namespace circuit {

// The edits of the panel's controls (the command of control `id` with its notification).
void CableEditCommand(HWND dialog, int32_t id, int32_t code);
// The in-place edit of a cell of the cable list (designation, name, state, length, spare
// cores) on the current cable.
void CableCellEditRun(HWND dialog, HWND list, ListControlDesc* record, int32_t column);
// Places the lists and the panel in the dialog's client area.
void CableListControlsLayout(HWND dialog);

// The spare count typed (the leading number of the text), kept within the cores.
int32_t CableSpareCoresTyped(const char* text, int32_t coreCount);

}  // namespace circuit

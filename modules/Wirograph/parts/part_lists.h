// The rows of the part dialogs' lists: one per record index, the item data the index.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

// Replaces the rows (an empty reset leaves the placeholder row, which these replace) and
// selects the current row, kept inside the rows; the current row afterwards, -1 none.
int32_t PartListRowsFill(HWND list, ListControlDesc* record, int32_t rows, int32_t current);

// The messages every part list dialog answers alike: system command 1006 puts the
// default widths back, F1 opens the help topic, WM_DESTROY saves the widths (and goes
// on to the dialog). True when the message needs nothing more.
bool PartListDialogMessage(HWND* list, ListControlDesc* record, int32_t helpTopic, UINT message, WPARAM wParam);

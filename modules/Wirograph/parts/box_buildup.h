// The terminals of a device without type built up by hand: the box build-up dialog
// "DobozFelepitBox" with its list "NoTypeBoxList" (each terminal's name and description
// typed in the edit row under the columns or in the one-terminal editor
// "DobozFelepitNevBox"), on the device dialogs' working copy of the terminals.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32_base.h"

// The rows the list offers: all terminals of a device with a catalogue type, up to the
// last one on a box part for a device without type.
int32_t NoTypeBoxRowCount();
// The terminal (other than `row`) whose name is exactly `name`, or -1.
int32_t TerminalNameTakenBy(int32_t row, const char* name);
// 1 after OK (the working copy holds the build-up), 0 after Cancel (the working copy is
// as it was).
int32_t BoxBuildUpDlg(HWND owner);
// The description of the list's current row picked in place from the "BoxConnetNames"
// history; move: 40 or 38 when the caller shall go on to the next or the previous row.
// 1 when it changed (the row redrawn, OK refreshed).
int32_t EditBoxConnectNameCell(HWND dialog, HWND list, ListControlDesc* record, int32_t* move);

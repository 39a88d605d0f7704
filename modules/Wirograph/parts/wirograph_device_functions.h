// The function texts of a box device's terminals: what each connection is for, up to 72
// characters, chosen in the dialog "SetDeviceFunctionsBox" one terminal at a time or for
// every selected terminal at once, from the history list "Functions".
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32_base.h"

namespace modulekit {
struct TerminalPointRecord;
}  // namespace modulekit

// The terminals the list offers: all of a device with a catalogue type, and up to the
// last one on a box part for a device without type.
int32_t BoxFunctionRowCount();
// Fills the list's rows from the device being edited and shows the current row.
void FillBoxFunctionsList(HWND list, ListControlDesc* record);
// Runs the dialog on the device being edited; start: the first terminal of the current
// box part is the current row. After OK the changed terminals' box parts are marked
// (2 on the current page) and 1 is returned; Cancel puts every function text back.
int32_t DeviceFunctionsDlg(HWND owner, int32_t layoutKind, int32_t start);
// The marks after OK: each terminal whose function text differs from its copy and that
// sits on a box part in use marks that box part.
void BoxFunctionsMark(const struct modulekit::TerminalPointRecord* before, int32_t currentPage);
// The function text of the list's current row picked in place from the "Functions"
// history; move: 40 or 38 when the caller shall go on to the next or the previous row.
// 1 when the text changed (the row redrawn and OK refreshed).
int32_t CreateListControlComboWnd(HWND dialog, HWND list, ListControlDesc* record, int32_t* move);

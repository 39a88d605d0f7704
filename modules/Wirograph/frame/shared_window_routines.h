// The small window routines the module shares with the module library, under the names
// the module calls them by: the pop-up dialog placed under the button that opened it, the
// symbol palette's grid, its selected cell and caption, the settings and XML switches and
// the posted OK of a list's double click. Each one is the library's routine; only the
// pop-up placement has an anchor of the module's own.
#pragma once

#include <cstdint>

#include "win32.h"

// The window whose bottom-left corner the next pop-up dialog goes to (the button whose
// command opens it), and the placement itself: the dialog sized around its client area,
// kept in the work area; nothing without an anchor.
void CircuitDialogOpenerSet(HWND opener);
void FitCircuitDialogFrameToClient(HWND dialog);

// The 16 buttons of the symbol palette from (x, y) with the controls of the layout
// (0-7) around them.
void LayoutSymbolButtonGrid(HWND dialog, int32_t layout, int32_t x, int32_t y);
// A cell that shows a symbol drawn as the selected one, its raised mark cleared; an empty
// cell is left alone.
void DrawIndexedCellFrame(HWND window, int32_t cell);
// The name of the symbol of the palette button in the caption 31101, written once per
// symbol (an empty caption once for an empty cell).
void ShowSelectedCellCaption(int32_t buttonId, HWND dialog);

// The flag that makes the settings writers write a value even when it did not change.
void ForceSettingsWriteOff();
void ForceSettingsWriteOn();
// The XML attribute converter copies the values unchanged until the next file opens.
void XmlRawAttributesOn();

// WM_COMMAND 1 posted to the window: the double click of many lists.
void PostOkCommand(HWND window);

// The private clipboard: the paste buffer (its extent, its block layer table and its
// records) copied whole to the Windows clipboard under a registered format of our own,
// and loaded back into the paste buffer and placed at entered points, in this instance
// or in another one.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// The block on the clipboard: int32 total size (44 + 32 n + L), the extent's x min,
// y min, x max, y max (doubles), int32 n, n block layer entries of 32 bytes, int32 L and
// L bytes of records from address 0 to the terminator included.
#define CLIPBOARD_BLOCK_HEAD 40
#define CLIPBOARD_LAYER_ENTRY 32

extern "C" {
// A new format name (at most 35 characters), registered at the next use.
TARVO_EXPORT void SetRegisterBaseFormat(const char* name);
// 1 once the format is registered; 0 after message [001].
TARVO_EXPORT int32_t RegisterBaseClipboardFormat(void);
// 1 when the application or the Windows clipboard holds data to paste.
TARVO_EXPORT int32_t IsDataInBaseClipboard(void);
// The selection to the clipboard; with cut also deleted from the drawing.
TARVO_EXPORT void CopyDataToClipboard(int32_t cut);
// The clipboard into the paste buffer, optionally through the placement dialog, and
// the placement command started.
TARVO_EXPORT void CopyDataFromClipboard(HWND owner, int32_t withDialog, int32_t startPlacing);
TARVO_EXPORT void ClipboardPlaceCommand(int32_t fromDialog);
TARVO_EXPORT int32_t ClipboardPlaceStep(void);
TARVO_EXPORT INT_PTR CALLBACK CopyClipboardDataDlg(HWND dialog, UINT message, WPARAM wParam,
                                                   LPARAM lParam);
}

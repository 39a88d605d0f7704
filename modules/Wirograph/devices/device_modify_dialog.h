// The device modify dialog "KeszulekModositBox" over a part placed on the page: the
// whole device's name, state, options, catalogue type and appended types, and the picked
// part's label options; OK writes back only what changed.
// It also holds the device's nominal data and inscription table, the type removal (or
// the settings of a device without type), and the detach and the move of the picked
// part; the designation and the sub-dialogs of features not built yet are shown but not
// offered.
#pragma once

#include <cstdint>

#include "win32.h"

// The dialog for part `part` (1-based) of `device`, whose origin is the raster cell
// (column, row); `kind` is 0 for a symbol part, else the cell's box bit; with
// `highlight` the cell is drawn highlighted while the dialog is open. 0 cancelled or not
// opened (the device cannot be read), else the dialog's result after its outcome was
// carried out.
int32_t DeviceModifyDlg(int32_t column, int32_t row, int32_t device, int32_t part, int32_t kind, int32_t highlight);
INT_PTR CALLBACK DeviceModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The appended types dialog "KeszulekHozzafuzBox" (the module's, over the library's) for
// the device being modified: OK keeps the types it appended, moved or removed and the
// parts they brought, Cancel leaves the device as it was.
void AppendTypesDlg(HWND owner);

namespace circuit {
// The device being modified made a device without type (the library's removal, its
// questions and defaults), the dialog's type panel following: 0 done; 1 nothing changed
// (cancelled, or a device without type, whose settings dialog opens instead).
int32_t RemoveDeviceType(HWND owner);
}  // namespace circuit

// The device's symbol list and box terminal list windows beside the dialog: opened, or
// closed when they are open.
void ToggleSymbolListWindow(HWND owner);
void ToggleBoxTerminalListWindow(HWND owner);

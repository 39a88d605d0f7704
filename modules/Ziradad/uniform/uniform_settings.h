// The project's uniform drawing settings "SetUniformBox": whether its plans keep uniform
// fonts, line colours and line widths, and those tables, edited with the graphic base's
// settings add-on and written into the project data file.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {
struct ProjectDrawSettings;
}  // namespace modulekit

// Runs the dialog beside `button` (screen coordinates) for the project source; a beep
// for any other.
void UniformSettingsDialog(HWND owner, const RECT& button);
INT_PTR CALLBACK UniformSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The parts of the record that hold only zero bytes (bit 0 fonts, 1 colours, 2 widths)
// are filled from the drawing's settings. Returns those bits.
int32_t UniformEmptyPartsFill(modulekit::ProjectDrawSettings& record);
// Cancel's undoing: each part that was empty and whose flag is off is emptied again.
void UniformEmptyPartsClear(modulekit::ProjectDrawSettings& record, int32_t emptyParts, const modulekit::ProjectDrawSettings& copy);
// OK's write: the copy into the project's record and the record into the project data
// file, opened for the moment. 0 written, 1 nothing to write (nothing open, read-only,
// unchanged), -1 the file could not be opened or written (the record then as before).
int UniformSettingsWrite(const modulekit::ProjectDrawSettings& copy);

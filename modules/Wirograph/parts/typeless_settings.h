// The settings of a device without catalogue type: its own type name and up to three
// nominal data (a name and a value each) in the dialog "WithoutTypeDeviceSetBox", and
// the symbols and terminals the user built up by hand, edited in working copies and
// written back only where they changed.
// The dialog opens from button 10304 of the device modify dialog of a device without
// type; its buttons 1662 and 1663 open the build-up of the symbols and of the
// terminals.
#pragma once

#include <cstdint>

#include "win32_base.h"

// The dialog's edit buffers, and the values as they were when it opened.
struct TypelessEdits {
  char typeName[37] = "";
  char names[3][21] = {};
  char values[3][21] = {};
  char openedValues[3][21] = {};
};
TypelessEdits& TypelessEditBuffers();

// Runs the dialog for the device being edited (its symbol parts and terminals in the
// working copies of the device dialogs) and, after OK, takes over what changed.
void DeviceWithoutTypeSettings(HWND owner);

// What OK takes over, on the device being edited: the symbol parts and terminals of the
// working copies that differ (each changed placed part marked, 2 when it lies on
// `currentPage`), then the type name, the nominal data names and the values (a value
// starting with "?" counts as empty; values behind the last defined name are cleared).
void TypelessPartsTake(int32_t currentPage);
void TypelessFieldsTake(const TypelessEdits& edits);
// 1 when anything of the dialog differs from the device or from the opening values.
int32_t TypelessSettingsChanged(const TypelessEdits& edits);

// The start and the menu of a page module of the field's plans: its resource library
// and help file, the module's start routine run with the end posted when it fails, and
// the module menu put on the main window's menu bar.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

// Loads the resource library named from `resourcePath` (SetSystemRcName); a missing one
// shows its path under "LoadLibrary ERROR" and posts the module's end (21002). Else the
// help file is named from `helpName`, `started` and the module-data flag are set and
// `init` runs: a result other than 0 posts the end, 0 lets the work-area tool window
// open again.
void PageModuleStart(const char* resourcePath, const char* helpName, char* helpFile, size_t helpSize,
                     int32_t& started, int (*init)());
// Loads "ModulMenu" from the module's resources, with the difference entries when the
// difference display is on, owner-drawn with `ownerDrawNumber`, and inserts it at
// position 1 of the main window's menu bar under module string 1006 (`defaultTitle`
// where the string is missing) kept in `title`.
void PageModuleMenuInsert(const char* defaultTitle, char* title, size_t titleSize, int32_t ownerDrawNumber);
// The buttons of the drawing translation (654, 657), disabled while the host has the
// translation switched off.
void PageModuleTranslationButtonsSet();
// The module's toolbars after a change of the field's writability or of the page: the
// root bars disabled while the host does not allow editing, the page buttons, and the
// marker buttons.
void ModuleToolBarsRefresh();

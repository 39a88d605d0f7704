// The start and the menu of a page module of the field's plans: its resource library
// and help file, the module's start routine run with the end posted when it fails, and
// the module menu put on the main window's menu bar.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace modulelib {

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
// String `id` of the electrical shell's resources into the caller's buffer of `size`
// bytes, cut as LoadStringA cuts it; the built-in `text` (UTF-8) where the shell has none.
void ShellStringCopy(int32_t id, char* out, int32_t size, const char* text);
// 1 while the host has the drawing translation switched off, else 0.
int32_t PageModuleTranslationOff();
// The buttons of the drawing translation (654, 657), disabled while the host has the
// translation switched off.
void PageModuleTranslationButtonsSet();
// The module's toolbars after a change of the field's writability or of the page: the
// root bars disabled while the host does not allow editing, the page buttons, and the
// marker buttons.
void ModuleToolBarsRefresh();
// The end of a page module's start, once its page is current: the module toolbars
// refreshed and enabled, the translation buttons, the tool callback of the element
// info in the host's hook, and the view, scroll bars and window redrawn.
void PageModuleShow();
// The main window given back to the shell at a page module's end: the module menu
// removed, the module's grid slot saved, the root toolbars back, the menu checks cleared
// and the drawing function taken away.
void PageModuleBarsRelease(int32_t grid);
// A page module's end, in the order every page module keeps: the qualified databases
// closed; with the project open (`projectOpen`, cleared here) `projectClose` runs while
// the project still stands and the module data are closed, else only the stamp memory
// is given back; the database stopped; `dataClosed` gives back the module's own buffers;
// then PageModuleBarsRelease. Every step accepts a start that failed half way. Either
// hook may be null.
void PageModuleRelease(int32_t& projectOpen, int32_t grid, void (*projectClose)(), void (*dataClosed)());
// The settings record's current-field name (17 bytes at 3884) from its table of field
// names (field f at 9344 + 17 (f - 1)); nothing while no field is current.
void PageModuleCurrentFieldNameSet();

}  // namespace modulelib

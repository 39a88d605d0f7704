// The cabinet layout module's frame: its resource library, its start with the project
// and the layout pages of one mounting place, its end, its menu and toolbar states and
// the about box. The module state it starts and ends is in base/module_state.h.
#pragma once

#include "base/duvezido_module_state.h"
#include "win32.h"


// The module loader's step: the resource library, the help file and the start.
void LoadLayoutModule();
// 0 when the module is ready, 1 when the start failed (the failing service has told).
int LayoutModuleStart();
// The end of the module's work: the windows closed, the data closed and the bars given
// back; also what a start that failed half way leaves.
void LayoutModuleClose();
void LoadLayoutModuleMenu();
void LayoutToolbarStateSet();
void LayoutMenuStateSet(HWND window);
// The check marks and grey states of the placing entries in the main window's menu bar.
void LayoutInitMenu(HMENU bar);
INT_PTR LayoutAboutBox(HWND owner);

// The commands of the module's toolbar, in their order (0 a separator).
extern const int32_t kDuvezidoToolbarCommands[16];

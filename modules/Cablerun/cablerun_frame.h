// The cable laying module's frame: its resource library, its start and end with the
// project, the field's technical plans and the field title block, its menu and the menu
// states and the page hooks (the module state, the toolbar state and the about box its
// features share are in base/module_state.h). The window procedure that maps
// the module's commands to its features is in commands.cpp.
#pragma once

#include <cstdint>

#include "base/cablerun_module_state.h"
#include "win32.h"

// The module toolbar's buttons as its start puts them on the host's toolbar (0 a gap).
extern const int32_t kCableToolbarCommands[16];
// The menu entries greyed while the mounting-place list is open.
extern const int32_t kCablePlaceListCommands[9];

// The compartment setting and the ways and pick dialogs' positions of the cable lists
// library made cells of the planning settings record, which keeps them from one start to
// the next (the start binds them, the end gives the library its own cells back).
void BindCableWaysSettings(bool bind);

void LoadCableModuleResources();
// 0 started, 1 failed (the failing service has shown its own message).
int InitCableLayingModule();
void ReleaseCableLayingModule();
void InsertCableModuleMenu();
void UpdateCableModuleMenu(HWND window);
// The folder of the catalogue data: with a project of a single-line utility (project kind
// above 0) the utility's own folder, or the data folder of the system paths; else the
// installation's data folder.
void CatalogueDataFolderSet();
// The cable lists' data folder, texts and markers, once the project is known, and the
// defaults of the cable list state ("Kabelok"), which every later read of "Cableroll.Sta"
// reads over: without the file the analysis and the ways dialog use the default list.
void CableListsStart();
// The drawing settings (command 1007).
void CableDrawingSettings(HWND window);

// The module's answers to the shared page code before a page is saved and after one is
// loaded: nothing to do in this module.
int32_t PageSaveHook(int32_t page);
int32_t PageLoadHook(int32_t page);

// VolmarkToolBars: the electrical toolbars (the root toolbar, the electrical main
// toolbar with the module buttons, the module toolbars), made with the platform's
// toolbar control under the main window's menu. VolmarkMain links it by name.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "tarvo_export.h"
#include "win32.h"

// Toolbar ids of the module toolbars (`CreateVolmarkToolbar`).
#define VOLMARK_TOOLBAR_ROOT 0
#define VOLMARK_TOOLBAR_MAIN 1
// States of the electrical main toolbar (`SetVolmarkMainBar`).
#define VOLMARK_BAR_ENABLED 4
#define VOLMARK_BAR_GREYED 16

// Once per process, before any other call: the host record, the root-relative tooltip
// file and the full path of the library's resource library. 1 done, 0 refused.
TARVO_EXPORT int32_t ToolBarsMain(ApplDllVezMu* host, const char* toolTipIni,
                                  const char* resourceLibrary);
// Loads the button tables and puts the toolbar callbacks into the host record.
TARVO_EXPORT void LoadAllToolBars(void);
TARVO_EXPORT void CreateVolmarkMainToolbar(void);
TARVO_EXPORT void ClearVolmarkMainToolbar(void);
// 4: the module buttons may be used; 16: greyed.
TARVO_EXPORT void SetVolmarkMainBar(int32_t state);
// 1: no field is open; 0: a field is open. Takes effect at the next CreateVolmarkROOT_Toolbar.
TARVO_EXPORT void SetVolmarkROOT_Toolbar(int32_t noField);
TARVO_EXPORT void CreateVolmarkROOT_Toolbar(void);
// Removes the current electrical (root or module) toolbar.
TARVO_EXPORT void ClearVolmarkToolbar(void);
TARVO_EXPORT void CreateVolmarkToolbar(int32_t toolbarId);
TARVO_EXPORT void LayerSubWindow(int32_t show);
TARVO_EXPORT void DisabledAllModulToolBar(void);
TARVO_EXPORT void DisabledEXTERN_VOLMARKToolBar(int32_t commandId, int32_t state);
// Above 0: the bitmap id of the command's toolbar picture in *instance; 0: none.
TARVO_EXPORT int32_t IsBaseToolBarMenu(int32_t commandId, HINSTANCE* instance);
TARVO_EXPORT void SetReveRozaraTools(int32_t state);
TARVO_EXPORT void CloseAllToolBarsGroup(void);
TARVO_EXPORT void CloseAllToolBars(void);
// A module's own toolbar: its command ids and the bitmap ids of its resource instance,
// count entries each (command 0 for a gap). Non-zero when made.
TARVO_EXPORT int32_t AddVOLMARKToolBar(HINSTANCE instance, const int32_t* commands,
                                       const int32_t* bitmaps, int32_t count);
// The button of a module's command in every electrical toolbar: 0 shows it pressed (the
// module runs), any other state puts it back at rest.
TARVO_EXPORT void CheckVOLMARKToolBar(int32_t commandId, int32_t state);

// The toolbar window of a toolbar id, for tests and the layout; null when not shown.
TARVO_EXPORT HWND VolmarkToolbarWindow(int32_t toolbarId);

// ToolBars: the base toolbars of the generic sub-system library, made with the
// platform's toolbar control under the main window's menu.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "tarvo_export.h"
#include "win32.h"

// Once per process, before any other call: the host record, the root-relative tooltip
// file and the full path of the toolbar library's resource library. 1 done, 0 refused.
TARVO_EXPORT int32_t ToolBarsMain(ApplDllVezMu* host, const char* toolTipIni,
                                  const char* resourceLibrary);
// Makes the base toolbars and puts their callbacks into the host record.
TARVO_EXPORT void LoadAllToolBars(void);
// Destroys them and takes the callbacks out of the host record.
TARVO_EXPORT void CloseAllToolBars(void);
// Above 0: the bitmap id of the command's toolbar picture in *instance; 0: none.
TARVO_EXPORT int32_t IsBaseToolBarMenu(int32_t commandId, HINSTANCE* instance);

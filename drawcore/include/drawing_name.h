// The name of the open drawing (folder, file name and path in the host record) and the
// main window's title built from it, the plan page and the running module.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// Takes a folder and a name shorter than 260 characters each, joins them into the path
// and refreshes the title.
TARVO_EXPORT void SetDrawingName(const char* folder, const char* name);
// 0 when both folder and name fitted their buffers, else 1; a buffer that is too short
// is left empty.
TARVO_EXPORT int32_t GetDrawingName(char* folder, int32_t folderLength, char* name,
                                    int32_t nameLength);
// "TarvoCAD V10.1 - " and the drawing path, the page name or the module and page.
TARVO_EXPORT void SetWindowTextFileName(void);

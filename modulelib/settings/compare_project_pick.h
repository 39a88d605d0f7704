// The compare project picker "SetBreakDownProjectBox": the projects of the projects
// folder with their header texts and data versions, one of which becomes the compare
// project of a break-down method block. Browsing leaves the open project as it was.
#pragma once

#include <cstdint>

#include "win32.h"

// The conversion a project of the version code needs ("!", "-->V10.1", "->V10.1!", "-",
// "V10.1").
const char* CompareProjectConversionText(int32_t version);
// `name` (33 characters) is where browsing starts and, when the designer confirmed
// another project than the open one (non-zero), the chosen project's name.
INT_PTR CompareProjectPick(HWND owner, char* name);

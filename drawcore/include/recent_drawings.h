// The recent-drawings list of the user state ini file ("Drawings" and "DrawingDef"),
// shown at the end of the first pull-down menu, the opening of one of its entries, the
// drawing loaded at start-up, and the path helpers they use.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// "MaxMenuFile": the number of entries kept, 4 when missing.
TARVO_EXPORT int32_t GetMaxMenuRajFromIni(void);
// Stores a new maximum (nothing is written when it is unchanged); returns n.
TARVO_EXPORT int32_t WriteMaxMenuRajFromIni(int32_t n);
// Drops the entries beyond the maximum.
TARVO_EXPORT void RecentListTrim(void);
// Puts the current drawing first in the list and refreshes the menu; the menu bar's
// redraw result.
TARVO_EXPORT int32_t IniLastDrawingList(HMENU menu);
// Rebuilds the recent items (ids 29150 ... 29169) of the first submenu of the menu.
TARVO_EXPORT int32_t RecentMenuRefresh(HMENU menu);
// Opens the entry of a recent item chosen from the menu.
TARVO_EXPORT void RecentOpen(int32_t commandId);
// The start-up drawing: one requested by another program, else the newest entry, else
// the default drawing; a drawing file that is not there leaves the empty default
// drawing. LoadDrawingData's result.
TARVO_EXPORT int32_t SubSys_LoadLastDrawing(void);
// out (260 bytes) := folder followed by name, cut to 259 characters.
TARVO_EXPORT void PathConcatBounded(const char* folder, const char* name, char* out);
// Cuts a full path in place to its drive root ("C:\" or "\\server\"); any other path
// becomes empty. The bytes after the cut, up to size, are zeroed.
TARVO_EXPORT void DriveNameFromFullPath(char* path, int32_t size);

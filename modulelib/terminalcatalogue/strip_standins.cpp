// The strip editor's steps that wait for the layout module's terminal row code.
#include "frame/module_log.h"
#include "terminal_strip_rows.h"

void StripRowsRebuildStandIn(HWND, int32_t) { ModuleSystemLog("Strip step not available", "StripRowsRebuild"); }

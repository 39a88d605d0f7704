// The strip editor's steps that wait for the layout module's terminal row code.
#include "frame/module_log.h"
#include "strip_content_list.h"
#include "strip_editor.h"
#include "terminal_catalogue_state.h"
#include "terminal_strip_rows.h"

void StripRowsRebuildStandIn(HWND, int32_t) { ModuleSystemLog("Strip step not available", "StripRowsRebuild"); }

// The picture cell keeps the row's background until the layout module draws it.
void StripRowPictureDrawStandIn(int32_t, const RECT&, HDC, HDC) {}

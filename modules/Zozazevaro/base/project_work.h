// The documentation module's project work: the project opened when its main dialog
// opens (database manager, project and field units, settings, logical page planes,
// title block buffers, the documentation output's print state) and closed in a fixed
// order at module end; the redraw hooks that show the title block, the difference
// overlay, the logical page and the bus wire names.
#pragma once

#include <cstdint>

#include "docoutput/doc_output_state.h"
#include "win32.h"

// 0 open; non-zero after IDCANCEL was posted to the main dialog.
int32_t DocumentProjectOpen(HWND mainDialog);
void DocumentProjectClose();
void DocumentPreRedrawHook(HDC dc);
void DocumentPostRedrawHook();
// The page hook of the page switch: the logical page of the new page.
int32_t DocumentPageHook(int32_t page);

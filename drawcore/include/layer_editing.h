// Layer editing in the drawing settings dialog (states, the active layer, names, rows
// inserted and removed) on the dialog's working copy of the layer table, and the layer
// list files ".Rtg" saved from it and loaded into it. Nothing reaches the drawing before
// the settings dialog's OK.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// 0 nothing stored (empty or unchanged name), 1 stored, 2 the user cancelled the
// duplicate question.
TARVO_EXPORT int32_t LayerNameCommit(int32_t rewriteField);
TARVO_EXPORT void LayerRowSelect(int32_t row);
TARVO_EXPORT void LayerRowShow(void);
// state 0, 1, 2, or -1 for the next state of the current row.
TARVO_EXPORT void LayerStateSet(int32_t state);
TARVO_EXPORT void LayerActiveSet(void);
TARVO_EXPORT void LayerRowsDelete(void);
TARVO_EXPORT void LayerRowInsert(void);
TARVO_EXPORT int32_t LayerRowCanDelete(void);
TARVO_EXPORT void LayerListClick(void);
TARVO_EXPORT void LayerListPopupMenu(void);
TARVO_EXPORT void LayerListSaveBox(HWND owner);
TARVO_EXPORT void LayerListLoadBox(HWND owner);
// The zero-based row among the first `rows` with the name, or -1.
TARVO_EXPORT int32_t LayerNameFind(HWND dialog, const char* name, int32_t rows);
TARVO_EXPORT INT_PTR CALLBACK RetegListaBetoltVegrehajtDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                               LPARAM lParam);
}

// The drawing file ".Raj": saving and loading the drawing under the drawing path of
// the host record, the open, save-as and new-drawing commands with their file dialogs,
// and the hooks that place and title those dialogs.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// 0 after the drawing was written; 1 when the user kept an existing file, the file
// cannot be created or a write failed (the earlier file then stays as it was).
TARVO_EXPORT int32_t SaveDrawingData(void);
// Replace the drawing by the file at the drawing path; always 0. A file that cannot be
// read leaves the drawing and its name as they were.
TARVO_EXPORT int32_t LoadDrawingDataNoFreeBmp(void);
TARVO_EXPORT int32_t LoadDrawingData(void);
// Save as: 0 cancelled, 7 the user kept the existing file, else SaveDrawingData's result.
TARVO_EXPORT int32_t SaveLayerFileName(void);
// Saves the drawing for a "save changes?" question or the save command: a drawing
// without a name of its own (a new drawing, a DXF import) goes through the save-as
// dialog, so that no file is replaced unasked. 0 when the drawing was written, 1 when
// not (dialog cancelled, existing file kept, the write failed and was reported).
TARVO_EXPORT int32_t SaveDrawingNamed(void);
// Before a sub-system lets the drawing go at its exit: the "save changes?" question
// about a changed drawing, as SaveDrawingNamed saves it. 0 to go on (unchanged, not to
// be saved, or saved; the change marks are then cleared), 1 to keep the program and the
// drawing (cancelled, or nothing was written).
TARVO_EXPORT int32_t DrawingExitSave(void);
// Open: 1 when a drawing was loaded, else 0.
TARVO_EXPORT int32_t SetLayerFileName(HWND owner);
TARVO_EXPORT void SetNewLayerFileName(void);
TARVO_EXPORT UINT_PTR CALLBACK LoadOpenHook_positioning(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT UINT_PTR CALLBACK SaveOpenHook_positioning(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);

// The drawing file ".Raj": the open, save-as and new-drawing commands with their file
// dialogs and the hooks that place and title those dialogs, over the saving and loading
// of drawing_data.h.
#pragma once

#include <cstdint>

#include "drawing_data.h"
#include "tarvo_export.h"
#include "win32.h"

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

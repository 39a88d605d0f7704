// The element tool window: the attributes and geometry of the element under the
// resting mouse (found by a search on a thread of its own) or of the selection, in a
// small modeless dialog with two owner-drawn lists, or a one-line popup for several
// selected elements; and the layout routine the modules' own tool windows share.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// Closes the element tool and stops a running search (nothing while the applications
// switched the tool off, option bit 0x100).
TARVO_EXPORT void ClearGrafikAreaTools(void);
// An idle mouse move (its WM_MOUSEMOVE lParam) arms the hover timer.
TARVO_EXPORT void ElemToolTimerArm(LPARAM lParam);
// WM_TIMER 64400 of the main window: shows the tool or starts the search.
TARVO_EXPORT void ElemToolTimer(void);
// Lays out a tool dialog around one or two report lists; nothing when list1 or desc1
// is null.
// Shows a tool window just below and right of the cursor, inside the work area.
TARVO_EXPORT void ToolDialogShowAtCursor(HWND dialog);
TARVO_EXPORT void ToolDialogBoxMeretreIgazit(HWND dialog, HWND list1, ListControlDesc* desc1,
                                            HWND list2, ListControlDesc* desc2);
TARVO_EXPORT INT_PTR CALLBACK ElemToolDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                             LPARAM lParam);
TARVO_EXPORT LRESULT CALLBACK WorkAreaToolWndProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam);
}

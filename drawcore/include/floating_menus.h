// The menus of the work area: the right-click floating menu with the base menu, the
// selection menu and the point-input menu, the entry that repeats the last command,
// the owner-drawn painting of menu entries for any window, and the filter that menu
// commands pass while a point input runs.
#pragma once

#include <cstdint>

#include "menu_entry.h"
#include "redraw_interrupt.h"
#include "tarvo_export.h"
#include "win32.h"

extern "C" {

// Appends the base menu entry (or popup, for a negative id) with that id at the end;
// greyed when enabled is 0. 1 appended, 0 when the table lacks the id.
TARVO_EXPORT int32_t AddBaseMenu(HMENU menu, int32_t id, int32_t enabled);
// The same for the floating menu list; FALSE when the list lacks the id.
TARVO_EXPORT BOOL AddFloatingMenu(HMENU menu, int32_t id, int32_t enabled);
// The floating entry of entryId, appended under commandId.
TARVO_EXPORT BOOL AddFloatingMenuAs(HMENU menu, int32_t entryId, int32_t commandId, int32_t enabled);
// The right-click menu at a client point of the work area.
TARVO_EXPORT void BaseFloatingMenu(int32_t x, int32_t y);
// The base menu into a popup; with a selection the selection menu. Flag 2 leaves the
// repeat entry out.
TARVO_EXPORT int32_t BaseMenu(HMENU menu, int32_t flags);
// Appends the entry 1015 that repeats the last base command; 0 when the table has no
// entry 1015.
TARVO_EXPORT int32_t CheckCommandRepeat(HMENU menu, int32_t forceOwnerDraw);
// Fills the floating menu list with the entries of the selection menus.
TARVO_EXPORT void MadeDesignationMenus(void);
// Builds one floating entry from source (-1 its own picture, -2 none, else the base
// entry of that id) and appends it; 1 when the base table lacks the source.
TARVO_EXPORT int32_t FloatingMenuEntryMake(int32_t source, int32_t id, const char* label);
// WM_MEASUREITEM and WM_DRAWITEM of owner-drawn menu entries; 0 for other controls.
TARVO_EXPORT int32_t MeasureMenuBar(MEASUREITEMSTRUCT* item);
TARVO_EXPORT int32_t MenuBarOwnerDraw(WPARAM wParam, DRAWITEMSTRUCT* item);

// The selection menu; the counters of the selected kinds 1, 2, 3, 4, 5, 6, 7, 8, 21, 22
// and 248 (eleven int32), returning the number of selected elements.
TARVO_EXPORT int32_t DesignationMenu(HMENU menu, int32_t flags);
TARVO_EXPORT int32_t DesignationKindCount(int32_t* KindCounts);

// The point-input menu.
TARVO_EXPORT BOOL PointIsMenu(HMENU menu);
// The filter of menu commands during a point input: act 1 before the command (0 drops
// it), act 0 after it.
TARVO_EXPORT int32_t PointInputMenuCommand(int32_t commandId, int32_t act);
// Ends the running command's point input as cancelled.
TARVO_EXPORT int32_t ClosePointInput(void);
// 1 when a point input ran and has been cancelled.
TARVO_EXPORT int32_t DestroyRunningCommand(void);
// Takes the rubber band off for a module's dialog (non-zero) and back (0).
TARVO_EXPORT void PointInputEndStart(int32_t end);

}  // extern "C"

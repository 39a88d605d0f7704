// What the cable ways and the cable compartments dialogs share: their twelve pictures and
// tooltips, the commands of the compartment selector, the compartment menus and the route
// marks, the tips' messages with the remembered place and help, the cable list's
// notifications, and the run of a dialog under its pressed tool button.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "volmarkmain.h"
#include "win32.h"

namespace cablelists::cableways {

// The state of an open assignment dialog that both dialogs keep.
struct AssignmentDialogState {
  HBITMAP pictures[12] = {};  // the ten compartment pictures, then "Select" and "SorLec"
  ToolTipList tips{};
  bool firstDraw = true;
  bool placed = false;  // opened and placed: from now on its moves are kept
};

// The opening before the lists are made: the system menu's reset command, the current
// cable and the snapshot cleared, the first-draw flag set, the dialog placed at its
// remembered cell and the pictures loaded.
void AssignmentDialogOpen(HWND dialog, AssignmentDialogState& d, const uint8_t* cell);
// The opening after the lists: the tooltips (in ways mode also those of the two path
// buttons) and the compartment selector shown; from now on the dialog's moves are kept.
void AssignmentDialogShown(HWND dialog, AssignmentDialogState& d, bool waysMode);
// The closing after the lists' layouts are saved: the tooltips destroyed, the pictures
// deleted, the cable list and the ways tables freed.
void AssignmentDialogClosed(HWND dialog, AssignmentDialogState& d);

// A command both dialogs give: OK saves the list (and the routes through the writer) and
// closes, staying open when a list file could not be written; Cancel and 7 close; help;
// the compartment of the setting, of the menus' codes and of the selector, after whose
// change every row of `list` is redrawn; the route marks. False when `id` is none.
bool AssignmentDialogCommand(HWND dialog, AssignmentDialogState& d, int32_t id, bool waysMode, HWND list,
                             void (*routesWriteBack)(), int32_t helpTopic);
// The tips' messages, the remembered place (`cell`) and help: true when handled, with the
// procedure's answer in `*result`.
bool AssignmentDialogMessage(HWND dialog, AssignmentDialogState& d, UINT message, WPARAM wParam, LPARAM lParam,
                             uint8_t* cell, int32_t helpTopic, INT_PTR* result);
// A notification of a dialog's cable list 1651: a row made current through `selected`,
// Delete and Insert unmark and mark the selected cables, the right click's menu, a click
// through `rowClick`, and after a change the command states in the dialog's mode.
void AssignmentCableListNotify(HWND dialog, const NMHDR* n, ListControlDesc* layout,
                               ListSelectCallback selected, void (*rowClick)(HWND, POINT), bool waysMode);

// The dialog run modally over the main window, its tool button shown pressed and the
// assignment texts loaded.
void AssignmentDialogRun(HWND mainWindow, int32_t command, const char* templateName, DLGPROC procedure);

}  // namespace cablelists::cableways

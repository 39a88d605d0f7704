// The redirection of the page append's source objects by the user: the information
// panels that say how the selected object is resolved, the choice of a target through
// the kind's chooser, the undo actions, the shared context menu, and the redirection
// dialogs of circuit wires, terminal types and wire types (the places are redirected in
// the append dialog itself).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "append/append_redirect.h"
#include "win32.h"

// One control of a panel: its text, or for a check box its state (-1 a text).
struct AppendPanelField {
  int32_t control;
  std::string text;
  int32_t check = -1;
};
// The panel of `kind` for its selected source object, without a window.
std::vector<AppendPanelField> AppendPanelFields(AppendKind kind);
// Writes the panel into the dialog and enables 1616, OK and 1615 as it allows.
void AppendPanelRefresh(HWND dialog, AppendKind kind);

// The selected source object of the kind, -1 none.
int32_t AppendRedirectSelected(AppendKind kind);
// Button 1616: the kind's chooser, then the redirection of the selected object; a
// chooser that is open already is not opened again. 1 redirected, 0 not.
int32_t AppendRedirectChoose(HWND dialog, AppendKind kind);
// Button 1615 (undo the selected object's redirection) and 1513 (undo all): a beep when
// there is nothing to undo.
void AppendRedirectUndoSelected(AppendKind kind);

// The context menu of a redirection list at the cursor, its commands posted to the
// dialog as 1616, 1615 and 1513.
void RedirectPopupMenu(HWND dialog, const char* label, int32_t undoEnabled, int32_t undoAllEnabled);
void AppendRedirectMenu(HWND dialog, AppendKind kind);

// The three dialogs, opened from the append dialog's buttons; Cancel puts back every
// redirection and match as they were when the dialog opened.
void BusWireRedirectBox(HWND owner);
void TerminalRedirectBox(HWND owner);
void WireRedirectBox(HWND owner);

// The terminal strip placement window "SorkapocsElhelyezBox" (command 13705): the
// modeless window over the rails of the current mounting place, which lists a rail's
// strip parts, previews the selected part's drawing, hosts the six pages of its look
// and opens the terminal strip editor on the place's strips.
#pragma once

#include <cstdint>

#include "win32.h"

// Command 13705: the window opened and noted as the open placement window; a second
// opening beeps.
void TerminalRowCommand();
// Cancel of the window and the module's end: the window gone, the placing commands
// enabled again, the changed strips and look stored and the place's strips let go.
void TerminalRowDialogClose();
INT_PTR CALLBACK TerminalRowDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Page `page` (0-5) of the tab control made from its template; null for another number.
HWND TerminalRowPageCreate(HWND tabs, int32_t page);
// The strip parts of the selected rail in list 1652.
void StripPartListFill(HWND dialog);
// The place's rails read (their terminals with the wires' flags and their lists) and
// checked: a stored list is brought up to its rail, the separators get their bridge
// marks, and the lists that no longer match their rails are named in question 498 and
// built anew on Yes; a rail without a list but with terminals or devices is built
// without a question. A built list is divided by the rail length setting and stored
// when the window closes. The selected rail moves to one with rows. `dialog` owns the
// questions and the build's messages (null: the main window).
void RailsLoadAndCheck(HWND dialog);
// The placed devices of the layout table counted per rail.
void RailDevicesCount();
// The selected rail's list made current with the selected part's look, its parts
// listed and its manufacturer's picture on the editor button.
void RailSelect(HWND dialog);
// The caption, the selected part generated, the shown page refreshed and the paste
// buffer painted into the preview control.
void TerminalRowPreviewRefresh(HWND dialog, int32_t control);
// Whether the preview was painted since the window opened.
bool TerminalRowPreviewDrawn();
// OK and the mode buttons (when their page is shown) by what the placement modes have
// to do, and the preview painted anew once it was painted.
void TerminalRowDialogRefresh(HWND dialog);
// The mode buttons or the part information, whichever page is shown.
void TerminalRowShownPageRefresh();
// The window's toolbar button shown pressed and the other placing commands' buttons
// disabled while it is open; given back when it closes.
void TerminalRowToolbarLock();
// The record buffer of the rows' device symbols with its undo buffer, and the place
// symbol database on unit 6 while the window is open: 1 made, 0 without memory (told as
// "PlaceMemLock 01"); the window opens either way.
int32_t PlaceSymbolBufferCreate();
void PlaceSymbolBufferFree();
// The symbol buffer while it is made, else none (the rows' devices are then drawn
// without their symbols).
struct RecordBufferDesc;
RecordBufferDesc* PlaceSymbolRecords();
void TerminalRowToolbarRelease();

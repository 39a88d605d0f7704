// The element attribute tool window of a module: the base's tool dialog opened for the
// page kind the module works on, and the page dialog a module may show inside it.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

namespace modulekit {

// Keeps the page kind for the tool window's procedure and opens "ElemToolDlg" from the
// base's resources, owned by the drawing window. A tool window the module opened before
// is closed first. The handle is kept in the host record's tool-window slot, which
// ElemToolWindowHandle() names, so that the base's clearing of its tools closes it too;
// null when the dialog cannot be made. A module that shows
// its own rows gives its own procedure for the base's template, or its own template
// from its resource library.
HWND CreateElemToolWindow(uint8_t pageKind, DLGPROC procedure = nullptr, HINSTANCE resources = nullptr);
uint8_t ElemToolPageKind();
HWND& ElemToolWindowHandle();
// The page dialog shown in the tool window; CloseElemToolPage destroys it when it is
// open and forgets it (the close callback of the tool window's list notifications).
HWND& ElemToolPageWindow();
void CloseElemToolPage();
// The keys (Esc, F1, F2, End, in the window or in one of its lists) and the Cancel
// command that close a tool window: true when the message was for the window's keys or
// commands (the window is destroyed when it was one that closes it).
bool ElemToolWindowCloseMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The flag word (item data) of a row of a tool window's attribute list; 0 for no row.
int32_t ElemToolRowFlags(HWND list, int row);
// A sub-window of the tool window destroyed when it is open, and forgotten.
void ElemToolSubWindowClose(HWND& window);
// The tool window sized to its two lists (the second may be absent) and shown beside the
// cursor within the host's work area.
void ElemToolWindowShowAtCursor(HWND dialog, HWND first, ListControlDesc* firstRecord, HWND second,
                                ListControlDesc* secondRecord);
// A list of the tool window made from its record (the module's column titles, the
// widths of "UserList.ini") on the host's tool colour.
HWND ElemToolListCreate(HWND dialog, ListControlDesc* record);
// The brush of a tool window or of one of its sub-windows freed and the widths of its
// lists kept (the second may be absent).
void ElemToolListsEnd(HBRUSH& brush, HWND* first, ListControlDesc* firstRecord, HWND* second,
                      ListControlDesc* secondRecord);
// The tool window's end: its slot emptied, its brush freed, the widths of its lists kept
// (the second may be absent); the screen refreshed after a hover window, and the
// selection dropped after a window of the selection tool.
void ElemToolWindowDestroyed(HBRUSH& brush, HWND* first, ListControlDesc* firstRecord, HWND* second,
                             ListControlDesc* secondRecord, bool hover, bool selection);
// The rows of a tool window's two lists (ids 14001 and 14011; the second may be absent)
// measured and painted, and its background: true with `*result` set when the message was
// one of these.
bool ElemToolWindowPaintMessage(UINT message, LPARAM lParam, HBRUSH brush, HWND first, ListControlDesc* firstRecord,
                                HWND second, ListControlDesc* secondRecord, INT_PTR* result);

}  // namespace modulekit

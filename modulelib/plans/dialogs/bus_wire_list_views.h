// What the bus-wire dialogs share in their two lists: one list record per list (its
// section in "UserList.ini" keeps the user's column widths), the system menu entry that
// gives the default widths back, the owner-drawn bus-wire and group rows, the row
// height of the group lists, and the help topic of the dialog.
#pragma once

#include <string>
#include <vector>

#include "list_control.h"
#include "win32.h"

namespace modulelib {

// The lists of one dialog: the sections of its bus-wire list (10034) and group list
// (1651) records, null where the dialog has no such list; its help topic (0 none).
struct BusWireDialogLists {
  const char* wires = nullptr;
  const char* groups = nullptr;
  int helpTopic = 0;
  int groupRowsTight = 0;   // the group rows are as high as their icons (no margin)
};

// The record of a section ("BusWireSet", "BusGroupSort", ...); null for another name.
ListControlDesc* BusWireListRecord(const char* section);
// The record of a list window of an open bus-wire dialog, null when it has none.
ListControlDesc* BusWireListRecordOf(HWND list);
// WM_INITDIALOG: the system menu entry and the columns with the saved widths; the
// defaults of each record are kept aside at its first use in the module run.
void BusWireListsStart(HWND dialog, const BusWireDialogLists& lists);
// The messages every bus-wire dialog handles alike: the painting and row height of its
// lists, the default widths (system command 1006), help (WM_HELP, command 2082) and
// WM_DESTROY, which saves the widths. True when the message was handled here.
bool BusWireListsMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// One group row: item data 0 all groups, 1..32 the group of that sequence number, 33
// the bus wires without group; the six field-group bitmaps as state icons, the check
// mark from the third cell of the "Select" strip.
void BusWireGroupRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, const HBITMAP* icons,
                         HBITMAP select);
// Background, text colour and icon of a group row in the given state.
void BusWireGroupRowColours(LPARAM itemData, UINT itemState, bool groupsExist, bool listEnabled, COLORREF* back,
                            COLORREF* text, int* icon);

// The hint of a popup entry that a double click also gives (string 208, "Dupla...").
const char* BusWireDoubleClickHint();
// Appends a popup entry: the text, then a tab, a blank and the hint when there is one;
// greyed when `greyed`.
void BusWirePopupAppend(HMENU menu, int command, const std::string& text, const char* hint, bool greyed);
// Opens the popup at the cursor; its commands go to the dialog. The menu is destroyed.
void BusWirePopupTrack(HMENU menu, HWND dialog);
// The rows of a list that are selected, in row order.
std::vector<int> BusWireListSelectedRows(HWND list);
// The column under the list's cursor position (x in list client coordinates), -1 beyond.
int BusWireListColumnAt(HWND list, int x);

}  // namespace modulelib

// The strip editor's part popups: the small modal dialogs that open at a cell of the
// strip list for the part it shows (separators, end plates and brackets, bridges,
// lamellas, busbars, fitted separators, modules, terminals, devices, empty parts), the
// hover and click machinery that decides which popup a cell opens and closes it when the
// mouse moves on, and the strip rail dialog that shares their frame.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "terminalcatalogue/terminal_strip_rows.h"
#include "win32.h"

namespace terminalcatalogue {

constexpr int32_t kStripHoverTimer = 2003;
constexpr int32_t kStripPopupCodes = 14;

// What the editor and its popups share while a popup is prepared, open and closed.
struct PopupWorkState {
  HWND openWindow = nullptr;
  int32_t armed = 1;    // popups may open and close; cleared while a popup runs a nested dialog
  int32_t closing = 0;  // being closed because the mouse moved on
  int32_t code = 0;
  int32_t x = 0, y = 0;  // screen point of the popup
  int32_t hoveredRow = -1;
  int32_t firstRow = -1, lastRow = -1;  // rows the popup covers
  int32_t changed = 0;
  int32_t accepted = 0;  // the change is written back
  connectionplace::TerminalStripRow workRow{};
  AccessoryPart workEntry[kAccessorySlots] = {};
  POINT lastCursor{-1, -1};
  HWND list = nullptr;  // the strip list whose rows the popups mark
};
PopupWorkState& PopupWork();

struct StripPopupEntry {
  char name[32];
  DLGPROC proc;
};
// The popup of each code: 0 "Empty", 1-3 "Elvalaszto", 4 "Lamella", 5 and 7 "Rovidzar",
// 6 and 8 "Sin", 9 "Elvalaszto" (fitted), 10 "Sorkapocs", 11 "Keszulek", 12 "Modul",
// 13 "Ures".
const StripPopupEntry& StripPopupTable(int32_t code);

// WM_SETCURSOR of the editor: a mouse move to a new place closes the popup and starts
// the hover timer (WorkTime), while the hover popups are on.
void StripHoverCursorTrack(LPARAM cursor, HWND editor);
// Timer 2003 of the editor: the cursor still where it was, over a row of the list.
void StripHoverTimerCheck(HWND editor, HWND list, ListControlDesc* desc);
// The popup of the cell at (x, y) of the list (list coordinates) in the row `row` with
// the given rectangle; `beep` 1 (a click) beeps where the cell has no popup.
void StripCellPopupRequest(HWND editor, HWND list, ListControlDesc* desc, int32_t x, int32_t y, int32_t left,
                           int32_t top, int32_t right, int32_t bottom, int32_t row, int32_t beep);
// The open popup ended (asking whether to keep a change not yet accepted) when the
// mouse moved on or the editor goes.
void StripPopupCloseOnLeave(HWND editor);
// Runs the popup of `code` for `row` at the screen point.
void StripPartPopupOpen(HWND owner, int32_t x, int32_t y, int32_t row, int32_t code);
// WM_INITDIALOG of every popup: remembered as open, placed at the point on the screen.
void PopupPlaceAtCell(HWND popup);
// The current maker and catalogue unit from the hovered row or its nearest terminal
// (maker 0 and unit 9 without one).
void PopupMakerFromNearestTerminal();

// The popups' shared routines.
// "'<maker>' <string id>", or the dialog's own title after the maker for id 0 or less.
void PopupTitleWithMaker(HWND dialog, int32_t stringId);
// The item's level-3 name in the current catalogue unit, or " <Nincs>..." below 1.
void ItemNameOrNoneShow(HWND dialog, int32_t control, int32_t item);
// The item's picture with its type and item names (nothing for an item below 1).
void ItemPictureShow(HWND window, int32_t type, int32_t item, int32_t unit);
// The browser's terminal selection at the terminal row nearest to the hovered one.
void BrowserPositionNearestTerminal();
// The terminal popup's catalogue data of a type and item (also the strip settings
// dialog's), and its property list's rows.
void TerminalInfoFill(HWND dialog, int32_t type, int32_t item);
void StripPropertyItemDraw(const DRAWITEMSTRUCT* item);

INT_PTR CALLBACK SeparatorPopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FittedSeparatorPopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BridgePopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK LamellaPopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BusbarPopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ModulePopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TerminalPopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DevicePopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EmptyPartPopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EmptyPopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The rail of the current strip ("Elvalaszto" with the rail's texts): non-zero when the
// user confirmed a change, which is then in the strip's accessory record's head.
INT_PTR CALLBACK StripRailDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the strip rail dialog for the current strip: its result.
INT_PTR StripRailDialog(HWND owner);

}  // namespace terminalcatalogue

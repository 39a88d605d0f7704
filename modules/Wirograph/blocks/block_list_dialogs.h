// What the device and symbol lists of a block paste share: the list with its default
// widths and margins, the layout kept at its stored place, the system menu's default
// size, the popup menu of the redirection commands and the cells' lines of text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "blocks/block_dialog_positions.h"
#include "list_control.h"
#include "win32.h"

#include "stores/apparatus.h"

namespace circuit {

struct BlockListDialog {
  ListControlDesc* record = nullptr;
  BlockDialogPosition* position = nullptr;
  HWND list = nullptr;
  int32_t defaults[LIST_CONTROL_MAX_COLUMNS] = {};
  bool defaultsKept = false;
  RECT listMargins{};
  bool laying = false;
  HBITMAP select = nullptr;  // the strip of state icons, loaded with the dialog
};

// At WM_INITDIALOG: the default widths kept once, the dialog laid out at its place, the
// default-size item in the system menu and the list's columns made.
void BlockListDialogInit(BlockListDialog& box, HWND dialog);
// Moving, sizing and the default size (397); true when the message was the box's.
bool BlockListDialogMessage(BlockListDialog& box, HWND dialog, UINT message, WPARAM wParam);
void BlockListDialogDestroy(BlockListDialog& box);
// The item data of a row, -1 without one; the selected row, -1 none.
int32_t BlockListRowData(const BlockListDialog& box, int32_t row);
int32_t BlockListSelectedRow(const BlockListDialog& box);
// The column under x of the list's client area.
int32_t BlockListColumnAt(const BlockListDialog& box, int32_t x);
// The popup of the redirection commands at the cursor: 1616 with its text, 1615 and
// 1513 with the module's texts 4920 and 4919.
void BlockListPopupMenu(HWND dialog, const std::string& redirectText, bool redirectOffered, bool undoOffered,
                        bool undoAllOffered);
// Lines of text 14 pixels apart, centred in the cell, each fitted to its width.
void BlockListCellLines(HDC dc, RECT cell, const std::vector<std::string>& lines);
// A text line of a cell with the state icon at its start (the icon's place in the
// "Select" strip, -1 none).
struct BlockListLine {
  std::string text;
  int32_t icon = -1;
};
void BlockListCellLines(HDC dc, RECT cell, const std::vector<BlockListLine>& lines, HBITMAP icons);
// What a list dialog does with its messages; the rest is shared.
struct BlockListActions {
  void (*init)(HWND dialog);
  void (*notify)(HWND dialog, const NMHDR* notification);
  void (*draw)(const DRAWITEMSTRUCT* item);
  void (*ok)(HWND dialog);
  void (*cancel)(HWND dialog);
  void (*redirect)(HWND dialog);
  void (*switchOff)(HWND dialog);
  void (*removeAll)(HWND dialog);
  int32_t rowHeight;
  int32_t helpTopic;
};
INT_PTR BlockListDialogProc(BlockListDialog& box, const BlockListActions& actions, HWND dialog, UINT message,
                            WPARAM wParam, LPARAM lParam);
// The list's notifications that a redirection list answers: a row changed, a double
// click at x, a right click, and the Insert and Delete keys.
struct BlockListNotifyActions {
  void (*changed)(HWND dialog);
  void (*doubleClick)(HWND dialog, int32_t x);
  void (*menu)(HWND dialog);
  void (*insert)(HWND dialog);
  void (*remove)(HWND dialog);
};
void BlockListNotify(HWND dialog, const NMHDR* notification, int32_t listId, const BlockListNotifyActions& actions);
// The 2-pixel grey line under a painted row.
void BlockListRowSeparator(const DRAWITEMSTRUCT* item);

// The drawing of one symbol as a device draws it (the catalogue's drawing of its number,
// turned by its rotation, with its texts), painted by the graphic base into `rect` of
// `dc` over `background`, the world window (x from, y from, x to, y to) fitted into it.
// The current device buffers hold `record` and the symbol for the call only. An
// underlay is painted on the filled rectangle before the drawing.
using BlockListUnderlay = void (*)(HDC dc, const void* context);
void BlockListSymbolPaint(HDC dc, const RECT& rect, const modulekit::ApparatusRecord& record, const modulekit::ApparatusSymbolRecord& symbol,
                          const double world[4], COLORREF background, BlockListUnderlay underlay = nullptr,
                          const void* context = nullptr);

// A module text of the block dialogs and a text of the electrical library's table, the
// default while the resource has none.
std::string BlockDialogText(int32_t id, const char* fallback);
std::string ElectricalText(int32_t id, const char* fallback);

}  // namespace circuit

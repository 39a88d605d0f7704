// The machinery behind the strip list's part popups: the cursor tracked over the list,
// the hover timer, the popup a cell stands for with the rows it covers, the working
// copies it edits, its place at the cell and its closing when the mouse moves on.
#include <cstdio>
#include <cstring>

#include "dialog_place.h"
#include "terminalcatalogue/strip_check.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "strip_popups.h"
#include "../model/terminal_catalogue_state.h"
#include "win32_commctrl.h"

namespace terminalcatalogue {

namespace {

constexpr int32_t kKeepQuestion = 1357;
constexpr int32_t kStopIcon = 16, kYesNo = 4;

enum PopupCode : int32_t {
  kSeparatorCode = 1,
  kEndPlateCode = 2,
  kEndBracketCode = 3,
  kLamellaCode = 4,
  kBridgeOneCode = 5,
  kBusbarOneCode = 6,
  kBridgeTwoCode = 7,
  kBusbarTwoCode = 8,
  kFittedCode = 9,
  kTerminalCode = 10,
  kDeviceCode = 11,
  kModuleCode = 12,
  kEmptyPartCode = 13,
};

const StripPopupEntry kTable[kStripPopupCodes] = {
    {"Empty", EmptyPopupDlgProc},
    {"Elvalaszto", SeparatorPopupDlgProc},
    {"Elvalaszto", SeparatorPopupDlgProc},
    {"Elvalaszto", SeparatorPopupDlgProc},
    {"Lamella", LamellaPopupDlgProc},
    {"Rovidzar", BridgePopupDlgProc},
    {"Sin", BusbarPopupDlgProc},
    {"Rovidzar", BridgePopupDlgProc},
    {"Sin", BusbarPopupDlgProc},
    {"Elvalaszto", FittedSeparatorPopupDlgProc},
    {"Sorkapocs", TerminalPopupDlgProc},
    {"Keszulek", DevicePopupDlgProc},
    {"Modul", ModulePopupDlgProc},
    {"Ures", EmptyPartPopupDlgProc},
};

PopupWorkState& W() { return PopupWork(); }

int32_t RowCount(const connectionplace::TerminalStripRowList& rows) {
  return rows.count < 0 ? 0 : rows.count > connectionplace::kStripRowListMost ? connectionplace::kStripRowListMost : rows.count;
}

// The maker number and catalogue unit a terminal row with an item gives.
bool MakerOfTerminal(const connectionplace::TerminalStripRow& row) {
  if (row.kind != connectionplace::kRowTerminal || row.item < 1) return false;
  StripTables().currentMaker = row.makerNumber;
  StripTables().currentUnit = RowCatalogueUnit(row);
  return true;
}

void RowRedraw(int32_t row) {
  if (W().list && row >= 0) ListView_RedrawItems(W().list, row, row);
}

void RowMark(int32_t row, bool on) {
  connectionplace::TerminalStripRowList* rows = CurrentStrip().rows;
  if (!rows || row < 0 || row >= RowCount(*rows)) return;
  connectionplace::TerminalStripRow& r = rows->rows[row];
  r.flags = static_cast<uint8_t>(on ? r.flags | connectionplace::kRowEdited : r.flags & ~connectionplace::kRowEdited);
  RowRedraw(row);
}

}  // namespace

PopupWorkState& PopupWork() {
  static PopupWorkState state;
  return state;
}

const StripPopupEntry& StripPopupTable(int32_t code) {
  return kTable[code >= 0 && code < kStripPopupCodes ? code : 0];
}

void PopupMakerFromNearestTerminal() {
  StripTables().currentMaker = 0;
  StripTables().currentUnit = kNoListsUnit;
  const connectionplace::TerminalStripRowList* rows = CurrentStrip().rows;
  const int32_t hovered = W().hoveredRow;
  if (!rows || hovered < 0 || hovered >= RowCount(*rows)) return;
  const connectionplace::TerminalStripRow& own = rows->rows[hovered];
  bool found = false;
  if (own.kind == connectionplace::kRowTerminal) {
    found = MakerOfTerminal(own);
  } else {
    const auto stops = [&](int32_t r) { return rows->rows[r].kind == connectionplace::kRowPartEnd || rows->rows[r].kind == connectionplace::kRowEmptyPart; };
    for (int32_t r = hovered - 1; r >= 0 && !found && !stops(r); --r) found = MakerOfTerminal(rows->rows[r]);
    for (int32_t r = hovered + 1; r < RowCount(*rows) && !found && !stops(r); ++r)
      found = MakerOfTerminal(rows->rows[r]);
  }
  if (!found) {
    StripTables().currentMaker = 0;
    StripTables().currentUnit = kNoListsUnit;
  }
  if (StripTables().currentMaker < 0) StripTables().currentMaker = 0;
  if (StripTables().currentMaker > kStripMakers - 1) StripTables().currentMaker = kStripMakers - 1;
}

void StripHoverCursorTrack(LPARAM cursor, HWND editor) {
  if (!TerminalState().current.isWorkArea) return;
  if (LOWORD(cursor) != HTCLIENT || HIWORD(cursor) != WM_MOUSEMOVE) return;
  POINT at{};
  GetCursorPos(&at);
  if (at.x == W().lastCursor.x && at.y == W().lastCursor.y) return;
  W().lastCursor = at;
  StripPopupCloseOnLeave(editor);
  SetTimer(editor, kStripHoverTimer, static_cast<UINT>(TerminalState().current.workTime), nullptr);
}

void StripHoverTimerCheck(HWND editor, HWND list, ListControlDesc* desc) {
  if (!list) return;
  POINT at{};
  GetCursorPos(&at);
  if (at.x != W().lastCursor.x || at.y != W().lastCursor.y) return;
  ScreenToClient(list, &at);
  RECT client{};
  GetClientRect(list, &client);
  if (at.x < client.left || at.x > client.right || at.y < client.top || at.y > client.bottom) return;
  const int32_t top = static_cast<int32_t>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
  const int32_t page = static_cast<int32_t>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
  const int32_t count = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int32_t r = top; r < top + page && r < count; ++r) {
    RECT bounds{};
    if (!ListView_GetItemRect(list, r, &bounds, LVIR_BOUNDS)) continue;
    if (at.x > bounds.left && at.x < bounds.right && at.y > bounds.top && at.y < bounds.bottom) {
      StripCellPopupRequest(editor, list, desc, at.x, at.y, bounds.left, bounds.top, bounds.right, bounds.bottom, r,
                            0);
      return;
    }
  }
}

void StripCellPopupRequest(HWND editor, HWND list, ListControlDesc* desc, int32_t x, int32_t y, int32_t left,
                           int32_t top, int32_t, int32_t, int32_t row, int32_t beep) {
  (void)y;
  if (!W().armed || W().openWindow || !desc) return;
  const connectionplace::TerminalStripRowList* rows = CurrentStrip().rows;
  if (!rows || row < 0 || row >= RowCount(*rows)) return;
  int32_t column = -1, start = left;
  for (int32_t c = 0; c < desc->columnCount && c < LIST_CONTROL_MAX_COLUMNS; ++c) {
    const int32_t width = desc->currentWidths[c] & 0xFFFF;
    if (x > start && x < start + width) {
      column = c;
      break;
    }
    start += width;
  }
  if (column < 0) return;
  const auto refuse = [&] {
    if (beep) MessageBeep(0);
  };
  const connectionplace::TerminalStripRow& r = rows->rows[row];
  int32_t first = row, last = row, code = -1;
  switch (r.kind) {
    case connectionplace::kRowSeparator: code = kSeparatorCode; break;
    case connectionplace::kRowEndPlate: code = kEndPlateCode; break;
    case connectionplace::kRowEndBracket: code = kEndBracketCode; break;
    case connectionplace::kRowDevice: code = kDeviceCode; break;
    case connectionplace::kRowEmptyPart: code = kEmptyPartCode; break;
    case connectionplace::kRowTerminal: break;
    default: return refuse();
  }
  if (r.kind == connectionplace::kRowTerminal) {
    const auto partner = [&](uint8_t bridge) { return bridge == connectionplace::kBridgeToPrevious ? row - 1 : row + 1; };
    switch (column) {
      case 8:
        if (!r.bridge1) return refuse();
        code = kBridgeOneCode, first = partner(r.bridge1);
        break;
      case 9:
        if (!r.busbar1) return refuse();
        code = kBusbarOneCode;
        BusbarOneRange(*rows, row, &first, &last);
        break;
      case 10:
        if (!r.lamella) return refuse();
        code = kLamellaCode;
        LamellaRange(*rows, CurrentStrip().accessories, row, &first, &last, 1);
        break;
      case 11:
        if (!r.busbar2) return refuse();
        code = kBusbarTwoCode;
        BusbarTwoRange(*rows, row, &first, &last);
        break;
      case 12:
        if (!r.bridge2) return refuse();
        code = kBridgeTwoCode, first = partner(r.bridge2);
        break;
      case 13:
        if (!CurrentStrip().accessories || !(CurrentStrip().accessories->rows[row][3].bits & 0x01)) return refuse();
        code = kFittedCode;
        break;
      case 14: code = kModuleCode; break;
      default: code = kTerminalCode; break;
    }
  }
  W().firstRow = first;
  W().lastRow = last;
  W().list = list;
  POINT point{start, top};
  ClientToScreen(list, &point);
  StripPartPopupOpen(editor, point.x, point.y, row, code);
}

void StripPartPopupOpen(HWND owner, int32_t x, int32_t y, int32_t row, int32_t code) {
  PopupWorkState& w = W();
  connectionplace::TerminalStripRowList* rows = CurrentStrip().rows;
  StripAccessoryRecord* accessories = CurrentStrip().accessories;
  if (!w.armed || w.openWindow || !rows || row < 0 || row >= RowCount(*rows) || code < 0 ||
      code >= kStripPopupCodes) {
    if (!w.openWindow) w.firstRow = w.lastRow = -1;
    return;
  }
  w.x = x, w.y = y, w.code = code, w.hoveredRow = row;
  if (w.firstRow < 0 || w.lastRow < 0) w.firstRow = w.lastRow = row;
  w.changed = w.accepted = 0;
  w.workRow = rows->rows[row];
  if (accessories && row < kStripRowsMost) std::memcpy(w.workEntry, accessories->rows[row], sizeof w.workEntry);
  else std::memset(w.workEntry, 0, sizeof w.workEntry);
  KillTimer(owner, kStripHoverTimer);
  RowMark(row, true);
  if (code == kEndBracketCode) {
    StripTables().currentMaker = StripMajorityMakerGet(*rows);
    const int32_t m = StripTables().currentMaker;
    StripTables().currentUnit = m >= 0 && m < kStripMakers ? StripTables().makers[m].catalogueUnit : -1;
  } else if (code != kDeviceCode && code != kEmptyPartCode) {
    PopupMakerFromNearestTerminal();
  }
  const StripPopupEntry& entry = kTable[code];
  char name[65] = {};
  const bool makerTemplate = (code >= kSeparatorCode && code <= kFittedCode) || code == kModuleCode;
  std::snprintf(name, sizeof name, "%s%s", entry.name, makerTemplate && StripTables().currentMaker > 1 ? "_PCX" : "");
  DialogBoxParamA(terminalcatalogue::Globals().resources, name, owner, entry.proc, 0);
  RowMark(row, false);
  StripTables().currentUnit = -1;
  w.firstRow = w.lastRow = -1;
}

void PopupPlaceAtCell(HWND popup) {
  PopupWorkState& w = W();
  w.openWindow = popup;
  RECT client{};
  GetClientRect(popup, &client);
  int32_t width = client.right - client.left + 4 * GetSystemMetrics(SM_CXFRAME);
  int32_t height = client.bottom - client.top + 4 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  MoveDialogBoxToPoint(&w.x, &w.y, width, height);
  MoveWindow(popup, w.x, w.y, width, height, FALSE);
  ShowWindow(popup, SW_SHOWNORMAL);
}

void StripPopupCloseOnLeave(HWND editor) {
  PopupWorkState& w = W();
  if (!w.armed) return;
  KillTimer(editor, kStripHoverTimer);
  if (!w.openWindow || w.closing) return;
  w.closing = 1;
  if (w.changed && !w.accepted &&
      terminalcatalogue::Globals().box(w.openWindow, terminalcatalogue::Globals().resources, kKeepQuestion, "",
                                       kStopIcon, kYesNo) == IDYES)
    w.accepted = 1;
  EndDialog(w.openWindow, 0);
  SetFocus(editor);
}

}  // namespace terminalcatalogue

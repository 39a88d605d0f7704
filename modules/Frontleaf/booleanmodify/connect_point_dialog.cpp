// The connection point dialog of physical inputs and outputs.
#include "booleanmodify/connect_point_dialog.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "boolean/device_symbol_list.h"
#include "booleanmodify/device_fields.h"
#include "booleanmodify/device_set_dialog.h"
#include "booleanmodify/element_preview.h"
#include "booleanmodify/boolean_modify_dialogs.h"
#include "booleanmodify/modify_state.h"
#include "frame/dialog_pos.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "moduleentry/example_windows.h"
#include "paths.h"
#include "plans/device_symbol_grid.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "user_transform.h"
#include "symbols/symbol_palette.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace modifypage;

constexpr int32_t kBoxList = 1828, kSymList = 1651, kPaletteAnchor = 10202, kHelpButton = 2082, kHelpTopic = 522,
                  kColumnReset = 1006, kSelectButton = 32101;
constexpr int32_t kColumns = 5, kTitles = 4161;
constexpr int32_t kBoxWidths[kColumns] = {30, 125, 100, 108, 75};
constexpr int32_t kSymWidths[kColumns] = {30, 80, 160, 108, 77};
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int16_t kRightEdgeOffset = 32000;
constexpr int32_t kLogicSymbolUnit = 4;
constexpr LPARAM kListPlaceholderRow = 32000;

ListControlDesc& BoxRecord() {
  static ListControlDesc record = ListCtrlRecordMake("DeviceBoxList", kColumns, kTitles, kBoxList, kBoxWidths);
  return record;
}
ListControlDesc& SymRecord() {
  static ListControlDesc record = ListCtrlRecordMake("DeviceSymList", kColumns, kTitles, kSymList, kSymWidths);
  return record;
}

struct Lists {
  HWND box = nullptr, sym = nullptr;
};
Lists& L() {
  static Lists l;
  return l;
}

int32_t SymbolCount() { return std::clamp<int32_t>(Apparatus().record.symbolCount, 0, kApparatusSymbols); }
int32_t BoxCount() { return std::clamp<int32_t>(Apparatus().record.terminalCount, 0, kApparatusTerminals); }
const ApparatusSymbolRecord& Symbol(int32_t i) { return Apparatus().symbols.symbol[i]; }
int32_t PointCount(int32_t symbol) {
  if (symbol < 0 || symbol >= SymbolCount()) return 0;
  return std::clamp<int32_t>(Symbol(symbol).terminalTextCount, 0, 16);
}

std::string Reference(int32_t page, int32_t column, int32_t row) {
  char text[32] = {};
  PageGridRefFormat(page, column, row, text);
  return BooleanFieldText(BooleanModify().work.boolean.DeviceField) + ", " + text;
}

// The cell and point of a box terminal drawn with a symbol: false when it has none.
bool BoxTerminalPlace(const TerminalPointRecord& t, int32_t& page, int32_t& column, int32_t& row) {
  if (t.placement <= 0) return false;
  const int32_t index = t.placement >= 1 && t.placement <= 249 ? t.placement - 1 : 0;
  const TerminalPlacementRecord& place = Apparatus().terminals.placement[std::min(index, kApparatusSymbols - 1)];
  page = place.page;
  column = place.column;
  row = place.row;
  // 32000 stands for the placement's right edge: its width; -1 its left edge.
  if (t.x == kRightEdgeOffset) column += place.width / 5;
  else if (t.x != -1) column += t.x / 5;
  if (t.y > 0) row += t.y / -5;
  return page > 0;
}

// A terminal's name joined with its terminal group's name, at most 8 characters: box
// terminals are counted in the second group table, a symbol's points by their symbol in
// the first.
std::string GroupedName(int32_t index, int32_t table, const char* name, size_t size) {
  char group[16] = {};
  const std::string plain = Text(name, size);
  if (TerminalGroupNameGet(index, table, group) <= 0 || !group[0]) return plain;
  char joined[64] = {};
  TerminalLabelJoin(joined, group, plain.c_str());
  return std::string(joined, strnlen(joined, 8));
}
std::string BoxTerminalName(int32_t box) {
  const TerminalPointRecord& t = Apparatus().terminals.point[box];
  return GroupedName(box, 1, t.number, sizeof t.number);
}
std::string SymbolPointName(int32_t symbol, int32_t point) {
  const ApparatusSymbolRecord& s = Symbol(symbol);
  return GroupedName(symbol, 0, s.terminalText[point].text, sizeof s.terminalText[point].text);
}

using Cells = std::array<std::string, kColumns>;

Cells BoxCells(int32_t i) {
  const TerminalPointRecord& t = Apparatus().terminals.point[i];
  int32_t page = 0, column = 0, row = 0;
  return {std::to_string(i + 1), BoxTerminalName(i), Text(t.label, 31),
          BoxTerminalPlace(t, page, column, row) ? Reference(page, column, row) : "", ""};
}

Cells SymCells(int32_t symbolIndex, int32_t i) {
  const ApparatusSymbolRecord& symbol = Symbol(symbolIndex);
  std::string reference;
  if (symbol.placed > 0) {
    double x = 0, y = 0;
    GridCellToPoint(symbol.column, symbol.row, &x, &y);
    int32_t column = 0, row = 0;
    PointToGridCell(x + symbol.terminalText[i].pointX, y + symbol.terminalText[i].pointY, &column, &row);
    reference = Reference(symbol.page, column, row);
  }
  return {std::to_string(i + 1), SymbolPointName(symbolIndex, i), Text(symbol.freeText), reference, ""};
}

// An empty list shows one row, the placeholder the row drawing fills.
void PlaceholderRowInsert(HWND list) {
  const std::string cells[kColumns] = {};
  ListRowTextsInsert(list, 0, kListPlaceholderRow, cells, kColumns);
}

void BoxRowsFill() {
  if (!L().box) return;
  SendMessageA(L().box, LVM_DELETEALLITEMS, 0, 0);
  for (int32_t i = 0; i < BoxCount(); ++i) {
    const Cells cells = BoxCells(i);
    ListRowTextsInsert(L().box, i, i, cells.data(), kColumns);
  }
  if (BoxCount() == 0) PlaceholderRowInsert(L().box);
  const int32_t current = ConnectPoint().box;
  if (current >= 0 && current < BoxCount())
    ListView_SetItemState(L().box, current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void SymRowsFill() {
  if (!L().sym) return;
  ConnectPointState& s = ConnectPoint();
  SendMessageA(L().sym, LVM_DELETEALLITEMS, 0, 0);
  const int32_t points = PointCount(s.symbol);
  if (s.point >= points) s.point = std::max(points - 1, 0);
  for (int32_t i = 0; i < points; ++i) {
    const Cells cells = SymCells(s.symbol, i);
    ListRowTextsInsert(L().sym, i, i, cells.data(), kColumns);
  }
  if (points == 0) PlaceholderRowInsert(L().sym);
  if (s.point < points)
    ListView_SetItemState(L().sym, s.point, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// A row of either list: selected white on dark blue, focused black on grey, others black
// on the window colour; the placeholder of an empty list red on grey with the shell's
// text; each cell's text within its column's current width.
void ConnectRowDraw(const DRAWITEMSTRUCT* item, HWND list, const Cells* cells) {
  HDC dc = item->hDC;
  RECT row = item->rcItem;
  COLORREF back = GetSysColor(COLOR_WINDOW), text = RGB(0, 0, 0);
  if (!cells) {
    back = RGB(0xC0, 0xC0, 0xC0);
    text = RGB(0xFF, 0, 0);
  } else if (item->itemState & ODS_SELECTED) {
    back = RGB(0, 0, 0x7F);
    text = RGB(0xFF, 0xFF, 0xFF);
  } else if (item->itemState & ODS_FOCUS) {
    back = RGB(0xC0, 0xC0, 0xC0);
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &row, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  if (!cells) {
    char placeholder[260] = {};
    ElSysString(142, placeholder, sizeof placeholder);
    RECT cell = row;
    cell.left += 4;
    DrawTextA(dc, placeholder, -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    return;
  }
  int32_t left = row.left;
  for (int32_t c = 0; c < kColumns; ++c) {
    const int32_t width = static_cast<int32_t>(ListView_GetColumnWidth(list, c));
    RECT cell{left + 2, row.top, left + width - 2, row.bottom};
    left += width;
    if ((*cells)[c].empty() || cell.right <= cell.left) continue;
    char textBuffer[260] = {};
    std::snprintf(textBuffer, sizeof textBuffer, "%s", (*cells)[c].c_str());
    TextDrawFitted(dc, textBuffer, static_cast<int32_t>(std::strlen(textBuffer)), sizeof textBuffer, &cell,
                   DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }
}

bool DeviceBoxRowDraw(const DRAWITEMSTRUCT* item) {
  const auto data = static_cast<int32_t>(item->itemData);
  if (data < 0 || data >= BoxCount()) {
    ConnectRowDraw(item, L().box, nullptr);
    return true;
  }
  const Cells cells = BoxCells(data);
  ConnectRowDraw(item, L().box, &cells);
  return true;
}

bool DeviceSymRowDraw(const DRAWITEMSTRUCT* item) {
  const auto data = static_cast<int32_t>(item->itemData);
  const int32_t symbol = ConnectPoint().symbol;
  if (data < 0 || data >= PointCount(symbol)) {
    ConnectRowDraw(item, L().sym, nullptr);
    return true;
  }
  const Cells cells = SymCells(symbol, data);
  ConnectRowDraw(item, L().sym, &cells);
  return true;
}

// The symbol combo's item: the symbol's name after its group, its page reference at 190
// pixels when placed, the field and place of its place 70 further, and "-Kijelölt!" on
// the current symbol; placed symbols on grey, the current one white on blue, the
// selected item white on dark blue, the focused one black on blue.
bool DeviceSymbolComboDraw(const DRAWITEMSTRUCT* item) {
  HDC dc = item->hDC;
  RECT row = item->rcItem;
  const int32_t index = static_cast<int32_t>(item->itemID) < 0
                            ? -1
                            : static_cast<int32_t>(item->itemData);
  const bool valid = index >= 0 && index < SymbolCount();
  const ApparatusSymbolRecord* symbol = valid ? &Symbol(index) : nullptr;
  const bool current = valid && index == ConnectPoint().symbol;
  COLORREF back = GetSysColor(COLOR_WINDOW), text = RGB(0, 0, 0);
  if (symbol && symbol->placed > 0) back = RGB(0xC0, 0xC0, 0xC0);
  if (current) back = RGB(0x00, 0x78, 0xD7), text = RGB(0xFF, 0xFF, 0xFF);
  if (item->itemState & ODS_SELECTED) back = RGB(0, 0, 0x7F), text = RGB(0xFF, 0xFF, 0xFF);
  else if (item->itemState & ODS_FOCUS) back = RGB(0x00, 0x78, 0xD7), text = RGB(0, 0, 0);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &row, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX;
  RECT cell = row;
  cell.left += 2;
  if (!symbol) {
    DrawTextA(dc, "Nincs szimb\xF3luma a k\xE9sz\xFCl\xE9knek!", -1, &cell, kFormat);
    return true;
  }
  DrawTextA(dc, DeviceSymbolName(index).c_str(), -1, &cell, kFormat);
  int32_t at = row.left + 190;
  if (symbol->placed > 0) {
    char reference[32] = {};
    PageGridRefFormat(symbol->page, symbol->column, symbol->row, reference);
    RECT r{at, row.top, row.right, row.bottom};
    DrawTextA(dc, reference, -1, &r, kFormat);
  }
  at += 70;
  {
    // A symbol may stand in another place than its device: its own place and rail.
    char place[96] = {};
    PlaceFullSignText(1, symbol->kept4, symbol->kept6, place);
    RECT r{at, row.top, row.right, row.bottom};
    DrawTextA(dc, place, -1, &r, kFormat);
  }
  if (current) {
    RECT r{at + 136, row.top, row.right, row.bottom};
    DrawTextA(dc, "-Kijel\xF6lt!", -1, &r, kFormat);
  }
  return true;
}

void SymbolComboFill(HWND dialog) {
  SendDlgItemMessageA(dialog, kSymbolPaletteNameList, CB_RESETCONTENT, 0, 0);
  const DeviceSymbolListState& list = DeviceSymbolList();
  for (int32_t i = 0; i < list.count; ++i) {
    const LRESULT at = SendDlgItemMessageA(dialog, kSymbolPaletteNameList, CB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(Text(list.entries[i].name).c_str()));
    SendDlgItemMessageA(dialog, kSymbolPaletteNameList, CB_SETITEMDATA, static_cast<WPARAM>(at), i);
  }
  SendDlgItemMessageA(dialog, kSymbolPaletteNameList, CB_SETCURSEL, static_cast<WPARAM>(ConnectPoint().symbol), 0);
}

void SymbolChosen(HWND dialog, int32_t item) {
  ConnectPointState& s = ConnectPoint();
  if (!SymbolPaletteShowItem(item, dialog)) return;
  s.symbol = item;
  SendDlgItemMessageA(dialog, kSymbolPaletteNameList, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  SymRowsFill();
  ConnectPointOkUpdate(dialog);
}

// The magnifier of a palette cell: the symbol's picture comes into the paste buffer as
// the cell's own, and the paste buffer is what it shows.
void MagnifierLoad(int32_t code) {
  if (SymbolPaletteLoadProc load = SymbolPalette().load) load(code, nullptr);
}

void MagnifierDraw(int32_t, int32_t, int32_t) {
  DrawingDataAdress(0);
  aktual_layer_redraw(1);
  DrawingDataAdress(1);
}

// The cursor over the dialog: on a palette cell with a symbol its name is shown and the
// magnifier armed for it; anywhere else the magnifier is called off.
void PaletteHover(HWND dialog, HWND under, bool moved) {
  const int32_t cell = under ? GetDlgCtrlID(under) - kSymbolPaletteFirstButton : -1;
  const SymbolPaletteState& palette = SymbolPalette();
  const int32_t code = cell >= 0 && cell < kSymbolPaletteCells ? palette.cells[cell].symbol : -1;
  if (!moved || code < 1) {
    ZoomExampleHoverSet(dialog, nullptr, 0, 0);
    return;
  }
  SymbolPaletteNameShow(under, dialog);
  // Symbols without connection points have codes from 32000 on: their name, but nothing
  // to magnify.
  if (code >= 32000) ZoomExampleHoverSet(dialog, nullptr, 0, 0);
  else ZoomExampleHoverSet(dialog, under, ConnectPoint().firstVisible + cell, code);
}

void MagnifierTimer(HWND dialog) {
  ZoomExampleState& zoom = ZoomExample();
  zoom.loadProc = MagnifierLoad;
  zoom.symbolKind = 0;
  ZoomExampleTimerTick(dialog, MagnifierDraw);
}

void Open(HWND dialog) {
  ConnectPointState& s = ConnectPoint();
  DialogPlaceBelowAnchor(dialog);
  if (HMENU system = GetSystemMenu(dialog, FALSE)) AppendMenuA(system, MF_STRING, kColumnReset, ModuleString(kColumnReset).c_str());
  L().box = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &BoxRecord(), kUserList);
  L().sym = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &SymRecord(), kUserList);
  // The previews draw in the drawing's own coordinates, whatever placement a command left.
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  Enable(dialog, kSymbolMode, SymbolCount() > 0);
  Enable(dialog, kBoxMode, BoxCount() > 0);
  ConnectPointStart(s, BooleanModify().work.physical, SymbolCount(), BoxCount());
  DeviceSymbolListReset();
  RECT anchor{};
  if (HWND a = GetDlgItem(dialog, kPaletteAnchor)) {
    GetWindowRect(a, &anchor);
    POINT p{anchor.left, anchor.top};
    ScreenToClient(dialog, &p);
    SymbolPaletteLayout(dialog, -1, p.x, p.y);
  }
  SymbolComboFill(dialog);
  if (SymbolCount() > 0) SymbolPaletteShowItem(s.symbol, dialog);
  ConnectPointModeSet(dialog, s.mode);
  ConnectPointOkUpdate(dialog);
}

void Close(HWND dialog) {
  ZoomExampleHoverSet(dialog, nullptr, 0, 0);
  ListCtrlColumnWidthsSave(&L().box, &BoxRecord(), kUserList);
  ListCtrlColumnWidthsSave(&L().sym, &SymRecord(), kUserList);
}

}  // namespace

ConnectPointState& ConnectPoint() {
  static ConnectPointState state;
  return state;
}

void ConnectPointStart(ConnectPointState& s, const PhysicalBlock& physical, int32_t symbols, int32_t boxes) {
  const bool point = physical.ConnectPoint > 0;
  const bool symbol = physical.SymbolNumber > 0 && symbols > 0;
  s.box = s.point = point ? physical.ConnectPoint - 1 : 0;
  s.symbol = point && symbol ? physical.SymbolNumber - 1 : 0;
  if (!point) s.mode = symbols > 0 ? kSymbolMode : s.mode;
  else if (symbol) s.mode = kSymbolMode;
  if (boxes <= 0) s.mode = kSymbolMode;
  s.boxInitial = s.box;
  s.pointInitial = s.point;
  s.symbolInitial = s.symbol;
  if (!point) {
    s.boxInitial = s.pointInitial = -1;
  } else if (!symbol) {
    if (s.boxInitial == 0) s.boxInitial = -1;
    if (s.pointInitial == 0) s.pointInitial = -1;
  }
  s.firstVisible = 0;
}

bool ConnectPointApply(const ConnectPointState& s, BooleanElementRecord& edited, int32_t currentField,
                       const char* otherPlanNumber) {
  const ApparatusStore& store = Apparatus();
  PhysicalBlock& p = edited.physical;
  ConnectBlock& c = edited.connect;
  const int32_t symbols = std::clamp<int32_t>(store.record.symbolCount, 0, kApparatusSymbols);
  const int32_t boxes = std::clamp<int32_t>(store.record.terminalCount, 0, kApparatusTerminals);
  int32_t page = 0;
  double x = 0, y = 0;
  if (s.mode == kSymbolMode && symbols > 0 && s.symbol >= 0 && s.symbol < symbols) {
    const ApparatusSymbolRecord& symbol = store.symbols.symbol[s.symbol];
    const int32_t point = std::clamp(s.point, 0, 15);
    p.SymbolNumber = s.symbol + 1;
    p.ConnectPoint = point + 1;
    BooleanTextSet(p.TerminalName, SymbolPointName(s.symbol, point).c_str());
    BooleanTextSet(p.TerminalDescription, Text(symbol.freeText).c_str());
    if (symbol.placed > 0) {
      page = symbol.page;
      GridCellToPoint(symbol.column, symbol.row, &x, &y);
      x += symbol.terminalText[point].pointX;
      y += symbol.terminalText[point].pointY;
    }
  } else if (s.mode == kBoxMode && boxes > 0 && s.box >= 0 && s.box < boxes) {
    const TerminalPointRecord& t = store.terminals.point[s.box];
    p.SymbolNumber = 0;
    p.ConnectPoint = s.box + 1;
    BooleanTextSet(p.TerminalName, BoxTerminalName(s.box).c_str());
    BooleanTextSet(p.TerminalDescription, Text(t.label, 31).c_str());
    int32_t column = 0, row = 0;
    if (BoxTerminalPlace(t, page, column, row)) GridCellToPoint(column, row, &x, &y);
    else page = 0;
  } else {
    return false;
  }
  c.TargetField = edited.boolean.DeviceField;
  c.TargetPage = static_cast<int16_t>(page);
  c.TargetX = page > 0 ? x : 0;
  c.TargetY = page > 0 ? y : 0;
  c.LinkState = page > 0 ? 1 : 0;
  std::memset(c.PlanNumber, 0, sizeof c.PlanNumber);
  if (c.TargetField != currentField) BooleanTextSet(c.PlanNumber, otherPlanNumber ? otherPlanNumber : "");
  return true;
}

void ConnectPointOkUpdate(HWND dialog) {
  const ConnectPointState& s = ConnectPoint();
  const bool changed = s.box != s.boxInitial || s.point != s.pointInitial || s.symbol != s.symbolInitial;
  EnableWindow(GetDlgItem(dialog, IDOK), changed ? TRUE : FALSE);
}

void ConnectPointModeSet(HWND dialog, int32_t mode) {
  ConnectPointState& s = ConnectPoint();
  s.mode = mode;
  CheckRadioButton(dialog, kSymbolMode, kBoxMode, mode);
  const bool symbols = mode == kSymbolMode;
  for (int32_t id : {kSymbolPaletteScrollBar, kSymbolPaletteNameText, kSymbolPaletteNameList, kSymList})
    Show(dialog, id, symbols);
  for (int32_t i = 0; i < kSymbolPaletteCells; ++i) Show(dialog, kSymbolPaletteFirstButton + i, symbols);
  Show(dialog, kBoxList, !symbols);
  if (symbols) SymRowsFill();
  else BoxRowsFill();
}

int32_t SymbolPaletteShowItem(int32_t item, HWND dialog) {
  ConnectPointState& s = ConnectPoint();
  const int32_t count = DeviceSymbolList().count;
  if (item < 0 || item >= count) return 0;
  while (item < s.firstVisible) s.firstVisible -= 4;
  while (item >= s.firstVisible + kSymbolPaletteCells && s.firstVisible + 4 < count) s.firstVisible += 4;
  s.firstVisible = std::max(s.firstVisible, 0);
  SymbolPaletteState& palette = SymbolPalette();
  palette.selectedSymbol = DeviceSymbolList().entries[item].number;
  DeviceSymbolList().current = item;
  DeviceSymbolList().currentCode = palette.selectedSymbol;
  SymbolPaletteScrollTo(dialog, s.firstVisible);
  SymbolPaletteRepaint();
  return 1;
}

void DeviceBoxRowChanged(HWND dialog, LPARAM item) {
  if (item < 0 || item >= BoxCount()) {
    MessageBeep(0);
    return;
  }
  ConnectPoint().box = static_cast<int32_t>(item);
  ConnectPointOkUpdate(dialog);
}

void DeviceSymRowChanged(HWND dialog, LPARAM item) {
  if (item < 0 || item >= PointCount(ConnectPoint().symbol)) {
    MessageBeep(0);
    return;
  }
  ConnectPoint().point = static_cast<int32_t>(item);
  ConnectPointOkUpdate(dialog);
}

INT_PTR CALLBACK PhysicalConnectPointDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Open(dialog); return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == kSymbolMode || id == kBoxMode) {
        ConnectPoint().boxInitial = ConnectPoint().pointInitial = ConnectPoint().symbolInitial = -1;
        ConnectPointModeSet(dialog, id);
        ConnectPointOkUpdate(dialog);
        return TRUE;
      }
      if (id == kSymbolPaletteNameList && code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
        if (at >= 0) SymbolChosen(dialog, static_cast<int32_t>(SendDlgItemMessageA(dialog, id, CB_GETITEMDATA, at, 0)));
        return TRUE;
      }
      if (id >= kSymbolPaletteFirstButton && id < kSymbolPaletteFirstButton + kSymbolPaletteCells) {
        ZoomExampleHoverSet(dialog, nullptr, 0, 0);
        SymbolChosen(dialog, ConnectPoint().firstVisible + id - kSymbolPaletteFirstButton);
        return TRUE;
      }
      switch (id) {
        case IDOK:
          ConnectPointApply(ConnectPoint(), BooleanModify().work, FieldUnit().currentField,
                            OtherFieldDevices().planNumber);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: Help(dialog, kHelpTopic); return TRUE;
        default: return FALSE;
      }
    }
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kColumnReset) return FALSE;
      if (L().box) ListCtrlColumnWidthsSet(L().box, kBoxWidths, kColumns);
      if (L().sym) ListCtrlColumnWidthsSet(L().sym, kSymWidths, kColumns);
      return TRUE;
    case WM_VSCROLL: SymbolPaletteScrollCommand(LOWORD(wParam), dialog); return TRUE;
    case WM_SETCURSOR:
      PaletteHover(dialog, reinterpret_cast<HWND>(wParam), LOWORD(lParam) == HTCLIENT && HIWORD(lParam) == WM_MOUSEMOVE);
      return FALSE;
    case WM_TIMER:
      if (wParam != kZoomExampleTimer) return FALSE;
      MagnifierTimer(dialog);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int32_t id = static_cast<int32_t>(item->CtlID);
      if (id >= kSymbolPaletteFirstButton && id < kSymbolPaletteFirstButton + kSymbolPaletteCells) {
        SymbolPaletteCellDraw(dialog, id, id - kSymbolPaletteFirstButton);
        return TRUE;
      }
      if (id == kBoxList) return DeviceBoxRowDraw(item) ? TRUE : FALSE;
      if (id == kSymList) return DeviceSymRowDraw(item) ? TRUE : FALSE;
      if (id == kSymbolPaletteNameList) return DeviceSymbolComboDraw(item) ? TRUE : FALSE;
      return FALSE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || (n->idFrom != static_cast<UINT_PTR>(kBoxList) && n->idFrom != static_cast<UINT_PTR>(kSymList)))
        return FALSE;
      if (n->code == LVN_ITEMCHANGED) {
        const auto* v = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((v->uNewState & LVIS_SELECTED) && !(v->uOldState & LVIS_SELECTED)) {
          if (n->idFrom == static_cast<UINT_PTR>(kBoxList)) DeviceBoxRowChanged(dialog, v->lParam);
          else DeviceSymRowChanged(dialog, v->lParam);
        }
      } else if (n->code == NM_DBLCLK) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      }
      return TRUE;
    }
    case WM_HELP: Help(dialog, kHelpTopic); return TRUE;
    case WM_DESTROY: Close(dialog); return FALSE;
    default: return FALSE;
  }
}

bool LogicSymbolsResolve() {
  char folder[260];
  InsertDriveName("TarvoWin32\\Data\\", folder, sizeof folder);
  if (MsfDataBaseOpen(kLogicSymbolUnit, folder, 2, "Rezevovo", "LogikalSymbolData for TarvoCAD VOLMARK V8.4", 0) < 0)
    return false;
  // An unplaced symbol knows its connection points from its frame only.
  for (int32_t i = 0; i < SymbolCount(); ++i) {
    ApparatusSymbolRecord& symbol = Apparatus().symbols.symbol[i];
    if (symbol.symbolNumber <= 0 || symbol.placed > 0) continue;
    const int32_t number = std::clamp<int32_t>(int32_t{symbol.symbolNumber}, 1, 4096);
    if (SymbolFrameRecordLoad(kLogicSymbolUnit, number) == 0)
      symbol.terminalTextCount = CurrentSymbolData().terminalCount;
  }
  return true;
}

void LogicSymbolsRelease() {
  DrawingDataAdress(1);
  DataBaseUnitClose(kLogicSymbolUnit);
}

std::string ConnectPointBoxName(int32_t box) {
  return box >= 0 && box < BoxCount() ? BoxTerminalName(box) : "";
}

std::string ConnectPointSymbolName(int32_t symbol, int32_t point) {
  return symbol >= 0 && symbol < SymbolCount() && point >= 0 && point < 16 ? SymbolPointName(symbol, point) : "";
}

bool PhysicalConnectPointChoose(HWND page) {
  DialogAnchorControl() = GetDlgItem(page, kSelectButton);
  BooleanModifyWork& m = BooleanModify();
  BooleanBlock& b = m.work.boolean;
  if (b.DeviceField <= 0 || b.DeviceNumber <= 0) {
    if (BooleanDeviceSetDlg(page) != 1 || b.DeviceField <= 0 || b.DeviceNumber <= 0) return true;
    Refresh(page);
  }
  if (DeviceFieldDatabaseSwitch(page, b.DeviceField) != 0) return true;
  if (ApparatusRecordRead(OtherFieldDevices().unit, b.DeviceNumber, 1, 1) < 0) return true;
  if (InitDeviceSymbolExample() != 0) return true;
  Apparatus().number = b.DeviceNumber;
  if (!LogicSymbolsResolve()) return true;
  DialogAnchorControl() = GetDlgItem(page, kSelectButton);
  const bool nothing = DialogBoxParamA(ModuleResourceInstance(), "SetPhysicalDeviceConnectPointBox", page,
                                       PhysicalConnectPointDlgProc, 0) != 1;
  LogicSymbolsRelease();
  return nothing;
}

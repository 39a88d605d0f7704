// The device symbol grid and its example pictures.
#include "plans/device_symbol_grid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "frame/segment_readers.h"
#include "plans/device_edit.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "qualified_db.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symbol_graphics.h"
#include "symbols/symbol_load.h"
#include "user_transform.h"
#include "win32_gdi.h"
#include "win32_user.h"
#include "work_area.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kSymbolUnit = 4;
constexpr int kLastSymbol = 4096;
constexpr int kEmptyId = 32001;
constexpr int kEmptyColour = 2;
constexpr int32_t kPlacedOwnColour = 0xCEDEFF, kPlacedOwnFew = 0x246C;
constexpr int32_t kOtherFreeColour = 0xC9C7B8, kOtherFreeFew = 0x4E4C3A;
constexpr int32_t kFewNormal = 0x787878;
constexpr int kLastButton = kSymbolGridFirstButton + kSymbolGridCells;

bool g_painting = false;

ApparatusStore& Store() { return Apparatus(); }

int RoundedRows(const SymbolGridState& g) { return (std::max(g.rowCount, 0) + 3) / 4 * 4; }

void CellsEmpty(SymbolGridState& g) {
  for (int i = 0; i < kSymbolGridCells; ++i) {
    g.cells[i].buttonId = kSymbolGridFirstButton + i;
    g.cells[i].gridId = -1;
    g.cells[i].drawn = 0;
    g.cells[i].colour = kEmptyColour;
  }
}

// The cells show the rows from the first visible row; the selected cell is found again.
void CellsFill(SymbolGridState& g) {
  CellsEmpty(g);
  g.selectedCell = -1;
  int last = g.firstRow;
  for (int i = 0; i < kSymbolGridCells; ++i) {
    const int row = g.firstRow + i;
    if (row >= g.rowCount || row >= 249) break;
    g.cells[i].gridId = g.rows[row].number;
    g.cells[i].colour = g.colours[row];
    if (g.rows[row].number == g.selectedId) g.selectedCell = i;
    last = row;
  }
  g.lastRow = last;
}

HWND ScrollOwner(HWND dialog, int* bar) {
  HWND control = dialog ? GetDlgItem(dialog, kSymbolGridScrollBar) : nullptr;
  *bar = control ? SB_CTL : SB_VERT;
  return control ? control : dialog;
}

void ScrollPositionSet(HWND dialog, int position) {
  if (!dialog) return;
  int bar = 0;
  HWND owner = ScrollOwner(dialog, &bar);
  SetScrollPos(owner, bar, position, TRUE);
}

void ScrollRangeSet(HWND dialog, const SymbolGridState& g) {
  if (!dialog) return;
  int bar = 0;
  HWND owner = ScrollOwner(dialog, &bar);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = std::max(RoundedRows(g) - 1, 0);
  info.nPage = kSymbolGridCells;
  info.nPos = g.firstRow;
  SetScrollInfo(owner, bar, &info, TRUE);
}

int RowOfGridId(const SymbolGridState& g, int id) {
  for (int i = 0; i < g.rowCount && i < 249; ++i)
    if (g.rows[i].number == id) return i;
  return -1;
}

void ComboFill(HWND dialog, const SymbolGridState& g) {
  if (!dialog) return;
  HWND combo = GetDlgItem(dialog, kSymbolGridCombo);
  if (!combo) return;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < g.rowCount && i < 249; ++i)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g.rows[i].name));
  SendMessageA(combo, CB_SETCURSEL, RowOfGridId(g, g.selectedId), 0);
}

void AllCellsDraw(HWND dialog, SymbolGridState& g);

void Refresh(HWND dialog, SymbolGridState& g) {
  CellsFill(g);
  AllCellsDraw(dialog, g);
  ComboFill(dialog, g);
}

// The rows of the current appended type lie after the base rows and those of the types
// before it in the device's symbol block.
int PartFirstRow(int part) {
  const ApparatusRecord& r = Store().record;
  int first = r.tableAStart;
  for (int i = 0; i < part && i < kApparatusGroups; ++i) first += r.tableA[i];
  return std::clamp(first, 0, kApparatusSymbols);
}

int RowColour(const SymbolGridState& g, const ApparatusSymbolRecord& s, int gridId) {
  if (gridId > 31999) return kEmptyColour;
  const bool own = s.symbolNumber == DevicePlacingState().symbolNumber;
  if (own) return s.placed > 0 ? (g.fewColours ? kPlacedOwnFew : kPlacedOwnColour) : g.unplacedColour;
  if (s.placed <= 0) return g.fewColours ? kOtherFreeFew : kOtherFreeColour;
  return g.fewColours ? kFewNormal : 1;
}

// A placed row's text: cut to 19 characters, " :" and its page and grid reference.
void PlacedTextAppend(std::string& text, const ApparatusSymbolRecord& s) {
  if (text.size() > 19) text.resize(19);
  char reference[48] = {};
  PageGridRefFormat(s.page, s.column, s.row, reference);
  text += " :";
  text += reference;
}

void RowTextSet(SymbolIndexEntry& row, std::string text) {
  if (text.size() > 35) text.resize(35);
  std::memset(row.name, 0, sizeof row.name);
  std::memcpy(row.name, text.data(), text.size());
}

char PartSeparator() {
  const char c = CurrentProjectSettings().designationChars[3];
  return c > ' ' ? c : ':';
}

std::string RowName(const ApparatusSymbolRecord& s) { return SymbolFieldText(s.terminalList); }

// The name of the symbol being placed followed by the terminal numbers of row `row`.
std::string PlacingRowName(int row, int terminals) {
  const DevicePlacing& p = DevicePlacingState();
  std::string name(p.symbolName, strnlen(p.symbolName, 8));
  for (int k = 0; k < terminals; ++k) {
    char number[16];
    std::snprintf(number, sizeof number, "%-5i", 10 * (row + 1) + k);
    std::string text(number);
    text.erase(text.find_last_not_of(' ') + 1);
    name += "," + text;
  }
  return name;
}

// The symbol into the paste buffer, never past its memory.
int PictureToPaste(int number) {
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[CIRCUIT_SYMBOL_MOST_BYTES]());
  const int read = std::min(CircuitSymbolLoad(kSymbolUnit, number, buffer.get()), CIRCUIT_SYMBOL_MOST_BYTES);
  DrawingDataAdress(0);
  RecordBufferDesc* paste = GetPasteDataAdress();
  grafik_layers_clear();
  // The symbol database stores a drawing with the buffer's head or without it; either
  // goes in whole, its first record included.
  if (read > GRAFIK_RECORD_OVERHEAD) SymbolDrawingIntoBuffer(paste, buffer.get(), read);
  DrawingDataAdress(1);
  return read;
}

// Without a module painter the paste buffer is drawn into the button.
void DefaultPainter(HWND button, int32_t buttonId, int32_t) {
  PasteButtonDraw(GetParent(button), buttonId, 0);
}

void CellDraw(HWND dialog, SymbolGridState& g, int buttonId, int cell);

// A cell paints through the drawing system's own view: the view window, the user
// transformation and the paste scale (1 while the cell paints) are the caller's again
// afterwards, whatever the painter set.
class DrawingViewKept {
 public:
  DrawingViewKept() : state_(ModuleBaseState()) {
    if (!state_) return;
    std::memcpy(view_, state_->ViewRect, sizeof view_);
    transform_ = state_->Transform;
    std::memcpy(factors_, state_->PasteFactors, sizeof factors_);
    const double one[2] = {1.0, 1.0};
    std::memcpy(state_->PasteFactors, one, sizeof one);
  }
  ~DrawingViewKept() {
    if (!state_) return;
    std::memcpy(state_->ViewRect, view_, sizeof view_);
    state_->Transform = transform_;
    std::memcpy(state_->PasteFactors, factors_, sizeof factors_);
  }
  DrawingViewKept(const DrawingViewKept&) = delete;
  DrawingViewKept& operator=(const DrawingViewKept&) = delete;

 private:
  BaseState* state_;
  double view_[4] = {};
  UserTransform transform_{};
  double factors_[2] = {};
};

void AllCellsDraw(HWND dialog, SymbolGridState& g) {
  if (!dialog) return;
  for (int i = 0; i < kSymbolGridCells; ++i) CellDraw(dialog, g, kSymbolGridFirstButton + i, i);
}

void CellSelectDraw(HWND dialog, SymbolGridState& g, int buttonId, int cell) {
  if (cell < 0 || cell >= kSymbolGridCells) return;
  HWND button = GetDlgItem(dialog, buttonId);
  if (!button) return;
  HDC dc = GetDC(button);
  RECT r{};
  GetClientRect(button, &r);
  // The picture moves 3 pixels right and down, as a pressed button's face does.
  BitBlt(dc, r.left + 3, r.top + 3, r.right - r.left - 3, r.bottom - r.top - 3, dc, r.left, r.top, SRCCOPY);
  g.cells[cell].rect = r;
  DeviceSymbolGridCellFrame(dc, g.cells[cell], 0);
  ReleaseDC(button, dc);
  g.cells[cell].drawn = 0;
}

void CellDraw(HWND dialog, SymbolGridState& g, int buttonId, int cell) {
  if (g_painting || cell < 0 || cell >= kSymbolGridCells) return;
  HWND button = GetDlgItem(dialog, buttonId);
  if (!button) return;
  SymbolGridCell& c = g.cells[cell];
  RECT r{};
  GetClientRect(button, &r);
  c.rect = r;
  if (c.gridId < 0) {
    HDC dc = GetDC(button);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    ReleaseDC(button, dc);
    return;
  }
  g_painting = true;
  {
    const DrawingViewKept kept;
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[CIRCUIT_SYMBOL_MOST_BYTES]());
    if (g.source) g.source(c.gridId, buffer.get());
    (g.painter ? g.painter : DefaultPainter)(button, buttonId, c.colour);
  }
  HDC dc = GetDC(button);
  DeviceSymbolGridCellFrame(dc, c, 1);
  ReleaseDC(button, dc);
  c.drawn = 1;
  g_painting = false;
  if (cell == g.selectedCell) CellSelectDraw(dialog, g, buttonId, cell);
}

void GridScrollTo(HWND dialog, SymbolGridState& g, int first) {
  if (first == g.firstRow) return;
  g.firstRow = first;
  CellsFill(g);
  AllCellsDraw(dialog, g);
  ScrollPositionSet(dialog, first);
}

int SelectByName(SymbolGridState& g, const char* text, HWND dialog) {
  int row = -1;
  for (int i = 0; i < g.rowCount && i < 249; ++i)
    if (std::strncmp(g.rows[i].name, text, sizeof g.rows[i].name) == 0) {
      row = i;
      break;
    }
  if (row < 0) return 0;
  if (g.rows[row].number == g.selectedId) return 1;
  const int symbolRow = g.partRows ? PartFirstRow(g.part) + row : row;
  const int old = g.selectedCell;
  g.selectedId = g.rows[row].number;
  DeviceEdit().symbolRow = symbolRow;
  CellsFill(g);
  if (dialog && old >= 0 && old != g.selectedCell) CellDraw(dialog, g, kSymbolGridFirstButton + old, old);
  if (dialog && g.selectedCell >= 0) CellSelectDraw(dialog, g, kSymbolGridFirstButton + g.selectedCell, g.selectedCell);
  return 1;
}

// One text of the example at its place of the current orientation, with the attribute's
// height and the record's angle and alignment.
void PlaceText(TextAttrib attrib, const SymbolTextPlace& place, const std::string& text) {
  attrib.alignment = place.alignment;
  TextRecordWrite(&attrib, place.x, place.y, place.angle, 0, text.c_str());
}

void TerminalCircle(double x, double y) {
  LineAttrib line{};
  ArcRecordWrite(&line, x, y, 0.75);
}

int Orientation() { return DeviceEdit().orientation & 3; }

}  // namespace

SymbolGridState& DeviceSymbolGrid() {
  static SymbolGridState grid;
  return grid;
}

int InitDeviceSymbolExample() {
  SymbolGridState& g = DeviceSymbolGrid();
  g.rowCount = kApparatusSymbols;
  DeviceEditState& d = DeviceEdit();
  std::memset(d.displayOptions, 0, sizeof d.displayOptions);
  std::memset(d.attributeNames, 0, sizeof d.attributeNames);
  const uint8_t flags[5] = {1, 0, 0, 0, 0};
  std::memcpy(d.displayFlags, flags, sizeof flags);
  TextDisplayFlagsUnpack(flags, d.displayOptions);
  const double view[4] = {-15, -15, 15, 15};
  std::memcpy(g.exampleView, view, sizeof view);
  std::memset(g.rows, 0, sizeof g.rows);
  g.source = DeviceRowsPicture;
  g.partRows = 0;
  HDC screen = GetDC(nullptr);
  g.fewColours = screen && GetDeviceCaps(screen, BITSPIXEL) <= 8 ? 1 : 0;
  if (screen) ReleaseDC(nullptr, screen);
  // The free rows of the symbol being placed stand out in the colour the drawing system
  // marks its selected elements with.
  if (ModuleBaseState())
    g.unplacedColour = static_cast<int32_t>(ModuleBaseState()->PreviewBackgroundColor);
  DrawingDataAdress(1);
  return 0;
}

void ResetSymbolGrid(int32_t selectId) {
  SymbolGridState& g = DeviceSymbolGrid();
  CellsEmpty(g);
  g.selectedId = selectId;
  const int row = RowOfGridId(g, selectId);
  // The block that shows the row to select; a row lower down stands in the last line.
  int first = 0;
  if (row >= kSymbolGridCells) first = (row / 4) * 4 - (kSymbolGridCells - 4);
  g.firstRow = std::max(first, 0);
  ScrollRangeSet(g.window, g);
  CellsFill(g);
}

void RefreshSymbolGridCells(HWND dialog) {
  SymbolGridState& g = DeviceSymbolGrid();
  g.window = dialog;
  ScrollRangeSet(dialog, g);
  Refresh(dialog, g);
}

void ScrollSymbolGridTo(HWND dialog, int32_t firstRow) { GridScrollTo(dialog, DeviceSymbolGrid(), firstRow); }

void SetDeviceListScrollPos() {
  const SymbolGridState& g = DeviceSymbolGrid();
  int position = g.firstRow;
  if (g.firstRow + 12 >= g.rowCount) position = std::max(RoundedRows(g) - 1, 0);
  if (g.firstRow == 0) position = 0;
  ScrollPositionSet(g.window, position);
}

int32_t SymbolGridScrollTarget(const SymbolGridState& g, int32_t code, int32_t position) {
  return SymbolPaletteScrollTarget(g.firstRow, g.rowCount, code, position);
}

void ScrollSymbolGrid(int32_t code, HWND dialog) {
  SymbolGridState& g = DeviceSymbolGrid();
  if (code > SB_THUMBTRACK || code < 0) return;
  int position = 0;
  if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
    int bar = 0;
    HWND owner = dialog ? ScrollOwner(dialog, &bar) : nullptr;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS | SIF_POS;
    if (owner) GetScrollInfo(owner, bar, &info);
    position = code == SB_THUMBTRACK ? info.nTrackPos : info.nPos;
  }
  const int first = SymbolGridScrollTarget(g, code, position);
  if (first < 0) {
    MessageBeep(MB_OK);
    return;
  }
  GridScrollTo(dialog, g, first);
}

void DeviceSymbolGridCellDraw(HWND dialog, int32_t buttonId, int32_t cell) {
  CellDraw(dialog, DeviceSymbolGrid(), buttonId, cell);
}

void DeviceSymbolGridCellFrame(HDC dc, const SymbolGridCell& cell, int32_t raised) {
  SymbolPaletteFrameRectDraw(dc, cell.rect, raised);
}

void SelectSymbolCell(HWND dialog, int32_t buttonId, int32_t cell) {
  CellSelectDraw(dialog, DeviceSymbolGrid(), buttonId, cell);
}

void DeviceSymbolGridClick(HWND dialog, int32_t buttonId, const DRAWITEMSTRUCT* item) {
  if (!item || buttonId < kSymbolGridFirstButton || buttonId > kLastButton) return;
  SymbolGridState& g = DeviceSymbolGrid();
  const int cell = buttonId - kSymbolGridFirstButton;
  if (cell >= kSymbolGridCells) return;
  if (item->itemAction & ODA_SELECT) {
    if ((item->itemState & ODS_SELECTED) == 0 || g.cells[cell].gridId < 0) return;
    const int old = g.selectedCell;
    g.selectedId = g.cells[cell].gridId;
    g.selectedCell = cell;
    const int row = RowOfGridId(g, g.selectedId);
    DeviceEdit().symbolRow = g.partRows ? PartFirstRow(g.part) + row : row;
    if (old >= 0 && old != cell) CellDraw(dialog, g, kSymbolGridFirstButton + old, old);
    CellSelectDraw(dialog, g, buttonId, cell);
    SendDlgItemMessageA(dialog, kSymbolGridCombo, CB_SETCURSEL, row, 0);
    return;
  }
  if (item->itemAction & ODA_DRAWENTIRE) {
    CellDraw(dialog, g, buttonId, cell);
    if (cell == g.waitingCell) {
      CellSelectDraw(dialog, g, buttonId, cell);
      g.waitingCell = -1;
    }
  }
}

int SelectGridSymbolByName(const char* text, HWND dialog) {
  return text ? SelectByName(DeviceSymbolGrid(), text, dialog) : 0;
}

void ShowGridSymbolName(int32_t buttonId, HWND dialog) {
  const SymbolGridState& g = DeviceSymbolGrid();
  const int cell = buttonId - kSymbolGridFirstButton;
  const int row = cell >= 0 && cell < kSymbolGridCells && g.cells[cell].gridId >= 0
                      ? RowOfGridId(g, g.cells[cell].gridId)
                      : -1;
  SetDlgItemTextA(dialog, kSymbolGridNameText, row >= 0 ? g.rows[row].name : "");
}

int SelectPaletteSymbolByName(const char* text, HWND dialog) {
  SymbolGridState& g = DeviceSymbolGrid();
  const SymbolPaletteState& p = SymbolPalette();
  const int32_t row = SymbolPaletteIndexOfName(text);
  if (row < 0) return 0;
  if (p.list[row].number == p.selectedSymbol) return 1;
  const int symbolRow = g.partRows ? PartFirstRow(g.part) + row : row;
  if (RejectPlacedSymbol(dialog, symbolRow, 0)) return 1;
  DeviceEdit().symbolRow = symbolRow;
  return SymbolPaletteSelectName(text, dialog);
}

void RefreshSymbolPaletteCells(HWND dialog) {
  SymbolPaletteInit();
  for (int cell = 0; cell < kSymbolPaletteCells; ++cell)
    SymbolPaletteCellDraw(dialog, kSymbolPaletteFirstButton + cell, cell);
}

void DevicePaletteListSet() {
  const SymbolGridState& g = DeviceSymbolGrid();
  SymbolPaletteState& p = SymbolPalette();
  p.list = g.rows;
  p.count = std::clamp<int32_t>(g.rowCount, 0, 249);
  p.values = g.colours;
  p.load = g.source;
  p.paint = g.painter ? g.painter : DefaultPainter;
  p.selectedSymbol = g.selectedId;
}

void DeviceGridIdsSet() {
  SymbolGridState& g = DeviceSymbolGrid();
  const ApparatusStore& s = Store();
  for (int i = 0; i < kApparatusSymbols; ++i)
    g.rows[i].number = static_cast<int16_t>(s.symbols.symbol[i].symbolNumber > 0 ? 2 + i : kEmptyId + i);
}

void LoadPartGrid() {
  SymbolGridState& g = DeviceSymbolGrid();
  const ApparatusRecord& r = Store().record;
  const int part = std::clamp(g.part, 0, kApparatusGroups - 1);
  const int first = PartFirstRow(part);
  g.rowCount = std::clamp<int>(r.tableA[part], 0, kApparatusSymbols - first);
  g.partRows = 1;
  g.source = PartRowsPicture;
  for (int i = 0; i < g.rowCount; ++i)
    g.rows[i].number = static_cast<int16_t>(Store().symbols.symbol[first + i].symbolNumber > 0 ? 2 + i : kEmptyId + i);
  BuildPartGridTexts();
}

void BuildPartGridTexts() {
  SymbolGridState& g = DeviceSymbolGrid();
  const ApparatusRecord& r = Store().record;
  const int part = std::clamp(g.part, 0, kApparatusGroups - 1);
  const int first = PartFirstRow(part);
  const std::string sign = SymbolFieldText(r.groupName[part]);
  for (int i = 0; i < g.rowCount && first + i < kApparatusSymbols; ++i) {
    const ApparatusSymbolRecord& s = Store().symbols.symbol[first + i];
    std::string text = sign.empty() ? RowName(s) : sign + PartSeparator() + RowName(s);
    if (s.placed > 0) PlacedTextAppend(text, s);
    RowTextSet(g.rows[i], text);
    g.colours[i] = RowColour(g, s, g.rows[i].number);
  }
}

namespace {

// A device row's text: its terminal group's name and the separator before the symbol
// name, and for a placed row its page reference.
std::string DeviceRowText(int i, const ApparatusSymbolRecord& row) {
  std::string text;
  char sign[64] = {};
  if (TerminalGroupNameGet(i, 0, sign) > 0 && sign[0]) text = std::string(sign) + PartSeparator();
  text += RowName(row);
  if (row.placed > 0) PlacedTextAppend(text, row);
  return text;
}

}  // namespace

void BuildDevicePlainTexts() {
  SymbolGridState& g = DeviceSymbolGrid();
  const ApparatusStore& s = Store();
  for (int i = 0; i < g.rowCount && i < kApparatusSymbols; ++i) {
    const ApparatusSymbolRecord& row = s.symbols.symbol[i];
    RowTextSet(g.rows[i], DeviceRowText(i, row));
    if (g.rows[i].number > 31999 || row.symbolNumber <= 0) g.colours[i] = kEmptyColour;
    else if (row.placed <= 0) g.colours[i] = g.unplacedColour;
    else g.colours[i] = g.fewColours ? kFewNormal : 1;
  }
}

void BuildDeviceGridTexts(int32_t selectRow) {
  SymbolGridState& g = DeviceSymbolGrid();
  const ApparatusStore& s = Store();
  const bool typed = s.record.typeNumber > 0;
  const int placing = DevicePlacingState().symbolNumber;
  for (int i = 0; i < g.rowCount && i < kApparatusSymbols; ++i) {
    const ApparatusSymbolRecord& row = s.symbols.symbol[i];
    std::string text = DeviceRowText(i, row);
    if (row.placed <= 0 && (row.symbolNumber == placing || g.rows[i].number > 31999)) text += "-Választható.."_cp;
    RowTextSet(g.rows[i], text);
    g.colours[i] = RowColour(g, row, g.rows[i].number);
  }
  if (selectRow < 0 || selectRow >= g.rowCount || selectRow >= kApparatusSymbols) return;
  const ApparatusSymbolRecord& row = s.symbols.symbol[selectRow];
  if (typed || row.symbolNumber > 0) {
    g.rows[selectRow].number = static_cast<int16_t>(selectRow + 2);
    return;
  }
  g.rows[selectRow].number = 1;
  g.colours[selectRow] = g.unplacedColour;
  RowTextSet(g.rows[selectRow], PlacingRowName(selectRow, std::min(DevicePlacingState().symbolTerminals, 6)));
}

int32_t GridIndexSymbol(int32_t index, int32_t partRows) {
  const int placing = DevicePlacingState().symbolNumber;
  const SymbolGridState& g = DeviceSymbolGrid();
  if (index <= 1 || index > g.rowCount + 1) return placing;
  const int row = (partRows ? PartFirstRow(g.part) : 0) + index - 2;
  if (row < 0 || row >= kApparatusSymbols) return placing;
  const int number = Store().symbols.symbol[row].symbolNumber;
  return number >= 1 && number <= kLastSymbol ? number : placing;
}

int DeviceRowsPicture(int32_t index, void*) { return PictureToPaste(GridIndexSymbol(index, 0)); }

int PartRowsPicture(int32_t index, void*) { return PictureToPaste(GridIndexSymbol(index, 1)); }

void DeviceExamplePaint(int32_t index, int32_t frame, int32_t row) {
  if (index < 1) return;
  const SymbolGridState& g = DeviceSymbolGrid();
  SymbolFrameRecordLoad(4, GridIndexSymbol(index, g.partRows));
  if (frame) {
    KeretRajz();
  } else {
    DrawExampleDesignationTexts(row);
  }
  aktual_layer_redraw(1);
}

void DrawExampleDesignationTexts(int32_t row) {
  if (row < 0 || row >= kApparatusSymbols) return;
  const DeviceEditState& d = DeviceEdit();
  const ApparatusStore& s = Store();
  const ApparatusSymbolRecord& r = s.symbols.symbol[row];
  const SymbolDataRecord& data = CurrentSymbolData();
  const SymbolTextSettings& texts = SymbolTexts();
  const int o = Orientation();
  bool designation = d.displayOptions[8] != 0;
  bool reference = d.displayOptions[13] == 0;
  if (r.placed == 2) {
    designation = (r.designationMark & 1) != 0;
    reference = (r.pageNumberMark & 1) == 0;
  }
  if (designation) {
    const char prefix = SymbolPrefix(2);
    const std::string name = d.device > 0 ? SymbolFieldText(s.record.designation) : std::string(d.deviceName);
    PlaceText(texts.designation, data.designation[o], (prefix ? std::string(1, prefix) : std::string()) + name);
  }
  if (SymbolSettingsGet<int32_t>(4292) != 0 && reference && s.record.referenceNumber > 0) {
    char text[96];
    const PageListState& pages = PageList();
    std::snprintf(text, sizeof text, "%s%i%s", texts.pageNumberPrefix,
                  s.record.referenceNumber + pages.counts[0] + pages.counts[1], texts.pageNumberSuffix);
    PlaceText(texts.pageNumber, data.reference[o], text);
  }
  if (r.freeText[0]) PlaceText(texts.pageNumber, data.typeText[o], SymbolFieldText(r.freeText));
  char sign[64] = {};
  const bool grouped = TerminalGroupNameGet(row, 0, sign) > 0 && sign[0];
  const char prefix = SymbolPrefix(3);
  for (int t = 0; t < std::clamp<int>(data.terminalCount, 0, 16); ++t) {
    std::string label = SymbolFieldText(r.terminalText[t].text);
    if (grouped) {
      char joined[128] = {};
      TerminalLabelJoin(joined, sign, label.c_str());
      label = joined;
    }
    if (prefix) label.insert(label.begin(), prefix);
    if (label.size() > 10) label.resize(10);
    PlaceText(texts.terminal, data.terminal[t].label[o], label);
    if (DeviceSymbolGrid().terminalMarks) TerminalCircle(data.terminal[t].point[o][0], data.terminal[t].point[o][1]);
  }
}

void BoxLayoutSampleWrite(const SymbolDataRecord& data, int orientation, const BoxLayoutSampleLook& look) {
  const int o = orientation & 3;
  const double outline[10] = {data.x1[o], data.y1[o], data.x2[o], data.y1[o], data.x2[o],
                              data.y2[o], data.x1[o], data.y2[o], data.x1[o], data.y1[o]};
  SetLine(&look.outline, 5, outline);
  SetBrush(&look.fill);
  record_write(REC_FILLED_POLYLINE);
  record_write(REC_POLYLINE);
  PlaceText(look.designation, data.designation[o], look.designationSample);
  PlaceText(look.pageNumber, data.reference[o], look.pageNumberPrefix + "24" + look.pageNumberSuffix);
  PlaceText(look.typeText, data.typeText[o], look.typeSample);
  for (int t = 0; t < std::clamp<int>(data.terminalCount, 0, 16); ++t) {
    PlaceText(look.terminal, data.terminal[t].label[o], ":" + std::to_string(t + 1) + look.terminalSuffix);
    ArcRecordWrite(&look.terminalCircle, data.terminal[t].point[o][0], data.terminal[t].point[o][1], 0.75);
  }
}

void KeretRajz() {
  const SymbolTextSettings& texts = SymbolTexts();
  BoxLayoutSampleLook look;
  look.outline = texts.boxOutline;
  look.fill = texts.boxFill;
  look.terminalCircle = texts.boxTerminalCircle;
  look.designation = texts.designation;
  look.pageNumber = texts.pageNumber;
  look.typeText = texts.freeText;
  look.terminal = texts.terminal;
  look.designationSample = SymbolFieldText(texts.designationSample);
  look.pageNumberPrefix = SymbolFieldText(texts.pageNumberPrefix);
  look.pageNumberSuffix = SymbolFieldText(texts.pageNumberSuffix);
  look.typeSample = SymbolFieldText(texts.typeSample);
  look.terminalSuffix = SymbolFieldText(texts.terminalSuffix);
  // A sample is written as plain drawing whatever kind the drawing system works in.
  const int32_t kind = SetWriteGrafikType(0);
  BoxLayoutSampleWrite(CurrentSymbolData(), Orientation(), look);
  SetWriteGrafikType(kind);
}

}  // namespace modulelib

// The palette routines over the module library's device symbol grid.
#include "parts/device_palette.h"

#include <algorithm>

#include "moduleentry/example_windows.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "terminals/palette_buttons.h"
#include "win32_user.h"

using namespace modulelib;

namespace {

constexpr int32_t kFirstCell = kSymbolGridFirstButton;
constexpr int32_t kVisible = kSymbolGridCells;

int32_t EntryCount() { return std::clamp<int32_t>(DeviceSymbolGrid().rowCount, 0, 249); }

int32_t LastVisible(int32_t first, int32_t count) { return std::min(first + kVisible - 1, count - 1); }

}  // namespace

void PaletteRefresh(HWND dialog) {
  RefreshSymbolGridCells(dialog);
  HWND combo = GetDlgItem(dialog, kSymbolGridCombo);
  if (!combo) return;
  const int32_t count = EntryCount();
  for (int32_t i = 0; i < count; ++i) SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(i), i);
}

void PreviewPaletteRefresh(HWND dialog) {
  PaletteRefresh(dialog);
  SetDeviceListScrollPos();
}

int32_t PaletteFirstShowing(int32_t first, int32_t count, int32_t entry) {
  if (entry < 0 || entry >= count) return first;
  first = std::max(first - first % 4, 0);
  while (entry < first) first -= 4;
  while (entry > LastVisible(first, count)) first += 4;
  return std::max(first, 0);
}

int32_t PaletteSelectEntry(int32_t entry, HWND dialog) {
  SymbolGridState& g = DeviceSymbolGrid();
  const int32_t count = EntryCount();
  if (entry < 0 || entry >= count) return 0;
  const int32_t old = g.selectedCell;
  g.selectedId = g.rows[entry].number;
  DeviceEdit().symbolRow = entry;
  const int32_t first = PaletteFirstShowing(g.firstRow, count, entry);
  if (first == g.firstRow) {
    g.selectedCell = entry - first;
    if (old >= 0 && old != g.selectedCell) DeviceSymbolGridCellDraw(dialog, kFirstCell + old, old);
    PaletteCellSelect(dialog, kFirstCell + g.selectedCell, g.selectedCell);
  } else {
    // The cells are filled again from the new first entry; the one showing the selected
    // symbol is drawn selected with them.
    ScrollSymbolGridTo(dialog, first);
    SetDeviceListScrollPos();
  }
  if (dialog) SendDlgItemMessageA(dialog, kSymbolGridCombo, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
  return 1;
}

int32_t PaletteSelectIfOther(int32_t entry, HWND dialog) {
  if (entry < 0 || entry >= EntryCount()) return 0;
  if (DeviceSymbolGrid().rows[entry].number == DeviceSymbolGrid().selectedId) return 1;
  return PaletteSelectEntry(entry, dialog);
}

namespace {

// The palette buttons show the device's grid: its cells, rows and selection, painted by
// the grid's own cell painter.
void PaletteButtonsFromGrid() {
  const SymbolGridState& g = DeviceSymbolGrid();
  PaletteButtonState& p = PaletteButtons();
  for (int32_t i = 0; i < kPaletteButtons; ++i) {
    PaletteButtonCell& c = p.cells[i];
    const bool inGrid = i < kVisible;
    c.holds = inGrid && g.cells[i].gridId >= 0;
    c.symbol = c.holds ? g.cells[i].gridId : -1;
    c.pressed = c.holds && c.symbol == g.selectedId ? 1 : 0;
  }
  p.chosen = g.selectedId;
  p.highlighted = g.selectedCell;
  p.highlightShown = g.selectedCell >= 0;
  p.first = g.firstRow;
  p.count = EntryCount();
  p.list = g.rows;
  p.paint = DeviceSymbolGridCellDraw;
}

int32_t RowOfId(int32_t id) {
  const SymbolGridState& g = DeviceSymbolGrid();
  for (int32_t i = 0; i < EntryCount(); ++i)
    if (g.rows[i].number == id) return i;
  return -1;
}

}  // namespace

void PaletteCellDrawItem(HWND dialog, int32_t controlId, const DRAWITEMSTRUCT* item) {
  const int32_t cell = controlId - kFirstCell;
  if (!item || cell < 0 || cell >= kPaletteButtons) return;
  SymbolGridState& g = DeviceSymbolGrid();
  PaletteButtonsFromGrid();
  const int32_t old = g.selectedCell;
  PaletteButtonDraw(dialog, controlId, item, CB_SELECTSTRING);
  const PaletteButtonState& p = PaletteButtons();
  if (p.chosen == g.selectedId) return;
  // A new symbol was chosen: it becomes the current row, and the cell that showed the
  // previous one is drawn raised again.
  const int32_t row = RowOfId(p.chosen);
  if (row < 0) return;
  // The grid takes the row as its selection (and the device its symbol row), without
  // drawing: the button was drawn pressed already.
  SelectGridSymbolByName(g.rows[row].name, nullptr);
  g.selectedId = p.chosen;
  g.selectedCell = cell;
  if (old >= 0 && old < kVisible && old != g.selectedCell) DeviceSymbolGridCellDraw(dialog, kFirstCell + old, old);
}

void PaletteCellSelect(HWND dialog, int32_t controlId, int32_t cell) {
  if (cell < 0 || cell >= kVisible) return;
  PaletteButtonsFromGrid();
  PaletteButtons().cells[cell].pressed = 1;
  PaletteButtonPress(dialog, controlId, cell);
  DeviceSymbolGrid().cells[cell].drawn = 0;
}

namespace {

// The magnifier loads the picture of a grid id as the cells do.
void ZoomLoad(int32_t gridId) {
  if (SymbolPictureSource source = DeviceSymbolGrid().source) source(gridId, nullptr);
}

}  // namespace

int32_t PaletteHoverSet(HWND dialog, HWND under) {
  const int32_t id = under ? GetDlgCtrlID(under) : 0;
  const int32_t cell = id - kFirstCell;
  const SymbolGridState& grid = DeviceSymbolGrid();
  const int32_t gridId = cell >= 0 && cell < kVisible ? grid.cells[cell].gridId : -1;
  // Empty rows have grid ids from 32001 on: nothing to magnify there.
  if (gridId < 1 || gridId >= 32000) {
    ZoomExampleHoverSet(dialog, nullptr, 0, 0);
    return 0;
  }
  ShowGridSymbolName(id, dialog);
  ZoomExampleHoverSet(dialog, under, grid.firstRow + cell, gridId);
  return gridId;
}

void PaletteZoomTimer(HWND dialog) {
  ZoomExampleState& zoom = ZoomExample();
  zoom.loadProc = ZoomLoad;
  zoom.symbolKind = 0;
  ZoomExampleTimerTick(dialog, DeviceExamplePaint);
}

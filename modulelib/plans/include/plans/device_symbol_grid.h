// The symbol rows of the device being edited as a scrollable grid of 16 owner-drawn
// preview buttons (4 per line) with a combo box of the row texts, the example pictures
// of a symbol with its texts placed, and the symbol data record (outline, text places and
// terminal points of the four orientations) with its defaults and preview.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "symbols/symbol_palette.h"
#include "grafik_record.h"
#include "stores/symbol_data_record.h"
#include "plans/symbol_data.h"
#include "win32.h"

namespace modulelib {

// A row of the grid is an entry of the symbol palette's list: its grid id (2 + row with
// a symbol, 32001 + row empty, 1 the row of the symbol being placed on a device without
// type) and its text.
using SymbolGridRow = modulekit::SymbolIndexEntry;

constexpr int kSymbolGridCells = kSymbolPaletteCells;
constexpr int kSymbolGridFirstButton = kSymbolPaletteFirstButton;
constexpr int kSymbolGridNameText = kSymbolPaletteNameText;
constexpr int kSymbolGridCombo = kSymbolPaletteNameList;
// The grid's scroll bar control; a dialog without it scrolls by its own bar.
constexpr int kSymbolGridScrollBar = 31103;

// Loads the symbol picture of grid index `index` into `buffer`: the CircuitSymbolLoad
// result. The module's painter paints the paste buffer into a preview button.
using SymbolPictureSource = SymbolPaletteLoadProc;
using SymbolExamplePainter = SymbolPalettePaintProc;

struct SymbolGridCell {
  int32_t buttonId = 0;
  int32_t gridId = -1;  // -1 empty
  int32_t drawn = 0;
  int32_t colour = 2;
  RECT rect{};
};

struct SymbolGridState {
  int32_t rowCount = 248;
  SymbolGridRow rows[249] = {};
  int32_t colours[249] = {};
  int32_t firstRow = 0;  // a multiple of 4
  int32_t lastRow = 0;
  SymbolGridCell cells[kSymbolGridCells];
  int32_t selectedId = -1;
  int32_t selectedCell = -1;  // -1 when the selected row is not visible
  int32_t waitingCell = -1;   // drawn selected when its paint comes
  SymbolPictureSource source = nullptr;
  SymbolExamplePainter painter = nullptr;
  int32_t partRows = 0;       // the rows of the current appended type come from the part
  int32_t part = 0;           // that appended type
  int32_t fewColours = 0;
  int32_t unplacedColour = 0xB4F0B4;  // the settings' colour of free rows of the symbol
  double exampleView[4] = {-15, -15, 15, 15};
  HWND window = nullptr;      // the dialog whose scroll bar shows the grid
  int32_t terminalMarks = 0;  // the drawing state's terminal marks
};
SymbolGridState& DeviceSymbolGrid();

// 0, 1 when out of memory. The colour of the free rows of the symbol being placed is the
// drawing system's selection colour.
int InitDeviceSymbolExample();
void ResetSymbolGrid(int32_t selectId);
void RefreshSymbolGridCells(HWND dialog);
void ScrollSymbolGridTo(HWND dialog, int32_t firstRow);
void SetDeviceListScrollPos();
void ScrollSymbolGrid(int32_t code, HWND dialog);
// The first row a scroll code (with the thumb's position) leads to; -1 when it is refused
// at an end of the grid.
int32_t SymbolGridScrollTarget(const SymbolGridState& grid, int32_t code, int32_t position);
void DeviceSymbolGridCellDraw(HWND dialog, int32_t buttonId, int32_t cell);
void DeviceSymbolGridCellFrame(HDC dc, const SymbolGridCell& cell, int32_t raised);
void SelectSymbolCell(HWND dialog, int32_t buttonId, int32_t cell);
void DeviceSymbolGridClick(HWND dialog, int32_t buttonId, const DRAWITEMSTRUCT* item);
// 1 when a row has that text.
int SelectGridSymbolByName(const char* text, HWND dialog);
void ShowGridSymbolName(int32_t buttonId, HWND dialog);
int SelectPaletteSymbolByName(const char* text, HWND dialog);
void RefreshSymbolPaletteCells(HWND dialog);
void LoadPartGrid();
void BuildPartGridTexts();
void BuildDeviceGridTexts(int32_t selectRow);
// The device's rows as a list that only shows them: no choice marks; a row with a symbol
// that is not placed in the colour of free rows, an empty row in the empty colour.
void BuildDevicePlainTexts();
// Grid ids of the device's rows: 2 + row with a symbol, 32001 + row empty.
void DeviceGridIdsSet();
// The symbol palette of the symbol list window shows the grid's rows with their colours
// and pictures, from the selected one; SymbolPaletteInit then starts it.
void DevicePaletteListSet();

// The picture sources: the device's rows and the current appended type's rows.
int DeviceRowsPicture(int32_t index, void* buffer);
int PartRowsPicture(int32_t index, void* buffer);
// The symbol number a grid index shows: the symbol being placed for index 1 or below
// and for a row whose number lies outside 1..4096.
int32_t GridIndexSymbol(int32_t index, int32_t partRows);
// The example painter: the symbol of grid index `index` with its frame record
// (`frame`) or with the texts of row `row` placed.
void DeviceExamplePaint(int32_t index, int32_t frame, int32_t row);
void DrawExampleDesignationTexts(int32_t row);
// What a box-device layout sample is drawn with: the outline's line and fill, the line
// of the terminal circles, the text attributes of its places and the sample texts.
struct BoxLayoutSampleLook {
  LineAttrib outline{}, terminalCircle{};
  BrushAttrib fill{};
  TextAttrib designation{}, pageNumber{}, typeText{}, terminal{};
  std::string designationSample, pageNumberPrefix, pageNumberSuffix, typeSample, terminalSuffix;
};
// Writes the sample of a box-device layout in one orientation into the current record
// buffer: the filled outline, the designation sample, the page reference sample
// "<prefix>24<suffix>", the type text sample and each terminal's ":<n><suffix>" with a
// circle of radius 0.75 around its point.
void BoxLayoutSampleWrite(const modulekit::SymbolDataRecord& data, int orientation, const BoxLayoutSampleLook& look);
// The layout sample of the current symbol data in the device's orientation, drawn with the
// symbol text settings' outline, fill, texts and samples; the drawing kind is plain while
// it writes.
void KeretRajz();

}  // namespace modulelib

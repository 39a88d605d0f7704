// The symbol palette of the module dialogs: four by four owner-drawn buttons that show
// symbols drawn by the graphic base, a scroll bar that moves them by rows of four, the
// name of the symbol under the mouse and a list of every name that follows the grid.
// The dialog that holds it gives the symbol list and the two callbacks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/name_lists.h"
#include "win32.h"

namespace modulelib {

constexpr int kSymbolPaletteCells = 16;
constexpr int kSymbolPaletteFirstButton = 31000;
constexpr int kSymbolPaletteScrollBar = 31100;
constexpr int kSymbolPaletteNameText = 31101;
constexpr int kSymbolPaletteNameList = 31102;
constexpr int kSymbolPaletteCellWidth = 110;
constexpr int kSymbolPaletteCellHeight = 100;

// Puts the symbol's records into the paste buffer.
typedef int (*SymbolPaletteLoadProc)(int32_t symbol, void* buffer);
// Paints the paste buffer into the button.
typedef void (*SymbolPalettePaintProc)(HWND button, int32_t buttonId, int32_t value);

struct SymbolPaletteCell {
  int32_t buttonId = 0;
  int32_t symbol = -1;  // -1 empty
  int32_t value = 2;
  int32_t drawn = 0;
  RECT rect{};
  HWND button = nullptr;
};

struct SymbolPaletteState {
  // Set by the owning dialog before it opens.
  const modulekit::SymbolIndexEntry* list = nullptr;
  int32_t count = 0;
  const int32_t* values = nullptr;  // one cell value per symbol
  SymbolPaletteLoadProc load = nullptr;
  SymbolPalettePaintProc paint = nullptr;
  int32_t selectedSymbol = -1;
  // Kept by the palette.
  int32_t first = 0;  // a multiple of 4
  int32_t last = 0;
  int32_t selectedIndex = -1;
  int32_t selectedCell = -1;  // -1 when the selected symbol is not shown
  int32_t selectionVisible = 0;
  int32_t lastNameShown = -1;
  int32_t firstPaint = 1;
  int32_t painting = 0;
  SymbolPaletteCell cells[kSymbolPaletteCells];
  HWND scrollBar = nullptr;
  int32_t rangeMax = 0;
  int32_t page = kSymbolPaletteCells;
};
SymbolPaletteState& SymbolPalette();

void SymbolPaletteLayout(HWND dialog, int32_t layoutMode, int32_t x, int32_t y);
void SymbolPaletteInit();
void SymbolPaletteScrollTo(HWND dialog, int32_t first);
// The first entry a scroll code leads to from `first` over `count` symbols (the thumb's
// position for the thumb codes); -1 when it is refused at an end of the list.
int32_t SymbolPaletteScrollTarget(int32_t first, int32_t count, int32_t code, int32_t position);
void SymbolPaletteScrollCommand(int32_t code, HWND dialog);
void SymbolPaletteClick(HWND dialog, int32_t buttonId, const DRAWITEMSTRUCT* item, UINT listMessage);
void SymbolPaletteCellDraw(HWND dialog, int32_t buttonId, int32_t cell);
// The cell's picture moved down and right into its sunken frame, as a selected cell shows.
void SymbolPaletteCellSunkenDraw(HWND dialog, int32_t cell);
void SymbolPaletteFrameDraw(HDC dc, int32_t cell, int32_t raised);
// The frame of a palette cell drawn round `rect`: raised, or sunken as a selected cell.
void SymbolPaletteFrameRectDraw(HDC dc, const RECT& rect, int32_t raised);
// The list index of the symbol of that name, -1 when none has it.
int32_t SymbolPaletteIndexOfName(const char* name);
// 1 when a symbol of the list has that name.
int SymbolPaletteSelectName(const char* name, HWND dialog);
void SymbolPaletteRepaint();
void SymbolPaletteNameShow(HWND button, HWND dialog);

}  // namespace modulelib

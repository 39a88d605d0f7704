// The buttons of the device symbol palette (controls 31000-31016, the chosen symbol's
// name in 31102): how a button is painted, how a pressed one sinks into its cell, and
// the raised or pressed frame of a cell.
#pragma once

#include <cstdint>

#include "symbols/symbol_palette.h"
#include "win32.h"

constexpr int kPaletteButtons = 17;
constexpr int kPaletteFirstButton = 31000;
constexpr int kPaletteNameControl = 31102;

struct PaletteButtonCell {
  RECT rect{};
  bool holds = false;
  int32_t symbol = -1;
  int32_t pressed = 0;
  int32_t restore = 0;
};

// Paints a cell's picture with its raised frame; the symbol palette's own cell painter
// unless the dialog's palette paints its cells itself.
typedef void (*PaletteCellPaintProc)(HWND window, int32_t controlId, int32_t cell);

struct PaletteButtonState {
  PaletteButtonCell cells[kPaletteButtons];
  int32_t chosen = -1;              // the chosen symbol
  int32_t highlighted = -1;         // its cell, -1 none
  bool highlightShown = false;
  bool pageChanged = false;         // the first cell of a new page takes the highlight once
  int32_t first = 0;                // the first symbol of the visible page
  int32_t count = 0;
  const modulekit::SymbolIndexEntry* list = nullptr;
  PaletteCellPaintProc paint = nullptr;
};
PaletteButtonState& PaletteButtons();

void PaletteButtonDraw(HWND window, int32_t controlId, const DRAWITEMSTRUCT* item, UINT nameMessage);
// The picture of a pressed cell sinks into its button (the button of `controlId` when the
// window has one, else the cell's rectangle of the window itself).
void PaletteButtonPress(HWND window, int32_t controlId, int32_t cell);
void PaletteCellFrameDraw(HDC dc, int32_t cell, int32_t raised);

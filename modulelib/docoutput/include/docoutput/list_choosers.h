// The choosers the list option dialogs share: the system font chooser over a list's
// face name and size, and the spreadsheet palette chooser "GetExcelColorBox" (its
// template comes from the instance given) with the painter of its colour cells.
#pragma once

#include <cstdint>

#include "win32.h"

namespace docoutput {

// 1 and the chosen face (32 bytes) and size when confirmed, else 0 and nothing changed.
// The chooser opens on the owner's font button (1616) with the size selected and the
// effects and style the lists do not keep disabled; Apply changes nothing.
int ChooseFontDialog(HWND owner, char* faceName, int8_t* size);
// The choosers' shared 32-character text: the font chooser's size ("%i").
char* ListChooserText();
// 1 and the chosen colour (-1 or 0..55) after OK, else 0 with the colour unchanged.
int ShowExcelColorDialog(HWND owner, HINSTANCE instance, int32_t* colour);
// Paints an owner-drawn colour cell of a palette position (below 0: no colour), framed
// as selected when it equals selected.
void ExcelColorCellPaint(const DRAWITEMSTRUCT* item, int32_t colour, int32_t selected);
// RGB of a palette position as a GDI colour; white outside the palette.
COLORREF ExcelPaletteColour(int32_t colour);
// The parts of an owner-drawn colour cell: its face (a disabled one grey with a dotted
// line lineInset pixels in from both sides) and its frame (flat when disabled, sunken
// when pressed, raised otherwise).
void ColourCellFaceDraw(HDC dc, const RECT& r, bool disabled, COLORREF colour, int lineInset);
void ColourCellFrameDraw(HDC dc, const RECT& r, bool disabled, bool pressed);

}  // namespace docoutput

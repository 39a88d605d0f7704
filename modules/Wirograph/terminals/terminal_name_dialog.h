// The name text of a logical terminal: the dialog "SorkapocsNevMegadBox" that edits the
// text, its attributes, its offset from the cell point and its layer, and the writer that
// replaces the text on the page when the terminal's changes are confirmed.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

// Ends with 1 (OK: the edit state holds the new name, attributes, offset and layer) or 0.
INT_PTR CALLBACK TerminalNameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int32_t TerminalNameDialog(HWND owner);
// Every text of the graphic type within 2.5 units (x and y) of the cell point goes; a
// non-empty text is written at the cell point + (dx, dy) on the edit state's name layer.
void TerminalNameTextWrite(int32_t column, int32_t row, const char* text, int32_t graphicType, double dx, double dy,
                           const TextAttrib& attrib);
void TerminalNameExampleDraw(HWND dialog, int32_t item);
// The sliders at the positions of dx and dy for -range..+range.
void NameOffsetSlidersSet(double range);
// A slider position 0-16 as the offset it stands for.
double NameOffsetDx(int32_t position);
double NameOffsetDy(int32_t position);
void TerminalNamesLayerOptionStore(HWND dialog, int32_t layer);
// Whether the dialog last shown wrote the names history file.
bool TerminalNamesFileChanged();

// The table layouts of the function list: "SetTextListTableHTMBox" for the HTML page and
// "SetTextListTableXLSBox" for the spreadsheet, each on a working copy of its block and
// of the two column switches, with the font chooser, the colour button painter and the
// width edit display that the list dialogs of other modules share.
#pragma once

#include <cstdint>

#include "win32.h"

// 1 after OK, which copies the working copy into the function list's settings.
int ShowHtmlTableDialog(HWND anchor);
int ShowXlsTableDialog(HWND anchor);

// 1 and the chosen face (32 bytes) and size when confirmed, else 0 and nothing changed.
int ChooseFontDialog(HWND owner, char* faceName, int8_t* size);
void ColourButtonPaint(const DRAWITEMSTRUCT* item, uint32_t colour);
// The parts of an owner-drawn colour cell: its face (a disabled one grey with a dotted
// line lineInset pixels in from both sides) and its frame (flat when disabled, sunken
// when pressed, raised otherwise).
void ColourCellFaceDraw(HDC dc, const RECT& r, bool disabled, COLORREF colour, int lineInset);
void ColourCellFrameDraw(HDC dc, const RECT& r, bool disabled, bool pressed);
void WidthEditShow(HWND dialog, int value, bool enabled, int edit, int up, int down, int minimum, int maximum);

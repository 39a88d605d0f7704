// The table layouts of the function list: "SetTextListTableHTMBox" for the HTML page and
// "SetTextListTableXLSBox" for the spreadsheet, each on a working copy of its block and
// of the two column switches, with the colour button painter and the width edit display
// that the list dialogs of other modules share.
#pragma once

#include <cstdint>

#include "docoutput/list_choosers.h"
#include "win32.h"

// 1 after OK, which copies the working copy into the function list's settings.
int ShowHtmlTableDialog(HWND anchor);
int ShowXlsTableDialog(HWND anchor);

void ColourButtonPaint(const DRAWITEMSTRUCT* item, uint32_t colour);
void WidthEditShow(HWND dialog, int value, bool enabled, int edit, int up, int down, int minimum, int maximum);

// What the legends and tables of the single-line elements share: their lines and texts
// written into the buffer current, the width of a text, the attribute defaults of their
// texts, and their dialogs kept at a place relative to the drawing window.
#pragma once

#include <cstdint>
#include <string>

#include "grafik_record.h"
#include "win32.h"

void TableLineWrite(const LineAttrib& attrib, double x1, double y1, double x2, double y2);
// An empty text, or one too long for a text record, is not written.
void TableTextWrite(const TextAttrib& attrib, double x, double y, const std::string& text);
double TableTextLength(const TextAttrib& attrib, const std::string& text);
// A text attribute in paper size that keeps upright, as the tables' texts start.
TextAttrib TableTextAttrib(int32_t color, int32_t bold, int32_t position, double width, double height);

// The dialog moved to (x, y) of the drawing window, or to the screens' top left plus
// `fallback` when that place is off the screens.
void DialogPlaceInDrawing(HWND dialog, int32_t x, int32_t y, POINT fallback);
// The dialog's top left corner in the drawing window's coordinates.
POINT DialogPointInDrawing(HWND dialog);

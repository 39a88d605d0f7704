// The change summary of the strip editors' pending changes question: the conflicts of
// the planned changes (rails, jumpers, the third kind the editor names), their total,
// the number of changed terminals and what the buttons do, line by line with the
// question's icons.
#pragma once

#include "win32.h"

// Draws the summary into `area` of `dc` (with no device context only measures it); the
// labels are the string ids of the first three conflict lines (0 or less: the default
// text); the height the lines take.
int StripChangeSummaryDraw(HDC dc, const RECT* area, int total, const int counts[4], const int labels[4]);

// The terminal search of command 13041 (26010), "SorkapocsKeresBox": a strip of the
// current mounting place, a terminal of it and one of its connection points, shown on
// its page; and the marks of the current page's terminals by priority, fixed mark or
// link (commands 22103-22105, 26014).
#pragma once

#include <cstdint>
#include <string>

#include "list_control.h"
#include "pointfiles/point_records.h"
#include "strips/drawing/strip_rows.h"
#include "win32.h"

void TerminalSearchCommand();
INT_PTR CALLBACK TerminalSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void PageTerminalSearchCommand(int32_t command);

// What the current page's terminals have: types, strips and the bits the marks search.
struct PageTerminalSummary {
  bool type[32] = {};
  bool strip[63] = {};
  bool priority = false, fixed = false, r1 = false, s1 = false, r2 = false, s2 = false;
};
PageTerminalSummary& PageTerminals();
void PageTerminalScan();
// Criterion 2 type, 3 strip, 4 priority, 5 fixed, 6 short-circuit link, 7 rail link,
// 8 R1, 9 S1, 10 R2, 11 S2: every matching terminal of the page marked; the count.
int32_t MarkTerminalsOnPage(int32_t criterion, int32_t typeIndex, int32_t stripIndex);

// The search's strip counts, lists and the point shown.
void StripCountsRead();
void StripListFill(HWND dialog);
void TerminalListFill(HWND dialog);
void PointListFill(HWND dialog);
int32_t GoToTerminalLevelPoint(int32_t slot, int32_t point, int32_t level);
void TerminalSearchRowPaint(const DRAWITEMSTRUCT* item, ListControlDesc* record);
// The texts, colours and glyphs of a terminal row of the search's terminal list.
StripRow TerminalSearchRow(const modulelib::ConnectionPointTable& table, int32_t row, bool selected);
// The text of a strip row of the search ("1 .léc.......-X1 (3 db......)").
std::string TerminalSearchStripText(int32_t strip);

// The terminal picture column of the terminal lists: the jumpers, rail runs, block
// marks, level mark and lane mask of the terminal in `slot`, as stripes of the row mark
// strip selected into `glyphs`, in the cell `rect` of `dc`.
void TerminalPictureCellPaint(const modulelib::ConnectionPointTable& table, int32_t slot, const RECT& rect, HDC dc, HDC glyphs);

// The marks through which searches and checks show what they found on the circuit
// pages: one module-wide list of 40-byte mark records (a filled rectangle, or a cell
// drawn again in the highlight colour by its kind), kept until the user starts
// something else, drawn again at every redraw of their page.
#pragma once

#include <cstddef>
#include <cstdint>

namespace raster {

#pragma pack(push, 1)
struct [[gnu::packed]] MarkRectangle {
  uint8_t brush;  // non-zero the first mark brush, 0 the second
  double x1, y1, x2, y2;
};
static_assert(sizeof(MarkRectangle) == 33);

struct [[gnu::packed]] MarkRecord {
  uint8_t kind;  // 1-11
  int16_t page;
  int16_t column;  // kind 6: a graphic type number
  int16_t row;
  MarkRectangle rectangle;  // kind 1 only
};
#pragma pack(pop)
static_assert(sizeof(MarkRecord) == 40);
static_assert(offsetof(MarkRecord, page) == 1);
static_assert(offsetof(MarkRecord, column) == 3);
static_assert(offsetof(MarkRecord, row) == 5);
static_assert(offsetof(MarkRecord, rectangle) == 7);

void AddMark(int32_t kind, int32_t page, int32_t column, int32_t row, const MarkRectangle* rectangle);
void AddMarkAtRaster(int32_t kind, int32_t column, int32_t row);
void ClearMarkList();
// The number of marks, the read position at the start.
int32_t MarkListRewind();
// 1 with the next mark, 0 (kind 0) at the end.
int32_t NextMark(int32_t* kind, int32_t* page, int32_t* column, int32_t* row, MarkRectangle* rectangle);

// The rectangle filled with its brush on drawing target 0-3.
void DrawMarkRectangle(const MarkRectangle& rectangle, int32_t target);
// The rectangle from cell 1 moved by (dx1, dy1) to cell 2 moved by (dx2, dy2); with
// record the view first shows it and it becomes a kind-1 mark of cell 1.
void DrawMarkLine(int32_t column1, int32_t row1, int32_t column2, int32_t row2, double dx1, double dy1, double dx2,
                  double dy2, int32_t selector, int32_t target, int32_t record);
// Every kind-1 mark of the current page, at each redraw of a circuit page.
void RedrawRectangleMarks();
// The current page's marks in the highlight colour (on), or the list emptied (off).
void HighlightMarks(int32_t on);
// Empties the list and redraws, unless forced not while Shift, Ctrl or Space is held.
void ClearMarksAndRedraw(int32_t force);

}  // namespace raster

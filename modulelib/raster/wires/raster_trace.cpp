// Tracing on the page's logical raster: link directions, the walk along a wire, the
// pieces of a traced wire, and the cells of placed element parts.
#include "raster/wires/raster_trace.h"

#include <algorithm>
#include <utility>

#include "appl_dll_vez_mu.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "logical/logical_page.h"
#include "plans/symbol_data.h"
#include "moduleentry/module_boxes.h"
#include "volmarkmain.h"
#include "logical/wire_lines.h"
#include "raster/wires/raster_pieces.h"
#include "raster/wires/raster_bits.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

constexpr int32_t kLastColumn = logical::kLogicalColumns - 1;
constexpr int32_t kLastRow = logical::kLogicalRows - 1;
constexpr int32_t kDirections[] = {1, 2, 4, 8, -1, -2, -4, -8};

// The word of a cell in a plane's words as LogicalWord reads it (0 outside the grid or
// without the page's planes): a trace that reads two words at every step takes the
// planes once.
int32_t WordIn(const int32_t* words, int32_t column, int32_t row) {
  return words && logical::LogicalCellInside(column, row) ? words[row * logical::kLogicalColumns + column] : 0;
}
const int32_t* Plane(int plane) { return logical::LogicalPage().plane[plane - 1]; }

int32_t Flags(int32_t column, int32_t row) { return WordIn(Plane(1), column, row); }
int32_t Content(int32_t column, int32_t row) { return WordIn(Plane(3), column, row); }
bool Occupied(int32_t column, int32_t row) { return (Flags(column, row) & 1) != 0; }
bool IsOrigin(int32_t column, int32_t row) { return (Flags(column, row) & 0x20000) != 0; }

// A link of the cell in the direction whose far cell lies inside the grid, in the links
// plane given.
bool HasLinkIn(const int32_t* links, int32_t column, int32_t row, int32_t direction) {
  switch (direction) {
    case 1: return row < kLastRow && (WordIn(links, column, row) & 1);
    case 2: return column < kLastColumn && (WordIn(links, column, row) & 2);
    case 4: return row < kLastRow && column < kLastColumn && (WordIn(links, column, row) & 4);
    case 8: return row > 0 && column < kLastColumn && (WordIn(links, column, row) & 8);
    case -1: return row > 0 && (WordIn(links, column, row - 1) & 1);
    case -2: return column > 0 && (WordIn(links, column - 1, row) & 2);
    case -4: return row > 0 && column > 0 && (WordIn(links, column - 1, row - 1) & 4);
    case -8: return row < kLastRow && column > 0 && (WordIn(links, column - 1, row + 1) & 8);
    default: return false;
  }
}
bool HasLink(int32_t column, int32_t row, int32_t direction) { return HasLinkIn(Plane(2), column, row, direction); }

// An occupied cell of the element part with the given box bit.
bool Matches(int32_t column, int32_t row, int32_t element, int32_t part, int32_t box) {
  if (!logical::LogicalCellInside(column, row) || !Occupied(column, row)) return false;
  const int32_t content = Content(column, row);
  return logical::CellContentElement(content) == element && logical::CellContentPart(content) == part && (content & kContentBox) == box;
}

// Cells of a single symbol (part code 0, no box bit): inside its outline, or on it.
bool Inner(int32_t column, int32_t row, int32_t element, int32_t part) {
  return Matches(column, row, element, part, 0) && !(Content(column, row) & kContentOutline);
}
bool OnOutline(int32_t column, int32_t row, int32_t element, int32_t part) {
  return Matches(column, row, element, part, 0) && (Content(column, row) & kContentOutline);
}

void TracePointAppend(double x, double y) {
  RasterTracePointList& list = RasterTracePoints();
  if (list.count >= kTracePointsMax) return;
  list.x[list.count] = x;
  list.y[list.count] = y;
  ++list.count;
}

struct PieceEmitter {
  int32_t drawMode, editMode;
  int32_t style = 0;
  int32_t result = 0;

  void Start(int32_t column, int32_t row) {
    RasterWorkPolyline& line = RasterWorkLine();
    GridCellToPoint(column, row, &line.x[0], &line.y[0]);
    TracePointAppend(line.x[0], line.y[0]);
  }
  void Emit(int32_t column, int32_t row) {
    RasterWorkPolyline& line = RasterWorkLine();
    GridCellToPoint(column, row, &line.x[1], &line.y[1]);
    TracePointAppend(line.x[1], line.y[1]);
    result = RasterSegmentDispatch(drawMode, 1, editMode, style, 0, 0);
    line.x[0] = line.x[1];
    line.y[0] = line.y[1];
  }
};

// The single symbol's rectangle from its cells; false when the start cell is on the
// outline and no inner cell lies beside it.
bool PlainSymbolExtent(int32_t column, int32_t row, int32_t element, int32_t* firstColumn, int32_t* bottomRow,
                       int32_t* lastColumn, int32_t* topRow) {
  const int32_t part = 0;
  if (OnOutline(column, row, element, part)) {
    if (row < kLastRow && Inner(column, row + 1, element, part)) ++row;
    else if (row > 0 && Inner(column, row - 1, element, part)) --row;
    else if (column > 0 && Inner(column - 1, row, element, part)) --column;
    else if (column < kLastColumn && Inner(column + 1, row, element, part)) ++column;
    else return false;
  }
  int32_t bottom = row, first = column;
  while (bottom < kLastRow && Inner(first, bottom + 1, element, part)) ++bottom;
  while (first > 0 && Inner(first - 1, bottom, element, part)) --first;
  if (bottom < kLastRow && OnOutline(first, bottom + 1, element, part)) ++bottom;
  if (first > 0 && OnOutline(first - 1, bottom, element, part)) --first;
  int32_t top = row, last = column;
  while (top > 0 && Inner(last, top - 1, element, part)) --top;
  while (last < kLastColumn && Inner(last + 1, top, element, part)) ++last;
  if (top > 0 && OnOutline(last, top - 1, element, part)) --top;
  if (last < kLastColumn && OnOutline(last + 1, top, element, part)) ++last;
  *firstColumn = first;
  *bottomRow = bottom;
  *lastColumn = last;
  *topRow = top;
  return true;
}

// Up the rows of the part from the start cell, along each row to its end and back the
// other way; true on the first origin cell, left in the two values.
template <class Match>
bool ZigZagUp(int32_t* column, int32_t* row, Match match) {
  int32_t step = 1;
  for (;;) {
    if (IsOrigin(*column, *row)) return true;
    const int32_t next = *column + step;
    if (next >= 0 && next <= kLastColumn && match(next, *row)) {
      *column = next;
      continue;
    }
    step = -step;
    if (*row == 0 || !match(*column, *row - 1)) return false;
    --*row;
  }
}

// Along the outline ring in one direction while the cell is on the outline and the
// cell on its inner side inside it; 1 at an origin cell, else 0 with the last cell.
int32_t RasterOutlineWalk(int32_t* column, int32_t* row, int32_t columnStep, int32_t rowStep,
                          int32_t innerColumnOffset, int32_t innerRowOffset, int32_t element, int32_t part) {
  for (;;) {
    if (IsOrigin(*column, *row)) return 1;
    if (*column <= 0 || *column >= kLastColumn || *row < 1 || *row > kLastRow) return 0;
    if (!OnOutline(*column, *row, element, part)) return 0;
    const int32_t ic = *column + innerColumnOffset, ir = *row + innerRowOffset;
    if (!Matches(ic, ir, element, part, 0) || (Content(ic, ir) & kContentOutline)) return 0;
    *column += columnStep;
    *row += rowStep;
  }
}

bool PlainSymbolOrigin(int32_t* column, int32_t* row, int32_t element, int32_t part) {
  int32_t c = *column, r = *row;
  auto found = [&](int32_t fc, int32_t fr) {
    *column = fc;
    *row = fr;
    return true;
  };
  if (IsOrigin(c, r) && Matches(c, r, element, part, Content(c, r) & kContentBox)) return found(c, r);
  if (OnOutline(c, r, element, part)) {
    const int32_t tries[6][3] = {{-1, 0, c > 0},          {-1, 1, c > 0 && r <= 48}, {-1, -1, c > 0 && r >= 2},
                                 {1, 0, c < kLastColumn}, {1, 1, c < kLastColumn},   {1, -1, c < kLastColumn}};
    for (const auto& t : tries)
      if (t[2] && Inner(c + t[0], r + t[1], element, part)) {
        c += t[0];
        r += t[1];
        break;
      }
  }
  while (r < kLastRow && Inner(c, r + 1, element, part)) ++r;
  if (IsOrigin(c, r) && Matches(c, r, element, part, 0)) return found(c, r);
  while (c > 0 && Inner(c - 1, r, element, part)) --c;
  if (IsOrigin(c, r) && Matches(c, r, element, part, 0)) return found(c, r);
  if (c > 0) {
    if (IsOrigin(c - 1, r) && OnOutline(c - 1, r, element, part)) return found(c - 1, r);
    if (r <= 48 && IsOrigin(c - 1, r + 1) && OnOutline(c - 1, r + 1, element, part)) return found(c - 1, r + 1);
  }
  if (IsOrigin(c, r)) return found(c, r);
  const int32_t bottomLeftColumn = c, bottomLeftRow = r;
  if (ZigZagUp(&c, &r, [&](int32_t mc, int32_t mr) { return Inner(mc, mr, element, part); })) return found(c, r);
  if (bottomLeftColumn < 2 || bottomLeftRow > 48 ||
      !OnOutline(bottomLeftColumn - 1, bottomLeftRow + 1, element, part))
    return false;
  c = bottomLeftColumn - 1;
  r = bottomLeftRow;
  if (RasterOutlineWalk(&c, &r, 0, -1, 1, 0, element, part)) return found(c, r);
  ++c;
  if (RasterOutlineWalk(&c, &r, 1, 0, 0, 1, element, part)) return found(c, r);
  ++r;
  if (RasterOutlineWalk(&c, &r, 0, 1, -1, 0, element, part)) return found(c, r);
  --c;
  if (RasterOutlineWalk(&c, &r, -1, 0, 0, -1, element, part)) return found(c, r);
  return false;
}

template <class Change>
void ForEachCell(int32_t firstColumn, int32_t bottomRow, int32_t lastColumn, int32_t topRow, Change change) {
  for (int32_t row = std::max(topRow, 0); row <= std::min(bottomRow, kLastRow); ++row)
    for (int32_t column = std::max(firstColumn, 0); column <= std::min(lastColumn, kLastColumn); ++column)
      change(column, row);
  logical::LogicalPageMarkChanged();
}

}  // namespace

RasterTracePointList& RasterTracePoints() {
  static RasterTracePointList list;
  return list;
}

RasterWorkPolyline& RasterWorkLine() {
  static RasterWorkPolyline line;
  return line;
}

void RasterStep(int32_t* column, int32_t* row, int32_t direction) {
  switch (direction) {
    case 1: ++*row; break;
    case 2: ++*column; break;
    case 4: ++*column, ++*row; break;
    case 8: ++*column, --*row; break;
    case -1: --*row; break;
    case -2: --*column; break;
    case -4: --*column, --*row; break;
    case -8: --*column, ++*row; break;
    default: break;
  }
}

int32_t RasterFirstLink(int32_t column, int32_t row) {
  const int32_t* links = Plane(2);
  const int32_t own = WordIn(links, column, row);
  for (int32_t direction : {1, 2, 4, 8})
    if (own & direction) return direction;
  for (int32_t direction : {-1, -2, -4, -8})
    if (HasLinkIn(links, column, row, direction)) return direction;
  return 0;
}

int32_t RasterLinkGoesOn(int32_t column, int32_t row, int32_t direction) {
  if (Flags(column, row) & kCellConnectionPoint) return kTraceConnectionPoint;
  if (HasLink(column, row, direction)) return direction;
  if (!Occupied(column, row)) return kTraceTurn;
  const int32_t part = logical::CellContentPart(Content(column, row));
  if (part == logical::kKindPageConnector) return kTraceJunction;
  return part <= 248 ? kTraceSymbol : kTraceTurn;
}

int32_t RasterNextLink(int32_t column, int32_t row, int32_t direction) {
  if (Flags(column, row) & kCellConnectionPoint) return kTraceConnectionPoint;
  const int32_t* links = Plane(2);
  if (IsRasterDirection(direction)) {
    int32_t others = 0;
    for (int32_t d : kDirections)
      if (d != -direction && HasLinkIn(links, column, row, d)) ++others;
    if (others > 1) return kTraceJunction;
  }
  for (int32_t d : kDirections)
    if (d != -direction && HasLinkIn(links, column, row, d)) return d;
  if (Occupied(column, row) && logical::CellContentPart(Content(column, row)) <= 247) return kTraceSymbol;
  return kTraceTurn;
}

int32_t RasterFollowLine(int32_t* column, int32_t* row, int32_t direction) {
  const int32_t startColumn = *column, startRow = *row;
  const int32_t* flags = Plane(1);
  const int32_t* links = Plane(2);
  for (;;) {
    RasterStep(column, row, direction);
    if (*column == startColumn && *row == startRow) return direction;
    // The first two answers of RasterLinkGoesOn, from the planes taken once: a
    // connection point ends the line, a link on in the same direction continues it.
    if (WordIn(flags, *column, *row) & kCellConnectionPoint) return direction;
    if (HasLinkIn(links, *column, *row, direction)) continue;
    const int32_t goesOn = RasterLinkGoesOn(*column, *row, direction);
    if (goesOn == direction) continue;
    if (goesOn != kTraceTurn) return direction;
    const int32_t next = RasterNextLink(*column, *row, direction);
    if (!IsRasterDirection(next)) return direction;
    direction = next;
  }
}

int32_t RasterLineToDrawing(int32_t drawMode, int32_t editMode, int32_t column, int32_t row, int32_t direction) {
  if (direction == kTraceDrawnLines) return logical::DeleteWireLinesEndingAtCell(drawMode, editMode, column, row);
  RasterTracePoints().count = 0;
  const int32_t startColumn = column, startRow = row;
  PieceEmitter piece{drawMode, editMode};
  piece.Start(column, row);
  int32_t lastStyle = 0;
  for (;;) {
    if (direction == 2 || direction == 1) lastStyle = logical::LogicalCellLinkStyle(column, row, direction);
    RasterStep(&column, &row, direction);
    if (column == startColumn && row == startRow) return piece.result;
    if (direction == -2 || direction == -1) lastStyle = logical::LogicalCellLinkStyle(column, row, -direction);
    if (lastStyle == kLinkBusWire) piece.style = kLinkBusWire;
    const int32_t goesOn = RasterLinkGoesOn(column, row, direction);
    if (goesOn == direction) {
      if (direction == 1 || direction == -1 || direction == 2 || direction == -2) continue;
      piece.Emit(column, row);
      piece.style = 0;
      continue;
    }
    piece.Emit(column, row);
    if (goesOn != kTraceTurn && goesOn != kTraceJunction) return piece.result;
    const int32_t next = RasterNextLink(column, row, direction);
    if (!IsRasterDirection(next)) {
      piece.Emit(column, row);
      return piece.result;
    }
    direction = next;
  }
}

int32_t RasterSymbolExtent(int32_t element, int32_t part, int32_t column, int32_t row, int32_t* firstColumn,
                           int32_t* bottomRow, int32_t* lastColumn, int32_t* topRow) {
  *firstColumn = *lastColumn = column;
  *bottomRow = *topRow = row;
  const int32_t content = Content(column, row);
  if (!logical::LogicalCellInside(column, row) || !Occupied(column, row) || !IsOrigin(column, row) ||
      logical::CellContentElement(content) != element || logical::CellContentPart(content) != part) {
    ModuleErrorBox(122);
    return 1;
  }
  const int32_t box = content & kContentBox;
  if (part == 0 && element == 0 && box) {
    int32_t j = 1;
    for (; column + j < logical::kLogicalColumns; ++j) {
      const int32_t c = column + j;
      bool fits = true;
      for (int32_t r = row; r >= row - 2 && fits; --r) fits = Occupied(c, r) && !IsOrigin(c, r);
      if (!fits || logical::CellContentElement(Content(c, row)) != 0 || logical::CellContentPart(Content(c, row)) != 0) break;
    }
    *lastColumn = column + j - 1;
    int32_t top = row - 1;
    while (top >= 0 && Occupied(column + 1, top) && (Content(column + 1, top) & kContentBox) &&
           !(Content(column + 1, top) & kContentOutline))
      --top;
    *topRow = top;
    return 0;
  }
  if (part == 0 && element != 0 && !box) {
    if (!PlainSymbolExtent(column, row, element, firstColumn, bottomRow, lastColumn, topRow)) {
      SymbolFrameRecordLoad(4, element);
      const SymbolDataRecord& frame = CurrentSymbolData();
      const int32_t rotation = (Flags(column, row) >> 18) & 3;
      double x = 0, y = 0;
      GridCellToPoint(column, row, &x, &y);
      PointToGridCell(x + frame.x1[rotation], y + frame.y1[rotation], lastColumn, topRow);
      PointToGridCell(x + frame.x2[rotation], y + frame.y2[rotation], firstColumn, bottomRow);
    }
    if (*firstColumn > *lastColumn) std::swap(*firstColumn, *lastColumn);
    if (*bottomRow < *topRow) std::swap(*bottomRow, *topRow);
    return 0;
  }
  auto match = [&](int32_t c, int32_t r) { return Matches(c, r, element, part, box); };
  while (*bottomRow < kLastRow && match(*firstColumn, *bottomRow + 1)) ++*bottomRow;
  while (*firstColumn > 0 && match(*firstColumn - 1, *bottomRow)) --*firstColumn;
  while (*topRow > 0 && (match(*lastColumn, *topRow - 1) || (*lastColumn < kLastColumn && match(*lastColumn + 1, *topRow - 1))))
    --*topRow;
  while (*lastColumn < kLastColumn &&
         (match(*lastColumn + 1, *bottomRow) || (*bottomRow > 1 && match(*lastColumn + 1, *bottomRow - 1))))
    ++*lastColumn;
  return 0;
}

int32_t RasterSymbolOrigin(int32_t column, int32_t row, int32_t* originColumn, int32_t* originRow, int32_t* box,
                           int32_t* element, int32_t* part, int32_t showError) {
  *originColumn = column;
  *originRow = row;
  *box = 0;
  if (!Occupied(column, row)) return 1;
  const int32_t content = Content(column, row);
  *element = logical::CellContentElement(content);
  *part = logical::CellContentPart(content);
  if (*part > 248) return 1;
  const int32_t e = *element, p = *part, b = content & kContentBox;
  auto match = [&](int32_t c, int32_t r) { return Matches(c, r, e, p, b); };
  int32_t c = column, r = row;
  bool found = false;
  if (p == 0) {
    found = PlainSymbolOrigin(&c, &r, e, p);
  } else {
    while (r < 48 && match(c, r + 1)) ++r;
    found = IsOrigin(c, r);
    if (!found) {
      while (c > 0 && (match(c - 1, r) || (r > 0 && match(c - 1, r - 1)))) --c;
      if (r <= 47 && match(c, r + 1)) ++r;
      found = IsOrigin(c, r) || ZigZagUp(&c, &r, match);
    }
  }
  if (!found) {
    if (showError) {
      const ApplDllVezMu* host = ModuleHost();
      VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleResourceInstance(), 109, "", MB_ICONSTOP, 0);
    }
    return 2;
  }
  *originColumn = c;
  *originRow = r;
  *box = Content(c, r) & kContentBox;
  return 0;
}

int32_t RasterSymbolReassign(int32_t column, int32_t row, int32_t element, int32_t part, int32_t newElement,
                             int32_t newPart, int32_t boxFlag) {
  int32_t first = 0, bottom = 0, last = 0, top = 0;
  if (RasterSymbolExtent(element, part, column, row, &first, &bottom, &last, &top)) return 1;
  const int32_t content = ((newElement & 0xFFF) << 9) | ((newPart & 0xFF) << 1) | (boxFlag > 0 ? kContentBox : 0);
  ForEachCell(first, bottom, last, top, [&](int32_t c, int32_t r) {
    int32_t* word = logical::LogicalWordRef(3, c, r);
    if (word) *word = content | (*word & kContentOutline);
  });
  return 0;
}

int32_t RasterAreaReassign(int32_t element, int32_t part, int32_t firstColumn, int32_t bottomRow,
                           int32_t lastColumn, int32_t topRow) {
  const int32_t content = ((element & 0xFFF) << 9) | ((part & 0xFF) << 1);
  ForEachCell(firstColumn, bottomRow, lastColumn, topRow, [&](int32_t c, int32_t r) {
    int32_t* word = logical::LogicalWordRef(3, c, r);
    if (word) *word = content | (*word & kContentOutline);
  });
  return 0;
}

void RasterAreaClear(int32_t firstColumn, int32_t bottomRow, int32_t lastColumn, int32_t topRow) {
  ForEachCell(firstColumn, bottomRow, lastColumn, topRow, [](int32_t c, int32_t r) {
    int32_t* flags = logical::LogicalWordRef(1, c, r);
    int32_t* content = logical::LogicalWordRef(3, c, r);
    if (flags) *flags &= ~(1 | kCellElementBits);
    if (content) *content = 0;
  });
}

namespace {

constexpr int32_t kPlaceMarkCode = 252;
constexpr int32_t kDroppedCode = 251;

// The run's draw and cut in one direction from the cell: 1 when there is one.
int32_t LinkRun(int32_t cut, int32_t column, int32_t row, int32_t direction) {
  RasterLineToDrawing(3, cut ? 1 : 0, column, row, direction);
  return 1;
}

}  // namespace

int32_t TestCellLinks(int32_t count, int32_t cut, int32_t column, int32_t row) {
  if (!logical::LogicalCellInside(column, row)) return 0;
  int32_t found = 0;
  // A run cut in one direction is gone for the next, so each looks at the cell again.
  for (int32_t bit : {kLinkDown, kLinkRight, kLinkDownRight, kLinkUpRight})
    if (logical::LogicalWord(2, column, row) & bit) found |= LinkRun(cut, column, row, bit);
  // The neighbours' links that end in the cell, followed back from it.
  struct Incoming {
    int32_t dc, dr, bit;
  };
  constexpr Incoming kIncoming[] = {{0, -1, kLinkDown}, {-1, 0, kLinkRight}, {-1, -1, kLinkDownRight},
                                    {-1, 1, kLinkUpRight}};
  for (const Incoming& in : kIncoming) {
    const int32_t c = column + in.dc, r = row + in.dr;
    if (!logical::LogicalCellInside(c, r) || !(logical::LogicalWord(2, c, r) & in.bit)) continue;
    found |= LinkRun(cut, column, row, -in.bit);
  }
  if (count && RasterLineToDrawing(3, cut ? 1 : 0, column, row, kTraceDrawnLines) > 0) found = 1;
  return found;
}

void RemoveRasterLink(int32_t drawMode, int32_t column, int32_t row, int32_t direction) {
  if (!logical::LogicalCellInside(column, row) || !IsRasterDirection(direction)) return;
  int32_t c = column, r = row;
  const int32_t entered = RasterFollowLine(&c, &r, direction);
  if (!IsRasterDirection(entered)) return;
  if (drawMode > 0) {
    RasterLineToDrawing(drawMode, 0, c, r, -entered);
    RasterLineToDrawing(0, 1, c, r, -entered);
    return;
  }
  RasterLineToDrawing(0, 1, c, r, -entered);
  const int32_t flags = logical::LogicalWord(1, c, r), content = logical::LogicalWord(3, c, r);
  const int32_t code = logical::CellContentPart(content);
  if (!(flags & kCellOccupied) || (flags & kCellStopMark) || (code != kPlaceMarkCode && code != kDroppedCode)) return;
  *logical::LogicalWordRef(1, c, r) &= ~(kCellOccupied | kCellElementBits);
  *logical::LogicalWordRef(3, c, r) &= ~0x1FFFFE;
}

}  // namespace raster

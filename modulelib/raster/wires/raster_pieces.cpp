// Wire pieces on the page's logical raster: drawing, testing, laying and removing.
#include "raster/wires/raster_pieces.h"

#include <algorithm>
#include <cstring>

#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "logical/potential.h"
#include "logical/potential_sign.h"
#include "stores/project_settings.h"
#include "raster/wires/raster_point_labels.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;

namespace raster {

namespace {

constexpr int32_t kLastColumn = logical::kLogicalColumns - 1;
constexpr int32_t kLastRow = logical::kLogicalRows - 1;
// A wire stops short of a terminal's circle by this much.
constexpr double kTerminalGap = 0.75;
// The pens of the main settings record.
constexpr size_t kWirePen = 446;
constexpr size_t kBusWirePagePen = 458;
constexpr size_t kBusWirePen = 470;
constexpr int32_t kLinkEnd = 0x20;
constexpr int32_t kLinkBusWireNumber = 0xFF00;

LineAttrib& PiecePen() {
  static LineAttrib pen{};
  return pen;
}

int32_t* Word(int plane, int32_t column, int32_t row) { return logical::LogicalWordRef(plane, column, row); }
int32_t Flags(int32_t column, int32_t row) { return logical::LogicalWord(1, column, row); }
int32_t Links(int32_t column, int32_t row) { return logical::LogicalWord(2, column, row); }
int32_t Content(int32_t column, int32_t row) { return logical::LogicalWord(3, column, row); }
bool Occupied(int32_t column, int32_t row) { return Flags(column, row) & 1; }
bool ConnectionPoint(int32_t column, int32_t row) { return Flags(column, row) & kCellConnectionPoint; }
bool ElementCell(int32_t column, int32_t row) { return Occupied(column, row) && !ConnectionPoint(column, row); }
int32_t PartOf(int32_t column, int32_t row) { return logical::CellContentPart(Content(column, row)); }
bool Special(int32_t part) {
  return part == logical::kKindCableMark1 || part == logical::kKindCableMark2 || part == logical::kKindPageConnector ||
         part == logical::kKindBusWireLabel;
}
bool Drawing(int32_t drawMode) { return drawMode > 0 && (drawMode & 0xFF) > 0; }

bool PotentialsActive() {
  uint8_t* settings = ModuleSettingsRecord();
  return settings && SettingsFlagTest(*reinterpret_cast<ProjectSettingsRecord*>(settings), 0) != 0;
}

void Line(int32_t drawMode, double x1, double y1, double x2, double y2) {
  if (Drawing(drawMode)) logical::LogicalPageEmitLine(drawMode, PiecePen(), x1, y1, x2, y2);
}

// A page connector's point labels go with it: drawn (edit mode 0) or removed.
void ConnectorLabels(int32_t column, int32_t row, int32_t editMode, int32_t drawMode) {
  if (!(Links(column, row) & kLinkPointLabels)) return;
  char first[kPointLabelChars + 1], second[kPointLabelChars + 1];
  RasterPointLabels(column, row, first, second, 0, editMode > 0 ? 1 : 0, Drawing(drawMode), 0, drawMode);
}

void FreeCell(int32_t column, int32_t row) {
  if (int32_t* flags = Word(1, column, row)) *flags &= ~(1 | kCellElementBits);
  if (int32_t* content = Word(3, column, row)) *content &= ~0x1FFFFE;
}

// A page connector loses its number and its link word above the links.
void ConnectorDataClear(int32_t column, int32_t row) {
  if (int32_t* number = Word(4, column, row)) *number = 0;
  if (int32_t* links = Word(2, column, row)) *links &= 0x1FFFF;
}

// The potential record at a cell that a piece passes: drawn (refreshed in edit mode 2)
// and, when the piece is removed, deleted unless the switch keeps it.
void PotentialStep(int32_t drawMode, int32_t column, int32_t row, int32_t editMode, int32_t add) {
  if (!(Links(column, row) & kLinkEnd)) return;
  if (Drawing(drawMode)) {
    if (editMode == 2) logical::PotentialSignCodesUpdate(drawMode, column, row);
    else logical::LogicalCellDrawPotential(drawMode, column, row);
  }
  if (editMode > 0 && add == 0 && !RasterPotentialDeleteOff()) logical::RasterPointPotentialDelete(column, row);
}

void CableMarkRemember(int32_t column, int32_t row) {
  RemovedCableMark& mark = RasterRemovedCableMark();
  const int32_t number = logical::LogicalWord(4, column, row);
  mark.set = 1;
  mark.numberBit0 = number & 1;
  mark.numberBit1 = (number >> 1) & 1;
  mark.numberBit2 = (number >> 2) & 1;
  mark.cable = static_cast<int32_t>((static_cast<uint32_t>(number) >> 15) & 0x3FF);
  mark.core = logical::LogicalCellCoreNumber(column, row);
  mark.numberBits3to8 = (number >> 3) & 0x3F;
  mark.referenceField = logical::LogicalCellReferenceField(column, row);
  mark.rotation = (Flags(column, row) >> 18) & 3;
}

// The page connector met beside a piece: drawn, its labels and text handled by the edit
// mode, and freed when the raster changes.
void NeighbourConnector(int32_t drawMode, int32_t column, int32_t row, int32_t editMode) {
  if (!ElementCell(column, row) || PartOf(column, row) != logical::kKindPageConnector || editMode == 2) return;
  if (Drawing(drawMode)) logical::LogicalCellRedraw(drawMode, column, row);
  ConnectorLabels(column, row, editMode, drawMode);
  DeleteNearestTextAtRaster(column, row, Drawing(drawMode), editMode);
  if (editMode <= 0) return;
  FreeCell(column, row);
  ConnectorDataClear(column, row);
  logical::LogicalPageMarkChanged();
}

// The cross-reference number of a bus-wire cell goes with the link it belongs to.
void BusWireReference(int32_t column, int32_t row, int32_t editMode, int32_t direction) {
  const int32_t links = Links(column, row);
  if (!(links & kLinkBusWire) || (Occupied(column, row) && PartOf(column, row) != logical::kKindBusWireLabel)) return;
  int32_t* number = Word(4, column, row);
  if (number && *number != 0 && !ConnectionPoint(column, row) && editMode > 0) *number = 0;
  const bool vertical = (links & kLinkBusWireVertical) != 0;
  if ((direction == 2 && vertical) || (direction == 1 && !vertical)) return;
  const int32_t nc = direction == 2 ? column + 1 : column, nr = direction == 1 ? row + 1 : row;
  if (Occupied(nc, nr) || ConnectionPoint(nc, nr) || (Links(nc, nr) & kLinkBusWire)) return;
  int32_t* next = Word(4, nc, nr);
  if (!next || *next == 0 || editMode <= 0) return;
  *next = 0;
  logical::LogicalPageMarkChanged();
}

// One straight piece along a column (vertical) or a row: the walk of the cells from the
// first to the one before the last, with the runs drawn between passed-through cells.
struct StraightPiece {
  bool vertical;
  int32_t fixed;  // the column of a vertical piece, the row of a horizontal one
  int32_t drawMode, editMode, style, busWire, add;

  int32_t Column(int32_t i) const { return vertical ? fixed : i; }
  int32_t Row(int32_t i) const { return vertical ? i : fixed; }
  int32_t Direction() const { return vertical ? 1 : 2; }
  // The run's ends stop short of a connection point, towards the piece's inside.
  void Point(int32_t i, double shift, double* x, double* y) const {
    GridCellToPoint(Column(i), Row(i), x, y);
    if (!ConnectionPoint(Column(i), Row(i))) return;
    if (vertical) *y -= shift;
    else *x += shift;
  }
  bool PassedThrough(int32_t i) const {
    const int32_t c = Column(i), r = Row(i);
    const int32_t nc = vertical ? c : c + 1, nr = vertical ? r + 1 : r;
    const int32_t flags = Flags(c, r);
    if ((flags & kCellConnectionPoint) && !(flags & 1) && (Content(c, r) & (1 << 30)) &&
        ((flags & (1 << 18)) != 0) != vertical)
      return true;
    if (!Occupied(c, r) || !Occupied(nc, nr)) return false;
    const int32_t a = Content(c, r), b = Content(nc, nr);
    return logical::CellContentElement(a) == (logical::CellContentElement(b)) && PartOf(c, r) == PartOf(nc, nr) && PartOf(c, r) < 248 &&
           (a & kContentBox) == (b & kContentBox);
  }

  int32_t Walk(int32_t first, int32_t last, bool upward) const {
    const int32_t limit = vertical ? kLastRow : kLastColumn;
    {
      const int32_t nc = vertical ? Column(first) : Column(first) + 1, nr = vertical ? Row(first) + 1 : Row(first);
      if (first < limit && Occupied(Column(first), Row(first)) && ElementCell(nc, nr) && PartOf(nc, nr) < 248)
        return kPieceIntoSymbol;
    }
    if (PotentialsActive())
      for (int32_t i = first; i < last; ++i) PotentialStep(drawMode, Column(i), Row(i), editMode, add);
    bool run = false;
    int32_t result = 0, pass = 2;
    double sx = 0, sy = 0;
    for (int32_t i = first; i < last; ++i) {
      const int32_t c = Column(i), r = Row(i);
      const int32_t nc = vertical ? c : c + 1, nr = vertical ? r + 1 : r;
      if (run && Occupied(c, r) && Occupied(nc, nr) && !ConnectionPoint(c, r)) return kPieceIntoSymbol;
      if (!PassedThrough(i)) {
        if (!run) {
          if (ElementCell(c, r) && i != first) return kPieceIntoSymbol;
          Point(i, kTerminalGap, &sx, &sy);
          run = true;
          if (add && ElementCell(c, r) && !Special(PartOf(c, r))) return upward ? kPieceIntoSymbol : kPieceOntoElement;
        }
        RasterCellEdit(drawMode, r, c, editMode, Direction());
        if (editMode > 0) RasterLinkEdit(r, c, style, Direction(), busWire, add);
        continue;
      }
      if (!run) {
        if (upward) result = pass;
        continue;
      }
      double ex = 0, ey = 0;
      Point(i, -kTerminalGap, &ex, &ey);
      run = false;
      if (!ConnectionPoint(c, r) && add && !Special(PartOf(c, r))) {
        if (!upward) return kPieceIntoSymbol;
        continue;
      }
      Line(drawMode, sx, sy, ex, ey);
      if (upward) pass = 0;
    }
    const int32_t c = Column(last), r = Row(last);
    if (last < limit && ElementCell(c, r) && add && !Special(PartOf(c, r))) return kPieceOntoElement;
    if (!run) return result;
    double ex = 0, ey = 0;
    GridCellToPoint(c, r, &ex, &ey);
    if (last < limit && ConnectionPoint(c, r)) {
      if (vertical) ey += kTerminalGap;
      else ex -= kTerminalGap;
    }
    Line(drawMode, sx, sy, ex, ey);
    return result;
  }
};

}  // namespace

RemovedCableMark& RasterRemovedCableMark() {
  static RemovedCableMark mark;
  return mark;
}

int32_t& RasterPotentialDeleteOff() {
  static int32_t off = 0;
  return off;
}

int32_t& RasterBusWirePageSwitch() {
  static int32_t pageSwitch = 0;
  return pageSwitch;
}

LineAttrib RasterPiecePen(int32_t style, int32_t busWire) {
  LineAttrib pen = PiecePen();
  if (const uint8_t* settings = ModuleSettingsRecord()) {
    const size_t offset = style != 16 ? kWirePen : RasterBusWirePageSwitch() ? kBusWirePagePen : kBusWirePen;
    std::memcpy(&pen, settings + offset, sizeof pen);
  }
  if (style == 16) logical::BusWirePenLookup(busWire - 1, reinterpret_cast<uint8_t*>(&pen));
  return pen;
}

int32_t RasterSegmentDispatch(int32_t drawMode, int32_t pointIndex, int32_t editMode, int32_t style,
                              int32_t busWire, int32_t add) {
  if (pointIndex < 1 || pointIndex >= kWorkLinePoints) return kPieceIntoSymbol;
  PiecePen() = RasterPiecePen(style, busWire);
  const RasterWorkPolyline& line = RasterWorkLine();
  int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  PointToGridCell(line.x[pointIndex - 1], line.y[pointIndex - 1], &c1, &r1);
  PointToGridCell(line.x[pointIndex], line.y[pointIndex], &c2, &r2);
  if (c1 == c2) return RasterVerticalPiece(drawMode, c1, r1, r2, editMode, style, busWire, add);
  if (r1 == r2) return RasterHorizontalPiece(drawMode, c1, c2, r1, editMode, style, busWire, add);
  if (c2 > c1 && r2 > r1) return RasterDiagonalStep(drawMode, c1, r1, 4, editMode, style, busWire, add);
  if (c2 < c1 && r2 < r1) return RasterDiagonalStep(drawMode, c2, r2, 4, editMode, style, busWire, add);
  if (c2 > c1) return RasterDiagonalStep(drawMode, c1, r1, 8, editMode, style, busWire, add);
  return RasterDiagonalStep(drawMode, c2, r2, 8, editMode, style, busWire, add);
}

int32_t RasterVerticalPiece(int32_t drawMode, int32_t column, int32_t row1, int32_t row2, int32_t editMode,
                            int32_t style, int32_t busWire, int32_t add) {
  const StraightPiece piece{true, column, drawMode, editMode, style, busWire, add};
  return piece.Walk(std::min(row1, row2), std::max(row1, row2), row2 < row1);
}

int32_t RasterHorizontalPiece(int32_t drawMode, int32_t column1, int32_t column2, int32_t row, int32_t editMode,
                              int32_t style, int32_t busWire, int32_t add) {
  const StraightPiece piece{false, row, drawMode, editMode, style, busWire, add};
  return piece.Walk(std::min(column1, column2), std::max(column1, column2), column2 < column1);
}

int32_t RasterDiagonalStep(int32_t drawMode, int32_t column, int32_t row, int32_t direction, int32_t editMode,
                           int32_t style, int32_t busWire, int32_t add) {
  double sx = 0, sy = 0;
  GridCellToPoint(column, row, &sx, &sy);
  const double dy = direction == 4 ? -5.0 : 5.0;
  double ex = sx + 5.0, ey = sy + dy;
  const double towardsY = dy > 0 ? kTerminalGap : -kTerminalGap;
  if (ConnectionPoint(column, row) && logical::LogicalCellTerminalSymbol(column, row) > 0) {
    sx += kTerminalGap;
    sy += towardsY;
  }
  const int32_t ec = column + 1, er = direction == 4 ? row + 1 : row - 1;
  const bool endInside = (direction == 4 ? row < kLastRow : row > 0) && ec < logical::kLogicalColumns;
  if (endInside && ConnectionPoint(ec, er) && logical::LogicalCellTerminalSymbol(ec, er) > 0) {
    ex -= kTerminalGap;
    ey -= towardsY;
  }
  if (PotentialsActive()) PotentialStep(drawMode, column, row, editMode, add);
  Line(drawMode, sx, sy, ex, ey);
  if (editMode > 0) RasterLinkEdit(row, column, style, direction, busWire, add);
  RasterCellEdit(drawMode, row, column, editMode, direction);
  return 0;
}

void RasterCellEdit(int32_t drawMode, int32_t row, int32_t column, int32_t editMode, int32_t direction) {
  const bool element = ElementCell(column, row);
  const int32_t part = PartOf(column, row);
  if (element && Drawing(drawMode)) {
    if (part == logical::kKindCableMark1 || part == logical::kKindCableMark2) logical::LogicalCellRedraw(drawMode, column, row);
    else if (part == logical::kKindPageConnector && editMode != 2) {
      logical::LogicalCellRedraw(drawMode, column, row);
      ConnectorLabels(column, row, 0, drawMode);
      DeleteNearestTextAtRaster(column, row, 1, 0);
    }
  }
  if (editMode > 0 && element) {
    if (part == logical::kKindCableMark2) CableMarkRemember(column, row);
    if (part == logical::kKindCableMark1 || part == logical::kKindCableMark2) {
      if (int32_t* number = Word(4, column, row)) *number = 0;
      if (int32_t* links = Word(2, column, row))
        *links &= ~static_cast<int32_t>(0xFF00u | 0x1FFE0000u | 0x80000000u);
    }
    if (!(part == logical::kKindPageConnector && editMode == 2)) {
      const int32_t elementNumber = logical::CellContentElement(Content(column, row));
      if (elementNumber == 0 || part > 248) FreeCell(column, row);
      if (part == logical::kKindPageConnector && editMode == 1) {
        ConnectorLabels(column, row, 1, drawMode);
        DeleteNearestTextAtRaster(column, row, Drawing(drawMode), 1);
        ConnectorDataClear(column, row);
      }
    }
    if (PotentialsActive()) PotentialStep(drawMode, column, row, editMode, 0);
    logical::LogicalPageMarkChanged();
  }
  if (direction == 1 && row < kLastRow) NeighbourConnector(drawMode, column, row + 1, editMode);
  if (direction == 2 && column < kLastColumn) NeighbourConnector(drawMode, column + 1, row, editMode);
  if ((direction == 1 && row < kLastRow) || (direction == 2 && column < kLastColumn))
    BusWireReference(column, row, editMode, direction);
}

void RasterLinkEdit(int32_t row, int32_t column, int32_t style, int32_t direction, int32_t busWireByte,
                    int32_t add) {
  logical::LogicalPageMarkChanged();
  int32_t* links = Word(2, column, row);
  if (!links) return;
  int32_t& l = *links;
  if (add == 0) {
    l &= ~direction;
    if (direction == 2 && !((l & kLinkBusWireVertical) && (l & 1))) l &= ~(kLinkBusWireNumber | kLinkBusWire);
    if (direction == 1 && (!(l & kLinkBusWire) || !(l & 2) || (l & kLinkBusWireVertical)))
      l &= ~(kLinkBusWireNumber | 0x90);
    return;
  }
  if (add > 0) l |= direction;
  else l &= ~direction;
  const int32_t number = (busWireByte & 0xFF) << 8;
  auto dropNeighbour = [](int32_t c, int32_t r, int32_t mask, int32_t link, int32_t clear) {
    int32_t* other = logical::LogicalWordRef(2, c, r);
    if (!other || (*other & mask) != (mask & ~(link == 2 ? 0x80 : 0))) return;
    *other &= ~(link | kLinkBusWireNumber | clear);
    if (Occupied(c, r) && PartOf(c, r) == logical::kKindBusWireLabel) {
      *logical::LogicalWordRef(1, c, r) &= ~1;
      *logical::LogicalWordRef(3, c, r) &= ~0x1FE;
    }
  };
  if (style == 16 && direction == 1) {
    if ((l & 0x92) == 0x12) l &= ~2;
    l = (l & ~kLinkBusWireNumber) | number | 0x90;
    if (column > 0) dropNeighbour(column - 1, row, 0x92, 2, kLinkBusWire);
    return;
  }
  if (style == 16) {
    if ((l & 0x91) == 0x91) l &= ~1;
    l = ((l & ~kLinkBusWireNumber) | number | kLinkBusWire) & ~kLinkBusWireVertical;
    if (row > 0) dropNeighbour(column, row - 1, 0x91, 1, 0x90);
    return;
  }
  if (!(l & kLinkBusWire)) return;
  if (direction == 2) {
    if ((l & 0x82) == 2) l &= ~(kLinkBusWireNumber | kLinkBusWire);
  } else if ((l & 0x81) == 0x81) {
    l &= ~(kLinkBusWireNumber | 0x90);
  }
}

}  // namespace raster

#include "attributes/raster_elements.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "raster/connections/link_jump.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "selection_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "raster/wires/bus_wires.h"
#include "raster/wires/raster_trace.h"
#include "work_area.h"
#include "raster/wires/page_links.h"

using namespace modulekit;

namespace {

constexpr uint32_t kOccupied = 1u;
constexpr uint32_t kOriginBit = 0x20000u;
// A drawing point this close to a cell's grid line lies on it.
constexpr double kOnLine = 1.0;

uint32_t Word(int plane, int32_t column, int32_t row) {
  return static_cast<uint32_t>(logical::LogicalWord(plane, column, row));
}
bool Occupied(int32_t column, int32_t row) { return (Word(1, column, row) & kOccupied) != 0; }
bool WireBit(int32_t column, int32_t row) { return logical::LogicalCellWireBit4(column, row) != 0; }

// Both the classification and the reference point ask the potentials switch.
bool PotentialsShown() { return SettingsFlagTest(CurrentProjectSettings(), 0) != 0; }

// The tests over the wires that leave the cell: 108 at a run's first cell, 110 on a
// connection line, 0 for nothing.
int32_t ClassifyWire(int32_t* column, int32_t* row, double x, double y) {
  const int32_t d = raster::RasterNextLink(*column, *row, 16);
  if (d >= 100) return 0;
  double cx = 0, cy = 0;
  GridCellToPoint(*column, *row, &cx, &cy);
  int32_t kind = 0;
  bool lineTest = false;
  bool handled = false;
  if (std::fabs(y - cy) <= kOnLine) {
    if (d == 2) {
      lineTest = handled = true;
    } else if (d == -2) {
      if (*column > 0 && WireBit(*column - 1, *row)) {
        int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
        raster::RasterWireRunExtent(*column - 1, *row, &c1, &c2, &r1, &r2);
        *column = c1;
        kind = kToolWireRun;
      }
      lineTest = handled = true;
    }
  }
  if (!handled && std::fabs(x - cx) <= kOnLine) {
    if (d == 1) {
      lineTest = handled = true;
    } else if (d == -1) {
      if (*row == 0) {
        lineTest = handled = true;
      } else if (WireBit(*column, *row - 1)) {
        int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
        raster::RasterWireRunExtent(*column, *row - 1, &c1, &c2, &r1, &r2);
        *row = r1;
        return kToolWireRun;
      } else {
        return 0;
      }
    }
  }
  if (!handled) {
    if (d == 4 || d == -4 || d == 8 || d == -8) lineTest = true;
    else return 0;
  }
  if (lineTest && raster::RasterFirstLink(*column, *row) != 0) return kToolConnectionLine;
  return kind;
}

}  // namespace

void RasterPositionUnpack(int32_t word, int32_t* column, int32_t* row) {
  *column = word & 0xff;
  *row = (word >> 8) & 0xff;
}

int32_t* RasterPositionPack(int32_t column, int32_t row, int32_t* word) {
  *word = ((row & 0xff) << 8) | (column & 0xff);
  return word;
}

int32_t ClassifyRasterElement(int32_t* position, int32_t column, int32_t row, double x, double y) {
  *position = 0;
  if (!logical::LogicalPageReady() || !logical::LogicalCellInside(column, row)) return 0;
  const bool occupied = Occupied(column, row);
  const int32_t part = logical::LogicalCellKind(column, row);
  int32_t kind = 0;
  int32_t c = column, r = row;
  if (occupied && part == logical::kKindFieldName) {
    kind = kToolFieldName;
  } else if (occupied && (Word(1, column, row) & kOriginBit) && part == logical::kKindPageConnector) {
    kind = kToolPageConnector;
  } else if (logical::LogicalPage().display.cableMarks == 0 && raster::RasterPointHasLink(column, row)) {
    kind = kToolPotential;
  } else if (raster::RasterPointIsCode252(column, row)) {
    kind = kToolCableCoreMark;
  } else if (raster::RasterPointHasLink(column, row)) {
    kind = kToolPotential;
  } else if (occupied && part == logical::kKindCableMark1) {
    kind = kToolFieldCableMark;
  } else if (logical::IsLogicalCellTerminal(column, row)) {
    kind = kToolTerminal;
  } else if (WireBit(column, row)) {
    kind = occupied && logical::LogicalCellElementNumber(column, row) == 0 && part == logical::kKindBusWireLabel ? kToolPotentialName
                                                                                              : kToolWireRun;
  } else {
    int32_t box = 0, element = 0, symbolPart = 0;
    if (raster::RasterSymbolOrigin(column, row, &c, &r, &box, &element, &symbolPart, 0) == 0) {
      kind = symbolPart == 0 ? kToolSymbolOrigin : kToolSymbolPart;
    } else {
      c = column;
      r = row;
      kind = ClassifyWire(&c, &r, x, y);
    }
  }
  if (kind == 0) return 0;
  RasterPositionPack(c, r, position);
  return kind;
}

int32_t ClassifyCurrentPoint(int32_t* kind, int32_t* position) {
  double history[8] = {};
  GetPoint(history);
  int32_t column = 0, row = 0;
  PointToGridCell(history[0], history[1], &column, &row);
  *kind = ClassifyRasterElement(position, column, row, history[0], history[1]);
  return *kind != 0 ? 1 : 0;
}

void SetElementReferencePoint(int32_t kind) {
  double history[8] = {};
  GetPoint(history);
  int32_t column = 0, row = 0;
  PointToGridCell(history[0], history[1], &column, &row);
  int32_t flag = 0;
  switch (kind) {
    case kToolSymbolOrigin:
    case kToolSymbolPart: {
      int32_t c = 0, r = 0, box = 0, element = 0, part = 0;
      if (raster::RasterSymbolOrigin(column, row, &c, &r, &box, &element, &part, 0) != 0) return;
      if ((kind == kToolSymbolOrigin) != (part == 0)) return;
      column = c;
      row = r;
      break;
    }
    case kToolBoxPart:
    case kToolPlaceArea:
      return;
    case kToolConnectionLine:
      flag = -1;
      break;
    case kToolPotential:
      if (!PotentialsShown()) return;
      break;
    default:
      if (!IsLogicalToolKind(kind)) return;
      break;
  }
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  SetDesignationReference(x, y, flag);
}

void RasterPositionText(int32_t column, int32_t row, size_t length, char* columnText, char* rowText) {
  column = column < 0 ? 0 : (column > 79 ? 79 : column);
  row = row < 0 ? 0 : (row > 49 ? 49 : row);
  std::memset(columnText, 0, length);
  std::memset(rowText, 0, length);
  auto compose = [length](char* out, int32_t offset, const char* middle) {
    char text[32] = {};
    std::snprintf(text, sizeof text, "%s%s%s", offset == -2 ? "--" : (offset == -1 ? "-" : ""), middle,
                  offset == 2 ? "++" : (offset == 1 ? "+" : ""));
    if (length > 0) std::snprintf(out, length, "%s", text);
  };
  const int32_t n = 1 + column / 5;
  char number[8] = {};
  std::snprintf(number, sizeof number, "%i", n);
  compose(columnText, column - 5 * (n - 1) - 2, number);
  const int32_t m = 1 + row / 5;
  const char letter[2] = {static_cast<char>(64 + m), 0};
  compose(rowText, row - 5 * (m - 1) - 2, letter);
}

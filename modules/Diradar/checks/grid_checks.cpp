// The grid checks of a page.
#include "grid_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "check_selection.h"
#include "cp1250.h"
#include "device_symbols.h"
#include "frame/frame_utils.h"
#include "frame/worker.h"
#include "highlight.h"
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/bus_wire_editing.h"
#include "plans/device_symbol_grid.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/project_state.h"
#include "raster/wires/bus_wires.h"
#include "plans/error_log.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/field_records.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kMessageLoneSymbol = 751;
constexpr int32_t kMessageTerminalType = 752;
constexpr int32_t kMessageBusWire = 753;
constexpr int kProjectSymbols = 4;
constexpr int32_t kQualifiedBase = 2048;
constexpr uint32_t kOccupied = 1u, kStopMark = 0x10000u, kOrigin = 0x20000u;
constexpr uint32_t kVertical = 1u, kHorizontal = 2u, kRunOn = 16u;
constexpr uint32_t kDeletedMark = 0x400000u;
constexpr int32_t kMessagePartCell = 643;
constexpr int32_t kTextPartCellsRemoved = 434, kTextDeletedPartCellsRemoved = 435;
constexpr int32_t kDevicePartCodes = 248;
constexpr int32_t kDrawWindow = 1;

bool Shown() { return ProgressOption(kOptionPagesShown) != 0; }

void Detail(const std::string& text) { HibaNaplo(kErrorContinuation, text.c_str()); }

// The cell of a drawing point; false for a point off the grid (the area of a part may
// reach past the page's edge, whose cells must not take it).
bool CellOfPoint(double x, double y, int32_t* column, int32_t* row) {
  const double c = std::trunc((x + 2.5) / 5), r = 49 - std::trunc((y + 2.5) / 5);
  if (x + 2.5 < 0 || y + 2.5 < 0 || c >= logical::kLogicalColumns || r < 0) return false;
  *column = static_cast<int32_t>(c);
  *row = static_cast<int32_t>(r);
  return true;
}

std::string SymbolLabel() {
  char text[64] = "";
  ElSysString(375, text, sizeof text);
  return text[0] ? text : cp1250::FromUtf8("Név");
}

void LoneSymbol(int32_t page, int32_t column, int32_t row, int32_t symbol) {
  ErrorListAddMessage(kMessageLoneSymbol, page, column, row);
  const bool qualified = symbol > kQualifiedBase;
  const int unit = qualified ? UnitNumber_From_SymbolNumber(kProjectSymbols, symbol, 0) : kProjectSymbols;
  const int32_t number = qualified ? symbol - kQualifiedBase : symbol;
  char name[40] = "";
  if (DataBaseNameRead(unit, 1, number, name, 37) != 0) name[0] = 0;
  name[36] = 0;
  char line[200];
  if (qualified)
    std::snprintf(line, sizeof line, cp1250::FromUtf8("   -%s: [Minősített szimbólum] '%s' (%i.)").c_str(),
                  SymbolLabel().c_str(), name, number);
  else
    std::snprintf(line, sizeof line, "   -%s: '%s' (%i.)", SymbolLabel().c_str(), name, number);
  HibaNaplo(kErrorContinuation, line);
}

bool TerminalTypeUnusable(int32_t code) {
  const int32_t i = code - 2;
  if (i < 0 || i >= kTerminalTypes) return true;
  const TerminalTypesRecord& t = FieldRecords().terminalTypes;
  return t.typeNumber[i] == 0 || t.secondNumber[i] < 2;
}

// The run of an undefined bus wire from its first cell to its end, with its names, in the
// highlight: the run's own pen where its group has one.
void DrawUndefinedBusWireRun(int32_t column, int32_t row, bool horizontal) {
  int32_t firstColumn = column, lastColumn = column, firstRow = row, lastRow = row;
  raster::RasterWireRunExtent(column, row, &firstColumn, &lastColumn, &firstRow, &lastRow);
  SetHighLight();
  if (horizontal) raster::BusWireRunDraw(kDrawWindow, column, std::min(lastColumn, logical::kLogicalColumns - 1), row, row);
  else raster::BusWireRunDraw(kDrawWindow, column, column, row, std::min(lastRow, logical::kLogicalRows - 1));
  SetDrawLight();
}

// The marking line of the settings record: the field's default bus-wire line that the
// drawing's line-set switch chooses.
LineAttrib MarkingLine() { return BusWireGroupLineGet(0); }

}  // namespace

void DrawCellMarker(int32_t column, int32_t row, int32_t kind) {
  if (!logical::LogicalCellInside(column, row)) return;
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  const LineAttrib line = MarkingLine();
  SetHighLight();
  if (kind == 4) {
    logical::LogicalEmitLine(kDrawWindow, line, x - 1.5, y - 1.5, x + 1.5, y + 1.5);
    logical::LogicalEmitLine(kDrawWindow, line, x - 1.5, y + 1.5, x + 1.5, y - 1.5);
  } else {
    const double square[10] = {x - 2, y - 2, x + 2, y - 2, x + 2, y + 2, x - 2, y + 2, x - 2, y - 2};
    logical::LogicalEmitPolyline(kDrawWindow, line, square, 5);
  }
  SetDrawLight();
}

void ReportDevicePartCell(int32_t device, int32_t originRow, int32_t column, int32_t row) {
  (void)device;
  const ApparatusRecord& a = Apparatus().record;
  int32_t rail = 0;
  const int32_t place = logical::LogicalCellPlaceNumber(column, originRow / logical::kLogicalColumns, nullptr, &rail);
  char sign[80] = "";
  PlaceSignText(0, place, rail, sign);
  const std::string text = cp1250::FromUtf8("Készülék......") + " +" + sign + " - " +
                           std::string(a.designation, strnlen(a.designation, sizeof a.designation));
  if (WorkerShowTexts()) ProgressStatusText(text.c_str());
  ErrorListAddMessage(kMessagePartCell, CurrentFieldState().pageNumber, column, row);
  Detail(text);
  if (Shown()) logical::LogicalCellRedraw(kDrawWindow, column, row);
}

void CheckDevicePartArea(int32_t device, int32_t part, int32_t originRow, int32_t column, int32_t row) {
  if (part < 0 || part >= kApparatusSymbols || !logical::LogicalCellInside(column, row)) return;
  const ApparatusSymbolRecord& record = Apparatus().symbols.symbol[part];
  const int32_t symbol = record.symbolNumber;
  if (SymbolFrameRecordLoad(kProjectSymbols, symbol) != 0) return;
  const SymbolDataRecord frame = CurrentSymbolData();
  const int32_t r = static_cast<int32_t>((static_cast<uint32_t>(logical::LogicalWord(1, column, row)) >> 18) & 3);
  double ox = 0, oy = 0;
  GridCellToPoint(column, row, &ox, &oy);
  const double x1 = std::min(frame.x1[r], frame.x2[r]) + ox, x2 = std::max(frame.x1[r], frame.x2[r]) + ox;
  const double y1 = std::min(frame.y1[r], frame.y2[r]) + oy, y2 = std::max(frame.y1[r], frame.y2[r]) + oy;
  const int32_t points = std::clamp<int32_t>(frame.terminalCount, 0, 16);
  for (double x = x1; x <= x2; x += 5)
    for (double y = y1; y <= y2; y += 5) {
      int32_t c = 0, w = 0;
      if (!CellOfPoint(x, y, &c, &w)) continue;
      const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, c, w));
      const uint32_t content = static_cast<uint32_t>(logical::LogicalWord(3, c, w));
      const int32_t element = logical::CellContentElement(content), code = logical::CellContentPart(content);
      if (flags & kOccupied) {
        if (content & kDeletedMark) continue;
        if (element == 0 && (code == 0 || code != symbol)) continue;
        if (element == device && code == part + 1) continue;
      }
      const bool edge = x == x1 || x == x2 || y == y1 || y == y2;
      MarkDeviceSymbolCell(device, part + 1, c == column && w == row, edge, false, r, c, w);
      if (Shown()) DrawCellMarker(c, w, 2);
      ReportDevicePartCell(device, originRow, c, w);
      char line[160];
      std::snprintf(line, sizeof line, cp1250::FromUtf8("  Készülék Id=%i. Rész:%i.").c_str(), device, part + 1);
      Detail(line);
      if ((flags & kOccupied) && element > 0 && code > 0) {
        std::snprintf(line, sizeof line, cp1250::FromUtf8("   Előző készülék Id=%i. Rész:%i.").c_str(), element, code);
        Detail(line);
        Detail(cp1250::FromUtf8("     Ha az előző készülékrész szintén ezen a ponton elhelyezett, akkor a hiba "
                                "javítása eredménytelen!"));
        Detail(cp1250::FromUtf8("     Túl közel vannak egymáshoz!"));
      }
      for (int32_t k = 0; k < points; ++k) {
        const float px = frame.terminal[k].point[r][0], py = frame.terminal[k].point[r][1];
        if (px + ox != x || py + oy != y) continue;
        *logical::LogicalWordRef(1, c, w) |= static_cast<int32_t>(kStopMark);
        logical::LogicalPageMarkChanged();
        if (Shown()) DrawCellMarker(c, w, 4);
      }
    }
}

void RemoveDevicePartCells(int32_t device, int32_t partCode, int32_t originRow, int32_t column, int32_t row) {
  (void)originRow;
  if (column < 0 || row < 0 || column >= logical::kLogicalColumns || row >= logical::kLogicalRows) return;
  if (!(static_cast<uint32_t>(logical::LogicalWord(1, column, row)) & kOccupied)) return;
  const uint32_t first = static_cast<uint32_t>(logical::LogicalWord(3, column, row));
  const int32_t code = logical::CellContentPart(first);
  if (code > kDevicePartCodes || code != partCode || logical::CellContentElement(first) != device || partCode == 0 || device == 0)
    return;
  const auto same = [device, partCode](int32_t c, int32_t r) {
    if (!logical::LogicalCellInside(c, r) || !(static_cast<uint32_t>(logical::LogicalWord(1, c, r)) & kOccupied)) return false;
    const uint32_t content = static_cast<uint32_t>(logical::LogicalWord(3, c, r));
    return logical::CellContentElement(content) == device && logical::CellContentPart(content) == partCode;
  };
  int32_t bottom = row;
  while (same(column, bottom + 1)) ++bottom;
  int32_t left = column, right = column;
  while (same(left - 1, bottom)) --left;
  while (same(right + 1, bottom)) ++right;
  int32_t top = bottom;
  while (same(right, top - 1)) --top;
  if (Shown()) {
    double ax = 0, ay = 0, bx = 0, by = 0;
    GridCellToPoint(left, top, &ax, &ay);
    GridCellToPoint(right, bottom, &bx, &by);
    const double box[10] = {ax - 2.5, ay + 2.5, bx + 2.5, ay + 2.5, bx + 2.5, by - 2.5, ax - 2.5, by - 2.5, ax - 2.5, ay + 2.5};
    SetHighLight();
    logical::LogicalEmitFilledPolyline(kDrawWindow, BrushAttrib{0, MarkingLine().color, 0, 0}, box, 5);
    SetDrawLight();
  }
  const bool deleted = (first & kDeletedMark) != 0;
  for (int32_t r = top; r <= bottom; ++r)
    for (int32_t c = left; c <= right; ++c) {
      if (deleted) {
        *logical::LogicalWordRef(3, c, r) = static_cast<int32_t>(kDeletedMark);
        continue;
      }
      *logical::LogicalWordRef(1, c, r) &= ~static_cast<int32_t>(kOccupied | 0xF0000u);
      *logical::LogicalWordRef(3, c, r) = 0;
    }
  logical::LogicalPageMarkChanged();
  const int32_t id = deleted ? kTextDeletedPartCellsRemoved : kTextPartCellsRemoved;
  Detail(AnalysisText(id, deleted ? "   -A készülékrész törölt jelű raszterpontjai törölve."
                                  : "   -A készülékrész raszterpontjai törölve."));
}

void CheckPageGrid(int32_t page) {
  const bool symbols = CheckOn(kCheckSymbolCells), terminals = CheckOn(kCheckTerminalCells),
             busWires = CheckOn(kCheckBusWireCells);
  const BusWireRecord& wires = FieldRecords().busWires;
  int32_t remembered = -1;
  // What the cell drawing draws goes into the paste buffer, never onto the page.
  DrawingDataAdress(0);
  for (int32_t row = 0; row < logical::kLogicalRows && WorkerKeepRunning(); ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
      const uint32_t content = static_cast<uint32_t>(logical::LogicalWord(3, column, row));
      if (symbols && (flags & kOccupied) && (flags & kOrigin)) {
        const int32_t part = static_cast<int32_t>((content >> 1) & 0xFF);
        const int32_t element = static_cast<int32_t>((content >> 9) & 0xFFF);
        if (part == 0 && element != 0) {
          LoneSymbol(page, column, row, element);
          if (Shown()) logical::LogicalCellRedraw(kDrawWindow, column, row);
        }
      }
      if (terminals && (flags & kStopMark) && !(flags & kOccupied)) {
        const int32_t code = logical::LogicalCellTerminalType(column, row);
        int32_t partnerColumn = 0, partnerRow = 0;
        const bool single = !logical::LogicalCellPartner(column, row, &partnerColumn, &partnerRow) ||
                            logical::IsLogicalTerminalDouble(column, row);
        if (code >= 2 && single && TerminalTypeUnusable(code)) {
          ErrorListAddMessage(kMessageTerminalType, page, column, row);
          if (Shown()) logical::LogicalCellDraw(kDrawWindow, column, row, 0);
        }
      }
      if (busWires) {
        const uint32_t links = static_cast<uint32_t>(logical::LogicalWord(2, column, row));
        const bool horizontal = (links & kHorizontal) != 0;
        if ((horizontal || (links & kVertical)) && (links & kRunOn)) {
          const int32_t index = static_cast<int32_t>((links >> 8) & 0xFF) - 1;
          if (index != remembered) {
            remembered = index;
            if (index >= 0 && index < kBusWires && wires.order[index] == 0) {
              ErrorListAddMessage(kMessageBusWire, page, column, row);
              if (Shown()) DrawUndefinedBusWireRun(column, row, horizontal);
            }
          }
        } else if (horizontal) {
          remembered = -1;
        }
      }
    }
  DrawingDataAdress(1);
  for (uint32_t bit : {kCheckSymbolCells, kCheckBusWireCells, kCheckTerminalCells})
    if (CheckOn(bit)) PageProgressAdvance(1);
}

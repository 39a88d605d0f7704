// The raster element edit commands of a circuit page.
#include "elementopen/raster_edit_commands.h"

#include "boxes/box_terminals.h"
#include "command_sequencer.h"
#include "frame/module_shell.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "highlight.h"
#include "line_draw.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "message_box.h"
#include "plans/device_edit.h"
#include "plans/device_placement.h"
#include "potnumbering/potential_signs.h"
#include "raster/wires/page_links.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "point_input.h"
#include "record_render.h"
#include "terminals/place_areas.h"
#include "terminals/terminal_links.h"
#include "terminals/terminal_placing.h"
#include "toolbar_state.h"
#include "logical/wire_lines.h"
#include "raster/wires/bus_wires.h"
#include "wirecommands/cable_marks.h"
#include "raster/wires/raster_pieces.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_trace.h"
#include "raster/wires/raster_symbols.h"
#include "wirecommands/wire_connection.h"
#include "work_area.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kMarkCommand = IDM_WIROGRAPH_CELL_MARK, kDeleteCommand = IDM_WIROGRAPH_ELEMENT_DELETE,
                  kSymbolCommand = IDM_WIROGRAPH_SYMBOL_DELETE, kPinCommand = IDM_WIROGRAPH_BOX_PIN_REMOVE;
constexpr int32_t kMarkPrompt = 361, kDeletePrompt = 364, kSymbolPrompt = 403, kPinPrompt = 402;
constexpr int32_t kDeleteQuestion = 365;
constexpr int32_t kPlaceIdentifier = 254;
constexpr int32_t kOnWire = 2;

int32_t Flags(int32_t column, int32_t row) { return logical::LogicalWord(1, column, row); }
bool Occupied(int32_t column, int32_t row) { return Flags(column, row) & 1; }
int32_t Part(int32_t column, int32_t row) { return logical::LogicalCellKind(column, row); }
bool IsSpecial(int32_t column, int32_t row, int32_t part) {
  return Occupied(column, row) && Part(column, row) == part;
}
bool IsCableMark(int32_t column, int32_t row) {
  const int32_t part = Part(column, row);
  return Occupied(column, row) && logical::LogicalCellElementNumber(column, row) == 0 &&
         (part == logical::kKindCableMark1 || part == logical::kKindCableMark2);
}
bool IsBusWireLabel(int32_t column, int32_t row) {
  return IsSpecial(column, row, logical::kKindBusWireLabel) && logical::LogicalCellElementNumber(column, row) == 0;
}

bool CableMarksShown() { return logical::LogicalPage().display.cableMarks != 0; }
bool LinkDataOn() { return SettingsFlagTest(CurrentProjectSettings(), 0) != 0; }
bool OnPlaceFrame(int32_t column, int32_t row) { return (Flags(column, row) & 2) != 0; }

// A link point left: the question may end the command (Cancel).
bool LinkPointRemoveEnds(int32_t column, int32_t row) {
  return potnumbering::RemovePotentialSign(column, row, false) != 0;
}

// Every wire piece that starts or ends at the cell, drawn one cell long (as the mask
// says) over two points of the work polyline, which is given back afterwards.
void PinWiresDraw(int32_t column, int32_t row) {
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  const raster::RasterWorkPolyline kept = line;
  const auto piece = [&line](int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    line.count = 2;
    GridCellToPoint(c1, r1, &line.x[0], &line.y[0]);
    GridCellToPoint(c2, r2, &line.x[1], &line.y[1]);
    raster::RasterSegmentDispatch(3, 1, 0, 0, 0, 0);
  };
  for (const int32_t d : {1, 2, 4, 8}) {
    if (logical::LogicalWord(2, column, row) & d) {
      int32_t c = column, r = row;
      raster::RasterStep(&c, &r, d);
      piece(column, row, c, r);
    }
    int32_t c = column, r = row;
    raster::RasterStep(&c, &r, -d);
    if ((c != column || r != row) && (logical::LogicalWord(2, c, r) & d)) piece(c, r, column, row);
  }
  line = kept;
}

// The short mark across the box border where the pin lies: 5 units, across the side
// column or across the top or bottom row (XOR, so a second draw takes it off).
void PinBorderMark(int32_t column, int32_t row, int32_t firstColumn, int32_t lastColumn) {
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  const bool side = column == firstColumn || column == lastColumn;
  const double points[4] = {side ? x - 2.5 : x, side ? y : y - 2.5, side ? x + 2.5 : x, side ? y : y + 2.5};
  const LineAttrib mark{0, 0, 1};
  set_draw_maszk(2);
  SetLine(&mark, 2, points);
  LineDraw(3);
  set_draw_maszk(1);
}

void CellDraw(int32_t mask, int32_t column, int32_t row) {
  set_draw_maszk(mask);
  logical::LogicalCellRedraw(3, column, row);
  set_draw_maszk(1);
}

}  // namespace

void CellMarkStart() { raster::RasterPickStart(kMarkCommand, kMarkPrompt, 0, CellMarkPick); }

int32_t CellMarkPick(void) {
  int32_t column = 0, row = 0;
  if (!raster::RasterPickedCell(kMarkCommand, &column, &row)) return 0;
  if (CellMarkAt(column, row) != 0) {
    EnabledToolBarAll();
    return 0;
  }
  CellMarkStart();
  return 0;
}

int32_t CellMarkAt(int32_t column, int32_t row) {
  if (IsSpecial(column, row, kPlaceIdentifier)) {
    PlaceIdentifierClear(column, row);
    return 0;
  }
  if (IsBusWireLabel(column, row)) {
    raster::BusWireNameUnmark(column, row);
    return 0;
  }
  if (logical::LogicalWord(2, column, row) & raster::kLinkBusWire) {
    raster::BusWireNameMark(column, row);
    return 0;
  }
  const bool linkPoint = raster::RasterPointHasLink(column, row) != 0;
  const bool shown = CableMarksShown();
  if (shown || !linkPoint) {
    if (IsCableMark(column, row)) {
      CableMarkDelete(column, row);
      return 0;
    }
    if (!linkPoint) {
      if (Occupied(column, row) || logical::LogicalCellElementNumber(column, row) || logical::IsLogicalCellTerminal(column, row)) {
        MessageBeep(0);
        return 0;
      }
      const bool onWire = logical::LogicalCellOccupancy(column, row, 0) == kOnWire;
      if (LinkDataOn() && onWire && !(shown && OnPlaceFrame(column, row)))
        return potnumbering::PlaceOrEditPotentialSign(column, row, 1, true) != 0 ? 1 : 0;
      if (onWire) CableMarkToggle(column, row);
      else PlaceIdentifierSet(column, row);
      return 0;
    }
  }
  return LinkPointRemoveEnds(column, row) ? 1 : 0;
}

void ElementDeleteStart() { raster::RasterPickStart(kDeleteCommand, kDeletePrompt, 11, ElementDeletePick); }

int32_t ElementDeletePick(void) {
  int32_t column = 0, row = 0;
  double x = 0, y = 0;
  if (!raster::RasterPickedCell(kDeleteCommand, &column, &row, &x, &y)) return 0;
  if (IsSpecial(column, row, kPlaceIdentifier)) PlaceIdentifierClear(column, row);
  else if (IsBusWireLabel(column, row)) raster::BusWireNameUnmark(column, row);
  else if (raster::RasterPointHasLink(column, row)) {
    // A link point goes first, even where a wire passes through the cell.
    if (LinkPointRemoveEnds(column, row)) {
      EnabledToolBarAll();
      return 0;
    }
  } else if (IsCableMark(column, row)) CableMarkDelete(column, row);
  else if (logical::IsLogicalCellTerminal(column, row)) RemoveLogicalTerminal(column, row);
  else if (logical::LogicalCellOccupancy(column, row, 1) == kOnWire) WireDelete(column, row);
  else if (IsBoxPin(column, row)) BoxPinRemove(column, row);
  else if (IsPlacedSymbolAt(column, row)) SymbolDelete(column, row);
  else if (!LinkLineRemoveAtPoint(x, y)) MessageBeep(0);
  ElementDeleteStart();
  return 0;
}

void SymbolDeleteStart() { raster::RasterPickStart(kSymbolCommand, kSymbolPrompt, 11, SymbolDeletePick); }

int32_t SymbolDeletePick(void) {
  int32_t column = 0, row = 0;
  if (!raster::RasterPickedCell(kSymbolCommand, &column, &row)) return 0;
  if (!IsPlacedSymbolAt(column, row)) {
    MessageBeep(0);
  } else if (SymbolDelete(column, row) == 0) {
    EnabledToolBarAll();
    return 0;
  }
  SymbolDeleteStart();
  return 0;
}

void BoxPinRemoveStart() { raster::RasterPickStart(kPinCommand, kPinPrompt, 11, BoxPinRemovePick); }

int32_t BoxPinRemovePick(void) {
  int32_t column = 0, row = 0;
  if (!raster::RasterPickedCell(kPinCommand, &column, &row)) return 0;
  if (!IsBoxPin(column, row)) {
    MessageBeep(0);
  } else if (BoxPinRemove(column, row) == 0) {
    EnabledToolBarAll();
    return 0;
  }
  BoxPinRemoveStart();
  return 0;
}

int32_t IsBoxPin(int32_t column, int32_t row) {
  const int32_t flags = Flags(column, row);
  return (flags & 1) && (flags & raster::kCellConnectionPoint) && (logical::LogicalWord(3, column, row) & raster::kContentBox) ? 1 : 0;
}

int32_t IsPlacedSymbolAt(int32_t column, int32_t row) {
  int32_t oc = 0, orow = 0, box = 0, element = 0, part = 0;
  return raster::RasterSymbolOrigin(column, row, &oc, &orow, &box, &element, &part, 0) == 0 ? 1 : 0;
}

namespace {

// The pin is gone: its wires are drawn again without it, the cell is no connection
// point any more and the box is drawn anew. Always 1.
int32_t PinRemovedShow(int32_t column, int32_t row, int32_t originColumn, int32_t originRow) {
  CellDraw(0, originColumn, originRow);
  if (int32_t* flags = logical::LogicalWordRef(1, column, row)) *flags &= ~raster::kCellConnectionPoint;
  logical::LogicalPageMarkChanged();
  PinWiresDraw(column, row);
  CellDraw(1, originColumn, originRow);
  return 1;
}

}  // namespace

int32_t BoxPinRemove(int32_t column, int32_t row) {
  int32_t oc = 0, orow = 0, box = 0, element = 0, part = 0;
  if (raster::RasterSymbolOrigin(column, row, &oc, &orow, &box, &element, &part, 1) != 0 || !box || !IsBoxPin(column, row))
    return 0;
  int32_t firstColumn = 0, bottomRow = 0, lastColumn = 0, topRow = 0;
  if (element >= 1 && part >= 1) {
    // A box device's pins are its device's terminals (the part code is the box): the
    // box device editor asks and clears the pin in the device record; the wires and the
    // cell follow here.
    if (BoxTerminalRemoveAt(column, row, oc, orow, element, part) == 0) return 0;
    return PinRemovedShow(column, row, oc, orow);
  }
  if (raster::RasterSymbolExtent(element, part, oc, orow, &firstColumn, &bottomRow, &lastColumn, &topRow) != 0) return 0;
  PinBorderMark(column, row, firstColumn, lastColumn);
  SetHighLight();
  PinWiresDraw(column, row);
  logical::DeleteWireLinesEndingAtCell(3, 0, column, row);
  SetDrawLight();
  if (ConfirmRejected(ModuleMainWindow(), kDeleteQuestion)) {
    PinWiresDraw(column, row);
    logical::DeleteWireLinesEndingAtCell(3, 0, column, row);
    PinBorderMark(column, row, firstColumn, lastColumn);
    return 0;
  }
  PinBorderMark(column, row, firstColumn, lastColumn);
  return PinRemovedShow(column, row, oc, orow);
}

int32_t SymbolDelete(int32_t column, int32_t row) {
  int32_t oc = 0, orow = 0, box = 0, element = 0, part = 0;
  if (raster::RasterSymbolOrigin(column, row, &oc, &orow, &box, &element, &part, 1) != 0) return 0;
  SetHighLight();
  CellDraw(1, oc, orow);
  SetDrawLight();
  const bool rejected = ConfirmRejected(ModuleMainWindow(), kDeleteQuestion);
  CellDraw(1, oc, orow);
  if (rejected) return 0;
  int32_t firstColumn = 0, bottomRow = 0, lastColumn = 0, topRow = 0;
  if (raster::RasterSymbolExtent(element, part, oc, orow, &firstColumn, &bottomRow, &lastColumn, &topRow) != 0) return 0;
  set_draw_maszk(0);
  for (int32_t r = topRow; r <= bottomRow; ++r)
    for (int32_t c = firstColumn; c <= lastColumn; ++c) logical::LogicalCellRedraw(3, c, r);
  set_draw_maszk(1);
  if (element >= 1 && part >= 1) RemoveDeviceSymbol(element, part, box ? 1 : 0);
  raster::RasterAreaClear(firstColumn, bottomRow, lastColumn, topRow);
  raster::RasterAreaWiresRejoin(firstColumn, bottomRow, lastColumn, topRow);
  logical::LogicalPageMarkChanged();
  return 1;
}

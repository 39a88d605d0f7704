// The wires of a circuit diagram page as the plan-nature marking reads them: each wire
// traced through the page's logical raster from a junction or page connection cell to
// its other end, what each end is connected to, and the polyline its band mark follows;
// the wires, bridges and rails drawn as records; and the wires that go on over page
// connections joined into one cross-page link.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/geometry.h"

constexpr uint8_t kWireEndMarked = 1;
constexpr uint8_t kWireEndVisited = 32;
enum WireEndKind : uint8_t {
  kWireEndUnusable = 0,
  kWireEndTerminalPoint = 1,
  kWireEndDevicePoint = 2,
  kWireEndCableCore = 3,
  kWireEndCableJunction = 4,
  kWireEndPageConnection = 7,
  kWireEndScrewJunction = 8,
  // The cut end of a marked stub: it takes no end cap and no page connection marks.
  kWireEndStubCut = 100,
};

// One end of a wire: its cell, its marks and what it is connected to (the numbers of its
// kind).
struct WireEnd {
  int32_t column = 0, row = 0;
  uint8_t flags = 0;
  int32_t cellPlace = 0;
  uint8_t kind = 0;
  // Device connection point.
  int16_t device = 0, group = 0, point = 0;
  // Cable core at a terminal, cable junction.
  int32_t place = 0;
  int16_t strip = 0, terminal = 0, connection = 0;
  // Terminal point.
  int16_t field = 0, cableField = 0, cable = 0, core = 0;
  int32_t potential = 0;
  // Page connection.
  int16_t targetField = 0, targetPage = 0, targetColumn = 0, targetRow = 0;
  int16_t pageConnection = 0, partnerConnection = 0;
  bool Marked() const { return (flags & kWireEndMarked) != 0; }
  bool Visited() const { return (flags & kWireEndVisited) != 0; }
};

// A wire from end A to end B along its points; a cross-page link names the two wires it
// joins (page and record, both from 1) and which of their ends lay on the link.
struct CircuitWire {
  WireEnd a, b;
  uint8_t firstEnd = 0, secondEnd = 0;
  int32_t firstPage = 0, firstRecord = 0;
  int32_t secondPage = 0, secondRecord = 0;
  std::vector<modulekit::GeoPoint> points;
};

// A drawn bridge or rail piece between two terminal cells; kinds 1, 2 bridge sides,
// 3, 4 rail sides.
struct BridgeRailEnd {
  int32_t column = 0, row = 0;
  uint8_t flags = 0;
  uint8_t kind = 0;
  int16_t place = 0, strip = 0, terminal = 0;
  bool Marked() const { return (flags & kWireEndMarked) != 0; }
};
struct BridgeRail {
  BridgeRailEnd a, b;
  std::vector<modulekit::GeoPoint> points;
};

using WireList = std::vector<CircuitWire>;
using BridgeRailList = std::vector<BridgeRail>;

// Which drawn connection records the page's marking takes besides its wires.
struct DrawnConnectionKinds {
  bool bridges = false, rails = false;
};

// Every wire of the current page's raster: traced from each junction cell, then from
// each page connection cell; each wire once.
void CollectCellWires(WireList& list);
// Only the wires that start at a page connection cell.
void CollectPageConnectionWires(WireList& list);
// The wires leaving the cell in the directions 1, 2, 4, 8, -1, -2, -4, -8, in this
// order, appended to the list; stops when the run is broken off.
void TraceWiresFromCell(WireList& list, int32_t column, int32_t row);
// What the cell at (column, row) is as a wire end; 0 when it is usable.
int32_t ClassifyWireEnd(int32_t column, int32_t row, WireEnd& end, int32_t option);
// The wires drawn as records (graphic types 800000-800127) and, as the kinds ask, the
// bridges (28000-28064) and rails (30000-30064) of the current page.
void CollectDrawingConnections(WireList& wires, BridgeRailList& bridges, const DrawnConnectionKinds& kinds);
// The wires of the field's pages (page p at index p - 1) that go on over a page
// connection of the current field, joined into cross-page link records (one extra list
// appended to `pages` when there are any); `found` says whether there were.
void CollectCrossPageLinks(std::vector<WireList>& pages, bool& found);
// Whether `other` is the partner of the page connection end `end` of page `page` (from
// 1): a page connection of the current field that points back to the end's cell with
// the connection numbers crossed.
bool PageConnectionPartner(const WireEnd& end, const WireEnd& other, int32_t page);
// The marks of the links' ends put back into the two source wires' far ends, and the
// far ends' marks into each other's page connection ends.
void PropagateCrossPageLinks(std::vector<WireList>& pages);

// The plan-nature marks of a field's circuit diagrams: what each page shows compared
// with the field's comparison, the wires marked at the ends whose connection changed,
// the marks carried along page connections, cable junctions and the junctions shared
// with other fields, then the marks drawn page by page.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "circuit_wires.h"
#include "diradar_cost_codes.h"
#include "fittingplans/fitting_place_data.h"

// A junction of a field's page connection into another field, as the other field finds
// it: the marks of both ends, the target field, and the source page, cell and
// connection number.
struct FieldJunctionItem {
  uint8_t flags = 0;
  int16_t targetField = 0, sourcePage = 0, sourceColumn = 0, sourceRow = 0, sourceConnection = 0;
};
// What a field's marking leaves for the others in the run: whether it has junction
// items, whether it needs a second pass and on which pages (page p at p).
struct FieldConnectionRecord {
  uint8_t hasJunctions = 0, secondPass = 0;
  uint8_t pages[256] = {};
  std::vector<FieldJunctionItem> items;
};
// The record of field 1-254 (others share an empty one).
FieldConnectionRecord& FieldConnections(int32_t field);
// Every record emptied, as a run starts.
void FieldConnectionsClear();

// The first pass over the circuit pages of the open field; the second pass over the
// pages whose junctions into field `field` changed after it was marked.
void MarkCircuitPagesOfField(const fittingplans::FittingPlaceList& compare);
void MarkCircuitPagesSecondPass(const fittingplans::FittingPlaceList& compare, int32_t field);

// The steps of a pass, over the page current in the drawing store and its raster.
void EvaluatePageCells(const fittingplans::FittingPlaceList& compare);
// The compare connections the wire ends of one pass have taken: two drawn wires to the
// same far end take two compare connections, each once, over all the field's pages.
using TakenConnections = std::set<const fittingplans::ConnectionItem*>;
void EvaluateWireEnds(const fittingplans::FittingPlaceList& compare, WireList& list, TakenConnections& taken);
void PropagatePageConnections(std::vector<WireList>& pages);
void CollectFieldJunctions(const std::vector<WireList>& pages);
// The kind-7 end `end` of page `page` whose target is another field: the marks the
// other field left for it, or a note that the other field is not in the run.
void CheckConnectedField(WireEnd& end, const WireEnd& other, int32_t page);
// The page connection ends of a page's wires against the fields they lead into.
void CheckFieldLinksOfPage(WireList& wires, int32_t page);
void DrawWireMarks(const WireList& list);
void CheckBridgeEnds(const fittingplans::FittingPlaceList& compare, BridgeRailList& list);
void DrawPolylineMarks(const BridgeRailList& list);

// Whether a compare connection item describes the wire's far end `end`.
bool SameFarEnd(const fittingplans::ConnectionItem& item, const WireEnd& end);

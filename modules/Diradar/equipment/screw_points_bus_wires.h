// The screw connection points and bus wires of a circuit page: the screw points with
// what their wires reach into "FitConnect.Inf", the bus wire segments with the terminals
// and connectors hanging on them into "BusWire.Inf", and the cross-references that link
// each segment to the previous and next occurrence of its bus wire, with "BusWire.Tmp"
// as the memory across pages.
#pragma once

#include <cstdint>

#include "raster/connections/bus_wire_file.h"
#include "raster/connections/fit_connect_file.h"

struct WireTraceResult;

// The per-page phases.
int32_t CollectScrewConnectionPoints(int32_t page, int32_t argument);
int32_t CollectBusWires(int32_t page, int32_t argument);
// Mode 0 the forward pass (pages ascending), 2 the backward pass (pages descending).
int32_t AnalyzeBusWireReferences(int32_t mode, int32_t page);

// One logical terminal cell: a screw connection point is written with its connections.
void CollectScrewConnectionPoint(int32_t page, int32_t rowOffset, int32_t column, int32_t row);
// One connection into the first free entry: 1 refused (all four used, message 748).
int32_t StoreScrewConnection(raster::FitConnectRecord& record, int32_t kind, int32_t first, int32_t second,
                             const char* name, const char* point, int32_t fourth);

// A segment from its start cell up to its ending cell (exclusive): the terminals under
// it traced, each pair written; a segment without connections gets its one empty pair.
void CollectHorizontalBusWireSegment(int32_t page, int32_t placeIndex, int32_t rail, int32_t potential,
                                     int32_t endColumn, int32_t endRow, int32_t startColumn, int32_t startRow);
void CollectVerticalBusWireSegment(int32_t page, int32_t placeIndex, int32_t rail, int32_t potential,
                                   int32_t column, int32_t startRow, int32_t endColumn, int32_t endRow);
// One trace result of a terminal under the segment: a pair written when the kind
// records one; `firstPair` starts at -1 (255) and becomes 2 after the first pair.
void WriteBusWireTraceResult(int32_t kind, const WireTraceResult& trace, raster::BusWireRun& segment, int32_t* firstPair);

// The cell's reference word: page -1 clears it, else the target's page, column and row.
// A device or terminal cell keeps its word (message 610); 1 written.
int32_t SetBusWireCrossReference(int32_t column, int32_t row, int32_t targetPage, int32_t targetColumn,
                                 int32_t targetRow, int32_t currentPage);

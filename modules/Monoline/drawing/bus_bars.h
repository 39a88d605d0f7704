// The bus bars and lines of the single-line diagram: bus bar segments of a bus wire
// (command 13606), drawn horizontally or vertically between two points as polylines of
// graphic type 14001 + the bus wire; the re-assignment of a drawn segment to another bus
// wire (10108); and the connecting lines (13605), polylines of up to 254 points. The
// attributes of each come from the settings record, which keeps what the user changed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stores/field_records.h"
#include "singleline/single_line_command_ids.h"

constexpr int32_t kBusBarCommand = IDM_SINGLELINE_BUS_WIRE_LINE,
                  kBusWireReassignCommand = IDM_SINGLELINE_BUS_WIRE_CHANGE,
                  kConnectingLineCommand = IDM_SINGLELINE_CONNECTING_LINE;
// Where the settings record keeps the line attributes (12 bytes each).
constexpr size_t kConnectingLineSet = 3564;
constexpr size_t kBusBarSet = 3576;
// A connecting line is written when it reaches this many points; the next one goes on
// from its last point.
constexpr int32_t kConnectingLineMost = 254;

// The second point of a bus bar segment: in line with the first, horizontally or
// vertically, whichever way it lies farther.
void BusBarPointAligned(const double* first, double* point);

void BusBarSegmentCommand();
int32_t BusBarSegmentStep();
void BusWireReassignCommand();
int32_t BusWireReassignStep();
void ConnectingLineCommand();

// A polyline command of the module: its button, the settings record's attribute set of
// its lines, whether the point input menu's close answers close the polyline, and what
// follows a finished polyline (non-zero when it took the command on; null or 0: the
// next polyline).
struct SingleLinePolylineRules {
  int32_t command;
  size_t attributeSet;
  bool closes;
  int (*finished)();
  int32_t elementKind;   // SingleLineElementKind of its lines, for their layer
};
void SingleLinePolylineStart(const SingleLinePolylineRules& rules);
int32_t SingleLinePolylineStep();

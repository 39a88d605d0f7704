// The bus bars and lines of the single-line diagram: bus bar segments of a bus wire
// (command 13606), drawn horizontally or vertically between two points as polylines of
// graphic type 14001 + the bus wire; the re-assignment of a drawn segment to another bus
// wire (10108); and the connecting lines (13605), polylines of up to 254 points. The
// attributes of each come from the settings record, which keeps what the user changed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stores/field_records.h"

constexpr int32_t kBusBarCommand = 13606, kBusWireReassignCommand = 10108, kConnectingLineCommand = 13605;
// Where the settings record keeps the line attributes (12 bytes each).
constexpr size_t kConnectingLineSet = 3564;
constexpr size_t kBusBarSet = 3576;
// A connecting line is written when it reaches this many points; the next one goes on
// from its last point.
constexpr int32_t kConnectingLineMost = 254;

// The voltage-level index of a bus wire's name in a utility mode: mode 1 1-7 by the
// first voltage the name contains ("220kV" ... "0,4kV"), mode 2 8-19 by the voltage
// letter of the first figure it contains; in neither mode with the IEC 61850 option on
// 8 + the IEC voltage level its voltage falls in; `fallback` when nothing matches or
// otherwise.
int32_t BusWireVoltageIndexOf(const char* name, int32_t utilityMode, int32_t iecOption, int32_t fallback);
// The same of a bus wire of the current field, in the current mode and option.
int32_t BusWireVoltageIndex(int32_t busWire, int32_t fallback);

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

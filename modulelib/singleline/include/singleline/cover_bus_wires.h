// The bus-wire lines of the cover page: the bus-wire line command (13606), one horizontal
// or vertical segment of the chosen bus wire after the other, the bus wire chosen again
// for every line; the bus-wire change (10108) of a drawn line; and the rewrite of a line
// as a line of another bus wire that both and the element palette use. A line of bus
// wire i carries graphic type 14001 + i; the line attribute last used is remembered in
// the project settings.
#pragma once

#include <cstdint>
#include <vector>

#include "grafik_record.h"
#include "singleline/single_line_command_ids.h"

namespace singleline {

constexpr int32_t kBusWireLineCommand = IDM_SINGLELINE_BUS_WIRE_LINE;
constexpr int32_t kBusWireChangeCommand = IDM_SINGLELINE_BUS_WIRE_CHANGE;
constexpr int32_t kCoverBusWireFirstType = 14001, kCoverBusWireLastType = 14255;

// The points given of the segment being drawn (x, y pairs; at most the first).
std::vector<double>& BusWireLinePoints();

void BusWireLineCommand();
int32_t BusWireLineStep();
// A segment from `start` towards `to` is horizontal when its run in x is the longer, else
// vertical (equal runs give a vertical segment); its end point by that rule.
bool BusWireSegmentHorizontal(const double* start, const double* to);
void BusWireSegmentEnd(const double* start, const double* to, double* end);
void BusWireLineRubber(int32_t flags);

void BusWireChangeCommand();
int32_t BusWireChangeStep();

// The line at the address written again, as one undo step, as a line of bus wire `busWire`
// on its old layer, with `line` (null: its own line attribute), and drawn: the new line's
// address.
int32_t BusWireLineRewrite(int32_t address, int32_t busWire, const LineAttrib* line);

}  // namespace singleline

// The evaluation of one single-line page: its records sorted by layer and graphic type
// into the topology lists (connection dots, busbars, connecting wires, devices and the
// symbols placed without a device), each checked against the project's data with what
// is wrong written into the check log, and then the steps that make the connection
// dots, nodes and device connections of the page.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace stationbus {

// Every record of the current drawing in order, groups stepped over whole after their
// start was handed on (the walk goes on from the group's start wherever `each` left the
// record position). Ends when `each` answers false.
void PageRecordsWalk(const std::function<bool(uint8_t type, int32_t address)>& each);

// The work area's polyline as x, y pairs.
std::vector<double> WorkPolylinePoints();

// One mark a device number (index number - 1): a device met on a page gets 2.
constexpr int32_t kEvaluationDeviceMarks = 4090;

// The current page (the page number of the field's state). Ends early when the user
// stops the run.
void ListSingleLineElements(uint8_t* marks);
// The walk over the current drawing's records as page `page`: the busbars, wires and
// connection dots into the page's lists, the devices checked and marked, the symbols
// without a device checked. The lists are not emptied first.
void SingleLinePageWalk(int page, uint8_t* marks);
// The symbol lines of the page's devices into the device line list.
void CollectDeviceSymbolLines();
// A connection dot where a wire first touches each busbar, unless one lies there.
void AddRailWireTouchDots(int page);
// The wire dots of a wire segment that a busbar dot lies on go.
void RemoveRedundantWireDots();
// A busbar node for every busbar dot and a wire node for every wire dot.
void NodesFromConnectDots(int page);

// The voltage level (0..11) whose voltage the text names, -1 none.
int VoltageLevelOfText(const char* text);

}  // namespace stationbus

// Which node every terminal of a device on a single-line page connects to. The symbol
// lines of the page's devices are met with the busbars, the wires and the lines of the
// other devices; each contact is a crossing, and the crossings are resolved into
// terminals on nodes, nodes being made where a connection has none. Last, the nodes
// along one wire become one.
#pragma once

#include <cstdint>

#include "stationbus/topology_lists.h"

namespace stationbus {

// The crossings of the page's device lines, resolved into terminals.
void EvaluatePlanPageGraphics(int page);
// The four passes: crossings with busbars and wires, device crossings on a line that
// meets a busbar or wire, crossings with a device whose own crossing is resolved, and
// line ends that touch.
void ConnectDeviceTerminals(int page);
// The element's unresolved crossings with `other` at the crossing point take the node,
// and the node becomes a terminal unless one lies there: 1, or 0 when the four
// terminals are in use.
int DeviceTerminalSet(SsdElement& element, modulekit::GeoPoint node, int page, modulekit::GeoPoint crossing, int16_t other);
// The node reached at `reached` on a line of the device runs on to the devices whose
// lines meet that line in their middle.
void PropagateDeviceConnection(int page, int16_t device, modulekit::GeoPoint node, modulekit::GeoPoint reached);

// Nodes lying along a wire go, their terminals moved onto the wire's representative.
void MergeWireNodes(int page);
// The node that stands for the wire (index into the wire list): 1 and the point, or 0.
int WireRepresentativeNode(int wire, int page, modulekit::GeoPoint* out);
// A node at the wire's first (0) or last (1) dot that lies on another wire too.
int WireEndNode(int wire, int end, int page, modulekit::GeoPoint* out);
// The first node of the page on a segment of the wire.
int NodeOnWire(int wire, int page, modulekit::GeoPoint* out);
// A node on another wire that an end of the wire lies on.
int NodeOnTouchingWire(int wire, int page, modulekit::GeoPoint* out);
// Whether the point lies on a segment of a wire other than this one.
int PointOnOtherWire(int wire, modulekit::GeoPoint point);

}  // namespace stationbus

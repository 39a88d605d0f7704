// A connection's descriptor read from where a connection is stored: an apparatus points
// entry (its two slots column-wise) or a terminal slot (row-wise), for the place data and
// the drawing's connection texts alike.
#include <cstring>

#include "plan_nature_fitting.h"
#include "pointfiles/point_records.h"

using namespace modulelib;

namespace fittingplans {

// The descriptor of slot `side` of an apparatus points entry (the two slots are stored
// column-wise).
ConnectionDescriptor AparatPointDescriptor(const AparatPointEntry& e, int side) {
  ConnectionDescriptor d;
  d.kind = static_cast<uint8_t>(e.connection[side]);
  d.fourth = e.value2[side];
  d.field = e.value4[side];
  d.wireType = e.value6[side];
  d.first = e.value8[side];
  d.second = e.value12[side];
  d.third = e.value16[side];
  const uint8_t* base = reinterpret_cast<const uint8_t*>(&e);
  std::memcpy(d.name, base + 20 + 17 * side, 16);
  std::memcpy(d.point, base + 54 + 9 * side, 8);
  return d;
}

// The descriptor of a terminal slot (a trace result stored row-wise).
ConnectionDescriptor SlotDescriptor(const ConnectionReferenceGroup& slot) {
  ConnectionDescriptor d;
  d.kind = slot.head[0];
  d.fourth = slot.head[1];
  d.field = slot.head[2];
  d.wireType = slot.head[3];
  d.first = slot.values[0];
  d.second = slot.values[1];
  d.third = slot.values[2];
  const uint8_t* base = reinterpret_cast<const uint8_t*>(&slot);
  std::memcpy(d.name, base + 10, 16);
  std::memcpy(d.point, base + 27, 8);
  return d;
}

}  // namespace fittingplans

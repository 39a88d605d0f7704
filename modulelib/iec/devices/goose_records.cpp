// The module's one GOOSE work state.
#include "iec/goose_records.h"

#include <cstring>

namespace modulelib {

namespace {

// A part is the row's leading bytes: the row must begin with the same fields.
template <class Part, class Row>
Part LeadingBytes(const Row& row) {
  static_assert(sizeof(Row) >= sizeof(Part));
  Part part;
  std::memcpy(&part, &row, sizeof part);
  return part;
}

}  // namespace

static_assert(offsetof(PhysicalDeviceRow, name) == 12 && offsetof(PhysicalDeviceRow, scdName) == 12 + 69 &&
              offsetof(PhysicalDeviceRow, description) == 12 + 138);
static_assert(offsetof(LogicalDeviceRow, deviceId) == offsetof(LogicalDevicePart, physicalDeviceId));
static_assert(offsetof(LogicalNodeRow, logicalDeviceId) == offsetof(LogicalNodePart, logicalDeviceId));
static_assert(offsetof(GooseControlBlockRow, dataSetId) == offsetof(ControlBlockPart, dataSetId));
static_assert(offsetof(DataSetRow, logicalNodeId) == offsetof(DataSetPart, logicalNodeId));

DeviceTexts GooseDeviceTextsOf(const PhysicalDeviceRow& row) {
  DeviceTexts t{};
  std::memcpy(t.designation, row.name, sizeof t.designation);
  std::memcpy(t.name, row.scdName, sizeof t.name);
  std::memcpy(t.description, row.description, sizeof t.description - 1);
  t.designation[sizeof t.designation - 1] = t.name[sizeof t.name - 1] = 0;
  return t;
}
LogicalDevicePart GooseLogicalDevicePartOf(const LogicalDeviceRow& row) {
  return LeadingBytes<LogicalDevicePart>(row);
}
LogicalNodePart GooseLogicalNodePartOf(const LogicalNodeRow& row) { return LeadingBytes<LogicalNodePart>(row); }
ControlBlockPart GooseControlBlockPartOf(const GooseControlBlockRow& row) {
  return LeadingBytes<ControlBlockPart>(row);
}
DataSetPart GooseDataSetPartOf(const DataSetRow& row) { return LeadingBytes<DataSetPart>(row); }

GooseGraphicsState& GooseGraphics() {
  static GooseGraphicsState state;
  return state;
}

double& GooseInputRowDistance() {
  static double distance = 160;
  return distance;
}

}  // namespace modulelib

// The module-wide lists, sides and state of the type change.
#include "typechange/type_change_model.h"

#include <cstring>
#include <memory>

namespace circuit {

namespace {

struct TypeChangeData {
  std::vector<DeviceChangeEntry> devices;
  std::vector<DeviceWorkCopy> changed;
  std::vector<CableChangeEntry> cables;
  std::vector<PlanMarkEntry> planMarks;
  DeviceTypeChangeSide deviceFrom{};
  DeviceTypeChangeSide deviceTo{};
  CableTypeChangeSide cableFrom{};
  CableTypeChangeSide cableTo{};
  TypeChangeState state;
};

TypeChangeData& Data() {
  // The device sides hold every symbol's frame: kept on the heap.
  static const std::unique_ptr<TypeChangeData> data = std::make_unique<TypeChangeData>();
  return *data;
}

}  // namespace

std::vector<DeviceChangeEntry>& DeviceChangeList() { return Data().devices; }
std::vector<DeviceWorkCopy>& ChangedDeviceList() { return Data().changed; }
std::vector<CableChangeEntry>& CableChangeList() { return Data().cables; }
std::vector<PlanMarkEntry>& PlanMarkList() { return Data().planMarks; }
DeviceTypeChangeSide& DeviceChangeFrom() { return Data().deviceFrom; }
DeviceTypeChangeSide& DeviceChangeTo() { return Data().deviceTo; }
CableTypeChangeSide& CableChangeFrom() { return Data().cableFrom; }
CableTypeChangeSide& CableChangeTo() { return Data().cableTo; }
TypeChangeState& TypeChangeStateOf() { return Data().state; }

void TypeChangeReset() {
  TypeChangeData& d = Data();
  d.devices.clear();
  d.changed.clear();
  d.cables.clear();
  std::memset(&d.deviceFrom, 0, sizeof d.deviceFrom);
  std::memset(&d.deviceTo, 0, sizeof d.deviceTo);
  std::memset(&d.cableFrom, 0, sizeof d.cableFrom);
  std::memset(&d.cableTo, 0, sizeof d.cableTo);
  const TypeChangeState kept = d.state;
  d.state = TypeChangeState{};
  // The options are the user's settings, not the change's.
  d.state.projectSelect = kept.projectSelect;
  d.state.symbolSequence = kept.symbolSequence;
  d.state.partNumber = kept.partNumber;
}

}  // namespace circuit

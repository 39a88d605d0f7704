// Loading one physical device into the device tables.
#include "iedlib/device_load_one.h"

#include <vector>

#include "iec/device_tables.h"
#include "iec/library_objects.h"

using namespace modulelib;

namespace {

// The maintenance box loads while no job runs: nothing stops it, and its error
// captions carry their own step tags.
constexpr IecDeviceLoadStyle kOneDevice{"A", false};

}  // namespace

bool IecDeviceLoadOne(HWND owner, int32_t devicePosition) {
  IecDeviceTables& t = IecTables();
  std::vector<LogicalDevice>& edited = LogicalDeviceWorkingSet();
  if (devicePosition < 0 || static_cast<size_t>(devicePosition) >= t.devices.size()) return true;
  std::vector<LogicalDevice> logicalDevices;
  const bool failed = IecLogicalDevicesQuery(owner, t.devices[static_cast<size_t>(devicePosition)].id,
                                             logicalDevices, kOneDevice);
  edited = logicalDevices;
  if (failed) return true;
  return IecLogicalDevicesAppend(owner, static_cast<size_t>(devicePosition), edited, kOneDevice);
}

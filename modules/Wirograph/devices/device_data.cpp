// The device data dialog of a placed symbol. Until the dialog is built the request is
// refused with the module's message, and the placement ends as after a dialog that
// stored nothing.
#include "devices/device_data.h"

#include "frame/circuit_module.h"
#include "frame/module_entry.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotAvailable = 905;

}  // namespace

int32_t DeviceDataBox(int32_t column, int32_t row, DeviceDataResult* out) {
  (void)column;
  (void)row;
  if (out) *out = DeviceDataResult{};
  VolmarkBoxQuestion(CircuitMainWindow(), ModuleResourceInstance(), kNotAvailable, "", MB_ICONINFORMATION, MB_OK);
  return 0;
}

// The field switch of the circuit diagram module. Until the switch is built (with the
// module's field close and the log viewer hooks) a request for another field is refused
// with the module's message and the current field stays open.
#include "frame/field_switch.h"

#include "frame/circuit_module.h"
#include "frame/module_entry.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotAvailable = 906;

}  // namespace

int32_t CircuitFieldSwitch(int32_t field) {
  (void)field;
  VolmarkBoxQuestion(CircuitMainWindow(), ModuleResourceInstance(), kNotAvailable, "", MB_ICONINFORMATION, 0);
  return 1;
}

// The switch of the circuit diagram module to another field of the open project.
#pragma once

#include <cstdint>

namespace raster {

// Makes field `field` (1-254) current and shows its page `page` (0: the page the field
// keeps for its circuit pages): the current page and field state stored, the field data
// unit of the new field opened with the module's field records (places, circuit wires,
// terminal types, numbers). When the field does not open, the previous field is opened
// again and stays current. 0 switched (or already current), 1 refused.
int32_t SwitchCurrentField(int32_t field, int32_t page);
// The switch asked for by a request of another program: the view shows the new page.
int32_t CircuitFieldSwitch(int32_t field);
// Makes the module's switch the one the log viewer's jumps use while the module runs,
// or puts the library's back.
void CircuitFieldSwitchInstall(bool install);

}  // namespace raster

// The project database rows of a device that the library steps keep in step with its
// apparatus record: the edited device's logical devices read back, the PHDEVICE row
// updated, and the steps of the logical-node storage this build does not have.
#pragma once

#include <cstdint>

#include "win32.h"

// Empties the edited device's list of logical devices; with an apparatus number above
// 0 fills it with the logical devices of the field's physical device of that number,
// ordered by NAME. A query error is shown ("Set Logical Devices [001]" for the physical
// device, "[002]" for its logical devices) with OK and Cancel: 1 when the user chose
// Cancel, else 0.
int32_t LogicalDevicesOfDeviceLoad(HWND owner, int32_t field, int32_t apparatus);
// Loads the PHDEVICE row of field and apparatus and inserts it when there is none;
// otherwise sets NAME (the full designation), DESCRIPTION (the designation), the place,
// the rail and COMPOUND (the flag byte of the current apparatus record) and updates the
// row when one of them differs. Errors are shown as "Apparat SQL Update [001]"; 1 then,
// else 0.
int32_t PhysicalDeviceUpdate(HWND owner, int32_t field, int32_t apparatus, const char* fullDesignation,
                             int32_t place, int32_t rail, const char* designation);

// Without the logical-node storage of the device functions: the element slots of the
// apparatus record stay as the field database holds them, none is written to the
// project database, and the device's logical nodes are not saved (0, so the caller
// leaves the data set links and the functions alone); each step is noted in the system
// log.
void CompoundPositionsLoadStandIn(int32_t field, int32_t apparatus);
void CompoundPositionsSaveStandIn(int32_t field, int32_t apparatus);
int32_t DeviceLogicalNodesSaveStandIn(HWND owner, int32_t field, int32_t apparatus);

// The IEC 61850 objects of a device collected into the library tables before it is
// saved as an IED library: from the project database, from the apparatus template
// tables of a device made from an opened library, or from the logical devices of the
// device being edited. The logical nodes of the device functions come from the working
// list of the device being edited.
#pragma once

#include <cstdint>

#include "win32.h"

// Empties the library tables and the IED name, then collects. `fromTemplate` 0: the
// physical device of field and apparatus number in the project database (nothing when
// either is below 1); otherwise the template tables when a library was opened, else the
// edited device's logical devices. True when the user chose Cancel in an error box
// ("Library Save [001]" to "[009]"); the rows collected so far stay.
bool IedLibraryCollect(HWND owner, int32_t field, int32_t apparatus, int32_t fromTemplate);
// Appends the control blocks (with their data set's members), data sets (with their
// members), data and data attributes of the stored logical node `logicalNodeId`. 1 when
// the user chose Cancel in an error box, else 0.
int32_t IedLibraryCollectLogicalNode(HWND owner, int32_t logicalNodeId);
// Appends the control blocks, data sets, data and data attributes of the template's
// logical node row at 0-based position `templateNode`, as they are.
void IedLibraryCopyTemplateNode(int32_t templateNode);

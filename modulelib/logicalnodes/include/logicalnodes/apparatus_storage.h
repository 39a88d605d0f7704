// An IEC 61850 apparatus in the project database: its physical device (PHDEVICE), the
// default logical device "LD0" with its LLN0 and LPHD nodes, the logical nodes made to
// match the device functions of the current apparatus, and the list of its logical
// devices the apparatus dialogs edit. The callers run these inside their own BEGIN and
// COMMIT; none of them starts, commits or rolls back a transaction. Database errors are
// shown to the user at once in boxes owned by `owner`, captioned as each operation says.
#pragma once

#include <cstdint>

#include "win32.h"

namespace logicalnodes {

// Which module's build the storage is: the cover page's (the default), or the station
// bus's, which has no IED-library steps and whose own compound is 16 in place of 32
// (made for a missing physical device, kept by an update). Each module that links the
// library sets its own at start.
enum class ApparatusStorageBuild { kCoverPage, kStationBus };
void ApparatusStorageBuildSet(ApparatusStorageBuild build);

// Inserts the physical device of the apparatus; with a compound bit of 0x30, functions
// with logical nodes and no IED library supplying the logical devices, also "LD0" with
// LLN0 and LPHD. Errors: "Apparat SQL Cerate [001]" (the device), "[002]" (LD0).
void CreateApparatusEntities(HWND owner, int32_t field, int32_t apparatus, const char* name,
                             int32_t fittingPlaceId, int32_t fittingPanelId, const char* description,
                             int32_t compound);
// Updates the physical device of the apparatus, or creates it (compound 32, 16 in the
// station-bus build) when there is none. With functions that have logical nodes it first stores the edited logical
// devices and ties the loaded IED library to the stored objects; without them it writes
// nothing. Error: "Apparat SQL Update [001]".
void UpdateApparatusEntity(HWND owner, int32_t field, int32_t apparatus, const char* name,
                           int32_t fittingPlaceId, int32_t fittingPanelId, const char* description);
// Deletes the logical nodes of the apparatus and its physical device (its logical
// devices stay). Errors: "Physical Apparat SQL Delete [001]" to "[004]".
void DeleteApparatusEntities(HWND owner, int32_t field, int32_t apparatus);
// Makes the logical nodes of the physical device match the device-function table: names
// the new ones (class, "_" and the first free number), inserts, changes and deletes
// rows, and writes names, LDIDs and LNIDs back into the table. 1 when done, 0 when it
// stopped at a reported error or found no physical device.
int32_t SaveApparatusLogicalNodes(HWND owner, int32_t field, int32_t apparatus);
// Fills the apparatus's list of logical devices (`LogicalDeviceWorkingSet`): 1 only when
// the user chose Cancel at an error ("Set Logical Devices [001]", "[002]"), else 0.
int32_t SetLogicalDevices(HWND owner, int32_t field, int32_t apparatus);
void ClearLogicalDeviceList();
// Whether one of the current apparatus's functions (the count of its record) has a
// logical-node class.
bool HasLogicalNodeFunctions();

}  // namespace logicalnodes

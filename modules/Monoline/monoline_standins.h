// What the single-line module calls of work that is not built yet: the utility data
// mode of the single-line checks and utility exchange with its voltage table, device
// data and the utility dialogs. Each tells the user, or gives the answer the callers
// take for "none" (cmake/standin_register.txt names what each waits for).
#pragma once

#include <cstdint>

#include "win32.h"

// The utility data mode, worked out at the module start: without the utility exchange
// no mode is established. A project that the project manager identified as a BELIX or
// PELO/SORAN project is told so (the module's message 902); it is edited as an
// ordinary project.
void UtilityDataModeIniStandIn(int32_t skipIdentification);
// The utility single-line mode of the project: 0 none, 1 BELIX, 2 PELO/QXV. The mode is
// never established here (see UtilityDataModeIniStandIn), so every project is handled
// without utility data.
int32_t UtilityDataModeStandIn();
// The index of a device's voltage in the utility's voltage table: 0, the answer for
// "none", since there is no table without the utility exchange.
int32_t VoltageIndexOfDeviceStandIn(int32_t voltage);
// The current text of a device's voltage in the utility's voltage table: "", none, since
// there is no table without the utility exchange.
const char* VoltageCurrentTextStandIn(int32_t voltage);
// Whether the PELO single-line settings ask for "<< Üres >>" in place of the designation
// below a placed symbol: no, since those settings come with the PELO base dialog.
bool PeloEmptyDesignationStandIn();

// A utility dialog that this build of the module does not have: the module's message
// 901, and the command ends.
void UtilityDialogStandIn(int32_t command);

// The utility exchange's data of a device, asked only in a utility mode (which is never
// established here): the operating data of its phases (all cleared; -1, not read), the
// names of the PELO operating and extended nominal data rows (none) and the extended
// nominal values of a catalogue entry (cleared, 0 rows).
struct OperatingDataBlocks;
int32_t DeviceOperatingDataReadStandIn(int32_t device, OperatingDataBlocks* blocks);
const char* PeloOperatingDataNameStandIn(int32_t row);
const char* PeloExtendedDataNameStandIn(int32_t kind, int32_t row);
int32_t ExtendedNominalValuesReadStandIn(int32_t nominal, char (*values)[72], int32_t rows);

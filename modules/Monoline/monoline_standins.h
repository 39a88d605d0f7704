// What the single-line module calls of work that is not built yet: the utility data
// mode of the single-line checks and utility exchange with its voltage table, device
// data and field lookup, the single-line elements shared with the cover pages and the
// utility dialogs. Each says so, or answers as the system does without it.
#pragma once

#include <cstdint>

#include "win32.h"

// The utility single-line mode of the project: 0 none, 1 BELIX, 2 PELO/QXV; 0 whenever
// the current field is not the project level. Without the utility exchange every
// project is handled without utility data.
int32_t UtilityDataMode();
// The index of a device's voltage in the utility's voltage table: 0, no table without
// the utility exchange.
int32_t VoltageIndexOfDevice(int32_t voltage);

// A command of a feature that this build of the module does not have: the module's
// message 901, and the command ends.
void SingleLineElementCommandStandIn(int32_t command);
void UtilityDialogStandIn(int32_t command);

// The utility exchange's data of a device, none without it: the operating data of its
// phases (all cleared, 0 rows), the names of the PELO operating and extended nominal
// data rows (empty) and the extended nominal values of a catalogue entry (0 rows).
struct OperatingDataBlocks;
int32_t DeviceOperatingDataRead(int32_t device, OperatingDataBlocks* blocks);
const char* PeloOperatingDataName(int32_t row);
const char* PeloExtendedDataName(int32_t kind, int32_t row);
int32_t ExtendedNominalValuesRead(int32_t nominal, char (*values)[72], int32_t rows);
// The fields of the page at a placed symbol's voltage sides: -1 (the colours left -1)
// while the page's fields cannot be located, 1 found, 0 none there.
int32_t SymbolFieldLocate(const double* point, double angle, int32_t colours[3]);

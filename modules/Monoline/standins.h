// What the single-line module calls of work that is not built yet: the utility data
// mode of the single-line checks and utility exchange, the single-line elements shared
// with the cover pages, the utility and IEC 61850 dialogs and the bus wire list. Each
// says so, or answers as the system does without it.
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
void PlanSignListModifyBoxStandIn();

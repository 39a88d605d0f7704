// The fitting module's data: the current place, the field's place, bus-wire,
// terminal-type and wire-type records, the circuit and logical symbol databases, the
// work buffers and the page store of the fitting plans.
#pragma once

#include <cstdint>

// 0 ready, 1 the module cannot start (messages 64 and 70 shown).
int LoadFittingModuleData();
// Points the page store at the fitting pages of the current place.
void FittingPageStoreSelect();
// The five buffers of the current device and the field's tables.
int FittingWorkBuffersTake();
void FittingWorkBuffersFree();

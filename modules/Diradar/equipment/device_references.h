// The end of the device reference analysis: the name checks of the field's devices and
// the close of the apparatus points unit; and the duplicate terminal label check of a
// device that it runs.
#pragma once

#include <cstdint>

// Reads the field's sign codes, checks every device's names (`CheckDeviceNameLengths`)
// and closes the apparatus points unit that the reset opened.
int32_t FinishDeviceReferences(int32_t page, int32_t argument);
void CheckDeviceNameLengths();

// The current apparatus record: 1 (mode 1) when two of its terminals carry the same
// label and the pair counts; mode 0 passes a line for every such pair, found from both
// ends, to `report` (code 0) and answers 0. `apparatus` names the device's element in
// the apparatus points unit, whose use bytes decide whether an unused pair counts.
int32_t DeviceTerminalLabelDuplicates(int32_t mode, void (*report)(int32_t, const char*), int32_t apparatus);

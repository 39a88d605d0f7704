// The function wires' user settings, section "PlanwiseSystem" of "User.ini": the wire
// layer remembered by name for the field's first page and for the others, and the last
// state of the wire dialog's two check boxes (colour and name follow the wire). Each
// module that compiles the library in reads them once per run at its start and writes
// back at its end what changed.
#pragma once

#include <cstdint>

namespace logicalnodes {

struct FunctionWireSettings {
  char CoverLayerFirst[32] = {};
  char CoverLayerNext[32] = {};
  int32_t ConnectColor = 1;    // 0..1
  int32_t NewConenctName = 1;  // 0..1
};

// The module's current settings.
FunctionWireSettings& FunctionWireSettingsCurrent();
// Read from the user settings once per module run; a second read in the run does nothing.
void FunctionWireSettingsRead();
// The values that differ from what was read written back; nothing before a read.
void FunctionWireSettingsWrite();
// The module start (0: read) and release (1: write) of the settings above.
void PlanwiseSystemSettingsExchange(int write);

}  // namespace logicalnodes

// What the command layer asks of the shell above it: each slot is installed by the
// shell when the library loads, so the commands never call up. The comment of a slot
// names the function installed in it.
#pragma once

#include <cstdint>

#include "../base/hook.h"

namespace drawcmd {

struct CommandUpperHooks {
  // A selection command on a dimension block goes to the dimensioning module.
  drawdb::Hook<int32_t(int32_t)> dimensionCommand;  // DimensModulCommand
};

CommandUpperHooks& UpperHooks();

}  // namespace drawcmd

// What every layer of the circuit diagram module reads of its run: the help file found
// at the start and whether the module runs.
#pragma once

#include <cstdint>

namespace raster {

struct CircuitRunState {
  char helpFile[260] = "";
  int32_t started = 0;  // from the toolbar exchange until the end
};
CircuitRunState& CircuitRun();

// The module's help file at its contents, or at a dialog's topic.
void CircuitHelpShow();
void CircuitHelpTopicShow(int32_t topic);

}  // namespace raster

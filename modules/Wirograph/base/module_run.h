// What every layer of the circuit diagram module reads of its run: the help file found
// at the start, whether the module runs, and the module toolbar's buttons that follow
// the open field and the project's potential numbering.
#pragma once

#include <cstdint>

struct CircuitRunState {
  char helpFile[260] = "";
  int32_t started = 0;  // from the toolbar exchange until the end
};
CircuitRunState& CircuitRun();

// The module's help file at its contents.
void CircuitHelpShow();

// 1 while the project numbers potentials.
int32_t PotentialsOn();
// Greys the buttons that need an open field or potential numbering, as the field and the
// project settings are now.
void UpdateModuleToolbar();

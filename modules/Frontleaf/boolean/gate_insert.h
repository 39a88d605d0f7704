// The insertion command of new Boolean elements: the current element prepared for the
// kind of the gate dialog's button, placed at a point after its input (and, for a box
// with named pins, output) count was dragged, then the same kind again until cancelled.
// Input and output elements may stand on fixed columns and are then wired to the pin
// nearest to the click.
#pragma once

#include <cstdint>

#include "command_sequencer.h"

// The gate dialog's button shown pressed and the kind whose insertion runs (0 none).
struct GateInsertState {
  int32_t pressedButton = 0;
  int32_t runningKind = 0;
  double first[2] = {0, 0};
  double farEnd[2] = {0, 0};
  bool pinFound = false;
  bool markersShown = false;
  uint8_t savedPointMode = 0;
};
GateInsertState& GateInsert();

void GateInsertPrepare(int32_t kindId, int32_t isNew, int32_t promptId, CommandStepProc step,
                       RubberBandProc rubber);
int32_t GateInsertStep();
int32_t GateInputsStep();
int32_t GateOutputsStep();
void GateInsertRubber(int32_t flags);
void GateInputsRubber(int32_t flags);
void GateOutputsRubber(int32_t flags);
void GateInsertEndHook();
// The count a drag from the first point to y gives: inputs 2..16, outputs 1..16.
int32_t GateCountFromDrag(double firstY, double y, double grid, bool inputs);

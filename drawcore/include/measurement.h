// Distance and angle measurement: the commands that measure between two clicked
// points, the naming dialog that stores a result in one of eight slots per kind, and
// the list from which dialogs take a stored value.
#pragma once

#include <cstdint>

#include "command_sequencer.h"
#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// Commands 510 (distance) and 511 (angle): measure until Escape.
TARVO_EXPORT void MeasureCommand(int32_t commandId);
// A module's distance measurement that goes on with its own step; the toolbar button
// stays pressed beside 510 while it runs.
TARVO_EXPORT void DistanceMeasurement(CommandStepProc returnStep, int32_t toolbarId);
// Steps: with a given point, evaluate the measurement and run the next step.
TARVO_EXPORT int32_t DistanceCountBox(void);
TARVO_EXPORT int32_t AngleCountBox(void);
// The list of stored values (kind 1 distances, 0 angles) beside a dialog's control:
// 1 OK with the chosen value in *value, 0 cancel.
TARVO_EXPORT int32_t MeresBufferLekerdezes(HWND dialog, int32_t kind, double* value, int32_t controlId);
// The control beside which the next list opens.
TARVO_EXPORT HWND SetButtonToMove(HWND dialog, int32_t controlId);
TARVO_EXPORT INT_PTR CALLBACK MeresElnevezes(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT INT_PTR CALLBACK MeresLekerdezes(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}

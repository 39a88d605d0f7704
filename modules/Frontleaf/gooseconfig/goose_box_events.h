// What the configuration tells the GOOSE box that hosts it: the switched-on message rows
// or the pending inputs changed (its GOOSE message data is rebuilt), the inputs changed
// (the same from the input lists) and the input rows changed (its input lists are
// refilled). The boxes install their reactions; a box that shows no message (the device
// tree box of the IEC menu) hears nothing.
#pragma once

#include "win32.h"

struct GooseBoxEvents {
  void (*messageRowsChanged)(HWND box) = nullptr;
  void (*inputsChanged)(HWND box) = nullptr;
  void (*inputRowsChanged)(HWND box) = nullptr;
};
void GooseBoxEventsInstall(const GooseBoxEvents& events);

void GooseMessageRowsChanged(HWND box);
void GooseInputsChanged(HWND box);
void GooseInputRowsChanged(HWND box);

// The plan graphic settings of the circuit diagram module (command 10123): the line, text
// and fill attributes with which the module draws its plan elements, edited in the
// settings record through the settings box "SetTervGrafBox".
#pragma once

#include "win32.h"

// The module's build of the box's procedure: the box stands centred on the host's frame.
INT_PTR CALLBACK PlanGraphicSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the box with the paste buffer current and the view at scale 1 without user
// transformations, so that its examples are drawn true to size; the view, the scale and
// the drawing buffer are the same afterwards.
void PlanGraphicSettingsCommand();

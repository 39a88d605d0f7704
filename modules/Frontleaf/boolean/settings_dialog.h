// The editor settings dialog "BooleanSetDialogBox": whether the gate dialog opens with
// the module and is docked, and the fixed columns of new input and output elements,
// shown on the drawing as guide lines while it is open.
#pragma once

#include <cstdint>

#include "boolean/editor_state.h"
#include "win32.h"

INT_PTR CALLBACK BooleanSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void BooleanSettingsControlsInit(HWND dialog, const BooleanSettings& copy);
void InputColumnControlsShow(HWND dialog, const BooleanSettings& copy);
void OutputColumnControlsShow(HWND dialog, const BooleanSettings& copy);
void BooleanSettingsOkEnable(HWND dialog, const BooleanSettings& copy);
// The guide lines of the switched-on columns over the drawing's window, on the screen.
void ColumnGuidesDraw(BooleanSettings settings);
void ColumnGuidesRedrawHook(int32_t flag);

// The fitting module's two dialogs of its generation: "VizazaveGeneralBox" (command
// 13401), from which the designer generates the current place's fitting plan or one of
// its parts and sets what the "all" generation does, and the settings hub
// "VizazaveBeallitBox" (command 13402), which opens the settings dialogs only.
#pragma once

#include <cstdint>

#include "win32.h"

void RunFittingGenerationDialog();
INT_PTR ShowFittingSettingsDialog(HWND owner);
INT_PTR CALLBACK FittingGenerationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FittingSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The controls of the generation dialog from the settings, and the caption and state of
// the cable end text switch 1109.
void FittingGenerationControlsShow(HWND dialog);
void CableEndTextSwitchShow(HWND dialog);

// The end-of-generation sound switch ("Sounds"/"Fitting" of the user settings).
int32_t& FittingSoundSwitch();

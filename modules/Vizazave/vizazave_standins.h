// The fitting module's commands whose dialogs later work builds: each tells the user so
// with the module's message 901 and returns.
#pragma once

#include "win32.h"

void FittingGenerationDialogStandIn(HWND owner);
void FittingSettingsDialogStandIn(HWND owner);
void TerminalStampSettingsDlgStandIn(HWND owner);
void TerminalEditorStartStandIn(HWND owner);
void WireStampTableDialogStandIn(HWND owner);
// The mounting place chosen from the place list: the place stays as it is.
void SelectPlaceFromListStandIn();

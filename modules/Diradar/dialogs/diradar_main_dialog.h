// The main analysis dialog "ApplDialogBox": the phases with their check boxes and run
// buttons, the run of all ticked phases, the log options, the analysis cable type and
// core, the field's cable identifier and the entries into the other dialogs.
#pragma once

#include "win32.h"

extern "C" TARVO_EXPORT INT_PTR CALLBACK AnalysisMainDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void ShowMainDialogOptions(HWND dialog);

// The cable analysis dialog "KabelDiradarBox": the analysis phases switched on and off,
// a run of every switched phase or of one phase alone under the progress dialog, the log
// options, the minimum number of channel pages and the end sound.
#pragma once

#include <cstdint>

#include "win32.h"

// The dialog's module words: the end sound switch with the value the settings file held,
// the dialog while it is open, and whether the switch was read since the module loaded.
struct AnalysisDialogState {
  int32_t soundsOn = 1;
  int32_t soundsStored = 1;
  int32_t soundsRead = 0;
  HWND dialog = nullptr;
  HWND settingsOwner = nullptr;  // the dialog the generation settings pages open over
};
AnalysisDialogState& AnalysisDialog();

void OpenCableAnalysisDialog(HWND owner);
INT_PTR CALLBACK CableAnalysisDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void InitCableAnalysisDialog(HWND dialog);
// One run: 511 the phases switched on, else the phases the mode word selects.
void StartPlanGeneration(int32_t mode);

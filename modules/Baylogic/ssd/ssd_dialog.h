// The SSD export dialog "IEC_61850_SSD_Dlg_Box" (command 14620) with its five pages: the
// SSD file and the run, the voltage levels, the integration tool, the settings of the
// single-line evaluation and their restore; the run itself on the page worker with its
// "SSD-Error" log.
#pragma once

#include <cstdint>

#include "win32.h"

void IecSsdCommand();
INT_PTR CALLBACK IecSsdBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The page of tab 0-4 inside the tab control; null for another index.
HWND SsdPageCreate(HWND tabControl, int32_t tab);
INT_PTR CALLBACK SsdCreatePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SsdAnalyzeSettingsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SsdSettingsRestorePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void UpdateSsdPathControls(HWND page);

// Opens the SSD file with the shell, or names it in message 304 when it is missing.
void OpenSsdFile(HWND window);
// The run under the progress dialog "SSD_CreateBox"; a second start beeps.
void RunSsdExport(HWND page);
DWORD WINAPI WriteSsdThread(LPVOID);

// The analyze page's values: a step of the radius (+1 or -1 hundredths) or of the
// tolerance (+1 or -1 thousandths) that would leave its range beeps and changes nothing;
// a typed value is brought into the range with a beep. The value in force.
double SmallRadiusStep(int direction);
double SmallRadiusTyped(double value);
double FltDeltaStep(int direction);
double FltDeltaTyped(double value);

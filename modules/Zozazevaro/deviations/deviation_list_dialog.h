// The deviation list's output dialog "ExternalListBox" (folder, name, format, text
// paging and error log of the list) and the run of the chosen writer under the progress
// dialog "ElteresListaBox".
#pragma once

#include <string>

#include "win32.h"

// The output path of the settings in use for the open project.
std::string DeviationListPath();
// The list run's worker: the error log, the chosen writer over the register's page
// table, and the closing lines.
DWORD WINAPI DeviationListThread(LPVOID);
// The start button: a beep while a run goes on.
void ShowDeviationListDialog(HWND owner);
// The settings dialog; 1 after OK.
int OpenDeviationListDialog(HWND owner);

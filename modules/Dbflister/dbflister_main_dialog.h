// The dBASE list module's dialog: which lists, their names, where they go, and the runs.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

constexpr char kDbflisterVersion[] = "V10.1.220410";

extern "C" TARVO_EXPORT INT_PTR CALLBACK ApplDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The module's start and end under the shared module frame.
int32_t DbflisterModuleStart();
void DbflisterModuleEnd();
void DbflisterDialogTemplateName(char* buffer);

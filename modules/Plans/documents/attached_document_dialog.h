// Command 13761, the attached documents of the current field.
#pragma once

#include "win32.h"

void AttachedDocumentsCommand(HWND owner);
INT_PTR CALLBACK AttachedDocumentDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog boxes and their items.
#pragma once

#include "win32_base.h"

TARVO_EXPORT int GetDlgCtrlID(HWND hWnd);
TARVO_EXPORT HWND GetDlgItem(HWND hDlg, int nIDDlgItem);

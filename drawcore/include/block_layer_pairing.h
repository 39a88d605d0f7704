// The block layer pairing dialog: run modally from the template "BlokkRetegParosit"
// before a block is placed with layer pairing on; IDOK keeps the pairing as edited,
// 0 (Cancel) gives it back as it was when the dialog opened.
#pragma once

#include "tarvo_export.h"
#include "win32.h"

extern "C" TARVO_EXPORT INT_PTR CALLBACK BlkRtgParositDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

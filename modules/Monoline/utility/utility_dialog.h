// The QXV-PELO utility main dialog (commands 13401 and 14608): five tab pages, the plan
// check, the HTML device list, the TERONIS refresh with their options, the voltage-level
// colours and the default settings; and the device list file's name and opening.
#pragma once

#include <cstdint>

#include "win32.h"

INT_PTR UtilityMainDialog(HWND parent);
// Page 0-4 made in the tab control's display area; another index makes nothing.
HWND UtilityPageCreate(HWND tabControl, int32_t index);
// Control 32101-32112 of the dialog painted as a rectangle of colour (control - 32101)
// of the table, without a border; other controls are left alone.
void ColourSwatchPaint(HWND dialog, int32_t control, const uint32_t* colours);
// The full name of the HTML device list file by the list folder mode.
void UtilityListFilePath(char* out, int32_t size);
// The device list opened with the shell, or the stop box when it does not exist yet.
void UtilityListFileOpen(HWND page);

// The frame of the dialog while it runs, else null.
HWND UtilityMainFrame();
// The page shown in the frame, else null.
HWND UtilityShownPage();
// The current page index (0-4), kept between runs of the dialog.
int32_t& UtilityCurrentPage();

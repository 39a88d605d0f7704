// The module's commands and services of later work: the commands tell that they are not
// in this build.
#pragma once

#include "win32.h"

// Command 13752, the graphic view of the drawn lists.
void GraphicViewDialogStandIn(HWND owner);
// Command 13010, the contents table over the list pages.
void ContentsTableStandIn(HWND owner);
// Command 13754, the text view of the text lists.
void TextViewDialogStandIn(HWND owner);

// The drawn lists (list kinds 2-7) of a list run: the error log tells that they are not
// in this build.
void DrawnListStepStandIn(int kind);
// The dBASE lists (list kinds 16-19, 21) of a list run: the same.
void DbfListStandIn(int kind);

// The settings dialogs of the lists (the text list lines and the drawn lists): message
// 9990.
void ListSettingsDialogStandIn(HWND owner, int list);

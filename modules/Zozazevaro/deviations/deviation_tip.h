// The deviation register's entry tip: resting the mouse on a row of the page list shows,
// in a bordered popup of its own class, whether the page has deviation entries and who
// made them, with the earliest and latest time of each.
#pragma once

#include <string>

#include "deviation_register.h"
#include "win32.h"

constexpr UINT_PTR kDeviationTipTimer = 32400;

// The first line of the tip for a page.
const char* DeviationTipMessage(bool deviation);
// A stored UTC time as the tip shows it, in local time; "-" for a time not set.
std::string DeviationTipTime(const FILETIME& time);

// On WM_SETCURSOR of the register window: a rest of the mouse over the list starts the
// tip's delay; over another control the tip goes.
void ArmDeviationEntryTip(HWND dialog, HWND list);
// On the delay's timer: the tip of the row under the cursor.
void ShowDeviationEntryTip(HWND dialog, HWND list);
void HideDeviationEntryTip(HWND dialog);
// The tip window shown, or null.
HWND DeviationEntryTipWindow();

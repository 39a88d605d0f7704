// The page connector opened on its page: the small action dialog beside it
// ("LapKapcsolatBox": pair, pair by picking, leave mark, clear the target, jump), the
// leave mark toward another field without a known partner ("LapMezoElhagyBox"), and the
// connector commands 10111, 27102 and 27103 that pick a connector for it.
#pragma once

#include <cstdint>

#include "raster/connections/page_connector.h"
#include "win32.h"

void PageConnectOpenStart();
void PageConnectActionStart(int command);
// The connector command (27102 or 27103) that the action pick last ran for.
int PageConnectActionCommand();
// 0 when a started follow-up step took over or the dialog was cancelled, 1 otherwise.
int PageConnectAction(int column, int row, int continuation, int highlight);
INT_PTR CALLBACK PageConnectActionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// 1 when the pick in another field was started, 0 otherwise.
int LeaveMarkSet(const char* first, const char* second);
INT_PTR CALLBACK LeaveMarkDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

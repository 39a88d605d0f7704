// Two small tools of the main dialog: the data of the project's or the field's
// Segbase file (path, times, size, lost space) with its compression, and the planning
// time list of the current field with its total.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "win32.h"

constexpr int kDatabaseOfProject = 1;
constexpr int kDatabaseOfField = 2;

void DatabaseDataDlgShow(HWND owner, int mode);
extern "C" TARVO_EXPORT INT_PTR CALLBACK RizezerDataDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void PlanningTimeDlgShow(HWND owner);

// The rows of a planning-time record (segment (0,10,1) of a field data file): one per
// work period (name, user, date, hours, minutes, seconds), and when more than one was
// counted a separator row and the total row. Nothing for an unknown version text.
using PlanningRow = std::array<std::string, 6>;
std::vector<PlanningRow> PlanningTimeRows(const uint8_t* record, int length);
// The share of lost space: "%4.2f (%%)" of lost x 100 / size, 0 when either is not positive.
std::string LostSpaceShare(int lost, int size);

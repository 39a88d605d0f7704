// The ready-terminal setting of the terminal phase: the rail and the position on it
// where finished terminals go, shown in the main dialog and changed in
// "VizazaveSorkapocsKeszBox".
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

constexpr int32_t kReadyTerminalEnd = 9999;
constexpr int32_t kReadyTerminalLast = 1022;

// The setting's text in the main dialog: "%-2i.%s" with the rail, "/" and the position.
std::string ReadyTerminalSummaryText(int32_t rail, int32_t position);
void ShowReadyTerminalSummary(HWND dialog);
// Runs the box on copies of the two values; OK with a change stores both.
void OpenReadyTerminalBox(HWND dialog);
INT_PTR CALLBACK ReadyTerminalDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The spin buttons' steps over the position: the beginning (0) and the end (9999) lie
// beyond 1 and 1022; false at a limit (the box beeps).
bool ReadyTerminalStepUp(int32_t& position);
bool ReadyTerminalStepDown(int32_t& position);

// The station-bus module's window procedure and its command table.
#pragma once

#include <cstdint>

#include "win32.h"

// How a command is started before its feature runs.
enum class StationBusStart : uint8_t {
  kNone,      // the feature alone
  kFull,      // selection window cleared, command noted, running command ended
  kPageTool,  // the page tools' start: the point input held around the feature
};
enum class StationBusAfter : uint8_t { kNothing, kEnableAll, kEnableExact };

struct StationBusCommand {
  int32_t first, last;
  StationBusStart start;
  bool clearWithId;   // the selection window is cleared with the command's id, else with 0
  bool press;         // the command's toolbar button is pressed before the feature
  StationBusAfter after;
  bool commandState;  // the host's command state bit is set before the feature
  void (*feature)(HWND window, int32_t id, LPARAM lParam);
};

// The entry of a command id, or null for one the module leaves to the previous procedure.
const StationBusCommand* StationBusCommandOf(int32_t id);
LRESULT StationBusWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The cover page module's window procedure and its command table: every command of the
// module with its condition (Planwise on, the project's version), its start and its
// feature.
#pragma once

#include <cstdint>

#include "marked_plans.h"
#include "moduleframe/module_commands.h"
#include "win32.h"

// What a command needs before it may run: without it the frame beeps and the command
// counts as handled.
struct CoverCommandCondition {
  bool planwise = false;  // the Planwise system on
  bool version = false;   // project data of version 25 or later
};
CoverCommandCondition CoverCommandConditionOf(int32_t id);
// True when the command may run in the current state.
bool CoverCommandAllowed(int32_t id, bool planwiseOn, int32_t projectVersion);
// 101, 21002 and 21004 stop the module.
bool CoverModuleStopCommand(int32_t id);
// The table entry of a command id, or null for one the module passes on.
const modulelib::ModuleCommand* CoverCommandOf(int32_t id);
LRESULT CoverWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The completions of the marker commands: the marker settings of 31724 may delete the
// markers of the chosen pages; the other marker commands save what they changed.
void MarkerDeleteDone(int32_t changes);
void MarkerDone(int32_t changes);
MarkerCommandCallback CoverMarkerCompletion(int32_t id);

// The marker jobs over all pages of the field on a worker thread under a progress
// dialog: deleting every marker, and renumbering the markers with every page's context
// entry rebuilt; and the marker refresh command of the current page.
#pragma once

#include <cstdint>

#include "plans/marker_shell.h"
#include "win32.h"

namespace modulelib {

struct MarkerJobState {
  volatile int32_t running = 0;   // a job's worker is running
  int32_t showPages = 1;          // check box 1810
  int32_t showPagesRunning = 1;
  int32_t second = 0;             // check box 1811
  HWND dialog = nullptr;
};
MarkerJobState& MarkerJob();

// Starts the page job with the worker (delete 1: the deletion); 0 when it ran.
int MarkerPageJob(int deleteMarkers);
DWORD WINAPI MarkerDeleteWorker(void* parameter);
DWORD WINAPI MarkerRefreshWorker(void* parameter);
INT_PTR CALLBACK MarkerJobDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void MarkerRefreshCommand();
// A marker command of the module's menu or toolbar (31724-31729, 31731-31736), run by
// the shell on the field's context list; the shell's changes reach the field's data
// through the callback below.
void MarkerCommandRun(uint32_t commandId);
// The shell's callback: bit 0 the page's context line, bit 1 its flag word changed; 4
// the markers of the chosen kinds go from every page.
void MarkerCommandChanges(int32_t changes);

}  // namespace modulelib

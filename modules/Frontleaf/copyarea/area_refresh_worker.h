// The refresh of the marked areas of the table: on a worker under the module's page
// progress dialog, each marked block deleted or replaced by its fresh graphics, its
// marker rewritten or deleted, and every page that changed stored.
#pragma once

#include <atomic>
#include <cstdint>

#include "win32.h"

// The record's block written afresh on the cover page shown, and its marker on the
// single-line page shown; 1 when the drawing refused a record or the graphics did not fit.
// `graphics`: drawn on the screen as it is written.
int32_t RefreshAreaBlock(int32_t index, int32_t graphics = 0);
int32_t RewriteAreaMarker(int32_t index);

// The words of the run: 1 while the worker runs (from the start of its progress dialog to
// its end), and whether it changed the edited cover page.
struct AreaRefreshRunState {
  std::atomic<int32_t> busy{0};
  int32_t coverChanged = 0;
  HWND refreshDialog = nullptr;
  HWND progressDialog = nullptr;
};
AreaRefreshRunState& AreaRefreshRun();

// Every marked record done, page by page; the changed pages stored.
void AreaRefreshWorker();
DWORD WINAPI AreaRefreshThread(LPVOID dialog);
// The refresh dialog's OK: the worker under the progress dialog, or a beep while it runs.
void AreaRefreshStart(HWND dialog);

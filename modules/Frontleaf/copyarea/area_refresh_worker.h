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
// its end), whether it changed the edited cover page, and whether a changed page could
// not be stored.
struct AreaRefreshRunState {
  std::atomic<int32_t> busy{0};
  int32_t coverChanged = 0;
  bool notStored = false;
  HWND refreshDialog = nullptr;
  HWND progressDialog = nullptr;
};
AreaRefreshRunState& AreaRefreshRun();

// A cover page (`cover`) or single-line page of the refresh that cannot be shown from
// memory, named to the designer with what was left undone on it (CP1250).
void AreaPageNotShownBox(HWND owner, int32_t page, bool cover, const char* consequence);

// Every marked record done, page by page; the changed pages stored. False when a page's
// file could not be written: the designer has been told which files kept their earlier
// state, and the refresh is not done on them.
bool AreaRefreshWorker();
DWORD WINAPI AreaRefreshThread(LPVOID dialog);
// The refresh dialog's OK: the worker under the progress dialog, or a beep while it runs.
// False when it did not run or a page could not be stored.
bool AreaRefreshStart(HWND dialog);

// The start's own state, shared by the start and stop, the start thread's window and the
// user selection, and their entry points to each other.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "win32.h"

namespace volmark {

struct StartState {
  HMENU replacedMenu = nullptr;      // the main window's menu before the shell
  bool toolbarsLoaded = false;
  bool built = false;
  HANDLE startThread = nullptr;
  // Shared with the start thread: each is written by one side only.
  std::atomic<bool> buildDone{false};
  std::atomic<bool> timerElapsed{false};
  std::atomic<HWND> startWindow{nullptr};
  // Set once the start window is on the screen; it stays set after the window ends.
  std::atomic<bool> startShown{false};
  // The start window ends on its own thread; while the user selection stands over it the
  // end waits, so that the selection is never taken down with its owner.
  std::mutex startLock;
  bool userSelecting = false;
  bool startEndDeferred = false;
  // Set when the library unloads: the start window ends whatever stands over it.
  std::atomic<bool> startEndForced{false};
  // The start window's place (x, y, width, height), recorded when it opens.
  std::atomic<int32_t> startRect[4] = {};
};
StartState& Starting();

// The designer and user selection; its end marks the shell ready.
void UserSelectionStart();
INT_PTR CALLBACK UserProtectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The start window "SubSystemDialogBox".
INT_PTR CALLBACK StartWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Centres the start window on the main window as it now stands and keeps its new place
// for the selection laid over it.
void StartWindowCentreOn(HWND start, HWND main);

}  // namespace volmark

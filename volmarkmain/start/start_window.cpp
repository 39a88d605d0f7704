// The start window "SubSystemDialogBox" of the start thread: it stays at least two
// seconds and until the shell is built, whichever comes later, and records its place
// for the user selection shown over it.
#include "message_box.h"
#include "splash_about.h"
#include "context/shell_context.h"
#include "start_internal.h"
#include "volmarkmain.h"

namespace volmark {
namespace {

constexpr UINT_PTR kStartTimer = 32000;
constexpr UINT kStartTime = 2000;

// Ends the start window, unless the user selection stands over it or the shell is not
// built yet: then the end waits for them (the start thread's work after the window
// needs the built shell). Only the unload ends it at once.
void StartWindowEnd(HWND dialog) {
  {
    std::lock_guard<std::mutex> guard(Starting().startLock);
    if (!Starting().startEndForced && (Starting().userSelecting || !Starting().buildDone)) {
      Starting().startEndDeferred = true;
      return;
    }
    Starting().startWindow = nullptr;
  }
  KillTimer(dialog, kStartTimer);
  EndDialog(dialog, IDOK);
}

void StartRectKeep(HWND dialog) {
  RECT r{};
  GetWindowRect(dialog, &r);
  Starting().startRect[0] = r.left;
  Starting().startRect[1] = r.top;
  Starting().startRect[2] = r.right - r.left;
  Starting().startRect[3] = r.bottom - r.top;
}

}  // namespace

void StartWindowCentreOn(HWND start, HWND main) {
  RECT area{};
  if (!start || !main || !GetWindowRect(main, &area)) return;
  SplashPlace(start, area);
  StartRectKeep(start);
}

INT_PTR CALLBACK StartWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      SplashBrushCreate();
      SplashLayout(dialog);
      Starting().startWindow = dialog;
      StartRectKeep(dialog);
      // Shown before the shell is built: a box of the build (a state file that cannot be
      // read) comes after the picture and stands above it, not under it.
      ShowWindow(dialog, SW_SHOW);
      Starting().startShown = true;
      // The main window's paint that follows builds the shell.
      SetTimer(dialog, kStartTimer, kStartTime, nullptr);
      PostMessageA(ShellMainWindow(), WM_PAINT, 0, 0);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam != kStartTimer) return FALSE;
      KillTimer(dialog, kStartTimer);
      Starting().timerElapsed = true;
      if (Starting().buildDone) StartWindowEnd(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
      StartWindowEnd(dialog);
      return TRUE;
    case WM_PAINT:
      SplashPaint(dialog);
      return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
      return SplashColour(message, wParam);
    case WM_DESTROY:
      Starting().startWindow = nullptr;
      if (ShellHost()) MessageLine(114, ShellHost()->BaseResourceInstance);
      SplashRelease();
      return FALSE;
  }
  return FALSE;
}

}  // namespace volmark

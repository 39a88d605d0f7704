// The start window "SubSystemDialogBox" of the start thread: it stays at least two
// seconds and until the shell is built, whichever comes later, and records its place
// for the user selection shown over it.
#include "message_box.h"
#include "splash_about.h"
#include "volmark_internal.h"

namespace volmark {
namespace {

constexpr UINT_PTR kStartTimer = 32000;
constexpr UINT kStartTime = 2000;

// Ends the start window, unless the user selection stands over it or the shell is not
// built yet: then the end waits for them (the start thread's work after the window
// needs the built shell). Only the unload ends it at once.
void StartWindowEnd(HWND dialog) {
  {
    std::lock_guard<std::mutex> guard(G().startLock);
    if (!G().startEndForced && (G().userSelecting || !G().buildDone)) {
      G().startEndDeferred = true;
      return;
    }
    G().startWindow = nullptr;
  }
  KillTimer(dialog, kStartTimer);
  EndDialog(dialog, IDOK);
}

}  // namespace

INT_PTR CALLBACK StartWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      SplashBrushCreate();
      SplashLayout(dialog);
      G().startWindow = dialog;
      RECT r{};
      GetWindowRect(dialog, &r);
      G().startRect[0] = r.left;
      G().startRect[1] = r.top;
      G().startRect[2] = r.right - r.left;
      G().startRect[3] = r.bottom - r.top;
      // The main window's paint that follows builds the shell.
      SetTimer(dialog, kStartTimer, kStartTime, nullptr);
      PostMessageA(G().mainWindow, WM_PAINT, 0, 0);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam != kStartTimer) return FALSE;
      KillTimer(dialog, kStartTimer);
      G().timerElapsed = true;
      if (G().buildDone) StartWindowEnd(dialog);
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
      G().startWindow = nullptr;
      if (G().host) MessageLine(114, G().host->BaseResourceInstance);
      SplashRelease();
      return FALSE;
  }
  return FALSE;
}

}  // namespace volmark

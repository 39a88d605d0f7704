// The start-up window: the product picture with the library's title painted on it,
// shown on the start thread while the main thread builds the menus and toolbars. It
// closes itself once its two seconds have passed and the set-up is done.
#include <cstring>

#include "subsystem_internal.h"

namespace subsys {
namespace {

constexpr UINT_PTR kTimerId = 32000;
constexpr UINT kTimerMs = 2000;
constexpr COLORREF kBackground = 0xD5C29F;  // RGB(159, 194, 213)

struct StartWindow {
  HBRUSH brush = nullptr;
  HBITMAP picture = nullptr;
  int32_t width = 0, height = 0;
  bool painted = false;
};
StartWindow w;

BYTE LanguageCharSet() {
  const char* language = G().host ? G().host->RcLanguageSuffix : "";
  if (std::strncmp(language, "Eng", 3) == 0) return ANSI_CHARSET;
  if (std::strncmp(language, "Rus", 3) == 0) return RUSSIAN_CHARSET;
  return EASTEUROPE_CHARSET;
}

void PictureBuild(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  w.width = client.right - client.left;
  w.height = client.bottom - client.top;
  HDC screen = GetDC(dialog);
  HDC dc = CreateCompatibleDC(screen);
  w.picture = CreateCompatibleBitmap(screen, w.width, w.height);
  HGDIOBJ old = SelectObject(dc, w.picture);
  RECT all{0, 0, w.width, w.height};
  FillRect(dc, &all, w.brush);
  SubSystemTitlePaint(dc, screen, w.width, w.height);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(dialog, screen);
}

void Paint(HWND dialog) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, w.picture);
  BitBlt(dc, 0, 0, w.width, w.height, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  EndPaint(dialog, &ps);
}

}  // namespace

void StartPictureText(HDC dc, int32_t width, int32_t height, double xFraction, double yFraction,
                      int32_t charWidth, int32_t charHeight, int32_t weight, bool italic,
                      const char* face, COLORREF colour, const char* text) {
  LOGFONTA lf{};
  lf.lfHeight = charHeight;
  lf.lfWidth = charWidth;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfCharSet = LanguageCharSet();
  lf.lfQuality = PROOF_QUALITY;
  std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  SetTextAlign(dc, TA_CENTER);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  TextOutA(dc, static_cast<int>(width * xFraction), static_cast<int>(height * yFraction), text,
           static_cast<int>(std::strlen(text)));
  SelectObject(dc, old);
  DeleteObject(font);
}

INT_PTR CALLBACK StartWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      w = StartWindow{};
      w.brush = CreateSolidBrush(kBackground);
      PictureBuild(dialog);
      G().startWindow = dialog;
      return TRUE;
    case WM_PAINT:
      Paint(dialog);
      if (!w.painted) {
        w.painted = true;
        SetTimer(dialog, kTimerId, kTimerMs, nullptr);
        // The main window's next paint finishes the start (the sub-system's set-up).
        if (G().mainWindow) PostMessageA(G().mainWindow, WM_PAINT, 0, 0);
      }
      return TRUE;
    case WM_TIMER:
      G().timerFired = true;
      if (G().setUpDone) EndDialog(dialog, IDOK);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<INT_PTR>(w.brush);
    case WM_DESTROY:
      G().startWindow = nullptr;
      KillTimer(dialog, kTimerId);
      if (w.brush) DeleteObject(w.brush);
      if (w.picture) DeleteObject(w.picture);
      w = StartWindow{};
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace subsys

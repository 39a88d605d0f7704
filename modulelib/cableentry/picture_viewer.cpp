// The picture viewer's dialog over the flat GDI+ calls. The picture is read again for
// every paint, so the window shows the file as it is; its size is measured once when the
// window opens and fixes the window's size and the OK button's place.
#include "cableentry/picture_viewer.h"

#include <cstdio>

#include "dialog_place.h"
#include "win32_gdiplus.h"

namespace cableentry {

namespace {

constexpr int kPathChars = 256, kTitleBytes = 256;

struct PictureViewerState {
  WCHAR path[kPathChars] = {};
  char title[kTitleBytes] = {};
  UINT width = 0, height = 0;
  bool toMeasure = false;
  ULONG_PTR token = 0;
  bool started = false;
};

PictureViewerState& Viewer() {
  static PictureViewerState state;
  return state;
}

// The path in the system code page as wide characters, so that a folder named with
// accented letters ("Tervező") is found; what does not fit is cut.
void PathSet(const char* path) {
  PictureViewerState& s = Viewer();
  s.path[0] = 0;
  if (!path) return;
  char bounded[kPathChars] = {};
  std::snprintf(bounded, sizeof bounded, "%s", path);
  if (MultiByteToWideChar(1250, 0, bounded, -1, s.path, kPathChars) <= 0) s.path[0] = 0;
}

int Metric(int index) { return GetSystemMetrics(index); }

}  // namespace

int32_t GdiplusStart() {
  PictureViewerState& s = Viewer();
  GdiplusStartupInput input;
  input.GdiplusVersion = 1;
  input.SuppressBackgroundThread = FALSE;
  s.started = GdiplusStartup(&s.token, &input, nullptr) == Ok;
  return s.started ? 0 : 1;
}

void GdiplusStop() {
  PictureViewerState& s = Viewer();
  if (s.started) GdiplusShutdown(s.token);
  s.started = false;
  s.token = 0;
}

void PictureDraw(HDC dc) {
  PictureViewerState& s = Viewer();
  GpImage* image = nullptr;
  if (GdipLoadImageFromFile(s.path, &image) != Ok) image = nullptr;
  s.width = s.height = 0;
  if (image) {
    GdipGetImageWidth(image, &s.width);
    GdipGetImageHeight(image, &s.height);
  }
  s.toMeasure = false;
  if (!image) return;
  GpGraphics* graphics = nullptr;
  if (dc && GdipCreateFromHDC(dc, &graphics) == Ok) {
    GdipDrawImageRectI(graphics, image, Metric(SM_CXBORDER), Metric(SM_CYBORDER), static_cast<INT>(s.width),
                       static_cast<INT>(s.height));
    GdipDeleteGraphics(graphics);
  }
  GdipDisposeImage(image);
}

void PictureViewerFit(HWND dialog) {
  PictureViewerState& s = Viewer();
  if (s.toMeasure) PictureDraw(nullptr);
  const int pictureWidth = static_cast<int>(s.width), pictureHeight = static_cast<int>(s.height);
  HWND ok = GetDlgItem(dialog, IDOK);
  RECT button{0, 0, 0, 0};
  if (ok) GetWindowRect(ok, &button);
  const int buttonWidth = button.right - button.left, buttonHeight = button.bottom - button.top;
  const int width = pictureWidth + 2 * Metric(SM_CXBORDER) + 2 * Metric(SM_CXDLGFRAME) + 2 * Metric(SM_CXBORDER) +
                    2 * Metric(SM_CXFRAME);
  const int height = 2 * Metric(SM_CYDLGFRAME) + 5 * Metric(SM_CYBORDER) + pictureHeight + buttonHeight +
                     Metric(SM_CYCAPTION) + 2 * Metric(SM_CYFRAME) + Metric(SM_CYBORDER);
  RECT frame{0, 0, 0, 0};
  GetWindowRect(dialog, &frame);
  int32_t x = frame.left, y = frame.top;
  MoveDialogBoxToPoint(&x, &y, width, height);
  // Moving the window sends WM_SIZE again, which comes back here with nothing to change.
  if (x != frame.left || y != frame.top || width != frame.right - frame.left || height != frame.bottom - frame.top)
    MoveWindow(dialog, x, y, width, height, TRUE);
  if (ok)
    MoveWindow(ok, pictureWidth + Metric(SM_CXBORDER) - buttonWidth, pictureHeight + 3 * Metric(SM_CYBORDER),
               buttonWidth, buttonHeight, TRUE);
}

INT_PTR CALLBACK PictureViewerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  PictureViewerState& s = Viewer();
  switch (message) {
    case WM_INITDIALOG:
      if (s.title[0]) SetWindowTextA(dialog, s.title);
      s.toMeasure = true;
      // The window's first WM_SIZE came while it was made, before the size was to be
      // measured: fit it now.
      PictureViewerFit(dialog);
      return TRUE;
    case WM_SIZE:
      PictureViewerFit(dialog);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(dialog, &paint);
      PictureDraw(dc);
      EndPaint(dialog, &paint);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

void PictureViewerShow(HINSTANCE resources, HWND owner, const char* path, const char* title) {
  PictureViewerState& s = Viewer();
  PathSet(path);
  std::snprintf(s.title, sizeof s.title, "%s", title ? title : "");
  s.width = s.height = 0;
  s.toMeasure = true;
  GdiplusStart();
  DialogBoxParamA(resources, "PictureJPEGBox", owner, PictureViewerDlgProc, 0);
  GdiplusStop();
}

}  // namespace cableentry

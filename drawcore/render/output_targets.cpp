// Output targets: the one current device context that every drawing primitive paints
// into, opened on the drawing window, the virtual display (the off-screen image of the
// drawing window) or a caller's context, and the capture recording mode with which the
// primitives feed the capture geometry index.
#include <cstdio>
#include <cstring>

#include "output_targets.h"
#include "render_state.h"

namespace drawrender {

OutputState g_Out;

namespace {

using drawbase::Host;
using drawbase::State;

constexpr uint8_t kDrawCopy = R2_COPYPEN;
constexpr uint8_t kDrawErase = R2_WHITE;
constexpr COLORREF kButtonGrey = RGB(212, 208, 200);
// CaptureListBits: bit 0 asks for the capture-window rule, bit 1 records always, bits
// 3 and 4 record drawn and remove erased geometry.
constexpr int32_t kCaptureBitsOffInVirtualPass = 2 | 8 | 16;

void DeleteDisplay(MemoryDisplay& d) {
  if (d.dc) {
    SelectObject(d.dc, d.previousBitmap);
    SelectObject(d.dc, d.previousBrush);
    DeleteDC(d.dc);
  }
  if (d.bitmap) DeleteObject(d.bitmap);
  d = MemoryDisplay{};
}

void MakeDisplay(MemoryDisplay& d, HDC windowDc, int width, int height) {
  d.dc = CreateCompatibleDC(windowDc);
  d.bitmap = CreateCompatibleBitmap(windowDc, width, height);
  d.previousBitmap = SelectObject(d.dc, d.bitmap);
  d.previousBrush = SelectObject(d.dc, GetStockObject(WHITE_BRUSH));
  PatBlt(d.dc, 0, 0, width, height, PATCOPY);
}

void OpenOn(HDC dc) {
  g_Out.CurrentDC = dc;
  SetBkMode(dc, TRANSPARENT);
  SetROP2(dc, RasterOfDrawMode());
}

}  // namespace

int RasterOfDrawMode() {
  const uint8_t mode = State().DrawMode;
  return mode == kDrawErase || mode == 0 ? kDrawCopy : mode;
}

COLORREF ElementColor(int32_t* index) {
  if (*index < 0 || *index > 32) *index = 0;
  const BaseState& s = State();
  if (s.DrawMode == kDrawErase) return s.BackgroundColor;
  return *index == 32 ? s.HighlightColor : s.ColorsInUse[*index];
}

void CreateVirtualDisplay() {
  const BaseState& s = State();
  g_Out.DisplayRect = RECT{s.WindowRect[0], s.WindowRect[1], s.WindowRect[2], s.WindowRect[3]};
  DeleteDisplay(g_Out.VirtualDisplay);
  DeleteDisplay(g_Out.VirtualDisplayCopy);
  // Window pixels map one to one into the bitmaps; a window of no size still gets a
  // display of one pixel, so that nothing later draws into a missing bitmap.
  const int width = g_Out.DisplayRect.right > 0 ? g_Out.DisplayRect.right : 1;
  const int height = g_Out.DisplayRect.bottom > 0 ? g_Out.DisplayRect.bottom : 1;
  HWND main = Host()->MainWindowHandle;
  HDC windowDc = GetDC(main);
  MakeDisplay(g_Out.VirtualDisplay, windowDc, width, height);
  MakeDisplay(g_Out.VirtualDisplayCopy, windowDc, width, height);
  ReleaseDC(main, windowDc);
}

void CreateCaptureGlyphBuffer() {
  if (g_Out.CaptureGlyphBuffer.dc) return;
  HWND main = Host()->MainWindowHandle;
  HDC windowDc = GetDC(main);
  MemoryDisplay& g = g_Out.CaptureGlyphBuffer;
  g.dc = CreateCompatibleDC(windowDc);
  g.bitmap = CreateCompatibleBitmap(windowDc, 80, 80);
  g.previousBitmap = SelectObject(g.dc, g.bitmap);
  g.previousBrush = GetCurrentObject(g.dc, OBJ_BRUSH);
  ReleaseDC(main, windowDc);
}

void LoadPatternBitmaps() {
  HINSTANCE resources = Host()->BaseResourceInstance;
  for (int32_t i = 0; i < kPatternBitmapCount; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Brush%d", i + 1);
    if (!g_Out.PatternBitmaps[i]) g_Out.PatternBitmaps[i] = LoadBitmapA(resources, name);
  }
  Host()->PatternBitmaps = g_Out.PatternBitmaps;
}

void FreePatternBitmaps() {
  for (auto& bitmap : g_Out.PatternBitmaps) {
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
  }
}

int32_t IsCaptureWindow() {
  const ApplDllVezMu* host = Host();
  if (host->ActiveWindowRef && *host->ActiveWindowRef == host->MainWindowHandle) return 1;
  return g_Out.PointInputWindow ? 1 : 0;
}

int32_t QueryCaptureRecordMode() {
  if (!g_Out.TargetActive) return 0;
  const int32_t bits = Host()->CaptureListBits;
  if (!(bits & 1)) return (bits >> 1) & 1;
  if (!IsCaptureWindow() || State().PointMod != 9) return 0;
  const uint8_t mode = State().DrawMode;
  if ((bits & 8) && mode == kDrawCopy) return 1;
  if ((bits & 16) && mode == kDrawErase) return -1;
  return 0;
}

void CaptureRecordBegin() {
  if (g_Out.CaptureRecordMode != 0 || g_Out.CaptureRecordModeHeld) return;
  const int32_t mode = QueryCaptureRecordMode();
  if (mode == 0) return;
  g_Out.CaptureRecordMode = mode;
  g_Out.CaptureRecordModeTransient = 1;
}

void CaptureRecordEnd() {
  if (!g_Out.CaptureRecordModeTransient) return;
  g_Out.CaptureRecordMode = 0;
  g_Out.CaptureRecordModeTransient = 0;
}

void DrawOnTarget(int8_t target, void (*body)(), TargetRule rule) {
  ApplDllVezMu* host = Host();
  const int32_t savedBits = host->CaptureListBits;
  switch (target) {
    case 0:
      body();
      break;
    case 1:
    case 3:
      ScreenON();
      body();
      ScreenOFF();
      if (target == 1 || !host->VirtualDisplayOn) break;
      if (rule == TargetRule::CaptureOnScreenOnly) host->CaptureListBits &= ~kCaptureBitsOffInVirtualPass;
      VirtON();
      body();
      break;
    case 2:
      if (!host->VirtualDisplayOn) break;
      VirtON();
      body();
      break;
    default:
      break;
  }
  if (rule == TargetRule::CaptureOnScreenOnly) host->CaptureListBits = savedBits;
}

}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void ScreenON(void) {
  ApplDllVezMu* host = Host();
  if (host->ModuleDrawDC) {
    OpenOn(host->ModuleDrawDC);
  } else {
    HDC dc = GetDC(host->MainWindowHandle);
    const RECT& area = host->WorkAreaRect;
    HRGN clip = CreateRectRgn(area.left, area.top, area.right - 1, area.bottom - 1);
    SelectClipRgn(dc, clip);
    DeleteObject(clip);
    OpenOn(dc);
  }
  g_Out.TargetActive = 1;
}

TARVO_EXPORT void ScreenOFF(void) {
  ApplDllVezMu* host = Host();
  SetROP2(g_Out.CurrentDC, R2_COPYPEN);
  if (!host->ModuleDrawDC) ReleaseDC(host->MainWindowHandle, g_Out.CurrentDC);
  g_Out.TargetActive = 0;
}

TARVO_EXPORT void VirtON(void) {
  OpenOn(g_Out.VirtualDisplay.dc);
  g_Out.TargetActive = 1;
}

TARVO_EXPORT HDC WindowScreenON(HDC dc) {
  OpenOn(dc);
  // Nothing drawn into a caller's context is recorded for capture.
  g_Out.TargetActive = 0;
  return dc;
}

TARVO_EXPORT void CreateNewVirtualDisplay(void) {
  TemporaryDisplaySave& save = g_Out.TemporarySave;
  ApplDllVezMu* host = Host();
  if (save.active) {
    // The displays saved first stay saved: only the temporary ones are made anew, so
    // that closing gives the drawing window its own image back.
    DeleteDisplay(g_Out.VirtualDisplay);
    DeleteDisplay(g_Out.VirtualDisplayCopy);
    host->CaptureListBits = 0;
    CreateVirtualDisplay();
    return;
  }
  const BaseState& s = State();
  save.display = g_Out.VirtualDisplay;
  save.copy = g_Out.VirtualDisplayCopy;
  for (int i = 0; i < 4; ++i) save.viewRect[i] = s.ViewRect[i];
  save.aspect = s.YXScaleRatio;
  save.xScale = s.XScale;
  save.yScale = s.YScale;
  save.captureListBits = host->CaptureListBits;
  host->CaptureListBits = 0;
  save.active = 1;
  g_Out.VirtualDisplay = MemoryDisplay{};
  g_Out.VirtualDisplayCopy = MemoryDisplay{};
  CreateVirtualDisplay();
}

TARVO_EXPORT void CloseNewVirtualDisplay(int32_t invalidate) {
  TemporaryDisplaySave& save = g_Out.TemporarySave;
  ApplDllVezMu* host = Host();
  if (save.active) {
    DeleteDisplay(g_Out.VirtualDisplay);
    DeleteDisplay(g_Out.VirtualDisplayCopy);
    g_Out.VirtualDisplay = save.display;
    g_Out.VirtualDisplayCopy = save.copy;
    BaseState& s = State();
    for (int i = 0; i < 4; ++i) s.ViewRect[i] = save.viewRect[i];
    s.YXScaleRatio = save.aspect;
    s.XScale = save.xScale;
    s.YScale = save.yScale;
    host->CaptureListBits = save.captureListBits;
    save = TemporaryDisplaySave{};
  }
  if (invalidate) InvalidateRect(host->MainWindowHandle, &host->WorkAreaRect, TRUE);
}

TARVO_EXPORT void SetBmpBackColor(HWND window, HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return;
  HDC windowDc = GetDC(window);
  HDC dc = CreateCompatibleDC(windowDc);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (LONG y = 0; y < info.bmHeight; ++y)
    for (LONG x = 0; x < info.bmWidth; ++x)
      if (GetPixel(dc, x, y) == kButtonGrey) SetPixel(dc, x, y, face);
  SelectObject(dc, previous);
  DeleteDC(dc);
  ReleaseDC(window, windowDc);
}

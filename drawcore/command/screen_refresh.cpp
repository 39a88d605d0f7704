// Command layer: the refresh that takes rubber bands, point markers and highlights off
// the drawing window by showing the drawing again, and the throttled copy of the
// virtual display while a redraw is still drawing into it.
#include "screen_refresh.h"

#include <algorithm>

#include "output_targets.h"
#include "point_mouse.h"
#include "record_render.h"
#include "../base/context.h"
#include "command.h"
#include "../render/render.h"
#include "../render/render_state.h"

uint32_t RefreshInterval = 50;
int32_t RefreshCalibrate = 0;

namespace drawcmd {
namespace {

int32_t g_RefreshInProgress = 0;
DWORD g_RefreshTick = 0;

constexpr uint32_t kLeastRefreshInterval = 50;

}  // namespace

int32_t ScreenRefreshInProgress() { return g_RefreshInProgress; }

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT void RefreshScreenGrafiks(void) {
  if (WorkAreaIsMain()) {
    RajzFrissitVirtKeprol();
    return;
  }
  g_RefreshInProgress = 1;
  set_draw_maszk(1);
  ScreenON();
  drawrender::WindowRedrawBody();
  ScreenOFF();
  PointInput().CrossShown = 0;
  if (!PointInput().PointInputFlag && WheelOption() && FloatingOption()) drawrender::DrawFloatingCursorAtMouse();
  g_RefreshInProgress = 0;
}

TARVO_EXPORT int32_t VirtualDisplayRefresh(void) {
  const DWORD now = GetTickCount();
  if (now - g_RefreshTick <= RefreshInterval || !WorkAreaIsMain()) return 0;
  ApplDllVezMu* host = drawdb::Host();
  HDC source = drawrender::g_Out.VirtualDisplay.dc;
  HDC dc = GetDC(host->MainWindowHandle);
  if (dc && source) {
    const RECT& area = host->WorkAreaRect;
    HRGN clip = CreateRectRgn(area.left, area.top, area.right, area.bottom);
    SelectClipRgn(dc, clip);
    DeleteObject(clip);
    if (host->DragCursor && ViewTools().WorkCursor == host->DragCursor) {
      DragStripsShow(dc);
    } else {
      const RECT& r = drawrender::g_Out.DisplayRect;
      BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source, r.left, r.top, SRCCOPY);
    }
  }
  if (dc) ReleaseDC(host->MainWindowHandle, dc);
  const DWORD previous = g_RefreshTick;
  g_RefreshTick = GetTickCount();
  if (RefreshCalibrate) {
    RefreshCalibrate = 0;
    RefreshInterval = std::max<uint32_t>(kLeastRefreshInterval, 10 * (g_RefreshTick - now));
  }
  return static_cast<int32_t>(g_RefreshTick - previous);
}

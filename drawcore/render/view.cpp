// The view of the drawing window: scales from the pixel window and the visible user
// rectangle, the work area laid out inside the main window's client area with the
// status line panels, and the cursor limits of the work area.
#include "render_hooks.h"
#include "view.h"

#include <cmath>
#include <cstring>

#include "drawing_size.h"
#include "view_state.h"
#include "../database/database.h"

namespace drawrender {

ViewLayoutState g_Layout;
DeferredMessage g_Deferred;
PointCursor g_PointCursor;
int32_t g_CursorCrossShown = 0;
CaptureGlyphSave g_GlyphSave;

namespace {

using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

// Root icon placements 1 and 2 put the button column right of the work area, 3 and 4
// left of it.
bool ToolbarLeft(int32_t placement) { return placement == 3 || placement == 4; }
bool ToolbarRight(int32_t placement) { return placement == 1 || placement == 2; }
int32_t ToolbarWidth() { return 3 * GetSystemMetrics(SM_CXICON) + 4; }

bool TopBarShown() {
  const int32_t mode = Host()->LayerComboMode;
  return mode == 2 || mode == 4;
}

bool SidePanelLayout() { return (Host()->SystemOptionBits & 0x8001) == 0x8001; }

int32_t StatusHeight() {
  int32_t height = 0;
  switch (Host()->StatusLineMode) {
    case 1:
    case 2: height = 19; break;
    case 3: height = 38; break;
    default: break;
  }
  if (Host()->SystemOptionBits & 4) height += 20;
  return height;
}

void CharacterCellMeasure() {
  BaseState& s = State();
  HDC dc = GetDC(Host()->MainWindowHandle);
  HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, previous);
  ReleaseDC(Host()->MainWindowHandle, dc);
  const int32_t cell[2] = {static_cast<int32_t>(tm.tmAveCharWidth), static_cast<int32_t>(tm.tmHeight)};
  std::memcpy(s.CharacterCell, cell, sizeof cell);
}

}  // namespace

bool WheelMode() { return Host()->GorgetoKerekZoom != 0; }

double PositiveOrOne(double v) { return v > 0.0 && std::isfinite(v) ? v : 1.0; }

bool MainWindowActive() {
  const ApplDllVezMu* host = Host();
  return host->ActiveWindowRef && *host->ActiveWindowRef == host->MainWindowHandle;
}

void LayoutDrawingWindow() {
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  HWND main = host->MainWindowHandle;
  HWND topBar = GetDlgItem(main, kLayerComboId);
  if (!g_Layout.laidOut) {
    GetClipCursor(&g_Layout.systemClip[0]);
    g_Layout.systemClip[1] = g_Layout.systemClip[0];
    host->CursorClipRect = g_Layout.systemClip[0];
    host->CursorClipRectCopy = g_Layout.systemClip[1];
    if (topBar) GetWindowRect(topBar, &g_Layout.topBarWindow);
    g_Layout.laidOut = 1;
  }
  RECT client{};
  GetClientRect(main, &client);
  g_Layout.mainClient = client;
  const int32_t clientRect[4] = {client.left, client.top, client.right, client.bottom};
  std::memcpy(s.MainClientRect, clientRect, sizeof clientRect);

  const int32_t placement = host->RootIconPlacement;
  const int32_t bars = host->ScrollBarsShown ? kScrollBarSize : 0;
  // The top bar's whole height, its border too: the work area begins below the layer
  // combo box (4 pixels down), and no row of the drawing lies under it.
  const int32_t topBarHeight = g_Layout.topBarWindow.bottom - g_Layout.topBarWindow.top;
  RECT work{};
  work.left = client.left + (ToolbarLeft(placement) ? ToolbarWidth() : 2);
  work.right = client.right - (ToolbarRight(placement) ? ToolbarWidth() : 2) - bars;
  work.top = client.top + (TopBarShown() ? topBarHeight + 4 : 2);
  work.bottom = client.bottom - StatusHeight() - bars;
  host->WorkAreaScreenRect = work;

  RECT window{};
  GetWindowRect(main, &window);
  const int32_t windowRect[4] = {window.left, window.top, window.right, window.bottom};
  std::memcpy(s.MainWindowRect, windowRect, sizeof windowRect);
  host->WorkAreaRect = work;
  SetCursorRect(host->ScrollBarsShown);

  if (SidePanelLayout()) {
    if (ToolbarRight(placement)) work.left += host->SidePanelWidth;
    else if (ToolbarLeft(placement)) work.right -= host->SidePanelWidth;
    host->WorkAreaRect = work;
  }
  const int32_t area[4] = {work.left, work.top, work.right - 1, work.bottom - 1};
  std::memcpy(s.WindowRect, area, sizeof area);

  CharacterCellMeasure();
  StatusLineGeometry(client, ToolbarLeft(placement) ? ToolbarWidth() : 0,
                     ToolbarRight(placement) ? ToolbarWidth() : 0);
  if (topBar && host->DialogFont) SendMessageA(topBar, WM_SETFONT, reinterpret_cast<WPARAM>(host->DialogFont), 0);
  const int32_t w = client.right - client.left, h = client.bottom - client.top;
  g_Layout.extendedClient = RECT{client.left - w / 4, client.top - h / 4, client.right + w / 4, client.bottom + h / 4};

  if (SidePanelLayout()) {
    SetDrawingSize();
    ViewSet();
    SetSrollButtom();
  }
}

}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void ViewSet(void) {
  BaseState& s = drawbase::State();
  s.WindowProportion = 1.0;
  const int32_t w = s.WindowRect[2] - s.WindowRect[0];
  const int32_t h = s.WindowRect[3] - s.WindowRect[1];
  if (w < 1 || h == 0) return;
  // The whole sheet, not its width only, once the window has the size it lacked when
  // the sheet was to be fitted.
  if (drawdb::SheetFitPending() && w >= 2 && h >= 2) SetDrawingSize();
  const double aspect = static_cast<double>(w) / h;
  s.WindowProportion = aspect;
  if (aspect <= 0.0) return;
  const double half = 0.5 / PositiveOrOne(drawbase::Settings().DrawingScale);
  const double ratio = PositiveOrOne(s.YXScaleRatio);
  double v[4] = {s.ViewRect[0], s.ViewRect[1], s.ViewRect[2], s.ViewRect[3]};
  if (v[2] == v[0]) {
    v[2] += half;
    v[0] -= half;
    const double middle = (v[1] + v[3]) / 2.0;
    v[1] = middle - half * ratio;
    v[3] = middle + half * ratio;
  } else if (v[3] == v[1]) {
    v[3] += half;
    v[1] -= half;
    const double middle = (v[0] + v[2]) / 2.0;
    v[0] = middle - half / ratio;
    v[2] = middle + half / ratio;
  }
  for (int i = 0; i < 4; ++i) s.ViewRect[i] = v[i];
  // A window one pixel wide spans its view over that one pixel instead of dividing by
  // zero.
  const int32_t spans = w > 1 ? w - 1 : 1;
  s.XScale = (v[2] - v[0]) / spans;
  s.YScale = s.XScale * ratio;
  SetLineViewWidht();
  drawrender::UpperHooks().cursorCacheInvalidate();
}

TARVO_EXPORT void SetWindowRect(const double* view) {
  if (!view) return;
  BaseState& s = drawbase::State();
  for (int i = 0; i < 4; ++i) s.ViewRect[i] = view[i];
  ZoomHistoryPush();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
}

TARVO_EXPORT void SetWindowTotal(void) {
  SetDrawingSize();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
}

TARVO_EXPORT void SetCursorRect(int32_t enlarge) {
  ApplDllVezMu* host = drawbase::Host();
  const RECT area = host->WorkAreaRect;
  POINT topLeft{area.left, area.top};
  POINT bottomRight{area.right, area.bottom};
  ClientToScreen(host->MainWindowHandle, &topLeft);
  ClientToScreen(host->MainWindowHandle, &bottomRight);
  if (enlarge) {
    bottomRight.x += kScrollBarSize;
    bottomRight.y += kScrollBarSize;
  }
  g_Layout.cursorLimits = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  // The screen clip region of the output targets is taken from the work area at every
  // opening, so only the window rectangle follows it here.
  BaseState& s = drawbase::State();
  const int32_t rect[4] = {area.left, area.top, area.right, area.bottom};
  std::memcpy(s.WindowRect, rect, sizeof rect);
}

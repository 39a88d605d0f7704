// The zoom example and the box example windows.
#include "moduleentry/example_windows.h"

#include <cmath>
#include <cstring>

#include "base_state.h"
#include "dialog_place.h"
#include "drawing_settings_record.h"
#include "frame/frame_tools.h"
#include "moduleentry/module_entry.h"
#include "frame/user_settings.h"
#include "output_targets.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "user_transform.h"
#include "view.h"
#include "window_redraw.h"
#include "base_command_ids.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr char kZoomSection[] = "ExampleWindowZoom";
constexpr double kZoomStepIn = 1.25;
constexpr double kZoomStepOut = 0.75;
constexpr double kHalfSideFactor = 1.66;
constexpr COLORREF kFrameGrey = 0x808080;
constexpr int32_t kExampleDrawBit = 2;
constexpr int32_t kNoModuleBit = 0x100;

ApplDllVezMu* Host() { return ModuleHost(); }
bool InRange(int32_t number) { return number >= kZoomExampleFirst && number <= kZoomExampleLast; }

UINT TimerDelay() {
  ApplDllVezMu* host = Host();
  return host && host->FindToolDelay > 0 ? static_cast<UINT>(host->FindToolDelay) : 500;
}

void ZoomWindowDestroy() {
  ZoomExampleState& z = ZoomExample();
  if (z.window && IsWindow(z.window)) DestroyWindow(z.window);
  z.window = nullptr;
}

LRESULT CALLBACK ZoomExampleWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ZoomExampleState& z = ZoomExample();
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        DestroyWindow(window);
        return 0;
      }
      if (ZoomExampleKey(wParam)) ZoomExampleDraw(window, 1, z.armed);
      return 0;
    case WM_MOUSEMOVE: {
      POINT p;
      GetCursorPos(&p);
      if (p.x != z.cursor.x || p.y != z.cursor.y) DestroyWindow(window);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      HWND owner = z.owner;
      const int32_t index = z.armed - 1;
      DestroyWindow(window);
      if (owner) SendMessageA(owner, WM_COMMAND, static_cast<WPARAM>(kZoomExampleClickCommand + index), 0);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      ZoomExampleDraw(window, 1, z.armed);
      return 0;
    }
    case WM_DESTROY:
      SettingDoubleWrite(kZoomSection, "Zoom", z.zoomSaved, z.zoom);
      SettingIntWrite(kZoomSection, "Draw", z.drawSaved, z.draw);
      z.zoomSaved = z.zoom;
      z.drawSaved = z.draw;
      z.armed = 0;
      if (z.window == window) z.window = nullptr;
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

void FitView(double* view, double width, double height) {
  if (width <= 0 || height <= 0) return;
  double w = view[2] - view[0], h = view[3] - view[1];
  if (w <= 0 || h <= 0) return;
  const double cx = (view[0] + view[2]) / 2, cy = (view[1] + view[3]) / 2;
  if (w / h < width / height)
    w = h * width / height;
  else
    h = w * height / width;
  view[0] = cx - w / 2;
  view[2] = cx + w / 2;
  view[1] = cy - h / 2;
  view[3] = cy + h / 2;
}

LRESULT CALLBACK BoxExampleWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace

ZoomExampleState& ZoomExample() {
  static ZoomExampleState state;
  return state;
}

void ZoomExampleNoError(int code, const char* message) {
  (void)code;
  (void)message;
}

void ZoomExampleHoverSet(HWND dialog, HWND item, int32_t index, int32_t number) {
  ZoomExampleState& z = ZoomExample();
  z.owner = dialog;
  if (item == nullptr) {
    KillTimer(dialog, kZoomExampleTimer);
    ZoomWindowDestroy();
    z.armed = 0;
    z.item = nullptr;
    z.number = 0;
    return;
  }
  POINT cursor;
  GetCursorPos(&cursor);
  if (index + 1 == z.armed) {
    if (cursor.x == z.cursor.x && cursor.y == z.cursor.y) return;
    z.cursor = cursor;
    KillTimer(dialog, kZoomExampleTimer);
    if (InRange(number)) SetTimer(dialog, kZoomExampleTimer, TimerDelay(), nullptr);
    return;
  }
  ZoomWindowDestroy();
  z.cursor = cursor;
  KillTimer(dialog, kZoomExampleTimer);
  z.armed = 0;
  z.item = nullptr;
  z.number = 0;
  if (!InRange(number)) return;
  SetTimer(dialog, kZoomExampleTimer, TimerDelay(), nullptr);
  z.armed = index + 1;
  z.item = item;
  z.number = number;
}

void ZoomExampleTimerTick(HWND dialog, ZoomExampleDrawProc draw) {
  ZoomExampleState& z = ZoomExample();
  KillTimer(dialog, kZoomExampleTimer);
  POINT cursor;
  GetCursorPos(&cursor);
  if (z.armed == 0 || cursor.x != z.cursor.x || cursor.y != z.cursor.y) return;
  ZoomExampleWindowOpen(dialog, draw);
}

void ZoomExampleWindowOpen(HWND dialog, ZoomExampleDrawProc draw) {
  ZoomExampleState& z = ZoomExample();
  static bool registered = false;
  if (!z.settingsRead) {
    z.settingsRead = 1;
    SettingDoubleRead(kZoomSection, "Zoom", &z.zoom, &z.zoomSaved, 0.05, 100);
    SettingIntRead(kZoomSection, "Draw", &z.draw, &z.drawSaved, 0, 1);
  }
  if (!ModuleWindowClassRegister(registered, "ExampleWnd", ZoomExampleWndProc, 0, "Dlg ERROR!!!", "Create ExampleWnd")) return;
  z.owner = dialog;
  z.drawProc = draw;
  z.panX = z.panY = 0;
  if (z.item == nullptr) return;
  RECT r;
  GetWindowRect(z.item, &r);
  const int32_t half = static_cast<int32_t>((r.right - r.left) * kHalfSideFactor);
  int32_t x = (r.left + r.right) / 2 - half, y = (r.top + r.bottom) / 2 - half;
  MoveDialogBoxToPoint(&x, &y, 2 * half, 2 * half);
  ZoomWindowDestroy();
  z.window = CreateWindowExA(0, "ExampleWnd", "", WS_POPUP | WS_BORDER | WS_VISIBLE, x, y, 2 * half, 2 * half,
                             dialog, nullptr, ModuleInstance(), nullptr);
}

int32_t ZoomExampleCurrent(HWND* item, int32_t* number) {
  const ZoomExampleState& z = ZoomExample();
  if (item) *item = z.item;
  if (number) *number = z.number;
  return z.number;
}

int32_t ZoomExampleKey(WPARAM key) {
  ZoomExampleState& z = ZoomExample();
  switch (key) {
    case VK_END:
    case VK_HOME:
    case VK_DELETE:
    case VK_NUMPAD0:
    case VK_F8:
    case VK_F10:
      z.zoom = 1;
      z.draw = 1;
      z.panX = z.panY = 0;
      return 1;
    case VK_NUMPAD0 + 5:
      z.panX = z.panY = 0;
      return 1;
    case VK_INSERT:
    case VK_F2:
    case VK_F5:
      z.draw = z.draw ? 0 : 1;
      return 1;
    case VK_LEFT:
    case VK_NUMPAD0 + 4:
      --z.panX;
      return 1;
    case VK_RIGHT:
    case VK_NUMPAD0 + 6:
      ++z.panX;
      return 1;
    case VK_UP:
    case VK_NUMPAD0 + 8:
      ++z.panY;
      return 1;
    case VK_DOWN:
    case VK_NUMPAD0 + 2:
      --z.panY;
      return 1;
    case VK_NUMPAD0 + 7:
      --z.panX;
      ++z.panY;
      return 1;
    case VK_NUMPAD0 + 9:
      ++z.panX;
      ++z.panY;
      return 1;
    case VK_NUMPAD0 + 1:
      --z.panX;
      --z.panY;
      return 1;
    case VK_NUMPAD0 + 3:
      ++z.panX;
      --z.panY;
      return 1;
    // The zoom is clamped only when it is read at the next start.
    case VK_MULTIPLY:
    case VK_F7:
      z.zoom *= kZoomStepIn;
      return 1;
    case VK_DIVIDE:
    case VK_F6:
      z.zoom *= kZoomStepOut;
      return 1;
    default:
      return 0;
  }
}

void ZoomExampleDraw(HWND window, int32_t dcFromWindow, int32_t armed) {
  (void)dcFromWindow;
  ZoomExampleState& z = ZoomExample();
  if (window == nullptr) return;
  HDC dc = GetDC(window);
  RECT client;
  GetClientRect(window, &client);
  HRGN clip = CreateRectRgn(client.left, client.top, client.right, client.bottom);
  SelectClipRgn(dc, clip);
  BaseState* state = ModuleBaseState();
  COLORREF background = 0xFFFFFF;
  if (state) std::memcpy(&background, &state->BackgroundColor, sizeof background);
  HBRUSH frame = CreateSolidBrush(kFrameGrey);
  FillRect(dc, &client, frame);
  DeleteObject(frame);
  RECT inside{client.left + 2, client.top + 2, client.right - 2, client.bottom - 2};
  HBRUSH fill = CreateSolidBrush(background);
  FillRect(dc, &inside, fill);
  DeleteObject(fill);
  ApplDllVezMu* host = Host();
  if (armed && state && host && host->DrawingSettingsRecord) {
    DataBaseErrorMapping keptMapping = DataBaseSetErrorMapping(ZoomExampleNoError);
    RecordBufferDesc* keptBuffer = DrawingDataAdress(0);
    DrawingSettings& settings = *host->DrawingSettingsRecord;
    double keptView[4], keptUnit;
    int32_t keptWindow[4];
    std::memcpy(keptView, state->ViewRect, sizeof keptView);
    std::memcpy(keptWindow, state->WindowRect, sizeof keptWindow);
    std::memcpy(&keptUnit, &settings.UnitFactor, sizeof keptUnit);
    if (z.loadProc) z.loadProc(z.number);
    const double unit = z.symbolKind == 4 || z.symbolKind == 5 ? 0.1 : 1.0;
    std::memcpy(&settings.UnitFactor, &unit, sizeof unit);
    const int32_t area[4] = {inside.left, inside.top, inside.right, inside.bottom};
    std::memcpy(state->WindowRect, area, sizeof area);
    double extent[4];
    std::memcpy(extent, state->PasteFrame, sizeof extent);
    const double zoom = z.zoom > 0 ? z.zoom : 1.0;
    // Numeric * widens what is shown, as 29004 widens the box example's view.
    const double halfX = std::fabs(extent[2] - extent[0]) * (zoom * 0.65);
    const double halfY = std::fabs(extent[3] - extent[1]) * (zoom * 0.65);
    const double cx = (extent[0] + extent[2]) / 2 + halfX * 0.25 * z.panX;
    const double cy = (extent[1] + extent[3]) / 2 + halfY * 0.25 * z.panY;
    const double view[4] = {cx - halfX, cy - halfY, cx + halfX, cy + halfY};
    std::memcpy(state->ViewRect, view, sizeof view);
    set_draw_maszk(1);
    WindowScreenON(dc);
    ViewSet();
    if (z.drawProc) z.drawProc(z.number, z.draw, armed - 1);
    ScreenOFF();
    DataBaseSetErrorMapping(keptMapping);
    std::memcpy(state->ViewRect, keptView, sizeof keptView);
    std::memcpy(state->WindowRect, keptWindow, sizeof keptWindow);
    std::memcpy(&settings.UnitFactor, &keptUnit, sizeof keptUnit);
    ViewSet();
    DrawingDataAdressExt(keptBuffer, 0);
    DrawingDataAdress(1);
  }
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  ReleaseDC(window, dc);
}

BoxExampleState& BoxExample() {
  static BoxExampleState state;
  return state;
}

void BoxExampleViewFit(double* view, int32_t width, int32_t height) { FitView(view, width, height); }

void BoxExampleViewCommand(int32_t command) {
  double* v = BoxExample().view;
  const double cx = (v[0] + v[2]) / 2, cy = (v[1] + v[3]) / 2;
  const double w = v[2] - v[0], h = v[3] - v[1];
  switch (command) {
    case IDM_VIEW_ZOOM_IN:
    case IDM_VIEW_ZOOM_OUT: {
      const double f = command == IDM_VIEW_ZOOM_IN ? 1.25 : 1 / 1.25;
      v[0] = cx - w * f / 2;
      v[2] = cx + w * f / 2;
      v[1] = cy - h * f / 2;
      v[3] = cy + h * f / 2;
      return;
    }
    case 29250:
      v[1] += h / 4;
      v[3] += h / 4;
      return;
    case 29256:
      v[1] -= h / 4;
      v[3] -= h / 4;
      return;
    case 29252:
      v[0] -= w / 4;
      v[2] -= w / 4;
      return;
    case 29254:
      v[0] += w / 4;
      v[2] += w / 4;
      return;
    default:
      return;
  }
}

void BoxExampleViewTake() {
  BoxExampleState& b = BoxExample();
  BaseState* state = ModuleBaseState();
  ApplDllVezMu* host = Host();
  if (state == nullptr || host == nullptr) return;
  std::memcpy(b.keptView, state->ViewRect, sizeof b.keptView);
  std::memcpy(b.keptWindow, state->WindowRect, sizeof b.keptWindow);
  std::memcpy(b.keptExtent, state->DrawingExtent, sizeof b.keptExtent);
  b.keptPreRedraw = host->PreRedrawHook;
  b.keptPostRedraw = host->PostRedrawHook;
  host->PreRedrawHook = nullptr;
  host->PostRedrawHook = nullptr;
  b.keptModeBits = host->MouseModeBits;
  host->MouseModeBits |= kExampleDrawBit;
  b.keptDrawingWindow = host->ActiveWindowRef ? *host->ActiveWindowRef : nullptr;
  if (host->ActiveWindowRef && b.window) *host->ActiveWindowRef = b.window;
  const double limits[4] = {-32000, -32000, 32000, 32000};
  std::memcpy(state->DrawingExtent, limits, sizeof limits);
  host->ModuleDrawDC = b.dc;
}

void BoxExampleViewRestore() {
  BoxExampleState& b = BoxExample();
  BaseState* state = ModuleBaseState();
  ApplDllVezMu* host = Host();
  if (state == nullptr || host == nullptr) return;
  std::memcpy(state->ViewRect, b.keptView, sizeof b.keptView);
  std::memcpy(state->WindowRect, b.keptWindow, sizeof b.keptWindow);
  std::memcpy(state->DrawingExtent, b.keptExtent, sizeof b.keptExtent);
  host->PreRedrawHook = b.keptPreRedraw;
  host->PostRedrawHook = b.keptPostRedraw;
  host->MouseModeBits = (host->MouseModeBits & ~kExampleDrawBit) | (b.keptModeBits & kExampleDrawBit);
  if (host->ActiveWindowRef) *host->ActiveWindowRef = b.keptDrawingWindow;
  host->ModuleDrawDC = nullptr;
}

void ExampleViewLeave() {
  BoxExampleState& b = BoxExample();
  if (b.window == nullptr || b.dc == nullptr) return;
  BoxExampleViewRestore();
  ViewSet();
}

void ExampleViewEnter() {
  BoxExampleState& b = BoxExample();
  if (b.window == nullptr || b.dc == nullptr) return;
  BoxExampleViewTake();
  if (BaseState* state = ModuleBaseState()) {
    const int32_t area[4] = {b.rect.left, b.rect.top, b.rect.right, b.rect.bottom};
    std::memcpy(state->WindowRect, area, sizeof area);
    std::memcpy(state->ViewRect, b.view, sizeof b.view);
  }
  ViewSet();
}

void BoxExamplePlace(HWND dialog, int32_t placeholderId) {
  BoxExampleState& b = BoxExample();
  HWND placeholder = GetDlgItem(dialog, placeholderId);
  if (b.window == nullptr || placeholder == nullptr) return;
  RECT r;
  GetWindowRect(placeholder, &r);
  POINT p{r.left, r.top};
  ScreenToClient(dialog, &p);
  MoveWindow(b.window, p.x, p.y, r.right - r.left, r.bottom - r.top, TRUE);
}

HWND BoxExampleWindowCreate(HWND dialog, int32_t placeholderId, BoxExampleRedrawProc redraw,
                            BoxExampleSetUpProc setUp) {
  BoxExampleState& b = BoxExample();
  if (!ModuleWindowClassRegister(b.classRegistered, "BoxExample", BoxExampleWndProc, 0, "Dlg ERROR!!!",
                                 "Create ExampleWindow")) return nullptr;
  b.redraw = redraw;
  b.setUp = setUp;
  if (setUp && redraw) setUp(redraw);
  b.window = CreateWindowExA(0, "BoxExample", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 10, 10, dialog, nullptr,
                             ModuleInstance(), nullptr);
  if (b.window == nullptr) return nullptr;
  BoxExamplePlace(dialog, placeholderId);
  ApplDllVezMu* host = Host();
  b.setNoModuleBit = false;
  if (host && !(host->MouseModeBits & kNoModuleBit)) {
    host->MouseModeBits |= kNoModuleBit;
    b.setNoModuleBit = true;
  }
  return b.window;
}

void BoxExampleWindowClose() {
  BoxExampleState& b = BoxExample();
  if (b.window && IsWindow(b.window)) DestroyWindow(b.window);
  b.window = nullptr;
  ViewSet();
  ApplDllVezMu* host = Host();
  if (host && b.setNoModuleBit) host->MouseModeBits &= ~kNoModuleBit;
  b.setNoModuleBit = false;
}

void BoxExampleRepaint(int32_t paint) {
  (void)paint;
  BoxExampleState& b = BoxExample();
  if (b.window == nullptr) return;
  const double origin = 0;
  SetTranszform(0, &origin, &origin, &origin);
  RECT client;
  GetClientRect(b.window, &client);
  BoxExampleViewFit(b.view, client.right - client.left, client.bottom - client.top);
  if (BaseState* state = ModuleBaseState()) std::memcpy(state->ViewRect, b.view, sizeof b.view);
  ViewSet();
  if (b.redraw)
    b.redraw();
  else
    WindowRedrawExt();
}

namespace {

void BoxKeyDown(WPARAM key) {
  BoxExampleState& b = BoxExample();
  switch (key) {
    case VK_HOME:
    case VK_END:
    case VK_DELETE:
    case VK_NUMPAD0:
    case VK_NUMPAD0 + 5:
    case VK_F8:
    case VK_F10:
      if (b.setUp) b.setUp(b.redraw);
      break;
    case VK_LEFT:
    case VK_NUMPAD0 + 4:
      BoxExampleViewCommand(29252);
      break;
    case VK_RIGHT:
    case VK_NUMPAD0 + 6:
      BoxExampleViewCommand(29254);
      break;
    case VK_UP:
    case VK_NUMPAD0 + 8:
      BoxExampleViewCommand(29250);
      break;
    case VK_DOWN:
    case VK_NUMPAD0 + 2:
      BoxExampleViewCommand(29256);
      break;
    case VK_NUMPAD0 + 1:
      BoxExampleViewCommand(29256);
      BoxExampleViewCommand(29252);
      break;
    case VK_NUMPAD0 + 3:
      BoxExampleViewCommand(29256);
      BoxExampleViewCommand(29254);
      break;
    case VK_NUMPAD0 + 7:
      BoxExampleViewCommand(29250);
      BoxExampleViewCommand(29252);
      break;
    case VK_NUMPAD0 + 9:
      BoxExampleViewCommand(29250);
      BoxExampleViewCommand(29254);
      break;
    case VK_MULTIPLY:
    case VK_F7:
      BoxExampleViewCommand(29004);
      break;
    case VK_DIVIDE:
    case VK_F6:
      BoxExampleViewCommand(29005);
      break;
    default:
      return;
  }
  BoxExampleRepaint(1);
  // Keys that piled up while the example drew are dropped: the picture follows the last.
  MSG queued;
  while (PeekMessageA(&queued, b.window, WM_KEYDOWN, WM_KEYUP, PM_REMOVE)) {
  }
}

LRESULT CALLBACK BoxExampleWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  BoxExampleState& b = BoxExample();
  switch (message) {
    case WM_CREATE:
      b.window = window;
      b.dc = GetDC(window);
      BoxExampleViewTake();
      return 0;
    case WM_DESTROY:
      BoxExampleViewRestore();
      ReleaseDC(window, b.dc);
      b.dc = nullptr;
      return 0;
    case WM_MOVE:
    case WM_SIZE: {
      RECT client;
      GetClientRect(window, &client);
      b.rect = client;
      if (BaseState* state = ModuleBaseState()) {
        const int32_t area[4] = {client.left, client.top, client.right, client.bottom};
        std::memcpy(state->WindowRect, area, sizeof area);
      }
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      BoxExampleRepaint(1);
      return 0;
    }
    case WM_KEYDOWN:
      BoxKeyDown(wParam);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_KEYMENU) {
        if (b.setUp) b.setUp(b.redraw);
        BoxExampleRepaint(1);
        return 0;
      }
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
      if (b.setUp) b.setUp(b.redraw);
      BoxExampleRepaint(1);
      return 0;
    case WM_RBUTTONUP:
      BoxExampleRepaint(1);
      return 0;
    case WM_RBUTTONDBLCLK:
      BoxExampleViewCommand(29005);
      BoxExampleRepaint(1);
      return 0;
    case WM_MBUTTONDBLCLK:
      BoxExampleViewCommand(29004);
      BoxExampleRepaint(1);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_MOUSEWHEEL:
      if (IsWindowEnabled(window)) {
        SetFocus(window);
        ApplDllVezMu* host = Host();
        if (host) host->ModuleDrawDC = b.dc;
        HWND main = host ? host->MainWindowHandle : nullptr;
        return main ? SendMessageA(main, message, wParam, lParam) : 0;
      }
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

}  // namespace modulelib

// The drawing preview panel.
#include "frame/frame_tools.h"
#include "drawing_preview.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "moduleentry/module_entry.h"
#include "plans/plan_preview.h"
#include "stores/project_services.h"
#include "view.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr char kPreviewClass[] = "Example";
constexpr int kToolbarHeight = 28;

struct PreviewWindow {
  HWND window = nullptr;
  HDC dc = nullptr;
  HWND previousCurrent = nullptr;
};

struct PanelState {
  PreviewWindow windows[2];
  RECT dialogRect{};
  RECT controlRect{};
  int frame = 0;
  int enabled = 0;
  int busy = 0;
  double extents[4] = {};
  RECT hostClient{};
  RECT hostWindow{};
};
PanelState& Panel() {
  static PanelState state;
  return state;
}

void ExtentsKeep() {
  if (BaseState* base = ModuleBaseState()) std::memcpy(Panel().extents, base->ViewRect, sizeof Panel().extents);
}

void Redraw() {
  if (PreviewHooks().applyPreviewView) PreviewHooks().applyPreviewView();
}

void ViewReset() {
  ProjectServices().setDrawingSize();
  ExtentsKeep();
  Redraw();
}

HWND* HostCurrentWindow() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->ActiveWindowRef : nullptr;
}

void MakeCurrent(HWND window, HDC dc) {
  if (HWND* current = HostCurrentWindow()) *current = window;
  if (ApplDllVezMu* host = ModuleHost()) host->ModuleDrawDC = dc;
}

int IndexOf(HWND window) {
  for (int i = 0; i < 2; ++i)
    if (Panel().windows[i].window == window) return i;
  return -1;
}

bool ClassReady() {
  static bool registered = false;
  WNDCLASSA type{};
  type.style = CS_DBLCLKS;
  type.lpfnWndProc = PreviewWndProc;
  type.hInstance = ModuleResourceInstance();
  type.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  type.lpszClassName = kPreviewClass;
  return ModuleWindowClassRegister(registered, type, nullptr, nullptr);
}

void PreviewCreate(HWND dialog, int x, int y, int width, int height) {
  if (!ClassReady()) return;
  PanelState& p = Panel();
  p.enabled = 0;
  CreateWindowExA(0, kPreviewClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER, x, y, width, height, dialog, nullptr,
                  ModuleResourceInstance(), nullptr);
  p.enabled = 1;
  ExtentsKeep();
}

RECT ControlRect(HWND dialog) {
  RECT r{};
  HWND control = GetDlgItem(dialog, kPreviewPanelControl);
  if (control == nullptr) return r;
  GetWindowRect(control, &r);
  POINT corner{r.left, r.top};
  ScreenToClient(dialog, &corner);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  r = RECT{corner.x, corner.y, corner.x + width, corner.y + height};
  return r;
}

void PanelDestroy() {
  PreviewToolWindowClose();
  for (PreviewWindow& w : Panel().windows)
    if (w.window) DestroyWindow(w.window);
}

}  // namespace

HWND PreviewWindowHandle(int index) { return index == 0 || index == 1 ? Panel().windows[index].window : nullptr; }

RECT PreviewHostWorkArea() {
  if (Panel().windows[0].window) return Panel().hostClient;
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->WorkAreaRect : RECT{};
}

void PreviewEnable(int enabled) { Panel().enabled = enabled; }
void PreviewBusy(int busy) { Panel().busy = busy; }

void PreviewPanelShow(HWND dialog, int show, int first) {
  PanelState& p = Panel();
  ApplDllVezMu* host = ModuleHost();
  if (host) host->SystemOptionBits |= kOptionPreviewActive;
  if (first) {
    GetWindowRect(dialog, &p.dialogRect);
    p.controlRect = ControlRect(dialog);
    p.frame = GetSystemMetrics(SM_CYDLGFRAME);
  }
  const int width = p.dialogRect.right - p.dialogRect.left;
  const int height = p.dialogRect.bottom - p.dialogRect.top;
  HWND control = GetDlgItem(dialog, kPreviewPanelControl);
  PanelDestroy();
  if (!show) {
    if (control) {
      EnableWindow(control, FALSE);
      ShowWindow(control, SW_HIDE);
    }
    MoveWindow(dialog, p.dialogRect.left, p.dialogRect.top, width, height, TRUE);
    return;
  }
  // The panel is square: the dialog grows by its own height.
  MoveWindow(dialog, p.dialogRect.left, p.dialogRect.top, width + height, height, TRUE);
  RECT client{};
  GetClientRect(dialog, &client);
  const int f = p.frame;
  const int left = width - 2 * f;
  const int top = p.controlRect.top;
  const int controlHeight = p.controlRect.bottom - p.controlRect.top;
  if (control) {
    EnableWindow(control, TRUE);
    ShowWindow(control, SW_SHOW);
    MoveWindow(control, left, top, height - 2 * f, controlHeight, TRUE);
  }
  const int previewWidth = height - 3 * f;
  const int previewHeight = controlHeight - 6 * f - kToolbarHeight;
  PreviewCreate(dialog, left + f, top + 5 * f, previewWidth, previewHeight > 0 ? previewHeight : 0);
  CreateDialogToolbarWindow(dialog, left + f, top + 5 * f + (previewHeight > 0 ? previewHeight : 0), previewWidth,
                            kToolbarHeight);
  PreviewCaptionUpdate();
}

void PreviewPanelPlace(HWND dialog) {
  PanelState& p = Panel();
  p.frame = GetSystemMetrics(SM_CYDLGFRAME);
  const RECT r = ControlRect(dialog);
  const int f = p.frame;
  PreviewCreate(dialog, r.left + f, r.top + 5 * f, (r.right - r.left) - 2 * f, (r.bottom - r.top) - 6 * f);
  p.enabled = 1;
}

void PreviewKeyCommands(WPARAM key, int32_t* first, int32_t* second) {
  *first = 0;
  *second = 0;
  constexpr int32_t kUp = 29250, kLeft = 29252, kRight = 29254, kDown = 29256;
  switch (key) {
    case VK_END:
    case VK_HOME:
    case VK_DELETE:
    case VK_NUMPAD0:
    case VK_NUMPAD0 + 5:
    case VK_F8:
    case VK_F10:
      *first = -1;
      break;
    case VK_LEFT:
    case VK_NUMPAD0 + 4:
      *first = kLeft;
      break;
    case VK_RIGHT:
    case VK_NUMPAD0 + 6:
      *first = kRight;
      break;
    case VK_UP:
    case VK_NUMPAD0 + 8:
      *first = kUp;
      break;
    case VK_DOWN:
    case VK_NUMPAD0 + 2:
      *first = kDown;
      break;
    case VK_NUMPAD0 + 1:
      *first = kDown;
      *second = kLeft;
      break;
    case VK_NUMPAD0 + 3:
      *first = kRight;
      *second = kDown;
      break;
    case VK_NUMPAD0 + 7:
      *first = kLeft;
      *second = kUp;
      break;
    case VK_NUMPAD0 + 9:
      *first = kUp;
      *second = kRight;
      break;
    case VK_MULTIPLY:
    case VK_F7:
      *first = 29004;
      break;
    case VK_DIVIDE:
    case VK_F6:
      *first = 29005;
      break;
  }
}

LRESULT CALLBACK PreviewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PanelState& p = Panel();
  ApplDllVezMu* host = ModuleHost();
  switch (message) {
    case WM_CREATE: {
      const int index = p.windows[0].window == nullptr ? 0 : 1;
      PreviewWindow& w = p.windows[index];
      w.window = window;
      HWND* current = HostCurrentWindow();
      w.previousCurrent = current ? *current : nullptr;
      w.dc = GetDC(window);
      if (index == 0 && host) {
        p.hostClient = host->WorkAreaRect;
        p.hostWindow = host->WorkAreaScreenRect;
      }
      MakeCurrent(window, w.dc);
      return 0;
    }
    case WM_DESTROY: {
      const int index = IndexOf(window);
      if (index < 0) return 0;
      PreviewWindow& w = p.windows[index];
      ReleaseDC(window, w.dc);
      if (HWND* current = HostCurrentWindow()) *current = w.previousCurrent;
      if (host) host->ModuleDrawDC = nullptr;
      if (index == 0) {
        if (host) {
          host->WorkAreaRect = p.hostClient;
          host->WorkAreaScreenRect = p.hostWindow;
          host->SystemOptionBits &= ~kOptionPreviewActive;
        }
        SetCursorRect(0);
      } else if (p.windows[0].window) {
        MakeCurrent(p.windows[0].window, p.windows[0].dc);
      }
      w = PreviewWindow{};
      return 0;
    }
    case WM_MOVE:
      if (host) {
        GetClientRect(window, &host->WorkAreaRect);
        GetWindowRect(window, &host->WorkAreaScreenRect);
      }
      ExtentsKeep();
      SetCursorRect(0);
      return 0;
    case WM_PAINT: {
      ValidateRect(window, nullptr);
      const bool main = IndexOf(window) == 0;
      if (p.enabled && !(main && p.busy)) Redraw();
      return 0;
    }
    case WM_ACTIVATEAPP:
      SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      return 0;
    case WM_KEYDOWN: {
      int32_t first = 0;
      int32_t second = 0;
      PreviewKeyCommands(wParam, &first, &second);
      if (wParam == VK_ESCAPE) {
        Redraw();
        return 1;
      }
      if (first == -1) {
        ViewReset();
        return 1;
      }
      if (first == 0) break;
      for (int32_t command : {first, second})
        if (command && PreviewHooks().zoomPanPreviewView) PreviewHooks().zoomPanPreviewView(command);
      Redraw();
      return 1;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (host) SendMessageA(host->MainWindowHandle, WM_MOUSEWHEEL, wParam, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
      ViewReset();
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_NCMOUSEMOVE: {
      const int index = IndexOf(window);
      if (!(index == 0 && !p.enabled)) SetFocus(window);
      if (index >= 0) MakeCurrent(window, p.windows[index].dc);
      ExtentsKeep();
      if (host) SendMessageA(host->MainWindowHandle, message, wParam, lParam);
      return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace modulelib

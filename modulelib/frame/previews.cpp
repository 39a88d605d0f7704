// Dialog previews, status icons and the example window.
#include "frame/previews.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_samples.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "floating_menus.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "shape_draw.h"
#include "symbol_draw.h"
#include "text_draw.h"
#include "user_transform.h"
#include "view.h"
#include "window_redraw.h"
#include "work_area.h"
#include "base_command_ids.h"

namespace modulekit {

namespace {

constexpr COLORREF kWhite = 0xFFFFFF, kDarkGrey = 0x404040, kLightGrey = 0xD4D4D4, kGrey = 0x808080;
constexpr COLORREF kPushedFace = 0xF2F2F2;
constexpr int32_t kExampleSlots = 2;
constexpr int32_t kExampleModeBit = 0x100;
constexpr int32_t kPopupMenuBit = 0x1;

struct ExampleSlot {
  HWND window = nullptr;
  HDC dc = nullptr;
  HWND keptDrawingWindow = nullptr;
};

struct ExampleState {
  ExampleSlot slots[kExampleSlots];
  HWND current = nullptr;
  bool classRegistered = false;
  bool present = false;
  int32_t enabled = 1;
  double previewWindow[4] = {};
  int32_t keptClient[4] = {};
  int32_t keptWindow[4] = {};
  // The host's work area (its window rectangle of the view and of the cursor), which the
  // first example window takes over while it is the drawing window.
  RECT keptWorkArea{}, keptWorkAreaScreen{};
};

ExampleState& Example() {
  static ExampleState state;
  return state;
}

ApplDllVezMu* Host() { return ModuleHost(); }
// A control's device context, client rectangle and clip region for one painting.
struct ControlPaint {
  HWND control = nullptr;
  HDC dc = nullptr;
  RECT client{};
  HRGN clip = nullptr;
  int32_t grey = 0;

  ControlPaint(HWND dialog, int32_t controlId, int32_t greyFlag) {
    control = DlgItemDC(dialog, controlId, &dc, &client, &clip);
    grey = control && IsWindowEnabled(control) ? greyFlag : 0;
  }
  ~ControlPaint() {
    if (clip) DeleteObject(clip);
    if (control && dc) ReleaseDC(control, dc);
  }
  bool ok() const { return control != nullptr && dc != nullptr; }
};

bool Pushed(HWND control) { return (SendMessageA(control, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }

// The owner-drawn preview buttons: the face, the picture drawn by `draw` in a view of
// width x height units (sunk with a pushed button), and the frame.
template <typename Draw>
void PreviewButton(ControlPaint& p, double width, double height, Draw draw) {
  const RECT r = p.client;
  double saved[4];
  const double factor =
      PreviewDrawBegin(p.dc, r.left, r.top, r.right, r.bottom, 1, 1, saved, width, height, r.left + 2, r.right - 1);
  const bool pushed = Pushed(p.control);
  if (BaseState* state = modulekit::ModuleBaseState()) {
    int32_t window[4];
    std::memcpy(window, state->WindowRect, sizeof window);
    window[0] += 2;
    window[2] -= 4;
    if (pushed) {
      RECT face = r;
      HBRUSH brush = CreateSolidBrush(kPushedFace);
      FillRect(p.dc, &face, brush);
      DeleteObject(brush);
      window[0] += 2;
      window[2] += 2;
      window[1] += 2;
      window[3] += 2;
    }
    std::memcpy(state->WindowRect, window, sizeof window);
    ViewSet();
  }
  draw();
  PreviewButtonFrame(p.dc, r, pushed);
  PreviewDrawEnd(factor, saved);
}

void RectanglePoints(double x1, double y1, double x2, double y2, double* out10) {
  const double points[10] = {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1};
  std::memcpy(out10, points, sizeof points);
}

void ExampleShow() {
  if (ExamplePreview().show) ExamplePreview().show();
}

void ViewStep(int32_t command) {
  if (ExamplePreview().viewStep) ExamplePreview().viewStep(command);
  ExampleShow();
}

int32_t SlotOf(HWND window) {
  for (int32_t i = 0; i < kExampleSlots; ++i)
    if (Example().slots[i].window == window) return i;
  return -1;
}

// A message of the example window goes to the main window as one of its drawing window.
LRESULT PassToMain(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ExampleState& e = Example();
  ApplDllVezMu* host = Host();
  const int32_t slot = SlotOf(window) == 0 ? 0 : 1;
  if (host) {
    host->ModuleDrawDC = e.slots[slot].dc;
    if (host->ActiveWindowRef) *host->ActiveWindowRef = window;
  }
  e.current = window;
  if (BaseState* state = modulekit::ModuleBaseState()) std::memcpy(state->ViewRect, e.previewWindow, sizeof e.previewWindow);
  HWND main = ModuleMainWindow();
  return main ? SendMessageA(main, message, wParam, lParam) : 0;
}

bool IsMouseMessage(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
      return true;
    default:
      return false;
  }
}

bool IsDoubleClick(UINT message) {
  return message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
}

void KeyDown(WPARAM key) {
  const bool pointInput = IsPointInputFlag() != 0;
  HWND main = ModuleMainWindow();
  auto mainCommand = [main](int id) {
    if (main) SendMessageA(main, WM_COMMAND, static_cast<WPARAM>(id), 0);
  };
  switch (key) {
    case VK_ESCAPE:
      if (pointInput) mainCommand(1108);
      else ExampleShow();
      return;
    case VK_END:
    case VK_HOME:
    case VK_DELETE:
      if (pointInput) {
        mainCommand(key == VK_END ? 1106 : key == VK_HOME ? 1107 : 1101);
        return;
      }
      DrawingSizeApply();
      ExampleShow();
      return;
    case VK_NUMPAD0:
    case VK_NUMPAD0 + 5:
    case VK_F8:
    case VK_F10:
      DrawingSizeApply();
      ExampleShow();
      return;
    case VK_LEFT:
    case VK_NUMPAD0 + 4:
      ViewStep(29252);
      return;
    case VK_RIGHT:
    case VK_NUMPAD0 + 6:
      ViewStep(29254);
      return;
    case VK_UP:
    case VK_NUMPAD0 + 8:
      ViewStep(29250);
      return;
    case VK_DOWN:
    case VK_NUMPAD0 + 2:
      ViewStep(29256);
      return;
    case VK_NUMPAD0 + 1:
      ViewStep(29256);
      ViewStep(29252);
      return;
    case VK_NUMPAD0 + 3:
      ViewStep(29254);
      ViewStep(29256);
      return;
    case VK_NUMPAD0 + 7:
      ViewStep(29252);
      ViewStep(29250);
      return;
    case VK_NUMPAD9:
      ViewStep(29250);
      ViewStep(29254);
      return;
    case VK_MULTIPLY:
    case VK_F7:
      ViewStep(29004);
      return;
    case VK_DIVIDE:
    case VK_F6:
      ViewStep(29005);
      return;
    default:
      return;
  }
}

void ExampleCreated(HWND window) {
  ExampleState& e = Example();
  const int32_t slot = e.slots[0].window == nullptr ? 0 : 1;
  ExampleSlot& s = e.slots[slot];
  s.window = window;
  ApplDllVezMu* host = Host();
  s.keptDrawingWindow = host && host->ActiveWindowRef ? *host->ActiveWindowRef : nullptr;
  s.dc = GetDC(window);
  if (host) host->ModuleDrawDC = s.dc;
  if (slot == 0) {
    if (BaseState* state = modulekit::ModuleBaseState()) {
      std::memcpy(e.keptClient, state->MainClientRect, sizeof e.keptClient);
      std::memcpy(e.keptWindow, state->MainWindowRect, sizeof e.keptWindow);
    }
    if (host) {
      e.keptWorkArea = host->WorkAreaRect;
      e.keptWorkAreaScreen = host->WorkAreaScreenRect;
    }
  }
  e.current = window;
}

// The example window's client becomes the host's work area: the view's window rectangle
// that the drawing and the mouse's pixels are measured in is the example's own.
void WorkAreaOfExample(HWND window) {
  ApplDllVezMu* host = Host();
  if (!host) return;
  RECT client{};
  GetClientRect(window, &client);
  host->WorkAreaRect = client;
  host->WorkAreaScreenRect = client;
}

void ExampleDestroyed(HWND window) {
  ExampleState& e = Example();
  const int32_t slot = SlotOf(window);
  if (slot < 0) return;
  ExampleSlot& s = e.slots[slot];
  ReleaseDC(window, s.dc);
  ApplDllVezMu* host = Host();
  if (host) {
    host->ModuleDrawDC = nullptr;
    if (host->ActiveWindowRef) *host->ActiveWindowRef = s.keptDrawingWindow;
  }
  BaseState* state = modulekit::ModuleBaseState();
  if (slot == 0) {
    if (state) {
      std::memcpy(state->MainClientRect, e.keptClient, sizeof e.keptClient);
      std::memcpy(state->MainWindowRect, e.keptWindow, sizeof e.keptWindow);
    }
    if (host) {
      host->WorkAreaRect = e.keptWorkArea;
      host->WorkAreaScreenRect = e.keptWorkAreaScreen;
    }
    SetCursorRect(0);
    if (host) host->MouseModeBits &= ~kExampleModeBit;
    e.present = false;
    e.current = nullptr;
  } else {
    // The first example window takes over again as the drawing window.
    HWND first = e.slots[0].window;
    if (state && first) {
      RECT client, outer;
      GetClientRect(first, &client);
      GetWindowRect(first, &outer);
      const int32_t c[4] = {client.left, client.top, client.right + 1, client.bottom + 1};
      const int32_t w[4] = {outer.left, outer.top, outer.right, outer.bottom};
      std::memcpy(state->MainClientRect, c, sizeof c);
      std::memcpy(state->MainWindowRect, w, sizeof w);
    }
    if (first) {
      WorkAreaOfExample(first);
      SetCursorRect(0);
    }
    e.current = first;
  }
  s = ExampleSlot{};
}

void ExampleMoved(HWND window) {
  BaseState* state = modulekit::ModuleBaseState();
  if (state == nullptr) return;
  RECT client, outer;
  GetClientRect(window, &client);
  GetWindowRect(window, &outer);
  const int32_t c[4] = {client.left, client.top, client.right, client.bottom};
  const int32_t w[4] = {outer.left, outer.top, outer.right, outer.bottom};
  std::memcpy(state->MainClientRect, c, sizeof c);
  std::memcpy(state->MainWindowRect, w, sizeof w);
  WorkAreaOfExample(window);
  // The window rectangle first, which the view's scale is computed over.
  SetCursorRect(0);
  ViewSet();
}

}  // namespace

double PreviewDrawBegin(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t inset,
                        int32_t fill, double* saved, double widthUnits, double heightUnits, int32_t pixelLeft,
                        int32_t pixelRight) {
  const RECT r{left, top, right, bottom};
  return SampleViewBegin(dc, r, inset, fill, saved, widthUnits, heightUnits, pixelLeft, pixelRight);
}

void PreviewDrawEnd(double keptFactor, const double* saved) { SampleViewEnd(keptFactor, saved); }

void PreviewButtonFrame(HDC dc, const RECT& r, bool pushed) {
  const COLORREF outerLight = pushed ? kDarkGrey : kWhite, outerDark = pushed ? kWhite : kDarkGrey;
  const COLORREF innerLight = pushed ? kGrey : kLightGrey, innerDark = pushed ? kLightGrey : kGrey;
  const int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
  EdgeLineDraw(dc, outerLight, l, b, l, t);
  EdgeLineDraw(dc, outerLight, l, t, rr, t);
  EdgeLineDraw(dc, outerDark, rr, t, rr, b);
  EdgeLineDraw(dc, outerDark, rr, b, l - 1, b);
  EdgeLineDraw(dc, innerLight, l + 1, b - 1, l + 1, t + 1);
  EdgeLineDraw(dc, innerLight, l + 1, t + 1, rr - 1, t + 1);
  EdgeLineDraw(dc, innerDark, rr - 1, t + 1, rr - 1, b - 1);
  EdgeLineDraw(dc, innerDark, rr - 1, b - 1, l, b - 1);
}

void PasteButtonDraw(HWND dialog, int32_t controlId, int32_t grey) {
  ControlPaint p(dialog, controlId, grey);
  if (!p.ok()) return;
  BaseState* state = modulekit::ModuleBaseState();
  double frame[4] = {0, 0, 15, 15};
  if (state) std::memcpy(frame, state->PasteFrame, sizeof frame);
  double width = frame[2] - frame[0], height = frame[3] - frame[1];
  if (width <= 0) width = 15;
  if (height <= 0) height = 15;
  PreviewButton(p, width, height, [&] {
    const double x = -frame[0], y = -frame[1], angle = 0;
    SetTranszform(0, &x, &y, &angle);
    DrawingDataAdress(0);
    PasteRedraw(1, 2, 252);
    DrawingDataAdress(1);
    const double zero = 0;
    SetTranszform(0, &zero, &zero, &zero);
  });
}

void BrushButtonDraw(HWND dialog, int32_t controlId, const BrushAttrib* brush, int32_t grey) {
  ControlPaint p(dialog, controlId, grey);
  if (!p.ok() || brush == nullptr) return;
  PreviewButton(p, 22.5, 15, [&] {
    double points[10];
    RectanglePoints(0, 0, 22.5, 15, points);
    const LineAttrib outline{0, brush->color, 0};
    SetBrush(brush);
    SetLine(&outline, 5, points);
    FillLineDraw(1);
  });
}

void LineExampleDraw(HWND dialog, int32_t controlId, const LineAttrib* line, int32_t grey) {
  ControlPaint p(dialog, controlId, grey);
  if (!p.ok() || line == nullptr) return;
  PreviewButton(p, 22.5, 15, [&] {
    const double points[4] = {0, 7.5, 22.5, 7.5};
    SetLine(line, 2, points);
    LineDraw(1);
  });
}

void BlockExampleDraw(HWND dialog, int32_t controlId, const BrushAttrib* brush, int32_t grey) {
  (void)grey;
  if (brush == nullptr) return;
  DrawingDataAdress(0);
  if (BaseState* state = modulekit::ModuleBaseState()) {
    const double extent[4] = {0, 0, 180, 16};
    std::memcpy(state->PasteFrame, extent, sizeof extent);
  }
  grafik_layers_clear();
  const double points[10] = {-40, -40, 220, -40, 220, 24, -40, 24, -40, -40};
  const LineAttrib outline{0, brush->color, 0};
  SetBrush(brush);
  SetLine(&outline, 5, points);
  record_write(REC_FILLED_POLYLINE);
  DrawingDataAdress(1);
  BlokkExamplePaint(dialog, controlId, 1);
}

void BrushSampleDraw(HWND dialog, int32_t controlId, const BrushAttrib* brush, const LineAttrib* line,
                     int32_t withLine, int32_t grey) {
  ControlPaint p(dialog, controlId, grey);
  if (!p.ok() || brush == nullptr) return;
  double saved[4];
  const RECT r = p.client;
  const double factor =
      PreviewDrawBegin(p.dc, r.left, r.top, r.right, r.bottom, 0, 1, saved, 18.75, 15, r.left, r.right);
  double points[10];
  RectanglePoints(1, 1, 17.75, 14, points);
  const LineAttrib outline = line ? *line : LineAttrib{0, brush->color, 0};
  SetBrush(brush);
  SetLine(&outline, 5, points);
  FillLineDraw(1);
  if (withLine && line) LineDraw(1);
  PreviewDrawEnd(factor, saved);
}

void PreviewSymbolDraw(HWND dialog, int32_t controlId, const SymbolAttrib* symbol, double angle, int32_t grey) {
  ControlPaint p(dialog, controlId, grey);
  if (!p.ok() || symbol == nullptr) return;
  PreviewSymbolIntoRect(p.dc, p.client, *symbol, angle);
}

void PreviewSymbolIntoRect(HDC dc, const RECT& r, const SymbolAttrib& symbol, double angle) {
  double saved[4];
  const double factor =
      PreviewDrawBegin(dc, r.left, r.top, r.right, r.bottom, 0, 1, saved, 16, 13.5, r.left, r.right);
  SymbolAttrib attrib = symbol;
  // The symbol fills the view: 1.8 times half its height.
  attrib.sizeX = attrib.sizeY = 1.8 * 13.5 / 2 / 2;
  const double position[2] = {8, 6.75};
  SetSymbol(&attrib, position, &angle);
  SymDraw(1);
  PreviewDrawEnd(factor, saved);
}

void PreviewTextDraw(HWND dialog, int32_t controlId, const TextAttrib* text, const char* characters, int32_t grey) {
  ControlPaint p(dialog, controlId, grey);
  if (!p.ok() || text == nullptr || characters == nullptr) return;
  double saved[4];
  const RECT r = p.client;
  const int32_t centre = (r.left + r.right) / 2;
  const double factor =
      PreviewDrawBegin(p.dc, r.left, r.top, r.right, r.bottom, 0, 1, saved, 15, 7.5, centre - 33, centre + 33);
  TextAttrib attrib = *text;
  attrib.alignment = 4;
  const double position[2] = {7.5, 3.75};
  SetText(&attrib, static_cast<int32_t>(strnlen(characters, MAX_RECORD_TEXT_CHARS)), position, characters);
  TextDraw(1);
  PreviewDrawEnd(factor, saved);
}

void StatusIconDraw(HWND dialog, int32_t type) {
  static HICON icons[4] = {};
  static const char* const kNames[4] = {"IconOk", "IconHand", "IconStop", "IconQuest"};
  HWND control = GetDlgItem(dialog, kStatusIconItem);
  if (control == nullptr) return;
  HDC dc = GetDC(control);
  const RECT r{0, 0, GetSystemMetrics(SM_CXICON) + 1, GetSystemMetrics(SM_CYICON) + 1};
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &r, face);
  DeleteObject(face);
  if (type >= 1 && type <= 4) {
    HICON& icon = icons[type - 1];
    Ell* ell = ModuleEll();
    if (icon == nullptr && ell) icon = LoadIconA(ell->ResourceInstance, kNames[type - 1]);
    if (icon) DrawIcon(dc, 0, 0, icon);
  }
  ReleaseDC(control, dc);
}

ExamplePreviewProcs& ExamplePreview() {
  static ExamplePreviewProcs procs;
  return procs;
}

HWND ExampleWindowCreate(HWND parent, int32_t x, int32_t y, int32_t width, int32_t height) {
  ExampleState& e = Example();
  if (!ModuleWindowClassRegister(e.classRegistered, "Example", ExampleWndProc, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS,
                                 "Dlg ERROR!!!", "Create ExampleWindow"))
    return nullptr;
  HWND window = CreateWindowExA(0, "Example", "", WS_CHILD | WS_VISIBLE | WS_BORDER, x, y, width, height, parent,
                                nullptr, ModuleInstance(), nullptr);
  if (window) e.present = true;
  return window;
}

void ExampleWindowEnable(int32_t enable) {
  ExampleState& e = Example();
  if (!e.present) return;
  e.enabled = enable;
  if (e.current) EnableWindow(e.current, enable ? TRUE : FALSE);
}

HWND ExampleWindowSavedHandle(int32_t slot) {
  return slot >= 0 && slot < kExampleSlots ? Example().slots[slot].keptDrawingWindow : nullptr;
}

HWND ExampleWindowCurrent() { return Example().current; }

void DrawingSizeApply() {
  SetDrawingSize();
  if (BaseState* state = modulekit::ModuleBaseState()) std::memcpy(Example().previewWindow, state->ViewRect, sizeof(double) * 4);
}

void PreviewViewStep(double* view, int32_t command) {
  const double cx = (view[0] + view[2]) / 2, cy = (view[1] + view[3]) / 2;
  const double w = view[2] - view[0], h = view[3] - view[1];
  double factor = 1.0, dx = 0, dy = 0;
  switch (command) {
    case IDM_VIEW_ZOOM_IN: factor = 1 / 1.5; break;
    case IDM_VIEW_ZOOM_OUT: factor = 1.5; break;
    case 29250: dy = h / 2; break;
    case 29256: dy = -h / 2; break;
    case 29252: dx = -w / 2; break;
    case 29254: dx = w / 2; break;
    default: return;
  }
  view[0] = cx - w * factor / 2 + dx;
  view[2] = cx + w * factor / 2 + dx;
  view[1] = cy - h * factor / 2 + dy;
  view[3] = cy + h * factor / 2 + dy;
}

void ZoomPanPreviewView(int32_t command) { PreviewViewStep(Example().previewWindow, command); }

void ApplyPreviewView() {
  ExampleState& e = Example();
  ApplDllVezMu* host = Host();
  HWND preview = e.slots[0].window;
  // The preview becomes the drawing window, drawn in the example mode, in its own view.
  if (preview && host) {
    if (host->ActiveWindowRef) *host->ActiveWindowRef = preview;
    host->ModuleDrawDC = e.slots[0].dc;
    host->MouseModeBits |= kExampleModeBit;
    e.current = preview;
  }
  if (BaseState* state = modulekit::ModuleBaseState()) std::memcpy(state->ViewRect, e.previewWindow, sizeof(double) * 4);
  ViewSet();
  if (preview && host) WindowRedrawExt();
}

LRESULT CALLBACK ExampleWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ExampleState& e = Example();
  // The right button let go over a preview that has a floating menu of its own opens it;
  // the mouse's other messages go on to the main window.
  if (message == WM_RBUTTONUP && ExamplePreview().floatingMenu) {
    ExamplePreview().floatingMenu(window);
    return 0;
  }
  if (IsMouseMessage(message)) {
    // A disabled first example still passes the mouse on, without taking the focus.
    if (!(IsWindowEnabled(window) == FALSE && SlotOf(window) == 0)) SetFocus(window);
    return PassToMain(window, message, wParam, lParam);
  }
  if (IsDoubleClick(message)) {
    DrawingSizeApply();
    ExampleShow();
    return 0;
  }
  switch (message) {
    case WM_CREATE:
      ExampleCreated(window);
      return 0;
    case WM_DESTROY:
      ExampleDestroyed(window);
      return 0;
    // A new size without a move (the dialog laid out again) changes the pixels the view
    // is measured in as much as a move does.
    case WM_MOVE:
    case WM_SIZE:
      ExampleMoved(window);
      return 0;
    case WM_PAINT: {
      ValidateRect(window, nullptr);
      const bool firstOfTwo = SlotOf(window) == 0 && e.slots[1].window != nullptr;
      if (e.enabled && !firstOfTwo) ExampleShow();
      return 0;
    }
    case WM_ACTIVATEAPP:
      SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      return 0;
    case WM_MEASUREITEM:
      return MeasureMenuBar(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_DRAWITEM:
      if (MenuBarOwnerDraw(wParam, reinterpret_cast<DRAWITEMSTRUCT*>(lParam))) return TRUE;
      // Not the menu bar's: it counts as the right button's release.
      [[fallthrough]];
    case WM_RBUTTONUP:
      if (Host() && (Host()->MouseModeBits & kPopupMenuBit)) return PassToMain(window, WM_RBUTTONUP, wParam, lParam);
      if (message == WM_RBUTTONUP && ExamplePreview().floatingMenu) ExamplePreview().floatingMenu(window);
      return 0;
    case WM_KEYDOWN:
      KeyDown(wParam);
      return 1;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      static const int kToMain[] = {301, 1016, 1017, 1101, 1106, 1107, 1108, 32135, 32145, 32146};
      for (int main : kToMain)
        if (id == main) return ModuleMainWindow() ? SendMessageA(ModuleMainWindow(), WM_COMMAND, wParam, lParam) : 0;
      if (id >= 23651 && id <= 23654 && ExamplePreview().command) ExamplePreview().command(id);
      return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      return ModuleMainWindow() ? SendMessageA(ModuleMainWindow(), WM_MOUSEWHEEL, wParam, lParam) : 0;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
      return PassToMain(window, message, wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace modulekit

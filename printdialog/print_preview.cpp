// The print dialog's preview. It draws nothing of the page itself: while the dialog is
// open its window stands in the host record in the drawing window's place, so that the
// graphic base's ordinary redraw paints the page into it, and the post-redraw hook adds
// the paper frame, which the mouse moves and sizes.
#include "print_preview.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "coordinates.h"
#include "drawing_settings.h"
#include "element_tool.h"
#include "host_base_state.h"
#include "message_box.h"
#include "print_dialog.h"
#include "print_view.h"
#include "shape_draw.h"
#include "view.h"
#include "win32.h"
#include "win32_commctrl.h"
#include "window_redraw.h"
#include "base_command_ids.h"

namespace {

// Shows the page by lending the preview window to the graphic base: WM_CREATE puts the window, its
// DC and its rectangles into the host record, and WM_DESTROY takes them out again. Paint sets view
// and colours and starts the base's redraw, whose hook PaperFrameDraw adds the paper frame and
// notes its corners in pixels. Mouse compares the pointer with those corners and either starts a
// drag, which changes the dialog's offsets and rates, or passes the message to the main window for
// zoom and pan. The conversions between paper and drawing read the dialog's current values, so the
// frame follows them without being stored.
constexpr char kPreviewClass[] = "Example";
constexpr char kToolbarClass[] = "DlgToolBarPrint";
constexpr int kPlaceholder = 32024;
constexpr int kToolbarId = 2000;
constexpr int kToolbarHeight = 28;
constexpr int32_t kPreviewBit = 0x100;
constexpr int32_t kOwnWindowBit = 0x4;
// Compared with a strict less-than, so a pointer 0 or 1 pixels from an edge hits it.
constexpr int kTolerance = 2;
constexpr COLORREF kFrameColour = 4227327;
constexpr int kFrameColourSlot = 2;

// The order must match the shapes array in PrintPreviewCreate, which fills the cursors by index.
enum Cursor { kArrow, kFourWay, kNeSw, kNS, kNwSe, kWE, kCursors };

struct PreviewState {
  HWND dialog = nullptr;
  HWND window = nullptr;
  HWND toolWindow = nullptr;
  HWND toolbar = nullptr;
  HDC dc = nullptr;
  HWND keptDrawingWindow = nullptr;
  RECT keptClient{}, keptWindow{};
  HCURSOR cursors[kCursors] = {};
  HCURSOR dragCursor = nullptr;
  // True makes the next Paint load the view from its source again; otherwise the user's zoom and
  // pan stay.
  bool chooseView = true;
  bool registeredPreview = false, registeredToolbar = false;
  // The frame's corners in window pixels: paper (0, 0) and paper (W, H).
  int32_t corner[4] = {};
  PrintDragStart start{};
  double lastX = 0, lastY = 0;         // state 9: the pointer at the last move
  // The offsets of a running move as reals, since the whole millimetres in the dialog would lose
  // the fractions.
  double dragOffsetX = 0, dragOffsetY = 0;
  // Whether an inverted outline is on the screen now, and so has to be inverted once more before
  // the frame moves.
  bool inverted = false;
  // The post-redraw hook the paper frame stands in for while the dialog is open.
  HostVoidHook keptPostRedraw = nullptr;
};
// The one state lives on after the dialog closes, so the class registration flags stay valid for
// the next opening, while PrintPreviewCreate sets the per-opening flags afresh.
PreviewState& P() {
  static PreviewState state;
  return state;
}

PrintDialogValues& V() { return PrintDialogValue; }
ApplDllVezMu& Host() { return PrintHost(); }
BaseState& State() { return *HostBaseState(&Host()); }
const DrawingSettings& Sheet() { return *Host().DrawingSettingsRecord; }

// A missing or negative scale counts as 1.0, because the conversions divide by it.
double Scale() {
  const double s = Sheet().DrawingScale;
  return s > 0 ? s : 1.0;
}

// The bitmap number also names the tooltip string in the resource library.
struct ButtonEntry {
  int command;
  int bitmap;
};
// The toolbar of the preview; a command of 0 is a separator.
const ButtonEntry kButtons[] = {{20001, 1001}, {20002, 1002}, {0, 0},       {20003, 1003}, {20004, 1004},
                                {0, 0},        {29008, 701},  {29004, 704}, {29005, 705},  {0, 0},
                                {29252, 712},  {29250, 710},  {29256, 715}, {29254, 713}};

bool ClassRegister(bool& registered, const WNDCLASSA& type, const char* caption) {
  if (registered) return true;
  if (!RegisterClassA(&type)) {
    // A failed registration may mean that the name is still registered for this module, so it is
    // removed and the registration tried once more before the error is shown.
    UnregisterClassA(type.lpszClassName, type.hInstance);
    if (!RegisterClassA(&type)) {
      MessageBoxA(GetFocus(), "Dlg ERROR!!!", caption, MB_OK | MB_ICONSTOP);
      return false;
    }
  }
  registered = true;
  return true;
}

LRESULT CALLBACK PreviewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ToolbarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool PreviewClassReady() {
  WNDCLASSA type{};
  // The two styles repaint the whole window on a size change. The class has no cursor, since Mouse
  // sets the shape by the handle under the pointer.
  type.style = CS_HREDRAW | CS_VREDRAW;
  type.lpfnWndProc = PreviewWndProc;
  type.hInstance = V().resources;
  type.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  type.lpszClassName = kPreviewClass;
  return ClassRegister(P().registeredPreview, type, "Create ExampleWindow");
}

bool ToolbarClassReady() {
  WNDCLASSA type{};
  type.lpfnWndProc = ToolbarWndProc;
  type.hInstance = V().resources;
  type.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  type.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  type.lpszClassName = kToolbarClass;
  return ClassRegister(P().registeredToolbar, type, "Create ToolbarWindow");
}

// Overwrites the host's rectangles with the preview's, so WM_CREATE must have kept the drawing
// window's ones first. It runs again on each move or size.
void HostWindowRectsStore(HWND window) {
  ApplDllVezMu& host = Host();
  GetClientRect(window, &host.WorkAreaRect);
  host.WorkAreaRect.right += 1;
  host.WorkAreaRect.bottom += 1;
  GetWindowRect(window, &host.WorkAreaScreenRect);
  SetCursorRect(0);
}

// The colours the page is shown in: all black on white for black text, else its own.
void PreviewColoursSet() {
  PrintDialogValues& v = V();
  ApplDllVezMu& host = Host();
  BaseState& s = State();
  DrawingSettings& d = *host.DrawingSettingsRecord;
  const PrintViewValues& g = s.PrintView;
  if (g.blackText) {
    std::memset(d.Colors, 0, sizeof d.Colors);
    std::memset(s.ColorsInUse, 0, sizeof s.ColorsInUse);
    host.BackColorUsed = 0;
    s.BackgroundColor = 0xFFFFFF;
  } else {
    // Taken from the kept copies, because the live values may have been blanked by an earlier
    // paint with black text.
    std::memcpy(d.Colors, v.keptViewColors, sizeof d.Colors);
    std::memcpy(s.ColorsInUse, v.keptBaseColors, sizeof s.ColorsInUse);
    host.BackColorUsed = v.keptOption1;
    s.BackgroundColor = v.keptBackground;
  }
  // Off unless the user chose the option; when chosen it takes the drawing's own setting, so the
  // preview cannot show a back light that the drawing does not use.
  s.PrintView.viewBackLayer = g.printBackLayer ? v.keptOption2 : 0;
}

// The pixels depend on the view last set, so this follows ViewSet; after a change of view without
// a repaint, the hit test would use old corners.
void FrameCornersUpdate() {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  PaperFrameInDrawing(&x0, &y0, &x1, &y1);
  PreviewState& p = P();
  PointFromUserToSreen(&x0, &y0, &p.corner[0], &p.corner[1]);
  PointFromUserToSreen(&x1, &y1, &p.corner[2], &p.corner[3]);
}

// The post-redraw hook: the paper frame as a filled five-point polyline of the work
// area, drawn by the base's own filler in colour 2 set to the frame's colour.
void PaperFrameDraw() {
  BaseState& s = State();
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  PaperFrameInDrawing(&x0, &y0, &x1, &y1);
  // The base's point list, brush and colour slot are shared with its ordinary drawing, so what is
  // overwritten here is kept first and put back after the fill. The first five points are enough,
  // as no more are written.
  const int32_t keptCount = s.PointCount;
  double keptPoints[5][2];
  std::memcpy(keptPoints, s.PointList, sizeof keptPoints);
  const BrushAttrib keptBrush = s.ElementBrushAttrib;
  const uint32_t keptColour = s.ColorsInUse[kFrameColourSlot];
  // The first corner is repeated to close the outline, which gives the five points counted below.
  const double points[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
  std::memcpy(s.PointList, points, sizeof points);
  s.PointCount = 5;
  s.ElementBrushAttrib = BrushAttrib{2, kFrameColourSlot, 1, 0};
  s.ColorsInUse[kFrameColourSlot] = kFrameColour;
  FillLineDrawScreen();
  s.ColorsInUse[kFrameColourSlot] = keptColour;
  s.ElementBrushAttrib = keptBrush;
  std::memcpy(s.PointList, keptPoints, sizeof keptPoints);
  s.PointCount = keptCount;
  // The corners are noted again after the redraw, so that the mouse finds the frame where it was
  // just painted.
  FrameCornersUpdate();
}

// The stored view goes before the drawing's view. With both switches off, the view is fitted to
// the window's present size, so the window must already exist.
void ViewChoose() {
  PrintDialogValues& v = V();
  if (v.oldSize) {
    std::memcpy(v.previewView, v.storedView, sizeof v.previewView);
  } else if (v.workSize) {
    std::memcpy(v.previewView, v.drawingView, sizeof v.previewView);
  } else {
    RECT client{};
    GetClientRect(P().window, &client);
    PrintFittedView(client.right - client.left, client.bottom - client.top, v.previewView);
  }
}

void Paint() {
  PreviewState& p = P();
  if (!p.window) return;
  PrintDialogValues& v = V();
  // The source is read once per request; doing it at every paint would undo the user's zoom and
  // pan.
  if (p.chooseView) {
    ViewChoose();
    p.chooseView = false;
  }
  // The order matters: ViewRect, then ViewSet, then the colours, and the redraw last, since it
  // paints with what the three have set.
  std::memcpy(State().ViewRect, v.previewView, sizeof v.previewView);
  ViewSet();
  PreviewColoursSet();
  WindowRedrawExt();
  // The redraw has painted over any outline. Were the flag left set, the next DragMove would draw
  // a stray outline while meaning to erase one.
  p.inverted = false;
}

// The frame drawn over the painted page in inverting mode while it is dragged.
void FrameInvert() {
  PreviewState& p = P();
  if (!p.dc) return;
  // The corners come from the present offsets and rates, so an outline is erased only if this runs
  // before they change.
  FrameCornersUpdate();
  // R2_NOT flips the pixels under the line, so drawing the same outline twice restores the page
  // without a repaint.
  const int oldRop = SetROP2(p.dc, R2_NOT);
  HGDIOBJ oldBrush = SelectObject(p.dc, GetStockObject(NULL_BRUSH));
  HGDIOBJ oldPen = SelectObject(p.dc, GetStockObject(BLACK_PEN));
  const POINT points[5] = {{p.corner[0], p.corner[1]}, {p.corner[2], p.corner[1]}, {p.corner[2], p.corner[3]},
                           {p.corner[0], p.corner[3]}, {p.corner[0], p.corner[1]}};
  Polyline(p.dc, points, 5);
  SelectObject(p.dc, oldPen);
  SelectObject(p.dc, oldBrush);
  SetROP2(p.dc, oldRop);
  p.inverted = !p.inverted;
}

// Handles 1 and 2, the corners at paper (0, 0) and (W, H), share the northeast-southwest arrow,
// which fits paper zero at the lower left of the window; 3 and 4 take the other diagonal.
HCURSOR CursorFor(int32_t handle) {
  const PreviewState& p = P();
  switch (handle) {
    case 1: case 2: return p.cursors[kNeSw];
    case 3: case 4: return p.cursors[kNwSe];
    case 5: case 6: return p.cursors[kNS];
    case 7: case 8: return p.cursors[kWE];
    case 9: return p.cursors[kFourWay];
    default: return p.cursors[kArrow];
  }
}

void FieldsRewrite() {
  PrintDialogValues& v = V();
  const int32_t drag = v.drag;
  // The value 100 makes the dialog ignore the EN_CHANGE messages raised by the rewrite. A running
  // drag keeps its own number, which Mouse and DragMove still need.
  if (!drag) v.drag = 100;
  PrintDialogFieldsShow(P().dialog);
  v.drag = drag;
}

// Puts back the values from the press. Those offsets were whole numbers when stored, so the casts
// lose nothing. The caller repaints.
void DragCancel() {
  PrintDialogValues& v = V();
  const PreviewState& p = P();
  v.offsetX = static_cast<int32_t>(p.start.offsetX);
  v.offsetY = static_cast<int32_t>(p.start.offsetY);
  v.rateX = p.start.rateX;
  v.rateY = p.start.rateY;
  FieldsRewrite();
  FrameCornersUpdate();
  v.drag = 0;
  ReleaseCapture();
}

void DragBegin(int32_t handle, int32_t px, int32_t py) {
  PrintDialogValues& v = V();
  PreviewState& p = P();
  double x = 0, y = 0;
  PointFromSreenToUser(px, py, &x, &y, 0);
  p.start.offsetX = p.dragOffsetX = v.offsetX;
  p.start.offsetY = p.dragOffsetY = v.offsetY;
  p.start.rateX = v.rateX;
  p.start.rateY = v.rateY;
  p.start.pressX = p.lastX = x;
  p.start.pressY = p.lastY = y;
  // The frame at the press is the fixed base for sizing: PrintDragCompute works from it at every
  // move, so rounding does not add up over a long drag.
  PaperFrameInDrawing(&p.start.frame[0], &p.start.frame[1], &p.start.frame[2], &p.start.frame[3]);
  p.dragCursor = CursorFor(handle);
  v.drag = handle;
  // With capture, moves and the release reach the preview even when the pointer leaves it.
  SetCapture(p.window);
  FrameInvert();
}

void DragMove(int32_t px, int32_t py) {
  PrintDialogValues& v = V();
  PreviewState& p = P();
  double x = 0, y = 0;
  PointFromSreenToUser(px, py, &x, &y, 0);
  // Erases the old outline while the values it was drawn from still stand; the new one is drawn at
  // the end.
  if (p.inverted) FrameInvert();
  if (v.drag == 9) {
    const double s = Scale();
    // The frame moves against the sheet's offset, hence the minus. At scale 1 and rate 0.5, a
    // pointer going 20 drawing units to the right lowers the offset by 10 mm, which shifts the
    // frame by 20 units.
    p.dragOffsetX -= (x - p.lastX) * s * v.rateX;
    p.dragOffsetY -= (y - p.lastY) * s * v.rateY;
    p.lastX = x;
    p.lastY = y;
    // Only the copy for the dialog is cut to whole millimetres. Ten moves of 0.4 mm add up to 4 mm
    // in the real value, where cutting at each step would give 0.
    v.offsetX = static_cast<int32_t>(p.dragOffsetX);
    v.offsetY = static_cast<int32_t>(p.dragOffsetY);
  } else {
    double ox = 0, oy = 0, rx = 0, ry = 0;
    // A refused size ends the whole drag and returns to the values at the press, not to those of
    // the last good move.
    if (!PrintDragCompute(v.drag, p.start, x, y, v.lock, &ox, &oy, &rx, &ry)) {
      DragCancel();
      PrintPreviewRepaint();
      return;
    }
    v.offsetX = static_cast<int32_t>(ox);
    v.offsetY = static_cast<int32_t>(oy);
    v.rateX = rx;
    v.rateY = ry;
  }
  FieldsRewrite();
  FrameInvert();
}

void DragEnd() {
  V().drag = 0;
  ReleaseCapture();
  PrintPreviewRepaint();
}

// The messages the graphic base answers itself: its zoom and pan in the main window's
// procedure, after which the preview keeps the view the base left.
void ToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  ApplDllVezMu& host = Host();
  // SendMessageA returns after the main window has dealt with the message, so ViewRect already
  // holds any new view. If nothing changed, it still holds what the last Paint put there.
  SendMessageA(host.MainWindowHandle, message, wParam, lParam);
  std::memcpy(V().previewView, State().ViewRect, sizeof V().previewView);
}

bool NavigationKeys(WPARAM wParam) {
  // Mouse messages carry no flag for the space bar, so its state is asked for; the 0x8000 bit
  // means that the key is down.
  return (wParam & MK_SHIFT) || (GetKeyState(VK_SPACE) & 0x8000) || (GetKeyState(VK_SHIFT) & 0x8000);
}

LRESULT Mouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PrintDialogValues& v = V();
  PreviewState& p = P();
  const bool wheelMode = Host().GorgetoKerekZoom != 0;
  // Read as signed 16-bit values, since a captured pointer can lie left of or above the window:
  // 0xFFFB must give -5, not 65531.
  const int32_t px = static_cast<int16_t>(LOWORD(lParam)), py = static_cast<int16_t>(HIWORD(lParam));
  switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      ToMainWindow(message, wParam, lParam);
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL:
      if (wheelMode) ToMainWindow(message, wParam, lParam);
      return 0;
    case WM_MBUTTONUP:
      if (wheelMode) {
        ToMainWindow(message, wParam, lParam);
      } else {
        RECT client{};
        GetClientRect(window, &client);
        PrintFittedView(client.right - client.left, client.bottom - client.top, v.previewView);
        PrintPreviewRepaint();
      }
      return 0;
    default: break;
  }
  // A running drag comes before navigation and the hit test. The range leaves out 100, which marks
  // a field rewrite.
  if (v.drag >= 1 && v.drag <= 9) {
    SetCursor(p.dragCursor);
    if (message == WM_MOUSEMOVE && (wParam & MK_LBUTTON)) DragMove(px, py);
    else if (message == WM_LBUTTONUP || message == WM_MOUSEMOVE) DragEnd();
    return 0;
  }
  const bool middleMove = message == WM_MOUSEMOVE && (wParam & MK_MBUTTON) && wheelMode;
  // With setMod off, or while a navigation key is held, the frame cannot be grabbed and the
  // message goes to the base's own zoom and pan.
  if (!v.setMod || NavigationKeys(wParam) || middleMove) {
    ToMainWindow(message, wParam, lParam);
    return 0;
  }
  const int32_t handle = PaperFrameHandleAt(px, py, p.corner[0], p.corner[1], p.corner[2], p.corner[3]);
  SetCursor(CursorFor(handle));
  if (message == WM_LBUTTONDOWN && handle) DragBegin(handle, px, py);
  return 0;
}

LRESULT CALLBACK PreviewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PreviewState& p = P();
  ApplDllVezMu& host = Host();
  switch (message) {
    case WM_CREATE:
      p.window = window;
      host.SystemOptionBits |= kOwnWindowBit;
      p.keptDrawingWindow = host.ActiveWindowRef ? *host.ActiveWindowRef : nullptr;
      if (host.ActiveWindowRef) *host.ActiveWindowRef = window;
      // Both rectangles have to be kept before HostWindowRectsStore overwrites them at the end of
      // this case.
      p.keptClient = host.WorkAreaRect;
      p.keptWindow = host.WorkAreaScreenRect;
      // This DC is held for the life of the window: the host draws through it, and FrameInvert
      // uses it between paints.
      p.dc = GetDC(window);
      host.ModuleDrawDC = p.dc;
      HostWindowRectsStore(window);
      return 0;
    case WM_DESTROY:
      host.SystemOptionBits &= ~kOwnWindowBit;
      if (host.ActiveWindowRef) *host.ActiveWindowRef = p.keptDrawingWindow;
      // Cleared before the DC is released, so the host record does not keep a handle that is no
      // longer valid.
      host.ModuleDrawDC = nullptr;
      if (p.dc) ReleaseDC(window, p.dc);
      p.dc = nullptr;
      host.WorkAreaRect = p.keptClient;
      host.WorkAreaScreenRect = p.keptWindow;
      SetCursorRect(0);
      p.window = nullptr;
      return 0;
    case WM_MOVE:
    case WM_SIZE:
      HostWindowRectsStore(window);
      return 0;
    case WM_PAINT:
      // Paint draws through the held DC without BeginPaint, so the window is validated by hand;
      // otherwise Windows would go on sending WM_PAINT.
      ValidateRect(window, nullptr);
      Paint();
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) != HTCLIENT) {
        SetCursor(p.cursors[kArrow]);
        return TRUE;
      }
      // TRUE in the client area as well keeps the default handling from replacing the shape that
      // Mouse set.
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
      return Mouse(window, message, wParam, lParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

void ButtonChecked(int command, bool on) {
  HWND toolbar = P().toolbar;
  if (!toolbar) return;
  LRESULT state = SendMessageA(toolbar, TB_GETSTATE, static_cast<WPARAM>(command), 0);
  // TB_GETSTATE gives -1 when the toolbar has no such button. The bits outside the mask below,
  // such as enabled, are kept.
  if (state < 0) return;
  state = on ? (state | TBSTATE_CHECKED | TBSTATE_PRESSED) : (state & ~(TBSTATE_CHECKED | TBSTATE_PRESSED));
  SendMessageA(toolbar, TB_SETSTATE, static_cast<WPARAM>(command), MAKELPARAM(state, 0));
}

void ToolbarCreate(HWND window) {
  PreviewState& p = P();
  constexpr int count = sizeof kButtons / sizeof kButtons[0];
  TBBUTTON buttons[count] = {};
  int image = 0;
  for (int i = 0; i < count; ++i) {
    buttons[i].idCommand = kButtons[i].command;
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].fsStyle = kButtons[i].command ? TBSTYLE_BUTTON : TBSTYLE_SEP;
    // Separators take no image, so the images count real buttons only: 29008 is at index 6 but has
    // image 4. The loop that adds the bitmaps must skip separators in the same way and keep the
    // same order.
    buttons[i].iBitmap = kButtons[i].command ? image++ : 0;
  }
  p.toolbar = CreateToolbarEx(window, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, kToolbarId, 0, nullptr, 0, buttons,
                              count, 16, 16, 16, 16, sizeof(TBBUTTON));
  if (!p.toolbar) return;
  for (const ButtonEntry& entry : kButtons) {
    if (!entry.command) continue;
    TBADDBITMAP bitmap{V().resources, static_cast<UINT_PTR>(entry.bitmap)};
    SendMessageA(p.toolbar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&bitmap));
  }
}

void ToolTipText(NMHDR* notification) {
  if (!notification || notification->code != TTN_NEEDTEXT) return;
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(notification);
  // Static, because the tooltip control reads the text through the pointer after this function has
  // returned.
  static char text[144];
  int id = 3;
  for (const ButtonEntry& entry : kButtons)
    if (entry.command && static_cast<UINT_PTR>(entry.command) == notification->idFrom) id = entry.bitmap;
  text[0] = 0;
  LoadStringA(V().resources, static_cast<UINT>(id), text, sizeof text);
  info->lpszText = text;
}

// Switching a view source on takes its view (and the old size its values too).
void ViewSourceToggle(int command) {
  PrintDialogValues& v = V();
  if (command == 20003) {
    v.oldSize = !v.oldSize;
    // Switching a source off leaves view, offsets and rates as they are; only switching on loads
    // anything. Turning one on turns the other off, so both are never on together.
    if (v.oldSize) {
      v.workSize = 0;
      std::memcpy(v.previewView, v.storedView, sizeof v.previewView);
      v.offsetX = v.initialOffsetX;
      v.offsetY = v.initialOffsetY;
      v.rateX = v.initialRateX;
      v.rateY = v.initialRateY;
    }
  } else {
    v.workSize = !v.workSize;
    if (v.workSize) {
      v.oldSize = 0;
      std::memcpy(v.previewView, v.drawingView, sizeof v.previewView);
      const double s = Scale();
      const DrawingSettings& d = Sheet();
      const double width = (v.drawingView[2] - v.drawingView[0]) * s;
      const double height = (v.drawingView[3] - v.drawingView[1]) * s;
      // Picks rates and offsets that make the paper frame cover the drawing window's view. With a
      // view 400 units wide starting 100 right of the origin, scale 1 and paper 200 mm wide, the
      // rate is 0.5 and the offset -50, which puts paper 0 at drawing 100. A view with almost no
      // width keeps the old rate.
      if (width > 0.001) v.rateX = v.deviceW / width;
      if (v.lock) v.rateY = v.rateX;
      else if (height > 0.001) v.rateY = v.deviceH / height;
      v.offsetX = static_cast<int32_t>(-(v.drawingView[0] - d.OriginX) * s * v.rateX);
      v.offsetY = static_cast<int32_t>(-(v.drawingView[1] - d.OriginY) * s * v.rateY);
    }
  }
  FieldsRewrite();
  PrintPreviewToolbarStates();
  if (v.oldSize || v.workSize) PrintPreviewChooseView();
  PrintPreviewRepaint();
}

void ToolbarCommand(int command) {
  PrintDialogValues& v = V();
  switch (command) {
    case 20001:
    case 20002:
      // 1 lets the mouse take hold of the paper frame, 0 gives its messages to zoom and pan.
      v.setMod = command == 20001 ? 1 : 0;
      PrintPreviewToolbarStates();
      return;
    case 20003:
    case 20004: ViewSourceToggle(command); return;
    case IDM_VIEW_WHOLE_PAGE: {
      RECT client{};
      GetClientRect(P().window, &client);
      PrintFittedView(client.right - client.left, client.bottom - client.top, v.previewView);
      PrintPreviewRepaint();
      return;
    }
    case IDM_VIEW_ZOOM_IN: case IDM_VIEW_ZOOM_OUT: case 29250: case 29252: case 29254: case 29256:
      ZoomPanPreviewView(command, v.previewView);
      PrintPreviewRepaint();
      return;
    default: return;
  }
}

LRESULT CALLBACK ToolbarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY: ToolTipText(reinterpret_cast<NMHDR*>(lParam)); return 0;
    case WM_COMMAND: ToolbarCommand(LOWORD(wParam)); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

// Takes off the offset, then divides by rate and scale and adds the origin. With offset 10, rate
// 0.5, scale 1 and origin 0, paper 60 becomes drawing 100. The rates must not be zero.
void PaperToDrawingPoint(double a, double b, double* x, double* y) {
  const PrintDialogValues& v = V();
  const DrawingSettings& d = Sheet();
  const double s = Scale();
  *x = (a - v.offsetX) / v.rateX / s + d.OriginX;
  *y = (b - v.offsetY) / v.rateY / s + d.OriginY;
}

// The exact reverse, so drawing 100 gives paper 60 with the same values; a change to one function
// has to be made in the other.
void DrawingToPaperPoint(double x, double y, double* a, double* b) {
  const PrintDialogValues& v = V();
  const DrawingSettings& d = Sheet();
  const double s = Scale();
  *a = (x - d.OriginX) * s * v.rateX + v.offsetX;
  *b = (y - d.OriginY) * s * v.rateY + v.offsetY;
}

// The paper's size is fixed, so the frame shrinks in drawing units as the rate grows: 200 mm spans
// 400 units at rate 0.5 and 200 at rate 1, with scale 1.
void PaperFrameInDrawing(double* x0, double* y0, double* x1, double* y1) {
  PaperToDrawingPoint(0, 0, x0, y0);
  PaperToDrawingPoint(V().deviceW, V().deviceH, x1, y1);
}

int32_t PaperFrameHandleAt(int32_t x, int32_t y, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  auto near = [](int32_t a, int32_t b) { return std::abs(a - b) < kTolerance; };
  auto between = [](int32_t a, int32_t e1, int32_t e2) {
    // Leaves no gap beside the edges: with edges at 10 and 100, near takes 9 to 11 and 99 to 101,
    // and this takes 12 to 98. The min and max allow for the corners in either order. Edges less
    // than 4 pixels apart leave nothing between them.
    return a >= std::min(e1, e2) + kTolerance && a <= std::max(e1, e2) - kTolerance;
  };
  // Corners are tested before sides, and the inside comes last.
  if (near(x, x0) && near(y, y0)) return 1;
  if (near(x, x1) && near(y, y1)) return 2;
  if (near(x, x1) && near(y, y0)) return 3;
  if (near(x, x0) && near(y, y1)) return 4;
  if (near(y, y0) && between(x, x0, x1)) return 5;
  if (near(y, y1) && between(x, x0, x1)) return 6;
  if (near(x, x0) && between(y, y0, y1)) return 7;
  if (near(x, x1) && between(y, y0, y1)) return 8;
  if (between(x, x0, x1) && between(y, y0, y1)) return 9;
  return 0;
}

bool PrintDragCompute(int32_t state, const PrintDragStart& start, double x, double y, int32_t lock,
                      double* offsetX, double* offsetY, double* rateX, double* rateY) {
  const DrawingSettings& d = Sheet();
  const double s = Scale();
  *offsetX = start.offsetX;
  *offsetY = start.offsetY;
  *rateX = start.rateX;
  *rateY = start.rateY;
  // Low means the edge at paper 0, high the edge at the paper's far side. A corner sets one flag
  // on both axes; state 9 sets none and gets the starting values back, since DragMove works out
  // moves itself.
  const bool xLow = state == 1 || state == 4 || state == 7;
  const bool xHigh = state == 2 || state == 3 || state == 8;
  const bool yLow = state == 1 || state == 3 || state == 5;
  const bool yHigh = state == 2 || state == 4 || state == 6;
  // The paper point grabbed at the press stays under the pointer.
  const double grabA = (start.pressX - d.OriginX) * s * start.rateX + start.offsetX;
  const double grabB = (start.pressY - d.OriginY) * s * start.rateY + start.offsetY;
  if (xLow || xHigh) {
    // The opposite edge stays put and the rate grows as the frame narrows. For a frame from 0 to
    // 400 at rate 0.5, dragging the right edge to 200 gives 0.5 * (0 - 400) / (0 - 200) = 1.
    const double opposite = xLow ? start.frame[2] : start.frame[0];
    const double moving = xLow ? start.frame[0] : start.frame[2];
    if (std::fabs(opposite - x) <= 1.0) return false;
    *rateX = start.rateX * (opposite - moving) / (opposite - x);
    // An edge pulled past the opposite one gives a negative rate and is refused. The negated
    // comparison also refuses a value that is not a number.
    if (!(*rateX >= 0) || *rateX > 10) return false;
    *offsetX = grabA - (x - d.OriginX) * s * *rateX;
    // Locked, the Y rate follows, and the Y offset is set so that the edge at paper y = 0 stays
    // where it was at the press. The pointer's y is not used.
    if (lock) {
      *rateY = *rateX;
      *offsetY = -(start.frame[1] - d.OriginY) * s * *rateY;
      return true;
    }
  }
  // With the lock on, dragging the edges 5 and 6 therefore changes nothing.
  if (lock || !(yLow || yHigh)) return true;
  const double opposite = yLow ? start.frame[3] : start.frame[1];
  const double moving = yLow ? start.frame[1] : start.frame[3];
  if (std::fabs(opposite - y) <= 1.0) return false;
  *rateY = start.rateY * (opposite - moving) / (opposite - y);
  if (!(*rateY >= 0) || *rateY > 10) return false;
  *offsetY = grabB - (y - d.OriginY) * s * *rateY;
  return true;
}

void PrintFittedView(int32_t width, int32_t height, double* view) {
  const DrawingSettings& d = Sheet();
  const double s = Scale();
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  PaperFrameInDrawing(&x0, &y0, &x1, &y1);
  // The sheet's own rectangle in drawing units, which does not depend on the print rates; the
  // frame's does.
  const double sheet[4] = {d.OriginX, d.OriginY, d.OriginX + d.PaperWidth / s, d.OriginY + d.PaperHeight / s};
  view[0] = std::min({sheet[0], x0, x1});
  view[1] = std::min({sheet[1], y0, y1});
  view[2] = std::max({sheet[2], x0, x1});
  view[3] = std::max({sheet[3], y0, y1});
  // Without a usable window size, the view stays the plain union of sheet and frame.
  if (width <= 0 || height <= 0) return;
  const double w = view[2] - view[0], h = view[3] - view[1];
  if (w <= 0 || h <= 0) return;
  const double aspect = double(width) / height;
  // A union of 200 x 200 in a window of 400 x 200 has the ratio 1 against 2, so the width lacks
  // 200 and gains 100 on each side.
  if (w / h < aspect) {
    const double excess = h * aspect - w;
    view[0] -= excess / 2;
    view[2] += excess / 2;
  } else {
    const double excess = w / aspect - h;
    view[1] -= excess / 2;
    view[3] += excess / 2;
  }
}

void ZoomPanPreviewView(int32_t command, double* view) {
  const double cx = (view[0] + view[2]) / 2, cy = (view[1] + view[3]) / 2;
  double hw = (view[2] - view[0]) / 2, hh = (view[3] - view[1]) / 2;
  switch (command) {
    // Zooming scales the half sizes about a fixed centre, so a width of 300 becomes 200 and
    // zooming out restores it.
    case IDM_VIEW_ZOOM_IN: hw /= 1.5; hh /= 1.5; break;
    case IDM_VIEW_ZOOM_OUT: hw *= 1.5; hh *= 1.5; break;
    // A pan shifts both edges by half the view, keeping its size, and returns since nothing is
    // left to rebuild from the centre.
    case 29252: view[0] -= hw; view[2] -= hw; return;
    case 29254: view[0] += hw; view[2] += hw; return;
    case 29250: view[1] += hh; view[3] += hh; return;
    case 29256: view[1] -= hh; view[3] -= hh; return;
    default: return;
  }
  view[0] = cx - hw;
  view[2] = cx + hw;
  view[1] = cy - hh;
  view[3] = cy + hh;
}

HWND PrintPreviewWindow(void) { return P().window; }

void PrintPreviewChooseView(void) { P().chooseView = true; }

// Does nothing while the fields are being filled or when no preview is open, so callers need not
// check. WM_PAINT calls Paint directly and does not pass this test.
void PrintPreviewRepaint(void) {
  if (!V().redraw || !P().window) return;
  Paint();
}

void PrintPreviewToolbarStates(void) {
  const PrintDialogValues& v = V();
  ButtonChecked(20001, v.setMod != 0);
  ButtonChecked(20002, v.setMod == 0);
  ButtonChecked(20003, v.oldSize != 0);
  ButtonChecked(20004, v.workSize != 0);
  // Button 20002 is disabled while wheel navigation is on, in step with ReadPrintViewSettings,
  // which then forces setMod to 1.
  if (P().toolbar)
    SendMessageA(P().toolbar, TB_ENABLEBUTTON, 20002, MAKELPARAM(Host().GorgetoKerekZoom == 0, 0));
}

void PrintPreviewCreate(HWND dialog) {
  PreviewState& p = P();
  ApplDllVezMu& host = Host();
  p.dialog = dialog;
  p.chooseView = true;
  p.inverted = false;
  ClearGrafikAreaTools();
  host.SystemOptionBits |= kPreviewBit;
  const LPCSTR shapes[kCursors] = {IDC_ARROW, IDC_SIZEALL, IDC_SIZENESW, IDC_SIZENS, IDC_SIZENWSE, IDC_SIZEWE};
  for (int i = 0; i < kCursors; ++i) p.cursors[i] = LoadCursorA(nullptr, shapes[i]);
  // The former hook is noted only when ours is not yet in place; otherwise the frame drawing would
  // be kept as its own predecessor and could not be removed.
  if (host.PostRedrawHook != PaperFrameDraw) p.keptPostRedraw = host.PostRedrawHook;
  host.PostRedrawHook = PaperFrameDraw;
  HWND placeholder = GetDlgItem(dialog, kPlaceholder);
  // Without the placeholder no window is made, but the option bit and the hook are already set;
  // PrintPreviewDestroy takes both back.
  if (!placeholder) return;
  RECT r{};
  GetWindowRect(placeholder, &r);
  POINT corner{r.left, r.top};
  ScreenToClient(dialog, &corner);
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  const int frameH = GetSystemMetrics(SM_CYDLGFRAME);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  const int left = corner.x - frame;
  const int top = corner.y + frameH - caption + 2;
  const int width = (r.right - r.left) - 2 * frame;
  const int height = (r.bottom - r.top) - 6 * frameH;
  // The returned handle is not needed, because WM_CREATE has already stored the window in the
  // state.
  if (PreviewClassReady())
    CreateWindowExA(0, kPreviewClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER, left, top, width, height, dialog,
                    nullptr, V().resources, nullptr);
  if (ToolbarClassReady()) {
    p.toolWindow = CreateWindowExA(0, kToolbarClass, "", WS_CHILD | WS_VISIBLE, left, top + height, width,
                                   kToolbarHeight, dialog, nullptr, V().resources, nullptr);
    if (p.toolWindow) ToolbarCreate(p.toolWindow);
  }
  PrintPreviewToolbarStates();
}

// Null handles are skipped, so it also works after a creation that stopped halfway. The toolbar
// goes before the window that holds it, while its handle is still valid; the preview's own handle
// is cleared by its WM_DESTROY.
void PrintPreviewDestroy(void) {
  PreviewState& p = P();
  ApplDllVezMu& host = Host();
  if (p.toolbar) DestroyWindow(p.toolbar);
  if (p.toolWindow) DestroyWindow(p.toolWindow);
  if (p.window) DestroyWindow(p.window);
  p.toolbar = p.toolWindow = nullptr;
  host.SystemOptionBits &= ~kPreviewBit;
  PrintPreviewHookRestore();
  p.dialog = nullptr;
}

void PrintPreviewHookRestore(void) {
  ApplDllVezMu& host = Host();
  // Acts only while our hook is in place, so a second call does nothing and a hook set by others
  // meanwhile is left alone.
  if (host.PostRedrawHook == PaperFrameDraw) host.PostRedrawHook = P().keptPostRedraw;
}

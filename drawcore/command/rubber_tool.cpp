// The rubber tool window beside the cursor: the texts the rubber bands hand over, the
// delayed creation on timer 64200 and the painting of the text.
#include "rubber_tool.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/line_geometry.h"
#include "message_box.h"
#include "point_input.h"
#include "point_keys.h"
#include "point_mouse.h"
#include "../base/base.h"
#include "command.h"

using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

// CS_SAVEBITS lets the system keep the picture under the window, so that closing it need not make
// the drawing repaint; the redraw styles repaint the whole text after a size change.
constexpr UINT kClassStyle = CS_VREDRAW | CS_HREDRAW | CS_SAVEBITS;
constexpr DWORD kClassSpecificStyle = 0x0800;
constexpr int32_t kAnchorGap = 5;
// Extra pixels downward while the distance box is open, so the two do not overlap at the anchor.
constexpr int32_t kBelowDistanceBox = 18;
constexpr int32_t kPointToolOn = 0x10;

// Labels of the base text table, with the room each has.
constexpr int32_t kLengthLabel = 252;
constexpr int32_t kDirectionLabel = 253;
constexpr int32_t kStartAngleLabel = 254;
constexpr int32_t kEndAngleLabel = 255;
// Indexed by the label's number less 252, so label 254 has room for 20 characters. Label() adds
// one for the terminator, and its buffer of 32 must stay larger than the largest entry.
constexpr int32_t kLabelRoom[] = {18, 14, 20, 18};

constexpr double kRadianToDegree = 57.29578226691561;
constexpr double kFullTurn = 6.283185005187988;
constexpr double kSinglePi = 3.141592502593994;
constexpr double kCircleTolerance = 1.1920928955078125e-07;
// A single byte of the ANSI code page, since the text is drawn by the ANSI functions.
constexpr char kDegreeSign = '\xB0';

// Holds the pending text, its screen anchor and the class flag between Arm, the timer and the
// paint, so the text must stay unchanged while the window is visible.
RubberToolState g_Tool;

bool ToolOn() { return (Host()->MouseModeBits & kPointToolOn) != 0; }

// No text while a point dialog is open or the mode takes its point from a dialog.
bool TextRefused() {
  const PointInputState& pi = PointInput();
  return pi.DialogOpen || pi.PointMod == 8 || pi.PointMod == 10;
}

void Arm(const char* text, int32_t x, int32_t y) {
  // A refused text leaves the stored text and a running timer as they are.
  if (!text || TextRefused() || !ToolOn()) return;
  POINT p{x, y};
  // The anchor is kept in screen coordinates because the tool is a popup window, placed only when
  // the timer fires.
  ClientToScreen(WorkAreaWindow(), &p);
  g_Tool.RubberToolAnchor[0] = p.x;
  g_Tool.RubberToolAnchor[1] = p.y;
  std::snprintf(g_Tool.RubberToolText, sizeof g_Tool.RubberToolText, "%s", text);
  // Setting the same timer again restarts its delay, so while the cursor keeps moving the window
  // is put off until it rests.
  SetTimer(Host()->MainWindowHandle, RUBBER_TOOL_TIMER, static_cast<UINT>(Host()->PointToolTime),
           nullptr);
}

// A number whose integer part has more than 20 digits prints as "1****".
void Number(char* out, size_t size, const char* format, double v) {
  // Also catches infinity and NaN. The limit keeps every printed number within the caller's 32
  // characters.
  if (!std::isfinite(v) || std::fabs(v) >= 1e20) std::snprintf(out, size, "1****");
  else std::snprintf(out, size, format, v);
}

std::string Label(int32_t id) {
  char text[32] = {};
  drawbase::BaseStringLoad(id, text, kLabelRoom[id - kLengthLabel] + 1);
  return text;
}

std::string UnitText() {
  // One byte longer than the setting and zeroed, so the text ends properly even if the unit fills
  // its whole field.
  char unit[sizeof drawbase::Settings().UnitText + 1] = {};
  std::memcpy(unit, drawbase::Settings().UnitText, sizeof drawbase::Settings().UnitText);
  return unit;
}

// label + "=" + the value with two decimals + suffix.
std::string Figure(const std::string& label, double v, const std::string& suffix) {
  char number[32];
  Number(number, sizeof number, "%.2f", v);
  return label + "=" + number + suffix;
}

// The angle of the user transformation, subtracted from shown angles while it is on.
double UserAngle() {
  const BaseState& s = State();
  const int32_t on = s.OrthoOn;
  const double angle = s.OrthoAngle;
  return on ? angle : 0.0;
}

std::string AngleLines(double startDegrees, double endDegrees) {
  const std::string degree(1, kDegreeSign);
  // Begins with a line break, as the lines are appended to an existing text.
  return std::string(1, '\n')
      .append(Figure(Label(kStartAngleLabel), startDegrees - UserAngle(), degree))
      .append(1, '\n')
      .append(Figure(Label(kEndAngleLabel), endDegrees - UserAngle(), degree));
}

bool ClassRegister() {
  WNDCLASSA wc{};
  wc.style = kClassStyle;
  wc.lpfnWndProc = RubberToolWndProc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = RUBBER_TOOL_CLASS;
  return RegisterClassA(&wc) != 0;
}

bool ClassReady() {
  // The class is registered once, at the first window; after a failure the flag stays set and the
  // next text tries again.
  if (!g_Tool.RubberToolClassPending) return true;
  if (!ClassRegister()) {
    // A class of this name may still be registered, which makes registration fail; it is removed
    // and tried once more before the user is told.
    UnregisterClassA(RUBBER_TOOL_CLASS, nullptr);
    if (!ClassRegister()) {
      BaseMessageBox(WorkAreaWindow(), "Window create ERROR!!!", "Create " RUBBER_TOOL_CLASS,
                     MB_ICONSTOP);
      return false;
    }
  }
  g_Tool.RubberToolClassPending = 0;
  return true;
}

SIZE TextSize(HWND window) {
  HDC dc = GetDC(window);
  // Must be the font used in Paint, or the measured size would not fit the text. DT_CALCRECT only
  // measures, line breaks included; the additions leave room for the margin and border.
  HGDIOBJ oldFont = SelectObject(dc, Host()->MenuFont);
  RECT r{0, 0, 0, 0};
  DrawTextA(dc, g_Tool.RubberToolText, -1, &r, DT_CALCRECT);
  SelectObject(dc, oldFont);
  ReleaseDC(window, dc);
  return SIZE{r.right - r.left + 8, r.bottom - r.top + 6};
}

void Paint(HWND window) {
  const ApplDllVezMu* host = Host();
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  RECT r{};
  GetClientRect(window, &r);
  HBRUSH brush = CreateSolidBrush(host->PointToolBrush);
  HPEN pen = CreatePen(PS_SOLID, 2, host->PointToolTextColor);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  HGDIOBJ oldFont = SelectObject(dc, host->MenuFont);
  SetTextColor(dc, host->PointToolTextColor);
  SetBkColor(dc, host->PointToolBrush);
  RECT text{r.left + 3, r.top + 2, r.right, r.bottom};
  DrawTextA(dc, g_Tool.RubberToolText, -1, &text, 0);
  // The old objects go back before the pen and brush are deleted, as a selected object must not be
  // deleted. The font belongs to the host and is kept.
  SelectObject(dc, oldFont);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  EndPaint(window, &ps);
}

// The mouse messages that the window hands on to the work area under it.
bool PassesThrough(UINT message) {
  return (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK) ||
         (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK);
}

// A non-client message carries a hit-test code in wParam instead of key flags, so these are
// rebuilt from the key states. A negative state means the key is down.
WPARAM KeyFlagsNow() {
  WPARAM flags = 0;
  if (GetKeyState(VK_LBUTTON) < 0) flags |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) flags |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) < 0) flags |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) flags |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) flags |= MK_CONTROL;
  return flags;
}

// The user reached for what lies under the window: it goes, and so does its text, and
// the mouse message reaches the work area at the same place, so that no move or click
// of the point input is lost to the window that only shows figures.
void PassToWorkArea(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts keep the sign: on a monitor left of or above the primary one the coordinates are
  // negative.
  POINT at{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
  const bool nonClient = message < WM_MOUSEMOVE;
  // Client positions are converted while the window still exists; non-client ones are in screen
  // coordinates already.
  if (!nonClient) ClientToScreen(window, &at);
  Host()->PointMouseState = 0;
  DestroyWindow(window);
  // With the text empty, RubberToolShow opens nothing until a rubber band hands over a new one.
  std::memset(g_Tool.RubberToolText, 0, sizeof g_Tool.RubberToolText);
  PointInput().RubberToolWindow = nullptr;
  HWND work = WorkAreaWindow();
  if (!work || !IsWindow(work)) return;
  ScreenToClient(work, &at);
  // Both message groups run in the same order, so a shift is enough: WM_NCLBUTTONDOWN (0xA1)
  // becomes WM_LBUTTONDOWN (0x201).
  const UINT clientMessage = nonClient ? message - WM_NCMOUSEMOVE + WM_MOUSEMOVE : message;
  SendMessageA(work, clientMessage, nonClient ? KeyFlagsNow() : wParam,
               MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
}

}  // namespace

RubberToolState& RubberTool() { return g_Tool; }


std::string RubberFigureText(const char* label, double value) { return Figure(label, value, UnitText()); }

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT RubberToolState* RubberToolStateRecord(void) { return &g_Tool; }

TARVO_EXPORT void SetPointRubberToolText(const char* text) {
  const PointInputState& pi = PointInput();
  // StartPixel is the cursor's pixel only after rubber_no, so the rubbers call this after drawing.
  // The gap keeps the window off the cursor itself.
  Arm(text, pi.StartPixel[0] + kAnchorGap, pi.StartPixel[1] + kAnchorGap);
}

TARVO_EXPORT void SetPointRubberToolTextPont(const char* text, int32_t x, int32_t y) {
  Arm(text, x, y);
}

TARVO_EXPORT void SetPointDeltaRubberToolText(double x1, double y1, double x2, double y2) {
  std::string text;
  // With this option the direction replaces the length and the differences.
  if (Host()->InteractionBits & POINT_OPTION_ANGLE_DISPLAY) {
    double angle = 0;
    drawgeo::ket_pont_iranyszoge(&x2, &y2, &x1, &y1, &angle);
    text = Figure(Label(kDirectionLabel), angle, "");
  } else {
    const std::string unit = UnitText();
    double length = 0;
    drawgeo::PointDistance(&x1, &y1, &x2, &y2, &length);
    text = Figure(Label(kLengthLabel), length, unit);
    // A zero difference gets no line. From (0,0) to (3,4) the figures are 5.00, 3.00 and 4.00; a
    // horizontal line shows no dY.
    if (std::fabs(x1 - x2) > 0) text.append(1, '\n').append(Figure("dX", std::fabs(x1 - x2), unit));
    if (std::fabs(y1 - y2) > 0) text.append(1, '\n').append(Figure("dY", std::fabs(y1 - y2), unit));
  }
  SetPointRubberToolText(text.c_str());
}

TARVO_EXPORT void SetPointRubberRadiusToolText(int32_t radius) {
  const ArcBlock arc = State().Arc;
  double w = std::fabs(arc.x1 - arc.x2), h = std::fabs(arc.y1 - arc.y2);
  // An arc without extent has no text, and the division by the width and by the ratio below relies
  // on this.
  if (w <= 0 || h <= 0) return;
  const double cx = (arc.x1 + arc.x2) / 2, cy = (arc.y1 + arc.y2) / 2;
  // The box gives full diameters, which are halved when radii are wanted.
  if (radius) {
    w /= 2;
    h /= 2;
  }
  const double ratio = std::fabs(h / w);
  // Dividing by the ratio stretches the ellipse into a circle, so the angle is that of the
  // circle's parameter, not the direction seen on the screen.
  const double start = std::atan2((arc.startY - cy) / ratio, arc.startX - cx);
  double end = std::atan2((arc.endY - cy) / ratio, arc.endX - cx);
  // The end is kept after the start: start 90 and end 0 degrees become 90 and 360. Equal ends
  // become exactly one full turn, which counts as closed and gets no angle lines.
  if (start >= end) end += kFullTurn;
  if (end == start) end += kFullTurn;
  const bool closed = end == start + kFullTurn;

  const std::string unit = UnitText();
  const char letter = radius ? 'R' : 'D';
  std::string text;
  if (std::fabs(ratio - 1) < kCircleTolerance) {
    text = Figure(std::string(1, letter), w, unit);
  } else {
    text = Figure(std::string(1, letter) + "x", w, unit) + "\n" +
           Figure(std::string(1, letter) + "y", h, unit);
  }
  if (!closed) text += AngleLines(start * kRadianToDegree, end * kRadianToDegree);
  SetPointRubberToolText(text.c_str());
}

TARVO_EXPORT void SetEllipseRubberToolText(void) {
  const EllipseBlock e = State().Ellipse;
  const std::string unit = UnitText();
  // The full axes are shown, not the halves: a semi-axis of 10 with a ratio of 0.5 gives 20.00 and
  // 10.00.
  std::string text = Figure("Dx", 2 * e.semiAxisA, unit) + "\n" +
                     Figure("Dy", 2 * e.semiAxisA * e.axisRatio, unit);
  if (e.flags & 1)
    text += AngleLines(e.startAngle * 180 / kSinglePi, e.endAngle * 180 / kSinglePi);
  SetPointRubberToolText(text.c_str());
}

TARVO_EXPORT void RubberToolShow(void) {
  ApplDllVezMu* host = Host();
  PointInputState& pi = PointInput();
  // A Windows timer repeats until it is stopped, so it is ended first, whatever happens after.
  KillTimer(host->MainWindowHandle, RUBBER_TOOL_TIMER);
  if (!ToolOn() || g_Tool.RubberToolText[0] == '\0') return;
  if (!ClassReady()) return;
  if (pi.RubberToolWindow) {
    // The popup is owned by the work area and goes with it, so the stored handle may already be
    // dead.
    if (IsWindow(pi.RubberToolWindow)) DestroyWindow(pi.RubberToolWindow);
    pi.RubberToolWindow = nullptr;
  }
  // Tested after the old window is gone, so an opened dialog also takes a visible tool away.
  if (TextRefused()) return;
  POINT anchor{g_Tool.RubberToolAnchor[0], g_Tool.RubberToolAnchor[1]};
  if (TypedDistance().DistBoxOpen) anchor.y += kBelowDistanceBox;

  // Created hidden and with no size, because measuring the text needs the window's device context;
  // it is placed and shown afterwards.
  HWND window = CreateWindowExA(0, RUBBER_TOOL_CLASS, "", WS_POPUP | WS_BORDER | kClassSpecificStyle,
                                0, 0, 0, 0, WorkAreaWindow(), nullptr, nullptr, nullptr);
  if (!window) return;
  pi.RubberToolWindow = window;
  const SIZE size = TextSize(window);
  const int32_t maxX = GetSystemMetrics(SM_CXMAXTRACK);
  const int32_t maxY = GetSystemMetrics(SM_CYMAXTRACK) + GetSystemMetrics(SM_CYCAPTION);
  int32_t left = anchor.x, top = anchor.y;
  // Past the right edge the window is pushed back: with a limit of 1920, a left side of 1900 and a
  // width of 60 it starts at 1860.
  if (left + size.cx > maxX) left = maxX - size.cx;
  // Past the bottom the window goes above the cursor.
  if (top + size.cy > maxY) top = anchor.y - GetSystemMetrics(SM_CYCURSOR) / 2 - size.cy;
  MoveWindow(window, left, top, size.cx, size.cy, FALSE);
  // Shown without activation, so the keyboard stays with the window that had it.
  ShowWindow(window, SW_SHOWNOACTIVATE);
}

TARVO_EXPORT LRESULT CALLBACK RubberToolWndProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_CREATE:
      return 0;
    default:
      if (PassesThrough(message)) {
        PassToWorkArea(window, message, wParam, lParam);
        // The window has been destroyed by now, so the message must not go on to the default
        // procedure.
        return 0;
      }
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

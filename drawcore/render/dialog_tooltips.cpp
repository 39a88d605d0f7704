// Tooltips of dialog controls: registration, the rest timer, the tip window and its
// painting (also used by the found-text tips of the text-service lists), and the kit that
// the shell's tooltips for the modules are built of as well.
#include "dialog_tooltips.h"

#include <algorithm>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "dialog_place.h"
#include "message_box.h"
#include "../base/base.h"

namespace {

// Shows a tip when the mouse rests on a registered control. A mouse move finds the control's row,
// stores it in `Current` and starts the timer; when the timer fires, DlgToolTipHide clears the old
// tip and has DlgToolTipShow open the new one. `Current` is one-based, with 0 for no control, and
// `TipWindow` holds the open tip. The lower functions take these as plain pointers, so that
// records of another layout can use them. The text being shown is one global pointer, read again
// at each paint.
constexpr int32_t kTooltipsOnBit = 0x20;  // "tool on" of the mouse and tool option word
constexpr int kTipTextMax = 4096;

HINSTANCE g_TipInstance = nullptr;
// Borrowed, not copied: a string from a text callback has to stay valid for as long as its tip can
// be painted.
const char* g_ShownText = "";
int32_t g_ClassRegistered = 0;

bool TooltipsOn() {
  const ApplDllVezMu* host = drawbase::Host();
  return host && (host->MouseModeBits & kTooltipsOnBit) != 0;
}

HFONT TipFont() {
  const ApplDllVezMu* host = drawbase::Host();
  return host ? host->DialogFont : nullptr;
}

POINT CursorIn(HWND control) {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(control, &p);
  return p;
}

HWND SlotWindow(const void* slot) {
  HWND window = nullptr;
  // Copied as bytes, so a slot may lie in any record layout and needs no particular alignment.
  std::memcpy(&window, slot, sizeof window);
  return window;
}

void SlotWindowSet(void* slot, HWND window) { std::memcpy(slot, &window, sizeof window); }

void TipDestroy(void* tipSlot) {
  const HWND tip = SlotWindow(tipSlot);
  // The tip destroys itself when the mouse moves over it and leaves its handle in the slot, so the
  // handle may be stale here.
  if (tip && IsWindow(tip)) DestroyWindow(tip);
  SlotWindowSet(tipSlot, nullptr);
}

}  // namespace

extern "C" {

TARVO_EXPORT void ToolTipPaint(HWND window, COLORREF back, COLORREF textColour, HFONT font, const char* text,
                               UINT format) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(window, &ps);
  RECT r;
  GetClientRect(window, &r);
  const HBRUSH brush = CreateSolidBrush(back);
  const HGDIOBJ oldBrush = SelectObject(dc, brush);
  const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  FillRect(dc, &r, brush);
  const HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  SetTextColor(dc, textColour);
  SetBkColor(dc, back);
  r.left += 3;
  r.top += 2;
  DrawTextA(dc, text, -1, &r, format);
  if (oldFont) SelectObject(dc, oldFont);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  EndPaint(window, &ps);
}

TARVO_EXPORT void DlgToolTipAdd(DlgToolTipSet* t, HWND dialog, int32_t controlId, int32_t textId) {
  // A full record ignores further controls without telling the caller.
  if (!t || t->Count > DLG_TOOLTIP_MAX - 1) return;
  const int i = t->Count;
  t->Controls[i] = GetDlgItem(dialog, controlId);
  t->TextIds[i] = textId;
  t->TextCallbacks[i] = nullptr;
  t->RetriggerCallbacks[i] = nullptr;
  t->Count = static_cast<uint8_t>(i + 1);
}

TARVO_EXPORT void DlgToolTipAddCallback(DlgToolTipSet* t, HWND dialog, int32_t controlId,
                                        DlgToolTipTextProc text, DlgToolTipRetriggerProc retrigger) {
  if (!t || t->Count > DLG_TOOLTIP_MAX - 1) return;
  const int i = t->Count;
  // Appends row `i` and clears its callbacks, so they are set only afterwards. The text id is 0,
  // and that is what both callbacks receive as their last argument.
  DlgToolTipAdd(t, dialog, controlId, 0);
  t->TextCallbacks[i] = text;
  t->RetriggerCallbacks[i] = retrigger;
}

TARVO_EXPORT void DlgToolTipSetInstance(HINSTANCE instance) { g_TipInstance = instance; }

TARVO_EXPORT void DlgToolTipMouseMove(DlgToolTipSet* t, HWND dialog, HWND underCursor,
                                      LPARAM hitTest) {
  if (!t || !TooltipsOn()) return;
  // No control of the record is a window that is not there.
  const int32_t count = underCursor ? std::min<int32_t>(t->Count, DLG_TOOLTIP_MAX) : 0;
  // The host is not null here, since TooltipsOn() is false without one.
  const UINT delay = static_cast<UINT>(drawbase::Host()->ToolWindowDelay);
  const int32_t again = DlgToolTipTrack(dialog, t->Controls, count, &t->Current, &t->TipWindow, underCursor, hitTest, delay);
  // A row comes back only when the mouse is still on the control that is already current; a newly
  // entered one has been armed by then.
  if (again < 0) return;
  const DlgToolTipRetriggerProc retrigger = t->RetriggerCallbacks[again];
  if (!retrigger) return;
  POINT p = CursorIn(underCursor);
  // A nonzero answer closes the tip and restarts the delay, so one control can show different
  // texts for different places inside it.
  if (retrigger(underCursor, &p, t->TextIds[again])) DlgToolTipArm(dialog, &t->Current, &t->TipWindow, again, delay);
}

TARVO_EXPORT void DlgToolTipHide(DlgToolTipSet* t, HWND dialog) {
  if (!t) return;
  // Closing also stops the timer, so it fires once per arming, and it empties `TipWindow`, without
  // which DlgToolTipShow would return at once.
  DlgToolTipClose(dialog, &t->TipWindow);
  DlgToolTipShow(t, dialog);
}

TARVO_EXPORT void DlgToolTipShow(DlgToolTipSet* t, HWND dialog) {
  if (!t || t->TipWindow) return;
  if (t->Current < 1 || t->Current > t->Count || t->Current > DLG_TOOLTIP_MAX) return;
  const int i = t->Current - 1;
  const HWND control = t->Controls[i];
  const DlgToolTipTextProc textProc = t->TextCallbacks[i];
  if (textProc) {
    POINT p = CursorIn(control);
    const char* text = textProc(control, &p, t->TextIds[i]);
    if (!text) return;
    g_ShownText = text;
  } else {
    char* buffer = drawbase::ToolTipText();
    // Keeps the previous tip's text from showing again when the id loads no string.
    buffer[0] = 0;
    LoadStringA(g_TipInstance, static_cast<UINT>(t->TextIds[i]), buffer, kTipTextMax);
    g_ShownText = buffer;
  }
  const ApplDllVezMu* host = drawbase::Host();
  if (!DlgToolTipClassRegister(dialog, host ? host->BaseResourceInstance : nullptr, ToolTipWndProc,
                               &g_ClassRegistered))
    return;
  const HWND tip = DlgToolTipOpen(dialog, host->BaseResourceInstance, TipFont(), g_ShownText);
  if (tip) t->TipWindow = tip;
}

TARVO_EXPORT void DlgToolTipCancel(DlgToolTipSet* t, HWND dialog) {
  if (!t) return;
  DlgToolTipClose(dialog, &t->TipWindow);
  // Forgetting the control lets the next mouse move over it arm the tip anew; DlgToolTipHide keeps
  // `Current` instead.
  t->Current = 0;
}

TARVO_EXPORT void DlgToolTipFree(DlgToolTipSet* t, HWND dialog) {
  if (!t) return;
  DlgToolTipClose(dialog, &t->TipWindow);
  for (int i = 0; i < t->Count && i < DLG_TOOLTIP_MAX; ++i) {
    const DlgToolTipTextProc textProc = t->TextCallbacks[i];
    // A null control tells the callback that the record is going away, so each text callback must
    // accept null arguments.
    if (textProc) textProc(nullptr, nullptr, 0);
  }
  std::memset(static_cast<void*>(t), 0, sizeof *t);
}

TARVO_EXPORT LRESULT CALLBACK ToolTipWndProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message != WM_PAINT) return DlgToolTipWindowMessage(window, message, wParam, lParam);
  const ApplDllVezMu* host = drawbase::Host();
  ToolTipPaint(window, host->ToolWindowBrush, host->ToolWindowTextColor, TipFont(), g_ShownText, DT_WORDBREAK);
  return 0;
}

// The kit of both families.

TARVO_EXPORT int32_t DlgToolTipTrack(HWND dialog, const void* controls, int32_t count, uint8_t* current,
                                     void* tipSlot, HWND underCursor, LPARAM hitTest, UINT delay) {
  // For WM_SETCURSOR the low word is the hit-test code and the high word the mouse message.
  // Anything but a move in a client area leaves tip and timer as they are.
  if (LOWORD(hitTest) != HTCLIENT || HIWORD(hitTest) != WM_MOUSEMOVE) return -1;
  const auto* windows = static_cast<const uint8_t*>(controls);
  for (int32_t i = 0; i < count; ++i) {
    if (SlotWindow(windows + i * sizeof(HWND)) != underCursor) continue;
    // With the mouse on the third control, `i` is 2: a `*current` of 3 returns 2, any other value
    // arms row 2 and returns -1.
    if (*current == i + 1) return i;
    DlgToolTipArm(dialog, current, tipSlot, i, delay);
    return -1;
  }
  // The mouse is on no registered control, so a waiting timer is stopped as well as an open tip
  // closed.
  DlgToolTipClose(dialog, tipSlot);
  *current = 0;
  return -1;
}

TARVO_EXPORT void DlgToolTipArm(HWND dialog, uint8_t* current, void* tipSlot, int32_t row, UINT delay) {
  TipDestroy(tipSlot);
  *current = static_cast<uint8_t>(row + 1);
  KillTimer(dialog, DLG_TOOLTIP_TIMER);
  SetTimer(dialog, DLG_TOOLTIP_TIMER, delay, nullptr);
}

TARVO_EXPORT void DlgToolTipClose(HWND dialog, void* tipSlot) {
  KillTimer(dialog, DLG_TOOLTIP_TIMER);
  TipDestroy(tipSlot);
}

TARVO_EXPORT int32_t DlgToolTipClassRegister(HWND dialog, HINSTANCE instance, WNDPROC procedure,
                                             int32_t* registered) {
  // The flag belongs to the caller, so each caller registers the class with its own procedure
  // once.
  if (*registered) return 1;
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
  wc.lpszClassName = "TarvoToolTipWnd";
  if (!RegisterClassA(&wc)) {
    // Registration fails when the instance already has a class of this name; removing it lets the
    // second try put `procedure` in place.
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
    if (!RegisterClassA(&wc)) {
      BaseMessageBox(dialog, "Window create ERROR!!!", "Create TarvoToolTipWnd", MB_ICONERROR);
      return 0;
    }
  }
  *registered = 1;
  return 1;
}

TARVO_EXPORT HWND DlgToolTipOpen(HWND dialog, HINSTANCE instance, HFONT font, const char* text) {
  // Created hidden and without size, as the text is measured on the window's own DC first. The
  // dialog owns the popup, so Windows destroys it together with the dialog.
  const HWND tip =
      CreateWindowExA(0, "TarvoToolTipWnd", "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, dialog, nullptr, instance, nullptr);
  if (!tip) return nullptr;
  RECT size{};
  const HDC dc = GetDC(tip);
  const HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  DrawTextA(dc, text, -1, &size, DT_CALCRECT);
  if (oldFont) SelectObject(dc, oldFont);
  ReleaseDC(tip, dc);
  POINT cursor{};
  GetCursorPos(&cursor);
  int32_t x = cursor.x;
  int32_t y = cursor.y + GetSystemMetrics(SM_CYCURSOR) / 2;
  // Room for the border and the margins of ToolTipPaint: a text of 100 x 16 gives a window of 108
  // x 22, and a one-pixel border leaves 106 x 20 inside, 3 pixels free at each side and 2 above
  // and below.
  const int32_t width = size.right - size.left + 8;
  const int32_t height = size.bottom - size.top + 6;
  MoveDialogBoxToPoint(&x, &y, width, height);
  MoveWindow(tip, x, y, width, height, FALSE);
  // Shown without activation, so the dialog keeps the keyboard focus.
  ShowWindow(tip, SW_SHOWNOACTIVATE);
  return tip;
}

TARVO_EXPORT LRESULT DlgToolTipWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return 0;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      // The record is not told: its slot keeps the old handle and `Current` its row, so without a
      // retrigger the tip returns only after the mouse has left the control or the tip was
      // cancelled.
      DestroyWindow(window);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // extern "C"

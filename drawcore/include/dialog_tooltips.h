// Tooltips of dialog controls: a record per dialog lists its controls with a string id
// or a text callback; the dialog procedure forwards WM_SETCURSOR, WM_TIMER 32200,
// WM_MOUSEACTIVATE and WM_DESTROY, and the tip shows after the user's delay.
#pragma once

#include <cstdint>

#include "dialog_tooltip_timer.h"
#include "tarvo_export.h"
#include "win32.h"

#define DLG_TOOLTIP_MAX 36

// The tip of a control at a point of its client area, null for none; called with
// (null, null, 0) when the record is freed.
typedef const char* (*DlgToolTipTextProc)(HWND control, POINT* cursor, int32_t textId);
// Non-zero when the tip should start again although the mouse stays on the control.
typedef int32_t (*DlgToolTipRetriggerProc)(HWND control, POINT* cursor, int32_t textId);

#pragma pack(push, 1)
// One per dialog, zero-initialised; fields follow each other without gaps.
struct [[gnu::packed]] DlgToolTipSet {
  uint8_t Count;
  uint8_t Current;  // 1-based index of the control under the mouse, 0 for none
  HWND TipWindow;
  HWND Controls[DLG_TOOLTIP_MAX];
  int32_t TextIds[DLG_TOOLTIP_MAX];
  DlgToolTipTextProc TextCallbacks[DLG_TOOLTIP_MAX];
  DlgToolTipRetriggerProc RetriggerCallbacks[DLG_TOOLTIP_MAX];
};
#pragma pack(pop)

extern "C" {
TARVO_EXPORT void DlgToolTipAdd(DlgToolTipSet* t, HWND dialog, int32_t controlId, int32_t textId);
TARVO_EXPORT void DlgToolTipAddCallback(DlgToolTipSet* t, HWND dialog, int32_t controlId,
                                        DlgToolTipTextProc text, DlgToolTipRetriggerProc retrigger);
TARVO_EXPORT void DlgToolTipSetInstance(HINSTANCE instance);
// WM_SETCURSOR: the window under the cursor, lParam of the message.
TARVO_EXPORT void DlgToolTipMouseMove(DlgToolTipSet* t, HWND dialog, HWND underCursor,
                                      LPARAM hitTest);
// WM_TIMER 32200.
TARVO_EXPORT void DlgToolTipHide(DlgToolTipSet* t, HWND dialog);
TARVO_EXPORT void DlgToolTipShow(DlgToolTipSet* t, HWND dialog);
// WM_MOUSEACTIVATE.
TARVO_EXPORT void DlgToolTipCancel(DlgToolTipSet* t, HWND dialog);
// WM_DESTROY.
TARVO_EXPORT void DlgToolTipFree(DlgToolTipSet* t, HWND dialog);
// Paints a tip window: the client area in the back colour, the text 3 pixels from the
// left and 2 from the top in the text colour and font (null: the window's).
TARVO_EXPORT void ToolTipPaint(HWND window, COLORREF back, COLORREF textColour, HFONT font, const char* text,
                               UINT format);
// Window procedure of "TarvoToolTipWnd" and "TarvoTextToolTipWnd".
TARVO_EXPORT LRESULT CALLBACK ToolTipWndProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam);

// The pieces every family of dialog tooltips is built of: the base's (DlgToolTipSet and
// the routines above) and the shell's for the modules (its ToolTipList, CallToolTipWindow
// and the rest). A family keeps its record, its switch, its delay, its texts and the
// procedure that paints its tips. `controls` and `tipSlot` are the addresses of the
// control windows and the tip window in a family's packed record, read and written
// byte by byte.

// WM_SETCURSOR, lParam the hit test: on a listed control that is not the current one
// (`*current`, 1-based) the tip goes and the rest timer of `delay` ms starts; off every
// listed control the tip goes and none is current. The row when the mouse moves on the
// current control again (the family may start it anew with DlgToolTipArm), otherwise -1.
TARVO_EXPORT int32_t DlgToolTipTrack(HWND dialog, const void* controls, int32_t count, uint8_t* current,
                                     void* tipSlot, HWND underCursor, LPARAM hitTest, UINT delay);
// The tip goes, the row becomes the current one and its rest timer starts.
TARVO_EXPORT void DlgToolTipArm(HWND dialog, uint8_t* current, void* tipSlot, int32_t row, UINT delay);
// The rest timer stops and the tip goes.
TARVO_EXPORT void DlgToolTipClose(HWND dialog, void* tipSlot);
// Registers the class "TarvoToolTipWnd" of `instance` with the family's procedure once a
// load (`*registered`); a class that an earlier load left behind is replaced. 0, after a
// message box, when it cannot be registered.
TARVO_EXPORT int32_t DlgToolTipClassRegister(HWND dialog, HINSTANCE instance, WNDPROC procedure,
                                             int32_t* registered);
// A tip of the text in the font (null: the window's) below the cursor, owned by the
// dialog and kept on the screen; null when its window could not be made.
TARVO_EXPORT HWND DlgToolTipOpen(HWND dialog, HINSTANCE instance, HFONT font, const char* text);
// A tip window's answer to every message but WM_PAINT: a mouse move over it closes it.
TARVO_EXPORT LRESULT DlgToolTipWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}

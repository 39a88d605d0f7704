// Tooltips of dialog controls: a record per dialog lists its controls with a string id
// or a text callback; the dialog procedure forwards WM_SETCURSOR, WM_TIMER 32200,
// WM_MOUSEACTIVATE and WM_DESTROY, and the tip shows after the user's delay.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

#define DLG_TOOLTIP_MAX 36
#define DLG_TOOLTIP_TIMER 32200

// The tip of a control at a point of its client area, null for none; called with
// (null, null, 0) when the record is freed.
typedef const char* (*DlgToolTipTextProc)(HWND control, POINT* cursor, int32_t textId);
// Non-zero when the tip should start again although the mouse stays on the control.
typedef int32_t (*DlgToolTipRetriggerProc)(HWND control, POINT* cursor, int32_t textId);

#pragma pack(push, 1)
// One per dialog, zero-initialised; fields follow each other without gaps.
struct DlgToolTipSet {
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
}

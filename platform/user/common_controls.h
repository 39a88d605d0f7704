// The common controls beside the list view (tree view, tab control, trackbar, up-down,
// progress bar, animation, toolbar, tooltip) and the scroll bar control: their window
// procedures for the class table, and the user actions automation performs on them.
#pragma once

#include "win32_commctrl.h"

namespace platform::user {

LRESULT CALLBACK TreeViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TabControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TrackbarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK UpDownProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ProgressBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK AnimationProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ToolbarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TooltipProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ScrollBarProc(HWND, UINT, WPARAM, LPARAM);

// A user's choice: row `row` of the tree's shown rows (as a click selects it), tab
// `index` of a tab control (with TCN_SELCHANGING/TCN_SELCHANGE). False when there is
// no such row or tab, or the parent refused.
bool TreeViewUserSelect(HWND tree, int row);
bool TabUserSelect(HWND tab, int index);

// The scroll notification of a bar-like control to its parent: WM_HSCROLL or
// WM_VSCROLL with the code in the low word and the position in the high word.
void NotifyScroll(HWND control, bool vertical, int code, int pos);

// Image `i` of an image list drawn as Windows draws a disabled button's picture: etched
// in the shadow and highlight colours. False when there is no such image.
bool ImageListDrawDisabled(HIMAGELIST himl, int i, HDC dc, int x, int y);

// Fills a rectangle with a colour of the control's own (not a system brush).
void FillSolid(HDC dc, const RECT& r, COLORREF colour);

// The point a mouse message carries in its lParam (signed client coordinates).
inline POINT MousePoint(LPARAM lParam) {
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

inline bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace platform::user

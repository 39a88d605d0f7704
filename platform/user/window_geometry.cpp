// Window geometry: frames and client areas, positions and sizes with the
// WM_WINDOWPOSCHANGING/CHANGED exchange, z-order, coordinate mapping, hit tests.
#include <algorithm>

#include "display.h"
#include "window_manager.h"
#include "window_surfaces.h"

namespace platform::user {
namespace {

// The non-client parts of a frame, as the classic Windows look draws them.
RECT FrameInsets(DWORD style, DWORD exStyle, bool hasMenu) {
  // Only one border kind is taken, the thickest that applies, while edges, caption, menu band and
  // scroll bars add to it. With a sizing frame of 4, an edge of 2 and a caption of 19, a
  // WS_THICKFRAME, WS_CAPTION and WS_EX_CLIENTEDGE window gets 6 left, right and bottom, and 25 on
  // top.
  RECT in{};
  auto add = [&](int dx, int dy) {
    in.left += dx;
    in.right += dx;
    in.top += dy;
    in.bottom += dy;
  };
  if (style & WS_THICKFRAME) {
    add(GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CYSIZEFRAME));
  } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
    add(GetSystemMetrics(SM_CXFIXEDFRAME), GetSystemMetrics(SM_CYFIXEDFRAME));
  } else if (style & WS_BORDER) {
    add(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
  }
  if (exStyle & WS_EX_CLIENTEDGE) add(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
  if (exStyle & WS_EX_STATICEDGE) add(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; testing for
  // either bit would give a merely bordered window a title bar.
  if ((style & WS_CAPTION) == WS_CAPTION)
    in.top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  // A child never has a menu band: the menu argument of its creation is its control id.
  if (hasMenu && !(style & WS_CHILD)) in.top += GetSystemMetrics(SM_CYMENU);
  if (style & WS_VSCROLL) in.right += GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) in.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return in;
}

// Lists run top first. The window is taken out before its new neighbour is looked up, so the
// position found stays right: in A, B, C, moving A after B gives B, C and then B, A, C. A
// neighbour that is not in the list puts the window on top.
void MoveInList(std::vector<HWND>& list, HWND hwnd, HWND after) {
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
  if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    list.insert(list.begin(), hwnd);
  } else if (after == HWND_BOTTOM) {
    list.push_back(hwnd);
  } else {
    auto it = std::find(list.begin(), list.end(), after);
    list.insert(it == list.end() ? list.begin() : it + 1, hwnd);
  }
}

// The window containing a screen point, deepest visible child first.
HWND DeepestAt(const WindowManager& wm, const std::vector<HWND>& list, POINT screen,
               POINT origin) {
  // The rectangles in the list are relative to origin, the screen position of the parent's client
  // area. The list runs top first, so the first hit is the window in front.
  for (HWND h : list) {
    const auto& w = wm.windows.at(h);
    // Skipping a hidden window skips its children with it, whatever their own WS_VISIBLE says.
    if (!(w->style & WS_VISIBLE) || w->messageOnly) continue;
    const RECT r{w->rect.left + origin.x, w->rect.top + origin.y, w->rect.right + origin.x,
                 w->rect.bottom + origin.y};
    // Right and bottom edges lie outside, so two windows that touch never both claim a pixel.
    if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom)
      continue;
    // Children are placed from the client origin, not the window corner: with origin (0,0) and a
    // client area at (104,130), a child at left 10 starts at screen x 114.
    const POINT inner{origin.x + w->client.left, origin.y + w->client.top};
    if (HWND child = DeepestAt(wm, w->children, screen, inner)) return child;
    return h;
  }
  return nullptr;
}

}  // namespace

// Insets larger than the window give an empty client area, never a negative one: a width of 10
// with insets of 8 on both sides gives left 8 and right 2, and right is then raised to 8.
RECT ClientInWindow(const RECT& window, DWORD style, DWORD exStyle, bool hasMenu) {
  const RECT in = FrameInsets(style, exStyle, hasMenu);
  RECT c{window.left + in.left, window.top + in.top, window.right - in.right,
         window.bottom - in.bottom};
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

// Climbs the parents and adds up their client origins; a top-level window's client rectangle is in
// screen coordinates already and ends the climb. A parent client at (100,150) and a child client
// at (12,22) give (112,172).
POINT ClientOriginOnScreen(const Window& w) {
  POINT p{w.client.left, w.client.top};
  if (w.parent) {
    WindowManager& wm = Wm();
    auto it = wm.windows.find(w.parent);
    if (it != wm.windows.end()) {
      const POINT o = ClientOriginOnScreen(*it->second);
      p.x += o.x;
      p.y += o.y;
    }
  }
  return p;
}

// Must run after a change of rectangle, style or menu, since all of them feed the insets. It
// writes w.client alone; SetWindowPosInternal passes a changed client size on to the drawing
// surface itself.
void RecomputeClient(Window& w) {
  w.client = ClientInWindow(w.rect, w.style, w.exStyle, w.menu != nullptr);
}

// The work goes in phases: complete the request, let the procedure edit it, apply it under the
// lock, then resize the surface, invalidate, notify and activate with the lock released. The
// shared pointer keeps the Window usable even if a handler destroys it on the way.
BOOL SetWindowPosInternal(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                          UINT flags) {
  auto w = RequireWindow(hwnd);
  if (!w) return FALSE;
  WindowManager& wm = Wm();
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  {
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    // Parts the caller leaves alone are filled with the present values, so the procedure sees a
    // complete WINDOWPOS and the step that applies it needs no test of these flags.
    if (flags & SWP_NOMOVE) {
      pos.x = w->rect.left;
      pos.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
      pos.cx = w->rect.right - w->rect.left;
      pos.cy = w->rect.bottom - w->rect.top;
    }
  }
  // The procedure gets the address of pos: a position, size or insert-after it changes there is
  // what gets applied below.
  if (!(flags & SWP_NOSENDCHANGING))
    SendMessageA(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  bool shown = false, resized = false;
  int clientWidth = 0, clientHeight = 0;
  {
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    // The WM_WINDOWPOSCHANGING handler may have destroyed the window, which leaves w valid but out
    // of the table.
    if (!wm.windows.count(hwnd)) return FALSE;
    const RECT old = w->rect;
    const RECT oldClient = w->client;
    w->rect = {pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
    // Set for a real change from hidden to visible alone; repainting, the display call and
    // activation below depend on it.
    if ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
      w->style |= WS_VISIBLE;
      shown = true;
    }
    if (flags & SWP_HIDEWINDOW) w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (!(flags & SWP_NOZORDER)) {
      if (pos.hwndInsertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
      if (pos.hwndInsertAfter == HWND_NOTOPMOST) w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
      MoveInList(w->parent ? wm.windows[w->parent]->children : wm.topLevel, hwnd,
                 pos.hwndInsertAfter);
    }
    RecomputeClient(*w);
    // The flags sent on tell what really changed, since DefWindowProcA derives WM_MOVE and WM_SIZE
    // from them: a move to the present position gains SWP_NOMOVE and causes no WM_MOVE.
    if (old.left == w->rect.left && old.top == w->rect.top) pos.flags |= SWP_NOMOVE;
    if (old.right - old.left == w->rect.right - w->rect.left &&
        old.bottom - old.top == w->rect.bottom - w->rect.top)
      pos.flags |= SWP_NOSIZE;
    clientWidth = w->client.right - w->client.left;
    clientHeight = w->client.bottom - w->client.top;
    resized = clientWidth != oldClient.right - oldClient.left ||
              clientHeight != oldClient.bottom - oldClient.top;
  }
  // The client area can change while the window rectangle does not, as after a style or menu
  // change. SWP_NOSIZE is then cleared again so that WM_SIZE follows, and the surface has its new
  // size before anything paints.
  if (resized) {
    platform::gdi::WindowSurfaceResized(hwnd, clientWidth, clientHeight);
    pos.flags &= ~static_cast<UINT>(SWP_NOSIZE);
  }
  if ((shown || resized) && !(flags & SWP_NOREDRAW)) {
    // A window that appears or changes size is painted whole, its children too.
    std::vector<std::shared_ptr<Window>> all{w};
    // A breadth-first walk over a vector that grows while it is read, hence the index instead of
    // an iterator. The lock is taken anew for each window and is free when Invalidate runs.
    for (size_t i = 0; i < all.size(); ++i) {
      std::lock_guard<std::recursive_mutex> guard(wm.lock);
      for (HWND c : all[i]->children)
        if (auto child = wm.windows.find(c); child != wm.windows.end()) all.push_back(child->second);
    }
    for (auto& each : all) Invalidate(each, nullptr, true);
  }
  SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  // At most one display call is made: showing covers a move made with it, and a request that
  // changed neither place nor size makes none.
  if (shown) {
    DisplayWindowShown(hwnd);
  } else if (flags & SWP_HIDEWINDOW) {
    DisplayWindowHidden(hwnd);
  } else if (!(pos.flags & SWP_NOMOVE) || !(pos.flags & SWP_NOSIZE)) {
    DisplayWindowMoved(hwnd);
  }
  const bool topLevel = !(w->style & WS_CHILD);
  if (topLevel && shown && !(flags & SWP_NOACTIVATE)) SetActiveWindow(hwnd);
  // Hiding the active window hands activation to its owner if that is visible, else to nobody.
  if (topLevel && (flags & SWP_HIDEWINDOW) && GetActiveWindow() == hwnd) {
    HWND owner;
    {
      std::lock_guard<std::recursive_mutex> guard(wm.lock);
      owner = w->owner;
    }
    SetActiveWindow(owner && IsWindowVisible(owner) ? owner : nullptr);
  }
  return TRUE;
}

}  // namespace platform::user

using namespace platform::user;

TARVO_EXPORT BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                               UINT uFlags) {
  return SetWindowPosInternal(hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags);
}

TARVO_EXPORT BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
  // Keeps the stacking order and activation; without bRepaint, SWP_NOREDRAW skips the
  // invalidation.
  return SetWindowPosInternal(hWnd, nullptr, X, Y, nWidth, nHeight,
                              SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

TARVO_EXPORT BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  if (!lpRect) return FALSE;
  // The desktop handle has no Window behind it, so it must be answered before the lookup.
  if (hWnd == GetDesktopWindow()) {
    *lpRect = ScreenRect();
    return TRUE;
  }
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  // The unshared pointer is enough here: the lock is held and no other lookup follows before its
  // last use.
  const Window* w = RequirePeek(hWnd);
  if (!w) return FALSE;
  *lpRect = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

TARVO_EXPORT BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  if (!lpRect) return FALSE;
  if (hWnd == GetDesktopWindow()) {
    *lpRect = ScreenRect();
    return TRUE;
  }
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  auto w = RequireWindow(hWnd);
  if (!w) return FALSE;
  POINT origin{};
  // A child's rectangle is kept in its parent's client coordinates and is shifted to the screen
  // here.
  if (w->parent) origin = ClientOriginOnScreen(*wm.windows[w->parent]);
  *lpRect = {w->rect.left + origin.x, w->rect.top + origin.y, w->rect.right + origin.x,
             w->rect.bottom + origin.y};
  return TRUE;
}

namespace {

bool ClientOrigin(HWND hwnd, POINT& origin) {
  // Null and the desktop both mean the screen, which MapWindowPoints relies on; ScreenToClient and
  // ClientToScreen refuse null before they call.
  if (!hwnd || hwnd == GetDesktopWindow()) {
    origin = {0, 0};
    return true;
  }
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  auto w = RequireWindow(hwnd);
  if (!w) return false;
  origin = ClientOriginOnScreen(*w);
  return true;
}

}  // namespace

TARVO_EXPORT BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  POINT o;
  if (!lpPoint || !hWnd || !ClientOrigin(hWnd, o)) return FALSE;
  lpPoint->x -= o.x;
  lpPoint->y -= o.y;
  return TRUE;
}

TARVO_EXPORT BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  POINT o;
  if (!lpPoint || !hWnd || !ClientOrigin(hWnd, o)) return FALSE;
  lpPoint->x += o.x;
  lpPoint->y += o.y;
  return TRUE;
}

TARVO_EXPORT int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
  POINT from, to;
  if (!ClientOrigin(hWndFrom, from) || !ClientOrigin(hWndTo, to)) return 0;
  // One offset serves all points: from an origin of (100,100) to one of (30,40), each point moves
  // by (70,60).
  const int dx = from.x - to.x, dy = from.y - to.y;
  for (UINT i = 0; lpPoints && i < cPoints; ++i) {
    lpPoints[i].x += dx;
    lpPoints[i].y += dy;
  }
  // Two windows with the same origin give a valid result of 0, so the last error is cleared to
  // tell that from failure.
  SetLastError(0);
  return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy)));
}

TARVO_EXPORT BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle) {
  if (!lpRect) return FALSE;
  // Scroll bars are left out, as Windows leaves them out: a window made from this rectangle with
  // WS_VSCROLL has a client area narrower by the bar.
  const RECT in = FrameInsets(dwStyle & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL), dwExStyle,
                              bMenu != FALSE);
  lpRect->left -= in.left;
  lpRect->top -= in.top;
  lpRect->right += in.right;
  lpRect->bottom += in.bottom;
  return TRUE;
}

TARVO_EXPORT BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu) {
  return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0);
}

TARVO_EXPORT HWND WindowFromPoint(POINT Point) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  return DeepestAt(wm, wm.topLevel, Point, {0, 0});
}

TARVO_EXPORT HWND ChildWindowFromPoint(HWND hWndParent, POINT Point) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  auto p = RequireWindow(hWndParent);
  if (!p) return nullptr;
  // Point and the children's rectangles are both in the parent's client coordinates, so nothing is
  // converted. Grandchildren are not searched.
  const int width = p->client.right - p->client.left;
  const int height = p->client.bottom - p->client.top;
  if (Point.x < 0 || Point.y < 0 || Point.x >= width || Point.y >= height) return nullptr;
  // Hidden and disabled children count too, as Windows documents it.
  for (HWND c : p->children) {
    const RECT& r = wm.windows[c]->rect;
    if (Point.x >= r.left && Point.x < r.right && Point.y >= r.top && Point.y < r.bottom) return c;
  }
  // Inside the client area but on no child: the parent itself is the answer.
  return hWndParent;
}

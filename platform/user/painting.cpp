// Painting state: each window's update rectangle (the bounding box of what was
// invalidated) and the per-thread list of windows waiting for WM_PAINT. The drawing
// itself goes through GDI on the window's surface.
#include <algorithm>

#include "win32_gdi.h"
#include "display.h"
#include "window_manager.h"

namespace platform::user {
namespace {

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Union(const RECT& a, const RECT& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return Empty(r) ? RECT{} : r;
}

void SetPending(const std::shared_ptr<Window>& w, bool pending) {
  ThreadQueue& q = *w->queue;
  {
    std::lock_guard<std::mutex> guard(q.lock);
    auto it = std::find(q.paint.begin(), q.paint.end(), w->handle);
    if (pending && it == q.paint.end()) q.paint.push_back(w->handle);
    if (!pending && it != q.paint.end()) q.paint.erase(it);
    if (!pending) return;
  }
  WakeQueue(q);
}

void Validate(const std::shared_ptr<Window>& w, const RECT* rect) {
  bool cleared;
  {
    WindowManager& wm = Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    ++w->validations;
    // A bounding box cannot lose a part: it is cleared only when covered whole.
    if (!rect || !w->invalid ||
        (rect->left <= w->update.left && rect->top <= w->update.top &&
         rect->right >= w->update.right && rect->bottom >= w->update.bottom)) {
      w->invalid = false;
      w->erase = false;
      w->update = {};
    }
    cleared = !w->invalid;
  }
  if (cleared) SetPending(w, false);
}

void Descendants(const std::shared_ptr<Window>& w, std::vector<std::shared_ptr<Window>>& out) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  for (HWND c : w->children)
    if (auto it = wm.windows.find(c); it != wm.windows.end()) {
      out.push_back(it->second);
      Descendants(it->second, out);
    }
}

}  // namespace

uint32_t PaintValidations(const std::shared_ptr<Window>& w) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  return w->validations;
}

void Invalidate(const std::shared_ptr<Window>& w, const RECT* rect, bool erase) {
  {
    WindowManager& wm = Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    const RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    const RECT area = rect ? Intersect(*rect, client) : client;
    if (Empty(area)) return;
    w->update = Union(w->update, area);
    w->invalid = true;
    w->erase = w->erase || erase;
  }
  SetPending(w, true);
}

}  // namespace platform::user

using namespace platform::user;

TARVO_EXPORT BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  if (!hWnd) {
    // Every window is redrawn, as Windows does for a null window.
    std::vector<std::shared_ptr<Window>> all;
    {
      WindowManager& wm = Wm();
      std::lock_guard<std::recursive_mutex> guard(wm.lock);
      for (auto& [h, w] : wm.windows) all.push_back(w);
    }
    for (auto& w : all) Invalidate(w, nullptr, bErase != FALSE);
    return TRUE;
  }
  auto w = RequireWindow(hWnd);
  if (!w) return FALSE;
  Invalidate(w, lpRect, bErase != FALSE);
  return TRUE;
}

TARVO_EXPORT BOOL ValidateRect(HWND hWnd, const RECT* lpRect) {
  auto w = RequireWindow(hWnd);
  if (!w) return FALSE;
  Validate(w, lpRect);
  return TRUE;
}

TARVO_EXPORT BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL) {
  const Window* w = RequirePeek(hWnd);
  if (!w) return FALSE;
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  if (lpRect) *lpRect = w->invalid ? w->update : RECT{};
  return w->invalid;
}

TARVO_EXPORT BOOL UpdateWindow(HWND hWnd) {
  auto w = RequireWindow(hWnd);
  if (!w) return FALSE;
  bool invalid;
  {
    WindowManager& wm = Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    invalid = w->invalid;
  }
  if (invalid && IsWindowVisible(hWnd)) {
    const uint32_t before = PaintValidations(w);
    SendMessageA(hWnd, WM_PAINT, 0, 0);
    // As DispatchMessageA does for an unanswered WM_PAINT.
    if (PaintValidations(w) == before) Validate(w, nullptr);
  }
  return TRUE;
}

TARVO_EXPORT BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN, UINT flags) {
  auto w = RequireWindow(hWnd);
  if (!w) return FALSE;
  std::vector<std::shared_ptr<Window>> targets{w};
  if (flags & RDW_ALLCHILDREN) Descendants(w, targets);
  for (size_t i = 0; i < targets.size(); ++i) {
    const RECT* rect = i == 0 ? lprcUpdate : nullptr;
    if (flags & RDW_INVALIDATE) Invalidate(targets[i], rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_VALIDATE) Validate(targets[i], rect);
  }
  if (flags & RDW_UPDATENOW)
    for (auto& t : targets) UpdateWindow(t->handle);
  return TRUE;
}

TARVO_EXPORT HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
  auto w = RequireWindow(hWnd);
  if (!w || !lpPaint) return nullptr;
  HDC dc = GetDC(hWnd);
  if (!dc) return nullptr;
  RECT update;
  bool erase;
  {
    WindowManager& wm = Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    update = w->invalid ? w->update : RECT{};
    erase = w->erase;
  }
  Validate(w, nullptr);
  *lpPaint = PAINTSTRUCT{};
  lpPaint->hdc = dc;
  lpPaint->rcPaint = update;
  // Drawing outside what was invalidated would overwrite good pixels.
  IntersectClipRect(dc, update.left, update.top, update.right, update.bottom);
  lpPaint->fErase = erase && !SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  return dc;
}

TARVO_EXPORT BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
  if (!lpPaint) return FALSE;
  ReleaseDC(hWnd, lpPaint->hdc);  // tells the display
  return TRUE;
}

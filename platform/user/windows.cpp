// Window classes and windows: registration, creation and destruction with the
// messages Windows sends, the window tree, long values and subclassing, text,
// visibility, enabling, focus, capture, activation, and the default procedure.
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "cp1250.h"
#include "win32_gdi.h"
#include "controls.h"
#include "display.h"
#include "menus.h"
#include "window_manager.h"
#include "window_directory.h"
#include "window_surfaces.h"
#include "win32_system.h"

namespace platform::user {

WindowManager& Wm() {
  // The first caller builds the manager while other threads wait for the static. The highest base
  // is 0x3FFE * 0x20000 + 0x10010 = 0x7FFD0010, and a process can hand out 0x20000 / 4 = 32768
  // handles before it reaches the next base.
  static WindowManager* wm = [] {
    auto* made = new WindowManager;  // outlives static destructors
    // Window handles are unique on a Windows machine, and programs name things after
    // them (a temporary folder per main window): each process counts from a base of
    // its own, in steps of 4, below 0x80000000.
    made->nextHandle = 0x10010 + (static_cast<uintptr_t>(getpid()) % 0x3FFF) * 0x20000;
    return made;
  }();
  return *wm;
}

namespace {

// How many windows have left the table so far: a remembered lookup made when the
// count was the same is still the table's answer.
std::atomic<uint64_t> g_windowsGone{0};

// One remembered answer: the handle, the value of g_windowsGone when it was filled in, and a share
// of the window. A slot that is out of date keeps its Window in memory until it is refilled or the
// thread ends.
struct RememberedLookup {
  HWND hwnd = nullptr;
  uint64_t gone = 0;
  std::shared_ptr<Window> window;
};
// A list view row alone asks for the control and its parent by turns: a few slots,
// chosen by the handle's low bits (handles go up in steps of 4).
constexpr size_t kRememberedLookups = 4;
// Belongs to a single thread, so its slots are read and written without a lock.
struct RememberedLookups {
  RememberedLookup slots[kRememberedLookups];
};

// Each thread's slots, reached through a plain pointer: the library is linked by the
// programs themselves, never loaded later on its own, so the pointer may live in the
// initial thread-local block and costs one load. Its owner frees the slots when the
// thread ends; it is touched only when they are made.
__attribute__((tls_model("initial-exec"))) thread_local RememberedLookups* t_lookups = nullptr;
struct LookupsOwner {
  ~LookupsOwner() {
    delete t_lookups;
    // Cleared so that a lookup made later in the thread's teardown does not reach the freed slots.
    t_lookups = nullptr;
  }
};
thread_local LookupsOwner t_lookupsOwner;

RememberedLookups& Lookups() {
  if (RememberedLookups* made = t_lookups) return *made;
  // Naming the owner makes this thread construct it and so register its destructor; without this
  // use the slots would never be freed.
  static_cast<void>(&t_lookupsOwner);
  t_lookups = new RememberedLookups;
  return *t_lookups;
}

// The slot holding the window of hwnd, filled from the table when needed; null when
// there is no such window.
RememberedLookup* Remembered(HWND hwnd) {
  // The two low bits are equal in all handles of this process and are shifted out: 0x10010 gives
  // slot 0, 0x10014 slot 1, and 0x10020 slot 0 again, where it displaces the first.
  RememberedLookup& slot = Lookups().slots[(reinterpret_cast<uintptr_t>(hwnd) >> 2) % kRememberedLookups];
  // The quick path takes no lock. Null is excluded because an unused slot holds a null handle with
  // count 0 and would match it. The acquire pairs with the release in ForgetLookups.
  if (hwnd != nullptr && slot.hwnd == hwnd && slot.gone == g_windowsGone.load(std::memory_order_acquire))
    return &slot;
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  auto it = wm.windows.find(hwnd);
  // A miss is not remembered and leaves the slot as it was, so a dead handle goes to the table on
  // each lookup.
  if (it == wm.windows.end()) return nullptr;
  slot.hwnd = hwnd;
  slot.gone = g_windowsGone.load(std::memory_order_relaxed);  // changes only under the lock
  // This may drop the last share of the window the slot held before, which is why a pointer from
  // PeekWindow is good only until the next lookup.
  slot.window = it->second;
  return &slot;
}

}  // namespace

// One count serves all threads: a single window leaving the table makes every remembered answer
// stale, and each is looked up again on its next use.
void ForgetLookups() { g_windowsGone.fetch_add(1, std::memory_order_release); }

// The caller gets a share of its own, so the Window outlives a DestroyWindow that happens while
// the caller still works with it.
std::shared_ptr<Window> LookupWindow(HWND hwnd) {
  RememberedLookup* slot = Remembered(hwnd);
  return slot ? slot->window : nullptr;
}

Window* PeekWindow(HWND hwnd) {
  RememberedLookup* slot = Remembered(hwnd);
  return slot ? slot->window.get() : nullptr;
}

Window* RequirePeek(HWND hwnd) {
  Window* w = PeekWindow(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

std::shared_ptr<Window> RequireWindow(HWND hwnd) {
  auto w = LookupWindow(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

namespace {

// Windows passes an atom in place of a name as a pointer whose value fits in 16 bits; such a
// pointer must never be read as text.
bool IsClassAtom(LPCSTR name) { return IS_INTRESOURCE(name); }

// A class by name or atom: the one registered by that module first, else any.
std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance) {
  // The callers hold the window lock, since the class list is walked here.
  if (!name) return nullptr;
  WindowManager& wm = Wm();
  std::shared_ptr<WindowClass> any;
  for (auto& c : wm.classes) {
    const bool match = IsClassAtom(name)
                           ? c->atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name))
                           : cp1250::EqualNoCase(c->name, name);
    if (!match) continue;
    // The module's own class wins wherever it stands in the list; a class of another module is
    // kept aside and returned only after the whole list was searched.
    if (c->instance == instance) return c;
    if (!any) any = c;
  }
  return any;
}

ATOM Register(const WNDCLASSEXA& wc) {
  // An atom is refused as a name, because the class needs a text that FindClass can compare.
  if (!wc.lpszClassName || IsClassAtom(wc.lpszClassName) || !wc.lpfnWndProc ||
      wc.cbClsExtra < 0 || wc.cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  // Names collide within one module only, without regard to case: two modules may each register a
  // class of the same name, and FindClass then prefers the caller's.
  for (auto& c : wm.classes)
    if (c->instance == wc.hInstance && cp1250::EqualNoCase(c->name, wc.lpszClassName)) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  auto c = std::make_shared<WindowClass>();
  c->name = wc.lpszClassName;
  c->atom = wm.nextAtom++;
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->clsExtra = wc.cbClsExtra;
  c->wndExtra = wc.cbWndExtra;
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->iconSmall = wc.hIconSm;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  // The caller's string may go away after the call, so the text is copied and menuName points into
  // the copy. The WindowClass lives behind a shared pointer and is not moved, which keeps that
  // pointer good. A resource number is kept as it is.
  if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName)) {
    c->menuNameText = wc.lpszMenuName;
    c->menuName = c->menuNameText.c_str();
  } else {
    c->menuName = wc.lpszMenuName;
  }
  wm.classes.push_back(c);
  return c->atom;
}

void EraseHandle(std::vector<HWND>& list, HWND hwnd) {
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
}

// The climb looks at parents, so a window does not count as its own descendant. Needs the window
// lock; a handle missing from the table ends it with false.
bool IsDescendant(const WindowManager& wm, HWND ancestor, HWND hwnd) {
  while (hwnd) {
    auto it = wm.windows.find(hwnd);
    if (it == wm.windows.end()) return false;
    hwnd = it->second->parent;
    if (hwnd == ancestor) return true;
  }
  return false;
}

// Climbs until a window has no parent. A handle that is not in the table comes back unchanged, so
// the result is no proof that the window exists. Needs the window lock.
HWND RootOf(const WindowManager& wm, HWND hwnd) {
  for (;;) {
    auto it = wm.windows.find(hwnd);
    if (it == wm.windows.end() || !it->second->parent) return hwnd;
    hwnd = it->second->parent;
  }
}

LRESULT Send(HWND hwnd, UINT msg, WPARAM w = 0, LPARAM l = 0) {
  return SendMessageA(hwnd, msg, w, l);
}

// Takes down a window with everything it owns and contains. The messages come in a fixed order,
// WM_DESTROY before the children go and WM_NCDESTROY after, and only then does the handle leave
// the table. The caller's shared pointer keeps the Window readable through the cleanup that
// follows.
void DestroyTree(const std::shared_ptr<Window>& w, bool notifyParent) {
  WindowManager& wm = Wm();
  const HWND hwnd = w->handle;
  std::vector<HWND> owned;
  std::shared_ptr<ThreadQueue> queue = w->queue;
  {
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    // Set before any message goes out: a DestroyWindow on the same handle from inside a handler
    // then returns at once instead of starting a second teardown.
    w->destroying = true;
    // The handles are collected first, because destroying the owned windows changes the table
    // being walked.
    for (auto& [h, other] : wm.windows)
      if (other->owner == hwnd && !other->destroying) owned.push_back(h);
  }
  // Owned windows go first, as Windows destroys them before their owner.
  for (HWND h : owned)
    if (auto o = LookupWindow(h)) DestroyTree(o, false);
  // DestroyWindow asks for this notice for the window it was called on; the children and owned
  // windows taken down with it go without one.
  if (notifyParent && (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
    Send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id),
         reinterpret_cast<LPARAM>(hwnd));
  {
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    // Hidden before WM_DESTROY, so IsWindowVisible already denies the window and its children
    // while the handlers run.
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
  }
  HWND focus = nullptr;
  {
    std::lock_guard<std::mutex> q(queue->lock);
    // Copied out before it is used: IsChild takes the window lock, which must never be taken while
    // a queue lock is held.
    focus = queue->focus;
  }
  if (focus == hwnd || (focus && IsChild(hwnd, focus))) {
    {
      // Cleared before WM_KILLFOCUS is sent, so a handler that asks GetFocus no longer gets the
      // dying window.
      std::lock_guard<std::mutex> q(queue->lock);
      queue->focus = nullptr;
    }
    Send(focus, WM_KILLFOCUS, 0, 0);
  }
  Send(hwnd, WM_DESTROY);
  std::vector<HWND> children;
  {
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    // A copy, since each child's own DestroyTree removes it from w->children.
    children = w->children;
  }
  for (HWND c : children)
    if (auto child = LookupWindow(c)) DestroyTree(child, false);
  Send(hwnd, WM_NCDESTROY);
  // A control subclassed by a procedure that ends with DefWindowProcA never passed the
  // message on: its own procedure still frees its state, as Windows gives its controls
  // a last message of their own. Their cleanup is safe to run twice.
  if (w->cls->system && w->proc.load() != w->cls->proc) w->cls->proc(hwnd, WM_NCDESTROY, 0, 0);
  {
    // Unlinking from the parent or the top-level list, clearing capture and foreground and erasing
    // the table entry happen under one lock, so no other thread finds a list that names a window
    // the table lacks.
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    if (w->parent) {
      if (auto p = wm.windows.find(w->parent); p != wm.windows.end())
        EraseHandle(p->second->children, hwnd);
    } else {
      EraseHandle(wm.topLevel, hwnd);
    }
    if (wm.capture == hwnd) wm.capture = nullptr;
    if (wm.foreground == hwnd) wm.foreground = nullptr;
    w->cls->windows--;
    wm.windows.erase(hwnd);
    // Must follow the erase within the same locked section; otherwise threads would go on
    // answering from their slots for a window that is gone.
    ForgetLookups();
  }
  // Published after the erase, so the new list no longer holds this window. Children and
  // message-only windows never change what is published here.
  if (!w->parent && !w->messageOnly) WindowDirectoryPublish();
  ForgetSentTo(*w);
  // A window's menu bar goes with it.
  if (!(w->style & WS_CHILD) && w->menu) DestroyMenu(w->menu);
  // The window's own copy of the system menu, present only if it was once asked for.
  if (w->systemMenu) DestroyMenu(w->systemMenu);
  {
    // The queue lock is taken by itself, as ForgetWindowTimers requires; the active window is
    // cleared with it so that GetActiveWindow cannot return the dead handle.
    std::lock_guard<std::mutex> q(queue->lock);
    if (queue->active == hwnd) queue->active = nullptr;
    ForgetWindowTimers(hwnd, *queue);
  }
  platform::gdi::WindowSurfaceDestroyed(hwnd);
  if (!(w->style & WS_CHILD)) DisplayWindowDestroyed(hwnd);
  // A window of another thread, destroyed with its owner here, ends that thread's modal
  // loop over it: the loop, asleep in GetMessageA, is given a message to wake for.
  if (queue->threadId != GetCurrentThreadId()) PostThreadMessageA(queue->threadId, WM_NULL, 0, 0);
}

}  // namespace
}  // namespace platform::user

using namespace platform::user;

TARVO_EXPORT ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The older structure is widened to the newer one with no small icon, so both registrations
  // share the same checks.
  WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style,  wc->lpfnWndProc,  wc->cbClsExtra,
                 wc->cbWndExtra,      wc->hInstance, wc->hIcon,     wc->hCursor,
                 wc->hbrBackground,   wc->lpszMenuName, wc->lpszClassName, nullptr};
  return Register(ex);
}

TARVO_EXPORT ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  // The size field tells whether the caller's structure has the expected layout, and is checked
  // before the rest is read.
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Register(*wc);
}

TARVO_EXPORT BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  auto c = FindClass(lpClassName, hInstance);
  // FindClass falls back to another module's class of that name, so the module is compared again:
  // nobody may unregister a class that is not its own.
  if (!c || c->instance != hInstance) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // The count goes up in CreateWindowExA and down in DestroyTree. While it is above 0 the class
  // has to stay.
  if (c->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  wm.classes.erase(std::find(wm.classes.begin(), wm.classes.end(), c));
  return TRUE;
}

TARVO_EXPORT BOOL GetClassInfoA(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASSA out) {
  // The built-in controls are registered on demand, so their classes can be asked about before the
  // first window exists.
  EnsureSystemClasses();
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  // The names handed out point into the class itself and are good no longer than the class lives;
  // a caller that needs them beyond that must copy them.
  auto c = FindClass(lpClassName, hInstance);
  if (!c || !out) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *out = {c->style,  c->proc,   c->clsExtra,   c->wndExtra,  c->instance,
          c->icon,   c->cursor, c->background, c->menuName, c->name.c_str()};
  return c->atom;
}

TARVO_EXPORT int GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
  auto w = RequireWindow(hWnd);
  if (!w || !lpClassName || nMaxCount <= 0) return 0;
  // One place is kept for the closing zero: "Button" with a buffer of 4 copies "But" and returns
  // 3.
  const size_t n = std::min(w->cls->name.size(), static_cast<size_t>(nMaxCount - 1));
  std::memcpy(lpClassName, w->cls->name.data(), n);
  lpClassName[n] = 0;
  return static_cast<int>(n);
}

// The window is entered in the table under the lock, then told about itself in messages without
// it. As any handler may destroy the window, its existence is checked again between the steps, and
// WS_VISIBLE is held back until the end.
TARVO_EXPORT HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName,
                                  DWORD dwStyle, int X, int Y, int nWidth, int nHeight,
                                  HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                                  LPVOID lpParam) {
  EnsureSystemClasses();
  WindowManager& wm = Wm();
  auto w = std::make_shared<Window>();
  const bool child = (dwStyle & WS_CHILD) != 0;
  {
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    w->cls = FindClass(lpClassName, hInstance);
    if (!w->cls) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    // A message-only window has neither parent nor owner. It stands in the top-level list, but
    // enumeration, searches and hit tests pass it over.
    if (hWndParent == HWND_MESSAGE) {
      w->messageOnly = true;
    } else if (hWndParent && !wm.windows.count(hWndParent)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // A child needs a real parent window to live in; neither null nor HWND_MESSAGE will do.
    if (child && (!hWndParent || w->messageOnly)) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    if (child) {
      w->parent = hWndParent;
      // For a child the menu argument carries the control id, which GetDlgItem later searches for.
      w->id = reinterpret_cast<LONG_PTR>(hMenu);
    } else {
      // The owner is always a top-level window: when the caller names a button, the window around
      // that button becomes the owner.
      if (hWndParent && !w->messageOnly) w->owner = RootOf(wm, hWndParent);
      w->menu = hMenu;
      // Overlapped windows always have a caption.
      if (!(dwStyle & WS_POPUP)) dwStyle |= WS_CAPTION | WS_CLIPSIBLINGS;
      // A default X also sets Y, whatever the caller gave for it. The positions step through 40,
      // 66, 92 and so on to 222, and the ninth window starts at 40 again.
      if (X == CW_USEDEFAULT) {
        X = Y = 40 + 26 * (wm.cascade++ % 8);
      }
      // A default width sets the height too, each to three quarters of the work area: 1920 by 1040
      // gives 1440 by 780.
      if (nWidth == CW_USEDEFAULT) {
        const RECT work = WorkArea();
        nWidth = (work.right - work.left) * 3 / 4;
        nHeight = (work.bottom - work.top) * 3 / 4;
      }
    }
    // What is still at the default here belongs to a child, which gets position 0,0 and an empty
    // size.
    if (X == CW_USEDEFAULT) X = Y = 0;
    if (nWidth == CW_USEDEFAULT) nWidth = nHeight = 0;
    w->handle = reinterpret_cast<HWND>(wm.nextHandle);
    wm.nextHandle += 4;
    // Each window has its own copy of the procedure, so subclassing one window leaves the others
    // of its class alone.
    w->proc = w->cls->proc;
    w->instance = hInstance;
    // The window starts hidden even if the caller asked for WS_VISIBLE. The flag stays in dwStyle,
    // and ShowWindow at the end sets it along with the messages that belong to it.
    w->style = dwStyle & ~static_cast<DWORD>(WS_VISIBLE);
    w->exStyle = dwExStyle;
    w->extra.assign(static_cast<size_t>(w->cls->wndExtra), 0);
    w->rect = {X, Y, X + std::max(nWidth, 0), Y + std::max(nHeight, 0)};
    // The creating thread owns the window: its queue receives the window's messages, and
    // DestroyWindow accepts calls from no other thread.
    w->threadId = CurrentThreadId();
    w->queue = CurrentQueue();
    w->cls->windows++;
    // Entered before WM_NCCREATE goes out, since the procedure must be able to use its handle from
    // its first message on.
    wm.windows.emplace(w->handle, w);
    // Children go to the bottom of their list, so siblings made as A, B, C stay in that order; a
    // new top-level window goes on top of the others.
    if (child) {
      wm.windows[hWndParent]->children.push_back(w->handle);
    } else {
      wm.topLevel.insert(wm.topLevel.begin(), w->handle);
    }
    w->client = ClientInWindow(w->rect, w->style, w->exStyle, w->menu != nullptr);
  }
  const HWND hwnd = w->handle;
  // The class's menu when the caller gives none (loaded outside the window lock: it
  // reads the module list under the loader's lock).
  if (!child && !hMenu && w->cls->menuName) {
    HMENU menu = LoadMenuA(w->cls->instance, w->cls->menuName);
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    w->menu = menu;
  }
  // The procedure sees the resolved position and size, not CW_USEDEFAULT, and the style with
  // WS_VISIBLE still in it.
  CREATESTRUCTA cs{lpParam, hInstance, hMenu,   hWndParent,  nHeight,     nWidth,
                   Y,       X,         static_cast<LONG>(dwStyle), lpWindowName, lpClassName,
                   dwExStyle};
  if (!Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    // No parent is notified, because it was never told that this window was created.
    DestroyTree(w, false);
    return nullptr;
  }
  {
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    // Computed again, because a menu taken from the class adds a band on top and the WM_NCCREATE
    // handler may have changed the style.
    w->client = ClientInWindow(w->rect, w->style, w->exStyle, w->menu != nullptr);
  }
  const int cw = w->client.right - w->client.left;
  const int ch = w->client.bottom - w->client.top;
  // The surface exists before WM_CREATE, whose handler may already want to draw.
  platform::gdi::WindowSurfaceCreated(hwnd, cw, ch);
  if (Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyTree(w, false);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;  // destroyed by its own procedure
  // The first size and position do not pass through SetWindowPosInternal, so these two messages
  // are sent directly.
  Send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cw, ch));
  Send(hwnd, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
  if (child && !(dwExStyle & WS_EX_NOPARENTNOTIFY))
    Send(hWndParent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->id),
         reinterpret_cast<LPARAM>(hwnd));
  // The WM_SIZE, WM_MOVE and parent handlers may have destroyed the window as well.
  if (!IsWindow(hwnd)) return nullptr;
  // A procedure that answers WM_NCCREATE without DefWindowProcA never reaches StoreText and the
  // publishing done there, so the window is published here in any case.
  if (!child && !w->messageOnly) WindowDirectoryPublish();
  if (dwStyle & WS_VISIBLE) {
    ShowWindow(hwnd, (dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                     : (dwStyle & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                               : SW_SHOW);
  }
  return hwnd;
}

TARVO_EXPORT BOOL DestroyWindow(HWND hWnd) {
  auto w = RequireWindow(hWnd);
  if (!w) return FALSE;
  // The teardown messages have to run on the window's own thread, so other threads are refused.
  if (w->threadId != CurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Reached when a handler of the running teardown calls this again; the outer call finishes the
  // work.
  if (w->destroying) return TRUE;
  DestroyTree(w, true);
  return TRUE;
}

TARVO_EXPORT BOOL IsWindow(HWND hWnd) { return LookupWindow(hWnd) != nullptr; }

TARVO_EXPORT BOOL IsChild(HWND hWndParent, HWND hWnd) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  // Null must be refused first: a top-level window's parent is null, so IsDescendant would take
  // null for its ancestor.
  return hWndParent && IsDescendant(wm, hWndParent, hWnd);
}

TARVO_EXPORT HWND GetParent(HWND hWnd) {
  const Window* w = RequirePeek(hWnd);
  if (!w) return nullptr;
  // A popup's "parent" is its owner, as Windows reports it.
  if (w->style & WS_CHILD) return w->parent;
  // An overlapped window without WS_POPUP gets null here even if it has an owner; GetWindow with
  // GW_OWNER reports the owner in that case too.
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

TARVO_EXPORT HWND SetParent(HWND hWndChild, HWND hWndNewParent) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  auto w = RequireWindow(hWndChild);
  if (!w) return nullptr;
  // A window may not go under itself or one of its descendants: with C inside P, moving P into C
  // would close a ring, and every climb through the parents would run for ever.
  if (hWndNewParent && (!wm.windows.count(hWndNewParent) || hWndNewParent == hWndChild ||
                        IsDescendant(wm, hWndChild, hWndNewParent))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A top-level window reports the desktop as its old parent, which leaves null free to mean
  // failure.
  const HWND old = w->parent ? w->parent : GetDesktopWindow();
  if (w->parent) {
    EraseHandle(wm.windows[w->parent]->children, hWndChild);
  } else {
    EraseHandle(wm.topLevel, hWndChild);
  }
  if (hWndNewParent && hWndNewParent != GetDesktopWindow()) {
    // The window joins its new siblings on top, unlike a newly created child, which goes to the
    // bottom.
    w->parent = hWndNewParent;
    wm.windows[hWndNewParent]->children.insert(wm.windows[hWndNewParent]->children.begin(),
                                                hWndChild);
  } else {
    w->parent = nullptr;
    wm.topLevel.insert(wm.topLevel.begin(), hWndChild);
  }
  return old;
}

TARVO_EXPORT HWND GetAncestor(HWND hwnd, UINT gaFlags) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  auto w = RequireWindow(hwnd);
  if (!w) return nullptr;
  switch (gaFlags) {
    // The real parent only: for an owned popup this gives the desktop, where GetParent gives the
    // owner.
    case GA_PARENT: return w->parent ? w->parent : GetDesktopWindow();
    case GA_ROOT: return RootOf(wm, hwnd);
    case GA_ROOTOWNER: {
      HWND root = RootOf(wm, hwnd);
      // Alternates between climbing to the root and stepping to its owner: a button in a dialog
      // owned by the main window leads to the dialog, then to the main window, which has no owner
      // and is returned.
      for (;;) {
        auto it = wm.windows.find(root);
        if (it == wm.windows.end() || !it->second->owner) return root;
        root = RootOf(wm, it->second->owner);
      }
    }
  }
  return nullptr;
}

TARVO_EXPORT HWND GetWindow(HWND hWnd, UINT uCmd) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  auto w = RequireWindow(hWnd);
  if (!w) return nullptr;
  if (uCmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (uCmd == GW_OWNER) return w->owner;
  // The topmost window owned by hWnd that can take input. With none, null is returned, not hWnd
  // itself.
  if (uCmd == GW_ENABLEDPOPUP) {
    for (HWND h : wm.topLevel) {
      const auto& o = wm.windows[h];
      if (o->owner == hWnd && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) return h;
    }
    return nullptr;
  }
  // The list holds at least hWnd itself, so its first and last entries exist. Next means lower in
  // the z-order and previous higher, with null beyond either end.
  const std::vector<HWND>& siblings = w->parent ? wm.windows[w->parent]->children : wm.topLevel;
  auto it = std::find(siblings.begin(), siblings.end(), hWnd);
  switch (uCmd) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return it + 1 < siblings.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it > siblings.begin() ? *(it - 1) : nullptr;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

TARVO_EXPORT HWND GetTopWindow(HWND hWnd) {
  if (!hWnd) {
    WindowManager& wm = Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    return wm.topLevel.empty() ? nullptr : wm.topLevel.front();
  }
  return GetWindow(hWnd, GW_CHILD);
}

TARVO_EXPORT HWND GetDesktopWindow(void) {
  // A fixed handle no window gets; geometry calls treat it as the screen.
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10010 - 4));
}

namespace {

// Handles first, calls after: the callback may create or destroy windows.
BOOL EnumHandles(const std::vector<HWND>& handles, WNDENUMPROC proc, LPARAM lParam) {
  // A window that an earlier callback destroyed is passed over. The first callback to return FALSE
  // ends the enumeration.
  for (HWND h : handles)
    if (IsWindow(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

// Each child is followed at once by its own descendants, and siblings come top first. Needs the
// window lock.
void CollectDescendants(const WindowManager& wm, HWND hwnd, std::vector<HWND>& out) {
  auto it = wm.windows.find(hwnd);
  if (it == wm.windows.end()) return;
  for (HWND c : it->second->children) {
    out.push_back(c);
    CollectDescendants(wm, c, out);
  }
}

}  // namespace

TARVO_EXPORT BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (!lpEnumFunc) return FALSE;
  std::vector<HWND> handles;
  {
    WindowManager& wm = Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    if (!hWndParent || hWndParent == GetDesktopWindow()) {
      for (HWND h : wm.topLevel) {
        handles.push_back(h);
        CollectDescendants(wm, h, handles);
      }
    } else {
      CollectDescendants(wm, hWndParent, handles);
    }
  }
  EnumHandles(handles, lpEnumFunc, lParam);
  return TRUE;  // the result is not meaningful, as on Windows
}

TARVO_EXPORT BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (!lpEnumFunc) return FALSE;
  std::vector<HWND> handles;
  {
    WindowManager& wm = Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    for (HWND h : wm.topLevel)
      if (!wm.windows[h]->messageOnly) handles.push_back(h);
  }
  // No lock is held during the callbacks. One that returns FALSE here also keeps the other
  // processes' windows from being listed.
  if (!EnumHandles(handles, lpEnumFunc, lParam)) return FALSE;
  // Then the main windows of the other programs on the drive, as on the desktop they
  // share; a handle of this process's that another one also uses is this one's.
  for (HWND other : WindowDirectoryWindows())
    if (!IsWindow(other) && !lpEnumFunc(other, lParam)) return FALSE;
  return TRUE;
}

TARVO_EXPORT HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName) {
  WindowManager& wm = Wm();
  // A lock that can be released early: the search in the other processes further down runs without
  // it.
  std::unique_lock<std::recursive_mutex> guard(wm.lock);
  for (HWND h : wm.topLevel) {
    const auto& w = wm.windows[h];
    if (w->messageOnly) continue;
    if (lpClassName && !(IsClassAtom(lpClassName)
                             ? w->cls->atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(lpClassName))
                             : cp1250::EqualNoCase(w->cls->name, lpClassName)))
      continue;
    // The title must match exactly, case included, while the class name is compared without regard
    // to case. The stored text is read directly, with no WM_GETTEXT to the window.
    if (lpWindowName && w->text != lpWindowName) continue;
    return h;
  }
  // Reached when no window here matches, so one of this process wins over one of another.
  guard.unlock();
  // Not one of this process: the other programs' windows, by name (an atom is this
  // process's own).
  if (!(lpClassName && IsClassAtom(lpClassName)))
    if (HWND other = WindowDirectoryFind(lpClassName, lpWindowName)) return other;
  SetLastError(ERROR_FILE_NOT_FOUND);
  return nullptr;
}

TARVO_EXPORT DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId) {
  auto w = RequireWindow(hWnd);
  if (!w) return 0;
  // Every window in the table was made by this process, so its own id is the answer for any handle
  // found.
  if (lpdwProcessId) *lpdwProcessId = GetCurrentProcessId();
  return w->threadId;
}

TARVO_EXPORT int GetDlgCtrlID(HWND hWnd) {
  const Window* w = RequirePeek(hWnd);
  // In a top-level window the id field has no meaning, so 0 is returned.
  return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

TARVO_EXPORT HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  auto w = RequireWindow(hDlg);
  if (!w) return nullptr;
  // Direct children only. When several share an id, the topmost is found.
  for (HWND c : w->children)
    if (static_cast<int>(wm.windows[c]->id) == nIDDlgItem) return c;
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

// Long values ----------------------------------------------------------------

namespace {

// Guards each access to the extra bytes and also refuses negative indexes that name no known
// value. With 8 extra bytes, index 4 is good for a 4-byte value, as 4 + 4 = 8, but not for an
// 8-byte one, as 4 + 8 = 12.
bool ExtraRange(const Window& w, int index, size_t size) {
  if (index >= 0 && static_cast<size_t>(index) + size <= w.extra.size()) return true;
  SetLastError(ERROR_INVALID_INDEX);
  return false;
}

// The index is a byte offset and need not be aligned, hence memcpy. A 4-byte value is widened with
// its sign. The range must have been checked by ExtraRange.
LONG_PTR ReadExtra(const Window& w, int index, size_t size) {
  LONG_PTR value = 0;
  if (size == sizeof(LONG)) {
    LONG v;
    std::memcpy(&v, w.extra.data() + index, sizeof v);
    value = v;
  } else {
    std::memcpy(&value, w.extra.data() + index, sizeof value);
  }
  return value;
}

void WriteExtra(Window& w, int index, size_t size, LONG_PTR value) {
  if (size == sizeof(LONG)) {
    // Cut to 4 bytes first, so that the bytes after them, which may hold another value, are left
    // alone.
    const LONG v = static_cast<LONG>(value);
    std::memcpy(w.extra.data() + index, &v, sizeof v);
  } else {
    std::memcpy(w.extra.data() + index, &value, sizeof value);
  }
}

LONG_PTR GetLong(HWND hWnd, int index, size_t size) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  const Window* w = RequirePeek(hWnd);
  if (!w) return 0;
  // Named values have negative indexes; anything else is taken as an offset into the extra bytes.
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc.load());
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>((w->style & WS_CHILD) ? w->parent : w->owner);
    // For a window that is no child this slot holds the menu handle, matching the double use of
    // the menu argument at creation.
    case GWLP_ID: return (w->style & WS_CHILD) ? w->id : reinterpret_cast<LONG_PTR>(w->menu);
    case GWLP_USERDATA: return w->userData;
    // The cast to a signed LONG makes a style with the top bit set, such as WS_POPUP, come out
    // negative, as it does from the 32-bit call.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
  }
  if (!ExtraRange(*w, index, size)) return 0;
  return ReadExtra(*w, index, size);
}

LONG_PTR SetLong(HWND hWnd, int index, LONG_PTR value, size_t size) {
  WindowManager& wm = Wm();
  auto w = RequireWindow(hWnd);
  if (!w) return 0;
  // A style change sends messages before and after, so the lock is held just for the moments that
  // read and write the field; the other values need no message and are exchanged under one lock.
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    STYLESTRUCT ss{};
    {
      std::lock_guard<std::recursive_mutex> guard(wm.lock);
      ss.styleOld = index == GWL_STYLE ? w->style : w->exStyle;
    }
    ss.styleNew = static_cast<DWORD>(value);
    // The handler gets the address of ss, and what it leaves in styleNew is what gets stored.
    Send(hWnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    {
      std::lock_guard<std::recursive_mutex> guard(wm.lock);
      (index == GWL_STYLE ? w->style : w->exStyle) = ss.styleNew;
    }
    // The client rectangle is not computed anew here. A style that changes the frame takes effect
    // there with the next SetWindowPos.
    Send(hWnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    return static_cast<LONG>(ss.styleOld);
  }
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      // A null procedure is refused, because the next message to the window would call it.
      if (!value) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      old = reinterpret_cast<LONG_PTR>(w->proc.load());
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      // A child's parent is reported but not changed here; SetParent does that, as the lists of
      // both parents must change with it.
      if (w->style & WS_CHILD) return reinterpret_cast<LONG_PTR>(w->parent);
      old = reinterpret_cast<LONG_PTR>(w->owner);
      w->owner = reinterpret_cast<HWND>(value);
      return old;
    case GWLP_ID:
      if (w->style & WS_CHILD) {
        old = w->id;
        w->id = value;
      } else {
        old = reinterpret_cast<LONG_PTR>(w->menu);
        w->menu = reinterpret_cast<HMENU>(value);
      }
      return old;
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      return old;
  }
  if (!ExtraRange(*w, index, size)) return 0;
  // The old value is read before the write, since it is the result.
  old = ReadExtra(*w, index, size);
  WriteExtra(*w, index, size, value);
  return old;
}

}  // namespace

TARVO_EXPORT LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex) {
  return GetLong(hWnd, nIndex, sizeof(LONG_PTR));
}

TARVO_EXPORT LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  return SetLong(hWnd, nIndex, dwNewLong, sizeof(LONG_PTR));
}

TARVO_EXPORT LONG GetWindowLongA(HWND hWnd, int nIndex) {
  // The size matters for the extra bytes, where it says how many are read; a named value is read
  // whole and then cut to a LONG.
  return static_cast<LONG>(GetLong(hWnd, nIndex, sizeof(LONG)));
}

TARVO_EXPORT LONG SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong) {
  return static_cast<LONG>(SetLong(hWnd, nIndex, dwNewLong, sizeof(LONG)));
}

TARVO_EXPORT LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam,
                                     LPARAM lParam) {
  // A plain call on the calling thread, past any queue. A subclassing procedure uses it to pass a
  // message to the procedure it replaced.
  return lpPrevWndFunc ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

// Text -----------------------------------------------------------------------

namespace platform::user {
namespace {

// A worker's status line is mostly written again with what it already shows. A static
// control of the system's own class (not subclassed) would only repaint the same
// pixels, so the round trip to the window's thread is left out; any other window gets
// its message, since its procedure may do more with it.
bool StaticShowsAlready(HWND hwnd, const char* text) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  auto it = wm.windows.find(hwnd);
  if (it == wm.windows.end()) return false;
  const Window& w = *it->second;
  // A window of the calling thread is never skipped, since sending to it needs no other thread. A
  // changed procedure means the control is subclassed, and it then gets its message.
  return w.threadId != CurrentThreadId() && !w.destroying && w.proc.load() == StaticProc &&
         w.text == text;
}

}  // namespace
}  // namespace platform::user

TARVO_EXPORT BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString) {
  if (!RequireWindow(hWnd)) return FALSE;
  // Null counts as the empty string here and in the message, as the comparison needs a real
  // string.
  if (StaticShowsAlready(hWnd, lpString ? lpString : "")) return TRUE;
  return Send(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString ? lpString : "")) != 0;
}

TARVO_EXPORT int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
  if (!lpString || nMaxCount <= 0) return 0;
  // Emptied first, so the caller finds a terminated string even when the window does not exist.
  lpString[0] = 0;
  if (!RequireWindow(hWnd)) return 0;
  return static_cast<int>(Send(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                               reinterpret_cast<LPARAM>(lpString)));
}

TARVO_EXPORT int GetWindowTextLengthA(HWND hWnd) {
  if (!RequireWindow(hWnd)) return 0;
  return static_cast<int>(Send(hWnd, WM_GETTEXTLENGTH));
}

// Visibility, enabling, focus ------------------------------------------------

TARVO_EXPORT BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  // Turns the command into style bits and one SetWindowPosInternal call. The result tells whether
  // the window was visible before, not whether the call succeeded.
  auto w = RequireWindow(hWnd);
  if (!w) return FALSE;
  WindowManager& wm = Wm();
  bool wasVisible, maximized, minimized;
  {
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    wasVisible = (w->style & WS_VISIBLE) != 0;
    maximized = (w->style & WS_MAXIMIZE) != 0;
    minimized = (w->style & WS_MINIMIZE) != 0;
  }
  const UINT noActivate = SWP_NOACTIVATE | SWP_NOZORDER;
  // Showing a child never restacks it: its place among siblings is its tab order.
  const UINT keepOrder = (w->style & WS_CHILD) ? SWP_NOZORDER : 0;
  const bool show = nCmdShow != SW_HIDE;
  // Sent only when visibility really changes and the command is a known one, and before the
  // change, so the handler still sees the old state.
  if (show != wasVisible && nCmdShow >= SW_HIDE && nCmdShow <= SW_FORCEMINIMIZE)
    Send(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE);
  switch (nCmdShow) {
    case SW_HIDE:
      // Position and size are given as zeros because the flags keep both as they are.
      if (wasVisible) SetWindowPosInternal(hWnd, nullptr, 0, 0, 0, 0,
                                           SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | noActivate);
      return wasVisible;
    case SW_MAXIMIZE: {
      if (!maximized) {
        std::lock_guard<std::recursive_mutex> guard(wm.lock);
        // Only a normal rectangle is worth keeping: that of a minimized window is its small one,
        // and saving it would lose the size to restore to.
        if (!minimized) w->restore = w->rect;
        w->style = (w->style | WS_MAXIMIZE) & ~static_cast<DWORD>(WS_MINIMIZE);
      }
      RECT area = WorkArea();
      // A maximized child fills its parent's client area, whose rectangle starts at 0,0 just as
      // the child's coordinates do.
      if (w->style & WS_CHILD) GetClientRect(w->parent, &area);
      // SWP_FRAMECHANGED makes DefWindowProcA send WM_SIZE even if the size stays the same, so the
      // window learns that it is now maximized.
      SetWindowPosInternal(hWnd, nullptr, area.left, area.top, area.right - area.left,
                           area.bottom - area.top, SWP_SHOWWINDOW | SWP_FRAMECHANGED | keepOrder);
      return wasVisible;
    }
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE: {
      {
        std::lock_guard<std::recursive_mutex> guard(wm.lock);
        // Going from maximized to minimized keeps the rectangle saved earlier, so a later restore
        // leads back to the normal size.
        if (!minimized && !maximized) w->restore = w->rect;
        w->style = (w->style | WS_MINIMIZE) & ~static_cast<DWORD>(WS_MAXIMIZE);
      }
      // A minimized window keeps its position and shrinks to the smallest window size.
      const int cx = GetSystemMetrics(SM_CXMIN), cy = GetSystemMetrics(SM_CYMIN);
      SetWindowPosInternal(hWnd, nullptr, w->rect.left, w->rect.top, cx, cy,
                           SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOMOVE | keepOrder |
                               (nCmdShow == SW_MINIMIZE ? 0 : SWP_NOACTIVATE));
      return wasVisible;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      if (maximized || minimized) {
        RECT r;
        {
          std::lock_guard<std::recursive_mutex> guard(wm.lock);
          // Both bits go before the move, so the WM_SIZE that follows reports SIZE_RESTORED.
          w->style &= ~static_cast<DWORD>(WS_MAXIMIZE | WS_MINIMIZE);
          r = w->restore;
        }
        SetWindowPosInternal(hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             SWP_SHOWWINDOW | SWP_FRAMECHANGED | keepOrder);
        return wasVisible;
      }
      // A window in its normal state has nothing to restore, so these commands just show it.
      [[fallthrough]];
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
      // A visible window is left as it is: no message, no restacking, no activation.
      if (!wasVisible)
        SetWindowPosInternal(hWnd, nullptr, 0, 0, 0, 0,
                             SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | keepOrder |
                                 (nCmdShow == SW_SHOW || nCmdShow == SW_SHOWNORMAL ||
                                          nCmdShow == SW_SHOWDEFAULT || nCmdShow == SW_RESTORE
                                      ? 0
                                      : noActivate));
      return wasVisible;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

TARVO_EXPORT BOOL IsWindowVisible(HWND hWnd) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  // Read straight from the table under its lock: a queue's look at every window waiting
  // to be painted would only push the thread's few remembered lookups out, one shared
  // pointer copy each.
  const auto found = wm.windows.find(hWnd);
  // An unknown handle is simply not visible; no last error is set.
  if (found == wm.windows.end()) return FALSE;
  const Window* w = found->second.get();
  if (w->messageOnly) return FALSE;
  // Visible only when every ancestor is; a parent that is gone ends the walk (looked up,
  // never inserted into the table).
  while (w) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (!w->parent) break;
    const auto parent = wm.windows.find(w->parent);
    w = parent == wm.windows.end() ? nullptr : parent->second.get();
  }
  return TRUE;
}

TARVO_EXPORT BOOL IsIconic(HWND hWnd) {
  auto w = LookupWindow(hWnd);
  return w && (w->style & WS_MINIMIZE);
}

TARVO_EXPORT BOOL IsZoomed(HWND hWnd) {
  auto w = LookupWindow(hWnd);
  return w && (w->style & WS_MAXIMIZE);
}

// The result says whether the window was disabled before, so FALSE is no sign of failure.
TARVO_EXPORT BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  auto w = RequireWindow(hWnd);
  if (!w) return FALSE;
  WindowManager& wm = Wm();
  bool wasDisabled;
  {
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    wasDisabled = (w->style & WS_DISABLED) != 0;
    if (bEnable) {
      w->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
      w->style |= WS_DISABLED;
    }
  }
  // Nothing to do when the state already fits: a disabled window with bEnable FALSE gives true ==
  // true and returns without WM_ENABLE.
  if (wasDisabled == !bEnable) return wasDisabled;
  // A window that is disabled loses the keyboard focus.
  if (!bEnable) {
    HWND focus = GetFocus();
    // Focus inside the window goes too, since a control in a disabled dialog must not go on
    // receiving keys.
    if (focus == hWnd || IsChild(hWnd, focus)) SetFocus(nullptr);
    // ReleaseCapture tells the window with WM_CAPTURECHANGED, so it can end a drag before
    // WM_ENABLE arrives.
    if (GetCapture() == hWnd) ReleaseCapture();
  }
  Send(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE);
  return wasDisabled;
}

TARVO_EXPORT BOOL IsWindowEnabled(HWND hWnd) {
  auto w = LookupWindow(hWnd);
  return w && !(w->style & WS_DISABLED);
}

// Focus belongs to a thread's queue: a thread asking here does not see the focus of another one.
TARVO_EXPORT HWND GetFocus(void) {
  auto q = CurrentQueue();
  std::lock_guard<std::mutex> guard(q->lock);
  return q->focus;
}

TARVO_EXPORT HWND SetFocus(HWND hWnd) {
  auto q = CurrentQueue();
  if (hWnd) {
    auto w = RequireWindow(hWnd);
    if (!w) return nullptr;
    // A thread can give the focus to its own windows only, as it is recorded in its own queue.
    // Null passes and leaves the thread without focus.
    if (w->threadId != CurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
  }
  HWND old;
  {
    std::lock_guard<std::mutex> guard(q->lock);
    old = q->focus;
    if (old == hWnd) return old;
    // Stored before the messages go out, so a handler that calls GetFocus gets the new window. The
    // queue lock is released by then.
    q->focus = hWnd;
  }
  if (old && IsWindow(old)) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd));
  // The WM_KILLFOCUS handler may have destroyed the new window, so it is checked again.
  if (hWnd && IsWindow(hWnd)) Send(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old));
  return old;
}

TARVO_EXPORT HWND GetCapture(void) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  return wm.capture;
}

TARVO_EXPORT HWND SetCapture(HWND hWnd) {
  // Null is allowed and gives the capture up, which is how ReleaseCapture works.
  if (hWnd && !RequireWindow(hWnd)) return nullptr;
  HWND old;
  {
    WindowManager& wm = Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    old = wm.capture;
    // Unlike the focus, the capture is kept once for the whole process, under the window lock.
    wm.capture = hWnd;
  }
  // The loser is told after the change and without the lock. A window that captures again hears
  // nothing.
  if (old && old != hWnd) Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
  return old;
}

TARVO_EXPORT BOOL ReleaseCapture(void) {
  SetCapture(nullptr);
  return TRUE;
}

TARVO_EXPORT HWND GetActiveWindow(void) {
  auto q = CurrentQueue();
  std::lock_guard<std::mutex> guard(q->lock);
  return q->active;
}

TARVO_EXPORT HWND SetActiveWindow(HWND hWnd) {
  auto q = CurrentQueue();
  if (hWnd) {
    auto w = RequireWindow(hWnd);
    if (!w) return nullptr;
    // Only a top-level window can be active, so for a child its root is taken.
    hWnd = GetAncestor(hWnd, GA_ROOT);
  }
  HWND old;
  {
    std::lock_guard<std::mutex> guard(q->lock);
    old = q->active;
    // Stops the round that arises when an activation handler activates the same window again.
    if (old == hWnd) return old;
    q->active = hWnd;
  }
  {
    WindowManager& wm = Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    // The active window is kept for each thread, the foreground window once for the process; both
    // follow the same change.
    wm.foreground = hWnd;
  }
  // The old window is told first, then the new one, each with the other's handle. DefWindowProcA
  // gives the focus to the new window when WM_ACTIVATE arrives.
  if (old && IsWindow(old)) {
    Send(old, WM_NCACTIVATE, FALSE);
    Send(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hWnd));
  }
  if (hWnd) {
    Send(hWnd, WM_NCACTIVATE, TRUE);
    Send(hWnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
  }
  return old;
}

TARVO_EXPORT BOOL SetForegroundWindow(HWND hWnd) {
  if (!RequireWindow(hWnd)) return FALSE;
  SetActiveWindow(hWnd);
  return TRUE;
}

TARVO_EXPORT HWND GetForegroundWindow(void) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  return wm.foreground;
}

TARVO_EXPORT BOOL BringWindowToTop(HWND hWnd) {
  // Changes the stacking order alone: the window is neither shown nor activated by these flags.
  return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The default procedure -------------------------------------------------------

namespace {

void StoreText(HWND hwnd, LPCSTR text) {
  WindowManager& wm = Wm();
  bool topLevel = false;
  {
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    auto w = LookupWindow(hwnd);
    if (!w) return;
    // A resource number in place of a text, like null, is stored as an empty title and never read
    // as a pointer.
    w->text = text && !IS_INTRESOURCE(text) ? text : "";
    // Noted under the lock and acted on after it, so publishing does not hold up the other
    // threads.
    topLevel = !w->parent && !w->messageOnly;
  }
  // The other programs find a main window by its title too.
  if (topLevel) WindowDirectoryPublish();
}

}  // namespace

TARVO_EXPORT LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  // This share keeps the Window alive through cases such as WM_CLOSE, which may destroy it before
  // the procedure returns.
  auto w = LookupWindow(hWnd);
  if (!w) return 0;
  switch (Msg) {
    case WM_NCCREATE:
      // The title given at creation is stored here, so a procedure that does not pass WM_NCCREATE
      // on leaves the window without one. The TRUE returned lets CreateWindowExA go on.
      if (lParam) StoreText(hWnd, reinterpret_cast<CREATESTRUCTA*>(lParam)->lpszName);
      return TRUE;
    case WM_SETTEXT:
      StoreText(hWnd, reinterpret_cast<LPCSTR>(lParam));
      return TRUE;
    case WM_GETTEXT: {
      if (!lParam || wParam == 0) return 0;
      WindowManager& wm = Wm();
      std::lock_guard<std::recursive_mutex> guard(wm.lock);
      // wParam counts the closing zero: "Report" with wParam 4 copies "Rep" and returns 3. The
      // test above keeps wParam - 1 from wrapping round at 0.
      const size_t n = std::min(w->text.size(), static_cast<size_t>(wParam - 1));
      std::memcpy(reinterpret_cast<char*>(lParam), w->text.data(), n);
      reinterpret_cast<char*>(lParam)[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      WindowManager& wm = Wm();
      std::lock_guard<std::recursive_mutex> guard(wm.lock);
      return static_cast<LRESULT>(w->text.size());
    }
    case WM_CLOSE:
      // Closing means destroying unless the program handles WM_CLOSE itself, for instance to ask
      // the user first.
      DestroyWindow(hWnd);
      return 0;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of the command for itself, so they are masked off: 0xF063
      // still counts as SC_CLOSE, 0xF060.
      if ((wParam & 0xFFF0) == SC_CLOSE) Send(hWnd, WM_CLOSE);
      if ((wParam & 0xFFF0) == SC_MINIMIZE) ShowWindow(hWnd, SW_MINIMIZE);
      if ((wParam & 0xFFF0) == SC_MAXIMIZE) ShowWindow(hWnd, SW_MAXIMIZE);
      if ((wParam & 0xFFF0) == SC_RESTORE) ShowWindow(hWnd, SW_RESTORE);
      // Alt and Space opens the system menu; Alt and a letter the menu bar at the item
      // of that mnemonic.
      if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == ' ') {
        SystemMenuTrack(hWnd);
        return 0;
      }
      // An SC_KEYMENU without a character opens nothing.
      if ((wParam & 0xFFF0) == SC_KEYMENU && lParam) MenuBarTrack(hWnd, POINT{}, static_cast<char>(lParam));
      return 0;
    case WM_SYSCHAR:
      // The key may arrive at any control, so it is turned into SC_KEYMENU at the root window,
      // which holds the menu bar. Without a bar it is dropped.
      if (MenuBarBandHeight(GetAncestor(hWnd, GA_ROOT)) > 0)
        Send(GetAncestor(hWnd, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam & 0xFF));
      return 0;
    case WM_NCLBUTTONDOWN:
      // The halves are signed: on a screen left of the main one x can be negative, and 0xFFF6 has
      // to become -10, not 65526.
      if (wParam == HTMENU) MenuBarTrack(hWnd, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}, 0);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      // WM_MOVE and WM_SIZE after a change of position come from here, so a procedure that answers
      // this message itself receives neither.
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      RECT client;
      POINT origin{};
      GetClientRect(hWnd, &client);
      {
        WindowManager& wm = Wm();
        std::lock_guard<std::recursive_mutex> guard(wm.lock);
        origin = {w->client.left, w->client.top};
      }
      if (pos && !(pos->flags & SWP_NOMOVE))
        Send(hWnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
      // A changed frame counts as a change of size, because the window may have been maximized or
      // restored without its size differing.
      if (pos && (!(pos->flags & SWP_NOSIZE) || (pos->flags & SWP_FRAMECHANGED))) {
        const WPARAM kind = (w->style & WS_MAXIMIZE)   ? SIZE_MAXIMIZED
                            : (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED
                                                       : SIZE_RESTORED;
        // GetClientRect returns a rectangle that starts at 0,0, so right and bottom are the width
        // and height.
        Send(hWnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
      }
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (BeginPaint(hWnd, &ps)) EndPaint(hWnd, &ps);
      // Validates the window even when BeginPaint failed; one left invalid would be asked to paint
      // again and again.
      ValidateRect(hWnd, nullptr);
      return 0;
    }
    case WM_ERASEBKGND: {
      // The class brush: a brush handle, or a system colour index plus one.
      HBRUSH brush = w->cls->background;
      const auto value = reinterpret_cast<uintptr_t>(brush);
      // The 0 tells the sender that the background was not erased.
      if (!brush || !wParam) return 0;
      // Small values are colour indexes plus one, which keeps index 0 apart from no brush:
      // COLOR_WINDOW is 5, is stored as 6 and becomes index 5 again here.
      if (value <= COLOR_MENUBAR + 1) brush = GetSysColorBrush(static_cast<int>(value - 1));
      RECT client;
      GetClientRect(hWnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_NCHITTEST:
      // The whole window counts as client area unless its own procedure tells the parts apart.
      return HTCLIENT;
    case WM_NCACTIVATE:
    case WM_QUERYENDSESSION:
      // TRUE agrees to the change of activation and to the end of the session; a program that
      // objects must answer itself.
      return TRUE;
    case WM_ACTIVATE:
      // Completes SetActiveWindow: the newly active window takes the keyboard focus unless it is
      // minimized. A dialog that wants it on a control handles the message itself.
      if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(hWnd);
      return 0;
    case WM_HELP:
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
      // Unhandled, these travel up to the parent, as Windows passes them on.
      if ((w->style & WS_CHILD) && w->parent) return Send(w->parent, Msg, wParam, lParam);
      return 0;
    case WM_NOTIFYFORMAT:
      return 1;  // NFR_ANSI
  }
  // What is not handled above is answered with 0.
  return 0;
}

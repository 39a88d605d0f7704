// The X11 display backend. Every top-level window that is shown becomes an X window of
// its own (title, place and size; owned windows transient for their owner; popups
// without a caption but dialogs unmanaged), showing the client image GDI keeps for it. Each thread
// that owns windows has its own X connection, and every X call for a window is made on
// the thread that owns it: the seam's notices only mark what changed, and the thread's
// pump (run whenever it looks for messages) shows the changes and turns X events into
// the window messages a Windows user's input gives. A watcher thread only polls the
// connections' sockets and wakes the owning thread.
//
// Faults: X protocol errors are ignored (a window may be gone on the server side); a
// lost connection ends the session as Windows ends one (WM_QUERYENDSESSION and
// WM_ENDSESSION to the thread's top-level windows), then the process ends.
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <cairo-xlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "cp1250.h"
#include "display.h"
#include "menus.h"
#include "session_end.h"
#include "win32_automation.h"
#include "win32_user_display.h"
#include "window_manager.h"
#include "window_surfaces.h"
#include "x11_display.h"
#include "x11_fake_input.h"

namespace platform::display {
namespace {

using platform::user::LookupWindow;

constexpr Time kDoubleClickMs = 500;  // Windows' default double-click time
constexpr short kWheelDelta = 120;    // one notch of the wheel

struct Connection {
  Display* dpy = nullptr;
  DWORD thread = 0;
  int fd = -1;
  bool first = false;  // the process's first connection: its thread ends the process
  std::atomic<bool> lost{false};
  std::atomic<bool> armed{true};  // the watcher may wake the thread again
  Atom wmProtocols = 0, wmDeleteWindow = 0, netWmName = 0, utf8String = 0, netWmWindowType = 0,
       typeNormal = 0, typeDialog = 0, netWmState = 0, stateModal = 0, motifWmHints = 0;
  HCURSOR shownCursor = reinterpret_cast<HCURSOR>(-1);
  std::unordered_map<HCURSOR, Cursor> cursors;
  Cursor blank = None;
  HWND grabbed = nullptr;
  HWND focused = nullptr;  // the top-level window given the X input focus last
  // The thread's active window as last seen: the X focus follows its changes only, so
  // that two threads never fight over the focus.
  HWND lastActive = nullptr;
  bool focusPending = false;
  // The last button press, for double clicks.
  HWND lastPressWindow = nullptr;
  int lastPressButton = 0;
  Time lastPressTime = 0;
  POINT lastPressPoint{};
  // The keys down, by key code: the top-level window their press went to, null once it
  // is gone or lost the focus. A held key's repeats and its down state are that window's
  // alone: a press whose release never comes (an automation tool's, sent to a window
  // that closed on it) must not go on to the window beneath as the server repeats it.
  struct HeldKey {
    HWND window;
    int vk;
    bool onServer;  // its press came through the server, not as another program's event
  };
  std::unordered_map<unsigned, HeldKey> held;
  // The last key release the server made, and the window its key was held for: a press of
  // that key at the same moment is the server's repeat of it, whether or not the release
  // was read first.
  struct {
    unsigned code = 0;
    Time time = 0;
    HWND window = nullptr;
  } lastRelease;
  int xtestOpcode = 0;  // the server's input-faking extension, 0 without one
};

// A top-level window on the display. Flags are set by the seam's notices (any thread)
// under the state lock; the rest belongs to the owning thread.
struct Shown {
  HWND hwnd = nullptr;
  DWORD thread = 0;
  // Flags.
  bool wantVisible = false;
  bool geometryChanged = false;
  bool dirty = false;
  bool gone = false;
  bool raise = false;  // its owner came to the front: it goes above it
  // When the window layer showed it, and its X window while it is on the screen: a
  // window another thread maps late goes under the ones shown after it.
  uint64_t shownAt = 0;
  Window onScreen = None;
  // The owning thread's own.
  Window xid = None;
  Connection* connection = nullptr;
  cairo_surface_t* surface = nullptr;
  bool mapped = false;
  bool viewable = false;
  RECT placed{};  // the client area on the screen as the X window has it
  std::string title;
  std::vector<uint32_t> image;  // what the X window shows
  int imageWidth = 0, imageHeight = 0;
};

struct State {
  std::mutex lock;
  bool open = false;
  std::string displayName;
  std::unordered_map<HWND, std::shared_ptr<Shown>> windows;
  std::unordered_map<DWORD, std::shared_ptr<Connection>> connections;
  std::vector<std::shared_ptr<Connection>> retired;  // of an earlier open, kept alive
  bool anyConnection = false;
  std::thread watcher;
  std::atomic<bool> stop{false};
  int wakePipe[2] = {-1, -1};
  uint64_t showings = 0;
};

State& S() {
  static State* state = new State;
  return *state;
}

// Keys posted by the display and the characters they make, for TranslateMessage on the
// same thread.
struct KeyCharacter {
  unsigned keycode;
  int character;
};
thread_local std::deque<KeyCharacter> t_keyCharacters;

void WakeWatcher() {
  State& s = S();
  if (s.wakePipe[1] >= 0) {
    const char b = 1;
    [[maybe_unused]] ssize_t n = write(s.wakePipe[1], &b, 1);
  }
}

// ---- Errors ----

int IgnoreProtocolError(Display*, XErrorEvent*) { return 0; }

int QuietIoError(Display*) { return 0; }

void ConnectionLost(Display* dpy, void*) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  for (auto& [thread, c] : s.connections)
    if (c->dpy == dpy) c->lost = true;
}

// ---- Notices from the window layer (any thread) ----

void ApplyNow(HWND window);

void Note(HWND window, bool create, void (*change)(Shown&), bool now = false) {
  State& s = S();
  DWORD thread = 0;
  // Asked before the state lock: the window manager's lock is never taken under it.
  const DWORD owner = create ? GetWindowThreadProcessId(window, nullptr) : 0;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.open) return;
    auto it = s.windows.find(window);
    if (it == s.windows.end()) {
      if (!create || !owner) return;
      auto shown = std::make_shared<Shown>();
      shown->hwnd = window;
      shown->thread = owner;
      it = s.windows.emplace(window, shown).first;
    }
    change(*it->second);
    thread = it->second->thread;
  }
  if (thread && thread != GetCurrentThreadId())
    PlatformDisplayWakeThread(thread);
  else if (now)
    ApplyNow(window);
}

void OnShown(HWND window, const RECT*, void*) {
  Note(window, true, [](Shown& e) {
    if (!e.wantVisible) e.shownAt = ++S().showings;
    e.wantVisible = true;
    e.geometryChanged = true;
    e.dirty = true;
  });
}

void OnHidden(HWND window, void*) {
  Note(window, false, [](Shown& e) { e.wantVisible = false; }, true);
}

void OnMoved(HWND window, const RECT*, void*) {
  Note(window, false, [](Shown& e) { e.geometryChanged = true; });
}

void OnPainted(HWND window, void*) {
  Note(window, false, [](Shown& e) { e.dirty = true; });
}

void OnDestroyed(HWND window, void*) {
  Note(window, false, [](Shown& e) { e.gone = true; }, true);
}

// ---- Connections ----

std::shared_ptr<Connection> ConnectionOfThisThread(bool make) {
  State& s = S();
  const DWORD me = GetCurrentThreadId();
  std::string name;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.open) return nullptr;
    auto it = s.connections.find(me);
    if (it != s.connections.end()) return it->second;
    if (!make) return nullptr;
    name = s.displayName;
  }
  Display* dpy = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  if (!dpy) return nullptr;
  XSetIOErrorExitHandler(dpy, ConnectionLost, nullptr);
  auto c = std::make_shared<Connection>();
  c->dpy = dpy;
  c->thread = me;
  c->fd = ConnectionNumber(dpy);
  auto atom = [&](const char* n) { return XInternAtom(dpy, n, False); };
  c->wmProtocols = atom("WM_PROTOCOLS");
  c->wmDeleteWindow = atom("WM_DELETE_WINDOW");
  c->netWmName = atom("_NET_WM_NAME");
  c->utf8String = atom("UTF8_STRING");
  c->netWmWindowType = atom("_NET_WM_WINDOW_TYPE");
  c->typeNormal = atom("_NET_WM_WINDOW_TYPE_NORMAL");
  c->typeDialog = atom("_NET_WM_WINDOW_TYPE_DIALOG");
  c->netWmState = atom("_NET_WM_STATE");
  c->stateModal = atom("_NET_WM_STATE_MODAL");
  c->motifWmHints = atom("_MOTIF_WM_HINTS");
  c->xtestOpcode = X11FakeInputOpcode(dpy);
  {
    std::lock_guard<std::mutex> guard(s.lock);
    c->first = !s.anyConnection;
    s.anyConnection = true;
    s.connections[me] = c;
  }
  WakeWatcher();
  return c;
}

// ---- Showing windows ----

// What the X window shows on the screen: the client area with the menu bar band, if
// any, above it.
RECT ClientOnScreen(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  r.left += origin.x;
  r.right += origin.x;
  r.top += origin.y - platform::user::MenuBarBandHeight(window);
  r.bottom += origin.y;
  return r;
}

std::shared_ptr<Shown> FindShown(HWND window) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.windows.find(window);
  return it == s.windows.end() ? nullptr : it->second;
}

std::string TitleUtf8(HWND window) {
  char text[512] = "";
  GetWindowTextA(window, text, sizeof text);
  return cp1250::ToUtf8(text);
}

void SetTitle(Connection& c, Shown& e) {
  const std::string title = TitleUtf8(e.hwnd);
  if (title == e.title && !e.title.empty()) return;
  e.title = title;
  const auto* bytes = reinterpret_cast<const unsigned char*>(title.c_str());
  XChangeProperty(c.dpy, e.xid, c.netWmName, c.utf8String, 8, PropModeReplace, bytes, int(title.size()));
  XChangeProperty(c.dpy, e.xid, XA_WM_NAME, c.utf8String, 8, PropModeReplace, bytes, int(title.size()));
}

void SetSizeHints(Connection& c, Shown& e, DWORD style) {
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  hints->flags = USPosition | PPosition;
  if (!(style & WS_THICKFRAME)) {
    hints->flags |= PMinSize | PMaxSize;
    hints->min_width = hints->max_width = std::max<int>(1, e.placed.right - e.placed.left);
    hints->min_height = hints->max_height = std::max<int>(1, e.placed.bottom - e.placed.top);
  }
  XSetWMNormalHints(c.dpy, e.xid, hints);
  XFree(hints);
}

bool Create(Connection& c, Shown& e) {
  auto w = LookupWindow(e.hwnd);
  if (!w) return false;
  const DWORD style = GetWindowLongA(e.hwnd, GWL_STYLE);
  e.placed = ClientOnScreen(e.hwnd);
  const int width = std::max<int>(1, e.placed.right - e.placed.left);
  const int height = std::max<int>(1, e.placed.bottom - e.placed.top);
  // A popup without a caption (a menu, a tooltip, a floating palette without a frame)
  // is placed by us, not by the window manager. A dialog without a caption (a start
  // picture) stays the manager's, only undecorated: the manager keeps the dialogs and
  // boxes it owns above it, where an unmanaged window would cover them.
  const bool captionless = (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION;
  char className[16] = {};
  GetClassNameA(e.hwnd, className, sizeof className);
  const bool dialog = std::strcmp(className, "#32770") == 0;
  const bool unmanaged = captionless && !dialog;
  XSetWindowAttributes a{};
  a.background_pixmap = None;  // no flash of a background before our pixels
  a.bit_gravity = NorthWestGravity;
  a.override_redirect = unmanaged ? True : False;
  a.event_mask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                 ButtonReleaseMask | PointerMotionMask | FocusChangeMask;
  const int screen = DefaultScreen(c.dpy);
  e.xid = XCreateWindow(c.dpy, RootWindow(c.dpy, screen), e.placed.left, e.placed.top, unsigned(width),
                        unsigned(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                        CWBackPixmap | CWBitGravity | CWOverrideRedirect | CWEventMask, &a);
  if (!e.xid) return false;
  e.connection = &c;
  XSetWMProtocols(c.dpy, e.xid, &c.wmDeleteWindow, 1);
  XClassHint klass{const_cast<char*>("TarvoWin"), const_cast<char*>("TarvoWin")};
  XSetClassHint(c.dpy, e.xid, &klass);
  XWMHints wmHints{};
  wmHints.flags = InputHint | StateHint;
  wmHints.input = True;
  wmHints.initial_state = NormalState;
  XSetWMHints(c.dpy, e.xid, &wmHints);
  SetSizeHints(c, e, style);
  e.title.clear();
  SetTitle(c, e);
  HWND owner = GetWindow(e.hwnd, GW_OWNER);
  if (owner) owner = GetAncestor(owner, GA_ROOT);
  if (auto o = owner ? FindShown(owner) : nullptr; o && o->xid) XSetTransientForHint(c.dpy, e.xid, o->xid);
  if (captionless && dialog) {
    // Motif's hints, which window managers read for the decorations: flags 2 names
    // the decorations field, and its 0 asks for none.
    const long undecorated[5] = {2, 0, 0, 0, 0};
    XChangeProperty(c.dpy, e.xid, c.motifWmHints, c.motifWmHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(undecorated), 5);
  }
  const Atom type = owner ? c.typeDialog : c.typeNormal;
  XChangeProperty(c.dpy, e.xid, c.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
  // A window made while its owner is disabled is that owner's modal dialog.
  if (owner && !IsWindowEnabled(owner))
    XChangeProperty(c.dpy, e.xid, c.netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&c.stateModal), 1);
  e.surface = cairo_xlib_surface_create(c.dpy, e.xid, DefaultVisual(c.dpy, screen), width, height);
  c.shownCursor = reinterpret_cast<HCURSOR>(-1);  // the new window needs it too
  return true;
}

// The keys whose press went to the window are up for the system once it is gone from
// the screen, and for the server too where its input-faking device holds them (an
// automation tool presses through that device and sends the release as an event to the
// window it named: when the press closed that window the release goes nowhere, and the
// server would hold the key for good, repeating it and swallowing the tool's next press
// of it); their repeats go to no one until they are released. Keys held when the focus
// left for another program (no window) stay the server's.
void HeldKeysLeave(Connection& c, HWND window) {
  for (auto& [code, key] : c.held) {
    if (window && key.window != window) continue;
    if (key.window) AutomationSetKeyState(key.vk, FALSE);
    if (window && key.onServer) X11FakeKeyRelease(c.dpy, c.xtestOpcode, code);
    key.window = nullptr;
    key.onServer = false;
  }
}

void OffScreen(Shown& e);

void Unshow(Connection& c, Shown& e) {
  HeldKeysLeave(c, e.hwnd);
  OffScreen(e);
  if (e.surface) cairo_surface_destroy(e.surface);
  e.surface = nullptr;
  if (e.xid) XDestroyWindow(c.dpy, e.xid);
  e.xid = None;
  e.mapped = e.viewable = false;
  if (c.grabbed == e.hwnd) c.grabbed = nullptr;
  if (c.focused == e.hwnd) c.focused = nullptr;
}

// Copies what the window image holds inside the rectangles to the X window.
void Blit(Shown& e, const std::vector<RECT>& rects) {
  if (!e.surface || e.image.empty()) return;
  cairo_surface_t* source = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(e.image.data()), CAIRO_FORMAT_RGB24, e.imageWidth, e.imageHeight,
      e.imageWidth * 4);
  cairo_t* cr = cairo_create(e.surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, source, 0, 0);
  for (const RECT& r : rects) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(source);
  cairo_surface_flush(e.surface);
}

// Shows the window's image as it is now, sending only the rows that changed.
void Present(Shown& e) {
  std::vector<uint32_t> image;
  int width = 0, height = 0;
  if (!platform::gdi::WindowImageCompose(e.hwnd, image, width, height)) return;
  // The menu bar band goes above the client area's pixels.
  if (const int band = platform::user::MenuBarBandHeight(e.hwnd); band > 0) {
    std::vector<uint32_t> bar;
    if (platform::user::MenuBarImage(e.hwnd, width, bar)) {
      bar.insert(bar.end(), image.begin(), image.end());
      image = std::move(bar);
      height += band;
    }
  }
  std::vector<RECT> changed;
  if (width != e.imageWidth || height != e.imageHeight || e.image.size() != image.size()) {
    changed.push_back({0, 0, width, height});
  } else {
    // Bands of changed rows, each as wide as its changes.
    RECT band{};
    bool open = false;
    for (int y = 0; y < height; ++y) {
      const uint32_t* now = image.data() + size_t(y) * size_t(width);
      const uint32_t* was = e.image.data() + size_t(y) * size_t(width);
      int left = 0;
      while (left < width && now[left] == was[left]) ++left;
      if (left == width) {
        if (open) changed.push_back(band);
        open = false;
        continue;
      }
      int right = width;
      while (right > left && now[right - 1] == was[right - 1]) --right;
      if (!open) {
        band = {left, y, right, y + 1};
        open = true;
      } else {
        band.left = std::min<LONG>(band.left, left);
        band.right = std::max<LONG>(band.right, right);
        band.bottom = y + 1;
      }
    }
    if (open) changed.push_back(band);
  }
  e.image = std::move(image);
  e.imageWidth = width;
  e.imageHeight = height;
  if (!changed.empty()) Blit(e, changed);
}

// Each thread maps its own windows when it next looks for messages, so a window shown
// first may reach the screen after one another thread showed later (the start picture
// after the box the main thread shows over it): it goes under that one, as the order in
// which the system showed them has it. With `siblings`, only the windows of its own owner
// count: a window that comes to the front stays under the boxes its owner's thread put
// over it meanwhile.
void UnderWindowsShownLater(Connection& c, Shown& e, bool siblings = false) {
  struct Later {
    HWND hwnd;
    uint64_t shownAt;
    Window onScreen;
  };
  std::vector<Later> later;
  {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    for (auto& [h, other] : s.windows)
      if (other.get() != &e && other->onScreen && other->shownAt > e.shownAt)
        later.push_back({h, other->shownAt, other->onScreen});
    e.onScreen = e.xid;
  }
  const auto ownerOf = [](HWND w) {
    HWND o = GetWindow(w, GW_OWNER);
    return o ? GetAncestor(o, GA_ROOT) : nullptr;
  };
  HWND owner = siblings ? ownerOf(e.hwnd) : nullptr;
  if (siblings && !owner) return;
  const Later* first = nullptr;
  for (const Later& l : later)
    if ((!siblings || ownerOf(l.hwnd) == owner) && (!first || l.shownAt < first->shownAt)) first = &l;
  if (!first) return;
  XWindowChanges changes{};
  changes.sibling = first->onScreen;
  changes.stack_mode = Below;
  XReconfigureWMWindow(c.dpy, e.xid, DefaultScreen(c.dpy), CWSibling | CWStackMode, &changes);
}

void OffScreen(Shown& e) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  e.onScreen = None;
}

void Apply(Connection& c, Shown& e, bool wantVisible, bool geometryChanged, bool dirty, bool raise) {
  if (!e.xid) {
    if (!wantVisible || !IsWindow(e.hwnd) || !Create(c, e)) return;
    geometryChanged = false;
    dirty = true;
  }
  if (geometryChanged) {
    const RECT r = ClientOnScreen(e.hwnd);
    if (std::memcmp(&r, &e.placed, sizeof r) != 0 && r.right > r.left && r.bottom > r.top) {
      e.placed = r;
      SetSizeHints(c, e, GetWindowLongA(e.hwnd, GWL_STYLE));
      XMoveResizeWindow(c.dpy, e.xid, r.left, r.top, unsigned(r.right - r.left), unsigned(r.bottom - r.top));
      cairo_xlib_surface_set_size(e.surface, r.right - r.left, r.bottom - r.top);
      dirty = true;
    }
  }
  SetTitle(c, e);
  if (wantVisible && !e.mapped) {
    XMapRaised(c.dpy, e.xid);
    UnderWindowsShownLater(c, e);
    e.mapped = true;
  } else if (!wantVisible && e.mapped) {
    HeldKeysLeave(c, e.hwnd);
    OffScreen(e);
    XUnmapWindow(c.dpy, e.xid);
    e.mapped = e.viewable = false;
    if (c.focused == e.hwnd) c.focused = nullptr;
  }
  if (raise && e.mapped) {
    // Its owner came to the front on another thread, which raised its own owned windows
    // at once: this one, raised only now, goes back under those its owner's thread
    // showed after it (the start picture under the box shown over it).
    XRaiseWindow(c.dpy, e.xid);
    UnderWindowsShownLater(c, e, true);
  }
  if (dirty && e.mapped) Present(e);
}

// True when `owner` owns the window, directly or through other owned windows.
bool OwnedBy(HWND window, HWND owner) {
  for (HWND o = GetWindow(window, GW_OWNER); o; o = GetWindow(o, GW_OWNER))
    if (GetAncestor(o, GA_ROOT) == owner) return true;
  return false;
}

// Brings a window to the front with the windows it owns above it, as Windows keeps
// them; owned windows of other threads are raised by their own threads.
void RaiseWithOwned(Connection& c, Shown& e) {
  XRaiseWindow(c.dpy, e.xid);
  std::vector<std::shared_ptr<Shown>> owned;
  {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    for (auto& [h, other] : s.windows)
      if (other.get() != &e) owned.push_back(other);
  }
  std::vector<DWORD> wake;
  for (auto& o : owned) {
    if (!OwnedBy(o->hwnd, e.hwnd)) continue;
    if (o->thread == c.thread) {
      if (o->xid && o->mapped) XRaiseWindow(c.dpy, o->xid);
      continue;
    }
    {
      State& s = S();
      std::lock_guard<std::mutex> guard(s.lock);
      o->raise = true;
    }
    wake.push_back(o->thread);
  }
  for (DWORD t : wake) PlatformDisplayWakeThread(t);
}

// ---- Input ----

// The deepest visible, enabled child under a screen point (the window itself when none).
// A child that answers the hit test with HTTRANSPARENT (a group box, a static without
// SS_NOTIFY) lets the point through to the children below it in the z order, as
// Windows does: the group boxes of a template come before the controls they frame.
HWND ChildAt(HWND top, POINT screen) {
  HWND at = top;
  const LPARAM point = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
  for (;;) {
    HWND found = nullptr;
    for (HWND c = GetWindow(at, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      if (!IsWindowVisible(c) || !IsWindowEnabled(c)) continue;
      RECT r;
      GetWindowRect(c, &r);
      if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) continue;
      if (SendMessageA(c, WM_NCHITTEST, 0, point) == HTTRANSPARENT) continue;
      found = c;
      break;
    }
    if (!found) return at;
    at = found;
  }
}

WPARAM MouseKeyFlags() {
  WPARAM mk = 0;
  if (GetKeyState(VK_LBUTTON) < 0) mk |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) mk |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) < 0) mk |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) mk |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) mk |= MK_CONTROL;
  return mk;
}

LPARAM PointParam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// The window that takes input while the top-level window is disabled: its enabled
// owned popup (the modal dialog or box), brought to the front.
void RaiseModalOf(Connection& c, HWND top) {
  State& s = S();
  std::vector<std::shared_ptr<Shown>> candidates;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    for (auto& [h, e] : s.windows)
      if (e->thread == c.thread) candidates.push_back(e);
  }
  for (auto& e : candidates) {
    if (!e->xid || !e->mapped || !IsWindowEnabled(e->hwnd)) continue;
    for (HWND o = GetWindow(e->hwnd, GW_OWNER); o; o = GetWindow(o, GW_OWNER))
      if (o == top) {
        XRaiseWindow(c.dpy, e->xid);
        if (e->viewable) XSetInputFocus(c.dpy, e->xid, RevertToParent, CurrentTime);
        return;
      }
  }
}

// WM_SETCURSOR as Windows sends it when the mouse moves or a button goes down; a window
// that leaves it to the default gets its class cursor.
void SetCursorFor(HWND target, UINT mouseMessage) {
  if (SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, mouseMessage)))
    return;
  auto w = LookupWindow(target);
  if (w && w->cls && w->cls->cursor) SetCursor(w->cls->cursor);
}

void Mouse(Connection& c, Shown& e, int type, unsigned button, int x, int y, Time time) {
  POINT screen{e.placed.left + x, e.placed.top + y};
  SetCursorPos(screen.x, screen.y);
  const bool press = type == ButtonPress, release = type == ButtonRelease;
  static constexpr int kButtonKeys[] = {0, VK_LBUTTON, VK_MBUTTON, VK_RBUTTON};
  if ((press || release) && button >= 1 && button <= 3) AutomationSetKeyState(kButtonKeys[button], press);
  if (!IsWindowEnabled(e.hwnd)) {
    if (press) RaiseModalOf(c, e.hwnd);
    return;
  }
  HWND target = GetCapture();
  if (!target || GetWindowThreadProcessId(target, nullptr) != c.thread) {
    target = nullptr;
    // A press on the menu bar band opens the menu there, as Windows' non-client area does.
    if (y < platform::user::MenuBarBandHeight(e.hwnd)) {
      if (press && button == 1) {
        if (GetActiveWindow() != e.hwnd) SetActiveWindow(e.hwnd);
        PostMessageA(e.hwnd, WM_NCLBUTTONDOWN, HTMENU, PointParam(screen));
      }
      return;
    }
    target = ChildAt(e.hwnd, screen);
  }
  POINT client = screen;
  ScreenToClient(target, &client);
  if (type == MotionNotify) {
    SetCursorFor(target, WM_MOUSEMOVE);
    PostMessageA(target, WM_MOUSEMOVE, MouseKeyFlags(), PointParam(client));
    return;
  }
  if (button == 4 || button == 5) {
    if (!press) return;
    // The wheel goes to the window with the focus, as on Windows.
    HWND wheel = GetFocus();
    if (!wheel || GetAncestor(wheel, GA_ROOT) != e.hwnd) wheel = target;
    const short delta = button == 4 ? kWheelDelta : -kWheelDelta;
    PostMessageA(wheel, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeyFlags(), static_cast<WORD>(delta)), PointParam(screen));
    return;
  }
  if (button < 1 || button > 3) return;
  static constexpr UINT kDown[] = {0, WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
  static constexpr UINT kUp[] = {0, WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
  static constexpr UINT kDouble[] = {0, WM_LBUTTONDBLCLK, WM_MBUTTONDBLCLK, WM_RBUTTONDBLCLK};
  if (release) {
    PostMessageA(target, kUp[button], MouseKeyFlags(), PointParam(client));
    return;
  }
  // A window that answers WM_MOUSEACTIVATE with MA_NOACTIVATE (a dropped list) takes
  // the click and leaves the keyboard where it is.
  if (GetActiveWindow() != e.hwnd &&
      SendMessageA(e.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(e.hwnd), MAKELPARAM(HTCLIENT, kDown[button])) !=
          MA_NOACTIVATE)
    SetActiveWindow(e.hwnd);
  SetCursorFor(target, kDown[button]);
  UINT message = kDown[button];
  auto w = LookupWindow(target);
  const bool takesDouble = w && w->cls && (w->cls->style & CS_DBLCLKS);
  const bool near = std::abs(screen.x - c.lastPressPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                    std::abs(screen.y - c.lastPressPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  if (takesDouble && c.lastPressWindow == target && c.lastPressButton == int(button) && near &&
      time - c.lastPressTime <= kDoubleClickMs) {
    message = kDouble[button];
    c.lastPressWindow = nullptr;  // a third click starts again
  } else {
    c.lastPressWindow = target;
    c.lastPressButton = int(button);
    c.lastPressTime = time;
    c.lastPressPoint = screen;
  }
  PostMessageA(target, message, MouseKeyFlags(), PointParam(client));
}

// The generic key a sided modifier also stands for.
int GenericKey(int vk) {
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) return VK_SHIFT;
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) return VK_CONTROL;
  if (vk == VK_LMENU || vk == VK_RMENU) return VK_MENU;
  return vk;
}

// The window a key goes to. The server gives a real key to the window that has the
// focus, and the system's focus says which of its controls. A key another program sent
// (XSendEvent: automation tools, screen readers) names its window: it goes to that
// window's focused control, or to the window itself, never to another window that
// happens to hold the focus (the dialog under it, once the first one has closed).
HWND KeyTarget(const Shown& e, const XKeyEvent& k) {
  if (k.send_event) {
    if (!IsWindow(e.hwnd) || !IsWindowEnabled(e.hwnd)) return nullptr;
    HWND focus = GetFocus();
    return focus && (focus == e.hwnd || IsChild(e.hwnd, focus)) ? focus : e.hwnd;
  }
  if (!IsWindowEnabled(e.hwnd)) return nullptr;
  HWND target = GetFocus();
  return target ? target : GetActiveWindow();
}

void Key(Connection& c, Shown& e, XKeyEvent& k, bool down) {
  const unsigned code = k.keycode & 0xFF;
  auto held = c.held.find(code);
  // X reports a held key as release and press at the same moment: that is a repeat. Only
  // the server repeats a key; another program's key events carry no time of their own,
  // so each of its presses is a stroke of its own.
  const bool fromServer = !k.send_event;
  if (!down && fromServer) c.lastRelease = {code, k.time, held != c.held.end() ? held->second.window : nullptr};
  if (!down && fromServer && XEventsQueued(c.dpy, QueuedAfterReading)) {
    XEvent next;
    XPeekEvent(c.dpy, &next);
    if (next.type == KeyPress && !next.xkey.send_event && next.xkey.keycode == k.keycode &&
        next.xkey.time == k.time)
      return;
  }
  const bool repeat = down && fromServer && c.lastRelease.code == code && c.lastRelease.time == k.time;
  char text[32];
  KeySym sym = NoSymbol;
  const int length = XLookupString(&k, text, sizeof text, &sym, nullptr);
  int vk = X11VirtualKey(XLookupKeysym(&k, 0));
  if (!vk) vk = X11VirtualKey(sym);
  if (!vk) return;
  const int generic = GenericKey(vk);
  HWND target = KeyTarget(e, k);
  HWND top = target ? GetAncestor(target, GA_ROOT) : nullptr;
  const bool wasDown = held != c.held.end();
  if (repeat) {
    // A repeat goes where the press went, while that window is there to take it; its
    // release, read before it, did not end the key.
    HWND holder = wasDown ? held->second.window : c.lastRelease.window;
    if (!holder || holder != top) {
      if (holder) AutomationSetKeyState(vk, FALSE);
      c.held[code] = {nullptr, vk, false};
      return;
    }
    c.held[code] = {holder, vk, true};
  } else if (down) {
    c.held[code] = {top, vk, fromServer};
  } else if (wasDown) {
    const bool orphaned = !held->second.window;
    c.held.erase(held);
    if (orphaned) return;  // the window that took the press has gone, and its key with it
  }
  AutomationSetKeyState(vk, down);
  if (!target || !IsWindowEnabled(top)) return;
  const bool alt = GetKeyState(VK_MENU) < 0, control = GetKeyState(VK_CONTROL) < 0;
  const bool system = (alt && !control) || generic == VK_MENU || vk == VK_F10;
  LPARAM lParam = 1 | (LPARAM(k.keycode & 0xFF) << 16);
  if (alt) lParam |= LPARAM(1) << 29;
  if (repeat || !down) lParam |= LPARAM(1) << 30;
  if (!down) lParam |= LPARAM(1) << 31;
  if (down) {
    int character = 0;
    if (length == 1 && static_cast<unsigned char>(text[0]) < 0x20) {
      character = static_cast<unsigned char>(text[0]);  // control characters as X made them
    } else if (char32_t u = X11KeysymCharacter(sym)) {
      character = std::max(0, cp1250::FromUnicode(u));
    }
    if (t_keyCharacters.size() > 64) t_keyCharacters.pop_front();
    t_keyCharacters.push_back({k.keycode & 0xFF, character});
  }
  const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  PostMessageA(target, message, static_cast<WPARAM>(generic), lParam);
}

int KeyCharacterOf(const MSG* keyDown, void*) {
  const unsigned keycode = static_cast<unsigned>((keyDown->lParam >> 16) & 0xFF);
  if (!keycode) return -1;
  while (!t_keyCharacters.empty()) {
    const KeyCharacter k = t_keyCharacters.front();
    t_keyCharacters.pop_front();
    if (k.keycode == keycode) return k.character;
  }
  return -1;
}

// Keys held when the focus leaves for another program would stay down for ever.
void ReleaseHeldKeys(Connection& c) {
  HeldKeysLeave(c, nullptr);
  for (int vk = 1; vk < 256; ++vk)
    if (GetAsyncKeyState(vk) < 0) AutomationSetKeyState(vk, FALSE);
}

void Focused(Connection& c, Shown& e) {
  if (!IsWindowEnabled(e.hwnd)) {
    RaiseModalOf(c, e.hwnd);
    return;
  }
  c.focused = e.hwnd;
  if (GetActiveWindow() != e.hwnd) SetActiveWindow(e.hwnd);
}

void Configured(Shown& e, const XConfigureEvent& ev, Connection& c) {
  // The client area's place on the screen, wherever the window manager put its frame.
  int x = 0, y = 0;
  Window child;
  if (!XTranslateCoordinates(c.dpy, e.xid, DefaultRootWindow(c.dpy), 0, 0, &x, &y, &child)) return;
  int width = e.placed.right - e.placed.left, height = e.placed.bottom - e.placed.top;
  // Only the server's own notice tells a size; one another client sent may lie.
  if (!ev.send_event && ev.width > 0 && ev.height > 0 && ev.width <= 16384 && ev.height <= 16384) {
    width = ev.width;
    height = ev.height;
  }
  const RECT now{x, y, x + width, y + height};
  if (std::memcmp(&now, &e.placed, sizeof now) == 0) return;
  const bool resized = width != e.placed.right - e.placed.left || height != e.placed.bottom - e.placed.top;
  e.placed = now;
  if (resized) cairo_xlib_surface_set_size(e.surface, width, height);
  RECT frame = now;
  frame.top += platform::user::MenuBarBandHeight(e.hwnd);
  AdjustWindowRectEx(&frame, GetWindowLongA(e.hwnd, GWL_STYLE), GetMenu(e.hwnd) != nullptr,
                     GetWindowLongA(e.hwnd, GWL_EXSTYLE));
  // A new size reaches the system as WM_SIZE and a repaint of the window.
  SetWindowPos(e.hwnd, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Handle(Connection& c, XEvent& ev) {
  if (ev.type == MappingNotify) {
    XRefreshKeyboardMapping(&ev.xmapping);
    return;
  }
  std::shared_ptr<Shown> e;
  {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    for (auto& [h, shown] : s.windows)
      if (shown->xid == ev.xany.window && shown->thread == c.thread) e = shown;
  }
  if (!e || !IsWindow(e->hwnd)) return;
  switch (ev.type) {
    case Expose: {
      const XExposeEvent& x = ev.xexpose;
      if (e->image.empty()) Present(*e);
      Blit(*e, {RECT{x.x, x.y, x.x + x.width, x.y + x.height}});
      break;
    }
    case MapNotify:
      e->viewable = true;
      break;
    case UnmapNotify:
      e->viewable = false;
      break;
    case ConfigureNotify:
      Configured(*e, ev.xconfigure, c);
      break;
    case DestroyNotify:
      // Taken away by someone else: the window can no longer be reached, so it closes.
      if (ev.xdestroywindow.window == e->xid) {
        if (e->surface) cairo_surface_destroy(e->surface);
        e->surface = nullptr;
        e->xid = None;
        e->mapped = e->viewable = false;
        PostMessageA(e->hwnd, WM_CLOSE, 0, 0);
      }
      break;
    case MotionNotify: {
      // Only the latest place counts when moves pile up; a move after a button stays
      // after it, or a drag would begin where the mouse already went.
      XEvent later;
      while (XEventsQueued(c.dpy, QueuedAlready) > 0) {
        XPeekEvent(c.dpy, &later);
        if (later.type != MotionNotify || later.xmotion.window != e->xid) break;
        XNextEvent(c.dpy, &ev);
      }
      Mouse(c, *e, MotionNotify, 0, ev.xmotion.x, ev.xmotion.y, ev.xmotion.time);
      break;
    }
    case ButtonPress:
    case ButtonRelease:
      Mouse(c, *e, ev.type, ev.xbutton.button, ev.xbutton.x, ev.xbutton.y, ev.xbutton.time);
      break;
    case KeyPress:
    case KeyRelease:
      Key(c, *e, ev.xkey, ev.type == KeyPress);
      break;
    case FocusIn:
      if (ev.xfocus.mode == NotifyNormal || ev.xfocus.mode == NotifyWhileGrabbed) Focused(c, *e);
      break;
    case FocusOut:
      if (ev.xfocus.mode == NotifyNormal && ev.xfocus.detail != NotifyInferior) {
        ReleaseHeldKeys(c);
        if (c.focused == e->hwnd) c.focused = nullptr;
      }
      break;
    case ClientMessage:
      if (ev.xclient.message_type == c.wmProtocols && ev.xclient.format == 32 &&
          Atom(ev.xclient.data.l[0]) == c.wmDeleteWindow) {
        // The window manager's close box: a window disabled by its modal dialog stays.
        if (IsWindowEnabled(e->hwnd))
          PostMessageA(e->hwnd, WM_CLOSE, 0, 0);
        else
          RaiseModalOf(c, e->hwnd);
      }
      break;
  }
}

// ---- Cursor, capture and focus ----

Cursor CursorFor(Connection& c, HCURSOR cursor) {
  if (!cursor) {
    if (c.blank == None) {
      static const char empty[1] = {0};
      Pixmap p = XCreateBitmapFromData(c.dpy, DefaultRootWindow(c.dpy), empty, 1, 1);
      XColor black{};
      c.blank = XCreatePixmapCursor(c.dpy, p, p, &black, &black, 0, 0);
      XFreePixmap(c.dpy, p);
    }
    return c.blank;
  }
  if (auto it = c.cursors.find(cursor); it != c.cursors.end()) return it->second;
  static const struct {
    LPCSTR id;
    unsigned shape;
  } kStandard[] = {
      {IDC_ARROW, XC_left_ptr},       {IDC_IBEAM, XC_xterm},
      {IDC_WAIT, XC_watch},           {IDC_CROSS, XC_crosshair},
      {IDC_UPARROW, XC_sb_up_arrow},  {IDC_SIZENWSE, XC_bottom_right_corner},
      {IDC_SIZENESW, XC_bottom_left_corner}, {IDC_SIZEWE, XC_sb_h_double_arrow},
      {IDC_SIZENS, XC_sb_v_double_arrow},    {IDC_SIZEALL, XC_fleur},
      {IDC_NO, XC_circle},            {IDC_HAND, XC_hand2},
      {IDC_APPSTARTING, XC_watch},
  };
  unsigned shape = XC_left_ptr;
  bool standard = false;
  for (const auto& s : kStandard)
    if (LoadCursorA(nullptr, s.id) == cursor) {
      shape = s.shape;
      standard = true;
    }
  Cursor x = None;
  if (!standard) x = X11CursorFromIcon(c.dpy, cursor);
  if (x == None) x = XCreateFontCursor(c.dpy, shape);
  c.cursors[cursor] = x;
  return x;
}

void UpdateCursorCaptureFocus(Connection& c, const std::vector<std::shared_ptr<Shown>>& mine) {
  const HCURSOR cursor = GetCursor();
  if (cursor != c.shownCursor) {
    const Cursor x = CursorFor(c, cursor);
    for (auto& e : mine)
      if (e->xid) XDefineCursor(c.dpy, e->xid, x);
    c.shownCursor = cursor;
  }
  // Capture: the pointer is grabbed for the captured window's top-level window.
  HWND capture = GetCapture();
  HWND captureTop = capture && GetWindowThreadProcessId(capture, nullptr) == c.thread
                        ? GetAncestor(capture, GA_ROOT) : nullptr;
  auto top = captureTop ? FindShown(captureTop) : nullptr;
  if (top && top->viewable && c.grabbed != captureTop) {
    const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    if (XGrabPointer(c.dpy, top->xid, False, mask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) ==
        GrabSuccess)
      c.grabbed = captureTop;
  } else if (!top && c.grabbed) {
    XUngrabPointer(c.dpy, CurrentTime);
    c.grabbed = nullptr;
  }
  // A window the thread makes active gets the keyboard (once it can be seen).
  HWND active = GetActiveWindow();
  if (active != c.lastActive) {
    c.lastActive = active;
    c.focusPending = active != nullptr;
  }
  if (c.focusPending && active != c.focused) {
    auto a = FindShown(active);
    if (a && a->viewable && a->thread == c.thread) {
      RaiseWithOwned(c, *a);  // the active window comes to the front, as on Windows
      UnderWindowsShownLater(c, *a, true);
      // A window disabled by its modal dialog passes the keyboard on to the dialog.
      if (IsWindowEnabled(active))
        XSetInputFocus(c.dpy, a->xid, RevertToParent, CurrentTime);
      else
        RaiseModalOf(c, active);
      c.focused = active;
      c.focusPending = false;
    }
  } else {
    c.focusPending = false;
  }
}

// ---- The lost server ----

void EndSession(Connection& c) {
  State& s = S();
  std::vector<HWND> tops;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    for (auto& [h, e] : s.windows)
      if (e->thread == c.thread) {
        e->xid = None;
        e->surface = nullptr;  // its server is gone: nothing to free there
        if (IsWindow(h) && !GetParent(h) && !GetWindow(h, GW_OWNER)) tops.push_back(h);
      }
  }
  if (!c.first) return;
  std::fputs("TarvoWin: the connection to the X server was lost; the session ends\n", stderr);
  // From here on the system runs headless: its questions take their defaults. The
  // windows hear of a forced log-off, since no one is left to answer them.
  PlatformX11Close();
  platform::user::SessionEndForced(tops);
}

// ---- The pump ----

struct Pending {
  std::shared_ptr<Shown> shown;
  bool wantVisible, geometryChanged, dirty, gone, raise;
};

// What the notices asked of one window (the state lock must be held); clears them.
Pending TakePending(const std::shared_ptr<Shown>& e) {
  Pending p{e, e->wantVisible, e->geometryChanged, e->dirty, e->gone, e->raise};
  e->geometryChanged = e->dirty = e->raise = false;
  return p;
}

// True when the window is gone for good.
bool ApplyPending(Connection& c, const Pending& p) {
  if (p.gone) {
    Unshow(c, *p.shown);
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    s.windows.erase(p.shown->hwnd);
    return true;
  }
  Apply(c, *p.shown, p.wantVisible, p.geometryChanged, p.dirty, p.raise);
  return false;
}

// A window that disappears on its own thread goes from the screen at once: the thread
// may never look for messages again (a start window's thread ends with it).
void ApplyNow(HWND window) {
  auto c = ConnectionOfThisThread(false);
  if (!c || c->lost) return;
  Pending p;
  {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.windows.find(window);
    if (it == s.windows.end()) return;
    p = TakePending(it->second);
  }
  ApplyPending(*c, p);
  XFlush(c->dpy);
}

void Pump(void*) {
  State& s = S();
  const DWORD me = GetCurrentThreadId();
  std::vector<Pending> pending;
  std::vector<std::shared_ptr<Shown>> mine;
  bool hasConnection;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.open) return;
    hasConnection = s.connections.count(me) != 0;
    for (auto& [h, e] : s.windows) {
      if (e->thread != me) continue;
      mine.push_back(e);
      if (e->geometryChanged || e->dirty || e->gone || e->raise || e->wantVisible != e->mapped)
        pending.push_back(TakePending(e));
    }
  }
  if (!hasConnection && pending.empty()) return;
  // Owners before the windows they own (handles grow with creation), so that an owned
  // window is made transient for an X window that exists.
  std::sort(pending.begin(), pending.end(),
            [](const Pending& a, const Pending& b) { return a.shown->hwnd < b.shown->hwnd; });
  auto c = ConnectionOfThisThread(true);
  if (!c) return;
  if (c->lost) {
    EndSession(*c);
    return;
  }
  for (const Pending& p : pending)
    if (ApplyPending(*c, p)) mine.erase(std::remove(mine.begin(), mine.end(), p.shown), mine.end());
  // Titles change without a notice (SetWindowText): they are compared each time.
  for (auto& e : mine)
    if (e->xid) SetTitle(*c, *e);
  int budget = 256;  // a flood of events leaves room for the messages they make
  while (budget-- > 0 && !c->lost && XPending(c->dpy)) {
    XEvent ev;
    XNextEvent(c->dpy, &ev);
    if (X11ClipboardEvent(c->dpy, ev)) continue;
    Handle(*c, ev);
    // A key or button changes what GetKeyState says: its message is handled before the
    // next one is read, so that Shift+Left sees Shift down, as Windows keeps the key
    // state of the message being handled.
    if (ev.type == KeyPress || ev.type == KeyRelease || ev.type == ButtonPress || ev.type == ButtonRelease) break;
  }
  if (c->lost) {
    EndSession(*c);
    return;
  }
  UpdateCursorCaptureFocus(*c, mine);
  XFlush(c->dpy);
  // Events read meanwhile wait in Xlib's queue, where the watcher cannot see them.
  if (XQLength(c->dpy) > 0) PlatformDisplayWakeThread(me);
  c->armed = true;
  WakeWatcher();
}

void Watch() {
  State& s = S();
  while (!s.stop) {
    std::vector<pollfd> fds{{s.wakePipe[0], POLLIN, 0}};
    std::vector<std::shared_ptr<Connection>> watched;
    {
      std::lock_guard<std::mutex> guard(s.lock);
      for (auto& [t, c] : s.connections)
        if (c->armed && !c->lost) {
          fds.push_back({c->fd, POLLIN, 0});
          watched.push_back(c);
        }
    }
    if (poll(fds.data(), fds.size(), 250) <= 0) continue;
    if (fds[0].revents) {
      char drain[64];
      [[maybe_unused]] ssize_t n = read(s.wakePipe[0], drain, sizeof drain);
    }
    for (size_t i = 1; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      auto& c = watched[i - 1];
      c->armed = false;  // until the thread has read what came
      PlatformDisplayWakeThread(c->thread);
    }
  }
}

}  // namespace

Display* X11ThreadConnection() {
  auto c = ConnectionOfThisThread(true);
  return c && !c->lost ? c->dpy : nullptr;
}

}  // namespace platform::display

using namespace platform::display;

TARVO_EXPORT BOOL PlatformX11Open(const char* displayName) {
  State& s = S();
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.open) return TRUE;
  }
  XInitThreads();
  XSetErrorHandler(IgnoreProtocolError);
  XSetIOErrorHandler(QuietIoError);
  // A first connection tells whether the server can be reached, and its screen size.
  Display* probe = XOpenDisplay(displayName);
  if (!probe) return FALSE;
  const int screen = DefaultScreen(probe);
  AutomationSetScreenSize(DisplayWidth(probe, screen), DisplayHeight(probe, screen));
  XCloseDisplay(probe);
  if (s.wakePipe[0] < 0 && pipe(s.wakePipe) != 0) return FALSE;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    s.displayName = displayName ? displayName : "";
    s.open = true;
    s.stop = false;
  }
  if (!s.watcher.joinable()) s.watcher = std::thread(Watch);
  PlatformDisplayBackend backend{};
  backend.windowShown = OnShown;
  backend.windowHidden = OnHidden;
  backend.windowMoved = OnMoved;
  backend.windowPainted = OnPainted;
  backend.windowDestroyed = OnDestroyed;
  backend.threadPump = Pump;
  backend.keyCharacter = KeyCharacterOf;
  backend.clipboardChanged = X11ClipboardChanged;
  backend.clipboardForeignText = X11ClipboardForeignText;
  PlatformSetDisplayBackend(&backend);
  // Windows already on the screen appear too.
  std::vector<HWND> visible;
  {
    platform::user::WindowManager& wm = platform::user::Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    for (HWND h : wm.topLevel)
      if (!wm.windows[h]->messageOnly && (wm.windows[h]->style & WS_VISIBLE)) visible.push_back(h);
  }
  for (HWND h : visible) OnShown(h, nullptr, nullptr);
  return TRUE;
}

TARVO_EXPORT void PlatformX11Close(void) {
  PlatformSetDisplayBackend(nullptr);
  State& s = S();
  {
    std::lock_guard<std::mutex> guard(s.lock);
    s.open = false;
    s.stop = true;
    // The connections are forgotten, not closed: only their own threads may call X on
    // them, and those may be inside one now. A later open makes new ones.
    for (auto& [thread, c] : s.connections) s.retired.push_back(c);
    s.connections.clear();
    s.windows.clear();
    s.anyConnection = false;
  }
  WakeWatcher();
  if (s.watcher.joinable() && s.watcher.get_id() != std::this_thread::get_id()) s.watcher.join();
}

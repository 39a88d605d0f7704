// The in-process window manager's state: classes, windows and per-thread message
// queues, shared by the window, message, geometry and painting units.
//
// One recursive lock guards classes and windows; each queue has a lock of its own,
// always taken after the window lock, never before. No lock is held while a window
// procedure runs, so procedures may call back into anything.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "win32_user.h"

namespace platform::user {

struct WindowClass {
  std::string name;  // CP1250
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSmall = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  LPCSTR menuName = nullptr;  // a resource number, or points into menuNameText
  std::string menuNameText;
  int windows = 0;  // live windows of the class
  bool system = false;  // one of the platform's own controls or the dialog class
};

struct ThreadQueue;

struct SentMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::shared_ptr<ThreadQueue> sender;
  LRESULT result = 0;
  // Set under the sender's queue lock, after the result; read without it by a sender that
  // looks for its answer before it sleeps.
  std::atomic<bool> done{false};
};

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT interval;
  TIMERPROC proc;
  uint64_t due;  // milliseconds on the message clock
};

struct ThreadQueue {
  DWORD threadId = 0;
  std::mutex lock;
  std::condition_variable wake;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> sent;  // from other threads, waiting here
  std::vector<Timer> timers;
  std::vector<HWND> paint;  // windows with a non-empty update region
  uint64_t generation = 0;  // counts arrivals, so that a waiter misses none
  bool quit = false;
  int quitCode = 0;
  bool alive = true;
  int receivingSent = 0;  // depth of sent messages from other threads being handled
  HWND focus = nullptr;
  HWND active = nullptr;
  MSG last{};  // the last message retrieved, for GetMessageTime/GetMessagePos
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> cls;
  // Read without the lock by a message sent on the window's own thread; changed
  // under it by subclassing, which may come from another thread.
  std::atomic<WNDPROC> proc{nullptr};
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;  // of a WS_CHILD window
  HWND owner = nullptr;   // of a top-level window
  std::vector<HWND> children;  // z-order, top first; creation order
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  LONG_PTR id = 0;         // control id of a child
  HMENU menu = nullptr;    // menu bar of a top-level window
  HMENU systemMenu = nullptr;  // the window's own copy of the system menu, once asked for
  LONG_PTR userData = 0;
  std::vector<unsigned char> extra;
  RECT rect{};    // window rectangle: parent's client coordinates for a child, else screen
  RECT client{};  // client rectangle, same coordinates
  RECT restore{};  // rectangle before maximizing or minimizing
  DWORD threadId = 0;
  std::shared_ptr<ThreadQueue> queue;
  bool messageOnly = false;
  bool destroying = false;
  // Set under its queue's lock once it left the window table: a message sent from
  // another thread after that is answered at once and never queued for it.
  bool gone = false;
  // Painting state, client coordinates.
  bool invalid = false;
  bool erase = false;
  RECT update{};
  // Counts validations, so that a paint that answered WM_PAINT and then invalidated
  // again keeps its new update region.
  uint32_t validations = 0;
  // What the last look for the next window to paint found out about this window, good
  // while `paintLook` is that look's number (under the window lock): each window of a
  // deep or wide tree is asked once a look, not once for every window below it.
  uint64_t paintLook = 0;
  int8_t paintVisible = -1;     // it and every ancestor have WS_VISIBLE
  int8_t paintInFilter = -1;    // it is the look's filter window or lies under it
  int8_t paintWaitsHere = -1;   // it, or an ancestor, waits to be painted and may be now
  bool paintListed = false;     // it waits to be painted
};

struct WindowManager {
  std::recursive_mutex lock;
  std::unordered_map<HWND, std::shared_ptr<Window>> windows;
  std::vector<HWND> topLevel;  // z-order, top first
  std::vector<std::shared_ptr<WindowClass>> classes;
  std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> queues;
  uintptr_t nextHandle = 0x10010;
  ATOM nextAtom = 0xC000;
  HWND capture = nullptr;
  HWND foreground = nullptr;
  int cascade = 0;
  uint64_t paintLooks = 0;  // numbers the looks for the next window to paint
};

WindowManager& Wm();

// The window behind a handle (also while it is being destroyed), or null. Called
// several times by every message: each thread remembers its last few answers, which
// stay good until a window leaves the table, since no handle is given out twice.
std::shared_ptr<Window> LookupWindow(HWND hwnd);
// As LookupWindow without taking a share of the window: the pointer stays good until
// the calling thread's next lookup, for calls that only read a field or two.
Window* PeekWindow(HWND hwnd);
// As PeekWindow, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
Window* RequirePeek(HWND hwnd);
// Called with the lock held whenever a window leaves the table.
void ForgetLookups();
// As LookupWindow, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
std::shared_ptr<Window> RequireWindow(HWND hwnd);

DWORD CurrentThreadId();
// The calling thread's queue, made on first use as Windows makes it.
std::shared_ptr<ThreadQueue> CurrentQueue();
std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId);

// Milliseconds of the message clock (the same clock as GetTickCount).
uint64_t MessageClock();

// Wakes a thread waiting in GetMessageA or WaitMessage.
void WakeQueue(ThreadQueue& queue);

// Non-client insets of a window of that style: the client rectangle inside a window
// rectangle, and AdjustWindowRectEx the other way.
RECT ClientInWindow(const RECT& window, DWORD style, DWORD exStyle, bool hasMenu);

// The screen position of a window's client origin (the lock must be held).
POINT ClientOriginOnScreen(const Window& w);

// Recomputes the client rectangle after a frame or size change and tells GDI.
void RecomputeClient(Window& w);

// The whole screen and the work area (the screen less the task bar).
RECT ScreenRect();
RECT WorkArea();

// Called by DestroyWindow once a window is gone: its timers and pending painting
// (the queue lock must be held).
void ForgetWindowTimers(HWND hwnd, ThreadQueue& queue);
// Marks the window gone and answers, with 0, the messages other threads sent it that
// its thread never took: they would wait for ever for a window that is no more.
void ForgetSentTo(Window& window);

// Marks the whole client area (null rect) or a part of it for painting.
void Invalidate(const std::shared_ptr<Window>& w, const RECT* rect, bool erase);
// How often the window's update region was validated so far (a WM_PAINT that left
// the count unchanged was not answered).
uint32_t PaintValidations(const std::shared_ptr<Window>& w);

// Sends WM_WINDOWPOSCHANGING/CHANGED and moves, sizes, shows, hides or restacks.
BOOL SetWindowPosInternal(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                          UINT flags);

}  // namespace platform::user

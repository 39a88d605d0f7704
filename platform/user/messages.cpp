// Messages: per-thread queues made on first use, SendMessageA (a direct call on the
// window's own thread; across threads the message waits in the target's queue until
// that thread retrieves messages, while the sender keeps answering messages sent to
// it), posting, retrieval with filters in Windows' order (sent, posted, quit, paint,
// timers), dispatching, key translation and timers.
#include <algorithm>
#include <chrono>

#include "display.h"
#include "session_end.h"
#include "window_directory.h"
#include "window_manager.h"
#include "win32_system.h"

namespace platform::user {
namespace {

// Wakes the senders of messages that will never be handled, with 0 for an answer.
void ReleaseSenders(const std::deque<std::shared_ptr<SentMessage>>& orphans) {
  for (const auto& sm : orphans) {
    std::lock_guard<std::mutex> guard(sm->sender->lock);
    sm->result = 0;
    sm->done = true;
    sm->sender->wake.notify_all();
  }
}

struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;
  ~QueueHolder() {
    if (!queue) return;
    // The thread ends: senders waiting on it are released with 0, as when the
    // receiving thread of a Windows SendMessage dies. They are released where they wait,
    // without a list of their own: a thread's end allocates nothing, since memory that
    // ran out here would end the process.
    {
      std::lock_guard<std::mutex> guard(queue->lock);
      queue->alive = false;
      ReleaseSenders(queue->sent);
      queue->sent.clear();
    }
    WindowManager& wm = Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    wm.queues.erase(queue->threadId);
  }
};
thread_local QueueHolder t_queue;

MSG MakeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{hwnd, message, wParam, lParam, static_cast<DWORD>(MessageClock()), {}};
  GetCursorPos(&m.pt);
  return m;
}

BOOL PostTo(const std::shared_ptr<ThreadQueue>& q, const MSG& m) {
  {
    std::lock_guard<std::mutex> guard(q->lock);
    if (!q->alive) {
      SetLastError(ERROR_INVALID_THREAD_ID);
      return FALSE;
    }
    q->posted.push_back(m);
    q->generation++;
  }
  q->wake.notify_all();
  return TRUE;
}

WNDPROC ProcOf(HWND hwnd) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  auto it = wm.windows.find(hwnd);
  return it == wm.windows.end() ? nullptr : it->second->proc.load();
}

// Handles the messages other threads sent to this one, oldest first.
void ReceiveSent(ThreadQueue& q) {
  for (;;) {
    std::shared_ptr<SentMessage> sm;
    {
      std::lock_guard<std::mutex> guard(q.lock);
      if (q.sent.empty()) return;
      sm = q.sent.front();
      q.sent.pop_front();
      q.receivingSent++;
    }
    WNDPROC proc = ProcOf(sm->hwnd);
    const LRESULT result = proc ? proc(sm->hwnd, sm->message, sm->wParam, sm->lParam) : 0;
    {
      std::lock_guard<std::mutex> guard(q.lock);
      q.receivingSent--;
    }
    std::lock_guard<std::mutex> guard(sm->sender->lock);
    sm->result = result;
    sm->done = true;
    sm->sender->wake.notify_all();
  }
}

// Most answers take the receiving thread a few microseconds once it runs: the sender
// looks for its answer for about as long before it sleeps, so that the answer need not
// wake it too (in the main job six sends in seven are answered so). A message sent to the
// sender meanwhile waits that long at most.
void AnswerAwaitBriefly(const SentMessage& sm) {
  constexpr int kLooks = 1000;
  for (int look = 0; look < kLooks && !sm.done.load(std::memory_order_acquire); ++look) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
}

bool InRange(UINT message, UINT min, UINT max) {
  return (min == 0 && max == 0) || (message >= min && message <= max);
}

bool ForWindow(HWND hwnd, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return hwnd == nullptr;
  return hwnd == filter || (hwnd && IsChild(filter, hwnd));
}

// One look at the windows waiting to be painted, under the window lock. As on the
// system, a window waiting to be painted is painted before its children that wait too:
// an owner-drawn control draws over a dialog that has been painted. Every fact about a
// window (visible, under the filter, below a window that is painted first) follows from
// its own state and its parent's, so each window is asked once a look and remembers
// the answer on itself: a look is one walk over the waiting windows and their
// ancestors, however deep or wide the tree.
class PaintLook {
 public:
  PaintLook(WindowManager& wm, const std::vector<HWND>& paint, HWND filter)
      : wm_(wm), paint_(paint), filter_(filter), look_(++wm.paintLooks) {
    for (HWND h : paint_)
      if (Window* w = Find(h)) Facts(w).paintListed = true;
  }

  // The first waiting window, in the order they came to wait, that may be painted now
  // and has no waiting ancestor that may be too; null when none may.
  HWND Next() {
    for (HWND h : paint_) {
      Window* w = Find(h);
      if (w && Paintable(w) && !WaitsAbove(w)) return h;
    }
    return nullptr;
  }

  // Whether any waiting window is visible (as IsWindowVisible), the filter aside.
  bool AnyVisible() {
    for (HWND h : paint_) {
      Window* w = Find(h);
      if (w && !w->messageOnly && Visible(w)) return true;
    }
    return false;
  }

 private:
  static constexpr int8_t kAsParent = -1;

  Window* Find(HWND h) const {
    if (!h) return nullptr;
    const auto it = wm_.windows.find(h);
    return it == wm_.windows.end() ? nullptr : it->second.get();
  }

  Window& Facts(Window* w) const {
    if (w->paintLook != look_) {
      w->paintLook = look_;
      w->paintVisible = w->paintInFilter = w->paintWaitsHere = kAsParent;
      w->paintListed = false;
    }
    return *w;
  }

  // A fact that `own` decides from a window's own state (0 or 1) or leaves to its parent
  // (kAsParent, only for a window with a parent); `gone` answers for a parent that has
  // left the table. The answer is kept on every window of the walk.
  template <class Own, class Gone>
  bool Upward(Window* start, int8_t Window::*fact, Own own, Gone gone) {
    int8_t answer = kAsParent;
    Window* stop = start;
    for (Window* w = start;; ) {
      stop = w;
      answer = Facts(w).*fact;
      if (answer != kAsParent) break;
      answer = own(w);
      if (answer != kAsParent) break;
      Window* parent = Find(w->parent);
      if (!parent) {
        answer = gone(w->parent);
        break;
      }
      w = parent;
    }
    for (Window* w = start;; w = Find(w->parent)) {
      Facts(w).*fact = answer;
      if (w == stop) break;
    }
    return answer == 1;
  }

  // As IsWindowVisible of a window in the table: every ancestor has WS_VISIBLE, a parent
  // that is gone ending the walk.
  bool Visible(Window* w) {
    return Upward(
        w, &Window::paintVisible,
        [](Window* x) -> int8_t { return !(x->style & WS_VISIBLE) ? 0 : x->parent ? kAsParent : 1; },
        [](HWND) -> int8_t { return 1; });
  }

  // As ForWindow: the filter window itself or one below it.
  bool InFilter(Window* w) {
    if (!filter_) return true;
    if (filter_ == reinterpret_cast<HWND>(-1)) return false;
    return Upward(
        w, &Window::paintInFilter,
        [this](Window* x) -> int8_t { return x->handle == filter_ ? 1 : x->parent ? kAsParent : 0; },
        [this](HWND parent) -> int8_t { return parent == filter_ ? 1 : 0; });
  }

  bool Paintable(Window* w) { return !w->messageOnly && Visible(w) && InFilter(w); }

  // Whether a proper ancestor waits and may be painted now.
  bool WaitsAbove(Window* w) {
    Window* parent = Find(w->parent);
    if (!parent) return false;
    return Upward(
        parent, &Window::paintWaitsHere,
        [this](Window* x) -> int8_t { return Facts(x).paintListed && Paintable(x) ? 1 : x->parent ? kAsParent : 0; },
        [](HWND) -> int8_t { return 0; });
  }

  WindowManager& wm_;
  const std::vector<HWND>& paint_;
  const HWND filter_;
  const uint64_t look_;
};

HWND NextToPaint(const std::vector<HWND>& paint, HWND filter) {
  if (paint.empty()) return nullptr;
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  return PaintLook(wm, paint, filter).Next();
}

bool AnyWaitingVisible(const std::vector<HWND>& paint) {
  if (paint.empty()) return false;
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  return PaintLook(wm, paint, nullptr).AnyVisible();
}

// The next message in Windows' order, removed when asked (paint stays until the
// window is validated).
bool Retrieve(ThreadQueue& q, MSG& out, HWND filter, UINT min, UINT max, bool remove) {
  std::vector<HWND> paint;
  {
    std::lock_guard<std::mutex> guard(q.lock);
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
      if (!InRange(it->message, min, max) || !ForWindow(it->hwnd, filter)) continue;
      out = *it;
      if (remove) q.posted.erase(it);
      return true;
    }
    if (q.quit) {
      out = MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
      if (remove) q.quit = false;
      return true;
    }
    paint = q.paint;
  }
  if (InRange(WM_PAINT, min, max))
    if (HWND h = NextToPaint(paint, filter)) {
      out = MakeMsg(h, WM_PAINT, 0, 0);
      return true;
    }
  if (!InRange(WM_TIMER, min, max)) return false;
  // The filter asks the window lock about children, which must not be taken under the
  // queue lock: the due timers are picked first, then the filter is asked, then the
  // one taken is rescheduled if it is still there.
  const uint64_t now = MessageClock();
  std::vector<Timer> due;
  {
    std::lock_guard<std::mutex> guard(q.lock);
    for (const Timer& t : q.timers)
      if (t.due <= now) due.push_back(t);
  }
  for (const Timer& t : due) {
    if (!ForWindow(t.hwnd, filter)) continue;
    TIMERPROC proc;
    {
      std::lock_guard<std::mutex> guard(q.lock);
      auto live = std::find_if(q.timers.begin(), q.timers.end(), [&](const Timer& x) {
        return x.hwnd == t.hwnd && x.id == t.id;
      });
      // Killed or set again meanwhile: not this tick.
      if (live == q.timers.end() || live->due > now) continue;
      proc = live->proc;
      if (remove) live->due = now + live->interval;
    }
    out = MakeMsg(t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(proc));
    return true;
  }
  return false;
}

// Sleeps until something arrives after `seen`, or the next timer the caller would
// take falls due (a timer its filter leaves out must not make it spin).
void WaitForArrival(ThreadQueue& q, uint64_t seen, HWND filter = nullptr, UINT min = 0, UINT max = 0) {
  std::vector<HWND> timerWindows;
  {
    std::lock_guard<std::mutex> guard(q.lock);
    for (const Timer& t : q.timers) timerWindows.push_back(t.hwnd);
  }
  std::vector<bool> wanted;
  for (HWND h : timerWindows) wanted.push_back(InRange(WM_TIMER, min, max) && ForWindow(h, filter));
  std::unique_lock<std::mutex> lock(q.lock);
  for (;;) {
    if (q.generation != seen || !q.sent.empty()) return;
    uint64_t due = UINT64_MAX;
    for (size_t i = 0; i < q.timers.size() && i < wanted.size(); ++i)
      if (wanted[i]) due = std::min(due, q.timers[i].due);
    if (due == UINT64_MAX) {
      q.wake.wait(lock);
      continue;
    }
    const uint64_t now = MessageClock();
    if (due <= now) return;
    q.wake.wait_for(lock, std::chrono::milliseconds(due - now));
    if (MessageClock() >= due) return;
  }
}

bool CheckFilter(HWND hwnd) {
  if (!hwnd || hwnd == reinterpret_cast<HWND>(-1) || IsWindow(hwnd)) return true;
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return false;
}

}  // namespace

DWORD CurrentThreadId() { return GetCurrentThreadId(); }

uint64_t MessageClock() { return GetTickCount64(); }

std::shared_ptr<ThreadQueue> CurrentQueue() {
  if (!t_queue.queue) {
    auto q = std::make_shared<ThreadQueue>();
    q->threadId = CurrentThreadId();
    WindowManager& wm = Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    wm.queues[q->threadId] = q;
    t_queue.queue = q;
  }
  return t_queue.queue;
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  auto it = wm.queues.find(threadId);
  return it == wm.queues.end() ? nullptr : it->second;
}

void WakeQueue(ThreadQueue& queue) {
  {
    std::lock_guard<std::mutex> guard(queue.lock);
    queue.generation++;
  }
  queue.wake.notify_all();
}

void ForgetSentTo(Window& window) {
  ThreadQueue& q = *window.queue;
  std::deque<std::shared_ptr<SentMessage>> orphans;
  {
    std::lock_guard<std::mutex> guard(q.lock);
    window.gone = true;
    for (auto it = q.sent.begin(); it != q.sent.end();) {
      if ((*it)->hwnd == window.handle) {
        orphans.push_back(*it);
        it = q.sent.erase(it);
      } else {
        ++it;
      }
    }
  }
  ReleaseSenders(orphans);
}

void ForgetWindowTimers(HWND hwnd, ThreadQueue& q) {
  q.timers.erase(std::remove_if(q.timers.begin(), q.timers.end(),
                                [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                 q.timers.end());
  q.paint.erase(std::remove(q.paint.begin(), q.paint.end(), hwnd), q.paint.end());
}

}  // namespace platform::user

using namespace platform::user;

TARVO_EXPORT LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd == HWND_BROADCAST) {
    std::vector<HWND> targets;
    {
      WindowManager& wm = Wm();
      std::lock_guard<std::recursive_mutex> guard(wm.lock);
      for (HWND h : wm.topLevel)
        if (!wm.windows[h]->messageOnly) targets.push_back(h);
    }
    for (HWND h : targets) SendMessageA(h, Msg, wParam, lParam);
    return 0;
  }
  const Window* peeked = RequirePeek(hWnd);
  if (!peeked) return 0;
  if (peeked->threadId == CurrentThreadId()) {
    const WNDPROC proc = peeked->proc;
    return proc ? proc(hWnd, Msg, wParam, lParam) : 0;
  }
  auto w = LookupWindow(hWnd);
  if (!w) return 0;
  auto me = CurrentQueue();
  auto sm = std::make_shared<SentMessage>();
  sm->hwnd = hWnd;
  sm->message = Msg;
  sm->wParam = wParam;
  sm->lParam = lParam;
  sm->sender = me;
  {
    std::lock_guard<std::mutex> guard(w->queue->lock);
    if (!w->queue->alive || w->gone) return 0;
    w->queue->sent.push_back(sm);
    w->queue->generation++;
  }
  w->queue->wake.notify_all();
  AnswerAwaitBriefly(*sm);
  std::unique_lock<std::mutex> lock(me->lock);
  while (!sm->done) {
    if (!me->sent.empty()) {
      lock.unlock();
      ReceiveSent(*me);
      lock.lock();
      continue;
    }
    me->wake.wait(lock);
  }
  return sm->result;
}

TARVO_EXPORT BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (!hWnd) return PostTo(CurrentQueue(), MakeMsg(nullptr, Msg, wParam, lParam));
  if (hWnd == HWND_BROADCAST) {
    std::vector<std::shared_ptr<Window>> targets;
    {
      WindowManager& wm = Wm();
      std::lock_guard<std::recursive_mutex> guard(wm.lock);
      for (HWND h : wm.topLevel)
        if (!wm.windows[h]->messageOnly) targets.push_back(wm.windows[h]);
    }
    for (auto& t : targets) PostTo(t->queue, MakeMsg(t->handle, Msg, wParam, lParam));
    return TRUE;
  }
  auto w = LookupWindow(hWnd);
  // Not one of this process: a window of another program, whose own thread takes it.
  if (!w) return WindowDirectoryPost(hWnd, Msg, wParam, lParam);
  return PostTo(w->queue, MakeMsg(hWnd, Msg, wParam, lParam));
}

TARVO_EXPORT BOOL PostThreadMessageA(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  auto q = QueueOfThread(idThread);
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return PostTo(q, MakeMsg(nullptr, Msg, wParam, lParam));
}

TARVO_EXPORT void PostQuitMessage(int nExitCode) {
  auto q = CurrentQueue();
  {
    std::lock_guard<std::mutex> guard(q->lock);
    q->quit = true;
    q->quitCode = nExitCode;
    q->generation++;
  }
  q->wake.notify_all();
}

TARVO_EXPORT BOOL GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (!lpMsg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (!CheckFilter(hWnd)) return -1;
  auto q = CurrentQueue();
  for (;;) {
    uint64_t seen;
    {
      std::lock_guard<std::mutex> guard(q->lock);
      seen = q->generation;
    }
    SessionEndCheck();
    DisplayPump();
    ReceiveSent(*q);
    if (Retrieve(*q, *lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true)) {
      std::lock_guard<std::mutex> guard(q->lock);
      q->last = *lpMsg;
      return lpMsg->message != WM_QUIT;
    }
    WaitForArrival(*q, seen, hWnd, wMsgFilterMin, wMsgFilterMax);
  }
}

TARVO_EXPORT BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                               UINT wRemoveMsg) {
  if (!lpMsg || !CheckFilter(hWnd)) return FALSE;
  auto q = CurrentQueue();
  SessionEndCheck();
  DisplayPump();
  ReceiveSent(*q);
  if (!Retrieve(*q, *lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0))
    return FALSE;
  std::lock_guard<std::mutex> guard(q->lock);
  q->last = *lpMsg;
  return TRUE;
}

TARVO_EXPORT BOOL WaitMessage(void) {
  auto q = CurrentQueue();
  uint64_t seen;
  {
    std::lock_guard<std::mutex> guard(q->lock);
    seen = q->generation;
  }
  SessionEndCheck();
  DisplayPump();
  ReceiveSent(*q);
  WaitForArrival(*q, seen);
  return TRUE;
}

TARVO_EXPORT DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll,
                                             DWORD dwMilliseconds, DWORD dwWakeMask) {
  (void)pHandles;
  (void)fWaitAll;
  (void)dwWakeMask;
  // The system waits on its queue alone, with a time limit: objects are waited for with
  // WaitForSingleObject.
  if (nCount != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  auto q = CurrentQueue();
  SessionEndCheck();
  DisplayPump();
  uint64_t seen;
  std::vector<HWND> paint;
  {
    std::lock_guard<std::mutex> guard(q->lock);
    if (!q->sent.empty() || !q->posted.empty() || q->quit) return WAIT_OBJECT_0;
    seen = q->generation;
    paint = q->paint;
  }
  // A hidden window waiting to be painted gets no WM_PAINT until it is shown, so it is
  // no input: the wait goes on (a caller polling its queue would otherwise spin). The
  // visibility is asked outside the queue lock; a window invalidated meanwhile wakes the
  // queue after `seen` was taken.
  if (AnyWaitingVisible(paint)) return WAIT_OBJECT_0;
  std::unique_lock<std::mutex> lock(q->lock);
  const auto arrived = [&] { return q->generation != seen || !q->sent.empty(); };
  if (dwMilliseconds == INFINITE) {
    q->wake.wait(lock, arrived);
    return WAIT_OBJECT_0;
  }
  return q->wake.wait_for(lock, std::chrono::milliseconds(dwMilliseconds), arrived) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

TARVO_EXPORT BOOL InSendMessage(void) {
  auto q = CurrentQueue();
  std::lock_guard<std::mutex> guard(q->lock);
  return q->receivingSent > 0;
}

TARVO_EXPORT LONG GetMessageTime(void) {
  auto q = CurrentQueue();
  std::lock_guard<std::mutex> guard(q->lock);
  return static_cast<LONG>(q->last.time);
}

TARVO_EXPORT DWORD GetMessagePos(void) {
  auto q = CurrentQueue();
  std::lock_guard<std::mutex> guard(q->lock);
  return static_cast<DWORD>(MAKELONG(q->last.pt.x, q->last.pt.y));
}

namespace {

// The character a key makes on a US layout, or 0.
int KeyCharacter(WPARAM vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  if (vk >= 'A' && vk <= 'Z') {
    if (control) return static_cast<int>(vk - 'A' + 1);
    return (shift != caps) ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
  }
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<int>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<int>('0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return 8;
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 27;
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_MULTIPLY: return '*';
    case VK_DIVIDE: return '/';
    case VK_DECIMAL: return '.';
  }
  return 0;
}

}  // namespace

TARVO_EXPORT BOOL TranslateMessage(const MSG* lpMsg) {
  if (!lpMsg) return FALSE;
  switch (lpMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      // A key from the display makes the character of the display's keyboard layout.
      int c = DisplayKeyCharacter(*lpMsg);
      if (c < 0) c = KeyCharacter(lpMsg->wParam);
      if (c) {
        auto q = CurrentQueue();
        MSG m = *lpMsg;
        m.message = lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        m.wParam = static_cast<WPARAM>(c);
        std::lock_guard<std::mutex> guard(q->lock);
        q->posted.push_back(m);
        q->generation++;
      }
      return TRUE;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return TRUE;
  }
  return FALSE;
}

TARVO_EXPORT LRESULT DispatchMessageA(const MSG* lpMsg) {
  if (!lpMsg) return 0;
  if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
    // Only the procedure of a live timer is called: a WM_TIMER posted with some
    // other address in lParam must not become a jump.
    auto q = CurrentQueue();
    TIMERPROC proc = nullptr;
    {
      std::lock_guard<std::mutex> guard(q->lock);
      for (const Timer& t : q->timers)
        if (t.hwnd == lpMsg->hwnd && t.id == lpMsg->wParam &&
            reinterpret_cast<LPARAM>(t.proc) == lpMsg->lParam)
          proc = t.proc;
    }
    if (proc) proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, static_cast<DWORD>(MessageClock()));
    return 0;
  }
  if (!lpMsg->hwnd) return 0;
  auto w = RequireWindow(lpMsg->hwnd);
  if (!w) return 0;
  if (w->threadId != CurrentThreadId()) {
    SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
    return 0;
  }
  WNDPROC proc = ProcOf(lpMsg->hwnd);
  const uint32_t validations = lpMsg->message == WM_PAINT ? PaintValidations(w) : 0;
  const LRESULT result = proc ? proc(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam) : 0;
  // A procedure that leaves WM_PAINT unanswered would get it again forever; one that
  // validated and then invalidated again is painted again.
  if (lpMsg->message == WM_PAINT && IsWindow(lpMsg->hwnd) && PaintValidations(w) == validations)
    ValidateRect(lpMsg->hwnd, nullptr);
  return result;
}

// Timers ----------------------------------------------------------------------

TARVO_EXPORT UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  std::shared_ptr<ThreadQueue> q;
  if (hWnd) {
    // Any thread of the process may set a window's timer; its WM_TIMER comes through
    // the queue of the thread that owns the window, which alone may handle it.
    auto w = RequireWindow(hWnd);
    if (!w) return 0;
    q = w->queue;
  } else {
    q = CurrentQueue();
  }
  const UINT interval = std::clamp<UINT>(uElapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  UINT_PTR id = nIDEvent;
  {
    std::lock_guard<std::mutex> guard(q->lock);
    auto existing = std::find_if(q->timers.begin(), q->timers.end(), [&](const Timer& t) {
      return t.hwnd == hWnd && t.id == nIDEvent;
    });
    if (!hWnd && existing == q->timers.end()) {
      // A thread timer gets a new id unless it names one of its own.
      id = 1;
      while (std::any_of(q->timers.begin(), q->timers.end(),
                         [id](const Timer& t) { return !t.hwnd && t.id == id; }))
        ++id;
    }
    const Timer timer{hWnd, id, interval, lpTimerFunc, MessageClock() + interval};
    if (existing != q->timers.end()) {
      *existing = timer;
    } else {
      q->timers.push_back(timer);
    }
    q->generation++;
  }
  q->wake.notify_all();
  return hWnd && id == 0 ? 1 : id;
}

TARVO_EXPORT UINT AutomationTimerInterval(HWND window, UINT_PTR timerId) {
  auto w = window ? RequireWindow(window) : nullptr;
  if (!w) return 0;
  std::lock_guard<std::mutex> guard(w->queue->lock);
  for (const Timer& t : w->queue->timers)
    if (t.hwnd == window && t.id == timerId) return t.interval;
  return 0;
}

TARVO_EXPORT BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  std::shared_ptr<ThreadQueue> q;
  if (hWnd) {
    auto w = RequireWindow(hWnd);
    if (!w) return FALSE;
    q = w->queue;
  } else {
    q = CurrentQueue();
  }
  std::lock_guard<std::mutex> guard(q->lock);
  auto it = std::find_if(q->timers.begin(), q->timers.end(),
                         [&](const Timer& t) { return t.hwnd == hWnd && t.id == uIDEvent; });
  if (it == q->timers.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  q->timers.erase(it);
  q->generation++;  // a waiter recounts its timers
  return TRUE;
}

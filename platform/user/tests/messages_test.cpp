// Message queues: posting and retrieval with filters, quit, thread messages, sending
// across threads, nested loops, key translation, timers and painting.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "win32_automation.h"
#include "win32_gdi.h"
#include "win32_system.h"
#include "win32_user.h"

namespace {

std::vector<UINT> g_handled;

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg >= WM_USER || msg == WM_TIMER || msg == WM_PAINT || msg == WM_CHAR) g_handled.push_back(msg);
  if (msg == WM_USER + 50) return static_cast<LRESULT>(w * 2 + GetCurrentThreadId() * 0);
  if (msg == WM_USER + 60) {
    // A nested modal loop: runs until WM_USER + 61 arrives, then reports how far it got.
    MSG m;
    int handled = 0;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
      if (m.message == WM_USER + 61) return handled;
      DispatchMessageA(&m);
      ++handled;
    }
    return -1;
  }
  return DefWindowProcA(hwnd, msg, w, l);
}

class Messages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "UzenetTeszt";
    RegisterClassA(&wc);
  }
  void SetUp() override {
    g_handled.clear();
    hwnd_ = CreateWindowExA(0, "UzenetTeszt", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(hwnd_, nullptr);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  void TearDown() override { DestroyWindow(hwnd_); }
  HWND hwnd_ = nullptr;
};

}  // namespace

TEST_F(Messages, PeekFiltersByRangeAndWindowAndKeepsOrder) {
  PostMessageA(hwnd_, WM_USER + 1, 1, 0);
  PostMessageA(nullptr, WM_USER + 2, 2, 0);  // a thread message
  PostMessageA(hwnd_, WM_USER + 3, 3, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_USER + 2, WM_USER + 3, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 2));
  ASSERT_TRUE(PeekMessageA(&m, hwnd_, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 1));
  EXPECT_EQ(m.hwnd, hwnd_);
  ASSERT_TRUE(PeekMessageA(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 2));
  EXPECT_EQ(m.hwnd, nullptr);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER + 4, WM_USER + 9, PM_REMOVE));
  ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.wParam, 3u);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(GetMessageA(&m, reinterpret_cast<HWND>(0x1234), 0, 0), -1);
  EXPECT_EQ(GetMessageA(nullptr, nullptr, 0, 0), -1);
}

TEST_F(Messages, QuitComesAfterPostedMessagesAndEndsTheLoop) {
  PostQuitMessage(7);
  PostMessageA(hwnd_, WM_USER + 1, 0, 0);
  PostMessageA(hwnd_, WM_USER + 2, 0, 0);
  MSG m;
  int loops = 0;
  BOOL r;
  while ((r = GetMessageA(&m, nullptr, 0, 0)) > 0) {
    DispatchMessageA(&m);
    ++loops;
  }
  EXPECT_EQ(r, 0);
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 7u);
  EXPECT_EQ(loops, 2);
  EXPECT_EQ(g_handled, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  // WM_QUIT passes any range filter.
  PostQuitMessage(1);
  EXPECT_TRUE(PeekMessageA(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
}

TEST_F(Messages, NestedLoopDispatchesUntilItsEndMessage) {
  PostMessageA(hwnd_, WM_USER + 1, 0, 0);
  PostMessageA(hwnd_, WM_USER + 2, 0, 0);
  PostMessageA(hwnd_, WM_USER + 61, 0, 0);
  PostMessageA(hwnd_, WM_USER + 3, 0, 0);
  EXPECT_EQ(SendMessageA(hwnd_, WM_USER + 60, 0, 0), 2);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 3));
}

// A window destroyed while another thread's message to it still waits in its queue:
// the sender is answered 0 and goes on, although the window's thread never takes it.
TEST_F(Messages, ASendLeftWaitingForADestroyedWindowIsAnsweredWithZero) {
  HWND target = CreateWindowExA(0, "UzenetTeszt", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(target, nullptr);
  std::atomic<bool> sending{false}, returned{false};
  std::atomic<LRESULT> result{-1};
  std::thread worker([&] {
    MSG m;
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
    sending = true;
    result = SendMessageA(target, WM_USER + 50, 21, 0);
    returned = true;
  });
  while (!sending) std::this_thread::yield();
  // This thread takes no message meanwhile, so the worker's one stays queued.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  DestroyWindow(target);
  for (int i = 0; i < 400 && !returned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(returned) << "the sender still waits for a window that is gone";
  // A sender left waiting is let go, so that the test ends.
  MSG m;
  while (!returned) {
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
    std::this_thread::yield();
  }
  worker.join();
  EXPECT_EQ(result, 0);
}

TEST_F(Messages, SendFromAnotherThreadRunsOnTheWindowsThread) {
  const DWORD me = GetCurrentThreadId();
  EXPECT_EQ(GetWindowThreadProcessId(hwnd_, nullptr), me);
  std::atomic<LRESULT> result{0};
  std::atomic<DWORD> workerId{0};
  std::atomic<bool> posted{false};
  std::thread worker([&] {
    workerId = GetCurrentThreadId();
    // The worker has a queue once it calls into the window layer.
    MSG m;
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
    posted = true;
    result = SendMessageA(hwnd_, WM_USER + 50, 21, 0);
    // Thread messages reach the worker's own queue.
    GetMessageA(&m, nullptr, 0, 0);
    result = result + static_cast<LRESULT>(m.wParam);
  });
  while (!posted) std::this_thread::yield();
  // The sent message is handled while this thread waits for messages.
  MSG m;
  while (result == 0) {
    if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    std::this_thread::yield();
  }
  EXPECT_EQ(result, 42);
  EXPECT_TRUE(PostThreadMessageA(workerId, WM_USER + 70, 1000, 0));
  worker.join();
  EXPECT_EQ(result, 1042);
  EXPECT_FALSE(PostThreadMessageA(workerId, WM_USER, 0, 0));  // its queue ended with it
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
}

TEST_F(Messages, QueueWaitWakesForASendOrAPostAndOtherwiseTimesOut) {
  MSG m;
  const DWORD before = GetTickCount();
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 40, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_GE(GetTickCount() - before, 30u);

  // A message already waiting answers at once.
  PostMessageA(hwnd_, WM_USER + 3, 0, 0);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
  }

  // A worker's send wakes the wait long before its limit, and is answered after it.
  std::atomic<LRESULT> result{0};
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    result = SendMessageA(hwnd_, WM_USER + 50, 4, 0);
  });
  const DWORD start = GetTickCount();
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_LT(GetTickCount() - start, 5000u);
  while (result == 0) {
    PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  worker.join();
  EXPECT_EQ(result, 8);

  // Objects are not waited on here: the call refuses them.
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_ALLINPUT), static_cast<DWORD>(WAIT_FAILED));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  CloseHandle(event);
}

// A hidden window waiting to be painted is no input for a wait (its WM_PAINT comes only
// once it is shown): a loop that waits between looks at its queue would spin otherwise.
// Showing it from another thread wakes the wait.
TEST_F(Messages, QueueWaitSleepsThroughAHiddenWindowsPaintAndWakesWhenItIsShown) {
  ASSERT_TRUE(InvalidateRect(hwnd_, nullptr, TRUE));
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  const DWORD before = GetTickCount();
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 40, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_GE(GetTickCount() - before, 30u);

  std::atomic<bool> shown{false};
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ShowWindow(hwnd_, SW_SHOWNA);  // sends WM_SHOWWINDOW to this thread
    shown = true;
  });
  const DWORD start = GetTickCount();
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_LT(GetTickCount() - start, 5000u);
  while (!shown) {
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);  // answers what the worker sends
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  worker.join();
  // Shown, its paint answers a wait at once and is the next message.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
  EXPECT_EQ(m.hwnd, hwnd_);
}

TEST_F(Messages, TranslateMakesCharactersFromKeys) {
  MSG key{hwnd_, WM_KEYDOWN, 'A', 0, 0, {}};
  EXPECT_TRUE(TranslateMessage(&key));
  AutomationSetKeyState(VK_SHIFT, TRUE);
  key.wParam = '1';
  TranslateMessage(&key);
  AutomationSetKeyState(VK_SHIFT, FALSE);
  key.wParam = VK_F5;  // no character
  TranslateMessage(&key);
  std::vector<WPARAM> chars;
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
    if (m.message == WM_CHAR) chars.push_back(m.wParam);
  EXPECT_EQ(chars, (std::vector<WPARAM>{'a', '!'}));
  MSG other{hwnd_, WM_USER, 0, 0, 0, {}};
  EXPECT_FALSE(TranslateMessage(&other));
}

namespace {
std::atomic<int> g_timerCalls{0};
void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD) { ++g_timerCalls; }
}  // namespace

TEST_F(Messages, TimersDeliverThroughTheQueueUntilKilled) {
  EXPECT_EQ(SetTimer(hwnd_, 5, 10, nullptr), 5u);
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(m.hwnd, hwnd_);
  EXPECT_EQ(m.wParam, 5u);
  DispatchMessageA(&m);
  EXPECT_EQ(g_handled.back(), static_cast<UINT>(WM_TIMER));
  EXPECT_TRUE(KillTimer(hwnd_, 5));
  EXPECT_FALSE(KillTimer(hwnd_, 5));

  g_timerCalls = 0;
  const UINT_PTR id = SetTimer(nullptr, 0, 10, TimerProc);
  EXPECT_NE(id, 0u);
  EXPECT_NE(SetTimer(nullptr, 0, 10, TimerProc), id);  // a second thread timer
  ASSERT_TRUE(GetMessageA(&m, nullptr, WM_TIMER, WM_TIMER));
  DispatchMessageA(&m);
  EXPECT_EQ(g_timerCalls, 1);
  KillTimer(nullptr, id);
  KillTimer(nullptr, m.wParam == id ? id + 1 : m.wParam);
  EXPECT_FALSE(KillTimer(nullptr, id));

  // A WM_TIMER whose lParam is no live timer's procedure calls nothing.
  MSG forged{nullptr, WM_TIMER, 1, reinterpret_cast<LPARAM>(&TimerProc), 0, {}};
  DispatchMessageA(&forged);
  EXPECT_EQ(g_timerCalls, 1);
}

TEST_F(Messages, TimerIntervalIsReportedAsItRunsUntilKilled) {
  EXPECT_EQ(AutomationTimerInterval(hwnd_, 7), 0u);
  SetTimer(hwnd_, 7, 250, nullptr);
  EXPECT_EQ(AutomationTimerInterval(hwnd_, 7), 250u);
  SetTimer(hwnd_, 7, 1, nullptr);  // a reset timer runs at the new pace, not below the minimum
  EXPECT_EQ(AutomationTimerInterval(hwnd_, 7), static_cast<UINT>(USER_TIMER_MINIMUM));
  EXPECT_EQ(AutomationTimerInterval(hwnd_, 8), 0u);
  KillTimer(hwnd_, 7);
  EXPECT_EQ(AutomationTimerInterval(hwnd_, 7), 0u);
  EXPECT_EQ(AutomationTimerInterval(nullptr, 7), 0u);
}

TEST_F(Messages, PaintComesLastAndStopsOnceValidated) {
  ShowWindow(hwnd_, SW_SHOW);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  g_handled.clear();
  const RECT part{10, 10, 20, 20};
  InvalidateRect(hwnd_, &part, TRUE);
  PostMessageA(hwnd_, WM_USER + 1, 0, 0);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(hwnd_, &update, FALSE));
  EXPECT_EQ(update.left, 10);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 1));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));  // stays until validated
  EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
  DispatchMessageA(&m);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(GetUpdateRect(hwnd_, &update, FALSE));

  InvalidateRect(hwnd_, nullptr, FALSE);
  g_handled.clear();
  UpdateWindow(hwnd_);  // paints at once, outside the queue
  EXPECT_EQ(g_handled, std::vector<UINT>{WM_PAINT});
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  ShowWindow(hwnd_, SW_HIDE);
  InvalidateRect(hwnd_, nullptr, FALSE);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));  // hidden windows wait
}

namespace {
LRESULT CALLBACK Painter(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // Fills the whole client area; only the invalid part may change.
    RECT all{0, 0, 100, 100};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, w, l);
}
}  // namespace

TEST(Painting, BeginPaintErasesWithTheClassBrushAndClipsToTheUpdate) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = Painter;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = "FestoTeszt";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND hwnd = CreateWindowExA(0, "FestoTeszt", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr,
                              nullptr, nullptr, nullptr);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  HDC dc = GetDC(hwnd);
  EXPECT_EQ(GetPixel(dc, 30, 20), RGB(255, 0, 0));  // shown: painted whole
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  RECT all{0, 0, 60, 40};
  FillRect(dc, &all, white);
  DeleteObject(white);
  const RECT part{0, 0, 10, 10};
  InvalidateRect(hwnd, &part, TRUE);
  UpdateWindow(hwnd);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 30, 20), RGB(255, 255, 255));
  ReleaseDC(hwnd, dc);
  DestroyWindow(hwnd);
  EXPECT_TRUE(UnregisterClassA("FestoTeszt", nullptr));
}

namespace {
int g_paints = 0;
// Answers the paint and asks for one more, as a procedure does that draws off-screen
// and shows the result at its next paint.
LRESULT CALLBACK PaintsTwice(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg != WM_PAINT) return DefWindowProcA(hwnd, msg, w, l);
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
  if (++g_paints % 2 == 1) InvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}
}  // namespace

TEST(Painting, AnInvalidationAfterTheAnswerBringsAnotherPaint) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PaintsTwice;
  wc.lpszClassName = "KetszerFest";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND hwnd = CreateWindowExA(0, "KetszerFest", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr,
                              nullptr, nullptr, nullptr);
  g_paints = 0;
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  EXPECT_EQ(g_paints, 2);
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
  EXPECT_EQ(g_paints, 3);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
  DispatchMessageA(&m);
  EXPECT_EQ(g_paints, 4);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  DestroyWindow(hwnd);
  EXPECT_TRUE(UnregisterClassA("KetszerFest", nullptr));
}

TEST_F(Messages, FilteredWaitSleepsThroughOtherWindowsTimers) {
  HWND other = CreateWindowExA(0, "UzenetTeszt", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  SetTimer(other, 1, 10, nullptr);
  std::thread poster([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    PostMessageA(hwnd_, WM_USER + 9, 0, 0);
  });
  const std::clock_t cpu = std::clock();
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, hwnd_, 0, 0));
  const double used = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  poster.join();
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 9));
  EXPECT_LT(used, 0.075);  // it slept: the other window's timer is not its business
  KillTimer(other, 1);
  DestroyWindow(other);
}

namespace {

// A window of its own for the worker threads below: it counts its timer's ticks
// without touching the main thread's record of handled messages.
std::atomic<int> g_workerTicks{0};
LRESULT CALLBACK WorkerProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_TIMER) ++g_workerTicks;
  return DefWindowProcA(hwnd, msg, w, l);
}

HWND WorkerWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = WorkerProc;
  wc.lpszClassName = "UzenetTesztMunkas";
  RegisterClassA(&wc);  // again on later calls: already there, which is fine
  return CreateWindowExA(0, "UzenetTesztMunkas", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                         nullptr, nullptr);
}

// The first message of that kind the calling thread's loop gets within the time, or a
// message of 0.
MSG NextWithin(UINT wanted, int milliseconds) {
  const DWORD until = GetTickCount() + static_cast<DWORD>(milliseconds);
  MSG m{};
  while (static_cast<LONG>(until - GetTickCount()) > 0) {
    if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&m);
      if (m.message == wanted) return m;
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return MSG{};
}

}  // namespace

TEST_F(Messages, WorkerThreadTimerArrivesInItsOwnLoop) {
  g_workerTicks = 0;
  MSG got{};
  UINT_PTR set = 0;
  HWND window = nullptr;
  std::thread worker([&] {
    window = WorkerWindow();
    set = SetTimer(window, 32000, 20, nullptr);
    MSG m;
    // GetMessage sleeps until the timer is due; a guard ends the wait if it never is.
    SetTimer(nullptr, 0, 3000, nullptr);
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
      DispatchMessageA(&m);
      if (m.message == WM_TIMER) {
        got = m;
        break;
      }
    }
    KillTimer(window, 32000);
    DestroyWindow(window);
  });
  worker.join();
  EXPECT_EQ(set, 32000u);
  EXPECT_EQ(got.hwnd, window);
  EXPECT_EQ(got.wParam, 32000u);
  EXPECT_EQ(g_workerTicks, 1);
  // Nothing of the worker's reached this thread's queue.
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(Messages, TimerSetFromAnotherThreadArrivesInTheOwnersQueueUntilKilled) {
  g_workerTicks = 0;
  std::atomic<HWND> window{nullptr};
  std::atomic<bool> killed{false}, done{false};
  std::atomic<int> afterKill{-1};
  std::atomic<bool> ticked{false};
  MSG got{};
  std::thread worker([&] {
    window = WorkerWindow();
    got = NextWithin(WM_TIMER, 3000);
    ticked = true;
    while (!killed) NextWithin(WM_TIMER, 10);
    // A tick already taken before the kill may still be dispatched; none may come after.
    g_workerTicks = 0;
    NextWithin(WM_TIMER, 200);
    afterKill = g_workerTicks.load();
    while (!done) std::this_thread::yield();
    DestroyWindow(window);
  });
  while (!window) std::this_thread::yield();
  EXPECT_EQ(SetTimer(window, 7, 20, nullptr), 7u);
  // The main thread's own loop never sees it: the timer belongs to the window's thread.
  EXPECT_EQ(NextWithin(WM_TIMER, 100).message, 0u);
  while (!ticked) std::this_thread::yield();
  EXPECT_TRUE(KillTimer(window, 7));
  EXPECT_FALSE(KillTimer(window, 7));
  killed = true;
  while (afterKill < 0) std::this_thread::yield();
  done = true;
  worker.join();
  EXPECT_EQ(got.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(got.hwnd, window.load());
  EXPECT_EQ(got.wParam, 7u);
  EXPECT_EQ(afterKill, 0);
}

// A window and its child both waiting to be drawn: the window is painted first, whichever
// was invalidated first, so that the child draws over its painted parent.
TEST_F(Messages, AParentIsPaintedBeforeItsChildren) {
  ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  HWND child = CreateWindowExA(0, "UzenetTeszt", "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, hwnd_, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  InvalidateRect(child, nullptr, TRUE);
  InvalidateRect(hwnd_, nullptr, TRUE);
  std::vector<HWND> order;
  while (PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
    order.push_back(m.hwnd);
    DispatchMessageA(&m);
  }
  EXPECT_EQ(order, (std::vector<HWND>{hwnd_, child}));
  DestroyWindow(child);
}

// A tree many windows wide and deep, every window waiting: each window is painted after
// its waiting ancestors, and among the windows that may be painted the first to wait
// comes first; a hidden branch waits until it is shown, and a filter's window is
// painted before what waits below it. Each look at the waiting windows is a walk over
// them, so even this tree is painted in moments (a look that asked every pair of
// windows took hours here).
TEST_F(Messages, ADeepAndWideTreeIsPaintedParentsFirstInTheOrderItsWindowsCameToWait) {
  ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  const auto child = [](HWND parent, DWORD visible) {
    return CreateWindowExA(0, "UzenetTeszt", "", WS_CHILD | visible, 0, 0, 10, 10, parent, nullptr, nullptr,
                           nullptr);
  };
  constexpr int kWide = 400, kDeep = 800, kHiddenDeep = 50;
  std::vector<HWND> wide, deep, hidden;
  for (int i = 0; i < kWide; ++i) wide.push_back(child(hwnd_, WS_VISIBLE));
  for (int i = 0; i < kDeep; ++i) deep.push_back(child(i ? deep.back() : wide[0], WS_VISIBLE));
  hidden.push_back(child(hwnd_, 0));
  for (int i = 1; i < kHiddenDeep; ++i) hidden.push_back(child(hidden.back(), WS_VISIBLE));
  for (const auto* branch : {&wide, &deep, &hidden})
    for (HWND h : *branch) ASSERT_NE(h, nullptr);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);

  // The deepest windows come to wait first, the top window last.
  for (auto it = hidden.rbegin(); it != hidden.rend(); ++it) InvalidateRect(*it, nullptr, TRUE);
  for (auto it = deep.rbegin(); it != deep.rend(); ++it) InvalidateRect(*it, nullptr, TRUE);
  for (auto it = wide.rbegin(); it != wide.rend(); ++it) InvalidateRect(*it, nullptr, TRUE);
  InvalidateRect(hwnd_, nullptr, TRUE);

  // Under a window in the middle of the chain, that window comes first, whatever waits
  // above it outside the filter.
  ASSERT_TRUE(PeekMessageA(&m, deep[kDeep / 2], WM_PAINT, WM_PAINT, PM_NOREMOVE));
  EXPECT_EQ(m.hwnd, deep[kDeep / 2]);

  const auto paintAll = [&m] {
    std::vector<HWND> order;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
      order.push_back(m.hwnd);
      DispatchMessageA(&m);
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "painting " << order.size() << " windows took longer than 30 s";
        break;
      }
    }
    return order;
  };
  std::vector<HWND> expected{hwnd_};
  expected.insert(expected.end(), wide.rbegin(), wide.rend());
  expected.insert(expected.end(), deep.begin(), deep.end());
  EXPECT_EQ(paintAll(), expected);

  ShowWindow(hidden[0], SW_SHOWNOACTIVATE);
  EXPECT_EQ(paintAll(), hidden);
  for (HWND h : wide) DestroyWindow(h);
  DestroyWindow(hidden[0]);
}

// Synchronisation: events (manual, auto-reset, pulsed, named), mutexes, waits on one
// or several objects, critical sections and the interlocked operations.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "win32_system.h"

namespace {

struct Waiters {
  HANDLE event = nullptr;
  std::atomic<int> entered{0};
  std::atomic<int> released{0};
};

DWORD WaitOnEvent(LPVOID arg) {
  auto* w = static_cast<Waiters*>(arg);
  ++w->entered;
  if (WaitForSingleObject(w->event, INFINITE) == WAIT_OBJECT_0) ++w->released;
  return 0;
}

// Starts n threads blocked on the event; returns their handles once all are waiting.
std::vector<HANDLE> StartWaiters(Waiters& w, int n) {
  std::vector<HANDLE> threads;
  for (int i = 0; i < n; ++i) threads.push_back(CreateThread(nullptr, 0, WaitOnEvent, &w, 0, nullptr));
  while (w.entered < n) Sleep(1);
  Sleep(100);  // from "entered" to blocked in the wait
  return threads;
}

void SettleAndClose(const std::vector<HANDLE>& threads) {
  for (HANDLE t : threads) {
    EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
    CloseHandle(t);
  }
}

void WaitUntil(const std::atomic<int>& value, int wanted) {
  for (int i = 0; i < 500 && value < wanted; ++i) Sleep(10);
}

// Signals an auto-reset event once per remaining waiter; a second SetEvent before a
// waiter has taken the first would be lost, as on Windows.
void ReleaseOneByOne(Waiters& w, int total) {
  for (int n = w.released + 1; n <= total; ++n) {
    SetEvent(w.event);
    WaitUntil(w.released, n);
  }
}

}  // namespace

TEST(Events, ManualResetStaysSignalledUntilReset) {
  HANDLE e = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ResetEvent(e));
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
  const ULONGLONG start = GetTickCount64();
  EXPECT_EQ(WaitForSingleObject(e, 60), WAIT_TIMEOUT);
  EXPECT_GE(GetTickCount64() - start, 59u);
  EXPECT_TRUE(SetEvent(e));
  EXPECT_EQ(WaitForSingleObject(e, INFINITE), WAIT_OBJECT_0);
  CloseHandle(e);
}

TEST(Events, AutoResetReleasesOneWaiterPerSignal) {
  Waiters w;
  w.event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  std::vector<HANDLE> threads = StartWaiters(w, 3);
  SetEvent(w.event);
  WaitUntil(w.released, 1);
  Sleep(50);
  EXPECT_EQ(w.released, 1);
  ReleaseOneByOne(w, 3);
  SettleAndClose(threads);
  EXPECT_EQ(w.released, 3);
  EXPECT_EQ(WaitForSingleObject(w.event, 0), WAIT_TIMEOUT);  // each signal was taken
  CloseHandle(w.event);
}

TEST(Events, PulseReleasesTheThreadsWaitingThenAndLeavesTheEventUnsignalled) {
  for (BOOL manual : {TRUE, FALSE}) {
    Waiters w;
    w.event = CreateEventA(nullptr, manual, FALSE, nullptr);
    EXPECT_TRUE(PulseEvent(w.event));  // nobody waits: nothing happens
    EXPECT_EQ(WaitForSingleObject(w.event, 0), WAIT_TIMEOUT);

    std::vector<HANDLE> threads = StartWaiters(w, 3);
    EXPECT_TRUE(PulseEvent(w.event));
    const int expected = manual ? 3 : 1;
    WaitUntil(w.released, expected);
    Sleep(50);
    EXPECT_EQ(w.released, expected) << (manual ? "manual" : "auto");
    EXPECT_EQ(WaitForSingleObject(w.event, 0), WAIT_TIMEOUT);
    ReleaseOneByOne(w, 3);
    SettleAndClose(threads);
    CloseHandle(w.event);
  }
}

TEST(Events, NamesOpenTheSameObjectWithinTheProcess) {
  HANDLE a = CreateEventA(nullptr, TRUE, FALSE, "TarvoTestEvent");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  HANDLE b = CreateEventA(nullptr, FALSE, TRUE, "TarvoTestEvent");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_NE(a, b);
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_TIMEOUT);  // the existing object's state holds
  SetEvent(b);
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);  // still the manual-reset one

  HANDLE other = CreateEventA(nullptr, TRUE, FALSE, "tarvotestevent");  // names keep their case
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(WaitForSingleObject(other, 0), WAIT_TIMEOUT);

  EXPECT_EQ(CreateMutexA(nullptr, FALSE, "TarvoTestEvent"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  CloseHandle(a);
  CloseHandle(b);
  CloseHandle(other);
  HANDLE again = CreateEventA(nullptr, TRUE, FALSE, "TarvoTestEvent");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));  // the name died with its handles
  CloseHandle(again);
}

TEST(Waits, SeveralObjects) {
  HANDLE e[3];
  for (HANDLE& h : e) h = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_TIMEOUT);
  SetEvent(e[2]);
  SetEvent(e[1]);
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0 + 1);  // the lowest index
  EXPECT_EQ(WaitForMultipleObjects(3, e, TRUE, 20), WAIT_TIMEOUT);
  SetEvent(e[0]);
  EXPECT_EQ(WaitForMultipleObjects(3, e, TRUE, 0), WAIT_OBJECT_0);

  // A wait for all takes nothing until everything is there at once.
  HANDLE autoReset = CreateEventA(nullptr, FALSE, TRUE, nullptr);
  HANDLE unset = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  const HANDLE pair[] = {autoReset, unset};
  EXPECT_EQ(WaitForMultipleObjects(2, pair, TRUE, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_OBJECT_0);
  for (HANDLE h : e) CloseHandle(h);
  CloseHandle(autoReset);
  CloseHandle(unset);
}

TEST(Waits, BadArgumentsFail) {
  HANDLE e = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  int notAHandle = 0;
  const HANDLE mixed[] = {e, &notAHandle};
  SetLastError(0);
  EXPECT_EQ(WaitForMultipleObjects(2, mixed, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  EXPECT_EQ(WaitForMultipleObjects(0, mixed, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  std::vector<HANDLE> many(MAXIMUM_WAIT_OBJECTS + 1, e);
  EXPECT_EQ(WaitForMultipleObjects(static_cast<DWORD>(many.size()), many.data(), FALSE, 0), WAIT_FAILED);
  EXPECT_FALSE(SetEvent(&notAHandle));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  CloseHandle(e);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_FAILED);  // closed
}

namespace {
struct MutexProbe {
  HANDLE mutex;
  std::atomic<int> got{0};
};
DWORD TakeMutex(LPVOID arg) {
  auto* p = static_cast<MutexProbe*>(arg);
  if (ReleaseMutex(p->mutex)) return 1;  // not the owner: must fail
  if (WaitForSingleObject(p->mutex, INFINITE) != WAIT_OBJECT_0) return 2;
  ++p->got;
  ReleaseMutex(p->mutex);
  return 0;
}
}  // namespace

TEST(Mutexes, OwnerMayReenterAndOthersWaitForTheLastRelease) {
  MutexProbe probe;
  probe.mutex = CreateMutexA(nullptr, TRUE, nullptr);
  ASSERT_NE(probe.mutex, nullptr);
  EXPECT_EQ(WaitForSingleObject(probe.mutex, 0), WAIT_OBJECT_0);  // recursive
  HANDLE thread = CreateThread(nullptr, 0, TakeMutex, &probe, 0, nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, 100), WAIT_TIMEOUT);
  EXPECT_TRUE(ReleaseMutex(probe.mutex));
  EXPECT_EQ(WaitForSingleObject(thread, 100), WAIT_TIMEOUT);  // still held once
  EXPECT_TRUE(ReleaseMutex(probe.mutex));
  ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeThread(thread, &code);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(probe.got, 1);
  EXPECT_FALSE(ReleaseMutex(probe.mutex));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
  CloseHandle(thread);
  CloseHandle(probe.mutex);
}

namespace {
CRITICAL_SECTION g_section;  // system code keeps its sections as globals
long g_counter = 0;

DWORD CountUnderSection(LPVOID) {
  for (int i = 0; i < 20000; ++i) {
    EnterCriticalSection(&g_section);
    EnterCriticalSection(&g_section);  // recursive entry
    ++g_counter;
    LeaveCriticalSection(&g_section);
    LeaveCriticalSection(&g_section);
  }
  return 0;
}

DWORD TryFromAnotherThread(LPVOID) {
  if (!TryEnterCriticalSection(&g_section)) return 0;
  LeaveCriticalSection(&g_section);
  return 1;
}
}  // namespace

TEST(CriticalSections, ExcludeOtherThreadsAndNestForTheOwner) {
  InitializeCriticalSection(&g_section);
  g_counter = 0;
  HANDLE threads[4];
  for (HANDLE& t : threads) t = CreateThread(nullptr, 0, CountUnderSection, nullptr, 0, nullptr);
  ASSERT_EQ(WaitForMultipleObjects(4, threads, TRUE, 30000), WAIT_OBJECT_0);
  EXPECT_EQ(g_counter, 80000);
  for (HANDLE t : threads) CloseHandle(t);

  ASSERT_TRUE(TryEnterCriticalSection(&g_section));
  EnterCriticalSection(&g_section);
  LeaveCriticalSection(&g_section);  // held once more
  HANDLE t = CreateThread(nullptr, 0, TryFromAnotherThread, nullptr, 0, nullptr);
  WaitForSingleObject(t, 5000);
  DWORD code = 99;
  GetExitCodeThread(t, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(t);
  LeaveCriticalSection(&g_section);
  t = CreateThread(nullptr, 0, TryFromAnotherThread, nullptr, 0, nullptr);
  WaitForSingleObject(t, 5000);
  GetExitCodeThread(t, &code);
  EXPECT_EQ(code, 1u);
  CloseHandle(t);
  DeleteCriticalSection(&g_section);
}

TEST(Interlocked, OperationsReturnTheWindowsValues) {
  volatile LONG v = 5;
  EXPECT_EQ(InterlockedIncrement(&v), 6);
  EXPECT_EQ(InterlockedDecrement(&v), 5);
  EXPECT_EQ(InterlockedExchange(&v, 10), 5);
  EXPECT_EQ(v, 10);
  EXPECT_EQ(InterlockedCompareExchange(&v, 20, 9), 10);  // no match: unchanged
  EXPECT_EQ(v, 10);
  EXPECT_EQ(InterlockedCompareExchange(&v, 20, 10), 10);
  EXPECT_EQ(v, 20);
  EXPECT_EQ(InterlockedExchangeAdd(&v, -25), 20);
  EXPECT_EQ(v, -5);
  v = 0x7FFFFFFF;
  EXPECT_EQ(InterlockedIncrement(&v), static_cast<LONG>(0x80000000u));  // wraps as 32 bits
}

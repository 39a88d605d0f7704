// Threads: suspended start and suspend counts, exit codes, ExitThread, handles that
// outlive their threads, recorded priorities, thread and process ids.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>

#include "win32_system.h"

namespace {

struct Probe {
  std::atomic<int> runs{0};
  std::atomic<DWORD> id{0};
  std::atomic<bool> destructorRan{false};
  std::atomic<bool> pastExit{false};
  HANDLE gate = nullptr;
};

DWORD CountAndReturn(LPVOID arg) {
  auto* probe = static_cast<Probe*>(arg);
  probe->id = GetCurrentThreadId();
  ++probe->runs;
  return 42;
}

struct MarksDestruction {
  Probe* probe;
  ~MarksDestruction() { probe->destructorRan = true; }
};

DWORD ExitsEarly(LPVOID arg) {
  auto* probe = static_cast<Probe*>(arg);
  MarksDestruction mark{probe};
  ExitThread(7);
  probe->pastExit = true;  // never reached
  return 0;
}

DWORD WaitsAtTheGate(LPVOID arg) {
  auto* probe = static_cast<Probe*>(arg);
  WaitForSingleObject(probe->gate, INFINITE);
  ++probe->runs;
  return 5;
}

}  // namespace

TEST(Threads, SuspendedThreadStartsAtTheLastResume) {
  Probe probe;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, CountAndReturn, &probe, CREATE_SUSPENDED, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());

  EXPECT_EQ(SuspendThread(thread), 1u);  // not started yet: the count still grows
  EXPECT_EQ(WaitForSingleObject(thread, 50), WAIT_TIMEOUT);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(ResumeThread(thread), 2u);
  EXPECT_EQ(WaitForSingleObject(thread, 50), WAIT_TIMEOUT);
  EXPECT_EQ(probe.runs, 0);

  EXPECT_EQ(ResumeThread(thread), 1u);
  ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(probe.runs, 1);
  EXPECT_EQ(probe.id, id);
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(ResumeThread(thread), 0u);
  EXPECT_TRUE(CloseHandle(thread));
}

TEST(Threads, ExitThreadEndsTheThreadWithItsCodeAndUnwinds) {
  Probe probe;
  HANDLE thread = CreateThread(nullptr, 0, ExitsEarly, &probe, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_TRUE(probe.destructorRan);
  EXPECT_FALSE(probe.pastExit);
  CloseHandle(thread);
}

TEST(Threads, ClosingTheHandleLeavesTheThreadRunning) {
  Probe probe;
  probe.gate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, WaitsAtTheGate, &probe, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(CloseHandle(thread));
  DWORD code = 0;
  EXPECT_FALSE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  SetEvent(probe.gate);
  for (int i = 0; i < 500 && probe.runs == 0; ++i) Sleep(10);
  EXPECT_EQ(probe.runs, 1);
  CloseHandle(probe.gate);
}

TEST(Threads, RunningThreadCannotBeSuspended) {
  Probe probe;
  probe.gate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, WaitsAtTheGate, &probe, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  // Once it has started it may be anywhere in its routine.
  for (int i = 0; i < 500 && SuspendThread(thread) != static_cast<DWORD>(-1); ++i) {
    ResumeThread(thread);
    Sleep(10);
  }
  EXPECT_EQ(SuspendThread(thread), static_cast<DWORD>(-1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  SetEvent(probe.gate);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  CloseHandle(thread);
  CloseHandle(probe.gate);
}

TEST(Threads, PrioritiesAreRecorded) {
  Probe probe;
  HANDLE thread = CreateThread(nullptr, 0, CountAndReturn, &probe, CREATE_SUSPENDED, nullptr);
  EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
  for (int p : {THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_LOWEST, THREAD_PRIORITY_IDLE,
                THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST, THREAD_PRIORITY_TIME_CRITICAL}) {
    EXPECT_TRUE(SetThreadPriority(thread, p)) << p;
    EXPECT_EQ(GetThreadPriority(thread), p);
  }
  SetLastError(0);
  EXPECT_FALSE(SetThreadPriority(thread, 3));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_TIME_CRITICAL);

  EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL));
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_BELOW_NORMAL);

  int notAHandle = 0;
  EXPECT_EQ(GetThreadPriority(&notAHandle), THREAD_PRIORITY_ERROR_RETURN);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  ResumeThread(thread);
  WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
}

TEST(Threads, IdsNameThreadsAndTheProcess) {
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
  const DWORD mine = GetCurrentThreadId();
  EXPECT_EQ(GetCurrentThreadId(), mine);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(GetCurrentThread(), &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(GetCurrentThread(), 0), WAIT_TIMEOUT);

  Probe first, second;
  HANDLE a = CreateThread(nullptr, 0, CountAndReturn, &first, 0, nullptr);
  HANDLE b = CreateThread(nullptr, 0, CountAndReturn, &second, 0, nullptr);
  const HANDLE both[] = {a, b};
  ASSERT_EQ(WaitForMultipleObjects(2, both, TRUE, 5000), WAIT_OBJECT_0);
  EXPECT_NE(first.id, second.id);
  EXPECT_NE(first.id, mine);
  CloseHandle(a);
  CloseHandle(b);

  SetLastError(0);
  EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Threads, SleepWaitsAndSleepZeroReturnsAtOnce) {
  const ULONGLONG start = GetTickCount64();
  Sleep(0);
  EXPECT_LT(GetTickCount64() - start, 1000u);
  Sleep(30);
  EXPECT_GE(GetTickCount64() - start, 29u);
}

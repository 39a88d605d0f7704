// Threads on pthreads: suspended start, suspend counts, recorded priorities, exit
// codes, ExitThread, thread and process ids, Sleep.
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "handles.h"
#include "waitable.h"
#include "win32_system.h"

namespace platform {
namespace {

DWORD NewThreadId() {
  static std::atomic<DWORD> next{0x104};  // Windows thread ids are multiples of four
  return next.fetch_add(4);
}

class Thread : public Waitable {
 public:
  explicit Thread(DWORD threadId) : id(threadId) {}

  bool SignaledLocked(DWORD, uint64_t) const override { return finished; }

  const DWORD id;
  LPTHREAD_START_ROUTINE start = nullptr;
  LPVOID parameter = nullptr;
  std::atomic<int> priority{THREAD_PRIORITY_NORMAL};
  // Under Waits().lock:
  DWORD suspendCount = 0;
  bool started = false;
  bool finished = false;
  DWORD exitCode = STILL_ACTIVE;
};

thread_local std::shared_ptr<Thread> t_self;
thread_local DWORD t_exitCode = 0;  // what ExitThread asked for, read while unwinding

Thread& Self() {
  if (!t_self) {
    t_self = std::make_shared<Thread>(NewThreadId());
    t_self->started = true;
  }
  return *t_self;
}

std::shared_ptr<Thread> LookupThread(HANDLE handle) {
  if (handle == kCurrentThreadPseudoHandle) {
    Self();
    return t_self;
  }
  auto thread = HandleLookupAs<Thread>(handle);
  if (!thread) SetLastError(ERROR_INVALID_HANDLE);
  return thread;
}

// Publishes the end of a thread whether its routine returned or ExitThread unwound it.
struct EndOfThread {
  Thread& thread;
  ~EndOfThread() {
    WaitHub& hub = Waits();
    std::lock_guard<std::mutex> guard(hub.lock);
    thread.exitCode = t_exitCode;
    thread.finished = true;
    hub.changed.notify_all();
  }
};

void* ThreadMain(void* boot) {
  auto* handoff = static_cast<std::shared_ptr<Thread>*>(boot);
  t_self = std::move(*handoff);
  delete handoff;
  Thread& self = *t_self;
  {
    WaitHub& hub = Waits();
    std::unique_lock<std::mutex> guard(hub.lock);
    hub.changed.wait(guard, [&] { return self.suspendCount == 0; });
    self.started = true;
  }
  EndOfThread end{self};
  t_exitCode = self.start(self.parameter);
  return nullptr;
}

bool ValidPriority(int priority) {
  switch (priority) {
    case THREAD_PRIORITY_IDLE:
    case THREAD_PRIORITY_LOWEST:
    case THREAD_PRIORITY_BELOW_NORMAL:
    case THREAD_PRIORITY_NORMAL:
    case THREAD_PRIORITY_ABOVE_NORMAL:
    case THREAD_PRIORITY_HIGHEST:
    case THREAD_PRIORITY_TIME_CRITICAL:
      return true;
    default:
      return false;
  }
}

}  // namespace

WaitHub& Waits() {
  static WaitHub* hub = new WaitHub;  // threads may still wait during static destruction
  return *hub;
}

std::shared_ptr<Waitable> CurrentThreadObject() {
  Self();
  return t_self;
}

std::shared_ptr<Waitable> LookupWaitable(HANDLE handle) {
  if (handle == kCurrentThreadPseudoHandle) return CurrentThreadObject();
  return HandleLookupAs<Waitable>(handle);
}

}  // namespace platform

using platform::Thread;
using platform::Waits;

TARVO_EXPORT HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE lpStartAddress,
                                 LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId) {
  if (!lpStartAddress) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto thread = std::make_shared<Thread>(platform::NewThreadId());
  thread->start = lpStartAddress;
  thread->parameter = lpParameter;
  thread->suspendCount = (dwCreationFlags & CREATE_SUSPENDED) ? 1 : 0;

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  auto* handoff = new std::shared_ptr<Thread>(thread);
  pthread_t id;
  const int rc = pthread_create(&id, &attr, platform::ThreadMain, handoff);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete handoff;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (lpThreadId) *lpThreadId = thread->id;
  return platform::HandleInsert(thread);
}

TARVO_EXPORT DWORD ResumeThread(HANDLE hThread) {
  auto thread = platform::LookupThread(hThread);
  if (!thread) return static_cast<DWORD>(-1);
  platform::WaitHub& hub = Waits();
  std::lock_guard<std::mutex> guard(hub.lock);
  const DWORD previous = thread->suspendCount;
  if (previous > 0 && --thread->suspendCount == 0) hub.changed.notify_all();
  return previous;
}

TARVO_EXPORT DWORD SuspendThread(HANDLE hThread) {
  auto thread = platform::LookupThread(hThread);
  if (!thread) return static_cast<DWORD>(-1);
  platform::WaitHub& hub = Waits();
  std::lock_guard<std::mutex> guard(hub.lock);
  if (thread->started) {
    SetLastError(ERROR_NOT_SUPPORTED);  // a running thread cannot be stopped from outside
    return static_cast<DWORD>(-1);
  }
  return thread->suspendCount++;
}

TARVO_EXPORT BOOL SetThreadPriority(HANDLE hThread, int nPriority) {
  if (!platform::ValidPriority(nPriority)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto thread = platform::LookupThread(hThread);
  if (!thread) return FALSE;
  thread->priority = nPriority;
  return TRUE;
}

TARVO_EXPORT int GetThreadPriority(HANDLE hThread) {
  auto thread = platform::LookupThread(hThread);
  return thread ? thread->priority.load() : THREAD_PRIORITY_ERROR_RETURN;
}

TARVO_EXPORT void ExitThread(DWORD dwExitCode) {
  platform::t_exitCode = dwExitCode;
  // Unwinds the thread's stack, running destructors; the end is published on the way.
  pthread_exit(nullptr);
}

TARVO_EXPORT BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
  if (!lpExitCode) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto thread = platform::LookupThread(hThread);
  if (!thread) return FALSE;
  std::lock_guard<std::mutex> guard(Waits().lock);
  *lpExitCode = thread->finished ? thread->exitCode : STILL_ACTIVE;
  return TRUE;
}

TARVO_EXPORT DWORD GetCurrentThreadId(void) { return platform::Self().id; }

TARVO_EXPORT HANDLE GetCurrentThread(void) { return platform::kCurrentThreadPseudoHandle; }

TARVO_EXPORT DWORD GetCurrentProcessId(void) { return static_cast<DWORD>(getpid()); }

TARVO_EXPORT void Sleep(DWORD dwMilliseconds) {
  if (dwMilliseconds == 0) {
    sched_yield();
    return;
  }
  if (dwMilliseconds == INFINITE) {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

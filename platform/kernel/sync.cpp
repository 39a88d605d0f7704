// Synchronisation: waits on threads, events and mutexes, named objects of the process,
// critical sections and the interlocked operations.
#include <pthread.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "waitable.h"
#include "win32_system.h"

namespace platform {
namespace {

class Event : public Waitable {
 public:
  Event(bool manualReset, bool initialState) : manual(manualReset), signaled(initialState) {}

  bool SignaledLocked(DWORD, uint64_t since) const override {
    return signaled || (pulses != since && (manual || pulseTokens > 0));
  }
  void AcquireLocked(DWORD, uint64_t) override {
    if (manual) return;
    if (signaled) {
      signaled = false;
    } else {
      --pulseTokens;
    }
  }
  uint64_t PulseCountLocked() const override { return pulses; }
  void AddWaiterLocked(int delta) override { waiters += delta; }

  const bool manual;
  bool signaled;
  // A pulse releases the threads waiting at that moment (one of them when the event
  // resets itself) and leaves the event unsignalled for everybody after.
  uint64_t pulses = 0;
  int pulseTokens = 0;
  int waiters = 0;
};

class Mutex : public Waitable {
 public:
  bool SignaledLocked(DWORD threadId, uint64_t) const override {
    return owner == 0 || owner == threadId;
  }
  void AcquireLocked(DWORD threadId, uint64_t) override {
    owner = threadId;
    ++recursion;
  }

  DWORD owner = 0;
  unsigned recursion = 0;
};

// Named events and mutexes; a name lives as long as one of its handles.
std::map<std::string, std::weak_ptr<Waitable>>& NamesLocked() {
  static auto* names = new std::map<std::string, std::weak_ptr<Waitable>>;
  return *names;
}

// Creates a named or unnamed object, or opens the object already under that name.
// make() runs with the wait lock held.
template <class T, class Make>
HANDLE CreateNamed(LPCSTR name, Make make) {
  std::shared_ptr<Waitable> object;
  DWORD error = ERROR_SUCCESS;
  {
    std::lock_guard<std::mutex> guard(Waits().lock);
    if (name && *name) {
      auto& names = NamesLocked();
      std::shared_ptr<Waitable> existing = names[name].lock();
      if (existing) {
        if (!std::dynamic_pointer_cast<T>(existing)) {
          SetLastError(ERROR_INVALID_HANDLE);  // the name belongs to another kind of object
          return nullptr;
        }
        object = existing;
        error = ERROR_ALREADY_EXISTS;
      } else {
        object = make();
        names[name] = object;
      }
    } else {
      object = make();
    }
  }
  HANDLE handle = HandleInsert(object);
  SetLastError(error);
  return handle;
}

template <class T>
std::shared_ptr<T> LookupKind(HANDLE handle) {
  auto object = HandleLookupAs<T>(handle);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

// The index of the object that satisfies the wait (0 for a wait on all), taken over
// by the caller; -1 when the wait must go on.
int TryAcquireLocked(const std::vector<std::shared_ptr<Waitable>>& objects,
                     const std::vector<uint64_t>& since, DWORD self, bool all) {
  const size_t count = objects.size();
  if (all) {
    for (size_t i = 0; i < count; ++i)
      if (!objects[i]->SignaledLocked(self, since[i])) return -1;
    for (size_t i = 0; i < count; ++i) objects[i]->AcquireLocked(self, since[i]);
    return 0;
  }
  for (size_t i = 0; i < count; ++i) {
    if (objects[i]->SignaledLocked(self, since[i])) {
      objects[i]->AcquireLocked(self, since[i]);
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Shared by both wait calls: WAIT_OBJECT_0 + index, WAIT_TIMEOUT or WAIT_FAILED.
DWORD WaitFor(DWORD count, const HANDLE* handles, bool all, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<Waitable>> objects;
  for (DWORD i = 0; i < count; ++i) {
    auto object = LookupWaitable(handles[i]);
    if (!object) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    objects.push_back(std::move(object));
  }
  const DWORD self = GetCurrentThreadId();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  WaitHub& hub = Waits();
  std::unique_lock<std::mutex> guard(hub.lock);
  std::vector<uint64_t> since(count);
  for (DWORD i = 0; i < count; ++i) {
    since[i] = objects[i]->PulseCountLocked();
    objects[i]->AddWaiterLocked(+1);
  }
  DWORD result = WAIT_TIMEOUT;
  for (;;) {
    const int hit = TryAcquireLocked(objects, since, self, all);
    if (hit >= 0) {
      result = WAIT_OBJECT_0 + static_cast<DWORD>(hit);
      break;
    }
    if (milliseconds == INFINITE) {
      hub.changed.wait(guard);
      continue;
    }
    // A wait that timed out has had one more look at the objects, at the loop's top.
    if (milliseconds == 0 || std::chrono::steady_clock::now() >= deadline) break;
    hub.changed.wait_until(guard, deadline);
  }
  for (DWORD i = 0; i < count; ++i) objects[i]->AddWaiterLocked(-1);
  return result;
}

pthread_mutex_t* LockOf(LPCRITICAL_SECTION section) {
  static_assert(sizeof(pthread_mutex_t) <= sizeof(section->Lock), "critical section storage too small");
  static_assert(alignof(pthread_mutex_t) <= 8, "critical section storage misaligned");
  return reinterpret_cast<pthread_mutex_t*>(section->Lock);
}

}  // namespace
}  // namespace platform

using platform::Event;
using platform::Mutex;

TARVO_EXPORT DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  return platform::WaitFor(1, &hHandle, false, dwMilliseconds);
}

TARVO_EXPORT DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll,
                                          DWORD dwMilliseconds) {
  return platform::WaitFor(nCount, lpHandles, bWaitAll != FALSE, dwMilliseconds);
}

TARVO_EXPORT HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState,
                                 LPCSTR lpName) {
  return platform::CreateNamed<Event>(lpName, [&] {
    return std::make_shared<Event>(bManualReset != FALSE, bInitialState != FALSE);
  });
}

TARVO_EXPORT BOOL SetEvent(HANDLE hEvent) {
  auto event = platform::LookupKind<Event>(hEvent);
  if (!event) return FALSE;
  platform::WaitHub& hub = platform::Waits();
  std::lock_guard<std::mutex> guard(hub.lock);
  event->signaled = true;
  hub.changed.notify_all();
  return TRUE;
}

TARVO_EXPORT BOOL ResetEvent(HANDLE hEvent) {
  auto event = platform::LookupKind<Event>(hEvent);
  if (!event) return FALSE;
  std::lock_guard<std::mutex> guard(platform::Waits().lock);
  event->signaled = false;
  return TRUE;
}

TARVO_EXPORT BOOL PulseEvent(HANDLE hEvent) {
  auto event = platform::LookupKind<Event>(hEvent);
  if (!event) return FALSE;
  platform::WaitHub& hub = platform::Waits();
  std::lock_guard<std::mutex> guard(hub.lock);
  if (event->waiters > 0) {
    ++event->pulses;
    event->pulseTokens = event->manual ? 0 : 1;
    hub.changed.notify_all();
  }
  event->signaled = false;
  return TRUE;
}

TARVO_EXPORT HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCSTR lpName) {
  const DWORD self = GetCurrentThreadId();
  return platform::CreateNamed<Mutex>(lpName, [&] {
    auto mutex = std::make_shared<Mutex>();
    if (bInitialOwner) mutex->AcquireLocked(self, 0);
    return mutex;
  });
}

TARVO_EXPORT BOOL ReleaseMutex(HANDLE hMutex) {
  auto mutex = platform::LookupKind<Mutex>(hMutex);
  if (!mutex) return FALSE;
  const DWORD self = GetCurrentThreadId();
  platform::WaitHub& hub = platform::Waits();
  std::lock_guard<std::mutex> guard(hub.lock);
  if (mutex->owner != self) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  if (--mutex->recursion == 0) {
    mutex->owner = 0;
    hub.changed.notify_all();
  }
  return TRUE;
}

TARVO_EXPORT void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  std::memset(lpCriticalSection, 0, sizeof *lpCriticalSection);
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(platform::LockOf(lpCriticalSection), &attr);
  pthread_mutexattr_destroy(&attr);
}

TARVO_EXPORT void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  pthread_mutex_lock(platform::LockOf(lpCriticalSection));
  __atomic_store_n(&lpCriticalSection->OwningThread, GetCurrentThreadId(), __ATOMIC_RELAXED);
  ++lpCriticalSection->RecursionCount;
}

TARVO_EXPORT BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  if (pthread_mutex_trylock(platform::LockOf(lpCriticalSection)) != 0) return FALSE;
  __atomic_store_n(&lpCriticalSection->OwningThread, GetCurrentThreadId(), __ATOMIC_RELAXED);
  ++lpCriticalSection->RecursionCount;
  return TRUE;
}

TARVO_EXPORT void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  // Leaving a section the thread does not hold would corrupt the count: ignore it.
  if (__atomic_load_n(&lpCriticalSection->OwningThread, __ATOMIC_RELAXED) != GetCurrentThreadId())
    return;
  if (--lpCriticalSection->RecursionCount == 0)
    __atomic_store_n(&lpCriticalSection->OwningThread, DWORD{0}, __ATOMIC_RELAXED);
  pthread_mutex_unlock(platform::LockOf(lpCriticalSection));
}

TARVO_EXPORT void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  pthread_mutex_destroy(platform::LockOf(lpCriticalSection));
  std::memset(lpCriticalSection, 0, sizeof *lpCriticalSection);
}

TARVO_EXPORT LONG InterlockedIncrement(LONG volatile* Addend) {
  return __atomic_add_fetch(Addend, 1, __ATOMIC_SEQ_CST);
}

TARVO_EXPORT LONG InterlockedDecrement(LONG volatile* Addend) {
  return __atomic_sub_fetch(Addend, 1, __ATOMIC_SEQ_CST);
}

TARVO_EXPORT LONG InterlockedExchange(LONG volatile* Target, LONG Value) {
  return __atomic_exchange_n(Target, Value, __ATOMIC_SEQ_CST);
}

TARVO_EXPORT LONG InterlockedCompareExchange(LONG volatile* Destination, LONG Exchange,
                                             LONG Comparand) {
  __atomic_compare_exchange_n(Destination, &Comparand, Exchange, false, __ATOMIC_SEQ_CST,
                              __ATOMIC_SEQ_CST);
  return Comparand;  // the value found, whether or not it was replaced
}

TARVO_EXPORT LONG InterlockedExchangeAdd(LONG volatile* Addend, LONG Value) {
  return __atomic_fetch_add(Addend, Value, __ATOMIC_SEQ_CST);
}

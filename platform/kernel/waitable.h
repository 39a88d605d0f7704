// Kernel objects that WaitForSingleObject and WaitForMultipleObjects wait on: threads,
// events and mutexes. One lock and one condition guard every such object's state, so
// that a wait on several objects sees them all at one instant.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "handles.h"

namespace platform {

struct WaitHub {
  std::mutex lock;
  std::condition_variable changed;  // notified whenever an object may have become signalled
};
WaitHub& Waits();

class Waitable : public KernelObject {
 public:
  // The methods below run with Waits().lock held. `since` is what PulseCountLocked
  // returned when the wait began, so that a pulse releases only threads already waiting.
  virtual bool SignaledLocked(DWORD threadId, uint64_t since) const = 0;
  // Takes what a satisfied wait consumes: an auto-reset event's signal, a mutex.
  virtual void AcquireLocked(DWORD /*threadId*/, uint64_t /*since*/) {}
  virtual uint64_t PulseCountLocked() const { return 0; }
  virtual void AddWaiterLocked(int /*delta*/) {}
};

// The calling thread's own object (GetCurrentThread), created on first use for threads
// that did not come from CreateThread.
std::shared_ptr<Waitable> CurrentThreadObject();
// A waitable handle, the pseudo handle of the calling thread included; null if none.
std::shared_ptr<Waitable> LookupWaitable(HANDLE handle);

}  // namespace platform

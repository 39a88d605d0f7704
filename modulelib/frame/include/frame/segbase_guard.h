// A Segbase sequence (a unit opened or chosen, then read or written in several calls)
// held whole against the other threads of the process. The lock is the electrical
// shell's, found in the loaded shell by name, so that the shell and every module with
// its own copy of this library hold one lock; without the shell nothing is shared and
// nothing is locked. Held only across Segbase calls: never while the thread waits for
// another thread's window (a message sent to it, a dialog owned by it).
#pragma once

#include "segbase_sequence_lock.h"

namespace modulekit {

class SegbaseGuard {
 public:
  SegbaseGuard();
  ~SegbaseGuard();
  SegbaseGuard(const SegbaseGuard&) = delete;
  SegbaseGuard& operator=(const SegbaseGuard&) = delete;

 private:
  decltype(&SegbaseSequenceLeave) leave_ = nullptr;  // the release of the lock that was taken
};

}  // namespace modulekit

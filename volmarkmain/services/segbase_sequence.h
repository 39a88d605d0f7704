// Segbase's state is process-wide and each of its calls is locked on its own, but a
// reader that opens a unit and then reads it in several calls relies on nobody switching
// the unit in between. The project tree's loader reads on its own thread while the
// window thread keeps running, and the modules' workers read on theirs: all of them hold
// this one lock across each such sequence (the modules through the shell's exports).
#pragma once

#include <cstdint>

namespace volmark {

// Recursive. A thread that waits for it answers meanwhile the messages that other
// threads send it: the tree's loader changes the tree through messages while it holds
// the lock, and a window thread waiting deaf would never let it finish.
void SegbaseSequenceTake();
// Nothing on a thread that does not hold the lock.
void SegbaseSequenceFree();

class SegbaseSequence {
 public:
  SegbaseSequence() { SegbaseSequenceTake(); }
  ~SegbaseSequence() { SegbaseSequenceFree(); }
  SegbaseSequence(const SegbaseSequence&) = delete;
  SegbaseSequence& operator=(const SegbaseSequence&) = delete;
};

// Opens the file read-only on the unit and reads its 64-byte identification text (name
// of element 1 on level 0) as one sequence. The open's result when it failed (negative),
// else the name read's; `opened` tells whether the unit was left open.
int32_t SegbaseUnitOpenAndName(int32_t unit, const char* path, char* name, int32_t size, bool* opened);

}  // namespace volmark

// Segbase's state is process-wide and each of its calls is locked on its own, but a
// reader that opens a unit and then reads it in several calls relies on nobody switching
// the unit in between. The project tree's loader reads on its own thread while the
// window thread keeps running: both hold this lock across each such sequence.
#pragma once

#include <cstdint>
#include <mutex>

namespace volmark {

std::recursive_mutex& SegbaseSequenceLock();

class SegbaseSequence {
 public:
  SegbaseSequence() { SegbaseSequenceLock().lock(); }
  ~SegbaseSequence() { SegbaseSequenceLock().unlock(); }
  SegbaseSequence(const SegbaseSequence&) = delete;
  SegbaseSequence& operator=(const SegbaseSequence&) = delete;
};

// Opens the file read-only on the unit and reads its 64-byte identification text (name
// of element 1 on level 0) as one sequence. The open's result when it failed (negative),
// else the name read's; `opened` tells whether the unit was left open.
int32_t SegbaseUnitOpenAndName(int32_t unit, const char* path, char* name, int32_t size, bool* opened);

}  // namespace volmark

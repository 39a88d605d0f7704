// A copy of the drawing's records for a walk on another thread: the search under the
// cursor reads the copy and leaves the buffer, its cursor and the work area to the
// window thread. Database layer.
#include <algorithm>

#include "db_internal.h"

namespace drawdb {

bool DrawingRecordsCopy(std::vector<uint8_t>& out) {
  out.clear();
  RecordBufferDesc* drawing = g_Sel.drawing;
  if (!drawing || g_Sel.current != drawing || !g_Sel.position) return false;
  // A header changed through the cursor is in the buffer before it is copied.
  HeaderWriteBack();
  const int32_t end = g_Sel.position->end;
  if (end <= 0) return true;
  out.resize(static_cast<size_t>(end));
  const int32_t inMemory = std::clamp(drawing->memoryLimit, 0, end);
  if (inMemory > 0 && !ReadAt(0, out.data(), inMemory)) {
    out.clear();
    return false;
  }
  if (end > inMemory && !ReadAt(inMemory, out.data() + inMemory, end - inMemory)) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace drawdb

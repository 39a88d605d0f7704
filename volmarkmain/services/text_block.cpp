// The electrical text block: the short texts that every module shows, loaded once from
// the string table into 256 slots laid end to end. The modules read them at fixed
// offsets, so the slots' order and lengths are part of the interface.
#include <cstring>

#include "records/records.h"
#include "services.h"
#include "services/text_block_slots.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

namespace volmark {

int32_t TextBlockOffset(int32_t id) {
  int32_t offset = 0;
  for (const TextSlot& s : kTextSlots) {
    if (s.id == id) return offset;
    offset += s.length;
  }
  return -1;
}

void ElectricalTextBlockLoad() {
  uint8_t* block = EllRecord().TextBlock;
  if (!block) return;
  std::memset(block, 0, ELL_TEXT_BLOCK_SIZE);
  if (!ShellResources()) return;
  int32_t offset = 0;
  for (const TextSlot& s : kTextSlots) {
    LoadStringA(ShellResources(), static_cast<UINT>(s.id), reinterpret_cast<char*>(block + offset), s.length);
    offset += s.length;
  }
}

}  // namespace volmark

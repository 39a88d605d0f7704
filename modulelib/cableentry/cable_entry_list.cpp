// The module's cable entry buffers.
#include "cableentry/cable_entry_list.h"

#include "frame/frame_utils.h"

using namespace modulekit;

namespace cableentry {

CableEntryState& CableEntries() {
  static CableEntryState state;
  return state;
}

int CableEntryListAlloc() {
  CableEntryState& s = CableEntries();
  if (s.list) return 0;
  s.list = static_cast<CableEntryList*>(TarvoMemLock(&s.block, sizeof(CableEntryList)));
  return s.list ? 0 : 1;
}

void CableEntryListFree() {
  CableEntryState& s = CableEntries();
  TarvoMemFree(&s.block);
  s = CableEntryState{};
}

}  // namespace cableentry

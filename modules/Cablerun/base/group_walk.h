// The walk over the live element groups of the current drawing, which the channel,
// comb and place finders share.
#pragma once

#include <cstdint>

#include "db_elem_group.h"
#include "record_api.h"

// Calls `each(address, graphicType)` for every group start of the current drawing whose
// group header reads; `each` returns true to stop the walk there. The walk goes on from
// the group's address whatever `each` read meanwhile.
template <typename Each>
bool CableGroupsWalk(Each each) {
  DrawingDataAdress(1);
  const int32_t end = get_record_adress(1001);
  rewind_record();
  for (uint8_t t = next_record(REC_GROUP_START, 1); t != REC_TERMINATOR; t = next_record(REC_GROUP_START, 1)) {
    const int32_t address = get_record_adress(1002);
    if (address >= end) break;
    if (t != REC_GROUP_START) continue;
    const int32_t type = GetGrafikType();
    if (DbElemReadAt(address) != 1) continue;
    if (each(address, type)) return true;
    DrawingDataAdress(1);
    set_record_adress(address);
  }
  return false;
}

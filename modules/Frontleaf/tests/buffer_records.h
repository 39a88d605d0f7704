// Test support of the cover page module: the live records of the current record buffer
// (the library's walk), and the groups of the drawing as the GOOSE element callback reads
// them back.
#pragma once

#include <string>
#include <vector>

#include "../../../modulelib/tools/buffer_records.h"
#include "goose/goose_groups.h"
#include "grafik_record.h"
#include "record_api.h"
#include "work_area.h"

// The groups of the drawing in page order, each told to `seen` with what the element
// callback made of it, the group's header still read.
template <class Seen>
void DrawnGroupsWalk(Seen seen) {
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START) continue;
    record_data_read(REC_GROUP_START);
    const int32_t at = get_record_adress(1002);
    const int kind = GooseElementCallback(REC_GROUP_START);
    set_record_adress(at);
    seen(kind);
  }
}

// Both record buffers emptied and the GOOSE work state reset, as every GOOSE test leaves
// them.
inline void GooseBuffersEmpty() {
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  modulelib::GooseGraphics() = modulelib::GooseGraphicsState{};
}

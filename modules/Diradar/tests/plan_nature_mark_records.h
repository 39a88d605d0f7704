// The plan-nature mark records of the drawing current in the store: graphic type, layer
// and the points (x, y in turn) of each, in the page's order.
#pragma once

#include <cstdint>
#include <vector>

#include "record_api.h"
#include "work_area.h"

namespace mark_records {

struct Seen {
  int32_t graphic;
  int32_t layer;
  std::vector<double> points;
};

inline std::vector<Seen> MarkRecords() {
  std::vector<Seen> out;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    const int32_t graphic = GetGrafikType();
    if (graphic < 10101 || graphic > 10114) continue;
    Seen s{graphic, get_record_layer(), {}};
    record_data_read(type);
    LineAttrib a{};
    int32_t count = 0;
    static double points[2 * 256];
    GetLine(&a, &count, points);
    s.points.assign(points, points + 2 * count);
    out.push_back(s);
  }
  return out;
}

}  // namespace mark_records

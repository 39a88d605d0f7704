// Test support: the live records of the current record buffer one by one, as a drawing
// routine left them: a text with its attribute and position, any other record with its
// line attribute and points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grafik_record.h"
#include "record_api.h"
#include "work_area.h"

struct DrawnRecord {
  int type;
  std::vector<double> points;  // the line's points, or the text's position
  std::string text;
  TextAttrib attrib{};
  LineAttrib line{};
};

inline std::vector<DrawnRecord> DrawnRecordsWalk() {
  std::vector<DrawnRecord> out;
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    if (t == REC_EMPTY) continue;
    record_data_read(t);
    DrawnRecord d{t, {}, {}};
    if (t == REC_TEXT) {
      double position[2];
      int32_t count = 0;
      char chars[MAX_TEXT_CHARS + 1] = {};
      GetText(&d.attrib, &count, position, chars);
      d.points = {position[0], position[1]};
      d.text.assign(chars, static_cast<size_t>(count));
    } else {
      int32_t count = 0;
      double points[2 * MAX_WORK_POINTS];
      GetLine(&d.line, &count, points);
      d.points.assign(points, points + 2 * count);
    }
    out.push_back(d);
  }
  return out;
}

// Test support: the texts and polylines of the paste buffer (0) or of the page shown (1),
// in record order, as a table test reads what a command drew.
#pragma once

#include <string>
#include <vector>

#include "grafik_record.h"
#include "record_api.h"
#include "work_area.h"

struct BufferText {
  std::string text;  // code page 1250
  double x, y;
};
struct BufferRecordsRead {
  std::vector<BufferText> texts;
  std::vector<LineAttrib> lines;
  std::vector<std::vector<double>> points;
};

inline BufferRecordsRead BufferRecords(int which) {
  BufferRecordsRead d;
  DrawingDataAdress(which);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    record_data_read(t);
    if (t == REC_TEXT) {
      TextAttrib a{};
      int32_t count = 0;
      double at[2] = {};
      char text[MAX_TEXT_CHARS + 1] = {};
      GetText(&a, &count, at, text);
      d.texts.push_back({std::string(text, static_cast<size_t>(count)), at[0], at[1]});
    } else if (t == REC_POLYLINE) {
      LineAttrib a{};
      int32_t count = 0;
      double points[64] = {};
      GetLine(&a, &count, points);
      d.lines.push_back(a);
      d.points.emplace_back(points, points + 2 * count);
    }
  }
  DrawingDataAdress(1);
  return d;
}

// Test support: the live records of the current record buffer, counted by kind, with
// the texts and their heights, as a drawing routine left them.
#pragma once

#include <string>
#include <vector>

#include "grafik_record.h"
#include "record_api.h"
#include "work_area.h"

struct BufferRecords {
  int texts = 0, polylines = 0, dots = 0, groups = 0;
  std::vector<std::string> words;
  std::vector<double> textYs;
  std::vector<double> textAngles;
};

inline BufferRecords BufferRecordsWalk() {
  BufferRecords r;
  rewind_record();
  while (uint8_t type = next_record(254, 1)) {
    if (type == REC_TEXT) {
      ++r.texts;
      record_data_read(REC_TEXT);
      TextAttrib attrib{};
      int32_t count = 0;
      double at[2] = {0, 0};
      char text[256] = "";
      GetText(&attrib, &count, at, text);
      r.words.emplace_back(text, static_cast<size_t>(count > 0 ? count : 0));
      r.textYs.push_back(at[1]);
      r.textAngles.push_back(attrib.angle);
    } else if (type == REC_POLYLINE) {
      ++r.polylines;
    } else if (type == REC_FILLED_ARC) {
      ++r.dots;
    } else if (type == REC_GROUP_START) {
      ++r.groups;
    }
  }
  return r;
}

// What a built connection table put into the paste buffer, for the tests of both
// modules' tables: its two-point lines and its texts with their places.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "connectiontables/connection_table.h"
#include "record_api.h"
#include "record_render.h"
#include "text_measure.h"
#include "work_area.h"

namespace legend_records {

struct Segment {
  double x1, y1, x2, y2;
};
struct Placed {
  std::string text;
  double x, y;
};
struct Built {
  std::vector<Segment> lines;  // the two-point polylines
  std::vector<Placed> texts;
};

inline Built Records() {
  Built b;
  DrawingDataAdress(0);
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type == REC_POLYLINE) {
      record_data_read(REC_POLYLINE);
      LineAttrib attrib{};
      int32_t count = 0;
      double points[64] = {};
      GetLine(&attrib, &count, points);
      if (count == 2) b.lines.push_back({points[0], points[1], points[2], points[3]});
    } else if (type == REC_TEXT) {
      record_data_read(REC_TEXT);
      TextAttrib attrib{};
      int32_t count = 0;
      double at[2] = {};
      char text[256] = "";
      GetText(&attrib, &count, at, text);
      b.texts.push_back({std::string(text, static_cast<size_t>(std::max(count, 0))), at[0], at[1]});
    }
  }
  DrawingDataAdress(1);
  return b;
}

// A text's width as the table measures it.
inline double Width(const TextAttrib& attrib, const std::string& text) {
  TextAttrib a = attrib;
  a.alignment = 3;
  return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
}

// The legend just built from `s` with the two rows `names` at drawing scale `scale`: the
// names at the margin, the column line after the widest name and the margin, the samples
// from the column plus the margin to the width less it, the header centred.
inline void NamesFirstLayoutExpect(const connectiontables::ConnectionTableSettings& s, const std::string (&names)[2], double scale) {
  const Built b = Records();
  const double p = 2 / scale, hs = s.headerHeight / scale, rs = s.rowHeight / scale;
  const double nw = std::max(Width(s.rowText, names[0]), Width(s.rowText, names[1]));
  const double w = std::max(Width(s.headerText, s.header), nw + s.lineColumnWidth / scale);
  const double h = 2 * rs + hs;
  bool column = false, sampleRow0 = false, sampleRow1 = false;
  for (const Segment& l : b.lines) {
    if (std::fabs(l.x1 - (nw + p)) < 1e-9 && std::fabs(l.x2 - (nw + p)) < 1e-9 && l.y1 == 0 &&
        std::fabs(l.y2 - (h - hs)) < 1e-9)
      column = true;
    const bool sample = std::fabs(l.x1 - (nw + 2 * p)) < 1e-9 && std::fabs(l.x2 - (w - p)) < 1e-9;
    if (sample && std::fabs(l.y1 - (h - hs - rs / 2)) < 1e-9) sampleRow0 = true;
    if (sample && std::fabs(l.y1 - (h - hs - rs / 2 - rs)) < 1e-9) sampleRow1 = true;
  }
  EXPECT_TRUE(column) << "the column line at the widest name plus the margin";
  EXPECT_TRUE(sampleRow0);
  EXPECT_TRUE(sampleRow1);
  ASSERT_EQ(b.texts.size(), 3u);
  EXPECT_DOUBLE_EQ(b.texts[0].x, w / 2) << "the header centred";
  EXPECT_DOUBLE_EQ(b.texts[0].y, h - hs / 2);
  for (size_t i = 1; i < 3; ++i) EXPECT_DOUBLE_EQ(b.texts[i].x, p) << b.texts[i].text;
  EXPECT_DOUBLE_EQ(b.texts[1].y, h - hs - rs / 2);
}

}  // namespace legend_records

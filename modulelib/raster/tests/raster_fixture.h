// Test support for the raster routines: an empty logical page, a zeroed settings record
// the routines read their pens and switches from, and the lines they draw, recorded
// from the element work area with their pen colour; the graphic base beside it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "frame/module_globals.h"
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "record_api.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "work_area.h"

// A live text record of the current record buffer: its graphic type, layer, point and text.
struct DrawnText {
  int32_t graphicType, layer;
  double x, y;
  std::string text;
};
inline std::vector<DrawnText> DrawnTexts() {
  std::vector<DrawnText> out;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_TEXT) continue;
    const int32_t type = GetGrafikType(), layer = get_record_layer();
    record_data_read(REC_TEXT);
    TextAttrib attrib{};
    int32_t count = 0;
    double position[2] = {};
    char text[260] = "";
    GetText(&attrib, &count, position, text);
    out.push_back({type, layer, position[0], position[1], std::string(text, static_cast<size_t>(count))});
  }
  return out;
}

struct RecordedLine {
  double x1, y1, x2, y2;
  int32_t colour;
};

inline std::vector<RecordedLine>& RecordedLines() {
  static std::vector<RecordedLine> lines;
  return lines;
}

class RasterPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    logical::LogicalPage().changed = logical::kLogicalPageStored;
    std::memset(settings_, 0, sizeof settings_);
    modulekit::ModuleGlobalsRecord().settings = settings_;
    RecordedLines().clear();
    logical::LogicalOutput().line = [](int32_t) {
      LineAttrib attrib{};
      int32_t count = 0;
      double points[512];
      GetLine(&attrib, &count, points);
      if (count >= 2) RecordedLines().push_back({points[0], points[1], points[2], points[3], attrib.color});
    };
  }
  void TearDown() override {
    logical::LogicalOutput().line = nullptr;
    modulekit::ModuleGlobalsRecord().settings = nullptr;
    logical::LogicalPageFree();
  }

  static void Set(int plane, int32_t column, int32_t row, uint32_t value) {
    *logical::LogicalWordRef(plane, column, row) = static_cast<int32_t>(value);
  }
  static void Or(int plane, int32_t column, int32_t row, uint32_t bits) {
    *logical::LogicalWordRef(plane, column, row) |= static_cast<int32_t>(bits);
  }
  static uint32_t Word(int plane, int32_t column, int32_t row) {
    return static_cast<uint32_t>(logical::LogicalWord(plane, column, row));
  }
  // Own link bits along a row or down a column, from the first cell to the one before
  // the last.
  static void Across(int32_t row, int32_t first, int32_t last) {
    for (int32_t c = first; c < last; ++c) Or(2, c, row, 2);
  }
  static void Down(int32_t column, int32_t first, int32_t last) {
    for (int32_t r = first; r < last; ++r) Or(2, column, r, 1);
  }
  // An occupied cell of an element part.
  static void Element(int32_t column, int32_t row, int32_t element, int32_t part, uint32_t extra = 0,
                      uint32_t flags = 0) {
    Or(1, column, row, 1u | flags);
    Set(3, column, row, (static_cast<uint32_t>(element) << 9) | (static_cast<uint32_t>(part) << 1) | extra);
  }
  void Pen(size_t offset, int32_t colour) { std::memcpy(settings_ + offset + offsetof(LineAttrib, color), &colour, sizeof colour); }

  uint8_t settings_[15423];
};

// The same page with the graphic base started on a drive of the test's own (its undo
// files stay out of the installation) and its host record the module's.
class RasterBaseTest : public RasterPageTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    RasterPageTest::SetUp();
    modulekit::ModuleGlobalsRecord().host = TitleBlockHost();
  }
  void TearDown() override {
    modulekit::ModuleGlobalsRecord().host = nullptr;
    RasterPageTest::TearDown();
  }

  TempDrive drive_;
};

// The element group of a placed layout symbol as it stands in the paste buffer: its name
// text in the look the placement state gives, at the place of the symbol's record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cableentry/layout_group.h"
#include "drawn_records.h"
#include "frame/module_globals.h"
#include "record_api.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr int32_t kCabinetGraphicType = 240000;

class LayoutGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
  }
  TempDrive drive_;
};

// The symbol's drawing as the placement loads it: one closed polyline in the paste buffer.
void SymbolDrawingLoaded(const double (&closed)[10]) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  LineAttrib line{0, 7, 1};
  SetLine(&line, 5, closed);
  record_write(REC_POLYLINE);
  DrawingDataAdress(1);
}

// The placement state of a new group of `kind`, its record `width` x `height`.
cableentry::LayoutPlacementState& PlacementOf(int32_t kind, float width, float height) {
  cableentry::LayoutPlacementState& s = cableentry::LayoutPlacement();
  s = cableentry::LayoutPlacementState{};
  s.groupKind = kind;
  s.record.extent[1] = width;
  s.record.extent[3] = height;
  return s;
}

std::vector<DrawnRecord> PasteBufferRecords() {
  DrawingDataAdress(0);
  const std::vector<DrawnRecord> records = DrawnRecordsWalk();
  DrawingDataAdress(1);
  return records;
}

// A cubicle of 75 x 200 whose record names it above its window (37.5, 194, centred),
// built while the drawing's current text is the base's first standard (15 high, 20
// wide, in drawing units): the name takes the placement's name text look, 5 mm on
// paper, at the record's place and alignment.
TEST_F(LayoutGroupTest, TheNameTakesTheNameTextLookAtTheRecordsPlace) {
  TextAttrib current{};
  current.width = 20;
  current.height = 15;
  PutTextAttrib(&current);
  SymbolDrawingLoaded({0, 0, 75, 0, 75, 200, 0, 200, 0, 0});
  cableentry::LayoutPlacementState& s = PlacementOf(cableentry::kLayoutGroupCabinet, 75, 200);
  s.frameFlag = 0;
  std::strcpy(s.designation, "+J01");
  s.record.labelX = 37.5f;
  s.record.labelY = 194;
  s.record.labelAlignment = 4;
  s.nameText.color = 2;
  s.nameText.bold = 1;
  s.nameText.alignment = 0;
  s.nameText.paperSize = 1;
  s.nameText.width = 2.5;
  s.nameText.height = 5.0;
  cableentry::MakeDrawingGroupElement(0, kCabinetGraphicType);

  const std::vector<DrawnRecord> records = PasteBufferRecords();
  std::vector<const DrawnRecord*> names;
  for (const DrawnRecord& r : records)
    if (r.type == REC_TEXT && r.text == "+J01") names.push_back(&r);
  ASSERT_EQ(names.size(), 1u);
  const DrawnRecord& name = *names[0];
  EXPECT_DOUBLE_EQ(name.attrib.height, 5.0);
  EXPECT_DOUBLE_EQ(name.attrib.width, 2.5);
  EXPECT_EQ(name.attrib.paperSize, 1);
  EXPECT_EQ(name.attrib.color, 2);
  EXPECT_EQ(name.attrib.bold, 1);
  EXPECT_EQ(name.attrib.alignment, 4);
  ASSERT_EQ(name.points.size(), 2u);
  EXPECT_DOUBLE_EQ(name.points[0], 37.5);
  EXPECT_DOUBLE_EQ(name.points[1], 194);
}

// A device of 40 x 60 with an outline of its own, built while the drawing's current
// line is a dashed red one, 4 wide: the group's frame runs round the outline closed, in
// the placement's frame look, not in the drawing's.
TEST_F(LayoutGroupTest, TheFrameTakesTheFrameLookNotTheDrawingsCurrentLine) {
  const LineAttrib current{2, 8, 4};
  PutLineAttrib(&current);
  SymbolDrawingLoaded({5, 5, 35, 5, 35, 55, 5, 55, 5, 5});
  cableentry::LayoutPlacementState& s = PlacementOf(cableentry::kLayoutGroupDevice, 40, 60);
  s.nameFlag = 0;
  s.frameFlag = 1;
  s.frameLine = LineAttrib{0, 7, 2};
  s.record.outlineCount = 4;
  const double outline[4][2] = {{0, 0}, {40, 0}, {40, 60}, {0, 60}};
  std::memcpy(s.record.outline, outline, sizeof outline);
  cableentry::MakeDrawingGroupElement(0, 250000);

  const std::vector<DrawnRecord> records = PasteBufferRecords();
  const std::vector<double> closed = {0, 0, 40, 0, 40, 60, 0, 60, 0, 0};
  std::vector<const DrawnRecord*> frames;
  for (const DrawnRecord& r : records)
    if (r.type == REC_POLYLINE && r.points == closed) frames.push_back(&r);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0]->line.lineType, 0);
  EXPECT_EQ(frames[0]->line.color, 7);
  EXPECT_EQ(frames[0]->line.width, 2);
}

}  // namespace

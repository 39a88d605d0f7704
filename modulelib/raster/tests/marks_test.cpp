// The mark list: records kept in order with their pages, the rectangle marks drawn
// again on their own page only, the highlight of cell marks (a bus-wire run needs both
// of its ends; every kind draws again what its own row says), and the clearing that
// Shift keeps from happening.
#include "raster/wires/marks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "module_canvas.h"
#include "raster_fixture.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "win32_automation.h"
#include "win32_user_windows.h"

using namespace modulekit;

namespace {

class MarkList : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    raster::ClearMarkList();
    fills_ = 0;
    logical::LogicalOutput().fillLine = [](int32_t) { ++fills_; };
    CurrentFieldState().pageNumber = 2;
  }
  void TearDown() override {
    logical::LogicalOutput().fillLine = nullptr;
    raster::ClearMarkList();
    RasterPageTest::TearDown();
  }
  static int fills_;
};
int MarkList::fills_ = 0;

TEST_F(MarkList, MarksComeBackInOrderWithTheirPagesAndRectangles) {
  const raster::MarkRectangle r{1, 1.5, 2.5, 3.5, 4.5};
  raster::AddMark(1, 3, 10, 11, &r);
  raster::AddMarkAtRaster(4, 20, 21);
  ASSERT_EQ(raster::MarkListRewind(), 2);
  int32_t kind = 0, page = 0, column = 0, row = 0;
  raster::MarkRectangle got{};
  ASSERT_EQ(raster::NextMark(&kind, &page, &column, &row, &got), 1);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(page, 3);
  EXPECT_EQ(column, 10);
  EXPECT_EQ(row, 11);
  EXPECT_EQ(+got.brush, 1);
  const double y2 = got.y2;
  EXPECT_DOUBLE_EQ(y2, 4.5);
  ASSERT_EQ(raster::NextMark(&kind, &page, &column, &row, &got), 1);
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(page, 2) << "the current page";
  const double x1 = got.x1;
  EXPECT_DOUBLE_EQ(x1, 0) << "no rectangle";
  EXPECT_EQ(raster::NextMark(&kind, &page, &column, &row, &got), 0);
  EXPECT_EQ(kind, 0);
}

TEST_F(MarkList, RectangleMarksAreDrawnAgainOnlyOnTheirPage) {
  raster::DrawMarkLine(10, 10, 12, 10, -2.5, -2.5, 2.5, 2.5, 1, 0, 0);
  EXPECT_EQ(fills_, 1);
  EXPECT_EQ(raster::MarkListRewind(), 0) << "record 0 adds no mark";
  raster::DrawMarkLine(10, 10, 12, 10, -2.5, -2.5, 2.5, 2.5, 1, 0, 1);
  ASSERT_EQ(raster::MarkListRewind(), 1);
  fills_ = 0;
  raster::RedrawRectangleMarks();
  EXPECT_EQ(fills_, 1);
  CurrentFieldState().pageNumber = 3;
  fills_ = 0;
  raster::RedrawRectangleMarks();
  EXPECT_EQ(fills_, 0) << "a mark of page 2 while page 3 is current";
  CurrentFieldState().pageNumber = 2;
  raster::RedrawRectangleMarks();
  EXPECT_EQ(fills_, 1);
}

TEST_F(MarkList, ABusWireRunIsHighlightedOnlyAfterItsSecondEnd) {
  for (int32_t c = 10; c < 20; ++c) Or(2, c, 5, 2 | 0x10 | (1u << 8));
  raster::AddMarkAtRaster(8, 10, 5);
  raster::HighlightMarks(1);
  EXPECT_TRUE(RecordedLines().empty()) << "a first end without a second";
  raster::ClearMarkList();
  raster::AddMarkAtRaster(9, 20, 5);
  raster::AddMarkAtRaster(8, 10, 5);
  raster::HighlightMarks(1);
  ASSERT_EQ(RecordedLines().size(), 1u);
  EXPECT_DOUBLE_EQ(RecordedLines()[0].x1, 50);
  EXPECT_DOUBLE_EQ(RecordedLines()[0].x2, 100);
}

TEST_F(MarkList, HoldingShiftKeepsTheMarksUnlessForced) {
  raster::AddMarkAtRaster(4, 1, 1);
  AutomationSetKeyState(VK_SHIFT, TRUE);
  raster::ClearMarksAndRedraw(0);
  EXPECT_EQ(raster::MarkListRewind(), 1);
  AutomationSetKeyState(VK_SHIFT, FALSE);
  raster::ClearMarksAndRedraw(0);
  EXPECT_EQ(raster::MarkListRewind(), 0);
  raster::AddMarkAtRaster(4, 1, 1);
  raster::HighlightMarks(0);
  EXPECT_EQ(raster::MarkListRewind(), 0) << "switched off: emptied";
}


// Each kind of cell mark highlights what its own kind stands for, on a page that holds
// one of each: the texts and lines drawn through the logical page's output and the
// drawing's records drawn again on the screen.
class MarkHighlight : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    raster::ClearMarkList();
    grafik_layers_clear();
    CurrentFieldState().pageNumber = 2;
    texts_ = 0;
    logical::LogicalOutput().text = [](int32_t) { ++texts_; };
    canvas_ = std::make_unique<ModuleCanvas>(TitleBlockHost());
    places_ = Places();
    PlaceRecord place{};
    place.field = 1;
    std::strcpy(place.name, "+H01");
    Places().records.assign(1, place);
    Places().count = 1;
  }
  void TearDown() override {
    canvas_.reset();
    Places() = places_;
    logical::LogicalOutput().text = nullptr;
    raster::ClearMarkList();
    grafik_layers_clear();
    RasterBaseTest::TearDown();
  }
  // A text or line record of the drawing, of the graphic type, at a point.
  static void TextRecord(int32_t graphicType, double x, double y, const char* text) {
    DrawingDataAdress(1);
    TextAttrib attrib{};
    attrib.height = 2.5;
    attrib.width = 2.0;
    const double at[2] = {x, y};
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
    SetWriteGrafikType(graphicType);
    record_write(REC_TEXT);
    SetWriteGrafikType(0);
  }
  static void LineRecord(int32_t graphicType, double x1, double y1, double x2, double y2) {
    DrawingDataAdress(1);
    const LineAttrib line{0, 7, 1};
    const double points[4] = {x1, y1, x2, y2};
    SetLine(&line, 2, points);
    SetWriteGrafikType(graphicType);
    record_write(REC_POLYLINE);
    SetWriteGrafikType(0);
  }
  int ScreenPixels() const { return canvas_->DrawnPixels(); }
  void ScreenClear() const { canvas_->Clear(); }

  static int texts_;
  std::unique_ptr<ModuleCanvas> canvas_;
  PlaceStore places_;
};
int MarkHighlight::texts_ = 0;

TEST_F(MarkHighlight, EveryKindOfCellMarkDrawsWhatItsKindStandsFor) {
  // The cells of the page, one for each kind, with the drawing's records beside them.
  constexpr uint32_t kOrigin = 1u << 17, kTerminalCell = 1u << 16;
  Element(10, 10, 1, logical::kKindPageConnector, 0, kOrigin);           // 2: a shown element
  Element(20, 10, 0, logical::kKindFieldName, 0, kOrigin | (1u << 2));   // 3: the place's name mark
  Set(1, 30, 10, kTerminalCell);                                 // 4, 5: a terminal
  Set(3, 30, 10, 2u << 3);
  TextRecord(32001, 150.5, 195.5, "X1:3");                       // its name beside cell (30, 10)
  LineRecord(28005, 300, 100, 350, 100);                         // 6: a terminal link's line
  Element(40, 20, 0, logical::kKindCableMark2, 0, kOrigin);               // 7: a cable mark of cable 1
  Set(4, 40, 20, 1u << 15);
  for (int32_t c = 10; c < 20; ++c) Or(2, c, 30, 2 | 0x10 | (1u << 8));  // 8, 9: a bus-wire run
  Element(50, 30, 2, logical::kKindPageConnector, 0, kOrigin);           // 10: a page connector
  TextRecord(20004, 251, 95, "=E01");                            // and its point text
  const int32_t potentialsShown = 1;                             // 11: potentials shown
  std::memcpy(settings_ + offsetof(ProjectSettingsRecord, optionFlags), &potentialsShown, sizeof potentialsShown);
  struct Case {
    std::vector<std::array<int32_t, 3>> marks;  // kind, column, row
    bool lines, texts, screen;
    int32_t page = 2;  // the current page's
  };
  const Case cases[] = {
      {{{2, 10, 10}}, true, true, false},
      {{{3, 20, 10}}, false, true, false},
      {{{4, 30, 10}}, false, true, false},
      {{{5, 30, 10}}, false, true, true},
      {{{6, 28005, 0}}, false, false, true},
      {{{7, 40, 20}}, true, true, false},
      {{{8, 10, 30}}, false, false, false},
      {{{9, 20, 30}, {8, 10, 30}}, true, false, false},
      {{{10, 50, 30}}, true, true, true},
      {{{11, 60, 40}}, false, true, false},  // the sign of a cell whose potential is not stored: "???"
      // A place name mark of another page stays in the list and is not drawn.
      {{{3, 20, 10}}, false, false, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.marks.back()[0]) + " of page " + std::to_string(c.page));
    raster::ClearMarkList();
    for (const auto& m : c.marks) raster::AddMark(m[0], c.page, m[1], m[2], nullptr);
    RecordedLines().clear();
    texts_ = 0;
    ScreenClear();
    raster::HighlightMarks(1);
    EXPECT_EQ(!RecordedLines().empty(), c.lines);
    EXPECT_EQ(texts_ > 0, c.texts);
    EXPECT_EQ(ScreenPixels() > 0, c.screen);
  }
}

}  // namespace

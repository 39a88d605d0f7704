// Outline tests that need the text measures and the arc and ellipse polylines: the frame
// line of the work-area text and whether any element of the drawing touches the frame
// of a group.
#include <cmath>

#include "db_elem.h"
#include "drawing_settings.h"
#include "render_fixture.h"
#include "shape_draw.h"
#include "text_draw.h"
#include "vector_geometry.h"

namespace {

class OutlineTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UseArialFont();
  }

  // A group of graphic type 777 framed by (0, 0)..(20, 20), holding a line that crosses
  // its own frame, followed by the records that write() adds.
  void DrawingWithGroup(void (*write)(OutlineTest&)) {
    DrawingDataAdress(1);
    grafik_layers_clear();
    RecordBufferDesc* drawing = DrawingDataAdress(1);
    RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
    WriteLine(1, 3, 5.0);
    DbElemHeaderReset();
    const double frame[4] = {0, 0, 20, 20};
    const double reference[3] = {0, 0, 0};
    DbElemFrameSet(frame, reference);
    DbElemNamesSet("Keret", nullptr, nullptr);
    RecordsToDbElem(777);
    PasteDataAdressExt(paste, 1);
    DrawingDataAdress(1);
    SetWriteGrafikType(0);
    write(*this);
  }

 public:
  void Line(double x1, double y1, double x2, double y2) {
    const double points[4] = {x1, y1, x2, y2};
    LineAttrib a{0, 1, 0};
    SetLine(&a, 2, points);
    SetWriteLayer(1);
    record_write(REC_POLYLINE);
  }
  void Circle(double cx, double cy, double r) {
    const double arc[8] = {cx - r, cy - r, cx + r, cy + r, cx + r, cy, cx + r, cy};
    LineAttrib a{0, 1, 0};
    SetArc(&a, arc);
    SetWriteLayer(1);
    record_write(REC_ARC);
  }
  void Text(double x, double y) {
    TextAttrib a{};
    a.width = 3;
    a.height = 5;
    const double position[2] = {x, y};
    SetText(&a, 4, position, "Szov");
    SetWriteLayer(1);
    record_write(REC_TEXT);
  }
};

TEST_F(OutlineTest, TheTextFrameLineTurnsWithTheText) {
  TextAttrib a{};
  a.width = 4;
  a.height = 5;
  a.angle = 90;
  const double position[2] = {10, 10};
  SetText(&a, 4, position, "Abcd");
  double frame[10];
  TextAttrib measured = a;
  TxtRectUserKiszamol(&measured, "Abcd", 4, 10, 10, frame);
  const double w = frame[3] - frame[1], h = frame[4] - frame[2];
  ASSERT_GT(w, 0);

  double out[18] = {};
  GetTextFrameLine(4, out);
  const double expected[8] = {10, 10, 10, 10 + w, 10 + h, 10 + w, 10 + h, 10};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[i], expected[i], 1e-5) << i;
  EXPECT_LT(h, 0);  // the height runs to the left of the upward text

  // The alignment points: centre of the frame for code 4 is the position itself.
  a.alignment = 4;
  a.angle = 0;
  SetText(&a, 4, position, "Abcd");
  GetTextFrameLine(9, out);
  EXPECT_NEAR(out[2 + 2 * 3], 10, 1e-9);
  EXPECT_NEAR(out[2 + 2 * 3 + 1], 10, 1e-9);
  // Two points ask for the corner and one mark only.
  double two[6] = {0, 0, 0, 0, -7, -7};
  GetTextFrameLine(2, two);
  EXPECT_EQ(two[4], -7);
}

TEST_F(OutlineTest, AnElementTouchingAGroupFrameCovers) {
  DrawingDataAdress(1);
  grafik_layers_clear();
  Line(0, 0, 5, 5);
  EXPECT_EQ(IsBlockElementCover(777), 0);  // no such group

  struct Case {
    const char* what;
    void (*write)(OutlineTest&);
    int32_t expected;
  } cases[] = {
      {"only the group's own line", [](OutlineTest&) {}, 0},
      {"a line far away", [](OutlineTest& t) { t.Line(100, 100, 110, 100); }, 0},
      {"a line through the frame", [](OutlineTest& t) { t.Line(-5, 10, 25, 10); }, 1},
      {"a circle across the right edge", [](OutlineTest& t) { t.Circle(25, 10, 6); }, 1},
      {"a circle beside the frame", [](OutlineTest& t) { t.Circle(40, 10, 6); }, 0},
      {"a text inside", [](OutlineTest& t) { t.Text(5, 5); }, 1},
      {"a text outside", [](OutlineTest& t) { t.Text(60, 60); }, 0},
  };
  for (const Case& c : cases) {
    DrawingWithGroup(c.write);
    EXPECT_EQ(IsBlockElementCover(777), c.expected) << c.what;
  }
}

}  // namespace

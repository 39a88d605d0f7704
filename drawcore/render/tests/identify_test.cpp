// Identification of the element at the entered point, the identified element and its
// deletion, the collinear-position test, and the snap of entered points onto existing
// elements by point mode, alone and through point input's snap search.
#include <cmath>
#include <iterator>

#include "db_elem.h"
#include "drawing_settings.h"
#include "identify.h"
#include "snap_existing.h"
#include "point_input.h"
#include "record_render.h"
#include "render_fixture.h"
#include "symbol_table.h"
#include "text_draw.h"
#include "win32_automation.h"

namespace {

class IdentifyTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UseUnitView();  // one unit per pixel: the capture distance is 9 units
    host_->GorgetoKerekZoom = 0;
    host_->MouseModeBits = 0;
    host_->CommandMenuBits = 0;
    SetScreenDrawFlag(0);
    UseArialFont();
    LayerTable& layers = host_->DrawingSettingsRecord->Layers;
    for (size_t i = 0; i < std::size(layers.States); ++i) layers.States[i] = 1;
    *PointInputStateRecord() = PointInputState{};
  }
  void TearDown() override {
    SetScreenDrawFlag(1);
    RenderTest::TearDown();
  }

  int32_t WritePolyline(std::initializer_list<double> xy, uint8_t type = REC_POLYLINE) {
    std::vector<double> points(xy);
    LineAttrib a{0, 1, 0};
    SetLine(&a, static_cast<int32_t>(points.size() / 2), points.data());
    return Append(type);
  }
  // A circle (start = end) or an arc from start to end counterclockwise.
  int32_t WriteArc(double cx, double cy, double r, double sx, double sy, double ex, double ey) {
    const double arc[8] = {cx - r, cy + r, cx + r, cy - r, sx, sy, ex, ey};
    LineAttrib a{0, 1, 0};
    SetArc(&a, arc);
    return Append(REC_ARC);
  }
  int32_t WriteTextAt(double x, double y, const char* text) {
    TextAttrib a{};
    a.height = 6;
    a.width = 4;
    const double position[2] = {x, y};
    SetText(&a, static_cast<int32_t>(std::strlen(text)), position, text);
    return Append(REC_TEXT);
  }
  int32_t WriteSymbolAt(double x, double y, double sizeY = 10, double angle = 0) {
    SymbolAttrib a{2, 1, 0, 1, 0, 20, sizeY};
    const double position[2] = {x, y};
    SetSymbol(&a, position, &angle);
    return Append(REC_SYMBOL);
  }
  int32_t Append(uint8_t type) {
    SetWriteLayer(1);
    const int32_t at = get_record_adress(1001);
    EXPECT_EQ(record_write(type), 1);
    return at;
  }
  void Enter(double x, double y) {
    state().PointHistory[0] = x;
    state().PointHistory[1] = y;
  }
  // Point input's snap from a rubber point: the result, and the rubber point after.
  int32_t SnapFrom(int32_t mode, double x, double y, double* out) {
    PointInputState* input = PointInputStateRecord();
    input->RubPoint[0] = x;
    input->RubPoint[1] = y;
    const int32_t result = SnapPointSearch(mode);
    out[0] = input->RubPoint[0];
    out[1] = input->RubPoint[1];
    return result;
  }
  static int Beeps() {
    int n = 0;
    AutomationEvent e{};
    for (int i = 0; i < AutomationLogCount(); ++i)
      if (AutomationLogGet(i, &e) && e.kind == AUTOMATION_BEEP) ++n;
    return n;
  }
};

TEST_F(IdentifyTest, PolylineSegmentsAreMeasuredOnlyWhereTheySeeThePointSquarely) {
  const int32_t line = WritePolyline({10, 10, 30, 10, 30, 40});
  const struct {
    double x, y;
    uint8_t type;
    int32_t segment;
  } cases[] = {
      {30, 10, REC_POLYLINE, 0},  // the shared vertex: the first of its two segments
      {20, 14, REC_POLYLINE, 0},
      {33, 25, REC_POLYLINE, 1},  // the vertical segment measures the x distance
      {30, 45, 0, 0},             // beyond the open end: 5 units away but not seen squarely
      {20, 20, 0, 0},             // 10 units from both segments: outside the capture
  };
  for (const auto& c : cases) {
    Enter(c.x, c.y);
    EXPECT_EQ(IdSearchExistItem(), c.type) << c.x << "," << c.y;
    EXPECT_EQ(GetIndentJel(), c.type ? line : 0);
    EXPECT_EQ(GetIndentPont(), c.segment);
    EXPECT_EQ(GetIndentJelInDb(), 0);
  }
}

TEST_F(IdentifyTest, CategoriesDecideBeforeDistanceAndTiesKeepTheEarlierRecord) {
  const int32_t first = WritePolyline({0, 50, 60, 50});
  WritePolyline({0, 54, 60, 54});  // as far from y = 52 as the first
  Enter(30, 52);
  EXPECT_EQ(IdSearchExistItem(), REC_POLYLINE);
  EXPECT_EQ(GetIndentJel(), first);

  // A text under the point wins however close a line is; the work area holds it after.
  const int32_t text = WriteTextAt(25, 48, "ABC");
  Enter(26, 50);
  EXPECT_EQ(IdSearchExistItem(), REC_TEXT);
  EXPECT_EQ(GetIndentJel(), text);
  EXPECT_EQ(GetIndentPont(), 0);
  EXPECT_EQ(+state().TextPosition[0], 25.0);

  Enter(90, 75);
  EXPECT_EQ(IdSearchExistItem(), 0);
  EXPECT_EQ(GetIndentJel(), 0);
}

TEST_F(IdentifyTest, ASymbolIsHitWithinItsFrameByItsDrawingAndComesBeforeLines) {
  // Symbol 1 of set 2: a line across its frame.
  BaseSymbolTable table{};
  SymbolTableBuilder builder(&table);
  builder.Begin(2, 1), builder.Line({-10000, 0, 10000, 0}), builder.End();
  host_->BaseSymbolTable = &table;
  const int32_t flat = WriteSymbolAt(50, 20, 4);       // frame 20 x 4
  const int32_t upright = WriteSymbolAt(20, 40, 20, 90);  // its line runs along y
  const int32_t tall = WriteSymbolAt(50, 60, 20);
  const int32_t line = WritePolyline({0, 61, 100, 61});
  const struct {
    double x, y;
    int32_t address;
  } cases[] = {
      {50, 21, flat},   // inside the frame, 1 from its line
      {50, 23, 0},      // 3 from its line but outside the frame
      {23, 45, upright},
      {50, 63, tall},   // the line is nearer, the symbol still comes first
      {50, 58.5, tall},
      {56, 61.2, tall},
  };
  for (const auto& c : cases) {
    Enter(c.x, c.y);
    IdSearchExistItem();
    EXPECT_EQ(GetIndentJel(), c.address) << c.x << "," << c.y;
  }
  Enter(50, 58.5);
  EXPECT_EQ(SearchExistItem(REC_POLYLINE), 1);
  EXPECT_EQ(GetIndentJel(), line);
  host_->BaseSymbolTable = nullptr;
}

TEST_F(IdentifyTest, TheUsersTrackSizeIsTheCaptureOnlyWithBothMouseOptions) {
  WritePolyline({0, 40, 100, 40});
  host_->CursorTrack = 5;
  const struct {
    int32_t wheel, bits;
    uint8_t type;
  } cases[] = {{1, 1, 0}, {0, 1, REC_POLYLINE}, {1, 0, REC_POLYLINE}};
  for (const auto& c : cases) {
    host_->GorgetoKerekZoom = c.wheel;
    host_->MouseModeBits = c.bits;
    Enter(50, 47);  // 7 pixels from the line
    EXPECT_EQ(IdSearchExistItem(), c.type) << c.wheel << c.bits;
  }
}

TEST_F(IdentifyTest, AnElementInAGroupIdentifiesTheGroupAndKeepsTheGroupWords) {
  const double frame[4] = {0, 0, 100, 80};
  const double reference[3] = {0, 0, 0};
  DrawingDataAdress(0);
  SetWriteLayer(1);
  WritePolyline({10, 40, 90, 40});
  DbElemHeaderReset();
  DbElemFrameSet(frame, reference);
  RecordsToDbElem(7);
  int32_t groupStart = 0, inside = 0;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t; t = next_record(252, 1)) {
    if (t == REC_GROUP_START && !groupStart) groupStart = get_record_adress(1002);
    if (t == REC_POLYLINE && !inside) inside = get_record_adress(1002);
  }
  ASSERT_GT(groupStart, 0);
  host_->GroupSkipMode = 2;
  host_->InGroupFlag = 0;
  Enter(50, 42);
  EXPECT_EQ(IdSearchExistItem(), REC_GROUP_START);
  EXPECT_EQ(GetIndentJel(), groupStart);
  EXPECT_EQ(GetIndentJelInDb(), inside);
  EXPECT_EQ(host_->GroupSkipMode, 2);
  EXPECT_EQ(host_->InGroupFlag, 0);

  // A search by type passes over what lies in groups.
  EXPECT_EQ(SearchExistItem(REC_POLYLINE), 0);
  EXPECT_EQ(host_->GroupSkipMode, 2);
}

TEST_F(IdentifyTest, SearchByTypeMeasuresOnlyThatTypeAndTakesTheFirstTextHit) {
  WritePolyline({0, 30, 100, 30});
  const int32_t arc = WriteArc(50, 30, 20, 70, 30, 30, 30);  // upper half
  const int32_t text = WriteTextAt(40, 60, "X");
  WriteTextAt(40, 60, "X");
  Enter(50, 52);  // 2 units above the top of the arc
  EXPECT_EQ(SearchExistItem(REC_ARC), 1);
  EXPECT_EQ(GetIndentJel(), arc);
  EXPECT_EQ(SearchExistItem(REC_ELLIPSE), 0);
  Enter(50, 8);  // below the centre: the lower half is not part of the arc
  EXPECT_EQ(SearchExistItem(REC_ARC), 0);
  Enter(41, 61);
  EXPECT_EQ(SearchExistItem(REC_TEXT), 1);
  EXPECT_EQ(GetIndentJel(), text);
}

TEST_F(IdentifyTest, AnArcEndDoesNotWidenTheCaptureForLaterElements) {
  // The point lies on the arc, 4 units from its start; a line 12 units away follows.
  WriteArc(50, 40, 20, 70, 40, 30, 40);
  WritePolyline({0, 28, 100, 28});
  Enter(69.6, 44.0);
  EXPECT_EQ(IdSearchExistItem(), REC_ARC);
  double snapped[2];
  EXPECT_EQ(SnapFrom(2, 69.6, 44.0, snapped), 0);
  EXPECT_DOUBLE_EQ(snapped[0], 70.0);  // its start point
  EXPECT_DOUBLE_EQ(snapped[1], 40.0);
}

TEST_F(IdentifyTest, DeletingTheIdentifiedElementKillsItAndMarksTheUndo) {
  const int32_t line = WritePolyline({0, 40, 100, 40});
  CommandTypeChange();
  SetIndentJel(line);
  EXPECT_EQ(GetIndentJel(), line);
  DeleteNextRecord();
  EXPECT_EQ(get_record_sign(line), 0);
  EXPECT_EQ(Is_Undo_Command(1), 1);
  CommandUndo(1);
  EXPECT_EQ(get_record_sign(line), 1);

  // With screen drawing on, it is erased first and the draw mode stays at erase.
  CanvasOpen();
  SetScreenDrawFlag(1);
  SetIndentJel(line);
  DeleteNextRecord();
  EXPECT_EQ(get_record_sign(line), 0);
  EXPECT_EQ(+state().DrawMode, R2_WHITE);

  // Nothing identified deletes nothing.
  const int32_t other = WritePolyline({0, 20, 100, 20});
  SetIndentJel(0);
  DeleteNextRecord();
  EXPECT_EQ(get_record_sign(other), 1);
}

TEST_F(IdentifyTest, PointBetweenPointsLimitsTheDistancesAndTheEnds) {
  const struct {
    double bx, by;
    int32_t allowEnds, result;
  } cases[] = {
      {50, 0, 0, 1},     {50, 10, 0, 1},  {120, 0, 0, 0},  {-1, 0, 0, 0},
      {0.005, 0, 0, 0},  {0.005, 0, 1, 1}, {100, 0, 0, 0}, {100, 0, 1, 1},
      {100.0005, 0, 1, 1},
  };
  for (const auto& c : cases) {
    double ax = 0, ay = 0, bx = c.bx, by = c.by, cx = 100, cy = 0;
    EXPECT_EQ(PointBetweenPoints(&ax, &ay, &bx, &by, &cx, &cy, c.allowEnds), c.result) << c.bx << "," << c.by;
  }
}

TEST_F(IdentifyTest, SnapModesGiveVertexMidPointFootAndCircleCharacteristics) {
  WritePolyline({10, 10, 50, 10, 50, 50});
  WriteArc(80, 60, 10, 90, 60, 70, 60);  // upper half circle
  WriteSymbolAt(20, 60);
  Enter(30, 30);  // the last entered point for the foot
  const struct {
    uint8_t mode;
    double x, y, rx, ry;
  } cases[] = {
      {2, 47, 13, 50, 10},   // the nearest vertex
      {2, 22, 58, 20, 60},   // a symbol's insertion point
      {5, 20, 12, 30, 10},   // the mid point of the nearest segment
      {6, 52, 40, 50, 30},   // the foot from (30, 30) onto x = 50
      {2, 80, 71, 80, 60},   // on the arc away from its ends: the centre
      {5, 89, 62, 90, 60},   // near the arc's start: the start point
  };
  double snapped[2];
  for (const auto& c : cases) {
    EXPECT_EQ(SnapFrom(c.mode, c.x, c.y, snapped), 0) << int(c.mode) << " " << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(snapped[0], c.rx) << int(c.mode) << " " << c.x;
    EXPECT_DOUBLE_EQ(snapped[1], c.ry) << int(c.mode) << " " << c.y;
  }
  AutomationLogClear();
  EXPECT_EQ(SnapFrom(2, 5, 75, snapped), 1);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_DOUBLE_EQ(snapped[0], 5.0);
  // Called directly, the snap works on the point entered last once an identification
  // copied it; nothing near it beeps.
  Enter(5, 75);
  EXPECT_EQ(IdSearchExistItem(), 0);
  EXPECT_EQ(SnapToExistingItem(5), 1);
  EXPECT_EQ(Beeps(), 2);
}

TEST_F(IdentifyTest, EllipsesSnapToTheirCentreOrTheEndsOfAnArc) {
  // A full ellipse 10 x 5 around (20, 40) and the upper half of a 20 x 10 one around
  // (70, 40).
  EllipseBlock full{0, 20, 40, 10, 0.5, 0, 0, 0};
  state().Ellipse = full;
  const int32_t whole = Append(REC_ELLIPSE);
  EllipseBlock half{1, 70, 40, 20, 0.5, 0, 0, 3.14159265358979323846};
  state().Ellipse = half;
  Append(REC_ELLIPSE);
  Enter(20, 46);
  EXPECT_EQ(IdSearchExistItem(), REC_ELLIPSE);
  EXPECT_EQ(GetIndentJel(), whole);
  const struct {
    double x, y, rx, ry;
  } cases[] = {
      {20, 46, 20, 40},  // beside the full ellipse: its centre
      {70, 52, 70, 40},  // the middle of the arc: the centre
      {89, 41, 90, 40},  // its first segment: the start point
      {52, 40, 50, 40},  // beside its last point: the end point
  };
  double snapped[2];
  for (const auto& c : cases) {
    EXPECT_EQ(SnapFrom(2, c.x, c.y, snapped), 0) << c.x << "," << c.y;
    EXPECT_NEAR(snapped[0], c.rx, 1e-9) << c.x << "," << c.y;
    EXPECT_NEAR(snapped[1], c.ry, 1e-9) << c.x << "," << c.y;
  }
}

TEST_F(IdentifyTest, TheRunningCommandsOwnPointsAreSnappedTo) {
  state().InputPointCount = 3;
  const double own[3][2] = {{10, 70}, {40, 70}, {40, 50}};
  std::memcpy(state().InputPointList, own, sizeof own);
  double snapped[2];
  host_->CommandMenuBits = 0;
  EXPECT_EQ(SnapFrom(2, 38, 68, snapped), 1);
  host_->CommandMenuBits = static_cast<int32_t>(0x80000000u);
  EXPECT_EQ(SnapFrom(2, 38, 68, snapped), 0);
  EXPECT_DOUBLE_EQ(snapped[0], 40.0);
  EXPECT_DOUBLE_EQ(snapped[1], 70.0);
  EXPECT_EQ(SnapFrom(5, 38, 62, snapped), 0);  // mid point of the second own segment
  EXPECT_DOUBLE_EQ(snapped[0], 40.0);
  EXPECT_DOUBLE_EQ(snapped[1], 60.0);
}

TEST_F(IdentifyTest, PointInputSnapSearchMovesTheRubberPointAndFillsTheIntersectionPair) {
  WritePolyline({10, 10, 90, 70});
  WritePolyline({10, 70, 90, 10});
  WriteArc(20, 40, 10, 30, 40, 30, 40);  // full circle
  PointInputState* input = PointInputStateRecord();

  input->RubPoint[0] = 88;
  input->RubPoint[1] = 67;
  EXPECT_EQ(SnapPointSearch(2), 0);
  EXPECT_DOUBLE_EQ(input->RubPoint[0], 90.0);
  EXPECT_DOUBLE_EQ(input->RubPoint[1], 70.0);

  // Two crossing segments picked one after the other.
  input->RubPoint[0] = 30;
  input->RubPoint[1] = 25;
  EXPECT_EQ(SnapPointSearch(7), 0);
  EXPECT_EQ(input->InterKinds[0], 2);
  input->InterPickCount = 1;
  input->RubPoint[0] = 30;
  input->RubPoint[1] = 55;
  EXPECT_EQ(SnapPointSearch(7), 0);
  EXPECT_EQ(input->InterKinds[1], 2);
  EXPECT_EQ(IntersectionPointCalc(), 0);
  EXPECT_NEAR(input->ComputedPoint[0], 50.0, 1e-9);
  EXPECT_NEAR(input->ComputedPoint[1], 40.0, 1e-9);

  // The circle as the second partner: its bounding square.
  input->RubPoint[0] = 20;
  input->RubPoint[1] = 51;
  EXPECT_EQ(SnapPointSearch(7), 0);
  EXPECT_EQ(input->InterKinds[1], 3);
  EXPECT_DOUBLE_EQ(input->InterGeom[4], 10.0);
  EXPECT_DOUBLE_EQ(input->InterGeom[6], 30.0);

  // Nothing there: it beeps and the pair stays.
  AutomationLogClear();
  input->RubPoint[0] = 60;
  input->RubPoint[1] = 78;
  EXPECT_EQ(SnapPointSearch(7), 1);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(input->InterKinds[1], 3);
}

}  // namespace

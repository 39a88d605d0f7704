// The dimensioning commands on a started base, driven as the mouse drives them: the
// entry's refusal of a foreign host record and its ending of an unknown command, a radius
// block placed with its item, an angle between two picked lines, the chain levels and
// sort of the linear dimensions, and a block edited through its grips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dimens_fixture.h"
#include "db_elem_group.h"
#include "designation.h"
#include "dimens_module.h"
#include "dimension_blocks.h"
#include "dimension_state.h"
#include "linear_model.h"
#include "selection_lists.h"

namespace {

using qvdimens::Pt;

class DimensionCommandTest : public DimensTest {
 protected:
  void WriteCircle(double cx, double cy, double r) {
    const LineAttrib a{0, 0, 0};
    const double arc8[8] = {cx - r, cy - r, cx + r, cy + r, cx + r, cy, cx + r, cy};
    SetArc(&a, arc8);
    DrawingDataAdress(1);
    SetWriteLayer(1);
    record_write(REC_ARC);
  }

  // A click at a drawing point of the unit view.
  // The block at the address selected, with its grips, as the selection menu leaves it.
  static void BlockSelected(int32_t address) {
    DesignationElemListaReset();
    DesignationElemListaAdd(REC_GROUP_START, address, 0);
    set_record_adress(address);
    record_data_read(REC_GROUP_START);
    MadeDesignationElemPoints(REC_GROUP_START);
  }
  // A line dimension block of the points at the distances given, placed at (10, 30).
  void LineBlockPlace(const std::vector<double>& distances) {
    qvdimens::DimensionData d;
    d.kind = qvdimens::kLineDimension;
    d.style = state().DimensionStyleSetting;
    d.count = static_cast<int32_t>(distances.size());
    for (size_t i = 0; i < distances.size(); ++i) d.positions[i] = distances[i];
    qvdimens::PlaceDimension(d, Pt{10, 30}, 0);
  }
  void ClickUser(double x, double y) { ClickAt(static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(78 - y))); }

  // The groups of graphic type 516 and their names.
  std::vector<std::pair<int32_t, std::string>> DimensionBlocks() {
    std::vector<std::pair<int32_t, std::string>> out;
    DrawingDataAdress(1);
    for (int32_t address : Walk()) {
      if (get_record_type(address) != REC_GROUP_START) continue;
      set_record_adress(address);
      record_data_read(REC_GROUP_START);
      char name[64] = {};
      DbElemNamesGet(name, nullptr, nullptr);
      out.emplace_back(address, name);
    }
    return out;
  }
};

TEST_F(DimensionCommandTest, AForeignHostRecordIsRefusedWithQuestion142AndCommand104) {
  qvdimens::Module().chainMode = true;
  ApplDllVezMu foreign = *host_;
  std::strcpy(foreign.VersionText, "V9.10");
  qvdimens::DimensionCommandStart(&foreign, 19001);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
  const std::vector<WPARAM> posted = PostedCommands();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0], 104u);
  EXPECT_TRUE(qvdimens::Module().chainMode) << "the refused call changed the module";
}

TEST_F(DimensionCommandTest, AnIdOutsideTheTableEndsAtOnceWith19100) {
  qvdimens::DimensionCommandStart(host_.get(), 19049);
  const std::vector<WPARAM> posted = PostedCommands();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0], 19100u);
  EXPECT_EQ(qvdimens::Module().resources, nullptr);
}

TEST_F(DimensionCommandTest, CancellingTheFirstPointEndsTheCommandAndPosts19100Once) {
  qvdimens::DimensionCommandStart(host_.get(), 19005);
  ASSERT_EQ(IsPointInputFlag(), 1);
  Answer(POINT_RESULT_CANCEL);
  const std::vector<WPARAM> posted = PostedCommands();
  ASSERT_EQ(std::count(posted.begin(), posted.end(), 19100u), 1);
}

TEST_F(DimensionCommandTest, ARadiusDimensionIsABlockWithItsCircleItem) {
  WriteCircle(40, 40, 15);
  qvdimens::DimensionCommandStart(host_.get(), 19005);
  ClickUser(55, 40);  // on the circle
  ClickUser(70, 60);  // the text point
  Answer(POINT_RESULT_CANCEL);
  const auto blocks = DimensionBlocks();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].second, "DimensionBlokk-Circ");
  DimensionCircleData item{};
  ASSERT_EQ(JellOlvAdat_Nev("DimensionBlokk-Circ-SizeV8.20", reinterpret_cast<uint8_t*>(&item), sizeof item), 28);
  EXPECT_EQ(item.kind, 1);
  EXPECT_NEAR(item.radius, 15, 1e-9);
  EXPECT_NEAR(item.x, 30, 1e-9);
  EXPECT_NEAR(item.y, 20, 1e-9);
}

// The radius rubber band's picture: each call empties the paste buffer before it
// generates, so the buffer holds one value text however often the cursor moves, and
// the angle returned is the one the block is placed under (the text point's direction).
TEST_F(DimensionCommandTest, TheDiameterPreviewHoldsOneValueTextAndGivesTheTextPointsAngle) {
  qvdimens::RadiusState& radius = qvdimens::Radius();
  radius.mode = 0;
  radius.centre = Pt{40, 40};
  radius.radius = 5;
  double angle = 0;
  for (int i = 0; i < 3; ++i) angle = qvdimens::SugarMeretElonezet(Pt{40, 52});
  EXPECT_NEAR(angle, -90, 1e-9);
  DrawingDataAdress(0);
  const std::vector<std::string> texts = Texts();
  DrawingDataAdress(1);
  EXPECT_EQ(texts, std::vector<std::string>{"D=10.00"});
  radius.mode = 1;
  EXPECT_NEAR(qvdimens::SugarMeretElonezet(Pt{50, 40}), 0, 1e-9);
}

TEST_F(DimensionCommandTest, TwoLinesAtRightAnglesGiveCounterclockwiseLegs) {
  WriteSegment(10, 10, 90, 10);
  WriteSegment(20, 5, 20, 75);
  qvdimens::DimensionCommandStart(host_.get(), 19008);
  ClickUser(60, 10);  // the horizontal line, right of the crossing
  ClickUser(20, 50);  // the vertical line, above it
  ClickUser(40, 30);  // the arc point
  Answer(POINT_RESULT_CANCEL);
  const auto blocks = DimensionBlocks();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].second, "DimensionBlokk-Angle");
  DimensionAngleData item{};
  ASSERT_EQ(JellOlvAdat_Nev("DimensionBlokk-Angle-SizeV8.20", reinterpret_cast<uint8_t*>(&item), sizeof item), 48);
  // F on the horizontal leg, S on the vertical one: from F to S counterclockwise.
  EXPECT_GT(item.leg1[0], 0);
  EXPECT_NEAR(item.leg1[1], 0, 1e-6);
  EXPECT_NEAR(item.leg2[0], 0, 1e-6);
  EXPECT_GT(item.leg2[1], 0);
  EXPECT_NEAR(item.arc[0], 20, 1e-9);
  EXPECT_NEAR(item.arc[1], 20, 1e-9);
}

TEST_F(DimensionCommandTest, AVerticalPointDimensionSortsByGrowingYAndIsPlacedAtMinus90) {
  qvdimens::LinearState& s = qvdimens::Linear();
  s = qvdimens::LinearState{};
  s.horizontal = false;
  s.direction = qvdimens::DimensionDirection(false);
  EXPECT_EQ(s.direction, 90);
  s.p1 = Pt{10, 0};
  s.p2 = Pt{30, 0};
  s.base = qvdimens::LineOfDirection(s.direction, s.p1);
  const Pt points[3] = {{40, 50}, {35, 5}, {38, 20}};
  s.count = 3;
  for (int i = 0; i < 3; ++i) s.points[i] = points[i];
  qvdimens::MeretVonalSzamol(1);
  qvdimens::ProjectPoints();
  qvdimens::MeretPontRendez(true);
  EXPECT_NEAR(s.points[0].y, 5, 1e-9);
  EXPECT_NEAR(s.points[1].y, 20, 1e-9);
  EXPECT_NEAR(s.points[2].y, 50, 1e-9);
  EXPECT_NEAR(s.points[0].x, 10, 1e-9);  // level 0: on the base line through P1
  EXPECT_NEAR(s.dist[1], 15, 1e-9);
  EXPECT_NEAR(s.dist[2], 30, 1e-9);
  EXPECT_EQ(s.chainCount, 2);
}

TEST_F(DimensionCommandTest, ChainLevelsLieOneSpacingApartTowardsTheSidePoint) {
  qvdimens::LinearState& s = qvdimens::Linear();
  s = qvdimens::LinearState{};
  qvdimens::Module().host = host_.get();
  qvdimens::Module().chainSpacing = 10;
  s.direction = 0;
  s.p1 = Pt{0, 20};
  s.p2 = Pt{50, 5};  // below the base line
  s.base = qvdimens::LineOfDirection(0, s.p1);
  s.chainLevel = 1;
  for (double want : {10.0, 0.0, -10.0}) {
    qvdimens::MeretVonalSzamol(1);
    EXPECT_NEAR(s.currentPoint.y, want, 1e-9);
  }
  EXPECT_EQ(s.chainLevel, 4);
}

TEST_F(DimensionCommandTest, ZeroStepsAreRemovedAndAllEqualFeetLeaveOnePoint) {
  qvdimens::LinearState& s = qvdimens::Linear();
  s = qvdimens::LinearState{};
  s.count = 4;
  const double d[4] = {0, 5, 0, 0};
  for (int i = 0; i < 4; ++i) {
    s.dist[i] = d[i];
    s.points[i] = Pt{double(i), 0};
  }
  qvdimens::ZeroStepRemoval();
  ASSERT_EQ(s.count, 2);
  EXPECT_EQ(s.dist[1], 5);
  s.count = 3;
  s.dist[0] = s.dist[1] = s.dist[2] = 0;
  qvdimens::ZeroStepRemoval();
  EXPECT_EQ(s.count, 1);
}

TEST_F(DimensionCommandTest, TheTextOfARadiusBlockMovesThroughItsGripAndTheBlockStaysOnItsLayer) {
  WriteCircle(40, 40, 15);
  SetWriteLayer(7);
  qvdimens::DimensionCommandStart(host_.get(), 19006);  // diameter
  ClickUser(55, 40);
  ClickUser(70, 60);
  Answer(POINT_RESULT_CANCEL);
  auto blocks = DimensionBlocks();
  ASSERT_EQ(blocks.size(), 1u);
  DrainMessages();
  // Selected, with its grips, as the selection menu leaves it.
  BlockSelected(blocks[0].first);
  const int32_t layer = get_record_layer();
  host_->DrawingSettingsRecord->ActiveLayer = 3;
  // The base walked the selection before (its menu did): the edit starts its own walk.
  uint8_t walkedKind = 0;
  int32_t walkedAddress = 0;
  while (GetNextDesignationElem(&walkedKind, &walkedAddress)) {}
  qvdimens::DimensionCommandStart(host_.get(), 8213);
  ASSERT_EQ(IsPointInputFlag(), 1);
  ClickUser(20, 70);
  blocks = DimensionBlocks();
  ASSERT_EQ(blocks.size(), 1u) << "the old block stays beside the new one";
  set_record_adress(blocks[0].first);
  EXPECT_EQ(get_record_layer(), layer);
  record_data_read(REC_GROUP_START);
  DimensionCircleData item{};
  ASSERT_EQ(JellOlvAdat_Nev("DimensionBlokk-Circ-SizeV8.20", reinterpret_cast<uint8_t*>(&item), sizeof item), 28);
  EXPECT_EQ(item.kind, 0);
  EXPECT_NEAR(item.radius, 15, 1e-9);
  EXPECT_NEAR(item.x, -20, 1e-9);
  EXPECT_NEAR(item.y, 30, 1e-9);
  const std::vector<WPARAM> posted = PostedCommands();
  EXPECT_EQ(std::count(posted.begin(), posted.end(), 19100u), 1);
}

}  // namespace

namespace {

int DistanceTen(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, 32001, "10");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(DimensionCommandTest, DistancePointsLieOnTheLineBeyondItsEndAroundTheFoot) {
  WriteSegment(10, 20, 40, 20);
  AutomationAnswerDialog("BoxTavolsagDialog", DistanceTen, nullptr);
  qvdimens::DimensionCommandStart(host_.get(), 19023);
  ASSERT_EQ(IsPointInputFlag(), 1);
  ClickUser(70, 50);  // beside the segment's end: the foot lies on its extension
  ClickUser(30, 20);  // the line
  AutomationAnswerDialog("BoxTavolsagDialog", nullptr, nullptr);
  Answer(POINT_RESULT_CANCEL);
  std::vector<double> xs;
  DrawingDataAdress(1);
  for (int32_t address : Walk()) {
    if (get_record_type(address) != REC_POINT_SYMBOL) continue;
    set_record_adress(address);
    record_data_read(REC_POINT_SYMBOL);
    SymbolAttrib a{};
    double at[2], angle = 0;
    GetSymbol(&a, at, &angle);
    EXPECT_NEAR(at[1], 20, 1e-9);
    xs.push_back(at[0]);
  }
  ASSERT_EQ(xs.size(), 3u);
  EXPECT_NEAR(xs[0] , 80, 1e-9);
  EXPECT_NEAR(xs[1], 70, 1e-9);
  EXPECT_NEAR(xs[2], 60, 1e-9);
}

}  // namespace

namespace {

int RadiusFive(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, 32001, "5");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(DimensionCommandTest, CirclesOfTheDialogsRadiusThroughTwoPointsAndTheRadiusKept) {
  AutomationAnswerDialog("BoxSugarDialog", RadiusFive, nullptr);
  qvdimens::DimensionCommandStart(host_.get(), 19069);
  ASSERT_EQ(IsPointInputFlag(), 1);
  ClickUser(30, 40);
  ClickUser(38, 40);
  Answer(POINT_RESULT_CANCEL);
  AutomationAnswerDialog("BoxSugarDialog", nullptr, nullptr);
  int circles = 0;
  DrawingDataAdress(1);
  for (int32_t address : Walk()) {
    if (get_record_type(address) != REC_ARC) continue;
    set_record_adress(address);
    record_data_read(REC_ARC);
    LineAttrib a{};
    double arc8[8];
    GetArc(&a, arc8);
    const qvdimens::Circle c = qvdimens::CircleOfArc(arc8);
    EXPECT_NEAR(c.r, 5, 1e-9);
    EXPECT_NEAR(std::hypot(c.x - 30, c.y - 40), 5, 1e-6);
    EXPECT_NEAR(std::hypot(c.x - 38, c.y - 40), 5, 1e-6);
    ++circles;
  }
  EXPECT_EQ(circles, 2);
  EXPECT_EQ(state().CurrentDistance, 5) << "the next command starts with this radius";
}

}  // namespace

namespace {

TEST_F(DimensionCommandTest, TangentsOfTwoCirclesAreLinesAcrossTheDrawingTouchingBoth) {
  const double extent[4] = {0, 0, 100, 80};
  std::memcpy(state().DrawingExtent, extent, sizeof extent);
  WriteCircle(30, 40, 10);
  WriteCircle(70, 40, 5);
  qvdimens::DimensionCommandStart(host_.get(), 19047);
  ClickUser(40, 40);
  ClickUser(75, 40);
  Answer(POINT_RESULT_CANCEL);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& l : lines) {
    ASSERT_EQ(l.size(), 4u);
    const double dx = l[2] - l[0], dy = l[3] - l[1], length = std::hypot(dx, dy);
    EXPECT_NEAR(length, 2 * std::hypot(100.0, 80.0), 1e-6) << "as long as the drawing's diagonal either side";
    auto distance = [&](double x, double y) { return std::fabs(dx * (y - l[1]) - dy * (x - l[0])) / length; };
    EXPECT_NEAR(distance(30, 40), 10, 1e-6);
    EXPECT_NEAR(distance(70, 40), 5, 1e-6);
  }
}

}  // namespace

namespace {

TEST_F(DimensionCommandTest, MultiFillJoinsPickedLinesAndTakesAPieceOutWhenPickedAgain) {
  WriteSegment(20, 20, 60, 20);
  WriteSegment(60, 60, 60, 20);
  WriteSegment(20, 60, 60, 60);
  WriteSegment(20, 20, 20, 60);
  qvdimens::DimensionCommandStart(host_.get(), 19090);
  ClickUser(40, 20);
  ClickUser(60, 40);
  ClickUser(20, 40);  // picked and picked again: out of the outline
  ClickUser(20, 40);
  ClickUser(40, 60);
  ClickUser(20, 40);
  Answer(POINT_RESULT_END);
  int filled = 0;
  DrawingDataAdress(1);
  for (int32_t address : Walk()) {
    if (get_record_type(address) != REC_FILLED_POLYLINE) continue;
    set_record_adress(address);
    record_data_read(REC_FILLED_POLYLINE);
    LineAttrib a{};
    int32_t n = 0;
    double points[2 * MAX_WORK_POINTS] = {};
    GetLine(&a, &n, points);
    EXPECT_EQ(n, 5) << "four corners, closed, no joint doubled";
    EXPECT_EQ(points[0], points[2 * (n - 1)]);
    EXPECT_EQ(points[1], points[2 * (n - 1) + 1]);
    ++filled;
  }
  EXPECT_EQ(filled, 1);
}

}  // namespace

namespace {

TEST_F(DimensionCommandTest, DeletingTheFirstPointOfALineBlockMovesItsOriginToTheSecond) {
  LineBlockPlace({0, 10, 20, 5});
  auto blocks = DimensionBlocks();
  ASSERT_EQ(blocks.size(), 1u);
  BlockSelected(blocks[0].first);
  SetDesignationReference(10, 30, 5);  // the block's first point
  qvdimens::DimensionCommandStart(host_.get(), 8214);
  blocks = DimensionBlocks();
  ASSERT_EQ(blocks.size(), 1u);
  set_record_adress(blocks[0].first);
  record_data_read(REC_GROUP_START);
  int32_t count = 0;
  ASSERT_EQ(JellOlvAdat_Nev("DimensionBlokk-Line-LengV8.20", reinterpret_cast<uint8_t*>(&count), sizeof count), 4);
  ASSERT_EQ(count, 3);
  double left[3] = {};
  ASSERT_EQ(JellOlvAdat_Nev("DimensionBlokk-Line-DestinationV8.20", reinterpret_cast<uint8_t*>(left), sizeof left), 24);
  EXPECT_EQ(left[0], 0);
  EXPECT_EQ(left[1], 20);
  EXPECT_EQ(left[2], 5);
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  EXPECT_NEAR(reference[0], 20, 1e-9) << "the old second point";
  EXPECT_NEAR(reference[1], 30, 1e-9);
}

// While a point of a line block moves, its rubber band shows the dimension line across
// the window, as the point dimension's does, beyond the block and the cursor.
TEST_F(DimensionCommandTest, MovingAPointOfALineBlockShowsTheDimensionLineAcrossTheWindow) {
  LineBlockPlace({0, 10, 10});
  const auto blocks = DimensionBlocks();
  ASSERT_EQ(blocks.size(), 1u);
  BlockSelected(blocks[0].first);
  SetDesignationReference(20, 30, 6);  // the block's second point
  qvdimens::DimensionCommandStart(host_.get(), 8215);
  ASSERT_EQ(IsPointInputFlag(), 1);
  HDC dc = GetDC(window_);
  const RECT all{0, 0, 120, 90};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  MoveTo(25, 78 - 50);
  int inked = 0;
  for (int x = 70; x < 99; ++x) inked += (GetPixel(dc, x, 78 - 30) & 0xFFFFFF) != RGB(255, 255, 255);
  ReleaseDC(window_, dc);
  EXPECT_GT(inked, 0) << "the dimension line runs on beyond the block";
  Answer(POINT_RESULT_CANCEL);
}

}  // namespace

namespace {

TEST_F(DimensionCommandTest, APointDimensionTogglesAClickedPointAndIgnoresARepeatedLastOne) {
  state().DimensionStyleSetting.keepMeasuredPoints = 1;
  qvdimens::DimensionCommandStart(host_.get(), 19003);
  ClickUser(10, 50);  // the dimension line
  ClickUser(10, 70);  // the side of further lines
  ClickUser(20, 30);
  ClickUser(50, 30);
  ClickUser(35, 30);
  ClickUser(35, 30);  // the last one again: ignored
  ClickUser(20, 30);  // an earlier one again: out
  Answer(POINT_RESULT_END);
  const auto blocks = DimensionBlocks();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].second, "DimensionBlokk-Line");
  int32_t count = 0;
  ASSERT_EQ(JellOlvAdat_Nev("DimensionBlokk-Line-LengV8.20", reinterpret_cast<uint8_t*>(&count), sizeof count), 4);
  ASSERT_EQ(count, 2);
  double distances[2] = {};
  JellOlvAdat_Nev("DimensionBlokk-Line-DestinationV8.20", reinterpret_cast<uint8_t*>(distances), sizeof distances);
  EXPECT_NEAR(distances[1], 15, 1e-9);
  // The points lie 20 below the dimension line: each extension line runs from its foot
  // down (270 degrees from the line's direction) over that distance.
  double pairs[2][2] = {};
  ASSERT_EQ(JellOlvAdat_Nev("DimensionBlokk-Line-PointV8.20", reinterpret_cast<uint8_t*>(pairs), sizeof pairs), 32);
  for (const auto& pair : pairs) {
    EXPECT_NEAR(pair[0], 270, 1e-4);
    EXPECT_NEAR(pair[1], 20, 1e-9);
  }
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  EXPECT_NEAR(reference[0], 35, 1e-9) << "placed at the first sorted foot";
  EXPECT_NEAR(reference[1], 50, 1e-9) << "on the base line through the first point";
}

}  // namespace

// The plan-nature marks of a disposition drawing: a layout page of place A1 with two
// placed devices, one of which the comparison marks, run through the place's marking.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "analysis_page_fixture.h"
#include "db_elem.h"
#include "db_elem_group.h"
#include "plannature/disposition_marks.h"
#include "docfiles/plan_kinds.h"
#include "fittingplans/fitting_place_data.h"
#include "cableentry/layout_group.h"
#include "plan_nature.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "plannature/plan_nature_layers.h"
#include "plannature/plan_nature_marks.h"
#include "plan_nature_mark_records.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "user_transform.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDeviceGroup = 250000;

using mark_records::MarkRecords;
using mark_records::Seen;

// A placed device group of the layout kind for `device`: its frame in its own
// coordinates, its reference the point and angle it was placed at. Its line is written
// on layer 1 without a graphic type: reading a record (as the mark reader does) leaves
// the write context at that record's layer and type.
void PlacedDevice(int32_t device, const double* frame, const double* reference) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  SetWriteGrafikType(0);
  SetWriteLayer(1);
  const LineAttrib attrib{0, 1, 1};
  const double line[4] = {frame[0], frame[1], frame[2], frame[3]};
  SetLine(&attrib, 2, line);
  record_write(REC_POLYLINE);
  DbElemHeaderReset();
  DbElemFrameSet(frame, reference);
  const cableentry::LayoutGroupData data{device, 1, 1, 0, cableentry::kLayoutGroupDevice};
  JellDataAppend(cableentry::kLayoutGroupDataName, reinterpret_cast<const uint8_t*>(&data), sizeof data);
  RecordsToDbElem(kDeviceGroup);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  DrawingDataAdress(1);
  DbElemPlaceAtLayer(1);
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t == REC_GROUP_START && GetGrafikType() != kDeviceGroup) SetRecordElemType(kDeviceGroup, get_record_adress(1002));
}

class DispositionMarksTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    record_.Mode = 2;
    PlanNatureMethod& m = record_.Construction;
    m.Mode = 3;   // outline and cross lines
    m.Dispozition = 2.0;
    m.Brush = BrushAttrib{1, 4, 2, 0};
    m.CrossLine = LineAttrib{1, 5, 2};
    m.Disposition.Set = 1;
    m.Disposition.LayerSet = 2;
    std::strcpy(m.Disposition.LayerName, "Tervjelleg");
    ell_->PlanNature = reinterpret_cast<uint8_t*>(&record_);
    ASSERT_NE(SelectLayoutPlanPages(1), 0);
    PageList().currentCount = 0;
  }
  // The placed-apparatus table of place A1 before the run: the cabinet and `devices`,
  // never recorded as placed; the file closed again.
  static void PlaceTableWrite(const std::vector<int32_t>& devices) {
    char path[kFieldPathSize];
    FieldFilePathMake("PlaceAparat", ".Inf", path);
    const int16_t levels[5] = {1, 64, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kPlaceAparatsUnit, path, levels), 0);
    ASSERT_EQ(DataBaseNameWrite(kPlaceAparatsUnit, 0, 1, PlaceAparatsFile.identification), 0);
    ASSERT_EQ(DataBaseSetSegmens(kPlaceAparatsUnit, 1, analysis_page::kPlaceElement, 2), 0);
    PlaceAparatTable& table = PlaceAparats();
    std::memset(&table, 0, sizeof table);
    table.count = static_cast<int32_t>(devices.size()) + 1;
    for (size_t i = 0; i < devices.size(); ++i) table.entries[i + 1].deviceNumber = devices[i];
    PlaceAparatsChangedSet();
    WriteFieldPlaceAparats(1, 1);
    DataBaseUnitClose(kPlaceAparatsUnit);
  }
  PlanNatureRecord record_{};
};

TEST_F(DispositionMarksTest, MarkedDeviceGetsBoxAndCrossLinesOldMarksGoAndThePlacementIsStored) {
  ASSERT_NO_FATAL_FAILURE(PlaceTableWrite({7, 8}));
  PlaceAparatTable& table = PlaceAparats();

  CurrentPageSet(1);
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  const double frame7[4] = {0, 0, 20, 10}, at7[3] = {100, 50, 0};
  const double frame8[4] = {0, 0, 10, 10}, at8[3] = {200, 50, 0};
  PlacedDevice(7, frame7, at7);
  PlacedDevice(8, frame8, at8);
  // Device 9 is drawn and marked in the comparison but the place's table does not list
  // it: its group matches no entry and takes no mark.
  const double frame9[4] = {0, 0, 10, 10}, at9[3] = {300, 50, 0};
  PlacedDevice(9, frame9, at9);
  // An old mark of a dismantling run, which any new run removes.
  SetWriteLayer(1);
  SetWriteGrafikType(10102);
  const double old[6] = {0, 0, 5, 0, 5, 5};
  const LineAttrib a{0, 1, 1};
  SetLine(&a, 3, old);
  record_write(REC_FILLED_POLYLINE);
  SetWriteGrafikType(0);
  ASSERT_TRUE(PageNumberRegister(1));
  // Page 2 shows no placed device, only an old mark of a construction run.
  CurrentPageSet(2);
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  SetWriteLayer(1);
  SetWriteGrafikType(10112);
  SetLine(&a, 3, old);
  record_write(REC_FILLED_POLYLINE);
  SetWriteGrafikType(0);
  ASSERT_TRUE(PageNumberRegister(2));
  ASSERT_EQ(PageList().currentCount, 2);

  fittingplans::FittingPlaceList compare(1);
  compare[0].place = 1;
  compare[0].devices.resize(3);
  compare[0].devices[0].apparatus = 7;
  compare[0].devices[0].flags = fittingplans::kFitChanged;
  compare[0].devices[1].apparatus = 8;
  compare[0].devices[2].apparatus = 9;
  compare[0].devices[2].flags = fittingplans::kFitChanged;

  // The run holds the placed-apparatus file open over the field's places.
  ASSERT_EQ(OpenPlaceAparatsFile(0), -1);
  MarkDispositionPagesOfPlace(compare, 1);

  CurrentPageSet(1);
  const std::vector<Seen> marks = MarkRecords();
  std::vector<int32_t> types;
  for (const Seen& s : marks) types.push_back(s.graphic);
  EXPECT_EQ(types, (std::vector<int32_t>{10113, 10111, 10112, 10114, 10114}));
  const double m = 2.0;   // the margin over a page scale of 1
  const std::vector<double> box{100 - m, 50 - m, 120 + m, 50 - m, 120 + m, 60 + m, 100 - m, 60 + m, 100 - m, 50 - m};
  for (size_t i = 0; i < 3 && i < marks.size(); ++i) {
    ASSERT_EQ(marks[i].points.size(), box.size()) << i;
    for (size_t k = 0; k < box.size(); ++k) EXPECT_NEAR(marks[i].points[k], box[k], 1e-6) << i << " " << k;
  }
  ASSERT_EQ(marks.size(), 5u);
  EXPECT_EQ(marks[3].points, (std::vector<double>{98, 48, 122, 62}));
  EXPECT_EQ(marks[4].points, (std::vector<double>{98, 62, 122, 48}));
  EXPECT_EQ(marks[0].layer, MarkLayer());
  EXPECT_NE(marks[0].layer, 1);
  CurrentPageSet(2);
  EXPECT_TRUE(MarkRecords().empty()) << "page 2 saved without its old mark";

  // Both placed devices are recorded on page 1 where the drawing has them.
  std::memset(&table, 0, sizeof table);
  ReadFieldPlaceAparats(1, 0, 1);
  ASSERT_EQ(table.count, 3);
  EXPECT_EQ(table.entries[1].page, 1);
  EXPECT_DOUBLE_EQ(table.entries[1].x, 100);
  EXPECT_DOUBLE_EQ(table.entries[1].y, 50);
  EXPECT_EQ(table.entries[2].page, 1);
  EXPECT_DOUBLE_EQ(table.entries[2].x, 200);

  // A second run over the same open file replaces the marks instead of adding to them,
  // and records the placements again.
  table.entries[1].page = 0;
  PlaceAparatsChangedSet();
  ASSERT_TRUE(WriteFieldPlaceAparats(1, 1));
  MarkDispositionPagesOfPlace(compare, 1);
  CurrentPageSet(1);
  EXPECT_EQ(MarkRecords().size(), 5u);
  std::memset(&table, 0, sizeof table);
  ReadFieldPlaceAparats(1, 0, 1);
  EXPECT_EQ(table.entries[1].page, 1) << "the placement recorded by the second place run";
  DataBaseUnitClose(kPlaceAparatsUnit);
}

// The field's run marks only the places in use, planned and chosen for the generation:
// a place left out of the generation keeps its drawings as they are.
TEST_F(DispositionMarksTest, OnlyThePlacesChosenForTheGenerationAreMarked) {
  ASSERT_NO_FATAL_FAILURE(PlaceTableWrite({7}));
  CurrentPageSet(1);
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  const double frame7[4] = {0, 0, 20, 10}, at7[3] = {100, 50, 0};
  PlacedDevice(7, frame7, at7);
  ASSERT_TRUE(PageNumberRegister(1));
  fittingplans::FittingPlaceList compare(1);
  compare[0].place = 1;
  compare[0].devices.resize(1);
  compare[0].devices[0].apparatus = 7;
  compare[0].devices[0].flags = fittingplans::kFitChanged;

  PlaceRecord& place = Places().records[0];
  const struct {
    int32_t planned;
    uint8_t chosen;
    bool marked;
  } cases[] = {{1, 0, false}, {0, 1, false}, {1, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.planned) + " " + std::to_string(c.chosen));
    place.planned = c.planned;
    place.PlaceGenerationMark = c.chosen;
    MarkDispositionPagesOfField(compare);
    CurrentPageSet(1);
    EXPECT_EQ(!MarkRecords().empty(), c.marked);
  }
}

// A field whose placed-apparatus file is missing loses only its own disposition marks:
// the error is listed and the run goes on with the next field.
TEST_F(DispositionMarksTest, AFieldWithoutItsPlacedApparatusFileLeavesTheRunGoingOn) {
  ASSERT_FALSE(std::filesystem::exists(Linux("Mintaprojekt.All/MEZO__1/PlaceAparat.Inf")));
  Places().records[0].planned = 1;
  Places().records[0].PlaceGenerationMark = 1;
  fittingplans::FittingPlaceList compare(1);
  compare[0].place = 1;
  MarkDispositionPagesOfField(compare);
  EXPECT_TRUE(WorkerKeepRunning());
  EXPECT_TRUE(Listed(1));
  EXPECT_TRUE(MarkRecords().empty());
}

TEST(PlanNatureMarkGeometry, BandOffsetsAndOutlines) {
  // A straight vertex: the offsets lie square to the line; a full turn back: on the vertex.
  const BandOffset straight = BandOffsetPoints(1.5, {10, 0}, {1, 0}, {1, 0});
  EXPECT_NEAR(straight.left.x, 10, 1e-9);
  EXPECT_NEAR(straight.left.y, 1.5, 1e-9);
  EXPECT_NEAR(straight.right.y, -1.5, 1e-9);
  const BandOffset back = BandOffsetPoints(1.5, {10, 0}, {1, 0}, {-1, 0});
  EXPECT_EQ(back.left.x, 10);
  EXPECT_EQ(back.left.y, 0);
  EXPECT_EQ(back.right.x, 10);
  // A right-angle bend keeps the band's width along both legs: the mitre point.
  const BandOffset bend = BandOffsetPoints(1, {10, 0}, {1, 0}, {0, 1});
  EXPECT_NEAR(bend.left.x, 9, 1e-9);
  EXPECT_NEAR(bend.left.y, 1, 1e-9);
  EXPECT_NEAR(bend.right.x, 11, 1e-9);
  EXPECT_NEAR(bend.right.y, -1, 1e-9);
  // A two-point line: start, right start, right end, end, left end, left start, start;
  // a capped start comes to a point on the line's first point, a capped end reaches the
  // half width past the last one, a short line keeps them flush.
  using Corners = std::vector<std::pair<double, double>>;
  struct Case {
    std::vector<GeoPoint> line;
    bool capStart, capEnd;
    Corners want;
  };
  const std::vector<Case> cases{
      {{{0, 0}, {10, 0}}, false, false, {{0, 0}, {0, -1}, {10, -1}, {10, 0}, {10, 1}, {0, 1}, {0, 0}}},
      {{{0, 0}, {10, 0}}, true, false, {{0, 0}, {1, -1}, {10, -1}, {10, 0}, {10, 1}, {1, 1}, {0, 0}}},
      {{{0, 0}, {0, 10}}, false, true, {{0, 0}, {1, 0}, {1, 11}, {0, 10}, {-1, 11}, {-1, 0}, {0, 0}}},
      {{{0, 0}, {2, 0}}, true, true, {{0, 0}, {0, -1}, {2, -1}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}},
  };
  for (const Case& c : cases) {
    const std::vector<GeoPoint> outline = BandOutline(c.line, 1, c.capStart, c.capEnd);
    ASSERT_EQ(outline.size(), c.want.size());
    for (size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_NEAR(outline[i].x, c.want[i].first, 1e-9) << i;
      EXPECT_NEAR(outline[i].y, c.want[i].second, 1e-9) << i;
    }
  }
  EXPECT_TRUE(BandOutline({{0, 0}}, 1, true, true).empty());
  EXPECT_EQ(PlanNatureMarkTypesOf(1).userFill, 10102);
  EXPECT_EQ(PlanNatureMarkTypesOf(2).userFill, 10112);
}

}  // namespace

namespace {

double Length(const std::vector<GeoPoint>& p) {
  double l = 0;
  for (size_t i = 1; i < p.size(); ++i) l += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
  return l;
}

CircuitWire Wire(std::vector<GeoPoint> points, bool markedA, bool markedB) {
  CircuitWire w;
  w.a.kind = kWireEndDevicePoint;
  w.b.kind = kWireEndTerminalPoint;
  w.a.flags = markedA ? kWireEndMarked : 0;
  w.b.flags = markedB ? kWireEndMarked : 0;
  w.points = std::move(points);
  return w;
}

TEST(PlanNatureMarkGeometry, WireStubsReachAsFarAsTheirLengthAllows) {
  struct Case {
    const char* what;
    CircuitWire wire;
    int end;
    double longest, stub;
    size_t points;
  };
  const std::vector<Case> cases{
      {"a wire of 9 is banded whole", Wire({{0, 0}, {9, 0}}, true, false), 0, 40, 9, 2},
      {"50 with both ends marked and stubs of 40: 24.5 each", Wire({{0, 0}, {50, 0}}, true, true), 0, 40, 24.5, 2},
      {"the same from end B", Wire({{0, 0}, {50, 0}}, true, true), 1, 40, 24.5, 2},
      {"no longer than the stub, both ends marked: whole", Wire({{0, 0}, {30, 0}}, true, true), 1, 40, 30, 2},
      {"a stub of 10 over a bend at 6", Wire({{0, 0}, {6, 0}, {6, 44}}, true, false), 0, 10, 10, 3},
      // The stub would reach only 2 into the second segment from end A: it stops at the bend.
      {"a reach of 2 past a bend from end A stops at the bend", Wire({{0, 0}, {8, 0}, {8, 42}}, true, false), 0, 10,
       8, 2},
      {"from end B a reach of 2 goes on", Wire({{0, 0}, {0, 42}, {8, 42}}, false, true), 1, 10, 10, 3},
  };
  for (const Case& c : cases) {
    const CircuitWire stub = WireStub(c.wire, c.end, c.longest);
    EXPECT_NEAR(Length(stub.points), c.stub, 1e-9) << c.what;
    EXPECT_EQ(stub.points.size(), c.points) << c.what;
    if (c.stub >= Length(c.wire.points)) continue;   // the whole wire as it is
    const GeoPoint marked = c.end == 0 ? c.wire.points.front() : c.wire.points.back();
    EXPECT_EQ(stub.points.front().x, marked.x) << c.what;
    EXPECT_EQ(stub.points.front().y, marked.y) << c.what;
    EXPECT_TRUE(stub.a.Marked()) << c.what;
  }
  EXPECT_EQ(WireStub(Wire({{0, 0}, {50, 0}}, true, false), 0, 10).b.kind, kWireEndStubCut);
  EXPECT_EQ(WireStub(Wire({{0, 0}, {50, 0}}, false, true), 1, 10).a.kind, kWireEndTerminalPoint);
}

TEST_F(DispositionMarksTest, AMarkKeepsItsFirst255PointsAndTheWriteStateAroundIt) {
  CurrentPageSet(1);
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  MarkLayer() = 7;
  SetWriteLayer(2);
  SetWriteGrafikType(4711);
  const LineAttrib a{0, 1, 1};
  for (int i = 0; i < 300; ++i) WorkPolylineAddPoint(i == 0 ? &a : nullptr, i, i % 2);
  WritePlanNatureMark();
  EXPECT_EQ(GetWriteLayer(), 2);
  EXPECT_EQ(SetWriteGrafikType(0), 4711);
  const std::vector<Seen> marks = MarkRecords();
  ASSERT_EQ(marks.size(), 3u);
  for (const Seen& s : marks) {
    EXPECT_EQ(s.layer, 7);
    ASSERT_EQ(s.points.size(), 2u * 255);
    EXPECT_EQ(s.points[2 * 254], 254);
  }
  // Without the outline bit only the fills are written.
  record_.Construction.Mode = 0;
  all_grafik_layers_clear();
  WriteMarkRectangle(0, 0, 4, 4);
  std::vector<int32_t> types;
  for (const Seen& s : MarkRecords()) types.push_back(s.graphic);
  EXPECT_EQ(types, (std::vector<int32_t>{10111, 10112}));
  EXPECT_TRUE(EraseOldPlanNatureMarks());
  EXPECT_TRUE(MarkRecords().empty());
  EXPECT_FALSE(EraseOldPlanNatureMarks());
}

}  // namespace

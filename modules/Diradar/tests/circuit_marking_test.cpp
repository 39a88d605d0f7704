// The plan-nature marking of circuit diagrams on generated pages of the sample's field 1:
// the wires traced from the raster with their ends, the rails cut at their terminals,
// the marks carried over a page connection, the junction into a field outside the run,
// and the outlines of the cable label and text frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis_page_fixture.h"
#include "base/analysis_state.h"
#include "plannature/circuit_marking.h"
#include "plannature/circuit_wires.h"
#include "drawing_settings_record.h"
#include "fittingplans/fitting_place_data.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "logical/logical_page.h"
#include "plan_nature.h"
#include "plannature/plan_nature_layers.h"
#include "plannature/plan_nature_marks.h"
#include "plan_nature_mark_records.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/page_lists.h"
#include "stores/page_wire_record.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "cp1250.h"
#include "stores/project_services.h"
#include "runs/total_generation.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

GeoPoint P(int column, int row) {
  GeoPoint p;
  GridCellToPoint(column, row, &p.x, &p.y);
  return p;
}

using mark_records::MarkRecords;
using mark_records::Seen;

class CircuitMarkingTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    record_.Mode = 2;
    PlanNatureMethod& m = record_.Construction;
    m.Mode = 1;
    m.Wire = 1.0;
    m.Elem = 2.0;
    m.Long = 20;
    m.Circuit.Set = 1;
    ell_->PlanNature = reinterpret_cast<uint8_t*>(&record_);
    MarkLayer() = 17;
  }
  static void Link(int column, int row, uint32_t bits) { *logical::LogicalWordRef(2, column, row) |= static_cast<int32_t>(bits); }
  static void LinksEast(int from, int to, int row) {
    for (int c = from; c < to; ++c) Link(c, row, 2);
  }
  // A device connection point: element, junction and connection point bits.
  static void DevicePoint(int column, int row, int device, int point) {
    *logical::LogicalWordRef(1, column, row) = 0x30001;
    *logical::LogicalWordRef(3, column, row) = (device << 9) | (point << 1);
  }
  // Device `device`'s record: part `part` (from 1) a symbol with one point at its origin,
  // box part 1 with its terminal definition `boxPoint` (from 0) at the box's origin.
  static void DeviceRecord(int device, int part, int boxPoint) {
    ApparatusStore& a = Apparatus();
    std::memset(&a.record, 0, sizeof a.record);
    std::memset(&a.symbols, 0, sizeof a.symbols);
    std::memset(&a.terminals, 0, sizeof a.terminals);
    ApparatusRecordDefaults(1, 1, 1);
    a.record.symbolCount = static_cast<int16_t>(part);
    a.symbols.symbol[part - 1].terminalTextCount = 1;
    a.record.terminalCount = static_cast<int16_t>(boxPoint + 1);
    for (int q = 0; q < boxPoint; ++q) a.terminals.point[q].placement = 2;
    a.terminals.point[boxPoint].placement = 1;
    ASSERT_GE(ApparatusRecordWrite(1, device, 1, 1, 1), 0);
  }
  // A terminal of type 2 with its number.
  static void Terminal(int column, int row, int number) {
    *logical::LogicalWordRef(1, column, row) = 0x10000;
    *logical::LogicalWordRef(3, column, row) = (number << 8) | (2 << 3);
  }
  // A page connection to the cell of a page of field 1, with its own and its partner's
  // connection numbers.
  static void PageConnection(int column, int row, int page, int toColumn, int toRow, int own, int partner) {
    *logical::LogicalWordRef(1, column, row) = 1;
    *logical::LogicalWordRef(3, column, row) = (253 << 1) | (own << 9);
    *logical::LogicalWordRef(2, column, row) |= partner << 17;
    *logical::LogicalWordRef(4, column, row) = 1 | (page << 7) | (toColumn << 16) | (toRow << 24);
  }
  // Page `page` made current and empty, its drawing and its raster.
  static void PageStart(int page) {
    CurrentPageSet(page);
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    logical::ClearLogicalPage();
  }
  // The current page stored with its raster.
  static void PageStore(int page) {
    logical::LogicalPageMarkChanged();
    ASSERT_EQ(PageNumberRegister(page), 1);
  }
  PlanNatureRecord record_{};
};

// The module's page services while it works: the pages keep their rasters.
struct PageServices {
  decltype(ProjectServices().modulePageHook) kept = ProjectServices().modulePageHook;
  PageServices() { AnalysisPageServicesInstall(true); }
  ~PageServices() {
    AnalysisPageServicesInstall(false);
    ProjectServices().modulePageHook = kept;
  }
};

// Field 3's marked junction item into field 1, from its page and cell with its
// connection number.
void MarkedJunctionOfField3(int page, int column, int row, int connection) {
  FieldJunctionItem item;
  item.flags = kWireEndMarked;
  item.targetField = 1;
  item.sourcePage = static_cast<int16_t>(page);
  item.sourceColumn = static_cast<int16_t>(column);
  item.sourceRow = static_cast<int16_t>(row);
  item.sourceConnection = static_cast<int16_t>(connection);
  FieldConnections(3).hasJunctions = 1;
  FieldConnections(3).items.push_back(item);
}

void ExpectAt(const GeoPoint& got, const GeoPoint& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

TEST_F(CircuitMarkingTest, WiresAreTracedOnceWithWhatTheirEndsAre) {
  // A cable junction (number 7, on bus wire 6) to the first point of part 3 of device 5
  // with a bend, traced from both ends.
  DeviceRecord(5, 3, 0);
  *logical::LogicalWordRef(1, 10, 10) = 0x10000;
  *logical::LogicalWordRef(3, 10, 10) = 7 << 8;
  *logical::LogicalWordRef(2, 10, 10) |= 16 | 128 | (7 << 8);
  LinksEast(10, 12, 10);
  Link(12, 10, 1);
  Link(12, 11, 1);
  Link(12, 12, 1);
  DevicePoint(12, 13, 5, 3);
  // Terminal 4 to the core mark of cable 9, core 3: the wire ends half-way before it.
  Terminal(30, 20, 4);
  LinksEast(30, 33, 20);
  *logical::LogicalWordRef(1, 33, 20) = 1;
  *logical::LogicalWordRef(3, 33, 20) = 252 << 1;
  *logical::LogicalWordRef(4, 33, 20) = (9 << 15) | (3 << 9);

  WireList wires;
  CollectCellWires(wires);
  ASSERT_EQ(wires.size(), 2u);
  const CircuitWire& bent = wires[0].a.kind == kWireEndCableJunction ? wires[0] : wires[1];
  const CircuitWire& cored = &bent == &wires[0] ? wires[1] : wires[0];
  EXPECT_EQ(bent.a.kind, kWireEndCableJunction);
  EXPECT_EQ(bent.a.terminal, 7);
  EXPECT_EQ(bent.a.potential, 6);
  EXPECT_EQ(bent.b.kind, kWireEndDevicePoint);
  EXPECT_EQ(bent.b.device, 5);
  EXPECT_EQ(bent.b.point, 0) << "the part's own point, not its part code";
  EXPECT_EQ(bent.b.group, 2);
  ASSERT_EQ(bent.points.size(), 3u);
  ExpectAt(bent.points[0], P(10, 10), "start");
  ExpectAt(bent.points[1], P(12, 10), "bend");
  ExpectAt(bent.points[2], P(12, 13), "end");

  EXPECT_EQ(cored.a.kind, kWireEndCableCore);
  EXPECT_EQ(cored.a.terminal, 4);
  EXPECT_EQ(cored.b.kind, kWireEndTerminalPoint);
  EXPECT_EQ(cored.b.cable, 9);
  EXPECT_EQ(cored.b.core, 3);
  EXPECT_EQ(cored.b.field, 1);
  ASSERT_EQ(cored.points.size(), 2u);
  const GeoPoint before = P(32, 20), at = P(33, 20);
  ExpectAt(cored.points[1], {(before.x + at.x) / 2, (before.y + at.y) / 2}, "half-way");

  // A terminal-kind device: its box point is the record's terminal definition, with no
  // group.
  DeviceRecord(6, 1, 2);
  WireList boxed;
  logical::ClearLogicalPage();
  *logical::LogicalWordRef(1, 50, 20) = 0x10000;
  *logical::LogicalWordRef(3, 50, 20) = 8 << 8;
  LinksEast(50, 53, 20);
  DevicePoint(53, 20, 6, 1);
  *logical::LogicalWordRef(3, 53, 20) |= 0x400000;
  CollectCellWires(boxed);
  ASSERT_EQ(boxed.size(), 1u);
  EXPECT_EQ(boxed[0].b.kind, kWireEndDevicePoint);
  EXPECT_EQ(boxed[0].b.point, 2);
  EXPECT_EQ(boxed[0].b.group, -1);
  // A device point whose device has no such point is no usable end.
  WireList pointless;
  logical::ClearLogicalPage();
  *logical::LogicalWordRef(1, 50, 20) = 0x10000;
  *logical::LogicalWordRef(3, 50, 20) = 8 << 8;
  LinksEast(50, 53, 20);
  DevicePoint(53, 20, 6, 2);
  CollectCellWires(pointless);
  EXPECT_TRUE(pointless.empty());

  // A trace is given up where it runs into a bus wire from the side.
  WireList interrupted;
  logical::ClearLogicalPage();
  Terminal(40, 30, 2);
  LinksEast(40, 43, 30);
  *logical::LogicalWordRef(2, 42, 30) |= 16;
  Terminal(43, 30, 3);
  TraceWiresFromCell(interrupted, 40, 30);
  EXPECT_TRUE(interrupted.empty());
}

// A page connection into field 3 reaches a core of cable 9 there: the end carries the
// core's numbers from field 3's page connection file, as a terminal point end would.
TEST_F(CircuitMarkingTest, APageConnectionIntoAnotherFieldCarriesTheCoreItReachesThere) {
  PageConnection(20, 13, 4, 7, 8, 11, 12);
  *logical::LogicalWordRef(4, 20, 13) = (*logical::LogicalWordRef(4, 20, 13) & ~0x7F) | 3;
  PageWireRecord record{};
  record.Page = 4;
  record.Column = 7;
  record.Row = 8;
  record.PartnerField = 1;
  record.PartnerPage = static_cast<int16_t>(CurrentFieldState().pageNumber);
  record.PartnerColumn = 20;
  record.PartnerRow = 13;
  record.State = 1;
  record.ValueB = 9;
  record.PlaceByte = 2;
  record.Element.NameB[1] = 5;
  const std::string folder = Linux(std::string(page_jobs::kAll) + "/MEZO__3");
  std::filesystem::create_directories(folder);
  {
    std::ofstream out(folder + "/PageWire.Inf", std::ios::binary);
    out.write(kPageWireSignature, kPageWireSignatureSize);
    out.write(reinterpret_cast<const char*>(&record), sizeof record);
  }
  WireEnd end;
  ASSERT_EQ(ClassifyWireEnd(20, 13, end, 0), 0);
  EXPECT_EQ(end.kind, kWireEndPageConnection);
  EXPECT_EQ(end.targetField, 3);
  EXPECT_EQ(end.field, 3);
  EXPECT_EQ(end.cableField, 2);
  EXPECT_EQ(end.cable, 9);
  EXPECT_EQ(end.core, 5);
  std::filesystem::remove_all(folder);
}

// A point of a device is marked when the compare part that holds it is: the record's
// group sizes say which part a symbol part or a box's terminal definition belongs to.
TEST_F(CircuitMarkingTest, ADevicePointIsMarkedByThePartOfTheDeviceThatHoldsIt) {
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  std::memset(&a.terminals, 0, sizeof a.terminals);
  ApparatusRecordDefaults(1, 1, 1);
  a.record.symbolCount = 4;
  a.record.terminalCount = 3;
  a.record.groupType[0] = 1;
  a.record.tableAStart = 2;   // symbol parts 1, 2 the main part's; 3, 4 group 1's
  a.record.tableA[0] = 2;
  a.record.tableBStart = 1;   // terminal definition 0 the main part's, 1, 2 group 1's
  a.record.tableB[0] = 2;
  a.terminals.point[0].placement = 1;
  a.terminals.point[2].placement = 2;
  ASSERT_GE(ApparatusRecordWrite(1, 7, 1, 1, 1), 0);
  fittingplans::FittingPlaceList compare(1);
  compare[0].devices.resize(1);
  compare[0].devices[0].apparatus = 7;
  compare[0].devices[0].parts.resize(2);
  compare[0].devices[0].parts[1].flags = fittingplans::kFitChanged;
  struct Case {
    const char* what;
    int code;
    bool box, marked;
  };
  const Case cases[] = {
      {"symbol part 3, in group 1", 3, false, true},
      {"symbol part 2, the main part's", 2, false, false},
      {"box 2: its terminal 2 is group 1's", 2, true, true},
      {"box 1: its terminal 0 is the main part's", 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    logical::ClearLogicalPage();
    DevicePoint(30, 20, 7, c.code);
    if (c.box) *logical::LogicalWordRef(3, 30, 20) |= 0x400000;
    EvaluatePageCells(compare);
    EXPECT_EQ(!MarkRecords().empty(), c.marked);
  }
}

// The far end of a compare connection against the far end of a drawn wire, kind by kind.
TEST(CircuitMarkingFarEnds, ACompareConnectionDescribesTheSameFarEndKindByKind) {
  WireEnd device;
  device.kind = kWireEndDevicePoint;
  device.device = 5;
  device.group = 2;
  device.point = 1;
  WireEnd terminal;
  terminal.kind = kWireEndCableCore;
  terminal.place = 3;
  terminal.strip = 2;
  terminal.terminal = 4;
  terminal.connection = 1;
  WireEnd page;
  page.kind = kWireEndPageConnection;
  page.targetField = 1;
  page.targetPage = 4;
  page.targetColumn = 7;
  page.targetRow = 8;
  page.pageConnection = 11;
  page.partnerConnection = 12;
  auto item = [](uint8_t kind) {
    fittingplans::ConnectionItem i{};
    i.kind = kind;
    return i;
  };
  fittingplans::ConnectionItem sameDevice = item(2);
  sameDevice.devicePointKeys[0] = 5;
  sameDevice.devicePointKeys[1] = 2;
  sameDevice.devicePointKeys[2] = 1;
  fittingplans::ConnectionItem otherGroup = sameDevice;
  otherGroup.devicePointKeys[1] = 1;
  fittingplans::ConnectionItem sameTerminal = item(3);
  sameTerminal.terminalPlace = 3;
  sameTerminal.terminalRail = 2;
  sameTerminal.terminalNumber = 4;
  sameTerminal.endCode = 1;
  fittingplans::ConnectionItem otherConnection = sameTerminal;
  otherConnection.endCode = 2;
  fittingplans::ConnectionItem samePage = item(7);
  const int16_t keys[6] = {1, 4, 7, 8, 11, 12};
  std::memcpy(samePage.pageWireKeys, keys, sizeof keys);
  fittingplans::ConnectionItem otherPage = samePage;
  otherPage.pageWireKeys[4] = 12;
  otherPage.pageWireKeys[5] = 11;
  struct Case {
    const char* what;
    const fittingplans::ConnectionItem& item;
    const WireEnd& end;
    bool same;
  };
  const Case cases[] = {
      {"device point", sameDevice, device, true},
      {"device point of another group", otherGroup, device, false},
      {"terminal connection", sameTerminal, terminal, true},
      {"another connection of the terminal", otherConnection, terminal, false},
      {"page connection", samePage, page, true},
      {"page connection numbers not crossed", otherPage, page, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameFarEnd(c.item, c.end), c.same) << c.what;
}

// A terminal point end takes the compare cable of the place its wire's far end lies in.
TEST_F(CircuitMarkingTest, ATerminalPointTakesTheCableOfItsFarEndsPlace) {
  fittingplans::FittingPlaceList compare(2);
  for (int p = 0; p < 2; ++p) {
    compare[static_cast<size_t>(p)].place = static_cast<int16_t>(p + 1);
    compare[static_cast<size_t>(p)].cables.resize(1);
    fittingplans::FittingCable& c = compare[static_cast<size_t>(p)].cables[0];
    c.currentField = 1;
    c.cableField = 1;
    c.number = 9;
    c.flags = p == 1 ? fittingplans::kFitChanged : 0;   // only place 2's end of the cable changed
  }
  for (int place : {1, 2}) {
    CircuitWire wire;
    wire.a.kind = kWireEndScrewJunction;
    wire.a.cellPlace = place;
    wire.b.kind = kWireEndTerminalPoint;
    wire.b.field = 1;
    wire.b.cableField = 1;
    wire.b.cable = 9;
    WireList wires{wire};
    TakenConnections taken;
    EvaluateWireEnds(compare, wires, taken);
    EXPECT_EQ(wires[0].b.Marked(), place == 2) << place;
  }
}

TEST_F(CircuitMarkingTest, ARailOverThreeTerminalsGivesTwoRailRecords) {
  record_.Construction.Rail = 1;
  for (int n = 1; n <= 3; ++n) {
    Terminal(50, 2 + 3 * n, n);
    *logical::LogicalWordRef(4, 50, 2 + 3 * n) = 5;   // rail type 30005, side 1
  }
  CurrentPageSet(1);
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  const GeoPoint a = P(50, 5), b = P(50, 8), c = P(50, 11);
  const double line[6] = {a.x, a.y, b.x, b.y, c.x, c.y};
  const LineAttrib attrib{0, 1, 1};
  SetWriteGrafikType(30005);
  SetLine(&attrib, 3, line);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(0);

  WireList wires;
  BridgeRailList rails;
  CollectDrawingConnections(wires, rails, {false, true});
  ASSERT_EQ(rails.size(), 2u);
  EXPECT_EQ(rails[0].a.terminal, 1);
  EXPECT_EQ(rails[0].b.terminal, 2);
  EXPECT_EQ(rails[1].a.terminal, 2);
  EXPECT_EQ(rails[1].b.terminal, 3);
  EXPECT_EQ(rails[0].a.kind, 3);
  EXPECT_EQ(rails[0].points.size(), 2u);
  EXPECT_TRUE(wires.empty());
  // Without the rail option the record is no connection.
  rails.clear();
  CollectDrawingConnections(wires, rails, {false, false});
  EXPECT_TRUE(rails.empty());
}

// Page 1: device 5's point 3 wired to a page connection into page 2, where the wire goes
// on to terminal 4 of strip 1, which the comparison marks. The mark crosses the page
// connection: page 1's wire is banded whole, or, with stubs, at its connection end.
TEST_F(CircuitMarkingTest, AMarkCrossesAPageConnectionToTheWireOnTheOtherPage) {
  for (const bool stubs : {false, true}) {
    SCOPED_TRACE(stubs ? "stubs" : "bands");
    record_.Construction.Change = stubs ? 1 : 0;
    const PageServices services;
    DeviceRecord(5, 3, 0);
    PageStart(1);
    DevicePoint(12, 13, 5, 3);
    LinksEast(12, 20, 13);
    PageConnection(20, 13, 2, 30, 13, 11, 12);
    PageStore(1);
    PageList().currentCount = 2;
    PageStart(2);
    PageConnection(30, 13, 1, 20, 13, 12, 11);
    LinksEast(30, 35, 13);
    Terminal(35, 13, 4);
    int32_t frame = 0, rail = 0;
    const int32_t place = logical::LogicalCellPlaceNumber(35, 13, &frame, &rail);
    if (rail == 0) rail = logical::LogicalCellRailNumber(35, 13);
    PageStore(2);
    ASSERT_EQ(PageList().currentCount, 2);

    fittingplans::FittingPlaceList compare(1);
    compare[0].place = static_cast<int16_t>(place);
    compare[0].strips.resize(1);
    compare[0].strips[0].rail = static_cast<int16_t>(rail - 1);
    compare[0].strips[0].terminals.resize(1);
    compare[0].strips[0].terminals[0].pointIndex = 3;
    compare[0].strips[0].terminals[0].flags = fittingplans::kFitChanged;

    MarkCircuitPagesOfField(compare);

    CurrentPageSet(2);
    const std::vector<Seen> second = MarkRecords();
    ASSERT_FALSE(second.empty());
    CurrentPageSet(1);
    const std::vector<Seen> first = MarkRecords();
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first[0].graphic, 10113);
    ASSERT_GE(first[0].points.size(), 2u);
    // A band starts at the wire's first point; a stub at its marked end.
    ExpectAt({first[0].points[0], first[0].points[1]}, stubs ? P(20, 13) : P(12, 13), "mark start");
  }
}

// A stop during the first page loop still saves the marker list of the pages it
// renumbered and saved.
TEST_F(CircuitMarkingTest, AStopInTheFirstPageLoopSavesTheMarkerList) {
  const PageServices services;
  PageStart(1);
  PageStore(1);
  PageList().currentCount = 1;
  static int saved;
  saved = 0;
  const auto kept = ProjectServices().clearProjectTreePagesState;
  ProjectServices().clearProjectTreePagesState = [](int32_t) { ++saved; };
  WorkerKeepRunningSet(0);
  MarkCircuitPagesOfField(fittingplans::FittingPlaceList{});
  WorkerKeepRunningSet(1);
  ProjectServices().clearProjectTreePagesState = kept;
  EXPECT_EQ(saved, 1);
}

// A screw junction wired to a page connection into field 3, which the run marks after
// this field: the first pass leaves the page for a second pass, which takes the mark
// field 3 left for the junction and bands the wire.
TEST_F(CircuitMarkingTest, AJunctionIntoAFieldMarkedLaterIsMarkedInTheSecondPass) {
  const PageServices services;
  FieldConnectionsClear();
  std::memset(AnalysisFieldMarks(), 0, 254);
  AnalysisFieldMarks()[0] = 1;
  AnalysisFieldMarks()[2] = 1;
  PageStart(1);
  *logical::LogicalWordRef(1, 12, 13) = 0x10000;
  *logical::LogicalWordRef(3, 12, 13) = 1 << 3;   // terminal type 1: a screw junction
  LinksEast(12, 20, 13);
  PageConnection(20, 13, 4, 7, 8, 9, 10);
  *logical::LogicalWordRef(4, 20, 13) = (*logical::LogicalWordRef(4, 20, 13) & ~0x7F) | 3;   // into field 3
  PageStore(1);
  PageList().currentCount = 1;
  const fittingplans::FittingPlaceList compare;
  MarkCircuitPagesOfField(compare);
  EXPECT_EQ(FieldConnections(1).secondPass, 1);
  EXPECT_EQ(FieldConnections(1).pages[1], 1);
  ASSERT_EQ(FieldConnections(1).items.size(), 1u);
  EXPECT_EQ(FieldConnections(1).items[0].targetField, 3);
  EXPECT_EQ(FieldConnections(1).items[0].sourceConnection, 9);
  CurrentPageSet(1);
  EXPECT_TRUE(MarkRecords().empty());

  // Field 3 marked its end of the junction.
  MarkedJunctionOfField3(4, 7, 8, 10);
  MarkCircuitPagesSecondPass(compare, 1);
  CurrentPageSet(1);
  const std::vector<Seen> marks = MarkRecords();
  ASSERT_FALSE(marks.empty());
  ASSERT_GE(marks[0].points.size(), 2u);
  ExpectAt({marks[0].points[0], marks[0].points[1]}, P(20, 13), "band from the page connection");
  FieldConnectionsClear();
}

// The comparison of device 5 with the connection point of point 0 of its part 2, both of
// whose connections lead to core 3 of cable 9 of field 1; and a drawn wire from that
// point to that core.
fittingplans::FittingPlaceList DevicePointCompare() {
  fittingplans::FittingPlaceList compare(1);
  compare[0].place = 1;
  compare[0].devices.resize(1);
  fittingplans::FittingDevice& device = compare[0].devices[0];
  device.apparatus = 5;
  device.parts.resize(1);
  device.parts[0].groups.resize(1);
  device.parts[0].groups[0].points.resize(1);
  for (fittingplans::ConnectionItem& item : device.parts[0].groups[0].points[0].item) {
    item.ownerApparatus = 5;
    item.ownerPoint = 2;
    item.ownerIndex = 0;
    item.kind = 1;
    item.coreKeys[0] = 1;
    item.coreKeys[1] = 1;
    item.coreKeys[2] = 9;
    item.coreKeys[3] = 3;
  }
  return compare;
}
fittingplans::FittingDevicePoint& ComparedPoint(fittingplans::FittingPlaceList& compare) { return compare[0].devices[0].parts[0].groups[0].points[0]; }
CircuitWire WireToCore(uint8_t farKind) {
  CircuitWire wire;
  wire.a.kind = kWireEndDevicePoint;
  wire.a.device = 5;
  wire.a.group = 2;
  wire.a.point = 0;
  wire.b.kind = farKind;
  wire.b.field = 1;
  wire.b.cableField = 1;
  wire.b.cable = 9;
  wire.b.core = 3;
  wire.b.terminal = 7;
  return wire;
}

TEST_F(CircuitMarkingTest, TwoParallelConnectionsMarkTwoWiresAtMostOnceEach) {
  fittingplans::FittingPlaceList compare = DevicePointCompare();
  ComparedPoint(compare).item[0].flags = fittingplans::kFitChanged;
  const CircuitWire wire = WireToCore(kWireEndTerminalPoint);
  WireList wires{wire, wire};
  TakenConnections taken;
  EvaluateWireEnds(compare, wires, taken);
  EXPECT_TRUE(wires[0].a.Marked());
  EXPECT_FALSE(wires[1].a.Marked());
  EXPECT_TRUE(wires[1].a.Visited());
}

// A device point's two compare connections against one drawn wire: the first that no
// other wire took decides; one describing another far end leaves the wire unmarked, and
// an unmarked first lets the second decide only for a wire into a cable junction.
TEST_F(CircuitMarkingTest, TheFirstCompareConnectionOfAPointDecidesUnlessTheWireEndsAtACableJunction) {
  struct Case {
    const char* what;
    int16_t firstCore;
    uint8_t itemKind;
    uint8_t farKind;
    bool marked, visited;
  };
  const Case cases[] = {
      {"first describes another core", 4, 1, kWireEndTerminalPoint, false, false},
      {"first is this wire, unmarked", 3, 1, kWireEndTerminalPoint, false, true},
      {"first unmarked, wire into a cable junction", 3, 3, kWireEndCableJunction, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fittingplans::FittingPlaceList compare = DevicePointCompare();
    fittingplans::FittingDevicePoint& point = ComparedPoint(compare);
    for (fittingplans::ConnectionItem& item : point.item) item.kind = c.itemKind;
    point.item[0].coreKeys[3] = c.firstCore;
    point.item[1].flags = fittingplans::kFitChanged;
    WireList wires{WireToCore(c.farKind)};
    TakenConnections taken;
    EvaluateWireEnds(compare, wires, taken);
    EXPECT_EQ(wires[0].a.Marked(), c.marked);
    EXPECT_EQ(wires[0].a.Visited(), c.visited);
  }
}

// A wire between terminals 2 and 5 of one strip: the lower terminal's own connection
// marks it unless the terminal's lamella or connection flags changed, in which case the
// terminals it bridges decide, by the change bit of the side the wire comes from.
TEST_F(CircuitMarkingTest, AWireBetweenTerminalsOfOneStripIsMarkedByTheTerminalsItBridges) {
  struct Case {
    const char* what;
    bool direct;
    uint8_t kind, flags, changeBits;
    uint8_t betweenBits;
    bool lowerIsA, marked;
  };
  const Case cases[] = {
      {"its own connection", true, 0, 0, 0, 0, true, true},
      {"connection flags changed with it", true, 0, 1, 2, 0, true, true},
      {"lamella kind: bridged side changed", true, 1, 0, 0, 0x80, true, true},
      {"lamella kind: the other side changed", true, 1, 0, 0, 0x40, true, false},
      {"lamella kind, reversed wire", true, 1, 0, 0, 0x40, false, true},
      {"connection flags alone", true, 0, 8, 0, 0, true, false},
      {"no connection of its own", false, 0, 0, 0, 0x80, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fittingplans::FittingPlaceList compare(1);
    compare[0].place = 3;
    compare[0].strips.resize(1);
    compare[0].strips[0].rail = 1;
    std::vector<fittingplans::FittingTerminal>& terminals = compare[0].strips[0].terminals;
    terminals.resize(4);
    for (int i = 0; i < 4; ++i) terminals[static_cast<size_t>(i)].pointIndex = static_cast<int16_t>(i + 1);
    fittingplans::FittingTerminal& lower = terminals[0];
    if (c.direct) lower.levels.resize(1);
    lower.connectionKind = c.kind;
    lower.connectionFlags = c.flags;
    lower.changeBits = c.changeBits;
    terminals[1].changeBits = c.betweenBits;
    CircuitWire wire;
    for (WireEnd* end : {&wire.a, &wire.b}) {
      end->kind = kWireEndCableCore;
      end->place = 3;
      end->strip = 2;
    }
    wire.a.terminal = c.lowerIsA ? 2 : 5;
    wire.b.terminal = c.lowerIsA ? 5 : 2;
    WireList wires{wire};
    TakenConnections taken;
    EvaluateWireEnds(compare, wires, taken);
    EXPECT_EQ(wires[0].a.Marked(), c.marked);
    EXPECT_EQ(wires[0].b.Marked(), c.marked);
  }
}

// A wire drawn between two terminals of one strip is no cable core, whatever bridge and
// rail numbers the terminals' cells hold: a core on it would end it at its core mark. The
// wire is checked as bridging the terminals.
TEST_F(CircuitMarkingTest, AWireBetweenBridgedTerminalsTracedFromThePageIsCheckedAsABridge) {
  Terminal(40, 30, 2);
  LinksEast(40, 44, 30);
  Terminal(44, 30, 5);
  // Bridge and rail side numbers on both terminals.
  for (const int column : {40, 44}) *logical::LogicalWordRef(4, column, 30) = (3 << 14) | (20 << 7) | 1;
  WireList wires;
  CollectCellWires(wires);
  ASSERT_EQ(wires.size(), 1u);
  ASSERT_EQ(wires[0].a.kind, kWireEndCableCore);
  ASSERT_EQ(wires[0].b.kind, kWireEndCableCore);
  fittingplans::FittingPlaceList compare(1);
  compare[0].place = static_cast<int16_t>(wires[0].a.place);
  compare[0].strips.resize(1);
  compare[0].strips[0].rail = static_cast<int16_t>(wires[0].a.strip - 1);
  compare[0].strips[0].terminals.resize(1);
  compare[0].strips[0].terminals[0].pointIndex = 1;
  compare[0].strips[0].terminals[0].levels.resize(1);
  TakenConnections taken;
  EvaluateWireEnds(compare, wires, taken);
  EXPECT_TRUE(wires[0].a.Marked());
  EXPECT_TRUE(wires[0].b.Marked());
}

// A drawn bridge or rail end is marked by its terminal's change bit of that side together
// with the detail of what changed, or of the fitting's change where the method asks.
TEST_F(CircuitMarkingTest, ABridgeOrRailEndIsMarkedByItsTerminalsChangeOfThatSide) {
  record_.Construction.ShortCut = 1;
  record_.Construction.Rail = 1;
  struct Case {
    const char* what;
    uint8_t kind, changeBits, details;
    bool fitting, marked;
  };
  const Case cases[] = {
      {"bridge side 1 changed", 1, 0x10, 0x40, false, true},
      {"bridge side 2 changed", 2, 0x20, 0x80, false, true},
      {"rail side 1 changed", 3, 0x04, 0x01, false, true},
      {"rail side 2 changed", 4, 0x08, 0x02, false, true},
      {"bridge mark only, fitting off", 1, 0x10, 0x10, false, false},
      {"bridge mark only, fitting on", 1, 0x10, 0x10, true, true},
      {"the other side's change", 1, 0x20, 0x40, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record_.Construction.ShortCutFitting = c.fitting ? 1 : 0;
    record_.Construction.RailFitting = c.fitting ? 1 : 0;
    fittingplans::FittingPlaceList compare(1);
    compare[0].place = 3;
    compare[0].strips.resize(1);
    compare[0].strips[0].rail = 1;
    compare[0].strips[0].terminals.resize(1);
    fittingplans::FittingTerminal& t = compare[0].strips[0].terminals[0];
    t.pointIndex = 4;
    t.changeBits = c.changeBits;
    t.changeDetails = c.details;
    BridgeRail b;
    b.a.kind = c.kind;
    b.a.place = 3;
    b.a.strip = 2;
    b.a.terminal = 5;
    BridgeRailList list{b};
    CheckBridgeEnds(compare, list);
    EXPECT_EQ(list[0].a.Marked(), c.marked);
  }
}

TEST_F(CircuitMarkingTest, AJunctionIntoAFieldOutsideTheRunIsReportedAndLeftUnmarked) {
  std::memset(AnalysisFieldMarks(), 0, 254);
  WireEnd end;
  end.kind = kWireEndPageConnection;
  end.targetField = 3;
  end.column = 20;
  end.row = 13;
  WireEnd screw;
  screw.kind = kWireEndScrewJunction;
  const char keptPrefix = CurrentProjectSettings().designationChars[0];
  CurrentProjectSettings().designationChars[0] = '#';
  std::snprintf(ProjectFieldNames().designation[2], sizeof ProjectFieldNames().designation[2], "%s", "T01");
  CheckConnectedField(end, screw, 1);
  CurrentProjectSettings().designationChars[0] = keptPrefix;
  EXPECT_TRUE(Listed(819));
  EXPECT_FALSE(end.Marked());
  ErrorLogClose();
  std::string log;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(drive_.Linux("")))
    if (entry.path().filename() == "Elemzes.txt") {
      std::ifstream in(entry.path(), std::ios::binary);
      log = cp1250::ToUtf8(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
  EXPECT_NE(log.find("(3.) #T01"), std::string::npos) << "the field's prefix as the project sets it\n" << log;
  // A field in the run that has not been marked yet: this field's page takes a second
  // pass.
  FieldConnectionsClear();
  AnalysisFieldMarks()[2] = 1;
  CheckConnectedField(end, screw, 4);
  EXPECT_EQ(FieldConnections(1).secondPass, 1);
  EXPECT_EQ(FieldConnections(1).pages[4], 1);
  // Once field 3 has left its junction item, its marks come over.
  MarkedJunctionOfField3(6, 7, 8, 9);
  end.targetPage = 6;
  end.targetColumn = 7;
  end.targetRow = 8;
  end.partnerConnection = 9;
  CheckConnectedField(end, screw, 4);
  EXPECT_TRUE(end.Marked());
  FieldConnectionsClear();
}

// A connection point's box: the extents of the symbol that holds it, the terminal
// definition of a terminal-kind device (raised to a row's height), or a square.
TEST_F(CircuitMarkingTest, AConnectionPointBoxTakesTheExtentsOfItsSymbolOrTerminal) {
  constexpr int kDevice = 7;
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  ApparatusRecordDefaults(1, 1, 1);
  a.record.symbolCount = 3;
  a.record.terminalCount = 5;
  std::strcpy(a.record.designation, "Q3");
  const float frame[4] = {-2, -3, 4, 5};
  std::memcpy(a.symbols.symbol[2].frame, frame, sizeof frame);
  a.terminals.placement[4].width = 10;
  a.terminals.placement[4].height = 5;
  ASSERT_GE(ApparatusRecordWrite(1, kDevice, 1, 1, 1), 0);
  struct Case {
    const char* what;
    int32_t device, point, symbol, terminalKind;
    double x1, y1, x2, y2;
  };
  const double m = 1;
  const std::vector<Case> cases{
      {"symbol", kDevice, 3, 1, 0, 100 - 2 - m, 50 - 3 - m, 100 + 4 + m, 50 + 5 + m},
      {"terminal kind", kDevice, 5, 0, 1, 100 - m, 50 - m, 100 + 10 + m, 50 + 15 + m},
      {"neither", kDevice, 3, 0, 0, 100 - m, 50 - m, 100 + m, 50 + m},
      {"no such device", 99, 3, 1, 0, 100 - m, 50 - m, 100 + m, 50 + m},
  };
  for (const Case& c : cases) {
    const ConnectionPointBox box = ConnectionPointBoxOf(c.device, c.point, c.symbol, c.terminalKind, 100, 50, m);
    EXPECT_NEAR(box.x1, c.x1, 1e-6) << c.what;
    EXPECT_NEAR(box.y1, c.y1, 1e-6) << c.what;
    EXPECT_NEAR(box.x2, c.x2, 1e-6) << c.what;
    EXPECT_NEAR(box.y2, c.y2, 1e-6) << c.what;
  }
}

// The reference framed at a page connection shows the target page as the field numbers
// it: a field whose pages start after 100 others gives a longer number, a wider frame.
TEST_F(CircuitMarkingTest, APageConnectionsReferenceCountsTheFieldsPageBase) {
  auto settings = std::make_unique<ProjectSettingsRecord>();
  settings->pageConnectText.height = 2.5;
  settings->pageConnectText.width = 1.25;
  settings->pageConnectReference = 2;
  uint8_t* kept = ModuleGlobalsRecord().settings;
  ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(settings.get());
  const int keptFirst = PageList().firstPage;
  auto frameWidth = [&](int firstPage) {
    PageList().firstPage = firstPage;
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    logical::ClearLogicalPage();
    PageConnection(20, 13, 4, 30, 13, 11, 12);
    WritePageConnectionMarks(P(20, 13).x, P(20, 13).y);
    const std::vector<Seen> marks = MarkRecords();
    double low = 1e300, high = -1e300;
    for (const Seen& m : marks)
      for (size_t i = 0; i + 1 < m.points.size(); i += 2) {
        low = std::min(low, m.points[i + 1]);
        high = std::max(high, m.points[i + 1]);
      }
    return marks.empty() ? 0.0 : high - low;
  };
  const double own = frameWidth(0), later = frameWidth(100);
  PageList().firstPage = keptFirst;
  ModuleGlobalsRecord().settings = kept;
  EXPECT_GT(own, 0);
  EXPECT_GT(later, own + 1) << "page 104 is framed, not page 4";
}

// A terminal's mark frames its label as the page draws it: a terminal without a label of
// its own shows its number, which is framed beside the terminal's box.
TEST_F(CircuitMarkingTest, ATerminalMarkFramesTheTerminalsNumberAsThePageShowsIt) {
  DrawingSettings* page = TitleBlockHost()->DrawingSettingsRecord;
  const uint8_t keptLayer = page->Layers.States[7];
  page->Layers.States[7] = 1;
  // The terminal number's text as the settings give it.
  std::vector<uint8_t> settings(15423, 0);
  TextAttrib number{};
  number.height = 2.5;
  number.width = 1.25;
  std::memcpy(&settings[686], &number, sizeof number);
  uint8_t* keptSettings = ModuleGlobalsRecord().settings;
  ModuleGlobalsRecord().settings = settings.data();
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  logical::ClearLogicalPage();
  Terminal(30, 20, 4);
  const bool keptNumbers = logical::LogicalPage().display.terminalNumbers;
  auto marks = [&](bool numbers) {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    logical::LogicalPage().display.terminalNumbers = numbers ? 1 : 0;
    WriteTerminalMark(30, 20);
    return MarkRecords().size();
  };
  const size_t boxOnly = marks(false), framed = marks(true);
  logical::LogicalPage().display.terminalNumbers = keptNumbers;
  page->Layers.States[7] = keptLayer;
  ModuleGlobalsRecord().settings = keptSettings;
  ASSERT_GT(boxOnly, 0u);
  EXPECT_EQ(framed, 2 * boxOnly) << "the box and the frame of the number";
}

TEST(PlanNatureMarkShapes, CableLabelsAndTextFrames) {
  CableLabelShape k;
  k.E = 1;
  k.H = 3;
  k.w = 10;
  k.texts = true;
  const std::vector<GeoPoint> horizontal = CableLabelOutline(0, 0, k);
  const std::vector<GeoPoint> want{{0, 1}, {2, 3}, {10, 3}, {10, -3}, {2, -3}, {0, -1}, {-1, -1}, {-1, 1}, {0, 1}};
  ASSERT_EQ(horizontal.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) ExpectAt(horizontal[i], want[i], "horizontal");
  k.vertical = true;
  k.texts = false;
  k.secondSide = true;
  k.B = -5.5;
  const std::vector<GeoPoint> vertical = CableLabelOutline(0, 0, k);
  const std::vector<GeoPoint> wantVertical{{-1, 0}, {-1, 1}, {1, 1}, {1, 0},  {3, -2},
                                           {3, -5.5}, {-3, -5.5}, {-3, -2}, {-1, 0}};
  ASSERT_EQ(vertical.size(), wantVertical.size());
  for (size_t i = 0; i < wantVertical.size(); ++i) ExpectAt(vertical[i], wantVertical[i], "vertical");

  // The box moved by the justification code, half a unit outside, wider on the right
  // (and on the left with flag 0).
  struct Case {
    int32_t justification;
    double extra;
    int32_t flag;
    GeoPoint low, high;
  };
  const std::vector<Case> cases{
      {0, 0, 0, {-0.5, -0.5}, {10.5, 4.5}},
      {4, 0, 0, {-5.5, -2.5}, {5.5, 2.5}},
      {8, 2, 0, {-12.5, -4.5}, {2.5, 0.5}},
      {3, 2, 1, {-0.5, -2.5}, {12.5, 2.5}},
  };
  for (const Case& c : cases) {
    const std::vector<GeoPoint> frame = TextFrameCorners(10, 4, c.justification, c.extra, c.flag);
    ASSERT_EQ(frame.size(), 5u);
    ExpectAt(frame[0], c.low, "low corner");
    ExpectAt(frame[2], c.high, "high corner");
    ExpectAt(frame[4], frame[0], "closed");
  }
}

}  // namespace

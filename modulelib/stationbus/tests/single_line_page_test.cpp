// The evaluation of a single-line page drawn here: a correct small page turned into its
// busbars, wires, connection dots, devices and nodes; the findings of the walk with
// their log lines; the broken references of the node step; and a stopped run.
#include "stationbus/single_line_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "stationbus/check_log.h"
#include "stationbus/page_field_check.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "iec/equipment_type_kinds.h"
#include "iec/page_fields.h"
#include "iec/voltage_levels.h"
#include "platform_paths.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "title_blocks.h"
#include "evaluation_layers.h"
#include "single_line_drawing.h"
#include "stationbus/topology_lists.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kPage = 3;
constexpr int kFieldUnit = 1, kCatalogueUnit = 2, kSymbolUnit = 5;
constexpr int32_t kBreakerSymbol = 7;

void DefaultTextSet(int32_t id, const char* text) {
  stationbus::EvaluationTexts& texts = stationbus::EvaluationTextsOfModule();
  std::snprintf(id == 106 ? texts.fieldLabel : texts.pageWord, 32, "%s", text);
}

class SingleLinePageTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(BAYLOGIC_RC, windows, sizeof windows), 0u);
    ModuleResourceInstance() = LoadLibraryA(windows);
    ASSERT_NE(ModuleResourceInstance(), nullptr);
    LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
    EvaluationLayersName(layers);
    for (int32_t layer = kOutlines; layer <= kOther; ++layer) {
      states_.push_back(layers.States[layer - 1]);
      layers.States[layer - 1] = 1;   // the walk reads the layers that are shown
    }
    DefaultTextSet(106, cp1250::FromUtf8("Mező:......").c_str());
    DefaultTextSet(101, "lap....");
    ProjectState().projectOpen = 1;
    std::memset(&ProjectFieldNames(), 0, sizeof(FieldNameTable));
    std::memset(&ProjectFieldTitles(), 0, sizeof(FieldTitleTable));
    std::memset(&IecBayTableWorking(), 0, sizeof(IecBayTable));
    const char* fields[] = {"E01", "E01.2", "F01"};
    for (int i = 0; i < 3; ++i) {
      std::snprintf(ProjectFieldNames().designation[i], 17, "%s", fields[i]);
      ProjectFieldTitles().flag[i] = 2;
      IecBayTableWorking().bay[i].levelNumber = 3;
    }
    std::memset(&FieldRecords().busWires, 0, sizeof FieldRecords().busWires);
    BusWire(0, "S1");
    BusWire(2, "S3");
    stationbus::CheckLog() = stationbus::CheckLogContext{};
    PageEvaluation() = PageFieldEvaluation{};
    stationbus::Topology() = stationbus::TopologyLists{};
    Places() = PlaceStore{};
    CurrentFieldState().pageNumber = kPage;
    WorkerKeepRunningSet(1);

    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kFieldUnit, Path("Mezo.Dat").c_str(), sizes), 0);
    FieldUnit().unit = kFieldUnit;
    Create(kCatalogueUnit, "Keszulek", {10, 10, 10, 10, 10});
    BreakerCatalogueWrite(kCatalogueUnit);
    Create(kSymbolUnit, "Monoline", {10, 20, 10, 10, 10});
    // The breaker's symbol: its line of colour 1 from 10 below to 30 above its point; a
    // thin line of that colour and a line of colour 0 are not connection lines.
    SymbolDrawing(kSymbolUnit, kBreakerSymbol, {{1, 1, {0, -10, 0, 30}}, {1, 0, {-5, 0, 5, 0}}, {0, 1, {-5, 5, 5, 5}}});
    ASSERT_EQ(DataBaseNameWrite(kSymbolUnit, 1, kBreakerSymbol, "QM"), 0);
    WriteElement(kSymbolUnit, 1, 8, {20});   // a symbol without a name
    DataBaseSetErrorMapping([](int, const char*) {});   // a missing element is no box

    DrawingDataAdress(1);
    all_grafik_layers_clear();
    // Field E01 at the left, E01.2 beside it, F01 at the right.
    Polyline(kOutlines, {0, 0, 200, 0, 200, 100, 0, 100, 0, 0});
    Text(kIdentifiers, "=E01", 5, 5);
    Polyline(kOutlines, {200, 0, 300, 0, 300, 100, 200, 100});
    Text(kIdentifiers, "=E01.2", 205, 5);
    Polyline(kOutlines, {300, 0, 400, 0, 400, 100, 300, 100});
    Text(kIdentifiers, "=F01", 305, 5);
    stationbus::CheckMessage(1);   // the log's lines are read after a message
  }
  void TearDown() override {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
    size_t i = 0;
    for (int32_t layer = kOutlines; layer <= kOther; ++layer) layers.States[layer - 1] = states_[i++];
    DataBaseUnitClose(kFieldUnit);
    DataBaseUnitClose(kCatalogueUnit);
    DataBaseUnitClose(kSymbolUnit);
    FreeLibrary(ModuleResourceInstance());
    ModuleResourceInstance() = nullptr;
    ProjectState() = ProjectStateFlags{};
    ModuleGlobalsRecord() = ModuleGlobals{};
    SegbaseTest::TearDown();
  }

  static void BusWire(int b, const char* name) {
    BusWireRecord& w = FieldRecords().busWires;
    std::snprintf(w.name[b], sizeof w.name[b], "%s", name);
    std::snprintf(w.text[b], sizeof w.text[b], "Sin %s", name);
    w.order[b] = static_cast<uint8_t>(b + 1);
  }
  // A breaker placed at the point as its record says, in E01, of a catalogue type.
  static ApparatusRecord Breaker(double x, double y) {
    ApparatusRecord r{};
    std::snprintf(r.designation, sizeof r.designation, "Q1");
    std::snprintf(r.typeText, sizeof r.typeText, "Megszakito");
    std::snprintf(r.singleLineSymbolName, sizeof r.singleLineSymbolName, "QM");
    r.singleLineSymbol = kBreakerSymbol;
    std::snprintf(r.nominal, sizeof r.nominal, "3AP1");
    r.typeNumber = 1;
    r.singleLinePage = kPage;
    r.singleLineX = x;
    r.singleLineY = y;
    return r;
  }
  static void DeviceRecord(int32_t device, const ApparatusRecord& r) {
    Apparatus().record = r;
    ASSERT_EQ(ApparatusRecordWrite(kFieldUnit, device, 1, 0, 0), 0);
  }
  // The fields of the page found, then the walk.
  void Walk() {
    stationbus::PageFieldsEvaluate(0);
    stationbus::SingleLinePageWalk(kPage, marks_.data());
  }
  static std::vector<std::string> Chains(const std::vector<stationbus::DotChain>& chains) {
    std::vector<std::string> out;
    for (const stationbus::DotChain& c : chains) {
      std::string text = std::to_string(c.id);
      text += ':';
      for (const auto& [a, b] : stationbus::ChainSegments(c)) {
        if (text.back() == ':') text += Point(a);
        text += ' ';
        text += Point(b);
      }
      out.push_back(text);
    }
    return out;
  }
  static std::string Point(GeoPoint p) {
    return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
  }
  static std::vector<std::string> Nodes() {
    std::vector<std::string> out;
    for (const stationbus::NodeEntry& n : stationbus::Topology().nodes)
      out.push_back(std::to_string(n.kind) + "/" + std::to_string(n.group) + "@" + Point({n.x, n.y}) + " p" +
                    std::to_string(n.page));
    return out;
  }
  // The log's messages ("[id]") and detail lines after the first message.
  std::string Log() const { return log_.Text().substr(4); }
  ErrorLogCapture log_{drive_};
  std::vector<uint8_t> marks_ = std::vector<uint8_t>(stationbus::kEvaluationDeviceMarks, 0);
  std::vector<int16_t> states_;
};

using Strings = std::vector<std::string>;

TEST_F(SingleLinePageTest, ACorrectPageBecomesItsBusbarsWiresDotsDevicesAndNodes) {
  Polyline(kBusbars, {190, 80, 10, 80}, 14001);   // drawn leftward, stored rightward
  Polyline(kWires, {50, 80, 50, 20, 120, 20});   // touches the busbar at its first point
  Dot(kWireDots, 120, 20);
  DeviceRecord(4, Breaker(150, 50));
  Group(kDevices, 4, 150, 50, 0, kBreakerSymbol, "QM");

  Walk();
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(Chains(stationbus::Topology().rails), (Strings{"0:10,80 190,80"}));
  EXPECT_EQ(Chains(stationbus::Topology().wires), (Strings{"0:50,80 50,20 120,20"}));
  ASSERT_EQ(stationbus::Topology().connectDots.size(), 1u);
  EXPECT_EQ(stationbus::Topology().connectDots[0].field, 0);
  EXPECT_EQ(marks_[3], 2) << "the device is marked as met";

  stationbus::AddRailWireTouchDots(kPage);
  stationbus::ConnectDotClassify(kPage, 2174, 0);
  stationbus::RemoveRedundantWireDots();
  stationbus::NodesFromConnectDots(kPage);
  EXPECT_EQ(Nodes(), (Strings{"2/0@120,20 p3", "1/0@50,80 p3"}));
  EXPECT_EQ(Log(), "");

  // The whole evaluation leaves the nodes and empties the page's lists; the wire's
  // node becomes the busbar node at the wire's end.
  stationbus::Topology() = stationbus::TopologyLists{};
  std::fill(marks_.begin(), marks_.end(), 0);
  stationbus::ListSingleLineElements(marks_.data());
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(Nodes(), (Strings{"1/0@50,80 p3"}));
  EXPECT_TRUE(stationbus::Topology().rails.empty() && stationbus::Topology().wires.empty() && stationbus::Topology().connectDots.empty());
  EXPECT_TRUE(PageEvaluation().fields.empty());
  EXPECT_EQ(marks_[3], 2);
}

TEST_F(SingleLinePageTest, ADevicesSymbolLinesGiveItsTerminalsOnTheBusbarAndTheWire) {
  Polyline(kBusbars, {10, 80, 190, 80}, 14001);
  Polyline(kWires, {50, 40, 120, 40, 120, 20});
  Dot(kWireDots, 120, 20);
  DeviceRecord(4, Breaker(50, 50));
  Group(kDevices, 4, 50, 50, 0, kBreakerSymbol, "QM");
  stationbus::SsdElement breaker{};
  breaker.flags = stationbus::kSsdPrimary;
  breaker.deviceNumber = 4;
  breaker.symbolPage = kPage;
  stationbus::SsdElementAdd(breaker);

  stationbus::PageFieldsEvaluate(0);
  stationbus::CollectDeviceSymbolLines();
  EXPECT_EQ(Chains(stationbus::Topology().deviceLines), (Strings{"4:50,40 50,80"})) << "the line of colour 1, placed";

  stationbus::DeviceLineListClear();
  stationbus::ListSingleLineElements(marks_.data());
  EXPECT_EQ(Log(), "");
  // The busbar contact makes a busbar node; the wire contact takes the wire's node.
  EXPECT_EQ(Nodes(), (Strings{"2/0@120,20 p3", "1/0@50,80 p3"}));
  const stationbus::SsdElement& e = stationbus::Topology().elements[0];
  Strings terminals;
  for (int k = 0; k < stationbus::kSsdTerminals && e.terminalPage[k] > 0; ++k)
    terminals.push_back(Point({e.terminalPoint[k][0], e.terminalPoint[k][1]}));
  EXPECT_EQ(terminals, (Strings{"50,80", "120,20"}));
}

// A symbol stored without the buffer's head keeps its first record: a breaker whose
// first record is its upper lead has both leads as connection lines in either layout.
TEST_F(SingleLinePageTest, EveryLeadOfASymbolIsALineWhetherItIsStoredWithItsHeadOrBare) {
  const std::vector<SymbolLine> breaker = {{1, 1, {0, 10, 0, 4}}, {1, 1, {0, -4, 0, -10}}, {7, 1, {0, -4, -4, 5}}};
  for (SymbolLayout layout : {SymbolLayout::kHeaded, SymbolLayout::kBare}) {
    SCOPED_TRACE(layout == SymbolLayout::kBare ? "bare" : "headed");
    stationbus::Topology() = stationbus::TopologyLists{};
    SymbolDrawing(kSymbolUnit, 10, breaker, {}, layout);
    ApparatusRecord r = Breaker(50, 50);
    r.singleLineSymbol = 10;
    DeviceRecord(4, r);
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    Polyline(kOutlines, {0, 0, 200, 0, 200, 100, 0, 100, 0, 0});
    Text(kIdentifiers, "=E01", 5, 5);
    Group(kDevices, 4, 50, 50, 0, 10, "QM");
    stationbus::PageFieldsEvaluate(0);
    stationbus::CollectDeviceSymbolLines();
    EXPECT_EQ(Chains(stationbus::Topology().deviceLines), (Strings{"4:50,60 50,54", "4:50,46 50,40"}));
  }
}

// A device group drawn outside every field outline gives no lines, and the devices drawn
// after it still give theirs.
TEST_F(SingleLinePageTest, AGroupOutsideEveryFieldDoesNotCostTheLaterDevicesTheirLines) {
  const std::vector<SymbolLine> breaker = {{1, 1, {0, 10, 0, 4}}, {1, 1, {0, -4, 0, -10}}};
  SymbolDrawing(kSymbolUnit, 10, breaker, {});
  for (int device : {4, 5}) {
    ApparatusRecord r = Breaker(device == 4 ? 300 : 50, 50);
    r.singleLineSymbol = 10;
    DeviceRecord(device, r);
  }
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  Polyline(kOutlines, {0, 0, 200, 0, 200, 100, 0, 100, 0, 0});
  Text(kIdentifiers, "=E01", 5, 5);
  Group(kDevices, 4, 300, 50, 0, 10, "QM");
  Group(kDevices, 5, 50, 50, 0, 10, "QM");
  stationbus::PageFieldsEvaluate(0);
  stationbus::CollectDeviceSymbolLines();
  EXPECT_EQ(Chains(stationbus::Topology().deviceLines), (Strings{"5:50,60 50,54", "5:50,46 50,40"}));
}

TEST_F(SingleLinePageTest, ArcsBelowTheSmallRadiusAreNoConnectionLines) {
  SymbolDrawing(kSymbolUnit, 10, {{1, 1, {0, -10, 0, 10}}}, {1.0, 5.0});
  ApparatusRecord r = Breaker(100, 50);
  r.singleLineSymbol = 10;
  DeviceRecord(4, r);
  Group(kDevices, 4, 100, 50, 90, 10, "QM");
  stationbus::PageFieldsEvaluate(0);
  stationbus::CollectDeviceSymbolLines();
  ASSERT_EQ(stationbus::Topology().deviceLines.size(), 2u) << "the line and the larger arc";
  const std::vector<stationbus::Segment> line = stationbus::ChainSegments(stationbus::Topology().deviceLines[0]);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(Point(line[0].first), "90,50") << "turned by the group's angle";
  const std::vector<stationbus::Segment> arc = stationbus::ChainSegments(stationbus::Topology().deviceLines[1]);
  ASSERT_GT(arc.size(), 2u);
  for (const auto& [a, b] : arc) EXPECT_NEAR(std::hypot(b.x - 100, b.y - 50), 5.0, 0.01);
}

TEST_F(SingleLinePageTest, ADeviceWithoutAnEquipmentCodeGetsNoLines) {
  ApparatusRecord r = Breaker(50, 50);
  r.typeNumber = 0;
  DeviceRecord(4, r);
  Group(kDevices, 4, 50, 50, 0, kBreakerSymbol, "QM");
  stationbus::PageFieldsEvaluate(0);
  stationbus::CollectDeviceSymbolLines();
  EXPECT_TRUE(stationbus::Topology().deviceLines.empty());
  EXPECT_EQ(Log(),
            "[2044]\n"
            "Készülék=-Q1   Szöveg Megszakito\n"
            "Helye:    Lap 3.lap.... [X= 50.00, Y= 50.00, Fi=  0.00]\n");
}

TEST_F(SingleLinePageTest, BusbarsWiresAndDotsAreLoggedWhereTheyAreWrong) {
  Polyline(kBusbars, {10, 90, 10, 60}, 14002);   // busbar 2 has no name
  Polyline(kOther, {20, 90, 20, 60}, 14003);     // on another layer, still busbar index 2
  Polyline(kBusbars, {20, 60, 20, 90}, 14003);   // drawn again
  Polyline(kWires, {30, 200, 40, 200});          // in no field
  Polyline(kWires, {150, 50, 250, 50});          // E01 and E01.2: one field
  Polyline(kWires, {150, 40, 500, 500, 350, 40});   // E01, no field and F01
  Dot(kWireDots, 500, 500);                      // in no field
  Dot(kBusbarDots, 20, 70);
  Dot(kWireDots, 20, 70);                        // a second dot there

  Walk();
  EXPECT_EQ(Chains(stationbus::Topology().rails), (Strings{"2:20,60 20,90"})) << "stored upward";
  EXPECT_EQ(Chains(stationbus::Topology().wires), (Strings{"-1:30,200 40,200", "0:150,50 250,50", "2:150,40 500,500 350,40"}));
  EXPECT_EQ(Log(),
            "[2132]\n"
            "   Lap 3.lap....\n"
            "   Réteg: Gyujtosinek\n"
            "   Pontok:\n"
            "Helye:      (1.) [X= 10.00, Y= 90.00]\n"
            "Helye:      (2.) [X= 10.00, Y= 60.00]\n"
            "[2310]\n"
            "   Lap 3.lap....\n"
            "   Gyűjtősín: S3\n"
            "   Réteg: Egyeb\n"
            "   Pontok:\n"
            "Helye:      (1.) [X= 20.00, Y= 90.00]\n"
            "Helye:      (2.) [X= 20.00, Y= 60.00]\n"
            "[2170]\n"
            "Helye:    Lap 3.lap.... [X= 20.00, Y= 60.00] <---> [X= 20.00, Y= 90.00]\n"
            "Helye: -\n"
            "   Gyűjtősín: S3\n"
            "   Réteg Gyujtosinek\n"
            "[2171]\n"
            "   Lap 3.lap....\n"
            "   Réteg Vezetekek\n"
            "   Pontok:\n"
            "Helye:      (1.) [X= 30.00, Y=200.00]\n"
            "Helye:      (2.) [X= 40.00, Y=200.00]\n"
            "[2172]\n"
            "   Lap 3.lap....\n"
            "   Réteg Vezetekek\n"
            "   '1.' Mező:......=E01\n"
            "Helye:      '1.' Pontok [X=150.00, Y= 40.00]\n"
            "   Pontok:\n"
            "Helye:      Mező:......=(2.)Ismeretlen [X=500.00, Y=500.00]\n"
            "Helye:      Mező:......=(3.)F01 [X=350.00, Y= 40.00]\n"
            "[2173]\n"
            "Helye:    Lap 3.lap.... [X=500.00, Y=500.00]\n"
            "[2168]\n"
            "   Mező:......=E01\n"
            "Helye:    Lap 3.lap.... [X= 20.00, Y= 70.00]\n");
  // The viewer's tail of a location: its kind after the message number; a dot counted
  // twice is located as a dot, one in no field as a page point.
  std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
  const std::string raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(raw.find(";2168;0;"), std::string::npos);
  EXPECT_NE(raw.find(";2173;3;"), std::string::npos);
}

TEST_F(SingleLinePageTest, DevicesAndSymbolsAreCheckedAgainstTheirRecordsAndTheSymbolDatabase) {
  DeviceRecord(1, Breaker(20, 20));
  Group(kDevices, 1, 20, 20, 0, kBreakerSymbol, "QM");
  Group(kDevices, 1, 30, 20, 0, kBreakerSymbol, "QM");   // the same device again, elsewhere
  ApparatusRecord unnamed = Breaker(40, 20);
  std::snprintf(unnamed.designation, sizeof unnamed.designation, "Q2");
  unnamed.singleLineSymbol = 8;
  unnamed.typeNumber = 0;
  DeviceRecord(2, unnamed);
  Group(kOther, 2, 40, 20, 0, 8, "QM");
  ApparatusRecord none = Breaker(500, 20);
  std::snprintf(none.designation, sizeof none.designation, "Q3");
  none.singleLineSymbol = 0;
  DeviceRecord(3, none);
  Group(kDevices, 3, 500, 20, 0, 0, "");
  ApparatusRecord renamed = Breaker(50, 20);
  std::snprintf(renamed.designation, sizeof renamed.designation, "Q4");
  std::snprintf(renamed.singleLineSymbolName, sizeof renamed.singleLineSymbolName, "QZ");
  std::snprintf(renamed.typeText, sizeof renamed.typeText, "Szakaszolo");   // the catalogue says otherwise
  DeviceRecord(4, renamed);
  Group(kDevices, 4, 50, 20, 0, kBreakerSymbol, "QZ");
  // A symbol the database lacks, of a device whose place lies in field F01.
  Places().count = 1;
  Places().records.resize(2);
  Places().records[0].field = 3;
  Places().records[0].order = 1;
  ApparatusRecord elsewhere = Breaker(55, 30);
  std::snprintf(elsewhere.designation, sizeof elsewhere.designation, "Q5");
  elsewhere.singleLineSymbol = 9;
  elsewhere.place = 1;
  DeviceRecord(5, elsewhere);
  Group(kDevices, 5, 55, 30, 0, 9, "QM");
  Group(kSymbols, 0, 60, 20, 90, kBreakerSymbol, "QM");   // as the database names it
  Group(kSymbols, 0, 70, 20, 0, kBreakerSymbol, "QX");
  Group(kSymbols, 0, 80, 20, 0, 8, "QM");
  Group(kSymbols, 0, 90, 20, 0, 9, "QM");
  Group(kOther, 0, 95, 20, 0, kBreakerSymbol, "QM");

  Walk();
  EXPECT_EQ(marks_[0], 2);
  EXPECT_EQ(marks_[1], 2);
  EXPECT_EQ(marks_[2], 2);
  EXPECT_EQ(marks_[4], 2);
  EXPECT_EQ(Log(),
            "[2156]\n"
            "Készülék=-Q1   Szöveg Megszakito; Típus: 3AP1\n"
            "Helye:    Lap 3.lap.... [X= 30.00, Y= 20.00, Fi=  0.00]\n"
            "Helye:    A készülék adataiban tárolt hely: 3.lap.... [X= 20.00, Y= 20.00, Fi=  0.00]\n"
            "[2157]\n"
            "Készülék=-Q1   Szöveg Megszakito; Típus: 3AP1\n"
            "Helye:    Lap 3.lap.... [X= 30.00, Y= 20.00, Fi=  0.00]\n"
            "Helye:    A készülék adataiban tárolt hely: 3.lap.... [X= 20.00, Y= 20.00, Fi=  0.00]\n"
            "[2308]\n"
            "Készülék=-Q2   Szöveg Megszakito\n"
            "Helye:    Lap 3.lap.... [X= 40.00, Y= 20.00, Fi=  0.00]\n"
            "   Réteg Egyeb\n"
            "[2153]\n"
            "Készülék=-Q2   Szöveg Megszakito\n"
            "Helye:    Lap 3.lap.... [X= 40.00, Y= 20.00, Fi=  0.00]\n"
            "   Szimbólumszám: 8\n"
            "[2128]\n"
            "Készülék=-Q2   Szöveg Megszakito\n"
            "Helye:    Lap 3.lap.... [X= 40.00, Y= 20.00, Fi=  0.00]\n"
            "[2162]\n"
            "Készülék=-Q3   Szöveg Megszakito; Típus: 3AP1\n"
            "Helye:    Lap 3.lap.... [X=500.00, Y= 20.00, Fi=  0.00]\n"
            "[2155]\n"
            "Készülék=-Q3   Szöveg Megszakito; Típus: 3AP1\n"
            "Helye:    Lap 3.lap.... [X=500.00, Y= 20.00, Fi=  0.00]\n"
            "[2140]\n"
            "Készülék=-Q3   Szöveg Megszakito; Típus: 3AP1\n"
            "Helye:    Lap 3.lap.... [X=500.00, Y= 20.00, Fi=  0.00]\n"
            "[2154]\n"
            "Készülék=-Q4   Szöveg Szakaszolo; Típus: 3AP1\n"
            "Helye:    Lap 3.lap.... [X= 50.00, Y= 20.00, Fi=  0.00]\n"
            "   A készülék adataiban tárolt szimbólum: QZ, [Szimbólum 7]\n"
            "   A szimbólumtárban tárolt név: QM\n"
            "[2145]\n"
            "Készülék=-Q4   Szöveg Szakaszolo; Típus: 3AP1\n"
            "Helye:    Lap 3.lap.... [X= 50.00, Y= 20.00, Fi=  0.00]\n"
            "A katalógusban a készülék neve más: Készülék Megszakito\n"
            " -Elem [    1.]\n"
            "[2152]\n"
            "Készülék=F01+-Q5   Szöveg Megszakito; Típus: 3AP1\n"
            "Helye:    Lap 3.lap.... [X= 55.00, Y= 30.00, Fi=  0.00]\n"
            "   Szimbólumszám: 9\n"
            "[2138]\n"
            "Készülék=F01+-Q5   Szöveg Megszakito; Típus: 3AP1\n"
            "Helye:    Lap 3.lap.... [X= 55.00, Y= 30.00, Fi=  0.00]\n"
            "   Mező:......=E01\n"
            "[2161]\n"
            "  A rajzolt szimbólum: QX, [Szimbólum 7]\n"
            "  A szimbólumtárban tárolt név: QM\n"
            "Helye:    Lap 3.lap.... [X= 70.00, Y= 20.00, Fi=  0.00]\n"
            "[2160]\n"
            "   Szimbólumszám: 8\n"
            "Helye:    Lap 3.lap.... [X= 80.00, Y= 20.00, Fi=  0.00]\n"
            "[2159]\n"
            "  A rajzolt szimbólum: QM, [Szimbólum 9]\n"
            "Helye:    Lap 3.lap.... [X= 90.00, Y= 20.00, Fi=  0.00]\n"
            "[2309]\n"
            "  A rajzolt szimbólum: QM, [Szimbólum 7]\n"
            "Helye:    Lap 3.lap.... [X= 95.00, Y= 20.00, Fi=  0.00]\n");
}

TEST_F(SingleLinePageTest, BrokenDotReferencesOfTheNodeStepAreSystemErrors) {
  stationbus::Topology().connectDots = {{0, stationbus::kConnectDotOnRail, 7}, {0, stationbus::kConnectDotOnRail, stationbus::DotAddOrFind(5, 5)},
                            {0, stationbus::kConnectDotOnWire, 9}};
  stationbus::NodesFromConnectDots(kPage);
  EXPECT_TRUE(stationbus::Topology().nodes.empty());
  EXPECT_EQ(Log(),
            "System Error [G001] -Dot list reference mistake in the connect dot list!\n"
            "   Lap 3.lap....\n"
            "System Error [G002] -Main rail connect dot list reference mistake in the main rail list!\n"
            "System Error [G003] -Dot list reference mistake in the connect dot list!\n");
}

TEST_F(SingleLinePageTest, AStoppedRunWalksNoFurther) {
  Polyline(kBusbars, {10, 80, 190, 80}, 14001);
  Dot(kBusbarDots, 500, 500);
  WorkerKeepRunningSet(0);
  stationbus::ListSingleLineElements(marks_.data());
  WorkerKeepRunningSet(1);
  EXPECT_EQ(Log(), "");
  EXPECT_TRUE(stationbus::Topology().nodes.empty());
}

}  // namespace

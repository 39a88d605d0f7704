// The evaluation of a single-line page drawn here: a correct small page turned into its
// busbars, wires, connection dots, devices and nodes; the findings of the walk with
// their log lines; the broken references of the node step; and a stopped run.
#include "evaluation/single_line_page.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "baylogic_frame.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "evaluation/check_log.h"
#include "evaluation/page_field_check.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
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
#include "stores/symbol_place.h"
#include "title_blocks.h"
#include "topology/topology_lists.h"
#include "work_area.h"

namespace {

constexpr int kPage = 3;
constexpr int32_t kOutlines = 11, kIdentifiers = 12, kDevices = 13, kBusbars = 14, kWires = 15;
constexpr int32_t kBusbarDots = 16, kWireDots = 17, kSymbols = 18, kOther = 20;
constexpr int kFieldUnit = 1, kCatalogueUnit = 2, kSymbolUnit = 5;
constexpr int32_t kBreakerSymbol = 7;

void DefaultTextSet(int32_t id, const char* text) {
  for (int i = 0; i < 25; ++i)
    if (kBaylogicDefaultTextIds[i] == id) std::snprintf(BaylogicModule().defaultTexts[i], 32, "%s", text);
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
    std::memset(layers.Names, 0, sizeof layers.Names);
    const struct {
      EvaluationLayer layer;
      int32_t index;
      const char* name;
    } named[] = {{kLayerFieldOutlines, kOutlines, "Mezohatar"},   {kLayerFieldIdentifiers, kIdentifiers, "Mezoazon"},
                 {kLayerDevices, kDevices, "Keszulekek"},         {kLayerBusbars, kBusbars, "Gyujtosinek"},
                 {kLayerWires, kWires, "Vezetekek"},              {kLayerBusbarDots, kBusbarDots, "Sinpontok"},
                 {kLayerWireDots, kWireDots, "Vezetekpontok"},    {kLayerUnidentifiedSymbols, kSymbols, "Szimbolok"}};
    for (const auto& n : named) {
      std::snprintf(BaylogicModule().layerNames[n.layer], 32, "%s", n.name);
      std::snprintf(layers.Names[n.index - 1], LAYER_NAME_SIZE, "%s", n.name);
    }
    std::snprintf(layers.Names[kOther - 1], LAYER_NAME_SIZE, "Egyeb");
    for (int32_t layer = kOutlines; layer <= kOther; ++layer) {
      states_.push_back(layers.States[layer - 1]);
      layers.States[layer - 1] = 1;   // the walk reads the layers that are shown
    }
    DefaultTextSet(106, cp1250Field_);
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
    CheckLog() = CheckLogContext{};
    PageEvaluation() = PageFieldEvaluation{};
    Topology() = TopologyLists{};
    Places() = PlaceStore{};
    CurrentFieldState().pageNumber = kPage;
    WorkerKeepRunningSet(1);

    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kFieldUnit, Path("Mezo.Dat").c_str(), sizes), 0);
    FieldUnit().unit = kFieldUnit;
    Create(kCatalogueUnit, "Keszulek", {10, 10, 10, 10, 10});
    WriteElement(kCatalogueUnit, 3, 1, {20});
    ASSERT_EQ(DataBaseNameWrite(kCatalogueUnit, 3, 1, "Megszakito"), 0);
    Create(kSymbolUnit, "Monoline", {10, 20, 10, 10, 10});
    WriteElement(kSymbolUnit, 1, kBreakerSymbol, {20});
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
    CheckMessage(1);   // the log's lines are read after a message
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
  static void Polyline(int32_t layer, std::vector<double> points, int32_t type = 0) {
    DrawingDataAdress(1);
    const LineAttrib line{0, 7, 4};
    SetLine(&line, static_cast<int32_t>(points.size() / 2), points.data());
    SetWriteLayer(layer);
    SetWriteGrafikType(type);
    record_write(REC_POLYLINE);
    SetWriteGrafikType(0);
  }
  static void Text(int32_t layer, const char* characters, double x, double y) {
    const TextAttrib attrib{};
    const double at[2] = {x, y};
    SetText(&attrib, static_cast<int32_t>(std::strlen(characters)), at, characters);
    SetWriteLayer(layer);
    record_write(REC_TEXT);
  }
  static void Dot(int32_t layer, double x, double y) {
    const SymbolAttrib attrib{0, 1, 0, 7, 1, 1, 1};
    const double at[2] = {x, y}, angle = 0;
    SetSymbol(&attrib, at, &angle);
    SetWriteLayer(layer);
    record_write(REC_SYMBOL);
  }
  // A single-line group of one short line at the point: a device's (device above 0)
  // or a symbol's placed without a device.
  static void Group(int32_t layer, int32_t device, double x, double y, double angle, int32_t symbol, const char* name) {
    DrawingDataAdress(1);
    DbElemHeaderReset();
    DbElemNamesSet(name, "", "");
    const double frame[4] = {x - 1, y - 1, x + 1, y + 1};
    const double reference[3] = {x, y, angle};
    DbElemFrameSet(frame, reference);
    if (device > 0) {
      const SingleLinePlacementData placing{x, y, angle, device, 0, 0, 0, 0, symbol, kSymbolSingleLine};
      JellDataAppend(kSingleLinePlacementName, reinterpret_cast<const uint8_t*>(&placing), sizeof placing);
    } else {
      const SymbolGroupItem item{kSymbolSingleLine, symbol, 0, 0, 0, 0, 0, 0, 0};
      JellDataAppend(kSymbolItemName, reinterpret_cast<const uint8_t*>(&item), sizeof item);
    }
    SetWriteLayer(layer);
    SetWriteGrafikType(device > 0 ? kBoundSingleLineGroup : kUnboundSingleLineGroup);
    const int32_t start = get_record_adress(1001);
    record_write(REC_GROUP_START);
    SetWriteGrafikType(0);
    const LineAttrib line{0, 7, 4};
    const double points[4] = {x - 1, y, x + 1, y};
    SetLine(&line, 2, points);
    record_write(REC_POLYLINE);
    const int32_t end = get_record_adress(1001);
    record_write(REC_GROUP_END);
    // The lengths a group stores lead from its start to its end and back.
    const int32_t length = end + GROUP_END_RECORD_SIZE - start;
    uint8_t* startBody = set_record_adress(start);
    GrafikRecord head{};
    std::memcpy(&head, startBody - sizeof head, sizeof head);
    std::memcpy(startBody + head.stampSize, &length, sizeof length);
    std::memcpy(set_record_adress(end), &length, sizeof length);
  }
  // A breaker placed at the point as its record says, in E01, of a catalogue type.
  static ApparatusRecord Breaker(double x, double y) {
    ApparatusRecord r{};
    std::snprintf(r.designation, sizeof r.designation, "Q1");
    std::snprintf(r.typeText, sizeof r.typeText, "Megszakito");
    std::snprintf(r.singleLineSymbolName, sizeof r.singleLineSymbolName, "QM");
    r.singleLineSymbol = kBreakerSymbol;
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
    PageFieldsEvaluate(0);
    SingleLinePageWalk(kPage, marks_.data());
  }
  static std::vector<std::string> Chains(const std::vector<DotChain>& chains) {
    std::vector<std::string> out;
    for (const DotChain& c : chains) {
      std::string text = std::to_string(c.id) + ":";
      for (const auto& [a, b] : ChainSegments(c)) {
        if (text.back() == ':') text += Point(a);
        text += " " + Point(b);
      }
      out.push_back(text);
    }
    return out;
  }
  static std::string Point(GeoPoint p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
  static std::vector<std::string> Nodes() {
    std::vector<std::string> out;
    for (const NodeEntry& n : Topology().nodes)
      out.push_back(std::to_string(n.kind) + "/" + std::to_string(n.group) + "@" + Point({n.x, n.y}) + " p" +
                    std::to_string(n.page));
    return out;
  }
  // The log's messages ("[id]") and detail lines after the first message.
  std::string Log() const { return log_.Text().substr(4); }
  ErrorLogCapture log_{drive_};
  std::vector<uint8_t> marks_ = std::vector<uint8_t>(kEvaluationDeviceMarks, 0);
  std::vector<int16_t> states_;
  static constexpr const char* cp1250Field_ = "Mez\xF5:......";
};

using Strings = std::vector<std::string>;

TEST_F(SingleLinePageTest, ACorrectPageBecomesItsBusbarsWiresDotsDevicesAndNodes) {
  Polyline(kBusbars, {190, 80, 10, 80}, 14001);   // drawn leftward, stored rightward
  Polyline(kWires, {50, 80, 50, 20, 120, 20});   // touches the busbar at its first point
  Dot(kWireDots, 120, 20);
  DeviceRecord(4, Breaker(50, 50));
  Group(kDevices, 4, 50, 50, 0, kBreakerSymbol, "QM");

  Walk();
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(Chains(Topology().rails), (Strings{"0:10,80 190,80"}));
  EXPECT_EQ(Chains(Topology().wires), (Strings{"0:50,80 50,20 120,20"}));
  ASSERT_EQ(Topology().connectDots.size(), 1u);
  EXPECT_EQ(Topology().connectDots[0].field, 0);
  EXPECT_EQ(marks_[3], 2) << "the device is marked as met";

  AddRailWireTouchDots(kPage);
  ConnectDotClassify(kPage, 2174, 0);
  RemoveRedundantWireDots();
  NodesFromConnectDots(kPage);
  EXPECT_EQ(Nodes(), (Strings{"2/0@120,20 p3", "1/0@50,80 p3"}));
  EXPECT_EQ(Log(), "");

  // The whole evaluation leaves the nodes and empties the page's lists; the wire's
  // node becomes the busbar node at the wire's end.
  Topology() = TopologyLists{};
  std::fill(marks_.begin(), marks_.end(), 0);
  ListSingleLineElements(marks_.data());
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(Nodes(), (Strings{"1/0@50,80 p3"}));
  EXPECT_TRUE(Topology().rails.empty() && Topology().wires.empty() && Topology().connectDots.empty());
  EXPECT_TRUE(PageEvaluation().fields.empty());
  EXPECT_EQ(marks_[3], 2);
}

}  // namespace

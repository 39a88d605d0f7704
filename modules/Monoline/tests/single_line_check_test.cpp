// The QXV-PELO check of a single-line page drawn with good and faulty elements: bus
// bars, connecting wires, connection points and devices against the page's fields, the
// bus wires and the device records, each finding a message of the error log with its
// detail and location lines; devices met are marked for the run, the lists emptied.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "bus_wire_list.h"
#include "checks/single_line_check.h"
#include "belix/voltage_level_check.h"
#include "checks/device_check.h"
#include "enclosed/enclosed_frame.h"
#include "enclosed/enclosed_members.h"
#include "iec/page_fields.h"
#include "circuit_symbols.h"
#include "segbase.h"
#include "base/variants.h"
#include "device_kinds.h"
#include "belix/belix_export.h"
#include "frame/worker.h"
#include "monoline_field_test.h"
#include "pages/page_buffers.h"
#include "single_line_page_drawing.h"
#include "stores/apparatus.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stationbus/topology_lists.h"
#include "utilitymode/utility_mode.h"
#include "base/utility_settings.h"

using namespace modulekit;
using namespace modulelib;

namespace {

enum : int32_t { kBoundary = 5, kIdentifier, kBusBars = 10, kDevices, kWires, kBusBarDots, kWireDots, kSymbols, kOther };
constexpr int32_t kPeloBusBarCode = 8;   // kind 7 at the first voltage

bool Has(const std::string& log, const std::string& part) { return log.find(part) != std::string::npos; }

// A location line of the log: its text, the message it belongs to, its kind, flag, page
// and point, as the log viewer reads them from the line's tail.
struct LocationLine {
  std::string text;
  int message = 0, kind = 0, flag = 0, page = 0;
  double x = 0, y = 0;
};
std::vector<LocationLine> Locations(const std::string& log) {
  std::vector<LocationLine> found;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    start = end + 1;
    const size_t tail = line.find(";-;");
    if (tail == std::string::npos) continue;
    LocationLine l;
    l.text = line.substr(0, line.find(" \x10"));
    int field = 0;
    if (std::sscanf(line.c_str() + tail + 3, "%d;%d;%d;%d;%d;%lf;%lf", &l.message, &l.kind, &field, &l.flag, &l.page,
                    &l.x, &l.y) == 7)
      found.push_back(l);
  }
  return found;
}

// Every location line of the log is of the kind with the flag, on page 1.
void ExpectLocatedAs(const std::string& log, int kind, int flag, const std::string& what) {
  const std::vector<LocationLine> lines = Locations(log);
  for (const LocationLine& l : lines)
    EXPECT_TRUE(l.kind == kind && l.flag == flag && l.page == 1)
        << what << ": [" << l.message << "] kind " << l.kind << " flag " << l.flag << " page " << l.page << " "
        << l.text;
}

class SingleLineCheckTest : public MonolineFieldTest {
 protected:
  void SetUp() override {
    MonolineFieldTest::SetUp();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    WorkerKeepRunningSet(1);
    utilitymode::UtilityMode().mode = 2;
    utilitymode::UtilityMode().UtilitySymbolIdLimit = 100;
    UtilitySettingsLive().checkGraphics = 0;
    SingleLineCaptionsLoad();
    CurrentFieldState().pageNumber = 1;
    const struct {
      int32_t layer;
      const char* name;
    } layers[] = {{kBoundary, "Mező határvonalak"},     {kIdentifier, "Mező azonosítók"},
                  {kBusBars, "Gyűjtősínek"},            {kDevices, "Készülékek"},
                  {kWires, "Összekötő vezetékek"},      {kBusBarDots, "Gyűjtősín kötéspontok"},
                  {kWireDots, "Vezeték kötéspontok"},   {kSymbols, "Azonosítatlan szimbólok"},
                  {kOther, "Szövegek"}};
    for (const auto& l : layers) PageLayerName(l.layer, l.name);
    ProjectField(0, "E01", "Vonali mező");
    ProjectField(1, "E02", "Trafó mező");
    // Field E01 holds place 1.
    Places() = PlaceStore{};
    Places().count = 1;
    Places().records.assign(2, PlaceRecord{});
    Places().records[0].field = 1;
    FieldRecords().busWires = BusWireRecord{};
    BusWireList().utility = BusWireUtilityArrays{};
    met_.assign(kSingleLineCheckDevices, 0);
  }
  void TearDown() override {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    utilitymode::UtilityMode().mode = 0;
    utilitymode::UtilityMode().UtilitySymbolIdLimit = 0;
    ProjectState().projectOpen = 0;
    ProjectFieldTitles().flag[0] = ProjectFieldTitles().flag[1] = 0;
    Places() = PlaceStore{};
    MonolineFieldTest::TearDown();
  }
  // The fields E01 (x 0-50) and E02 (x 50-100), from y 0 to 40.
  static void TwoFields() {
    PageRectangle(0, 0, 100, 40, kBoundary);
    PagePolyline({50, 0, 50, 40}, kBoundary);
    PageText("=E01", 5, 35, kIdentifier);
    PageText("=E02", 55, 35, kIdentifier);
  }
  static void BusWire(int w, const char* name, int16_t type, int16_t code) {
    BusWireRecord& r = FieldRecords().busWires;
    std::snprintf(r.name[w], sizeof r.name[w], "%s", name);
    r.order[w] = static_cast<uint8_t>(w + 1);
    BusWireList().utility.typeNumber[w] = type;
    BusWireList().utility.utilityCode[w] = code;
  }
  // Device n placed on page 1 at (x, y) in place 1.
  static void DeviceRecord(int32_t n, double x, double y, int16_t page = 1) {
    ApparatusRecord& r = Apparatus().record;
    r = ApparatusRecord{};
    std::snprintf(r.designation, sizeof r.designation, "Q%i", static_cast<int>(n));
    r.place = 1;
    r.singleLinePage = page;
    r.singleLineX = x;
    r.singleLineY = y;
    ASSERT_EQ(ApparatusRecordWrite(FieldUnit().unit, n, 1, 0, 0), 0);
  }
  std::string Check() {
    return CheckLogOf(Linux("Proba.All"), [this] { BuildSingleLineCheckReport(met_.data()); });
  }
  std::vector<uint8_t> met_;
};

// Each case draws one element beside the two fields; the messages its finding writes.
TEST_F(SingleLineCheckTest, EachElementOfThePageIsCheckedAgainstItsLayerAndItsField) {
  const struct {
    const char* what;
    void (*draw)();
    std::vector<const char*> expected;
    std::vector<const char*> absent;
  } cases[] = {
      {"an unnamed bus wire gives 2132 and nothing else",
       [] {
         BusWire(0, "? -1.", 1, kPeloBusBarCode);
         PagePolyline({10, 20, 40, 20}, kDevices, 14001);
       },
       {"[2132]"},
       {"[2310]", "[2167]", "[2146]"}},
      {"a bus bar off its layer and without type is still put in the rail list",
       [] {
         BusWire(1, "GY1", 0, kPeloBusBarCode);
         PagePolyline({10, 20, 40, 20}, kDevices, 14002);
         PagePolyline({40, 20, 10, 20}, kBusBars, 14002);   // the same segment again
       },
       {"[2310]", "[2167]", "[2170]", "   Gyűjtősín: GY1", "   Réteg: Gyűjtősínek"},
       {"[2132]"}},
      {"a bus bar without type",
       [] {
         BusWire(2, "GY2", 0, kPeloBusBarCode);
         PagePolyline({10, 10, 40, 10}, kBusBars, 14003);
       },
       {"[2167]"},
       {"[2310]", "[2132]", "[2303]", "[2304]"}},
      {"a bus bar of an unknown utility code and one of another kind",
       [] {
         BusWire(3, "GY3", 1, 0);
         BusWire(4, "GY4", 1, 1);
         BusWire(5, "GY5", 1, kPeloBusBarCode);
         PagePolyline({10, 12, 40, 12}, kBusBars, 14004);
         PagePolyline({10, 14, 40, 14}, kBusBars, 14005);
         PagePolyline({10, 16, 40, 16}, kBusBars, 14006);
       },
       {"[2303]", "[2304]", "[2175]"},
       {"[2167]", "[2310]", "[2132]"}},
      {"a bus bar sharing one segment with another is reported with its lines",
       [] {
         BusWire(6, "GY6", 1, kPeloBusBarCode);
         BusWire(7, "GY7", 1, kPeloBusBarCode);
         PagePolyline({10, 20, 40, 20}, kBusBars, 14007);
         PagePolyline({40, 20, 10, 20, 10, 30}, kBusBars, 14008);
       },
       {"[2170]", "   Gyűjtősín: GY7"},
       {"   Gyűjtősín: GY6"}},
      {"a connecting wire outside every field is reported with all its points",
       [] { PagePolyline({110, 10, 120, 10, 120, 30}, kWires); },
       {"[2171]", "   Pozíció: 1.lap", "   Réteg: Összekötő vezetékek", "     (3.) [X=120.00, Y= 30.00]"},
       {"[2169]"}},
      {"a wire with one point outside the fields belongs to the field of its first point inside",
       [] { PagePolyline({105, 10, 30, 10, 30, 30}, kWires); },
       {},
       {"[2171]", "[2169]", "[2172]"}},
      {"a wire drawn twice",
       [] {
         PagePolyline({10, 10, 30, 10}, kWires);
         PagePolyline({30, 10, 10, 10}, kWires);
       },
       {"[2169]", "   Mező: =E01", "   Vezeték pontok:"},
       {"[2171]"}},
      {"a wire drawn again in part is reported with its lines",
       [] {
         PagePolyline({10, 10, 30, 10}, kWires);
         PagePolyline({30, 10, 10, 10, 10, 30}, kWires);
       },
       {"[2169]", "   Mező: =E01", "     (3.) [X= 10.00, Y= 30.00]"},
       {"[2171]"}},
      {"a connection point outside the fields, one on nothing, one set twice",
       [] {
         PagePoint(120, 10, kWireDots);
         PagePoint(20, 20, kBusBarDots);
         PagePoint(20, 20, kWireDots);
       },
       {"[2173]", "   Pozíció: 1.lap [X=120.00, Y= 10.00]", "[2168]", "[2174]"},
       {}},
      {"a connection point on a wire joins it",
       [] {
         PagePolyline({10, 10, 30, 10}, kWires);
         PagePoint(20, 10, kWireDots);
       },
       {},
       {"[2174]", "[2173]"}},
      {"points and lines on other layers are no elements of the page",
       [] {
         PagePolyline({110, 10, 120, 10}, kOther);
         PagePoint(120, 10, kOther);
       },
       {},
       {"[2171]", "[2173]"}},
  };
  for (const auto& c : cases) {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    FieldRecords().busWires = BusWireRecord{};
    BusWireList().utility = BusWireUtilityArrays{};
    TwoFields();
    c.draw();
    const std::string log = Check();
    for (const char* part : c.expected) EXPECT_TRUE(Has(log, part)) << c.what << ": " << part << "\n" << log;
    for (const char* part : c.absent) EXPECT_FALSE(Has(log, part)) << c.what << ": " << part << "\n" << log;
    ExpectLocatedAs(log, 3, 0, c.what);
    EXPECT_TRUE(stationbus::Topology().rails.empty() && stationbus::Topology().wires.empty() && stationbus::Topology().connectDots.empty()) << c.what;
  }
}

// Pages of one run, each showing one device: what each page reports, and the devices
// met so far.
TEST_F(SingleLineCheckTest, DevicesAreCheckedAgainstTheirRecordsAndMarkedAsMetAcrossThePages) {
  DeviceRecord(7, 20, 20);
  DeviceRecord(8, 70, 20);   // stands in E02, its place is E01's
  DeviceRecord(9, 30, 30);
  const struct {
    int32_t device;
    double x, y;
    int32_t layer;
    std::vector<const char*> expected;
    std::vector<const char*> absent;
  } pages[] = {
      // No single-line symbol: 2162 and 2155, and neither the layer nor the symbol looked up.
      {7, 20, 20, kDevices, {"[2162]", "[2155]", "[2128]"}, {"[2152]", "[2308]", "[2138]", "[2140]", "[2156]", "[2157]"}},
      {8, 70, 20, kOther, {"[2138]", "   Elhelyezési pont szerinti mező: =E02"}, {"[2156]", "[2157]"}},
      {7, 30, 20, kDevices, {"[2156]", "   Készülék pozíció: 1.lap [X= 20.00, Y= 20.00, Fi=  0.00]", "[2157]"}, {}},
      {9, 30, 30, kDevices, {}, {"[2156]", "[2157]", "[2138]"}},
      // Drawn a hundredth away from where its record has it.
      {9, 30.005, 30, kDevices, {"[2157]", "   Készülék pozíció: 1.lap [X= 30.00, Y= 30.00, Fi=  0.00]"}, {"[2138]"}},
      {9, 130, 30, kDevices, {"[2140]", "[2156]"}, {"[2138]"}},
  };
  for (const auto& p : pages) {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    PageDeviceGroup(p.device, p.x, p.y, p.layer);
    TwoFields();
    const std::string log = Check();
    for (const char* part : p.expected) EXPECT_TRUE(Has(log, part)) << p.device << ": " << part << "\n" << log;
    for (const char* part : p.absent) EXPECT_FALSE(Has(log, part)) << p.device << ": " << part << "\n" << log;
    EXPECT_EQ(met_[p.device - 1], 2) << p.device;
  }
  EXPECT_EQ(std::count(met_.begin(), met_.end(), 2), 3);
}

TEST_F(SingleLineCheckTest, ADeviceGroupWithoutNumberIsCheckedAgainstAnEmptyRecord) {
  PageDeviceGroup(0, 20, 20, kDevices);
  TwoFields();
  const std::string log = Check();
  for (const char* id : {"[2162]", "[2155]", "[2138]", "[2128]"}) EXPECT_TRUE(Has(log, id)) << id << "\n" << log;
  EXPECT_TRUE(std::all_of(met_.begin(), met_.end(), [](uint8_t b) { return b == 0; }));
}

// Marking an examined element on the screen draws it, group and all: the walk goes on
// from where it was, so the same page gives the same findings either way.
TEST_F(SingleLineCheckTest, MarkingTheExaminedElementsLeavesTheWalkWhereItWas) {
  DeviceRecord(7, 20, 20);
  std::string logs[2];
  for (int graphics = 0; graphics < 2; ++graphics) {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    PageDeviceGroup(7, 20, 20, kDevices);
    TwoFields();
    BusWire(0, "? -1.", 0, 0);
    PagePolyline({10, 5, 40, 5}, kBusBars, 14001);
    PagePolyline({110, 10, 120, 10}, kWires);
    PagePoint(20, 25, kWireDots);
    met_.assign(kSingleLineCheckDevices, 0);
    UtilitySettingsLive().checkGraphics = graphics;
    const std::string log = Check();
    logs[graphics] = log.substr(log.find("HIBA"), log.find("Befejezés") - log.find("HIBA"));
  }
  EXPECT_EQ(logs[1], logs[0]);
  for (const char* id : {"[2162]", "[2132]", "[2171]", "[2174]"}) EXPECT_TRUE(Has(logs[1], id)) << id << "\n" << logs[1];
  UtilitySettingsLive().checkGraphics = 0;
}

// Two device groups of different lengths one after the other, and a bus bar behind
// them: with the devices marked on the screen the walk still reaches each of them.
TEST_F(SingleLineCheckTest, TheWalkGoesOnPastEachDevicesGroup) {
  DeviceRecord(7, 20, 20);
  DeviceRecord(8, 30, 20);
  UtilitySettingsLive().checkGraphics = 1;   // marking a device draws its group
  // Q7's group, one record longer, then Q8's, drawn aside and copied record by record.
  PagePolyline({20, 30, 24, 30}, kDevices);
  PageDeviceGroup(7, 20, 20, kDevices);
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  SingleLinePageBufferState& buffers = SingleLinePageBuffers();
  ASSERT_EQ(SingleLinePageBufferCreate(&buffers.pages[0], "SinglAside", 1, 1 << 20), 0);
  DrawingDataAdressExt(&buffers.pages[0], 1);
  PageDeviceGroup(8, 30, 20, kDevices);
  ModuleHost()->GroupSkipMode = 0;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    const int32_t at = get_record_adress(1002);
    record_data_read(t);
    DrawingDataAdressExt(drawing, 1);
    record_write(t);
    DrawingDataAdressExt(&buffers.pages[0], 1);
    set_record_adress(at);
  }
  DrawingDataAdressExt(drawing, 1);
  TwoFields();
  BusWire(0, "? -1.", 0, 0);
  PagePolyline({10, 5, 40, 5}, kBusBars, 14001);   // a bus bar without its name
  const std::string log = Check();
  EXPECT_EQ(met_[6], 2);
  EXPECT_EQ(met_[7], 2);
  EXPECT_TRUE(Has(log, "[2132]")) << log;
  UtilitySettingsLive().checkGraphics = 0;
  PageMemoriesFree();
  PageTableClear();
}

TEST_F(SingleLineCheckTest, AStoppedRunEndsTheWalkAndSkipsTheUnconnectedPoints) {
  TwoFields();
  PagePoint(20, 20, kBusBarDots);
  WorkerKeepRunningSet(0);
  const std::string log = Check();
  EXPECT_FALSE(Has(log, "[2174]")) << log;
  WorkerKeepRunningSet(1);
}

// The BELIX pages by their voltage-level layers: the bus bar layers carry the wires and
// connection points, the device layers the devices.
class VoltageLevelCheckTest : public SingleLineCheckTest {
 protected:
  enum : int32_t { kBus120 = 20, kBus30, kDev120, kDev30 };
  void SetUp() override {
    SingleLineCheckTest::SetUp();
    utilitymode::UtilityMode().mode = 1;
    BelixSettings().Graphics = 0;
    PageLayerName(kBoundary, "120kV-os mező határ");
    PageLayerName(kIdentifier, "120kV-os tervjel");
    PageLayerName(kBus120, "120kV-os gyűjtősín");
    PageLayerName(kBus30, "30-20-10kV-os gyűjtősín");
    PageLayerName(kDev120, "120kV-os készülék");
    PageLayerName(kDev30, "30-20-10kV-os készülék");
  }
  std::string Check(int32_t planCheck) {
    return CheckLogOf(Linux("Proba.All"), [&] { VoltageLevelPageCheck(met_.data(), planCheck); });
  }
  // A device catalogue opened as `unit` with the one type `type` named `name`.
  void CatalogueWithType(int unit, int32_t type, const char* name) {
    int16_t sizes[5] = {4, 16, 16, 16, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(unit, Path("Keszulek.Msf").c_str(), sizes), 0);
    ASSERT_EQ(DataBaseSetSegmens(unit, 3, type, 1), 0);
    ASSERT_EQ(DataBaseNameWrite(unit, 3, type, name), 0);
  }
};

TEST_F(VoltageLevelCheckTest, WiresPointsAndBusBarsAreTakenFromTheVoltageLevelLayers) {
  const struct {
    const char* what;
    void (*draw)();
    std::vector<const char*> expected;
    std::vector<const char*> absent;
  } cases[] = {
      {"a wire with one vertex outside and the others in one field",
       [] { PagePolyline({105, 10, 30, 10, 30, 30}, kBus30); },
       {},
       {"[2171]", "[2172]"}},
      {"a wire across two fields",
       [] { PagePolyline({30, 10, 70, 10, 120, 10}, kBus120); },
       {"[2172]", "   A '1.' pont szerinti mező: =E01", "     (2.) Mező= E02 [X= 70.00", "     (3.) Mező= Nem azonosítható!"},
       {"[2171]"}},
      {"a bus wire line on a device layer is checked further",
       [] {
         BusWire(0, "GY1", 0, 0);
         PagePolyline({10, 20, 40, 20}, kDev120, 14001);
       },
       {"[2165]", "[2167]"},
       {"[2132]"}},
      {"a point on no wire, on the PELO layer nothing",
       [] {
         PagePoint(20, 20, kBus120);
         PagePoint(30, 30, kBusBarDots);
       },
       {"[2174]", "[X= 20.00, Y= 20.00]"},
       {"[X= 30.00, Y= 30.00]"}},
      {"an unnamed bus wire gives 2132 without a bus wire line",
       [] {
         BusWire(1, "? -2.", 0, 0);
         PagePolyline({10, 20, 40, 20}, kBus120, 14002);
       },
       {"[2132]", "Réteg: 120kV-os gyűjtősín"},
       {"Gyűjtősín: ''", "[2165]", "[2167]"}},
  };
  for (const auto& c : cases) {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    FieldRecords().busWires = BusWireRecord{};
    BusWireList().utility = BusWireUtilityArrays{};
    TwoFields();
    c.draw();
    const std::string log = Check(1);
    for (const char* part : c.expected) EXPECT_TRUE(Has(log, part)) << c.what << ": " << part << "\n" << log;
    for (const char* part : c.absent) EXPECT_FALSE(Has(log, part)) << c.what << ": " << part << "\n" << log;
    ExpectLocatedAs(log, 3, 0, c.what);
    EXPECT_TRUE(stationbus::Topology().rails.empty() && stationbus::Topology().connectDots.empty()) << "the plan check empties the lists";
  }
}

// In the export the lists stay filled for the BELIX sections; positions are not compared.
TEST_F(VoltageLevelCheckTest, TheExportFillsThePageListsAndComparesNoPositions) {
  DeviceRecord(7, 30, 20);
  PageDeviceGroup(7, 20, 20, kDev120);
  TwoFields();
  BusWire(0, "GY1", 0, 0);
  PagePolyline({10, 10, 40, 10}, kBus120, 14001);
  PagePolyline({20, 10, 20, 30}, kBus120);
  PagePoint(20, 10, kBus120);
  std::string log = Check(0);
  EXPECT_FALSE(Has(log, "[2157]")) << log;
  EXPECT_FALSE(Has(log, "[2163]")) << log;
  EXPECT_EQ(stationbus::Topology().rails.size(), 1u);
  EXPECT_EQ(stationbus::Topology().wires.size(), 1u);
  ASSERT_EQ(stationbus::Topology().connectDots.size(), 1u);
  EXPECT_EQ(stationbus::Topology().connectDots[0].field, 0);
  EXPECT_EQ(stationbus::Topology().devices.size(), 0u) << "a device with findings is not exported";
  // The plan check compares the position and empties the lists.
  met_.assign(kSingleLineCheckDevices, 0);
  log = Check(1);
  EXPECT_TRUE(Has(log, "[2157]")) << log;
  EXPECT_TRUE(stationbus::Topology().rails.empty());
}

// A page with a finding of every kind of element: in the plan check every location line
// is of kind 3, on the export's one page of kind 6 with the flag, whatever writes it.
TEST_F(VoltageLevelCheckTest, TheExportsLocationLinesAreOfKindSixThePlanChecksOfKindThree) {
  DeviceRecord(7, 20, 20);
  for (int planCheck = 0; planCheck < 2; ++planCheck) {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    FieldRecords().busWires = BusWireRecord{};
    PageDeviceGroup(7, 20, 20, kDevices);                  // 2163, 2162, 2128
    TwoFields();
    BusWire(0, "GY1", 0, 0);
    PagePolyline({10, 5, 40, 5}, kDev120, 14001);           // 2165, 2167
    BusWire(1, "GY2", 1, 0);
    PagePolyline({10, 7, 40, 7}, kBus120, 14002);           // 2166, 2175 (type 1 not in the catalogue)
    PagePolyline({110, 10, 120, 10}, kBus120);              // 2171
    PagePolyline({30, 10, 70, 10}, kBus30);                 // 2172
    PagePolyline({105, 30, 30, 30, 30, 38}, kBus30);
    PagePolyline({105, 30, 30, 30, 30, 38}, kBus30);        // 2169
    PagePoint(120, 20, kBus120);                            // 2173
    PagePoint(20, 25, kBus120);                             // 2174
    met_.assign(kSingleLineCheckDevices, 0);
    const std::string log = Check(planCheck);
    for (const char* id : {"[2163]", "[2165]", "[2167]", "[2175]", "[2171]", "[2172]", "[2169]", "[2173]", "[2174]"})
      EXPECT_TRUE(Has(log, id)) << id << "\n" << log;
    ExpectLocatedAs(log, planCheck ? 3 : 6, planCheck ? 0 : 1, planCheck ? "plan check" : "export");
    // The point lines under 2169 all lead to the wire's first point in a field.
    int pointLines = 0;
    for (const LocationLine& l : Locations(log)) {
      if (l.message != 2169 || l.text.find("     (") == std::string::npos) continue;
      ++pointLines;
      EXPECT_TRUE(l.x == 30 && l.y == 30) << l.text;
    }
    EXPECT_EQ(pointLines, 3) << log;
  }
}

// An enclosed device of the page's own plan kind has its frame checked by the fields
// that the page's check traced: they stay for the elements after it, no mounting place
// is made or taken back for its field, and its findings lie where it is drawn.
TEST_F(VoltageLevelCheckTest, AnEnclosedDevicesFrameCheckLeavesThePagesFieldsAndPlaces) {
  constexpr int32_t kSixKvBreaker = 143;   // not of the enclosed kind
  constexpr uint8_t kSingleLinePlan = 6;
  ApparatusRecord& r = Apparatus().record;
  r = ApparatusRecord{};
  std::snprintf(r.designation, sizeof r.designation, "T5");
  r.place = 1;
  r.singleLinePage = 1;
  r.singleLineX = 60;
  r.singleLineY = 20;
  r.singleLinePageKind = kSingleLinePlan;
  r.placementBits = kEnclosedDeviceRole;
  r.singleLineDataValue = kSixKvBreaker;
  ASSERT_EQ(ApparatusRecordWrite(FieldUnit().unit, 5, 1, 0, 0), 0);
  const auto keptKind = CurrentFieldState().pageKind;
  CurrentFieldState().pageKind = kSingleLinePlan;
  PageDeviceGroup(5, 60, 20, kDev120);   // in E02, whose field has no place
  TwoFields();
  PagePolyline({10, 10, 30, 10}, kBus120);
  PagePoint(20, 10, kBus120);
  const std::vector<PlaceRecord> places = Places().records;
  const std::string log = Check(1);
  CurrentFieldState().pageKind = keptKind;
  for (const char* id : {"[2171]", "[2173]", "[2174]"}) EXPECT_FALSE(Has(log, id)) << id << "\n" << log;
  EXPECT_EQ(FindVectorItemAtPoint(20, 10), 0) << "the page's fields are traced still";
  EXPECT_EQ(Places().count, 1);
  ASSERT_EQ(Places().records.size(), places.size());
  EXPECT_EQ(std::memcmp(Places().records.data(), places.data(), places.size() * sizeof(PlaceRecord)), 0);
  // The enclosed device check's finding, at the group on this page.
  bool located = false;
  for (const LocationLine& l : Locations(log))
    if (l.message == kEnclosedKindError) located = l.page == 1 && l.x == 60 && l.y == 20;
  EXPECT_TRUE(located) << log;
  ExpectLocatedAs(log, 3, 0, "plan check");
}

// An enclosed device's group: its frame `width` x `height` hangs from its insertion
// point (x, top), as the enclosed device command places it.
void PageEnclosedGroup(int32_t device, double x, double top, double width, double height, int32_t layer) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  PageRectangle(0, -height, width, 0, layer);
  DbElemHeaderReset();
  DbElemNamesSet("TB", "", "");
  const double frame[4] = {0, -height, width, 0};
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  const SingleLinePlacementData placing{x, top, 0.0, device, 0, 0, 0, 0, 0, kSymbolSingleLine};
  JellDataAppend(kSingleLinePlacementName, reinterpret_cast<const uint8_t*>(&placing), sizeof placing);
  // Marked as an enclosed device's frame.
  const EnclosedFrameItem item{device, kSymbolSingleLine, 0, 0, 0, 0, 0, 1, width, height};
  JellDataAppend(kEnclosedFrameItemName, reinterpret_cast<const uint8_t*>(&item), sizeof item);
  RecordsToDbElem(kBoundSingleLineGroup);
  DrawingDataAdress(1);
  ASSERT_EQ(EnclosedGroupPlace(EnclosedGroupPlacing{0, layer, x, top}), 1);
}

// The frame check of an enclosed device leaves out only the device itself: another
// enclosed device overlapping it is found, whichever enclosed device the module held as
// current before (here the very one it overlaps).
TEST_F(VoltageLevelCheckTest, AnEnclosedDevicesFrameOverlappingAnotherIsFoundWhateverWasCurrentBefore) {
  constexpr uint8_t kSingleLinePlan = 6, kOnePage = 12;
  for (const int32_t device : {5, 7}) {
    ApparatusRecord& r = Apparatus().record;
    r = ApparatusRecord{};
    std::snprintf(r.designation, sizeof r.designation, "TB%i", static_cast<int>(device));
    r.place = 1;
    r.singleLinePage = 1;
    // Only the first is of the page's plan kind, so only its frame is checked.
    r.singleLinePageKind = device == 5 ? kSingleLinePlan : kOnePage;
    r.placementBits = kEnclosedDeviceRole;
    ASSERT_EQ(ApparatusRecordWrite(FieldUnit().unit, device, 1, 0, 0), 0);
  }
  const auto keptKind = CurrentFieldState().pageKind;
  CurrentFieldState().pageKind = kSingleLinePlan;
  Places().records[0].order = 1;   // E01's place in use: the frame lies in one field and place
  TwoFields();
  PageEnclosedGroup(5, 10, 30, 20, 20, kDev120);   // 10-30 x 10-30 in E01
  PageEnclosedGroup(7, 20, 35, 20, 20, kDev120);   // 20-40 x 15-35, across the first
  EnclosedCurrentNumber() = 7;
  const std::string log = Check(0);   // the log flag on
  CurrentFieldState().pageKind = keptKind;
  EXPECT_TRUE(Has(log, "[2190]")) << log;   // another enclosed device overlaps
  for (const stationbus::PageDeviceEntry& d : stationbus::Topology().devices) EXPECT_NE(d.apparatus, 5) << "a faulty frame is not exported";
}

// A stray symbol on a device layer whose database entry has another name: 2161 with the
// symbol's own lines and the database's name, not the device symbol's wording.
TEST_F(VoltageLevelCheckTest, AStraySymbolNamedOtherwiseThanItsDatabaseEntryIsReportedInItsOwnWords) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
  ASSERT_EQ(SingleLineSymbolDatabaseWrite(kSingleLineSymbolUnit, "C:\\TarvoWin32\\Data\\"), 0);
  ASSERT_EQ(DataBaseUnitOpen(kSingleLineSymbolUnit, "C:\\TarvoWin32\\Data\\Monoline.Msf", 0), 0);
  char stored[65] = {};
  ASSERT_EQ(DataBaseNameRead(kSingleLineSymbolUnit, 1, kSymbolCircuitBreaker, stored, 64), 0);
  PageStraySymbol(kSymbolCircuitBreaker, "Rajzolt név", 20, 20, kDev120);
  TwoFields();
  const std::string log = Check(1);
  DataBaseUnitClose(kSingleLineSymbolUnit);
  for (const char* id : {"[2177]", "[2161]"}) EXPECT_TRUE(Has(log, id)) << id << "\n" << log;
  EXPECT_TRUE(Has(log, "   A rajzon lévő szimból neve: Rajzolt név, [Azonosító: 8]")) << log;
  EXPECT_TRUE(Has(log, "   Az adatbázis szimból neve: " + cp1250::ToUtf8(stored))) << log;
  EXPECT_FALSE(Has(log, "készülék szimbólum neve")) << log;
  EXPECT_FALSE(Has(log, "Az adatbázis a szimból neve")) << log;
}

// On the export's one page a device without findings goes into the page's device list
// with the whole enclosed-device byte of its record, as the export writes it.
TEST_F(VoltageLevelCheckTest, ADeviceWithoutFindingsIsListedWithItsWholeEnclosedDeviceByte) {
  constexpr int32_t kType = 9, kCatalogueUnit = 2;
  constexpr uint8_t kEnclosedWithFrame = kEnclosedDeviceRole | 0x20;
  ASSERT_NO_FATAL_FAILURE(CatalogueWithType(kCatalogueUnit, kType, "Cella"));
  ApparatusRecord& r = Apparatus().record;
  r = ApparatusRecord{};
  std::snprintf(r.designation, sizeof r.designation, "TB1");
  std::snprintf(r.typeText, sizeof r.typeText, "Cella");
  r.place = 1;
  r.typeNumber = kType;
  r.singleLinePageKind = 6;
  r.placementBits = kEnclosedWithFrame;
  r.singleLineDataValue = BelixElementKindTable()[kBelixEnclosedKind].codes[4];
  ASSERT_EQ(ApparatusRecordWrite(FieldUnit().unit, 5, 1, 0, 0), 0);
  const auto keptKind = CurrentFieldState().pageKind;
  CurrentFieldState().pageKind = 12;   // the one page's kind
  PageDeviceGroup(5, 20, 20, kDev120);
  TwoFields();
  const std::string log = Check(0);
  CurrentFieldState().pageKind = keptKind;
  DataBaseUnitClose(kCatalogueUnit);
  ASSERT_EQ(stationbus::Topology().devices.size(), 1u) << log;
  EXPECT_EQ(stationbus::Topology().devices[0].apparatus, 5);
  EXPECT_EQ(stationbus::Topology().devices[0].field, 0);
  EXPECT_EQ(stationbus::Topology().devices[0].enclosedFlags, kEnclosedWithFrame);
}

// A device whose stored type name is not its catalogue type's: 2145 in a device's words,
// its detail naming the catalogue's type, nothing said of a bus bar.
TEST_F(VoltageLevelCheckTest, ADevicesTypeNameOtherThanTheCataloguesIsReportedAsTheDevices) {
  constexpr int32_t kType = 9, kCatalogueUnit = 2;
  ASSERT_NO_FATAL_FAILURE(CatalogueWithType(kCatalogueUnit, kType, "ONAN 630 kVA Dyn5"));
  ApparatusRecord& r = Apparatus().record;
  r = ApparatusRecord{};
  std::snprintf(r.designation, sizeof r.designation, "T1");
  std::snprintf(r.typeText, sizeof r.typeText, "Olajtranszformator 630 kVA");
  r.place = 1;
  r.typeNumber = kType;
  ASSERT_EQ(ApparatusRecordWrite(FieldUnit().unit, 5, 1, 0, 0), 0);
  PageDeviceGroup(5, 20, 20, kDev120);
  TwoFields();
  const std::string log = Check(0);
  DataBaseUnitClose(kCatalogueUnit);
  EXPECT_TRUE(Has(log, "[2145]: A készülék adatai eltérnek a készülékkatalógusban tárolt adatoktól.")) << log;
  EXPECT_TRUE(Has(log, "A tárolt típusnév eltér a készülékkatalógus típusnevétől Készülék ONAN 630 kVA Dyn5")) << log;
  EXPECT_FALSE(Has(log, "gyűjtősín")) << log;
}

// A paste (the compilation onto one page) moves a group's header with its records, while
// the placement data kept with it still say where it was placed: the device is checked
// where its group now stands, in the field it was moved into.
TEST_F(VoltageLevelCheckTest, AMovedDeviceIsCheckedWhereItsGroupStands) {
  DeviceRecord(7, 20, 20);
  // The group as a paste 50 to the right leaves it.
  PageDeviceGroupPlacedAt(7, 70, 20, 20, 20, kDev120);
  TwoFields();
  const std::string log = Check(0);
  EXPECT_TRUE(Has(log, "[X= 70.00, Y= 20.00")) << log;
  EXPECT_FALSE(Has(log, "[X= 20.00, Y= 20.00")) << log;
  EXPECT_TRUE(Has(log, "[2138]")) << "placed in E01, standing in E02\n" << log;
}

TEST_F(VoltageLevelCheckTest, WithoutTheVoltageLevelLayersEveryBusBarAndDeviceIsOffItsLayer) {
  LayerTable& layers = host_->DrawingSettingsRecord->Layers;
  for (int32_t l : {kBus120, kBus30, kDev120, kDev30}) layers.Names[l - 1][0] = 0;
  DeviceRecord(7, 20, 20);
  PageDeviceGroup(7, 20, 20, kDevices);
  TwoFields();
  BusWire(0, "GY1", 0, 0);
  PagePolyline({10, 10, 40, 10}, kBusBars, 14001);
  PagePolyline({20, 10, 20, 30}, kBusBars);
  const std::string log = Check(1);
  EXPECT_TRUE(Has(log, "[2165]")) << log;
  EXPECT_TRUE(Has(log, "[2163]")) << log;
  EXPECT_FALSE(Has(log, "[2171]")) << "no connecting wire is recognised\n" << log;
}

TEST_F(VoltageLevelCheckTest, MarkingTheElementsAndTheFieldOutlinesLeavesTheWalkWhereItWas) {
  DeviceRecord(7, 20, 20);
  std::string logs[2];
  for (int graphics = 0; graphics < 2; ++graphics) {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    PageDeviceGroup(7, 20, 20, kDev120);
    TwoFields();
    BusWire(0, "GY1", 0, 0);
    PagePolyline({10, 5, 40, 5}, kBus120, 14001);
    PagePolyline({30, 10, 70, 10}, kBus30);
    PagePoint(20, 25, kBus30);
    met_.assign(kSingleLineCheckDevices, 0);
    BelixSettings().Graphics = graphics;
    const std::string log = Check(1);
    logs[graphics] = log.substr(log.find("HIBA"), log.find("Befejezés") - log.find("HIBA"));
  }
  EXPECT_EQ(logs[1], logs[0]);
  for (const char* id : {"[2162]", "[2167]", "[2172]", "[2174]"}) EXPECT_TRUE(Has(logs[1], id)) << id << "\n" << logs[1];
  BelixSettings().Graphics = 0;
}

TEST_F(VoltageLevelCheckTest, AnUnnamedLayerIsReportedOnce) {
  PagePolyline({10, 10, 40, 10}, 40);
  PagePolyline({10, 12, 40, 12}, 41);
  const std::string log = CheckLogOf(Linux("Proba.All"), [] { UnnamedLayerCheck(); });
  EXPECT_EQ(log.find("[2130]"), log.rfind("[2130]")) << log;
  EXPECT_NE(log.find("[2130]"), std::string::npos) << log;
}

}  // namespace

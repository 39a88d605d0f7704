// The BELIX XML export of a small substation: two bus bars (one typed), wires and
// connection points of the exported fields, a breaker, a current transformer, a
// transformer with its secondary side and an enclosed device with two members. The file
// is read by an outside parser (xmllint) and is its golden copy but the conversion
// time and the system version; a failed or stopped run leaves no partial file.
#include "platform_file_faults.h"
#include "belix/belix_export.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "base_state.h"
#include "belix/belix_devices.h"
#include "enclosed/enclosed_members.h"
#include "belix/belix_network.h"
#include "checks/bus_bar_catalogue_check.h"
#include "belix/belix_page_compile.h"
#include "belix/belix_worker.h"
#include "bus_wire_list.h"
#include "checks/field_identifier_check.h"
#include "device_kinds.h"
#include "error_log_file.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "frame/xml_file.h"
#include "iec/page_fields.h"
#include "frame/worker.h"
#include "pages/page_buffers.h"
#include "plan_sign_xml.h"
#include "plandata/plan_data.h"
#include "segbase.h"
#include "single_line_page_drawing.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "stationbus/topology_lists.h"
#include "utilitymode/utility_mode.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr const char* kFolder = "C:\\Export\\";
constexpr const char* kCatalogueFolder = "C:\\Kozpont\\Data\\";

std::vector<std::string>& LogLines() {
  static std::vector<std::string> lines;
  return lines;
}
size_t LogCount(const std::string& text) {
  size_t n = 0;
  for (const std::string& line : LogLines()) n += line.find(text) != std::string::npos;
  return n;
}
// What the writers put between the root's tags, written into memory.
template <typename Writer>
std::string InMemory(Writer write) {
  std::string xml;
  EXPECT_EQ(xml::OpenMemory("Belix.Xml", &xml), 0);
  EXPECT_EQ(xml::Begin("MonolineasSema", ""), 0);
  EXPECT_EQ(write(), 0);
  xml::End("MonolineasSema", 0);
  xml::Close();
  return xml;
}

int16_t Code(int32_t kind, int32_t voltage) { return BelixElementKindTable()[kind].codes[voltage]; }

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The lines of the conversion time and of the system version vary from run to run.
std::string Masked(const std::string& xml) {
  std::string out;
  std::istringstream in(xml);
  for (std::string line; std::getline(in, line);) {
    if (line.find("Konverzi") != std::string::npos) line = "<!-- (time) -->\r";
    if (line.find("rendszer verzi") != std::string::npos) line = "<!-- (version) -->\r";
    out += line + "\n";
  }
  if (!xml.empty() && xml.back() != '\n') out.pop_back();
  return out;
}

class BelixExportTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    WorkerKeepRunningSet(1);
    ModuleInstallRootSet("C:\\");
    BelixSettings() = BelixXmlSettings{};
    BelixSettings().PathMod = 2;
    std::snprintf(BelixSettings().XmlPath, sizeof BelixSettings().XmlPath, "%s", kFolder);
    std::filesystem::create_directories(drive_.Linux("Export"));
    // The catalogues of a project set to its utility centre's folder.
    std::filesystem::create_directories(drive_.Linux("Kozpont/Data"));
    std::snprintf(utilitymode::CatalogueDataFolder(), sizeof Catalogues().dataDirectory, "%s", kCatalogueFolder);
    std::strcpy(TitleBlockHost()->InstallationRoot, "C:\\");
    FieldsSet();
    PlacesSet();
    stationbus::MainRailListClear();
    stationbus::WireListClear();
    stationbus::ConnectDotListClear();
    stationbus::PageDeviceListClear();
    stationbus::DotListClear();
  }
  void TearDown() override {
    utilitymode::UtilityMode().mode = 0;
    ProjectState().projectOpen = 0;
    DataBaseUnitCloseQuiet(utilitymode::kDeviceCatalogueUnit);
    DataBaseUnitCloseQuiet(utilitymode::kSymbolCatalogueUnit);
    FieldPagesTest::TearDown();
  }
  static void CataloguesCreate() {
    const int16_t levels[5] = {4, 8, 8, 8, 8};
    Catalogues().requestKind = kCatalogueApparatus;
    ASSERT_EQ(MsfDataBaseCreate(utilitymode::kDeviceCatalogueUnit, kCatalogueFolder, utilitymode::kDeviceCatalogueName, levels,
                                utilitymode::kDeviceCatalogueIdentification), 0);
    DataBaseUnitClose(utilitymode::kDeviceCatalogueUnit);
    Catalogues().requestKind = kCatalogueSingleLineSymbols;
    ASSERT_EQ(MsfDataBaseCreate(utilitymode::kSymbolCatalogueUnit, kCatalogueFolder, utilitymode::kSymbolCatalogueName, levels,
                                utilitymode::kSymbolCatalogueIdentification), 0);
    DataBaseUnitClose(utilitymode::kSymbolCatalogueUnit);
  }
  // Fields E01 and E02 are exported, K03 is not.
  static void FieldsSet() {
    FieldNameTable& names = ProjectFieldNames();
    FieldTitleTable& titles = ProjectFieldTitles();
    std::memset(titles.flag, 0, sizeof titles.flag);
    const char* designations[3] = {"E01", "E02", "K03"};
    for (int f = 0; f < 3; ++f) {
      std::snprintf(names.designation[f], sizeof names.designation[f], "%s", designations[f]);
      titles.flag[f] = f < 2 ? 2 : 0;
    }
  }
  // Place n (1-3) lies in field n.
  static void PlacesSet() {
    PlaceStore& s = Places();
    s.count = 3;
    s.records.assign(4, PlaceRecord{});
    for (int i = 0; i < 3; ++i) {
      s.records[i].field = static_cast<uint8_t>(i + 1);
      s.records[i].order = i + 1;
      std::snprintf(s.records[i].name, sizeof s.records[i].name, "P%i", i + 1);
    }
  }
  // A device record written to the field: its kind and voltage, place, name and type.
  static ApparatusRecord& Device(int32_t kind, int32_t voltage, int16_t place, const char* name, const char* type) {
    ApparatusRecord& r = Apparatus().record;
    std::memset(&r, 0, sizeof r);
    ApparatusRecordDefaults(1, 0, 0);
    std::memcpy(r.version, "V10.0", 6);
    r.singleLineDataValue = Code(kind, voltage);
    r.place = place;
    std::snprintf(r.designation, sizeof r.designation, "%s", name);
    std::snprintf(r.typeText, sizeof r.typeText, "%s", type);
    r.singleLineValue1 = 5;
    r.singleLineValue2 = 6;
    r.singleLineText.alignment = 1;
    return r;
  }
  static void Store(int32_t apparatus) { ASSERT_EQ(ApparatusRecordWrite(FieldUnit().unit, apparatus, 1, 0, 0), 0); }
  static void FrameSet(ApparatusRecord& r, int32_t shown, double width, double height) {
    r.placementBits = kEnclosedFrameFlags;
    std::memcpy(r.placement, &shown, 4);
    std::memcpy(r.placement + 4, &width, 8);
    std::memcpy(r.placement + 12, &height, 8);
  }

  // The substation of the golden copy.
  void SubstationBuild() {
    PlanOwnStampData& own = PlanData().record.own;
    std::snprintf(own.names[2], sizeof own.names[2], "%s", "Kiskőrös & Tsa <120kV>"_cp.c_str());
    std::snprintf(own.names[3], sizeof own.names[3], "%s", "Alállomás"_cp.c_str());
    // Bus bars: 1 typed as a 120 kV bus bar with its data, 2 without a type, 3 with a
    // chain of one point only, 4 whose first segment has no length.
    BusWireRecord& bars = FieldRecords().busWires;
    std::memset(bars.order, 0, sizeof bars.order);
    std::memset(bars.group, 0, sizeof bars.group);
    std::memset(bars.groupOrder, 0, sizeof bars.groupOrder);
    const char* barNames[4] = {"GY1", "GY2", "GY3", "GY4"};
    for (int b = 0; b < 4; ++b) {
      bars.order[b] = static_cast<uint8_t>(b + 1);
      std::snprintf(bars.name[b], sizeof bars.name[b], "%s", barNames[b]);
      std::snprintf(bars.text[b], sizeof bars.text[b], "Sín %i"_cp, b + 1);
    }
    BusWireUtilityArrays& u = BusWireList().utility;
    std::memset(&u, 0, sizeof u);
    u.typeNumber[0] = 4;
    u.nominalNumber[0] = 2;
    u.utilityCode[0] = Code(kBelixBusBarKind, 1);
    std::snprintf(u.typeName[0], sizeof u.typeName[0], "%s", "Sín 2000A"_cp.c_str());
    std::snprintf(u.nominalText[0], sizeof u.nominalText[0], "2000\t31,5\tAl");
    // The first bus bar drawn as two chains that meet end to end (a horizontal first
    // segment), the second vertically.
    const double rail1a[4] = {0, 100, 50, 100}, rail1b[4] = {50, 100, 90, 100};
    const double rail2[4] = {20, 10, 20, 60}, rail3[2] = {5, 5};
    stationbus::MainRailAdd(0, 2, rail1a, 1, 0, 3);
    stationbus::MainRailAdd(0, 2, rail1b, 1, 0, 3);
    stationbus::MainRailAdd(1, 2, rail2, 1, 0, 3);
    stationbus::MainRailAdd(2, 1, rail3, 1, 0, 3);
    const double rail4[6] = {30, 30, 30, 30, 40, 40};
    stationbus::MainRailAdd(3, 3, rail4, 1, 0, 3);
    const double wire1[6] = {10, 100, 10, 80, 30, 80}, wire3[4] = {70, 100, 70, 50};
    stationbus::WireAdd(0, 3, wire1, 1, 0, 3);
    stationbus::WireAdd(2, 2, wire3, 1, 0, 3);
    // Three connection points on the first bus bar, one branching off the wire.
    stationbus::ConnectDotAdd(1, 40, 100, 1, 0, 3);
    stationbus::ConnectDotAdd(0, 10, 100, 1, 0, 3);
    stationbus::ConnectDotAdd(0, 10, 80, 1, 0, 3);
    stationbus::ConnectDotAdd(2, 70, 100, 1, 0, 3);
    stationbus::ConnectDotClassify(1, 0, 0);

    // 11 a breaker with data and a remark, 12 a current transformer on R and T, mirrored
    // both ways, 13 a transformer whose secondary side lies in E02, its tertiary place
    // not set.
    ApparatusRecord& breaker = Device(23, 1, 1, "Q1", "MSZ 120");
    breaker.typeNumber = 7;
    breaker.secondNumber = 3;
    std::snprintf(breaker.nominal, sizeof breaker.nominal, "1250\t31,5\trugós"_cp);
    std::snprintf(breaker.comment, sizeof breaker.comment, "%s", "Csere & javítás"_cp.c_str());
    breaker.singleLineSymbol = 17;
    std::snprintf(breaker.singleLineSymbolName, sizeof breaker.singleLineSymbolName, "Megszakító"_cp);
    Store(11);
    ApparatusRecord& ct = Device(5, 1, 1, "T1", "ÁV 120"_cp);
    ct.builtInMark = 1 | 4;
    ct.mirrorBits = 2 | 4;
    Store(12);
    ApparatusRecord& trafo = Device(29, 1, 2, "TR1", "40 MVA");
    trafo.secondaryPlace = 2;
    trafo.tertiaryPlace = 0;
    Store(13);
    // 14 an enclosed device with its plan sign and a frame of 30 x 20; 15 its member in
    // the not exported field K03 that takes the frame's type and data, 16 one whose data
    // are the placeholders 'x', 'y', 'z', 10 a member without the type flag.
    ApparatusRecord& frame = Device(kBelixEnclosedKind, 4, 1, "TB1", "GIS 20");
    frame.typeNumber = 9;
    frame.secondNumber = 1;
    std::snprintf(frame.nominal, sizeof frame.nominal, "24\t630\t20");
    FrameSet(frame, 1, 30, 20);
    Store(14);
    for (int32_t n : {15, 16, 10}) {
      ApparatusRecord& member = Device(26, 4, n == 15 ? 3 : 1, n == 15 ? "Q21" : n == 16 ? "Q22" : "Q23", "Ismeretlen");
      member.placementBits = kEnclosedMemberFlags;
      member.compoundNumber = 14;
      member.enclosureByte = n == 10 ? 0 : 1;
      member.secondNumber = n == 15 ? 0 : 5;
      std::snprintf(member.nominal, sizeof member.nominal, "%s", n == 16 ? "'x'\t'y'\t'z'" : "630\t16\tkézi"_cp.c_str());
      Store(n);
    }
    stationbus::PageDeviceAdd({0, 23, 11, 0, 0, 12.5, 90, 0});
    stationbus::PageDeviceAdd({0, 5, 12, 0, 0, 12.5, 70, 90});
    stationbus::PageDeviceAdd({1, 29, 13, 0, 0, 40, 50, 0});
    stationbus::PageDeviceAdd({0, kBelixEnclosedKind, 14, kEnclosedFrameFlags, 0, 60, 90, 0});
    stationbus::PageDeviceAdd({2, 26, 15, kEnclosedMemberFlags, 14, 65, 85, 0});
    stationbus::PageDeviceAdd({0, 26, 16, kEnclosedMemberFlags, 14, 70, 85, 0});
    stationbus::PageDeviceAdd({0, 26, 10, kEnclosedMemberFlags, 14, 75, 85, 0});
  }
  // The one page of the run: fields E01 (x 0-50) and E02 (x 50-100), bus bar GY1 in E01
  // with a wire and its connection point at (20, 10).
  void OnePageDraw();
  std::string FinalPath() { return drive_.Linux("Export/Mintaprojekt.Xml"); }
  // The error log file that the body's findings went to.
  std::string Logged(const std::function<void()>& body) {
    return ErrorLogWritten("Belix", "BELIX", Linux(std::string(kAll) + "/Belix.txt"), body);
  }
};

// The document of the page lists as the check of the compiled page leaves them.
TEST_F(BelixExportTest, TheDocumentIsWellFormedAndItsGoldenCopy) {
  CataloguesCreate();
  SubstationBuild();
  char path[260] = "";
  BelixXmlFileName(path);
  SYSTEMTIME now{};
  GetSystemTime(&now);
  ASSERT_EQ(WriteBelixXmlDocument(path, now), 0);
  ASSERT_TRUE(std::filesystem::exists(FinalPath()));
  EXPECT_FALSE(std::filesystem::exists(FinalPath() + ".Tmp"));
  const std::string xml = Read(FinalPath());
  // The declaration opens the file; the root's end closes it without a line break.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\r\n", 0), 0u);
  EXPECT_EQ(xml.substr(xml.size() - 17), "</MonolineasSema>");
  EXPECT_EQ(std::system(("/usr/bin/xmllint --noout " + FinalPath()).c_str()), 0) << xml;
  const std::string golden = std::string(MONOLINE_TESTS_DIR) + "/fixtures/belix_export.golden.xml";
  if (std::getenv("MONOLINE_GOLDEN_WRITE")) std::ofstream(golden, std::ios::binary) << Masked(xml);
  EXPECT_EQ(Masked(xml), Read(golden));
}

// What the designer typed cannot break the file: the texts of elements are escaped and
// a comment's "--" and closing "-" are spaced apart, so that any reader takes the file.
TEST_F(BelixExportTest, TheDesignersTextsKeepTheFileWellFormed) {
  CataloguesCreate();
  SubstationBuild();
  PlanOwnStampData& own = PlanData().record.own;
  std::snprintf(own.names[2], sizeof own.names[2], "A--B");
  std::snprintf(own.names[3], sizeof own.names[3], "C-");
  BusWireRecord& bars = FieldRecords().busWires;
  std::snprintf(bars.name[0], sizeof bars.name[0], "S<1>&");
  bars.order[0] = 1;
  const double chain[4] = {0, 10, 50, 10};
  stationbus::MainRailAdd(0, 2, chain, 1, 0, 3);
  char path[260] = "";
  BelixXmlFileName(path);
  SYSTEMTIME now{};
  GetSystemTime(&now);
  ASSERT_EQ(WriteBelixXmlDocument(path, now), 0);
  const std::string xml = Read(FinalPath());
  EXPECT_EQ(std::system(("/usr/bin/xmllint --noout " + FinalPath()).c_str()), 0) << xml;
  EXPECT_NE(xml.find("A- -B, C-  -->"), std::string::npos) << xml;
  EXPECT_NE(xml.find("S&lt;1&gt;&amp;"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("S<1>"), std::string::npos) << xml;
}

// The run classifies the drawing itself: what the page lists held before it is not
// written, what the page shows on its voltage-level layers is; the lists are left empty.
TEST_F(BelixExportTest, TheRunWritesWhatTheDrawingShowsOnItsVoltageLevelLayers) {
  CataloguesCreate();
  utilitymode::UtilityMode().mode = 1;
  BelixSettings().Graphics = 0;
  OnePageDraw();
  // Left over from an earlier run: a bus bar the drawing does not show.
  const double stale[4] = {300, 300, 350, 300};
  stationbus::MainRailAdd(2, 2, stale, 1, 0, 3);
  std::string xml;
  const std::string log = Logged([&] {
    ASSERT_EQ(WriteBelixXmlExport(), 0);
    xml = Read(FinalPath());
  });
  EXPECT_EQ(std::system(("/usr/bin/xmllint --noout " + FinalPath()).c_str()), 0) << xml;
  EXPECT_NE(xml.find("<Szoveg>GY1</Szoveg>"), std::string::npos) << xml << "\n" << cp1250::ToUtf8(log);
  EXPECT_EQ(xml.find("GY3"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Geometry>10.000,10.000 , 40.000,10.000</Geometry>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<OV>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<GysinCsat>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Mezo>"), std::string::npos) << "the fields traced by the check\n" << xml;
  EXPECT_TRUE(stationbus::Topology().rails.empty() && stationbus::Topology().wires.empty() && stationbus::Topology().connectDots.empty());
  EXPECT_EQ(CurrentFieldState().pageKind, 12) << "the page context is put back";
}

// With "Graphics" on, the written connection point is marked on the screen with symbol
// 2 of the symbol table, 10 x 10 and upright, loaded at the point.
TEST_F(BelixExportTest, WithGraphicsOnAWrittenConnectionPointIsMarked) {
  CataloguesCreate();
  utilitymode::UtilityMode().mode = 1;
  BelixSettings().Graphics = 1;
  OnePageDraw();
  Logged([&] { ASSERT_EQ(WriteBelixXmlExport(), 0); });
  BelixSettings().Graphics = 0;
  SymbolAttrib attrib{};
  double at[2] = {}, angle = -1;
  GetSymbol(&attrib, at, &angle);
  EXPECT_EQ(attrib.number, 2);
  EXPECT_EQ(attrib.sizeX, 10);
  EXPECT_EQ(attrib.sizeY, 10);
  EXPECT_EQ(at[0], 20);
  EXPECT_EQ(at[1], 10);
  EXPECT_EQ(angle, 0);
}

void BelixExportTest::OnePageDraw() {
  enum : int32_t { kBoundary = 5, kIdentifier, kBus120 = 20 };
  DrawingDataAdress(1);
  PageLayerName(kBoundary, "120kV-os mező határ");
  PageLayerName(kIdentifier, "120kV-os tervjel");
  PageLayerName(kBus120, "120kV-os gyűjtősín");
  // Fields E01 (x 0-50) and E02 (x 50-100); bus bar GY1 in E01 with a wire and its point.
  PageRectangle(0, 0, 100, 40, kBoundary);
  PagePolyline({50, 0, 50, 40}, kBoundary);
  PageText("=E01", 5, 35, kIdentifier);
  PageText("=E02", 55, 35, kIdentifier);
  ProjectField(0, "E01");
  ProjectField(1, "E02");
  BusWireRecord& bars = FieldRecords().busWires;
  bars = BusWireRecord{};
  std::snprintf(bars.name[0], sizeof bars.name[0], "%s", "GY1");
  std::snprintf(bars.name[2], sizeof bars.name[2], "%s", "GY3");
  bars.order[0] = 1;
  bars.order[2] = 3;
  BusWireList().utility = BusWireUtilityArrays{};
  PagePolyline({10, 10, 40, 10}, kBus120, 14001);
  PagePolyline({20, 10, 20, 30}, kBus120);
  PagePoint(20, 10, kBus120);
  CurrentFieldState().pageKind = 12;   // the one page's kind
}

// The plan check job checks each loaded page by its voltage-level layers and leaves the
// page lists empty.
TEST_F(BelixExportTest, ThePlanCheckJobChecksEachPageByItsVoltageLevelLayers) {
  CataloguesCreate();
  utilitymode::UtilityMode().mode = 1;
  BelixSettings().Graphics = 0;
  constexpr int32_t kBus120 = 20;
  PageLayerName(kBus120, "120kV-os gyűjtősín");
  FieldRecords().busWires = BusWireRecord{};
  SingleLinePageBufferState& buffers = SingleLinePageBuffers();
  ASSERT_EQ(SingleLinePageBufferCreate(&buffers.pages[0], "SinglPage", 1, 1 << 20), 0);
  buffers.count = 1;
  RecordBufferDesc* working = DrawingDataAdressExt(&buffers.pages[0], 1);
  all_grafik_layers_clear();   // as a page load starts it
  PagePolyline({10, 10, 40, 10}, kBus120, 14001);   // a bus bar without its name
  DrawingDataAdressExt(working, 1);
  const std::string log = Logged([] { EXPECT_EQ(CheckSingleLinePages(), 0); });
  EXPECT_NE(log.find("[2132]"), std::string::npos) << cp1250::ToUtf8(log);
  EXPECT_NE(log.find("--- Egyvonalas tervek ellenőrzésének befejezése:"_cp), std::string::npos);
  EXPECT_TRUE(stationbus::Topology().rails.empty());
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), working) << "the working drawing is current again";
  PageMemoriesFree();
  PageTableClear();
}

// The walk over a loaded page goes on past a device group whatever other groups the
// device's own checks read: the bus bar drawn behind the groups is still checked.
TEST_F(BelixExportTest, ThePlanCheckWalksOnPastADevicesGroup) {
  CataloguesCreate();
  utilitymode::UtilityMode().mode = 1;
  BelixSettings().Graphics = 1;   // marking a device walks its group
  constexpr int32_t kBus120 = 20, kDev120 = 22;
  PageLayerName(kBus120, "120kV-os gyűjtősín");
  PageLayerName(kDev120, "120kV-os készülék");
  FieldRecords().busWires = BusWireRecord{};
  const struct {
    int32_t apparatus;
    const char* name;
    double x;
  } devices[] = {{11, "Q1", 20}, {12, "Q2", 40}};
  for (const auto& d : devices) {
    ApparatusRecord& r = Device(23, 1, 1, d.name, "MSZ 120");
    r.singleLinePage = 1;
    r.singleLinePageKind = 6;
    r.singleLineSymbol = 9;
    r.singleLineX = d.x;
    r.singleLineY = 20;
    Store(d.apparatus);
  }
  SingleLinePageBufferState& buffers = SingleLinePageBuffers();
  ASSERT_EQ(SingleLinePageBufferCreate(&buffers.pages[0], "SinglPage", 1, 1 << 20), 0);
  buffers.count = 1;
  RecordBufferDesc* working = DrawingDataAdressExt(&buffers.pages[0], 1);
  all_grafik_layers_clear();
  // Q1's group, one record longer, and behind it Q2's, drawn aside and copied record by
  // record: the check of Q1 reads Q2's group last.
  PagePolyline({20, 30, 24, 30}, kDev120);
  PageDeviceGroup(devices[0].apparatus, devices[0].x, 20, kDev120);
  ASSERT_EQ(SingleLinePageBufferCreate(&buffers.pages[1], "SinglAside", 2, 1 << 20), 0);
  DrawingDataAdressExt(&buffers.pages[1], 1);
  PageDeviceGroup(devices[1].apparatus, devices[1].x, 20, kDev120);
  ModuleHost()->GroupSkipMode = 0;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    const int32_t at = get_record_adress(1002);
    record_data_read(t);
    DrawingDataAdressExt(&buffers.pages[0], 1);
    record_write(t);
    DrawingDataAdressExt(&buffers.pages[1], 1);
    set_record_adress(at);
  }
  DrawingDataAdressExt(&buffers.pages[0], 1);
  PagePolyline({10, 10, 40, 10}, kBus120, 14001);   // a bus bar without its name
  DrawingDataAdressExt(working, 1);
  CurrentFieldState().pageKind = 6;   // a single-line plan, as the devices' records
  const std::string log = Logged([] { EXPECT_EQ(CheckSingleLinePages(), 0); });
  for (const char* name : {"-Q1", "-Q2"})
    EXPECT_NE(log.find(name), std::string::npos) << name << "\n" << cp1250::ToUtf8(log);
  EXPECT_NE(log.find("[2132]"), std::string::npos) << cp1250::ToUtf8(log);
  PageMemoriesFree();
  PageTableClear();
}

// The compiled page is walked by its own layer table: its field layers, named only in
// the one page's settings, are found and their fields traced; leaving it puts the
// drawing's own settings back and keeps the one page's.
TEST_F(BelixExportTest, TheOnePagesFieldsAreTracedByItsOwnLayerTable) {
  utilitymode::UtilityMode().mode = 1;
  BelixSettings().Graphics = 0;
  ASSERT_EQ(CreateOnePageBuffers(), 0);
  SingleLinePageBufferState& buffers = SingleLinePageBuffers();
  DrawingSettings* own = TitleBlockHost()->DrawingSettingsRecord;
  auto* one = static_cast<DrawingSettings*>(buffers.onePageSettings);
  *one = *own;
  const auto kept = std::make_unique<DrawingSettings>(*own);
  TitleBlockHost()->DrawingSettingsRecord = one;
  PageLayerName(5, "120kV-os mező határ");
  PageLayerName(6, "120kV-os tervjel");
  TitleBlockHost()->DrawingSettingsRecord = own;
  RecordBufferDesc* working = DrawingDataAdressExt(&buffers.onePage, 1);
  all_grafik_layers_clear();
  PageRectangle(0, 0, 100, 40, 5);
  PagePolyline({50, 0, 50, 40}, 5);
  PageText("=E01", 5, 35, 6);
  PageText("=E02", 55, 35, 6);
  DrawingDataAdressExt(working, 1);
  ProjectField(0, "E01");
  ProjectField(1, "E02");
  {
    OnePageContext context;
    ASSERT_TRUE(context.Enter());
    FieldIdentifierCheck(1);
    int32_t field = 0, fields = 0;
    PageFieldRewind();
    while (PageFieldNext(&field, nullptr, nullptr, nullptr, nullptr, nullptr)) ++fields;
    EXPECT_EQ(fields, 2);
    context.Leave(1);
  }
  DrawingDataAdressExt(working, 1);   // as the export puts its working drawing back
  EXPECT_EQ(TitleBlockHost()->DrawingSettingsRecord, own);
  EXPECT_EQ(std::memcmp(own->Layers.Names, kept->Layers.Names, sizeof own->Layers.Names), 0);
  EXPECT_STREQ(one->Layers.Names[4], cp1250::FromUtf8("120kV-os mező határ").c_str());
  PageFieldListClear();
  ExportPagesMemoryRelease();
}

// With "Graphics" on the run shows the one page in a view of its own, fitted to the one
// page's sheet far away from where the single-line page was looked at, and the
// single-line page's view is in force again afterwards.
std::vector<std::vector<double>>& RedrawViews() {
  static std::vector<std::vector<double>> views;
  return views;
}

TEST_F(BelixExportTest, WithGraphicsOnTheOnePageIsShownInItsOwnView) {
  CataloguesCreate();
  utilitymode::UtilityMode().mode = 1;
  ASSERT_EQ(CreateOnePageBuffers(), 0);
  SingleLinePageBufferState& buffers = SingleLinePageBuffers();
  auto* one = static_cast<DrawingSettings*>(buffers.onePageSettings);
  *one = *TitleBlockHost()->DrawingSettingsRecord;
  one->OriginX = 5000;
  one->OriginY = 7000;
  BaseState* state = TitleBlockHost()->BaseStateRecord;
  const double page[4] = {0, 0, 100, 80};
  std::memcpy(state->ViewRect, page, sizeof page);
  ApplDllVezMu* host = TitleBlockHost();
  const HostDcHook keptHook = host->PreRedrawHook;
  const int32_t keptShown = state->DrawingShown;
  state->DrawingShown = 1;
  RedrawViews().clear();
  host->PreRedrawHook = [](HDC) {
    const double* v = TitleBlockHost()->BaseStateRecord->ViewRect;
    RedrawViews().emplace_back(v, v + 4);
  };
  BelixSettings().Graphics = 1;
  Logged([&] { EXPECT_EQ(WriteBelixXmlExport(), 0); });
  BelixSettings().Graphics = 0;
  host->PreRedrawHook = keptHook;
  state->DrawingShown = keptShown;
  ASSERT_GE(RedrawViews().size(), 2u) << "the two redraws of the one page";
  for (size_t i = 0; i < 2; ++i) {
    const std::vector<double>& v = RedrawViews()[i];
    EXPECT_TRUE(v[0] <= 5000 && v[2] > 5000 && v[1] <= 7000 && v[3] > 7000)
        << i << ": " << v[0] << " " << v[1] << " " << v[2] << " " << v[3];
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(state->ViewRect[i], page[i]) << i;
  ExportPagesMemoryRelease();
}

TEST_F(BelixExportTest, AnEmptyPlanGivesTheSubstationAloneAndASecondRunOverwrites) {
  CataloguesCreate();
  std::ofstream(FinalPath(), std::ios::binary) << "earlier";
  ASSERT_EQ(WriteBelixXmlExport(), 0);
  const std::string xml = Read(FinalPath());
  // The substation is written even without a traced field: its box stays at the origin.
  EXPECT_NE(xml.find("\r\n<MonolineasSema>\r\n\t<Alallomas>\r\n"), std::string::npos) << xml;
  EXPECT_NE(xml.find("\t</Alallomas>\r\n</MonolineasSema>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("earlier"), std::string::npos);
}

TEST_F(BelixExportTest, AMissingCatalogueWritesNoFile) {
  ASSERT_EQ(WriteBelixXmlExport(), 0);
  EXPECT_FALSE(std::filesystem::exists(FinalPath()));
  EXPECT_TRUE(WorkerKeepRunning());
}

TEST_F(BelixExportTest, AFailedOrStoppedRunLeavesTheEarlierFileAndNoPartOfTheNew) {
  SubstationBuild();
  std::ofstream(FinalPath(), std::ios::binary) << "earlier";
  const SYSTEMTIME time{2026, 3, 0, 7, 9, 5, 3, 45};
  // Every write after the first block fails: the disk is full. The failed write is
  // reported once, and the file it closed is not closed again.
  PlatformFileFaultSet((std::filesystem::path(FinalPath()).filename().string() + ".Tmp").c_str(), ERROR_DISK_FULL, 0);
  LogLines().clear();
  ModuleSystemLogSet([](const char* text, const char*) { LogLines().push_back(text ? text : ""); });
  EXPECT_EQ(WriteBelixXmlDocument("C:\\Export\\Mintaprojekt.Xml", time), 1);
  PlatformFileFaultSet(nullptr, 0, 0);
  ModuleSystemLogSet([](const char*, const char*) {});
  EXPECT_GE(LogCount("Write Error!"), 1u);
  EXPECT_EQ(LogCount("XML File Close Error!"), 0u);
  EXPECT_FALSE(WorkerKeepRunning());
  EXPECT_EQ(Read(FinalPath()), "earlier");
  EXPECT_FALSE(std::filesystem::is_symlink(FinalPath() + ".Tmp"));
  // A folder that does not exist: the file cannot be made and the run stops.
  WorkerKeepRunningSet(1);
  CataloguesCreate();
  std::snprintf(BelixSettings().XmlPath, sizeof BelixSettings().XmlPath, "C:\\Nincs\\");
  EXPECT_EQ(WriteBelixXmlExport(), 1);
  EXPECT_FALSE(WorkerKeepRunning());
  std::snprintf(BelixSettings().XmlPath, sizeof BelixSettings().XmlPath, "%s", kFolder);
  // A run the user stopped.
  WorkerKeepRunningSet(0);
  EXPECT_EQ(WriteBelixXmlExport(), 1);
  EXPECT_EQ(Read(FinalPath()), "earlier");
  EXPECT_FALSE(std::filesystem::exists(FinalPath() + ".Tmp"));
}

TEST(BelixExportTexts, TheConversionTimePadsMonthAndDayWithZerosAndTheTimeWithBlanks) {
  const SYSTEMTIME utc{2024, 3, 4, 7, 9, 5, 3, 45};
  EXPECT_EQ(BelixConversionTime(utc), "2024.03.07.  9: 5: 3':45''");
}

TEST_F(BelixExportTest, TheFileNameFollowsThePathMode) {
  char field[kFieldPathSize] = "";
  FieldDirectoryGet(field);
  const struct {
    int32_t mode;
    const char* folder;
    std::string expected;
  } cases[] = {
      {0, "", std::string(field) + "\\Mintaprojekt.Xml"},
      {1, "", "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Xml"},
      {2, "D:\\Belix\\", "D:\\Belix\\Mintaprojekt.Xml"},
      {2, "", "C:\\TarvoWin32\\Tmp\\Mintaprojekt.Xml"},
  };
  for (const auto& c : cases) {
    BelixSettings().PathMod = c.mode;
    std::snprintf(BelixSettings().XmlPath, sizeof BelixSettings().XmlPath, "%s", c.folder);
    char path[260] = "";
    BelixXmlFileName(path);
    EXPECT_EQ(std::string(path), c.expected) << c.mode;
  }
}

TEST_F(BelixExportTest, TheEnclosingDeviceIdentityLeavesTheCurrentRecord) {
  ApparatusRecord& frame = Device(kBelixEnclosedKind, 4, 1, "TB1", "GIS 20");
  std::snprintf(frame.nominal, sizeof frame.nominal, "24\t630\t20");
  frame.typeNumber = 9;
  Store(14);
  ApparatusRecord& member = Device(26, 4, 2, "Q21", "Ismeretlen");
  member.placementBits = kEnclosedMemberFlags;
  member.compoundNumber = 14;
  EnclosedMembers().count = 3;
  EnclosedMembers().built = 1;
  LoadEnclosingDeviceIdentity();
  EXPECT_EQ(EnclosedMembers().count, 0) << "the working member list is emptied";
  EXPECT_EQ(EnclosedMembers().built, 0);
  const EnclosingDeviceIdentity& e = EnclosingIdentity();
  EXPECT_STREQ(e.typeName, "GIS 20");
  EXPECT_STREQ(e.values[2], "20");
  EXPECT_EQ(e.kind, kBelixEnclosedKind);
  EXPECT_EQ(e.voltage, 4);
  EXPECT_STREQ(Apparatus().record.designation, "Q21");
  EXPECT_EQ(std::string(e.designation).substr(0, 4), "=E01");
  EXPECT_NE(std::string(e.designation).find("-TB1"), std::string::npos) << e.designation;
  // An enclosing device whose record cannot be read: the unknown designation.
  Apparatus().record.compoundNumber = 99;
  LoadEnclosingDeviceIdentity();
  EXPECT_STREQ(e.designation, "=?\?\?+?\?\?-?\?\?");
  EXPECT_STREQ(e.typeName, "Típus nélkül"_cp);
  Apparatus().record.compoundNumber = 14;
  // Not a member: the unknown designation and no type.
  Apparatus().record.placementBits = 0;
  LoadEnclosingDeviceIdentity();
  EXPECT_STREQ(e.designation, "=?\?\?+?\?\?-?\?\?");
  EXPECT_STREQ(e.typeName, "Típus nélkül"_cp);
}

TEST_F(BelixExportTest, ABusBarsTypeAndDataAreCheckedAgainstTheCatalogue) {
  CataloguesCreate();
  ASSERT_EQ(MsfDataBaseOpen(utilitymode::kDeviceCatalogueUnit, kCatalogueFolder, kCatalogueApparatus, utilitymode::kDeviceCatalogueName,
                            utilitymode::kDeviceCatalogueIdentification, 1), 0);
  ASSERT_EQ(DataBaseSetSegmens(utilitymode::kDeviceCatalogueUnit, 3, 4, 1), 0);
  ASSERT_EQ(DataBaseNameWrite(utilitymode::kDeviceCatalogueUnit, 3, 4, "Sín 2000A"_cp), 0);
  ASSERT_EQ(DataBaseSetSegmens(utilitymode::kDeviceCatalogueUnit, 4, 2, 1), 0);
  ASSERT_EQ(DataBaseNameWrite(utilitymode::kDeviceCatalogueUnit, 4, 2, "2000\t31,5\tAl"), 0);
  const struct {
    int32_t type;
    const char* name;
    int32_t nominal;
    const char* data;
    int found;
  } cases[] = {
      {0, "", 0, "", 0},                             // no type: nothing to check
      {5, "Sín 2000A"_cp, 0, "", 1},                 // a type without segments
      {4, "Sín 1600A"_cp, 0, "", 1},                 // another type name
      {4, "Sín 2000A"_cp, 0, "", 0},                 // no nominal data
      {4, "Sín 2000A"_cp, 2, "2000\t31,5\tAl", 0},  // the same data
      {4, "Sín 2000A"_cp, 2, "2000\t25\tAl", 1},    // other data
      {4, "Sín 2000A"_cp, 3, "", 1},                 // data without segments
  };
  for (const auto& c : cases) {
    int32_t flag = 0;
    EXPECT_EQ(BusBarCatalogueCheck(&flag, c.type, c.name, c.nominal, c.data, 0, 0, 1), c.found) << c.type << c.nominal;
    EXPECT_EQ(flag, c.found);
  }
  // A finding names the bus bar's page, name and code, layer and the chain's points.
  std::snprintf(FieldRecords().busWires.name[0], sizeof FieldRecords().busWires.name[0], "GY1");
  std::snprintf(FieldRecords().busWires.text[0], sizeof FieldRecords().busWires.text[0], "%s", "Sín 1"_cp.c_str());
  CurrentFieldState().pageNumber = 2;
  const double chain[4] = {0, 100, 90, 100};
  SetLine(nullptr, 2, chain);
  int32_t flag = 0;
  const std::string log = Logged([&] { BusBarCatalogueCheck(&flag, 5, "Sín 2000A"_cp, 0, "", 0, 0, 1); });
  EXPECT_EQ(flag, 1);
  const char* layer = TitleBlockHost()->DrawingSettingsRecord->Layers.Names[0];
  const std::vector<std::string> lines = {"[2175]",
                                          "Lap 2."_cp.c_str(),
                                          "Gyűjtősín: 'GY1' [Sín 1]"_cp.c_str(),
                                          std::string("Réteg: "_cp.c_str()) + layer,
                                          "(1.) [X=  0.00, Y=100.00]",
                                          "(2.) [X= 90.00, Y=100.00]",
                                          "Azonosító: [    5.]"_cp.c_str()};
  for (const std::string& line : lines)
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

// With bus-wire groups in use every bus bar is written, whichever group the bus-wire
// list shows, and the list keeps showing it. A typed bar whose code names another kind
// is coloured by its voltage but gets no type; a field without a designation is "0".
TEST_F(BelixExportTest, EveryBusBarIsWrittenWhateverGroupTheListShows) {
  BusWireRecord& bars = FieldRecords().busWires;
  std::memset(bars.order, 0, sizeof bars.order);
  std::memset(bars.group, 0, sizeof bars.group);
  std::memset(bars.groupOrder, 0, sizeof bars.groupOrder);
  bars.groupOrder[0] = 1;
  bars.groupOrder[1] = 2;
  for (int b = 0; b < 4; ++b) {
    bars.order[b] = static_cast<uint8_t>(b % 2 + 1);
    bars.group[b] = static_cast<uint8_t>(b / 2 + 1);
    std::snprintf(bars.name[b], sizeof bars.name[b], "GY%i", b + 1);
    const double chain[4] = {0, 10.0 * b, 50, 10.0 * b};
    stationbus::MainRailAdd(b, 2, chain, 1, 0, 3);
  }
  BusWireUtilityArrays& u = BusWireList().utility;
  std::memset(&u, 0, sizeof u);
  u.typeNumber[1] = 4;
  u.utilityCode[1] = Code(23, 2);
  FieldRecords().currentBusWireGroup = 1;
  const std::string xml = InMemory([] { return WriteBelixBusBars(1, 1, 0, 0); });
  for (int id = 1; id <= 4; ++id)
    EXPECT_NE(xml.find("<ID>" + std::to_string(id) + "</ID>"), std::string::npos) << id << xml;
  EXPECT_EQ(FieldRecords().currentBusWireGroup, 1);
  EXPECT_EQ(xml.find("<Tipus>"), std::string::npos) << xml;
  const std::string letter(1, PlanSignVoltageLetter(2));
  const size_t second = xml.find("<ID>2</ID>");
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(xml.substr(xml.find("<Color>", second), 16), "<Color>" + letter + "</Color>") << xml;

  std::memset(ProjectFieldNames().designation[1], 0, sizeof ProjectFieldNames().designation[1]);
  const double wire[4] = {0, 0, 0, 10};
  stationbus::WireAdd(1, 2, wire, 1, 0, 3);
  const std::string wires = InMemory([] { return WriteBelixConnectingWires(); });
  EXPECT_NE(wires.find("<Mezo_TervJel>=</Mezo_TervJel>"), std::string::npos) << wires;
  EXPECT_NE(wires.find("<Color>0</Color>"), std::string::npos) << wires;
}

// A typed bar is coloured by the field letter of its voltage: 3 kV shares M with 6 kV,
// and 0,4 kV is N.
TEST_F(BelixExportTest, ABusBarIsColouredByTheLetterOfItsVoltage) {
  const struct {
    int32_t voltage;
    const char* colour;
  } cases[] = {{0, "D"}, {3, "J"}, {5, "M"}, {6, "M"}, {7, "N"}};
  for (const auto& c : cases) {
    BusWireRecord& bars = FieldRecords().busWires;
    bars = BusWireRecord{};
    std::snprintf(bars.name[0], sizeof bars.name[0], "GY1");
    bars.order[0] = 1;
    stationbus::MainRailListClear();
    const double chain[4] = {0, 10, 50, 10};
    stationbus::MainRailAdd(0, 2, chain, 1, 0, 3);
    BusWireUtilityArrays& u = BusWireList().utility;
    std::memset(&u, 0, sizeof u);
    u.typeNumber[0] = 4;
    u.utilityCode[0] = Code(kBelixBusBarKind, c.voltage);
    const std::string xml = InMemory([] { return WriteBelixBusBars(1, 1, 0, 0); });
    const std::string colour = std::string("<Color>") + c.colour + "</Color>";
    const size_t sign = xml.find("<Tervjel>");
    ASSERT_NE(sign, std::string::npos) << xml;
    EXPECT_EQ(xml.substr(xml.find("<Color>", sign), colour.size()), colour) << c.voltage << xml;
    EXPECT_EQ(xml.substr(xml.find("<Color>", xml.find("</Tervjel>")), colour.size()), colour) << c.voltage << xml;
  }
}

// With "Graphics" on, each bus bar chain and connecting wire written is drawn
// highlighted: the work area's polyline is the one drawn last.
TEST_F(BelixExportTest, WithGraphicsOnTheWrittenChainsAndWiresAreDrawn) {
  BusWireRecord& bars = FieldRecords().busWires;
  bars = BusWireRecord{};
  std::snprintf(bars.name[0], sizeof bars.name[0], "GY1");
  bars.order[0] = 1;
  const double chain[4] = {0, 10, 50, 10}, wire[4] = {5, 0, 5, 10};
  stationbus::MainRailAdd(0, 2, chain, 1, 0, 3);
  stationbus::WireAdd(1, 2, wire, 1, 0, 3);
  BelixSettings().Graphics = 1;
  const struct {
    int (*write)();
    const double* drawn;
  } cases[] = {{[] { return WriteBelixBusBars(1, 1, 0, 0); }, chain}, {WriteBelixConnectingWires, wire}};
  for (const auto& c : cases) {
    const double elsewhere[4] = {-1, -1, -2, -2};
    SetLine(nullptr, 2, elsewhere);
    InMemory(c.write);
    int32_t count = 0;
    double line[8] = {};
    GetLine(nullptr, &count, line);
    EXPECT_EQ(std::vector<double>(line, line + 2 * count), std::vector<double>(c.drawn, c.drawn + 4));
  }
  BelixSettings().Graphics = 0;
}

// A place whose field number is 0 names no field: its device is in field 0 with no
// colour, and a transformer side there is left out.
TEST_F(BelixExportTest, APlaceWithoutAFieldGivesNoField) {
  Places().records[2].field = 0;
  ApparatusRecord& trafo = Device(29, 1, 3, "TR9", "10 MVA");
  trafo.secondaryPlace = 3;
  Store(13);
  const std::string xml = InMemory([] { return WriteBelixDeviceXml(13, 1, 2, 0); });
  EXPECT_NE(xml.find("<Mezo_ID>0</Mezo_ID>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Color>0</Color>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("Szekunder"), std::string::npos) << xml;
}

// The export's nested walk over an enclosed device's members resumes the outer walk;
// chains of one bus bar that meet end to end are one, another bus bar's are not.
TEST(BelixPageLists, ANestedWalkResumesTheOuterOneAndChainsJoinEndToEnd) {
  stationbus::PageDeviceListClear();
  for (int32_t n = 1; n <= 3; ++n) stationbus::PageDeviceAdd({0, 0, n, 0, 0, 0, 0, 0});
  stationbus::PageDeviceEntry entry;
  stationbus::PageDeviceListRewind();
  ASSERT_EQ(stationbus::PageDeviceListNext(&entry), 1);
  EXPECT_EQ(entry.apparatus, 1);
  stationbus::PageDeviceListPositionSave();
  stationbus::PageDeviceListRewind();
  while (stationbus::PageDeviceListNext(&entry)) {
  }
  stationbus::PageDeviceListPositionRestore();
  ASSERT_EQ(stationbus::PageDeviceListNext(&entry), 1);
  EXPECT_EQ(entry.apparatus, 2);
  stationbus::PageDeviceListClear();

  stationbus::MainRailListClear();
  stationbus::DotListClear();
  const double a[4] = {0, 0, 10, 0}, b[4] = {20, 0, 10, 0}, c[4] = {20, 0, 20, 10};
  ASSERT_EQ(stationbus::MainRailAdd(1, 2, a, 1, 0, 3), 0);
  ASSERT_EQ(stationbus::MainRailAdd(1, 2, b, 1, 0, 3), 0);
  ASSERT_EQ(stationbus::MainRailAdd(2, 2, c, 1, 0, 3), 0);
  stationbus::MainRailChainsJoin();
  stationbus::MainRailRewind();
  std::vector<std::pair<int, int>> chains;   // bus bar, points
  double points[2 * stationbus::kDotChainCapacity];
  int16_t id = 0;
  int count = 0;
  double lastX = -1;
  while (stationbus::MainRailNext(&id, &count, points)) {
    if (count == 0) continue;
    chains.emplace_back(id, count);
    if (id == 1) lastX = points[2 * (count - 1)];
  }
  EXPECT_EQ(chains, (std::vector<std::pair<int, int>>{{1, 3}, {2, 2}}));
  EXPECT_EQ(lastX, 20);
  stationbus::MainRailListClear();
  stationbus::DotListClear();
}

}  // namespace

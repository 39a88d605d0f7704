// The terminal strip pages of a place through the per-place generation (choice 102):
// strip 1 of the place written into field 1's connection-point file record by record,
// its pages read back; the page window on tables in memory (page columns, a bridged pair
// kept together), the report of the strips edited by hand, the bridge height check and
// the neighbour connections of a bridged terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <filesystem>
#include <memory>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../../plans/tests/error_log_capture.h"
#include "../drawing/block_cables.h"
#include "../model/plan_nature_fitting.h"
#include "../drawing/slot_marks.h"
#include "../drawing/junction_marks.h"
#include "fittingplans/strip_pages.h"
#include "../model/wire_list.h"
#include "fitting_fixture.h"
#include "plans/error_log.h"
#include "appl_dll_vez_mu.h"
#include "connectionplace/connection_place.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "pointfiles/terminal_strip_services.h"
#include "stores/cable_file.h"
#include "stores/field_records.h"
#include "stores/project_state.h"
#include "terminalcatalogue/strip_list_build.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "stores/catalogues.h"
#include "segbase.h"
#include "paths.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

const PlacedText* Find(const std::vector<PlacedText>& texts, const std::string& text) {
  for (const PlacedText& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

ConnectionReferenceGroup& SlotOf(ConnectionPointEntry& e, int level, int slot) { return e.sub[level].references[slot]; }

// A terminal in use whose four slots of every level are free and which has no bus wire.
void TerminalClear(ConnectionPointEntry& e, int8_t inUse) {
  std::memset(&e, 0, sizeof e);
  e.inUse = inUse;
  for (ConnectionPointLevel& l : e.sub) {
    l.potential = -1;
    for (int k = 0; k < 4; ++k) {
      l.references[k].head[0] = 255;
      l.values9[k] = -1;
    }
  }
}

void Target(ConnectionReferenceGroup& g, int8_t kind, const char* target, const char* point) {
  g.head[0] = static_cast<uint8_t>(kind);
  uint8_t* raw = reinterpret_cast<uint8_t*>(&g);
  std::memcpy(raw + 10, target, std::strlen(target));
  std::memcpy(raw + 27, point, std::strlen(point));
}

// A slot holding core `core` of cable `cable` of field 1's own cable file, the cable's
// end on the place's rail 1.
void CableCore(ConnectionReferenceGroup& g, int16_t cable, uint8_t core) {
  g.head[0] = 1;
  g.head[1] = 1;
  g.head[2] = 1;
  g.values[0] = 1;
  g.values[1] = cable;
  reinterpret_cast<uint8_t*>(&g)[10] = 1;  // the rail, in the name text's first byte
  reinterpret_cast<uint8_t*>(&g)[28] = core;
}

class StripPagesTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    ASSERT_GE(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1), 0);
    PlaceRecord& p = Places().records[0];
    std::memset(p.stripName, 0, sizeof p.stripName);
    std::memset(p.railName, 0, sizeof p.railName);
    std::memcpy(p.stripName[0], "X1", 2);
    std::memcpy(p.stripName[32], "X33", 3);
    p.railValue[0] = 0;
    uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
    kept_.assign(settings, settings + sizeof(ProjectSettingsRecord));
    settings[9] = '-';
    settings[10] = ':';
    settings[9318] = 1;
    settings[9319] = 0;
    settings[9320] = 'a';
    settings[213] = 0;
    TextAttrib text{};
    text.width = 1.0;
    text.height = 2.0;
    for (int at : {1608, 1660, 1764, 1920, 4012, 4068}) std::memcpy(settings + at, &text, sizeof text);
    const int32_t off = 0;
    std::memcpy(settings + 4368, &off, sizeof off);
    const double S = 3, T = 25, V = 40;
    std::memcpy(settings + 4797, &S, sizeof S);
    std::memcpy(settings + 4805, &T, sizeof T);
    std::memcpy(settings + 4813, &V, sizeof V);
    Put(FieldRecords().busWires.name[0], sizeof FieldRecords().busWires.name[0], "L1");
    // The installation's terminal, device and place symbol catalogues.
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    for (const char* name : {"Sorkapoc.Msf", "Keszulek.Msf", "Duvezido.Msf"})
      std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/" + name,
                                 drive_.Linux(std::string("TarvoWin32/Data/") + name),
                                 std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    std::memcpy(&CurrentProjectSettings(), kept_.data(), kept_.size());
    DataBaseUnitClose(0);
    // Each test is one run of the module: the terminal types' sizes are read again.
    terminalcatalogue::TerminalTypeSizesRelease();
    FittingFieldTest::TearDown();
  }
  // Strip 1 of the place: its table in field 1's connection-point file.
  void StripWrite(const std::vector<ConnectionPointEntry>& terminals) {
    ASSERT_GE(DataBaseUnitOpen(13, Path("Mintaprojekt.All\\MEZO__1\\Conection.Inf").c_str(), 1), 0);
    std::vector<uint8_t> table(8 + sizeof(ConnectionPointEntry) * terminals.size(), 0);
    const int16_t count = static_cast<int16_t>(terminals.size());
    std::memcpy(table.data(), &count, 2);
    std::memcpy(table.data() + 2, "V10.0", 6);
    std::memcpy(table.data() + 8, terminals.data(), sizeof(ConnectionPointEntry) * terminals.size());
    int segments = 0;
    int lengths[256] = {};
    DataBaseGetSegmens(13, 1, kPlaceElement, &segments, lengths, 256);
    if (segments < 1) {
      ASSERT_EQ(DataBaseSetSegmens(13, 1, kPlaceElement, 1), 0);
    }
    ASSERT_EQ(DataBaseSegmensWrite(13, 1, kPlaceElement, 1, table.data(), static_cast<int>(table.size())), 0);
    DataBaseUnitClose(13);
  }
  // Four positions: terminals of states 2 and 0, an empty one and an empty one on bus wire
  // L1, each given what `each` adds.
  void StatesOfPositionsWrite(const std::function<void(ConnectionPointEntry&, int)>& each = {}) {
    std::vector<ConnectionPointEntry> t(4);
    TerminalClear(t[0], 2);
    TerminalClear(t[1], 0);
    TerminalClear(t[2], -1);
    TerminalClear(t[3], -1);
    t[3].sub[0].potential = 0;
    if (each)
      for (int i = 0; i < 4; ++i) each(t[i], i);
    StripWrite(t);
  }
  // Two terminals in use, nothing connected, no empty terminal kept, no reserve.
  void TwoTerminalsWrite() {
    std::vector<ConnectionPointEntry> t(2);
    TerminalClear(t[0], 1);
    TerminalClear(t[1], 1);
    StripWrite(t);
    StripSettingsWrite(0, 60, 0);
  }
  // Strip 1's connection-wire table: `count` entries of default slots, `each` changes them.
  static void WiresWrite(int count, const std::function<void(ConnectionWireTable&)>& each) {
    ASSERT_EQ(OpenConnectionWireFile(kConnectionWiresUnit), -1);
    ConnectionWireTable& wires = ConnectionWires();
    std::memset(&wires, 0, sizeof wires);
    wires.count = static_cast<int16_t>(count);
    for (int e = 0; e < count; ++e)
      for (ConnectionWireSlot& slot : wires.entries[e].slot) ConnectionWireSlotDefault(slot, 0);
    each(wires);
    ASSERT_TRUE(WriteFieldConnectionWires(1, 1));
    ASSERT_TRUE(SetConnectionWiresValid(1, 1));
    DataBaseUnitClose(kConnectionWiresUnit);
  }
  // The strip's settings: kept-empty count, page columns and reserve count.
  static void StripSettingsWrite(int16_t keptEmpty, int16_t columns, int16_t reserve) {
    LoadFieldSettingsRecord(1);
    FieldSettingsRecord& f = CurrentFieldSettings();
    f.pageValue16[0][0] = keptEmpty;
    f.pageValue16[1][0] = columns;
    f.pageValue16[2][0] = reserve;
    f.pageValue32[0] = 0;
    f.changed = 1;
    ASSERT_GE(WriteFieldSettingsRecord(1), 0);
  }
  // The field's cable file with cables "W1" .. "W<count>" of type NYY-J, their ends on
  // the place (`ends`: place and rail of each end).
  void CableWrite(int count = 1, CableIndexEntry ends = CableIndexEntry{0, 1, 1, 2, 0, {}}) {
    std::filesystem::remove(Linux(std::string(page_jobs::kAll) + "/MEZO__1/Kabelok.1"));
    CableFieldFolderSet(1);
    ASSERT_EQ(CableFileRead(1), -1);
    for (int k = 0; k < count; ++k) {
      Cables().index[k] = ends;
      CableRecordDefaults();
      CableRecord& r = Cables().record;
      Put(r.fieldText, sizeof r.fieldText, ("W" + std::to_string(k + 1)).c_str());
      Put(r.typeName, sizeof r.typeName, "NYY-J");
      r.zero78 = 0;
      r.coreCount = 4;
      ASSERT_EQ(CableRecordWrite(k, 2), 2);
    }
    ASSERT_EQ(CableFileCreate(), 2);
  }
  // The polylines of a page with a graphic type: their points.
  static std::vector<std::vector<std::pair<double, double>>> Lines(int page, int32_t type,
                                                                   uint8_t record = REC_POLYLINE) {
    CurrentPageSet(page);
    std::vector<std::vector<std::pair<double, double>>> out;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != record || GetGrafikType() != type) continue;
      record_data_read(t);
      LineAttrib a{};
      int32_t count = 0;
      double points[2 * 256];
      GetLine(&a, &count, points);
      std::vector<std::pair<double, double>> line;
      for (int k = 0; k < count; ++k) line.emplace_back(points[2 * k], points[2 * k + 1]);
      out.push_back(line);
    }
    return out;
  }
  // The designations a page holds of apparatus `device`.
  static std::vector<page_jobs::TextSeen> DeviceDesignations(int page, int device) {
    CurrentPageSet(page);
    std::vector<page_jobs::TextSeen> out;
    for (const page_jobs::TextSeen& t : Texts())
      if (t.type == 2200000 + device) out.push_back(t);
    return out;
  }
  // Strip 1 of one terminal wired to K1:3 of the place, generated.
  void OneTerminalStripRun() {
    std::vector<ConnectionPointEntry> t(1);
    TerminalClear(t[0], 1);
    Target(SlotOf(t[0], 0, 0), 2, "K1", "3");
    SlotOf(t[0], 0, 0).head[1] = 1;
    StripWrite(t);
    StripSettingsWrite(1, 60, 0);
    Run();
  }
  void Run(const std::vector<Device>& devices = {}) {
    PlaceAparatFileWrite(devices);
    fittingplans::FittingGeneration().choice = fittingplans::kFitGenerateStripReport;
    fittingplans::GenerateFittingPlace(0);
  }
  std::vector<uint8_t> kept_;
};

// Terminal 1 wired to K1:3, terminal 2 of three levels, three empty terminals (the
// strip keeps one), terminal 6 on bus wire L1 and two reserve terminals: one page after the blank first page,
// with the strip's title, one column per row and the connection texts in their zones;
// the destination table of the strip keeps the other end of terminal 1.
TEST_F(StripPagesTest, AStripsTerminalsStandInTheirColumnsWithTheirNumbersAndTargets) {
  std::vector<ConnectionPointEntry> t(6);
  TerminalClear(t[0], 1);
  Target(SlotOf(t[0], 0, 0), 2, "K1", "3");
  SlotOf(t[0], 0, 0).head[1] = 1;  // on this place
  TerminalClear(t[1], 1);
  t[1].subPoints = 3;
  for (int k = 2; k < 5; ++k) TerminalClear(t[k], -1);
  TerminalClear(t[5], 1);
  t[5].sub[0].potential = 0;
  StripWrite(t);
  // The strip keeps one empty terminal of a run and has two reserve terminals.
  StripSettingsWrite(1, 60, 2);
  ErrorLogCapture log(drive_);
  Run();
  EXPECT_EQ(CurrentFieldState().pageNumber, 2) << "page 1 stands for the devices, the strip on page 2";
  const std::vector<PlacedText> texts = PlacedTexts(2);
  ASSERT_NE(Find(texts, "-X1"), nullptr) << "the strip's title";
  // Without a frame the first column's centre is at 90 + 7.5.
  const PlacedText* one = Find(texts, "1");
  ASSERT_NE(one, nullptr);
  EXPECT_DOUBLE_EQ(one->x, 97.5);
  for (const char* level : {"2a", "2b", "2c"}) ASSERT_NE(Find(texts, level), nullptr) << level;
  EXPECT_DOUBLE_EQ(Find(texts, "2c")->x, 97.5 + 15);
  ASSERT_NE(Find(texts, "3"), nullptr) << "the first empty terminal of the run";
  EXPECT_EQ(Find(texts, "4"), nullptr) << "a run of empty terminals beyond the kept count is left out";
  EXPECT_EQ(Find(texts, "5"), nullptr);
  ASSERT_NE(Find(texts, "6"), nullptr);
  EXPECT_DOUBLE_EQ(Find(texts, "6")->x, 97.5 + 25);
  for (const char* reserve : {"7", "8"}) EXPECT_NE(Find(texts, reserve), nullptr) << "a reserve terminal " << reserve;
  EXPECT_EQ(Find(texts, "9"), nullptr);
  ASSERT_NE(Find(texts, "L1"), nullptr) << "the bus wire's name";
  // The target of terminal 1 in text zone 0, above the body.
  const PlacedText* device = Find(texts, "-K1");
  ASSERT_NE(device, nullptr);
  EXPECT_DOUBLE_EQ(device->x, 97.5);
  const double y0 = 3 * 5.0 * 0 + (16 + 1) * 5.0 + 5 - 2.5 + (8 + 15) * 5.0;
  EXPECT_DOUBLE_EQ(device->y, y0 - 7 * 5.0 - 2.5 + 3);
  ASSERT_NE(Find(texts, ":3"), nullptr);
  EXPECT_DOUBLE_EQ(Find(texts, ":3")->y, y0 - 7 * 5.0 - 2.5 + 25);
  EXPECT_NE(TitleList().find("-X1:1 - 8."), std::string::npos) << TitleList();
  ASSERT_GE(DataBaseUnitOpen(10, Path("Mintaprojekt.All\\MEZO__1\\ConectPoint.Inf").c_str(), 1), 0);
  PlaceTerminalTextsRead(10, 1, 1);
  DataBaseUnitClose(10);
  EXPECT_STREQ(PlaceTerminalTexts().entries[0][0].text1, "-K1");
  EXPECT_STREQ(PlaceTerminalTexts().entries[0][0].text2, ":3");
  EXPECT_EQ(log.Text().find("[951]"), std::string::npos) << log.Text();
}

// A device of five terminal records at the beginning of the strip's rail takes its
// measured width (three terminal pairs, 6 columns) before the strip's first terminal; a
// device at the beginning of another rail moves nothing here.
TEST_F(StripPagesTest, APanelDeviceTakesItsMeasuredColumnsBeforeTheTerminals) {
  TwoTerminalsWrite();
  Device onRail{2, "K9", 5, 0};
  onRail.rail = 1;
  Device elsewhere{3, "K8", 8, 0};
  elsewhere.rail = 2;
  Run({onRail, elsewhere});
  const std::vector<PlacedText> texts = PlacedTexts(2);
  ASSERT_NE(Find(texts, "1"), nullptr);
  EXPECT_DOUBLE_EQ(Find(texts, "1")->x, 97.5 + 30);
  ASSERT_NE(Find(texts, "2"), nullptr);
  EXPECT_DOUBLE_EQ(Find(texts, "2")->x, 97.5 + 35);
}

// The symbols of a page: their x.
std::vector<double> SymbolsAt(int page) {
  CurrentPageSet(page);
  std::vector<double> xs;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_SYMBOL) continue;
    record_data_read(t);
    SymbolAttrib symbol{};
    double at[2] = {}, angle = 0;
    GetSymbol(&symbol, at, &angle);
    xs.push_back(at[0]);
  }
  return xs;
}

// A reserve terminal takes the shape of the strip's reserve type: of a type without
// symbols of its own the symbol of that shape stands in the reserve terminal's column.
TEST_F(StripPagesTest, AReserveTerminalTakesTheShapeOfItsType) {
  TwoTerminalsWrite();
  StripSettingsWrite(0, 60, 1);
  LoadFieldSettingsRecord(1);
  CurrentFieldSettings().pageValue8[0] = 2;
  CurrentFieldSettings().changed = 1;
  ASSERT_GE(WriteFieldSettingsRecord(1), 0);
  TerminalTypesRead();
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  std::memset(types.block1[0], 0, sizeof types.block1[0]);
  std::memset(types.block2[0], 0, sizeof types.block2[0]);
  types.secondNumber[0] = 4;
  TerminalTypesWrite();
  Run();
  const std::vector<double> symbols = SymbolsAt(2);
  ASSERT_EQ(symbols.size(), 1u) << "only the reserve terminal has a shape";
  EXPECT_DOUBLE_EQ(symbols[0], 97.5 + 10) << "the third column";
}

// The fitting data of a strip: terminals of one link read on one page are bridged (the
// first to the next, the second from the previous), the same link read on another page
// bridges nothing; the rail's end terminals of the field settings follow, numbered on,
// with their type's name.
TEST_F(StripPagesTest, TheFittingDataOfAStripKeepsItsBridgesAndEndTerminals) {
  std::vector<ConnectionPointEntry> t(3);
  for (ConnectionPointEntry& e : t) TerminalClear(e, 1);
  t[0].sub[0].sideA = t[1].sub[0].sideA = t[2].sub[0].sideA = 5;
  t[0].sub[0].chainA = t[1].sub[0].chainA = 2;
  t[2].sub[0].chainA = 3;
  StripWrite(t);
  StripSettingsWrite(0, 60, 2);
  LoadFieldSettingsRecord(1);
  CurrentFieldSettings().pageValue8[0] = 2 + 1;
  CurrentFieldSettings().changed = 1;
  ASSERT_GE(WriteFieldSettingsRecord(1), 0);
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  Put(types.name[1], sizeof types.name[1], "UK 4");
  types.values9[1][0] = 1;
  fittingplans::FittingPlaceData record;
  fittingplans::CollectPlaceStrips(record);
  ASSERT_EQ(record.strips.size(), 1u);
  const fittingplans::FittingStrip& strip = record.strips[0];
  EXPECT_STREQ(strip.name, "X1");
  ASSERT_EQ(strip.terminals.size(), 5u);
  EXPECT_EQ(strip.terminals[0].bridge1, 1);
  EXPECT_EQ(strip.terminals[1].bridge1, 2);
  EXPECT_EQ(strip.terminals[2].bridge1, 0) << "read on another page";
  ASSERT_FALSE(strip.terminals[1].levels.empty());
  EXPECT_EQ(strip.terminals[1].levels[0].item[2].terminalKey, 1) << "the items keep their terminal";
  for (int k = 3; k < 5; ++k) {
    const fittingplans::FittingTerminal& end = strip.terminals[static_cast<size_t>(k)];
    EXPECT_STREQ(end.typeName, "UK 4");
    ASSERT_EQ(end.levels.size(), 1u);
    EXPECT_EQ(std::string(end.levels[0].label), std::to_string(k + 1));
  }
}

// The fitting data of a strip leave out only an empty position without a potential: a
// terminal of state 0 is one of the strip's terminals, an empty position that carries a
// potential too.
TEST_F(StripPagesTest, TheFittingDataOfAStripLeaveOutOnlyEmptyPositionsWithoutAPotential) {
  StatesOfPositionsWrite();
  StripSettingsWrite(0, 60, 0);
  fittingplans::FittingPlaceData record;
  fittingplans::CollectPlaceStrips(record);
  ASSERT_EQ(record.strips.size(), 1u);
  const std::vector<fittingplans::FittingTerminal>& terminals = record.strips[0].terminals;
  ASSERT_EQ(terminals.size(), 3u);
  EXPECT_EQ(terminals[0].pointIndex, 0);
  EXPECT_EQ(terminals[1].pointIndex, 1) << "state 0";
  EXPECT_EQ(terminals[2].pointIndex, 3) << "an empty position with a potential";
}

// With the caption on, every terminal gets its cross-reference, "-" without one: a
// terminal of state 0 and an empty position with a bus wire too, an empty position
// without one none.
TEST_F(StripPagesTest, EveryTerminalOfTheStripGetsItsCrossReferenceInTheCaption) {
  StatesOfPositionsWrite();
  StripSettingsWrite(1, 60, 0);
  const int32_t on = 1;
  std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + 4368, &on, sizeof on);
  Run();
  std::vector<double> columns;
  for (const PlacedText& text : PlacedTexts(2))
    if (text.text == "-") columns.push_back(text.x);
  std::sort(columns.begin(), columns.end());
  EXPECT_EQ(columns, (std::vector<double>{97.5, 97.5 + 5, 97.5 + 15}))
      << "the terminals of states 2 and 0 and the empty position with a bus wire";
}

// The potential list takes the connections of every terminal of the strip: of a terminal
// of state 0 and of an empty position on a bus wire too, not of an empty position.
TEST_F(StripPagesTest, ThePotentialListTakesTheConnectionsOfEveryTerminalOfTheStrip) {
  const char* const targets[] = {"Q21", "Q22", "Q23", "Q24"};
  StatesOfPositionsWrite([&](ConnectionPointEntry& e, int i) { Target(SlotOf(e, 0, 0), 6, targets[i], "1"); });
  StripSettingsWrite(1, 60, 0);
  PlaceAparatFileWrite({});
  fittingplans::FittingGeneration().choice = fittingplans::kFitGenerateConnectionList;
  fittingplans::GenerateFittingPlace(0);
  std::vector<std::string> shown;
  for (int page = 1; page <= CurrentFieldState().pageNumber; ++page)
    for (const PlacedText& text : PlacedTexts(page))
      for (const char* target : targets)
        if (text.text.find(target) != std::string::npos) shown.push_back(target);
  std::sort(shown.begin(), shown.end());
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"Q21", "Q22", "Q24"}));
}

// The junctions of the place are read from every terminal of its strips: a terminal of
// state 0 and an empty position on a bus wire too, an empty position never.
TEST_F(StripPagesTest, TheJunctionListTakesEveryTerminalOfThePlace) {
  StatesOfPositionsWrite([](ConnectionPointEntry& e, int) { SlotOf(e, 0, 1).head[0] = 4; });
  fittingplans::FittingGeneration().currentPlace = 1;
  ASSERT_EQ(fittingplans::BuildJunctionList(), 3);
  std::vector<int> numbers;
  for (int i = 0; i < fittingplans::JunctionListCount(); ++i) numbers.push_back(fittingplans::JunctionListEntry(i)->number);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 4}));
  fittingplans::ClearJunctionList();
}

// A device without symbol or terminal records has nothing to show on the strip: no
// header, no designation.
TEST_F(StripPagesTest, APanelDeviceWithoutRecordsGetsNoHeader) {
  TwoTerminalsWrite();
  Device empty{2, "K7", 0, 0};
  empty.rail = 1;
  empty.header1 = "Relé";
  Run({empty});
  EXPECT_TRUE(DeviceDesignations(2, 2).empty());
  EXPECT_EQ(Find(PlacedTexts(2), "Relé"), nullptr);
}

// A device of four terminal records at the strip's beginning, in two pairs: the first
// of a pair above the body, the second below. Its header holds the designation and the
// descriptions; the cores of cable W1 at terminals 1 and 3 share one row of zone 1 with
// the cable's designation once in the header column; terminal 1's other side, wired to
// K1:3, gives up the row the core took and stands in zone 0; terminal 4's wire to K2:7
// stands below the body.
TEST_F(StripPagesTest, APanelDeviceIsDrawnWithItsCoresInTheCableRowsOfThePage) {
  CableWrite();
  TwoTerminalsWrite();
  Device k9{2, "K9", 4, 0};
  k9.rail = 1;
  k9.header1 = "Relé";
  k9.header2 = "24V\tDC\t?";
  k9.labels = {"A1", "A2", "11", "14"};
  k9.cores = {{1, 0, 1, 3}, {3, 0, 1, 4}};
  k9.wires = {{1, 1, 2, "K1", "3", 0, 0, 1}, {4, 0, 2, "K2", "7", 0, 0, 1}};
  Run({k9});
  const int page = CurrentFieldState().pageNumber;
  ASSERT_EQ(page, 2);
  const std::vector<PlacedText> texts = PlacedTexts(page);
  // The device stands from the first column (x 95), its terminal pairs 10 apart.
  const auto designations = DeviceDesignations(page, 2);
  ASSERT_EQ(designations.size(), 1u);
  EXPECT_EQ(cp1250::ToUtf8(designations[0].text), "-K9");
  EXPECT_DOUBLE_EQ(designations[0].x, 97.5);
  EXPECT_EQ(designations[0].layer, 3);
  ASSERT_NE(Find(texts, "Relé"), nullptr);
  EXPECT_DOUBLE_EQ(Find(texts, "Relé")->x, 102.5);
  ASSERT_NE(Find(texts, "24V"), nullptr);
  EXPECT_DOUBLE_EQ(Find(texts, "24V")->x, 107.5);
  ASSERT_NE(Find(texts, "DC"), nullptr);
  EXPECT_DOUBLE_EQ(Find(texts, "DC")->x, 112.5);
  const double y4 = 85;
  const struct {
    const char* label;
    double x, y;
  } labels[] = {{"A1", 100.5, y4 + 77.5}, {"A2", 100.5, y4 + 7.5}, {"11", 110.5, y4 + 77.5}, {"14", 110.5, y4 + 7.5}};
  for (const auto& l : labels) {
    const PlacedText* t = Find(texts, l.label);
    ASSERT_NE(t, nullptr) << l.label;
    EXPECT_DOUBLE_EQ(t->x, l.x) << l.label;
    EXPECT_DOUBLE_EQ(t->y, l.y) << l.label;
  }
  // Zone 1's first row: the cores' numbers at their terminals, the cable once.
  const double y1 = 202.5 + 40;
  int cables = 0;
  for (const PlacedText& t : texts) cables += t.text == "NYY-J";
  EXPECT_EQ(cables, 1) << "one row for both cores";
  const PlacedText* first = Find(texts, "3");
  ASSERT_NE(first, nullptr);
  EXPECT_DOUBLE_EQ(first->x, 100);
  EXPECT_DOUBLE_EQ(first->y, y1);
  const PlacedText* second = Find(texts, "4");
  ASSERT_NE(second, nullptr);
  EXPECT_DOUBLE_EQ(second->x, 110);
  EXPECT_DOUBLE_EQ(second->y, y1);
  // Texts at S = 3 and T = 25 above their bases: zone 0 (165) above, zone 3 (50) below.
  const struct {
    const char* text;
    double x, y;
  } targets[] = {{"-K1", 100, 168}, {":3", 100, 190}, {"-K2", 110, 53}, {":7", 110, 75}};
  for (const auto& t : targets) {
    const PlacedText* found = Find(texts, t.text);
    ASSERT_NE(found, nullptr) << t.text;
    EXPECT_DOUBLE_EQ(found->x, t.x) << t.text;
    EXPECT_DOUBLE_EQ(found->y, t.y) << t.text;
  }
  // The strip's terminals follow the device's four columns (the cable's number "1"
  // stands in the header column).
  bool terminal = false;
  for (const PlacedText& t : texts) terminal |= t.text == "1" && t.x == 97.5 + 20;
  EXPECT_TRUE(terminal);
}

// Both sides of terminal 1 on cable W1 take two neighbouring rows of that cable in zone
// 1; terminal 3's core of the same cable uses the first of them.
TEST_F(StripPagesTest, TwoSidesOfAPanelDevicesPointOnOneCableTakeTwoRows) {
  CableWrite();
  TwoTerminalsWrite();
  Device k9{2, "K9", 4, 0};
  k9.rail = 1;
  k9.cores = {{1, 0, 1, 3}, {1, 1, 1, 4}, {3, 0, 1, 5}};
  Run({k9});
  const std::vector<PlacedText> texts = PlacedTexts(2);
  const double y1 = 202.5 + 40;
  const struct {
    const char* core;
    double x, y;
  } cores[] = {{"3", 100, y1}, {"4", 100, y1 - 5}, {"5", 110, y1}};
  for (const auto& c : cores) {
    const PlacedText* t = Find(texts, c.core);
    ASSERT_NE(t, nullptr) << c.core;
    EXPECT_DOUBLE_EQ(t->x, c.x) << c.core;
    EXPECT_DOUBLE_EQ(t->y, c.y) << c.core;
  }
  int rows = 0;
  for (const PlacedText& t : texts) rows += t.text == "NYY-J";
  EXPECT_EQ(rows, 2);
}

// A panel device's core and a strip terminal's core of one cable, both from marks that
// refer to their own field (reference field 0): one row of the cable holds both.
TEST_F(StripPagesTest, APanelDeviceAndATerminalOfTheOwnFieldsCableShareItsRow) {
  CableWrite();
  std::vector<ConnectionPointEntry> t(1);
  TerminalClear(t[0], 1);
  CableCore(SlotOf(t[0], 0, 0), 1, 6);
  SlotOf(t[0], 0, 0).head[1] = 0;
  StripWrite(t);
  StripSettingsWrite(0, 60, 0);
  Device k9{2, "K9", 1, 0};
  k9.rail = 1;
  k9.cores = {{1, 0, 1, 3, 0}};
  Run({k9});
  const std::vector<PlacedText> texts = PlacedTexts(2);
  const double y1 = 202.5 + 40;
  for (const char* core : {"3", "6"}) {
    const PlacedText* found = Find(texts, core);
    ASSERT_NE(found, nullptr) << core;
    EXPECT_DOUBLE_EQ(found->y, y1) << core;
  }
  int rows = 0;
  for (const PlacedText& x : texts) rows += x.text == "NYY-J";
  EXPECT_EQ(rows, 1);
}

// The strip's 16 terminals each on a cable of their own fill both zones above the body:
// the device's core of a 17th cable finds no row, is reported and written as a text in
// its side's zone.
TEST_F(StripPagesTest, APanelDevicesCoreWithoutARowIsReportedAndWritten) {
  CableWrite(17);
  std::vector<ConnectionPointEntry> t(16);
  for (int k = 0; k < 16; ++k) {
    TerminalClear(t[k], 1);
    CableCore(SlotOf(t[k], 0, 0), static_cast<int16_t>(k + 1), 1);
  }
  StripWrite(t);
  StripSettingsWrite(0, 60, 0);
  Device k9{2, "K9", 1, 0};
  k9.rail = 1;
  k9.cores = {{1, 0, 17, 5}};
  ErrorLogCapture log(drive_);
  Run({k9});
  EXPECT_NE(log.Text().find("[414]"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("-K9:"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find(" Érjel: 17/5"), std::string::npos) << "the core word" << log.Text();
  const std::vector<PlacedText> texts = PlacedTexts(2);
  const PlacedText* text = nullptr;
  for (const PlacedText& p : texts)
    if (p.text == "Érjel: 17/5") text = &p;
  ASSERT_NE(text, nullptr) << "the core as a text";
  EXPECT_DOUBLE_EQ(text->x, 100);
  EXPECT_DOUBLE_EQ(text->y, 165 + 3);
}

// Under the GOST option the strip's terminal core and the panel device's core are
// labelled as GOST cores in their rows (14 text zone rows: zone 1's first row at 222.5):
// without a potential (none is found here) the core number with the core label's text
// attribute, between the two lines of the row.
TEST_F(StripPagesTest, UnderTheGostOptionTheCoresTakeTheGostLabelInTheirRows) {
  ApplDllVezMu& host = *TitleBlockHost();
  const int32_t keptOptions = host.SystemOptionBits;
  host.SystemOptionBits |= 0x10000;
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  TextAttrib number{}, label{};
  number.width = label.width = 1.0;
  number.height = 2.0;
  label.height = 3.5;
  std::memcpy(settings + 4172, &number, sizeof number);
  std::memcpy(settings + 5097, &label, sizeof label);
  CableWrite();
  std::vector<ConnectionPointEntry> t(2);
  TerminalClear(t[0], 1);
  TerminalClear(t[1], 1);
  CableCore(SlotOf(t[0], 0, 0), 1, 2);
  StripWrite(t);
  StripSettingsWrite(0, 60, 0);
  Device k9{2, "K9", 2, 0};
  k9.rail = 1;
  k9.cores = {{1, 0, 1, 3}};
  Run({k9});
  host.SystemOptionBits = keptOptions;
  const int page = CurrentFieldState().pageNumber;
  const std::vector<PlacedText> texts = PlacedTexts(page);
  const auto lines = Lines(page, 1010);
  const struct {
    const char* core;
    double halfWidth;
  } cores[] = {{"2", 2.5}, {"3", 5}};
  for (const auto& c : cores) {
    const PlacedText* found = nullptr;
    for (const PlacedText& p : texts)
      if (p.text == c.core && std::abs(p.y - 222.5) < 1e-9) found = &p;
    ASSERT_NE(found, nullptr) << c.core;
    EXPECT_DOUBLE_EQ(found->height, 3.5) << "the core label's attribute for core " << c.core;
    int edges = 0;
    for (const auto& l : lines)
      edges += l.size() == 2 && std::abs(l[0].first - (found->x - c.halfWidth)) < 1e-9 &&
               std::abs(l[1].first - (found->x + c.halfWidth)) < 1e-9 && std::abs(std::abs(l[0].second - 222.5) - 2.5) < 1e-9;
    EXPECT_EQ(edges, 2) << "the row's two lines of core " << c.core;
  }
}

// A device of 20 terminal records on a strip of 12-column pages is split: the first page
// holds terminals 1-12 with the arrows to the next page at its right end, the second
// terminals 13-20 with the arrows back at its left edge, both in the page's first
// columns.
TEST_F(StripPagesTest, APanelDeviceWiderThanThePageGoesOnOverPagesWithArrows) {
  TwoTerminalsWrite();
  StripSettingsWrite(0, 12, 0);
  Device wide{2, "K7", 20, 0};
  wide.rail = 1;
  for (int t = 1; t <= 20; ++t) wide.labels.push_back("T" + std::to_string(t));
  Run({wide});
  ASSERT_EQ(CurrentFieldState().pageNumber, 3);
  const std::vector<PlacedText> first = PlacedTexts(2), second = PlacedTexts(3);
  for (int t = 1; t <= 20; ++t) {
    const std::string label = "T" + std::to_string(t);
    const std::vector<PlacedText>& on = t <= 12 ? first : second;
    const std::vector<PlacedText>& off = t <= 12 ? second : first;
    const PlacedText* found = Find(on, label);
    ASSERT_NE(found, nullptr) << label;
    const int k = ((t - 1) % 12) / 2;
    EXPECT_DOUBLE_EQ(found->x, 95 + 10 * k + 5 + 0.5) << label;
    EXPECT_EQ(Find(off, label), nullptr) << label;
  }
  EXPECT_EQ(DeviceDesignations(2, 2).size(), 1u);
  EXPECT_EQ(DeviceDesignations(3, 2).size(), 1u);
  const auto forward = Lines(2, 0, REC_FILLED_POLYLINE), back = Lines(3, 0, REC_FILLED_POLYLINE);
  ASSERT_EQ(forward.size(), 2u) << "at both edges of the strip";
  ASSERT_EQ(back.size(), 2u);
  EXPECT_DOUBLE_EQ(forward[0][0].first, 95 + 60);
  EXPECT_DOUBLE_EQ(forward[0][3].first, 95 + 60 - 12) << "pointing on";
  EXPECT_DOUBLE_EQ(back[0][0].first, 95);
  EXPECT_DOUBLE_EQ(back[0][3].first, 95 + 12) << "pointing back";
  // The strip's own terminals follow the device's last part.
  ASSERT_NE(Find(second, "1"), nullptr);
  EXPECT_DOUBLE_EQ(Find(second, "1")->x, 95 + 40 + 2.5);
}

// An unnamed strip of a panel: the wire lists name its terminals' source by the strip's
// title on the page.
TEST_F(StripPagesTest, AnUnnamedPanelStripIsNamedInTheWireListsAsOnItsPage) {
  PlaceRecord& p = Places().records[0];
  std::memset(p.stripName[0], 0, sizeof p.stripName[0]);
  p.stripName[0][0] = '?';
  p.kind = 2;
  OneTerminalStripRun();
  std::string title;
  for (const PlacedText& text : PlacedTexts(CurrentFieldState().pageNumber))
    if (text.text.size() == 8 && text.text[7] == 'A') title = text.text;
  ASSERT_FALSE(title.empty()) << "the panel title with the strip's letter";
  fittingplans::WireListStart(true);
  fittingplans::AppendWireListRow(2, 0, 0);
  ASSERT_EQ(fittingplans::WireList().rows.size(), 1u);
  const std::string sign(fittingplans::WireList().rows[0].fromSign, strnlen(fittingplans::WireList().rows[0].fromSign, 18));
  EXPECT_EQ(sign, "-" + title);
  fittingplans::WireListRelease();
}

// A connection-wire file that cannot grow (a full disk) when a strip's other ends are
// stored: the run has the finding, and the ends stored before stay.
TEST_F(StripPagesTest, TheOtherEndsThatCannotBeStoredAreAFinding) {
  OneTerminalStripRun();
  const std::string file = Linux(std::string(page_jobs::kAll) + "/MEZO__1/ConectPoint.Inf");
  ASSERT_GE(DataBaseUnitOpen(kConnectionWiresUnit, Path("Mintaprojekt.All\\MEZO__1\\ConectPoint.Inf").c_str(), 1), 0);
  ConnectionPoints().count = 300;   // a table longer than the one stored
  ErrorLogCapture log(drive_);
  ErrorLogHeaderLine("");
  bool written = true;
  {
    const FilesHeldToSize full(file);
    written = PlaceTerminalTextsWrite(1, 1);
  }
  EXPECT_FALSE(written);
  EXPECT_NE(log.Text().find("[496]"), std::string::npos) << log.Text();
  PlaceTerminalTextsRead(kConnectionWiresUnit, 1, 1);
  DataBaseUnitClose(kConnectionWiresUnit);
  EXPECT_STREQ(PlaceTerminalTexts().entries[0][0].text1, "-K1");
}

// Core 2 of cable W1 at position 0 of terminal 1: the cable takes row 0 of zone 1 (the
// outer zone above the body), its number, type and other end stand in the header column
// at that row, the core number in the terminal's column; the destination record of the
// zone names the cable and the core with its letter; the texts of position 1 move into
// zone 0.
TEST_F(StripPagesTest, ACableCoreTakesARowOfItsZoneWithTheCableInTheHeaderColumn) {
  CableWrite();
  std::vector<ConnectionPointEntry> t(1);
  TerminalClear(t[0], 1);
  ConnectionReferenceGroup& core = SlotOf(t[0], 0, 0);
  core.head[0] = 1;
  core.head[1] = 1;   // the cable file of field 1
  core.head[2] = 1;   // its data in field 1
  core.values[0] = 1; // this end's place
  core.values[1] = 1; // cable 1
  uint8_t* raw = reinterpret_cast<uint8_t*>(&core);
  raw[10] = 1;        // rail
  raw[27] = 1;        // letter index
  raw[28] = 2;        // core
  // Position 1 wired to K1:3: the core took zone 1, so its texts go to zone 0.
  Target(SlotOf(t[0], 0, 1), 2, "K1", "3");
  SlotOf(t[0], 0, 1).head[1] = 1;
  StripWrite(t);
  StripSettingsWrite(0, 60, 0);
  Run();
  const std::vector<PlacedText> texts = PlacedTexts(2);
  const double y1 = 202.5 + 40;
  ASSERT_NE(Find(texts, "-K1"), nullptr);
  EXPECT_DOUBLE_EQ(Find(texts, "-K1")->y, 165 + 3) << "zone 0's first text";
  const PlacedText* type = Find(texts, "NYY-J");
  ASSERT_NE(type, nullptr);
  EXPECT_DOUBLE_EQ(type->x, 13);
  EXPECT_DOUBLE_EQ(type->y, y1);
  const PlacedText* number = Find(texts, "2");
  ASSERT_NE(number, nullptr) << "the core number";
  EXPECT_DOUBLE_EQ(number->x, 97.5);
  EXPECT_DOUBLE_EQ(number->y, y1);
  ASSERT_GE(DataBaseUnitOpen(10, Path("Mintaprojekt.All\\MEZO__1\\ConectPoint.Inf").c_str(), 1), 0);
  PlaceTerminalTextsRead(10, 1, 1);
  DataBaseUnitClose(10);
  EXPECT_STREQ(PlaceTerminalTexts().entries[0][1].text1, "W1");
  EXPECT_STREQ(PlaceTerminalTexts().entries[0][1].text2, "/2 ,a");
}

// A core slot as the analysis stores it from the trace of a core mark that refers to its
// own field (reference field 0, target field 0): the name text's first byte is the rail
// of this cable end (1), the point text holds the letter and the core. The cable comes
// from the field's own cable file, and with the cable end texts on, its row names the
// end on rail 2, not the end on this rail.
TEST_F(StripPagesTest, ACoreSlotOfTheAnalysisTakesItsCableAndItsRail) {
  CableWrite(1, CableIndexEntry{0, 1, 2, 1, 1, {}});
  PlaceRecord& p = Places().records[0];
  std::memcpy(p.railName[0], "R1", 2);
  std::memcpy(p.railName[1], "R2", 2);
  const int32_t endTexts = 1;
  std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + 226, &endTexts, sizeof endTexts);
  std::vector<ConnectionPointEntry> t(1);
  TerminalClear(t[0], 1);
  ConnectionReferenceGroup& core = SlotOf(t[0], 0, 0);
  core.head[0] = 1;
  core.head[1] = 0;
  core.head[2] = 0;
  core.values[0] = 1;
  core.values[1] = 1;
  core.values[2] = -1;
  const char name[17] = {1};
  const char point[9] = {1, 2};
  std::memcpy(reinterpret_cast<uint8_t*>(&core) + 10, name, sizeof name);
  std::memcpy(reinterpret_cast<uint8_t*>(&core) + 27, point, sizeof point);
  StripWrite(t);
  StripSettingsWrite(0, 60, 0);
  Run();
  const std::vector<PlacedText> texts = PlacedTexts(2);
  EXPECT_NE(Find(texts, "NYY-J"), nullptr) << "the cable of the field's own cable file";
  auto ends = [&](const char* rail) {
    return std::any_of(texts.begin(), texts.end(), [&](const PlacedText& x) {
      return x.text.size() > 3 && x.text.compare(x.text.size() - 3, 3, rail) == 0;
    });
  };
  EXPECT_TRUE(ends("/R2")) << "the other end's rail";
  EXPECT_FALSE(ends("/R1"));
}

// A plug-in bridge over terminals 58-63 of a strip whose first page ends after terminal
// 60: drawn on page 2 from terminal 58's centre to 2.5 beyond terminal 60's, and on page
// 3 from the left edge of the first column to terminal 63's centre, at the height of its
// track (the place's default for a new wire entry: 1, the middle, 40 above the body's
// base).
TEST_F(StripPagesTest, APlugInBridgeRunsOnToTheNextPage) {
  std::vector<ConnectionPointEntry> t(70);
  for (ConnectionPointEntry& e : t) TerminalClear(e, 1);
  for (int k = 57; k <= 62; ++k) t[k].sub[0].kind = k == 57 ? 1 : k == 62 ? 3 : 2;
  StripWrite(t);
  StripSettingsWrite(0, 60, 0);
  Run();
  const double y = 85 + 10 + 30;
  const auto first = Lines(2, 72001);
  ASSERT_EQ(first.size(), 2u);
  for (const auto& line : first) {
    ASSERT_EQ(line.size(), 2u);
    EXPECT_DOUBLE_EQ(line[0].first, 97.5 + 5 * 57);
    EXPECT_DOUBLE_EQ(line[1].first, 97.5 + 5 * 59 + 2.5);
    EXPECT_NEAR(std::abs(line[0].second - y), 1.2, 1e-9);
  }
  const auto second = Lines(3, 72001);
  ASSERT_EQ(second.size(), 2u);
  for (const auto& line : second) {
    EXPECT_DOUBLE_EQ(line[0].first, 95);
    EXPECT_DOUBLE_EQ(line[1].first, 97.5 + 5 * 2);
  }
}

// A jumper plug from terminal 1 to terminal 2 over the upper inner zone (its wire entry's
// end byte 0x10 | 0x40, mark 0x20): the left terminal takes the next bit (0x118), the
// right one the previous bit (0x428). Each draws its half plug, filled and outlined, at
// the same height, turned towards the other; each gets its "H" record in zone 0.
TEST_F(StripPagesTest, BothTerminalsOfAJumperPlugPairDrawTheirHalfPlug) {
  std::vector<ConnectionPointEntry> t(2);
  for (ConnectionPointEntry& e : t) TerminalClear(e, 1);
  t[0].sub[0].kind = 1;
  t[1].sub[0].kind = 3;
  StripWrite(t);
  WiresWrite(2, [](ConnectionWireTable& w) {
    w.entries[0].slot[0].end = 0x10 | 0x40;
    w.entries[0].slot[0].marks = 0x20;
  });
  StripSettingsWrite(0, 60, 0);
  Run();
  const auto filled = Lines(2, 72001, REC_FILLED_POLYLINE);
  ASSERT_EQ(filled.size(), 2u);
  auto span = [](const std::vector<std::pair<double, double>>& line) {
    double lo = 1e9, hi = -1e9, bottom = 1e9;
    for (const auto& [x, y] : line) lo = std::min(lo, x), hi = std::max(hi, x), bottom = std::min(bottom, y);
    return std::array<double, 3>{lo, hi, bottom};
  };
  const auto left = span(filled[0]), right = span(filled[1]);
  EXPECT_NEAR(left[0], 97.5 - 0.35, 1e-9);
  EXPECT_NEAR(left[1], 97.5 + 2.6, 1e-9) << "towards the next terminal";
  EXPECT_NEAR(right[0], 102.5 - 2.6, 1e-9) << "towards the previous terminal";
  EXPECT_NEAR(right[1], 102.5 + 0.35, 1e-9);
  EXPECT_DOUBLE_EQ(left[2], right[2]) << "both ends in the inner zone";
  EXPECT_EQ(Lines(2, 72001, REC_POLYLINE), filled) << "each outline also drawn as a line; the pair is no plug-in bridge";
  ASSERT_GE(DataBaseUnitOpen(10, Path("Mintaprojekt.All\\MEZO__1\\ConectPoint.Inf").c_str(), 1), 0);
  PlaceTerminalTextsRead(10, 1, 1);
  DataBaseUnitClose(10);
  EXPECT_STREQ(PlaceTerminalTexts().entries[0][0].text1, "H");
  EXPECT_STREQ(PlaceTerminalTexts().entries[0][0].text2, "<");
  EXPECT_STREQ(PlaceTerminalTexts().entries[1][0].text1, "H");
  EXPECT_STREQ(PlaceTerminalTexts().entries[1][0].text2, ">");
}

// Code bridge members of family 1 in three runs: every member gets its circle, also one
// met with no open bridge (codes 3 and 2 without a first member); codes 10, 30, 20 also
// get the filled dot; the two closed runs draw their two lines each.
TEST_F(StripPagesTest, EveryCodeBridgeMemberGetsItsCircle) {
  const std::vector<uint8_t> codes = {3, 2, 0, 1, 3, 2, 0, 10, 30, 20};
  std::vector<ConnectionPointEntry> t(codes.size());
  for (size_t k = 0; k < t.size(); ++k) {
    TerminalClear(t[k], 1);
    t[k].sub[0].thirdSource = codes[k];
  }
  StripWrite(t);
  StripSettingsWrite(0, 60, 0);
  Run();
  auto count = [](uint8_t record) {
    CurrentPageSet(2);
    DrawingDataAdress(1);
    rewind_record();
    size_t n = 0;
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1))
      n += type == record && GetGrafikType() == 72002;
    return n;
  };
  EXPECT_EQ(count(REC_ARC), 2u + 3u + 3u);
  EXPECT_EQ(count(REC_FILLED_ARC), 3u);
  EXPECT_EQ(count(REC_POLYLINE), 4u);
}

// A separator of the strip's content list between terminals 1 and 2, its style a line:
// drawn once, on the border of the two columns, from 5 above the body's base up by 75.
TEST_F(StripPagesTest, ASeparatorOfTheContentListStandsBetweenItsTerminals) {
  TwoTerminalsWrite();
  ASSERT_LT(connectionplace::ReadConnectionPlaceFile(0), 1);
  auto list = std::make_unique<connectionplace::TerminalStripRowList>();
  std::memset(list.get(), 0, sizeof *list);
  list->count = 3;
  const char kinds[3] = {connectionplace::kRowTerminal, connectionplace::kRowSeparator, connectionplace::kRowTerminal};
  const int16_t numbers[3] = {0, 0, 1};
  for (int k = 0; k < 3; ++k) {
    list->rows[k].kind = kinds[k];
    list->rows[k].number = numbers[k];
  }
  ASSERT_TRUE(connectionplace::TerminalStripListWrite(1, 1, *list));
  DataBaseUnitClose(connectionplace::kConnectionPlaceUnit);
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  settings[5728] = 1;
  const LineAttrib line{0, 7, 1};
  std::memcpy(settings + 5729, &line, sizeof line);
  Run();
  const auto lines = Lines(2, 82000);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0][0].first, 100);
  EXPECT_DOUBLE_EQ(lines[0][0].second, 85 + 5);
  EXPECT_DOUBLE_EQ(lines[0][1].second, 85 + 5 + 75);
}

// Without a stored content list the strip's list is built from its terminals: with the
// strip's bus-wire separators on, terminals 1 and 2 on different bus wires get a
// separator between them, drawn in its style.
TEST_F(StripPagesTest, AStripWithoutAContentListHasOneBuiltFromItsTerminals) {
  std::vector<ConnectionPointEntry> t(2);
  TerminalClear(t[0], 1);
  TerminalClear(t[1], 1);
  t[0].sub[0].potential = 0;
  t[1].sub[0].potential = 1;
  StripWrite(t);
  StripSettingsWrite(0, 60, 0);
  LoadFieldSettingsRecord(1);
  CurrentFieldSettings().tail[0][0] = 1;
  CurrentFieldSettings().changed = 1;
  ASSERT_GE(WriteFieldSettingsRecord(1), 0);
  ASSERT_LT(connectionplace::ReadConnectionPlaceFile(0), 1);
  DataBaseUnitClose(connectionplace::kConnectionPlaceUnit);
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  settings[5728] = 1;
  const LineAttrib line{0, 7, 1};
  std::memcpy(settings + 5729, &line, sizeof line);
  Run();
  const auto lines = Lines(2, 82000);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0][0].first, 100);
}

// A stored content list that names a third terminal of a strip of two no longer matches
// the strip: its finding and the strip named with the device prefix, the standard one
// when the settings give none.
TEST_F(StripPagesTest, AContentListThatNoLongerMatchesTheStripIsReported) {
  TwoTerminalsWrite();
  ASSERT_LT(connectionplace::ReadConnectionPlaceFile(0), 1);
  auto list = std::make_unique<connectionplace::TerminalStripRowList>();
  std::memset(list.get(), 0, sizeof *list);
  list->count = 3;
  for (int k = 0; k < 3; ++k) {
    list->rows[k].kind = connectionplace::kRowTerminal;
    list->rows[k].number = static_cast<int16_t>(k);
  }
  ASSERT_TRUE(connectionplace::TerminalStripListWrite(1, 1, *list));
  DataBaseUnitClose(connectionplace::kConnectionPlaceUnit);
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  settings[5728] = 1;
  settings[9] = 0;
  ErrorLogCapture log(drive_);
  Run();
  EXPECT_NE(log.Text().find("[7715]"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("A sorkapocsléc: -X1"), std::string::npos) << log.Text();
}

// A content list built during the generation takes its terminals' widths from the
// terminal catalogue: two terminals of a catalogue type on a rail one and a half
// terminals long are divided into two parts, the part end drawn in its style between
// them.
TEST_F(StripPagesTest, AContentListBuiltForThePagesHasTheCatalogueWidths) {
  // A type of the installation's terminal catalogue that has a width.
  char folder[MAX_PATH] = "";
  InsertDriveName("TarvoWin32\\Data\\", folder, sizeof folder);
  ASSERT_GE(MsfDataBaseOpen(9, folder, kCatalogueSwitchingPoints, "Sorkapoc",
                            "SwichPointDataBase for TarvoCAD VOLMARK V9.1", 0), 0);
  int elements = 0;
  ASSERT_EQ(GetHiearcElems(9, 2, &elements), 0);
  int32_t element = 0;
  double width = 0;
  for (int32_t e = 1; e <= elements && element == 0; ++e)
    if (terminalcatalogue::ApparatTypeDataRead(9, e) >= 0 && terminalcatalogue::CurrentTypeData().size[0] > 0) {
      element = e;
      width = terminalcatalogue::CurrentTypeData().size[0];
    }
  DataBaseUnitClose(9);
  ASSERT_GT(element, 0);
  TerminalTypesRead();
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  types.catalogueId1[0] = element;
  std::memset(types.manufacturer[0], 0, sizeof types.manufacturer[0]);
  TerminalTypesWrite();
  std::vector<ConnectionPointEntry> t(2);
  for (ConnectionPointEntry& e : t) {
    TerminalClear(e, 1);
    e.typeCode = 2;
  }
  StripWrite(t);
  StripSettingsWrite(0, 60, 0);
  ASSERT_LT(connectionplace::ReadConnectionPlaceFile(0), 1);
  DataBaseUnitClose(connectionplace::kConnectionPlaceUnit);
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  const double rail = 1.5 * width;
  std::memcpy(settings + 3548, &rail, sizeof rail);
  settings[5874] = 1;
  const LineAttrib line{0, 7, 1};
  std::memcpy(settings + 5875, &line, sizeof line);
  Run();
  EXPECT_EQ(Lines(2, 82001).size(), 1u);
}

// Strip 1 was edited and renumbered by hand since the last generation: message 453 and a
// line naming the strip and what was done; strip 33 shares its bits and is reported too.
TEST_F(StripPagesTest, TheStripsEditedByHandAreReportedBeforeTheirPages) {
  std::vector<ConnectionPointEntry> t(1);
  TerminalClear(t[0], 1);
  StripWrite(t);
  StripSettingsWrite(0, 60, 0);
  ASSERT_GE(DataBaseUnitOpen(13, Path("Mintaprojekt.All\\MEZO__1\\Conection.Inf").c_str(), 1), 0);
  ASSERT_GE(WriteStripChangeMarks(1, 0, 1, 0, 0, 1), 0);
  DataBaseUnitClose(13);
  // The module's texts as shipped.
  HMODULE resources = FittingResourcesLoad();
  ASSERT_NE(resources, nullptr);
  ErrorLogCapture log(drive_);
  Run();
  FittingResourcesFree(resources);
  const std::string text = log.Text();
  EXPECT_NE(text.find("[453]"), std::string::npos) << text;
  EXPECT_NE(text.find("A(z) ' -X1 ' lécen:  - szerkesztések, -átsorszámozások történtek!"), std::string::npos) << text;
  EXPECT_NE(text.find("A(z) ' -X33 ' lécen:"), std::string::npos) << text;
  EXPECT_EQ(text.find("' -X2 '"), std::string::npos) << text;
}

// The slots of the place's strip terminals that lead to a device of the place (kind 2,
// its place the current one) are collected; one leading to another place's device is
// not, and a level that no page references is passed over. Each collected slot is marked
// once, however often its terminal is drawn.
TEST_F(StripPagesTest, ASlotToADeviceOfThePlaceIsMarkedOnce) {
  std::vector<ConnectionPointEntry> t(3);
  for (ConnectionPointEntry& e : t) TerminalClear(e, 1);
  for (ConnectionPointEntry& e : t) e.sub[0].values9[0] = 1;
  Target(SlotOf(t[0], 0, 0), 2, "K1", "3");
  SlotOf(t[0], 0, 0).head[1] = 1;
  SlotOf(t[0], 0, 0).values[1] = 12;
  Target(SlotOf(t[1], 0, 0), 2, "K2", "1");
  SlotOf(t[1], 0, 0).head[1] = 2;  // another place
  Target(SlotOf(t[2], 0, 2), 2, "K3", "1");
  SlotOf(t[2], 0, 2).head[1] = 1;
  t[2].sub[0].values9[0] = -1;     // no page references the level
  StripWrite(t);
  fittingplans::PlaceSlotMarksClear();
  fittingplans::PlaceSlotMarksCollect();
  ASSERT_EQ(fittingplans::PlaceSlotMarks().size(), 1u);
  const fittingplans::PlaceSlotMarkPoint& p = fittingplans::PlaceSlotMarks()[0];
  EXPECT_EQ(p.rail, 1);
  EXPECT_EQ(p.position, 1);
  EXPECT_EQ(p.value, 12);
  EXPECT_EQ(p.firstPair, 1);
  PageLoadWithProgress(1);
  auto symbols = [] {
    int n = 0;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) n += type == REC_SYMBOL;
    return n;
  };
  const int before = symbols();
  for (int k = 0; k < 2; ++k) fittingplans::PlaceSlotMarkDraw(1, 1, 1, 0, 12, 0, 0, 50, 50);
  EXPECT_EQ(symbols(), before + 1);
  fittingplans::PlaceSlotMarkDraw(1, 1, 2, 0, 0, 0, 0, 50, 50);
  EXPECT_EQ(symbols(), before + 1) << "not a collected slot";
  fittingplans::PlaceSlotMarksClear();
}

// The slot marks read the strip as its pages show it: a device connection the last
// generation kept in slot 0 (the first pair) and that the analysis put into slot 2 is
// marked as the first pair's.
TEST_F(StripPagesTest, ASlotMarkFollowsTheKeptSlotOrder) {
  auto strip = [this](int slot) {
    std::vector<ConnectionPointEntry> t(1);
    TerminalClear(t[0], 1);
    t[0].sub[0].values9[0] = 1;
    Target(SlotOf(t[0], 0, slot), 2, "K1", "3");
    SlotOf(t[0], 0, slot).head[1] = 1;
    SlotOf(t[0], 0, slot).values[1] = 12;
    StripWrite(t);
  };
  strip(0);
  // The generation keeps the order on level 3 of the connection-wire file, as the plan
  // analysis laid it out.
  const int16_t levels[5] = {1, 255, 255, 255, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(kConnectionWiresUnit, Path("Mintaprojekt.All\\MEZO__1\\ConectPoint.Inf").c_str(), levels), 0);
  ASSERT_EQ(DataBaseNameWrite(kConnectionWiresUnit, 0, 1, ConnectionWireFile.identification), 0);
  ASSERT_GE(DataBaseUnitOpen(kConnectionPointsUnit, Path("Mintaprojekt.All\\MEZO__1\\Conection.Inf").c_str(), 1), 0);
  ReadFieldConnectionPoints(kConnectionPointsUnit, 1, 1);
  fittingplans::SyncKeptTerminalConnections(kConnectionWiresUnit, 1, 1, 1, 0);
  DataBaseUnitClose(kConnectionWiresUnit);
  DataBaseUnitClose(kConnectionPointsUnit);
  strip(2);
  fittingplans::PlaceSlotMarksClear();
  fittingplans::PlaceSlotMarksCollect();
  ASSERT_EQ(fittingplans::PlaceSlotMarks().size(), 1u);
  EXPECT_EQ(fittingplans::PlaceSlotMarks()[0].value, 12);
  EXPECT_EQ(fittingplans::PlaceSlotMarks()[0].firstPair, 1) << "in its kept slot";
  fittingplans::PlaceSlotMarksClear();
}

class StripWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fittingplans::StripState& s = fittingplans::Strip();
    s = fittingplans::StripState{};
    s.columns = 60;
    s.columnLimit = 60;
    std::memset(&ConnectionPoints(), 0, sizeof ConnectionPoints());
    std::memset(&PlaceAparats(), 0, sizeof PlaceAparats());
  }
  static void Rows(int n) {
    fittingplans::StripState& s = fittingplans::Strip();
    s.terminals = n;
    s.rowCount = n;
    for (int i = 0; i < n; ++i) {
      s.rowTerminal[i] = static_cast<int16_t>(i);
      TerminalClear(ConnectionPoints().entries[i], 1);
    }
    ConnectionPoints().count = static_cast<int16_t>(n);
    s.rowTerminal[n] = static_cast<int16_t>(n);
  }
  // The pages' first and end rows.
  static std::vector<std::pair<int, int>> Pages() {
    std::vector<std::pair<int, int>> pages;
    fittingplans::PlaceTerminalColumns();
    fittingplans::NextTerminalStripPage();
    while (fittingplans::Strip().window.more == 2 && pages.size() < 10) {
      pages.emplace_back(fittingplans::Strip().window.firstRow, fittingplans::Strip().window.endRow);
      fittingplans::NextTerminalStripPage();
    }
    return pages;
  }
};

TEST_F(StripWindowTest, APageTakesAsManyColumnsAsThePageAndTheStripsLimitAllow) {
  Rows(70);
  EXPECT_EQ(Pages(), (std::vector<std::pair<int, int>>{{0, 60}, {60, 70}}));
  fittingplans::Strip().columnLimit = 25;
  EXPECT_EQ(Pages(), (std::vector<std::pair<int, int>>{{0, 25}, {25, 50}, {50, 70}}));
  fittingplans::Strip().columnLimit = 0;
  Rows(3);
  EXPECT_EQ(Pages(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}})) << "at least one column";
}

// Panel devices of a strip, each after the terminal position given with its width in
// columns: a page never ends inside a device, and a device wider than the page is split
// over as many pages as it needs, once.
TEST_F(StripWindowTest, APageNeverEndsInsideAPanelDevice) {
  const struct {
    std::vector<std::pair<int, int>> devices;   // position, width
    std::vector<std::pair<int, int>> pages;
  } cases[] = {
      {{{41, 12}}, {{0, 48}, {48, 70}}},
      {{{41, 12}, {21, 10}}, {{0, 40}, {40, 70}}},             // the second ends the first page
      {{{1, 90}}, {{0, 0}, {0, 30}, {30, 70}}},                // split over two pages, once
      {{{1, 90}, {25, 20}}, {{0, 0}, {0, 24}, {24, 64}, {64, 70}}},  // the end of a split page moves back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    Rows(70);
    fittingplans::Strip().strip = 1;
    PlaceAparatTable& table = PlaceAparats();
    std::memset(&table, 0, sizeof table);
    table.count = static_cast<int16_t>(c.devices.size() + 1);
    for (size_t j = 0; j < c.devices.size(); ++j) {
      PlaceAparatEntry& e = table.entries[j + 1];
      e.deviceNumber = 1;
      e.railNumber = 1;
      e.railPosition = static_cast<int16_t>(c.devices[j].first);
      fittingplans::Strip().panelWidth[j + 1] = c.devices[j].second;
    }
    std::vector<std::pair<int, int>> pages;
    fittingplans::PlaceTerminalColumns();
    fittingplans::NextTerminalStripPage();
    while (fittingplans::Strip().window.more == 2 && pages.size() < 10) {
      pages.emplace_back(fittingplans::Strip().window.firstRow, fittingplans::Strip().window.endRow);
      const fittingplans::StripPageWindow& w = fittingplans::Strip().window;
      for (size_t j = 1; j <= c.devices.size(); ++j) {
        const int x = fittingplans::Strip().panelX[j], last = x + 5 * fittingplans::Strip().panelWidth[j] - 5;
        if (x == w.start + 5 && fittingplans::Strip().panelWidth[j] >= 60) continue;   // split: it fills the page
        EXPECT_FALSE(x >= w.start && x <= w.end && last > w.end) << "page " << pages.size() << " ends inside device " << j;
      }
      fittingplans::NextTerminalStripPage();
    }
    EXPECT_EQ(pages, c.pages);
  }
}

// A pair of terminals bridged in group A that the page end would split goes to the next
// page together; a chain of three moves back by one column only; a terminal of no group
// (its group number 255) is not bridged.
TEST_F(StripWindowTest, ABridgedPairIsNotSplitByThePageEnd) {
  Rows(70);
  for (int t : {59, 60}) {
    uint8_t* l = reinterpret_cast<uint8_t*>(&ConnectionPoints().entries[t].sub[0]);
    l[2] = 4;
    const int16_t identity = 9;
    std::memcpy(l + 131, &identity, 2);
  }
  EXPECT_EQ(Pages(), (std::vector<std::pair<int, int>>{{0, 59}, {59, 70}}));
  // Group number 255 (-1) is no group: the pair is not kept together.
  for (int t : {59, 60}) reinterpret_cast<uint8_t*>(&ConnectionPoints().entries[t].sub[0])[2] = 255;
  EXPECT_EQ(Pages(), (std::vector<std::pair<int, int>>{{0, 60}, {60, 70}}));
  for (int t : {59, 60}) reinterpret_cast<uint8_t*>(&ConnectionPoints().entries[t].sub[0])[2] = 4;
  uint8_t* l = reinterpret_cast<uint8_t*>(&ConnectionPoints().entries[58].sub[0]);
  l[2] = 4;
  const int16_t identity = 9;
  std::memcpy(l + 131, &identity, 2);
  EXPECT_EQ(Pages(), (std::vector<std::pair<int, int>>{{0, 59}, {59, 70}}));
}

// Two kinds of bridge on one height of a terminal: message 465 with the terminal and a
// line naming the height and the bridges on it.
TEST_F(StripWindowTest, TwoBridgesOnOneHeightAreReported) {
  TempDrive drive;
  ErrorLogCapture log(drive);
  Rows(2);
  std::snprintf(fittingplans::Strip().name, sizeof fittingplans::Strip().name, "X1");
  uint8_t* l = reinterpret_cast<uint8_t*>(&ConnectionPoints().entries[1].sub[0]);
  l[2] = 1;  // group A
  l[7] = 1;  // code family 1
  ConnectionWires().count = 2;
  ConnectionWires().entries[1].slot[0].sides = 0x01;      // group A on track 1
  ConnectionWires().entries[1].slot[0].positions = 0x01;  // code family 1 on track 1
  fittingplans::CheckStripBridges();
  const std::string text = log.Text();
  EXPECT_NE(text.find("[465]"), std::string::npos) << text;
  EXPECT_NE(text.find("X1"), std::string::npos) << text;
  EXPECT_NE(text.find("2."), std::string::npos) << text;
  EXPECT_NE(text.find("Középen...:  1. csoporthíd, 1. kódhíd"), std::string::npos) << text;
}

// A terminal tied to its next neighbour through the upper zones: zone 0 holds another
// connection, so the neighbour connection takes zone 1 with the neighbour's number.
TEST_F(StripWindowTest, ANeighbourConnectionTakesTheSecondZoneWhenTheFirstIsTaken) {
  Rows(3);
  fittingplans::Strip().place = 1;
  fittingplans::Strip().strip = 1;
  for (int t = 0; t < 3; ++t)
    for (int k = 0; k < 4; ++k) ConnectionWires().entries[t].slot[0].order[k] = static_cast<uint8_t>(k);
  ConnectionWires().count = 3;
  uint8_t* l = reinterpret_cast<uint8_t*>(&ConnectionPoints().entries[1].sub[0]);
  l[6] = 1;       // jumper flag
  l[124] = 0x11;  // to the next terminal, upper zones
  Target(SlotOf(ConnectionPoints().entries[1], 0, 0), 2, "K1", "3");
  fittingplans::AddNeighbourBridgeConnections();
  const ConnectionReferenceGroup& zone1 = SlotOf(ConnectionPoints().entries[1], 0, 1);
  EXPECT_EQ(zone1.head[0], 10);
  EXPECT_EQ(zone1.values[1], 3) << "the next terminal, 1-based";
  EXPECT_EQ(SlotOf(ConnectionPoints().entries[1], 0, 0).head[0], 2) << "the other connection stays";
}

}  // namespace

// The page connection reader on page connection files of field 2 written here from
// their layout (a 53-byte signature, then 240-byte records): the partner found and its
// other end written, a partner that points elsewhere, no partner, and the files and
// field numbers refused, each with its error-list message.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "../../plans/tests/error_log_capture.h"
#include "../model/potencial_list.h"
#include "../drawing/page_wire_reading.h"
#include "../model/plan_nature_fitting.h"
#include "../model/core_connections.h"
#include "../drawing/fitting_cables.h"
#include "fittingplans/junction_chaining.h"
#include "fittingplans/junction_lists.h"
#include "circuitshell/junction_list.h"
#include "../model/strip_destinations.h"
#include "pointfiles/terminal_strip_services.h"
#include "../model/wire_list.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "fitting_fixture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

constexpr char kV841[] = "TarvoCAD_VOLMARK Windows'NT/XP V8.41 Lap conectings:";

// One record of the current layout.
struct Wire {
  uint16_t page;
  uint8_t column, row;
  uint8_t otherField;
  int16_t otherPage;
  uint8_t otherColumn, otherRow;
  int16_t kind;
  int16_t placeField;
  const char* place;
  const char* device;
  const char* terminal;
  int16_t index = 0;             // the point index of a terminal
  uint8_t rail = 0;
  uint16_t placeElement = 0;
  uint8_t wireTypeFlag = 0;
  const char* wireTypeName = "";
};

std::vector<uint8_t> Record(const Wire& w) {
  std::vector<uint8_t> r(240, 0);
  Le16(r, 3, static_cast<int16_t>(w.page));
  r[5] = w.column;
  r[6] = w.row;
  r[9] = w.otherField;
  Le16(r, 10, w.otherPage);
  r[12] = w.otherColumn;
  r[13] = w.otherRow;
  Le16(r, 14, w.kind);
  Le16(r, 28, w.placeField);
  Text(r, 37, 9, w.place);
  Text(r, 55, 17, w.device);
  Text(r, 72, 17, w.terminal);
  Le16(r, 18, w.index);
  Le16(r, 34, static_cast<int16_t>(w.placeElement));
  r[36] = w.rail;
  r[142] = w.wireTypeFlag;
  Text(r, 143, 33, w.wireTypeName);
  return r;
}

class PageWireReadingTest : public FittingFieldTest {
 protected:
  // A new connection points file of field `field` open on unit 13, and an empty table of
  // `count` points in the point buffer, the points in `used` in use with every slot free.
  void PointsBegin(int field, int count, const std::vector<int>& used) {
    const std::string folder = "Mintaprojekt.All/MEZO__" + std::to_string(field);
    std::filesystem::remove(Linux(folder + "/Conection.Inf"));
    Create(13, "Mintaprojekt.All\\MEZO__" + std::to_string(field) + "\\Conection.Inf", {2, 64, 0, 8, 0});
    ASSERT_EQ(DataBaseNameWrite(13, 0, 1, "Conection points for TarvoCAD VOLMARK V8.4"), 0);
    ConnectionPointTable& table = ConnectionPoints();
    std::memset(&table, 0, sizeof table);
    std::memcpy(table.version, "V10.0", 6);
    table.count = static_cast<int16_t>(count);
    for (int i : used) {
      table.entries[i].inUse = 1;
      for (auto& level : table.entries[i].sub)
        for (auto& slot : level.references) slot.head[0] = 255;
    }
  }
  void FileWrite(const char* signature, const std::vector<Wire>& wires) {
    std::ofstream out(Linux("Mintaprojekt.All/MEZO__2/PageWire.Inf"), std::ios::binary);
    std::vector<uint8_t> head(53, 0);
    std::memcpy(head.data(), signature, std::min<size_t>(std::strlen(signature), 53));
    out.write(reinterpret_cast<const char*>(head.data()), 53);
    for (const Wire& w : wires) {
      const std::vector<uint8_t> r = Record(w);
      out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
    }
  }
  // The point 3/C4 of field 1 continues at 7/D2 of field 2.
  void Read(int32_t draw = 1) {
    PageLoadWithProgress(1);
    fittingplans::ReadFittingPageWire(draw, 1, -1, -1, 0, 0, 2, 7, 4, 2, 100, 50, 20, 3, 3, 4, 40);
  }
  std::vector<std::string> PageTexts() {
    std::vector<std::string> out;
    for (const page_jobs::TextSeen& t : Texts()) out.push_back(cp1250::ToUtf8(t.text));
    return out;
  }
  static bool Has(const std::vector<std::string>& all, const char* text) {
    return std::find(all.begin(), all.end(), text) != all.end();
  }
};

TEST_F(PageWireReadingTest, ThePartnerGivesTheOtherEndsTexts) {
  ErrorLogCapture log(drive_);
  FileWrite(kV841, {{1, 0, 0, 3, 1, 1, 1, 3, 1, "X", "-Z", ":1"},
                    {7, 4, 2, 1, 3, 3, 4, 3, 2, "P2", "X5", "12"}});
  // The other end is written in the settings' text of connections to another place.
  TextAttrib foreign{};
  foreign.width = 1.5;
  foreign.height = 3.5;
  std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + 1712, &foreign, sizeof foreign);
  Read();
  const fittingplans::FittingPageWireResult& r = fittingplans::FittingPageWireLast();
  EXPECT_EQ(r.resolved, 1);
  EXPECT_EQ(r.placeholder, 0);
  for (const page_jobs::TextSeen& t : Texts()) EXPECT_EQ(t.height, 3.5) << t.text;
  const std::vector<std::string> texts = PageTexts();
  EXPECT_TRUE(Has(texts, "+P2")) << "another place";
  EXPECT_TRUE(Has(texts, "=2")) << "a place of another field";
  EXPECT_TRUE(Has(texts, "-X5"));
  EXPECT_TRUE(Has(texts, ":12"));
  // The partner is consistent: nothing goes to the error list.
  const std::string text = log.Text();
  EXPECT_EQ(text.find('['), std::string::npos) << text;
}

// Seen from a strip terminal's text zone, the other end's field, place and designations
// go into the strip's destination record; from a terminal column the partner's wire type
// is marked at the sign position.
TEST_F(PageWireReadingTest, AStripZoneKeepsTheOtherEndAndATerminalColumnShowsItsWireType) {
  WireTypeList& types = FieldRecords().wireTypes;
  types.count = 3;
  Put(types.entry[2].name, sizeof types.entry[2].name, "H07V-K");
  uint8_t* mark = reinterpret_cast<uint8_t*>(&types.entry[2]);
  std::memcpy(mark + 35, "HK", 2);
  mark[44] = 2;
  TextAttrib text{};
  text.width = 1.0;
  text.height = 2.0;
  std::memcpy(mark + 93, &text, sizeof text);
  FileWrite(kV841, {{7, 4, 2, 1, 3, 3, 4, 3, 2, "P2", "X5", "12", 0, 0, 0, 1, "H07V-K"}});
  std::vector<uint8_t> names(6 + 17 * 255, 0);
  std::memcpy(names.data() + 6 + 17, "F2", 2);
  fittingplans::FittingGeneration().fieldNames = names.data();
  fittingplans::StripDestinationsReset(10);
  fittingplans::ClearDesignationTexts();
  PageLoadWithProgress(1);
  fittingplans::ReadFittingPageWire(0, 1, 4, 2, 0, 0, 2, 7, 4, 2, 100, 50, 20, 3, 3, 4, 40);
  const ConnectionTextZone& r = PlaceTerminalTexts().entries[4][2];
  EXPECT_STREQ(r.field, "=F2");
  EXPECT_STREQ(r.place, "+P2");
  EXPECT_STREQ(r.text1, "-X5");
  EXPECT_STREQ(r.text2, ":12");
  EXPECT_EQ(r.wireType, 2);
  EXPECT_STREQ(PlaceTerminalTexts().entries[4][1].text1, "") << "the other zones stay empty";

  Read();
  bool marked = false;
  for (const page_jobs::TextSeen& t : Texts())
    if (t.text == "HK") marked = t.x == 100 && t.y == 40;
  EXPECT_TRUE(marked) << "the wire type's text mark at (x, sign y)";
  fittingplans::FittingGeneration().fieldNames = nullptr;
}

// A device point of the fitting data wired through the page connection file (kind 9)
// gets the other end as the reader finds it, of the kind of the partner's element: the other field's name, the designation
// with its point, the partner's numbers; it keeps its own owner keys and side, and the
// potential list being collected gets no entry for it. An item whose partner is not found stays a bare kind 9.
TEST_F(PageWireReadingTest, APointThroughThePageWireFileGetsTheOtherEndInItsItem) {
  FileWrite(kV841, {{7, 4, 2, 1, 3, 3, 4, 2, 2, "P2", "X5", "12"}});
  CurrentProjectSettings().terminalSeparator = ':';
  fittingplans::PotencialListStart(1);
  fittingplans::ConnectionDescriptor d;
  d.kind = 9;
  d.field = 2;
  d.first = 7, d.second = 4, d.third = 2;    // the other end's cell
  const int16_t own[3] = {3, 3, 4};          // the point's own cell
  std::memcpy(d.name, own, sizeof own);
  fittingplans::ConnectionItem item{};
  item.sideKey = 1;
  item.ownerApparatus = 6, item.ownerPoint = -1, item.ownerIndex = 2;
  fittingplans::FillPointConnection(item, d);
  EXPECT_EQ(item.kind, 2) << "the partner is a device terminal";
  EXPECT_STREQ(item.placeText, "2") << "the other field's name";
  EXPECT_STREQ(item.extraText, "X5:12");
  EXPECT_STREQ(item.designation, "X5");
  EXPECT_STREQ(item.pointLabel, "12");
  EXPECT_EQ(item.ownerKind, 7);
  EXPECT_EQ(item.pageWireNumbers[1], 7) << "the partner's page";
  EXPECT_EQ(item.pageWireKeys[1], 3) << "the own page";
  EXPECT_EQ(item.ownerApparatus, 6);
  EXPECT_EQ(item.ownerPoint, -1);
  EXPECT_EQ(item.ownerIndex, 2);
  EXPECT_EQ(item.sideKey, 1);
  EXPECT_EQ(fittingplans::PotencialListCount(), 0) << "the fitting data adds nothing to the potential list being collected";

  // Its potential list entry names the other end.
  fittingplans::FittingPlaceData record;
  record.devices.resize(1);
  std::strcpy(record.devices[0].sign, "K1");
  record.devices[0].parts.resize(1);
  record.devices[0].parts[0].singles.resize(1);
  std::strcpy(record.devices[0].parts[0].singles[0].label, "3");
  record.devices[0].parts[0].singles[0].item[0] = item;
  fittingplans::CollectDeviceWires(record);
  ASSERT_EQ(record.wires.size(), 1u);
  EXPECT_STREQ(record.wires[0].toSign, "-X5") << "a device's designation";
  EXPECT_STREQ(record.wires[0].toPoint, ":12");

  d.first = 9;   // no record there
  fittingplans::ConnectionItem lost{};
  fittingplans::FillPointConnection(lost, d);
  EXPECT_EQ(lost.kind, 9);
  EXPECT_STREQ(lost.designation, "");
  fittingplans::PotencialListEnd();
}

// A partner on a bus wire: its device field holds the bus wire's name, written without a
// prefix and without a terminal. From a terminal column it is a bus-wire row of the
// circuit wire list and a potential list entry with the partner's wire type; from a cable
// row it is a cable row of the circuit wire list with the cable's number. While the plan's
// foreign cables are drawn no entry is added.
TEST_F(PageWireReadingTest, ABusWirePartnerGoesIntoTheWireListsAndThePotentialList) {
  ErrorLogCapture log(drive_);
  WireTypeList& types = FieldRecords().wireTypes;
  types.count = 3;
  Put(types.entry[2].name, sizeof types.entry[2].name, "H07V-K");
  ProjectFieldNames().indent[0] = 100;
  fittingplans::FittingCurrentCable() = fittingplans::FittingCableKept{1, 5, 2, "W7"};
  FileWrite(kV841, {{7, 4, 2, 1, 3, 3, 4, 8, 1, "P1", "L1", "", 0, 0, 0, 1, "H07V-K"}});
  fittingplans::PotencialListStart(1);
  fittingplans::WireListStart(true);
  fittingplans::PotencialListSetFrom("K1", "3");
  Read();
  ASSERT_EQ(fittingplans::WireList().rows.size(), 1u);
  const fittingplans::WireListRow& bus = fittingplans::WireList().rows[0];
  EXPECT_EQ(bus.kind, 8);
  EXPECT_EQ(bus.group, 255);
  EXPECT_EQ(bus.wireType, 1);
  EXPECT_STREQ(bus.busWireName, "L1");
  EXPECT_STREQ(bus.fromSign, "-K1");
  EXPECT_EQ(bus.endMark, 13);
  ASSERT_EQ(fittingplans::PotencialListCount(), 1);
  fittingplans::PotencialListEntry row{};
  ASSERT_EQ(fittingplans::PotencialListEntryGet(0, &row), 0);
  EXPECT_STREQ(row.toSign, "L1");
  EXPECT_STREQ(row.toPoint, "");
  EXPECT_EQ(row.wireType, 2) << "the position of H07V-K in the field's list";
  const std::vector<std::string> texts = PageTexts();
  EXPECT_TRUE(Has(texts, "L1"));
  EXPECT_FALSE(Has(texts, "-L1"));

  // From a cable row: the cable's number is its index and its field's first number.
  fittingplans::ReadFittingPageWire(1, 2, -1, -1, 5, 2, 2, 7, 4, 2, 100, 50, 20, 3, 3, 4, 40);
  ASSERT_EQ(fittingplans::WireList().rows.size(), 2u);
  const fittingplans::WireListRow& core = fittingplans::WireList().rows[1];
  EXPECT_EQ(core.kind, 1);
  EXPECT_EQ(core.cableNumber, 105);
  EXPECT_STREQ(core.cableName, "W7");
  EXPECT_EQ(core.core, 2);
  EXPECT_EQ(core.group, 255);
  EXPECT_STREQ(core.busWireName, "L1");
  EXPECT_EQ(fittingplans::PotencialListCount(), 2);

  fittingplans::ForeignCablesDrawnForPlan() = true;
  Read();
  fittingplans::ForeignCablesDrawnForPlan() = false;
  EXPECT_EQ(fittingplans::PotencialListCount(), 2);
  EXPECT_EQ(fittingplans::WireList().rows.size(), 3u);
  fittingplans::WireListRelease();
  fittingplans::PotencialListEnd();
}

// A point wired through the page connection file to a bus wire of another page is on
// that bus wire by its name only: the fitting data's bus-wire list takes it among the
// bus wires without a number.
TEST_F(PageWireReadingTest, ABusWirePartnerPutsThePointOnAnUnnumberedBusWire) {
  FileWrite(kV841, {{7, 4, 2, 1, 3, 3, 4, 8, 1, "P1", "L9", ""}});
  std::memset(&FieldRecords().busWires, 0, sizeof FieldRecords().busWires);
  fittingplans::ConnectionDescriptor d;
  d.kind = 9;
  d.field = 2;
  d.first = 7, d.second = 4, d.third = 2;
  const int16_t own[3] = {3, 3, 4};
  std::memcpy(d.name, own, sizeof own);
  fittingplans::FittingPlaceData record;
  record.devices.resize(1);
  std::strcpy(record.devices[0].sign, "K1");
  record.devices[0].parts.resize(1);
  record.devices[0].parts[0].singles.resize(1);
  fittingplans::FittingSinglePoint& point = record.devices[0].parts[0].singles[0];
  std::strcpy(point.label, "3");
  fittingplans::FillPointConnection(point.item[0], d);
  EXPECT_EQ(point.item[0].kind, 8);
  EXPECT_EQ(point.item[0].number, 255);
  EXPECT_STREQ(point.item[0].designation, "L9");
  fittingplans::CollectPlaceBusWires(record);
  ASSERT_EQ(record.busWires.size(), 1u);
  EXPECT_EQ(record.busWires[0].number, 256);
  EXPECT_STREQ(record.busWires[0].name, "L9");
  ASSERT_EQ(record.busWires[0].items.size(), 1u);
  EXPECT_STREQ(record.busWires[0].items[0].designation, "K1");
  EXPECT_STREQ(record.busWires[0].items[0].pointLabel, "3");
}

// A terminal of another field seen from a cable row: its connection points are read from
// that field's file, and the terminal must list the kept cable's core; otherwise 431 names
// the cable, its number and core, and the partner's designation.
TEST_F(PageWireReadingTest, ATerminalPartnerOfACableRowMustHoldTheCablesCore) {
  // Terminal 3 of rail 1 of field 2's place (element 40) holds core 2 of cable 5 of file 1.
  const int keptField = FieldUnit().currentField;
  FieldUnit().currentField = 2;
  // The case's points stand in place of the sample's own strip X1 of the field.
  PointsBegin(2, 3, {2});
  ConnectionPointTable& table = ConnectionPoints();
  ConnectionReferenceGroup& slot = table.entries[2].sub[0].references[1];
  slot.head[0] = 1;
  slot.head[1] = 1;   // the field of the cable's file
  slot.head[2] = 2;   // the field of the far end's data
  slot.values[0] = 1; // the place of the core mark
  slot.values[1] = 5; // the cable
  reinterpret_cast<uint8_t*>(&slot)[28] = 2;
  // Core 4 of cable 6 of field 2's own file, its field stored as 0.
  ConnectionReferenceGroup& own = table.entries[2].sub[0].references[0];
  own = slot;
  own.head[1] = 0;
  own.values[1] = 6;
  reinterpret_cast<uint8_t*>(&own)[28] = 4;
  ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
  DataBaseUnitClose(13);
  FieldUnit().currentField = keptField;
  FileWrite(kV841, {{7, 4, 2, 1, 3, 3, 4, 3, 2, "P2", "X5", "12", 3, 1, kPlaceElement}});
  ProjectFieldNames().indent[0] = 100;

  struct Case {
    int32_t file, cable, core;
    bool found;
  };
  // Core 2 of cable 5 of field 2's file is another core; so is core 4 of cable 6 of
  // field 1's file.
  for (const Case c : {Case{1, 5, 2, true}, Case{1, 5, 3, false}, Case{2, 5, 2, false}, Case{2, 6, 4, true},
                       Case{1, 6, 4, false}}) {
    ErrorLogCapture log(drive_);
    fittingplans::FittingCurrentCable() = fittingplans::FittingCableKept{c.file, c.cable, c.core, "W7"};
    PageLoadWithProgress(1);
    fittingplans::ReadFittingPageWire(1, 2, -1, -1, c.cable, c.core, 2, 7, 4, 2, 100, 50, 20, 3, 3, 4, 40);
    EXPECT_EQ(fittingplans::FittingTerminalFound(), c.found ? 1 : 0) << c.file << " " << c.cable << " " << c.core;
    const std::string text = log.Text();
    EXPECT_EQ(text.find("[431]") != std::string::npos, !c.found) << text;
    if (c.core == 3) {
      EXPECT_NE(text.find("W7: 105/3"), std::string::npos) << text;
      EXPECT_NE(text.find(" =2+P2-X5:12"), std::string::npos) << text;
    }
    EXPECT_EQ(FieldUnit().currentField, keptField);
  }
}

// A core that reaches the place only through a chained junction wire is connected there:
// the chain's wires are in the strip's points before its cores are read. Slot 2 of the
// terminals is taken, so a chained core lands in slot 1, one of the two that count. The
// wire's core end is laid out as in a terminal slot (field of the cable's file, cable,
// core), so the same cable of field 2's file is not this field's; a field stored as 0
// is the current field.
TEST_F(PageWireReadingTest, ACoreReachedOnlyThroughAChainedWireIsConnectedOnThePlace) {
  PointsBegin(1, 3, {0, 1, 2});
  ConnectionPointTable& table = ConnectionPoints();
  for (int i = 0; i < 3; ++i) table.entries[i].sub[0].references[2].head[0] = 6;
  ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
  Create(circuitshell::kJunctionUnit, "Mintaprojekt.All\\MEZO__1\\ChainTest.Inf", {16, 16, 16, 16, 16});
  fittingplans::FittingGeneration().currentElement = kPlaceElement;
  fittingplans::ChainJunctionPoints();
  ASSERT_TRUE(fittingplans::JunctionBuffersHeld());
  // Core 2 of cable 3 of field 1's cable file, chained to terminal 2 of strip 1 of place 1.
  fittingplans::JunctionPointDescriptor core{};
  core.kind = fittingplans::kPointCore;
  core.number = 1;
  core.position = 3;
  core.pointName[1] = 2;
  fittingplans::JunctionPointDescriptor strip{};
  strip.kind = fittingplans::kPointStrip;
  strip.number = 1;
  strip.position = 2;
  StripRail(strip) = 1;
  fittingplans::JunctionListView<fittingplans::ChainConnectionEntry> wires = fittingplans::ConnectionList();
  wires[0].end[0] = core;
  wires[0].end[1] = strip;
  // Core 1 of cable 3 of field 2's file, chained to terminal 1.
  core.number = 2;
  fittingplans::CoreEnd(core) = 1;
  strip.position = 1;
  wires[1].end[0] = core;
  wires[1].end[1] = strip;
  // Core 1 of cable 4 of the current field's file, its field stored as 0, chained to terminal 3.
  core.number = 0;
  core.position = 4;
  strip.position = 3;
  wires[2].end[0] = core;
  wires[2].end[1] = strip;
  wires.CountSet(3);
  fittingplans::ReadPlaceCoreConnections(1);
  EXPECT_EQ(fittingplans::IsCoreConnected(3, 2), 1);
  EXPECT_EQ(fittingplans::IsCoreConnected(3, 1), 0) << "the core of field 2's file";
  EXPECT_EQ(fittingplans::IsCoreConnected(4, 1), 1) << "field 0 is the current field";
  fittingplans::ReadPlaceCoreConnections(2);
  EXPECT_EQ(fittingplans::IsCoreConnected(4, 1), 0) << "field 0 is not field 2";
  EXPECT_EQ(CurrentFieldState().placeMark, 0);
  fittingplans::CoreConnectionsClear();
  fittingplans::JunctionChainingFree();
  DataBaseUnitClose(circuitshell::kJunctionUnit);
  DataBaseUnitClose(13);
}

// The partner's own link leads to a third field: 425, and its texts are still written.
// The points are named with their fields' numbers and names.
TEST_F(PageWireReadingTest, APartnerPointingElsewhereIsReportedAndStillUsed) {
  ErrorLogCapture log(drive_);
  // The field name table from its start: field f's designation at 6 + 17 (f - 1).
  std::vector<uint8_t> names(6 + 17 * 255, 0);
  const char* fieldNames[3] = {"M1", "M2", "Tizenhat_betűs12"};
  for (int field = 1; field <= 3; ++field) Text(names, 6 + 17 * static_cast<size_t>(field - 1), 17, fieldNames[field - 1]);
  fittingplans::FittingGeneration().fieldNames = names.data();
  FileWrite(kV841, {{7, 4, 2, 3, 9, 1, 1, 3, 2, "P2", "X5", "12"}});
  Read();
  fittingplans::FittingGeneration().fieldNames = nullptr;
  EXPECT_EQ(fittingplans::FittingPageWireLast().resolved, 1);
  const std::string text = log.Text();
  EXPECT_NE(text.find("[425]"), std::string::npos) << text;
  // Each point is a location of the list: its field and page follow its line in the file.
  std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  struct Point {
    const char* text;
    const char* location;
  } points[] = {{"  1:=M1: ", ";1;1;0;3;"}, {"  2:=M2: ", ";1;2;0;7;"}, {"  3:=Tizenhat_bet", ";1;3;0;9;"}};
  for (const Point& p : points) {
    const size_t at = file.find(p.text);
    ASSERT_NE(at, std::string::npos) << p.text << "\n" << text;
    const std::string line = file.substr(at, file.find('\r', at) - at);
    EXPECT_NE(line.find(p.location), std::string::npos) << line;
  }
  EXPECT_TRUE(Has(PageTexts(), "-X5"));
}

// A partner in a place of another field: message 429 names that field.
TEST_F(PageWireReadingTest, APartnerInAnotherFieldsPlaceNamesTheField) {
  ErrorLogCapture log(drive_);
  std::vector<uint8_t> names(6 + 17 * 255, 0);
  Text(names, 6 + 17 * 2, 17, "M3");
  fittingplans::FittingGeneration().fieldNames = names.data();
  FileWrite(kV841, {{7, 4, 2, 1, 3, 3, 4, 3, 3, "P2", "X5", "12"}});
  PageLoadWithProgress(1);
  fittingplans::ReadFittingPageWire(1, 2, -1, -1, 0, 0, 2, 7, 4, 2, 100, 50, 20, 3, 3, 4, 40);
  fittingplans::FittingGeneration().fieldNames = nullptr;
  // After the two points, the line of text 439 (not loaded here) and the field's name.
  const std::vector<std::string> lines = log.Lines();
  const auto at = std::find(lines.begin(), lines.end(), "[429]");
  ASSERT_GE(std::distance(at, lines.end()), 5) << log.Text();
  EXPECT_EQ(at[4], "M3") << log.Text();
}

// What is refused: each gives its message and, when drawing, the placeholder texts.
TEST_F(PageWireReadingTest, RefusedFilesAndPointsGiveTheirMessages) {
  struct Case {
    const char* what;
    const char* signature;   // null: no file
    std::vector<Wire> wires;
    int32_t otherField;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no file", nullptr, {}, 2, "[421]"},
      {"an unknown signature", "TarvoCAD_VOLMARK Windows'NT/XP V9.99 Lap conectings:", {}, 2, "[422]"},
      {"no partner at the point", kV841, {{7, 4, 3, 1, 3, 3, 4, 3, 2, "P2", "X5", "12"}}, 2, "[423]"},
      {"a partner of no field", kV841, {{7, 4, 2, 0, 3, 3, 4, 3, 2, "P2", "X5", "12"}}, 2, "[423]"},
      {"a field out of range", kV841, {}, 256, "[424]"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Linux("Mintaprojekt.All/MEZO__2/PageWire.Inf"));
    if (c.signature) FileWrite(c.signature, c.wires);
    ErrorLogCapture log(drive_);
    PageLoadWithProgress(1);
    fittingplans::ReadFittingPageWire(1, 1, -1, -1, 0, 0, c.otherField, 7, 4, 2, 100, 50, 20, 3, 3, 4, 40);
    EXPECT_EQ(fittingplans::FittingPageWireLast().resolved, 0) << c.what;
    EXPECT_EQ(fittingplans::FittingPageWireLast().placeholder, 1) << c.what;
    EXPECT_NE(log.Text().find(c.message), std::string::npos) << c.what << "\n" << log.Text();
  }
}

// A record cut short ends the reading: the partner behind it is not reached.
TEST_F(PageWireReadingTest, AShortLastRecordEndsTheReading) {
  ErrorLogCapture log(drive_);
  FileWrite(kV841, {{7, 4, 2, 1, 3, 3, 4, 3, 2, "P2", "X5", "12"}});
  const auto path = Linux("Mintaprojekt.All/MEZO__2/PageWire.Inf");
  std::filesystem::resize_file(path, 53 + 200);
  Read(0);
  EXPECT_EQ(fittingplans::FittingPageWireLast().resolved, 0);
  EXPECT_NE(log.Text().find("[423]"), std::string::npos) << log.Text();
}

TEST_F(PageWireReadingTest, AnUnknownLayoutIsRefusedAtOnce) {
  ErrorLogCapture log(drive_);
  fittingplans::ReadFittingPageWire(1, 3, -1, -1, 0, 0, 2, 7, 4, 2, 100, 50, 20, 3, 3, 4, 40);
  EXPECT_NE(log.Text().find("[427]"), std::string::npos) << log.Text();
}

}  // namespace

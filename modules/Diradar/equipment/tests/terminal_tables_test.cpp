// The terminal tables of field 1 of the sample project: the written lengths of the
// selector, the terminal lines of the page files, and the collection of a generated
// circuit page's terminal cells into their strips' tables.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/analysis_page_fixture.h"
#include "equipment/terminal_tables.h"
#include "equipment/work_files.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "runs/phase_sequencer.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "base/analysis_state.h"
#include "runs/analysis_phases.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "stores/designations.h"
#include "cp1250.h"
#include "record_api.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kElement = analysis_page::kPlaceElement;

class TerminalTablesTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    TerminalTypesRecord& types = FieldRecords().terminalTypes;
    std::memset(&types, 0, sizeof types);
    types.further[2] = 2;   // symbol 2, no levels
    TerminalTableForget();
    ResetTerminalConnections(0, 0);
    ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(&settings_);
  }
  void TearDown() override {
    ModuleGlobalsRecord().settings = nullptr;
    SelectTerminalTable(-1, -1);
    DataBaseUnitClose(kConnectionPointsUnit);
    AnalysisPageTest::TearDown();
  }
  // A terminal cell of type 2 at place 1, rail 1; `request` the third word's position bits.
  static void Terminal(int column, int row, uint32_t request = 0, uint32_t label = 0) {
    *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>(0x10000u | (1u << 2) | (1u << 10));
    *logical::LogicalWordRef(3, column, row) = static_cast<int32_t>((2u << 3) | request);
    *logical::LogicalWordRef(5, column, row) = static_cast<int32_t>(label);
  }
  // A wire from the cell to a junction point four cells to its right.
  static void WireToJunction(int column, int row) {
    for (int c = column; c < column + 4; ++c) *logical::LogicalWordRef(2, c, row) |= 2;
    *logical::LogicalWordRef(1, column + 4, row) = 0x10000;
  }
  // One terminal on bus wire 3 with one wire, drawn on each of three pages and collected.
  static void BusWireTerminalOnThreePages() {
    SelectTerminalTable(-1, -1);
    ResetTerminalConnections(0, 0);
    for (int page = 1; page <= 3; ++page) {
      logical::ClearLogicalPage();
      Terminal(10, 20);
      *logical::LogicalWordRef(2, 9, 20) = static_cast<int32_t>(2u | 0x10u | (4u << 8));   // bus wire 3 runs in
      WireToJunction(10, 20);
      AnalyzeTerminalPage(page, 0);
    }
  }
  // The run's log as written so far.
  static std::string LogText() {
    char path[260] = "";
    ErrorLogPathBuild(ErrorLog().baseName, path, sizeof path);
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string text(1 << 20, '\0');
    DWORD read = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    CloseHandle(file);
    text.resize(read);
    return text;
  }
  static int SegmentLength(int rail) {
    int count = 0;
    int lengths[64] = {};
    if (DataBaseGetSegmens(kConnectionPointsUnit, 1, kElement, &count, lengths, 64) != 0 || count < rail) return -1;
    return lengths[rail - 1];
  }
};

TEST_F(TerminalTablesTest, WrittenLengthsOfTheSelector) {
  struct Case {
    int count;
    bool exact;
    int length;
  };
  const Case cases[] = {{64, false, 148748}, {959, false, 960 * 1162 + 12}, {960, false, 1022 * 1162 + 12},
                        {5, true, 5822}, {1, false, 64 * 1162 + 12}};
  for (const Case& c : cases) {
    SelectTerminalTable(1, 1);
    TerminalTable& table = ConnectionPoints();
    table.count = static_cast<int16_t>(c.count);
    for (int i = 0; i < c.count; ++i) {
      TerminalRecordEmpty(table.entries[i]);
      table.entries[i].inUse = 2;
    }
    if (c.exact) {
      ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
      TerminalTableForget();
    } else {
      SelectTerminalTable(-1, -1);
    }
    EXPECT_EQ(SegmentLength(1), c.length) << c.count;
  }
  // Selecting the current pair again reads nothing: what is in memory stays.
  SelectTerminalTable(1, 2);
  ConnectionPoints().count = 3;
  SelectTerminalTable(1, 2);
  EXPECT_EQ(ConnectionPoints().count, 3);
}

TEST_F(TerminalTablesTest, FixedTerminalsTakeTheirPositionsAndMergeTheirOccurrences) {
  // Position 5 requested on five pages, and a free terminal; a cell of symbol 1 is no terminal.
  for (int page = 1; page <= 5; ++page) {
    logical::ClearLogicalPage();
    Terminal(10, 20, 2u | (5u << 8));
    if (page == 1) {
      Terminal(30, 5);
      *logical::LogicalWordRef(1, 40, 5) = static_cast<int32_t>(0x10000u | (1u << 2) | (1u << 10));
      *logical::LogicalWordRef(3, 40, 5) = static_cast<int32_t>(1u << 3);
    }
    AnalyzeTerminalPage(page, 0);
  }
  const TerminalTable& table = ConnectionPoints();
  ASSERT_EQ(table.count, 6);
  EXPECT_EQ(table.entries[0].inUse, 2);               // the free terminal at the first empty place
  EXPECT_EQ(table.entries[0].sub[0].values17[0], 30);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(table.entries[i].inUse, -1) << i;
  const TerminalRecord& fixed = table.entries[4];
  EXPECT_EQ(fixed.positionLock, 2);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(fixed.sub[0].values9[k], k + 1) << k;
  // The fifth occurrence: message 624 and a record of its own.
  EXPECT_TRUE(Listed(kMessageOccurrencesFull));
  EXPECT_EQ(table.entries[5].sub[0].values9[0], 5);

  // The lines of the page files: one per occurrence, on the occurrence's page.
  CurrentAnalysisRun().pages = 5;
  CreatePageWorkFiles(0, 0);
  AppendTerminalLapRecords();
  const std::vector<uint8_t> page3 = Bytes("Work/Lap3.Tmp");
  const std::string text(page3.begin(), page3.end());
  EXPECT_EQ(text, "TarvoCAD_VOLMARK Windows NT/XP V8.00 Lapadatok: 3. Page" +
                      cp1250::FromUtf8("\nKod=  2 Sor=   5 Áramut= 10 Pozicio= 20 Shifftkód= 0 Shifft=   0 "));
  EXPECT_EQ(PageWorkMark(3), 2);
  EXPECT_EQ(PageWorkMark(2), 2);

  // Written back at the next selection and read again as it was.
  SelectTerminalTable(-1, -1);
  SelectTerminalTable(1, 1);
  EXPECT_EQ(ConnectionPoints().count, 6);
  EXPECT_EQ(ConnectionPoints().entries[4].sub[0].values9[3], 4);
}

// A fixed terminal drawn on two pages: the second page's wires go into the stored level's
// slots in their own order (a core in slot 2), and a bus wire of another potential there
// gives message 673. A cell without rail bits goes to the rail its content names.
TEST_F(TerminalTablesTest, AFurtherOccurrenceStoresItsWiresInTheirOwnSlots) {
  auto page = [](int potential, bool core) {
    logical::ClearLogicalPage();
    Terminal(10, 20, 2u | (3u << 8));
    for (int c = 10; c < 14; ++c) *logical::LogicalWordRef(2, c, 20) |= 2;
    *logical::LogicalWordRef(1, 14, 20) = 0x10000;  // a junction point
    if (core) {
      *logical::LogicalWordRef(1, 12, 20) = 1;
      *logical::LogicalWordRef(3, 12, 20) = 252 << 1;
      *logical::LogicalWordRef(4, 12, 20) = (9 << 15) | (3 << 9);
    }
    *logical::LogicalWordRef(2, 9, 20) |= static_cast<int32_t>(2u | 0x10u | (static_cast<uint32_t>(potential + 1) << 8));
  };
  page(4, false);
  AnalyzeTerminalPage(1, 0);
  EXPECT_FALSE(Listed(673));
  page(3, true);
  AnalyzeTerminalPage(2, 0);
  const TerminalTable& table = ConnectionPoints();
  ASSERT_EQ(table.count, 3);
  const ConnectionPointLevel& level = table.entries[2].sub[0];
  EXPECT_EQ(level.values9[1], 2);
  EXPECT_EQ(level.references[0].head[0], 4);  // the junction of page 1
  EXPECT_EQ(level.references[2].head[0], 1);  // the core of page 2
  EXPECT_EQ(level.references[2].values[1], 9);
  EXPECT_EQ(level.references[1].head[0], 255);
  EXPECT_EQ(level.potential, 3);
  EXPECT_TRUE(Listed(673));

  logical::ClearLogicalPage();
  *logical::LogicalWordRef(1, 30, 5) = static_cast<int32_t>(0x10000u | (1u << 2));
  *logical::LogicalWordRef(3, 30, 5) = static_cast<int32_t>((2u << 3) | (2u << 18));
  AnalyzeTerminalPage(3, 0);
  int32_t place = 0, rail = 0;
  CurrentTerminalTable(&place, &rail);
  EXPECT_EQ(place, 1);
  EXPECT_EQ(rail, 3);
}

// A drawn wire line of wire type 5 from a terminal to a junction point: stored in the
// terminal's first free slot with its wire type.
TEST_F(TerminalTablesTest, ADrawnWireLineEndingAtATerminalIsStored) {
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  Terminal(10, 20);
  *logical::LogicalWordRef(1, 20, 25) = 0x10000;  // the junction point at the far end
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GridCellToPoint(10, 20, &x1, &y1);
  GridCellToPoint(20, 25, &x2, &y2);
  const double points[] = {x1, y1, x2, y1, x2, y2};
  const LineAttrib attrib{0, 1, 0};
  SetLine(&attrib, 3, points);
  const int32_t address = get_record_adress(1001);
  record_write(REC_POLYLINE);
  SetRecordElemType(800005, address);
  AnalyzeTerminalPage(1, 0);
  ASSERT_EQ(ConnectionPoints().count, 1);
  const ConnectionReferenceGroup& slot = ConnectionPoints().entries[0].sub[0].references[0];
  EXPECT_EQ(slot.head[0], 4);
  EXPECT_EQ(slot.head[3], 5);
  EXPECT_EQ(slot.text[0], 20);
  EXPECT_EQ(slot.text[1], 25);
  DrawingDataAdress(1);
  all_grafik_layers_clear();
}

TEST_F(TerminalTablesTest, LevelsOfOneTerminalJoinByLabel) {
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  types.further[1] = 2 | (2 << 16);   // type 3: two levels
  types.catalogueId1[1] = 7;
  auto level = [](int column, int row, uint32_t index, uint32_t label) {
    *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>(0x10000u | (1u << 2) | (1u << 10) | (index << 20));
    *logical::LogicalWordRef(3, column, row) = static_cast<int32_t>(3u << 3);
    *logical::LogicalWordRef(5, column, row) = static_cast<int32_t>(label);
  };
  level(5, 5, 0, '7');
  level(6, 9, 1, '7');
  level(7, 9, 1, '8');
  AnalyzeTerminalPage(1, 0);
  const TerminalTable& table = ConnectionPoints();
  ASSERT_EQ(table.count, 2);
  EXPECT_EQ(table.entries[0].subPoints, 2);
  EXPECT_EQ(table.entries[0].sub[1].values17[0], 6);   // label 7's second level joined the first
  EXPECT_EQ(table.entries[1].sub[1].values17[0], 7);   // label 8 is a terminal of its own
}

// Link numbers of a fixed terminal drawn twice: the first is kept with its page, the
// second is reported even when it is the same; a two-level terminal loses its numbers.
TEST_F(TerminalTablesTest, LinkNumbersOfOccurrencesAndOfMultiLevelTerminals) {
  for (int page = 1; page <= 2; ++page) {
    logical::ClearLogicalPage();
    Terminal(10, 20, 2u | (3u << 8));
    *logical::LogicalWordRef(4, 10, 20) = static_cast<int32_t>((7u << 7) | (page == 2 ? (4u << 21) : 0u));
    AnalyzeTerminalPage(page, 0);
  }
  const ConnectionPointLevel& level = ConnectionPoints().entries[2].sub[0];
  EXPECT_EQ(level.sideA, 7);
  EXPECT_EQ(level.chainA, 1);
  EXPECT_EQ(level.sideB, 4);   // link 2 only on the second page: taken from there
  EXPECT_EQ(level.chainB, 2);
  EXPECT_TRUE(Listed(789));
  EXPECT_FALSE(Listed(790));

  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  types.further[1] = 2 | (2 << 16);   // type 3: two levels
  types.catalogueId1[1] = 7;
  logical::ClearLogicalPage();
  *logical::LogicalWordRef(1, 30, 5) = static_cast<int32_t>(0x10000u | (1u << 2) | (1u << 10));
  *logical::LogicalWordRef(3, 30, 5) = static_cast<int32_t>(3u << 3);
  *logical::LogicalWordRef(4, 30, 5) = static_cast<int32_t>(5u << 7);
  AnalyzeTerminalPage(3, 0);
  EXPECT_TRUE(Listed(805));
  const ConnectionPointLevel& multi = ConnectionPoints().entries[0].sub[0];
  EXPECT_EQ(multi.values17[0], 30);
  EXPECT_EQ(multi.sideA, -1);
}

TEST_F(TerminalTablesTest, AFullStripEndsThePageWithMessage626) {
  SelectTerminalTable(1, 1);
  TerminalTable& table = ConnectionPoints();
  table.count = kConnectionPointsStored;
  for (int i = 0; i < table.count; ++i) {
    TerminalRecordEmpty(table.entries[i]);
    table.entries[i].inUse = 2;
    table.entries[i].typeCode = 9;
  }
  Terminal(1, 1);
  Terminal(2, 1);
  EXPECT_EQ(AnalyzeTerminalBlocks(1, 80, 1, 1), kTerminalTableFull);
  EXPECT_TRUE(Listed(kMessageTableFull));
  EXPECT_EQ(table.count, kConnectionPointsStored);
}

// A field whose terminals all stand on one strip: the table the collection leaves current
// is in Conection.Inf once the optimisation step has run, before the next field's reset.
TEST_F(TerminalTablesTest, TheLastStripOfTheCollectionIsWrittenByTheOptimisation) {
  Terminal(10, 5);
  Terminal(20, 5);
  AnalyzeTerminalPage(1, 0);
  ASSERT_EQ(ConnectionPoints().count, 2);
  EXPECT_EQ(SegmentLength(1), -1);
  AnalysisStepCall(kStepTerminalOptimise, 0, 0);
  // The phase's end lets the file go, so that a generation after the analysis opens it.
  EXPECT_EQ(SegmentLength(1), -1) << "the connection-point file stays open";
  ASSERT_EQ(OpenConnectionPointsFile(kConnectionPointsUnit, 0, 0), -1);
  EXPECT_EQ(SegmentLength(1), 2 * 1162 + 12) << "the optimisation writes each table exactly";
  TerminalTableForget();
  SelectTerminalTable(1, 1);
  EXPECT_EQ(ConnectionPoints().count, 2);
  EXPECT_EQ(ConnectionPoints().entries[1].sub[0].values17[0], 20);
}

TEST_F(TerminalTablesTest, AResetThatCannotMakeTheUnitStopsTheAnalysis) {
  DataBaseUnitClose(kConnectionPointsUnit);
  FieldUnit().currentField = 9;
  ResetTerminalConnections(0, 0);
  EXPECT_TRUE(Listed(kMessageTerminalUnit));
  EXPECT_FALSE(WorkerKeepRunning());
}

// A terminal over two cells: link 1 and jumper 1 from the main cell and link 2 and
// jumper 2 from its partner (the other way round when reversed; the mirror bit turns the
// reversal round), and each cell's wires in a slot pair of their own, the main cell's in
// slots 0-1 (2-3 when mirrored).
TEST_F(TerminalTablesTest, TwoCellTerminalsTakeTheirNumbersAndSlotPairsFromBothCells) {
  struct Case {
    bool reversed, mirrored;
    uint8_t flags;
    int linkA, linkB, mainSlot, partnerSlot;
  } const cases[] = {
      {false, false, 1, 7, 4, 0, 3},
      {true, false, 9, 6, 5, 0, 3},
      {false, true, 11, 6, 5, 3, 0},
  };
  for (const Case& c : cases) {
    SelectTerminalTable(-1, -1);
    ResetTerminalConnections(0, 0);
    logical::ClearLogicalPage();
    Terminal(10, 20);
    Terminal(10, 21);
    *logical::LogicalWordRef(3, 10, 20) |= static_cast<int32_t>(3u << 29);   // first half
    *logical::LogicalWordRef(3, 10, 21) |= static_cast<int32_t>(1u << 29);   // second half
    if (c.reversed) *logical::LogicalWordRef(1, 10, 20) |= 1 << 19;
    *logical::LogicalWordRef(4, 10, 20) = static_cast<int32_t>((7u << 7) | (5u << 21) | (c.mirrored ? 1u << 30 : 0u));
    *logical::LogicalWordRef(4, 10, 21) = static_cast<int32_t>((6u << 7) | (4u << 21));
    WireToJunction(10, 20);
    WireToJunction(10, 21);
    AnalyzeTerminalPage(1, 0);
    const TerminalTable& table = ConnectionPoints();
    ASSERT_EQ(table.count, 1) << c.flags;   // the partner cell is no terminal of its own
    const ConnectionPointLevel& level = table.entries[0].sub[0];
    EXPECT_EQ(level.marker, c.flags);
    EXPECT_EQ(level.sideA, c.linkA) << c.flags;
    EXPECT_EQ(level.sideB, c.linkB) << c.flags;
    for (int k = 0; k < 4; ++k) {
      const int expected = k == c.mainSlot || k == c.partnerSlot ? 4 : 255;   // no hold mark is left
      EXPECT_EQ(level.references[k].head[0], expected) << "flags " << int(c.flags) << " slot " << k;
    }
    EXPECT_EQ(level.references[c.mainSlot].text[1], 20);
    EXPECT_EQ(level.references[c.partnerSlot].text[1], 21);
  }
}

// A fixed terminal drawn again with another type, state, label or reversal: the message
// with the lines of both occurrences, and the record takes the state (flag bit 0) and the
// label of the later cell.
TEST_F(TerminalTablesTest, FurtherOccurrencesOfAFixedTerminalListTheirDifferences) {
  struct Case {
    const char* what;
    uint32_t type, state, label;
    bool reversed;
    int message;
  } const cases[] = {
      {"same", 2, 0, '7', false, 0},
      {"type", 3, 0, '7', false, 622},
      {"state", 2, 2, '7', false, 732},
      {"label", 2, 0, '8', false, 726},
      {"reversal", 2, 0, '7', true, 734},
  };
  for (const Case& c : cases) {
    SelectTerminalTable(-1, -1);
    ResetTerminalConnections(0, 0);
    ErrorLog().summary.clear();
    for (int page = 1; page <= 2; ++page) {
      logical::ClearLogicalPage();
      const bool later = page == 2;
      Terminal(10, 20, 2u | (3u << 8), later ? c.label : '7');
      Terminal(10, 21);
      *logical::LogicalWordRef(3, 10, 20) = static_cast<int32_t>(((later ? c.type : 2u) << 3) | 2u | (3u << 8) | (3u << 29));
      *logical::LogicalWordRef(3, 10, 21) |= static_cast<int32_t>(1u << 29);
      if (later && c.reversed) *logical::LogicalWordRef(1, 10, 20) |= 1 << 19;
      *logical::LogicalWordRef(4, 10, 20) = static_cast<int32_t>((later ? c.state : 0u) << 28);
      AnalyzeTerminalPage(page, 0);
    }
    const TerminalTable& table = ConnectionPoints();
    ASSERT_EQ(table.count, 3) << c.what;
    const TerminalRecord& r = table.entries[2];
    EXPECT_EQ(r.sub[0].values9[1], 2) << c.what;   // merged as the second occurrence
    for (int id : {622, 726, 732, 734}) EXPECT_EQ(Listed(id), id == c.message) << c.what << " " << id;
    EXPECT_EQ(r.value7, c.state) << c.what;
    EXPECT_EQ(r.value10 & 1, c.message == 732 ? 1 : 0) << c.what;
    EXPECT_EQ(reinterpret_cast<const char*>(&r.sub[0].value44)[0], static_cast<char>(c.label)) << c.what;
  }
  const std::string log = LogText();
  EXPECT_NE(log.find(cp1250::FromUtf8("Következő sorkapocshely")), std::string::npos) << log;
  EXPECT_NE(log.find(cp1250::FromUtf8(": - Fordított")), std::string::npos) << log;
  EXPECT_NE(log.find("Nincs tipusa"), std::string::npos) << log;
}

// With the potential check on, a bus-wire terminal drawn with one wire on each of three
// pages shares its record until the symbol's capacity of 2 is reached; without the check
// every drawing is a terminal of its own.
TEST_F(TerminalTablesTest, BusWireTerminalsShareARecordUpToTheSymbolsCapacity) {
  auto* settings = reinterpret_cast<uint8_t*>(&settings_);
  settings_.option266 = 2;   // merge mode "2. bekötésig összevonva" of symbol 2
  for (const bool check : {true, false}) {
    settings[kTerminalOptionByte] = check ? 1 : 0;
    BusWireTerminalOnThreePages();
    const TerminalTable& table = ConnectionPoints();
    ASSERT_EQ(table.count, check ? 2 : 3) << check;
    EXPECT_EQ(table.entries[0].sub[0].potential, 3);
    if (!check) continue;
    EXPECT_EQ(table.entries[0].sub[0].values9[1], 2);
    EXPECT_EQ(table.entries[0].sub[0].references[3].head[0], 4);   // page 2's wire beside page 1's
    EXPECT_EQ(table.entries[1].sub[0].values9[0], 3);
  }
}

// The page-connect name's default attribute, stored whole by the cover page's "save as
// default", switches none of the terminal checks: with a white name the potential check
// stays off and the three drawings stay three terminals.
TEST_F(TerminalTablesTest, ASavedPageConnectColourSwitchesNoTerminalCheck) {
  settings_.option266 = 2;
  TextAttrib name{};
  name.color = 0xFFFFFF;
  name.width = 1.0;
  name.height = 2.5;
  std::memcpy(reinterpret_cast<uint8_t*>(&settings_) + offsetof(ProjectSettingsRecord, pageConnectNameText), &name,
              sizeof name);
  EXPECT_FALSE(TerminalPotentialCheck());
  EXPECT_FALSE(StrictTerminalNames());
  EXPECT_EQ(SettingsByte(kTerminalNumberOptionByte), 0);
  BusWireTerminalOnThreePages();
  EXPECT_EQ(ConnectionPoints().count, 3);
}

// The wires one terminal of symbol 2-5 takes are the analysis's four merge modes: mode 0
// ("no merging") and anything above 4 read 1, as does a symbol outside 2-5.
TEST_F(TerminalTablesTest, TheSymbolCapacitiesAreTheMergeModesOfTheSettingsBox) {
  const uint8_t modes[4] = {0, 3, 4, 7};
  std::memcpy(reinterpret_cast<uint8_t*>(&settings_) + kTerminalCapacityBytes, modes, sizeof modes);
  const int32_t expected[] = {1, 1, 3, 4, 1, 1};
  for (int32_t symbol = 1; symbol <= 6; ++symbol)
    EXPECT_EQ(TerminalSymbolCapacity(symbol), expected[symbol - 1]) << symbol;
  ProjectSettingsDefaults(settings_);
  EXPECT_EQ(TerminalSymbolCapacity(2), 2);
}

// The location line of a terminal: field, place, strip and the position, or the
// terminal's own label when it carries one.
TEST_F(TerminalTablesTest, TheLocationLineNamesFieldPlaceStripAndPositionOrLabel) {
  std::strcpy(Places().records[0].stripName[0], "X7");
  std::strcpy(ProjectFieldNames().designation[FieldUnit().currentField - 1], "F9");
  Terminal(10, 20, 2u | (5u << 8));
  Terminal(12, 20, 2u | (6u << 8), 'K');
  AnalyzeTerminalPage(1, 0);
  ReportTerminalLocation(1, 1, 5, ConnectionPoints().entries[4]);
  ReportTerminalLocation(1, 1, 6, ConnectionPoints().entries[5]);
  const std::string log = LogText();
  char sign[64] = {};
  PlaceSignText(0, 1, 0, sign);
  EXPECT_NE(log.find(std::string(" =F9") + sign + "-X7:5"), std::string::npos) << log;
  EXPECT_NE(log.find(std::string(" =F9") + sign + "-X7:K"), std::string::npos) << log;
}

// The name texts and bus wires of a terminal: the partner's name where the main cell has
// none, 731 when the two cells name it differently, 730 when they stand on different bus
// wires, 487 when a terminal on a bus wire also has a name.
TEST_F(TerminalTablesTest, NamesAndBusWiresOfBothCellsAreCompared) {
  auto* settings = reinterpret_cast<uint8_t*>(&settings_);
  settings[kTerminalOptionByte] = 1;
  auto name = [](int column, int row, const char* text) {
    double x = 0, y = 0;
    GridCellToPoint(column, row, &x, &y);
    TextAttrib attrib{};
    attrib.color = 1;
    attrib.width = 1.0;
    attrib.height = 2.5;
    const double position[2] = {x, y};
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), position, text);
    SetWriteGrafikType(32001);
    get_record_adress(1001);
    record_write(REC_TEXT);
    SetWriteGrafikType(0);
  };
  struct Case {
    const char* mainName;
    const char* partnerName;
    int mainBus, partnerBus;   // bus wire index + 1 beside each cell, 0 none
    const char* stored;
    int message;
  } const cases[] = {
      {"", "X2", 0, 0, "X2", 0},
      {"X1", "X2", 0, 0, "X1", 731},
      {"", "", 4, 6, "", 730},
      {"X1", "", 4, 0, "X1", 487},
  };
  for (const Case& c : cases) {
    SelectTerminalTable(-1, -1);
    ResetTerminalConnections(0, 0);
    ErrorLog().summary.clear();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    logical::ClearLogicalPage();
    Terminal(10, 20);
    Terminal(10, 21);
    *logical::LogicalWordRef(3, 10, 20) |= static_cast<int32_t>(3u << 29);
    *logical::LogicalWordRef(3, 10, 21) |= static_cast<int32_t>(1u << 29);
    if (c.mainName[0]) name(10, 20, c.mainName);
    if (c.partnerName[0]) name(10, 21, c.partnerName);
    if (c.mainBus) *logical::LogicalWordRef(2, 9, 20) = static_cast<int32_t>(2u | 0x10u | (static_cast<uint32_t>(c.mainBus) << 8));
    if (c.partnerBus)
      *logical::LogicalWordRef(2, 9, 21) = static_cast<int32_t>(2u | 0x10u | (static_cast<uint32_t>(c.partnerBus) << 8));
    AnalyzeTerminalPage(1, 0);
    ASSERT_EQ(ConnectionPoints().count, 1) << c.message;
    EXPECT_STREQ(ConnectionPoints().entries[0].sub[0].text, c.stored) << c.message;
    for (int id : {487, 730, 731}) EXPECT_EQ(Listed(id), id == c.message) << c.message << " " << id;
  }
  DrawingDataAdress(1);
  all_grafik_layers_clear();
}

// A connection's name fills the slot's 16-byte text and nothing after it: the byte that
// follows the text keeps its value, also under a name of the full 16 characters.
TEST(TerminalSlotTest, TheNameFillsOnlyTheSlotsText) {
  ConnectionPointLevel level{};
  std::memset(level.references, 255, sizeof level.references);
  for (ConnectionReferenceGroup& slot : level.references) slot.value26 = 0x5A;
  const char name[17] = "ABCDEFGHIJKLMNOP";
  const char point[9] = "X1:12";
  ASSERT_EQ(StoreTerminalConnection(level, 2, 1, 1, 3, 4, name, point, 1, 0, 0, 0, 0), 0);
  const ConnectionReferenceGroup slot = level.references[0];
  EXPECT_EQ(slot.head[0], 2);
  EXPECT_EQ(std::string(slot.text, sizeof slot.text), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(slot.value26, 0x5A) << "the byte after the text";
}

}  // namespace

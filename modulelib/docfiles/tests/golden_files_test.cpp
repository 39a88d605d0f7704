// The stored formats of the shared pieces byte for byte against the golden files that
// fixtures/make_golden_files.py writes from the layout tables: the place settings
// record, the tables of the apparatus and connection point files and the selected-pages
// file. Each format is written from values filled through our structures, read and
// written again unchanged, and every older layout is upgraded to its golden current form.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "field_files_fixture.h"
#include "golden_file.h"
#include "pointfiles/field_settings.h"
#include "frame/module_root.h"
#include "plans/technical_plans.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "docfiles/selected_pages.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void CopyText(char* to, size_t size, const char* cp1250) {
  std::memset(to, 0, size);
  std::memcpy(to, cp1250, strnlen(cp1250, size - 1));
}

// The C++ side of the generator's fillings: the same values through our structures.
void FillSettings(FieldSettingsRecord& r) {
  FieldSettingsDefaults(r);
  r.changed = 1;
  r.value7 = 0x11;
  for (int p = 0; p < kSettingsPages; ++p) {
    r.wireDefault[0][p] = static_cast<uint8_t>(0x20 + p % 5);
    r.wireDefault[1][p] = static_cast<uint8_t>(1 + p % 4);
    r.wireDefault[2][p] = static_cast<uint8_t>(0x34 + p % 3);
    r.wireDefault[3][p] = static_cast<uint8_t>(p);
    r.pageValue32[p] = p * 100003 - 500000;
    r.pageValue16[0][p] = static_cast<int16_t>(64 + p);
    r.pageValue16[1][p] = static_cast<int16_t>(-60 - p);
    r.pageValue16[2][p] = static_cast<int16_t>(5 * p);
    r.pageValue8[p] = static_cast<uint8_t>(2 + p % 7);
    for (int a = 0; a < 6; ++a) r.tail[a][p] = static_cast<uint8_t>(3 * (a + 1) + p % 11);
  }
  for (int i = 0; i < 2046; ++i) r.added[i] = static_cast<uint8_t>(7 * i + 3);
  r.tailSource = 2;
  r.tailValue = 0x42;
}

void FillAparatEntry(AparatPointEntry& e, int n) {
  e = AparatPointEntry{};
  e.connection[0] = static_cast<int8_t>(1 + n % 3);
  e.connection[1] = static_cast<int8_t>(n % 2 ? -1 : 2);
  e.value2[0] = static_cast<uint8_t>(2 + n);
  e.value2[1] = static_cast<uint8_t>(3 + n);
  e.value4[0] = static_cast<uint8_t>(40 + n);
  e.value4[1] = static_cast<uint8_t>(50 + n);
  e.value6[0] = static_cast<uint8_t>(60 + n);
  e.value6[1] = static_cast<uint8_t>(70 + n);
  e.value8[0] = static_cast<int16_t>(-800 - n);
  e.value8[1] = static_cast<int16_t>(800 + n);
  e.value12[0] = static_cast<int16_t>(1200 + n);
  e.value12[1] = static_cast<int16_t>(-1200 - n);
  e.value16[0] = static_cast<int16_t>(1600 + n);
  e.value16[1] = static_cast<int16_t>(1700 + n);
  char text[32];
  std::snprintf(text, sizeof text, "X%d:Sorkapocs", n % 10);
  CopyText(e.textA, sizeof e.textA, text);
  e.value36A = static_cast<uint8_t>(36 + n);
  std::snprintf(text, sizeof text, "V\xE9""d\xF5-%d\xC1g", n);  // Védő-nÁg
  CopyText(e.textB, sizeof e.textB, text);
  e.value36B = static_cast<uint8_t>(53 + n);
  e.value54A = 540000 + n;
  e.value58A = static_cast<uint8_t>(58 + n);
  const uint8_t addedA[4] = {0x59, static_cast<uint8_t>(n), 0xA9, 0x01};
  std::memcpy(e.addedA, addedA, 4);
  e.value54B = -630000 - n;
  e.value58B = static_cast<uint8_t>(67 + n);
  const uint8_t addedB[4] = {0x68, static_cast<uint8_t>(n), 0xB8, 0x02};
  std::memcpy(e.addedB, addedB, 4);
}

constexpr int kGroups = 2;
constexpr int kPoints = 5;
constexpr int kPlaceAparats = 3;
const char* PlaceSign() { return "+F\xF5""eloszt\xF3"; }  // +Főelosztó

void FillPlaceAparatEntry(PlaceAparatEntry& e, int i) {
  char designation[17];
  std::memcpy(designation, e.designation, sizeof designation);
  e = PlaceAparatEntry{};
  e.deviceNumber = static_cast<int16_t>(11 * i - 5);
  e.typeElement = static_cast<int16_t>(300 + i);
  e.secondElement = static_cast<int16_t>(400 + i);
  e.value6 = static_cast<uint8_t>(6 + i);
  e.value7 = static_cast<uint8_t>(7 + i);
  e.railPosition = static_cast<int16_t>(-8 - i);
  e.railNumber = static_cast<uint8_t>(10 + i);
  char text[64];
  if (i == 0) {
    std::memcpy(e.designation, designation, sizeof designation);  // the place, as read
  } else {
    std::snprintf(text, sizeof text, "-K%dM\xE1gneskapcs", i);  // Mágneskapcs
    CopyText(e.designation, sizeof e.designation, text);
  }
  CopyText(e.manufacturer, sizeof e.manufacturer, "Villamos Gy\xE1rt\xF3 Kft. Gy\xF5r");
  std::snprintf(text, sizeof text, "F\xF5kapcsol\xF3 %d", i);  // Főkapcsoló
  CopyText(e.typeText, 21, text);
  // The nominal text area filled with marker bytes and numbers that show where they land.
  auto* nominal = reinterpret_cast<uint8_t*>(e.nominalText);
  for (int j = 0; j < 16; ++j) {
    nominal[j] = static_cast<uint8_t>(98 + j + i);
    nominal[16 + j] = static_cast<uint8_t>(114 + j + i);
  }
  const int32_t at130 = 130000 + i;
  const int16_t at134 = static_cast<int16_t>(-134 - i);
  std::memcpy(nominal + 32, &at130, 4);
  std::memcpy(nominal + 36, &at134, 2);
  nominal[38] = static_cast<uint8_t>(136 + i);
  e.page = static_cast<int16_t>(1 + i);
  e.x = 12.5 + i;
  e.y = -7.25 * (i + 1);
  e.value179 = 179.125;
  e.symbolNumber = static_cast<int16_t>(187 + i);
  e.value191 = 191;
  e.value192 = 0.375 + i;
  e.flags = static_cast<uint8_t>(200 - i);
  std::snprintf(text, sizeof text, "Sor %d \xFB", i);  // ű
  CopyText(reinterpret_cast<char*>(e.texts234), 16, text);
  CopyText(reinterpret_cast<char*>(e.texts234) + 16, 16, "Oszlop \xE9");
  e.texts234[32] = static_cast<uint8_t>(66 + i);
  std::snprintf(text, sizeof text, "Megjegyz\xE9s: tartal\xE9k %d", i);
  CopyText(e.text267, sizeof e.text267, text);
  e.values303[0] = static_cast<uint8_t>(3 + i);
  e.values303[320 - 303] = static_cast<uint8_t>(20 + i);
  e.values303[321 - 303] = static_cast<uint8_t>(21 + i);
  e.values303[324 - 303] = static_cast<uint8_t>(24 + i);
}

void FillSubPoint(ConnectionPointLevel& s, int n) {
  s = ConnectionPointLevel{};
  s.potential = static_cast<int16_t>(n - 1);
  s.sideA = static_cast<int8_t>(1 + n % 3);
  s.sideB = static_cast<int8_t>(n % 3 - 1);
  s.value4 = static_cast<uint8_t>(4 + n);
  s.value5 = static_cast<uint8_t>(5 + n);
  s.kind = static_cast<int8_t>(1 + n % 3);
  const uint8_t sources[3] = {1, 10, 0};
  s.thirdSource = sources[n % 3];
  s.fourthSource = static_cast<uint8_t>(2 + n);
  for (int j = 0; j < 4; ++j) {
    s.values9[j] = static_cast<int16_t>(100 * n + j - 50);
    s.values17[j] = static_cast<uint8_t>(17 + j + n);
    s.values21[j] = static_cast<uint8_t>(21 + j + n);
  }
  s.marker = static_cast<uint8_t>(8 * (n % 2) + 1);
  s.value44 = -123456 + n;
  s.value48 = static_cast<uint8_t>(48 + n);
  char text[96];
  // Fázis Ln – védőföld ÁRVÍZTŰRŐ tükörfúrógép
  std::snprintf(text, sizeof text, "F\xE1zis L%d \x96 v\xE9""d\xF5""f\xF6ld \xC1RV\xCDZT\xDBR\xD5 t\xFCk\xF6rf\xFAr\xF3g\xE9p", n);
  CopyText(s.text, sizeof s.text, text);
  s.continuation[0] = static_cast<uint16_t>(0x0103 + n);
  s.continuation[1] = static_cast<uint16_t>(0x1F00 | n);
  for (int j = 0; j < 4; ++j) s.slotCopy[j] = static_cast<uint8_t>(0x20 + 0x10 * j + n);
  s.duplicates = static_cast<uint8_t>(n & 0x1F);
  s.chainA = static_cast<int16_t>(7 + n);
  s.chainB = static_cast<int16_t>(-7 - n);
  s.values135[0] = static_cast<int16_t>(1350 + n);
  s.values135[1] = static_cast<int16_t>(-1350 - n);
  for (int j = 0; j < 4; ++j) s.values139[j] = static_cast<uint8_t>(139 + j + n);
  for (int g = 0; g < 4; ++g) {
    ConnectionReferenceGroup& r = s.references[g];
    const uint8_t head[4] = {static_cast<uint8_t>(g), static_cast<uint8_t>(n), 0xA0, 0xFF};
    std::memcpy(r.head, head, 4);
    r.values[0] = static_cast<int16_t>(1000 * g + n);
    r.values[1] = static_cast<int16_t>(1000 * g + n + 10);
    r.values[2] = static_cast<int16_t>(-1000 * g - n);
    std::snprintf(text, sizeof text, "-W%d\xF5%d", g, n);  // -Wgőn
    CopyText(r.text, sizeof r.text, text);
    r.value26 = static_cast<uint8_t>(26 + g);
    r.value27 = 27000 * g + n;
    r.value31 = static_cast<uint8_t>(31 + g);
    const uint8_t tail[4] = {0xEE, static_cast<uint8_t>(g), static_cast<uint8_t>(n), 0};
    std::memcpy(r.tail, tail, 4);
  }
}

void FillPointEntry(ConnectionPointEntry& e, int i) {
  const int subPoints[3] = {0, 2, 4};
  e = ConnectionPointEntry{};
  e.inUse = static_cast<int8_t>(1 + i);
  e.typeCode = static_cast<uint8_t>(10 + i);
  e.value2 = static_cast<uint8_t>(20 + i);
  e.positionLock = static_cast<int8_t>(30 + i);
  e.nameMode = static_cast<int8_t>(40 + i);
  e.value5 = static_cast<int16_t>(-1000 * (i + 1));
  e.value7 = static_cast<uint8_t>(70 + i);
  e.wireColour = static_cast<uint8_t>(80 + i);
  e.subPoints = static_cast<uint8_t>(subPoints[i]);
  e.value10 = 0x01020304 * (i + 1);
  for (int k = 0; k < std::max(1, subPoints[i]); ++k) FillSubPoint(e.sub[k], 4 * i + k);
}

void FillWireSlot(ConnectionWireSlot& s, int n) {
  const uint8_t ends[4] = {0x10, 0x30, 0x50, 0x70};
  s.sides = static_cast<uint8_t>((n % 5) | (((n + 1) % 5) << 4));
  s.end = static_cast<uint8_t>((n % 5) | ends[n % 4]);
  s.positions = static_cast<uint8_t>((n % 4) | ((n % 3) << 4));
  s.value3 = static_cast<uint8_t>(3 + n);
  s.marks = static_cast<uint8_t>((n % 32) | 0x20);
  for (int j = 0; j < 4; ++j) s.order[j] = static_cast<uint8_t>((j + n) % 4);
}

// ---------------------------------------------------------------------------------
class GoldenFilesTest : public FieldFilesTest {
 protected:
  void SetUp() override {
    FieldFilesTest::SetUp();
    PlaceStore& places = Places();
    places.count = 3;
    places.records.assign(3, PlaceRecord{});
    const int32_t elements[3] = {4, 6, 8};
    for (int p = 0; p < 3; ++p) {
      places.records[p].valueA = elements[p];
      places.records[p].order = p == 1 ? 0 : p + 1;  // the second place is not in use
      places.records[p].planned = 1;
    }
    CopyText(places.records[0].name, sizeof places.records[0].name, PlaceSign());
  }
  void TearDown() override {
    for (int unit : units_) DataBaseUnitClose(unit);
    TechnicalPlans().databaseOpen = 0;
    SegbaseTest::TearDown();
  }
  // The units a test left open.
  std::vector<int> units_;
  static void Put(int unit, int level, int element, int segment, const std::vector<uint8_t>& bytes) {
    int count = 0, lengths[1];
    DataBaseGetSegmens(unit, level, element, &count, lengths, 1);
    if (count < segment) {
      ASSERT_EQ(DataBaseSetSegmens(unit, level, element, segment), 0);
    }
    ASSERT_EQ(DataBaseSegmensWrite(unit, level, element, segment, bytes.data(), static_cast<int>(bytes.size())), 0);
  }
};

// ---------------------------------------------------------------------------------
// The place settings record: the place write stores the whole record (its tail came
// from the place).
class GoldenSettingsTest : public GoldenFilesTest {
 protected:
  void SetUp() override {
    GoldenFilesTest::SetUp();
    FieldUnit().unit = 1;
    Create(0, "Minta.Let", {4, 4, 0, 0, 0});
    Create(1, File("Mezo.Dat"), {13, 12, 0, 0, 0});
    units_ = {0, 1};
  }
  // The record of place 1 as loaded, stored at place 2 with the change mark 1.
  static std::vector<uint8_t> LoadedAndStored() {
    LoadFieldSettingsRecord(1);
    CurrentFieldSettings().changed = 1;
    EXPECT_EQ(WriteFieldSettingsRecord(2), 0);
    return ReadSegment(1, 1, 6, 1);
  }
};

TEST_F(GoldenSettingsTest, CurrentRecordIsWrittenAndRereadByteForByte) {
  const auto golden = Golden("field_settings_v100.rec");
  FillSettings(CurrentFieldSettings());
  ASSERT_EQ(WriteFieldSettingsRecord(1), 0);
  EXPECT_BYTES(ReadSegment(1, 1, 4, 1), golden, "written");

  Put(1, 1, 4, 1, golden);
  EXPECT_BYTES(LoadedAndStored(), golden, "read and written again");
}

TEST_F(GoldenSettingsTest, OlderRecordsAreUpgradedToTheGoldenCurrentRecord) {
  for (const char* name :
       {"field_settings_v900", "field_settings_v900_long", "field_settings_v800", "field_settings_oldest"}) {
    Put(1, 1, 4, 1, Golden(std::string(name) + ".rec"));
    EXPECT_BYTES(LoadedAndStored(), Golden(std::string(name) + "_upgraded.rec"), name);
  }
}

// ---------------------------------------------------------------------------------
// The tables of the apparatus and connection point files.
class GoldenTablesTest : public GoldenFilesTest {
 protected:
  void SetUp() override {
    GoldenFilesTest::SetUp();
    Create(14, File("Aparat.Inf"), {2, 8, 0, 8, 0});
    ASSERT_EQ(DataBaseSetSegmens(14, 3, 6, 2), 0);
    Create(15, File("PlaceAparat.Inf"), {2, 12, 0, 0, 0});
    Create(13, File("Conection.Inf"), {2, 12, 0, 0, 0});
    ASSERT_EQ(OpenConnectionWireFile(10), -1);
    units_ = {10, 13, 14, 15};
  }
  // Apparatus 5 holds the table read; a module stores it back at apparatus 6 with the
  // length the read recorded.
  static std::vector<uint8_t> AparatTableStored(int segment) {
    const AparatPointLengths lengths = AparatPointDataLengths();
    const int length = segment == 1 ? lengths.groups : lengths.points;
    const void* table = segment == 1 ? static_cast<const void*>(&AparatGroups()) : &AparatPoints();
    EXPECT_EQ(DataBaseSegmensWrite(14, 3, 6, segment, table, length), 0);
    return ReadSegment(14, 3, 6, segment);
  }
  static void ReadAparat(int segment) {
    ReadAparatPointData(5, segment == 1 ? kGroups : 0, segment == 2 ? kPoints : 0);
  }
  // The placed-apparatus table is written only after a restarting read: a module that
  // edits the table it read restarts it and puts its entries back.
  static std::vector<uint8_t> PlaceAparatsStored() {
    std::vector<uint8_t> table(sizeof(PlaceAparatTable));
    std::memcpy(table.data(), &PlaceAparats(), table.size());
    ReadFieldPlaceAparats(1, 1, 2);
    std::memcpy(&PlaceAparats(), table.data(), table.size());
    WriteFieldPlaceAparats(1, 2);
    return ReadSegment(15, 1, 4, 2);
  }
};

TEST_F(GoldenTablesTest, ApparatusTerminalTables) {
  // Written from our entries (the used slots of a fresh read are unconnected).
  ReadAparat(1);
  AparatGroupTable& groups = AparatGroups();
  std::memcpy(groups.version, "V8.50", 6);
  for (int s = 0; s < kGroups * kAparatGroupEntries; ++s)
    if (s % 16 < 5) FillAparatEntry(groups.entries[s], s);
  EXPECT_BYTES(AparatTableStored(1), Golden("aparat_groups_v850.tbl"), "groups written");
  ReadAparat(2);
  AparatPointTable& points = AparatPoints();
  std::memcpy(points.version, "V8.00", 6);
  for (int s = 0; s < kPoints; ++s) FillAparatEntry(points.entries[s], s + 3);
  EXPECT_BYTES(AparatTableStored(2), Golden("aparat_points_v800.tbl"), "points written");

  struct Case {
    const char* stored;
    const char* expected;
    int segment;
  } const cases[] = {
      {"aparat_groups_v850", "aparat_groups_v850", 1},
      {"aparat_groups_v800", "aparat_groups_v800_upgraded", 1},
      {"aparat_groups_oldest", "aparat_groups_oldest_upgraded", 1},
      {"aparat_points_v800", "aparat_points_v800", 2},
      {"aparat_points_oldest", "aparat_points_oldest_upgraded", 2},
  };
  for (const Case& c : cases) {
    Put(14, 3, 5, c.segment, Golden(std::string(c.stored) + ".tbl"));
    ReadAparat(c.segment);
    EXPECT_BYTES(AparatTableStored(c.segment), Golden(std::string(c.expected) + ".tbl"), c.stored);
  }
}

TEST_F(GoldenTablesTest, PlacedApparatusTable) {
  ReadFieldPlaceAparats(1, 1, 1);
  PlaceAparatTable& table = PlaceAparats();
  table.count = kPlaceAparats;
  for (int j = 0; j < 2139; ++j) table.layout[j] = static_cast<uint8_t>(13 * j + 5);
  for (int i = 0; i < kPlaceAparats; ++i) FillPlaceAparatEntry(table.entries[i], i);
  WriteFieldPlaceAparats(1, 1);
  const auto golden = Golden("place_aparats_v900.tbl");
  EXPECT_BYTES(ReadSegment(15, 1, 4, 1), golden, "written");

  for (const char* name : {"place_aparats_v900", "place_aparats_old"}) {
    Put(15, 1, 4, 1, Golden(std::string(name) + ".tbl"));
    ReadFieldPlaceAparats(1, 0, 1);
    const std::string expected = std::string(name) == "place_aparats_old" ? "place_aparats_old_upgraded" : name;
    EXPECT_BYTES(PlaceAparatsStored(), Golden(expected + ".tbl"), name);
  }
}

TEST_F(GoldenTablesTest, ConnectionPointTables) {
  ConnectionPointTable& table = ConnectionPoints();
  std::memset(&table, 0, sizeof table);
  table.count = 3;
  for (int i = 0; i < 3; ++i) FillPointEntry(table.entries[i], i);
  ASSERT_EQ(WriteFieldConnectionPoints(1, 2, 0), 0);
  const auto golden = Golden("connection_points_v100.tbl");
  EXPECT_BYTES(ReadSegment(13, 1, 4, 2), golden, "written");

  // Read from page 3 and written to page 2: the current table in blocks of 64 slots,
  // the upgraded ones slot by slot.
  struct Case {
    const char* stored;
    const char* expected;
    int exact;
  } const cases[] = {
      {"connection_points_v100", "connection_points_v100", 0},
      {"connection_points_v900", "connection_points_v900_upgraded", 1},
      {"connection_points_v810", "connection_points_v810_upgraded", 1},
      {"connection_points_v800", "connection_points_v800_upgraded", 1},
      {"connection_points_unversioned", "connection_points_unversioned_upgraded", 1},
  };
  for (const Case& c : cases) {
    Put(13, 1, 4, 3, Golden(std::string(c.stored) + ".tbl"));
    ReadFieldConnectionPoints(13, 1, 3);
    ASSERT_EQ(WriteFieldConnectionPoints(1, 2, c.exact), 0) << c.stored;
    EXPECT_BYTES(ReadSegment(13, 1, 4, 2), Golden(std::string(c.expected) + ".tbl"), c.stored);
  }

  // A table of a V6.0 file, read while the file is opened with its old layout.
  DataBaseUnitClose(13);
  std::filesystem::remove(Linux("Minta.All/MEZO__7/Conection.Inf"));
  Create(13, File("Conection.Inf"), {2, 12, 0, 0, 0});
  ASSERT_EQ(DataBaseNameWrite(13, 0, 1, "Conection points for TarvoCAD VOLMARK V6.0"), 0);
  Put(13, 1, 4, 3, Golden("connection_points_v60.tbl"));
  DataBaseUnitClose(13);
  ASSERT_EQ(OpenConnectionPointsFile(13, 0, 1), -1);
  ReadFieldConnectionPoints(13, 1, 3);
  ASSERT_EQ(WriteFieldConnectionPoints(1, 2, 1), 0);
  EXPECT_BYTES(ReadSegment(13, 1, 4, 2), Golden("connection_points_v60_upgraded.tbl"), "V6.0 file");
}

TEST_F(GoldenTablesTest, ConnectionWireTables) {
  std::memset(&ConnectionPoints(), 0, sizeof(ConnectionPointTable));
  ConnectionWireTable& table = ConnectionWires();
  std::memset(&table, 0, sizeof table);
  table.count = 3;
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 4; ++k) FillWireSlot(table.entries[i].slot[k], 4 * i + k);
  WriteFieldConnectionWires(1, 1);
  EXPECT_BYTES(ReadSegment(10, 1, 4, 1), Golden("connection_wires_v900.tbl"), "written");

  // Read from page 2 without alignment and written to page 1; new slots take the
  // defaults of that page in the settings record.
  FillSettings(CurrentFieldSettings());
  struct Case {
    const char* stored;
    const char* expected;
  } const cases[] = {
      {"connection_wires_v900", "connection_wires_v900"},
      {"connection_wires_v800", "connection_wires_v800_upgraded"},
      {"connection_wires_oldest", "connection_wires_oldest_upgraded"},
  };
  for (const Case& c : cases) {
    Put(10, 1, 4, 2, Golden(std::string(c.stored) + ".tbl"));
    ReadFieldConnectionWires(10, 1, 2, 0);
    WriteFieldConnectionWires(1, 1);
    EXPECT_BYTES(ReadSegment(10, 1, 4, 1), Golden(std::string(c.expected) + ".tbl"), c.stored);
  }
}

// An old file is copied into the current one whole: its tables keep every byte, and no
// message is shown on the way.
TEST_F(GoldenTablesTest, OldFilesKeepTheirTablesThroughTheUpgrade) {
  struct Case {
    int unit;
    const char* file;
    const char* oldName;
    const char* name;
    const char* table;
  } const cases[] = {
      {15, "PlaceAparat", "PlaceAparats for TarvoCAD VOLMARK V6.0", "PlaceAparats for TarvoCAD VOLMARK V8.4",
       "place_aparats_v900"},
      {13, "Conection", "Conection points for TarvoCAD VOLMARK V6.3", "Conection points for TarvoCAD VOLMARK V8.4",
       "connection_points_v100"},
      {10, "ConectPoint", "Conection wire for TarvoCAD VOLMARK V6.0", "Conection wire for TarvoCAD VOLMARK V8.4",
       "connection_wires_v900"},
  };
  for (const Case& c : cases) {
    const std::string file = std::string(c.file) + ".Inf";
    DataBaseUnitClose(c.unit);
    std::filesystem::remove(Linux("Minta.All/MEZO__7/" + file));
    Create(c.unit, File(file.c_str()), {1, 8, 8, 0, 0});
    ASSERT_EQ(DataBaseNameWrite(c.unit, 0, 1, c.oldName), 0);
    const auto table = Golden(std::string(c.table) + ".tbl");
    Put(c.unit, 1, 4, 1, table);
    DataBaseUnitClose(c.unit);
    AutomationLogClear();
    const int opened = c.unit == 15 ? OpenPlaceAparatsFile(1)
                       : c.unit == 13 ? OpenConnectionPointsFile(13, 1, 0)
                                      : OpenConnectionWireFile(10);
    EXPECT_EQ(opened, -1) << c.file;
    EXPECT_EQ(Boxes(), 0) << c.file;
    char name[64] = {};
    ASSERT_EQ(DataBaseNameRead(c.unit, 0, 1, name, 48), 0);
    EXPECT_STREQ(name, c.name);
    EXPECT_BYTES(ReadSegment(c.unit, 1, 4, 1), table, c.file);
  }
}

// ---------------------------------------------------------------------------------
// The selected-pages file as the image the generator writes: level sizes, then every
// element with a name or segments (level, element, 48-byte name, segment count and
// each segment's int32 length and bytes), then -1.
class GoldenSelectedPagesTest : public GoldenFilesTest {
 protected:
  void SetUp() override {
    GoldenFilesTest::SetUp();
    ModuleInstallRootSet("C:\\");
    FieldStateDefaults(CurrentFieldState());
    PageList() = PageListState{};
    SelectedPages() = SelectedPagesState{};
    SelectedPages().fieldIndex = 6;
    Create(1, File("Mezo.Dat"), {12, 8, 0, 0, 0});
    // The field's general plans: numbers 1 and 2 in the technical plan index.
    Create(kPlanDatabaseUnit, File("Tech.Dat"), {1, 4, 0, 0, 0});
    const int16_t count = 2;
    const int16_t numbers[2] = {1, 2};
    ASSERT_EQ(DataBaseJellemzoWrite(kPlanDatabaseUnit, 0, 1, &count, 1), 0);
    ASSERT_EQ(DataBaseSetSegmens(kPlanDatabaseUnit, 0, 1, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kPlanDatabaseUnit, 0, 1, 1, numbers, sizeof numbers), 0);
    TechnicalPlans().databaseOpen = 1;
    units_ = {1, kPlanDatabaseUnit};
  }
  std::string InfPath() const { return Path(File("Selected.Inf")); }

  static std::vector<uint8_t> Image(int unit) {
    std::vector<uint8_t> image;
    auto put = [&image](const void* data, size_t size) {
      const auto* bytes = static_cast<const uint8_t*>(data);
      image.insert(image.end(), bytes, bytes + size);
    };
    int16_t sizes[5] = {};
    for (int level = 0; level < 5; ++level) {
      int size = 0;
      GetHiearcElems(unit, level, &size);
      sizes[level] = static_cast<int16_t>(size);
    }
    put(sizes, sizeof sizes);
    for (int16_t level = 0; level < 5; ++level) {
      for (int16_t element = 1; element <= sizes[level]; ++element) {
        char name[49] = {};
        DataBaseNameRead(unit, level, element, name, 48);
        int count = 0, lengths[1];
        DataBaseGetSegmens(unit, level, element, &count, lengths, 1);
        if (count < 1 && name[0] == 0) continue;
        const int16_t head[2] = {level, element};
        put(head, sizeof head);
        put(name, 48);
        const int16_t segments = static_cast<int16_t>(std::max(count, 0));
        put(&segments, 2);
        for (int s = 1; s <= segments; ++s) {
          const auto data = ReadSegment(unit, level, element, s);
          const int32_t length = static_cast<int32_t>(data.size());
          put(&length, 4);
          put(data.data(), data.size());
        }
      }
    }
    const int16_t end = -1;
    put(&end, 2);
    return image;
  }
  // A unit file made from an image, closed.
  void Build(const std::vector<uint8_t>& image, const std::string& path) {
    std::filesystem::remove(Linux("Minta.All/MEZO__7/Selected.Inf"));
    size_t at = 0;
    auto i16 = [&] { at += 2; return I16(image, at - 2); };
    int16_t sizes[5];
    for (int16_t& size : sizes) size = i16();
    ASSERT_EQ(DataBaseUnitNewOpen(kSelectedPagesUnit, path.c_str(), sizes), 0);
    for (int16_t level = i16(); level >= 0; level = i16()) {
      const int16_t element = i16();
      char name[49] = {};
      std::memcpy(name, image.data() + at, 48);
      at += 48;
      if (name[0]) {
        ASSERT_EQ(DataBaseNameWrite(kSelectedPagesUnit, level, element, name), 0);
      }
      const int16_t segments = i16();
      if (segments > 0) {
        ASSERT_EQ(DataBaseSetSegmens(kSelectedPagesUnit, level, element, segments), 0);
      }
      for (int s = 1; s <= segments; ++s) {
        const int32_t length = I32(image, at);
        at += 4;
        if (length > 0) {
          ASSERT_EQ(DataBaseSegmensWrite(kSelectedPagesUnit, level, element, s, image.data() + at, length), 0);
        }
        at += static_cast<size_t>(length);
      }
    }
    ASSERT_EQ(at, image.size());
    DataBaseUnitClose(kSelectedPagesUnit);
  }
  std::vector<uint8_t> StoredImage() const {
    EXPECT_EQ(DataBaseUnitOpen(kSelectedPagesUnit, InfPath().c_str(), 0), 0);
    auto image = Image(kSelectedPagesUnit);
    DataBaseUnitClose(kSelectedPagesUnit);
    return image;
  }
  // Every selection the field keeps, as the generator numbers them.
  static std::vector<std::pair<PageSelectionSet*, int>> Selections() {
    SelectedPagesState& s = SelectedPages();
    std::vector<std::pair<PageSelectionSet*, int>> all;
    PageSelectionSet* field[8] = {&s.circuit[0], &s.circuit[1], &s.circuit[2], &s.circuit[3],
                                  &s.singleLine, &s.planRegister, &s.cablePlan, &s.materialList};
    for (int segment = 2; segment <= 9; ++segment) all.push_back({field[segment - 2], segment});
    for (int p : {1, 3}) {
      all.push_back({&s.layout[p - 1], 10 + 2 * p + 1});
      all.push_back({&s.fitting[p - 1], 10 + 2 * p + 2});
    }
    for (int j = 1; j <= 2; ++j) all.push_back({&s.general[j - 1], 20 + j});
    return all;
  }
};

TEST_F(GoldenSelectedPagesTest, CurrentFileIsWrittenAndRereadByteForByte) {
  SelectedPagesState& s = SelectedPages();
  s.generalCount = 2;
  s.generalNumbers[0] = 1;
  s.generalNumbers[1] = 2;
  for (const auto& [set, seed] : Selections()) {
    PageSelectionResize(*set, 3 + seed * 7 % 40);
    if (seed % 4 == 3) {
      PageSelectionSetAll(kSelectionAll, *set);
      continue;
    }
    for (int page = 0; page < set->pageCount; ++page)
      if ((page * 5 + seed) % 3 == 0) SetPageSelected(page, true, *set);
  }
  SelectedPagesFieldTotals();
  SelectedPagesSave();
  const auto golden = Golden("selected_pages_v84.img");
  EXPECT_BYTES(StoredImage(), golden, "written");

  // Loaded and saved into a fresh file.
  s = SelectedPagesState{};
  s.fieldIndex = 6;
  Build(golden, InfPath());
  ASSERT_EQ(SelectedPagesLoad(false), 0);
  ASSERT_EQ(s.generalCount, 2);
  for (const auto& selection : Selections()) {
    EXPECT_EQ(selection.first->changed, 0);
    selection.first->changed = 1;
  }
  s.missing = 1;
  SelectedPagesSave();
  EXPECT_BYTES(StoredImage(), golden, "read and written again");
}

TEST_F(GoldenSelectedPagesTest, OldFileIsUpgradedToTheGoldenCurrentFile) {
  Build(Golden("selected_pages_v60.img"), InfPath());
  AutomationLogClear();
  ASSERT_EQ(SelectedPagesOpen(false), 0);
  EXPECT_EQ(Boxes(), 0);
  DataBaseUnitClose(kSelectedPagesUnit);
  EXPECT_BYTES(StoredImage(), Golden("selected_pages_v60_upgraded.img"), "upgraded");
}

}  // namespace

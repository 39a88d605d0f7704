// The page connection work file: the records of every older size become the current
// ones as the golden files (written from the layout by fixtures/make_page_wire_files.py)
// say; storing a partner appends or rewrites exactly one record of a current file and
// refuses an older or damaged one with the system's message, leaving it as it was; the
// connection list shows and hides the ends by the list options; a row key selects its end.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "minta_field_fixture.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "elementopen/page_connect_pairing.h"
#include "raster/connections/page_connector.h"
#include "raster/connections/page_wire.h"
#include "logical/logical_page.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

std::vector<uint8_t> Golden(const std::string& name) {
  std::ifstream in(std::string(TARVO_TEST_FIXTURES) + "/page_wire/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SettingsWordSet(size_t offset, int32_t value) {
  std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + offset, &value, sizeof value);
}

class PageWireTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::filesystem::create_directories(Linux("Minta.All/MEZO__1"));
    MintaFieldOneSet();
    ProjectSettingsDefaults(CurrentProjectSettings());
    std::strcpy(ProjectFieldNames().designation[0], "F1");
    std::strcpy(ProjectFieldNames().designation[1], "F2");
    PlaceStore& places = Places();
    places.count = 1;
    places.records.assign(1, PlaceRecord{});
    std::strcpy(places.records[0].name, "S1");
    places.records[0].field = 1;
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
  }
  void TearDown() override {
    logical::LogicalPageFree();
    SettingsWordSet(3822, 0);
    SettingsWordSet(3826, 0);
    SettingsWordSet(3901, 0);
    SegbaseTest::TearDown();
  }
  std::string WorkFile() const { return Linux("Minta.All/MEZO__1/PageWire.Inf"); }
  void Ship(const std::vector<uint8_t>& bytes) const { Store("Minta.All/MEZO__1/PageWire.Inf", bytes); }
  std::vector<uint8_t> Shipped() const { return Bytes("Minta.All/MEZO__1/PageWire.Inf"); }

  struct Update {
    int result;
    std::string device, place;
    int placeField;
  };
  Update Pair(int write, int page, int column, int row, int partnerField, int partnerPage, int partnerColumn,
              int partnerRow, int number, const char* name, int partnerNumber) {
    char device[64] = "x", place[64] = "x";
    int placeField = -1;
    const int result = raster::PageWireRecordUpdate(nullptr, 1, 1, write, device, place, &placeField, page, column, row,
                                            partnerField, partnerPage, partnerColumn, partnerRow, number, name,
                                            partnerNumber);
    return {result, device, place, placeField};
  }
};

TEST_F(PageWireTest, OlderRecordsAreReadAsTheCurrentOnes) {
  struct Case {
    const char* version;
    int size;
  } const cases[] = {{"v841", 240}, {"v800", 240}, {"v710", 168}, {"v700", 135}, {"v630", 111}};
  const std::vector<uint8_t> current = Golden("v841.Inf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Ship(Golden(std::string(c.version) + ".Inf"));
    raster::PageWireFile file;
    ASSERT_EQ(raster::PageWireFileOpen(1, false, file), 0);
    EXPECT_EQ(file.recordSize, c.size);
    EXPECT_EQ(file.current, std::string(c.version) == "v841");
    std::vector<uint8_t> read;
    PageWireRecord record;
    int count = 0;
    while (raster::PageWireRecordNext(file, record)) {
      if (count++ < 5) read.insert(read.end(), reinterpret_cast<uint8_t*>(&record), reinterpret_cast<uint8_t*>(&record) + 240);
    }
    raster::PageWireFileClose(file);
    EXPECT_EQ(count, 6);
    const std::vector<uint8_t> want =
        c.size == 240 ? std::vector<uint8_t>(current.begin() + 53, current.begin() + 53 + 5 * 240)
                      : Golden(std::string(c.version) + "_upgraded.rec");
    EXPECT_TRUE(read == want) << "records differ from the golden ones";
  }
}

TEST_F(PageWireTest, UnknownSizesAreClearedAndACurrentRecordStaysAsRead) {
  uint8_t record[240];
  std::memset(record, 0x41, sizeof record);
  PageWireRecordUpgrade(record, 200);
  for (int i = 0; i < 168; ++i) ASSERT_EQ(record[i], 0) << i;
  EXPECT_EQ(record[168], 0x41);

  // Its readers bound every text, so a current record is not touched.
  std::memset(record, 0x41, sizeof record);
  PageWireRecordUpgrade(record, 240);
  for (int i = 0; i < 240; ++i) ASSERT_EQ(record[i], 0x41) << i;
}

TEST_F(PageWireTest, StoringAPartnerAppendsOrRewritesOneRecord) {
  // A missing file is made with the signature and the one new end.
  Update added = Pair(1, 7, 12, 30, 3, 9, 40, 10, 21, "Új kapcsolat"_cp, 22);
  EXPECT_EQ(added.result, 1);
  EXPECT_EQ(added.device, "?/?");
  EXPECT_EQ(Shipped(), Golden("appended.Inf"));

  // A known end gets only its partner; what the analysis wrote stays.
  Ship(Golden("v841.Inf"));
  SettingsWordSet(3826, 1);
  Update paired = Pair(1, 4, 79, 49, 1, 8, 5, 6, 99, "más név"_cp, 31);
  EXPECT_EQ(paired.result, 1);
  EXPECT_EQ(Shipped(), Golden("v841_paired.Inf"));
  EXPECT_EQ(paired.device, "Q2");
  EXPECT_EQ(paired.placeField, 1);
  char place[16] = "";
  AppendPlacePrefix(place);
  EXPECT_EQ(paired.place, std::string(place) + "S1");
  EXPECT_EQ(Boxes(), 0);
}

TEST_F(PageWireTest, TheEndIsDescribedByWhatTheAnalysisFound) {
  Ship(Golden("v841.Inf"));
  char device[4] = "", strip[4] = "";
  AppendDevicePrefix(device);
  AppendTerminalStripPrefix(strip);
  struct Case {
    int page, column, row;
    int always, second;
    std::string device;
  } const cases[] = {
      {2, 10, 20, 0, 0, "5"},
      {2, 10, 20, 1, 1, " - 5 Sorkapocs"},
      {2, 30, 5, 0, 0, std::string(device) + "K3" + strip + "A1"},
      {3, 70, 20, 0, 0, "?/?"},
      {4, 79, 49, 1, 0, " - Q2"},
  };
  SettingsWordSet(3826, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page * 10000 + c.column * 100 + c.row);
    SettingsWordSet(3822, c.always);
    SettingsWordSet(3901, c.second);
    EXPECT_EQ(Pair(0, c.page, c.column, c.row, 0, 0, 0, 0, 0, "", 0).device, c.device);
  }
  // Without the designations shown the end has no device text; the file is untouched.
  SettingsWordSet(3826, 0);
  EXPECT_EQ(Pair(0, 2, 30, 5, 0, 0, 0, 0, 0, "", 0).device, "");
  EXPECT_EQ(Shipped(), Golden("v841.Inf"));
}

TEST_F(PageWireTest, OlderOrDamagedFilesAreNotWritten) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int write;
    const char* message;
  };
  std::vector<uint8_t> unknown = Golden("v841.Inf");
  unknown[40] = '9';
  std::vector<uint8_t> unended = Golden("v841.Inf");
  unended[52] = 'x';
  const std::vector<uint8_t> v800 = Golden("v800.Inf");
  const Case cases[] = {
      {"older file", v800, 1, "142"},
      {"unknown signature", unknown, 1, "132"},
      {"signature without its end", unended, 0, "132"},
      {"short signature", std::vector<uint8_t>(v800.begin(), v800.begin() + 20), 1, "132"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AutomationReset();
    Ship(c.bytes);
    EXPECT_EQ(Pair(c.write, 4, 79, 49, 1, 8, 5, 6, 99, "", 31).result, 0);
    EXPECT_EQ(Shipped(), c.bytes);
    EXPECT_EQ(Boxes(), 1);
  }
  // An older file is still read.
  Ship(v800);
  EXPECT_EQ(Pair(0, 4, 79, 49, 0, 0, 0, 0, 0, "", 0).result, 1);
}

TEST_F(PageWireTest, AShortLastRecordIsNotUsed) {
  std::vector<uint8_t> bytes = Golden("v841.Inf");
  bytes.resize(53 + 240 + 100);
  Ship(bytes);
  // The second end lies in the cut record: storing its partner appends it after the
  // first whole record.
  EXPECT_EQ(Pair(1, 2, 30, 5, 2, 0, 0, 0, 13, "", 0).result, 1);
  const std::vector<uint8_t> after = Shipped();
  ASSERT_EQ(after.size(), 53u + 2 * 240);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 53 + 240, after.begin()));
}

TEST_F(PageWireTest, PairingTwoEndsOfOnePageWritesBothCellsAndRecords) {
  CurrentFieldState().pageNumber = 2;
  ConnectionEndRef a, b;
  a.page = b.page = 2;
  a.column = 10;
  b.column = 60;
  a.row = b.row = 20;
  a.number = 5;
  b.number = 6;
  std::strcpy(a.name, "L1");
  std::strcpy(b.name, "L1 vissza");
  ASSERT_EQ(PageConnectEndsPair(nullptr, a, b), 1);
  const raster::PageConnectTarget toB = raster::PageConnectTargetOf(10, 20), toA = raster::PageConnectTargetOf(60, 20);
  EXPECT_EQ(toB.field * 1000000 + toB.page * 10000 + toB.column * 100 + toB.row, 1026020);
  EXPECT_EQ(toA.field * 1000000 + toA.page * 10000 + toA.column * 100 + toA.row, 1021020);

  const std::vector<uint8_t> file = Shipped();
  ASSERT_EQ(file.size(), 53u + 2 * 240);
  PageWireRecord first, second;
  std::memcpy(&first, file.data() + 53, sizeof first);
  std::memcpy(&second, file.data() + 53 + 240, sizeof second);
  EXPECT_EQ(+first.Number, 5);
  EXPECT_EQ(+first.PartnerNumber, 6);
  EXPECT_EQ(+first.PartnerColumn, 60);
  EXPECT_EQ(+first.PartnerField, 1);
  EXPECT_STREQ(first.ConnectionName, "L1");
  EXPECT_EQ(+second.Number, 6);
  EXPECT_EQ(+second.PartnerColumn, 10);
  EXPECT_EQ(+second.PartnerNumber, 5);
  EXPECT_EQ(Boxes(), 0);

  // An end is never its own partner.
  EXPECT_EQ(PageConnectEndsPair(nullptr, a, a), 0);
  EXPECT_EQ(Boxes(), 1);
  EXPECT_EQ(Shipped(), file);
}

class ConnectListTest : public PageWireTest {
 protected:
  std::vector<raster::ConnectListRow> Rows(const std::string& version, bool pages, bool fields, int* selected,
                                   raster::SelectedConnection& selection) {
    Ship(Golden(version + ".Inf"));
    raster::PageWireFile file;
    EXPECT_EQ(raster::PageWireFileOpen(1, false, file), 0);
    raster::ConnectListContext context;
    context.currentField = 1;
    context.currentPage = 3;
    context.showPageConnections = pages;
    context.showFieldConnections = fields;
    std::vector<raster::ConnectListRow> rows = raster::ConnectListRowsBuild(file, context, selected, selection);
    raster::PageWireFileClose(file);
    return rows;
  }
  static std::vector<std::string> Keys(const std::vector<raster::ConnectListRow>& rows) {
    std::vector<std::string> keys;
    for (const raster::ConnectListRow& row : rows) keys.push_back(row[11]);
    return keys;
  }
};

TEST_F(ConnectListTest, TheListOptionsHideTheirConnectionsAndTheEndRecordHidesTheRest) {
  struct Case {
    bool pages, fields;
    std::vector<std::string> keys;
  } const cases[] = {
      {true, true, {"(2,10,20,1,11)", "(2,30,5,2,13)", "(3,70,20,1,0)", "(4,79,49,0,14)"}},
      {false, true, {"(2,30,5,2,13)", "(4,79,49,0,14)"}},
      {true, false, {"(2,10,20,1,11)", "(3,70,20,1,0)", "(4,79,49,0,14)"}},
      {false, false, {"(4,79,49,0,14)"}},
  };
  for (const Case& c : cases) {
    int selected = -2;
    raster::SelectedConnection selection;
    EXPECT_EQ(Keys(Rows("v841", c.pages, c.fields, &selected, selection)), c.keys);
  }
}

TEST_F(ConnectListTest, EachRowDescribesItsEndAndItsPartner) {
  int selected = -1;
  raster::SelectedConnection selection;
  std::vector<raster::ConnectListRow> rows = Rows("v841", true, true, &selected, selection);
  ASSERT_EQ(rows.size(), 4u);
  // The first end on the current page is the selected one.
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(selection.page, 3);
  EXPECT_EQ(selection.column, 70);
  EXPECT_EQ(selection.partnerField, 1);
  char grid[64];
  PageGridRefFormat(3, 70, 20, grid);
  char place[8] = "", field[8] = "";
  AppendPlacePrefix(place);
  AppendFieldPrefix(field);
  EXPECT_EQ(rows[0][0], "  2. lap...");
  EXPECT_EQ(rows[2][0], std::string("  3. aktív lap..."_cp));
  EXPECT_EQ(rows[0][2], std::string("L1 tápvezeték"_cp));
  EXPECT_EQ(rows[0][3], "11");
  EXPECT_EQ(rows[2][3], "-");
  EXPECT_EQ(rows[0][4], "");
  EXPECT_EQ(rows[1][4], std::string(field) + "F2");
  EXPECT_EQ(rows[0][5], std::string(place) + "S1/B");
  EXPECT_EQ(rows[0][7], "5->Sorkapocs");
  EXPECT_EQ(rows[2][6], std::string("Nem elemzett!..."_cp));
  EXPECT_EQ(rows[0][8], "Lapkapcsolat...");
  EXPECT_EQ(rows[0][9], grid);
  EXPECT_EQ(rows[1][8], "- (  2.) " + std::string(field) + "F2");
  EXPECT_EQ(rows[1][9], std::string("Mezőbe!...."_cp));
  EXPECT_EQ(rows[3][8], std::string("- (?/?) Lapot/mezőt elhagyó!!!...."_cp));
  EXPECT_EQ(rows[0][10], "12");

  // An upgraded record has no second text to show.
  rows = Rows("v630", true, true, &selected, selection);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][7], "5");
  EXPECT_EQ(rows[0][3], "-");
}

TEST(ConnectListKey, KeysAreReadAsFiveNumbers) {
  int values[5] = {};
  ASSERT_TRUE(raster::ConnectListRowKeyParse("(2,10,20,1,5000)", values));
  EXPECT_EQ(values[4], 5000);
  EXPECT_EQ(values[1], 10);
  EXPECT_FALSE(raster::ConnectListRowKeyParse("2,10,20,1,5", values));
  EXPECT_FALSE(raster::ConnectListRowKeyParse("(2,10,20)", values));
  EXPECT_FALSE(raster::ConnectListRowKeyParse("", values));
}

TEST_F(ConnectListTest, ARowKeyOutsideTheNumbersSelectsNumberZero) {
  raster::ConnectListRows() = {raster::ConnectListRow(raster::kConnectListColumns), raster::ConnectListRow(raster::kConnectListColumns)};
  raster::ConnectListRows()[0][11] = "(2,10,20,1,5000)";
  raster::ConnectListRows()[0][2] = "Név"_cp;
  raster::ConnectListRows()[1][11] = "(0,10,20,1,5)";
  EXPECT_TRUE(raster::ConnectListRowSelect(nullptr, 0));
  EXPECT_EQ(raster::CurrentSelectedConnection().number, 0);
  EXPECT_EQ(raster::CurrentSelectedConnection().page, 2);
  EXPECT_STREQ(raster::CurrentSelectedConnection().name, "Név"_cp);
  EXPECT_FALSE(raster::ConnectListRowSelect(nullptr, 1));
  EXPECT_EQ(raster::CurrentSelectedConnection().page, 0);
  EXPECT_FALSE(raster::ConnectListRowSelect(nullptr, 2));
  raster::ConnectListRows().clear();
}

}  // namespace

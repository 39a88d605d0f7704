// The point files of a field: which identifications the openers accept, the creation of
// the wire file, the stored sizes of the connection point tables, the newer-program
// switch, the page marks and the placed-apparatus table of a place.
#include "pointfiles/point_files.h"

#include <cstring>
#include <filesystem>

#include "../../docfiles/tests/field_files_fixture.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_records.h"
#include "pointfiles/terminal_strip_services.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class PointFilesTest : public FieldFilesTest {
 protected:
  void SetUp() override {
    FieldFilesTest::SetUp();
    PlaceStore& places = Places();
    places.count = 1;
    places.records.assign(1, PlaceRecord{});
    places.records[0].valueA = 4;
    std::strcpy(places.records[0].name, "PL1");
  }
  void TearDown() override {
    for (int unit : {10, 13, 14, 15}) DataBaseUnitClose(unit);
    SegbaseTest::TearDown();
  }
  void Named(int unit, const char* file, const char* identification, std::vector<int16_t> sizes = {2, 8, 0, 8, 0}) {
    Create(unit, File(file), sizes);
    ASSERT_EQ(DataBaseNameWrite(unit, 0, 1, identification), 0);
  }
};

TEST_F(PointFilesTest, ApparatusFileIdentifications) {
  EXPECT_EQ(OpenAparatPointsFile(0), 306);  // no file in the field
  struct Case {
    const char* name;
    int result;
  };
  const Case cases[] = {{"Aparat points for TarvoCAD VOLMARK V6.3", -1},
                        {"Aparat points for TarvoCAD VOLMARK V9.1", 312},
                        {"Aparat points for TarvoCAD VOLMARK V6.0", 312},
                        {"Aparat points for TarvoCAD VOLMARK V7.7", 307}};
  for (const Case& c : cases) {
    Named(14, "Aparat.Inf", c.name);
    DataBaseUnitClose(14);
    EXPECT_EQ(OpenAparatPointsFile(0), c.result) << c.name;
    DataBaseUnitClose(14);
    std::filesystem::remove(Linux("Minta.All/MEZO__7/Aparat.Inf"));
  }
}

TEST_F(PointFilesTest, OldFilesAreUpgradedOnlyInAWritableProject) {
  Named(15, "PlaceAparat.Inf", "PlaceAparats for TarvoCAD VOLMARK V6.0");
  DataBaseUnitClose(15);
  ProjectState().projectWritable = 0;
  EXPECT_EQ(OpenPlaceAparatsFile(0), -1);
  char name[64] = {};
  ASSERT_EQ(DataBaseNameRead(15, 0, 1, name, 40), 0);
  EXPECT_STREQ(name, "PlaceAparats for TarvoCAD VOLMARK V6.0");
  DataBaseUnitClose(15);

  ProjectState().projectWritable = 1;
  EXPECT_EQ(OpenPlaceAparatsFile(0), -1);
  ASSERT_EQ(DataBaseNameRead(15, 0, 1, name, 40), 0);
  EXPECT_STREQ(name, "PlaceAparats for TarvoCAD VOLMARK V8.4");
  int size = 0;
  ASSERT_EQ(GetHiearcElems(15, 1, &size), 0);
  EXPECT_EQ(size, 255);
}

TEST_F(PointFilesTest, ConnectionPointFileVersions) {
  Named(13, "Conection.Inf", "Conection points for TarvoCAD VOLMARK V6.0");
  DataBaseUnitClose(13);
  EXPECT_EQ(OpenConnectionPointsFile(13, 0, 0), 313);
  EXPECT_FALSE(ConnectionPointsOldLayout());
  EXPECT_EQ(OpenConnectionPointsFile(13, 0, 1), -1);
  EXPECT_TRUE(ConnectionPointsOldLayout());
  ASSERT_EQ(DataBaseNameWrite(13, 0, 1, "Conection points for TarvoCAD VOLMARK V6.3"), 0);
  DataBaseUnitClose(13);
  EXPECT_EQ(OpenConnectionPointsFile(13, 0, 0), -1);
  EXPECT_FALSE(ConnectionPointsOldLayout());
  char name[64] = {};
  ASSERT_EQ(DataBaseNameRead(13, 0, 1, name, 43), 0);
  EXPECT_STREQ(name, "Conection points for TarvoCAD VOLMARK V8.4");
}

TEST_F(PointFilesTest, MissingWireFileIsCreated) {
  EXPECT_EQ(OpenConnectionWireFile(10), -1);
  char name[64] = {};
  ASSERT_EQ(DataBaseNameRead(10, 0, 1, name, 41), 0);
  EXPECT_STREQ(name, "Conection wire for TarvoCAD VOLMARK V8.4");
  const int want[5] = {1, 255, 255, 0, 0};
  for (int level = 0; level < 5; ++level) {
    int size = -1;
    GetHiearcElems(10, level, &size);
    EXPECT_EQ(size, want[level]) << level;
  }
}

// A wire file that is there but cannot be opened is reported once, by the box naming it;
// it is neither made anew nor touched.
TEST_F(PointFilesTest, ARefusedWireFileEndsWithTheOneBoxNamingIt) {
  const std::string file = Linux("Minta.All/MEZO__7/ConectPoint.Inf");
  const std::string inf = Path(File("ConectPoint.Inf"));
  struct Case {
    const char* what;
    bool held;  // another program holds it without sharing; otherwise it is no database
  };
  for (const Case c : {Case{"not a database", false}, Case{"held by another program", true}}) {
    Store("Minta.All/MEZO__7/ConectPoint.Inf", std::vector<uint8_t>(300, 0x41));
    HANDLE holder = INVALID_HANDLE_VALUE;
    if (c.held) {
      std::vector<int16_t> sizes = {1, 255, 255, 0, 0};
      std::filesystem::remove(file);
      Create(10, File("ConectPoint.Inf"), sizes);
      DataBaseUnitClose(10);
      holder = CreateFileA(inf.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(holder, INVALID_HANDLE_VALUE) << c.what;
    }
    const std::vector<uint8_t> before = Bytes("Minta.All/MEZO__7/ConectPoint.Inf");
    AutomationReset();
    EXPECT_EQ(OpenConnectionWireFile(10), 305) << c.what;
    EXPECT_EQ(Boxes(), 1) << c.what;
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "ConectPoint.Inf", 0), 0) << c.what;
    if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
    EXPECT_EQ(Bytes("Minta.All/MEZO__7/ConectPoint.Inf"), before) << c.what;
    DataBaseUnitClose(10);
    std::filesystem::remove(file);
  }
}

TEST_F(PointFilesTest, ConnectionPointTablesAreStoredInBlocksOf64) {
  Named(13, "Conection.Inf", "Conection points for TarvoCAD VOLMARK V8.4");
  ConnectionPointTable& table = ConnectionPoints();
  struct Case {
    int count, exact;
    size_t bytes;
  };
  const Case cases[] = {{63, 0, 64 * 1162 + 12}, {64, 0, 128 * 1162 + 12}, {960, 0, 1022 * 1162 + 12},
                        {5, 1, 5822}};
  for (const Case& c : cases) {
    std::memset(&table, 0, sizeof table);
    table.count = static_cast<int16_t>(c.count);
    EXPECT_EQ(WriteFieldConnectionPoints(1, 2, c.exact), 0);
    EXPECT_EQ(ReadSegment(13, 1, 4, 2).size(), c.bytes) << c.count;
  }
  // An empty table leaves the stored one; a count beyond the file's is refused.
  table.count = 0;
  EXPECT_EQ(WriteFieldConnectionPoints(1, 2, 0), 0);
  EXPECT_EQ(ReadSegment(13, 1, 4, 2).size(), 5822u);
  table.count = 1023;
  EXPECT_NE(WriteFieldConnectionPoints(1, 2, 1), 0);
  EXPECT_EQ(ReadSegment(13, 1, 4, 2).size(), 5822u);

  // Read back: the count is believed only as far as the stored entries reach.
  std::memset(&table, 0, sizeof table);
  table.count = 2;
  table.entries[1].inUse = 7;
  ASSERT_EQ(WriteFieldConnectionPoints(1, 3, 1), 0);
  table.count = 1000;
  ASSERT_EQ(DataBaseSegmensWrite(13, 1, 4, 3, &table, 8 + 2 * 1162), 0);
  ReadFieldConnectionPoints(13, 1, 3);
  EXPECT_EQ(table.count, 2);
  EXPECT_EQ(table.entries[1].inUse, 7);
}

TEST_F(PointFilesTest, NewerTableMakesTheProjectReadOnly) {
  Named(13, "Conection.Inf", "Conection points for TarvoCAD VOLMARK V8.4");
  ConnectionPointTable& table = ConnectionPoints();
  std::memset(&table, 0, sizeof table);
  table.count = 3;
  ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
  uint8_t header[8] = {3, 0, 'V', '9', '.', '0', '1', 0};
  ASSERT_EQ(DataBaseSegmensWrite(13, 1, 4, 1, header, 8), 0);
  ReadFieldConnectionPoints(13, 1, 1);
  EXPECT_EQ(table.count, 0);
  EXPECT_EQ(ProjectState().projectWritable, 0);
  EXPECT_EQ(FieldUnit().fieldWritable, 0);
  EXPECT_EQ(IsDataBaseWrite(13), 0);
}

TEST_F(PointFilesTest, PageMarksWrapEvery32Pages) {
  Named(13, "Conection.Inf", "Conection points for TarvoCAD VOLMARK V8.4");
  ASSERT_EQ(ConnectionPageMarksSet(1, 33, 1, 0, 1, 0), 0);
  int a = -1, b = -1, c = -1, d = -1;
  ConnectionPageMarksGet(1, 1, &a, &b, &c, &d);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(d, 0);
  uint8_t marks[16];
  ConnectionPageMarksRead(1, marks);
  EXPECT_EQ(marks[0], 0x02);
  EXPECT_EQ(marks[8], 0x02);
}

TEST_F(PointFilesTest, WiresAlignToThePointsAndEmptyTablesEmptyTheSegment) {
  ASSERT_EQ(OpenConnectionWireFile(10), -1);
  ConnectionPointTable& points = ConnectionPoints();
  std::memset(&points, 0, sizeof points);
  points.count = 3;
  ConnectionWireTable& wires = ConnectionWires();
  std::memset(&wires, 0, sizeof wires);
  wires.count = 3;
  wires.entries[0].slot[0].sides = 0x44;
  WriteFieldConnectionWires(1, 1);
  EXPECT_EQ(ReadSegment(10, 1, 4, 1).size(), 3u * 36 + 8);

  // The place's wire data are not valid: every point gets the page's default wire.
  SetConnectionWiresValid(1, 0);
  ReadFieldConnectionWires(10, 1, 1, 1);
  EXPECT_EQ(wires.count, 3);
  EXPECT_EQ(wires.entries[0].slot[0].sides, 32);
  EXPECT_EQ(wires.entries[2].slot[3].positions, 52);
  SetConnectionWiresValid(1, 1);
  ReadFieldConnectionWires(10, 1, 1, 1);
  EXPECT_EQ(wires.entries[0].slot[0].sides, 0x44);

  wires.count = 0;
  WriteFieldConnectionWires(1, 1);
  EXPECT_EQ(ReadSegment(10, 1, 4, 1).size(), 0u);
  DeleteFieldConnectionWires(1);
  int count = 0, lengths[1];
  ASSERT_EQ(DataBaseGetSegmens(10, 1, 4, &count, lengths, 1), 0);
  EXPECT_LE(count, 0);
}

TEST_F(PointFilesTest, PlacedApparatusTableStartsWithThePlace) {
  Named(15, "PlaceAparat.Inf", "PlaceAparats for TarvoCAD VOLMARK V8.4");
  ReadFieldPlaceAparats(1, 0, 1);
  PlaceAparatTable& table = PlaceAparats();
  EXPECT_EQ(table.count, 1);
  EXPECT_STREQ(table.entries[0].designation, "PL1");
  WriteFieldPlaceAparats(1, 1);
  EXPECT_EQ(ReadSegment(15, 1, 4, 1).size(), 2147u + 388);

  ReadFieldPlaceAparats(1, 0, 1);
  table.count = 0;
  WriteFieldPlaceAparats(1, 1);  // not dirty: nothing happens
  EXPECT_EQ(ReadSegment(15, 1, 4, 1).size(), 2147u + 388);
  ReadFieldPlaceAparats(1, 1, 1);
  table.count = 0;
  WriteFieldPlaceAparats(1, 1);
  int count = 0, lengths[1];
  ASSERT_EQ(DataBaseGetSegmens(15, 1, 4, &count, lengths, 1), 0);
  EXPECT_LE(count, 0);
}

// A changed table that cannot be stored (the place without its element, a file that may
// only be read) is reported, and stays changed, so that a later write may still store it.
TEST_F(PointFilesTest, APlacedApparatusTableThatCannotBeStoredSaysSoAndStaysChanged) {
  Named(15, "PlaceAparat.Inf", "PlaceAparats for TarvoCAD VOLMARK V8.4");
  ReadFieldPlaceAparats(1, 1, 1);  // started anew: changed
  Places().records[0].valueA = 0;
  EXPECT_FALSE(WriteFieldPlaceAparats(1, 1));
  Places().records[0].valueA = 4;
  EXPECT_TRUE(WriteFieldPlaceAparats(1, 1));
  EXPECT_EQ(ReadSegment(15, 1, 4, 1).size(), 2147u + 388);
  EXPECT_TRUE(WriteFieldPlaceAparats(1, 1)) << "nothing left to store";

  ReadFieldPlaceAparats(1, 1, 1);
  PlaceAparats().count = 2;
  SetDataBaseOnlyReadAble(15);
  ASSERT_EQ(IsDataBaseWrite(15), 0);
  EXPECT_FALSE(WriteFieldPlaceAparats(1, 1));
  EXPECT_EQ(ReadSegment(15, 1, 4, 1).size(), 2147u + 388) << "the stored table stays";
}

}  // namespace

// The compacting of the wire file whose copy cannot take the old file's place (another
// program holds the old file without sharing its deletion): the old file stays and is the
// open unit again, its records kept.
TEST_F(PointFilesTest, ACompactedWireFileThatCannotReplaceTheOldKeepsTheOldOpen) {
  Create(10, File("ConectPoint.Inf"), {1, 255, 255, 8, 0});
  ASSERT_EQ(DataBaseNameWrite(10, 0, 1, "Conection wire for TarvoCAD VOLMARK V8.4"), 0);
  DataBaseUnitClose(10);
  const std::string inf = Path(File("ConectPoint.Inf"));
  HANDLE holder = CreateFileA(inf.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  ASSERT_EQ(DataBaseUnitOpen(10, inf.c_str(), 1), 0);
  EXPECT_EQ(ConectPointUnitCompact(10), -1);
  CloseHandle(holder);
  char name[64] = {};
  ASSERT_EQ(DataBaseNameRead(10, 0, 1, name, 41), 0) << "the unit is open again";
  EXPECT_STREQ(name, "Conection wire for TarvoCAD VOLMARK V8.4");
  int size = 0;
  EXPECT_EQ(GetHiearcElems(10, 3, &size), 0);
  EXPECT_FALSE(std::filesystem::exists(Linux("Minta.All/MEZO__7/ConectPoint.Tmp")));

}

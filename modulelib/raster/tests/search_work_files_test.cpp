// The screw point, place and bus wire work files of the searches: what fits the field is kept, what
// does not is left out, the two kinds of bus wire files, and a missing or foreign file.
#include "raster/connections/search_work_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cp1250.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/project_records.h"
#include "stores/places.h"
#include "temp_drive.h"
#include "win32.h"

using namespace modulekit;

namespace {

class SearchWorkFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::strcpy(FieldProject().projectFolder, "C:\\");
    std::strcpy(FieldProject().projectName, "Minta");
    CreateDirectoryA("C:\\Minta.All", nullptr);
    Places().records.resize(3);
    Places().count = 2;
  }
  void TearDown() override {
    Places() = PlaceStore{};
    FieldProject() = FieldProjectState{};
    FieldRecords().busWires = BusWireRecord{};
    ProjectFieldNames().indent[1] = 0;
    ProjectFieldNames().indent[2] = 0;
  }

  static void Write(const char* name, const std::string& bytes) {
    char path[kFieldPathSize] = {};
    FieldFilePathMake(name, ".Inf", path);
    std::string folder(path);
    folder.resize(folder.rfind('\\'));
    CreateDirectoryA(folder.c_str(), nullptr);
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  // An identification as the analysis writes it, with its terminating NUL.
  static std::string Header(const char* text) { return std::string(text, std::strlen(text) + 1); }
  template <typename T>
  static std::string Bytes(const T& value, size_t size = sizeof(T)) {
    return std::string(reinterpret_cast<const char*>(&value), size);
  }

  TempDrive drive_;
};

TEST_F(SearchWorkFilesTest, PlaceRecordsOutsideThePagesPlacesRailsOrCellsAreLeftOut) {
  const raster::PlaceOccupation records[] = {
      {1, 0, 0, 1, 1},      // kept
      {512, 1, 62, 4000, 0},  // kept
      {0, 0, 0, 1, 0},      // page 0
      {513, 0, 0, 1, 0},    // page beyond 512
      {1, 2, 0, 1, 0},      // place beyond the field's two
      {1, -1, 0, 1, 0},     // negative place
      {1, 0, 63, 1, 0},     // rail beyond 62
      {1, 0, 0, 0, 0},      // no cells
      {1, 0, 0, 4001, 0},   // too many cells
  };
  std::string file = Header("TarvoCAD_VOLMARK Windows'95 V6.00 Fitting Placing:");
  for (const raster::PlaceOccupation& r : records) file += Bytes(r);
  Write("Place", file + "tail");
  ASSERT_EQ(raster::ReadPlaceFile(), 0);
  const raster::SearchWorkRecords& kept = raster::SearchRecords();
  ASSERT_EQ(kept.places.size(), 2u);
  EXPECT_EQ(kept.places[1].page, 512);
  EXPECT_EQ(kept.places[1].cells, 4000);
  EXPECT_EQ(kept.rows.size(), 2u);
  EXPECT_EQ(kept.selected, -1);
}

TEST_F(SearchWorkFilesTest, BusWireRunsOfBothKindsAreReadAndThoseThatDoNotFitAreLeftOut) {
  const raster::BusWireRun run{3, 1, 254, 62, 10, 79, 5, 49, raster::kBusWireFirstPair};
  const raster::BusWireRunConnection connection{1022, 2, 3, 126, 62, 62, 127};
  raster::BusWireRun farColumn = run;
  farColumn.secondColumn = 80;
  raster::BusWireRunConnection farPlace = connection;
  farPlace.farPlace = 3;
  std::string current = Header("TarvoCAD_VOLMARK Windows 7 V9.04 BusWires Placing:");
  current += Bytes(run) + Bytes(connection) + Bytes(farColumn) + Bytes(connection) + Bytes(run) + Bytes(farPlace);
  Write("BusWire", current + Bytes(run));  // a run without its connection is no pair
  ASSERT_EQ(raster::ReadBusWiresPlacingFile(), 0);
  ASSERT_EQ(raster::SearchRecords().runs.size(), 1u);
  EXPECT_EQ(raster::SearchRecords().runs[0].secondRow, 49);
  EXPECT_EQ(raster::SearchRecords().connections[0].field, 127);

  // The older runs have no second row: their last byte is the pair mark.
  std::string older = Header("TarvoCAD_VOLMARK Windows'95 V6.00 BusWire Placing:");
  std::string shortRun = Bytes(run, 10) + std::string(1, '\x02');
  older += shortRun + Bytes(connection) + shortRun + Bytes(connection);
  Write("BusWire", older);
  ASSERT_EQ(raster::ReadBusWiresPlacingFile(), 0);
  ASSERT_EQ(raster::SearchRecords().runs.size(), 2u);
  EXPECT_EQ(raster::SearchRecords().runs[1].pairMark, 2);
  EXPECT_EQ(raster::SearchRecords().runs[1].secondRow, 0);
  EXPECT_EQ(raster::SearchRecords().connections[1].cable, 1022);

  Write("BusWire", Header("TarvoCAD_VOLMARK Windows'95 V6.00 Fitting Placing:") + Bytes(run) + Bytes(connection));
  EXPECT_EQ(raster::ReadBusWiresPlacingFile(), 0);
  EXPECT_TRUE(raster::SearchRecords().runs.empty());
}

TEST_F(SearchWorkFilesTest, AMissingWorkFileIsToldAndKeepsNothing) {
  EXPECT_EQ(raster::ReadPlaceFile(), 1);
  EXPECT_EQ(raster::ReadBusWiresPlacingFile(), 1);
  EXPECT_TRUE(raster::SearchRecords().places.empty());
}

TEST_F(SearchWorkFilesTest, NoMoreThan4048RecordsAreKept) {
  std::string file = Header("TarvoCAD_VOLMARK Windows'95 V6.00 Fitting Placing:");
  const raster::PlaceOccupation r{1, 0, 0, 1, 0};
  for (int i = 0; i < 4100; ++i) file += Bytes(r);
  Write("Place", file);
  ASSERT_EQ(raster::ReadPlaceFile(), 0);
  EXPECT_EQ(raster::SearchRecords().places.size(), 4048u);
}

// A screw point with its four connections: a cable of field 2, a device point, a bus
// wire and a page connector, each as the analysis writes it.
raster::FitConnectRecord ScrewPoint() {
  raster::FitConnectRecord r{};
  r.place = 2;
  r.rail = 1;
  r.potential = 4;
  r.page = 7;
  r.column = 79;
  r.row = 49;
  for (raster::FitConnectEntry& e : r.entry) e.kind = 255;
  r.entry[0].kind = 1;
  r.entry[0].fourth = 2;
  r.entry[0].second = 3;
  r.entry[0].point[1] = 12;
  r.entry[1].kind = 5;  // no text: the next connection takes its place
  r.entry[2].kind = 2;
  std::strcpy(r.entry[2].name, "-K12");
  std::strcpy(r.entry[2].point, "A1");
  r.entry[3].kind = 4;
  r.entry[3].first = 3;
  return r;
}

// The record in the older layout: 28-byte entries whose second text has five bytes.
std::string OlderBytes(const raster::FitConnectRecord& r) {
  std::string bytes(reinterpret_cast<const char*>(&r), offsetof(raster::FitConnectRecord, entry));
  for (const raster::FitConnectEntry& e : r.entry) bytes += std::string(reinterpret_cast<const char*>(&e), 28);
  return bytes;
}

TEST_F(SearchWorkFilesTest, ScrewPointsOfBothKindsGiveTheirConnectionTexts) {
  // Entry 1 of the name table is field 2's first cable number, entry 2 field 3's.
  ProjectFieldNames().indent[1] = 100;
  ProjectFieldNames().indent[2] = 500;
  std::strcpy(FieldRecords().busWires.name[3], "L1");
  const raster::FitConnectRecord point = ScrewPoint();
  raster::FitConnectRecord pastColumn = point, pastRow = point, pastPlace = point, pastRail = point, noPage = point;
  pastColumn.column = 80;
  pastRow.row = 50;
  pastPlace.place = 3;
  pastRail.rail = 63;
  noPage.page = 0;
  std::string current = Header("TarvoCAD_VOLMARK Windows V8.00 FitConnect:");
  for (const raster::FitConnectRecord& r : {point, pastColumn, pastRow, pastPlace, pastRail, noPage, point})
    current += Bytes(r);
  Write("FitConnect", current + "short");
  ASSERT_EQ(raster::ReadFitConnectFile(), 0);
  ASSERT_EQ(raster::SearchRecords().points.size(), 2u) << "a point off the raster, the places, the rails or the pages is left out";
  const raster::ScrewConnectionPoint kept = raster::SearchRecords().points[0];
  EXPECT_EQ(kept.page, 7);
  EXPECT_EQ(kept.place, 2);
  EXPECT_EQ(kept.busWire, 4);
  EXPECT_STREQ(kept.text[0], "kábel..:(2) 102/12,"_cp);
  EXPECT_STREQ(kept.text[1], "--K12:A1");
  EXPECT_STREQ(kept.text[2], "L1");
  EXPECT_STREQ(kept.text[3], "");
  EXPECT_EQ(raster::SearchRecords().rows.size(), 2u);

  // The older file gives the same texts: its second texts are at most five bytes long.
  std::string older = Header("TarvoCAD_VOLMARK Windows V7.20 FitConnect:") + OlderBytes(point) + OlderBytes(point);
  Write("FitConnect", older);
  ASSERT_EQ(raster::ReadFitConnectFile(), 0);
  ASSERT_EQ(raster::SearchRecords().points.size(), 2u);
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(raster::SearchRecords().points[1].text[i], kept.text[i]) << i;
}

TEST_F(SearchWorkFilesTest, AScrewPointFileOfAnotherKindOrMissingKeepsNothing) {
  Write("FitConnect", Header("TarvoCAD_VOLMARK Windows V9.00 FitConnect:") + Bytes(ScrewPoint()));
  EXPECT_EQ(raster::ReadFitConnectFile(), 0);
  EXPECT_TRUE(raster::SearchRecords().points.empty());
  Write("FitConnect", "TarvoCAD");
  EXPECT_EQ(raster::ReadFitConnectFile(), 0);
  EXPECT_TRUE(raster::SearchRecords().points.empty());
  char path[kFieldPathSize] = {};
  FieldFilePathMake("FitConnect", ".Inf", path);
  DeleteFileA(path);
  EXPECT_EQ(raster::ReadFitConnectFile(), 1);
}

}  // namespace

// The equipment analyses' work files on field 1 of the sample project: each file as the
// reset and the writers leave it, byte for byte against images built here from the
// layouts; the bus wire reference entries; the page files and their tokenizer; the
// apparatus and placed-apparatus units with their refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/analysis_page_fixture.h"
#include "cp1250.h"
#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "equipment/work_files.h"
#include "equipment/fitting_places.h"
#include "logical/logical_page.h"
#include "frame/worker.h"
#include "runs/phase_sequencer.h"
#include "plans/error_log.h"
#include "pointfiles/point_records.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "platform_file_faults.h"
#include "write_faults.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using ByteList = std::vector<uint8_t>;

void Le16(ByteList& b, int16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
}
void Text(ByteList& b, const std::string& text, size_t size) {
  for (size_t i = 0; i < size; ++i) b.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}
ByteList Header(const std::string& identification) {
  ByteList b(identification.begin(), identification.end());
  b.push_back(0);
  return b;
}

class WorkFilesTest : public analysis_page::AnalysisPageTest {
 protected:
  ByteList Field(const std::string& name) const { return this->Bytes(std::string(page_jobs::kAll) + "/MEZO__1/" + name); }
  ByteList Work(const std::string& name) const { return this->Bytes("Work/" + name); }
};

TEST_F(WorkFilesTest, ResetsAndAppendsGiveTheLayoutsBytes) {
  ResetScrewConnectionPoints(0, 0);
  ResetBusWireList(0, 0);
  ResetFittingPlaces(0, 0);

  raster::FitConnectRecord screw{};
  screw.place = 3;
  screw.rail = 2;
  screw.potential = 8;
  screw.page = 260;
  screw.column = 79;
  screw.row = 49;
  for (raster::FitConnectEntry& e : screw.entry) e.kind = 255;
  screw.entry[1] = raster::FitConnectEntry{2, 4, 0, 17, "-K1", "A1"};
  ASSERT_EQ(WriteFitConnectRecord(screw), 0);

  ASSERT_EQ(WriteBusWireSegment(raster::BusWireRun{5, 0, 7, 1, 10, 21, 3, 3, 255}), 0);
  ASSERT_EQ(WriteBusWireConnection(raster::BusWireRunConnection{12, 2, 1, 4, 9, 1, 3}), 0);
  ASSERT_EQ(WriteFittingPlaceCount(raster::PlaceOccupation{5, 0, 62, 4000, 1}), 0);

  ByteList fit = Header("TarvoCAD_VOLMARK Windows V8.00 FitConnect:");
  ASSERT_EQ(fit.size(), 43u);
  fit.insert(fit.end(), {3, 2, 8});
  Le16(fit, 260);
  fit.insert(fit.end(), {79, 49});
  for (int i = 0; i < 4; ++i) {
    fit.push_back(i == 1 ? 2 : 255);
    fit.push_back(i == 1 ? 4 : 0);
    Le16(fit, 0);
    Le16(fit, i == 1 ? 17 : 0);
    Text(fit, i == 1 ? "-K1" : "", 17);
    Text(fit, i == 1 ? "A1" : "", 9);
  }
  EXPECT_EQ(Field("FitConnect.Inf"), fit);

  ByteList bus = Header("TarvoCAD_VOLMARK Windows 7 V9.04 BusWires Placing:");
  ASSERT_EQ(bus.size(), 51u);
  Le16(bus, 5);
  Le16(bus, 0);
  Le16(bus, 7);
  bus.insert(bus.end(), {1, 10, 21, 3, 3, 255});
  Le16(bus, 12);
  Le16(bus, 2);
  bus.insert(bus.end(), {1, 4, 9, 1, 3});
  EXPECT_EQ(Field("BusWire.Inf"), bus);

  ByteList place = Header("TarvoCAD_VOLMARK Windows'95 V6.00 Fitting Placing:");
  ASSERT_EQ(place.size(), 51u);
  for (int16_t v : {5, 0, 62, 4000, 1}) Le16(place, v);
  EXPECT_EQ(Field("Place.Inf"), place);

  // A reset starts the file again.
  ResetFittingPlaces(0, 0);
  EXPECT_EQ(Field("Place.Inf"), Header("TarvoCAD_VOLMARK Windows'95 V6.00 Fitting Placing:"));
}

TEST_F(WorkFilesTest, AppendWithoutItsResetWritesNothing) {
  std::filesystem::remove(Linux(std::string(page_jobs::kAll) + "/MEZO__1/Place.Inf"));
  EXPECT_EQ(WriteFittingPlaceCount(raster::PlaceOccupation{1, 0, 0, 1, 0}), -1);
  EXPECT_FALSE(std::filesystem::exists(Linux(std::string(page_jobs::kAll) + "/MEZO__1/Place.Inf")));
}

TEST_F(WorkFilesTest, BusWireReferencesOfEveryPlaceRailAndBusWire) {
  PlaceStore& places = Places();
  places.count = 2;
  places.records.assign(3, PlaceRecord{});
  places.records[0].valueA = 1;
  places.records[0].order = 1;
  places.records[0].kind = 2;   // a panel: rails 1-62
  places.records[1].valueA = 2;
  places.records[1].order = 2;  // rail 0 only
  // The order table as the module's start leaves it: the reset builds it itself.
  for (int32_t& e : places.order) e = 0;
  BusWireRecord& wires = FieldRecords().busWires;
  std::memset(wires.order, 0, sizeof wires.order);
  wires.order[0] = 1;
  wires.order[254] = 2;
  ResetBusWireReferences(0, 0);

  const ByteList file = Work("BusWire.Tmp");
  auto entryAt = [&](int place, int rail, int potential) {
    const size_t at = 4u * static_cast<size_t>(BusWireReferenceEntryIndex(place, rail, potential));
    return at + 4 <= file.size() ? ByteList(file.begin() + at, file.begin() + at + 4) : ByteList{};
  };
  const ByteList none{0xFF, 0xFF, 255, 255};
  EXPECT_EQ(entryAt(1, 1, 0), none);
  EXPECT_EQ(entryAt(1, 62, 254), none);
  EXPECT_EQ(entryAt(2, 0, 0), none);
  EXPECT_EQ(entryAt(2, 0, 254), none);
  EXPECT_EQ(file.size(), 4u * static_cast<size_t>(BusWireReferenceEntryIndex(2, 0, 254) + 1));
  // Rail 62 of the first place and rail 0 of the next are different entries.
  EXPECT_EQ(BusWireReferenceEntryIndex(1, 62, 0) + 255, BusWireReferenceEntryIndex(2, 0, 0));

  HANDLE handle = CreateFileA("C:\\Data\\Work\\BusWire.Tmp", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  int16_t page = 0;
  uint8_t column = 0, row = 0;
  EXPECT_EQ(BusWireReferenceRead(handle, 1, 62, 254, &page, &column, &row), -1);
  ASSERT_EQ(BusWireReferenceWrite(handle, 1, 62, 254, 7, 12, 30), 0);
  EXPECT_EQ(BusWireReferenceRead(handle, 1, 62, 254, &page, &column, &row), 2);
  EXPECT_EQ(page, 7);
  EXPECT_EQ(column, 12);
  EXPECT_EQ(row, 30);
  EXPECT_EQ(BusWireReferenceRead(handle, 2, 0, 0, &page, &column, &row), -1);
  // Entries past the end of the file and out of range read as none and are not written.
  EXPECT_EQ(BusWireReferenceRead(handle, 9, 0, 0, &page, &column, &row), -1);
  EXPECT_EQ(page, -1);
  EXPECT_EQ(BusWireReferenceWrite(handle, 1, 63, 0, 1, 1, 1), -1);
  EXPECT_EQ(BusWireReferenceWrite(handle, 0, 0, 0, 1, 1, 1), -1);
  CloseHandle(handle);
}

TEST_F(WorkFilesTest, PageFilesOfAThreePagePlan) {
  CurrentAnalysisRun().pages = 3;
  PageWorkMarkSet(2, 2);
  EXPECT_EQ(CreatePageWorkFiles(0, 0), -1);
  for (int page = 0; page <= 3; ++page) EXPECT_EQ(PageWorkMark(page), -1) << page;
  const std::string second = "TarvoCAD_VOLMARK Windows NT/XP V8.00 Lapadatok: 2. Page";
  EXPECT_EQ(Work("Lap2.Tmp"), ByteList(second.begin(), second.end()));
  EXPECT_TRUE(std::filesystem::exists(Linux("Work/Lap1.Tmp")));
  EXPECT_TRUE(std::filesystem::exists(Linux("Work/Lap3.Tmp")));
  EXPECT_FALSE(std::filesystem::exists(Linux("Work/Lap4.Tmp")));

  // A work folder that is not there: the first file cannot be made.
  std::snprintf(TitleBlockHost()->WorkFolderPrefix, sizeof TitleBlockHost()->WorkFolderPrefix, "%s",
                "C:\\Data\\Nincs\\");
  EXPECT_EQ(CreatePageWorkFiles(0, 0), 0);
}

TEST_F(WorkFilesTest, TokenizerOfThePageFiles) {
  struct Case {
    const char* input;
    int size;
    int delimiter;
    const char* token;
    int last;
  };
  const Case cases[] = {
      {"  Kod=  2 ", 16, '=', "Kod", '='},
      {"\nSor=   4 ", 16, '=', "Sor", '='},
      {"   12  \n", 16, ' ', "12", ' '},
      {"abc", 16, '=', "abc", 0},
      {"", 16, '=', "", 0},
      {"abcdefgh", 4, '=', "abc", 'd'},
      {"ab cd\x01", 16, '=', "ab cd", 1},
  };
  for (const Case& c : cases) {
    Store("Work/token.Tmp", ByteList(c.input, c.input + std::strlen(c.input)));
    LapTmpReader reader;
    reader.file = CreateFileA("C:\\Data\\Work\\token.Tmp", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader.file, INVALID_HANDLE_VALUE);
    LapTmpReadReset(reader);
    char buffer[16] = "xxxxxxxxxxxxxxx";
    EXPECT_EQ(LapTmpReadToken(reader, buffer, c.size, c.delimiter) & 0xFF, c.last) << c.input;
    EXPECT_STREQ(buffer, c.token) << c.input;
    CloseHandle(reader.file);
  }
}

TEST_F(WorkFilesTest, ApparatusPointsUnitAndItsSegments) {
  ResetDeviceReferences(0, 0);
  char name[48] = {};
  ASSERT_EQ(DataBaseNameRead(kAparatWorkUnit, 0, 1, name, sizeof name), 0);
  EXPECT_STREQ(name, "Aparat points for TarvoCAD VOLMARK V6.3");
  EXPECT_FALSE(Listed(kMessageWorkUnit));

  AparatGroupTable& groups = AparatGroups();
  std::memset(&groups, 0, sizeof groups);
  groups.entries[16].connection[0] = 2;
  ASSERT_EQ(WriteAparatPoints(7, 2, 0), 0);
  AparatPointTable& points = AparatPoints();
  std::memset(&points, 0, sizeof points);
  ASSERT_EQ(WriteAparatPoints(8, 0, 3), 0);
  // Apparatus 0 and the limits write nothing.
  EXPECT_NE(WriteAparatPoints(0, 1, 0), 0);
  EXPECT_NE(WriteAparatPoints(9, 249, 0), 0);
  EXPECT_NE(WriteAparatPoints(9, 0, 511), 0);

  int count = 0;
  int lengths[8] = {};
  ASSERT_EQ(DataBaseGetSegmens(kAparatWorkUnit, 3, 7, &count, lengths, 8), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(lengths[0], 6 + 2 * 1152);
  ASSERT_EQ(DataBaseGetSegmens(kAparatWorkUnit, 3, 8, &count, lengths, 8), 0);
  EXPECT_EQ(lengths[1], 6 + 3 * 72);
  uint8_t head[6 + 1152 + 1] = {};
  int readLength = 0;
  ASSERT_EQ(DataBaseSegmensRead(kAparatWorkUnit, 3, 7, 1, head, sizeof head, &readLength), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(head), "V8.50");
  EXPECT_EQ(head[6 + 16 * 72], 2);
  ASSERT_EQ(DataBaseSegmensRead(kAparatWorkUnit, 3, 8, 2, head, 6, &readLength), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(head), "V8.00");
  DataBaseUnitClose(kAparatWorkUnit);
}

TEST_F(WorkFilesTest, WorkUnitsThatCannotBeMadeStopTheAnalysis) {
  FieldUnit().currentField = 9;   // a field without a folder
  ResetDeviceReferences(0, 0);
  EXPECT_TRUE(Listed(kMessageWorkUnit));
  EXPECT_FALSE(WorkerKeepRunning());
  // A binary file that cannot be made is told with its name and stops the analysis too:
  // the fitting plans would otherwise be made from the files of an earlier run.
  ErrorLog().summary.clear();
  WorkerKeepRunningSet(1);
  AutomationLogClear();
  ResetBusWireList(0, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "BusWire.Inf", 0), 0);
  EXPECT_FALSE(WorkerKeepRunning());
  WorkerKeepRunningSet(1);
}

// The placed-apparatus unit: made when missing, upgraded from V6.0 once, refused with
// any other identification.
TEST_F(WorkFilesTest, PlaceAparatUnitOpenCreateUpgradeAndRefusal) {
  const std::string inf = std::string(page_jobs::kAll) + "/MEZO__1/PlaceAparat.Inf";
  std::filesystem::remove(Linux(inf));
  ASSERT_EQ(PlaceAparatWorkUnitOpen(), -1);
  char name[48] = {};
  ASSERT_EQ(DataBaseNameRead(kPlaceAparatWorkUnit, 0, 1, name, sizeof name), 0);
  EXPECT_STREQ(name, "PlaceAparats for TarvoCAD VOLMARK V8.4");
  DataBaseUnitClose(kPlaceAparatWorkUnit);

  struct Case {
    const char* identification;
    int result;
  };
  const Case cases[] = {{"PlaceAparats for TarvoCAD VOLMARK V6.0", -1}, {"PlaceAparats for TarvoCAD VOLMARK V9.9", 634}};
  for (const Case& c : cases) {
    ErrorLog().summary.clear();
    WorkerKeepRunningSet(1);
    std::filesystem::remove(Linux(inf));
    Create(kPlaceAparatWorkUnit, inf, {1, 10});
    ASSERT_EQ(DataBaseNameWrite(kPlaceAparatWorkUnit, 0, 1, c.identification), 0);
    const uint8_t table[8] = {1, 0, 'V', '9', '.', '0', '0', 0};
    ASSERT_EQ(DataBaseSetSegmens(kPlaceAparatWorkUnit, 1, 3, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kPlaceAparatWorkUnit, 1, 3, 1, table, sizeof table), 0);
    DataBaseUnitClose(kPlaceAparatWorkUnit);
    EXPECT_EQ(PlaceAparatWorkUnitOpen(), c.result) << c.identification;
    EXPECT_EQ(Listed(kMessageWorkUnit), c.result == 634) << c.identification;
    EXPECT_EQ(WorkerKeepRunning(), c.result == -1) << c.identification;
    if (c.result != -1) continue;
    ASSERT_EQ(DataBaseNameRead(kPlaceAparatWorkUnit, 0, 1, name, sizeof name), 0);
    EXPECT_STREQ(name, "PlaceAparats for TarvoCAD VOLMARK V8.4");
    uint8_t back[8] = {};
    int readLength = 0;
    ASSERT_EQ(DataBaseSegmensRead(kPlaceAparatWorkUnit, 1, 3, 1, back, sizeof back, &readLength), 0);
    EXPECT_EQ(std::memcmp(back, table, sizeof table), 0);
    DataBaseUnitClose(kPlaceAparatWorkUnit);
    // Opened again, it is used as it is.
    EXPECT_EQ(PlaceAparatWorkUnitOpen(), -1);
    DataBaseUnitClose(kPlaceAparatWorkUnit);
  }
}

// A new unit whose name write fails: the device collection refuses it with 634, the
// gland collection closes it and ends without a message.
TEST_F(WorkFilesTest, AnUnnamedNewPlaceAparatUnitIsClosedQuietlyForTheGlands) {
  const std::string inf = std::string(page_jobs::kAll) + "/MEZO__1/PlaceAparat.Inf";
  // A full disk after the 1500 bytes that the creation of these levels writes: the name
  // write after them fails.
  constexpr DWORD kNewUnitBytes = 1500;
  for (bool refuse : {true, false}) {
    SCOPED_TRACE(refuse);
    ErrorLog().summary.clear();
    WorkerKeepRunningSet(1);
    std::filesystem::remove(Linux(inf));
    PlatformFileFaultSet("PlaceAparat.Inf", ERROR_DISK_FULL, kNewUnitBytes);
    const int result = PlaceAparatWorkUnitOpen(refuse);
    PlatformFileFaultSet(nullptr, 0, 0);
    EXPECT_EQ(result, refuse ? 634 : 0);
    EXPECT_EQ(Listed(kMessageWorkUnit), refuse);
    EXPECT_EQ(WorkerKeepRunning(), !refuse);
    EXPECT_NE(DataBaseUnitClose(kPlaceAparatWorkUnit), 0) << "the unit is closed";
  }
  WorkerKeepRunningSet(1);
}

// The cells of a page counted per place and rail: the count of the place of cell (0, 0)
// carries the flag; a place divided into rails drawn partly on rail 0 gives one 438 at
// its first such cell, an undivided place on rails 3 and 7 gives 439 once per rail.
TEST_F(WorkFilesTest, TheFittingPlacesOfAPageAreCountedAndTheirRailsChecked) {
  ResetFittingPlaces(0, 0);
  CollectFittingPlaces(4, 0);
  ByteList expected = Header("TarvoCAD_VOLMARK Windows'95 V6.00 Fitting Placing:");
  for (int16_t v : {4, 0, 0, 4000, 1}) Le16(expected, v);
  EXPECT_EQ(Field("Place.Inf"), expected);
  EXPECT_FALSE(Listed(kMessageRailZeroOfDividedPlace));
  EXPECT_FALSE(Listed(kMessageRailOfUndividedPlace));

  PlaceStore& places = Places();
  places.count = 2;
  places.records.resize(3);
  places.records[1] = places.records[0];
  places.records[1].order = 2;
  places.records[1].kind = 2;
  auto cell = [](int column, int row, uint32_t place, uint32_t rail) {
    *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>((place << 2) | (rail << 10));
  };
  for (int c = 10; c < 20; ++c) cell(c, 30, 2, 1);
  cell(15, 31, 2, 0);
  cell(12, 32, 2, 0);
  cell(5, 40, 1, 3);
  cell(6, 41, 1, 7);
  ResetFittingPlaces(0, 0);
  CollectFittingPlaces(2, 0);
  expected = Header("TarvoCAD_VOLMARK Windows'95 V6.00 Fitting Placing:");
  for (const std::vector<int16_t>& r : std::vector<std::vector<int16_t>>{
           {2, 0, 0, 3986, 1}, {2, 0, 3, 1, 0}, {2, 0, 7, 1, 0}, {2, 1, 0, 2, 0}, {2, 1, 1, 10, 0}})
    for (int16_t v : r) Le16(expected, v);
  EXPECT_EQ(Field("Place.Inf"), expected);
  int messages438 = 0, messages439 = 0;
  for (const ErrorCountEntry& e : ErrorLog().summary) {
    if (e.code == kMessageRailZeroOfDividedPlace) messages438 = e.count;
    if (e.code == kMessageRailOfUndividedPlace) messages439 = e.count;
  }
  EXPECT_EQ(messages438, 1);
  EXPECT_EQ(messages439, 2);

  // Cells that name place 0 count as place 1, in the count and in the search for the
  // message's cell: a divided place 1 drawn on them is reported at its first cell.
  places.records[0].kind = 2;
  for (int r = 0; r < logical::kLogicalRows; ++r)
    for (int c = 0; c < logical::kLogicalColumns; ++c) cell(c, r, 0, 0);
  ResetFittingPlaces(0, 0);
  CollectFittingPlaces(3, 0);
  for (const ErrorCountEntry& e : ErrorLog().summary)
    if (e.code == kMessageRailZeroOfDividedPlace) messages438 = e.count;
  EXPECT_EQ(messages438, 2);
}

// A work file that cannot be written, at its reset or when a page's place counts join
// it: what the file held stays byte for byte, the box names it, and the analysis stops.
TEST_F(WorkFilesTest, AWorkFileThatCannotBeWrittenKeepsWhatItHeldAndStopsTheAnalysis) {
  const std::string field = std::string(page_jobs::kAll) + "/MEZO__1/";
  struct Reset {
    const char* name;
    int32_t (*reset)(int32_t, int32_t);
  } resets[] = {{"FitConnect.Inf", ResetScrewConnectionPoints},
                {"BusWire.Inf", ResetBusWireList},
                {"Place.Inf", ResetFittingPlaces}};
  for (const Reset& r : resets)
    ExpectWriteFaultsKeepTheOldFile(Linux(field + r.name), r.name, 20, [&] {
      WorkerKeepRunningSet(1);
      r.reset(0, 0);
      EXPECT_EQ(WorkerKeepRunning(), 0) << r.name;
    });

  WorkerKeepRunningSet(1);
  ResetFittingPlaces(0, 0);
  CollectFittingPlaces(4, 0);
  const ByteList counted = Field("Place.Inf");
  ASSERT_GT(counted.size(), 51u);
  ExpectWriteFaultsKeepTheOldFile(Linux(field + "Place.Inf"), "Place.Inf", 60, [&] {
    WorkerKeepRunningSet(1);
    CollectFittingPlaces(2, 0);
    EXPECT_EQ(WorkerKeepRunning(), 0);
  }, std::string(counted.begin(), counted.end()));
  WorkerKeepRunningSet(1);
}

// The place named under a rail message is led by the shell's place label, the same text
// whether the shell's table gives it or not.
TEST_F(WorkFilesTest, ARailMessageNamesThePlaceUnderTheShellsPlaceLabel) {
  PlaceStore& places = Places();
  places.count = 2;
  places.records.resize(3);
  places.records[1] = places.records[0];
  places.records[1].order = 2;
  places.records[1].kind = 2;
  for (int c = 10; c < 20; ++c) *logical::LogicalWordRef(1, c, 30) = static_cast<int32_t>((2u << 2) | (1u << 10));
  *logical::LogicalWordRef(1, 15, 31) = static_cast<int32_t>(2u << 2);
  ErrorLogCapture log(drive_);
  ResetFittingPlaces(0, 0);
  CollectFittingPlaces(2, 0);
  const std::string text = log.Text();
  const size_t message = text.find("[" + std::to_string(kMessageRailZeroOfDividedPlace) + "]");
  ASSERT_NE(message, std::string::npos) << text;
  EXPECT_NE(text.find("\nSzerelésihely:...... +A1\n", message), std::string::npos) << text;
}

}  // namespace

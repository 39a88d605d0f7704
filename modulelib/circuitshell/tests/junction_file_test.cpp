// The junction list file of a field on a drive of its own: a missing file is made only
// when asked, a file of the oldest version that may not be upgraded reads as holding no
// records, an unknown identification is refused; the list a run rebuilds beside it is of
// the current version, and a damaged one is rebuilt without stopping the run.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "circuitshell/junction_list.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"

using namespace modulekit;

namespace {

class JunctionFile : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    FieldUnit() = FieldUnitState{};
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    FieldProject().versionCode = 39;
    FieldUnit().currentField = 7;
    std::filesystem::create_directories(Linux("Minta.All/MEZO__7"));
  }
  void TearDown() override {
    DataBaseUnitClose(circuitshell::kJunctionUnit);
    SegbaseTest::TearDown();
  }
  // A junction list of the identification with one page record of a junction in it.
  void Junctions(const char* identification) {
    const int16_t sizes[5] = {256, 255, 255, 255, 255};
    ASSERT_EQ(DataBaseUnitNewOpen(circuitshell::kJunctionUnit, "C:\\Data\\Minta.All\\MEZO__7\\JunctionList.Inf", sizes), 0);
    ASSERT_EQ(DataBaseNameWrite(circuitshell::kJunctionUnit, 0, 1, identification), 0);
    ASSERT_EQ(DataBaseSetSegmens(circuitshell::kJunctionUnit, 1, 1, 4), 0);
    std::vector<uint8_t> record(7 + 136, 0);
    std::memcpy(record.data(), "V8.0", 5);
    record[5] = 1;
    ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, 1, 1, 2, record.data(), static_cast<int>(record.size())), 0);
    ASSERT_EQ(DataBaseUnitClose(circuitshell::kJunctionUnit), 0);
  }
};

TEST_F(JunctionFile, AMissingFileIsMadeOnlyWhenAsked) {
  EXPECT_EQ(circuitshell::JunctionListOpen(0, 0), 0);
  EXPECT_FALSE(std::filesystem::exists(Linux("Minta.All/MEZO__7/JunctionList.Inf")));
  EXPECT_EQ(circuitshell::JunctionListOpen(1, 0), -1);
  char name[64] = {};
  ASSERT_EQ(DataBaseNameRead(circuitshell::kJunctionUnit, 0, 1, name, 46), 0);
  EXPECT_STREQ(name, "JunctionList points for TarvoCAD VOLMARK V8.4");
}

TEST_F(JunctionFile, TheCurrentFileIsReadAndTheOldestReadsAsEmpty) {
  // The field's place record names the junction element 1.
  PlaceStore& places = Places();
  places.records.assign(1, PlaceRecord{});
  places.records[0].valueA = 1;
  places.currentIndex = 0;
  std::vector<uint8_t> buffer(static_cast<size_t>(circuitshell::JunctionLayout(circuitshell::kJunctionPages).bufferSize));
  int32_t current = 5;

  Junctions("JunctionList points for TarvoCAD VOLMARK V8.4");
  ASSERT_EQ(circuitshell::JunctionListOpen(0, 0), -1);
  circuitshell::JunctionPageListRead(0, 0, buffer.data(), &current);
  EXPECT_EQ(current, -1);
  EXPECT_EQ(circuitshell::JunctionRecordCount(circuitshell::kJunctionPages, buffer.data()), 1);
  DataBaseUnitClose(circuitshell::kJunctionUnit);

  std::filesystem::remove(Linux("Minta.All/MEZO__7/JunctionList.Inf"));
  Junctions("JunctionList points for TarvoCAD VOLMARK V6.0");
  ASSERT_EQ(circuitshell::JunctionListOpen(0, 0), -1);
  circuitshell::JunctionPageListRead(0, 0, buffer.data(), &current);
  EXPECT_EQ(circuitshell::JunctionRecordCount(circuitshell::kJunctionPages, buffer.data()), 0);
}

TEST_F(JunctionFile, AnUnknownIdentificationIsRefused) {
  Junctions("Something else for TarvoCAD VOLMARK V8.4");
  EXPECT_EQ(circuitshell::JunctionListOpen(0, 0), circuitshell::kJunctionOpenFailed);
}

TEST_F(JunctionFile, TheRenewedListIsCurrentAndADamagedOneDoesNotStopTheRun) {
  Ell ell{};
  struct Bound {
    Ell* kept = ModuleGlobalsRecord().ell;
    ~Bound() { ModuleGlobalsRecord().ell = kept; }
  } bound;
  ModuleGlobalsRecord().ell = &ell;
  PlaceStore& places = Places();
  places.records.assign(1, PlaceRecord{});
  places.records[0].valueA = 1;
  places.currentIndex = 0;
  const std::string list = Linux("Minta.All/MEZO__7/JunctionList.Inf");
  std::vector<uint8_t> buffer(static_cast<size_t>(circuitshell::JunctionLayout(circuitshell::kJunctionPages).bufferSize));
  struct Case {
    const char* identification;
    bool cut;         // the file's second half lost
    int32_t records;  // page records read from the renewed list
  };
  const Case cases[] = {
      {"JunctionList points for TarvoCAD VOLMARK V8.4", false, 1},
      {"JunctionList points for TarvoCAD VOLMARK V7.0", false, 1},
      {"JunctionList points for TarvoCAD VOLMARK V6.0", false, 1},
      {"Something else for TarvoCAD VOLMARK V8.4", false, 0},
      {"JunctionList points for TarvoCAD VOLMARK V8.4", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.identification) + (c.cut ? ", cut" : ""));
    std::filesystem::remove(list);
    Junctions(c.identification);
    if (c.cut) std::filesystem::resize_file(list, std::filesystem::file_size(list) / 2);
    ell.KeepRunning = 1;
    ASSERT_EQ(circuitshell::JunctionListRenew(0), -1);
    EXPECT_EQ(ell.KeepRunning, 1);
    char name[64] = {};
    ASSERT_EQ(DataBaseNameRead(circuitshell::kJunctionUnit, 0, 1, name, 46), 0);
    EXPECT_STREQ(name, "JunctionList points for TarvoCAD VOLMARK V8.4");
    int32_t current = 5;
    circuitshell::JunctionPageListRead(0, 0, buffer.data(), &current);
    EXPECT_EQ(circuitshell::JunctionRecordCount(circuitshell::kJunctionPages, buffer.data()), c.records);
    DataBaseUnitClose(circuitshell::kJunctionUnit);
  }
}

}  // namespace

// The core mark store on a page and a field's cable file: a mark on a wire from place 1
// to place 2 takes a free cable number with the first sign no other cable between the
// two places uses and the ends of its wire; storing writes the cell, the index entry and
// the core record of where the core is drawn; the next mark on the same connection
// proposes that cable, and a moved mark clears the core record it left.
#include "cables/core_mark_edit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "cables/cable_data.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "win32_automation.h"

namespace {

using namespace circuit;

constexpr int32_t kRow = 20, kFirst = 30, kLast = 45, kMark = 35;

class CoreMarkEditTest : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    AutomationReset();
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Proj\\");
    std::strcpy(FieldProject().projectName, "P");
    FieldProject().versionCode = kCurrentProjectVersion;
    FieldUnit() = FieldUnitState{};
    FieldUnit().fieldWritable = 1;
    FieldUnit().currentField = 1;
    ProjectFieldNames().indent[0] = 1;
    CurrentFieldState().pageNumber = 3;
    PlaceStore& places = Places();
    places.records.assign(3, PlaceRecord{});
    for (int p = 0; p < 2; ++p) places.records[static_cast<size_t>(p)].order = p + 1;
    places.count = 2;
    std::filesystem::create_directories(drive_.Linux("Proj/P.All/MEZO__1"));
    CableFileRead(1);
    CoreMarkEditing() = CoreMarkEditState{};
    CableWork() = CableWorkingSet{};
    for (int32_t r = 0; r < kLogicalRows; ++r)
      for (int32_t c = 0; c < kLogicalColumns; ++c) Set(1, c, r, (c < 40 ? 1u : 2u) << 2);
    Across(kRow, kFirst, kLast);
    Mark(kMark, kRow);
  }
  void TearDown() override {
    Places() = PlaceStore{};
    CoreMarkEditing() = CoreMarkEditState{};
    RasterPageTest::TearDown();
  }
  static void Mark(int32_t column, int32_t row) {
    Or(1, column, row, 1u | (1u << 17));
    Set(3, column, row, static_cast<uint32_t>(kCoreMarkPartCode) << 1);
  }
  // The cable of the typed number with `cores` cores, as the cable data dialog's type
  // choice leaves it, and core `core` chosen.
  static void Choose(int32_t number, int32_t cores, int32_t core) {
    ASSERT_TRUE(CoreMarkCableTake(number));
    ASSERT_TRUE(CoreMarkEditing().cableValid);
    if (Cables().record.coreCount == 0) Cables().record.coreCount = static_cast<uint8_t>(cores);
    CoreMarkEditing().chosen.core = core;
  }
  TempDrive drive_;
};

TEST_F(CoreMarkEditTest, ANewCableTakesTheWireEndsAndTheCoreRecordTheMark) {
  CoreMarkEditBegin(kMark, kRow);
  const CoreMarkEditState& s = CoreMarkEditing();
  EXPECT_EQ(s.ends, (CoreMarkEnds{1, 0, 2, 0}));
  EXPECT_EQ(s.wireColumn[0] + s.wireColumn[1], kFirst + kLast) << "both ends of the wire";
  Choose(1, 4, 2);
  EXPECT_EQ(s.chosen.sign, 1) << "no other cable runs between the two places";
  CoreMarkStoreChosen();

  const CoreMarkCell cell = CoreMarkCellRead(kMark, kRow);
  EXPECT_EQ(cell.cable, 1);
  EXPECT_EQ(cell.core, 2);
  EXPECT_EQ(cell.sign, 1);
  ASSERT_EQ(CableFileRead(1), 2);
  const CableIndexEntry& entry = Cables().index[0];
  EXPECT_EQ(entry.place1, 1);
  EXPECT_EQ(entry.place2, 2);
  EXPECT_EQ(entry.marks.sign, 1);
  EXPECT_EQ(entry.marks.signFixed, 1) << "a new sign is marked as chosen";
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  const CableCore& core = Cables().record.core[1];
  EXPECT_EQ(core.inUse, 2);
  EXPECT_EQ(core.page, 3);
  EXPECT_EQ(core.column, kMark);
  EXPECT_EQ(core.row, kRow);
  EXPECT_EQ(core.columnA + core.columnB, kFirst + kLast);
  EXPECT_EQ(std::string(Cables().record.fieldText + 5, 3), "001") << "the number in the designation";

  // A second mark on the same connection proposes the cable; another number gets "B".
  Mark(38, kRow);
  CoreMarkEditBegin(38, kRow);
  EXPECT_EQ(CoreMarkEditing().chosen.cable, 1);
  ASSERT_TRUE(CoreMarkCableTake(2));
  EXPECT_EQ(CoreMarkEditing().chosen.sign, 2);
}

TEST_F(CoreMarkEditTest, AMarkMovedToAnotherCoreClearsTheCoreItLeftKeepingItsName) {
  CoreMarkEditBegin(kMark, kRow);
  Choose(1, 4, 3);
  CoreMarkStoreChosen();
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  std::strcpy(Cables().record.core[2].designation, "BK");
  ASSERT_EQ(CableRecordWrite(0, 2), 2);

  CoreMarkEditBegin(kMark, kRow);
  ASSERT_TRUE(CoreMarkCableTake(1));
  EXPECT_EQ(CoreMarkEditing().chosen.core, 3) << "the mark's own core";
  CoreMarkEditing().chosen.core = 4;
  CoreMarkStoreChosen();
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  EXPECT_EQ(Cables().record.core[2].inUse, 0);
  EXPECT_STREQ(Cables().record.core[2].designation, "BK");
  EXPECT_EQ(Cables().record.core[3].inUse, 2);
  EXPECT_EQ(CoreMarkCellRead(kMark, kRow).core, 4);
}

TEST_F(CoreMarkEditTest, ANumberOutOfRangeOrACellThatIsNoMarkBeeps) {
  CoreMarkEditBegin(kMark, kRow);
  EXPECT_FALSE(CoreMarkCableTake(1023));
  EXPECT_EQ(CoreMarkEditing().chosen.cable, 0);
  EXPECT_FALSE(CoreMarkEditing().cableValid);
  EXPECT_EQ(CoreMarkEdit(kMark + 1, kRow, 0), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
}

}  // namespace

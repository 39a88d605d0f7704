// The module's field switch on a copy of the sample project: the new field is open with
// its own places, and the log viewer's jumps switch through it; a field that does not
// open leaves the previous one current with its places.
#include "raster/connections/field_switch.h"

#include <cstring>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/module_log.h"
#include "frame/sql_access.h"
#include "sample_project_open.h"
#include "plans/bus_wire_editing.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "moduleentry/project_open.h"
#include "stores/project_services.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class CircuitFieldSwitchTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    SampleProjectPrepare(Linux("Mintaprojekt.All"), 1);
    ASSERT_EQ(ProjectOpen(), 0);
    ASSERT_EQ(FieldUnit().currentField, 1);
  }
  void TearDown() override {
    raster::CircuitFieldSwitchInstall(false);
    ProjectClose();
    for (int slot = 0; slot < kSqlSlotCount; ++slot) SqlClose(slot);
    ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
  }
  static std::string FirstPlace() {
    const PlaceStore& places = Places();
    if (places.count < 1) return {};
    return std::string(places.records[0].name, strnlen(places.records[0].name, sizeof places.records[0].name));
  }
};

TEST_F(CircuitFieldSwitchTest, TheNewFieldComesWithItsPlacesAndARefusedOneLeavesTheOld) {
  EXPECT_EQ(raster::SwitchCurrentField(3, 1), 0);
  EXPECT_EQ(FieldUnit().currentField, 3);
  EXPECT_EQ(FieldUnit().fieldOpen, 1);
  EXPECT_EQ(FirstPlace(), "N01");
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1);
  // Field 5 is not in use: field 3 stays, with its places.
  EXPECT_EQ(raster::SwitchCurrentField(5, 1), 1);
  EXPECT_EQ(FieldUnit().currentField, 3);
  EXPECT_EQ(FieldUnit().fieldOpen, 1);
  EXPECT_EQ(FirstPlace(), "N01");
  EXPECT_EQ(raster::SwitchCurrentField(3, 1), 0) << "the current field: nothing to do";
}

TEST_F(CircuitFieldSwitchTest, TheLogViewersJumpSwitchesThroughTheModule) {
  raster::CircuitFieldSwitchInstall(true);
  ProjectServices().currentFieldChange(3, 1);
  EXPECT_EQ(FieldUnit().currentField, 3);
  EXPECT_EQ(FirstPlace(), "N01") << "the library's change alone reads no places";
  raster::CircuitFieldSwitchInstall(false);
  EXPECT_EQ(ProjectServices().currentFieldChange, &CurrentFieldChange);
}

// A designer who jumps into another field and opens the wire type dialog there must see
// that field's wire types; the list of the field left behind would otherwise be stored
// over the new field's at the next store.
TEST_F(CircuitFieldSwitchTest, TheNewFieldBringsItsWireTypesAndBusWireGroups) {
  ASSERT_EQ(raster::SwitchCurrentField(3, 1), 0);
  FieldRecordStore& records = FieldRecords();
  WireTypesRead();
  ASSERT_GE(records.wireTypes.count, 1);
  std::strcpy(records.wireTypes.entry[0].name, "H07V-K 1,5");
  records.wireTypesChanged = 1;
  ASSERT_EQ(WireTypesWrite(), 0);
  ASSERT_EQ(raster::SwitchCurrentField(1, 1), 0);
  EXPECT_STRNE(records.wireTypes.entry[0].name, "H07V-K 1,5") << "field 1 has a list of its own";
  EXPECT_EQ(records.wireTypesChanged, 0);
  records.currentBusWireGroup = 7;
  BusWireView().currentBusWire = 9;
  ASSERT_EQ(raster::SwitchCurrentField(3, 1), 0);
  EXPECT_STREQ(records.wireTypes.entry[0].name, "H07V-K 1,5");
  EXPECT_EQ(records.currentBusWireGroup, kBusWireSelectAll) << "the group index is field 3's";
  EXPECT_EQ(BusWireView().currentBusWire, 0);
  // A change made in field 3 and not yet stored goes with field 3, not with field 1.
  std::strcpy(records.wireTypes.entry[0].name, "NYM-J 3x2,5");
  records.wireTypesChanged = 1;
  ASSERT_EQ(raster::SwitchCurrentField(1, 1), 0);
  EXPECT_STRNE(records.wireTypes.entry[0].name, "NYM-J 3x2,5");
  ASSERT_EQ(raster::SwitchCurrentField(3, 1), 0);
  EXPECT_STREQ(records.wireTypes.entry[0].name, "NYM-J 3x2,5");
}

// The field states are the project's: a switch reads them again from the project data
// file, never from the new field's data, where they would all fall back to the default.
TEST_F(CircuitFieldSwitchTest, TheProjectsFieldStatesStayAcrossASwitch) {
  ASSERT_TRUE(ProjectDataTrusted().states);
  FieldStateWordSet(0, 7);
  ASSERT_EQ(raster::SwitchCurrentField(3, 1), 0);
  EXPECT_EQ(ProjectFieldStates().word[0], 7);
  EXPECT_TRUE(ProjectDataTrusted().states) << "a later state word must still be stored";
  FieldStateWordSet(0, 4);
  ASSERT_EQ(raster::SwitchCurrentField(1, 1), 0);
  EXPECT_EQ(ProjectFieldStates().word[0], 7);
  EXPECT_EQ(ProjectFieldStates().word[2], 4);
}

}  // namespace

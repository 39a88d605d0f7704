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
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "moduleentry/project_open.h"
#include "stores/project_services.h"
#include "stores/project_state.h"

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
    CircuitFieldSwitchInstall(false);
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
  EXPECT_EQ(SwitchCurrentField(3, 1), 0);
  EXPECT_EQ(FieldUnit().currentField, 3);
  EXPECT_EQ(FieldUnit().fieldOpen, 1);
  EXPECT_EQ(FirstPlace(), "E01");
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1);
  // Field 5 is not in use: field 3 stays, with its places.
  EXPECT_EQ(SwitchCurrentField(5, 1), 1);
  EXPECT_EQ(FieldUnit().currentField, 3);
  EXPECT_EQ(FieldUnit().fieldOpen, 1);
  EXPECT_EQ(FirstPlace(), "E01");
  EXPECT_EQ(SwitchCurrentField(3, 1), 0) << "the current field: nothing to do";
}

TEST_F(CircuitFieldSwitchTest, TheLogViewersJumpSwitchesThroughTheModule) {
  CircuitFieldSwitchInstall(true);
  ProjectServices().currentFieldChange(3, 1);
  EXPECT_EQ(FieldUnit().currentField, 3);
  EXPECT_EQ(FirstPlace(), "E01") << "the library's change alone reads no places";
  CircuitFieldSwitchInstall(false);
  EXPECT_EQ(ProjectServices().currentFieldChange, &CurrentFieldChange);
}

}  // namespace

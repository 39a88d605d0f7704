// The sub-part preview of the part move: only the moved type, the last appended type,
// takes a designation and a state, and neither marks the target device as changed.
#include "parts/structure_previews.h"

#include <gtest/gtest.h>

#include <cstring>

#include "parts_dialog_fixture.h"
#include "plans/device_appended_types.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"

namespace {

// A device with its own state per appended type and two appended types, "A" and the
// moved "B", one symbol part each.
void TargetWithMovedType() {
  ApparatusStore& d = Apparatus();
  std::memset(&d.record, 0, sizeof d.record);
  std::memset(&d.symbols, 0, sizeof d.symbols);
  std::memset(&d.terminals, 0, sizeof d.terminals);
  ApparatusRecord& r = d.record;
  r.symbolCount = 3;
  r.typeNumber = 10;
  r.optionByte = kPartsOwnState;
  r.tableAStart = 1;
  for (int t = 0; t < 2; ++t) {
    r.groupType[t] = static_cast<int16_t>(20 + t);
    r.tableA[t] = 1;
  }
  std::strcpy(r.groupName[0], "A");
  std::strcpy(r.groupName[1], "B");
  for (int i = 0; i < 3; ++i) d.symbols.symbol[i].symbolNumber = 5;
}

int RenameAndSetState(HWND dialog, const char*, void*) {
  AutomationAnswerDialog(
      "ConnectDeviceSignSetBox",
      [](HWND box, const char*, void*) {
        AutomationSetText(box, 1511, "C");
        AutomationClick(box, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  AutomationClick(dialog, 1511);
  AutomationSelect(dialog, 10410, 3);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

using StructurePreviewsTest = PartsDialogTest;

TEST_F(StructurePreviewsTest, TheMovedTypeTakesADesignationAndAStateWithoutMarkingTheDeviceChanged) {
  TargetWithMovedType();
  DeviceEdit().recordChanged = 0;
  DeviceEdit().marksToRefresh = 0;
  AutomationAnswerDialog("DeviceSubPartStructureBox", RenameAndSetState, nullptr);
  DeviceSubPartStructureBoxRun(owner_);
  const ApparatusRecord& r = Apparatus().record;
  EXPECT_STREQ(r.groupName[1], "C");
  EXPECT_EQ(r.groupFlag[1], 3);
  EXPECT_STREQ(r.groupName[0], "A");
  EXPECT_EQ(r.groupFlag[0], 0);
  EXPECT_EQ(DeviceEdit().recordChanged, 0);
  EXPECT_EQ(DeviceEdit().marksToRefresh, 0);
}

}  // namespace

// The sub-part preview of the part move: only the moved type, the last appended type,
// takes a designation and a state, and neither marks the target device as changed; the
// preview lists the target's materials, gives its lists their default widths back on
// system command 1006 and arms the zoom example over a filled palette cell only.
#include "parts/structure_previews.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "devices/device_lists.h"
#include "moduleentry/example_windows.h"
#include "parts_dialog_fixture.h"
#include "plans/device_appended_types.h"
#include "plans/linked_materials.h"
#include "win32_user_commctrl.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"

using namespace modulekit;
using namespace modulelib;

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

struct PreviewSeen {
  int materialRows = -1;
  int widthChanged = 0, widthRestored = 0;
  int32_t armedOverCell = 0, armedOverList = -1;
};

int LookAtThePreview(HWND dialog, const char*, void* data) {
  auto* seen = static_cast<PreviewSeen*>(data);
  HWND materials = GetDlgItem(dialog, 1906);
  seen->materialRows = static_cast<int>(SendMessageA(materials, LVM_GETITEMCOUNT, 0, 0));
  SendMessageA(materials, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(40, 0));
  seen->widthChanged = static_cast<int>(SendMessageA(materials, LVM_GETCOLUMNWIDTH, 1, 0));
  SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
  seen->widthRestored = static_cast<int>(SendMessageA(materials, LVM_GETCOLUMNWIDTH, 1, 0));
  SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 31000)), 0);
  seen->armedOverCell = ZoomExample().number;
  SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(materials), 0);
  seen->armedOverList = ZoomExample().number;
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(StructurePreviewsTest, ThePreviewListsTheMaterialsRestoresItsWidthsAndMagnifiesOnlyFilledCells) {
  TargetWithMovedType();
  ApparatusMaterialTable materials{};
  for (int row = 0; row < 2; ++row) {
    materials.quantity[row] = 1 + row;
    std::snprintf(materials.code[row], sizeof materials.code[row], "AK-%d", row + 1);
  }
  MaterialTableSet(Apparatus().record, materials);
  PreviewSeen seen;
  AutomationAnswerDialog("DeviceSubPartStructureBox", LookAtThePreview, &seen);
  DeviceSubPartStructureBoxRun(owner_);
  EXPECT_EQ(seen.materialRows, 2);
  EXPECT_EQ(seen.widthChanged, 40);
  EXPECT_EQ(seen.widthRestored, DeviceListRecord(kApparatMaterial).storedWidths[1]);
  EXPECT_GT(seen.armedOverCell, 0) << "the first cell shows the target's first symbol part";
  EXPECT_EQ(seen.armedOverList, 0) << "off the palette the example is given up";
}

}  // namespace

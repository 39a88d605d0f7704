// The part move dialogs: what the picked part allows is what the dialog offers, and a
// target dialog the user cancels leaves the device and the remove-type switch as they
// were when it opened; the target's rail pair follows its terminal-type flag and system
// command 1006 gives the device list its default widths back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "devices/device_edit_state.h"
#include "devices/device_lists.h"
#include "win32_user_commctrl.h"
#include "parts/part_move.h"
#include "parts/part_move_dialogs.h"
#include "parts/rail_position.h"
#include "plans/device_signs.h"
#include "devices/device_store.h"
#include "stores/places.h"
#include "parts_dialog_fixture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Main type "Fotipus" with symbol parts 0 and 1, appended type "Segedtipus" (designation
// "B") with symbol part 2.
void TwoTypeDevice() {
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  ApparatusStore& d = e.device;
  std::memset(&d.record, 0, sizeof d.record);
  std::memset(&d.symbols, 0, sizeof d.symbols);
  std::memset(&d.terminals, 0, sizeof d.terminals);
  ApparatusRecord& r = d.record;
  r.symbolCount = 3;
  r.typeNumber = 10;
  std::strcpy(r.typeText, "Fotipus");
  std::strcpy(r.nominal, "16 A\t?\t230 V");
  r.groupType[0] = 20;
  std::strcpy(r.groupTypeText[0], "Segedtipus");
  std::strcpy(r.groupName[0], "B");
  r.tableAStart = 2;
  r.tableA[0] = 1;
  for (int i = 0; i < 3; ++i) {
    d.symbols.symbol[i].symbolNumber = 5;
    d.symbols.symbol[i].placed = 1;
  }
  e.number = 7;
  e.partKind = 0;
  e.part = 2;
}

struct Seen {
  bool enabled[3] = {};
  bool checked[3] = {};
  std::string type, appended, designation;
  int click = IDCANCEL;
};

int Look(HWND dialog, const char*, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  for (int k = 0; k < 3; ++k) {
    seen.enabled[k] = IsWindowEnabled(GetDlgItem(dialog, 32101 + k)) != FALSE;
    seen.checked[k] = IsDlgButtonChecked(dialog, 32101 + k) == BST_CHECKED;
  }
  char text[128] = "";
  GetDlgItemTextA(dialog, 32202, text, sizeof text);
  seen.type = text;
  GetDlgItemTextA(dialog, 32203, text, sizeof text);
  seen.appended = text;
  GetDlgItemTextA(dialog, 32303, text, sizeof text);
  seen.designation = text;
  AutomationClick(dialog, seen.click);
  return 0;
}

int ToggleAndCancel(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 1615);
  AutomationClick(dialog, IDCANCEL);
  return 0;
}

using PartMoveDialogsTest = PartsDialogTest;

TEST_F(PartMoveDialogsTest, ThePartOfAnAppendedTypeOffersItselfOrItsType) {
  TwoTypeDevice();
  PartMove().mode = kMoveMainType;
  Seen seen;
  AutomationAnswerDialog("DevicePartMove", Look, &seen);
  EXPECT_EQ(DevicePartMoveDlg(owner_), 0);
  EXPECT_TRUE(seen.enabled[0]);
  EXPECT_FALSE(seen.enabled[1]) << "the part is not the main type's";
  EXPECT_TRUE(seen.enabled[2]);
  EXPECT_TRUE(seen.checked[2]) << "a stored type move becomes the allowed one";
  EXPECT_EQ(seen.type, "Fotipus; 16 A; 230 V");
  EXPECT_EQ(seen.appended, "Segedtipus");
  EXPECT_EQ(seen.designation, "B");
  EXPECT_EQ(PartMove().movedType, 0);
  EXPECT_FALSE(PartMove().source) << "Cancel keeps no copy of the source";
}

TEST_F(PartMoveDialogsTest, ACancelledTargetLeavesTheDeviceAndTheRemoveSwitchAsTheyWere) {
  TwoTypeDevice();
  PartMove().mode = kMoveAppendedType;
  PartMove().remove = 1;
  Seen seen;
  seen.click = IDOK;
  AutomationAnswerDialog("DevicePartMove", Look, &seen);
  AutomationAnswerDialog("SubDevicePartMovePart", ToggleAndCancel, nullptr);
  EXPECT_EQ(DevicePartMoveDlg(owner_), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "SubDevicePartMovePart", 0), 0);
  EXPECT_EQ(PartMove().remove, 1);
  EXPECT_FALSE(PartMove().source);
  EXPECT_STREQ(circuit::DeviceEdit().device.record.groupTypeText[0], "Segedtipus");
  EXPECT_EQ(+circuit::DeviceEdit().device.record.symbolCount, 3);
}

struct TargetSeen {
  bool railBefore = true, railTerminalType = false, optionTerminalType = false;
  int widthChanged = 0, widthRestored = 0;
};

int RailPairAndWidths(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<TargetSeen*>(context);
  seen->railBefore = IsWindowEnabled(GetDlgItem(dialog, 1503)) != FALSE;
  AutomationClick(dialog, 1108);
  seen->railTerminalType = IsWindowEnabled(GetDlgItem(dialog, 1503)) != FALSE;
  seen->optionTerminalType = IsWindowEnabled(GetDlgItem(dialog, 1501)) != FALSE;
  HWND list = GetDlgItem(dialog, 10408);
  SendMessageA(list, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(30, 0));
  seen->widthChanged = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 2, 0));
  SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
  seen->widthRestored = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 2, 0));
  AutomationClick(dialog, IDCANCEL);
  return 0;
}

TEST_F(PartMoveDialogsTest, TheTargetsRailPairFollowsItsTerminalTypeFlag) {
  TwoTypeDevice();
  PartMove().mode = kMoveAppendedType;
  Seen seen;
  seen.click = IDOK;
  TargetSeen target;
  AutomationAnswerDialog("DevicePartMove", Look, &seen);
  AutomationAnswerDialog("SubDevicePartMovePart", RailPairAndWidths, &target);
  EXPECT_EQ(DevicePartMoveDlg(owner_), 0);
  EXPECT_FALSE(target.railBefore) << "a new target is no terminal-type device";
  EXPECT_TRUE(target.railTerminalType);
  EXPECT_TRUE(target.optionTerminalType);
  EXPECT_EQ(target.widthChanged, 30);
  EXPECT_EQ(target.widthRestored, DeviceListRecord(kAparatList).storedWidths[2]);
}

struct RailSeen {
  bool comboEnabled = true;
  int rail = -1;
};

int RailLook(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<RailSeen*>(context);
  seen->comboEnabled = IsWindowEnabled(GetDlgItem(dialog, 10207)) != FALSE;
  seen->rail = static_cast<int>(SendDlgItemMessageA(dialog, 10207, CB_GETCURSEL, 0, 0));
  AutomationClick(dialog, IDOK);
  return 0;
}

int TerminalTypeAndRail(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 1108);
  AutomationClick(dialog, 1503);
  AutomationClick(dialog, IDCANCEL);
  return 0;
}

// The part is on a cell of panel 7 of a panelled place: the rail dialog of the target
// offers no other rail and takes that one.
TEST_F(PartMoveDialogsTest, APanelledPlaceFixesTheTargetsRailToThePickedCells) {
  for (const uint8_t kind : {2, 0}) {
    SCOPED_TRACE(+kind);
    TwoTypeDevice();
    PartMove().mode = kMoveAppendedType;
    Places().count = 1;
    Places().records.assign(1, PlaceRecord{});
    Places().records[0].kind = kind;
    modulelib::DeviceEdit().place = 1;
    modulelib::DeviceEdit().rail = 7;
    DeviceRail().number = 1;
    Seen seen;
    seen.click = IDOK;
    RailSeen rail;
    AutomationAnswerDialog("DevicePartMove", Look, &seen);
    AutomationAnswerDialog("SubDevicePartMovePart", TerminalTypeAndRail, nullptr);
    AutomationAnswerDialog("VizazaveSorkapocsKeszBox", RailLook, &rail);
    DevicePartMoveDlg(owner_);
    EXPECT_EQ(rail.comboEnabled, kind == 0);
    EXPECT_EQ(rail.rail, kind == 2 ? 6 : 0) << "the cell's panel, else the device's own rail";
  }
  Places() = PlaceStore{};
  modulelib::DeviceEdit().place = modulelib::DeviceEdit().rail = 0;
}

}  // namespace

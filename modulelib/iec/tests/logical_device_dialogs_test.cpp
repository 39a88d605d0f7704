// The logical device dialogs run from the library's resource script and answered by
// the automation layer: insert, modify and delete in the working set, the rules on
// names, LD0 and the first logical device, and the node assignment routines.
#include "iec/logical_device_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "moduleentry/module_entry.h"
#include "iec/library_objects.h"
#include "platform_paths.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class LogicalDeviceDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    LogicalDeviceDialog() = LogicalDeviceDialogState{};
    std::strcpy(LogicalDeviceDialog().displayName, "=J01-F1");
    LogicalDeviceWorkingSet() = {LogicalDevice(5, "LD0", "Alap", "LD0", 1, 9),
                                 LogicalDevice(-100, "PROT", "", "PROT", 1, 0)};
    std::memset(table_, 0, sizeof table_);
    CurrentDeviceFunctionTable() = table_;
  }
  void TearDown() override {
    CurrentDeviceFunctionTable() = nullptr;
    LogicalDeviceWorkingSet().clear();
    ModuleResourceInstance() = nullptr;
  }
  static INT_PTR Run(const char* name, DLGPROC proc) {
    return DialogBoxParamA(ModuleResourceInstance(), name, nullptr, proc, 0);
  }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  static int Beeps() {
    int n = 0;
    for (int at = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0); at >= 0;
         at = AutomationLogFind(AUTOMATION_BEEP, nullptr, at + 1))
      ++n;
    return n;
  }
  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
  uint8_t table_[kFunctionTableSize];
};

int EditNewName(HWND dialog, const char*, void*) {
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  AutomationSetText(dialog, 32101, "AB");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  AutomationSetText(dialog, 32101, "PROT");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  AutomationClick(dialog, IDOK);  // a name in use: message 1556, the dialog stays
  EXPECT_TRUE(IsWindow(dialog));
  AutomationSetText(dialog, 32101, "CTRL");
  AutomationSetText(dialog, 32102, "Vezérlés");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int ListInsertAndOk(HWND dialog, const char*, void*) {
  char title[128] = {};
  GetWindowTextA(dialog, title, sizeof title);
  EXPECT_NE(std::string(title).find("=J01-F1"), std::string::npos) << title;
  EXPECT_EQ(ListView_GetItemCount(GetDlgItem(dialog, kLogicalDeviceList)), 2);
  AutomationAnswerDialog("LogicalDevicesMaintenanceBox", EditNewName, nullptr);
  AutomationClick(dialog, kLdInsert);
  EXPECT_EQ(ListView_GetItemCount(GetDlgItem(dialog, kLogicalDeviceList)), 3);
  // The first logical device is never deleted.
  AutomationSelect(dialog, kLogicalDeviceList, 0);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kLdDelete)));
  LogicalDeviceListOnDeleteKey(dialog);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(LogicalDeviceDialogsTest, InsertTakesTheNextFreeTemporaryIdAndOkRelinksFunctions) {
  DeviceFunctionEntry orphan{};
  std::strcpy(orphan.nodeName, "PTOC");
  orphan.logicalDeviceId = 77;  // a logical device no longer in the working set
  DeviceFunctionEntry plain{};
  plain.logicalDeviceId = 78;   // no logical node: left alone
  FunctionEntryPut(table_, 0, orphan);
  FunctionEntryPut(table_, 1, plain);
  const int32_t two = 2;
  std::memcpy(table_, &two, 4);
  AutomationAnswerDialog("LogicalDevicesBox", ListInsertAndOk, nullptr);
  EXPECT_EQ(Run("LogicalDevicesBox", LogicalDevicesBoxDlgProc), IDOK);
  const auto& set = LogicalDeviceWorkingSet();
  ASSERT_EQ(set.size(), 3u);
  EXPECT_EQ(set[2].NAME, "CTRL");
  EXPECT_EQ(set[2].REF, "CTRL");
  EXPECT_EQ(set[2].DESCRIPTION, std::string("Vezérlés"_cp));
  EXPECT_EQ(set[2].ID, -101);  // -100 is taken
  EXPECT_GE(Beeps(), 1);
  EXPECT_EQ(+FunctionEntryGet(table_, 0).logicalDeviceId, 5);
  EXPECT_EQ(+FunctionEntryGet(table_, 1).logicalDeviceId, 78);
}

int EditLd0Modify(HWND dialog, const char*, void*) {
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 32101)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 32301)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  AutomationClick(dialog, IDOK);  // its own name is accepted
  return AUTOMATION_DIALOG_DONE;
}

int EditLd0Delete(HWND dialog, const char*, void*) {
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 32202)));
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(LogicalDeviceDialogsTest, Ld0KeepsItsNameAndCannotBeDeleted) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  std::strcpy(s.name, "LD0");
  s.mode = 1;
  AutomationAnswerDialog("LogicalDevicesMaintenanceBox", EditLd0Modify, nullptr);
  EXPECT_EQ(Run("LogicalDevicesMaintenanceBox", LogicalDeviceEditDlgProc), IDOK);
  EXPECT_STREQ(s.name, "LD0");
  s.mode = 2;
  AutomationAnswerDialog("LogicalDevicesMaintenanceBox", EditLd0Delete, nullptr);
  EXPECT_EQ(Run("LogicalDevicesMaintenanceBox", LogicalDeviceEditDlgProc), 0);
}

// A name refused as too short (set without an edit notification, so OK stays enabled)
// does not become the device's current name: its own name is then still its own.
int EditShortThenOwnName(HWND dialog, const char*, void*) {
  SetDlgItemTextA(dialog, 32101, "P");
  AutomationClick(dialog, IDOK);
  EXPECT_TRUE(IsWindow(dialog));
  SetDlgItemTextA(dialog, 32101, "PROT");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(LogicalDeviceDialogsTest, ARefusedShortNameLeavesTheOwnNameAccepted) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  std::strcpy(s.name, "PROT");
  s.mode = 1;
  const int before = Beeps();
  AutomationAnswerDialog("LogicalDevicesMaintenanceBox", EditShortThenOwnName, nullptr);
  EXPECT_EQ(Run("LogicalDevicesMaintenanceBox", LogicalDeviceEditDlgProc), IDOK);
  EXPECT_EQ(Beeps(), before + 1);
  EXPECT_STREQ(s.name, "PROT");
}

TEST_F(LogicalDeviceDialogsTest, AFullWorkingSetRefusesInsertAndTheMenuGraysIt) {
  auto& set = LogicalDeviceWorkingSet();
  while (set.size() < kWorkingSetMaximum)
    set.push_back(LogicalDevice(static_cast<int32_t>(10 + set.size()), "LDX" + std::to_string(set.size()), "",
                                "", 1, 9));
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const int before = Beeps();
  LogicalDeviceListOnInsertKey(dialog);
  EXPECT_EQ(Beeps(), before + 1);
  EXPECT_EQ(set.size(), kWorkingSetMaximum);
  DestroyWindow(dialog);
}

TEST_F(LogicalDeviceDialogsTest, SelectedNodesGoToTheSelectedLogicalDevice) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
  for (int id : {IDOK, IDCANCEL, kLdModify})
    CreateWindowExA(0, "Button", "", WS_CHILD, 0, 0, 10, 10, dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                    nullptr, nullptr);
  s.nodeListWindow = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 200, 200, dialog, nullptr,
                                     nullptr, nullptr);
  for (int entry = 0; entry < 3; ++entry) {
    DeviceFunctionEntry e{};
    std::strcpy(e.nodeName, "PTOC");
    e.logicalDeviceId = 5;
    FunctionEntryPut(table_, entry, e);
    s.chosen[entry] = 5;
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = entry;
    item.pszText = const_cast<char*>("PTOC");
    item.lParam = entry;
    ListView_InsertItem(s.nodeListWindow, &item);
  }
  const int32_t three = 3;
  std::memcpy(table_, &three, 4);
  s.fixed[2] = 1;
  NodeAssignButtonsUpdate(dialog);
  EXPECT_FALSE(Enabled(dialog, IDOK));  // nothing changed yet
  EXPECT_TRUE(Enabled(dialog, IDCANCEL));
  s.list.currentRow = 1;  // PROT, not stored yet
  for (int row : {0, 2}) ListView_SetItemState(s.nodeListWindow, row, LVIS_SELECTED, LVIS_SELECTED);
  const int before = Beeps();
  EXPECT_TRUE(NodeAssignToSelectedDevice());
  EXPECT_EQ(s.chosen[0], -100);
  EXPECT_EQ(s.chosen[2], 5);  // fixed: a beep instead
  EXPECT_EQ(Beeps(), before + 1);
  NodeAssignButtonsUpdate(dialog);
  EXPECT_TRUE(Enabled(dialog, IDOK));
  s.chosen[1] = 999;  // a logical device that left the working set
  NodeAssignButtonsUpdate(dialog);
  EXPECT_FALSE(Enabled(dialog, IDCANCEL));
  ListView_SetItemState(s.nodeListWindow, -1, 0, LVIS_SELECTED);
  ListView_SetItemState(s.nodeListWindow, 2, LVIS_SELECTED, LVIS_SELECTED);
  NodeAssignOnSelect(dialog);
  EXPECT_FALSE(Enabled(dialog, kLdModify));
  DestroyWindow(dialog);
}

}  // namespace

// The logical nodes to logical devices dialog on a working list made in memory: which
// functions it lists, what OK gives each one's logical device and that Cancel changes
// nothing, and the colours that tell a row's state.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "logicalnodes/apparatus_functions.h"
#include "frame/module_globals.h"
#include "iec/library_objects.h"
#include "lnodes/lnode_device_dialog.h"
#include "platform_paths.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class LogicalNodeToDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(FRONTLEAF_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    logicalnodes::FunctionWorkingList& list = logicalnodes::PlanwiseFunctions().list;
    std::memset(&list, 0, sizeof list);
    list.capacity = logicalnodes::kFunctionListCapacity;
    Entry(0, "", 42);        // no logical node: not listed, keeps its device
    Entry(1, "PTOC", 0);     // no device yet
    Entry(2, "XCBR", 99);    // a device no longer in the list
    Entry(3, "CSWI", 7);     // in the second device
    list.count = 4;
    LogicalDeviceWorkingSet() = {LogicalDevice(5, "LD0", "Védelem", "", 1, 0),
                                 LogicalDevice(7, "LD1", "Vezérlés", "", 1, 0)};
  }
  void TearDown() override {
    AutomationReset();
    LogicalDeviceWorkingSet().clear();
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
  }
  static void Entry(int i, const char* lnClass, int32_t device) {
    logicalnodes::FunctionTypeEntry& e = logicalnodes::PlanwiseFunctions().list.entries[i];
    std::strcpy(e.IEClNode, lnClass);
    std::strcpy(e.ANSICode, "50");
    e.LDID = device;
  }
  static std::vector<int32_t> Devices() {
    std::vector<int32_t> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(logicalnodes::PlanwiseFunctions().list.entries[i].LDID);
    return ids;
  }
  HINSTANCE resources_ = nullptr;
};

struct Seen {
  int rows = -1;
  bool cancelEnabled = true;
  int button = IDOK;
};

int Answer(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<Seen*>(context);
  seen->rows = static_cast<int>(SendDlgItemMessageA(dialog, 1651, LVM_GETITEMCOUNT, 0, 0));
  seen->cancelEnabled = IsWindowEnabled(GetDlgItem(dialog, IDCANCEL)) != FALSE;
  AutomationClick(dialog, seen->button);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(LogicalNodeToDevice, OkGivesEveryListedFunctionADeviceOfTheList) {
  Seen seen;
  AutomationAnswerDialog("lNodeToLogicalDeviceBox", Answer, &seen);
  LogicalNodeToDeviceFunctionRows(1, 4);
  EXPECT_EQ(OpenLogicalNodeToDeviceBox(nullptr, "-F1"), 1);
  EXPECT_EQ(seen.rows, 3) << "the function without a logical node is not listed";
  EXPECT_FALSE(seen.cancelEnabled) << "functions without a valid device must take the first on OK";
  EXPECT_EQ(Devices(), (std::vector<int32_t>{42, 5, 5, 7}));
}

TEST_F(LogicalNodeToDevice, CancelLeavesEveryDeviceAsItWas) {
  Seen seen;
  seen.button = IDCANCEL;
  AutomationAnswerDialog("lNodeToLogicalDeviceBox", Answer, &seen);
  EXPECT_EQ(OpenLogicalNodeToDeviceBox(nullptr, "-F1"), 0);
  EXPECT_EQ(Devices(), (std::vector<int32_t>{42, 0, 99, 7}));
}

TEST(LogicalNodeToDeviceRows, ColoursFollowTheRowsState) {
  const COLORREF window = RGB(250, 250, 250);
  const struct {
    bool placeholder, selected, focused, assigned;
    int32_t assignment;
    bool locked;
    COLORREF back, text;
  } cases[] = {
      {true, false, false, false, 0, false, RGB(192, 192, 192), RGB(255, 0, 0)},
      {false, true, false, true, 5, false, RGB(0, 0, 127), RGB(255, 255, 255)},
      {false, true, false, false, 9, false, RGB(0, 0, 255), RGB(127, 0, 0)},
      {false, true, false, false, 0, false, RGB(0, 0, 255), RGB(0, 127, 0)},
      {false, false, true, true, 5, false, RGB(127, 127, 127), RGB(0, 0, 0)},
      {false, false, false, true, 5, false, window, RGB(0, 0, 0)},
      {false, false, false, false, 0, false, RGB(220, 255, 220), RGB(0, 0, 0)},
      {false, false, false, false, 9, true, RGB(255, 220, 220), RGB(255, 0, 0)},
  };
  for (const auto& c : cases) {
    const LogicalNodeRowColours got =
        LogicalNodeRowColoursOf(c.placeholder, c.selected, c.focused, c.assigned, c.assignment, c.locked, window);
    EXPECT_EQ(got.background, c.back) << c.selected << c.focused << c.assigned << c.assignment;
    EXPECT_EQ(got.text, c.text) << c.selected << c.focused << c.assigned << c.assignment;
  }
}

}  // namespace

// The IEC menu's device tree box (command 14662) over a project database with and
// without devices: a project without any says what to do first, one with devices shows
// them and no such text.
#include <gtest/gtest.h>

#include <string>

#include "cp1250.h"
#include "gooseconfig/device_tree_box.h"
#include "gooseconfig_fixture.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

using namespace modulelib;

namespace {

constexpr int kEmptyHint = 32319;

class DeviceTreeBoxTest : public GooseCommandTest {
 protected:
  void Build() override {
    if (withDevices_) GooseConfigTest::Build();
  }
  static bool withDevices_;
};
bool DeviceTreeBoxTest::withDevices_ = false;

struct Shown {
  unsigned items = 0;
  std::string hint;
};

int BoxRead(HWND box, const char*, void* data) {
  auto& shown = *static_cast<Shown*>(data);
  // The devices load on the box's worker the first time; the hint follows the tree.
  PumpUntil([] { return IecTablesLoaded() != 0; });
  PumpUntil([box] { return GetWindowTextLengthA(GetDlgItem(box, kEmptyHint)) > 0 ||
                           TreeView_GetCount(GetDlgItem(box, kDeviceTree)) > 0; });
  shown.items = TreeView_GetCount(GetDlgItem(box, kDeviceTree));
  char text[1024] = "";
  GetDlgItemTextA(box, kEmptyHint, text, sizeof text);
  shown.hint = cp1250::ToUtf8(text);
  AutomationClick(box, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

Shown BoxShown() {
  Shown shown;
  IecTablesLoaded() = 0;
  AutomationAnswerDialog("IEC_61850_Device_Tree_Box", BoxRead, &shown);
  GooseDeviceTreeBoxCommand();
  AutomationAnswerDialog("IEC_61850_Device_Tree_Box", nullptr, nullptr);
  return shown;
}

TEST_F(DeviceTreeBoxTest, AProjectWithoutDevicesSaysWhereTheyComeFrom) {
  const Shown shown = BoxShown();
  EXPECT_LE(shown.items, 1u) << "at most the project's own item";
  EXPECT_NE(shown.hint.find("még nincs IEC 61850 készüléke"), std::string::npos) << shown.hint;
  EXPECT_NE(shown.hint.find("„Új Planwise elem”"), std::string::npos) << shown.hint;
}

class DeviceTreeBoxWithDevicesTest : public DeviceTreeBoxTest {
 protected:
  void SetUp() override {
    withDevices_ = true;
    DeviceTreeBoxTest::SetUp();
  }
  void TearDown() override {
    DeviceTreeBoxTest::TearDown();
    withDevices_ = false;
  }
};

TEST_F(DeviceTreeBoxWithDevicesTest, AProjectWithDevicesShowsThemAndNoHint) {
  const Shown shown = BoxShown();
  EXPECT_GT(shown.items, 1u);
  EXPECT_EQ(shown.hint, "");
}

}  // namespace

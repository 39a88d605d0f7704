// The BELIX controls of the device dialogs: the phase boxes keep either N alone or some
// of R, S and T; the extended data button shows an enclosed device's data on the
// template of its kind's label count, and refuses any other device.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "devices/belix_device_data.h"
#include "cp1250.h"
#include "device_kinds.h"
#include "monoline_field_test.h"
#include "plans/device_signs.h"
#include "editing/device_utility_edit.h"
#include "stores/project_state.h"
#include "utility_catalogues.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kBoxes[4] = {32111, 32112, 32113, 32114};

class BelixDeviceDataTest : public MonolineFieldTest {
 protected:
  void SetUp() override {
    MonolineFieldTest::SetUp();
    ModuleResourceInstance() = ModuleGlobalsRecord().resource;
    AutomationReset();
    keptField_ = CurrentProjectSettings().currentField;
    CurrentProjectSettings().currentField = 255;
    utilitymode::UtilityMode().mode = utilitymode::kUtilityModeBelix;
    std::strcpy(utilitymode::CatalogueDataFolder(), "C:\\Data\\");
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    for (int id : kBoxes)
      CreateWindowExA(0, "Button", "", WS_CHILD | BS_CHECKBOX, 0, 0, 20, 10, dialog_,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    SingleLineEdit() = SingleLineEditState{};
    SingleLineEdit().device = 7;
    DeviceEdit() = DeviceEditState{};
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
    CurrentProjectSettings().currentField = keptField_;
    ModuleResourceInstance() = nullptr;
    MonolineFieldTest::TearDown();
  }
  uint16_t Boxes() {
    uint16_t phases = 0;
    for (int i = 0; i < 4; ++i)
      if (IsDlgButtonChecked(dialog_, kBoxes[i]) == BST_CHECKED) phases = static_cast<uint16_t>(phases | (1u << i));
    return phases;
  }
  HWND dialog_ = nullptr;
  uint8_t keptField_ = 0;
};

TEST_F(BelixDeviceDataTest, ThePhaseBoxesKeepNeutralAloneOrSomeOfTheThree) {
  const struct {
    uint16_t before;
    int box;
    uint16_t after;
  } cases[] = {
      {1, 32111, 8},          // the last of R, S, T switched off: N on
      {8, 32111, 1},          // R while N is on: N off
      {1 | 4, 32114, 8},      // N while R and T are on: they go
      {8, 32114, 1 | 2 | 4},  // N switched off alone: all three
      {2, 32113, 2 | 4},
  };
  for (const auto& c : cases) {
    SingleLineEdit().phases = c.before;
    EXPECT_EQ(BelixDeviceCommand(dialog_, c.box), 1);
    EXPECT_EQ(SingleLineEdit().phases, c.after) << c.before << " " << c.box;
    EXPECT_EQ(Boxes(), c.after) << "the boxes show the phases";
  }
  // A new device's phases are the next new device's.
  SingleLineEdit().device = kNewSingleLineDevice;
  SingleLineEdit().phases = 1;
  BelixDeviceCommand(dialog_, 32112);
  EXPECT_EQ(SingleLineUtilityDefault().phases, 1 | 2);
  EXPECT_EQ(BelixDeviceCommand(dialog_, 1819), 0) << "not a BELIX control";
}

struct Seen {
  std::string name, labels[3], values[3], rowLabel, rowValue;
  // The row's value edit on the screen, and the list's and the OK button's.
  RECT edit{}, list{}, ok{};
};

std::string Text(HWND dialog, int id) {
  char text[256] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return cp1250::ToUtf8(text);
}

int Answer(HWND dialog, const char* name, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  seen.name = name;
  for (int i = 0; i < 3; ++i) {
    seen.labels[i] = Text(dialog, 1653 + i);
    seen.values[i] = Text(dialog, 1665 + i);
  }
  seen.rowLabel = Text(dialog, 32101);
  seen.rowValue = Text(dialog, 32103);
  GetWindowRect(GetDlgItem(dialog, 32103), &seen.edit);
  GetWindowRect(GetDlgItem(dialog, 14001), &seen.list);
  GetWindowRect(GetDlgItem(dialog, IDOK), &seen.ok);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BelixDeviceDataTest, TheExtendedDataOfAnEnclosedDeviceAndNoOther) {
  ASSERT_EQ(UtilityCataloguesWrite("C:\\Data\\", SampleUtility::kBelix), 0);
  // A breaker is refused (message 2193) without its data view.
  SingleLineEdit().voltage = BelixElementKindTable()[23].codes[1];
  AutomationLogClear();
  EXPECT_EQ(BelixDeviceCommand(dialog_, kBelixExtendedDataButton), 1);
  for (const char* name : {"SetBov1Box", "SetBov2Box", "SetBov3Box"})
    EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, name, 0), -1) << name;

  // An enclosed device without nominal data: its kind's three labels, empty values, and
  // the extended data rows under them.
  SingleLineEdit().voltage = BelixElementKindTable()[kBelixEnclosedKind].codes[4];
  std::strcpy(DeviceEdit().nominal, "24\t630\t20");
  DeviceEdit().construct = 0;
  Seen seen;
  AutomationAnswerDialog("SetBov3Box", Answer, &seen);
  BelixDeviceCommand(dialog_, kBelixExtendedDataButton);
  EXPECT_EQ(seen.name, "SetBov3Box");
  EXPECT_EQ(seen.labels[0], "Un(kV)");
  EXPECT_EQ(seen.labels[2], "Igyn(A)");
  EXPECT_EQ(seen.values[0], "");
  EXPECT_EQ(seen.rowLabel, "Szigetelő közeg");
  // The row's edit sits under the list, clear of the OK button below it.
  EXPECT_GE(seen.edit.top, seen.list.bottom);
  const bool overOk = seen.edit.left < seen.ok.right && seen.ok.left < seen.edit.right &&
                      seen.edit.top < seen.ok.bottom && seen.ok.top < seen.edit.bottom;
  EXPECT_FALSE(overOk) << "edit " << seen.edit.top << "-" << seen.edit.bottom << ", OK " << seen.ok.top << "-"
                       << seen.ok.bottom;
  // With its nominal data the values show.
  DeviceEdit().construct = 2;
  AutomationAnswerDialog("SetBov3Box", Answer, &seen);
  BelixDeviceCommand(dialog_, kBelixExtendedDataButton);
  EXPECT_EQ(seen.values[1], "630");

  // No code at all: a beep.
  SingleLineEdit().voltage = 0;
  AutomationLogClear();
  BelixDeviceCommand(dialog_, kBelixExtendedDataButton);
  AutomationEvent event{};
  ASSERT_TRUE(AutomationLogGet(0, &event));
  EXPECT_EQ(event.kind, AUTOMATION_BEEP);
}

}  // namespace

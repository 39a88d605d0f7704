// The plan view of the devices of a designation letter over a field data file, answered
// as a user would: an edited state taken over into the device record, and a letter
// change with the changes unsaved asking the question, whose Cancel keeps the letter.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "devices/device_edit_state.h"
#include "fitdevices/fit_devices.h"
#include "plan_mark_fixture.h"
#include "plans/device_signs.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "win32_automation.h"
#include "wirograph_resources.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using Acts = std::function<void(HWND)>;

int RunActs(HWND dialog, const char*, void* context) {
  (*static_cast<Acts*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

class DevicePlanDialog : public PlanMarkFieldTest {
 protected:
  void SetUp() override {
    PlanMarkFieldTest::SetUp();
    resources_ = std::make_unique<WirographResources>(drive_);
    ASSERT_TRUE(resources_->loaded());
    Write({{3, "F1", "F1", 1, 1, 0, 0}});
    ASSERT_EQ(SignNumbersWrite(1, 2), 0);
    Write({{1, "K1", "K1", 1, 1, 0, 0}, {2, "K2", "K2", 1, 1, 0, 0}});
    ASSERT_EQ(SignNumbersWrite(1, 1), 0);
    LetterListStore& lists = LetterLists();
    lists.codeCount = 2;
    lists.codes[0] = SignCodeEntry{1, "K"};
    lists.codes[1] = SignCodeEntry{2, "F"};
    ASSERT_EQ(SignCodesWrite(1), 0);
    DeviceEdit() = DeviceEditState{};
  }
  void TearDown() override {
    AutomationReset();
    ModuleMessagesOn() = 0;
    resources_.reset();
    PlanMarkFieldTest::TearDown();
  }
  void Answer(const char* box, Acts acts) {
    acts_ = std::move(acts);
    AutomationAnswerDialog(box, RunActs, &acts_);
  }
  static int Selected(HWND dialog) {
    return static_cast<int>(SendDlgItemMessageA(dialog, 10402, LB_GETCURSEL, 0, 0));
  }
  std::unique_ptr<WirographResources> resources_;
  Acts acts_;
};

TEST_F(DevicePlanDialog, AnEditedStateIsTakenOverIntoTheDeviceRecord) {
  Answer("KeszTervModBox", [](HWND d) {
    AutomationSelect(d, 10410, 4);
    AutomationClick(d, 10404);
    AutomationClick(d, IDCANCEL);
  });
  circuit::DevicePlanListCommand();
  ASSERT_GE(ApparatusRecordRead(1, 1, 0, 0), 0);
  EXPECT_EQ(Apparatus().record.state, 4);
  ASSERT_GE(ApparatusRecordRead(1, 2, 0, 0), 0);
  EXPECT_EQ(Apparatus().record.state, 0) << "only the current device";
}

TEST_F(DevicePlanDialog, ALetterChangeWithUnsavedChangesAsksAndCancelKeepsTheLetter) {
  ModuleMessagesOn() = 1;
  int asked = 0;
  AutomationSetMessageBoxPolicy(
      [](const char*, const char*, UINT, void* c) {
        ++*static_cast<int*>(c);
        return IDCANCEL;
      },
      &asked);
  int before = -1, after = -1;
  Answer("KeszTervModBox", [&](HWND d) {
    before = Selected(d);
    AutomationSelect(d, 10410, 2);
    AutomationClick(d, 10404);
    AutomationSelect(d, 10402, 1);
    after = Selected(d);
    AutomationClick(d, IDCANCEL);
  });
  circuit::DevicePlanListCommand();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(before, 0);
  EXPECT_EQ(after, 0) << "Cancel keeps the previous letter";
}

// The field data file refuses the store: the user is told which device was not stored,
// and OK leaves the dialog open on the edit instead of closing over it.
TEST_F(DevicePlanDialog, AStoreThatFailsIsToldAndTheDialogKeepsTheEdit) {
  bool stateKept = false;
  int told = -1, start = AutomationLogCount();
  Answer("KeszTervModBox", [&](HWND d) {
    AutomationSelect(d, 10410, 4);
    FieldUnit().unit = 7;  // no file is open on this unit: the write fails
    const int before = AutomationLogCount();
    AutomationClick(d, IDOK);
    told = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "„K1” készülék módosításai nem tárolhatók", before);
    FieldUnit().unit = 1;
    stateKept = SendDlgItemMessageA(d, 10410, CB_GETCURSEL, 0, 0) == 4;
  });
  circuit::DevicePlanListCommand();
  EXPECT_GE(told, 0) << "the failed store is told, naming the device";
  EXPECT_TRUE(stateKept);
  AutomationEvent ended{};
  ASSERT_TRUE(AutomationLogGet(AutomationLogFind(AUTOMATION_DIALOG, "KeszTervModBox", start), &ended));
  EXPECT_NE(ended.result, IDOK) << "OK does not close the dialog over an edit that was not stored";
  ASSERT_GE(ApparatusRecordRead(1, 1, 0, 0), 0);
  EXPECT_EQ(Apparatus().record.state, 0);
}

}  // namespace

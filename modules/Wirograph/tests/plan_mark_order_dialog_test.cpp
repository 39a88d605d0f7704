// The plan-mark order dialog over a field data file, answered as a user would: the
// question before a renumbering, the run with its report in the progress line, the
// separators switched off when empty and the settings kept by the close button; and a
// letter code renamed in the plan marks of its devices.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "plan_mark_fixture.h"
#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "list_control.h"
#include "plans/device_signs.h"
#include "plans/plan_sign_lists.h"
#include "win32_commctrl.h"
#include "templates/plan_sign_list.h"
#include "typechange/plan_mark_renumber.h"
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

std::string TextOf(HWND dialog, int id) {
  char text[200] = {};
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}

class PlanMarkOrderDialog : public PlanMarkFieldTest {
 protected:
  void SetUp() override {
    PlanMarkFieldTest::SetUp();
    resources_ = std::make_unique<WirographResources>(drive_);
    ASSERT_TRUE(resources_->loaded());
    PlanSignOrder().PlaceRepeat = 1;
    // K5 on page 2, K1 on page 1, KF3 on page 3: by page they become K2, K1, K3.
    Write({{1, "K5", "K5", 1, 2, 0, 0}, {2, "K1", "K1", 1, 1, 0, 0}, {3, "KF3", "KF3", 1, 3, 0, 0}});
    LetterListStore& lists = LetterLists();
    lists.codeCount = 1;
    lists.codes[0] = SignCodeEntry{1, "K"};
    ASSERT_EQ(SignCodesWrite(1), 0);
    ASSERT_EQ(SignNumbersWrite(1, 1), 0);
    DeviceEdit() = DeviceEditState{};
    std::snprintf(DeviceEdit().signCode, sizeof DeviceEdit().signCode, "K");
    DeviceEdit().group = 1;
    DeviceEdit().codeIndex = 0;
  }
  void TearDown() override {
    resources_.reset();
    PlanMarkFieldTest::TearDown();
  }
  void Answer(const char* box, Acts acts) {
    acts_[box] = std::move(acts);
    AutomationAnswerDialog(box, RunActs, &acts_[box]);
  }
  std::unique_ptr<WirographResources> resources_;
  std::map<std::string, Acts> acts_;
};

TEST_F(PlanMarkOrderDialog, CancelInTheQuestionLeavesEveryDeviceAsItWas) {
  bool asked = false;
  Answer("PlanSignOrderQuestionBox", [&](HWND q) {
    asked = true;
    AutomationClick(q, IDCANCEL);
  });
  std::string progress = "-";
  Answer("PlanSignOrderBox", [&](HWND d) {
    AutomationClick(d, IDOK);
    progress = TextOf(d, 1670);
    AutomationClick(d, IDCANCEL);
  });
  EXPECT_EQ(PlanSignOrderCommand(resources_->owner()), 0);
  EXPECT_TRUE(asked);
  EXPECT_EQ(progress, "");
  EXPECT_EQ(Stored(1), "K5");
  EXPECT_EQ(Stored(2), "K1");
}

TEST_F(PlanMarkOrderDialog, ARunReportsItsCountsAndTheCloseKeepsTheSettingsWithoutEmptySeparators) {
  Answer("PlanSignOrderQuestionBox", [](HWND q) { AutomationClick(q, IDOK); });
  std::string progress;
  bool cancelEnabled = true;
  Answer("AllPlanSignOrderBox", [&](HWND d) {
    AutomationClick(d, 32112);  // a prefix switched on, its field left empty
    AutomationClick(d, IDOK);
    progress = TextOf(d, 1670);
    cancelEnabled = IsWindowEnabled(GetDlgItem(d, IDCANCEL)) != FALSE;
    AutomationClick(d, 7);
  });
  EXPECT_EQ(AllPlanSignOrderCommand(resources_->owner()), 1);
  EXPECT_EQ(progress, " .... elvégezve. 3 készülékből 2 tervjel módosult.");
  EXPECT_FALSE(cancelEnabled);
  EXPECT_EQ(Stored(1), "K2");
  EXPECT_EQ(Stored(3), "K3");
  EXPECT_EQ(PlanSignOrder().IsPrefix, 0) << "an empty prefix is switched off";
  EXPECT_EQ(PlanSignOrder().PlaceRepeat, 1);
  SignNumbersRead(1, 1);
  EXPECT_STREQ(LetterLists().numbers[0].designation, "K1");
  EXPECT_EQ(LetterLists().numbers[0].apparatus, 2);
}

TEST_F(PlanMarkOrderDialog, ARenamedLetterCodeRenamesItsDevicesAndTheCodeList) {
  circuit::PlanSignCodeRename("KA");
  EXPECT_EQ(Stored(2), "KA1");
  EXPECT_EQ(Stored(3), "KAF3");
  EXPECT_STREQ(Apparatus().record.letterCode, "KA");
  EXPECT_STREQ(LetterLists().numbers[2].designation, "KAF3");
  EXPECT_STREQ(LetterLists().codes[0].code, "KA");
  EXPECT_STREQ(DeviceEdit().signCode, "KA");
}

// The plan-sign list of the circuit: its order buttons shown, a dragged row dropped on
// another device moves it there, a drop outside the devices beeps; OK stores the order.
TEST_F(PlanMarkOrderDialog, ADraggedDeviceMovesToTheDropRowAndOkStoresTheList) {
  auto host = std::make_unique<ApplDllVezMu>();
  std::memset(host.get(), 0, sizeof *host);
  host->EditAllowed = 1;
  host->MainWindowHandle = resources_->owner();
  ModuleGlobalsRecord().host = host.get();
  bool shown = false;
  int beeps = -1;
  Answer("TervListaModBox", [&](HWND d) {
    shown = IsWindowVisible(GetDlgItem(d, 1828)) && IsWindowVisible(GetDlgItem(d, 1850));
    HWND list = GetDlgItem(d, 10408);
    const auto drag = [&](int from, int to) {
      NMLISTVIEW n{};
      n.hdr.hwndFrom = list;
      n.hdr.idFrom = 10408;
      n.hdr.code = LVN_BEGINDRAG;
      n.iItem = from;
      SendMessageA(d, WM_NOTIFY, 10408, reinterpret_cast<LPARAM>(&n));
      ListDragEnd(0);
      circuit::PlanSignListSelect(list, to);
    };
    drag(0, 2);
    const int before = AutomationLogCount();
    drag(1, -1);
    beeps = AutomationLogFind(AUTOMATION_BEEP, nullptr, before) >= 0 ? 1 : 0;
    AutomationClick(d, IDOK);
  });
  EXPECT_EQ(circuit::PlanSignListCommand(), 1);
  ModuleGlobalsRecord().host = nullptr;
  EXPECT_TRUE(shown);
  EXPECT_EQ(beeps, 1);
  SignNumbersRead(1, 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"2:K1", "3:KF3", "1:K5"}));
}

}  // namespace

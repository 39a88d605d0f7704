// The copy-area settings controls: the cut settings dialog over the five cut values (OK
// only while something changed), the distortion buttons at their limits and the scale
// box's entry of the two distortions.
#include <gtest/gtest.h>

#include <vector>

#include "copyarea/area_dialogs.h"
#include "module_resources_fixture.h"
#include "win32_automation.h"

namespace {

constexpr char kFrontleafResources[] = FRONTLEAF_RC;
using CopyAreaDialogsTest = ModuleResourcesTest<kFrontleafResources>;

struct CutClicks {
  std::vector<int> clicks;
  bool okEnabledAtStart = true;
  bool okEnabledAfter = false;
  bool startChecks[4] = {};
};

int ClickAndAccept(HWND dialog, const char*, void* context) {
  auto* c = static_cast<CutClicks*>(context);
  c->okEnabledAtStart = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  const int starts[] = {32102, 32105, 32106, 32111};
  for (int i = 0; i < 4; ++i) c->startChecks[i] = IsDlgButtonChecked(dialog, starts[i]) == BST_CHECKED;
  for (int id : c->clicks) AutomationClick(dialog, id);
  c->okEnabledAfter = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  AutomationClick(dialog, c->okEnabledAfter ? IDOK : IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The radio groups show the values; choosing what was set leaves OK disabled; a change
// enables it and OK hands the values back (the picture cut untouched).
TEST_F(CopyAreaDialogsTest, TheCutDialogEditsTheFourGroupsAndOkFollowsTheChange) {
  CopyAreaCuts cuts{1, 2, 2, 1, 0};
  CutClicks same{{32102, 32105}};
  AutomationAnswerDialog("TeruletBeallDlgBox", ClickAndAccept, &same);
  EXPECT_EQ(AreaCutDialogRun(nullptr, &cuts), 0);
  EXPECT_FALSE(same.okEnabledAtStart);
  EXPECT_FALSE(same.okEnabledAfter) << "the same buttons again change nothing";
  for (bool checked : same.startChecks) EXPECT_TRUE(checked);

  CutClicks change{{32101, 32104, 32108, 32109}};
  AutomationAnswerDialog("TeruletBeallDlgBox", ClickAndAccept, &change);
  ASSERT_EQ(AreaCutDialogRun(nullptr, &cuts), 1);
  EXPECT_TRUE(change.okEnabledAfter);
  EXPECT_EQ(cuts.line, 0);
  EXPECT_EQ(cuts.text, 1);
  EXPECT_EQ(cuts.group, 2);
  EXPECT_EQ(cuts.symbol, 0);
  EXPECT_EQ(cuts.picture, 1);

  CutClicks back{{32102, 32101}};
  AutomationAnswerDialog("TeruletBeallDlgBox", ClickAndAccept, &back);
  EXPECT_EQ(AreaCutDialogRun(nullptr, &cuts), 0);
  EXPECT_FALSE(back.okEnabledAfter) << "changed and changed back";
}

TEST_F(CopyAreaDialogsTest, TheDistortionButtonsStopAtTheLimitsAndTheScaleBoxFollows) {
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  for (int id : {1003, 1004, 1006, 1007})
    CreateWindowExA(0, "Button", "", WS_CHILD, 0, 0, 20, 20, dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                    nullptr, nullptr);
  HWND box = CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 80, 100, dialog,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(32014)), nullptr, nullptr);
  for (int32_t i = 0; i < kAreaScaleEntries; ++i) SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AreaScaleTable()[i].name));
  auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; };
  DistortionButtonsUpdate(dialog, 1, 4.6, 0.5);
  EXPECT_FALSE(enabled(1003));
  EXPECT_TRUE(enabled(1004));
  EXPECT_TRUE(enabled(1006));
  EXPECT_FALSE(enabled(1007)) << "0.0 is below 0.1";
  EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), 0);
  DistortionButtonsUpdate(dialog, 1, 0.6, 0.5);
  EXPECT_TRUE(enabled(1004)) << "0.1 is allowed";
  DistortionButtonsUpdate(dialog, 1, 0.5, 0.5);
  EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), 4) << "M=1:2";
  DistortionButtonsUpdate(dialog, 0, 0.5, 0.5);
  EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(AreaScaleIndexOf(5, 5), 1);
  EXPECT_EQ(AreaScaleIndexOf(1, 2), 0);
  DestroyWindow(dialog);
}

}  // namespace

// The plan data dialog driven as a user drives it: texts typed, a revision added and
// described, the own names set in the nested dialog, and the record stored on OK only.
#include "plans/plan_data_dialog.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "moduleentry/module_entry.h"
#include "../../plandata/tests/plan_fixture.h"
#include "platform_paths.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "stores/record_text.h"

using namespace modulekit;
using namespace modulelib;

namespace {

int OwnNames(HWND dialog, const char*, void*) {
  // The user's names fill the empty own names; OK waits for a change.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  AutomationSetText(dialog, 32105, "M-2026-117");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int PlanDataAnswer(HWND dialog, const char*, void* context) {
  const bool ok = context != nullptr;
  // An empty list shows "?" in the entry's fields.
  char text[64] = {};
  AutomationGetText(dialog, 12010, text, sizeof text);
  EXPECT_STREQ(text, "?");
  AutomationSetText(dialog, 12001, "R-0099");
  AutomationClick(dialog, 12017);
  AutomationGetText(dialog, 12010, text, sizeof text);
  EXPECT_STREQ(text, "A");
  AutomationSetText(dialog, 12015, "Új leágazás a 0,4 kV-os elosztóban");
  AutomationClick(dialog, 32121);
  AutomationClick(dialog, ok ? IDOK : IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

class PlanDataDialogTest : public PlanUnitTest {
 protected:
  void SetUp() override {
    PlanUnitTest::SetUp();
    FieldUnit().fieldWritable = 1;
    PlanDataClear(PlanData().record);
    // The user selection's names, where the shell keeps them.
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->ProjectWritable = 1;
    EllIdentification& user = ell_->Identification;
    RecordTextSet(user.UserName, "Kovács Péter"_cp);
    RecordTextSet(user.Boss, "Nagy Ödön"_cp);
    RecordTextSet(user.FirstDesigner, "Horváth Béla"_cp);
    RecordTextSet(user.Controller, "Szabó Éva"_cp);
    ModuleGlobalsRecord().ell = ell_.get();
    PlanRevisionNameSource() = 0;
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    AutomationAnswerDialog("EgyediPecsetDialogBox", OwnNames, nullptr);
  }
  void TearDown() override {
    ModuleGlobalsRecord().ell = nullptr;
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    PlanUnitTest::TearDown();
  }
  HINSTANCE resources_ = nullptr;
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
};

TEST_F(PlanDataDialogTest, OkStoresTheEditedRecord) {
  int ok = 1;
  AutomationAnswerDialog("PecsetDialogBox", PlanDataAnswer, &ok);
  EXPECT_EQ(PlanDataListBox(nullptr, 1), IDOK);
  PlanDataClear(PlanData().record);
  LoadPlanDataList();
  const PlanDataRecord& r = PlanData().record;
  EXPECT_STREQ(r.drawingNumber, "R-0099");
  ASSERT_EQ(+r.revisionCount, 1);
  EXPECT_STREQ(r.revisions[0].mark, "A");
  EXPECT_STREQ(r.revisions[0].designer, "Kovács Péter"_cp);
  EXPECT_STREQ(r.revisions[0].boss, "Nagy Ödön"_cp);
  EXPECT_STREQ(r.revisions[0].content, "Új leágazás a 0,4 kV-os elosztóban"_cp);
  EXPECT_EQ(+r.own.flags, 7);
  EXPECT_STREQ(r.own.names[0], "M-2026-117");
  EXPECT_STREQ(r.own.controller, "Szabó Éva"_cp);
}

TEST_F(PlanDataDialogTest, CancelLeavesTheRecord) {
  AutomationAnswerDialog("PecsetDialogBox", PlanDataAnswer, nullptr);
  EXPECT_EQ(PlanDataListBox(nullptr, 1), 0);
  EXPECT_STREQ(PlanData().record.drawingNumber, "?");
  EXPECT_EQ(+PlanData().record.revisionCount, 0);
  LoadPlanDataList();
  EXPECT_STREQ(PlanData().record.drawingNumber, "?");
}

int ProjectNamesAndDelete(HWND dialog, const char*, void* context) {
  auto* checked = static_cast<bool*>(context);
  // The choice of the last opening shows again.
  *checked = IsDlgButtonChecked(dialog, 32111) == BST_CHECKED;
  AutomationClick(dialog, 32111);
  AutomationClick(dialog, 12017);
  // The delete button asks first; unanswered, the entry stays.
  AutomationClick(dialog, 12018);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// Where the names of a new revision come from is a project setting: the radio button
// stores it in the project settings record and marks the record changed, and the next
// opening shows it; the delete button asks before it deletes.
TEST_F(PlanDataDialogTest, TheNameSourceIsAProjectSettingAndDeletingAsks) {
  CurrentProjectSettings().changed = 0;
  bool checked = true;
  AutomationLogClear();
  AutomationAnswerDialog("PecsetDialogBox", ProjectNamesAndDelete, &checked);
  EXPECT_EQ(PlanDataListBox(nullptr, 0), IDOK);
  EXPECT_FALSE(checked);
  EXPECT_EQ(PlanRevisionNameSource(), 1);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&CurrentProjectSettings())[3933 + 182], 1);
  EXPECT_EQ(CurrentProjectSettings().changed, 1);
  EXPECT_EQ(+PlanData().record.revisionCount, 1) << "the question was not answered Yes";
  AutomationAnswerDialog("PecsetDialogBox", ProjectNamesAndDelete, &checked);
  PlanDataListBox(nullptr, 0);
  EXPECT_TRUE(checked);
}

}  // namespace

// The station-bus module's page routines reached from its page list (command 13003):
// inserting, exchanging and deleting pages of field 1 of the sample project move the
// recorded communication plan page with its page, and the shared moves run no hook the
// module did not give them. The plan list of command 13012 that ends on another plan
// forgets the communication wires' usage marks, and its copy from another project comes
// back to the module's field titles as they were.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "baylogic_frame.h"
#include "baylogic_commands.h"
#include "baydevices/communication_devices.h"
#include "plandata/technical_plan_database.h"
#include "plans/page_context.h"
#include "plans/page_list_dialog.h"
#include "plans/page_moves.h"
#include "plans/plan_copy.h"
#include "platform_paths.h"
#include "baydevices/communication_plan_page.h"
#include "segbase.h"
#include "baydevices/station_bus_run.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "technical_plan_routines.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kInsertButton = 12002, kDeleteButton = 12003, kSwapButton = 12004;

class PageRoutinesTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    std::filesystem::create_directories(Linux("Data"));
    int16_t sizes[5] = {4, 16, 16, 16, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kPlanDatabaseUnit, "C:\\Data\\Plans.Dat", sizes), 0);
    ASSERT_EQ(DataBaseSetSegmens(kPlanDatabaseUnit, 0, 1, 2), 0);
    CurrentFieldState().subNumber = 4;
    for (int i = 1; i <= 6; ++i) {
      CurrentPageSet(i);
      DrawLine(10.0 * i);
      ASSERT_EQ(PageNumberRegister(i), 1);
    }
    BaylogicPageMovesInstall(true);
  }
  void BeforeFirstPage() override {
    PageChoice() = PageChoiceState{};
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(BAYLOGIC_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
  }
  void TearDown() override {
    BaylogicPageMovesInstall(false);
    PageMoveModuleHooks() = PageMoveHooks{};
    DataBaseUnitClose(kPlanDatabaseUnit);
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    AutomationReset();
    FieldPagesTest::TearDown();
  }
  static int RecordedPage() {
    baydevices::CommunicationPlanLocation l{};
    baydevices::CommunicationPlanPageRead(&l);
    return l.page;
  }
  // The page list of command 13003 on page `current`, whose button `button` runs with
  // its own dialog answered by `answer`; the list is closed after it.
  static void PageListButton(int current, int button, const char* dialog, AutomationDialogHandler answer,
                             void* context) {
    CurrentPageSet(current);
    struct Press {
      int button;
    } press{button};
    if (dialog) AutomationAnswerDialog(dialog, answer, context);
    AutomationAnswerDialog(
        "LapKijelolBox",
        [](HWND list, const char*, void* p) {
          AutomationClick(list, static_cast<Press*>(p)->button);
          AutomationClick(list, IDCANCEL);
          return AUTOMATION_DIALOG_DONE;
        },
        &press);
    StationBusWndProc(nullptr, WM_COMMAND, 13003, 0);
  }
  HINSTANCE resources_ = nullptr;
};

int InsertTwo(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, 12006, "2");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int PickRow(HWND dialog, const char*, void* row) {
  AutomationSelect(dialog, kPageListControl, *static_cast<int*>(row));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// Two pages inserted before page 3 take the plan page 5 to 7; page 2 exchanged with the
// plan page (now 7) records page 2; deleting page 1 takes it to 1; deleting the plan page
// clears the record. A hook the module did not give (here a protection check that would
// refuse every move) is not run, and is there again afterwards.
TEST_F(PageRoutinesTest, ThePageListsMovesCarryTheRecordedPlanPage) {
  ASSERT_EQ(baydevices::CommunicationPlanPageWrite({4, 5}), 0);
  PageMoveModuleHooks().protectionCheck = [](int) { return 1; };
  PageListButton(3, kInsertButton, "LapBeszurBox", InsertTwo, nullptr);
  EXPECT_EQ(PageList().currentCount, 8);
  EXPECT_EQ(RecordedPage(), 7);
  EXPECT_NE(PageMoveModuleHooks().protectionCheck, nullptr);
  PageMoveModuleHooks() = PageMoveHooks{};

  int row = 6;  // page 7
  PageListButton(2, kSwapButton, "SLapKijelolBox", PickRow, &row);
  EXPECT_EQ(RecordedPage(), 2);

  AutomationAnswerMessageBox("", IDYES);
  PageListButton(1, kDeleteButton, nullptr, nullptr, nullptr);
  EXPECT_EQ(PageList().currentCount, 7);
  EXPECT_EQ(RecordedPage(), 1);
  PageListButton(1, kDeleteButton, nullptr, nullptr, nullptr);
  EXPECT_EQ(PageList().currentCount, 6);
  EXPECT_EQ(RecordedPage(), 0);
  EXPECT_EQ(PageMoveModuleHooks().renumberForInsert, nullptr) << "the module's hooks stay in its routines";
}

// The copy button of the plan list (command 13012) reaches the module's form; whatever the
// copy dialog did to the field titles, the module has its own again afterwards.
TEST_F(PageRoutinesTest, ThePlanCopyLeavesTheModulesFieldTitles) {
  BaylogicPlanCopyFormsInstall(true);
  EXPECT_EQ(PlanCopyServices().planCopy, PlanCopyFromProjectRun);
  std::strcpy(ProjectFieldTitles().title[0], "Saját mező"_cp);
  AutomationAnswerDialog(
      "PlanCopyBox",
      [](HWND dialog, const char*, void*) {
        std::memset(&ProjectFieldTitles(), 0, sizeof(FieldTitleTable));
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  AutomationAnswerDialog(
      "VuderavDialogBox",
      [](HWND dialog, const char*, void*) {
        AutomationClick(dialog, 15010);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  StationBusWndProc(nullptr, WM_COMMAND, 13012, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "PlanCopyBox", 0), 0);
  EXPECT_STREQ(ProjectFieldTitles().title[0], "Saját mező"_cp);
  BaylogicPlanCopyFormsInstall(false);
  EXPECT_EQ(PlanCopyServices().planCopy, nullptr);
}

// The usage marks of the communication wires belong to the plan they were made on: the
// plan dialog of command 13012 that ends on another plan leaves them empty, one that is
// cancelled keeps them.
TEST_F(PageRoutinesTest, ThePlanDialogThatChangesThePlanForgetsTheUsageMarks) {
  const auto marked = [] {
    baydevices::CommunicationSelection& s = baydevices::StationBusRun().selection;
    s = baydevices::CommunicationSelection{};
    s.page = CurrentFieldState().pageNumber;
    s.usedElsewhere[5] = 1;
  };
  // The field's one plan, as a field whose plans were never stored has it.
  CurrentFieldState().subNumber = 1;
  CurrentPageSet(1);
  marked();
  AutomationAnswerDialog(
      "VuderavDialogBox",
      [](HWND dialog, const char*, void*) {
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  StationBusWndProc(nullptr, WM_COMMAND, 13012, 0);
  EXPECT_EQ(baydevices::StationBusRun().selection.usedElsewhere[5], 1) << "the plan stays";

  const int16_t plan = CurrentFieldState().subNumber;
  marked();
  AutomationAnswerDialog(
      "VuderavDialogBox",
      [](HWND dialog, const char*, void*) {
        AutomationClick(dialog, 1515);  // a new plan, then chosen
        AutomationSelect(dialog, 1513, 1);
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  StationBusWndProc(nullptr, WM_COMMAND, 13012, 0);
  ASSERT_NE(CurrentFieldState().subNumber, plan);
  EXPECT_EQ(baydevices::StationBusRun().selection.page, 0);
  EXPECT_EQ(baydevices::StationBusRun().selection.usedElsewhere[5], 0);
}

}  // namespace

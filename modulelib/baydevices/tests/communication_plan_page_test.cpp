// The plan page question on a page that is not the recorded communication plan page:
// only the answer that goes to the recorded page tells the frame's page-change hook, with
// the main window; making the current page the plan page, or cancelling, does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../../plans/tests/field_pages_fixture.h"
#include "communication_plan_page.h"
#include "frame/module_shell.h"
#include "plandata/technical_plan_database.h"
#include "platform_paths.h"
#include "segbase.h"
#include "station_bus_run.h"
#include "win32_automation.h"

namespace {

constexpr int kGoToRadio = 32101, kMakeRadio = 32102;

struct PageChangeSeen {
  int count = 0;
  HWND window = nullptr;
};
PageChangeSeen g_seen;

class CommunicationPlanPageTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    std::filesystem::create_directories(Linux("Data"));
    int16_t sizes[5] = {4, 16, 16, 16, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kPlanDatabaseUnit, "C:\\Data\\Plans.Dat", sizes), 0);
    ASSERT_EQ(DataBaseSetSegmens(kPlanDatabaseUnit, 0, 1, 2), 0);
    CurrentFieldState().subNumber = 4;
    for (int i = 1; i <= 3; ++i) {
      CurrentPageSet(i);
      DrawLine(10.0 * i);
      ASSERT_EQ(PageNumberRegister(i), 1);
    }
    g_seen = PageChangeSeen{};
    StationBusRun().currentPageChanged = [](HWND window) {
      ++g_seen.count;
      g_seen.window = window;
    };
  }
  void BeforeFirstPage() override {
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(BAYLOGIC_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
  }
  void TearDown() override {
    StationBusRun() = StationBusRunState{};
    DataBaseUnitClose(kPlanDatabaseUnit);
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    AutomationReset();
    FieldPagesTest::TearDown();
  }
  HINSTANCE resources_ = nullptr;
};

TEST_F(CommunicationPlanPageTest, OnlyGoingToTheRecordedPageTellsThePageChangeHook) {
  struct Case {
    int radio;      // 0: the question cancelled
    int32_t result;
    int told;
  };
  for (const Case c : {Case{kGoToRadio, 0, 1}, Case{kMakeRadio, 0, 0}, Case{0, 1, 0}}) {
    SCOPED_TRACE(c.radio);
    CurrentPageSet(1);
    ASSERT_EQ(CommunicationPlanPageWrite({4, 3}), 0);
    g_seen = PageChangeSeen{};
    int radio = c.radio;
    AutomationAnswerDialog(
        "IsThisPageKommnunikationPlanBox",
        [](HWND dialog, const char*, void* p) {
          const int chosen = *static_cast<int*>(p);
          if (chosen == 0) {
            AutomationClick(dialog, IDCANCEL);
          } else {
            AutomationClick(dialog, chosen);
            AutomationClick(dialog, IDOK);
          }
          return AUTOMATION_DIALOG_DONE;
        },
        &radio);
    EXPECT_EQ(CheckCommunicationPlanPage(nullptr), c.result);
    EXPECT_EQ(g_seen.count, c.told);
    if (c.told) {
      EXPECT_EQ(g_seen.window, ModuleMainWindow());
    }
  }
}

// Without a recorded plan page the designer is asked, with the question icon and Yes and
// No, whether this page is to be the plan's page; a plan still without a name is called
// by its number and the page by its own. Only Yes goes on.
TEST_F(CommunicationPlanPageTest, WithoutARecordedPageTheQuestionNamesThePlanByItsNumberAndThePage) {
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    CurrentPageSet(2);
    ASSERT_EQ(CommunicationPlanPageWrite({0, 0}), 0);
    AutomationReset();
    AutomationAnswerMessageBox("", answer);
    EXPECT_EQ(CheckCommunicationPlanPage(nullptr), answer == IDYES ? 0 : 1);
    const int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0);
    ASSERT_GE(at, 0);
    AutomationEvent box{};
    ASSERT_TRUE(AutomationLogGet(at, &box));
    const std::string text = box.text;
    EXPECT_EQ(text.substr(text.size() - std::min<size_t>(text.size(), 16)), "4. terv / 2. lap") << text;
    EXPECT_EQ(text.find("?"), text.rfind("?")) << "one question mark, the question's: " << text;
    EXPECT_EQ(box.flags & 0xF0u, static_cast<UINT>(MB_ICONQUESTION)) << text;
    EXPECT_EQ(box.flags & 0x0Fu, static_cast<UINT>(MB_YESNO)) << text;
  }
}

}  // namespace

// The plan page question on a page that is not the recorded communication plan page:
// only the answer that goes to the recorded page tells the frame's page-change hook, with
// the main window; making the current page the plan page, or cancelling, does not.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../plans/tests/field_pages_fixture.h"
#include "baydevices/communication_plan_page.h"
#include "frame/module_shell.h"
#include "plandata/technical_plan_database.h"
#include "platform_paths.h"
#include "segbase.h"
#include "baydevices/station_bus_run.h"
#include "win32_automation.h"

using namespace modulekit;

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
    baydevices::StationBusRun().currentPageChanged = [](HWND window) {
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
    baydevices::StationBusRun() = baydevices::StationBusRunState{};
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
    ASSERT_EQ(baydevices::CommunicationPlanPageWrite({4, 3}), 0);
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
    EXPECT_EQ(baydevices::CheckCommunicationPlanPage(nullptr), c.result);
    EXPECT_EQ(g_seen.count, c.told);
    if (c.told) {
      EXPECT_EQ(g_seen.window, ModuleMainWindow());
    }
  }
}

}  // namespace

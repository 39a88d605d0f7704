// The frame's start on field 1 of the sample project: once started, the plan page
// question that goes to the recorded communication plan page sets the module's toolbar
// for that page, the editing buttons following the field's write access.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "baylogic_frame.h"
#include "blocks/baylogic_block_placement.h"
#include "baydevices/communication_plan_page.h"
#include "module_resources.h"
#include "baydevices/station_bus_run.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "volmarkmain.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kGoToRadio = 32101;

std::vector<std::pair<int32_t, int32_t>> g_disabled;

class FrameStart : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
  void BeforeFirstPage() override { resources_.Load(); }
  void TearDown() override {
    TitleBlockHost()->DisableToolbarProc = nullptr;
    TitleBlockHost()->ToolbarCallbacksOn = 0;
    AutomationReset();
    FieldPagesTest::TearDown();
  }
  ModuleResourcesHeld resources_;
};

TEST_F(FrameStart, GoingToTheRecordedPageSetsTheStartedModulesToolbar) {
  // The project's state names field 1 as the current field. The start brings its own
  // database manager and opens the project itself.
  const char* const file = "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Sta";
  ProjectSettingsRecord settings;
  ProjectSettingsDefaults(settings);
  LoadDataState(file, &settings, sizeof settings);
  settings.currentField = 1;
  settings.changed = 1;
  SaveDataState(file, &settings, sizeof settings);
  DataBaseUnitClose(1);
  ASSERT_EQ(DataBaseStop(), 0);
  ASSERT_EQ(IecModuleInit(), 0);
  EXPECT_EQ(SymbolPlace().moduleGroupBuild, &baylogic::SymbolGroupBuild)
      << "the catalogue placements build the module's groups";
  const FieldStateRecord& state = CurrentFieldState();
  ASSERT_EQ(baydevices::CommunicationPlanPageWrite({state.subNumber, state.pageNumber + 1}), 0);
  AutomationAnswerDialog(
      "IsThisPageKommnunikationPlanBox",
      [](HWND dialog, const char*, void*) {
        AutomationClick(dialog, kGoToRadio);
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  // The host's toolbar hears of every button the module sets.
  g_disabled.clear();
  TitleBlockHost()->ToolbarCallbacksOn = 1;
  TitleBlockHost()->DisableToolbarProc = [](int32_t button, int32_t disable) { g_disabled.emplace_back(button, disable); };
  baydevices::StationBusRun().fieldEditable = 0;
  EXPECT_EQ(baydevices::CheckCommunicationPlanPage(nullptr), 0);
  for (int32_t button : {13013, 14610, 14616, 14617, 14618, 14620, 14649, 22029})
    EXPECT_NE(std::find(g_disabled.begin(), g_disabled.end(), std::make_pair(button, 1)), g_disabled.end()) << button;
  TitleBlockHost()->ToolbarCallbacksOn = 0;
  // A redraw hook a feature left behind.
  TitleBlockHost()->PostRedrawHook = [] {};
  IecModuleRelease();
  EXPECT_EQ(TitleBlockHost()->PreRedrawHook, nullptr) << "both redraw hooks cleared";
  EXPECT_EQ(TitleBlockHost()->PostRedrawHook, nullptr);
  EXPECT_EQ(baydevices::StationBusRun().currentPageChanged, nullptr) << "the release takes the hook out";
  EXPECT_EQ(SymbolPlace().moduleGroupBuild, nullptr);
  // The fixture's database manager and field unit, as it ends them.
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(1, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
}

}  // namespace

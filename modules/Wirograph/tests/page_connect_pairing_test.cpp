// The connection dialogs' options where the system record keeps them: the list options
// and the pairing mode taken from it when a dialog opens, written back only where they
// changed, so that a choice holds from one module start to the next. The page
// connections paired from the list and from a picked connector, as a user runs them: a
// list pairing leaves the project's designation options as they were, and the pick that
// starts from a connector runs as the connector pairing command whatever list pairing
// ran before it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "minta_field_fixture.h"
#include "appl_dll_vez_mu.h"
#include "elementopen/page_connect_pairing.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "parts_dialog_fixture.h"
#include "raster/connections/page_connector.h"
#include "raster/connections/page_wire.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "system_paths_fixture.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

constexpr size_t kAlwaysFieldAt = 3822;

int32_t SettingsWord(size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + offset, sizeof value);
  return value;
}

class PageConnectPairingTest : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    HostTake();
    ASSERT_NE(ModuleHost(), nullptr);
    std::filesystem::create_directories(drive_.Linux("Data/Minta.All/MEZO__1"));
    std::filesystem::copy_file(std::string(TARVO_TEST_FIXTURES) + "/page_wire/v841.Inf",
                               drive_.Linux("Data/Minta.All/MEZO__1/PageWire.Inf"));
    MintaFieldOneSet();
    ProjectSettingsDefaults(CurrentProjectSettings());
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    CurrentFieldState().pageNumber = 2;
  }
  void TearDown() override {
    logical::LogicalPageFree();
    raster::CurrentSelectedConnection() = raster::SelectedConnection{};
    raster::CurrentPickedConnector() = raster::PickedConnector{};
    HostGive();
    PartsDialogTest::TearDown();
  }
};

// The outer pairing list's first row is the first end and its OK opens the partner
// list; there the field designation is ticked and the second row chosen.
struct PairingRun {
  int opened = 0, partnerResult = -1;
};
int PairingAnswered(HWND dialog, const char*, void* context) {
  PairingRun& run = *static_cast<PairingRun*>(context);
  if (++run.opened == 1) {
    AutomationSelect(dialog, 1651, 0);
    AutomationClick(dialog, IDOK);
    AutomationEvent partner{};
    if (AutomationLogGet(AutomationLogFind(AUTOMATION_DIALOG, "LapKapcsolatMegadBox", 0), &partner))
      run.partnerResult = static_cast<int>(partner.result);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }
  AutomationClick(dialog, 10610);
  AutomationSelect(dialog, 1651, 1);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PageConnectPairingTest, AListPairingLeavesTheProjectsDesignationOptions) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const int32_t always = SettingsWord(kAlwaysFieldAt);
  settings.changed = 255;
  PairingRun run;
  AutomationAnswerDialog("LapKapcsolatMegadBox", PairingAnswered, &run);
  ConnectAssignStart(27104);
  ASSERT_EQ(run.opened, 2) << "the partner list was opened";
  EXPECT_EQ(run.partnerResult, 1) << "and a partner taken from it";
  EXPECT_EQ(SettingsWord(kAlwaysFieldAt), always);
  EXPECT_EQ(+settings.changed, 255) << "the project settings are not marked changed";
}

TEST_F(PageConnectPairingTest, ThePickFromAConnectorRunsAsItsOwnCommand) {
  AutomationAnswerDialog("LapKapcsolatMegadBox", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_DONE; },
                         nullptr);
  ConnectAssignStart(27105);
  raster::PickedConnector& picked = raster::CurrentPickedConnector();
  picked.page = 2, picked.column = 10, picked.row = 20;
  picked.continuation = 2;
  EXPECT_EQ(PageConnectPairStart(1), 1);
  EXPECT_EQ(ModuleHost()->CommandMenuId, 27102);
}

}  // namespace

namespace {

constexpr int32_t kMode = 570, kPages = 574, kFields = 578;

TEST(ConnectOptions, AreTakenFromTheSystemRecordAndWrittenBackWhereTheyChanged) {
  SystemPathsFixture paths;
  SystemPathsWordSet(kMode, 7);
  SystemPathsWordSet(kPages, 1);
  SystemPathsWordSet(kFields, 0);
  const_cast<uint8_t*>(paths.Record())[0] = 0;
  ConnectOptionsFromSystem(true, true, true);
  EXPECT_EQ(ConnectListMode(), 2) << "a mode out of range is clamped";
  EXPECT_EQ(raster::CurrentConnectListOptions().showPageConnections, 1);
  EXPECT_EQ(raster::CurrentConnectListOptions().showFieldConnections, 0);

  ConnectOptionsToSystem(false, true, false);
  EXPECT_EQ(paths.Record()[0], 0) << "nothing changed, nothing marked";

  raster::CurrentConnectListOptions().showFieldConnections = 1;
  ConnectListMode() = 1;
  ConnectOptionsToSystem(false, true, true);
  EXPECT_EQ(SystemPathsWord(kFields), 1);
  EXPECT_EQ(SystemPathsWord(kMode), 1);
  EXPECT_EQ(paths.Record()[0], 1) << "the record is marked changed for the shell to store";
}

}  // namespace

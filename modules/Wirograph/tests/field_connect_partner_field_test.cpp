// Entering the partner field of a field pairing on a copy of the sample project: a field
// that opens only for reading is no partner (message 139), and the pairing leaves the
// own field current and open again.
#include <gtest/gtest.h>

#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "elementopen/field_connect_pairing.h"
#include "elementopen/page_connect_pairing.h"
#include "frame/module_shell.h"
#include "frame/sql_access.h"
#include "moduleentry/project_open.h"
#include "platform_paths.h"
#include "raster/connections/page_wire.h"
#include "sample_project_open.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "win32_automation.h"
#include "win32_file.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class PartnerFieldEnterTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    char windows[4096];
    const std::string library = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/WirographRc.dll";
    ASSERT_GT(PlatformWindowsPath(library.c_str(), windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    SampleProjectPrepare(Linux("Mintaprojekt.All"), 1);
    ASSERT_EQ(ProjectOpen(), 0);
    ASSERT_EQ(FieldUnit().currentField, 1);
    AutomationReset();
  }
  void TearDown() override {
    AutomationReset();
    ProjectClose();
    for (int slot = 0; slot < kSqlSlotCount; ++slot) SqlClose(slot);
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    SegbaseTest::TearDown();
  }
  HMODULE resources_ = nullptr;
};

TEST_F(PartnerFieldEnterTest, AFieldOpenedOnlyForReadingIsRefusedAndTheOwnFieldStaysCurrent) {
  ConnectAssignStart(27105);
  raster::SelectedConnection& selected = raster::CurrentSelectedConnection();
  selected = raster::SelectedConnection{};
  selected.page = CurrentFieldState().pageNumber > 0 ? CurrentFieldState().pageNumber : 1;
  selected.column = 10, selected.row = 20, selected.partnerField = 3;
  CurrentFieldState().pageNumber = static_cast<int16_t>(selected.page);
  // The partner field's data file marked read-only: the field opens for reading only.
  const char* partnerFile = "C:\\Data\\Mintaprojekt.All\\MEZO__3\\Mezo.Dat";
  ASSERT_TRUE(SetFileAttributesA(partnerFile, FILE_ATTRIBUTE_READONLY));
  int opened = -1;
  AutomationAnswerDialog(
      "LapMezoListaRendelBox",
      [](HWND dialog, const char*, void* context) {
        *static_cast<int*>(context) = FieldConnectAssignSelected(dialog);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      &opened);
  FieldConnectChooseField(nullptr);
  SetFileAttributesA(partnerFile, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(opened, 0) << "no pairing";
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem használható a kapcsolat párjának", 0), 0)
      << "message 139";
  // The connection list of the command itself opened once; the partner's never.
  const int list = AutomationLogFind(AUTOMATION_DIALOG, "LapKapcsolatMegadBox", 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "LapKapcsolatMegadBox", list + 1), 0)
      << "the partner's connections are not listed";
  EXPECT_EQ(FieldUnit().currentField, 1) << "back in the own field";
  EXPECT_EQ(FieldUnit().fieldOpen, 1);
}

}  // namespace

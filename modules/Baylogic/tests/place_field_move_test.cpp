// The mounting-place dialog's field button in the station-bus module: the last numbered
// place of a field whose cable file lists cables moves to the chosen field, which the
// shared dialog refuses with message 445.
#include <cstring>
#include <filesystem>

#include "../../../segbase/tests/segbase_fixture.h"
#include "module_resources.h"
#include "places/place_delete_dialog.h"
#include "plandata/field_groups.h"
#include "plans/mounting_places.h"
#include "plans/place_dialogs.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kFieldButton = 10202, kFieldList = 2025;

int PickFieldFive(HWND dialog, const char*, void*) {
  HWND list = GetDlgItem(dialog, kFieldList);
  const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    if (static_cast<int>(item.lParam) == 4) {
      AutomationSelect(dialog, kFieldList, row);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }
  }
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int MoveAndKeep(HWND dialog, const char*, void*) {
  AutomationClick(dialog, kFieldButton);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

class PlaceFieldMoveTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    AutomationReset();
    resources_.Load();
    Create(1, "Mezo.Dat", {12, 40, 0, 0, 0});
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 2, 2), 0);
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    FieldUnit().fieldWritable = 1;
    FieldUnit().currentField = 3;
    CurrentProjectSettings().currentField = 3;
    FieldNamesDefault(ProjectFieldNames());
    FieldTitlesDefault(ProjectFieldTitles());
    std::memcpy(ProjectFieldTitles().version, "V8.40", 6);
    for (int f : {2, 4}) ProjectFieldTitles().flag[f] = 2;
    FieldGroups() = FieldGroupState{};
    CurrentFieldGroupSet(0);
    PlaceEditor() = PlaceEditState{};
    ASSERT_EQ(PlacesRead(0, 0), 2);
    ASSERT_TRUE(PlaceEditBegin());
    NewPlace p;
    p.field = 3;
    p.kind = kPlaceNoPanelNew;
    p.name = "K1";
    PlaceNewMake(nullptr, p);
    ASSERT_TRUE(PlaceEditCommit());
    // Field 3's cable file lists one cable.
    std::filesystem::create_directories(drive_.Linux("Data/MEZO__3"));
    Cables().folder = "C:\\Data\\MEZO__3";
    ASSERT_EQ(CableFileRead(3), -1);
    CableRecordDefaults();
    Cables().index[1] = CableIndexEntry{};
    Cables().index[1].place1 = 1;
    Cables().index[1].place2 = 1;
    ASSERT_EQ(CableRecordWrite(1, 2), 2);
    ASSERT_EQ(CableFileCreate(), 2);
    ASSERT_TRUE(CableFileListsCables(3));
    PlaceEditor().currentPlace = 1;
  }
  void TearDown() override {
    AutomationReset();
    SegbaseTest::TearDown();
  }
  ModuleResourcesHeld resources_;
};

TEST_F(PlaceFieldMoveTest, TheLastCabledPlaceOfAFieldMovesToTheChosenField) {
  AutomationAnswerDialog("MezoKijelolBox", PickFieldFive, nullptr);
  AutomationAnswerDialog("SzerhelyMegadBox", MoveAndKeep, nullptr);
  EXPECT_EQ(MountingPlacesEditBox(nullptr), 0);
  EXPECT_EQ(+Places().records[0].field, 3) << "the shared dialog keeps it";

  PlaceEditor().currentPlace = 1;
  MountingPlacesEdit(nullptr);
  EXPECT_EQ(+Places().records[0].field, 5);
}

}  // namespace

// The single-line mounting place dialog on a field database: the places no device uses
// found and deleted from the project level's dialog, which then can only end with OK;
// in a field the delete stays off.
#include "devices/mounting_place_dialog.h"

#include <cstring>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "platform_paths.h"
#include "plans/mounting_places.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "monoline_test_module.h"
#include "title_blocks.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class SingleLinePlaceDialogTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    module_.Start();
    int16_t sizes[5] = {12, 40, 256, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Mezo.Dat").c_str(), sizes), 0);
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 2, 2), 0);
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 4, 2), 0);
    ASSERT_EQ(DataBaseSetSegmens(1, 2, 1, 2), 0);
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    FieldUnit().fieldWritable = 1;
    FieldUnit().currentField = 255;
    CurrentProjectSettings().currentField = 255;
    FieldNamesDefault(ProjectFieldNames());
    PlaceEditor() = PlaceEditState{};
    ASSERT_EQ(PlacesRead(0, 0), 2);
    ThreePlaces();
    // One device, -Q1, on the second place.
    LetterListStore& lists = LetterLists();
    lists = LetterListStore{};
    lists.codeCount = 1;
    lists.codes[0].group = 1;
    std::memcpy(lists.codes[0].code, "Q", 2);
    lists.numberCount = 1;
    lists.numbers[0].apparatus = 1;
    lists.numbers[0].place = 2;
    RecordTextSet(lists.numbers[0].designation, "Q1");
    ASSERT_EQ(SignCodesWrite(1), 0);
    ASSERT_EQ(SignNumbersWrite(1, 1), 0);
  }
  void TearDown() override {
    DataBaseUnitClose(1);
    module_.End();
    CurrentProjectSettings().currentField = 0;
    SegbaseTest::TearDown();
  }
  static void ThreePlaces() {
    ASSERT_TRUE(PlaceEditBegin());
    for (const char* name : {"K1", "K2", "K3"}) {
      NewPlace p;
      p.field = 255;
      p.name = name;
      PlaceNewMake(nullptr, p);
    }
    ASSERT_TRUE(PlaceEditCommit());
  }
  static std::vector<std::string> PlaceNamesInOrder() {
    std::vector<std::string> names;
    for (int index : PlaceOrderList()) names.emplace_back(Places().records[index].name);
    return names;
  }
  MonolineTestModule module_;
};

struct DialogSeen {
  bool deleteEnabled = false;
  bool cancelEnabledAfter = true;
  int rowsAfter = -1;
};

int DeleteTheUnused(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<DialogSeen*>(context);
  seen->deleteEnabled = IsWindowEnabled(GetDlgItem(dialog, 1615)) != 0;
  if (seen->deleteEnabled) AutomationClick(dialog, 1615);
  seen->cancelEnabledAfter = IsWindowEnabled(GetDlgItem(dialog, IDCANCEL)) != 0;
  seen->rowsAfter = ListView_GetItemCount(GetDlgItem(dialog, 10201));
  AutomationClick(dialog, seen->cancelEnabledAfter ? IDCANCEL : IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int ConfirmDelete(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SingleLinePlaceDialogTest, ThePlacesNoDeviceUsesAreFound) {
  EXPECT_EQ(SingleLineUnusedPlaces(1), (std::vector<int>{0, 2}));
  // The device dialogs' loaded lists stay as they were.
  EXPECT_EQ(LetterLists().numberCount, 1);
}

TEST_F(SingleLinePlaceDialogTest, TheProjectLevelDeletesTheUnusedPlacesAndOnlyOkRemains) {
  DialogSeen seen;
  AutomationAnswerDialog("SzerhelyMegadRootBox", DeleteTheUnused, &seen);
  AutomationAnswerDialog("SzerhelyDeleteBox", ConfirmDelete, nullptr);
  SingleLineMountingPlaceCommand();
  EXPECT_TRUE(seen.deleteEnabled);
  EXPECT_FALSE(seen.cancelEnabledAfter);
  EXPECT_EQ(seen.rowsAfter, 1);
  EXPECT_EQ(PlaceNamesInOrder(), (std::vector<std::string>{"K2"}));
  // The deletion was written: the places read back are the remaining one.
  ASSERT_EQ(PlacesRead(0, 0), 2);
  EXPECT_EQ(PlaceNamesInOrder(), (std::vector<std::string>{"K2"}));
}

TEST_F(SingleLinePlaceDialogTest, InAFieldTheDeleteStaysOff) {
  FieldUnit().currentField = 3;
  CurrentProjectSettings().currentField = 3;
  DialogSeen seen;
  AutomationAnswerDialog("SzerhelyMegadBox", DeleteTheUnused, &seen);
  SingleLineMountingPlaceCommand();
  EXPECT_FALSE(seen.deleteEnabled);
  EXPECT_EQ(PlaceNamesInOrder(), (std::vector<std::string>{"K1", "K2", "K3"}));
}

}  // namespace

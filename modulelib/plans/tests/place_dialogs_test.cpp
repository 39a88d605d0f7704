// The mounting place dialogs as a designer uses them: a new panel place with its
// description and first panel made in the definition dialog and kept by its OK, a
// duplicate name refused on commit, a committed place that cannot become a panel,
// Cancel dropping everything, and the selection dialog setting the position.
#include "plans/place_dialogs.h"

#include <cstring>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "module_dialog_fixture.h"
#include "plandata/field_groups.h"
#include "plans/mounting_places.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class PlaceDialogsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    dialogs_.Load();
    Create(1, "Mezo.Dat", {12, 40, 0, 0, 0});
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 2, 2), 0);
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    FieldUnit().fieldWritable = 1;
    FieldUnit().currentField = 3;
    FieldNamesDefault(ProjectFieldNames());
    PlaceEditor() = PlaceEditState{};
    ASSERT_EQ(PlacesRead(0, 0), 2);
  }
  void TearDown() override {
    dialogs_.Free();
    SegbaseTest::TearDown();
  }
  // Two committed places: K1 without panel, K2 a panel.
  static void TwoPlaces() {
    ASSERT_TRUE(PlaceEditBegin());
    for (auto [name, kind] : {std::pair{"K1", kPlaceNoPanelNew}, {"K2", kPlacePanelNew}}) {
      NewPlace p;
      p.field = 3;
      p.kind = kind;
      p.name = name;
      PlaceNewMake(nullptr, p);
    }
    ASSERT_TRUE(PlaceEditCommit());
  }
  ModuleDialogResources dialogs_;
};

int NewPanelPlace(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, 1656, "S1");
  AutomationClick(dialog, 10214);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int DefineNewPlace(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 1614);
  AutomationSetText(dialog, 10204, "Főelosztó");
  AutomationSetText(dialog, 32111, "P1");
  AutomationSetText(dialog, 32113, "5");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlaceDialogsTest, ANewPanelPlaceIsKeptByTheDefinitionDialogsOk) {
  AutomationAnswerDialog("VizazaveNameBox", NewPanelPlace, nullptr);
  AutomationAnswerDialog("SzerhelyMegadBox", DefineNewPlace, nullptr);
  ChooseCurrentMountingPlace();
  ASSERT_EQ(+Places().count, 1);
  const PlaceRecord& r = Places().records[0];
  EXPECT_STREQ(r.name, "S1");
  EXPECT_EQ(+r.kind, kPlacePanel);
  EXPECT_EQ(+r.planned, 1);
  EXPECT_STREQ(r.description, "Főelosztó"_cp);
  EXPECT_STREQ(r.railName[0], "P1");
  EXPECT_EQ(+r.railValue[0], 4);
  EXPECT_GE(+r.valueA, 1) << "the commit gave it its element";
  EXPECT_EQ(+Places().currentPlace, 1);
  EXPECT_EQ(+Places().selectionMark, 1) << "its first panel is the position";
  // What was written is read back.
  ASSERT_EQ(PlacesRead(0, 0), 2);
  EXPECT_STREQ(Places().records[0].railName[0], "P1");
}

int ReadSubPlaceHeadings(HWND dialog, const char*, void* out) {
  auto& headings = *static_cast<std::vector<std::string>*>(out);
  for (int c = 0; c < 4; ++c) {
    char text[64] = "";
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = sizeof text;
    SendDlgItemMessageA(dialog, 10207, LVM_GETCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    headings.push_back(text);
  }
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlaceDialogsTest, TheSubPlaceListsHeadingsReadInCodePage1250) {
  std::vector<std::string> headings;
  AutomationAnswerDialog("VizazaveNameBox", NewPanelPlace, nullptr);
  AutomationAnswerDialog("SzerhelyMegadBox", ReadSubPlaceHeadings, &headings);
  ChooseCurrentMountingPlace();
  const std::vector<std::string> expected = {"Léc....."_cp.c_str(), "Kapocsléc"_cp.c_str(), "Első"_cp.c_str(),
                                             "Funkció"_cp.c_str()};
  EXPECT_EQ(headings, expected);
}

int RenameToTheOther(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, 1656, "+K1");  // the current place is K2
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int PanelOnARail(HWND dialog, const char*, void* enabled) {
  *static_cast<BOOL*>(enabled) = IsWindowEnabled(GetDlgItem(dialog, 10214));
  AutomationClick(dialog, 10214);
  AutomationSetText(dialog, 1656, "+K9");
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlaceDialogsTest, ADuplicateNameIsRefusedOnCommitAndCancelDropsEverything) {
  TwoPlaces();
  PlaceEditor().currentPlace = 2;
  AutomationAnswerDialog("SzerhelyMegadBox", RenameToTheOther, nullptr);
  EXPECT_EQ(MountingPlacesEditBox(nullptr), 0);
  EXPECT_TRUE(MessageShown("„K1” nevű szerelési hely"));
  EXPECT_STREQ(Places().records[1].name, "K2") << "the shown name is put back";
  PlaceEditor().currentPlace = 1;
  BOOL enabled = TRUE;
  AutomationAnswerDialog("SzerhelyMegadBox", PanelOnARail, &enabled);
  MountingPlacesEditBox(nullptr);
  EXPECT_FALSE(enabled) << "a committed place without panel stays so";
  EXPECT_EQ(+Places().records[0].kind, kPlaceNoPanel);
  EXPECT_STREQ(Places().records[0].name, "K1") << "Cancel drops the typed name";
}

int ChooseSecondPanel(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, 10201, 1);
  AutomationSelect(dialog, 10207, 4);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlaceDialogsTest, TheSelectionDialogMakesTheChosenPlaceAndPanelThePosition) {
  AutomationAnswerDialog("SzerhelyKivBox", [](HWND d, const char*, void*) {
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(SelectMountingPlaceBox(dialogs_.owner), 0);
  EXPECT_TRUE(MessageShown("Nincs kiválasztható szerelési hely"));
  TwoPlaces();
  Places().currentPlace = 1;
  AutomationAnswerDialog("SzerhelyKivBox", ChooseSecondPanel, nullptr);
  EXPECT_EQ(SelectMountingPlaceBox(dialogs_.owner), 1);
  EXPECT_EQ(+Places().currentPlace, 2);
  EXPECT_EQ(+Places().selectionMark, 5);
  EXPECT_EQ(+CurrentFieldState().placeNumber, 2);
}

int SecondToTheTop(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 10215);  // the order dialog
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlaceDialogsTest, TheOrderDialogMovesTheCurrentPlaceAndTheCommitKeepsTheNumbers) {
  TwoPlaces();
  PlaceEditor().currentPlace = 2;
  AutomationAnswerDialog("SzerhelyRendezBox", [](HWND d, const char*, void*) {
    AutomationSelect(d, 10201, 0);
    AutomationClick(d, IDCANCEL);  // a move is kept even so
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("SzerhelyMegadBox", SecondToTheTop, nullptr);
  MountingPlacesEditBox(nullptr);
  EXPECT_EQ(+Places().records[1].order, 1);
  EXPECT_EQ(+Places().records[0].order, 2);
}

// The field button moves the place to the chosen field; a place of that field with the
// same name refuses the move with message 57.
int FieldOfRow(HWND dialog, int field) {
  HWND list = GetDlgItem(dialog, 2025);
  const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    if (static_cast<int>(item.lParam) == field - 1) return row;
  }
  return -1;
}

int g_targetField = 0, g_rowsSeen = -1;

int PickTargetField(HWND dialog, const char*, void*) {
  const int row = FieldOfRow(dialog, g_targetField);
  g_rowsSeen = static_cast<int>(SendDlgItemMessageA(dialog, 2025, LVM_GETITEMCOUNT, 0, 0));
  if (row >= 0) AutomationSelect(dialog, 2025, row);
  AutomationClick(dialog, row >= 0 ? IDOK : IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlaceDialogsTest, TheFieldButtonMovesThePlaceToTheChosenField) {
  // Fields 3 and 5 of the project are in use.
  FieldTitlesDefault(ProjectFieldTitles());
  std::memcpy(ProjectFieldTitles().version, "V8.40", 6);
  for (int f : {2, 4}) ProjectFieldTitles().flag[f] = 2;
  FieldGroups() = FieldGroupState{};
  CurrentFieldGroupSet(0);
  TwoPlaces();
  PlaceEditor().currentPlace = 1;
  g_targetField = 5;
  AutomationAnswerDialog("MezoKijelolBox", PickTargetField, nullptr);
  AutomationAnswerDialog("SzerhelyMegadBox", [](HWND d, const char*, void*) {
    AutomationClick(d, 10202);
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(MountingPlacesEditBox(nullptr), 0);
  EXPECT_GT(g_rowsSeen, 0);
  EXPECT_EQ(+Places().records[0].field, 5);
  EXPECT_EQ(+Places().records[1].field, 3);
  // K2 renamed K1 cannot follow it into field 5.
  std::strcpy(Places().records[1].name, "K1");
  PlaceEditor().currentPlace = 2;
  EXPECT_EQ(MountingPlacesEditBox(nullptr), 0);
  EXPECT_TRUE(MessageShown("„K1” nevű szerelési hely"));
  EXPECT_EQ(+Places().records[1].field, 3);
}

int FirstHeadingAfterANewPanel(HWND dialog, const char*, void* out) {
  const auto heading = [dialog]() {
    char text[64] = "";
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = sizeof text;
    SendDlgItemMessageA(dialog, 10207, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    return std::string(text);
  };
  auto& headings = *static_cast<std::vector<std::string>*>(out);
  AutomationSelect(dialog, 10201, 0);  // K1, a place of rails
  headings.push_back(heading());
  AutomationSelect(dialog, 10201, 1);  // K2, a panel
  headings.push_back(heading());
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The sub-place list names its first column after the place's kind: rails or panels.
TEST_F(PlaceDialogsTest, TheSubPlaceListsFirstHeadingFollowsThePlacesKind) {
  TwoPlaces();
  std::vector<std::string> headings;
  AutomationAnswerDialog("SzerhelyMegadBox", FirstHeadingAfterANewPanel, &headings);
  ChooseCurrentMountingPlace();
  const std::vector<std::string> expected = {"Léc....."_cp.c_str(), "Panel....."};
  EXPECT_EQ(headings, expected);
}

}  // namespace


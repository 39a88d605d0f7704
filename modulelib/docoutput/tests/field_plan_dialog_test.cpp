// The field plan selection: the common part leaves circuit kinds and places alone, a
// place not in use shows no counts and offers no button, and the general plan dialog
// brings its changes back only on OK.
#include "../dialogs/field_plan_dialog.h"

#include "docoutput/field_selection.h"
#include "docfiles/plan_kinds.h"
#include "plandata/plan_data.h"
#include "selection_fixture.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class FieldPlanDialogTest : public SelectionTest {
 protected:
  void TearDown() override {
    FieldUnit().currentField = 1;
    PlacesRead(0, 0);
    SelectionTest::TearDown();
  }
};

TEST_F(FieldPlanDialogTest, TheCommonPartLeavesCircuitKindsAndPlacesAlone) {
  SelectedPagesState& s = SelectedPages();
  s.circuit[1].pageCount = 3;
  s.singleLine.pageCount = 2;
  s.planRegister.pageCount = 1;
  Places().count = 1;
  Places().records.assign(2, PlaceRecord{});
  Places().records[0].order = 1;
  Places().records[0].planned = 1;
  s.layout[0].pageCount = 2;
  s.missing = 0;
  FieldUnit().currentField = kCommonPart;

  docoutput::WholeFieldSet(kSelectionAll);
  EXPECT_EQ(+s.singleLine.selectedCount, 2);
  EXPECT_EQ(s.planRegister.state, kSelectionAll);
  EXPECT_EQ(s.circuit[1].selectedCount, 0);
  EXPECT_EQ(+s.layout[0].selectedCount, 0);
  EXPECT_EQ(+s.circuitSum.pageCount, 0);
  // The whole-field buttons leave the file to be written afresh.
  EXPECT_EQ(s.missing, 1);

  FieldUnit().currentField = 1;
  docoutput::WholeFieldSet(kSelectionAll);
  EXPECT_EQ(s.circuit[1].selectedCount, 3);
  EXPECT_EQ(+s.layout[0].selectedCount, 2);
  EXPECT_EQ(+s.fieldSummary[0].selectedCount, 8);
}

struct PlaceSeen {
  std::string pages, selected;
  bool open = true, all = true;
};
PlaceSeen g_place;

TEST_F(FieldPlanDialogTest, APlaceNotInUseShowsNoCountsAndNoButtons) {
  AutomationAnswerDialog(
      "MezoTervBox",
      [](HWND dialog, const char*, void*) {
        Places().currentPlace = 250;
        docoutput::PlaceLayoutGroupShow(dialog);
        g_place.pages = Text(dialog, 29054);
        g_place.selected = Text(dialog, 29055);
        g_place.open = Enabled(dialog, 29057);
        g_place.all = Enabled(dialog, 29058);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  EXPECT_EQ(docoutput::FieldPlanSelect(nullptr, 1), 0);
  EXPECT_TRUE(Opened("MezoTervBox"));
  EXPECT_EQ(g_place.pages, " -");
  EXPECT_EQ(g_place.selected, " -");
  EXPECT_FALSE(g_place.open);
  EXPECT_FALSE(g_place.all);
  EXPECT_EQ(FieldUnit().currentField, 1);
  EXPECT_EQ(FieldUnit().fieldOpen, 1);
}

int32_t g_generalInside = -1;
int g_generalAnswer = IDCANCEL;

TEST_F(FieldPlanDialogTest, TheGeneralPlanDialogKeepsItsChangesOnlyAfterOk) {
  g_generalAnswer = IDCANCEL;
  g_generalInside = -1;
  SelectedPagesState& s = SelectedPages();
  s.generalCount = 2;
  s.generalNumbers[0] = 1;
  s.generalNumbers[1] = 2;
  s.general[0].pageCount = 3;
  s.general[1].pageCount = 1;
  PageSelectionRecount(s.general[0]);
  PageSelectionRecount(s.general[1]);
  docoutput::GeneralTotalsUpdate(nullptr);
  AutomationAnswerDialog(
      "VuderavTervBox",
      [](HWND dialog, const char*, void*) {
        AutomationClick(dialog, 2061);
        g_generalInside = SelectedPages().generalSum.selectedCount;
        if (g_generalAnswer == IDOK) AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  EXPECT_EQ(docoutput::GeneralPlanSelect(nullptr), 0);
  EXPECT_EQ(g_generalInside, 4);
  EXPECT_EQ(+s.general[0].selectedCount, 0);
  EXPECT_EQ(s.general[1].state, kSelectionNone);
  EXPECT_EQ(+s.generalSum.selectedCount, 0);

  g_generalAnswer = IDOK;
  EXPECT_EQ(docoutput::GeneralPlanSelect(nullptr), 1);
  EXPECT_EQ(+s.general[0].selectedCount, 3);
  EXPECT_EQ(+s.generalSum.selectedCount, 4);
  EXPECT_EQ(docoutput::FieldPlanDialog().generalRows, nullptr);
}

std::string g_titleShown;

// The single-line group's title button edits that kind's plan data and shows the new
// title at once; the record is stored with the kind.
TEST_F(FieldPlanDialogTest, EditingAGroupsTitleChangesThatKindsPlanData) {
  SegmentsAtLeast(6, 16);
  AutomationAnswerDialog(
      "PecsetDialogBox",
      [](HWND dialog, const char*, void*) {
        AutomationSetText(dialog, 12001, "E-101");
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  AutomationAnswerDialog(
      "MezoTervBox",
      [](HWND dialog, const char*, void*) {
        SendMessageA(dialog, WM_COMMAND, 29045, 0);
        g_titleShown = Text(dialog, 29044);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  docoutput::FieldPlanSelect(nullptr, 1);
  EXPECT_TRUE(Opened("PecsetDialogBox"));
  EXPECT_EQ(g_titleShown, "E-101");
  SelectSingleLinePlanPages();
  docoutput::SelectedKindPlanDataLoad();
  EXPECT_STREQ(PlanData().record.drawingNumber, "E-101");
  SelectCircuitPlanPages(1);
  docoutput::SelectedKindPlanDataLoad();
  EXPECT_STRNE(PlanData().record.drawingNumber, "E-101");
}

}  // namespace

// The page selection dialogs on field 1 of the sample project: nothing reaches the
// field's selections before OK, the edited circuit kind is remembered, the changed
// pages of the other circuit kinds are added kind by kind, and a kind without pages
// offers nothing to pick.
#include "../dialogs/page_selection_dialogs.h"

#include "docfiles/plan_kinds.h"
#include "selection_fixture.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class PageSelectionDialogsTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    Counts(5, {2, 3, 2, 0, 0});
    Titles(5, 3, "Fedőlap\nTartalom\n"_cp.c_str());
    Titles(5, 5, "Betáplálás\nVezérlés\nJelzések\n"_cp.c_str());
    Titles(5, 7, "Sorkapcsok\nKábelek\n"_cp.c_str());
    LoadField();
  }
};

struct Seen {
  bool kindTwoFirst = false;
  bool kindThreeNext = false;
  int32_t workingSelected = -1;
  std::string selectedText;
};
Seen g_seen;

TEST_F(PageSelectionDialogsTest, CancelKeepsTheFieldAndTheEditedKindIsRemembered) {
  g_seen = Seen{};
  AutomationAnswerDialog(
      "AramLapKijelolBox",
      [](HWND dialog, const char*, void*) {
        g_seen.kindTwoFirst = IsDlgButtonChecked(dialog, docoutput::kFirstCircuitRadio + 1) == BST_CHECKED;
        AutomationSelect(dialog, docoutput::kSelectionPageList, 1);
        g_seen.workingSelected = SelectedPages().working.selectedCount;
        g_seen.selectedText = Text(dialog, 29079);
        AutomationClick(dialog, docoutput::kFirstCircuitRadio + 2);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  EXPECT_EQ(docoutput::CircuitPageListSelect(nullptr), 0);
  EXPECT_TRUE(g_seen.kindTwoFirst);
  EXPECT_EQ(g_seen.workingSelected, 1);
  EXPECT_EQ(g_seen.selectedText, "1");
  for (const PageSelectionSet& set : SelectedPages().circuit) EXPECT_EQ(+set.selectedCount, 0);
  EXPECT_EQ(docoutput::CircuitDialog().editedKind, docoutput::kFirstCircuitRadio + 2);

  AutomationAnswerDialog(
      "AramLapKijelolBox",
      [](HWND dialog, const char*, void*) {
        g_seen.kindThreeNext = IsDlgButtonChecked(dialog, docoutput::kFirstCircuitRadio + 2) == BST_CHECKED;
        AutomationSelect(dialog, docoutput::kSelectionPageList, 0);
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  EXPECT_EQ(docoutput::CircuitPageListSelect(nullptr), 1);
  EXPECT_TRUE(g_seen.kindThreeNext);
  const SelectedPagesState& s = SelectedPages();
  EXPECT_TRUE(IsPageSelected(0, s.circuit[2]));
  EXPECT_EQ(s.circuit[2].changed, 1);
  EXPECT_EQ(s.circuit[1].selectedCount, 0);
  EXPECT_EQ(+s.circuitSum.selectedCount, 1);
}

// Only kind 2 has changed pages: the kind edited (3) and kind 2 get theirs, and kind 3
// is the edited one again afterwards.
TEST_F(PageSelectionDialogsTest, ChangedPagesOfEveryCircuitKindWithDifferences) {
  MarkingOn();
  Differences(5, 14, {0, 2, 0});
  Differences(5, 15, {0, 0});
  LoadField();
  FieldDifferenceSummaryBuild(0);
  ASSERT_GT(docoutput::FieldDifferenceSlot(3), 0);
  ASSERT_EQ(docoutput::FieldDifferenceSlot(4), 0);
  docoutput::CircuitDialog().editedKind = docoutput::kFirstCircuitRadio + 2;
  AutomationAnswerDialog(
      "AramLapKijelolBox",
      [](HWND dialog, const char*, void*) {
        AutomationClick(dialog, 29501);
        g_seen.kindThreeNext = IsDlgButtonChecked(dialog, docoutput::kFirstCircuitRadio + 2) == BST_CHECKED;
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  g_seen = Seen{};
  EXPECT_EQ(docoutput::CircuitPageListSelect(nullptr), 1);
  const SelectedPagesState& s = SelectedPages();
  EXPECT_TRUE(g_seen.kindThreeNext);
  EXPECT_EQ(docoutput::CircuitDialog().editedKind, docoutput::kFirstCircuitRadio + 2);
  EXPECT_TRUE(IsPageSelected(1, s.circuit[1]));
  EXPECT_EQ(s.circuit[1].selectedCount, 1);
  EXPECT_EQ(+s.circuit[2].selectedCount, 0);
  EXPECT_EQ(+s.circuit[0].selectedCount, 0);
}

struct Empty {
  bool none = true, all = true, invert = true;
  int rows = 0;
  int columns = 0;
};
Empty g_empty;

int Columns(HWND list) {
  int n = 0;
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  while (n < 8 && SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&column))) ++n;
  return n;
}

TEST_F(PageSelectionDialogsTest, AKindWithoutPagesOffersNothingAndOtherKindsAreRefused) {
  EXPECT_EQ(docoutput::PlanPageListSelect(nullptr, 2, SelectedPages().circuit[1]), 0);
  EXPECT_TRUE(Beeped());
  EXPECT_FALSE(Opened("LapListKijelolBox"));

  AutomationLogClear();
  for (int opening = 0; opening < 2; ++opening) {
    AutomationAnswerDialog(
        "LapListKijelolBox",
        [](HWND dialog, const char*, void*) {
          g_empty.none = Enabled(dialog, 2063);
          g_empty.all = Enabled(dialog, 2061);
          g_empty.invert = Enabled(dialog, 1614);
          HWND list = GetDlgItem(dialog, docoutput::kSelectionPageList);
          g_empty.rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
          g_empty.columns = Columns(list);
          docoutput::PageListRowToggle(dialog, LIST_MODULE_PLACEHOLDER_ROW);
          return AUTOMATION_DIALOG_DONE;
        },
        nullptr);
    g_empty = Empty{};
    EXPECT_EQ(docoutput::PlanPageListSelect(nullptr, 16, SelectedPages().planRegister), 0);
    EXPECT_FALSE(g_empty.none);
    EXPECT_FALSE(g_empty.all);
    EXPECT_FALSE(g_empty.invert);
    EXPECT_EQ(g_empty.rows, 1);
    EXPECT_EQ(g_empty.columns, 2);
  }
  EXPECT_TRUE(Beeped());
  char page[64], title[64];
  docoutput::PageListRowTexts(LIST_MODULE_PLACEHOLDER_ROW, page, sizeof page, title, sizeof title);
  EXPECT_GT(std::strlen(page), 0u);
}

TEST_F(PageSelectionDialogsTest, RowsShowNumberAndTitleOfTheKindsPages) {
  SelectCircuitPlanPages(2);
  PageCountsLoad();
  PageTitlesLoad();
  char page[64], title[64];
  docoutput::PageListRowTexts(1, page, sizeof page, title, sizeof title);
  EXPECT_EQ(std::string(page).substr(0, 5), "  4. ");
  EXPECT_STREQ(title, "Vezérlés"_cp.c_str());
}

}  // namespace

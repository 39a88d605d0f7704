// Page selection by field on the sample project: the documentation scope decides what
// opens, a whole field is selected and saved or deselected by deleting its file without
// opening it, and the field list fills itself on a worker before its buttons work.
#include "docoutput/field_selection.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "docoutput/doc_output_state.h"
#include "selection_fixture.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

class FieldSelectionTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    Counts(5, {2, 3, 0, 0, 0});
    Counts(6, {4, 0, 0, 0, 0});
  }
  static void Scope(int32_t scope) {
    std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + docoutput::kScopeWordOffset, &scope, 4);
  }
  bool FileOf(int field) const {
    char folder[16];
    std::snprintf(folder, sizeof folder, "MEZO%3i", field);
    for (char* c = folder + 4; *c == ' '; ++c) *c = '_';
    return fs::exists(Linux(std::string(kAll) + "/" + folder + "/Selected.Inf"));
  }
};

TEST_F(FieldSelectionTest, TheScopeDecidesWhatOpens) {
  // The current page alone: only the message (shown with an owner window), no dialog.
  Scope(0);
  docoutput::PageSelectionOpen(nullptr);
  EXPECT_FALSE(Opened("MezoTervBox"));
  EXPECT_FALSE(Opened("MezoKijelolBox"));

  AutomationLogClear();
  Scope(1);
  docoutput::PageSelectionOpen(nullptr);
  EXPECT_TRUE(Opened("MezoTervBox"));
  EXPECT_FALSE(Opened("MezoKijelolBox"));
  EXPECT_EQ(FieldUnit().currentField, 1);
  EXPECT_TRUE(SelectedPages().differenceSummary.empty());
  EXPECT_EQ(docoutput::SelectionBitmaps().states, nullptr);
}

TEST_F(FieldSelectionTest, AWholeFieldIsSelectedAndSavedAndDeselectedByItsFile) {
  docoutput::FieldSelectionSetWhole(kSelectionAll, 1);
  ASSERT_TRUE(FileOf(1));
  LoadField();
  const SelectedPagesState& s = SelectedPages();
  EXPECT_EQ(s.circuit[0].state, kSelectionAll);
  EXPECT_EQ(s.circuit[1].selectedCount, 3);
  EXPECT_EQ(+s.singleLine.selectedCount, 4);

  // Field 2 is not opened for it: only its file goes.
  fs::create_directories(Linux(std::string(kAll) + "/MEZO__2"));
  std::ofstream(Linux(std::string(kAll) + "/MEZO__2/Selected.Inf")) << "x";
  docoutput::FieldSelectionSetWhole(kSelectionNone, 2);
  EXPECT_FALSE(FileOf(2));
  EXPECT_EQ(FieldUnit().currentField, 1);
  EXPECT_EQ(FieldUnit().fieldOpen, 1);
  EXPECT_TRUE(FileOf(1));
  docoutput::FieldSelectionSetWhole(kSelectionNone, 1);
  EXPECT_FALSE(FileOf(1));
}

// Everything chosen in the field plan dialog and then cancelled: the field's summary is
// the one from before and no file is written.
TEST_F(FieldSelectionTest, CancelInTheFieldPlanDialogKeepsTheFieldAsItWas) {
  LoadField();
  const PageSelectionSummary before = SelectedPages().fieldSummary[0];
  static int32_t chosen = -1;
  AutomationAnswerDialog(
      "MezoTervBox",
      [](HWND dialog, const char*, void*) {
        AutomationClick(dialog, 29068);
        chosen = SelectedPages().fieldSummary[0].selectedCount;
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  EXPECT_EQ(docoutput::FieldPlanSelect(nullptr, 1), 0);
  EXPECT_GT(chosen, 0);
  EXPECT_EQ(+SelectedPages().fieldSummary[0].selectedCount, +before.selectedCount);
  EXPECT_EQ(+SelectedPages().fieldSummary[0].pageCount, +before.pageCount);
  EXPECT_FALSE(FileOf(1));
}

struct ListSeen {
  std::string pages, selected;
  bool none = false, all = false;
  bool refusedBeforeFill = false;
  std::string file;
};
ListSeen g_list;

TEST_F(FieldSelectionTest, TheFieldListFillsOnItsWorkerAndDeselectsEveryField) {
  docoutput::FieldSelectionSetWhole(kSelectionAll, 1);
  ASSERT_TRUE(FileOf(1));
  LoadField();
  const std::string selected = std::to_string(SelectedPages().fieldSummary[0].selectedCount);
  g_list = ListSeen{};
  g_list.file = Linux(std::string(kAll) + "/MEZO__1/Selected.Inf");
  Scope(2);
  AutomationAnswerDialog(
      "MezoKijelolBox",
      [](HWND dialog, const char*, void*) {
        // The worker owns the fields until it posts its end: a command before is refused.
        SendMessageA(dialog, WM_COMMAND, 29201, 0);
        g_list.refusedBeforeFill = Beeped() && fs::exists(g_list.file);
        for (int i = 0; i < 20000 && (docoutput::FieldListFilling() || !Enabled(dialog, 29069)); ++i) {
          MSG message;
          while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
          Sleep(1);
        }
        g_list.pages = Text(dialog, 29070);
        g_list.selected = Text(dialog, 29071);
        g_list.none = Enabled(dialog, 29069);
        g_list.all = Enabled(dialog, 29068);
        AutomationClick(dialog, 29069);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  docoutput::PageSelectionOpen(nullptr);
  EXPECT_TRUE(Opened("MezoKijelolBox"));
  EXPECT_TRUE(g_list.refusedBeforeFill);
  EXPECT_TRUE(g_list.none);
  EXPECT_FALSE(g_list.pages.empty());
  EXPECT_EQ(g_list.selected, selected);
  EXPECT_EQ(g_list.all, g_list.pages != g_list.selected);
  EXPECT_FALSE(FileOf(1));
  EXPECT_EQ(FieldUnit().currentField, 1);
  EXPECT_EQ(docoutput::DocumentProject().currentField, 1);
}

}  // namespace

// The three strip editors through their dialogs, as a designer uses them: terminals
// picked in the list and moved to another strip, an empty slot inserted in front of a
// terminal, a new type chosen for a terminal; each confirmed in the pending changes
// question and found afterwards on the page and in the connection-points file. OK is
// off while nothing is pending; No in the question keeps the editor open.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/module_globals.h"
#include "stores/field_records.h"
#include "strip_field_fixture.h"
#include "strips/dialogs/strip_editors.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"
#include "wirograph_resources.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class StripEditorsTest : public StripFieldTest {
 protected:
  void SetUp() override {
    StripFieldTest::SetUp();
    resources_ = std::make_unique<WirographResources>(drive_);
    ASSERT_TRUE(resources_->loaded());
    host_.MainWindowHandle = resources_->owner();
    StripWrite(1, 3, {1});
    PageStore(1, {{{5, 5, 1, 1}}, {{6, 5, 1, 2}}, {{7, 5, 1, 3}}});
    PageStore(2, {});
    PageStore(3, {});
    ASSERT_EQ(logical::LogicalPageRead(3), -1);
    for (int unit : {10, 13}) DataBaseUnitClose(unit);
  }
  void TearDown() override {
    host_.MainWindowHandle = nullptr;
    resources_.reset();
    StripFieldTest::TearDown();
  }
  void Reopen() { ASSERT_EQ(OpenConnectionPointsFile(13, 0, 1), -1); }
  // The results of the dialogs, in the order they ended.
  static std::string Ended(const char* name) {
    std::string results;
    for (int i = AutomationLogFind(AUTOMATION_DIALOG, name, 0); i >= 0;
         i = AutomationLogFind(AUTOMATION_DIALOG, name, i + 1)) {
      AutomationEvent event{};
      AutomationLogGet(i, &event);
      results += std::to_string(event.result);
    }
    return results;
  }
  std::unique_ptr<WirographResources> resources_;
};

// Answers the question with the button in `context`.
int Question(HWND dialog, const char*, void* context) {
  AutomationClick(dialog, static_cast<int>(reinterpret_cast<intptr_t>(context)));
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(StripEditorsTest, TheExchangeEditorMovesTheChosenTerminalsToAnotherStrip) {
  AutomationAnswerDialog("SorkapocsLecCsere", [](HWND dialog, const char*, void*) {
    AutomationSelect(dialog, 1652, 4);  // strip 5
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("QuestionForBarBox", Question, reinterpret_cast<void*>(intptr_t{7}));
  AutomationAnswerDialog("SorkapocsLecCsereBox", [](HWND dialog, const char*, void*) {
    AutomationSelect(dialog, 1652, 1);
    AutomationClick(dialog, 1828);
    AutomationClick(dialog, IDOK);  // answered No: the editor stays
    AutomationAnswerDialog("QuestionForBarBox", Question, reinterpret_cast<void*>(intptr_t{IDOK}));
    AutomationClick(dialog, IDOK);  // Yes: carried over, the editor reloads
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK))) << "nothing pending";
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  StripExchangeCommandStart();
  EXPECT_EQ(Ended("SorkapocsLecCsereBox"), "0");
  EXPECT_EQ(Ended("QuestionForBarBox"), "71");
  const uint32_t moved = Content(1, 6, 5);
  EXPECT_EQ(StripOf(moved), 5);
  EXPECT_EQ(Number(moved), 1);
  EXPECT_EQ(StripOf(Content(1, 5, 5)), 1);
  Reopen();
  EXPECT_EQ(Stored(5).entries[0].value10, 101);
  EXPECT_EQ(+Stored(1).count, 3);
  EXPECT_EQ(+Stored(1).entries[1].inUse, 0);
}

TEST_F(StripEditorsTest, TheRenumberingEditorInsertsAnEmptySlotAndRenumbersThePage) {
  AutomationAnswerDialog("QuestionForBarBox", Question, reinterpret_cast<void*>(intptr_t{IDOK}));
  AutomationAnswerDialog("SorkapocsLecSorszamBox", [](HWND dialog, const char*, void*) {
    AutomationSelect(dialog, 1652, 1);
    AutomationClick(dialog, 1614);
    AutomationClick(dialog, IDOK);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  StripRenumberCommandStart();
  EXPECT_EQ(Ended("SorkapocsLecSorszamBox"), "0");
  EXPECT_EQ(Number(Content(1, 5, 5)), 1);
  EXPECT_EQ(Number(Content(1, 6, 5)), 3);
  EXPECT_EQ(Number(Content(1, 7, 5)), 4);
  Reopen();
  const ConnectionPointTable& table = Stored(1);
  ASSERT_EQ(+table.count, 4);
  EXPECT_EQ(+table.entries[1].inUse, 0);
  EXPECT_EQ(table.entries[2].value10, 101);
  EXPECT_EQ(Mark(1, kStripRenumbered), 1);
}

TEST_F(StripEditorsTest, TheRenumberingEditorInsertsSeveralSlotsAndSortsTheStrip) {
  AutomationAnswerDialog("QuestionForBarBox", Question, reinterpret_cast<void*>(intptr_t{IDOK}));
  AutomationAnswerDialog("Empty_Insert_Box", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 32102);  // ten
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("SorkapocsLecSortBox", [](HWND dialog, const char*, void*) {
    AutomationSelect(dialog, 1652, 0);  // the picked terminal goes first
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("SorkapocsLecSorszamBox", [](HWND dialog, const char*, void*) {
    AutomationSelect(dialog, 1652, 2);
    AutomationClick(dialog, 10215);
    AutomationSelect(dialog, 1652, 1);
    AutomationClick(dialog, 1515);
    AutomationClick(dialog, IDOK);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  StripRenumberCommandStart();
  EXPECT_EQ(Ended("SorkapocsLecSortBox"), "1");
  EXPECT_EQ(Ended("Empty_Insert_Box"), "1");
  EXPECT_EQ(StripInsertCount(), 10);
  // 3 1 2 sorted, then ten empty slots in front of the second row.
  EXPECT_EQ(Number(Content(1, 7, 5)), 1);
  EXPECT_EQ(Number(Content(1, 5, 5)), 12);
  EXPECT_EQ(Number(Content(1, 6, 5)), 13);
  Reopen();
  EXPECT_EQ(+Stored(1).count, 13);
  EXPECT_EQ(Stored(1).entries[0].value10, 102);
}

TEST_F(StripEditorsTest, TheTypeChangeEditorGivesATerminalTheChosenType) {
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  types.typeNumber[0] = 1;
  types.typeNumber[1] = 2;
  AutomationAnswerDialog("QuestionForBarBox", Question, reinterpret_cast<void*>(intptr_t{IDOK}));
  AutomationAnswerDialog("SorkapocsTypeMod", [](HWND dialog, const char*, void*) {
    AutomationSelect(dialog, 1652, 1);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("SorkapocsLecTipusBox", [](HWND dialog, const char*, void*) {
    AutomationSelect(dialog, 1652, 2);
    AutomationClick(dialog, 1828);
    AutomationClick(dialog, IDOK);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  StripTypeChangeCommandStart();
  EXPECT_EQ(Ended("SorkapocsLecTipusBox"), "0");
  EXPECT_EQ((Content(1, 7, 5) & kContentType) >> kContentTypeShift, 3u);
  EXPECT_EQ((Content(1, 6, 5) & kContentType) >> kContentTypeShift, 2u);
  Reopen();
  EXPECT_EQ(+Stored(1).entries[2].typeCode, 3);
  EXPECT_EQ(Mark(1, kStripTypeChanged), 1);
}

// The field's type list edited from inside the type choice: a type added there is
// offered by the choice at once and the editor's own type list grows by it.
TEST_F(StripEditorsTest, ATypeAddedFromTheTypeChoiceReachesTheEditorsTypeList) {
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  types.typeNumber[0] = 1;
  types.typeNumber[1] = 2;
  static int choiceRows = 0, editorRows = 0;
  choiceRows = editorRows = 0;
  AutomationAnswerDialog("SorkapocsFunkcioBox", Question, reinterpret_cast<void*>(intptr_t{IDOK}));
  AutomationAnswerDialog("SorkapocsListaModBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 1614);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("SorkapocsTypeMod", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 1616);
    choiceRows = static_cast<int>(SendDlgItemMessageA(dialog, 1652, LVM_GETITEMCOUNT, 0, 0));
    AutomationClick(dialog, 2082);
    AutomationSelect(dialog, 1652, 1);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("SorkapocsLecTipusBox", [](HWND dialog, const char*, void*) {
    AutomationSelect(dialog, 1651, 0);
    AutomationClick(dialog, 1516);
    editorRows = static_cast<int>(SendDlgItemMessageA(dialog, 1651, LVM_GETITEMCOUNT, 0, 0));
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  ShellLogClear();
  StripTypeChangeCommandStart();
  EXPECT_EQ(choiceRows, 3);
  EXPECT_EQ(editorRows, 3);
  bool helpShown = false;
  for (int i = 0; i < ShellLogCount(); ++i) {
    char line[512] = {};
    ShellLogGet(i, line, sizeof line);
    if (std::string(line).find(" 15 113") != std::string::npos) helpShown = true;
  }
  EXPECT_TRUE(helpShown) << "the type choice's own help topic";
}

}  // namespace

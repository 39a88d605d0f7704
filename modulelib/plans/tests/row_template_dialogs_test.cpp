// The terminal strip function template dialogs: the current place's functions copied to
// a selected place and kept by OK, dropped by Cancel; the current place's functions
// stored as a new template in the project's file, and a template applied to a place.
#include "../model/row_templates.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "cp1250.h"
#include "plans/mounting_places.h"
#include "stores/field_database.h"
#include "template_file_fixture.h"
#include "win32_ini.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class RowTemplateDialogsTest : public TemplateFileTest {
 protected:
  void SetUp() override {
    TemplateFileTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("Data/Minta.All"));
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    RowTemplatesFree();
    RowTemplates().current = 0;
    PlaceEditor() = PlaceEditState{};
    Places().count = 2;
    Places().records.assign(6, PlaceRecord{});
    for (int i = 0; i < 2; ++i) Places().records[i].order = i + 1;
    std::memcpy(Places().records[0].railEntry[2], "Betáp"_cp.c_str(), 5);
    PlaceEditor().currentPlace = 1;
  }
  void TearDown() override {
    RowTemplatesFree();
    TemplateFileTest::TearDown();
  }
};

int CopyToSecond(HWND dialog, const char*, void* ok) {
  // The second place joins the selection; the current place keeps the focus.
  ListView_SetItemState(GetDlgItem(dialog, 10201), 1, LVIS_SELECTED, LVIS_SELECTED);
  AutomationClick(dialog, 1515);
  AutomationClick(dialog, *static_cast<bool*>(ok) ? IDOK : IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(RowTemplateDialogsTest, TheCurrentPlacesFunctionsGoToASelectedPlace) {
  bool ok = false;
  AutomationAnswerDialog("TerminalPatternBox", CopyToSecond, &ok);
  EXPECT_EQ(TerminalPatternBoxRun(owner_), 0);
  EXPECT_EQ(Places().records[1].railEntry[2][0], 0) << "Cancel puts the records back";
  ok = true;
  EXPECT_EQ(TerminalPatternBoxRun(owner_), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(Places().records[1].railEntry[2]), "Betáp"_cp);
  EXPECT_EQ(PlaceEditor().changed, 1);
  EXPECT_EQ(PlaceEditor().currentPlace, 1);
}

int StoreAsNewTemplate(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 32101);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int NewTemplateRow(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, 1651, 1);  // the new-template row behind template A
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(RowTemplateDialogsTest, TheCurrentPlacesFunctionsBecomeATemplateOfTheProject) {
  RowTemplatesRead(1);
  RowTemplates().working->count = 1;  // a template of other texts
  std::strcpy(RowTemplates().working->templates[0][0], "Más");
  *RowTemplates().copy = *RowTemplates().working;
  AutomationAnswerDialog("TerminalStandardBox", NewTemplateRow, nullptr);
  AutomationAnswerDialog("TerminalPatternBox", StoreAsNewTemplate, nullptr);
  TerminalPatternBoxRun(owner_);
  EXPECT_EQ(RowTemplates().working->count, 2);
  EXPECT_STREQ(RowTemplates().working->templates[1][2], "Betáp"_cp);
  char numbers[8] = {};
  GetPrivateProfileStringA("Set", "Numbers", "", numbers, sizeof numbers,
                           "C:\\Data\\Minta.All\\TerminalBlockFunction.Sta");
  EXPECT_STREQ(numbers, "2") << "written to the project's file";
}

int ChooseSecondPlace(HWND dialog, const char*, void* seen) {
  AutomationSelect(dialog, 10201, 1);
  char text[64] = {};
  AutomationGetText(dialog, 13107, text, sizeof text);
  *static_cast<std::string*>(seen) = text;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// Choosing a place row makes it the current place of the dialog: its template mark
// shows; the place definition dialog's current place is the same again afterwards.
TEST_F(RowTemplateDialogsTest, AChosenPlaceRowBecomesTheCurrentPlace) {
  std::string mark;
  AutomationAnswerDialog("TerminalPatternBox", ChooseSecondPlace, &mark);
  TerminalPatternBoxRun(owner_);
  EXPECT_EQ(mark, " -") << "the second place has no functions";
  EXPECT_EQ(PlaceEditor().currentPlace, 1);
}

}  // namespace


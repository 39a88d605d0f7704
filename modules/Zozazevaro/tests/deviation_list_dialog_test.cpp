// The deviation list's dialog and run: the form chosen in the dialog is written by its
// worker under the progress dialog, and Cancel gives every setting back.
#include "deviations/deviation_list_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "deviations/deviation_lists.h"
#include "deviations/deviation_register.h"
#include "external_tools.h"
#include "frame/worker.h"
#include "../../../modulelib/docoutput/tests/selection_fixture.h"
#include "plans/error_log.h"
#include "second_process.h"
#include "stores/project_settings.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class DeviationListDialogTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    deviationlists::DeviationTablesClear();
    // The job's log lies in the deviation folder, the drive's data folder here.
    ErrorLogContextGet().deviationFolder = "C:\\Data\\";
    deviationlists::DeviationPageRecord r{};
    r.fieldIndex = 0;
    r.kind = 2;
    r.pageTotal = 2;
    r.position = 1;
    std::strcpy(r.drawingNumber, "R-100 & <A>");
    std::strcpy(r.pageTitle, "Betáp & <mérés> \"A\"");
    r.deviation = 1;
    deviationlists::DeviationPageAppend(r);
    r.position = 2;
    r.deviation = 0;
    deviationlists::DeviationPageAppend(r);
    deviationlists::DeviationEntry e{};
    e.pageKey = 1;
    std::strcpy(e.name, "kovacs.anna");
    e.earliest.dwLowDateTime = 1;
    deviationlists::DeviationEntryAppend(e);
  }
  void TearDown() override {
    ErrorLogContextGet().deviationFolder = "";
    deviationlists::DeviationTablesClear();
    AutomationAnswerDialog("ExternalListBox", nullptr, nullptr);
    AutomationAnswerDialog("ElteresListaBox", nullptr, nullptr);
    SelectionTest::TearDown();
  }
  std::string Local(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return Linux(path.substr(path.find("Data/") + 5));
  }
};

int g_type = 0;
char g_shownPath[400] = "";
char g_statusLine[200] = "";
char g_closeButton[40] = "";

// The progress dialog of a finished run stays until its button, enabled then, is pressed.
int ProgressAnswer(HWND dialog, const char*, void*) {
  for (int i = 0; i < 20000 && !IsWindowEnabled(GetDlgItem(dialog, IDOK)); ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(1);
  }
  AutomationGetText(dialog, 1824, g_statusLine, sizeof g_statusLine);
  AutomationGetText(dialog, IDCANCEL, g_closeButton, sizeof g_closeButton);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(DeviationListDialogTest, EachFormChosenInTheDialogIsWrittenAtTheShownPath) {
  for (int type : {0, 1, 2}) {
    g_type = type;
    AutomationAnswerDialog("ElteresListaBox", ProgressAnswer, nullptr);
    AutomationAnswerDialog(
        "ExternalListBox",
        [](HWND dialog, const char*, void*) {
          AutomationClick(dialog, 32109 + g_type);
          AutomationGetText(dialog, 32113, g_shownPath, sizeof g_shownPath);
          AutomationClick(dialog, 32115);
          AutomationClick(dialog, IDOK);
          return AUTOMATION_DIALOG_DONE;
        },
        nullptr);
    WorkerKeepRunningSet(1);
    ASSERT_EQ(OpenDeviationListDialog(nullptr), 1);
    EXPECT_EQ(deviationlists::DeviationListOpt().TypeSet, type);
    // The finished run tells its error count and offers to leave.
    EXPECT_STREQ(g_statusLine, "A lista készítéskor észlelt hibák száma: 0.");  // as the automation reads it
    EXPECT_STREQ(g_closeButton, "Kilépés");
    // Every record of the table was counted in the run's progress.
    EXPECT_EQ(Worker().count, 2);
    const std::string path = deviationlists::DeviationListPath();
    EXPECT_EQ(path, g_shownPath);
    EXPECT_NE(path.find("Mintaprojekt.All\\Mintaprojekt."), std::string::npos) << path;
    const std::string bytes = FileBytes(Local(path));
    ASSERT_FALSE(bytes.empty()) << path;
    if (type == 0) {
      EXPECT_NE(bytes.find("R-100"), std::string::npos);
    } else if (type == 1) {
      EXPECT_NE(ReadDbf(Local(path)).find("R-100"), std::string::npos);
    } else {
      EXPECT_EQ(RunCommand("xmllint --html --noout '" + Local(path) + "' 2>&1"), "");
      EXPECT_NE(bytes.find("R-100 &amp; &lt;A&gt;"), std::string::npos);
    }
  }
}

// The project's designation settings and the host's date form reach the text list: the
// field sign stands before a field's name while the place sign is set, and the footers
// are dated in the English form while the host asks for it.
TEST_F(DeviationListDialogTest, TheTextListTakesTheFieldSignAndTheDateFormOfTheProject) {
  auto host = std::make_unique<ApplDllVezMu>();
  std::memset(host.get(), 0, sizeof(ApplDllVezMu));
  ApplDllVezMu* const kept = ModuleGlobalsRecord().host;
  ModuleGlobalsRecord().host = host.get();
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const ProjectSettingsRecord before = settings;
  std::strcpy(ProjectFieldNames().designation[0], "H01");
  struct Case {
    char field, place;
    int32_t options;
    const char* heading;
    bool english;
  } cases[] = {{'#', '+', 0x80000, ":   #H01  ( 1. ", true}, {'#', 0, 0, ":   H01  ( 1. ", false}};
  for (const Case& c : cases) {
    settings.designationChars[0] = c.field;
    settings.designationChars[1] = c.place;
    host->SystemOptionBits = c.options;
    const deviationlists::DeviationListContext context = deviationlists::DeviationListContextFromProject();
    EXPECT_EQ(context.fieldPrefix, "#");
    WorkerKeepRunningSet(1);
    ASSERT_EQ(WriteDeviationListTxt("C:\\Data\\Lista.Txt", context), 0);
    const std::string text = FileBytes(Linux("Lista.Txt"));
    EXPECT_NE(text.find(c.heading), std::string::npos) << text;
    EXPECT_EQ(text.find("Created: ") != std::string::npos, c.english) << text;
  }
  settings = before;
  ModuleGlobalsRecord().host = kept;
}

// The dialog's error summary switch (under the list's own key) and its dBASE code page
// conversion, both on by default and switched off here, are kept in the user's settings
// by OK.
TEST_F(DeviationListDialogTest, OkKeepsTheErrorSummaryAndTheConversionSwitches) {
  // The switches are on at the module's start and keep what the user chose for its life.
  if (!InAProgramOfItsOwn()) return;
  static bool summaryShown = false;
  AutomationAnswerDialog("DbaseTextBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 1425);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog(
      "ExternalListBox",
      [](HWND dialog, const char*, void*) {
        summaryShown = GetDlgItem(dialog, 11801) != nullptr && GetDlgItem(dialog, 11803) != nullptr;
        AutomationClick(dialog, 32110);
        AutomationClick(dialog, 11801);
        AutomationClick(dialog, 1516);
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  const std::string file = Linux("../TarvoWin32/UserSettings/User.ini");
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  ASSERT_EQ(OpenDeviationListDialog(nullptr), 1);
  AutomationAnswerDialog("DbaseTextBox", nullptr, nullptr);
  EXPECT_TRUE(summaryShown);
  const std::string settings = FileBytes(file);
  EXPECT_NE(settings.find("Elteres-List_Summ=0"), std::string::npos) << settings;
  EXPECT_NE(settings.find("KonvertIs=0"), std::string::npos) << settings;
}

TEST(DeviationListProgress, TheStatusLineNamesTheFieldThePlaceAndThePage) {
  deviationlists::DeviationListContext c;
  c.fields.resize(3);
  c.fields[2].name = "H03";
  deviationlists::DeviationPageRecord r{};
  r.fieldIndex = 2;
  r.kind = 5;
  r.position = 1;
  r.offset = 1;
  r.pageTotal = 4;
  std::strcpy(r.placeText, "+SZ1");
  std::strcpy(r.drawingNumber, "R-7");
  std::strcpy(r.revisionMark, "B");
  std::strcpy(r.drawingDate, "2024.05.02");
  EXPECT_EQ(deviationlists::DeviationListProgressText(c, r), "=H03++SZ1 R-7 B 2024.05.02 2./4. " + deviationlists::DeviationKindName(5));
  r.kind = 2;
  EXPECT_EQ(deviationlists::DeviationListProgressText(c, r), "=H03 R-7 B 2024.05.02 2./4. " + deviationlists::DeviationKindName(2));
}

TEST_F(DeviationListDialogTest, CancelGivesEverySettingBack) {
  OpenDeviationListDialog(nullptr);  // reads the settings once
  const deviationlists::DeviationListSettings before = deviationlists::DeviationListOpt();
  AutomationAnswerDialog(
      "ExternalListBox",
      [](HWND dialog, const char*, void*) {
        AutomationClick(dialog, 32102);
        AutomationClick(dialog, 32106);
        AutomationSetText(dialog, 32107, "Masik");
        AutomationClick(dialog, 32109);
        AutomationClick(dialog, 1853);
        AutomationClick(dialog, 1854);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  EXPECT_EQ(OpenDeviationListDialog(nullptr), 0);
  const deviationlists::DeviationListSettings& after = deviationlists::DeviationListOpt();
  EXPECT_EQ(after.PathSet, before.PathSet);
  EXPECT_EQ(after.NameSet, before.NameSet);
  EXPECT_EQ(after.TypeSet, before.TypeSet);
  EXPECT_EQ(after.LinePage, before.LinePage);
  EXPECT_EQ(after.PageFeed, before.PageFeed);
  EXPECT_STREQ(after.FileName, before.FileName);
  EXPECT_STREQ(after.Path, before.Path);
}

// The list output dialog's help is the users' guide at its own topic.
TEST_F(DeviationListDialogTest, HelpOpensTheUsersGuideAtTheListsTopic) {
  const std::string help = HelpOpenedBy("ExternalListBox", [] { OpenDeviationListDialog(nullptr); });
  EXPECT_NE(help.find("UsersGuide.chm"), std::string::npos) << help;
  EXPECT_EQ(HelpTopicOf(help), "206") << help;
}

}  // namespace

// The help of the project manager's dialogs: each opens its own topic of the module's
// help file (F1 and, where the dialog has one, its help button), as the designer finds
// the page about the dialog in front of him, not the help's first page.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "fieldcopy/data_amputation.h"
#include "base/database_data.h"
#include "documents/document_list_dialog.h"
#include "documents/document_made_form.h"
#include "fieldcopy/field_copy.h"
#include "fieldgroups/field_group_dialog.h"
#include "base/field_places_check.h"
#include "projects/fields.h"
#include "moduleframe/module_frame.h"
#include "projects/project_create.h"
#include "project_drive.h"
#include "fieldcopy/stamp_names.h"
#include "win32_gdi_shell.h"

using namespace modulelib;

namespace {

class HelpTopicsTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    std::snprintf(ModuleFrame().helpFile, sizeof ModuleFrame().helpFile, "C:\\TarvoWin32\\Help\\Project.chm");
    ShellLogClear();
  }
  static std::string LastHelp() {
    const int count = ShellLogCount();
    if (count < 1) return "";
    char line[300] = {};
    ShellLogGet(count - 1, line, sizeof line);
    return line;
  }
};

struct HelpCase {
  const char* dialog;
  DLGPROC procedure;
  UINT message;
  WPARAM command;
  int topic;
};

TEST_F(HelpTopicsTest, EachDialogOpensItsOwnTopic) {
  const HelpCase cases[] = {
      {"ZadodozododNameBox F1", UjRizezerNameDlg, WM_HELP, 0, 100},
      {"new field F1", UjMezoDlg, WM_HELP, 0, 106},
      {"RizezerDataBox F1", RizezerDataDlg, WM_HELP, 0, 110},
      {"project stamp names F1", ProjectStampNamesDlgProc, WM_HELP, 0, 101},
      {"field stamp names F1", FieldStampDlgProc, WM_HELP, 0, 107},
      {"field stamp names button", FieldStampDlgProc, WM_COMMAND, 2082, 107},
      {"field copy merge F1", FieldCopyDataDlgProc, WM_HELP, 0, 113},
      {"field copy merge button", FieldCopyDataDlgProc, WM_COMMAND, 2082, 113},
      {"places check F1", FieldPlacesQuestionDlgProc, WM_HELP, 0, 115},
      {"places check button", FieldPlacesQuestionDlgProc, WM_COMMAND, 2082, 115},
      {"field groups button", FieldGroupsDlgProc, WM_COMMAND, 2082, 131},
      {"DokumentMadeBox F1", DocumentMadeDlgProc, WM_HELP, 0, 122},
      {"DokumentMadeBox button", DocumentMadeDlgProc, WM_COMMAND, 2082, 122},
      {"DokumentModifyBox F1", DocumentModifyDlgProc, WM_HELP, 0, 122},
      {"DokumentModifyBox button", DocumentModifyDlgProc, WM_COMMAND, 2082, 122},
      {"documentation list F1", DocumentListDlgProc, WM_HELP, 0, 121},
      {"documentation check list F1", CheckDocumentListDlgProc, WM_HELP, 0, 124},
  };
  for (const HelpCase& c : cases) {
    ShellLogClear();
    c.procedure(nullptr, c.message, c.command, 0);
    EXPECT_EQ(LastHelp(), "help C:\\TarvoWin32\\Help\\Project.chm 15 " + std::to_string(c.topic)) << c.dialog;
  }
}

// The data amputation is told about in the project help, whatever the module's own is.
TEST_F(HelpTopicsTest, TheAmputationOpensItsTopicOfTheProjectHelp) {
  DataAmputationDlgProc(nullptr, WM_HELP, 0, 0);
  // The help folder lies under the installation root, which this test's host leaves open.
  const std::string help = LastHelp();
  EXPECT_TRUE(help.starts_with("help ")) << help;
  EXPECT_TRUE(help.ends_with("TarvoWin32\\Help\\Project.chm 15 102")) << help;
}

}  // namespace

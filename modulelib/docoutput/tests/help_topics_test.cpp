// The Help button of each documentation dialog opens its own topic of the module's
// help file, not only the file.
#include <gtest/gtest.h>

#include <string>

#include "docoutput/doc_job.h"
#include "docoutput/doc_print_settings.h"
#include "frame/worker.h"
#include "moduleframe/module_frame.h"
#include "docoutput/plan_register.h"
#include "docoutput/plan_type_sort.h"
#include "docoutput/register_field_selection.h"
#include "selection_fixture.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"

using namespace modulekit;

namespace {

using HelpTopicsTest = SelectionTest;

TEST_F(HelpTopicsTest, EachDialogsHelpButtonOpensItsTopic) {
  WorkerKeepRunningSet(1);
  const struct {
    const char* name;
    void (*open)();
    int topic;
  } dialogs[] = {
      {"RajzjegyzekBox", [] { docoutput::ShowPlanRegisterDialog(nullptr); }, 200},
      {"SelectedField", [] { docoutput::RegisterFieldSelectDialog(nullptr); }, 201},
      // The settings dialog itself: its opening wants a printer the tests do not have.
      {"PrintDialogBox",
       [] { DialogBoxParamA(ModuleResourceInstance(), "PrintDialogBox", nullptr, docoutput::DocPrintSettingsDlgProc, 0); },
       202},
      {"NyomtatasListaBox", [] { docoutput::PrintListCommand(nullptr); }, 204},
      {"TypeSortBox", [] { docoutput::PlanTypeSortCommand(nullptr); }, 206},
  };
  for (const auto& d : dialogs) {
    const std::string help = HelpOpenedBy(d.name, d.open);
    ASSERT_FALSE(help.empty()) << d.name;
    EXPECT_EQ(HelpTopicOf(help), std::to_string(d.topic)) << d.name << ": " << help;
  }
  AutomationReset();
}

}  // namespace

// The defaults commands of channels and combs run with no picked element behind them.
#include <cstring>

#include "channels/channel_delete_command.h"
#include "combs/comb_attrib_dialog.h"
#include "commands.h"
#include "drawing_fixture.h"
#include "frame/module_globals.h"
#include "network/state_files.h"
#include "win32_automation.h"

namespace {

class CombBox : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    AutomationReset();
    kept_ = CombDialog();
    CombSettingsDefaults(CombDialog().edit);
    CableRunningCommand() = 0;
  }
  void TearDown() override {
    AutomationReset();
    CombDialog() = kept_;
    CableRunningCommand() = 0;
    DrawingTest::TearDown();
  }
  static void Run(int32_t id) {
    const ModuleCommand* command = CableCommandOf(id);
    ASSERT_NE(command, nullptr);
    command->feature(nullptr, id, 0);
  }
  CombDialogState kept_;
};

int Cancel(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(CombBox, TheDefaultsCommandsRunWithNoPickBehindThem) {
  for (const auto& [id, box] : {std::pair{13859, "KabelCombAttribBox"}, std::pair{13857, "KabelChanelAttribBox"}}) {
    AutomationAnswerDialog(box, Cancel, nullptr);
    CableRunningCommand() = 13862;  // the delete command ran last
    Run(id);
    EXPECT_GE(AutomationLogFind(0, box, 0), 0);
    EXPECT_EQ(CableRunningCommand(), 0) << id;
  }
}

}  // namespace

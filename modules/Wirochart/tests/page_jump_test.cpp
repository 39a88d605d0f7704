// The page tool's jump leaves the page shown only once it is stored: a page whose file
// cannot be written stays shown with its changes, and the jump goes once it can be.
#include "../../../modulelib/plans/tests/field_pages_fixture.h"

#include "wirochart_commands.h"
#include "win32_automation.h"

namespace {

class ChartPageJump : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
};

TEST_F(ChartPageJump, AJumpThatCannotStoreThePageStaysOnItWithItsChanges) {
  SwitchesStayWhileThePageCannotBeStored(
      {{"page tool", [](int page) { CommandRun(ChartCommandOf(8805), 8805, MAKELPARAM(0, page)); }}});
}

// The page print entries reach the page print module, which names its library when it
// cannot be loaded.
TEST_F(ChartPageJump, ThePrintEntriesRunThePagePrintModule) {
  for (int32_t id : {1010, 13801}) {
    AutomationLogClear();
    CommandRun(ChartCommandOf(id), id, 0);
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Leafprint.dll", 0), 0) << id;
  }
}

}  // namespace

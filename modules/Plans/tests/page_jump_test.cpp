// The page tool's jump leaves the page shown only once it is stored: a page whose file
// cannot be written stays shown with its changes, and the jump goes once it can be.
#include "../../../modulelib/plans/tests/field_pages_fixture.h"

#include <vector>

#include "commands.h"
#include "win32_automation.h"

namespace {

class PlansPageJump : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
  static void Jump(int page) {
    const ModuleCommand* c = PlansCommandOf(8805);
    ASSERT_NE(c, nullptr);
    ModuleCommandRun(*c, nullptr, 8805, MAKELPARAM(0, page));
  }
  static int Page() { return CurrentFieldState().pageNumber; }
};

TEST_F(PlansPageJump, AJumpThatCannotStoreThePageStaysOnItWithItsChanges) {
  TwoPagesFirstChanged();
  const std::vector<double> changed{10.0, 15.0};
  const std::vector<char> before = PageFileBytes(1);
  const HANDLE held = PageFileHeld(1);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  AutomationLogClear();
  Jump(2);
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(Lines(), changed);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "1. lap nem tárolható", 0), 0);
  CloseHandle(held);
  EXPECT_EQ(PageFileBytes(1), before);
  AutomationLogClear();
  Jump(2);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0);
  ASSERT_EQ(Page(), 2);
  EXPECT_EQ(Lines(), std::vector<double>{20.0});
  Jump(1);
  EXPECT_EQ(Lines(), changed);
}

}  // namespace

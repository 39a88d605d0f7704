// The module's page switches leave the page shown only once it is stored: a page whose
// file cannot be written stays shown with its changes, whichever command asked for the
// switch, and the switch goes once the file can be written.
#include "../../../modulelib/plans/tests/field_pages_fixture.h"

#include <utility>
#include <vector>

#include "frame/command_dispatch.h"
#include "logical_page.h"
#include "raster/wires/circuit_pages.h"
#include "win32_automation.h"

namespace {

class CircuitPageSwitch : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
  void BeforeFirstPage() override {
    ASSERT_TRUE(LogicalPageAllocate());
    ClearLogicalPage();
    CircuitPageServicesInstall(true);
  }
  void TearDown() override {
    CircuitPageServicesInstall(false);
    LogicalPageFree();
    FieldPagesTest::TearDown();
  }
  static void Command(int32_t id, LPARAM lParam = 0) {
    const ModuleCommand* c = CircuitCommandOf(id);
    ASSERT_NE(c, nullptr) << id;
    ModuleCommandRun(*c, nullptr, id, lParam);
  }
  static int Page() { return CurrentFieldState().pageNumber; }
};

TEST_F(CircuitPageSwitch, ASwitchThatCannotStoreThePageStaysOnItWithItsChanges) {
  TwoPagesFirstChanged();
  const std::vector<double> changed{10.0, 15.0};
  const std::vector<char> before = PageFileBytes(1);
  const HANDLE held = PageFileHeld(1);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The page tree, the next page button, the page number box and a new page.
  const std::vector<std::pair<int32_t, LPARAM>> switches = {{8805, MAKELPARAM(0, 2)}, {13005, 0}, {8801, 2}, {1001, 0}};
  for (const auto& [id, lParam] : switches) {
    AutomationLogClear();
    Command(id, lParam);
    EXPECT_EQ(Page(), 1) << id;
    EXPECT_EQ(Lines(), changed) << id;
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "1. lap nem tárolható", 0), 0) << id;
  }
  CloseHandle(held);
  EXPECT_EQ(PageFileBytes(1), before);
  AutomationLogClear();
  Command(8805, MAKELPARAM(0, 2));
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0);
  ASSERT_EQ(Page(), 2);
  EXPECT_EQ(Lines(), std::vector<double>{20.0});
  Command(8805, MAKELPARAM(0, 1));
  EXPECT_EQ(Lines(), changed);
}

}  // namespace

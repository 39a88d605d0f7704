// The page tool's jump leaves the page shown only once it is stored: a page whose file
// cannot be written stays shown with its changes, and the jump goes once it can be.
#include "../../../modulelib/plans/tests/field_pages_fixture.h"

#include "plans_commands.h"

namespace {

class PlansPageJump : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
};

TEST_F(PlansPageJump, AJumpThatCannotStoreThePageStaysOnItWithItsChanges) {
  SwitchesStayWhileThePageCannotBeStored(
      {{"page tool", [](int page) { CommandRun(PlansCommandOf(8805), 8805, MAKELPARAM(0, page)); }}});
}

}  // namespace

// The page tool's jump leaves the page shown only once it is stored: a page whose file
// cannot be written stays shown with its changes, and the jump goes once it can be.
#include "../../../modulelib/plans/tests/field_pages_fixture.h"

#include "vizazave_commands.h"

namespace {

class FittingPageJump : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
};

TEST_F(FittingPageJump, AJumpThatCannotStoreThePageStaysOnItWithItsChanges) {
  SwitchesStayWhileThePageCannotBeStored(
      {{"page tool", [](int page) { CommandRun(FittingCommandOf(8805), 8805, MAKELPARAM(0, page)); }}});
}

}  // namespace

// The navigation's field switch on a copy of the sample project: the field made current
// shows its remembered cover page, with the title block of that page.
#include <gtest/gtest.h>

#include "functionwires/navigation.h"
#include "plandata/stamp.h"
#include "sample_project_fixture.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

class NavigationFieldSwitch : public CoverSampleProjectTest {
 protected:
  void SetUp() override {
    CoverSampleProjectTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(StampMemoryAlloc(1), 0);
  }
  void TearDown() override {
    StampMemoryFree();
    CoverSampleProjectTest::TearDown();
  }
};

// Field 1 left on its third cover page; field 2 shown on its first. Back in field 1 the
// title block held is the following cover page's, not the first page's that the field
// change itself looks at.
TEST_F(NavigationFieldSwitch, TheRememberedFollowingPageComesWithItsTitleBlock) {
  CurrentFieldState().pageKind = 1;
  CurrentFieldState().pageNumber = 3;
  ASSERT_EQ(SwitchNavigationField(2, 1), 0);
  ASSERT_EQ(FieldUnit().currentField, 2);
  CurrentFieldState().pageNumber = 1;
  StampFileLoad(1, 1, 1);
  ASSERT_TRUE(StampHeldFor(1, 1));
  ASSERT_EQ(SwitchNavigationField(1, 0), 0);
  ASSERT_EQ(FieldUnit().currentField, 1);
  EXPECT_EQ(CurrentFieldState().pageNumber, 3);
  EXPECT_EQ(CurrentFieldState().pageKind, 1);
  EXPECT_TRUE(StampHeldFor(1, 3));
  EXPECT_FALSE(StampHeldFor(1, 1));
}

}  // namespace

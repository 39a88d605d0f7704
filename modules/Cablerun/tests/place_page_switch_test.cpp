// The page switch of the place list and the place tables: a page whose changes cannot be
// written is not left, so nothing of it is lost, and the switch says so.
#include <gtest/gtest.h>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "base/place_element.h"

namespace {

class PlacePageSwitch : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
};

TEST_F(PlacePageSwitch, APageThatCannotBeStoredIsNotLeft) {
  bool switched = true;
  SwitchesStayWhileThePageCannotBeStored({{"place page switch", [&](int page) { switched = SwitchToPlanPage(page); }}});
  EXPECT_TRUE(switched) << "the last switch, once the page could be stored";
}

}  // namespace

// The construction point commands on a started base: the division command's first point
// awaited with the measuring bit set.
#include <gtest/gtest.h>

#include "construction_commands.h"
#include "work_area.h"
#include "dialog_actions.h"
#include "dimens_fixture.h"

namespace {

class ConstructionPointTest : public DimensTest {
 protected:
  void TearDown() override {
    AutomationAnswerDialog("BoxOsztasDialog", nullptr, nullptr);
    DimensTest::TearDown();
  }
};

TEST_F(ConstructionPointTest, TheDivisionCommandAwaitsItsFirstPointWithTheMeasuringBitSet) {
  DialogAction ok = [](HWND dialog) { AutomationClick(dialog, IDOK); };
  AnswerWith("BoxOsztasDialog", ok);
  qvdimens::DimensionCommandStart(host_.get(), 19024);
  ASSERT_EQ(IsPointInputFlag(), 1);
  EXPECT_NE(static_cast<uint32_t>(host_->InteractionBits) & 0x80000000u, 0u);
  Answer(POINT_RESULT_CANCEL);
}

}  // namespace

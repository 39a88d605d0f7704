// The end of the terminal row placement: the view the designer panned to while pointing
// stays where it is.
#include "../../../modulelib/plans/tests/field_pages_fixture.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "layout/layout_removal.h"
#include "strips/terminal_row_placing.h"
#include "strips/terminal_row_state.h"

namespace {

class TerminalRowPlacingEnd : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    TerminalRowStateInit();
  }
};

TEST_F(TerminalRowPlacingEnd, TheViewPannedWhilePointingStays) {
  BaseState* base = TitleBlockHost()->BaseStateRecord;
  ASSERT_NE(base, nullptr);
  const double before[4] = {0, 0, 420, 297}, panned[4] = {100, 50, 520, 347};
  std::memcpy(base->ViewRect, before, sizeof before);
  ViewWindowSave();  // as the placing's OK keeps it
  std::memcpy(base->ViewRect, panned, sizeof panned);
  EXPECT_EQ(TerminalRowPlaceEnd(), 0);
  double now[4] = {};
  std::memcpy(now, base->ViewRect, sizeof now);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(now[i], panned[i]) << i;
}

}  // namespace

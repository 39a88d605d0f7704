// After a command of its table the cover page's frame drops the function-wire
// selections made on another page; those of the current page, and every selection after
// a command that answers at once, stay.
#include <gtest/gtest.h>

#include <cstring>

#include "frame/frontleaf_commands.h"
#include "functions/function_wire_selections.h"
#include "gooseconfig_fixture.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

class FrameSelectionsTest : public GooseCommandTest {
 protected:
  void TearDown() override {
    CurrentFunctionWireSelections() = FunctionWireSelections{};
    GooseCommandTest::TearDown();
  }
  // A wire selected on `wirePage` and a point on `pointPage`.
  static void Select(int32_t wirePage, int32_t pointPage) {
    FunctionWireSelections& s = CurrentFunctionWireSelections();
    s.wire.page = wirePage;
    std::memset(s.wire.data, 7, sizeof s.wire.data);
    s.point.page = pointPage;
    std::memset(s.point.data, 9, sizeof s.point.data);
  }
};

TEST_F(FrameSelectionsTest, AHandledCommandDropsTheSelectionsOfAnotherPage) {
  CurrentFieldState().pageNumber = 2;
  const struct {
    int32_t command;
    int32_t wirePage, pointPage;
    bool wireKept, pointKept;
  } cases[] = {
      {14631, 2, 3, true, false},   // the tool button: the point of page 3 goes
      {14631, 1, 2, false, true},
      {2049, 1, 3, true, true},     // the text channel answers 1 at once
  };
  for (const auto& c : cases) {
    Select(c.wirePage, c.pointPage);
    CoverWndProc(ModuleMainWindow(), WM_COMMAND, static_cast<WPARAM>(c.command),
                 reinterpret_cast<LPARAM>(""));
    const FunctionWireSelections& s = CurrentFunctionWireSelections();
    EXPECT_EQ(s.wire.page, c.wireKept ? c.wirePage : 0) << c.command;
    EXPECT_EQ(s.wire.data[0], c.wireKept ? 7 : 0) << c.command;
    EXPECT_EQ(s.point.page, c.pointKept ? c.pointPage : 0) << c.command;
    EXPECT_EQ(s.point.data[9], c.pointKept ? 9 : 0) << c.command;
  }
}

}  // namespace

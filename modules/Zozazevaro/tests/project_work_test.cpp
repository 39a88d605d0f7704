// The post-redraw hook of the documentation module on pages that carry no logical
// page: nothing is drawn and the output operations stay as they were.
#include "project_work.h"

#include <gtest/gtest.h>

#include <cstring>

#include "draw_recorder.h"
#include "frame/module_globals.h"
#include "logical_page.h"
#include "stores/project_state.h"

namespace {

TEST(ProjectWorkTest, PagesOtherThanCircuitPagesGetNoLogicalPage) {
  uint8_t pageRecord[55] = {};
  ModuleGlobalsRecord().pageField = pageRecord;
  ASSERT_TRUE(LogicalPageAllocate());
  ClearLogicalPage();
  for (int32_t column = 10; column < 20; ++column) *LogicalWordRef(2, column, 25) = 2;
  for (uint8_t kind : {3, 4, 8, 10, 12}) {
    CurrentFieldState().pageKind = kind;
    DrawRecorderInstall();
    const auto recorder = LogicalOutput().line;
    DocumentPostRedrawHook();
    EXPECT_TRUE(Drawn().empty()) << int(kind);
    EXPECT_EQ(LogicalOutput().line, recorder) << int(kind);
  }
  LogicalPageFree();
  ModuleGlobalsRecord() = ModuleGlobals{};
}

}  // namespace

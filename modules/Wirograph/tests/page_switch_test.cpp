// The module's page switches leave the page shown only once it is stored: a page whose
// file cannot be written stays shown with its changes, whichever command asked for the
// switch, and the switch goes once the file can be written.
#include "../../../modulelib/plans/tests/field_pages_fixture.h"

#include "frame/command_dispatch.h"
#include "logical/logical_page.h"
#include "raster/wires/circuit_pages.h"

namespace {

class CircuitPageSwitch : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
  void BeforeFirstPage() override {
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    raster::CircuitPageServicesInstall(true);
  }
  void TearDown() override {
    raster::CircuitPageServicesInstall(false);
    logical::LogicalPageFree();
    FieldPagesTest::TearDown();
  }
  static PageSwitch Switch(const char* what, int32_t id, LPARAM (*lParam)(int)) {
    return {what, [=](int page) { CommandRun(CircuitCommandOf(id), id, lParam(page)); }};
  }
};

TEST_F(CircuitPageSwitch, ASwitchThatCannotStoreThePageStaysOnItWithItsChanges) {
  SwitchesStayWhileThePageCannotBeStored({
      Switch("page tree", 8805, [](int page) -> LPARAM { return MAKELPARAM(0, page); }),
      Switch("next page", 13005, [](int) -> LPARAM { return 0; }),
      Switch("page number", 8801, [](int page) -> LPARAM { return page; }),
      Switch("new page", 1001, [](int) -> LPARAM { return 0; }),
  });
}

}  // namespace

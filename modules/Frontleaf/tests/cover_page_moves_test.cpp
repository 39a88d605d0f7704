// The cover page's page list moves a page with its device symbols and compound
// placements: an inserted page re-pages them in their devices, a deleted page releases
// them; the moves leave them alone once the module's data is released.
#include "cover_page_moves.h"

#include <gtest/gtest.h>

#include "../../../modulelib/singleline/tests/page_placements_fixture.h"

namespace {

class CoverPageMovesTest : public PagePlacementsTest {
 protected:
  void SetUp() override {
    PagePlacementsSetUp(FRONTLEAF_RC);
    CoverPageMovesInstall(true);
  }
  void TearDown() override {
    CoverPageMovesInstall(false);
    PagePlacementsTest::TearDown();
  }
};

TEST_F(CoverPageMovesTest, AMovedPageTakesItsSymbolsAndPlacementsAlongAndADeletedOneReleasesThem) { PlacementsFollowTheirPage(); }

TEST_F(CoverPageMovesTest, OnceReleasedTheMovesLeaveTheDevicesAlone) {
  PagesWithPlacements();
  CoverPageMovesInstall(false);
  EXPECT_EQ(PageMoveModuleHooks().elementsPageSet, nullptr);
  ASSERT_EQ(InsertOnePage(), 1);
  EXPECT_EQ(SymbolPage(), 0);
  EXPECT_EQ(PlacementPage(), 0);
}

}  // namespace

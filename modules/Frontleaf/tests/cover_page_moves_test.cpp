// The cover page's page list moves a page with its device symbols and compound
// placements: an inserted or exchanged page re-pages them in their devices, a deleted
// page releases them, the first page too; the moves leave them alone once the module's data is
// released.
#include "frame/cover_page_moves.h"

#include <gtest/gtest.h>

#include "../../../modulelib/singleline/tests/page_placements_fixture.h"

using namespace modulekit;
using namespace modulelib;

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

// On cover pages, whose first page carries the title block of the field.
TEST_F(CoverPageMovesTest, ExchangedCoverPagesTakeTheirSymbolsAndPlacementsAlong) {
  CurrentFieldState().pageKind = 1;
  PlacementsFollowAnExchange();
}

// The first cover page, whose title block is the first page's own, deleted: its own
// symbol is released, not the elements of the page that takes its place.
TEST_F(CoverPageMovesTest, TheFirstPageDeletedReleasesItsOwnElementsOnly) {
  CurrentFieldState().pageKind = 1;
  PagesWithPlacements();
  ASSERT_EQ(DeleteShownPage(), 1);
  EXPECT_EQ(SymbolPage(), 0);
  EXPECT_EQ(PlacementPage(), 1);
}

TEST_F(CoverPageMovesTest, OnceReleasedTheMovesLeaveTheDevicesAlone) {
  PagesWithPlacements();
  CoverPageMovesInstall(false);
  EXPECT_EQ(PageMoveModuleHooks().elementsPageSet, nullptr);
  ASSERT_EQ(InsertOnePage(), 1);
  EXPECT_EQ(SymbolPage(), 1);
  EXPECT_EQ(PlacementPage(), 2);
}

}  // namespace

// The single-line module's page list moves a page with its device symbols and compound
// placements: inserted or exchanged pages re-page them in their devices, a deleted page
// releases them.
#include "frame/single_line_page_moves.h"

#include <gtest/gtest.h>

#include "../../../modulelib/singleline/tests/page_placements_fixture.h"

using namespace modulelib;

namespace {

class SingleLinePageMovesTest : public PagePlacementsTest {
 protected:
  void SetUp() override {
    PagePlacementsSetUp(MONOLINE_RC);
    kept_ = PageListModuleActions();
    SingleLinePageMovesInstall();
  }
  void TearDown() override {
    PageListModuleActions() = kept_;
    PagePlacementsTest::TearDown();
  }
  PageListActions kept_;
};

TEST_F(SingleLinePageMovesTest, AMovedPageTakesItsSymbolsAndPlacementsAlongAndADeletedOneReleasesThem) { PlacementsFollowTheirPage(); }

TEST_F(SingleLinePageMovesTest, ExchangedPagesTakeTheirSymbolsAndPlacementsAlong) { PlacementsFollowAnExchange(); }

}  // namespace

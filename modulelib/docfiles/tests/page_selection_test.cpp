// Page selection sets: counts and state kept in step with the bits, and the difference
// words of the page store offering the changed pages.
#include "docfiles/page_selection.h"

#include <cstring>

#include <gtest/gtest.h>

#include "../../../segbase/tests/segbase_fixture.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

PageSelectionSet Set(int32_t pageCount, std::initializer_list<int> pages = {}) {
  PageSelectionSet set{};
  set.pageCount = pageCount;
  for (int page : pages) set.bits[page / 32] |= 1u << (page % 32);
  PageSelectionRecount(set);
  set.changed = 0;
  return set;
}

TEST(PageSelectionTest, RecountFollowsTheBitsBelowThePageCount) {
  struct Case {
    int32_t pageCount;
    std::initializer_list<int> pages;
    int32_t selected;
    uint8_t state;
  };
  const Case cases[] = {{0, {0, 1}, 0, kSelectionNoPages},  {-4, {}, 0, kSelectionNoPages},
                        {3, {}, 0, kSelectionNone},         {3, {0, 2, 5}, 2, kSelectionSome},
                        {3, {0, 1, 2, 40}, 3, kSelectionAll}, {33, {31, 32}, 2, kSelectionSome},
                        {544, {543}, 1, kSelectionSome},    {900, {543}, 1, kSelectionSome}};
  for (const Case& c : cases) {
    const PageSelectionSet set = Set(c.pageCount, c.pages);
    EXPECT_EQ(+set.selectedCount, c.selected) << c.pageCount;
    EXPECT_EQ(set.state, c.state) << c.pageCount;
  }
}

TEST(PageSelectionTest, OperationsKeepTheInvariantsAndMarkTheSetChanged) {
  PageSelectionSet set = Set(5, {1});
  SetPageSelected(3, true, set);
  EXPECT_EQ(set.changed, 1);
  EXPECT_EQ(+set.selectedCount, 2);
  EXPECT_TRUE(IsPageSelected(3, set));
  EXPECT_EQ(IsPageSelectedOrAll(2, set), 0);
  SetPageSelected(900, true, set);  // no bit that far: nothing changes but the count
  EXPECT_EQ(+set.selectedCount, 2);

  PageSelectionInvert(set);
  EXPECT_EQ(+set.selectedCount, 3);
  EXPECT_EQ(+set.bits[0], 0b10101u);

  PageSelectionSetAll(kSelectionAll, set);
  EXPECT_EQ(set.state, kSelectionAll);
  EXPECT_EQ(+set.selectedCount, 5);
  EXPECT_EQ(IsPageSelectedOrAll(700, set), 1);  // all selected answers for any index
  PageSelectionSetAll(kSelectionNone, set);
  EXPECT_EQ(+set.selectedCount, 0);
  EXPECT_EQ(+set.bits[16], 0u);

  // No pages: state 0 whatever is asked.
  PageSelectionSet empty = Set(0);
  PageSelectionSetAll(kSelectionAll, empty);
  EXPECT_EQ(empty.state, kSelectionNoPages);
  SetPageSelected(0, true, empty);
  EXPECT_EQ(empty.state, kSelectionNoPages);
  PageSelectionInvert(empty);
  EXPECT_EQ(empty.state, kSelectionNoPages);
}

TEST(PageSelectionTest, ResizeKeepsAnAllSelectedSetWhole) {
  PageSelectionSet all = Set(3, {0, 1, 2});
  PageSelectionResize(all, 40);
  EXPECT_EQ(all.state, kSelectionAll);
  EXPECT_EQ(+all.selectedCount, 40);

  // A partial set leaves the new pages unselected, except old bits beyond the count.
  PageSelectionSet part = Set(3, {0, 4});
  PageSelectionResize(part, 6);
  EXPECT_EQ(+part.selectedCount, 2);
  EXPECT_EQ(part.changed, 1);

  PageSelectionSet same = Set(3, {0});
  PageSelectionResize(same, 3);
  EXPECT_EQ(same.changed, 0);
}

TEST(PageSelectionTest, SummariesAndRowColours) {
  PageSelectionSummary summary{};
  PageSelectionSummaryAdd(summary, 4, 4);
  EXPECT_EQ(summary.state, kSelectionAll);
  PageSelectionSummaryAdd(summary, 3, 0);
  EXPECT_EQ(summary.state, kSelectionSome);
  EXPECT_EQ(+summary.pageCount, 7);

  EXPECT_EQ(PageDifferenceRowColour(0x4, 0x00FFFFFF), 0x00DCDCFFu);
  EXPECT_EQ(PageDifferenceRowColour(0x8, 0x00FFFFFF), 0x00DCFFDCu);
  EXPECT_EQ(PageDifferenceRowColour(0x3, 0x00FFFFFF), 0x00DCDCFFu);
  EXPECT_EQ(PageDifferenceRowColour(0x0, 0x00C0C0C0), 0x00C0C0C0u);
  EXPECT_EQ(PageDifferenceRowColour(0x10, 0x00FFFFFF), 0x00A8FFFFu);
}

class PageDifferenceTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ProjectServicesReset();
    ProjectServices().isDifferent = [](int32_t) -> int32_t { return 1; };
    PageList() = PageListState{};
    FieldStateDefaults(CurrentFieldState());
    Create(1, "Mezo.Dat", {12, 0, 0, 0, 0});
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 5, 13), 0);
    const int32_t length = 6;
    ASSERT_EQ(DataBaseSegmensWrite(1, 0, 5, 3, &length, 4), 0);
    ASSERT_EQ(DataBaseSegmensWrite(1, 0, 5, 4, "a\nb\nc\n", 6), 0);
    uint8_t index[6 + 4 * 3] = "V9.10";
    const int32_t flags[3] = {0, 0x20, 0x1};
    std::memcpy(index + 6, flags, sizeof flags);
    ASSERT_EQ(DataBaseSegmensWrite(1, 0, 5, 13, index, sizeof index), 0);
  }
  void TearDown() override {
    DataBaseUnitClose(1);
    ProjectServicesReset();
    SegbaseTest::TearDown();
  }
};

TEST_F(PageDifferenceTest, ChangedPagesAreOfferedForSelection) {
  EXPECT_EQ(PageDifferenceFlagsOr(0), 0);
  EXPECT_EQ(PageList().titleLength, 0);  // a count of 0 leaves the page store alone
  EXPECT_EQ(PageDifferenceFlagsOr(2), 0x20);
  EXPECT_EQ(PageDifferenceFlagsOr(3), 0x21);

  PageSelectionSet set = Set(3, {0});
  SelectDifferencePages(set);
  EXPECT_EQ(+set.bits[0], 0b111u);
  EXPECT_EQ(set.state, kSelectionAll);

  // A title index of another tag carries no difference words.
  ASSERT_EQ(DataBaseSegmensWrite(1, 0, 5, 13, "V9.00\0\1\0\0\0", 10), 0);
  EXPECT_EQ(PageDifferenceFlagsOr(3), 0);
}

}  // namespace

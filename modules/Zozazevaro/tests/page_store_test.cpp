// Page store operations on a field database: pages inserted and deleted move their
// logical pages with them, the pages left empty keep no grid, nothing is stored
// without the page-save permission, and the page limit holds.
#include "page_store.h"

#include <cstring>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/module_globals.h"
#include "logical_page.h"
#include "logical_page_store.h"
#include "project_work.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_services.h"
#include "stores/project_state.h"

namespace {

std::vector<std::string> g_calls;

class PageStoreTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    int16_t sizes[5] = {12, 255, 255, 255, 600};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Mezo.Dat").c_str(), sizes), 0);
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    std::memset(pageRecord_, 0, sizeof pageRecord_);
    pageRecord_[7] = 2;
    std::memset(&ell_, 0, sizeof ell_);
    ell_.ProjectWritable = 1;
    ell_.ReservedWord = 1;
    std::memset(&host_, 0, sizeof host_);
    host_.EditAllowed = 1;
    ModuleGlobals& g = ModuleGlobalsRecord();
    g.pageField = pageRecord_;
    g.ell = &ell_;
    g.host = &host_;
    Places().count = 1;
    Places().records.assign(2, PlaceRecord{});
    ASSERT_TRUE(LogicalPageAllocate());
    g_calls.clear();
    ProjectServiceProcs& s = ProjectServices();
    s.loadPageDrawing = [](int32_t page) { g_calls.push_back("load " + std::to_string(page)); };
    s.savePageDrawing = [](int32_t page) {
      g_calls.push_back("save " + std::to_string(page));
      return 1;
    };
    s.applPageToolSet = [](int32_t, int32_t, int32_t) {};
    s.isDifferent = [](int32_t) { return 0; };
    s.viewSet = [] {};
    s.scrollBarsSet = [] {};
    s.windowRedraw = [] {};
    s.setPageToolbarButtons = [] {};
    s.modulePageHook = DocumentPageHook;
    PageList().currentCount = 3;
    PageList().firstPage = 0;
    for (int32_t page = 1; page <= 3; ++page) Grid(page, page * 10);
    CurrentFieldState().pageNumber = 1;
    LogicalPageRead(1);
    g_calls.clear();
  }
  void TearDown() override {
    LogicalPageFree();
    ProjectServicesReset();
    ModuleGlobalsRecord() = ModuleGlobals{};
    SegbaseTest::TearDown();
  }
  // Page `page` stored with a grid that carries `mark` in one second word.
  static void Grid(int32_t page, int32_t mark) {
    ClearLogicalPage();
    *LogicalWordRef(2, 5, 5) = mark;
    LogicalPageMarkChanged();
    ASSERT_EQ(LogicalPageWrite(page), -1);
  }
  static int32_t Mark(int32_t page) {
    if (LogicalPageRead(page) != -1) return -1;
    return LogicalWord(2, 5, 5);
  }
  uint8_t pageRecord_[55];
  Ell ell_;
  ApplDllVezMu host_;
};

TEST_F(PageStoreTest, InsertedPagesPushTheirSuccessorsAndHaveNoGrid) {
  ASSERT_EQ(PagesInsert(1, 2), 1);
  EXPECT_EQ(PageList().currentCount, 5);
  EXPECT_EQ(Mark(3), 10);
  EXPECT_EQ(Mark(4), 20);
  EXPECT_EQ(Mark(5), 30);
  EXPECT_EQ(Mark(1), -1);  // no stale grid of the page moved away
  EXPECT_EQ(Mark(2), -1);
  const std::vector<std::string> firstMoves = {"save 1", "load 3", "save 5", "load 2", "save 4"};
  ASSERT_GE(g_calls.size(), firstMoves.size());
  EXPECT_EQ(std::vector<std::string>(g_calls.begin(), g_calls.begin() + 5), firstMoves);
  // More pages than the store holds: nothing happens.
  g_calls.clear();
  EXPECT_EQ(PagesInsert(1, 508), 0);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(PageStoreTest, DeletingAPageMovesTheFollowingOnesDown) {
  CurrentFieldState().pageNumber = 2;
  ASSERT_EQ(PageDeleteCurrent(), 1);
  EXPECT_EQ(PageList().currentCount, 2);
  EXPECT_EQ(CurrentFieldState().pageNumber, 2);
  EXPECT_EQ(Mark(1), 10);
  EXPECT_EQ(Mark(2), 30);
  EXPECT_EQ(Mark(3), -1);
}

TEST_F(PageStoreTest, ExchangeSwapsTwoPagesAndLeavesNoScratchPage) {
  CurrentFieldState().pageNumber = 1;
  EXPECT_EQ(PagesExchange(1, 1), 0);
  ASSERT_EQ(PagesExchange(1, 3), 1);
  EXPECT_EQ(Mark(1), 30);
  EXPECT_EQ(Mark(3), 10);
  EXPECT_EQ(Mark(kScratchPage), -1);
  EXPECT_EQ(PageList().currentCount, 3);
}

TEST_F(PageStoreTest, NothingIsStoredWithoutThePageSavePermission) {
  host_.EditAllowed = 0;
  LogicalPageMarkChanged();
  EXPECT_EQ(StoreCurrentPage(1), 0);
  EXPECT_TRUE(g_calls.empty());
  host_.EditAllowed = 1;
  ell_.ReservedWord = 1;
  LogicalPageMarkChanged();
  EXPECT_EQ(StoreCurrentPage(kScratchPage), 1);
  EXPECT_EQ(PageList().currentCount, 3);  // the scratch page never counts
}

}  // namespace

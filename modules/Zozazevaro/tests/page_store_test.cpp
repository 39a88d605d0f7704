// The documentation module's page saves on field 1 of the sample project: a page's
// logical page is stored with its drawing whenever the library stores the page, and
// the page tool's insert, exchange and delete (the library's, through the module's own
// resource library) move each logical page with its drawing and leave no grid on the
// pages they empty.
#include "base/page_store.h"

#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "platform_paths.h"
#include "plans/page_list_dialog.h"
#include "plans/page_moves.h"
#include "base/project_work.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class PageStoreTest : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
  void BeforeFirstPage() override {
    char windows[4096];
    const std::string library = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/ZozazevaroRc.dll";
    ASSERT_GT(PlatformWindowsPath(library.c_str(), windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    ASSERT_TRUE(logical::LogicalPageAllocate());
    ell_->ReservedWord = 1;
    ProjectServices().modulePageHook = DocumentPageHook;
    DocumentPageServicesInstall(true);
  }
  void TearDown() override {
    DocumentPageServicesInstall(false);
    logical::LogicalPageFree();
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    AutomationReset();
    FieldPagesTest::TearDown();
  }
  // Pages 1..n, page i with a line at y = 10 i and a grid carrying 10 i, each stored
  // as the library stores a page the user leaves.
  static void MakePages(int n) {
    for (int i = 1; i <= n; ++i) {
      CurrentPageSet(i);
      DrawLine(10.0 * i);
      *logical::LogicalWordRef(2, 5, 5) = 10 * i;
      logical::LogicalPageMarkChanged();
      ASSERT_EQ(PageNumberRegister(i), 1);
    }
    ASSERT_EQ(PageList().currentCount, n);
  }
  // What each page 1..n holds: the line's y and the grid's mark (-1: no grid).
  static std::vector<std::pair<int, int>> Pages(int n) {
    std::vector<std::pair<int, int>> pages;
    for (int i = 1; i <= n; ++i) {
      LoadPageDrawing(i);
      const std::vector<double> lines = Lines();
      const int mark = logical::LogicalPageRead(i) == -1 ? logical::LogicalWord(2, 5, 5) : -1;
      pages.push_back({lines.empty() ? 0 : static_cast<int>(lines.back()), mark});
    }
    return pages;
  }

  HINSTANCE resources_ = nullptr;
};

using Pairs = std::vector<std::pair<int, int>>;

TEST_F(PageStoreTest, InsertedPagesPushTheirSuccessorsWithTheirGridsAndHaveNone) {
  MakePages(3);
  CurrentPageSet(1);
  AutomationAnswerDialog("LapBeszurBox", [](HWND dialog, const char*, void*) {
    AutomationSetText(dialog, 12006, "2");
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  ASSERT_EQ(ShowPageInsertDialog(nullptr), 1);
  EXPECT_EQ(PageList().currentCount, 5);
  EXPECT_EQ(Pages(5), (Pairs{{0, -1}, {0, -1}, {10, 10}, {20, 20}, {30, 30}}));
}

TEST_F(PageStoreTest, ExchangeSwapsTwoPagesWithTheirGridsAndLeavesNoScratchPage) {
  MakePages(3);
  CurrentPageSet(1);
  int row = 2;
  AutomationAnswerDialog("SLapKijelolBox", [](HWND dialog, const char*, void* context) {
    AutomationSelect(dialog, kPageListControl, *static_cast<int*>(context));
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &row);
  ASSERT_EQ(ShowPageSelectDialog(nullptr), 1);
  EXPECT_EQ(Pages(3), (Pairs{{30, 30}, {20, 20}, {10, 10}}));
  EXPECT_NE(logical::LogicalPageRead(kScratchPage), -1);
  EXPECT_EQ(PageList().currentCount, 3);
}

TEST_F(PageStoreTest, DeletingAPageMovesTheFollowingOnesDownWithTheirGrids) {
  MakePages(3);
  CurrentPageSet(2);
  AutomationAnswerMessageBox("", IDYES);
  ASSERT_EQ(DeleteCurrentPage(nullptr), 1);
  EXPECT_EQ(PageList().currentCount, 2);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
  EXPECT_EQ(Pages(3), (Pairs{{10, 10}, {30, 30}, {0, -1}}));
}

TEST_F(PageStoreTest, NothingIsStoredWithoutThePageSavePermissionAndTheScratchPageNeverCounts) {
  MakePages(1);
  TitleBlockHost()->EditAllowed = 0;
  *logical::LogicalWordRef(2, 5, 5) = 99;
  logical::LogicalPageMarkChanged();
  EXPECT_EQ(StoreCurrentPage(1), 0);
  EXPECT_EQ(Pages(1), (Pairs{{10, 10}}));
  TitleBlockHost()->EditAllowed = 1;
  *logical::LogicalWordRef(2, 5, 5) = 77;
  logical::LogicalPageMarkChanged();
  EXPECT_EQ(StoreCurrentPage(kScratchPage), 1);
  EXPECT_EQ(PageList().currentCount, 1);
  EXPECT_EQ(logical::LogicalPageRead(kScratchPage), -1);
  EXPECT_EQ(logical::LogicalWord(2, 5, 5), 77);
}

}  // namespace

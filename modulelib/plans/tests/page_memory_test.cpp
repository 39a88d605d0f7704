// Page memory blocks on field 1 of the sample project: every page is loaded once, the
// start page first; the walk shows each selected page's own drawing; a one-page field
// needs no blocks; a block's place on the sheet is checked.
#include "plans/page_memory.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "page_job_fixture.h"
#include "appl_dll_vez_mu.h"
#include "db_elem.h"
#include "user_transform.h"
#include "drawing_settings_record.h"
#include "ell.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "placed_groups.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "moduleentry/project_open.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "title_blocks.h"
#include "work_area.h"

namespace {

using namespace page_jobs;

class PageMemoryTest : public PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    PageMemory() = PageMemoryState{};
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "Edit", "", WS_CHILD | ES_MULTILINE, 0, 0, 300, 200, dialog_,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(kPageMemoryLogItem)), nullptr, nullptr);
  }
  void TearDown() override {
    PageMemoryFree();
    DestroyWindow(dialog_);
    PageJobTest::TearDown();
  }
  std::string Log() const {
    char text[4096] = {};
    GetDlgItemTextA(dialog_, kPageMemoryLogItem, text, sizeof text);
    return text;
  }
  HWND dialog_ = nullptr;
};

std::vector<int32_t> g_loaded;
std::vector<std::string> g_walked;

void Loaded(HWND, void*, int32_t index) { g_loaded.push_back(index); }

// The first text of the drawing that is current.
void Walked(int32_t index, int32_t) {
  std::string first;
  for (const TextSeen& t : PageJobTest::Texts())
    if (first.empty()) first = t.text;
  g_walked.push_back(std::to_string(index) + ":" + first);
}

TEST_F(PageMemoryTest, EveryPageIsLoadedOnceAndWalkedWithItsOwnDrawing) {
  for (int page = 1; page <= 3; ++page) {
    PageLoadWithProgress(page);
    TextWrite(("lap " + std::to_string(page)).c_str(), 20.0, 0);
    PageSaveWithProgress(page, 0);
  }
  CurrentPageSet(2);
  g_loaded.clear();
  ASSERT_EQ(PageMemoryInit(dialog_, 0, Loaded, nullptr), 0);
  EXPECT_EQ(g_loaded, (std::vector<int32_t>{1, 0, 2})) << "the start page first, then the others in order";
  EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
  EXPECT_NE(Log().find("All operation is succesfull..."), std::string::npos);
  EXPECT_NE(Log().find("Loading 3. Plan pages: Plan Page..."), std::string::npos);

  PageMemoryState& m = PageMemory();
  m.selection[0] = 1;
  m.selection[1] = 1;
  m.selection[2] = 2;
  g_walked.clear();
  PagesForEach(nullptr, Walked, 1);
  EXPECT_EQ(g_walked, (std::vector<std::string>{"0:lap 1", "1:lap 2"}));
  g_walked.clear();
  PagesForEach(nullptr, Walked, 4);
  EXPECT_TRUE(g_walked.empty()) << "a mask that selects no page calls nothing";
  EXPECT_EQ(Texts()[0].text, "lap 2") << "the drawing shown is the start page again";
  PageMemoryFree();
  EXPECT_EQ(m.drawState[0], nullptr);
  for (int32_t index : {0, 2}) EXPECT_EQ(m.pages[index].data, nullptr) << "no page block is left behind";
}

TEST_F(PageMemoryTest, AOnePageFieldNeedsNoBlocks) {
  PageLoadWithProgress(1);
  TextWrite("egyetlen", 20.0, 0);
  PageSaveWithProgress(1, 0);
  g_loaded.clear();
  ASSERT_EQ(PageMemoryInit(dialog_, 0, Loaded, nullptr), 0);
  EXPECT_EQ(g_loaded, (std::vector<int32_t>{0}));
  EXPECT_EQ(PageMemory().loaded, 0);
  EXPECT_EQ(Log(), "Inicial Memory Blocks...\r\nAll operation is succesfull...");
}

void BlockWrite(double x1, double y1, double x2, double y2) { PlacedGroupWrite(777, x1, y1, x2, y2); }

TEST_F(PageMemoryTest, ABlockMustLieInsideTheSheetAndClearOfThePageLines) {
  PageLoadWithProgress(1);
  DrawingDataPage* view = static_cast<DrawingDataPage*>(TitleBlockHost()->DrawingDataPage);
  view->OriginX = 0;
  view->OriginY = 0;
  view->PaperWidth = 420;
  view->PaperHeight = 297;
  view->DrawingScale = 1;
  EXPECT_EQ(BlockPlacementCheck(777, 1), 0) << "no such block";
  BlockWrite(10, 10, 100, 50);
  EXPECT_EQ(BlockPlacementCheck(777, 1), 0);
  all_grafik_layers_clear();
  BlockWrite(0, 10, 100, 50);
  EXPECT_EQ(BlockPlacementCheck(777, 1), kBlockOffSheet) << "a corner on the sheet's edge";
  all_grafik_layers_clear();
  BlockWrite(10, 10, 100, 50);
  const LineAttrib attrib{0, 1, 1};
  const double crossing[4] = {50, 0, 50, 200};
  SetLine(&attrib, 2, crossing);
  record_write(REC_POLYLINE);
  EXPECT_EQ(BlockPlacementCheck(777, 1), kBlockOffSheet) << "a page line crosses the block";
}

}  // namespace

// Page memory blocks on field 1 of the sample project: every page is loaded once, the
// start page first; the walk shows each selected page's own drawing, selected by the
// flags of its descriptor; a one-page field needs no blocks; a block's place on the sheet
// is checked.
#include "plans/page_memory.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "page_job_fixture.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "db_elem.h"
#include "user_transform.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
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
#include "win32_memory_faults.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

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
  m.pages[0].selection = 1;
  m.pages[1].selection = 1;
  m.pages[2].selection = 2;
  g_walked.clear();
  PagesForEach(nullptr, Walked, 1);
  EXPECT_EQ(g_walked, (std::vector<std::string>{"0:lap 1", "1:lap 2"}));
  g_walked.clear();
  PagesForEach(nullptr, Walked, 4);
  EXPECT_TRUE(g_walked.empty()) << "a mask that selects no page calls nothing";
  EXPECT_EQ(Texts()[0].text, "lap 2") << "the drawing shown is the start page again";
  PageMemoryFree();
  EXPECT_EQ(m.titleState[0], nullptr);
  for (int32_t index : {0, 2}) EXPECT_EQ(m.pages[index].buffer.data, nullptr) << "no page block is left behind";
  // The pages are no longer in memory: a walk after the free must not hand the page open
  // in the editor to the function as each of the selected pages.
  g_walked.clear();
  PagesForEach(nullptr, Walked, 1);
  EXPECT_TRUE(g_walked.empty());
}

// The selection flags are kept in each page's descriptor: a load starts them cleared, so
// that a flag an earlier job left selects nothing, and the free of the blocks leaves them
// to the caller.
TEST_F(PageMemoryTest, TheSelectionFlagsAreThePageDescriptorsOwnAndALoadClearsThem) {
  for (int page = 1; page <= 3; ++page) {
    PageLoadWithProgress(page);
    TextWrite(("lap " + std::to_string(page)).c_str(), 20.0, 0);
    PageSaveWithProgress(page, 0);
  }
  CurrentPageSet(1);
  PageMemoryState& m = PageMemory();
  m.pages[2].selection = 1;
  ASSERT_EQ(PageMemoryInit(dialog_, 0, nullptr, nullptr), 0);
  EXPECT_EQ(m.pages[2].selection, 0) << "the flag of the earlier job went with the load";
  m.pages[1].selection = 1;
  g_walked.clear();
  PagesForEach(nullptr, Walked, 1);
  EXPECT_EQ(g_walked, (std::vector<std::string>{"1:lap 2"}));
  PageMemoryFree();
  EXPECT_EQ(m.pages[1].buffer.data, nullptr);
  EXPECT_EQ(m.pages[1].selection, 1);
}

std::vector<int> g_paper;
void PaperSeen(int32_t, int32_t) { g_paper.push_back(ModuleHost()->DrawingSettingsRecord->PaperWidth); }

// Each page is walked with the settings its own load gave, not with those of another
// page; the walk puts the start page's back.
TEST_F(PageMemoryTest, EveryPageIsWalkedWithItsOwnSettings) {
  Stamp().perPageSettings = 1;  // the pages keep settings of their own (a layout plan)
  for (int page = 1; page <= 3; ++page) {
    PageLoadWithProgress(page);
    ModuleHost()->DrawingSettingsRecord->PaperWidth = static_cast<int16_t>(400 + page);
    TextWrite(("lap " + std::to_string(page)).c_str(), 20.0, 0);
    PageSaveWithProgress(page, 0);
  }
  for (int start : {1, 2}) {
    CurrentPageSet(start);
    ASSERT_EQ(ModuleHost()->DrawingSettingsRecord->PaperWidth, 400 + start);
    ASSERT_EQ(PageMemoryInit(dialog_, 0, nullptr, nullptr), 0);
    EXPECT_EQ(ModuleHost()->DrawingSettingsRecord->PaperWidth, 400 + start) << start;
    for (int i = 0; i < 3; ++i) PageMemory().pages[i].selection = 1;
    g_paper.clear();
    PagesForEach(nullptr, PaperSeen, 1);
    EXPECT_EQ(g_paper, (std::vector<int>{401, 402, 403})) << "start page " << start;
    EXPECT_EQ(ModuleHost()->DrawingSettingsRecord->PaperWidth, 400 + start) << start;
    PageMemoryFree();
  }
  Stamp().perPageSettings = 0;
}

// The fonts of the loaded pages are checked while the host's option bit 0x80 is clear
// (the check first clears the fonts' scripts); the sign bit has nothing to do with it.
TEST_F(PageMemoryTest, TheFontsAreCheckedWhileTheHostsNoFontCheckBitIsClear) {
  for (int page = 1; page <= 2; ++page) {
    PageLoadWithProgress(page);
    TextWrite("lap", 20.0, 0);
    PageSaveWithProgress(page, 0);
  }
  const struct {
    uint32_t bits;
    bool checked;
  } cases[] = {{0, true}, {0x80, false}, {0x80000000u, true}, {0x80000080u, false}};
  ApplDllVezMu* host = ModuleHost();
  const int32_t kept = host->SystemOptionBits;
  for (const auto& c : cases) {
    host->SystemOptionBits = static_cast<int32_t>((static_cast<uint32_t>(kept) & ~0x80000080u) | c.bits);
    std::memset(host->FontSlotScripts, 0xAB, sizeof host->FontSlotScripts);
    ASSERT_EQ(PageMemoryInit(dialog_, 0, nullptr, nullptr), 0);
    host->SystemOptionBits = kept;
    const bool untouched = static_cast<uint8_t>(host->FontSlotScripts[7][31]) == 0xAB;
    EXPECT_EQ(!untouched, c.checked) << std::hex << c.bits;
    PageMemoryFree();
  }
}

// Memory that runs out at any allocation of the load leaves the start page's drawing
// current, in the drawing buffer and with its view: the free that the job runs after the
// error gives back the page blocks, never the drawing the graphic base shows.
TEST_F(PageMemoryTest, MemoryThatRunsOutLeavesTheStartPageCurrent) {
  for (int page = 1; page <= 3; ++page) {
    PageLoadWithProgress(page);
    TextWrite(("lap " + std::to_string(page)).c_str(), 20.0, 0);
    PageSaveWithProgress(page, 0);
  }
  CurrentPageSet(2);
  RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 0);
  const BaseState* state = ModuleHost()->BaseStateRecord;
  double view[4];
  std::memcpy(view, state->ViewRect, sizeof view);
  int failures = 0;
  for (int32_t succeeding = 0; succeeding < 40; ++succeeding) {
    SCOPED_TRACE(succeeding);
    for (int32_t loadCurrent : {0, 1}) {
      MemoryAllocationFailAfter(succeeding);
      const int32_t result = PageMemoryInit(dialog_, loadCurrent, nullptr, nullptr);
      MemoryAllocationFailAfter(-1);
      if (result == 1) {
        ++failures;
        EXPECT_NE(Log().find("Memory allocation error in loading pages!!! [Fatal ERROR:"), std::string::npos);
      }
      PageMemoryFree();
      ASSERT_EQ(DrawingDataAdressExt(nullptr, 0), drawing) << "the current buffer is the drawing";
      DrawingDataAdress(1);
      ASSERT_EQ(DrawingDataAdressExt(nullptr, 0), drawing) << "the drawing buffer is no page block";
      EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
      ASSERT_FALSE(Texts().empty());
      EXPECT_EQ(Texts()[0].text, "lap 2");
      EXPECT_EQ(std::memcmp(view, state->ViewRect, sizeof view), 0) << "the view is put back";
    }
  }
  EXPECT_GE(failures, 10) << "the draw state blocks, the page blocks and the title block buffer";
}

// The draw state of the following pages is the one that the first of them loaded leaves
// (page 2, or page 3 while the start page is 2), copied from the view state into the
// block.
TEST_F(PageMemoryTest, TheFollowingPagesDrawStateIsTakenFromTheFirstOfThemLoaded) {
  ASSERT_EQ(StampMemoryAlloc(10), 1);
  ASSERT_NE(Stamp().header, nullptr);
  for (int page = 1; page <= 3; ++page) {
    PageLoadWithProgress(page);
    TextWrite("lap", 20.0, 0);
    PageSaveWithProgress(page, 0);
  }
  for (int start : {2, 3}) {
    CurrentPageSet(start);
    Stamp().header->PaperWidth = 501;
    // The first page is loaded before the first of the following ones in both cases.
    const auto firstPageLeaves = [](HWND, void*, int32_t index) {
      if (index == 0) Stamp().header->PaperWidth = 700;
    };
    ASSERT_EQ(PageMemoryInit(dialog_, 0, firstPageLeaves, nullptr), 0);
    ASSERT_NE(PageMemory().titleState[1], nullptr);
    EXPECT_EQ(PageMemory().titleState[1]->PaperWidth, 700) << "start page " << start;
    PageMemoryFree();
  }
  Stamp().perPageSettings = 0;
}

HWND g_boxOwner = nullptr;
std::string g_boxText;
int32_t BoxSeen(HWND owner, const char* text, const char*, uint32_t) {
  g_boxOwner = owner;
  g_boxText = text;
  return IDOK;
}

// A page that a loading function adds is loaded too; a start page left since the load
// is reported in a box of the walk's owner, and the walk goes on.
TEST_F(PageMemoryTest, AddedPagesAreLoadedAndAChangedPageIsReportedToTheOwner) {
  for (int page = 1; page <= 3; ++page) {
    PageLoadWithProgress(page);
    TextWrite(("lap " + std::to_string(page)).c_str(), 20.0, 0);
    PageSaveWithProgress(page, 0);
  }
  PageList().currentCount = 2;  // page 3 is stored but not yet counted
  CurrentPageSet(2);
  g_loaded.clear();
  ASSERT_EQ(PageMemoryInit(dialog_, 0,
                                  [](HWND, void*, int32_t index) {
                                    g_loaded.push_back(index);
                                    if (index == 0) PageList().currentCount = 3;
                                  },
                                  nullptr),
            0);
  EXPECT_EQ(g_loaded, (std::vector<int32_t>{1, 0, 2}));
  for (int i = 0; i < 3; ++i) PageMemory().pages[i].selection = 1;
  CurrentFieldState().pageNumber = 1;
  const auto keptBox = ModuleShell().messageBox;
  ModuleShell().messageBox = BoxSeen;
  g_boxOwner = nullptr;
  g_walked.clear();
  PagesForEach(dialog_, Walked, 1);
  ModuleShell().messageBox = keptBox;
  CurrentFieldState().pageNumber = 2;
  EXPECT_EQ(g_boxText, "[0010] Page was changed under function!");
  EXPECT_EQ(g_boxOwner, dialog_);
  EXPECT_EQ(g_walked, (std::vector<std::string>{"0:lap 1", "1:lap 2", "2:lap 3"}));
}

std::vector<int32_t> g_displayDuringLoads;
int32_t PageHookSeen(int32_t) {
  g_displayDuringLoads.push_back(PageLayerDisplay());
  return 0;
}

// A page loaded into its block does not renew the display of the active layer: the
// layer-display flag that the page file reader is given is cleared for each load and
// set again after.
TEST_F(PageMemoryTest, TheLayerDisplayFlagIsClearedWhileThePagesLoad) {
  for (int page = 1; page <= 3; ++page) {
    PageLoadWithProgress(page);
    TextWrite("lap", 20.0, 0);
    PageSaveWithProgress(page, 0);
  }
  CurrentPageSet(1);
  ASSERT_EQ(PageLayerDisplay(), 1);
  const auto keptHook = ProjectServices().modulePageHook;
  ProjectServices().modulePageHook = PageHookSeen;
  g_displayDuringLoads.clear();
  ASSERT_EQ(PageMemoryInit(dialog_, 1, nullptr, nullptr), 0);
  ProjectServices().modulePageHook = keptHook;
  EXPECT_EQ(g_displayDuringLoads, (std::vector<int32_t>{0, 0, 0})) << "pages 1 (load-current), 2 and 3";
  EXPECT_EQ(PageLayerDisplay(), 1);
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

// Page 1 loaded on an A3 sheet at 1:1 with its origin at the sheet's corner.
void A3SheetPageLoad() {
  PageLoadWithProgress(1);
  DrawingDataPage* view = static_cast<DrawingDataPage*>(TitleBlockHost()->DrawingDataPage);
  view->OriginX = 0;
  view->OriginY = 0;
  view->PaperWidth = 420;
  view->PaperHeight = 297;
  view->DrawingScale = 1;
}

TEST_F(PageMemoryTest, ABlockMustLieInsideTheSheetAndClearOfThePageLines) {
  A3SheetPageLoad();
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

// The title block of the page variant is drawn whole onto the page, so its lines count
// wherever they are kept: a line inside one of its element groups that crosses the block
// gives 1550 as a loose one does.
TEST_F(PageMemoryTest, AGroupedTitleBlockLineAcrossTheBlockLeavesItNoPlace) {
  A3SheetPageLoad();
  PageMemoryState& m = PageMemory();
  m.loaded = 1;
  m.titleBlockVariant = 1;
  ASSERT_EQ(LockPageMemoryAll(&m.titleBlock, "ZiradadPage", 1, kPageMemoryBytes, 0), 0);
  RecordBufferDesc* drawing = DrawingDataAdressExt(&m.titleBlock, 1);
  // A group of the title block whose line runs along y = 30, through the block below.
  all_grafik_layers_clear();  // as a title block load leaves it
  PlacedGroupWrite(500, 0, 29, 200, 60);
  DrawingDataAdressExt(drawing, 1);
  BlockWrite(10, 10, 100, 50);
  EXPECT_EQ(BlockPlacementCheck(777, 2), 0) << "the title block of the other variant is not this page's";
  EXPECT_EQ(BlockPlacementCheck(777, 1), kBlockOffSheet);
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), drawing) << "the check leaves the page's drawing current";
}

}  // namespace

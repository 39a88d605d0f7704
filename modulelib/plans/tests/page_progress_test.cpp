// The page steps of page-walking jobs on field 1 of the sample project: a page saved
// with its automatic title carries the title text at the placeholder and adds it to
// the page title list; pages left over by a job are deleted with their files.
#include "plans/page_progress.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "page_job_fixture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "frame/module_shell.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/worker.h"
#include "plans/page_titles.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "platform_file_faults.h"
#include "record_api.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "moduleentry/project_open.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "title_blocks.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace page_jobs;
using PageProgressTest = PageJobTest;

TEST_F(PageProgressTest, ASavedPageCarriesItsAutomaticTitleAtThePlaceholder) {
  PageLoadWithProgress(1);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1);
  EXPECT_EQ(GetWriteLayer(), 3) << "the job draws on layer 3";
  TextWrite("placeholder", 300.0, kAutoTitlePlaceholderType);
  FindAutoTitlePlaceholder();
  ASSERT_EQ(AutoTitlePlace().found, 1);
  AppendAutoTitleName("K1");
  AppendAutoTitleName("K2");
  PageSaveWithProgress(1, 1);
  EXPECT_EQ(TitleList(), "K1 /K2\n");
  EXPECT_TRUE(AutoTitle().first.empty());
  EXPECT_EQ(PageList().currentCount, 1);
  EXPECT_TRUE(fs::exists(PageFile(1)));

  // The title went into the page's file: read the page again and look.
  CurrentPageSet(1);
  int titles = 0;
  for (const TextSeen& t : Texts())
    if (t.text == "K1 /K2") {
      ++titles;
      EXPECT_EQ(t.type, kAutoTitleGrafikType);
      EXPECT_EQ(t.layer, 3);
      EXPECT_EQ(t.x, 300.0);
    }
  EXPECT_EQ(titles, 1);
  // A job's next load of the page empties layer 3 for it.
  PageLoadWithProgress(1);
  for (const TextSeen& t : Texts()) EXPECT_NE(t.text, "K1 /K2");
  EXPECT_EQ(AutoTitlePlace().found, 1) << "the placeholder was found on the page loaded";
}

// The job finds the placeholder between its drawings: what it writes afterwards stays
// on its own layer with its own graphic type, not the placeholder's.
TEST_F(PageProgressTest, FindingThePlaceholderKeepsTheJobsWriteLayerAndType) {
  PageLoadWithProgress(1);
  TextWrite("placeholder", 300.0, kAutoTitlePlaceholderType);
  SetWriteLayer(3);
  FindAutoTitlePlaceholder();
  ASSERT_EQ(AutoTitlePlace().found, 1);
  EXPECT_EQ(GetWriteLayer(), 3);
  TextAttrib attrib{};
  attrib.height = 3.0;
  attrib.width = 2.0;
  const double position[2] = {50.0, 10.0};
  SetText(&attrib, 5, position, "table");
  ASSERT_NE(record_write(REC_TEXT), 0);
  int tables = 0;
  for (const TextSeen& t : Texts())
    if (t.text == "table") {
      ++tables;
      EXPECT_EQ(t.layer, 3);
      EXPECT_EQ(t.type, 0);
    }
  EXPECT_EQ(tables, 1);
}

// A page with settings of its own (a 1:50 cable laying plan) has its title block drawn
// on paper, its placeholder at paper millimetres: the title stands on the page where the
// placeholder shows on the sheet, in the placeholder's letters on paper. A placeholder
// whose size is given on paper keeps it as it is.
TEST_F(PageProgressTest, OnAPageOfItsOwnScaleTheTitleStandsAtThePlaceholderOnPaper) {
  DrawingSettings* page = TitleBlockHost()->DrawingSettingsRecord;
  const auto header = std::make_unique<DrawingSettings>(*page);
  header->DrawingScale = 1.0;
  StampState& stamp = Stamp();
  const int keptPerPage = stamp.perPageSettings;
  DrawingSettings* const keptHeader = stamp.header;
  const double keptScale = page->DrawingScale;
  stamp.perPageSettings = 1;
  stamp.header = header.get();
  struct {
    int32_t paperSize;
    double height;  // of the title in the page's units
  } const cases[] = {{0, 150.0}, {1, 3.0}};
  for (const auto& c : cases) {
    PageLoadWithProgress(1);
    // The page's own settings, loaded with it.
    page->DrawingScale = 0.02;
    SetWriteLayer(1);
    SetWriteGrafikType(kAutoTitlePlaceholderType);
    TextAttrib attrib{};
    attrib.height = 3.0;
    attrib.width = 2.0;
    attrib.paperSize = c.paperSize;
    const double position[2] = {300.0, 60.0};
    SetText(&attrib, 11, position, "placeholder");
    ASSERT_NE(record_write(REC_TEXT), 0);
    SetWriteGrafikType(0);
    FindAutoTitlePlaceholder();
    ASSERT_EQ(AutoTitlePlace().found, 1);
    AppendAutoTitleName("K1");
    PageSaveWithProgress(1, 1);
    int titles = 0;
    for (const TextSeen& t : Texts())
      if (t.text == "K1") {
        ++titles;
        EXPECT_DOUBLE_EQ(t.x, 15000.0) << c.paperSize;
        EXPECT_DOUBLE_EQ(t.y, 3000.0) << c.paperSize;
        EXPECT_DOUBLE_EQ(t.height, c.height) << c.paperSize;
        EXPECT_EQ(t.attrib.paperSize, c.paperSize);
      }
    EXPECT_EQ(titles, 1) << c.paperSize;
  }
  page->DrawingScale = keptScale;
  stamp.header = keptHeader;
  stamp.perPageSettings = keptPerPage;
}

TEST_F(PageProgressTest, ATitleIsWrittenOnlyWhenAskedAndTheListAlwaysGrows) {
  PageLoadWithProgress(1);
  TextWrite("placeholder", 300.0, kAutoTitlePlaceholderType);
  FindAutoTitlePlaceholder();
  AppendAutoTitleName("K1");
  PageSaveWithProgress(1, 0);
  EXPECT_EQ(TitleList(), "K1\n");
  for (const TextSeen& t : Texts()) EXPECT_NE(t.text, "K1");
  PageSaveWithProgress(1, 1);
  EXPECT_EQ(TitleList(), "K1\n\n") << "an empty title still adds its line";
}

TEST_F(PageProgressTest, ThePageNumberIsShownAlsoWithoutTheStatusLines) {
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
  for (int id : {kProgressPageItem, kProgressStatusItem})
    CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 100, 10, dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                    nullptr, nullptr);
  Worker().progressDialog = dialog;
  auto item = [dialog](int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return std::string(text);
  };
  ProgressOptionSet(kOptionShowTexts, 0);
  PageLoadWithProgress(2);
  EXPECT_EQ(item(kProgressPageItem), "  2.");
  EXPECT_EQ(item(kProgressStatusItem), "");
  ProgressOptionSet(kOptionShowTexts, 1);
  PageLoadWithProgress(3);
  EXPECT_EQ(item(kProgressPageItem), "  3.");
  EXPECT_EQ(item(kProgressStatusItem), std::string("Lap betöltés!...."_cp.c_str()));
  Worker().progressDialog = nullptr;
  DestroyWindow(dialog);
}

TEST_F(PageProgressTest, TheTitleListNeverGrowsBeyondItsCapacity) {
  PageListState& list = PageList();
  std::fill(list.titles.begin(), list.titles.end(), 'x');
  list.titleLength = kPageTitleArea - 3;
  AutoTitle().first = "hosszu";
  PageTitleListAppend();
  EXPECT_EQ(list.titleLength, kPageTitleArea - 1);
  EXPECT_EQ(list.titles[kPageTitleArea - 1], 0);
  PageTitleListAppend();
  EXPECT_EQ(list.titleLength, kPageTitleArea - 1);
}

// A page whose file cannot be written (the disk is full) says so to the job that stored
// it, and the file keeps the page stored before.
TEST_F(PageProgressTest, APageThatCannotBeStoredIsToldToTheJob) {
  const auto FileBytes = [this](int page) {
    std::ifstream in(PageFile(page), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  PageLoadWithProgress(1);
  TextWrite("elso", 20.0, 0);
  ASSERT_TRUE(PageSaveWithProgress(1, 0));
  const std::string before = FileBytes(1);
  ASSERT_FALSE(before.empty());
  TextWrite("masodik", 40.0, 0);
  PlatformFileFaultSet(fs::path(PageFile(1)).filename().c_str(), ERROR_DISK_FULL, 0);
  const bool stored = PageSaveWithProgress(1, 0);
  PlatformFileFaultSet(nullptr, 0, 0);
  EXPECT_FALSE(stored);
  EXPECT_EQ(FileBytes(1), before);
  EXPECT_TRUE(PageSaveWithProgress(1, 0)) << "a failure is told once, for its own store";
  EXPECT_NE(FileBytes(1), before);
}

TEST_F(PageProgressTest, PagesLeftOverAreDeletedWithTheirFiles) {
  for (int page = 1; page <= 3; ++page) {
    PageLoadWithProgress(page);
    TextWrite("tartalom", 20.0, 0);
    PageSaveWithProgress(page, 0);
  }
  ASSERT_EQ(PageList().currentCount, 3);
  ASSERT_TRUE(fs::exists(PageFile(3)));
  CurrentFieldState().pageNumber = 1;
  EXPECT_EQ(SurplusPageFilesDelete(), 1);
  EXPECT_EQ(PageList().currentCount, 1);
  EXPECT_TRUE(fs::exists(PageFile(1)));
  EXPECT_FALSE(fs::exists(PageFile(2)));
  EXPECT_FALSE(fs::exists(PageFile(3)));
  EXPECT_EQ(SurplusPageFilesDelete(), 0);
}

// A job that shows its pages loads them onto the screen; the screen-off load draws
// nothing of the page, shown pages or not, and leaves the job's showing as it was.
TEST_F(PageProgressTest, TheScreenOffLoadKeepsThePageOffTheScreenWhilePagesAreShown) {
  static void (*load)(int32_t) = nullptr;
  static std::vector<bool> screenOff;
  load = ProjectServices().loadPageDrawing;
  screenOff.clear();
  ProjectServices().loadPageDrawing = [](int32_t page) {
    screenOff.push_back((ModuleHost()->SystemOptionBits & 0x10) != 0);
    load(page);
  };
  ProgressOptionSet(kOptionShowPages, 1);
  ProgressOptionSet(kOptionPagesShown, 1);
  PageLoadWithProgress(1);
  PageLoadScreenOff(2);
  ProgressOptionSet(kOptionPagesShown, 0);
  PageLoadScreenOff(3);
  ProjectServices().loadPageDrawing = load;
  EXPECT_EQ(screenOff, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(+CurrentFieldState().pageNumber, 3);
  EXPECT_EQ(ProgressOption(kOptionPagesShown), 0) << "the screen-off load does not start showing pages";
  EXPECT_EQ(ModuleHost()->SystemOptionBits & 0x10, 0);
  ProgressOptionSet(kOptionShowPages, 0);
}

}  // namespace

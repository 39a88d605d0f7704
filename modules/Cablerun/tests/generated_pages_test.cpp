// The pages the cable laying analysis makes anew over pages of an earlier run: the page
// of that number keeps its file until the new page replaces it whole, so a store that
// fails loses nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "frame/worker.h"
#include "base/analysis_settings.h"
#include "network/analysis_worker.h"
#include "network/comb_pages.h"
#include "network/comb_steps.h"
#include "plans/error_log.h"
#include "stores/page_lists.h"
#include "network/network_page.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "plans/page_context.h"
#include "plans/page_lock.h"
#include "plans/page_moves.h"
#include "record_api.h"
#include "cp1250.h"
#include "platform_file_faults.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class GeneratedPages : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
  // Pages 1..n as a run stores them, page i with a line at 10 i and the automatic title
  // titles[i - 1] (none where it is empty).
  static void TitledPagesMake(const std::vector<const char*>& titles) {
    const int n = static_cast<int>(titles.size());
    for (int page = 1; page <= n; ++page) {
      CurrentPageSet(page);
      CurrentFieldState().pageNumber = static_cast<int16_t>(page);
      DrawLine(10.0 * page);
      AutoTitle() = AutoTitleState{};
      AutoTitlePlace().found = 1;
      if (titles[static_cast<size_t>(page - 1)][0])
        AppendAutoTitleName(cp1250::FromUtf8(titles[static_cast<size_t>(page - 1)]).c_str());
      ASSERT_TRUE(PageSaveWithProgress(page, 1)) << page;
    }
    AutoTitlePlace().found = 0;
    PageList().currentCount = n;
  }
};

TEST_F(GeneratedPages, AnOldPageStaysWhenItsNewPageCannotBeStored) {
  for (int page = 1; page <= 2; ++page) {
    CurrentPageSet(page);
    DrawLine(10.0 * page);
    ASSERT_EQ(PageNumberRegister(page), 1);
  }
  CurrentPageSet(1);
  const std::vector<char> before = PageFileBytes(2);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(GeneratedPageStart(2, 0), 2);
  EXPECT_TRUE(Lines().empty()) << "the new page starts empty";
  DrawLine(55.0);
  PlatformFileFaultSet("Aram_2.Grf", ERROR_DISK_FULL, 0);
  const bool stored = GeneratedPageStore(2, 0);
  PlatformFileFaultSet(nullptr, 0, 0);
  EXPECT_FALSE(stored);
  EXPECT_EQ(PageFileBytes(2), before) << "the page of the earlier run";

  // Stored, the new page replaces the old one.
  ASSERT_TRUE(GeneratedPageStore(2, 0));
  LoadPageDrawing(2);
  EXPECT_EQ(Lines(), std::vector<double>{55.0});
}

// With the generation settings' own sheet, a comb table page started over a page of an
// earlier run keeps that page's file until the new page is stored.
TEST_F(GeneratedPages, AnOldPageStaysUnderACombTableOnTheSettingsSheet) {
  for (int page = 1; page <= 3; ++page) {
    CurrentPageSet(page);
    DrawLine(10.0 * page);
    ASSERT_EQ(PageNumberRegister(page), 1);
  }
  CurrentPageSet(1);
  const std::vector<char> before = PageFileBytes(3);
  ASSERT_FALSE(before.empty());
  PlanPageSettings& settings = ChannelAnalyzeSettingsRecord().pageSettings;
  const PlanPageSettings kept = settings;
  settings.set = 1;
  std::memcpy(settings.LengthUnit, "mm", 3);
  settings.LengthUnitFactor = 1.0;
  settings.ScaleFactor = 1.0;
  settings.PageWidth = 420;
  settings.PageHeight = 297;
  WorkerKeepRunningSet(1);
  AnalysisWorker().lastGeneratedPage = 2;
  CombTableRow row;
  row.Attributes.settings.layoutFlags = 0x02;
  std::strcpy(row.Attributes.settings.code, "F1");
  CombTable().assign(1, row);
  const int32_t errors = ErrorLog().errorCount;
  PlatformFileFaultSet("Aram_3.Grf", ERROR_DISK_FULL, 0);
  DrawCombTablePages();
  PlatformFileFaultSet(nullptr, 0, 0);
  CombTable().clear();
  AnalysisWorker().lastGeneratedPage = 0;
  settings = kept;
  EXPECT_EQ(PageFileBytes(3), before) << "the page of the earlier run";
  EXPECT_GT(ErrorLog().errorCount, errors) << "the failed store is an error of the run";
}

// A field whose pages are all taken gets no comb table page beyond its last: the step
// stops with an error of the run, and the page that parks a page while two are
// exchanged stays free.
TEST_F(GeneratedPages, TheCombTablesStopAtTheFieldsLastPage) {
  CurrentPageSet(1);
  WorkerKeepRunningSet(1);
  AnalysisWorker().lastGeneratedPage = 512;
  CombTableRow row;
  row.Attributes.settings.layoutFlags = 0x02;
  std::strcpy(row.Attributes.settings.code, "F1");
  CombTable().assign(1, row);
  const int32_t errors = ErrorLog().errorCount;
  DrawCombTablePages();
  CombTable().clear();
  AnalysisWorker().lastGeneratedPage = 0;
  EXPECT_FALSE(std::filesystem::exists(PageFile(513)));
  EXPECT_EQ(ErrorLog().errorCount, errors + 1);
}

// Two combs on one comb table page: the page's automatic title names both.
TEST_F(GeneratedPages, EveryCombOnATablePageAddsItsCodeToTheTitle) {
  CurrentPageSet(1);
  WorkerKeepRunningSet(1);
  AnalysisWorker().lastGeneratedPage = 0;
  std::vector<CombTableRow> rows(2);
  const char* codes[2] = {"K1", "K2"};
  for (int k = 0; k < 2; ++k) {
    rows[k].Attributes.settings.layoutFlags = 0x02;
    std::strcpy(rows[k].Attributes.settings.code, codes[k]);
  }
  CombTable() = rows;
  PageList().titleLength = 0;
  DrawCombTablePages();
  CombTable().clear();
  const PageListState& list = PageList();
  const std::string titles(list.titles.data(), static_cast<size_t>(std::max(list.titleLength, 0)));
  EXPECT_NE(titles.find("K1"), std::string::npos) << titles;
  EXPECT_NE(titles.find("K2"), std::string::npos) << titles;
}

// The host draws a title block: a generated page's first drawing starts right of the
// block's width, not at the plain frame's margin.
TEST_F(GeneratedPages, ATitleBlockTheHostDrawsKeepsTheDrawingsOffIt) {
  StampAreaRecord* area = TitleBlockHost()->StampArea;
  ASSERT_NE(area, nullptr);
  const StampAreaRecord kept = *area;
  double lefts[2] = {};
  for (int drawn = 0; drawn < 2; ++drawn) {
    CurrentPageSet(1);
    AnalysisWorker().lastGeneratedPage = 0;
    area->Flags = drawn;
    area->FollowX = 60.0;
    area->FirstY = 50.0;
    GeneratedFlow flow;
    const double corners[8] = {0, 20, 0, 0, 20, 0, 20, 20};
    double usable = 0;
    GeneratedPageAdvance(flow, corners, usable, 221);
    const DrawingSettings& sheet = *TitleBlockHost()->DrawingSettingsRecord;
    const double scale = sheet.DrawingScale > 0 ? sheet.DrawingScale : 1.0;
    lefts[drawn] = (flow.point[0] - sheet.OriginX) * scale;
  }
  *area = kept;
  AnalysisWorker().lastGeneratedPage = 0;
  EXPECT_NEAR(lefts[0], 10.0, 1e-6);
  EXPECT_NEAR(lefts[1], 70.0, 1e-6);
}

// A step run on its own again: the pages an earlier run made for it, found by the title
// the step gave them, leave the field and the pages after them move up, so that the step's
// new pages, after the field's last page, are its only set. A run that drew the network
// page leaves them (it makes the later pages anew).
TEST_F(GeneratedPages, AStepRunAgainTakesOutThePagesItsEarlierRunMade) {
  const std::string route = cp1250::FromUtf8("Kábel nyomvonal:");
  TitledPagesMake({"", "Kábel nyomvonal: 1.", "Fésű táblázatok F1", "Kábel nyomvonal: 2.", ""});
  WorkerKeepRunningSet(1);
  AnalysisWorker().lastGeneratedPage = 0;

  AnalysisWorker().networkPage = 2;
  EXPECT_TRUE(GeneratedStepPagesReplace(route, 2));
  EXPECT_EQ(PageList().currentCount, 5) << "after the network page every page stays";
  AnalysisWorker().networkPage = 0;

  EXPECT_TRUE(GeneratedStepPagesReplace(route, 2));
  EXPECT_EQ(PageList().currentCount, 3);
  const std::vector<std::vector<double>> kept{{10.0}, {30.0}, {50.0}};
  for (int page = 1; page <= 3; ++page) {
    LoadPageDrawing(page);
    EXPECT_EQ(Lines(), kept[static_cast<size_t>(page - 1)]) << page;
  }
  EXPECT_FALSE(std::filesystem::exists(PageFile(4)));
  EXPECT_FALSE(std::filesystem::exists(PageFile(5)));
  EXPECT_EQ(GeneratedPageNext(), 4);
}

// The route pages run again in difference mode, over a field where a page follows the
// earlier run's route page: the earlier page goes as the page list's delete takes a page
// out, so the following page moves down with its difference drawing, the module hears of
// the deletion, and the run's new page takes the freed last number without the
// difference drawing that stood there.
TEST_F(GeneratedPages, AStepRunAgainMovesTheFollowingPageWithItsDifferenceDrawing) {
  TitledPagesMake({"", "", "Kábel nyomvonal: 1.", ""});
  RecordBufferDesc differences{};
  ASSERT_EQ(LockPageMemoryAll(&differences, "Diff", 1, 1 << 20, 0), 0);
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 1; };
  PageDifference().buffer = &differences;
  // Each page's difference drawing a copy of the page.
  for (int page = 1; page <= 4; ++page) {
    std::filesystem::create_directories(std::filesystem::path(DifferenceFile(page)).parent_path());
    std::filesystem::copy_file(PageFile(page), DifferenceFile(page),
                               std::filesystem::copy_options::overwrite_existing);
    *PageDifferenceFlag(page) = 1;
  }
  static std::vector<int> deleted;
  deleted.clear();
  const PageMoveHooks hooks = PageMoveModuleHooks();
  PageMoveModuleHooks().renumberForDelete = [](int page) { deleted.push_back(page); };
  WorkerKeepRunningSet(1);
  AnalysisWorker().networkPage = 0;
  AnalysisWorker().lastGeneratedPage = 0;
  CurrentPageSet(1);

  // The step as the route pages run it: the earlier pages out, then its page after the
  // field's last.
  const bool replaced = GeneratedStepPagesReplace(cp1250::FromUtf8("Kábel nyomvonal:"), 1);
  const int32_t next = GeneratedPageNext();
  const int32_t started = GeneratedPageStart(next, 0);
  DrawLine(55.0);
  const bool stored = GeneratedPageStore(next, 0);
  PageMoveModuleHooks() = hooks;
  const int32_t count = PageList().currentCount;
  const bool lastHasDifference = std::filesystem::exists(DifferenceFile(4));
  const uint8_t flags[2] = {*PageDifferenceFlag(3), *PageDifferenceFlag(4)};
  PageLoadWithoutLock(3);
  RecordBufferDesc* drawing = DrawingDataAdressExt(&differences, 1);
  const std::vector<double> difference3 = Lines();
  DrawingDataAdressExt(drawing, 1);
  ReleasePageLock();
  PageDifference().buffer = nullptr;
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };
  UnLockPageMemoryAll(&differences);

  EXPECT_TRUE(replaced);
  EXPECT_EQ(deleted, std::vector<int>{3}) << "the module renumbers what it keeps of the later pages";
  EXPECT_EQ(next, 4);
  EXPECT_EQ(started, 4);
  EXPECT_TRUE(stored);
  EXPECT_EQ(count, 4);
  const std::vector<std::vector<double>> lines{{10.0}, {20.0}, {40.0}, {55.0}};
  for (int page = 1; page <= 4; ++page) {
    LoadPageDrawing(page);
    EXPECT_EQ(Lines(), lines[static_cast<size_t>(page - 1)]) << page;
  }
  EXPECT_EQ(difference3, std::vector<double>{40.0}) << "the following page's difference drawing came with it";
  EXPECT_EQ(flags[0], 1);
  EXPECT_FALSE(lastHasDifference) << "the new page has no difference drawing";
  EXPECT_EQ(flags[1], 0);
}

}  // namespace

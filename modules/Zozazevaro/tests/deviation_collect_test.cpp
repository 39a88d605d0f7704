// The deviation register's walk over the sample project: one record per page of every
// field and plan kind, and the people of a difference drawing's stamp blocks.
#include "deviation_collect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "deviation_register.h"
#include "docfiles/plan_kinds.h"
#include "frame/worker.h"
#include "plans/page_lock.h"
#include "selection_fixture.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "tools/title_blocks.h"

namespace {

class DeviationCollectTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    WorkerKeepRunningSet(1);
  }
  void TearDown() override {
    ModuleGlobalsRecord().ell = nullptr;
    SelectionTest::TearDown();
  }

  static std::vector<DeviationPageRecord> Pages() {
    std::vector<DeviationPageRecord> pages;
    DeviationPageRecord r{};
    DeviationPageCount();
    while (DeviationPageNext(r)) pages.push_back(r);
    return pages;
  }
};

TEST_F(DeviationCollectTest, EveryPageOfTheProjectOnceAndNoDeviationWithoutTheDifferenceDisplay) {
  ASSERT_EQ(DeviationCollect(nullptr), 0);
  const std::vector<DeviationPageRecord> pages = Pages();
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(DeviationCounts().rows, static_cast<int>(pages.size()));
  EXPECT_EQ(DeviationCounts().deviationPages, 0);
  EXPECT_EQ(DeviationCounts().anyDeviation, 0);

  // Each store's pages run 1..total in walk order, and no page is listed twice.
  std::set<std::tuple<int, int, int, int>> seen;
  for (size_t i = 0; i < pages.size(); ++i) {
    const DeviationPageRecord& r = pages[i];
    EXPECT_TRUE(seen.insert({r.fieldIndex, r.kind, r.sub, r.position}).second) << i;
    EXPECT_GE(r.position, 1);
    EXPECT_LE(r.position, r.pageTotal);
    if (r.position > 1) {
      EXPECT_EQ(pages[i - 1].position, r.position - 1) << i;
    }
    EXPECT_EQ(r.deviation, 0);
    EXPECT_LE(r.kind, 10);
    if (r.fieldIndex == 254) {
      EXPECT_TRUE(r.kind == 0 || r.kind >= 7) << int(r.kind);
    }
    if (r.kind != 5 && r.kind != 6) {
      EXPECT_EQ(r.placeText[0], 0);
    }
    EXPECT_EQ(r.pageTitle[251], 0);
  }
  // The circuit diagram pages of field 1 are those its page store counts.
  FieldUnitClose();
  ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
  SelectCircuitPlanPages(2);
  PageCountsLoad();
  int circuit = 0;
  for (const DeviationPageRecord& r : pages) circuit += r.fieldIndex == 0 && r.kind == 2;
  EXPECT_EQ(circuit, PageList().currentCount);
  // The field that was current comes back.
  EXPECT_EQ(FieldUnit().currentField, 1);
}

TEST_F(DeviationCollectTest, ADifferenceDrawingWithoutStampBlocksMakesADeviationPageWithoutPeople) {
  // The difference drawing of field 1's first circuit diagram page: a copy of the page,
  // whose records carry no stamp blocks.
  FieldUnitClose();
  ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
  SelectCircuitPlanPages(2);
  PageCountsLoad();
  ASSERT_GT(PageList().currentCount, 0);
  char folder[260], name[260];
  ASSERT_TRUE(PageFileNameMake(1, folder, name));
  const std::string page = std::string(folder) + name;
  const std::string difference = std::string(folder) + "E-" + name;
  auto local = [this](std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return Linux(path.substr(path.find("Data/") + 5));
  };
  std::filesystem::copy_file(local(page), local(difference));

  // The difference drawing is read by the graphic base.
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  auto ell = std::make_unique<Ell>();
  std::vector<uint8_t> block(2333, 0);
  std::strcpy(reinterpret_cast<char*>(block.data()), "C:\\Data\\");
  ell->DifferenceBlock = block.data();
  ell->KeepRunning = 1;
  ModuleGlobalsRecord().ell = ell.get();
  ProjectServices().isDifferent = [](int32_t) { return 1; };

  ASSERT_EQ(DeviationCollect(nullptr), 0);
  EXPECT_EQ(DeviationCounts().deviationPages, 1);
  EXPECT_EQ(DeviationCounts().anyDeviation, 1);
  const std::vector<DeviationPageRecord> pages = Pages();
  int key = 0;
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i].deviation) {
      EXPECT_EQ(pages[i].fieldIndex, 0);
      EXPECT_EQ(pages[i].kind, 2);
      EXPECT_EQ(pages[i].position, 1);
      key = static_cast<int>(i) + 1;
    }
  ASSERT_NE(key, 0);
  DeviationEntry entries[kDeviationEntriesPerPage];
  EXPECT_EQ(GetPageDeviationEntries(entries, key), 0);
  // The walk read the drawing in front and gave the difference word back.
  EXPECT_EQ(PageDifference().word & (kDifferenceInFront | kDifferencePageWalk), 0);
}

}  // namespace

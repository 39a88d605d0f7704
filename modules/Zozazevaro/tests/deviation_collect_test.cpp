// The deviation register's walk over the sample project: one record per page of every
// field and plan kind, and the people of a difference drawing's stamp blocks.
#include "deviations/deviation_collect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "deviations/deviation_register.h"
#include "docfiles/plan_kinds.h"
#include "frame/worker.h"
#include "plans/page_lock.h"
#include "plans/plan_pages.h"
#include "plan_page_file.h"
#include "record_api.h"
#include "work_area.h"
#include "../../../modulelib/docoutput/tests/selection_fixture.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "title_blocks.h"

using namespace modulekit;
using namespace modulelib;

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

  static std::vector<deviationlists::DeviationPageRecord> Pages() {
    std::vector<deviationlists::DeviationPageRecord> pages;
    deviationlists::DeviationPageRecord r{};
    deviationlists::DeviationPageCount();
    while (deviationlists::DeviationPageNext(r)) pages.push_back(r);
    return pages;
  }
};

TEST_F(DeviationCollectTest, EveryPageOfTheProjectOnceAndNoDeviationWithoutTheDifferenceDisplay) {
  ASSERT_EQ(DeviationCollect(nullptr), 0);
  const std::vector<deviationlists::DeviationPageRecord> pages = Pages();
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(+DeviationCounts().rows, static_cast<int>(pages.size()));
  EXPECT_EQ(+DeviationCounts().deviationPages, 0);
  EXPECT_EQ(+DeviationCounts().anyDeviation, 0);

  // Each store's pages run 1..total in walk order, and no page is listed twice.
  std::set<std::tuple<int, int, int, int>> seen;
  for (size_t i = 0; i < pages.size(); ++i) {
    const deviationlists::DeviationPageRecord& r = pages[i];
    EXPECT_TRUE(seen.insert({+r.fieldIndex, +r.kind, +r.sub, +r.position}).second) << i;
    EXPECT_GE(+r.position, 1);
    EXPECT_LE(+r.position, +r.pageTotal);
    if (r.position > 1) {
      EXPECT_EQ(+pages[i - 1].position, r.position - 1) << i;
    }
    EXPECT_EQ(+r.deviation, 0);
    EXPECT_LE(+r.kind, 10);
    if (r.fieldIndex == 254) {
      EXPECT_TRUE(r.kind == 0 || r.kind >= 7) << int(r.kind);
    }
    if (r.kind != 5 && r.kind != 6) {
      EXPECT_EQ(+r.placeText[0], 0);
    }
    EXPECT_EQ(+r.pageTitle[251], 0);
  }
  // The circuit diagram pages of field 1 are those its page store counts.
  docoutput::FieldUnitClose();
  ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
  SelectCircuitPlanPages(2);
  PageCountsLoad();
  int circuit = 0;
  for (const deviationlists::DeviationPageRecord& r : pages) circuit += r.fieldIndex == 0 && r.kind == 2;
  EXPECT_EQ(circuit, +PageList().currentCount);
  // The field that was current comes back.
  EXPECT_EQ(+FieldUnit().currentField, 1);
}

// The difference drawing of field 1's first circuit diagram page: either a copy of the
// page, whose records carry no stamp blocks, or lines written by the given people in turn.
class DeviationEntriesTest : public DeviationCollectTest {
 protected:
  void SetUp() override {
    DeviationCollectTest::SetUp();
    // The difference drawing is read by the graphic base, whose host record the module
    // runs with: the difference word is that record's.
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    block_.assign(2333, 0);
    std::strcpy(reinterpret_cast<char*>(block_.data()), "C:\\Data\\");
    ell_->DifferenceBlock = block_.data();
    ell_->KeepRunning = 1;
    ProjectServices().isDifferent = [](int32_t) { return 1; };
    docoutput::FieldUnitClose();
    ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
    SelectCircuitPlanPages(2);
    PageCountsLoad();
    ASSERT_GT(+PageList().currentCount, 0);
    ASSERT_TRUE(PageFileNameMake(1, folder_, name_));
  }
  void TearDown() override {
    TitleBlockHost()->RecordWriteBlock = nullptr;
    ModuleGlobalsRecord().host = nullptr;
    DeviationCollectTest::TearDown();
  }
  std::string Local(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return Linux(path.substr(path.find("Data/") + 5));
  }
  void CopyOfThePage() {
    std::filesystem::copy_file(Local(std::string(folder_) + name_), Local(std::string(folder_) + "E-" + name_));
  }
  // Lines of the given people in the drawing buffer, or saved as the difference drawing.
  void WrittenBy(const std::vector<std::string>& people, bool saved = true) {
    uint8_t user[40] = {};
    const int32_t on = 1;
    std::memcpy(user, &on, 4);
    TitleBlockHost()->RecordWriteBlock = user;
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    double at = 0;
    for (const std::string& person : people) {
      std::memset(user + 4, 0, sizeof user - 4);
      std::memcpy(user + 4, person.data(), person.size());
      const LineAttrib attrib{0, 1, 0};
      const double points[4] = {at, 0, at + 5, 5};
      at += 10;
      SetLine(&attrib, 2, points);
      SetWriteLayer(1);  // takes the writer of the stamp
      ASSERT_EQ(record_write(REC_POLYLINE), 1);
      Sleep(2);
    }
    TitleBlockHost()->RecordWriteBlock = nullptr;
    if (!saved) return;
    ASSERT_EQ(SaveVolmarkTervlap(PlanPageSignature(), folder_, (std::string("E-") + name_).c_str(), 0), 0);
    all_grafik_layers_clear();
  }
  // The entries of the one deviation page the walk found.
  std::vector<deviationlists::DeviationEntry> Collected() {
    EXPECT_EQ(DeviationCollect(nullptr), 0);
    EXPECT_EQ(+DeviationCounts().deviationPages, 1);
    EXPECT_EQ(+DeviationCounts().anyDeviation, 1);
    const std::vector<deviationlists::DeviationPageRecord> pages = Pages();
    int key = 0;
    for (size_t i = 0; i < pages.size(); ++i)
      if (pages[i].deviation) {
        EXPECT_EQ(+pages[i].fieldIndex, 0);
        EXPECT_EQ(+pages[i].kind, 2);
        EXPECT_EQ(+pages[i].position, 1);
        key = static_cast<int>(i) + 1;
      }
    EXPECT_NE(key, 0);
    // The walk read the drawing in front and gave the difference word back.
    EXPECT_EQ(DifferenceWord() & (kDifferenceInFront | kDifferencePageWalk), 0);
    deviationlists::DeviationEntry entries[deviationlists::kDeviationEntriesPerPage];
    const int n = deviationlists::GetPageDeviationEntries(entries, key);
    return std::vector<deviationlists::DeviationEntry>(entries, entries + n);
  }
  std::vector<uint8_t> block_;
  char folder_[260] = {}, name_[260] = {};
};

uint64_t Ticks(const FILETIME& t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

TEST_F(DeviationEntriesTest, ADifferenceDrawingWithoutStampBlocksIsADeviationPageWithoutPeople) {
  CopyOfThePage();
  EXPECT_TRUE(Collected().empty());
}

TEST_F(DeviationEntriesTest, ADifferenceFileThatDoesNotLoadNamesNobodyOfTheDrawingShownBefore) {
  WrittenBy({"kovacs.anna"}, false);
  std::ofstream(Local(std::string(folder_) + "E-" + name_), std::ios::binary) << "x";
  EXPECT_TRUE(Collected().empty());
}

TEST_F(DeviationEntriesTest, EachPersonOfTheStampsIsOneEntryWithTheSpanOfTheirTimes) {
  WrittenBy({"kovacs.anna", "szabo.bela", "kovacs.anna"});
  const std::vector<deviationlists::DeviationEntry> entries = Collected();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_STREQ(entries[0].name, "kovacs.anna");
  EXPECT_STREQ(entries[1].name, "szabo.bela");
  EXPECT_NE(Ticks(entries[0].earliest), 0u);
  EXPECT_GT(Ticks(entries[0].latest), Ticks(entries[0].earliest));
  EXPECT_GT(Ticks(entries[1].earliest), Ticks(entries[0].earliest));
  EXPECT_EQ(Ticks(entries[1].latest), 0u);
}

}  // namespace

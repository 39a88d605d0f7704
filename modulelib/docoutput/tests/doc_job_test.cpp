// The job's walk over a field's page selections: plan types in the user's order, the
// layout and fitting pages of each mounting place together or apart, the place texts,
// and a cancelled job that outputs nothing.
#include "docoutput/doc_job.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "docoutput/plan_type_sort.h"
#include "docfiles/selected_pages.h"
#include "stores/field_page_offsets.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace {

std::vector<std::string> g_pages;

void Record(int32_t page, const char* planType, const char* placeText) {
  g_pages.push_back(std::string(planType) + " " + std::to_string(page) + (placeText[0] ? " " : "") + placeText);
}

void Select(PageSelectionSet& set, int count, std::initializer_list<int> pages) {
  set = PageSelectionSet{};
  set.pageCount = count;
  for (int p : pages) SetPageSelected(p - 1, true, set);
  PageSelectionRecount(set);
}

class DocJobWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<ApplDllVezMu>();
    std::memset(host_.get(), 0, sizeof(ApplDllVezMu));
    ModuleGlobalsRecord().host = host_.get();
    g_pages.clear();
    docoutput::DocJobPageHookSet(Record);
    docoutput::DocJob().cancel = 0;
    docoutput::DocJob().counting = 0;
    docoutput::DocJob().dxfMode = 0;
    docoutput::DocJob().running = 0;
    docoutput::PlanTypeSortDefaults(docoutput::PlanTypeSort().record);
    docoutput::PlanTypeSort().loaded = 1;
    FieldUnit().currentField = 7;
    std::strcpy(ProjectFieldNames().designation[6], "AE.01");
    std::strcpy(ProjectFieldNames().designation[2], "BE.02");
    PlaceStore& places = Places();
    places.count = 2;
    places.records.assign(3, PlaceRecord{});
    for (int i = 0; i < 2; ++i) {
      places.records[size_t(i)].order = i + 1;
      places.records[size_t(i)].planned = 1;
    }
    places.records[0].field = 7;
    std::strcpy(places.records[0].name, "NE");
    places.records[1].field = 3;
    std::strcpy(places.records[1].name, "KE");
    for (int32_t& o : places.order) o = -1;
    places.order[0] = 1;  // KE comes first in the place order
    places.order[1] = 0;
    SelectedPagesState& s = SelectedPages();
    Select(s.planRegister, 2, {2});
    Select(s.circuit[1], 4, {1, 3});
    Select(s.layout[0], 1, {1});
    Select(s.fitting[0], 2, {2});
    Select(s.layout[1], 1, {1});
    Select(s.fitting[1], 1, {1});
    Select(s.materialList, 1, {1});
  }
  void TearDown() override {
    docoutput::DocJobPageHookSet(nullptr);
    ModuleGlobalsRecord() = ModuleGlobals{};
    Places() = PlaceStore{};
    SelectedPages() = SelectedPagesState{};
    docoutput::PlanTypeSort() = docoutput::PlanTypeSortState{};
    FieldUnit().currentField = 0;
  }
  std::unique_ptr<ApplDllVezMu> host_;
};

// Texts without a resource library: the built-in plan type texts; "+" the place prefix.
const std::string kLayout = "Szekr\xE9nyelrendez\xE9s", kFitting = "Szerel\xE9si terv";

TEST_F(DocJobWalkTest, TheDefaultOrderKeepsEachPlacesLayoutAndFittingPagesTogether) {
  docoutput::DocJobPlanTypes(1);
  const std::vector<std::string> expected = {
      "Tervjegyz\xE9k 2",  "\xC1ramutas terv 1",        "\xC1ramutas terv 3",        kLayout + " 1 =BE.02+KE",
      kFitting + " 1 =BE.02+KE", kLayout + " 1 +NE", kFitting + " 2 +NE", "Anyaglista 1"};
  EXPECT_EQ(g_pages, expected);
  EXPECT_EQ(docoutput::DocJob().running, 8);
}

TEST_F(DocJobWalkTest, FittingBeforeLayoutPutsEachPlacesFittingPagesFirst) {
  docoutput::PlanTypeSort().selected = 3;
  ASSERT_EQ(docoutput::PlanTypeMove(2), 0);
  docoutput::DocJobPlanTypes(1);
  ASSERT_EQ(g_pages.size(), 8u);
  EXPECT_EQ(g_pages[3], kFitting + " 1 =BE.02+KE");
  EXPECT_EQ(g_pages[4], kLayout + " 1 =BE.02+KE");
  EXPECT_EQ(g_pages[5], kFitting + " 2 +NE");
}

TEST_F(DocJobWalkTest, WithoutTheSwitchAllLayoutPagesComeBeforeAllFittingPages) {
  docoutput::PlanTypeSort().record.layoutWithFitting = 0;
  docoutput::DocJobPlanTypes(1);
  ASSERT_EQ(g_pages.size(), 8u);
  EXPECT_EQ(g_pages[3], kLayout + " 1 =BE.02+KE");
  EXPECT_EQ(g_pages[4], kLayout + " 1 +NE");
  EXPECT_EQ(g_pages[5], kFitting + " 1 =BE.02+KE");
  EXPECT_EQ(g_pages[6], kFitting + " 2 +NE");
}

// The circuit pages are put out with the page offsets of the project's fields as they
// are now: an offset left from an earlier field's pages is gone (field 3 is not in use).
TEST_F(DocJobWalkTest, TheCircuitPagesGoOutWithTheFieldsPageOffsetsOfNow) {
  FieldPageNumberOffsets[3] = 99;
  static int16_t seen;
  seen = -1;
  docoutput::DocJobPageHookSet([](int32_t, const char*, const char*) { seen = FieldPageNumberOffsets[3]; });
  SelectedPages() = SelectedPagesState{};
  Select(SelectedPages().circuit[1], 4, {1});
  docoutput::DocJobPlanTypes(1);
  EXPECT_EQ(seen, 0);
  FieldPageNumberOffsets[3] = 0;
}

// The fields' offsets count the pages before the printed kind's, so they are loaded
// anew for each circuit kind put out, not only for the circuit pages proper.
TEST_F(DocJobWalkTest, EachCircuitKindGoesOutWithItsOwnFieldsPageOffsets) {
  for (const int kind : {1, 3, 4}) {
    SCOPED_TRACE(kind);
    FieldPageNumberOffsets[3] = 99;
    static int16_t seen;
    seen = -1;
    docoutput::DocJobPageHookSet([](int32_t, const char*, const char*) { seen = FieldPageNumberOffsets[3]; });
    SelectedPages() = SelectedPagesState{};
    Select(SelectedPages().circuit[kind - 1], 4, {1});
    docoutput::DocJobPlanTypes(1);
    EXPECT_EQ(seen, 0);
  }
  FieldPageNumberOffsets[3] = 0;
}

TEST_F(DocJobWalkTest, ACancelledJobOutputsNothing) {
  docoutput::DocJob().cancel = 1;
  docoutput::DocJobPlanTypes(1);
  EXPECT_TRUE(g_pages.empty());
}

}  // namespace

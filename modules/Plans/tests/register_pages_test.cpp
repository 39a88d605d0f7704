// The register drawn onto the register pages of field 1 of the sample project: the
// sample's own register entries collected and drawn, with the picture of the first
// register page; and small entry lists that show the layout's page, field, kind and
// volume rules, the column texts and the turned page.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../modulelib/plans/tests/page_job_fixture.h"
#include "../../../modulelib/plans/tests/page_picture.h"
#include "docoutput/collection_registry.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "plans/page_context.h"
#include "plandata/stamp.h"
#include "register/plan_list_settings.h"
#include "register/register_layout.h"
#include "register/register_run.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "text_measure.h"

using namespace modulekit;

namespace {

using namespace page_jobs;

template <size_t N>
void Put(char (&field)[N], const char* utf8) {
  std::memset(field, 0, N);
  std::snprintf(field, N, "%s", cp1250::FromUtf8(utf8).c_str());
}

struct Plan {
  int32_t field;
  int32_t type;
  const char* number;
  int32_t pages = 1;
  const char* scale = "";
  const char* size = "";
  const char* mark = "";
  int32_t pageNumber = 0;
  int32_t sequence = 0;
};

void EntriesMake(const std::vector<Plan>& plans) {
  docoutput::RegisterPageClear();
  static const char* const kKinds[] = {"Dokumentáció jegyzék", "Áramutas tervek", "Szekrényelrendezési tervek",
                                       "Szerelési tervek", "Egyvonalas tervek", "Általános tervek"};
  for (const Plan& p : plans) {
    docoutput::RegisterPageEntry e{};
    e.field = p.field;
    e.type = p.type;
    Put(e.typeName, kKinds[p.type]);
    Put(e.title1, p.number);
    Put(e.planName, "Terv");
    Put(e.scale, p.scale);
    Put(e.size, p.size);
    Put(e.revisionMark, p.mark);
    Put(e.revisionText, "Módosítás");
    e.pageCount = p.pages;
    e.pageNumber = p.pageNumber;
    e.sequence = p.sequence;
    docoutput::RegisterPageAdd(e);
  }
}

class RegisterPagesTest : public PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    PlanListSettingsForget();
    PlanListSettingsRead(1);
    docoutput::VolumeBreakClear();
    WorkerKeepRunningSet(1);
    CurrentFieldState().pageKind = kRegisterPageKind;
    docoutput::PlanRegisterPagesSelect();
    PageCountsLoad();
    docoutput::RegistryFieldTextsFromProject();
    docoutput::RegisterKindTextsLoad();
  }
  void TearDown() override {
    docoutput::RegisterPageClear();
    docoutput::VolumeBreakClear();
    PlanListSettingsForget();
    PageJobTest::TearDown();
  }
  void Run() {
    RegistryListFromPlanList();
    RegisterPagesWrite();
  }
  static std::vector<std::string> PageTexts(int page) {
    CurrentPageSet(page);
    std::vector<std::string> out;
    for (const TextSeen& t : Texts()) out.push_back(cp1250::ToUtf8(t.text));
    return out;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  static int Index(const std::vector<std::string>& texts, const std::string& text) {
    const auto at = std::find(texts.begin(), texts.end(), text);
    return at == texts.end() ? -1 : static_cast<int>(at - texts.begin());
  }
  static bool HasStart(const std::vector<std::string>& texts, const std::string& start) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; });
  }
};

TEST_F(RegisterPagesTest, TheSampleFieldsRegisterIsDrawnFromStartPageOn) {
  RegistryListFromPlanList();
  ASSERT_EQ(docoutput::CollectRegisterPages(1), 0);
  ASSERT_GT(docoutput::RegisterPageRewind(), 0) << "the sample field has plans to list";
  RegisterPagesWrite();
  const std::vector<std::string> page = PageTexts(2);
  EXPECT_TRUE(Has(page, "Dokumentáció jegyzék"));
  EXPECT_TRUE(HasStart(page, "Mező:")) << "the field heading";
  for (const char* heading : {"Tervszám", "Tervkód", "Dátum", "Lapok száma", "Rajzlap"})
    EXPECT_TRUE(Has(page, heading)) << heading;
  EXPECT_FALSE(Has(page, "Rajztípus")) << "the drawing type column is off by default";
  EXPECT_FALSE(HasStart(page, "- 1")) << "no volumes without breaks";
  PagePictureExpect("register_page.png");
}

TEST_F(RegisterPagesTest, EveryFieldOnANewPageStartsWithItsHeadingThenTheColumnHeadings) {
  EntriesMake({{1, 1, "A-1"}, {1, 1, "A-2"}, {2, 1, "B-1"}});
  PlanList().MindenMezoUjLap = 1;
  Run();
  const std::vector<std::string> first = PageTexts(2), second = PageTexts(3);
  EXPECT_TRUE(Has(first, "A-2"));
  EXPECT_FALSE(Has(first, "B-1"));
  const int heading = std::max(Index(second, "Tervszám"), 0);
  ASSERT_TRUE(Has(second, "B-1"));
  EXPECT_TRUE(HasStart(second, "Mező:"));
  EXPECT_GT(Index(second, "Tervszám"), -1) << "the column headings follow the field heading";
  EXPECT_LT(heading, Index(second, "B-1"));
  EXPECT_EQ(PageList().currentCount, 3) << "the register's pages end with the second field";
}

// A plan longer than a volume still forms one; the next volume starts before the plan
// that follows. With a new page per volume, the volume heading stands at the top of the
// page, then the field heading again, and no column headings.
TEST_F(RegisterPagesTest, AutomaticBreaksStartTheNextVolumeBeforeTheFollowingPlan) {
  EntriesMake({{1, 1, "A-1", 60}, {1, 1, "A-2", 10}, {1, 1, "A-3", 10}});
  PlanListSettings& s = PlanList();
  s.MaxVolumePages = 50;
  for (int32_t newPage : {0, 1}) {
    SCOPED_TRACE(newPage);
    s.NexVolumeNewPage = newPage;
    Run();
    const std::vector<std::string> first = PageTexts(2);
    EXPECT_TRUE(Has(first, "- 1./2 -"));
    EXPECT_TRUE(Has(first, "A-1"));
    if (!newPage) {
      EXPECT_LT(Index(first, "- 2./2 -"), Index(first, "A-2"));
      EXPECT_LT(Index(first, "A-1"), Index(first, "- 2./2 -"));
      EXPECT_TRUE(Has(first, "A-3")) << "the second volume holds the rest";
      continue;
    }
    EXPECT_FALSE(Has(first, "A-2"));
    const std::vector<std::string> second = PageTexts(3);
    EXPECT_EQ(Index(second, "- 2./2 -"), 0);
    EXPECT_TRUE(HasStart(second, "Mező:")) << "the field heading again";
    EXPECT_TRUE(Has(second, "Áramutas tervek")) << "and the kind heading";
    EXPECT_FALSE(Has(second, "Tervszám")) << "a page begun by a volume has no column headings";
    EXPECT_TRUE(Has(second, "A-3"));
  }
}

TEST_F(RegisterPagesTest, ColumnsShowWhatTheirKindAndSwitchesGive) {
  EntriesMake({{1, 2, "L-1", 1, "M=1:10", "A2"},
               {1, 5, "G-1", 1, "M=1:50", "A1 841x594"},
               {1, 1, "C-1", 1, "", "", "A"},
               {1, 1, "C-2", 1, "", "", "Á"}});
  PlanList().columns[14].shown = 1;
  Run();
  const std::vector<std::string> page = PageTexts(2);
  EXPECT_TRUE(Has(page, "M=1:10")) << "a layout plan shows its own scale";
  EXPECT_TRUE(Has(page, "A3 420x297mm")) << "and the sheet size for all";
  EXPECT_FALSE(Has(page, "A2"));
  EXPECT_TRUE(Has(page, "M=1:50")) << "a general plan its own scale";
  EXPECT_TRUE(Has(page, "A1 841x594")) << "and its own sheet";
  EXPECT_EQ(std::count(page.begin(), page.end(), "Módosítás"), 1) << "an accented break mark is no break";
  EXPECT_TRUE(Has(page, "1 lap..")) << "the page count";
  EXPECT_TRUE(Has(page, "Általános tervek")) << "the kind heading and the drawing type column";
  EXPECT_TRUE(Has(page, "Szekrényelrendezési és szerelési tervlapok"));
}

// Long texts (the sample's plan type, the narrow break column's heading) are narrowed to
// their column, so that no column's text runs into the next one.
TEST_F(RegisterPagesTest, EveryColumnsTextStaysInsideItsColumn) {
  EntriesMake({{1, 1, "MP-H01-A-nagyon-hosszú-tervszám", 2, "", "", "A"}});
  Run();
  CurrentPageSet(2);
  const PlanListSettings& s = PlanList();
  int checked = 0;
  for (const TextSeen& t : Texts()) {
    for (int k = 0; k < kRegisterColumns; ++k) {
      if (!s.columns[k].shown) continue;
      double x, y;
      RegisterPosition(RegisterLayout().ColX[k] + s.columns[k].offset, 0, x, y);
      if (std::abs(t.x - x) > 1e-6) continue;
      TextAttrib a = t.attrib;
      const double length = TxtBefHosszUserKiszamol(&a, t.text.c_str(), static_cast<int32_t>(t.text.size()));
      EXPECT_LE(length, s.columns[k].width - s.columns[k].offset) << cp1250::ToUtf8(t.text) << " in column " << k;
      ++checked;
    }
  }
  EXPECT_GE(checked, 20) << "the column headings and the data row were seen";
  EXPECT_EQ(Index(PageTexts(2), "Lapok száma") >= 0, true) << "a narrowed heading keeps its every character";
}

// Turned by -90 degrees the first column is the uppermost and rows advance to the left.
TEST_F(RegisterPagesTest, ATurnedPageRunsDownwardsAndRowsAdvanceLeft) {
  EntriesMake({{1, 1, "A-1"}, {1, 1, "A-2"}});
  PlanList().PageScape = 0;
  PlanList().PageStep = 1;
  Run();
  CurrentPageSet(2);
  double x1 = 0, x2 = 0;
  for (const TextSeen& t : Texts()) {
    if (t.text == "A-1") x1 = t.x;
    if (t.text == "A-2") x2 = t.x;
  }
  EXPECT_GT(x1, x2) << "the second row stands left of the first";
  EXPECT_DOUBLE_EQ(RegisterLayout().D, -90);
  double c0x, c0y, c1x, c1y;
  RegisterPosition(RegisterLayout().ColX[2], 0, c0x, c0y);
  RegisterPosition(RegisterLayout().ColX[3], 0, c1x, c1y);
  EXPECT_GT(c0y, c1y) << "the plan number column stands above the plan code";
}

// The Russian edition's form: its column headings in code page 1251, two rows a plan, and
// the layout and fitting plans from a new page.
TEST_F(RegisterPagesTest, TheRussianFormListsTheLayoutPlansFromANewPage) {
  EntriesMake({{1, 1, "A-1", 3}, {1, 2, "L-1"}});
  TitleBlockHost()->SystemOptionBits |= 0x10000;
  Run();
  TitleBlockHost()->SystemOptionBits &= ~0x10000;
  CurrentPageSet(2);
  std::vector<std::string> raw;
  for (const TextSeen& t : Texts()) raw.push_back(t.text);
  const std::string naming = "\xCD\xE0\xE8\xEC\xE5\xED\xEE\xE2\xE0\xED\xE8\xE5";  // Наименование
  EXPECT_NE(std::find(raw.begin(), raw.end(), naming), raw.end());
  const std::vector<std::string> first = PageTexts(2), second = PageTexts(3);
  EXPECT_TRUE(Has(first, "A-1"));
  EXPECT_TRUE(Has(first, "3 lap.."));
  EXPECT_FALSE(Has(first, "L-1"));
  EXPECT_TRUE(Has(second, "L-1")) << "the layout plans begin a page of their own";
}

// The module starts on page 1, under page 1's title block, and the register begins on
// page 2: each register page shows and stores the other pages' title block, whose
// register layer the run switches on. Page 1's file stays as it was; a second run,
// with nothing left to switch on, stores neither.
TEST_F(RegisterPagesTest, ARunFromPageTwoStoresTheOtherPagesTitleBlockUnderItsOwnFile) {
  ProjectTitleBlocksUse();
  ASSERT_NE(StampMemoryAlloc(kRegisterPageKind), 0);
  ProjectTitleBlocksWithoutGeneratedLayer(kRegisterPageKind);
  const auto read = [&](const char* name) { return ProjectFileBytes(name); };
  const std::string first = read("Lista_1.Emb"), other = read("Lista_2.Emb");
  const std::string firstPageMark = cp1250::FromUtf8("Első lap");
  ASSERT_NE(first.find(firstPageMark), std::string::npos);
  ASSERT_EQ(other.find(firstPageMark), std::string::npos);
  ASSERT_NE(StampFileLoad(kRegisterPageKind, 1, 1), 0);
  CurrentPageSet(1);
  ASSERT_EQ(PlanList().StartPage, 2);
  std::vector<Plan> plans;
  for (int i = 1; i <= 90; ++i) plans.push_back({1, 1, "A"});
  EntriesMake(plans);
  Run();
  ASSERT_GE(PageList().currentCount, 3) << "the register fills pages 2 and 3 at least";
  EXPECT_EQ(read("Lista_1.Emb"), first);
  const std::string stored = read("Lista_2.Emb");
  EXPECT_EQ(stored.find(firstPageMark), std::string::npos) << "page 1's title block is not the other pages'";
  EXPECT_NE(stored, other) << "the register layer is switched on in the other pages' title block";
  ASSERT_NE(StampFileLoad(kRegisterPageKind, 2, 1), 0);
  const LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
  EXPECT_EQ(layers.States[2], 1);
  EXPECT_EQ(cp1250::ToUtf8(layers.Names[2]), "Tervjegyzék");

  ASSERT_NE(StampFileLoad(kRegisterPageKind, 1, 1), 0);
  CurrentPageSet(1);
  Run();
  EXPECT_EQ(read("Lista_1.Emb"), first);
  EXPECT_EQ(read("Lista_2.Emb"), stored);
  StampMemoryFree();
}

}  // namespace

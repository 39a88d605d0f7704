// The materials list drawn onto the materials list pages of field 1 of the sample
// project and read back from the stored pages: a cost estimate's heading, group, items
// and totals with the picture of its page; the column and page flow; the geometry of
// the page forms; the rows that share a line; the group titles in the page title.
#include "../pages/list_pages.h"
#include "materialsedit/materials_plan_settings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../plans/tests/page_job_fixture.h"
#include "../../plans/tests/page_picture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "docfiles/plan_kinds.h"
#include "frame/module_globals.h"
#include "materialsedit/pages/list_grouping.h"
#include "materialsedit/pages/list_output.h"
#include "materialsedit/materials_list_file.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "../spectable/plan_table.h"
#include "../spectable/russian_table.h"
#include "stores/catalogue_records.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace page_jobs;

template <size_t N>
void Put(char (&field)[N], const char* utf8) {
  std::memset(field, 0, N);
  std::snprintf(field, N, "%s", cp1250::FromUtf8(utf8).c_str());
}

struct Seen {
  std::string text;
  int32_t type;
  double x, y;
};

std::vector<Seen> PageTexts(int page) {
  CurrentPageSet(page);
  std::vector<Seen> out;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_TEXT) continue;
    const int32_t grafik = GetGrafikType();
    if (get_record_layer() != materialsedit::kMaterialsPageLayer) continue;
    record_data_read(type);
    TextAttrib a{};
    int32_t count = 0;
    double position[2];
    char characters[MAX_TEXT_CHARS + 1] = {};
    GetText(&a, &count, position, characters);
    out.push_back({cp1250::ToUtf8(std::string(characters, static_cast<size_t>(count))), grafik, position[0], position[1]});
  }
  return out;
}

const Seen* Find(const std::vector<Seen>& texts, const std::string& start) {
  for (const Seen& t : texts)
    if (t.text.rfind(start, 0) == 0) return &t;
  return nullptr;
}

class ListPagesTest : public PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    materialsedit::ListTextsLoad();
    ModuleEll()->FieldDataWritable = 1;
    materialsedit::MaterialPlans().plans = materialsedit::MaterialPlansRecord{};
    materialsedit::ListOutput() = materialsedit::ListOutputState{};
    materialsedit::ListOutput().planPages = 1;
    materialsedit::ListOutput().collectionMode = 1;
    materialsedit::ListPage() = materialsedit::ListPageGeometry{};
    materialsedit::ListRunField() = 1;
    materialsedit::MaterialsList() = materialsedit::MaterialsListWork{};
    Put(materialsedit::MaterialsList().list.title, "Anyaglista próba");
    Put(ProjectHeader().designation, "Mintaprojekt");
    Put(ProjectHeader().title, "Próba létesítmény");
    CurrentFieldState().pageKind = materialsedit::kMaterialsPageKind;
    SelectMaterialListPlanPages();
    PageCountsLoad();
    PageList().currentCount = 0;
    CurrentFieldState().pageNumber = 2;
  }
  void TearDown() override {
    materialsedit::ListOutput() = materialsedit::ListOutputState{};
    CatalogueRecords().cost = CostDataRecord{};
    materialsedit::ListRunField() = 0;
    PageJobTest::TearDown();
  }
  static void Item(const char* name, double quantity, double mounting, double price, double mountingPrice,
                   const char* comment = "") {
    CostDataRecord& cost = CatalogueRecords().cost;
    cost = CostDataRecord{};
    Put(cost.text, comment);
    Put(cost.unit, "db");
    cost.values[0] = price;
    cost.values[1] = mountingPrice;
    materialsedit::ListItem() = materialsedit::ListItemState{quantity, quantity, mounting};
    materialsedit::ListItemWrite(name);
  }
  static void Start() {
    materialsedit::ListOutputReset();
    materialsedit::ListPageSetup();
    materialsedit::ListHeadingWrite();
  }
  static void End() { materialsedit::ListPageSave(materialsedit::ListPage().page, materialsedit::MaterialPlans().plans.ContextZiradad); }
};

TEST_F(ListPagesTest, ACostEstimateIsDrawnWithItsHeadingGroupItemsAndTotals) {
  materialsedit::ListOutput().costEstimate = 1;
  Start();
  std::strcpy(materialsedit::ListOutput().groupTitle, materialsedit::ListTextsOf().devices);
  Item("Q1", 4, 4, 1250.5, 300.0, "Kismegszakító 16 A, C karakterisztika, egypólusú kivitel DIN sínre");
  Item("X1", 3, 1, 10.0, 2.25);
  materialsedit::PageTotalsDraw();
  End();
  EXPECT_EQ(PageList().currentCount, 2);
  const std::vector<Seen> page = PageTexts(2);
  for (const char* text : {"Anyaglista próba", "Létesítmény:", "Mintaprojekt, Próba létesítmény", "Mezőre gyűjtve",
                           "Készülékek", "Q1", "Kismegszakító", "Mennyiség=", "4 db", "Szerelendő=", "1 db",
                           "Egységár=", "Szerelés=", "Összesen:", "Anyagár=", "Szer.idő="})
    EXPECT_NE(Find(page, text), nullptr) << text;
  const Seen* total = Find(page, "       5032.00 -");
  ASSERT_NE(total, nullptr) << "the material total of both items";
  EXPECT_NE(Find(page, "       1202.25 -"), nullptr) << "the mounting total";
  EXPECT_NE(Find(page, "    300.00"), nullptr) << "the unit mounting price";
  EXPECT_EQ(materialsedit::ListOutput().materialTotal, 0) << "a totals block clears the totals";
  PagePictureExpect("materials_list_page.png");
}

// Items fill the first column, a separator line parts the columns, the second column
// fills, and the next page follows; the field's page count grows with it.
TEST_F(ListPagesTest, ItemsFlowOverTheSecondColumnOntoTheNextPage) {
  Start();
  for (int i = 0; i < 200; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "T%i", i);
    Item(name, 1, 1, 1, 0);
  }
  End();
  EXPECT_EQ(PageList().currentCount, 3);
  const materialsedit::ListPageGeometry& g = materialsedit::ListPage();
  const double middle = g.X0 + g.W / 2;
  const std::vector<Seen> first = PageTexts(2), second = PageTexts(3);
  const Seen* left = Find(first, "T0");
  ASSERT_NE(left, nullptr);
  EXPECT_LT(left->x, middle);
  const bool rightColumn = std::any_of(first.begin(), first.end(),
                                       [&](const Seen& t) { return t.text.rfind("T", 0) == 0 && t.x > middle; });
  EXPECT_TRUE(rightColumn) << "the second column of the first page";
  EXPECT_NE(Find(second, "T199"), nullptr);
  EXPECT_EQ(Find(second, "Anyaglista próba"), nullptr) << "the heading stands on the first page only";
}

// One column of a horizontal page is as wide as the page is high, centred; two are
// (W - 30) / 2 wide; turned pages take the first page's height on every page.
TEST_F(ListPagesTest, TheGeometryOfEachPageForm) {
  const struct {
    int32_t scape, step, columns, page;
    double width, height, x, y, angle;
  } cases[] = {
      {1, 0, 1, 2, 269 - 20, 269 - 20, -8 + 205 - 124.5, 245, 0},
      {1, 0, 2, 1, (410 - 30) / 2.0, 242 - 20, -8 + 15.0 / 2, 245, 0},
      {0, 0, 1, 3, 410 - 20, 242 - 20, -8 + 10, 245 - 222, 90},
      {0, 1, 1, 3, 410 - 20, 242 - 20, -8 + 410 - 10, 245 - 222, -90},
  };
  for (const auto& c : cases) {
    materialsedit::MaterialPlans().plans.PageScape = c.scape;
    materialsedit::MaterialPlans().plans.PageStep = c.step;
    materialsedit::MaterialPlans().plans.Coulomn = c.columns;
    CurrentFieldState().pageNumber = static_cast<int16_t>(c.page);
    materialsedit::ListPageSetup();
    const materialsedit::ListPageGeometry& g = materialsedit::ListPage();
    EXPECT_DOUBLE_EQ(g.columnWidth, c.width) << c.scape << c.step << c.columns;
    EXPECT_DOUBLE_EQ(g.columnHeight, c.height) << c.scape << c.step << c.columns;
    EXPECT_DOUBLE_EQ(g.x, c.x) << c.scape << c.step << c.columns;
    EXPECT_DOUBLE_EQ(g.y, c.y) << c.scape << c.step << c.columns;
    EXPECT_DOUBLE_EQ(g.angle, c.angle);
  }
}

// With QuantityRow the unit price stands beside the quantity and the mounting price
// beside the mounting quantity; FitZero with a mounting price of 0 hides both mounting
// lines.
TEST_F(ListPagesTest, PriceLinesShareTheQuantityRowsAndFitZeroHidesMounting) {
  materialsedit::ListOutput().costEstimate = 1;
  Start();
  Item("A1", 2, 1, 10.0, 5.0);
  Item("B1", 2, 1, 10.0, 0.0);
  End();
  const std::vector<Seen> page = PageTexts(2);
  std::vector<const Seen*> quantity, mounting, price, fitting;
  for (const Seen& t : page) {
    if (t.text == "Mennyiség=") quantity.push_back(&t);
    if (t.text == "Szerelendő=") mounting.push_back(&t);
    if (t.text == "Egységár=") price.push_back(&t);
    if (t.text == "Szerelés=") fitting.push_back(&t);
  }
  ASSERT_EQ(quantity.size(), 2u);
  ASSERT_EQ(price.size(), 2u);
  ASSERT_EQ(mounting.size(), 1u) << "the second item's mounting quantity is hidden";
  ASSERT_EQ(fitting.size(), 1u) << "and so is its mounting price";
  EXPECT_DOUBLE_EQ(price[0]->y, quantity[0]->y);
  EXPECT_DOUBLE_EQ(fitting[0]->y, mounting[0]->y);
  EXPECT_DOUBLE_EQ(mounting[0]->y, quantity[0]->y - materialsedit::MaterialPlans().plans.TetelDist);
  EXPECT_DOUBLE_EQ(price[1]->y, quantity[1]->y);
}

// A group title goes into the page's automatic title whether or not it is written as a
// page-title text.
TEST_F(ListPagesTest, GroupTitlesJoinThePageTitleWithOrWithoutContextName) {
  for (int32_t contextName : {1, 0}) {
    materialsedit::MaterialPlans().plans.ContextName = contextName;
    materialsedit::ListOutput().planPages = 1;
    Start();
    std::strcpy(materialsedit::ListOutput().groupTitle, materialsedit::ListTextsOf().terminals);
    Item("X1", 1, 1, 1, 0);
    EXPECT_NE(AutoTitle().first.find(cp1250::FromUtf8("Sorozatkapcsok")), std::string::npos) << contextName;
    End();
    const std::vector<Seen> page = PageTexts(2);
    const Seen* title = Find(page, "Sorozatkapcsok");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->type, contextName ? kAutoTitleGrafikType : 0);
  }
}

// A totals block ends its column: the next item opens the second column.
TEST_F(ListPagesTest, ATotalsBlockEndsTheColumn) {
  Start();
  Item("A1", 1, 1, 1, 0);
  materialsedit::PageTotalsDraw();
  Item("B1", 1, 1, 1, 0);
  End();
  EXPECT_EQ(materialsedit::ListPage().column, 2);
  const std::vector<Seen> page = PageTexts(2);
  const Seen* b = Find(page, "B1");
  ASSERT_NE(b, nullptr);
  EXPECT_GT(b->x, materialsedit::ListPage().X0 + materialsedit::ListPage().W / 2);
  EXPECT_DOUBLE_EQ(b->y, 245.0);
}

// A page without records still counts once its drawing changed (a list's last page
// emptied by the run); an unchanged empty page does not.
TEST_F(ListPagesTest, AnEmptyPageCountsOnlyWhenItsDrawingChanged) {
  for (const bool changed : {false, true}) {
    PageList().currentCount = 0;
    materialsedit::ListPageLoad(3);
    all_grafik_layers_clear();
    ASSERT_NE(ModuleHost()->DrawingSettingsRecord, nullptr);
    ASSERT_NE(ModuleHost()->DrawingPositionRecord, nullptr);
    ModuleHost()->DrawingPositionRecord->changed = 0;
    ModuleHost()->DrawingSettingsRecord->Modified = changed ? 1 : 0;
    materialsedit::ListPageSave(3, 0);
    EXPECT_EQ(PageList().currentCount, changed ? 3 : 0) << changed;
  }
}

// Under the GOST form every piece goes to the specification table: the page break, the
// field line the group header left pending, the group title and the item; nothing of the
// list is drawn in the normal form.
struct SpecificationCalls {
  std::vector<std::string> calls;
} g_specification;

TEST_F(ListPagesTest, TheGostFormHandsThePageBreakAndTheFieldLineToTheSpecificationTable) {
  static const materialsedit::ListSpecificationWriter writer{
      [] { g_specification.calls.push_back("setup"); },
      [](int32_t lines) { g_specification.calls.push_back("break " + std::to_string(lines)); },
      [](const char* text, int32_t heading, int32_t) {
        g_specification.calls.push_back("title " + std::to_string(heading) + " " + cp1250::ToUtf8(text));
      },
      [](const char* name, int32_t) { g_specification.calls.push_back(std::string("item ") + name); }};
  g_specification = SpecificationCalls{};
  materialsedit::ListOutput().specification = &writer;
  ModuleHost()->SystemOptionBits |= 0x10000;
  Start();
  materialsedit::GroupHeaderWrite(-1);
  std::strcpy(materialsedit::ListOutput().groupTitle, materialsedit::ListTextsOf().devices);
  Item("Q1", 4, 4, 1250.5, 300.0);
  ModuleHost()->SystemOptionBits &= ~0x10000;
  materialsedit::ListOutput().specification = nullptr;
  const std::vector<std::string>& c = g_specification.calls;
  ASSERT_GE(c.size(), 4u);
  EXPECT_EQ(c.front(), "setup");
  const auto field = std::find_if(c.begin(), c.end(), [](const std::string& t) { return t.rfind("title 1 ", 0) == 0; });
  ASSERT_NE(field, c.end());
  EXPECT_NE(field->find("ME001"), std::string::npos) << *field;
  EXPECT_NE(std::find_if(c.begin(), field, [](const std::string& t) { return t.rfind("break ", 0) == 0; }), field)
      << "the field line's space is asked of the table";
  EXPECT_EQ(c.back(), "item Q1");
  for (const Seen& t : PageTexts(2)) EXPECT_EQ(t.text.find("ME001"), std::string::npos) << t.text;
}

// A table's page break sets the next page's layout once it is loaded: the text
// attributes take back their alignments and the list's column starts over, for the
// Russian specification and the plan pages' specification table alike.
TEST_F(ListPagesTest, ATablesPageBreakSetsTheNextPagesLayoutAgain) {
  for (const bool russian : {true, false}) {
    Start();
    const int32_t page = materialsedit::ListPage().page;
    materialsedit::MaterialPlansRecord& s = materialsedit::MaterialPlans().plans;
    s.HeaderText.alignment = s.DataText.alignment = s.TetelText.alignment = 0;
    materialsedit::ListPage().column = 2;
    if (russian) {
      materialsedit::SpecificationTableStart();
      materialsedit::RussianSpecification().y = materialsedit::RussianSpecification().bottom;
      materialsedit::SpecificationPageBreakCheck();
    } else {
      materialsedit::SpecificationTableRun& r = materialsedit::SpecificationTable();
      r = materialsedit::SpecificationTableRun{};
      r.W = 400;
      r.Y0 = 280;
      r.y = r.bottom = 20;
      materialsedit::SpecificationPageBreak(8);
    }
    EXPECT_EQ(materialsedit::ListPage().page, page + 1) << russian;
    EXPECT_EQ(s.HeaderText.alignment, 4) << russian;
    EXPECT_EQ(s.DataText.alignment, 3) << russian;
    EXPECT_EQ(s.TetelText.alignment, 3) << russian;
    EXPECT_EQ(materialsedit::ListPage().column, 1) << russian;
    End();
  }
  materialsedit::RussianSpecification() = materialsedit::RussianSpecificationState{};
  materialsedit::SpecificationTable() = materialsedit::SpecificationTableRun{};
}

}  // namespace

// The tables drawn on plan pages, read back from the drawing's records: the data sheet
// text wrapped and justified into a cell (written and measured alike), the specification
// table's column pages and one row's cells, and the Russian specification table's
// header, number cells and title rows.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../plans/tests/page_job_fixture.h"
#include "cp1250.h"
#include "materialsedit/pages/list_output.h"
#include "../pages/list_pages.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_plan_settings.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "../spectable/description_text.h"
#include "../spectable/plan_table.h"
#include "../spectable/russian_table.h"
#include "materialsedit/specification/specification_columns.h"
#include "materialsedit/specification/specification_lists.h"
#include "stores/catalogue_records.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace materialsedit;

// The drawing's text records in record order, their texts in UTF-8.
using Seen = page_jobs::TextSeen;
std::vector<Seen> DrawnTexts() {
  std::vector<Seen> out = page_jobs::PageJobTest::Texts();
  for (Seen& t : out) t.text = cp1250::ToUtf8(t.text);
  return out;
}

const Seen* Find(const std::vector<Seen>& texts, const std::string& text) {
  for (const Seen& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

class SpecTablesTest : public page_jobs::PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    materialsedit::MaterialPlans().plans = materialsedit::MaterialPlansRecord{};
    DrawingDataAdress(1);
    all_grafik_layers_clear();
  }
  void TearDown() override {
    CatalogueRecords().cost = CostDataRecord{};
    materialsedit::Specification() = materialsedit::SpecificationLists{};
    materialsedit::SpecificationTable() = materialsedit::SpecificationTableRun{};
    PageJobTest::TearDown();
  }
  static TextAttrib Item() { return materialsedit::MaterialPlans().plans.TetelText; }
  static double Length(const char* utf8) { return TableTextLength(Item(), cp1250::FromUtf8(utf8).c_str()); }
  static void Sheet(const char* utf8) {
    CostDataRecord& cost = CatalogueRecords().cost;
    cost = CostDataRecord{};
    std::snprintf(cost.text, sizeof cost.text, "%s", cp1250::FromUtf8(utf8).c_str());
  }
  static double Wrap(double width, int write = 1) { return materialsedit::DescriptionTextWrap(Item(), write, 10, 100, width, 4); }
  // A table 400 wide from the page's left edge, its rows from 280 down to 20, its
  // `columns` quantity columns on its one column page.
  static materialsedit::SpecificationTableRun& TableOnPage(int32_t columns) {
    materialsedit::SpecificationTableRun& r = materialsedit::SpecificationTable();
    r.X0 = 0;
    r.W = 400;
    r.Y0 = r.y = 280;
    r.bottom = 20;
    r.perPage = r.perLastPage = 5;
    materialsedit::SpecificationColumnPageTake(columns);
    return r;
  }
};

TEST_F(SpecTablesTest, TheDataSheetTextIsBrokenAtItsSeparatorsJustifiedAndLeftAlignedAtParagraphEnds) {
  // The width holds "alma, körte" but not its next word: the break keeps the comma and
  // drops the blank; the line is spread over the width, the paragraph's last line is not.
  const double width = Length("alma, körte, szilva") - 0.5;
  Sheet("alma, körte, szilva\r\nbarack");
  const double measured = Wrap(width, 0);
  EXPECT_EQ(DrawnTexts().size(), 0u) << "measuring writes nothing";
  EXPECT_DOUBLE_EQ(Wrap(width), measured);
  EXPECT_DOUBLE_EQ(measured, 8) << "three lines, the line break right after a line adds no empty one";
  const std::vector<Seen> lines = DrawnTexts();
  const Seen* first = Find(lines, "alma,");
  const Seen* last = Find(lines, "körte,");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_DOUBLE_EQ(first->x, 10);
  EXPECT_EQ(last->attrib.alignment, 5) << "the justified line's last word ends at the width";
  EXPECT_NEAR(last->x, 10 + width, 1e-9);
  const Seen* rest = Find(lines, "szilva");
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->attrib.alignment, 3);
  EXPECT_DOUBLE_EQ(rest->y, 96);
  const Seen* next = Find(lines, "barack");
  ASSERT_NE(next, nullptr);
  EXPECT_DOUBLE_EQ(next->y, 92);
}

TEST_F(SpecTablesTest, AWordLongerThanTheCellIsHyphenatedAndASecondLineBreakLeavesAnEmptyLine) {
  Sheet("Kismegszakítóvezérlőegység");
  const double width = Length("Kismegszak");
  const double height = Wrap(width);
  const std::vector<Seen> lines = DrawnTexts();
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].attrib.alignment, 3) << lines[i].text;
    if (i + 1 < lines.size()) {
      ASSERT_EQ(lines[i].text.back(), '-') << lines[i].text;
      joined += lines[i].text.substr(0, lines[i].text.size() - 1);
    } else {
      joined += lines[i].text;
    }
  }
  EXPECT_EQ(joined, "Kismegszakítóvezérlőegység") << "no character is lost at a hyphen";
  EXPECT_DOUBLE_EQ(height, 4.0 * (lines.size() - 1));
  all_grafik_layers_clear();
  Sheet("egy\r\n\r\nkettő");
  EXPECT_DOUBLE_EQ(Wrap(100), 8) << "one empty line between the two";
  Sheet("");
  EXPECT_DOUBLE_EQ(Wrap(100), 0);
}

TEST_F(SpecTablesTest, AJustifiedLineOfOneWordStaysLeftAlignedAndDoubledSeparatorsStayInTheWord) {
  materialsedit::JustifiedLineWrite(Item(), 5, 50, 80, "Egyetlen");
  materialsedit::JustifiedLineWrite(Item(), 5, 40, 80, "a--b c");
  const std::vector<Seen> texts = DrawnTexts();
  ASSERT_NE(Find(texts, "Egyetlen"), nullptr);
  EXPECT_EQ(Find(texts, "Egyetlen")->attrib.alignment, 3);
  ASSERT_NE(Find(texts, "a--b"), nullptr);
  EXPECT_DOUBLE_EQ(Find(texts, "a--b")->x, 5);
  ASSERT_NE(Find(texts, "c"), nullptr);
  EXPECT_NEAR(Find(texts, "c")->x, 85, 1e-9);
}

TEST_F(SpecTablesTest, NumbersLoseOnlyAWholeTrailingZeroPair) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{12, "12"}, {1.5, "1.50"}, {0, "0"}, {3, "3"}, {0.5, "0.50"}, {100, "100"}};
  for (const auto& c : cases) EXPECT_EQ(materialsedit::TableNumberText(c.value), c.text) << c.value;
}

TEST_F(SpecTablesTest, QuantityColumnsThatDoNotFitGoOntoColumnPagesTheLastWithTotalAndComment) {
  const struct {
    int32_t count;
    std::vector<std::pair<int32_t, int32_t>> pages;  // first, end
  } cases[] = {{7, {{0, 5}, {5, 7}}}, {5, {{0, 3}, {3, 5}}}, {3, {{0, 3}}}, {0, {{0, 0}}}};
  for (const auto& c : cases) {
    materialsedit::SpecificationTableRun& r = materialsedit::SpecificationTable();
    r = materialsedit::SpecificationTableRun{};
    r.perPage = 5;
    r.perLastPage = 3;
    std::vector<std::pair<int32_t, int32_t>> pages;
    for (int guard = 0; guard < 10; ++guard) {
      materialsedit::SpecificationColumnPageTake(c.count);
      pages.push_back({r.first, r.end});
      if (!r.morePages) break;
      r.first = r.end;
    }
    EXPECT_EQ(pages, c.pages) << c.count;
  }
}

// One material in two field columns, 4 in the first and none in the second: the empty
// cell stays empty, the total shows the sum; a material whose uses add up to 0 shows 0.
TEST_F(SpecTablesTest, ARowShowsItsQuantitiesItsTotalAndLeavesAnEmptyCellEmpty) {
  materialsedit::SpecificationLists& s = materialsedit::Specification();
  for (int f = 0; f < 2; ++f) {
    materialsedit::SpecificationColumn column{};
    std::snprintf(column.caption1, sizeof column.caption1, "=F%i", f + 1);
    column.field = f;
    s.columns.push_back(column);
  }
  for (int32_t element : {7, 8}) {
    materialsedit::MaterialItem item{};
    item.element = element;
    std::snprintf(item.subGroup, sizeof item.subGroup, "Csoport%i", element);
    std::snprintf(item.name, sizeof item.name, "Anyag%i", element);
    item.cost.flag = 1;
    s.materials.push_back(item);
  }
  materialsedit::MaterialOccurrence use{};
  use.field = 0;
  use.element = 7;
  use.quantity = 4;
  s.materialUses.push_back(use);
  use.element = 8;
  use.quantity = 0;
  s.materialUses.push_back(use);
  materialsedit::SpecificationTableRun& r = TableOnPage(2);
  materialsedit::MaterialRowsDraw();
  const std::vector<Seen> texts = DrawnTexts();
  const materialsedit::MaterialPlansRecord& p = materialsedit::MaterialPlans().plans;
  const double first = p.NumberColumnX + p.dNameColumnX + p.TypeColumnX + p.ManufacColumnX;
  const double total = 400 - p.CommentColumnX - p.SummaColumnX / 2;
  std::vector<std::string> row1, row2;
  for (const Seen& t : texts) (t.y > 280 - p.TetelDist ? row1 : row2).push_back(t.text);
  EXPECT_EQ(row1, (std::vector<std::string>{"1", "Csoport7", "Anyag7", "4", "4"}));
  EXPECT_EQ(row2, (std::vector<std::string>{"2", "Csoport8", "Anyag8", "0"}));
  const Seen* cell = Find(texts, "4");
  ASSERT_NE(cell, nullptr);
  EXPECT_DOUBLE_EQ(cell->x, total) << "the total column comes first among the numbers";
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                          [&](const Seen& t) { return t.text == "4" && std::fabs(t.x - (first + 6)) < 1e-9; }),
            1);
  EXPECT_DOUBLE_EQ(r.y, 280 - 2 * p.TetelDist);
}

// A device's nominal texts flow on beside its type name: each one that does not fit on
// the line goes onto a new line d lower and makes the row d higher; a device with a
// finished data sheet shows the sheet, wrapped, in the type column instead.
TEST_F(SpecTablesTest, ADevicesNominalTextsFlowIntoTheTypeColumnOrItsDataSheetStandsThere) {
  materialsedit::MaterialPlansRecord& p = materialsedit::MaterialPlans().plans;
  const double d = 0.85 * p.TetelText.height;
  p.TypeColumnX = Length("VD4") + Length("In=630 A") + 3.5;
  materialsedit::SpecificationLists& s = materialsedit::Specification();
  DeviceItem device{};
  device.type = 3;
  device.nominal = 4;
  std::snprintf(device.deviceName, sizeof device.deviceName, "Q1");
  std::snprintf(device.typeName, sizeof device.typeName, "VD4");
  std::snprintf(device.nominalText[0], sizeof device.nominalText[0], "In=630 A");
  std::snprintf(device.nominalText[1], sizeof device.nominalText[1], "Un=24 kV");
  std::snprintf(device.nominalText[2], sizeof device.nominalText[2], "Ik=16 kA");
  device.cost.flag = 1;
  s.devices.push_back(device);
  device.cost.flag = 0;
  std::snprintf(device.cost.text, sizeof device.cost.text, "%s",
                cp1250::FromUtf8("Vákuum megszakító beépített rugóerőtárolós hajtással").c_str());
  s.devices.push_back(device);
  materialsedit::SpecificationTableRun& r = TableOnPage(0);
  materialsedit::SpecificationRowDraw(materialsedit::kSpecDevice, 3, 4, "Q1", "VD4", "In=630 A", "Un=24 kV", "Ik=16 kA", "", 0);
  EXPECT_NEAR(r.y, 280 - (p.TetelDist + 2 * d), 1e-9) << "two of the three nominal texts wrap";
  const std::vector<Seen> first = DrawnTexts();
  const Seen* third = Find(first, "Ik=16 kA");
  ASSERT_NE(third, nullptr);
  EXPECT_NEAR(third->y, 280 - p.TetelDist / 2 - 2 * d, 1e-9);
  all_grafik_layers_clear();
  CatalogueRecords().cost = s.devices[1].cost;
  const double sheet = materialsedit::DescriptionTextWrap(p.TetelText, 0, 0, 0, p.TypeColumnX - 2, d);
  ASSERT_GT(sheet, 0);
  r.y = 280;
  materialsedit::SpecificationRowDraw(materialsedit::kSpecDevice, 3, 4, "Q1", "VD4", "In=630 A", "Un=24 kV", "Ik=16 kA", "", 1);
  EXPECT_NEAR(r.y, 280 - (p.TetelDist + sheet), 1e-9);
  const std::vector<Seen> second = DrawnTexts();
  EXPECT_EQ(Find(second, "In=630 A"), nullptr) << "the sheet stands in place of the type and its texts";
  EXPECT_NE(Find(second, "Vákuum"), nullptr);
}

// A quantity column wider than the room between the fixed columns and the total and
// comment columns fits on no page: warning 762 goes into the run's error list and no
// column page can be made (the run draws nothing).
TEST_F(SpecTablesTest, AQuantityColumnThatFitsNowhereIsToldWithWarning762) {
  materialsedit::MaterialPlans().plans.FieldColumnX = 300;
  materialsedit::SpecificationTableRun& r = TableOnPage(0);
  ErrorLog().errorCount = 0;
  materialsedit::SpecificationColumnCapacity();
  EXPECT_EQ(r.perLastPage, 0);
  EXPECT_EQ(static_cast<int32_t>(ErrorLog().errorCount), 1);
  materialsedit::MaterialPlans().plans.FieldColumnX = 12;
  ErrorLog().errorCount = 0;
  materialsedit::SpecificationColumnCapacity();
  EXPECT_GT(r.perLastPage, 0);
  EXPECT_GE(r.perPage, r.perLastPage);
  EXPECT_EQ(static_cast<int32_t>(ErrorLog().errorCount), 0);
}

TEST_F(SpecTablesTest, TheRussianHeaderSpacesItsCaptionLinesByTheHeaderTextHeight) {
  materialsedit::MaterialPlans().plans.HeaderText.height = 6;
  materialsedit::DrawRussianSpecificationTable(0, 100, 400);
  const std::vector<Seen> texts = DrawnTexts();
  std::vector<double> codeColumn;
  for (const Seen& t : texts)
    if (std::fabs(t.x - 227.5) < 1e-9 && t.y > 110) codeColumn.push_back(t.y);
  ASSERT_EQ(codeColumn.size(), 4u);
  for (size_t i = 1; i < codeColumn.size(); ++i) EXPECT_NEAR(codeColumn[i - 1] - codeColumn[i], 5.1, 1e-9);
  for (int n = 1; n <= 9; ++n) {
    const Seen* number = Find(texts, std::to_string(n));
    ASSERT_NE(number, nullptr) << n;
    EXPECT_DOUBLE_EQ(number->y, 105);
  }
}

// A cabinet row has its number, code, maker, unit, quantity and mass cells and no name or
// type cell; a code beginning with "?" and a mass of 0 are not shown; a title row that
// asks for a new page on a page without rows stays on it.
TEST_F(SpecTablesTest, ARussianCabinetRowAndATitleRowOnAnEmptyPage) {
  materialsedit::RussianSpecificationState& t = materialsedit::RussianSpecification();
  t = materialsedit::RussianSpecificationState{};
  t.x0 = 0;
  t.y0 = t.y = 200;
  t.width = 400;
  t.bottom = 30;
  ListPage().page = 5;
  materialsedit::SpecificationTitleRowWrite(materialsedit::MaterialPlans().plans.DataText, 1, 1, "Szekrények"_cp.c_str());
  EXPECT_EQ(ListPage().page, 5);
  EXPECT_DOUBLE_EQ(t.y, 192);
  CostDataRecord& cost = CatalogueRecords().cost;
  cost = CostDataRecord{};
  std::snprintf(cost.text33, sizeof cost.text33, "Rittal");
  std::snprintf(cost.unit, sizeof cost.unit, "db");
  materialsedit::SpecificationRowSourceSet(7, 1, 0, 3);
  materialsedit::SpecificationRowWrite("SZ-100", 1.5);
  materialsedit::SpecificationRowWrite("?", 12);
  std::vector<std::string> cells;
  for (const Seen& s : DrawnTexts()) cells.push_back(s.text);
  EXPECT_EQ(cells, (std::vector<std::string>{"Szekrények", "1", "SZ-100", "Rittal", "db", "1.50", "-", "2", "Rittal",
                                             "db", "12", "-"}));
  EXPECT_DOUBLE_EQ(t.y, 192 - 16);
}

}  // namespace

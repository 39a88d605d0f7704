// The dBASE and HTML members of the list writers: the dBASE list's layouts, records and
// header read back from the file, the item text's wrap, and the HTML list's tables.
#include "../editor/cost_list_writers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
#include "docoutput/dbase_text_convert.h"
#include "frame/xml_file.h"
#include "materialsedit/pages/list_grouping.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_work_data.h"
#include "stores/catalogue_records.h"
#include "stores/catalogue_records.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "temp_drive.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

using namespace materialsedit;
namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <size_t N>
void Put(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

int Word(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}

struct Item {
  const char* number;
  double quantity, fitting, price, time;
  std::string text;
};

class CostListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    materialsedit::ListTextsLoad();
    materialsedit::MaterialsList() = materialsedit::MaterialsListWork{};
    materialsedit::ListOutput() = materialsedit::ListOutputState{};
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    Put(ProjectHeader().designation, cp1250::FromUtf8("Mintaprojekt"));
    Put(ProjectHeader().title, cp1250::FromUtf8("Próba alállomás"));
    Put(ProjectFieldNames().designation[0], "J01");
    Put(ProjectFieldTitles().title[0], cp1250::FromUtf8("Betáp"));
    FieldUnit().currentField = 1;
    docoutput::DbaseTextConvert().working = 0;
  }
  void TearDown() override {
    materialsedit::CostDbfClose(nullptr);
    materialsedit::ListOutput() = materialsedit::ListOutputState{};
    ListItem() = materialsedit::ListItemState{};
    CatalogueRecords().cost = CostDataRecord{};
    materialsedit::MaterialsList() = materialsedit::MaterialsListWork{};
    FieldUnit().currentField = 0;
    docoutput::DbaseTextConvert() = docoutput::DbaseTextConvertState{};
  }
  // The list options, taken as the run takes them.
  void Options(int maker, int costs) {
    materialsedit::MaterialsList().list.showMaker = static_cast<int8_t>(maker);
    materialsedit::MaterialsList().list.CostEstimate = static_cast<int8_t>(costs);
    materialsedit::ListOutputOptionsTake(materialsedit::MaterialsList().list);
  }
  // An item through the run's item call, which writes a pending caption first.
  static void Write(const Item& i) {
    CostDataRecord& cost = CatalogueRecords().cost;
    cost = CostDataRecord{};
    Put(cost.text, i.text);
    Put(cost.unit, "db");
    Put(cost.text33, "Gyarto");
    cost.values[0] = i.price;
    cost.values[1] = i.time;
    ListItem() = materialsedit::ListItemState{i.quantity == 0 ? i.fitting : i.quantity, i.quantity, i.fitting};
    materialsedit::ListItemWrite(i.number);
  }
  // The dBASE list opened as the processing opens it.
  void DbfStart() {
    ASSERT_TRUE(materialsedit::CostDbfOpen("C:\\TarvoWin32\\Data\\Lista.Dbf"));
    materialsedit::ListOutput().dbfFile = materialsedit::CostDbfHandle();
    materialsedit::ListOutput().dbfWriter = &materialsedit::CostDbfWriter();
    materialsedit::ListOutputReset();
  }
  // The records of the finished file, without their deletion byte.
  std::vector<std::string> Records(const std::string& b) {
    std::vector<std::string> records;
    const int header = Word(b, 8), length = Word(b, 10);
    for (size_t at = static_cast<size_t>(header); at + static_cast<size_t>(length) <= b.size();
         at += static_cast<size_t>(length))
      records.push_back(b.substr(at + 1, static_cast<size_t>(length - 1)));
    return records;
  }
  fs::path Dbf() { return drive_.Linux("TarvoWin32/Data/Lista.Dbf"); }

  TempDrive drive_;
};

TEST_F(CostListTest, TheFourLayoutsHaveTheirHeaderAndRecordLengths) {
  const struct {
    int maker, costs, header, record;
  } cases[] = {{1, 1, 385, 230}, {1, 0, 257, 162}, {0, 1, 353, 197}, {0, 0, 225, 129}};
  for (const auto& c : cases) {
    Options(c.maker, c.costs);
    DbfStart();
    materialsedit::ListHeadingWrite();
    materialsedit::ListPageFooter();
    materialsedit::CostDbfClose(nullptr);
    const std::string b = Bytes(Dbf());
    ASSERT_GE(b.size(), 32u);
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(Word(b, 8), c.header) << c.maker << c.costs;
    EXPECT_EQ(Word(b, 10), c.record) << c.maker << c.costs;
    EXPECT_EQ(b[static_cast<size_t>(c.header) - 1], 0x0D);
    // The heading alone: two header lines, the facility, a bar, the grouping, a bar.
    EXPECT_EQ(Word(b, 4), 6);
    EXPECT_EQ(b.size(), static_cast<size_t>(c.header + 6 * c.record + 1));
    EXPECT_EQ(b.back(), 0x1A);
    EXPECT_EQ(std::string(&b[32], 6), "INDENT");
    EXPECT_EQ(b[32 + 11], 'C');
  }
}

// One record per text line: the material number on the first, the values on the last;
// an empty line between two breaks; the quantity truncated into ten places; the totals
// after a bar with the sums' underlines; the header's count the records written.
TEST_F(CostListTest, AnItemsLinesAreRecordsAndTheTotalsCloseTheGroup) {
  Options(1, 1);
  DbfStart();
  materialsedit::ListHeadingWrite();
  materialsedit::GroupHeaderWrite(-1);
  Write({"1VCF240616", 2.9, 2.9, 100.5, 1.25, cp1250::FromUtf8("Első sor\r\n\r\nHarmadik")});
  Write({"X", 1, 3, 10, 2, "Egy"});
  materialsedit::GroupTotalsWrite();
  materialsedit::ListPageFooter();
  materialsedit::CostDbfClose(nullptr);
  const std::string b = Bytes(Dbf());
  const std::vector<std::string> r = Records(b);
  ASSERT_EQ(Word(b, 4), static_cast<int>(r.size()));
  EXPECT_EQ(b.back(), 0x1A);
  // heading 6, field line 1, caption and bar (the group heading left no block to close),
  // item 3 + 1, bar with sums, totals
  ASSERT_EQ(r.size(), 15u);
  auto field = [](const std::string& record, size_t at, size_t length) { return record.substr(at, length); };
  // INDENT 0-14, TEXT 15-94, MANUFACT 95-127, QUANTITY 128-137, FITTQUAN 138-147,
  // DIMENS 148-158, COST 159-172, TIME 173-190, SUMCOST 191-208, SUMTIME 209-226, LEZARO.
  EXPECT_EQ(field(r[6], 15, 80).find(materialsedit::ListTextsOf().databaseLabel), 0u);
  EXPECT_EQ(field(r[7], 15, 80).find(materialsedit::ListTextsOf().devices), 0u) << "the pending caption";
  EXPECT_EQ(field(r[8], 15, 79), std::string(79, '_'));
  EXPECT_EQ(field(r[9], 0, 15), "1VCF240616     ");
  EXPECT_EQ(field(r[9], 15, 8), cp1250::FromUtf8("Első sor"));
  EXPECT_EQ(field(r[9], 128, 10), std::string(10, ' ')) << "values only on the last record";
  EXPECT_EQ(field(r[10], 0, 95), std::string(95, ' ')) << "the empty line";
  EXPECT_EQ(field(r[11], 0, 15), std::string(15, ' '));
  EXPECT_EQ(field(r[11], 15, 8), "Harmadik");
  EXPECT_EQ(field(r[11], 95, 6), "Gyarto");
  EXPECT_EQ(field(r[11], 128, 10), "         2");
  EXPECT_EQ(field(r[11], 148, 2), "db");
  EXPECT_EQ(field(r[11], 159, 14), "        100.50");
  EXPECT_EQ(field(r[11], 191, 18), "        291.45    ");
  EXPECT_EQ(field(r[12], 138, 10), "         3");
  EXPECT_EQ(field(r[13], 15, 79), std::string(79, '_'));
  EXPECT_EQ(field(r[13], 191, 17), std::string(17, '_'));
  EXPECT_EQ(field(r[14], 191, 16), "        301.45 -");
  EXPECT_EQ(field(r[14], 209, 16), "          9.62 -");
  EXPECT_EQ(field(r[14], 227, 2), "  ");
  EXPECT_EQ(materialsedit::ListOutput().materialTotal, 0);
}

TEST_F(CostListTest, WithoutCostsTheTotalsOnlyReset) {
  Options(0, 0);
  DbfStart();
  materialsedit::ListHeadingWrite();
  materialsedit::ListOutput().materialTotal = 5;
  materialsedit::GroupTotalsWrite();
  EXPECT_EQ(materialsedit::ListOutput().materialTotal, 0);
  materialsedit::ListPageFooter();
  materialsedit::CostDbfClose(nullptr);
  EXPECT_EQ(Word(Bytes(Dbf()), 4), 6);
}

// A list that stopped before its end keeps the file written before; a missing settings
// add-on is told once with message 52 and the list written unconverted.
TEST_F(CostListTest, AnUnfinishedListKeepsTheOldFileAndAMissingConverterIsTold) {
  std::ofstream(Dbf(), std::ios::binary) << "old";
  Options(1, 1);
  docoutput::DbaseTextConvert().working = 1;
  AutomationLogClear();
  DbfStart();
  materialsedit::ListHeadingWrite();
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Qv_Settings.dll", 0), 0);
  EXPECT_EQ(docoutput::DbaseTextConvert().working, 1) << "only this list goes unconverted: the switch stays on";
  materialsedit::CostDbfClose(nullptr);
  EXPECT_EQ(Bytes(Dbf()), "old");
}

TEST(CostListWrap, TheItemTextIsCutInto79CharacterLines) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {std::string(79, 'a'), {std::string(79, 'a')}},
      {std::string(80, 'a'), {std::string(79, 'a'), "a"}},
      {std::string(70, 'a') + " " + std::string(20, 'b'), {std::string(70, 'a') + " ", std::string(20, 'b')}},
      {"egy\r\n\r\nketto", {"egy", "\x07", "ketto"}},
  };
  for (const auto& c : cases) {
    CostDataRecord& cost = CatalogueRecords().cost;
    cost = CostDataRecord{};
    Put(cost.text, c.text);
    ASSERT_EQ(materialsedit::TextLinesWrap(), static_cast<int>(c.lines.size())) << c.text;
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(std::string(materialsedit::CostLines().slots[i]), c.lines[i]) << c.text;
  }
  CatalogueRecords().cost = CostDataRecord{};
}

// The HTML list: the item tables alternate their background from a bar on, an item
// without quantity has no quantity table, and without costs the totals write nothing.
TEST_F(CostListTest, TheHtmlListsItemsAlternateAndSkipWhatTheyLack) {
  Options(0, 0);
  std::string page;
  ASSERT_EQ(xml::OpenMemory("Lista.Html", &page), 0);
  xml::XmlRawAttributesSet();
  materialsedit::ListOutput().html = 1;
  materialsedit::ListOutput().htmlWriter = &materialsedit::CostHtmlWriter();
  materialsedit::ListOutputReset();
  materialsedit::ListHeadingWrite();
  materialsedit::GroupHeaderWrite(-1);
  Write({"A1", 2, 2, 0, 0, "Egy"});
  Write({"A2", 0, 1, 0, 0, "Ketto"});
  Write({"A3", 1, 1, 0, 0, "Harom"});
  const size_t beforeTotals = page.size();
  materialsedit::GroupTotalsWrite();
  EXPECT_EQ(page.size(), beforeTotals);
  materialsedit::ListPageFooter();
  EXPECT_TRUE(materialsedit::CostHtmlFinished());
  xml::Close();
  // A bar, then the first item's tables on "#fffff", the second's on "#fffee".
  const size_t a1 = page.find("A1"), a2 = page.find("A2"), a3 = page.find("A3");
  ASSERT_NE(a3, std::string::npos);
  EXPECT_NE(page.rfind("bgcolor=\"#fffff\"", a1), std::string::npos);
  EXPECT_LT(page.rfind("bgcolor=\"#000080\"", a1), page.rfind("bgcolor=\"#fffff\"", a1));
  EXPECT_GT(page.rfind("bgcolor=\"#fffee\"", a2), a1);
  EXPECT_GT(page.rfind("bgcolor=\"#fffff\"", a3), a2);
  const std::string mennyiseg = materialsedit::ListTextsOf().quantityLabel;
  const size_t between = page.find(mennyiseg, a2);
  EXPECT_GT(between, a3) << "the item without quantity has no quantity table";
  EXPECT_NE(page.find("</html>"), std::string::npos);
  EXPECT_NE(page.find("TarvoCAD VOLMARK V10.1"), std::string::npos);
}

}  // namespace

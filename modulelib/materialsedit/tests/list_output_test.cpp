// The text list of a materials run against lists written from its layout by
// fixtures/make_text_lists.py: a paged cost estimate and an endless database listing
// byte for byte; the comment wrap's cuts, and the character tests.
#include "materialsedit/pages/list_output.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cp1250.h"
#include "materialsedit/pages/list_grouping.h"
#include "materialsedit/materials_list_file.h"
#include "stores/catalogue_records.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <size_t N>
void Put(char (&field)[N], const char* utf8) {
  std::memset(field, 0, N);
  std::snprintf(field, N, "%s", cp1250::FromUtf8(utf8).c_str());
}

// The golden's footer day replaced by the day in UTC, as the list takes it.
std::string GoldenToday(const char* name) {
  std::string golden = Bytes(fs::path(MATERIALS_LIST_FIXTURES) / name);
  const std::string was = cp1250::FromUtf8(" 2026. december... 31.");
  char now[64];
  materialsedit::ListFooterDate(now, sizeof now);
  for (size_t at = golden.find(was); at != std::string::npos; at = golden.find(was, at + 1))
    golden.replace(at, was.size(), now);
  return golden;
}

struct Item {
  const char* name;
  double listed, quantity, mounting, price, mountingPrice;
  const char* unit = "db";
  const char* maker = "";
  const char* comment = "";
};

class ListOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    materialsedit::ListTextsLoad();
    materialsedit::MaterialsList() = materialsedit::MaterialsListWork{};
    materialsedit::ListOutput() = materialsedit::ListOutputState{};
    path_ = drive_.Linux("TarvoWin32/Data/Lista.Txt");
    fs::create_directories(path_.parent_path());
    materialsedit::ListOutput().textFile =
        CreateFileA("C:\\TarvoWin32\\Data\\Lista.Txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(materialsedit::ListOutput().textFile, INVALID_HANDLE_VALUE);
    Put(ProjectHeader().designation, "Mintaprojekt");
    Put(ProjectHeader().title, "Próba létesítmény");
  }
  void TearDown() override {
    if (materialsedit::ListOutput().textFile != INVALID_HANDLE_VALUE) CloseHandle(materialsedit::ListOutput().textFile);
    materialsedit::ListOutput() = materialsedit::ListOutputState{};
    materialsedit::ListItem() = materialsedit::ListItemState{};
    CatalogueRecords().cost = CostDataRecord{};
    materialsedit::MaterialsList() = materialsedit::MaterialsListWork{};
  }
  static void Write(const Item& i) {
    CostDataRecord& cost = CatalogueRecords().cost;
    cost = CostDataRecord{};
    Put(cost.text, i.comment);
    cost.values[0] = i.price;
    cost.values[1] = i.mountingPrice;
    Put(cost.unit, i.unit);
    Put(cost.text33, i.maker);
    materialsedit::ListItem() = materialsedit::ListItemState{i.listed, i.quantity, i.mounting};
    materialsedit::ListItemWrite(cp1250::FromUtf8(i.name).c_str());
  }
  std::string Written() {
    CloseHandle(materialsedit::ListOutput().textFile);
    materialsedit::ListOutput().textFile = INVALID_HANDLE_VALUE;
    return Bytes(path_);
  }

  TempDrive drive_;
  fs::path path_;
};

TEST_F(ListOutputTest, APagedCostEstimateBreaksItsPagesAndSumsItsItems) {
  materialsedit::ListOutputState& o = materialsedit::ListOutput();
  o.linesPerPage = 24;
  o.collectionMode = 1;
  o.costEstimate = 1;
  o.showMaker = 1;
  Put(materialsedit::MaterialsList().list.title, "Anyaglista próba");
  Put(materialsedit::MaterialsList().list.title2, "Második sor");
  materialsedit::ListOutputReset();
  materialsedit::ListHeadingWrite();
  std::strcpy(o.groupTitle, materialsedit::ListTextsOf().devices);
  Write({"Q1-KISMEGSZAKITO-HOSSZU", 4, 4, 4, 1250.5, 300.0, "db", "Gyártó Kft.",
         "Kismegszakító 16 A, C karakterisztika, egypólusú kivitel\r\nDIN sínre"});
  Write({"X1", 3, 3, 1, 10.0, 2.25, "m"});
  Write({"NULLA", 0, 0, 0, 99.0, 1.0});
  for (const char* name : {"K1", "K2", "K3"}) Write({name, 1, 1, 1, 5.0, 0.0});
  EXPECT_DOUBLE_EQ(o.materialTotal, 4 * 1250.5 + 3 * 10.0 + 3 * 5.0) << "the item with nothing to show adds nothing";
  EXPECT_DOUBLE_EQ(o.mountingTotal, 4 * 300.0 + 1 * 2.25);
  materialsedit::ListPageFooter();
  EXPECT_EQ(o.lineCount, -1);
  EXPECT_EQ(o.pageCount, 4);
  EXPECT_EQ(Written(), GoldenToday("cost_estimate.Txt"));
}

TEST_F(ListOutputTest, ADatabaseListingShowsItsConnectedElementsOnOneEndlessPage) {
  materialsedit::ListOutputState& o = materialsedit::ListOutput();
  o.linesPerPage = materialsedit::kListNotPaged;
  o.collectionMode = 3;
  o.costEstimate = 1;
  Put(materialsedit::MaterialsList().list.title, "Adatbázis lista");
  Put(o.sharedText, "Gyártó A");
  materialsedit::ListOutputReset();
  materialsedit::ListHeadingWrite();
  CostDataRecord& cost = CatalogueRecords().cost;
  cost = CostDataRecord{};
  const struct {
    double amount;
    const char* code;
    const char* name;
    int32_t flag;
  } rows[] = {{2.0, "CS-01", "Csavar M6", 5}, {1.5, "AL-02", "Alátét", 0}, {0.0, "NEM", "Nem látszik", 1},
              {3.0, "UTAN", "Utána sem", 1}};
  for (int i = 0; i < 4; ++i) {
    cost.rowValue[i] = rows[i].amount;
    Put(cost.rowCode[i], rows[i].code);
    Put(cost.rowText[i], rows[i].name);
    cost.rowNumber[i] = rows[i].flag;
  }
  cost.values[0] = 100.0;
  Put(cost.unit, "db");
  materialsedit::ListItem() = materialsedit::ListItemState{1, 1, 1};
  materialsedit::ListItemWrite("ANYAG-1");
  materialsedit::ListPageFooter();
  EXPECT_EQ(Written(), GoldenToday("database_listing.Txt"));
}

// A field's group: its header with the field's designation and titles, then its totals
// over the page's last rows, which end the page.
TEST_F(ListOutputTest, AFieldGroupHasItsHeaderAndItsTotalsEndThePage) {
  materialsedit::ListOutputState& o = materialsedit::ListOutput();
  o.linesPerPage = 30;
  o.collectionMode = 1;
  o.costEstimate = 1;
  Put(materialsedit::MaterialsList().list.title, "Mezős próba");
  Put(ProjectFieldNames().designation[0], "H01");
  Put(ProjectFieldTitles().title[0], "Első mező");
  Put(ProjectFieldTitles().title2[0], "Második sor");
  FieldUnit().currentField = 1;
  materialsedit::ListOutputReset();
  materialsedit::ListHeadingWrite();
  materialsedit::GroupHeaderWrite(-1);
  EXPECT_STREQ(o.groupTitle, materialsedit::ListTextsOf().devices) << "every group starts with the devices' heading";
  Write({"Q1", 2, 2, 3, 100.0, 10.0});
  materialsedit::GroupTotalsWrite();
  EXPECT_EQ(o.lineCount, -1);
  EXPECT_EQ(o.materialTotal, 0);
  EXPECT_EQ(Written(), GoldenToday("field_group.Txt"));
  FieldUnit().currentField = 0;
}

// The wrap's cuts: a long line after its last separator, a line break skipped once
// after a line of 40 characters, an empty line between two breaks, and at most 39
// slots however long the comment.
TEST_F(ListOutputTest, TheCommentWrapCutsAfterSeparatorsAndKeepsLineBreaks) {
  const struct {
    std::string comment;
    std::vector<std::string> slots;
  } cases[] = {
      {std::string(35, 'a') + " bbbbbbb", {std::string(35, 'a') + " ", "bbbbbbb"}},
      {std::string(30, 'a') + " " + std::string(9, 'b') + "\r\nrest", {std::string(30, 'a') + " ", std::string(9, 'b'), "rest"}},
      {"one\r\n\r\ntwo", {"one", "\x07", "two"}},
      {std::string(50, 'x'), {std::string(41, 'x'), std::string(9, 'x')}},
  };
  for (const auto& c : cases) {
    materialsedit::ListCommentWrapFill(c.comment.c_str());
    const materialsedit::CommentWrap& w = materialsedit::ListCommentWrap();
    ASSERT_EQ(w.filled, static_cast<int32_t>(c.slots.size())) << c.comment;
    for (size_t i = 0; i < c.slots.size(); ++i) EXPECT_EQ(std::string(w.slots[i]), c.slots[i]) << c.comment;
  }
  std::string many;
  for (int i = 0; i < 60; ++i) many += "sor\r\n";
  materialsedit::ListCommentWrapFill(many.c_str());
  EXPECT_EQ(materialsedit::ListCommentWrap().filled, 39);
}

TEST_F(ListOutputTest, WordSeparatorsAreBlanksControlsAndPunctuationNeverAccents) {
  const std::string text = cp1250::FromUtf8("a -/=.:;?!\tő_");
  std::string marks;
  for (size_t i = 0; i < text.size(); ++i) marks += materialsedit::IsWordSeparator(text.c_str(), static_cast<int>(i)) ? '1' : '0';
  EXPECT_EQ(marks, "0111111111100");
  Put(CatalogueRecords().cost.text, "ab\r\ncd");
  EXPECT_EQ(materialsedit::CommentNoBreakAt(2), 0);
  EXPECT_EQ(materialsedit::CommentNoBreakAt(3), 1);
  EXPECT_EQ(materialsedit::CommentNoBreakAt(754), 1);
}

// A list of wide lines with its own page header and footer (as the database lists have):
// each line kept whole up to its width and cut there, the list's own calls at every
// break; and a run reset after it is the materials list again.
int g_headers = 0, g_footers = 0;

TEST_F(ListOutputTest, AWideListKeepsItsLinesAndItsOwnHeaderAndFooter) {
  materialsedit::ListOutputState& o = materialsedit::ListOutput();
  o.linesPerPage = 10;
  o.formFeed = 0;
  materialsedit::ListOutputReset();
  materialsedit::ListLineWidthSet(433);
  g_headers = g_footers = 0;
  o.pageHeader = [] {
    materialsedit::ListOutput().lineCount = 0;
    ++materialsedit::ListOutput().pageCount;
    ++g_headers;
    materialsedit::ListLineWriteText("HEAD");
  };
  // A footer's lines never break the page.
  o.pageFooter = [] {
    ++g_footers;
    materialsedit::ListLineClear();
    std::strcpy(materialsedit::ListOutput().line, "FOOT");
    materialsedit::ListLineWrite(-1);
    materialsedit::ListOutput().lineCount = -1;
  };
  const std::string wide(433, 'x'), wider = std::string(433, 'y') + "cut";
  for (int i = 0; i < 8; ++i) materialsedit::ListLineWriteText((i % 2 ? wide : wider).c_str());
  materialsedit::ListLineFill('_');
  materialsedit::ListLineWrite(1);
  materialsedit::ListPageFooter();
  EXPECT_EQ(g_headers, 2);
  EXPECT_EQ(g_footers, 2);
  std::string expected;
  auto line = [&](const std::string& text) { expected += "\r\n    " + text; };
  line("HEAD");
  for (int i = 0; i < 5; ++i) line(i % 2 ? wide : std::string(433, 'y'));
  line("FOOT");
  line("HEAD");
  for (int i = 5; i < 8; ++i) line(i % 2 ? wide : std::string(433, 'y'));
  line(std::string(433, '_'));
  line("FOOT");
  EXPECT_EQ(Written(), expected);

  materialsedit::ListOutputReset();
  EXPECT_EQ(o.lineWidth, materialsedit::kListLineLength);
  EXPECT_EQ(o.pageHeader, nullptr);
  EXPECT_EQ(o.pageFooter, nullptr);
  materialsedit::ListLineWidthSet(9999);
  EXPECT_EQ(o.lineWidth, materialsedit::kListLineMost);
}

}  // namespace

// The strip editors' terminal rows as a designer reads them: a terminal with its own name
// is shown by it, the wire type of level 0 stands in the potential column, and the page
// reference of the renumbering list counts from the plan kind's first page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cp1250.h"
#include "settings/terminal_select.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "strips/model/strip_entry_fields.h"
#include "strips/drawing/strip_rows.h"
#include "terminals/terminal_search.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class StripRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StripEditorAllocate(StripEditorKind::Renumbering));
    std::strcpy(StripEditor().stripLabel, "X1");
    StripEditor().stripBaseNumber = 0;
    settings_ = CurrentProjectSettings();
    CurrentProjectSettings().designationChar1 = 0;
    CurrentProjectSettings().designationChar2 = 0;
    wireTypes_ = FieldRecords().wireTypes;
    firstPage_ = PageList().firstPage;
    ConnectionPointTable& table = R().table;
    table.count = 8;
    for (int i = 0; i < 8; ++i) {
      table.entries[i].inUse = 1;
      table.entries[i].subPoints = 1;
      for (ConnectionPointLevel& level : table.entries[i].sub) level.potential = -1;
      R().newPosition[i] = static_cast<int16_t>(i + 1);
    }
  }
  void TearDown() override {
    StripEditorFree();
    CurrentProjectSettings() = settings_;
    FieldRecords().wireTypes = wireTypes_;
    PageList().firstPage = firstPage_;
  }
  static StripRenumberRecord& R() { return StripEditor().renumber[0]; }
  static ConnectionPointEntry& E(int slot) { return R().table.entries[slot]; }
  static void Name(int slot, int mode, const char* name) {
    E(slot).nameMode = static_cast<int8_t>(mode);
    std::memcpy(reinterpret_cast<char*>(&E(slot)) + 58, name, std::strlen(name) + 1);
  }
  ProjectSettingsRecord settings_{};
  WireTypeList wireTypes_{};
  decltype(PageList().firstPage) firstPage_{};
};

TEST_F(StripRowsTest, ANamedTerminalIsShownByItsNameInItsColour) {
  Name(6, 1, "PE");
  Name(5, 16, "N");
  EXPECT_EQ(StripTerminalDesignation(E(6), 6), "-X1:PE");
  EXPECT_EQ(StripTerminalDesignation(E(4), 4), "-X1:5");
  const StripRow named = RenumberTerminalRow(0, 6, false, false);
  EXPECT_EQ(named.cells[1].text, "-X1:PE");
  EXPECT_EQ(named.cells[1].colour, RGB(0, 120, 220));
  EXPECT_EQ(RenumberTerminalRow(0, 5, false, false).cells[1].colour, RGB(0, 32, 164));
  EXPECT_EQ(RenumberTerminalRow(0, 6, true, false).cells[1].colour, RGB(0, 164, 255)) << "selected";
  EXPECT_EQ(RenumberTerminalRow(0, 4, false, false).cells[1].colour, RGB(0, 0, 0));
  // The terminal search shows the same designation and colour.
  EXPECT_EQ(TerminalSearchRow(R().table, 6, false).cells[1].text, "-X1:PE");
  EXPECT_EQ(TerminalSearchRow(R().table, 6, false).cells[1].colour, RGB(0, 120, 220));
}

TEST_F(StripRowsTest, TheLevelLettersComeFromTheSettings) {
  E(6).subPoints = 3;
  E(6).sub[0].values9[0] = 2;
  E(6).sub[2].values9[0] = 4;
  EXPECT_EQ(StripTerminalDesignation(E(6), 6), "-X1:7/ac") << "the defaults below 33";
  CurrentProjectSettings().designationChar1 = '.';
  CurrentProjectSettings().designationChar2 = 'A';
  EXPECT_EQ(StripTerminalDesignation(E(6), 6), "-X1:7.AC");
}

TEST_F(StripRowsTest, LevelZerosWireTypeStandsInThePotentialColumn) {
  WireTypeList& list = FieldRecords().wireTypes;
  list.count = 2;
  std::strcpy(list.entry[0].name, "H07V-K 1,5");
  std::strcpy(list.entry[1].name, "NYAF 2,5 mm2 kek");
  E(2).sub[0].potential = 0;
  E(2).wireColour = 3;
  std::strcpy(E(2).sub[0].text, "L1");
  StripRow row = RenumberTerminalRow(0, 2, false, false);
  EXPECT_EQ(row.cells[3].text, "H07V-K 1,5");
  EXPECT_EQ(row.cells[3].colour, RGB(255, 128, 0));
  EXPECT_EQ(TerminalSearchRow(R().table, 2, false).cells[3].text, "H07V-K 1,5");
  E(2).wireColour = 0;
  E(2).sub[0].potential = 1;
  row = RenumberTerminalRow(0, 2, false, false);
  EXPECT_EQ(row.cells[3].text, "NYAF 2,5 mm") << "the 11 characters of the name";
  EXPECT_EQ(row.cells[3].colour, RGB(255, 0, 0));
  // Without a wire type: the potential text in blue, then the other levels'.
  E(2).sub[0].potential = -1;
  E(2).subPoints = 2;
  E(2).sub[1].potential = 0;
  row = RenumberTerminalRow(0, 2, false, false);
  EXPECT_EQ(row.cells[3].text, "L1,H07V-K 1,5");
  EXPECT_EQ(row.cells[3].colour, RGB(0, 128, 255));
}

TEST_F(StripRowsTest, TheRenumberingListsPageReferenceCountsFromThePlansFirstPage) {
  PageList().firstPage = 10;
  E(3).sub[0].values9[0] = 3;
  E(3).sub[0].values17[0] = 4;
  E(3).sub[0].values21[0] = 2;
  char expected[40] = "";
  PageGridRefFormat(13, 4, 2, expected);
  EXPECT_EQ(RenumberTerminalRow(0, 3, false, false).cells[7].text, expected);
  EXPECT_EQ(TerminalSearchRow(R().table, 3, false).cells[8].text, expected);
  // A three-level terminal on levels a and c: the first connected level's page, and the
  // levels in brackets.
  E(4).subPoints = 3;
  E(4).sub[1].values9[0] = 0;
  E(4).sub[0].values9[0] = 0;
  E(4).sub[2].values9[0] = 5;
  E(4).sub[2].values17[0] = 1;
  E(4).sub[2].values21[0] = 1;
  E(4).sub[0].values9[0] = 7;
  E(4).sub[0].values17[0] = 3;
  E(4).sub[0].values21[0] = 0;
  PageGridRefFormat(17, 3, 0, expected);
  EXPECT_EQ(RenumberTerminalRow(0, 4, false, false).cells[7].text, std::string(expected) + "[a-c]");
  E(4).sub[0].values9[0] = 0;
  PageGridRefFormat(15, 1, 1, expected);
  EXPECT_EQ(RenumberTerminalRow(0, 4, false, false).cells[7].text, std::string(expected) + "[--c]");
}

// A type row names the terminal kind, not a running number; a type without a
// catalogue entry says so, and a three-level type shows its level count.
TEST_F(StripRowsTest, TheTypeRowsNameTheKindAndTheLevels) {
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const TerminalTypesRecord kept = types;
  types.secondNumber[4] = 3;
  types.catalogueId1[4] = 0;
  types.values9[4][0] = 3;
  StripRow row = TerminalTypeRow(4, 1, 0, false);
  EXPECT_EQ(row.cells[0].text, settings::TerminalFunctionName(3));
  EXPECT_EQ(row.cells[0].text, "Földelő kapocs"_cp.c_str());
  EXPECT_EQ(row.cells[1].text, "-");
  EXPECT_EQ(row.cells[2].text, "Nincs tipusa");
  EXPECT_EQ(row.cells[3].text, "Nincs...  ");
  EXPECT_EQ(row.cells[6].text.substr(0, 4), "3 - ");
  EXPECT_GT(row.cells[6].text.size(), 4u);
  types.values9[4][0] = 1;
  EXPECT_EQ(TerminalTypeRow(4, 1, 0, false).cells[6].text, "");
  // The logical symbol of the type stands in column 4; a type without one leaves it empty.
  EXPECT_EQ(TerminalTypeRow(4, 1, 0, false).cells[4].symbol, nullptr);
  StyleRecord style{};
  style.kind = 1, style.index = 3, style.size[0] = style.size[1] = 6;
  std::memcpy(types.block1[4], &style, sizeof style);
  EXPECT_EQ(TerminalTypeRow(4, 1, 0, false).cells[4].symbol, types.block1[4]);
  EXPECT_EQ(TerminalTypeRow(4, 1, 0, false).cells[5].symbol, nullptr);
  // The type change editor's type list: the replacement is named by its kind too.
  ASSERT_TRUE(StripEditorAllocate(StripEditorKind::TypeChange));
  StripEditor().currentStrip = 0;
  StripEditor().typeChange[0].typePresent[4] = 1;
  types.secondNumber[5] = 2;
  StripEditor().typeChange[0].replacementType[4] = 7;
  row = TypeListRow(4, false);
  EXPECT_EQ(row.cells[0].text, "Földelő kapocs"_cp.c_str());
  EXPECT_EQ(row.cells[7].text, "Átmenő kapocs"_cp.c_str());
  types = kept;
}

}  // namespace

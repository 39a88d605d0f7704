// Number texts with a decimal comma, byte blocks, short names, shortened paths and the
// deletion of one database element group.
#include "base_utils.h"

#include <string>

#include "db_elem.h"
#include "drawing_fixture.h"
#include "win32_automation.h"

namespace {

TEST(NumberText, CommaIsTheDecimalSeparatorUpToTheFirstPointOrComma) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"3,5", 3.5}, {"1.234,5", 1.234}, {"1,234.5", 1.234}, {"-0,25", -0.25}, {"", 0.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(qv_atof(c.text), c.value) << c.text;
}

TEST(NumberText, LongTextIsRefusedWithABox) {
  AutomationReset();
  const std::string longText(256, '1');
  EXPECT_EQ(qv_atof(longText.c_str()), 0.0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "qv_atof", 0), 0);
  EXPECT_EQ(qv_atof(std::string(255, '1').c_str()), 1.1111111111111112e254);
}

TEST(NumberText, StrtodLeavesTheTextAsItWas) {
  char text[] = "12,5 mm";
  char* end = nullptr;
  EXPECT_DOUBLE_EQ(qv_strtod(text, &end), 12.5);
  EXPECT_EQ(end, text + 4);
  EXPECT_STREQ(text, "12,5 mm");
}

TEST(ByteBlocks, EqualityAndZeroTests) {
  const uint8_t a[4] = {1, 2, 3, 4}, b[4] = {1, 2, 9, 4}, z[3] = {};
  EXPECT_EQ(IsDifferenceInThis(a, b, 0), 1);
  EXPECT_EQ(IsDifferenceInThis(a, b, -5), 1);
  EXPECT_EQ(IsDifferenceInThis(a, b, 2), 1);
  EXPECT_EQ(IsDifferenceInThis(a, b, 3), 0);
  EXPECT_EQ(IsOnlyZeroInData(z, 3), 1);
  EXPECT_EQ(IsOnlyZeroInData(a, 0), 1);
  EXPECT_EQ(IsOnlyZeroInData(b, 4), 0);
}

TEST(ShortNames, TrailingBlanksAndControlCharactersDoNotCount) {
  AutomationReset();
  EXPECT_EQ(SameName32(nullptr, "Alap  \t", "Alap", 0), 1);
  EXPECT_EQ(SameName32(nullptr, "Alap", "alap", 0), 0);
  const std::string a(40, 'x'), b = std::string(32, 'x') + "yyy";
  EXPECT_EQ(SameName32(nullptr, a.c_str(), b.c_str(), 0), 1);
  EXPECT_EQ(AutomationLogCount(), 0);
  EXPECT_EQ(SameName32(nullptr, "Alap", "Alap", 1), 1);
  EXPECT_EQ(AutomationLogCount(), 1);
}

TEST(AbbreviatedPath, ThreeFormsAlwaysShorterThanTheLimit) {
  char out[200];
  const std::string name = "Rajz01.Raj";  // 10 characters
  const std::string shortFolder = "C:\\Tervek\\Projekt1\\";  // 20 characters
  AbbreviatePath(out, 41, shortFolder.c_str(), name.c_str());
  EXPECT_EQ(std::string(out), shortFolder + name);

  std::string longFolder = "C:\\";
  while (longFolder.size() < 60) longFolder += "Mappa\\";
  longFolder.resize(60);
  const std::string kept = longFolder;
  AbbreviatePath(out, 41, longFolder.c_str(), name.c_str());
  EXPECT_EQ(std::string(out), longFolder.substr(0, 26) + "...\\" + name);
  EXPECT_EQ(std::string(out).size(), 40u);
  EXPECT_EQ(longFolder, kept);  // the caller's folder is not cut

  const std::string longName(50, 'n');
  AbbreviatePath(out, 41, longFolder.c_str(), longName.c_str());
  EXPECT_EQ(std::string(out), "C:\\...\\" + std::string(26, 'n') + "...");
  AbbreviatePath(out, 41, "\\\\szerver\\megosztas\\mappa\\", longName.c_str());
  EXPECT_EQ(std::string(out).substr(0, 5), "\\...\\");
  EXPECT_LT(std::string(out).size(), 41u);
  for (int32_t limit = 1; limit < 16; ++limit) {
    AbbreviatePath(out, limit, longFolder.c_str(), longName.c_str());
    EXPECT_LT(static_cast<int32_t>(std::strlen(out)), limit);
  }
}

class GroupDelete : public DrawingTest {
 protected:
  // Appends to the drawing a group of n lines built in the paste buffer; returns the
  // address of its group start.
  int32_t AppendGroup(const char* name, int32_t n) {
    DrawingDataAdress(0);
    grafik_layers_clear();
    for (int32_t i = 0; i < n; ++i) WriteLine(1, 2, i);
    DbElemHeaderReset();
    DbElemNamesSet(name, "", "");
    RecordsToDbElem(0);
    DrawingDataAdress(1);
    const int32_t start = get_record_adress(1001);
    DrawingDataAdress(0);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t == REC_EMPTY) continue;
      const int32_t at = get_record_adress(1002);
      record_data_read(t);
      DrawingDataAdress(1);
      record_write(t);
      DrawingDataAdress(0);
      set_record_adress(at);
    }
    DrawingDataAdress(1);
    return start;
  }
};

TEST_F(GroupDelete, DeletesUpToItsEndAndLeavesTheNextGroup) {
  const int32_t first = AppendGroup("A", 2);
  const int32_t second = AppendGroup("B", 3);
  ASSERT_GT(second, first);
  const int32_t total = static_cast<int32_t>(Walk().size());
  EXPECT_EQ(total, 4 + 5);
  rewind_record();
  while (next_record(252, 1) != REC_GROUP_START) {}
  ASSERT_EQ(get_record_adress(1002), first);
  CommandTypeChange();
  DelNextDataBase(0);
  const std::vector<int32_t> live = Walk();
  ASSERT_EQ(live.size(), 5u);
  EXPECT_EQ(live.front(), second);
  CommandUndo(1);
  EXPECT_EQ(Walk().size(), 9u);
}

}  // namespace

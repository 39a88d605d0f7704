// A type group's attribute list read from its tagged text: the list must open the text,
// the attributes are scanned on from where the one before ended, and the list's end
// counts only right at the scan's position.
#include "cableentry/type_attribute_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"

namespace {

std::map<int, std::string> Filled(const cableentry::TypeAttributeTable& table) {
  std::map<int, std::string> out;
  for (int i = 0; i < cableentry::kTypeAttributeSlots; ++i) {
    EXPECT_EQ(table[i][cableentry::kTypeAttributeNameSize - 1], 0) << "slot " << i << " ends with its zero";
    if (table[i][0]) out[i] = std::string(table[i]);
  }
  return out;
}

TEST(TypeAttributeListParse, EachAttributeGoesToItsSlotInTheOrderTheScanMeetsIt) {
  const std::string fifty(50, 'a');
  const struct {
    const char* why;
    std::string text;
    std::map<int, std::string> slots;
  } cases[] = {
      {"two attributes, one between them absent",
       "<Attributs><Attrib0>IP54</Attrib0><Attrib2>230V</Attrib2></Attributs>", {{0, "IP54"}, {2, "230V"}}},
      {"a long value is cut to 35 characters and the next one is whole",
       "<Attributs><Attrib0>" + fifty + "</Attrib0><Attrib1>b</Attrib1></Attributs>",
       {{0, std::string(35, 'a')}, {1, "b"}}},
      {"a leading blank: no list", " <Attributs><Attrib0>IP54</Attrib0></Attributs>", {}},
      {"the list tag anywhere but at the start: no list", "x<Attributs><Attrib0>IP54</Attrib0></Attributs>", {}},
      {"an attribute before a lower one is passed over",
       "<Attributs><Attrib2>x</Attrib2><Attrib0>y</Attrib0></Attributs>", {{0, "y"}}},
      {"the list's end right behind an attribute stops the scan",
       "<Attributs><Attrib0>a</Attrib0></Attributs><Attrib1>b</Attrib1>", {{0, "a"}}},
      {"the list's end behind a line break does not",
       "<Attributs><Attrib0>a</Attrib0>\r\n</Attributs>\r\n<Attrib1>b</Attrib1>", {{0, "a"}, {1, "b"}}},
      {"line breaks between the tags keep the scan going to the last slot",
       "<Attributs>\r\n<Attrib0>a</Attrib0>\r\n<Attrib63>z</Attrib63>\r\n</Attributs>\r\n", {{0, "a"}, {63, "z"}}},
      {"an unclosed attribute moves the scan behind its opening tag",
       "<Attributs><Attrib1>b</Attrib1><Attrib0>a</Attributs>", {}},
      {"a closing tag ahead of its opening one encloses nothing",
       "<Attributs></Attrib0><Attrib0>a<Attrib1>b</Attrib1></Attributs>", {{1, "b"}}},
      {"attribute 1 is not attribute 10", "<Attributs><Attrib10>t</Attrib10></Attributs>", {{10, "t"}}},
      {"an empty value", "<Attributs><Attrib0></Attrib0><Attrib1>b</Attrib1></Attributs>", {{1, "b"}}},
      {"no text", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    cableentry::TypeAttributeTable table;
    std::memset(table, 'x', sizeof table);
    cableentry::TypeAttributeListParse(c.text.c_str(), static_cast<int32_t>(c.text.size()), table);
    EXPECT_EQ(Filled(table), c.slots);
  }
  // A text is read only as far as its length, and the bytes of a value as they are.
  const std::string cut = "<Attributs><Attrib0>" + std::string("Szín"_cp.c_str()) + "</Attrib0>";
  cableentry::TypeAttributeTable table;
  cableentry::TypeAttributeListParse(cut.c_str(), static_cast<int32_t>(cut.size()), table);
  EXPECT_EQ(cp1250::ToUtf8(table[0]), "Szín");
  cableentry::TypeAttributeListParse(cut.c_str(), static_cast<int32_t>(cut.size()) - 1, table);
  EXPECT_EQ(table[0][0], 0);
}

TEST(TaggedListParse, OtherListsAndSlotSizesFollowTheSameScan) {
  char slots[3][8];
  const char text[] = "<Datas><Data0>hosszú érték</Data0><Data2>10</Data2><Data1>x</Data1></Datas>";
  cableentry::TaggedListParse(text, sizeof text, "Datas", "Data", &slots[0][0], 8, 3);
  EXPECT_EQ(std::string(slots[0]), std::string("hosszú érték").substr(0, 7));
  EXPECT_STREQ(slots[1], "x");
  EXPECT_STREQ(slots[2], "") << "met before the lower one, so passed over";
  cableentry::TaggedListParse("<Mas><Data0>1</Data0></Mas>", 30, "Datas", "Data", &slots[0][0], 8, 3);
  EXPECT_STREQ(slots[0], "");
}

class TypeAttributeListStore : public SegbaseTest {
 protected:
  static constexpr int kUnit = 12;
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(kUnit, "Tipus.Msf", {10, 10, 10});
    ASSERT_EQ(DataBaseSetSegmens(kUnit, 2, 3, 5), 0);
    ASSERT_EQ(DataBaseSetSegmens(kUnit, 2, 4, 5), 0);
  }
  void TearDown() override {
    DataBaseUnitClose(kUnit);
    SegbaseTest::TearDown();
  }
};

TEST_F(TypeAttributeListStore, TheTypesFifthSegmentFillsTheModulesTableAndNoElementClearsIt) {
  const char text[] = "<Attributs><Attrib3>400V</Attrib3><Attrib1>x</Attrib1><Attrib5>IP65</Attrib5></Attributs>";
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 2, 3, 5, text, sizeof text - 1), 0);
  EXPECT_GE(cableentry::TypeAttributeListRead(kUnit, 3), 0);
  EXPECT_EQ(Filled(cableentry::TypeAttributeList()), (std::map<int, std::string>{{1, "x"}, {5, "IP65"}}));
  // A type without a list, and no type at all, leave the table empty.
  EXPECT_GE(cableentry::TypeAttributeListRead(kUnit, 4), 0);
  EXPECT_TRUE(Filled(cableentry::TypeAttributeList()).empty());
  EXPECT_GE(cableentry::TypeAttributeListRead(kUnit, 3), 0);
  EXPECT_EQ(cableentry::TypeAttributeListRead(kUnit, 0), -1);
  EXPECT_TRUE(Filled(cableentry::TypeAttributeList()).empty());
}

}  // namespace

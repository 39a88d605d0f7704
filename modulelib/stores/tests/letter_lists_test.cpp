// Designation letter lists: codes and device lists through the field unit, counts
// kept within the buffers, and the place and field designation parts.
#include <cstring>

#include "../../../segbase/tests/segbase_fixture.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/record_text.h"

using namespace modulekit;

namespace {

class LetterListsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(1, "Mezo.Dat", {12, 0, 260, 0, 0});
    FieldUnit() = FieldUnitState{};
  }
};

TEST_F(LetterListsTest, CodesAndDeviceListsRoundTrip) {
  LetterListStore& s = LetterLists();
  s.codeCount = 2;
  s.codes[0] = SignCodeEntry{1, "K"};
  s.codes[1] = SignCodeEntry{2, "Q"};
  ASSERT_EQ(SignCodesWrite(1), 0);
  EXPECT_EQ(ReadSegment(1, 0, 4, 2).size(), 12u);
  s.numberCount = 1;
  s.numbers[0] = SignNumberEntry{3, 1, 2, "K12"};
  ASSERT_EQ(SignNumbersWrite(1, 1), 0);
  const auto list = ReadSegment(1, 2, 1, 2);
  ASSERT_EQ(list.size(), 29u);
  EXPECT_EQ(I32(list, 0), 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.data() + 12)), "K12");
  s.codeCount = 0;
  ASSERT_EQ(SignCodesRead(1), 0);
  EXPECT_EQ(s.codeCount, 2);
  EXPECT_STREQ(s.codes[1].code, "Q");
  ASSERT_EQ(SignNumbersRead(1, 1), 0);
  EXPECT_EQ(s.numberCount, 1);
  EXPECT_STREQ(s.numbers[0].designation, "K12");
  EXPECT_EQ(SignNumbersRead(1, 0), -1);
  EXPECT_EQ(s.numberCount, 0);
  EXPECT_EQ(FieldUnit().projectChanged, 1);
}

TEST_F(LetterListsTest, StoredCountsBeyondTheBuffersAreClamped) {
  ASSERT_EQ(DataBaseSetSegmens(1, 2, 5, 2), 0);
  const int32_t count = 300;
  std::vector<uint8_t> entries(29 * 300, 0x41);
  ASSERT_EQ(DataBaseSegmensWrite(1, 2, 5, 1, &count, 4), 0);
  ASSERT_EQ(DataBaseSegmensWrite(1, 2, 5, 2, entries.data(), static_cast<int>(entries.size())), 0);
  ASSERT_EQ(SignNumbersRead(1, 5), 0);
  EXPECT_EQ(LetterLists().numberCount, 256);
  EXPECT_EQ(std::strlen(LetterLists().numbers[255].designation), 16u);
  const int32_t lying = 40;  // more entries counted than stored
  ASSERT_EQ(DataBaseSegmensWrite(1, 2, 5, 1, &lying, 4), 0);
  ASSERT_EQ(DataBaseSegmensWrite(1, 2, 5, 2, entries.data(), 29 * 3), 0);
  ASSERT_EQ(SignNumbersRead(1, 5), 0);
  EXPECT_EQ(LetterLists().numberCount, 3);
}

TEST(DesignationTest, PlaceAndFieldParts) {
  PlaceStore& places = Places();
  places.records.assign(2, PlaceRecord{});
  places.count = 1;
  RecordTextSet(places.records[0].name, "P1");
  RecordTextSet(places.records[0].railName[2], "X3");
  places.records[0].field = 4;
  RecordTextSet(ProjectFieldNames().designation[3], "H04");
  std::string text;
  PlaceSignAppend(text, 0, 3, 1);
  EXPECT_EQ(text, "+P1/X3");
  text.clear();
  PlaceSignAppend(text, 0, 0, 1);
  EXPECT_EQ(text, "+P1");
  text.clear();
  PlaceSignAppend(text, -1, 3, 0);
  EXPECT_EQ(text, "****");
  text.clear();
  FieldSignAppend(text, 0, 1);
  EXPECT_EQ(text, "=H04");
  text.clear();
  FieldSignAppend(text, 0, 0);
  EXPECT_EQ(text, "H04");
  text.clear();
  FieldSignAppend(text, 1, 0);
  EXPECT_EQ(text, "****");
}

}  // namespace

// Mounting places: the current layout byte for byte, every older layout converted,
// the buffer sizes, newer and damaged data, and the choice of the current place.
#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "record_bytes.h"
#include "stores/field_unit.h"
#include "stores/places.h"

using namespace modulekit;

namespace {

class PlacesTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(1, "Mezo.Dat", {12, 0, 0, 0, 0});
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 2, 2), 0);
    FieldUnit() = FieldUnitState{};
    FieldUnit().fieldWritable = 1;
    FieldUnit().currentField = 3;
  }
  void StoreRaw(const std::vector<uint8_t>& header, const std::vector<uint8_t>& array) {
    ASSERT_EQ(DataBaseSegmensWrite(1, 0, 2, 1, header.data(), static_cast<int>(header.size())), 0);
    ASSERT_EQ(DataBaseSegmensWrite(1, 0, 2, 2, array.data(), static_cast<int>(array.size())), 0);
  }
  static std::vector<uint8_t> Header(int32_t count, const char* version) {
    std::vector<uint8_t> h(version ? 10 : 4, 0);
    PutLe(h, 0, count, 4);
    if (version) std::memcpy(h.data() + 4, version, std::strlen(version) + 1);
    return h;
  }
};

TEST_F(PlacesTest, V841RecordConvertsAndGetsDefaultRailsBeyondThirty) {
  std::vector<uint8_t> old(1210, 0);
  PutLe(old, 0, 0x01020304, 4);
  old[4] = 3;
  PutLe(old, 9, 1, 4);
  old[13] = 2;
  PutText(old, 14, "=H01+S1 szekrény"_cp);  // 16 characters
  PutText(old, 31, "Kapcsolószekrény"_cp);
  PutText(old, 64 + 17 * 29, "Sín30"_cp);
  PutText(old, 574 + 17 * 29, "X30");
  PutLe(old, 1084 + 2 * 29, -7, 2);
  old[1144] = 5;
  old[1145] = 6;
  StoreRaw(Header(1, "V8.41"), old);
  ASSERT_EQ(PlacesRead(0, 0), 2);
  ASSERT_EQ(Places().count, 1);
  const auto b = Image(Places().records[0]);
  EXPECT_EQ(LeAt(b, 0, 4), 0x01020304);
  EXPECT_EQ(b[4], 3);
  EXPECT_EQ(LeAt(b, 9, 4), 1);
  EXPECT_EQ(b[13], 2);
  EXPECT_EQ(TextAt(b, 14), "=H01+S1 szekrény"_cp.view());
  EXPECT_EQ(TextAt(b, 31), "Kapcsolószekrény"_cp.view());
  EXPECT_EQ(TextAt(b, 64 + 17 * 29), "Sín30"_cp.view());
  EXPECT_EQ(TextAt(b, 1118 + 17 * 29), "X30");
  EXPECT_EQ(LeAt(b, 2172 + 2 * 29, 2), -7);
  EXPECT_EQ(TextAt(b, 64 + 17 * 30), "./AE");
  EXPECT_EQ(TextAt(b, 64 + 17 * 51), "./AZ");
  EXPECT_EQ(TextAt(b, 64 + 17 * 52), "./BA");
  EXPECT_EQ(TextAt(b, 64 + 17 * 61), "./BJ");
  EXPECT_EQ(TextAt(b, 1118 + 17 * 30), "X31");
  EXPECT_EQ(TextAt(b, 1118 + 17 * 61), "X62");
  EXPECT_EQ(b[2296], 5);
  EXPECT_EQ(b[2297], 6);
  for (size_t at = 2302; at < 4722; ++at) ASSERT_EQ(b[at], 0) << at;  // rail entries, block
  EXPECT_EQ(Places().currentPlace, 1);  // the first place in use
}

TEST_F(PlacesTest, OldestLayoutWithFourByteHeaderAndEightCharacterTexts) {
  std::vector<uint8_t> old(584 * 2, 0);
  PutText(old, 14, "ABCDEFGHIJK");       // only 8 characters belong to the name
  PutText(old, 23, "Régi hely"_cp);
  PutText(old, 56 + 9 * 14, "R15");
  PutText(old, 272 + 9 * 14, "X15");
  PutLe(old, 488 + 4 * 14, 0x00050009, 4);  // the low int16 is the value
  PutText(old, 584 + 14, "Második"_cp);
  StoreRaw(Header(2, nullptr), old);
  ASSERT_EQ(PlacesRead(0, 0), 2);
  ASSERT_EQ(Places().count, 2);
  const PlaceRecord& p = Places().records[0];
  EXPECT_STREQ(p.name, "ABCDEFGH");
  EXPECT_STREQ(p.description, "Régi hely"_cp);
  EXPECT_STREQ(p.railName[14], "R15");
  EXPECT_STREQ(p.stripName[14], "X15");
  EXPECT_EQ(p.railValue[14], 9);
  EXPECT_STREQ(p.railName[15], "./P");
  EXPECT_STREQ(p.stripName[15], "X16");
  EXPECT_STREQ(Places().records[1].name, "Második"_cp);
}

TEST_F(PlacesTest, V800AndV900Layouts) {
  std::vector<uint8_t> v8(722, 0);
  PutText(v8, 14, "P8");
  PutText(v8, 56 + 9 * 29, "R30");
  PutText(v8, 326 + 9 * 29, "X30");
  PutLe(v8, 596 + 2 * 29, 12, 2);
  v8[656] = 1;
  StoreRaw(Header(1, "V8.00"), v8);
  ASSERT_EQ(PlacesRead(0, 0), 2);
  EXPECT_STREQ(Places().records[0].railName[29], "R30");
  EXPECT_STREQ(Places().records[0].stripName[29], "X30");
  EXPECT_EQ(Places().records[0].railValue[29], 12);
  EXPECT_EQ(Places().records[0].PlaceGenerationMark, 1);
  EXPECT_STREQ(Places().records[0].railName[30], "./AE");

  std::vector<uint8_t> v9(2362, 0);
  PutText(v9, 64 + 17 * 61, "R62");
  for (int i = 0; i < 64; ++i) v9[2298 + i] = static_cast<uint8_t>(i + 1);
  StoreRaw(Header(1, "V9.00"), v9);
  ASSERT_EQ(PlacesRead(0, 0), 2);
  const auto b = Image(Places().records[0]);
  EXPECT_EQ(TextAt(b, 64 + 17 * 61), "R62");
  EXPECT_EQ(LeAt(b, 2298, 4), 0);     // no protection rating before V10.0
  EXPECT_EQ(b[4658], 1);              // the place block moved behind the rail entries
  EXPECT_EQ(b[4721], 64);
}

TEST_F(PlacesTest, CurrentLayoutWritesAndReadsBackByteForByte) {
  std::vector<uint8_t> array(4722 * 3);
  for (size_t i = 0; i < array.size(); ++i) array[i] = static_cast<uint8_t>(i * 13 + 1);
  for (int r = 0; r < 3; ++r) {  // texts end inside their fields
    uint8_t* rec = array.data() + 4722 * r;
    rec[14 + 16] = 0;
    rec[31 + 32] = 0;
    for (int k = 0; k < 62; ++k) rec[64 + 17 * k + 16] = rec[1118 + 17 * k + 16] = 0;
  }
  StoreRaw(Header(3, "V10.0"), array);
  ASSERT_EQ(PlacesRead(0, 0), 2);
  ASSERT_EQ(PlacesWrite(0), 0);
  EXPECT_EQ(ReadSegment(1, 0, 2, 2), array);
  EXPECT_EQ(ReadSegment(1, 0, 2, 1), Header(3, "V10.0"));
  EXPECT_EQ(FieldUnit().projectChanged, 1);
}

TEST_F(PlacesTest, BufferHoldsSpareRecordsUpToTwoHundredFiftyFive) {
  struct Case { int32_t count; size_t capacity; int32_t kept; };
  for (const Case& c : {Case{253, 255, 253}, Case{255, 255, 255}, Case{300, 255, 255},
                        Case{2, 6, 2}}) {
    StoreRaw(Header(c.count, "V10.0"), std::vector<uint8_t>(4722 * c.kept, 0));
    ASSERT_EQ(PlacesRead(0, 0), 2) << c.count;
    EXPECT_EQ(Places().records.size(), c.capacity) << c.count;
    EXPECT_EQ(Places().count, c.kept) << c.count;
  }
}

TEST_F(PlacesTest, NoPlacesShortArraysNewerAndUnknownData) {
  ASSERT_EQ(PlacesRead(0, 0), 2);  // nothing stored
  EXPECT_EQ(Places().count, 0);
  EXPECT_STREQ(Places().records[0].name, "?????");
  EXPECT_STREQ(Places().records[0].description, "Nincs elnevezve...");
  EXPECT_STREQ(Places().records[0].stripName[0], "X 1");
  EXPECT_STREQ(Places().records[0].stripName[61], "X62");
  EXPECT_EQ(Places().records[0].field, 3);

  StoreRaw(Header(2, "V10.0"), std::vector<uint8_t>(4722, 7));  // one record short
  ASSERT_EQ(PlacesRead(0, 0), 2);
  EXPECT_EQ(Places().count, 0);
  EXPECT_STREQ(Places().records[0].name, "?????");

  StoreRaw(Header(1, "V7.77"), std::vector<uint8_t>(4722, 0));
  EXPECT_EQ(PlacesRead(0, 0), -1);
  EXPECT_EQ(FieldUnit().fieldWritable, 1);
  StoreRaw(Header(1, "V9.01"), std::vector<uint8_t>(4722, 0));
  EXPECT_EQ(PlacesRead(0, 0), -1);
  EXPECT_EQ(FieldUnit().fieldWritable, 0);  // a newer program's field is never written
}

TEST_F(PlacesTest, CurrentPlaceOrderTableAndFieldMarks) {
  std::vector<uint8_t> array(4722 * 3, 0);
  PutLe(array, 4722 * 0 + 9, 0, 4);    // a free slot
  PutLe(array, 4722 * 1 + 9, 2, 4);
  array[4722 * 1 + 4] = 7;
  PutLe(array, 4722 * 2 + 9, 1, 4);
  array[4722 * 2 + 13] = 4;            // small panel
  StoreRaw(Header(3, "V10.0"), array);
  ASSERT_EQ(PlacesRead(3, 0), 2);
  EXPECT_EQ(Places().currentPlace, 3);
  EXPECT_EQ(Places().selectionMark, 1);
  ASSERT_EQ(PlacesRead(9, 1), 2);      // beyond the count: the first place in use
  EXPECT_EQ(Places().currentPlace, 2);
  EXPECT_EQ(Places().selectionMark, 0);
  PlaceOrderIndexBuild();
  EXPECT_EQ(Places().order[0], 2);
  EXPECT_EQ(Places().order[1], 1);
  EXPECT_EQ(Places().order[2], -1);
  EXPECT_EQ(Places().inUse, 2);
  EXPECT_EQ(Places().currentIndex, 1);
  EXPECT_EQ(PlaceFieldIndex(1), 6);
  EXPECT_EQ(PlaceFieldIndex(0), 0);
  EXPECT_EQ(PlaceFieldIndex(-1), -1);
  uint8_t marks[255] = {};
  PlaceFieldsMark(marks);
  EXPECT_EQ(marks[7], 2);
  EXPECT_EQ(marks[1], 2);   // field number 0 counts as field 1
  EXPECT_EQ(marks[2], 0);
}

}  // namespace

// Versioned list segments: current lists round-trip, old layouts are upgraded on read,
// counts stay within the caller's buffer, foreign tags and short segments read empty;
// the device type list upgrades and the tab-joined text parts.
#include "frame/name_lists.h"
#include "frame/segment_readers.h"

#include <cstring>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"

using namespace modulekit;

namespace {

class NameListsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(2, "Kat.Msf", {4, 20, 0, 0, 0});
  }
  static void StoreOld(int element, int16_t count, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(DataBaseSetSegmens(2, 1, element, 1), 0);
    ASSERT_EQ(DataBaseJellemzoWrite(2, 1, element, &count, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(2, 1, element, 1, bytes.data(), static_cast<int>(bytes.size())), 0);
  }
};

TEST_F(NameListsTest, CurrentListsRoundTripAndOldOnesAreUpgraded) {
  std::vector<uint8_t> buffer(15 + 129 * 39, 0xEE);
  for (int i = 0; i < 2; ++i) {
    int16_t number = static_cast<int16_t>(10 + i);
    std::memcpy(buffer.data() + 15 + i * 39, &number, 2);
    std::snprintf(reinterpret_cast<char*>(buffer.data() + 15 + i * 39 + 2), 37, "Megszak\xedt\xf3 %i", i);
  }
  ASSERT_EQ(DataNameListKI_Version(2, 1, 39, buffer.data(), 3, 2, "NameList_V10.0", 15), 0);
  std::vector<uint8_t> read(buffer.size(), 0xAA);
  int count = -1;
  ASSERT_EQ(DataNameListBE_Version(2, 1, static_cast<int>(read.size()), 39, 129, read.data(), 3, &count,
                                   "NameList_V10.0", 15), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(std::memcmp(read.data(), buffer.data(), 15 + 2 * 39), 0);
  EXPECT_EQ(read[15 + 2 * 39], 0) << "the rest of the buffer is cleared";

  // Three 18-byte entries without a tag become three 39-byte entries after it.
  std::vector<uint8_t> old(3 * 18, 0);
  for (int i = 0; i < 3; ++i) {
    old[i * 18] = static_cast<uint8_t>(i + 1);
    std::memcpy(old.data() + i * 18 + 2, "0123456789ABCDEF", 16);  // a text filling its field
  }
  StoreOld(4, 3, old);
  ASSERT_EQ(DataNameListBE_Version(2, 1, static_cast<int>(read.size()), 39, 129, read.data(), 4, &count,
                                   "NameList_V10.0", 15), 0);
  EXPECT_EQ(count, 3);
  EXPECT_STREQ(reinterpret_cast<char*>(read.data()), "NameList_V10.0");
  EXPECT_EQ(read[15 + 2 * 39], 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(read.data() + 15 + 39 + 2)), "0123456789ABCDEF");
}

TEST_F(NameListsTest, ForeignShortAndOversizedListsReadSafely) {
  std::vector<uint8_t> buffer(15 + 4 * 39, 0);
  std::memcpy(buffer.data(), "TypeList_V10.0", 15);
  ASSERT_EQ(DataNameListKI(2, 1, 1, buffer.data(), 5, 15 + 39), 0);
  int16_t one = 1;
  ASSERT_EQ(DataBaseJellemzoWrite(2, 1, 5, &one, 1), 0);
  std::vector<uint8_t> read(buffer.size(), 0xAA);
  int count = -1;
  DataNameListBE_Version(2, 1, static_cast<int>(read.size()), 39, 129, read.data(), 5, &count, "NameList_V10.0", 15);
  EXPECT_EQ(count, 0) << "another list's tag";
  EXPECT_EQ(read[0], 0);

  // A stored count of 30000 over a small segment: the read stays within the buffer and
  // an unrecognised length gives an empty list.
  StoreOld(6, 30000, std::vector<uint8_t>(100, 0x41));
  DataNameListBE_Version(2, 1, static_cast<int>(read.size()), 39, 129, read.data(), 6, &count, "NameList_V10.0", 15);
  EXPECT_EQ(count, 0);
  StoreOld(7, -5, std::vector<uint8_t>(10, 0x41));
  EXPECT_EQ(DataNameListBE_Version(2, 1, static_cast<int>(read.size()), 39, 129, read.data(), 7, &count,
                                   "NameList_V10.0", 15), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(DataNameListBE_Version(2, 1, 100, 39, 129, nullptr, 7, &count, "NameList_V10.0", 15), -1);
  EXPECT_EQ(DataNameListBE_Version(0, 1, static_cast<int>(read.size()), 39, 129, read.data(), 7, &count,
                                   "NameList_V10.0", 15), -1);

  // An old list longer than the caller's buffer holds once upgraded keeps what fits.
  StoreOld(8, 3, std::vector<uint8_t>(3 * 18, 0x42));
  std::vector<uint8_t> small(15 + 2 * 39 + 1, 0xAA);
  DataNameListBE_Version(2, 1, static_cast<int>(small.size()) - 1, 39, 129, small.data(), 8, &count,
                         "NameList_V10.0", 15);
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(reinterpret_cast<char*>(small.data()), "NameList_V10.0");
  EXPECT_EQ(small[15 + 39], 0x42);
  EXPECT_EQ(small.back(), 0xAA) << "nothing written past the buffer";

  // Plain lists: the count is cut to the buffer, a short segment reads as empty.
  StoreOld(9, 50, std::vector<uint8_t>(50 * 4, 0x43));
  std::vector<uint8_t> plain(40, 0);
  EXPECT_EQ(DataNameListBE(2, 1, static_cast<int>(plain.size()), 4, 100, plain.data(), 9, &count), 0);
  EXPECT_EQ(count, 10);
  StoreOld(10, 5, std::vector<uint8_t>(12, 0x43));
  EXPECT_EQ(DataNameListBE(2, 1, static_cast<int>(plain.size()), 4, 100, plain.data(), 10, &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(DataNameListBE(2, 1, static_cast<int>(plain.size()), 4, 100, plain.data(), 0, &count), -1);
}

TEST_F(NameListsTest, DataRecordNeedsItsVersion) {
  std::vector<uint8_t> record(39, 0x55);
  std::memcpy(record.data(), "V10.0", 6);
  ASSERT_EQ(DataBaseSetSegmens(2, 1, 11, 2), 0);
  ASSERT_EQ(DataBaseSegmensWrite(2, 1, 11, 2, record.data(), 39), 0);
  uint8_t buffer[39];
  EXPECT_EQ(DataRecordV10Read(2, 1, 11, 2, buffer), 0);
  EXPECT_EQ(buffer[38], 0x55);
  std::memcpy(record.data(), "V9.00", 6);
  ASSERT_EQ(DataBaseSegmensWrite(2, 1, 11, 2, record.data(), 39), 0);
  EXPECT_EQ(DataRecordV10Read(2, 1, 11, 2, buffer), 0);
  EXPECT_EQ(buffer[38], 0);
  EXPECT_EQ(DataRecordV10Read(2, 1, 0, 2, buffer), 0);
}

TEST_F(NameListsTest, MaterialNumbersAndVersionMarks) {
  MaterialChanged() = 0;
  EXPECT_EQ(AnyagSzamKI(2, 1, 12, "?"), 0);
  EXPECT_EQ(AnyagSzamKI(2, 1, 0, "123"), 0);
  EXPECT_EQ(MaterialChanged(), 0) << "nothing to write";
  ASSERT_EQ(AnyagSzamKI(2, 1, 12, "A-1234567890123456"), 0);
  EXPECT_EQ(MaterialChanged(), 1);
  char text[16];
  int length = 0;
  ASSERT_EQ(SegmentText15Read(2, 1, 12, text, &length), 0);
  EXPECT_EQ(length, 15);
  EXPECT_STREQ(text, "A-1234567890123");

  HWND window = CreateWindowExA(0, "Static", "Katal\xf3gus: r\xe9gi", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  DataVersionKind() = 0;
  ASSERT_EQ(DatabaseVersionMark(window, 2, 5, "MaterialData V10.0"), 0);
  EXPECT_EQ(DataVersionKind(), 5);
  char title[64] = "";
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "Katal\xf3gus: 'V10.0'");
  char name[64] = "";
  ASSERT_EQ(DataBaseNameRead(2, 0, 1, name, sizeof name), 0);
  EXPECT_STREQ(name, "MaterialData V10.0");
  DataVersionKind() = 2;
  WindowTitleVersionAppend(window);
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "Katal\xf3gus:") << "an unknown kind appends nothing";
  EXPECT_NE(DatabaseVersionMark(window, 9, 4, "x"), 0) << "a unit that is not open";
  EXPECT_EQ(DataVersionKind(), 2);
  DestroyWindow(window);
}

TEST(DeviceTypeListTest, OlderLayoutsAreRewrittenAndCountsCut) {
  std::vector<uint8_t> record(DEVICE_TYPE_LIST_SIZE, 0);
  int16_t count = 600;
  std::memcpy(record.data(), &count, 2);
  std::memcpy(record.data() + 2, "V9.00", 6);
  std::memcpy(record.data() + 8, "Q1", 3);
  std::memcpy(record.data() + 8 + 9, "Megszakito", 11);
  std::memset(record.data() + 8 + 24, 0x11, 16);
  int32_t value = 1250;
  std::memcpy(record.data() + 8 + 56, &value, 4);
  std::memcpy(record.data() + 8 + 71, "Q2", 3);
  DeviceTypeListUpgradeV900(record.data());
  std::memcpy(&count, record.data(), 2);
  EXPECT_EQ(count, 510);
  EXPECT_STREQ(reinterpret_cast<char*>(record.data() + 2), "V10.0");
  EXPECT_STREQ(reinterpret_cast<char*>(record.data() + 8), "Q1");
  EXPECT_STREQ(reinterpret_cast<char*>(record.data() + 8 + 9), "Megszakito");
  EXPECT_EQ(record[8 + 85], 0x11);
  std::memcpy(&value, record.data() + 8 + 117, 4);
  EXPECT_EQ(value, 1250);
  EXPECT_STREQ(reinterpret_cast<char*>(record.data() + 8 + 123), "Q2");

  std::fill(record.begin(), record.end(), 0);
  count = 2;
  std::memcpy(record.data(), &count, 2);
  std::memcpy(record.data() + 2, "ABCDEFG", 7);  // a mark longer than 4 characters
  std::memcpy(record.data() + 2 + 5, "Szakaszolo", 11);
  DeviceTypeListUpgradeOld(record.data());
  EXPECT_STREQ(reinterpret_cast<char*>(record.data() + 8), "ABCD");
  EXPECT_STREQ(reinterpret_cast<char*>(record.data() + 8 + 9), "Szakaszolo");
}

TEST(TextPartsTest, JoinAndSplitStayWithinTheirBuffers) {
  char joined[63];
  TextPartsJoin(joined, "K1", "Rel\xe9", "x", 2);
  EXPECT_STREQ(joined, "K1\tRel\xe9");
  TextPartsJoin(joined, "a", "b", "c", 0);
  EXPECT_STREQ(joined, "");
  const std::string long30(30, 'x');
  TextPartsJoin(joined, long30.c_str(), long30.c_str(), long30.c_str(), 3);
  EXPECT_EQ(std::strlen(joined), 62u);
  char a[21], b[21], c[21];
  TabTextSplit3("els\xf5\tm\xe1sodik\tharmadik\tnegyedik", a, b, c);
  EXPECT_STREQ(a, "els\xf5");
  EXPECT_STREQ(b, "m\xe1sodik");
  EXPECT_STREQ(c, "harmadik");
  TabTextSplit3((std::string(25, 'y') + "\tz").c_str(), a, b, c);
  EXPECT_EQ(std::strlen(a), 20u);
  EXPECT_STREQ(b, "z");
}

}  // namespace

// The logical page in the field database: the stored bytes, the upgrades of the older
// versions, the read-only switch of a newer one, and refusals of damaged elements.
#include "logical/logical_page_store.h"

#include <cstring>
#include <vector>

#include "logical_page_fixture.h"

using namespace modulekit;

namespace {

constexpr int kPage = 7;

class LogicalPageStoreTest : public LogicalPageFieldTest {
 protected:
  void SetUp() override {
    LogicalPageFieldTest::SetUp();
    Places().count = 1;
    Places().records.assign(2, PlaceRecord{});
    Places().records[0].field = 4;
  }
  static std::vector<uint8_t> Segment(int segment) {
    std::vector<uint8_t> bytes(20000);
    int length = 0;
    if (DataBaseSegmensRead(1, 4, kPage, segment, bytes.data(), 20000, &length) < 0) return {};
    bytes.resize(length);
    return bytes;
  }
  static int Segments() {
    int count = 0, lengths[8];
    return DataBaseGetSegmens(1, 4, kPage, &count, lengths, 8) < 0 ? -1 : count;
  }
  static std::string Name() {
    char name[19] = {};
    DataBaseNameRead(1, 4, kPage, name, 18);
    return name;
  }
  // A stored grid of an older version: planes 1-4 (and 5) of the given words.
  static void StoreRaw(const char* version, std::vector<std::vector<uint32_t>> planes) {
    ASSERT_EQ(DataBaseSetSegmens(1, 4, kPage, static_cast<int>(planes.size())), 0);
    for (size_t p = 0; p < planes.size(); ++p) {
      std::vector<uint8_t> bytes(16000);
      planes[p].resize(4000);
      for (int i = 0; i < 4000; ++i) PutI32(bytes, 4 * i, static_cast<int32_t>(planes[p][i]));
      ASSERT_EQ(DataBaseSegmensWrite(1, 4, kPage, static_cast<int>(p + 1), bytes.data(), 16000), 0);
    }
    ASSERT_EQ(DataBaseNameWrite(1, 4, kPage, version), 0);
  }
};

TEST_F(LogicalPageStoreTest, WrittenGridIsFourLittleEndianPlanesUnderTheVersionName) {
  *logical::LogicalWordRef(1, 1, 0) = 0x01020304;
  *logical::LogicalWordRef(4, 79, 49) = static_cast<int32_t>(0x80000001u);
  logical::LogicalPageMarkChanged();
  EXPECT_EQ(logical::LogicalPageWrite(kPage), -1);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageStored);
  EXPECT_EQ(+ell_.ProjectChanged, 1);
  EXPECT_EQ(Segments(), 4);
  EXPECT_EQ(Name(), "LogicalPage:V9.00");
  const auto first = Segment(1);
  ASSERT_EQ(first.size(), 16000u);
  EXPECT_EQ(first[4], 0x04);
  EXPECT_EQ(first[5], 0x03);
  EXPECT_EQ(first[7], 0x01);
  const auto fourth = Segment(4);
  EXPECT_EQ(I32(fourth, 15996), static_cast<int32_t>(0x80000001u));
  // Nothing changed: nothing written.
  const int changes = Segments();
  EXPECT_EQ(logical::LogicalPageWrite(kPage), -1);
  EXPECT_EQ(Segments(), changes);
}

// The changed word is the host record's, where the shell's "page changed" test and the
// toolbar's save button read it: a grid changed alone is a changed page to them too.
TEST_F(LogicalPageStoreTest, TheChangedWordIsTheHostRecordsWhereTheShellReadsIt) {
  EXPECT_EQ(host_.ChangeCountWord, logical::kLogicalPageStored);
  logical::SetLogicalCellCoreNumber(3, 4, 70);
  EXPECT_EQ(host_.ChangeCountWord, logical::kLogicalPageChanged);
  EXPECT_EQ(logical::LogicalPageWrite(kPage), -1);
  EXPECT_EQ(host_.ChangeCountWord, logical::kLogicalPageStored);
  // Whoever else marks the host's word makes the grid one to write.
  host_.ChangeCountWord = logical::kLogicalPageChanged;
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
  EXPECT_EQ(logical::LogicalPageWrite(kPage), -1);
  EXPECT_EQ(host_.ChangeCountWord, logical::kLogicalPageStored);
}

TEST_F(LogicalPageStoreTest, FifthPlaneIsKeptOnlyWhileSomeCellNeedsIt) {
  *logical::LogicalWordRef(2, 8, 8) = 1 << 5;  // potential identifier
  *logical::LogicalWordRef(5, 8, 8) = 4711;
  logical::LogicalPageMarkChanged();
  ASSERT_EQ(logical::LogicalPageWrite(kPage), -1);
  EXPECT_EQ(Segments(), 5);
  EXPECT_EQ(I32(Segment(5), 4 * (8 * 80 + 8)), 4711);
  *logical::LogicalWordRef(5, 8, 8) = 0;
  logical::LogicalPageMarkChanged();
  ASSERT_EQ(logical::LogicalPageWrite(kPage), -1);
  EXPECT_EQ(Segments(), 4);
  // Read back: no fifth segment reads as all zero.
  *logical::LogicalWordRef(5, 8, 8) = 99;
  EXPECT_EQ(logical::LogicalPageRead(kPage), -1);
  EXPECT_EQ(logical::LogicalWord(5, 8, 8), 0);
  EXPECT_EQ(logical::LogicalWord(2, 8, 8), 1 << 5);
}

TEST_F(LogicalPageStoreTest, ReadTakesThePagePlaceFromTheFirstCell) {
  StoreRaw("LogicalPage:V9.00", {{(1u << 2) | (3u << 10)}, {}, {}, {}});
  EXPECT_EQ(logical::LogicalPageRead(kPage), -1);
  EXPECT_EQ(logical::LogicalPage().pagePlace, 1);
  EXPECT_EQ(logical::LogicalPage().pageRail, 3);
  EXPECT_EQ(logical::LogicalPage().pageFieldIndex, 3);
  EXPECT_EQ(logical::LogicalPage().oldFormat, 0);
}

TEST_F(LogicalPageStoreTest, DamagedElementsGiveTheEmptyPage) {
  struct Case {
    const char* what;
    std::vector<size_t> sizes;
  } const cases[] = {
      {"short plane", {16000, 15996, 16000, 16000}},
      {"long plane", {16000, 16000, 16004, 16000}},
      {"three planes", {16000, 16000, 16000}},
      {"short fifth plane", {16000, 16000, 16000, 16000, 100}},
  };
  for (const Case& c : cases) {
    WriteElement(1, 4, kPage, c.sizes);
    DataBaseNameWrite(1, 4, kPage, "LogicalPage:V9.00");
    *logical::LogicalWordRef(2, 3, 3) = 77;
    EXPECT_EQ(logical::LogicalPageRead(kPage), 2) << c.what;
    EXPECT_EQ(logical::LogicalWord(2, 3, 3), 0) << c.what;
    EXPECT_EQ(logical::LogicalCellKind(0, 0), logical::kKindFieldName) << c.what;
  }
  pageRecord_[7] = 1;  // not a circuit page: planes untouched
  *logical::LogicalWordRef(2, 3, 3) = 77;
  EXPECT_EQ(logical::LogicalPageRead(kPage), 2);
  EXPECT_EQ(logical::LogicalWord(2, 3, 3), 77);
}

TEST_F(LogicalPageStoreTest, APageNeverStoredReadsEmptyWithoutAMessage) {
  AutomationLogClear();
  *logical::LogicalWordRef(2, 3, 3) = 77;
  EXPECT_EQ(logical::LogicalPageRead(kPage), 2);
  EXPECT_EQ(logical::LogicalWord(2, 3, 3), 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "", 0), -1);
}

TEST_F(LogicalPageStoreTest, NewerVersionMakesTheUnitReadOnly) {
  StoreRaw("LogicalPage:V9.01", {{}, {5}, {}, {}});
  EXPECT_EQ(logical::LogicalPageRead(kPage), -1);
  EXPECT_EQ(logical::LogicalWord(2, 0, 0), 5);
  EXPECT_EQ(IsDataBaseWrite(1), 0);
  EXPECT_EQ(+ell_.ProjectWritable, 0);
  EXPECT_EQ(host_.EditAllowed, 0);
}

TEST_F(LogicalPageStoreTest, OlderVersionsAreUpgradedAndRewritten) {
  // An old page connector (code 250) at (2,2) and an old terminal with its side-2 bit
  // in the third word at (3,3), stored as V8.41.
  std::vector<uint32_t> first(4000), third(4000), second(4000), fourth(4000);
  first[2 * 80 + 2] = 1u | (1u << 17) | (1u << 25);
  third[2 * 80 + 2] = 250u | (3u << 24);
  first[3 * 80 + 3] = 1u << 16;
  third[3 * 80 + 3] = 1u << 23;
  second[5] = (1u << 5) | (1u << 7) | 2u;
  StoreRaw("LogicalPage:V8.41", {first, second, third, fourth});
  EXPECT_EQ(logical::LogicalPageRead(kPage), -1);
  EXPECT_EQ(logical::LogicalCellKind(2, 2), logical::kKindPageConnector);
  EXPECT_EQ(logical::LogicalWord(1, 2, 2), 1 | (1 << 17));
  EXPECT_EQ(logical::LogicalWord(3, 2, 2) >> 24, 0);
  EXPECT_EQ(logical::LogicalTerminalS1Flag(3, 3), 64);
  EXPECT_EQ(logical::LogicalWord(3, 3, 3), 0);
  EXPECT_EQ(logical::LogicalWord(2, 5, 0), 2);
  EXPECT_EQ(logical::LogicalPage().oldFormat, 0);
  EXPECT_EQ(Name(), "LogicalPage:V9.00");
  EXPECT_EQ(I32(Segment(3), 4 * (2 * 80 + 2)), 250 | (1 << 8));
}

TEST_F(LogicalPageStoreTest, ReadOnlyProjectUpgradesInMemoryOnly) {
  std::vector<uint32_t> first(4000), third(4000);
  first[0] = 1u | (1u << 30);
  StoreRaw("LogicalPage:V8.41", {first, {}, third, {}});
  ell_.ProjectWritable = 0;
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(logical::LogicalPageRead(kPage), -1);
    EXPECT_EQ(logical::LogicalWord(1, 0, 0), 1);
    EXPECT_EQ(logical::LogicalPage().oldFormat, 1);
    EXPECT_EQ(Name(), "LogicalPage:V8.41");
    EXPECT_EQ(I32(Segment(1), 0), 1 | (1 << 30));
  }
}

TEST_F(LogicalPageStoreTest, AnUpgradedGridWrittenLaterTakesTheCurrentName) {
  // Read while the project could not be written: upgraded in memory only.
  StoreRaw("LogicalPage:V8.41", {{}, {}, {}, {}});
  ell_.ProjectWritable = 0;
  ASSERT_EQ(logical::LogicalPageRead(kPage), -1);
  ASSERT_EQ(logical::LogicalPage().oldFormat, 1);
  // Written later in the current layout: a terminal whose rail lies in bits 18-23.
  ell_.ProjectWritable = 1;
  *logical::LogicalWordRef(1, 6, 6) = 1 << 16;
  *logical::LogicalWordRef(3, 6, 6) = 40 << 18;
  logical::LogicalPageMarkChanged();
  ASSERT_EQ(logical::LogicalPageWrite(kPage), -1);
  EXPECT_EQ(Name(), "LogicalPage:V9.00");
  ASSERT_EQ(logical::LogicalPageRead(kPage), -1);
  EXPECT_EQ(logical::LogicalWord(3, 6, 6), 40 << 18);  // not upgraded a second time
  EXPECT_EQ(logical::LogicalCellRailNumber(6, 6), 41);
}

TEST_F(LogicalPageStoreTest, OldestCableMarksAndReferencesAreConverted) {
  // Before V8.00: a cable mark (old code 248) with bit 15 and an old 5-bit value at
  // bits 4-8 of the fourth word; a horizontal wire run whose start has a reference.
  std::vector<uint32_t> first(4000), second(4000), third(4000), fourth(4000);
  const int mark = 10 * 80 + 10;
  first[mark] = 1u | (1u << 17);
  third[mark] = 248u;
  fourth[mark] = (1u << 15) | (5u << 4) | (3u << 16);
  const int run = 20 * 80 + 30;
  second[run] = 2u | 16u;
  second[run + 1] = 2u;
  fourth[run] = 1u | (2u << 7) | (3u << 14) | (4u << 21);
  StoreRaw("no version", {first, second, third, fourth});
  EXPECT_EQ(logical::LogicalPageRead(kPage), -1);
  EXPECT_EQ(logical::LogicalCellKind(10, 10), logical::kKindCableMark2);
  const int32_t* cableWord = logical::LogicalWordRef(4, 10, 10);
  EXPECT_EQ(logical::LogicalCellCableIndex(cableWord), 3);
  EXPECT_EQ((*cableWord >> 3) & 0x3F, 5);
  EXPECT_EQ(logical::LogicalWord(4, 30, 20), 1 | (2 << 7) | (3 << 16) | (4 << 24));
  EXPECT_EQ(logical::LogicalReferenceConvert(static_cast<int32_t>(0x80000005u)), 5);
}

}  // namespace

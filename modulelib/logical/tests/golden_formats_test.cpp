// The logical page grid in the field database byte for byte against the golden files
// that fixtures/make_golden_files.py writes from the layout of the grid's words: a page
// filled through the grid's words and setters is stored as the golden segments, a
// stored page is read and written again unchanged, and a page of an older version is
// upgraded and rewritten as the golden upgraded page of its version.
#include <cstring>
#include <string>
#include <vector>

#include "../../docfiles/tests/golden_file.h"
#include "logical_page_fixture.h"

using namespace modulekit;

namespace {

constexpr int kPage = 7;
constexpr int kOtherPage = 9;

// The grid's word parts, as the grid's layout names them.
uint32_t First(int place, int rail, bool element = false, bool terminal = false, bool origin = false,
               bool turned = false, bool frame = false, int level = 0) {
  return (element ? 1u : 0u) | (frame ? 2u : 0u) | static_cast<uint32_t>(place) << 2 |
         static_cast<uint32_t>(rail) << 10 | (terminal ? 1u << 16 : 0u) | (origin ? 1u << 17 : 0u) |
         (turned ? 1u << 18 : 0u) | static_cast<uint32_t>(level) << 20;
}
uint32_t ElementThird(uint32_t kind, uint32_t number = 0) { return kind << 1 | number << 9; }
uint32_t Reference(uint32_t field, uint32_t page, uint32_t column, uint32_t row) {
  return field | page << 7 | column << 16 | row << 24;
}

void Set(int plane, int column, int row, uint32_t word) {
  *logical::LogicalWordRef(plane, column, row) = static_cast<int32_t>(word);
}
void Or(int plane, int column, int row, uint32_t bits) {
  *logical::LogicalWordRef(plane, column, row) |= static_cast<int32_t>(bits);
}

// The generator's current page.
void FillCurrentPage() {
  for (int plane = 1; plane <= logical::kLogicalPlanes; ++plane)
    std::memset(logical::LogicalPage().plane[plane - 1], 0, logical::kLogicalPlaneBytes);
  for (int row = 0; row < logical::kLogicalRows; ++row)
    for (int column = 0; column < logical::kLogicalColumns; ++column) Set(1, column, row, First(1, 2));
  Set(1, 0, 0, First(1, 2, true, false, true));
  Set(3, 0, 0, ElementThird(logical::kKindFieldName));
  for (int c : {10, 11})
    for (int r : {5, 6}) {
      Set(1, c, r, First(1, 2, true, false, c == 10 && r == 5, true));
      Set(3, c, r, ElementThird(0, 57) | 1u << 22);
    }
  Set(1, 14, 5, First(3, 0, true, false, true));
  Set(3, 14, 5, ElementThird(3, 12));

  Set(1, 20, 10, First(1, 0, false, true, false, false, false, 2));
  Set(2, 20, 10, 1u << 6 | 1u << 1);
  Set(3, 20, 10, 1u << 2 | 5u << 3 | 17u << 8 | 3u << 18 | 1u << 24 | 1u << 26 | 1u << 28 | 3u << 29);
  Set(4, 20, 10, 3u | 4u << 7 | 5u << 14 | 6u << 21 | 2u << 28 | 1u << 30);
  const unsigned char label[4] = {'F', 0xF5, '1', 0};  // "Fő1"
  uint32_t labelWord = 0;
  std::memcpy(&labelWord, label, 4);
  Set(5, 20, 10, labelWord);
  Set(1, 21, 10, First(1, 2, false, true));
  Set(3, 21, 10, 9u << 3 | 18u << 8);
  Set(4, 21, 10, 1u << 31 | 7u);
  Set(5, 21, 10, 16u | 1234u << 16);

  for (int c = 30; c < 40; ++c) Set(2, c, 20, 1u << 1 | 8u << 8);
  Or(2, 30, 20, 1u << 4);
  Set(4, 30, 20, Reference(3, 12, 45, 7));
  Set(1, 35, 20, First(1, 2, true, false, true));
  Or(2, 35, 20, 1u << 17 | 120u << 18 | 1u << 31);
  Set(3, 35, 20, ElementThird(logical::kKindCableMark1));
  int32_t* cable = logical::LogicalWordRef(4, 35, 20);
  *cable = 5 << 25;
  logical::SetLogicalCellCableIndex(cable, 300);
  logical::SetLogicalCellCoreNumber(35, 20, 70);
  Set(1, 40, 20, First(1, 2, true, false, true));
  Set(2, 40, 20, 8u << 8);
  Set(3, 40, 20, ElementThird(logical::kKindBusWireLabel));
  Set(1, 36, 22, First(1, 2, true, false, true));
  Set(3, 36, 22, ElementThird(logical::kKindCableMark2));
  Set(4, 36, 22, 1u << 1 | 9u << 3);

  for (int r = 2; r < 9; ++r) Set(2, 50, r, 1u);
  Set(2, 60, 30, 1u << 2);
  Set(2, 62, 31, 1u << 3);
  Set(1, 79, 25, First(1, 2, true, false, true));
  Set(2, 79, 25, 1u << 29 | 1u << 30 | 1u << 31);
  Set(3, 79, 25, ElementThird(logical::kKindPageConnector));
  Set(4, 79, 25, Reference(2, 3, 10, 40));
  Set(2, 45, 30, 1u << 5);
  Set(5, 45, 30, 123456u);
  for (int c = 0; c < logical::kLogicalColumns; ++c) Set(1, c, 45, First(2, 0, false, false, false, false, true));
}

class GoldenFormatsTest : public LogicalPageFieldTest {
 protected:
  void SetUp() override {
    LogicalPageFieldTest::SetUp();
    Places().count = 3;
    Places().records.assign(3, PlaceRecord{});
  }
  void TearDown() override {
    DataBaseUnitClose(1);
    LogicalPageFieldTest::TearDown();
  }
  // The page's segments one after another, as the golden files hold them.
  static std::vector<uint8_t> Stored(int page) {
    int count = 0, lengths[8];
    EXPECT_EQ(DataBaseGetSegmens(1, logical::kLogicalPageLevel, page, &count, lengths, 8), 0);
    std::vector<uint8_t> bytes;
    for (int segment = 1; segment <= count; ++segment) {
      const auto data = ReadSegment(1, logical::kLogicalPageLevel, page, segment);
      bytes.insert(bytes.end(), data.begin(), data.end());
    }
    return bytes;
  }
  static std::string Name(int page) {
    char name[19] = {};
    DataBaseNameRead(1, logical::kLogicalPageLevel, page, name, 18);
    return name;
  }
  static void Store(int page, const std::vector<uint8_t>& grid, const char* version) {
    const int segments = static_cast<int>(grid.size() / logical::kLogicalPlaneBytes);
    ASSERT_EQ(DataBaseSetSegmens(1, logical::kLogicalPageLevel, page, segments), 0);
    for (int s = 0; s < segments; ++s) {
      ASSERT_EQ(DataBaseSegmensWrite(1, logical::kLogicalPageLevel, page, s + 1, grid.data() + s * logical::kLogicalPlaneBytes,
                                     logical::kLogicalPlaneBytes),
                0);
    }
    ASSERT_EQ(DataBaseNameWrite(1, logical::kLogicalPageLevel, page, version), 0);
  }
};

TEST_F(GoldenFormatsTest, CurrentPageIsWrittenAndRereadByteForByte) {
  const auto golden = Golden("logical_page_v900.grid");
  FillCurrentPage();
  logical::LogicalPageMarkChanged();
  ASSERT_EQ(logical::LogicalPageWrite(kPage), -1);
  const auto written = Stored(kPage);
  EXPECT_TRUE(written == golden) << FirstDifference(written, golden, logical::kLogicalPlaneBytes);
  EXPECT_EQ(Name(kPage), logical::kLogicalPageVersion);

  Store(kOtherPage, golden, logical::kLogicalPageVersion);
  logical::ClearLogicalPage();
  ASSERT_EQ(logical::LogicalPageRead(kOtherPage), -1);
  logical::LogicalPageMarkChanged();
  ASSERT_EQ(logical::LogicalPageWrite(kPage + 1), -1);
  const auto rewritten = Stored(kPage + 1);
  EXPECT_TRUE(rewritten == golden) << FirstDifference(rewritten, golden, logical::kLogicalPlaneBytes);
  EXPECT_EQ(Name(kPage + 1), logical::kLogicalPageVersion);
}

TEST_F(GoldenFormatsTest, OlderPagesAreUpgradedToTheGoldenPageOfTheirVersion) {
  const auto old = Golden("logical_page_old.grid");
  struct Case {
    const char* version;
    const char* upgraded;
  } const cases[] = {
      {"LogicalPage:V8.41", "logical_page_old_as_v841.grid"},
      {"LogicalPage:V8.24", "logical_page_old_as_v824.grid"},
      {"LogicalPage:V8.00", "logical_page_old_as_v800.grid"},
      {"LogicalPage:V7.50", "logical_page_old_as_v750.grid"},
  };
  for (const Case& c : cases) {
    Store(kPage, old, c.version);
    ASSERT_EQ(logical::LogicalPageRead(kPage), -1) << c.version;
    const auto upgraded = Stored(kPage);
    const auto golden = Golden(c.upgraded);
    EXPECT_TRUE(upgraded == golden) << c.version << ": " << FirstDifference(upgraded, golden, logical::kLogicalPlaneBytes);
    EXPECT_EQ(Name(kPage), logical::kLogicalPageVersion) << c.version;
    EXPECT_EQ(logical::LogicalPage().oldFormat, 0) << c.version;
  }
}

}  // namespace

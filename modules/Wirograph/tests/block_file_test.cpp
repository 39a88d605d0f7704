// The block file's logical part and the logical clipboard's layout: what is written is
// read back, and damaged or hostile bytes are refused without a half-taken block.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "blocks/logical_block_file.h"
#include "blocks/block_work.h"
#include "clipboard/logical_clipboard.h"
#include "grafik_record.h"
#include "le_bytes.h"

using namespace circuit;

namespace {

class LogicalBlockFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BlockPlanesAllocate(BlockWork().planes));
    ClearBlockPlanes();
  }
  void TearDown() override { BlockWorkFree(); }

  // A block of 3 x 2 cells with a terminal that carries a potential word.
  static std::vector<uint8_t> SampleBlock() {
    BlockWorkState& w = BlockWork();
    ClearBlockPlanes();
    w.lastColumnIndex = 2, w.lastRowIndex = 1;
    w.planes.At(1, 0, 0) = kCellOccupied | kCellSymbolOrigin;
    w.planes.At(3, 0, 0) = (12 << 9) | (1 << 1);
    w.planes.At(2, 1, 0) = kLinkRight;
    w.planes.At(1, 2, 1) = kCellStopMark;
    w.planes.At(4, 2, 1) = 0x81;
    w.planes.At(5, 2, 1) = 77;
    w.planes.At(5, 0, 0) = 55;  // not a terminal cell: its word does not travel
    return BlockFileBytes();
  }
};

TEST_F(LogicalBlockFileTest, WrittenBlockReadsBackWithItsTerminalWords) {
  const std::vector<uint8_t> bytes = SampleBlock();
  ASSERT_EQ(bytes.size(), 30u + 12 + 4 * (10 + 16000) + 10 + 2 + 6 + 10);
  EXPECT_EQ(std::memcmp(bytes.data(), "TarvoCAD VOLMARK V9.00:Blokk:\0", 30), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 30, "<BLK_Size>\x02\x01<LOG_Halo>", 22), 0);
  int32_t old = -1;
  ASSERT_EQ(BlockFileBytesRead(bytes.data(), bytes.size(), &old), 0);
  const BlockWorkState& w = BlockWork();
  EXPECT_EQ(old, 0);
  EXPECT_EQ(w.lastColumnIndex, 2);
  EXPECT_EQ(w.lastRowIndex, 1);
  EXPECT_EQ(w.planes.At(3, 0, 0), (12 << 9) | (1 << 1));
  EXPECT_EQ(w.planes.At(2, 1, 0), kLinkRight);
  EXPECT_EQ(w.planes.At(4, 2, 1), 0x81);
  EXPECT_EQ(w.planes.At(5, 2, 1), 77);
  EXPECT_EQ(w.planes.At(5, 0, 0), 0);
}

TEST_F(LogicalBlockFileTest, OneColumnBlockKeepsItsCells) {
  BlockWorkState& w = BlockWork();
  w.lastColumnIndex = 0, w.lastRowIndex = 4;
  w.planes.At(3, 0, 3) = 9 << 9;
  const std::vector<uint8_t> bytes = BlockFileBytes();
  ClearBlockPlanes();
  ASSERT_EQ(BlockFileBytesRead(bytes.data(), bytes.size(), nullptr), 0);
  EXPECT_EQ(w.lastRowIndex, 4);
  EXPECT_EQ(w.planes.At(3, 0, 3), 9 << 9);
}

TEST_F(LogicalBlockFileTest, OldHeaderIsReadAndTold) {
  std::vector<uint8_t> bytes = SampleBlock();
  std::memcpy(bytes.data(), kBlockFileHeaderOld, kBlockFileHeaderBytes);
  int32_t old = 0;
  EXPECT_EQ(BlockFileBytesRead(bytes.data(), bytes.size(), &old), 0);
  EXPECT_EQ(old, 1);
}

TEST_F(LogicalBlockFileTest, DamagedFilesAreRefusedWithTheBlockCleared) {
  const std::vector<uint8_t> good = SampleBlock();
  const size_t termAt = 30 + 12 + 4 * 16010;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t result;
  };
  std::vector<Case> cases;
  cases.push_back({"not a block", std::vector<uint8_t>(good.begin(), good.begin() + 29), 1});
  auto header = good;
  header[3] = 'X';
  cases.push_back({"foreign header", header, 1});
  cases.push_back({"cut in a plane", std::vector<uint8_t>(good.begin(), good.begin() + 5000), 2});
  cases.push_back({"cut before the XML tag", std::vector<uint8_t>(good.end() - good.size(), good.end() - 3), 2});
  auto size = good;
  size[40] = 80;
  cases.push_back({"column index beyond the page", size, 2});
  auto tag = good;
  tag[44] = 'x';
  cases.push_back({"plane tag damaged", tag, 2});
  auto count = good;
  le::PutU16(count.data() + termAt + 10, 0x7FFF);
  cases.push_back({"terminal count beyond the file", count, 2});
  auto cell = good;
  cell[termAt + 12] = 200;
  cases.push_back({"terminal cell outside the page", cell, 2});
  for (const Case& c : cases) {
    SampleBlock();
    EXPECT_EQ(BlockFileBytesRead(c.bytes.data(), c.bytes.size(), nullptr), c.result) << c.what;
    EXPECT_EQ(BlockWork().planes.At(3, 0, 0), 0) << c.what << ": nothing half-taken";
    EXPECT_EQ(BlockWork().lastColumnIndex, 0) << c.what;
  }
}

TEST(LogicalBlockFileName, ExtensionIsForced) {
  char name[16] = "Motor.Blk";
  EXPECT_EQ(BlockFileNameExtension(name, sizeof name, ".Lbk"), 0);
  EXPECT_STREQ(name, "Motor.Lbk");
  char bare[16] = "a\\b.c\\Motor";
  EXPECT_EQ(BlockFileNameExtension(bare, sizeof bare, ".Blk"), 0);
  EXPECT_STREQ(bare, "a\\b.c\\Motor.Blk");
  char tight[8] = "Motorka";
  EXPECT_NE(BlockFileNameExtension(tight, sizeof tight, ".Blk"), 0);
}

// Records of the given lengths followed by the 13-byte end record.
std::vector<uint8_t> Records(std::initializer_list<int16_t> lengths) {
  std::vector<uint8_t> out;
  for (int16_t n : lengths) {
    std::vector<uint8_t> r(static_cast<size_t>(n < 2 ? 2 : n), 0);
    le::PutU16(r.data(), static_cast<uint16_t>(n));
    out.insert(out.end(), r.begin(), r.end());
  }
  std::vector<uint8_t> end(GRAFIK_RECORD_OVERHEAD, 0);
  le::PutU16(end.data(), GRAFIK_RECORD_OVERHEAD);
  out.insert(out.end(), end.begin(), end.end());
  return out;
}

TEST(LogicalClipboardLayout, BuiltBlockParsesToItsParts) {
  const char layers[2][32] = {"Vezetek", "7???"};
  const std::vector<uint8_t> graphics = Records({20, 13});
  const uint8_t file[5] = {1, 2, 3, 4, 5};
  const std::vector<uint8_t> block =
      LogicalClipboardBuild(layers, 2, graphics.data(), static_cast<int32_t>(graphics.size()), file, 5);
  ASSERT_EQ(block.size(), 12u + 64 + graphics.size() + 5);
  EXPECT_EQ(le::I32(block.data()), 5);
  EXPECT_EQ(le::I32(block.data() + 4), static_cast<int32_t>(graphics.size()));
  EXPECT_EQ(le::I32(block.data() + 8), 2);
  LogicalClipboard view;
  ASSERT_TRUE(LogicalClipboardParse(block.data(), block.size(), &view));
  EXPECT_TRUE(view.graphicsSound);
  EXPECT_STREQ(reinterpret_cast<const char*>(view.layers + 32), "7???");
  EXPECT_EQ(std::memcmp(view.blockFile, file, 5), 0);
}

TEST(LogicalClipboardLayout, HostileSizesAreRefused) {
  const std::vector<uint8_t> graphics = Records({20});
  const uint8_t file[4] = {9, 9, 9, 9};
  const std::vector<uint8_t> good =
      LogicalClipboardBuild(nullptr, 1, graphics.data(), static_cast<int32_t>(graphics.size()), file, 4);
  struct Case {
    const char* what;
    size_t at;
    int32_t value;
  };
  const Case cases[] = {{"block file longer than the data", 0, 5},
                        {"negative block file", 0, -1},
                        {"graphics longer than the data", 4, 1 << 30},
                        {"negative graphics", 4, -13},
                        {"more layers than the host holds", 8, 256},
                        {"negative layer count", 8, -1}};
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    le::PutU32(bad.data() + c.at, static_cast<uint32_t>(c.value));
    LogicalClipboard view;
    EXPECT_FALSE(LogicalClipboardParse(bad.data(), bad.size(), &view)) << c.what;
  }
  LogicalClipboard view;
  EXPECT_FALSE(LogicalClipboardParse(good.data(), 11, &view)) << "shorter than its head";
}

TEST(LogicalClipboardLayout, DamagedGraphicsStillLeaveTheBlockFileWhereItIs) {
  for (int16_t length : {int16_t{0}, int16_t{5}, int16_t{400}}) {
    std::vector<uint8_t> graphics = Records({20, 20});
    le::PutU16(graphics.data() + 20, static_cast<uint16_t>(length));
    const uint8_t file[3] = {7, 8, 9};
    const std::vector<uint8_t> block =
        LogicalClipboardBuild(nullptr, 0, graphics.data(), static_cast<int32_t>(graphics.size()), file, 3);
    LogicalClipboard view;
    ASSERT_TRUE(LogicalClipboardParse(block.data(), block.size(), &view)) << length;
    EXPECT_FALSE(view.graphicsSound) << length;
    EXPECT_EQ(view.blockFile[0], 7) << length;
  }
}

}  // namespace

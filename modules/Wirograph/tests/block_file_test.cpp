// The block file's name and the logical clipboard's layout: what is written is read
// back, and damaged or hostile bytes are refused without a half-taken block.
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

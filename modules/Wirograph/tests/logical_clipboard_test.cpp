// The logical clipboard with the graphic base: a selected block copied to the Windows
// clipboard with its logical part and without its potential signs, clipboard contents
// that do not hold together refused with the clipboard's message, and the paste's
// block-stretch frame.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "blocks/logical_block_file.h"
#include "blocks/block_work.h"
#include "blocks/redirect_catalogue.h"
#include "clipboard/logical_clipboard.h"
#include "le_bytes.h"
#include "potnumbering/potential_signs.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "stores/project_state.h"
#include "stretch_transform.h"
#include "win32_automation.h"
#include "win32_gdi_clipboard.h"

using namespace modulekit;

using namespace circuit;

namespace {

class LogicalClipboardTest : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    AutomationReset();
    std::strcpy(ModuleHost()->WorkFolderPrefix, "C:\\");
    CurrentFieldState().pageNumber = 2;
    // No catalogue in this installation: the paste finds the redirections loaded.
    RedirectCache().loaded = true;
  }
  void TearDown() override {
    FreeBlockBuffers();
    BlockWorkFree();
    CurrentFieldState().pageNumber = 0;
    RedirectCache() = RedirectCatalogue{};
    AutomationReset();
    RasterBaseTest::TearDown();
  }
  static void Select(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    BlockSelection& s = CurrentBlockSelection();
    s = BlockSelection{};
    s.page = 2;
    s.firstColumn = c1, s.firstRow = r1, s.lastColumn = c2, s.lastRow = r2;
    s.lastColumnIndex = c2 - c1, s.lastRowIndex = r2 - r1;
  }
  static std::vector<uint8_t> ClipboardBytes() {
    const UINT format = RegisterClipboardFormatA(kLogicalClipboardFormat);
    std::vector<uint8_t> bytes;
    if (!OpenClipboard(nullptr)) return bytes;
    if (HANDLE h = GetClipboardData(format)) {
      const auto* p = static_cast<const uint8_t*>(GlobalLock(h));
      if (p) bytes.assign(p, p + GlobalSize(h));
      GlobalUnlock(h);
    }
    CloseClipboard();
    return bytes;
  }
  static void ClipboardPut(const std::vector<uint8_t>& bytes) {
    const UINT format = RegisterClipboardFormatA(kLogicalClipboardFormat);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    ASSERT_TRUE(SetClipboardData(format, memory));
    ASSERT_TRUE(CloseClipboard());
  }
};

TEST_F(LogicalClipboardTest, CopyCarriesTheBlockWithoutItsPotentialSigns) {
  Element(11, 21, 14, 1, 0, raster::kCellSymbolOrigin);
  Across(22, 10, 14);
  Or(2, 12, 22, potnumbering::kCellPotentialSign);
  Set(5, 12, 22, 41);
  Select(10, 20, 14, 23);
  EXPECT_EQ(WriteLogicalClipboard(), 0);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("LogBlockTo.Tmp")));
  const std::vector<uint8_t> bytes = ClipboardBytes();
  LogicalClipboard view;
  ASSERT_TRUE(LogicalClipboardParse(bytes.data(), bytes.size(), &view));
  EXPECT_TRUE(view.graphicsSound);
  ASSERT_GT(view.F, 30);
  ASSERT_TRUE(BlockPlanesAllocate(BlockWork().planes));
  ASSERT_EQ(BlockFileBytesRead(view.blockFile, static_cast<size_t>(view.F), nullptr), 0);
  const BlockWorkState& w = BlockWork();
  EXPECT_EQ(w.lastColumnIndex, 4);
  EXPECT_EQ(w.lastRowIndex, 3);
  EXPECT_EQ(w.planes.At(3, 1, 1), Word(3, 11, 21)) << "the symbol travels";
  EXPECT_TRUE(w.planes.At(2, 2, 2) & raster::kLinkRight);
  EXPECT_FALSE(w.planes.At(2, 2, 2) & potnumbering::kCellPotentialSign) << "the sign stays behind";
  EXPECT_EQ(w.planes.At(5, 2, 2), 0);
  EXPECT_TRUE(Word(2, 12, 22) & potnumbering::kCellPotentialSign) << "the page keeps its sign";
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Logical Clipboard", 0), -1);
}

TEST_F(LogicalClipboardTest, NothingSelectedLeavesTheClipboardAlone) {
  ClipboardPut({1, 2, 3});
  CurrentBlockSelection() = BlockSelection{};
  EXPECT_EQ(WriteLogicalClipboard(), 1);
  EXPECT_EQ(ClipboardBytes(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(LogicalClipboardTest, ContentsThatDoNotHoldTogetherAreRefused) {
  std::vector<uint8_t> bad(12 + 13, 0);
  le::PutU32(bad.data(), 5000);  // a block file part beyond the data
  le::PutU32(bad.data() + 4, 13);
  le::PutU16(bad.data() + 12, 13);
  ClipboardPut(bad);
  EXPECT_EQ(ReadLogicalClipboard(0), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Logical Clipboard: Get data ERROR! [009]", 0), 0);
  EXPECT_FALSE(BlockWork().planes.Ready()) << "the block work is released";
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("LogBlockFrom.Tmp")));
}

TEST_F(LogicalClipboardTest, DamagedGraphicsAreDroppedAndTheLogicalPartStillRead) {
  Element(1, 1, 9, 1, 0, raster::kCellSymbolOrigin);
  Select(0, 0, 3, 3);
  ASSERT_EQ(WriteLogicalClipboard(), 0);
  std::vector<uint8_t> bytes = ClipboardBytes();
  LogicalClipboard view;
  ASSERT_TRUE(LogicalClipboardParse(bytes.data(), bytes.size(), &view));
  // The start record claims less than a record header.
  le::PutU16(bytes.data() + 12 + 32 * view.N, 5);
  ClipboardPut(bytes);
  AutomationLogClear();
  // Nothing more is asked: the placement waits for its point, which the test ends.
  ReadLogicalClipboard(0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Load Clipboard grafiks data ERROR! [011]", 0), 0);
  EXPECT_EQ(BlockWork().planes.Ready() ? BlockWork().planes.At(3, 1, 1) : -1, Word(3, 1, 1));
  EXPECT_EQ(BlockWork().sourceKind, kBlockLogical);
}

// The paste hands the graphic base the block-stretch frame of the current block size,
// standing on the page's bottom row; a block one row high keeps a frame of one cell.
TEST_F(LogicalClipboardTest, ThePasteSetsTheBlockStretchFrame) {
  Element(1, 1, 9, 1, 0, raster::kCellSymbolOrigin);
  Select(0, 0, 3, 3);
  ASSERT_EQ(WriteLogicalClipboard(), 0);
  struct Case {
    int32_t columns, rows;
    double y1, x2, y2;
  } const cases[] = {{6, 2, 235.0, 30.0, 245.0}, {0, 0, 245.0, 5.0, 240.0}};
  for (const Case& c : cases) {
    BlockWork().lastColumnIndex = c.columns, BlockWork().lastRowIndex = c.rows;
    BlokkNyujtStruct = BlokkFrame{1, 1, 1, 1, 1, 1};
    ReadLogicalClipboard(0);
    EXPECT_EQ(BlokkNyujtStruct.x1, 0.0);
    EXPECT_EQ(BlokkNyujtStruct.y1, c.y1);
    EXPECT_EQ(BlokkNyujtStruct.x2, c.x2);
    EXPECT_EQ(BlokkNyujtStruct.y2, c.y2);
    EXPECT_EQ(BlokkNyujtStruct.refX, 0.0);
    FreeBlockBuffers();
    BlockWorkFree();
  }
}

// Graphics beyond the block buffer's memory part whose end record has no length of its
// own: the paste must not walk on for ever, but refuse the graphics with the message.
TEST_F(LogicalClipboardTest, AnEndRecordWithoutItsLengthIsRefused) {
  constexpr int32_t kGraphics = 0x80000 + 1;
  std::vector<uint8_t> bytes(12 + kGraphics, 0);
  le::PutU32(bytes.data() + 4, kGraphics);
  int32_t at = 0;
  const int32_t records = kGraphics - 13;
  while (at < records) {
    const int32_t length = records - at >= 30000 + 13 ? 30000 : records - at;
    uint8_t* r = bytes.data() + 12 + at;
    le::PutU16(r, static_cast<uint16_t>(length));
    r[2] = 1;
    le::PutU16(r + length - 2, static_cast<uint16_t>(length));
    at += length;
  }
  ClipboardPut(bytes);
  ReadLogicalClipboard(0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Load Clipboard grafiks data ERROR! [011]", 0), 0);
}

}  // namespace

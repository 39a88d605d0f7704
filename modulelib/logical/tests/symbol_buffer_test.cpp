// The symbol buffer: a drawing's record bytes drawn as the paste buffer at a cell, and
// damaged record chains refused before anything is drawn.
#include "logical/symbol_buffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "draw_recorder.h"
#include "frame/module_globals.h"
#include "record_api.h"
#include "record_buffer_layout.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"

namespace {

int g_pasteRecords = 0;
int g_pasteVariant = -1;

class SymbolBufferTest : public ::testing::Test {
 protected:
  // The base is started on a drive of the test's own: it writes its main ini file there.
  TempDrive drive_;
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    DrawRecorderInstall();
    g_pasteRecords = 0;
    g_pasteVariant = -1;
    // The paste operation walks what it was given.
    logical::LogicalOutput().paste = [](int32_t, int32_t variant) {
      g_pasteVariant = variant;
      rewind_record();
      while (next_record(254, 1) != 0) ++g_pasteRecords;
    };
  }
  // The record bytes of two lines, as the graphic base keeps them.
  static std::vector<uint8_t> TwoLines() {
    DrawingDataAdress(0);
    all_grafik_layers_clear();
    const LineAttrib attrib{0, 1, 0};
    const double a[4] = {0, 0, 5, 0}, b[4] = {0, 0, 0, 5};
    SetLine(&attrib, 2, a);
    PasteRecordAppend(REC_POLYLINE);
    SetLine(&attrib, 2, b);
    PasteRecordAppend(REC_POLYLINE);
    RecordBufferDesc* paste = GetPasteDataAdress();
    const int32_t end = paste->position->end;
    std::vector<uint8_t> bytes(paste->data, paste->data + end);
    all_grafik_layers_clear();
    DrawingDataAdress(1);
    return bytes;
  }
};

TEST_F(SymbolBufferTest, RecordsAreDrawnThroughThePasteOperation) {
  const std::vector<uint8_t> bytes = TwoLines();
  ASSERT_TRUE(logical::SymbolBufferLoadBytes(bytes.data(), static_cast<int32_t>(bytes.size())));
  EXPECT_EQ(logical::SymbolBufferRecordBytes(), static_cast<int32_t>(bytes.size()));
  logical::SymbolBufferDraw(0, 0, 50, 100, -90);
  EXPECT_GE(g_pasteRecords, 2);
}

// The variant is the paste's draw mask: a symbol drawn by the page redraw (copy pen) is
// drawn in its own colours, not erased in the background colour.
TEST_F(SymbolBufferTest, ThePasteIsGivenTheVariantOfTheRasterOperation) {
  const std::vector<uint8_t> bytes = TwoLines();
  ASSERT_TRUE(logical::SymbolBufferLoadBytes(bytes.data(), static_cast<int32_t>(bytes.size())));
  struct Case {
    int32_t operation, rotation, variant;
  };
  for (const Case& c : {Case{R2_COPYPEN, 3, 1}, Case{R2_WHITE, 3, 0}, Case{R2_NOT, 0, 2}, Case{R2_XORPEN, 3, 3}}) {
    SCOPED_TRACE(c.operation);
    logical::SymbolBufferDraw(0, logical::SymbolDrawVariant(c.operation, c.rotation), 50, 100, 0);
    EXPECT_EQ(g_pasteVariant, c.variant);
  }
}

TEST_F(SymbolBufferTest, DamagedChainsAreRefused) {
  const std::vector<uint8_t> good = TwoLines();
  std::vector<uint8_t> bad = good;
  bad[bad.size() - 1] ^= 0x40;  // the last trailing length
  EXPECT_FALSE(logical::SymbolBufferLoadBytes(bad.data(), static_cast<int32_t>(bad.size())));
  EXPECT_EQ(logical::SymbolBufferRecordBytes(), 0);
  bad = good;
  bad[0] = 5;  // shorter than a header
  bad[1] = 0;
  EXPECT_FALSE(logical::SymbolBufferLoadBytes(bad.data(), static_cast<int32_t>(bad.size())));
  EXPECT_FALSE(logical::SymbolBufferLoadBytes(good.data(), static_cast<int32_t>(good.size()) - 3));
  logical::SymbolBufferDraw(0, 0, 0, 0, 0);
  EXPECT_EQ(g_pasteRecords, 0);
}

}  // namespace

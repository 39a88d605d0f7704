// The symbol items of the graphic symbol table through the records of a drawing and
// back, on a started base: each kind's numbers, what is not stored, how the data area
// moves when a symbol is saved again, and what a corrupt or too large symbol gives.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "../../testing/base_on_drive.h"
#include "appl_dll_vez_mu.h"
#include "record_api.h"
#include "shell_startup.h"
#include "symbol_codec.h"
#include "symbol_table.h"
#include "temp_drive.h"
#include "work_area.h"
#include "win32_automation.h"

namespace {

namespace fs = std::filesystem;

std::vector<int16_t> Items(const BaseSymbolTable& t, int kind, int number) {
  std::vector<int16_t> out;
  const int start = t.Start[kind * 36 + number - 1];
  if (start < 0) return out;
  for (int p = start; p < 5000; ++p) {
    out.push_back(t.Strokes[p]);
    if (t.Strokes[p] == SYMBOL_END) break;
  }
  return out;
}

class SymbolCodecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    fs::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    ASSERT_TRUE(StartBaseOnDrive(drive_, host_));
    SymbolCodecHost(host_.get());
    SymbolTableBuilder builder(&table_);
    // Empty data elements hold the end mark.
    for (int p = 0; p < SYMBOL_DATA_SIZE; ++p) table_.Strokes[p] = SYMBOL_END;
    all_grafik_layers_clear();
  }
  void TearDown() override { SystemShutdown(); }
  void Polyline(std::initializer_list<double> xy, int type = 2) {
    std::vector<double> points(xy);
    const LineAttrib line{0, 1, 1};
    SetLine(&line, static_cast<int32_t>(points.size() / 2), points.data());
    ASSERT_NE(record_write(type), -1);
  }
  void Arc(double x1, double y1, double x2, double y2, double sx, double sy, double ex, double ey, int type = 3) {
    const double arc[8] = {x1, y1, x2, y2, sx, sy, ex, ey};
    const LineAttrib line{0, 1, 1};
    SetArc(&line, arc);
    ASSERT_NE(record_write(type), -1);
  }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
  BaseSymbolTable table_{};
};

TEST_F(SymbolCodecTest, EachKindOfItemIsStoredInHundredthsAndReadBackAsItsRecord) {
  Arc(-5, 5, 5, -5, 5, 0, 5, 0);                       // a circle
  Arc(-5, 5, 5, -5, 5, 0, 0, 5);                       // a quarter arc
  Polyline({0, 0, 1.234, -2.5, 300, -300});            // beyond 200 units: clamped
  Polyline({-1, -1, 1, -1, 0, 1}, 6);                  // filled
  Polyline({7, 7});                                    // one point: not stored
  ASSERT_EQ(SymbolEncode(&table_, 2, 5), 0);
  const std::vector<int16_t> want = {18000, 0, 0, 500, 19000, 0, 0, 500, 500, 0, 0, 500,
                                     20003, 0, 0, 123, -250, 20000, -20000,
                                     21003, -100, -100, 100, -100, 0, 100, 32000};
  EXPECT_EQ(Items(table_, 2, 5), want);
  EXPECT_EQ(table_.Start[2 * 36 + 4], 0);
  // Read back into the cleared drawing: the same records, so encoding again gives the same items.
  EXPECT_EQ(SymbolDecode(&table_, 2, 5, false), 4);
  ASSERT_EQ(SymbolEncode(&table_, 3, 1), 0);
  EXPECT_EQ(Items(table_, 3, 1), want);
}

TEST_F(SymbolCodecTest, ADrawingOfOnlyOnePointLinesLeavesTheSymbolUndefined) {
  SymbolTableBuilder b(&table_, false);
  b.Begin(0, 1), b.Circle(0, 0, 100), b.End();
  Polyline({3, 3});
  ASSERT_EQ(SymbolEncode(&table_, 0, 1), 0);
  EXPECT_EQ(table_.Start[0], -1);
  EXPECT_EQ(SymbolDataFreeStart(&table_), 0);
}

TEST_F(SymbolCodecTest, SavingAnExistingSymbolMovesItToTheEndAndTheOthersDown) {
  // Three symbols, each a circle of four elements and its end mark.
  for (int n = 1; n <= 3; ++n) {
    table_.Start[n - 1] = static_cast<int16_t>((n - 1) * 5);
    const int16_t item[5] = {18000, 0, 0, static_cast<int16_t>(n * 100), SYMBOL_END};
    std::memcpy(&table_.Strokes[(n - 1) * 5], item, sizeof item);
  }
  Polyline({0, 0, 1, 1});
  ASSERT_EQ(SymbolEncode(&table_, 0, 1), 0);
  EXPECT_EQ(table_.Start[1], 0);
  EXPECT_EQ(table_.Start[2], 5);
  EXPECT_EQ(Items(table_, 0, 2), (std::vector<int16_t>{18000, 0, 0, 200, 32000}));
  EXPECT_EQ(Items(table_, 0, 3), (std::vector<int16_t>{18000, 0, 0, 300, 32000}));
  // Two after the last symbol's last item.
  EXPECT_EQ(table_.Start[0], 10);
  EXPECT_EQ(Items(table_, 0, 1), (std::vector<int16_t>{20002, 0, 0, 100, 100, 32000}));
}

TEST_F(SymbolCodecTest, ACorruptItemCutsTheSymbolAndASymbolWithoutRoomIsRefused) {
  SymbolTableBuilder b(&table_, false);
  b.Begin(1, 1), b.Line({0, 0, 100, 100}), b.End();
  table_.Strokes[5] = 12345;  // an item no symbol has, after the line
  table_.Strokes[6] = 0;
  EXPECT_EQ(SymbolDecode(&table_, 1, 1, false), 1);
  EXPECT_EQ(table_.Strokes[5], SYMBOL_END);
  // A drawing larger than the free data area leaves the table as it was.
  for (int p = 10; p < 4990; ++p) table_.Strokes[p] = 7;
  table_.Start[5] = 10;
  const BaseSymbolTable before = table_;
  all_grafik_layers_clear();
  for (int i = 0; i < 10; ++i) Polyline({0, 0, 1, 1, 2, 2, 3, 3});
  EXPECT_EQ(SymbolEncode(&table_, 1, 2), 1);
  EXPECT_EQ(std::memcmp(&before, &table_, sizeof table_), 0);
}

}  // namespace

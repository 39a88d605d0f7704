// The marking icon of a terminal row: its terminal type's style drawn as a symbol turned
// a quarter, the other way round when the terminal's first level says so, and a plain
// line sample for a type without a style.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "frame/module_globals.h"
#include "pointfiles/point_records.h"
#include "stores/field_records.h"
#include "stores/project_settings.h"
#include "../drawing/strip_content_list.h"
#include "temp_drive.h"
#include "connectionplace/terminal_strip_list.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kWidth = 90, kHeight = 16;

class StripRowIconsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    FieldRecords().terminalTypes = TerminalTypesRecord{};
    points_ = std::make_unique<ConnectionPointTable>();
    std::memset(points_.get(), 0, sizeof(ConnectionPointTable));
    points_->count = 1;
    points_->entries[0].inUse = 1;
    points_->entries[0].typeCode = 2;  // the field's first terminal type
    list_ = std::make_unique<connectionplace::TerminalStripRowList>();
    list_->count = 1;
    list_->rows[0] = connectionplace::TerminalStripRow{};
    list_->rows[0].kind = connectionplace::kRowTerminal;
    list_->rows[0].number = 0;
    list_->rows[0].marking = 1;
  }
  void TearDown() override {
    ModuleGlobalsRecord().host = nullptr;
    FieldRecords().terminalTypes = TerminalTypesRecord{};
  }
  // The pixels of the marking's place (x 41 to 51 of the cell) after the row's icons.
  std::vector<COLORREF> Marking() {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HDC images = CreateCompatibleDC(screen);
    HBITMAP strip = CreateCompatibleBitmap(screen, 900, kHeight);
    HGDIOBJ oldStrip = SelectObject(images, strip);
    const RECT cell{0, 0, kWidth, kHeight};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &cell, white);
    DeleteObject(white);
    terminalcatalogue::TerminalStripIconsDraw(*list_, points_.get(), 0, cell, dc, images);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 41; x < 51; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(images, oldStrip);
    DeleteObject(strip);
    DeleteDC(images);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
  }
  static void TypeStyle(int32_t kind, int32_t index) {
    StyleRecord style{};
    style.kind = kind;
    style.index = index;
    style.values[1] = 1;  // colour
    style.size[0] = style.size[1] = 5;
    std::memcpy(FieldRecords().terminalTypes.block1[0], &style, sizeof style);
  }
  TempDrive drive_;
  std::unique_ptr<ConnectionPointTable> points_;
  std::unique_ptr<connectionplace::TerminalStripRowList> list_;
};

TEST_F(StripRowIconsTest, TheMarkingShowsTheTypesStyleTurnedAQuarter) {
  const std::vector<COLORREF> line = Marking();  // the type has no style
  bool turnedApart = false;
  int likeTheLine = 0;
  for (int32_t at = 0; at < 6 * 35 && !turnedApart; ++at) {
    const int32_t kind = at / 35, index = at % 35 + 1;
    TypeStyle(kind, index);
    points_->entries[0].sub[0].marker = 0;
    const std::vector<COLORREF> plus = Marking();
    likeTheLine += plus == line ? 1 : 0;
    points_->entries[0].sub[0].marker = 0x08;
    turnedApart = Marking() != plus;
  }
  EXPECT_EQ(likeTheLine, 0) << "a styled type's marking is no line sample";
  EXPECT_TRUE(turnedApart) << "a symbol turned the other way looks otherwise";
  list_->rows[0].marking = 0;
  const std::vector<COLORREF> none = Marking();
  EXPECT_NE(none, line) << "no marking, no sample";
}

}  // namespace

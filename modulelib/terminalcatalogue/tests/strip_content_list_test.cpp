// The strip editor's list painter: each row kind's background and pictures, the marks
// and the error colours, the potential column from the connection points, the level
// letters of a terminal's designation, an unknown status word and the placeholder row
// of an empty strip. The "SorLec" bitmap is one of the test's own, each image a colour.
#include "../drawing/strip_content_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "frame/list_ctrl.h"
#include "pointfiles/point_records.h"
#include "stores/project_state.h"
#include "terminalcatalogue/strip_check.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kListId = 1505, kRowHeight = 20, kWidth = 1200;
constexpr int kCellWidths[17] = {120, 16, 90, 90, 70, 60, 60, 60, 40, 40, 40, 40, 40, 40, 40, 60, 70};
// The images of the test's strip bitmap by x position, each filled with its own colour.
struct Image {
  int x, width;
  COLORREF colour;
};
constexpr Image kImages[] = {{0, 10, RGB(10, 20, 30)},     {130, 30, RGB(11, 21, 31)},
                             {160, 30, RGB(12, 22, 32)},   {190, 30, RGB(13, 23, 33)},
                             {304, 11, RGB(14, 24, 34)},   {479, 20, RGB(15, 25, 35)},
                             {773, 10, RGB(16, 26, 36)}};

int Left(int column) {
  int left = 0;
  for (int c = 0; c < column; ++c) left += kCellWidths[c];
  return left;
}

class StripContentListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    CurrentProjectSettings().designationChar1 = 0;
    CurrentProjectSettings().designationChar2 = 0;
    rows_ = std::make_unique<connectionplace::TerminalStripRowList>();
    accessories_ = std::make_unique<terminalcatalogue::StripAccessoryRecord>();
    points_ = std::make_unique<ConnectionPointTable>();
    terminalcatalogue::CurrentStrip().rows = rows_.get();
    terminalcatalogue::CurrentStrip().accessories = accessories_.get();
    screen_ = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen_);
    canvas_ = CreateCompatibleBitmap(screen_, kWidth, kRowHeight);
    SelectObject(dc_, canvas_);
    strip_ = CreateCompatibleBitmap(screen_, 800, kRowHeight);
    HDC images = CreateCompatibleDC(screen_);
    HGDIOBJ old = SelectObject(images, strip_);
    for (const Image& image : kImages) {
      RECT r{image.x, 0, image.x + image.width, kRowHeight};
      HBRUSH brush = CreateSolidBrush(image.colour);
      FillRect(images, &r, brush);
      DeleteObject(brush);
    }
    SelectObject(images, old);
    DeleteDC(images);
    terminalcatalogue::StripContent() = terminalcatalogue::StripContentSource{points_.get(), 10, strip_};
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, kWidth, 300, nullptr, nullptr, nullptr, nullptr);
    list_ = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, kWidth, 200,
                            dialog_, reinterpret_cast<HMENU>(static_cast<intptr_t>(kListId)), nullptr, nullptr);
    for (int i = 0; i < 17; ++i) {
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = kCellWidths[i];
      SendMessageA(list_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    desc_.controlId = kListId;
    desc_.columnCount = 17;
  }
  void TearDown() override {
    terminalcatalogue::CurrentStrip() = terminalcatalogue::StripUnderCheck{};
    terminalcatalogue::StripContent() = terminalcatalogue::StripContentSource{};
    DestroyWindow(dialog_);
    DeleteDC(dc_);
    DeleteObject(canvas_);
    DeleteObject(strip_);
    ReleaseDC(nullptr, screen_);
  }
  connectionplace::TerminalStripRow& AddRow(char kind, double width = 6.2) {
    connectionplace::TerminalStripRow& row = rows_->rows[rows_->count++];
    row = connectionplace::TerminalStripRow{};
    row.kind = kind;
    row.width = width;
    row.position = 10.0;
    return row;
  }
  void Paint(ULONG_PTR data, UINT state = 0, UINT control = kListId) {
    RECT all{0, 0, kWidth, kRowHeight};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = control;
    item.hwndItem = list_;
    item.hDC = dc_;
    item.itemData = data;
    item.itemState = state;
    item.rcItem = all;
    terminalcatalogue::BuildTerminalStripContent(&item, &desc_);
  }
  // Whether a pixel of `colour` lies in the cell of columns first..last.
  bool CellHas(int first, int last, COLORREF colour) {
    for (int x = Left(first); x < Left(last + 1); ++x)
      for (int y = 0; y < kRowHeight; ++y)
        if (GetPixel(dc_, x, y) == colour) return true;
    return false;
  }
  // The pixels of the cell, against the same text drawn by the list kit on the same
  // background and colour.
  bool CellShows(int column, const char* text, COLORREF back, COLORREF fore) {
    HDC other = CreateCompatibleDC(screen_);
    HBITMAP bitmap = CreateCompatibleBitmap(screen_, kWidth, kRowHeight);
    SelectObject(other, bitmap);
    RECT all{0, 0, kWidth, kRowHeight};
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(other, &all, brush);
    DeleteObject(brush);
    SetBkMode(other, TRANSPARENT);
    SetTextColor(other, fore);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s", text);
    RECT cell{Left(column) + 2, 0, Left(column + 1) - 2, kRowHeight};
    TextDrawFitted(other, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &cell,
                   DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    bool same = true;
    for (int x = Left(column); x < Left(column + 1) && same; ++x)
      for (int y = 0; y < kRowHeight && same; ++y) same = GetPixel(dc_, x, y) == GetPixel(other, x, y);
    DeleteDC(other);
    DeleteObject(bitmap);
    return same;
  }

  std::unique_ptr<connectionplace::TerminalStripRowList> rows_;
  std::unique_ptr<terminalcatalogue::StripAccessoryRecord> accessories_;
  std::unique_ptr<ConnectionPointTable> points_;
  ListControlDesc desc_{};
  HDC screen_ = nullptr, dc_ = nullptr;
  HBITMAP canvas_ = nullptr, strip_ = nullptr;
  HWND dialog_ = nullptr, list_ = nullptr;
};

TEST_F(StripContentListTest, EachKindHasItsBackgroundAndPictureAndARowUnderEditKeepsItsOwn) {
  struct Case {
    char kind;
    double width;
    uint8_t flags;
    UINT state;
    COLORREF back;
    COLORREF picture;  // at the left edge of column 0
  };
  const Case cases[] = {
      {'d', 6.2, 0, 0, GetSysColor(COLOR_WINDOW), 0},
      {'d', 0.0, 0, 0, RGB(250, 240, 254), 0},
      {'g', 20.0, 0, 0, RGB(252, 224, 100), RGB(11, 21, 31)},
      {'h', 1.0, 0, 0, RGB(0, 255, 255), RGB(12, 22, 32)},
      {'i', 0.0, 0, 0, RGB(255, 255, 0), RGB(13, 23, 33)},
      {'j', 9.0, 0, 0, RGB(80, 200, 255), RGB(12, 22, 32)},
      {'k', 2.0, 0, 0, RGB(60, 240, 60), RGB(12, 22, 32)},
      {'l', 0.0, 0, 0, RGB(255, 255, 0), RGB(12, 22, 32)},
      {'d', 6.2, 0, ODS_SELECTED, RGB(0, 0, 127), 0},
      {'d', 6.2, 0, ODS_FOCUS, RGB(127, 127, 127), 0},
      {'d', 6.2, 0x20, ODS_SELECTED, RGB(204, 192, 204), 0},
      {'h', 6.2, 0x20, 0, RGB(214, 222, 210), RGB(12, 22, 32)},
  };
  for (const Case& c : cases) {
    rows_->count = 0;
    connectionplace::TerminalStripRow& row = AddRow(c.kind, c.width);
    row.flags = c.flags;
    Paint(0, c.state);
    EXPECT_EQ(GetPixel(dc_, Left(8) + 1, 1), c.back) << c.kind << " " << c.width << " " << c.state;
    if (c.picture) EXPECT_EQ(GetPixel(dc_, 5, 10), c.picture) << c.kind;
    else EXPECT_EQ(GetPixel(dc_, 5, 10), c.back) << c.kind;
  }
  // Another control's item is not painted.
  Paint(0, 0, kListId + 1);
  EXPECT_EQ(GetPixel(dc_, 5, 5), RGB(0, 0, 0));
}

TEST_F(StripContentListTest, MarksErrorsAndAccessorySlotsAreDrawnWhereTheyBelong) {
  connectionplace::TerminalStripRow& row = AddRow('d', 0.0);
  row.function = 4;
  row.flags = connectionplace::kRowError | 0x04;
  std::strcpy(row.designation, "-X1:1");
  Paint(0);
  EXPECT_EQ(GetPixel(dc_, Left(0) + 83 + 5, 10), RGB(15, 25, 35)) << "function mark";
  EXPECT_EQ(GetPixel(dc_, Left(1) + kCellWidths[1] / 2 - 5 + 3, 10), RGB(14, 24, 34)) << "warning mark";
  EXPECT_EQ(GetPixel(dc_, Left(2) + 1, kRowHeight - 2), RGB(13, 23, 33)) << "mark 1";
  EXPECT_TRUE(CellHas(2, 2, RGB(255, 0, 0))) << "the designation of a row in error is red";
  EXPECT_TRUE(CellHas(15, 15, RGB(255, 0, 0))) << "a width of 0 is red";

  // A slot in error on an otherwise sound row: the warning, its text red; a slot whose
  // colour bit is clear in the pale colour; the fitted separator's line over column 0.
  rows_->count = 0;
  AddRow('d');
  terminalcatalogue::AccessoryPart* slots = accessories_->rows[0];
  slots[1].bits = 0x03;
  std::strcpy(slots[1].refs[0].typeName, "WQV 2/2");
  slots[2].bits = 0x01;
  std::strcpy(slots[2].refs[0].typeName, "Sín 10");
  slots[3].bits = 0x01;
  std::strcpy(slots[3].refs[0].typeName, "TS");
  Paint(0);
  EXPECT_EQ(GetPixel(dc_, Left(1) + kCellWidths[1] / 2 - 5 + 3, 10), RGB(14, 24, 34));
  EXPECT_TRUE(CellHas(8, 8, RGB(255, 0, 0))) << "slot 1 in error";
  EXPECT_TRUE(CellHas(9, 9, RGB(108, 148, 138))) << "slot 2 without its colour bit";
  EXPECT_FALSE(CellHas(13, 13, RGB(108, 148, 138))) << "the fitted separator keeps the row colour";
  EXPECT_EQ(GetPixel(dc_, 10, 0), RGB(13, 23, 33)) << "the fitted separator's line";
  EXPECT_FALSE(CellHas(15, 15, RGB(255, 0, 0)));
}

TEST_F(StripContentListTest, ATerminalShowsItsLevelLettersPotentialAndStatusWord) {
  ConnectionPointEntry& point = points_->entries[2];
  point.subPoints = 3;
  point.sub[0].potential = -1;
  std::strcpy(point.sub[0].text, "L1 táp");
  point.sub[1].potential = -1;
  point.sub[0].values9[0] = 1;
  point.sub[1].values9[0] = 1;
  point.sub[2].values9[0] = 1;
  connectionplace::TerminalStripRow& row = AddRow('d');
  std::strcpy(row.designation, "-X1:3");
  row.number = 2;
  row.status = 7;
  Paint(0);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  EXPECT_TRUE(CellShows(2, "-X1:3/abc", window, RGB(0, 0, 0)));
  EXPECT_FALSE(CellShows(2, "-X1:3", window, RGB(0, 0, 0)));
  EXPECT_TRUE(CellShows(7, "???", window, RGB(0, 0, 0)));
  EXPECT_TRUE(CellHas(3, 3, RGB(0, 128, 255))) << "a text without potential";

  // One level: no letters; the designation characters of the settings.
  point.subPoints = 1;
  Paint(0);
  EXPECT_TRUE(CellShows(2, "-X1:3", window, RGB(0, 0, 0)));
  point.subPoints = 2;
  point.sub[1].values9[0] = 0;
  CurrentProjectSettings().designationChar1 = '.';
  CurrentProjectSettings().designationChar2 = 'A';
  Paint(0);
  EXPECT_TRUE(CellShows(2, "-X1:3.A", window, RGB(0, 0, 0)));

  // A connection point outside the table: the potential column stays empty.
  row.number = -1;
  Paint(0);
  EXPECT_FALSE(CellHas(3, 3, RGB(0, 128, 255)));
  EXPECT_TRUE(CellShows(3, "", window, RGB(0, 0, 0)));
}

TEST_F(StripContentListTest, AnEmptyStripShowsThePlaceholderRow) {
  Paint(LIST_MODULE_PLACEHOLDER_ROW);
  EXPECT_EQ(GetPixel(dc_, 5, 10), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(dc_, Left(8) + 1, 1), RGB(192, 192, 192));
  if (terminalcatalogue::StripListTexts().placeholder[0]) {
    EXPECT_TRUE(CellHas(1, 6, RGB(255, 0, 0)));
  }
  EXPECT_FALSE(CellHas(7, 16, RGB(255, 0, 0)));
  // Selected, it takes the selection's colours.
  Paint(LIST_MODULE_PLACEHOLDER_ROW, ODS_SELECTED);
  EXPECT_EQ(GetPixel(dc_, Left(8) + 1, 1), RGB(0, 0, 127));
}

}  // namespace

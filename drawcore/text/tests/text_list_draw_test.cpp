// The rows of the search and replace result lists: the row's colours by its state and
// list, the placeholder row of an empty list, and a text block's first cell.
#include <cstring>

#include "../../render/tests/render_fixture.h"
#include "list_control.h"
#include "selection_lists.h"
#include "text_list_draw.h"

namespace {

// Paints single rows into a memory bitmap and reads back one pixel. The list control gets columns
// but no rows: the tests hand entry, row and state straight to the drawing routine.
class TextListDrawTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    list_ = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0,
                            700, 200, window_, reinterpret_cast<HMENU>(32015), nullptr, nullptr);
    for (int c = 0; c < 8; ++c) {
      LVCOLUMNA col{};
      col.mask = LVCF_WIDTH;
      col.cx = 60;
      SendMessageA(list_, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&col));
    }
    desc_.columnCount = 8;
    desc_.controlId = 32015;
    desc_.currentRow = 0;
    HDC screen = GetDC(window_);
    dc_ = CreateCompatibleDC(screen);
    // Made from the window's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with that would lose the colours compared here.
    bitmap_ = CreateCompatibleBitmap(screen, 700, 18);
    ReleaseDC(window_, screen);
    SelectObject(dc_, bitmap_);
    // The entries live outside the fixture, so the list is emptied first: Abc is then entry 0 and
    // the two-line text entry 1, the numbers passed to Paint.
    TextsElemListaReset();
    TextsElemListaAdd(100, 1, 1, 0, "Abc", 3, "", 0, "", "", 0, 0, "", 1, 2, 0, 1);
    TextsElemListaAdd(200, 2, 1, 0, "A\r\nB", 4, "", 0, "", "", 0, 0, "", 1, 2, 0, 1);
  }
  void TearDown() override {
    TextsElemListaReset();
    // The DC goes first, because GDI does not delete a bitmap still selected into one.
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    RenderTest::TearDown();
  }
  // Paints row `row` holding entry `entry` and answers the colour at a pixel.
  COLORREF Paint(uintptr_t entry, UINT row, UINT state, HBITMAP strip, int x) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = 32015;
    item.itemID = row;
    item.itemState = state;
    item.hwndItem = list_;
    item.hDC = dc_;
    item.rcItem = RECT{0, 0, 700, 18};
    item.itemData = entry;
    TextListDrawItem(&item, &desc_, strip);
    return GetPixel(dc_, x, 1);
  }
  HWND list_ = nullptr;
  ListControlDesc desc_{};
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
};

TEST_F(TextListDrawTest, RowColoursFollowTheRowsState) {
  HBITMAP strip = CreateCompatibleBitmap(dc_, 64, 16);
  struct Case {
    uintptr_t entry;
    UINT row, state;
    HBITMAP strip;
    COLORREF back;
  } cases[] = {
      {256000, 0, 0, nullptr, RGB(192, 192, 192)},          // the placeholder row
      {0, 0, ODS_SELECTED, nullptr, RGB(0, 0, 127)},        // selected in the search list
      {0, 1, ODS_SELECTED, strip, RGB(0, 0, 196)},          // selected, not the current one
      {0, 0, ODS_SELECTED, strip, RGB(0, 0, 127)},          // the current one
      {0, 0, ODS_FOCUS, nullptr, RGB(127, 127, 127)},
      {0, 0, 0, nullptr, GetSysColor(COLOR_WINDOW)},
  };
  // Eight columns of 60 pixels end at x = 480, so 695 shows the row's background beyond the cells.
  for (const Case& c : cases)
    EXPECT_EQ(Paint(c.entry, c.row, c.state, c.strip, 695), c.back) << c.entry << " " << c.state;
  DeleteObject(strip);
}

TEST_F(TextListDrawTest, ATextBlocksFirstCellIsLightYellowUnlessSelected) {
  // x = 55 is inside the first column, 0 to 59, but to the right of its short text.
  EXPECT_EQ(Paint(1, 0, 0, nullptr, 55), RGB(255, 255, 185));
  EXPECT_EQ(Paint(0, 0, 0, nullptr, 55), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(Paint(1, 0, ODS_SELECTED, nullptr, 55), RGB(0, 0, 127));
}

TEST_F(TextListDrawTest, OnlyTheListsOwnOwnerDrawnItemsArePainted) {
  // Grey is laid down as a marker. The zeroed items below mean entry 0, unselected, which would be
  // painted in the window colour, so grey at the end proves that neither the wrong type nor the
  // wrong control id was drawn.
  Paint(256000, 0, 0, nullptr, 695);
  DRAWITEMSTRUCT other{};
  other.CtlType = ODT_BUTTON;
  other.CtlID = 32015;
  other.hDC = dc_;
  other.rcItem = RECT{0, 0, 700, 18};
  TextListDrawItem(&other, &desc_, nullptr);
  other.CtlType = ODT_LISTVIEW;
  other.CtlID = 1;
  TextListDrawItem(&other, &desc_, nullptr);
  EXPECT_EQ(GetPixel(dc_, 695, 1), RGB(192, 192, 192));
}

}  // namespace

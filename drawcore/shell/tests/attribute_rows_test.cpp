// Attribute list rows: what the row flags put in the value cell, the row button that
// only one row shows pushed, and rows of other controls left alone.
#include "attribute_rows.h"
#include "work_area.h"
#include "shell_fixture.h"

#include <vector>

namespace {

// The row painter is called directly with a hand-built DRAWITEMSTRUCT and paints into a memory
// bitmap, so no window has to be shown. The pixels are then compared with a second, separately
// loaded copy of the picture strip.
class AttributeRows : public ShellResourcesTest {
 protected:
  void SetUp() override {
    ShellResourcesTest::SetUp();
    TextPozitionsBitmapLoad();
    dialog_ = CreateWindowExA(0, "ShellTestMain", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
    list_ = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED, 0,
                            0, 300, 200, dialog_, reinterpret_cast<HMENU>(14001), nullptr, nullptr);
    desc_ = ListControlDesc{};
    std::strcpy(desc_.name, "AttributsTools");
    desc_.columnCount = 2;
    desc_.controlId = 14001;
    // The widths 80 and 174 put the value cell between x = 80 and x = 254, the positions the pixel
    // checks count from.
    desc_.storedWidths[0] = 80;
    desc_.storedWidths[1] = 174;
    ASSERT_TRUE(ListColumnsCreate(dialog_, nullptr, &desc_, LIST_COLUMNS_INI));
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap and
    // would yield a monochrome surface.
    surface_ = CreateCompatibleBitmap(screen, 300, 20);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, surface_);
    reference_ = LoadBitmapA(library_, "TextPozitions");
    referenceDc_ = CreateCompatibleDC(nullptr);
    oldReference_ = SelectObject(referenceDc_, reference_);
  }
  void TearDown() override {
    // A bitmap cannot be deleted while it is selected into a DC, so the old objects go back first.
    SelectObject(referenceDc_, oldReference_);
    DeleteDC(referenceDc_);
    DeleteObject(reference_);
    SelectObject(dc_, old_);
    DeleteObject(surface_);
    DeleteDC(dc_);
    DestroyWindow(dialog_);
    TextPozitionsBitmapFree();
    ShellResourcesTest::TearDown();
  }
  // Adds the row at desc_.rowCount and then raises the count, which keeps the list and its
  // description in step. The flags go into lParam, from which Draw later passes them on as the
  // item data.
  void AddRow(int32_t flags, const char* label, const char* value) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = desc_.rowCount;
    item.pszText = const_cast<char*>(label);
    item.lParam = flags;
    SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    LVITEMA sub{};
    sub.iSubItem = 1;
    sub.pszText = const_cast<char*>(value);
    SendMessageA(list_, LVM_SETITEMTEXTA, desc_.rowCount, reinterpret_cast<LPARAM>(&sub));
    desc_.rowCount++;
  }
  int32_t Flags(int32_t row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageA(list_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return static_cast<int32_t>(item.lParam);
  }
  // Paints the whole surface in the sentinel colour first, so a pixel still in that colour was not
  // touched. The row is 254 wide on a surface of 300, which leaves a strip on the right to catch
  // drawing beyond it. Other values for type and id imitate rows of foreign controls.
  void Draw(int32_t row, UINT type = ODT_LISTVIEW, UINT id = 14001) {
    RECT all{0, 0, 300, 20};
    HBRUSH sentinel = CreateSolidBrush(kSentinel);
    FillRect(dc_, &all, sentinel);
    DeleteObject(sentinel);
    DRAWITEMSTRUCT item{type, id, static_cast<UINT>(row), ODA_DRAWENTIRE, 0, list_, dc_,
                        RECT{0, 0, 254, 18}, static_cast<ULONG_PTR>(Flags(row))};
    DrawAttribEntireItem(&item, list_, &desc_);
  }
  // The 13-pixel-high cell of the bitmap at source x, drawn at x, y.
  bool CellAt(int x, int y, int sourceX, int width) {
    for (int dy = 0; dy < 13; ++dy)
      for (int dx = 0; dx < width; ++dx)
        if (GetPixel(dc_, x + dx, y + dy) != GetPixel(referenceDc_, sourceX + dx, dy)) return false;
    return true;
  }
  static constexpr COLORREF kSentinel = 0x123456;
  HWND dialog_ = nullptr, list_ = nullptr;
  ListControlDesc desc_{};
  HDC dc_ = nullptr, referenceDc_ = nullptr;
  HBITMAP surface_ = nullptr, reference_ = nullptr;
  HGDIOBJ old_ = nullptr, oldReference_ = nullptr;
};

// Three rows cover the kinds of value cell: a swatch that suppresses the button its flags ask for,
// a picture with a pushed button in place of the text, and a ticked box on a silver ground.
TEST_F(AttributeRows, ValueCellsFollowTheRowFlags) {
  host_->ToolWindowBrush = RGB(255, 255, 185);
  TextAttrib text{};
  // The picture is chosen by the current text's alignment and not by the row: 4 selects the fifth
  // cell, at source x 4 * TEXT_POSITION_CELL_WIDTH.
  text.alignment = 4;
  PutTextAttrib(&text);
  AddRow(ATTRIB_ROW_LINE_COLOUR | ATTRIB_ROW_BUTTON, "Szin:", "- (1.)");
  AddRow(ATTRIB_ROW_TEXT_POSITION | ATTRIB_ROW_BUTTON | ATTRIB_ROW_BUTTON_PUSHED, "Hely:", "x");
  AddRow(ATTRIB_ROW_CHECK_BOX | ATTRIB_ROW_CHECKED | ATTRIB_ROW_SILVER, "Be:", "igen");

  Draw(0);   // a swatch ends the cell: no button
  EXPECT_EQ(GetPixel(dc_, 240, 8), RGB(255, 255, 185));
  EXPECT_FALSE(CellAt(254 - 24, 1, TEXT_POSITION_BUTTON_X, TEXT_POSITION_BUTTON_WIDTH));
  EXPECT_EQ(GetPixel(dc_, 270, 8), kSentinel);   // nothing beyond the row

  Draw(1);   // the position picture and the pushed button, no text
  EXPECT_TRUE(CellAt(80 + 2, 1, 4 * TEXT_POSITION_CELL_WIDTH, TEXT_POSITION_CELL_WIDTH));
  // The pushed button follows the released one in the strip, hence the source offset of one button
  // width; on the row it starts 24 pixels before the right edge, at x = 230.
  EXPECT_TRUE(CellAt(254 - 24, 1, TEXT_POSITION_BUTTON_X + TEXT_POSITION_BUTTON_WIDTH,
                     TEXT_POSITION_BUTTON_WIDTH));

  Draw(2);   // the ticked box on silver
  EXPECT_TRUE(CellAt(80 + 2, 1, TEXT_POSITION_CHECK_X + TEXT_POSITION_CHECK_WIDTH,
                     TEXT_POSITION_CHECK_WIDTH));
  EXPECT_EQ(GetPixel(dc_, 250, 8), 0xC0C0C0u);

  Draw(0, ODT_LISTVIEW, 14011);   // another list
  Draw(0, ODT_LISTBOX, 14001);    // another kind of control
  EXPECT_EQ(GetPixel(dc_, 100, 8), kSentinel);
}

// Pushing row 5 has to release row 3 although desc_ no longer names it. A push of 0 then removes
// only the pushed bit, so row 5 is back to exactly ATTRIB_ROW_BUTTON.
TEST_F(AttributeRows, OneRowButtonIsPushedAtATime) {
  for (int i = 0; i < 6; ++i) AddRow(ATTRIB_ROW_BUTTON, "Sor", "ertek");
  desc_.currentRow = 3;
  SetLineButtonPush(list_, desc_, 1);
  desc_.currentRow = 5;
  SetLineButtonPush(list_, desc_, 1);
  EXPECT_EQ(Flags(3) & ATTRIB_ROW_BUTTON_PUSHED, 0);
  EXPECT_EQ(Flags(5) & ATTRIB_ROW_BUTTON_PUSHED, ATTRIB_ROW_BUTTON_PUSHED);
  SetLineButtonPush(list_, desc_, 0);
  EXPECT_EQ(Flags(5), ATTRIB_ROW_BUTTON);
}

}  // namespace

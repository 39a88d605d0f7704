// Place list rows and the place detail box: the colours of each row state, the texts
// of a place, the grey placeholder row of an empty list and the box without a place.
#include "moduleentry/place_list.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "cp1250.h"
#include "frame/module_globals.h"
#include "platform_paths.h"
#include "stores/project_data.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class PlaceListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    Places() = PlaceStore{};
    std::memset(&ProjectFieldNames(), 0, sizeof(FieldNameTable));
    std::memset(&ProjectFieldTitles(), 0, sizeof(FieldTitleTable));
    std::strcpy(ProjectFieldNames().designation[2], "E03");
    ProjectFieldTitles().flag[2] = 2;
    places_[0] = PlaceRecord{};
    places_[0].field = 3;
    places_[0].planned = 1;
    places_[0].kind = 4;
    std::strcpy(places_[0].name, "S1");
    std::strcpy(places_[0].description, "Kapcsolószekrény"_cp);
    places_[0].protection = 6 | (5 << 8);  // IP54: the digit bytes + 47 give the characters
    places_[1] = PlaceRecord{};
    places_[1].field = 7;  // not in use
    std::strcpy(places_[1].name, "S2");
    Places().count = 2;
    Places().records.assign(places_, places_ + 2);
    Places().currentPlace = 1;

    screen_ = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen_);
    bitmap_ = CreateCompatibleBitmap(screen_, 600, 20);
    SelectObject(dc_, bitmap_);
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 600, 300, nullptr, nullptr, nullptr, nullptr);
    list_ = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, 600, 200,
                            dialog_, reinterpret_cast<HMENU>(1500), nullptr, nullptr);
    for (int i = 0; i < 6; ++i) {
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = 90;
      SendMessageA(list_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    record_.controlId = 1500;
    record_.columnCount = 6;
    for (int id = 13101; id <= 13106; ++id)
      CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 100, 10, dialog_, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                      nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    ReleaseDC(nullptr, screen_);
  }
  COLORREF RowBack(ULONG_PTR row, UINT state, int32_t mode, int32_t count = 2) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = 1500;
    item.hwndItem = list_;
    item.hDC = dc_;
    item.itemData = row;
    item.itemState = state;
    item.rcItem = {0, 0, 600, 20};
    PanelListRowDraw(&item, &record_, places_, map_, count, nullptr, mode);
    return GetPixel(dc_, 1, 1);
  }
  std::string Item(int id) {
    char text[128] = {};
    GetDlgItemTextA(dialog_, id, text, sizeof text);
    return text;
  }
  PlaceRecord places_[2];
  int32_t map_[2] = {0, 1};
  ListControlDesc record_{};
  HDC screen_ = nullptr, dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HWND dialog_ = nullptr, list_ = nullptr;
};

TEST_F(PlaceListTest, EachRowStateHasItsColours) {
  struct Case { bool planned; bool current; UINT state; int32_t mode; COLORREF back; COLORREF text; };
  const Case cases[] = {
      {true, false, ODS_SELECTED, 0, 0xFFD9D9, 0x000000}, {false, false, ODS_SELECTED, 0, 0xD6D2F7, 0x000000},
      {true, false, ODS_SELECTED, 1, 0x7F0000, 0xFFFFFF}, {false, true, ODS_SELECTED, 2, 0x00007F, 0xFFFFFF},
      {true, false, ODS_SELECTED, 2, 0xBB0000, 0xFFFFFF}, {false, false, ODS_SELECTED, 2, 0x0000BB, 0xFFFFFF},
      {true, true, ODS_FOCUS, 2, 0x7F0000, 0xFFFFFF},     {true, false, ODS_FOCUS, 2, 0x7F7F7F, 0x000000},
      {false, true, ODS_FOCUS, 1, 0x7F7F7F, 0x000000},    {true, false, 0, 0, 0xC0C0C0, 0x000000},
      {false, false, 0, 0, 0x929292, 0x000000},           {true, false, 0, 1, 0x3C580C, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    COLORREF back = 1, text = 1;
    PlaceRowColours(false, c.planned, c.current, c.state, c.mode, &back, &text);
    EXPECT_EQ(back, c.back) << c.planned << c.current << " " << c.state << " " << c.mode;
    EXPECT_EQ(text, c.text) << c.planned << c.current << " " << c.state << " " << c.mode;
  }
  COLORREF back, text;
  PlaceRowColours(true, true, true, ODS_SELECTED, 1, &back, &text);
  EXPECT_EQ(back, 0xC0C0C0u);
  EXPECT_EQ(text, 0x0000FFu);
}

TEST_F(PlaceListTest, RowsArePaintedInTheirStateAndAnEmptyListGreyed) {
  EXPECT_EQ(RowBack(0, ODS_SELECTED, 1), 0x7F0000u);
  EXPECT_EQ(RowBack(1, 0, 0), 0x929292u);
  EXPECT_EQ(RowBack(LIST_MODULE_PLACEHOLDER_ROW, 0, 1), 0xC0C0C0u);
  EXPECT_EQ(RowBack(0, ODS_SELECTED, 1, 0), 0xC0C0C0u) << "no places: the placeholder row";
}

TEST_F(PlaceListTest, TheDetailBoxShowsTheCurrentPlaceOrItsAbsence) {
  PanelInfoShow(dialog_);
  EXPECT_EQ(Item(13101), "=E03");
  EXPECT_EQ(Item(13102), "+S1");
  EXPECT_EQ(Item(13103), std::string("Kapcsolószekrény"_cp));
  EXPECT_EQ(Item(13104), "Tervezett...");
  EXPECT_EQ(Item(13105), "Kispaneles....");
  EXPECT_EQ(Item(13106), "IP54");

  Places().records[0].kind = 3;  // a panel in the list, a small panel in the box
  Places().records[0].planned = 0;
  PanelInfoShow(dialog_);
  EXPECT_EQ(Item(13105), "Kispaneles....");
  EXPECT_EQ(Item(13104), std::string("Megjelenített"_cp));
  EXPECT_EQ(Item(13106), "");

  Places().currentPlace = 0;
  PanelInfoShow(dialog_);
  EXPECT_EQ(Item(13101), "=ME??");
  EXPECT_EQ(Item(13102), "+?????");
  EXPECT_EQ(Item(13103), "Nincs elnevezve...");
  EXPECT_EQ(Item(13104), std::string("Megjelenített"_cp));
  EXPECT_EQ(Item(13105), "");
}

TEST_F(PlaceListTest, PlaceKindsAreDrawnFromTheSelectStrip) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
  ModuleGlobalsRecord().resource = LoadLibraryA(windows);
  ASSERT_NE(ModuleGlobalsRecord().resource, nullptr);
  PanelTypeBitmapDraw(dc_, 100, 0, 120, 16, 2);
  EXPECT_EQ(GetPixel(dc_, 107, 8), 0x800000u) << "a panel: its blue face";
  PanelTypeBitmapDraw(dc_, 200, 0, 220, 16, 9);
  EXPECT_EQ(GetPixel(dc_, 207, 8), 0xC0C0C0u) << "any other kind: the empty image";
  ModuleGlobalsRecord() = ModuleGlobals{};
}

}  // namespace

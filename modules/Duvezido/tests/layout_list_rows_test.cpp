// The layout list window's row painters: the device rows' colours by selection, kind and
// depth fit, their twelve texts (designation to depth) and the painted cells, the empty
// list's row, and the view rows with the mounting plate's view highlighted.
#include "layout/layout_list_rows.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cableentry/cable_entry_dialog.h"
#include "cp1250.h"
#include "frame/duvezido_frame.h"
#include "base/layout_table.h"
#include "stores/places.h"
#include "win32_gdi_capture.h"
#include "../../../host/tests/golden_png.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kRowWidth = 1400, kRowHeight = 18;
constexpr int kWidths[kLayoutListColumns] = {60, 120, 124, 150, 92, 92, 92, 66, 74, 158, 162, 79};

std::string U(const std::string& cp) { return cp1250::ToUtf8(cp.c_str()); }

class LayoutListRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&PlaceAparats(), 0, sizeof(PlaceAparatTable));
    PlaceAparats().count = 1;
    LayoutDefaultTextsLoad();
    LayoutListTextsLoad();
    PlaceStore& places = Places();
    places.records.assign(1, PlaceRecord{});
    places.currentPlace = 1;
    PlaceRecord& p = places.records[0];
    std::strcpy(p.railName[1], "B");
    std::strcpy(p.stripName[0], "X1");
    std::strcpy(p.stripName[61], "X62");
    p.railValue[0] = 10;
    list_ = CreateWindowA("SysListView32", "", WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, kRowWidth, 200,
                          CreateWindowA("STATIC", "", WS_OVERLAPPED, 0, 0, kRowWidth, 200, nullptr, nullptr, nullptr,
                                        nullptr),
                          reinterpret_cast<HMENU>(1651), nullptr, nullptr);
    for (int i = 0; i < kLayoutListColumns; ++i) {
      LVCOLUMNA c{};
      c.mask = LVCF_WIDTH;
      c.cx = kWidths[i];
      SendMessageA(list_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c));
    }
    screen_ = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen_);
    bitmap_ = CreateCompatibleBitmap(screen_, kRowWidth, kRowHeight);
    old_ = SelectObject(dc_, bitmap_);
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    ReleaseDC(nullptr, screen_);
    DestroyWindow(GetParent(list_));
    Places().records.clear();
  }
  // A device entry of the table (device index = the entries before it).
  static PlaceAparatEntry& Device(const char* name, int16_t stripPosition) {
    PlaceAparatTable& t = PlaceAparats();
    PlaceAparatEntry& e = t.entries[t.count++];
    std::strcpy(e.designation, name);
    e.railPosition = stripPosition;
    return e;
  }
  static void Depth(PlaceAparatEntry& e, double depth) {
    e.value191 = 1;
    e.value192 = depth;
  }
  // The painted row; the pixel at (x, y) of it.
  COLORREF Paint(int32_t data, UINT state, UINT control = 1651) {
    RECT whole = {0, 0, kRowWidth, kRowHeight};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc_, &whole, green);
    DeleteObject(green);
    ListControlDesc record = ListCtrlRecordMakeForTest();
    DRAWITEMSTRUCT item{ODT_LISTVIEW, control, 0, ODA_DRAWENTIRE, state, list_, dc_, whole, static_cast<ULONG_PTR>(data)};
    DrawLayoutListItem(&item, &record);
    return Pixel(kRowWidth - 1, 0);
  }
  COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }
  // Whether any pixel of the columns [from, to) differs from the background.
  bool Inked(int from, int to, COLORREF back) const {
    for (int y = 0; y < kRowHeight; ++y)
      for (int x = from; x < to; ++x)
        if (Pixel(x, y) != back) return true;
    return false;
  }
  static ListControlDesc ListCtrlRecordMakeForTest() {
    ListControlDesc d{};
    d.columnCount = kLayoutListColumns;
    d.controlId = 1651;
    return d;
  }
  HWND list_ = nullptr;
  HDC screen_ = nullptr, dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(LayoutListRowsTest, RowColoursFollowSelectionKindAndTheDepthFit) {
  Depth(CabinetEntry(), 400);
  PlaceAparatEntry& deep = Device("K1", -1);
  deep.symbolNumber = 12;
  Depth(deep, 500);
  PlaceAparatEntry& flat = Device("K2", -1);
  flat.symbolNumber = 12;
  Depth(flat, 0);
  PlaceAparatEntry& fits = Device("K3", -1);
  fits.symbolNumber = 12;
  Depth(fits, 120);
  PlaceAparatEntry& unknown = Device("K4", -1);  // no depth: the test does not apply
  unknown.symbolNumber = 12;
  Device("X1", 3).flags = 1;
  Device("X2", 4);
  const COLORREF window = GetSysColor(COLOR_WINDOW) & 0xFFFFFF;
  const struct {
    int device;
    UINT state;
    COLORREF back, text;
  } cases[] = {
      {0, ODS_SELECTED, RGB(0, 0, 127), RGB(255, 196, 196)},
      {0, 0, RGB(250, 240, 254), RGB(255, 0, 0)},
      {1, 0, RGB(255, 0, 0), RGB(255, 255, 255)},
      {1, ODS_SELECTED, RGB(0, 0, 127), RGB(255, 196, 196)},
      {2, ODS_SELECTED, RGB(0, 0, 127), RGB(255, 255, 255)},
      {2, ODS_FOCUS, RGB(127, 127, 127), 0},
      {2, 0, window, 0},
      {3, 0, window, 0},
      {4, 0, RGB(255, 107, 127), 0},
      {5, 0, RGB(214, 214, 255), 0},
      {LIST_MODULE_PLACEHOLDER_ROW, 0, RGB(192, 192, 192), RGB(255, 0, 0)},
  };
  for (const auto& c : cases) {
    const LayoutListRow row = LayoutListRowMake(c.device, c.state);
    EXPECT_EQ(row.back & 0xFFFFFF, c.back) << c.device << " " << c.state;
    EXPECT_EQ(row.text & 0xFFFFFF, c.text) << c.device << " " << c.state;
    EXPECT_EQ(Paint(c.device, c.state), c.back) << "the whole row is filled: " << c.device;
  }
  // The cabinet's depth unknown: no device fails.
  CabinetEntry().value191 = 0;
  EXPECT_EQ(LayoutListRowMake(0, 0).back & 0xFFFFFF, window);
}

TEST_F(LayoutListRowsTest, ADeviceRowShowsItsTextsPlacementPictureAndDepth) {
  Depth(CabinetEntry(), 400);
  PlaceAparatEntry& e = Device("K7", -1);
  std::strcpy(e.typeText, "MY4 24VDC");
  std::strcpy(e.name, "Segédrelé"_cp.c_str());
  std::strcpy(e.nominalText, "24V\t?\t5A");
  e.state = 3;
  e.cablable = 1;
  e.railNumber = 2;
  e.page = 3;
  e.x = 12.5;
  e.y = 100;
  e.symbolNumber = 12;
  std::strcpy(e.text267, "RELE4");
  std::memcpy(e.texts234, "Gyarto", 6);
  Depth(e, 65.5);
  LayoutListRow row = LayoutListRowMake(0, 0);
  EXPECT_EQ(row.cells[0], "-K7");
  EXPECT_EQ(row.cells[2], "MY4 24VDC");
  EXPECT_EQ(U(row.cells[3]), "Segédrelé");
  EXPECT_EQ(row.cells[4], "24V");
  EXPECT_EQ(row.cells[5], "") << "a value \"?\" is shown empty";
  EXPECT_EQ(row.cells[6], "5A");
  EXPECT_EQ(U(row.cells[7]), "Bontandó........");
  EXPECT_EQ(U(row.cells[8]), "Kábelezhető....");
  EXPECT_EQ(row.cells[9], "Panel:.. B (3.lap...: X=  12.50 - Y= 100.00)");
  EXPECT_FALSE(row.star);
  EXPECT_EQ(row.cells[10], "[Gyarto] RELE4");
  EXPECT_EQ(row.cells[11], " 65.50[mm]");

  e.state = 0;
  e.cablable = 0;
  e.railNumber = 0;
  e.page = 0;
  e.value191 = 0;
  row = LayoutListRowMake(0, 0);
  EXPECT_EQ(row.cells[7], "") << "status 0";
  EXPECT_EQ(row.cells[8], "");
  EXPECT_EQ(row.cells[9], "");
  EXPECT_EQ(row.cells[11], "- ?");

  const struct {
    int16_t code;
    uint8_t own;
    const char* picture;
    const char* depth;
    const char* location;
  } pictures[] = {
      {5000, 0, "[Típus képe]", "- ?", ""},
      {10000, 0, "[Névleges adat képe]", "- ?", ""},
      {5003, 1, "[A->] RELE4", "- ?", ""},
      {5003, 0, "RELE4", "- ?", ""},
      {12, 1, "[T->] RELE4", "- ?", ""},
      {0, 0, " ---", "", ""},
      {-1, 0, " ---", "", "- !!! -"},
      {7049, 0, " ---", "- ?", ""},
  };
  for (const auto& p : pictures) {
    e.symbolNumber = p.code;
    e.values303[0] = p.own;
    row = LayoutListRowMake(0, 0);
    EXPECT_EQ(U(row.cells[10]), p.picture) << p.code;
    EXPECT_EQ(row.cells[11], p.depth) << p.code;
    EXPECT_EQ(row.cells[9], p.location) << p.code;
  }
}

TEST_F(LayoutListRowsTest, AStripPartRowNamesItsStripAndPosition) {
  PlaceAparatEntry& e = Device("X1", 0);
  e.railNumber = 1;
  e.symbolNumber = 12;
  Depth(e, 50);
  const struct {
    int16_t position;
    uint8_t rail, flags;
    const char* location;
  } cases[] = {
      {0, 1, 0, "Sorkapocsléc: ...X1/eleje....."},
      {9999, 1, 1, "Sorkapocsléc: ...X1/vége......*"},
      {9999, 1, 0, "Sorkapocsléc: ...X1/vége......"},
      {3, 1, 0, "Sorkapocsléc: ...X1/  13."},
      {3, 70, 0, "Sorkapocsléc: ...X62/   3."},
      {3, 0, 0, "Sorkapocsléc: ...X1/  13."},
  };
  for (const auto& c : cases) {
    e.railPosition = c.position;
    e.railNumber = c.rail;
    e.flags = c.flags;
    const LayoutListRow row = LayoutListRowMake(0, 0);
    EXPECT_EQ(U(row.cells[9]), c.location) << c.position << " " << int{c.rail};
    EXPECT_EQ(row.cells[11], "") << "no depth on a strip part";
  }
}

TEST_F(LayoutListRowsTest, ThePainterDrawsTheCellsTheStarAndOnlyItsOwnList) {
  PlaceAparatEntry& e = Device("K1", -1);
  e.page = 1;
  const COLORREF window = GetSysColor(COLOR_WINDOW) & 0xFFFFFF;
  int starLeft = 0;
  for (int i = 0; i < 10; ++i) starLeft += kWidths[i];
  starLeft -= 5;
  Paint(0, 0);
  EXPECT_TRUE(Inked(0, kWidths[0], window)) << "the designation";
  EXPECT_FALSE(Inked(starLeft, starLeft + 5, window));
  e.values303[layout_entry::kPlacedOption - layout_entry::kOwnCatalogue] = 1;
  Paint(0, 0);
  EXPECT_TRUE(Inked(starLeft, starLeft + 5, window)) << "the star of a placement with its option";
  // The columns follow the widths the list has now.
  SendMessageA(list_, LVM_SETCOLUMNWIDTH, 0, 400);
  Paint(0, 0);
  EXPECT_FALSE(Inked(starLeft, starLeft + 5, window)) << "the star moved right with the wider first column";
  // Another list's item or another control kind: nothing painted.
  EXPECT_EQ(Paint(0, 0, 10201), RGB(0, 255, 0));
  // The empty list's row: the shell's text 142 only.
  Paint(LIST_MODULE_PLACEHOLDER_ROW, 0);
  const LayoutListRow empty = LayoutListRowMake(LIST_MODULE_PLACEHOLDER_ROW, 0);
  for (int i = 1; i < kLayoutListColumns; ++i) EXPECT_EQ(empty.cells[i], "") << i;
  EXPECT_FALSE(Inked(kWidths[0] + kWidths[1] + kWidths[2], kRowWidth, RGB(192, 192, 192)));
}

// The layout window's view rows are the cable entry's view rows, painted from the same
// cabinet record: the front view and the side views, the selected row in the selection
// colours, the view that takes the plate cut-out plan in green with its placing text.
TEST_F(LayoutListRowsTest, ViewRowsShowTheSelectionAndThePlateView) {
  const int16_t type = 1;
  std::memcpy(reinterpret_cast<uint8_t*>(&CabinetEntry()) + 2, &type, sizeof type);
  LayoutTableHead().sideViewCount = 2;
  std::strcpy(LayoutTableHead().views[1].name, "Bal oldal");
  std::strcpy(LayoutTableHead().views[2].name, "Jobb oldal");
  LayoutTableHead().plateBlock[0] = 3;  // side view 2
  ListControlDesc record{};
  record.columnCount = 3;
  record.controlId = 10201;
  record.currentWidths[0] = kWidths[0];
  record.currentWidths[1] = kWidths[1];
  record.currentWidths[2] = kWidths[2];
  SetWindowLongA(list_, GWL_ID, 10201);
  const COLORREF window = GetSysColor(COLOR_WINDOW) & 0xFFFFFF;
  const struct {
    int row;
    UINT state;
    COLORREF back;
  } cases[] = {{0, 0, window}, {1, 0, window}, {2, 0, 0xE2F6E2}, {2, ODS_SELECTED, 0xFF1818}};
  for (const auto& c : cases) {
    RECT whole = {0, 0, kRowWidth, kRowHeight};
    DRAWITEMSTRUCT item{ODT_LISTVIEW, 10201, static_cast<UINT>(c.row), ODA_DRAWENTIRE, c.state, list_, dc_, whole,
                        static_cast<ULONG_PTR>(c.row)};
    cableentry::CabinetViewListPaint(&item, list_, &record);
    EXPECT_EQ(Pixel(kRowWidth - 1, 0), c.back) << c.row;
    EXPECT_TRUE(Inked(0, kWidths[0], c.back)) << "the view's label: " << c.row;
  }
  // The plan's view says where the plan may be placed.
  EXPECT_TRUE(Inked(kWidths[0] + kWidths[1], kRowWidth, 0xFF1818));
}

// The rows as the list shows them, one below the other: a device deeper than the
// cabinet (unselected and selected), one of depth 0, one that fits, placed with its
// option (the star), the strip's end with its mark, a plain strip part and the empty
// list's row.
TEST_F(LayoutListRowsTest, TheRowsLookAsReviewed) {
  Depth(CabinetEntry(), 400);
  const double depths[3] = {500, 0, 120};
  for (int i = 0; i < 3; ++i) {
    PlaceAparatEntry& e = Device(i == 0 ? "K1" : i == 1 ? "K2" : "K3", -1);
    std::strcpy(e.typeText, "MY4 24VDC");
    std::strcpy(e.nominalText, "24V\t4W\t?");
    std::strcpy(e.text267, "RELE4");
    e.symbolNumber = 12;
    e.state = static_cast<uint8_t>(i + 1);
    e.cablable = 1;
    Depth(e, depths[i]);
  }
  PlaceAparatEntry& placed = LayoutDeviceEntry(2);
  placed.railNumber = 2;
  placed.page = 3;
  placed.x = 12.5;
  placed.y = 100;
  reinterpret_cast<uint8_t*>(&placed)[layout_entry::kPlacedOption] = 1;
  PlaceAparatEntry& end = Device("X1", 9999);
  end.railNumber = 1;
  end.flags = 1;
  Device("X1", 3).railNumber = 1;
  const std::vector<std::pair<int, UINT>> rows = {{0, 0}, {0, ODS_SELECTED}, {1, 0}, {2, 0},
                                                  {3, 0}, {4, 0}, {LIST_MODULE_PLACEHOLDER_ROW, 0}};
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, kRowWidth + 20, 7 * kRowHeight + 20, nullptr,
                                nullptr, nullptr, nullptr);
  HWND picture = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, kRowWidth, 7 * kRowHeight, window,
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(100)), nullptr, nullptr);
  HDC dc = GetDC(picture);
  ListControlDesc record = ListCtrlRecordMakeForTest();
  for (size_t r = 0; r < rows.size(); ++r) {
    const int top = static_cast<int>(r) * kRowHeight;
    DRAWITEMSTRUCT item{ODT_LISTVIEW, 1651, static_cast<UINT>(r), ODA_DRAWENTIRE, rows[r].second, list_, dc,
                        {0, top, kRowWidth, top + kRowHeight}, static_cast<ULONG_PTR>(rows[r].first)};
    DrawLayoutListItem(&item, &record);
  }
  ReleaseDC(picture, dc);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("layout_list_rows_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(GdiSaveWindowPng(picture, file.string().c_str()));
  ExpectGoldenPng(file, "layout_list_rows.png");
  std::filesystem::remove(file);
  DestroyWindow(window);
}

}  // namespace

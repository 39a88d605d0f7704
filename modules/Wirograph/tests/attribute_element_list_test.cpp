// The main list of the element tool window by the shown element: a plain drawing record
// with its layer, a wire of a wire type whose attributes replace the drawn record's, a
// connection wire's bends on terminals, a mounting place's field name mark and area, a
// box symbol's part, a wire run with the targets at its ends, a potential without an
// identifier, a connection line shown end first; and the second
// lists of the traced points and of the raster position.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "attribute_list_fixture.h"
#include "attributes/element_designation.h"
#include "attributes/element_tool_open.h"
#include "attributes/raster_elements.h"
#include "attributes/tool_windows.h"
#include "tool_window_host.h"
#include "blocks/block_work.h"
#include "clipboard/logical_clipboard.h"
#include "frame/application_hook.h"
#include "frame/elem_tool_window.h"
#include "record_api.h"
#include "win32_commctrl.h"
#include "cp1250.h"
#include "raster/base/module_texts.h"
#include "frame/frame_utils.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "wirograph_resources.h"
#include "raster/wires/bus_wires.h"
#include "work_area.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace {

class ElementList : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    resources_ = std::make_unique<WirographResources>(drive_);
    places_ = std::make_unique<PlacesKept>("S1",
                                           std::initializer_list<std::pair<int, const char*>>{{0, "X1"}, {2, "X3"}});
    CurrentProjectSettings().currentField = 1;
    ToolShown() = ToolShownElement{};
    TracedPoints().count = 0;
    TracedMark() = TracedCableMark{};
  }
  void TearDown() override {
    places_.reset();
    ToolShown() = ToolShownElement{};
    ToolListState() = ToolListShownState{};
    FieldRecords().wireTypes.entry[5] = WireTypeEntry{};
    resources_.reset();
    RasterBaseTest::TearDown();
  }
  std::vector<ListRow> Show(int32_t kind, int32_t graphicType, int32_t column = 0, int32_t row = 0) {
    ToolShown().kind = static_cast<uint8_t>(kind);
    ToolShown().graphicType = graphicType;
    RasterPositionPack(column, row, &ToolShown().position);
    list_ = std::make_unique<AttributeList>();
    FillElementAttributeList(list_->list(), list_->record());
    EXPECT_EQ(list_->record()->rowCount, static_cast<int32_t>(list_->Rows().size()));
    return list_->Rows();
  }
  static void Line(std::initializer_list<double> xy, LineAttrib attrib = {1, 2, 3}) {
    std::vector<double> points(xy);
    SetLine(&attrib, static_cast<int32_t>(points.size() / 2), points.data());
  }
  static double PointX(int32_t column) {
    double x = 0, y = 0;
    GridCellToPoint(column, 0, &x, &y);
    return x;
  }
  static double PointY(int32_t row) {
    double x = 0, y = 0;
    GridCellToPoint(0, row, &x, &y);
    return y;
  }
  std::unique_ptr<WirographResources> resources_;
  std::unique_ptr<AttributeList> list_;
  std::unique_ptr<PlacesKept> places_;
};

TEST_F(ElementList, APlainLineShowsItsKindLayerAndLineAttributes) {
  Line({0, 0, 10, 10});
  const std::vector<ListRow> rows = Show(2, 10000);
  ASSERT_GT(rows.size(), 2u) << "the graphic base's line rows follow";
  EXPECT_EQ(rows[0].value(), E(337));
  EXPECT_EQ(rows[0].data, 0x2002u);
  EXPECT_EQ(rows[1].label(), GraphicText(340));
  EXPECT_EQ(rows[1].data, 0x1u);
}

TEST_F(ElementList, AWireOfAWireTypeShowsTheTypesAttributes) {
  WireTypeEntry& entry = FieldRecords().wireTypes.entry[5];
  std::strcpy(entry.name, "NYM-J");
  std::strcpy(entry.crossText, "1,5");
  const LineAttrib typed{4, 9, 2};
  std::memcpy(entry.lineAttribute, &typed, sizeof typed);
  reinterpret_cast<uint8_t*>(&entry)[44] = 1;
  Line({PointX(3), PointY(4), PointX(20), PointY(4)});
  const std::vector<ListRow> rows = Show(2, 800005);
  ASSERT_GE(rows.size(), 8u);
  EXPECT_EQ(rows[0].label(), E(370));
  EXPECT_EQ(rows[0].value(), "NYM-J");
  EXPECT_EQ(rows[1].value(), "1,5");
  EXPECT_EQ(rows[2].data & 0x3u, 0x1u) << "the first end's position row";
  EXPECT_EQ(rows[3].data & 0x3u, 0x2u) << "the last end's position row";
  EXPECT_EQ(rows[4].data, 0x10401u) << "the symbol attributes' button";
  EXPECT_EQ(rows[5].data, 0x10040u) << "the text attributes' button";
  EXPECT_EQ(rows[6].value(), E(375));
  LineAttrib now{};
  int32_t count = 0;
  double points[512];
  GetLine(&now, &count, points);
  EXPECT_EQ(now.lineType, 4) << "the drawn record's line attributes were replaced by the type's";
  EXPECT_EQ(now.color, 9);
  EXPECT_EQ(count, 2);
}

TEST_F(ElementList, AConnectionWireListsItsBendsOnTerminals) {
  // A terminal at (10, 10); one bend on it within 0.5 units, one 0.6 units from its cell
  // point, a repeated vertex dropped.
  Or(1, 10, 10, 0x10000);
  Or(1, 20, 10, 0x10000);
  const double x10 = PointX(10), y10 = PointY(10), x20 = PointX(20);
  Line({0, y10, x10 + 0.3, y10, x10 + 0.3, y10, x20 + 0.6, y10, x20 + 0.6, PointY(30)});
  const std::vector<ListRow> rows = Show(2, 30000);
  size_t layer = 0;
  while (layer < rows.size() && rows[layer].data != 0x1u) ++layer;
  EXPECT_EQ(layer, 3u) << "first vertex, the bend on a terminal, last vertex, then the layer";
  int32_t count = 0;
  LineAttrib attrib{};
  double points[512];
  GetLine(&attrib, &count, points);
  EXPECT_EQ(count, 4) << "the repeated vertex is gone";
}

TEST_F(ElementList, APlaceShowsItsNamePlanningAndRails) {
  Set(1, 7, 7, (1u << 2) | 2u | (1u << 18));
  PlaceRecord& place = Places().records[0];
  place.planned = 1;
  std::vector<ListRow> rows = Show(kToolFieldName, 0, 7, 7);
  ASSERT_EQ(rows.size(), 5u);
  char sign[160] = "";
  PlaceFullSignText(1, 1, 0, sign);
  EXPECT_EQ(rows[0].value(), sign);
  EXPECT_EQ(rows[1].value(), "S1");
  EXPECT_EQ(rows[2].value(), raster::CircuitTextGet(raster::kTextPlanned));
  EXPECT_EQ(rows[2].data, 0xc001u);
  char prefix[8] = "";
  AppendDevicePrefix(prefix);
  EXPECT_EQ(rows[3].label(), E(312));
  EXPECT_EQ(rows[3].value(), std::string(prefix) + "X1, " + prefix + "X3");
  EXPECT_EQ(rows[3].data, 0x80010002u);
  EXPECT_EQ(rows[4].data, 0xc001u) << "a turned field name mark";
  EXPECT_EQ(ToolListState().ToolPlaceIndex, 0);
  EXPECT_EQ(ToolListState().CurrentPlaceNumber, 1);

  // The area cell of a panel place: the panel row, no rotation row.
  place.kind = 2;
  place.planned = 0;
  rows = Show(kToolPlaceArea, 0, 7, 7);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2].value(), raster::CircuitTextGet(raster::kTextDisplayed));
  EXPECT_EQ(rows[2].data, 0x4001u);
  EXPECT_EQ(rows[3].value(), raster::CircuitTextGet(raster::kTextPanelled));
  EXPECT_EQ(rows[3].data, 0x8001c000u);
}

TEST_F(ElementList, ABoxSymbolsPartIsShownAsABoxPart) {
  // The origin cell of part code 0 of element 9 with the box bit.
  Element(25, 25, 9, 0, 0x400000, 0x20000);
  Show(kToolSymbolOrigin, 0, 25, 25);
  EXPECT_EQ(ToolShown().kind, kToolBoxPart);
  // Without the box bit the kind stays.
  Element(35, 25, 9, 0, 0, 0x20000);
  Show(kToolSymbolOrigin, 0, 35, 25);
  EXPECT_EQ(ToolShown().kind, kToolSymbolOrigin);
}

TEST_F(ElementList, AWireRunShowsItsBusWireAndTheTargetsAtItsEnds) {
  // A horizontal run of bus wire 2 (stored 3) along row 10.
  for (int32_t c = 5; c < 12; ++c) Or(2, c, 10, 2u | 0x10u | (3u << 8));
  std::strcpy(FieldRecords().busWires.name[2], "L1");
  std::strcpy(FieldRecords().busWires.text[2], "Fázis"_cp.c_str());
  int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
  ASSERT_EQ(raster::RasterWireRunExtent(8, 10, &c1, &c2, &r1, &r2), 2);
  // The run's first cell carries a page target.
  Set(4, c1, 10, 1u | (6u << 7) | (20u << 16) | (30u << 24));
  const std::vector<ListRow> rows = Show(kToolWireRun, 0, 8, 10);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].value(), "L1");
  EXPECT_EQ(rows[1].value(), "Fázis"_cp.c_str());
  char target[64] = "";
  PageGridRefFormat(6, 20, 30, target);
  EXPECT_EQ(rows[2].value(), target);
  EXPECT_EQ(rows[3].value(), " -");
  ASSERT_EQ(TracedPoints().count, 2);
  EXPECT_EQ(TracedPoints().x[0], PointX(c1));
  EXPECT_EQ(TracedPoints().x[1], PointX(c2));
  FieldRecords().busWires = BusWireRecord{};
}

TEST_F(ElementList, APotentialWithoutIdentifierStillGivesItsThreeRows) {
  const std::vector<ListRow> rows = Show(kToolPotential, 0, 4, 4);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].data, 0xc12002u);
  EXPECT_EQ(rows[1].label(), ModuleString(1117));
  EXPECT_EQ(rows[1].value(), ModuleString(1103));
  EXPECT_FALSE(ModuleString(1103).empty());
  EXPECT_EQ(rows[2].data, 0xc10000u);
}

TEST_F(ElementList, AConnectionLineIsShownEndFirst) {
  TracedPointList& traced = TracedPoints();
  traced.count = 5;
  for (int i = 0; i < 5; ++i) {
    traced.x[i] = PointX(10 + i);
    traced.y[i] = PointY(10);
  }
  const std::vector<ListRow> rows = Show(kToolConnectionLine, 0, 10, 10);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].value(), E(398)) << "no cable mark on the way";
  EXPECT_EQ(traced.x[0], PointX(14));
  EXPECT_EQ(traced.x[4], PointX(10));

  AttributeList points;
  FillTracedPointRows(points.list(), points.record());
  const std::vector<ListRow> pointRows = points.Rows();
  ASSERT_EQ(pointRows.size(), 5u);
  char x[32];
  std::snprintf(x, sizeof x, "%.2f", PointX(14));
  EXPECT_EQ(pointRows[0].texts[0], "1.");
  EXPECT_EQ(pointRows[0].texts[1], x);
  char column[16] = "", row[16] = "";
  RasterPositionText(14, 10, sizeof column, column, row);
  EXPECT_EQ(pointRows[0].texts[3], column);
  EXPECT_EQ(pointRows[0].texts[4], row);
}

TEST_F(ElementList, TheRasterPositionListGivesThePointAndTheGridTexts) {
  RasterPositionPack(12, 20, &ToolShown().position);
  AttributeList list;
  FillRasterPositionList(list.list(), list.record());
  const std::vector<ListRow> rows = list.Rows();
  ASSERT_EQ(rows.size(), 2u);
  char column[16] = "", row[16] = "";
  RasterPositionText(12, 20, sizeof column, column, row);
  EXPECT_EQ(rows[0].label(), GraphicText(390) + " X:");
  EXPECT_EQ(rows[0].value().substr(0, 8), " 60.00 [");
  EXPECT_EQ(rows[0].texts[2], column);
  char y[32];
  std::snprintf(y, sizeof y, " %.2f [", PointY(20));
  EXPECT_EQ(rows[1].value().substr(0, std::strlen(y)), y);
  EXPECT_EQ(rows[1].texts[2], row);
}

// The colour a row of the detail window's list shows at a point, painted through the
// window's WM_DRAWITEM as the list control paints it.
COLORREF SubRowPixel(int32_t row, int32_t x, int32_t y) {
  HWND list = ToolWindows().subList;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, 300, 20);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, picture);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTVIEW;
  item.CtlID = static_cast<UINT>(kToolMainList);
  item.itemID = static_cast<UINT>(row);
  item.hwndItem = list;
  item.hDC = dc;
  item.rcItem = {0, 0, 300, 20};
  SendMessageA(ToolWindows().subWindow, WM_DRAWITEM, static_cast<WPARAM>(kToolMainList), reinterpret_cast<LPARAM>(&item));
  const COLORREF colour = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteObject(picture);
  DeleteDC(dc);
  return colour;
}

// The place window opened from the tool window of a mounting place area shows the rails
// of that place, not of the place the module happens to have current, in rows painted
// from the place record: a place that is no panel shows its rails ("1.léc..") on the
// rail column's grey, a panel its rail names on the list's white.
TEST_F(ElementList, ThePlaceWindowPaintsThePickedPlacesRails) {
  for (const uint8_t kind : {uint8_t{1}, uint8_t{2}}) {
    SCOPED_TRACE(kind);
    Places().count = 2;
    PlaceRecord& second = Places().records[1];
    std::strcpy(second.name, "S2");
    second.field = 1;
    second.kind = kind;
    std::strcpy(second.railName[0], "Y7");
    std::strcpy(second.railName[1], "Y8");
    Places().records[0].kind = kind == 1 ? 2 : 1;
    Places().currentPlace = 1;
    Set(1, 7, 7, (2u << 2) | 2u | (1u << 18));
    ToolShown().kind = static_cast<uint8_t>(kToolPlaceArea);
    RasterPositionPack(7, 7, &ToolShown().position);
    ToolWindowHost windows(resources_->owner());
    HWND tool = CircuitToolWindowCreate(kToolPlaceArea);
    ASSERT_NE(tool, nullptr);
    ToolSubWindowOpen(tool, kRowButton | kRowPlace);
    ASSERT_NE(ToolWindows().subWindow, nullptr);
    ASSERT_GE(SendMessageA(ToolWindows().subList, LVM_GETITEMCOUNT, 0, 0), kPlaceRails);
    EXPECT_EQ(SubRowPixel(1, 1, 1), kind == 1 ? RGB(0xE6, 0xE6, 0xE6) : GetSysColor(COLOR_WINDOW));
  }
}

// The raster text window of a raster point's label three units right of the point: its
// geometry list gives the label's insertion point and its offset from the raster point.
TEST_F(ElementList, TheRasterTextWindowShowsTheLabelsOffsetFromItsPoint) {
  const double x = PointX(12) + 3.0, y = PointY(20);
  TextAttrib attrib{};
  attrib.width = 1.0, attrib.height = 2.5;
  const double at[2] = {x, y};
  DrawingDataAdress(1);
  const int32_t address = get_record_adress(1001);
  SetText(&attrib, 2, at, "K1");
  SetWriteGrafikType(20002);
  ASSERT_GT(record_write(REC_TEXT), 0);
  SetWriteGrafikType(0);
  ToolShown().kind = static_cast<uint8_t>(kToolPlaceArea);
  RasterPositionPack(12, 20, &ToolShown().position);
  ToolWindowHost windows(resources_->owner());
  HWND tool = CircuitToolWindowCreate(kToolPlaceArea);
  ASSERT_NE(tool, nullptr);
  ToolWindows().labelText20002 = address;
  ToolListRecord(kListAttributs).currentRow = 4;
  ToolSubWindowOpen(tool, kRowButton | kRowRasterText);
  ASSERT_NE(ToolWindows().subWindow, nullptr);
  ASSERT_NE(ToolWindows().subSecondList, nullptr);
  const std::vector<ListRow> rows = ListRows(ToolWindows().subSecondList, 2);
  ASSERT_EQ(rows.size(), 4u);
  char expected[32];
  std::snprintf(expected, sizeof expected, " %.2f [", x);
  EXPECT_EQ(rows[0].label(), GraphicText(390) + " X:");
  EXPECT_EQ(rows[0].value().substr(0, std::strlen(expected)), expected);
  EXPECT_EQ(rows[2].label(), ModuleString(14097) + " X:");
  EXPECT_EQ(rows[2].value().substr(0, 7), " 3.00 [");
  EXPECT_EQ(rows[3].label(), ModuleString(14097) + " Y:");
  EXPECT_EQ(rows[3].value().substr(0, 7), " 0.00 [");
  ToolWindows().labelText20002 = -1;
  // A text of no raster point has no offset rows.
  ToolSubWindowOpen(tool, kRowButton | kRowTextGeometry);
  ASSERT_NE(ToolWindows().subSecondList, nullptr);
  EXPECT_EQ(SendMessageA(ToolWindows().subSecondList, LVM_GETITEMCOUNT, 0, 0), 2);
}

// The module's hook as the graphic base calls it: a hovered circuit wire of a wire type
// opens the module's own tool window for it, and the paste and clipboard queries report
// a marked block and the module's clipboard format.
TEST_F(ElementList, TheHookOpensTheWindowOfAHoveredWireAndAnswersThePasteQueries) {
  ToolWindowHost windows(resources_->owner());
  ApplDllVezMu& host = windows.host();
  CircuitApplicationHookInstall(true);
  ASSERT_NE(host.ApplicationHook, nullptr);

  const LineAttrib attrib{1, 2, 3};
  const double points[4] = {PointX(3), PointY(4), PointX(20), PointY(4)};
  SetLine(&attrib, 2, points);
  SetWriteGrafikType(800005);
  const int32_t written = record_write(REC_POLYLINE);
  SetWriteGrafikType(0);
  ASSERT_GT(written, 0);
  // The hovered record is the current one, as the graphic base leaves it.
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0 && GetGrafikType() != 800005; t = next_record(252, 1)) {
  }
  ASSERT_EQ(GetGrafikType(), 800005);
  EXPECT_EQ(host.ApplicationHook(9, 2, 0, 0), 1);
  HWND tool = ElemToolWindowHandle();
  ASSERT_NE(tool, nullptr);
  char title[256] = "";
  GetWindowTextA(tool, title, sizeof title);
  EXPECT_EQ(std::string(title).rfind(E(339), 0), 0u) << title;
  DestroyWindow(tool);
  // The selected one opens too.
  EXPECT_EQ(host.ApplicationHook(10, 2, written, 0), 1);
  ASSERT_NE(ElemToolWindowHandle(), nullptr);
  DestroyWindow(ElemToolWindowHandle());

  circuit::CurrentBlockSelection() = circuit::BlockSelection{};
  EXPECT_EQ(host.ApplicationHook(13, 0, 0, 0), 0);
  circuit::CurrentBlockSelection().page = 2;
  EXPECT_EQ(host.ApplicationHook(13, 0, 0, 0), 1) << "a marked block can be pasted";
  circuit::CurrentBlockSelection() = circuit::BlockSelection{};

  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(host.ApplicationHook(14, 0, 0, 0), 0);
  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_TRUE(SetClipboardData(RegisterClipboardFormatA(circuit::kLogicalClipboardFormat), memory));
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(host.ApplicationHook(14, 0, 0, 0), 1) << "the module's clipboard format";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();

  CircuitApplicationHookInstall(false);
}

}  // namespace

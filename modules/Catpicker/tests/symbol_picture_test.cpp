// The pictures of the symbol dialogs: the frame and place record writers checked record
// by record, the list picture's window as a table of extents, and the list picture and
// the views marker painted into a bitmap.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base_state.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "qualified_db.h"
#include "segbase.h"
#include "dialogs/picker_dialogs.h"
#include "frame/module_globals.h"
#include "record_api.h"
#include "symbolchoice/catpicker_symbol_picture.h"
#include "dialogs/symbol_preview.h"
#include "symbolchoice/symbol_selection.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "volmarkmain.h"
#include "work_area.h"
#include "moduleentry/preview_view.h"

using namespace modulekit;
using namespace modulelib;

using namespace catpicker;

namespace {

struct Written {
  int type;
  int layer;
  std::vector<double> points;  // polyline points, text or symbol position, arc corners
  std::string text;
};

// Every record of the paste buffer, in order.
std::vector<Written> PasteRecords() {
  std::vector<Written> out;
  DrawingDataAdress(0);
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    if (t == REC_EMPTY) continue;
    const int32_t at = get_record_adress(1002);
    record_data_read(t);
    Written w{t, get_record_layer(), {}, {}};
    if (t == REC_POLYLINE || t == REC_FILLED_POLYLINE) {
      LineAttrib line;
      int32_t count = 0;
      std::vector<double> points(2 * 512);
      GetLine(&line, &count, points.data());
      w.points.assign(points.begin(), points.begin() + 2 * count);
    } else if (t == REC_TEXT) {
      TextAttrib attrib;
      int32_t count = 0;
      double at2[2];
      char chars[256] = {};
      GetText(&attrib, &count, at2, chars);
      w.points.assign(at2, at2 + 2);
      w.text.assign(chars, static_cast<size_t>(count));
    } else if (t == REC_SYMBOL) {
      SymbolAttrib attrib;
      double at2[2], angle;
      GetSymbol(&attrib, at2, &angle);
      w.points.assign(at2, at2 + 2);
    } else if (t == REC_ARC) {
      LineAttrib line;
      double arc[8];
      GetArc(&line, arc);
      w.points.assign(arc, arc + 4);
    }
    out.push_back(w);
    set_record_adress(at);
  }
  DrawingDataAdress(1);
  return out;
}

class SymbolPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    Selection() = SelectionState{};
    PickerTexts() = Texts{};
    PickerResources() = PickerRc{};
    Selection().host = TitleBlockHost();
    LoadDataGrafState(DatabaseState());
    DatabaseState()[404] = 'C';  // the connection point suffix "CCCCC" of the defaults
    Symbols() = SymbolRun{};
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
  }
  void TearDown() override {
    Symbols() = SymbolRun{};
    Selection() = SelectionState{};
    PickerTexts() = Texts{};
    PickerResources() = PickerRc{};
    ModuleGlobalsRecord().host = nullptr;
  }
  static SymbolDataRecord Frame() {
    SymbolDataRecord r{};
    r.terminalCount = 2;
    r.x1[0] = -5, r.y1[0] = -10, r.x2[0] = 5, r.y2[0] = 10;
    r.designation[0] = {-8, 0, 90, 4};
    r.reference[0] = {8, 0, 90, 4};
    r.typeText[0] = {10, 0, 90, 4};
    r.terminal[0].point[0][0] = 0, r.terminal[0].point[0][1] = 10;
    r.terminal[0].label[0] = {1, 10, 0, 0};
    r.terminal[1].point[0][0] = 0, r.terminal[1].point[0][1] = -10;
    r.terminal[1].label[0] = {1, -10, 0, 0};
    return r;
  }
  static void PasteWrite(void (*write)()) {
    DrawingDataAdress(0);
    grafik_layers_clear();
    write();
    DrawingDataAdress(1);
  }
  TempDrive drive_;
};

TEST_F(SymbolPictureTest, TheFrameIsWrittenWidenedWithItsTextsAndPoints) {
  PasteWrite([] { FrameRecordsWrite(Frame()); });
  const std::vector<Written> records = PasteRecords();
  ASSERT_EQ(records.size(), 8u);
  EXPECT_EQ(records[0].type, REC_POLYLINE);
  EXPECT_EQ(records[0].points, (std::vector<double>{-5, -11, -5, 11, 5, 11, 5, -11, -5, -11}))
      << "one unit beyond the frame below and above, closed";
  const std::vector<std::pair<std::string, std::vector<double>>> texts = {
      {"-TTTTT", {-8, 0}}, {"[24.]", {8, 0}}, {"NNNNNN", {10, 0}}, {":1CCCCC", {1, 10}}};
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(records[1 + i].type, REC_TEXT);
    EXPECT_EQ(records[1 + i].text, texts[i].first);
    EXPECT_EQ(records[1 + i].points, texts[i].second);
  }
  EXPECT_EQ(records[5].type, REC_ARC);
  EXPECT_EQ(records[5].points, (std::vector<double>{-0.75, 9.25, 0.75, 10.75})) << "radius 0.75 round the point";
  EXPECT_EQ(records[6].text, ":2CCCCC");
  EXPECT_EQ(records[7].type, REC_ARC);
}

TEST_F(SymbolPictureTest, APlaceRecordIsWrittenOnLayerOneWithItsFixingSymbols) {
  static PlaceSymbolRecord place{};
  place = PlaceSymbolRecord{};
  place.outlineCount = 4;
  const double outline[4][2] = {{0, 0}, {100, 0}, {100, 50}, {0, 0}};
  std::memcpy(place.outline, outline, sizeof outline);
  place.labelX = 10, place.labelY = 20;
  place.fixingCount = 2;
  place.fixingX[0] = 5, place.fixingY[0] = 5, place.fixingX[1] = 95, place.fixingY[1] = 5;
  PasteWrite([] { PlaceRecordsWrite(place); });
  std::vector<Written> records = PasteRecords();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].type, REC_POLYLINE);
  EXPECT_EQ(records[0].points, (std::vector<double>{0, 0, 100, 0, 100, 50, 0, 0}));
  EXPECT_EQ(records[1].text, "+HHHHH");
  EXPECT_EQ(records[1].points, (std::vector<double>{10, 20}));
  EXPECT_EQ(records[2].type, REC_SYMBOL);
  EXPECT_EQ(records[2].points, (std::vector<double>{5, 5}));
  EXPECT_EQ(records[3].points, (std::vector<double>{95, 5}));
  for (const Written& w : records) EXPECT_EQ(w.layer, 1);

  // Counts beyond the record's room are cut to it, not read past it.
  place.outlineCount = 30000;
  place.fixingCount = 9;
  PasteWrite([] { PlaceRecordsWrite(place); });
  records = PasteRecords();
  ASSERT_FALSE(records.empty());
  EXPECT_LE(records[0].points.size(), 2u * kPlaceSymbolOutlineMost);
  EXPECT_EQ(records.size(), 2u + kPlaceSymbolFixingMost);
}

TEST(SymbolPictureWindow, SmallCircuitSymbolsShowInThirtyUnitsAndPlacesGetRoomForTheirText) {
  const double small[4] = {-3, -4, 6, 2}, large[4] = {-40, -2, 10, 30}, frame[4] = {-20, -21, 20, 21};
  struct Case {
    bool place;
    const double* first;
    const double* second;
    std::vector<double> window;
  } cases[] = {
      {false, nullptr, small, {-15, -15, 15, 15}},
      {false, nullptr, large, {-40, -15, 15, 30}},
      {false, frame, small, {-20, -21, 20, 21}},
      {false, nullptr, nullptr, {-15, -15, 15, 15}},
      {true, nullptr, large, {-40, -2, 25, 45}},
      {true, small, large, {-40, -4, 25, 45}},
  };
  for (const Case& c : cases) {
    double window[4];
    ListPictureWindow(c.place, c.first, c.second, window);
    EXPECT_EQ(std::vector<double>(window, window + 4), c.window);
  }
}

TEST(SymbolPictureWindow, AMatrixCellFitsItsSymbolWithARoomOfATenthAndAPointStillGetsAWindow) {
  struct Case {
    std::vector<double> extent, window;
  } cases[] = {
      {{-3, -4, 6, 16}, {-5, -6, 8, 18}},     // a tenth of the height, the larger side
      {{0, -10, 0, 10}, {-2, -12, 2, 12}},    // a vertical line is given a width
      {{5, 5, 5, 5}, {4.5, 4.5, 5.5, 5.5}},   // a point: half a unit around it
  };
  for (const Case& c : cases) {
    double window[4];
    CellPictureWindow(c.extent.data(), window);
    EXPECT_EQ(std::vector<double>(window, window + 4), c.window);
  }
}

class SymbolPicturePaintTest : public SymbolPictureTest {
 protected:
  void SetUp() override {
    SymbolPictureTest::SetUp();
    // A colour bitmap: one compatible with a fresh memory context would be monochrome.
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, 120, 60);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, 120, 60};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(dc_, &all, black);
    DeleteObject(black);
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    SymbolPictureTest::TearDown();
  }
  // Pixels of the rectangle that are neither the background nor black.
  int Drawn(const RECT& r, COLORREF background) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF c = GetPixel(dc_, x, y);
        if (c != background) ++n;
      }
    return n;
  }
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// The marker is drawn in colour 0, which follows the drawing's background: the list
// paints it on that background.
TEST_F(SymbolPicturePaintTest, TheViewsMarkerIsATriangleInsideItsRectangle) {
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  base.BackgroundColor = RGB(0, 0, 0);
  const COLORREF background = base.BackgroundColor;
  double view[4];
  std::memcpy(view, base.ViewRect, sizeof view);
  RECT all{0, 0, 120, 60};
  HBRUSH grey = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc_, &all, grey);
  DeleteObject(grey);
  // A narrow column: the window is 30 units high and as wide as the column's proportion.
  const RECT marker{10, 0, 20, 60};
  ViewsMarkerDraw(dc_, background, marker);
  const int drawn = Drawn(marker, background);
  EXPECT_GT(drawn, 0);
  EXPECT_LT(drawn, 10 * 60 / 4) << "a small triangle, not a filled rectangle";
  EXPECT_EQ(GetPixel(dc_, 60, 40), RGB(0, 0, 255)) << "nothing outside the rectangle";
  EXPECT_EQ(std::vector<double>(base.ViewRect, base.ViewRect + 4), std::vector<double>(view, view + 4))
      << "the view comes back";
  const RECT flat{50, 10, 90, 10};
  ViewsMarkerDraw(dc_, background, flat);
  EXPECT_EQ(GetPixel(dc_, 60, 10), RGB(0, 0, 255)) << "no marker in an empty rectangle";
}

TEST_F(SymbolPicturePaintTest, TheListPictureShowsTheFrameOnlyWhenAskedFor) {
  Symbols().kind = SymbolKindOf(4);
  SymbolPictureItem item;
  item.hasFrame = true;
  item.frame = Frame();
  const RECT left{0, 0, 60, 60}, right{60, 0, 120, 60};
  const COLORREF white = RGB(255, 255, 255);
  SymbolPictureShow show;
  show.frame = false;
  ListPictureDraw(dc_, white, left, item, show);
  EXPECT_EQ(Drawn(left, white), 0) << "an empty symbol without its frame is an empty picture";
  show.frame = true;
  ListPictureDraw(dc_, white, right, item, show);
  EXPECT_GT(Drawn(right, white), 0);
}

// A layout symbol's dimension drawing (its layer 2) is left out of the list picture
// while the list shows no dimensions, and the layer's state comes back after it.
TEST_F(SymbolPicturePaintTest, TheListPictureLeavesOutTheDimensionsOfALayoutSymbolWhenAsked) {
  Symbols().kind = SymbolKindOf(6);
  ASSERT_TRUE(Symbols().kind && Symbols().kind->place);
  PasteWrite([] {
    SetWriteLayer(2);
    const double square[10] = {-40, -40, 40, -40, 40, 40, -40, 40, -40, -40};
    const LineAttrib line{0, 1, 3};
    SetLine(&line, 5, square);
    record_write(REC_POLYLINE);
    SetWriteLayer(1);
  });
  const RecordBufferDesc* paste = GetPasteDataAdress();
  SymbolPictureItem item;
  item.drawing.assign(paste->data, paste->data + paste->position->end + 13);
  DrawingSettings& settings = *TitleBlockHost()->DrawingSettingsRecord;
  ASSERT_EQ(settings.Layers.States[1], 1);
  const RECT left{0, 0, 60, 60}, right{60, 0, 120, 60};
  const COLORREF white = RGB(255, 255, 255);
  SymbolPictureShow show;
  show.designation = false;
  ListPictureDraw(dc_, white, left, item, show);
  EXPECT_GT(Drawn(left, white), 0) << "the dimensions shown";
  show.dimension = false;
  ListPictureDraw(dc_, white, right, item, show);
  EXPECT_EQ(Drawn(right, white), 0) << "the dimensions left out";
  EXPECT_EQ(settings.Layers.States[1], 1) << "the layer is shown again";
}

// The magnifier draws what the loader put into the paste buffer, in the view its window
// set, whichever buffer the loader left current.
TEST_F(SymbolPicturePaintTest, TheMagnifierDrawsThePasteBuffer) {
  Symbols().kind = SymbolKindOf(5);
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  const COLORREF background = base.BackgroundColor;
  PasteWrite([] {
    const double square[10] = {-5, -5, 5, -5, 5, 5, -5, 5, -5, -5};
    const LineAttrib line{0, 0, 3};
    SetLine(&line, 5, square);
    record_write(REC_POLYLINE);
  });
  const RECT rect{0, 0, 60, 60};
  const double window[4] = {-10, -10, 10, 10};
  PreviewViewKept kept;
  ASSERT_TRUE(PreviewViewSet(dc_, background, rect, window, 1.0, &kept));
  MagnifierDraw(0, 1, 0);
  EXPECT_EQ(Drawn(rect, background), 0) << "no symbol, no picture";
  const int32_t redraw = base.BackgroundRedraw;
  MagnifierDraw(3, 0, 0);
  EXPECT_EQ(base.BackgroundRedraw, redraw) << "the background redraw word comes back";
  PreviewViewRestore(kept);
  EXPECT_GT(Drawn(rect, background), 0);
}

// A circuit symbol above 2048 lies in the qualified circuit symbol database (unit 17
// here), which keeps its frame as well: the magnifier draws that frame.
class SymbolPictureQualifiedTest : public SymbolPicturePaintTest {
 protected:
  void SetUp() override {
    SymbolPicturePaintTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("Data"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                               drive_.Linux("TarvoWin32/SegbaseRc.dll"),
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    table_.Symbol[0].Unit = 17;
    ell_.QualifiedTable = reinterpret_cast<uint8_t*>(&table_);
    ModuleGlobalsRecord().ell = &ell_;
    const int16_t levels[5] = {4, 12, 8, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(17, "C:\\Data\\Minositett.Msf", levels), 0);
    const int16_t frameNumber[1] = {6};
    ASSERT_EQ(DataBaseSetSegmens(17, 1, 3, 1), 0);
    ASSERT_EQ(DataBaseJellemzoWrite(17, 1, 3, frameNumber, 1), 0);
    const SymbolDataRecord frame = Frame();
    ASSERT_EQ(DataBaseSetSegmens(17, 2, 6, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(17, 2, 6, 1, &frame, sizeof frame), 0);
  }
  void TearDown() override {
    ModuleGlobalsRecord().ell = nullptr;
    DataBaseStop();
    SymbolPicturePaintTest::TearDown();
  }
  Ell ell_{};
  QualifiedDatabaseTable table_{};
};

TEST_F(SymbolPictureQualifiedTest, TheMagnifierDrawsTheFrameOfAQualifiedSymbol) {
  Symbols().kind = SymbolKindOf(4);
  Symbols().unit = 4;  // the own database has no such symbol
  const COLORREF background = TitleBlockHost()->BaseStateRecord->BackgroundColor;
  const auto drawn = [&](const RECT& rect, int32_t extras) {
    const double window[4] = {-20, -20, 20, 20};
    PreviewViewKept kept;
    EXPECT_TRUE(PreviewViewSet(dc_, background, rect, window, 1.0, &kept));
    MagnifierDraw(3 + 2048, extras, 0);
    PreviewViewRestore(kept);
    return Drawn(rect, background);
  };
  EXPECT_EQ(drawn(RECT{0, 0, 60, 60}, 0), 0) << "without extras the empty symbol draws nothing";
  EXPECT_GT(drawn(RECT{60, 0, 120, 60}, 1), 0) << "the qualified symbol's frame";
}

}  // namespace

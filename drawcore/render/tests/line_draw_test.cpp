// Polylines on screen: thin lines with their end pixel, clipping and the capture index,
// wide dashes carried across vertices, special patterns from the pattern file with
// their symbols, and the checks that keep a damaged pattern file out.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "../tools/vminta_image.h"
#include "capture_index.h"
#include "drawing_settings.h"
#include "line_draw.h"
#include "render_fixture.h"
#include "win32_gdi_capture.h"

namespace {

// COLORREF holds blue in the high byte and red in the low one, so the ink is a dark red.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kInk = 0x0000C0;

// Opens in binary mode so that the bytes arrive unchanged. A file that can't be opened gives an
// empty vector rather than an error, so a comparison with real content fails.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// One user unit per pixel (user (x, y) lies at pixel (x, 78 - y)), four pixels per
// paper millimetre, a white canvas of the window's size as the module's context.
class LineTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    BaseState& s = state();
    s.XScale = s.YScale = 1.0;
    const double view[4] = {0, 0, 99, 79};
    std::memcpy(s.ViewRect, view, sizeof view);
    // The width passed to Draw is an index into this table, not a pixel count: index 0 is a pen of
    // 1 pixel, index 1 a pen of 2.
    const int32_t widths[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::memcpy(s.ScreenPenWidths, widths, sizeof widths);
    // Each of the 32 colour indexes gets a value of its own, so a pixel tells which index painted
    // it: index 3 shows as kInk + 3.
    for (int i = 0; i < 32; ++i) s.ColorsInUse[i] = kInk + i;
    // At one pixel per unit, 1 / 0.25 gives the four pixels per millimetre. Tests that change the
    // scale move all dash lengths with it.
    host_->DrawingSettingsRecord->DrawingScale = 0.25;
    // Below this many pixels per millimetre patterns are drawn as plain lines, which
    // TooCoarseAViewDrawsPatternsAsPlainLines relies on.
    host_->MinPixelPerMm = 0.7;
    host_->JelMinYPixelMeret = 0.5;
    host_->NullaHosszuVonalElhagy = 0;
    host_->AllLinesThin = 0;
    host_->CaptureListBits = 0;
    CanvasOpen();
    Clear();
  }
  void TearDown() override {
    // Runs after every test, also where no pattern file was loaded or the test has already freed
    // it, so the call must accept having nothing to free. It comes before the base fixture is torn
    // down.
    FreeLinePatternFile();
    RenderTest::TearDown();
  }

  void Clear() {
    SelectObject(canvas_, GetStockObject(WHITE_BRUSH));
    PatBlt(canvas_, 0, 0, 100, 80, PATCOPY);
  }
  // Draws the way an element is drawn: SetLine puts the attributes and the flat x, y list into the
  // work area, and LineDraw takes them from there. Tests can therefore read or damage the work
  // area through state().
  void Draw(int32_t type, int32_t width, std::vector<std::pair<double, double>> points, int32_t color = 0) {
    std::vector<double> flat;
    for (auto [x, y] : points) {
      flat.push_back(x);
      flat.push_back(y);
    }
    // The order here is type, colour, width, unlike the parameters of Draw.
    LineAttrib a{type, color, width};
    SetLine(&a, static_cast<int32_t>(points.size()), flat.data());
    LineDraw(1);
  }
  int Painted() {
    int n = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) n += GetPixel(canvas_, x, y) != kWhite;
    return n;
  }
  // The painted runs [from, to] of one pixel row.
  std::vector<std::pair<int, int>> Runs(int row) {
    // Both ends of a run are inclusive, so a run covers second - first + 1 pixels: {5, 28} is 24
    // pixels. A white pixel closes the run, and an empty row gives an empty list.
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < 100; ++x) {
      if (GetPixel(canvas_, x, row) == kWhite) continue;
      if (!runs.empty() && runs.back().second == x - 1) runs.back().second = x;
      else runs.push_back({x, x});
    }
    return runs;
  }
  void InstallPatternFile(const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // the loader reads the file.
    std::ofstream(drive_.Linux("TarvoWin32/Vminta.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    LoadLinePatternFile();
  }
  std::string Name(int32_t type) {
    // The buffer starts as "x" so that an empty result proves the callee wrote the empty string
    // and did not merely leave the buffer alone.
    char name[64] = "x";
    SpecVonalNevOlv(type, name, sizeof name);
    return name;
  }

};

using RowRuns = std::vector<std::pair<int, int>>;

TEST_F(LineTest, ThinSolidLinesPaintTheirEndPixelAndNothingMore) {
  Draw(0, 0, {{10, 10}});
  EXPECT_EQ(Painted(), 0) << "one point is no line";

  Draw(0, 0, {{10, 10}, {20, 10}}, 3);
  // User y = 10 lies at row 78 - 10 = 68. Columns 10 to 20 with both ends make 11 pixels, which
  // the total below confirms is all that was painted.
  EXPECT_EQ(Runs(68), (RowRuns{{10, 20}}));
  EXPECT_EQ(GetPixel(canvas_, 15, 68), kInk + 3);
  EXPECT_EQ(Painted(), 11);

  Clear();
  Draw(0, 0, {{30, 30}, {30, 30}});
  EXPECT_EQ(Painted(), 1) << "a zero-length segment shows as its pixel";
  Clear();
  // This option drops segments of zero length, so the same call that painted one pixel now paints
  // none.
  host_->NullaHosszuVonalElhagy = 1;
  Draw(0, 0, {{30, 30}, {30, 30}});
  EXPECT_EQ(Painted(), 0);
}

TEST_F(LineTest, OutOfRangeColourAndWidthAreResetInTheWorkArea) {
  // Width 9 is past the 8 pen widths and colour 40 past the 32 colours. Both fall back to index 0,
  // and the corrected values stay in the work area after drawing.
  Draw(0, 9, {{10, 10}, {20, 10}}, 40);
  EXPECT_EQ(int32_t{state().ElementLineAttrib.color}, 0);
  EXPECT_EQ(int32_t{state().ElementLineAttrib.width}, 0);
  EXPECT_EQ(GetPixel(canvas_, 15, 68), kInk);
}

TEST_F(LineTest, DamagedCountsAndViewsDrawNothingOutOfBounds) {
  // The counts are set directly, because Draw would store a matching one. These two calls carry no
  // expectation about pixels: they only have to return. The canvas is cleared afterwards since
  // whatever they painted doesn't matter.
  state().PointCount = 100000;
  LineDraw(1);
  state().PointCount = -5;
  LineDraw(1);
  Clear();
  state().XScale = 0;
  // One type each for the solid pen, the dashed pen and the pattern range that starts at 32.
  for (int32_t type : {0, 1, 32}) Draw(type, 1, {{10, 10}, {20, 10}});
  EXPECT_EQ(Painted(), 0) << "a view without a scale has no pixels to draw at";
}

TEST_F(LineTest, OnlyVisiblePartsArePaintedAndOffered) {
  BaseState& s = state();
  const int32_t existingOnly[9] = {1};
  std::memcpy(s.CaptureOptions, existingOnly, sizeof existingOnly);
  s.CaptureDistance = 5;
  host_->CaptureListBits = 2;
  // The index is emptied here and again at the end, so that points offered by other drawing don't
  // count in either direction.
  ClearCaptureIndex(1);

  // y = 200 maps to row 78 - 200 = -122, above the window. Nothing may be painted, and the end
  // point may not be offered even when searched for at exactly that place.
  Draw(0, 0, {{10, 200}, {60, 200}});
  EXPECT_EQ(Painted(), 0);
  double found[2] = {};
  EXPECT_EQ(CapturePointSearch(10, 78 - 200 + 0, found), 0);

  Draw(0, 0, {{50, 40}, {150, 40}});
  EXPECT_EQ(Runs(38).size(), 1u);
  EXPECT_EQ(Runs(38)[0].first, 50);
  // The search takes pixels: column 51 is 1 from the end at 50, within the capture distance of 5.
  // Column 98 is just as near the window edge at 99, but the line's real end is at 150.
  EXPECT_EQ(CapturePointSearch(51, 38, found), 1) << "the true end is offered";
  EXPECT_EQ(found[0], 50);
  EXPECT_EQ(CapturePointSearch(98, 38, found), 0) << "the cut at the window edge is not";
  ClearCaptureIndex(1);
}

TEST_F(LineTest, WideDashesRunOnAcrossVerticesAndRestartWithAPolyline) {
  // Pen of 2 pixels: dashes of 24 and gaps of 8 pixels, a dash every 32.
  Draw(1, 1, {{10, 40}, {80, 40}});
  const RowRuns straight = Runs(39);
  ASSERT_EQ(straight.size(), 3u);
  EXPECT_EQ(straight[1].first - straight[0].first, 32);
  EXPECT_EQ(straight[2].first - straight[1].first, 32);
  EXPECT_NEAR(straight[0].second - straight[0].first, 24, 2);

  Clear();
  // Vertices at 17 and 20 fall inside the first dash, which runs for 24 pixels from 10. If the
  // dash restarted at a vertex, the later runs would shift.
  Draw(1, 1, {{10, 40}, {17, 40}, {20, 40}, {80, 40}});
  EXPECT_EQ(Runs(39), straight) << "the vertices do not restart the dash";

  Clear();
  Draw(1, 1, {{10, 40}, {20, 40}});
  Draw(1, 1, {{20, 40}, {80, 40}});
  // The second polyline starts a full dash at 20, which joins the first line's 10 to 20 into one
  // run up to about 44. The next covers about 52 to 76, and a third would start at 84, past the
  // end at 80.
  EXPECT_EQ(Runs(39).size(), 2u) << "a new polyline starts with a full dash";
}

TEST_F(LineTest, TheShippedPatternFileIsTheGeneratorsOutput) {
  // The fixtures folder lies four levels below the source root.
  const std::filesystem::path sourceRoot =
      std::filesystem::path(TARVO_TEST_FIXTURES).parent_path().parent_path().parent_path().parent_path();
  const std::string shipped = (sourceRoot / "root/TarvoWin32/Vminta.bin").string();
  EXPECT_EQ(ReadBytes(shipped), vminta::VmintaImage()) << "run vminta_gen after changing the patterns";
}

TEST_F(LineTest, PatternNamesComeFromTheFile) {
  InstallPatternFile(vminta::VmintaImage());
  ASSERT_NE(host_->LinePatternTable, nullptr);
  EXPECT_EQ(Name(32), "Szaggatott vonal");
  EXPECT_EQ(Name(42), "Védővezető (PE)"_cp.c_str());
  // The first type after the last pattern, since patterns are numbered from 32 upwards.
  const int32_t beyond = 32 + static_cast<int32_t>(vminta::Patterns().size());
  EXPECT_EQ(Name(beyond), "");
  // Five bytes hold four characters and the terminator, so the name is cut rather than written
  // past the buffer.
  char small[5] = "xxxx";
  SpecVonalNevOlv(32, small, sizeof small);
  EXPECT_STREQ(small, "Szag");
}

// Each case spoils one field of a good image, and the loader must then refuse the whole file
// instead of keeping the undamaged patterns. The offsets used here follow the file layout: records
// of 230 bytes, with the element count at 44 and the file offset of the element table at 46. A
// change of that layout must be carried over to these cases.
TEST_F(LineTest, DamagedPatternFilesAreRefusedWhole) {
  const std::vector<uint8_t> good = vminta::VmintaImage();
  auto damaged = [&](auto change) {
    std::vector<uint8_t> b = good;
    change(b);
    return b;
  };
  auto record = [](std::vector<uint8_t>& b, int i) { return b.data() + LINE_PATTERN_RECORDS_AT + 230 * i; };
  // Copies bytewise because fields at these offsets needn't be aligned for a 32-bit write.
  auto put32 = [](uint8_t* at, int32_t v) { std::memcpy(at, &v, 4); };
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"shorter than its records", damaged([](auto& b) { b.resize(300); })},
      {"negative count", damaged([](auto& b) { b[1] = 0x80; })},
      {"element table past the end", damaged([&](auto& b) { put32(record(b, 2) + 46, int32_t(b.size())); })},
      {"no elements", damaged([&](auto& b) { record(b, 0)[44] = record(b, 0)[45] = 0; })},
      {"point list past the end", damaged([&](auto& b) { put32(record(b, 8) + 50 + 32, 0x7FFFFFF0); })},
      {"point list without its end", damaged([&](auto& b) { b.resize(b.size() - 18); b.resize(b.size() + 2); })},
      {"element of no length", damaged([&](auto& b) {
         // The element table is found through the record's own offset, counted from the start of
         // the file. The double at 24 in its first element is the length, which the drawing must
         // be able to advance by.
         int32_t table;
         std::memcpy(&table, record(b, 0) + 46, 4);
         const double zero = 0;
         std::memcpy(b.data() + table + 24, &zero, 8);
       })},
  };
  for (const auto& [what, bytes] : cases) {
    // Cleared for each case, so the message found below belongs to this file and not to the one
    // before.
    AutomationLogClear();
    InstallPatternFile(bytes);
    EXPECT_EQ(host_->LinePatternTable, nullptr) << what;
    EXPECT_EQ(Name(32), "") << what;
    // The user is told which file could not be taken.
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Vminta.bin", 0), 0) << what;
  }
  // The last damaged file is still on the drive and has to go before the missing-file case can be
  // tested.
  std::remove(drive_.Linux("TarvoWin32/Vminta.bin").c_str());
  AutomationLogClear();
  LoadLinePatternFile();
  EXPECT_EQ(host_->LinePatternTable, nullptr);
  EXPECT_EQ(AutomationLogCount(), 0) << "a missing file is no error";
}

TEST_F(LineTest, TypesBeyondTheFileDrawTheQuestionMarkFallback) {
  InstallPatternFile(vminta::VmintaImage());
  const int32_t beyond = 32 + static_cast<int32_t>(vminta::Patterns().size());
  // Two pixels per millimetre: a 30 mm dash of 60 pixels, then the question mark in
  // the 6 mm gap, then the next dash.
  host_->DrawingSettingsRecord->DrawingScale = 0.5;
  Draw(beyond, 0, {{2, 40}, {98, 40}});
  // The dash of 60 pixels covers 3 to 62 and the gap of 12 covers 63 to 74, with the stem in its
  // middle at 69. Patterns land one pixel right of and below a plain line, hence row 39 and a
  // start at 3 for x = 2.
  EXPECT_EQ(Runs(39), (RowRuns{{3, 62}, {69, 69}, {75, 98}})) << "the mark's stem lies on the line";
  int mark = 0;
  // Row 39 is left out because the stem paints there too; only pixels off the line show that a
  // whole mark was drawn.
  for (int y = 30; y < 48; ++y)
    for (int x = 63; x < 75; ++x) mark += y != 39 && GetPixel(canvas_, x, y) != kWhite;
  EXPECT_GT(mark, 4) << "the question mark stands in the gap";
}

TEST_F(LineTest, ShortSegmentsCarryThePatternOn) {
  InstallPatternFile(vminta::VmintaImage());
  // Dashes of 6 mm and gaps of 3 mm: 24 and 12 pixels.
  Draw(32, 0, {{4, 40}, {94, 40}});
  // A period is 24 + 12 = 36 pixels, so dashes start at 5, 41 and 77. The third would reach 100
  // and is cut at the line's end.
  EXPECT_EQ(Runs(39), (RowRuns{{5, 28}, {41, 64}, {77, 94}}));

  Clear();
  // The same stretch in steps of 2 pixels, far below the 24 of a dash. The position in the pattern
  // has to carry over from segment to segment, or each would begin a new dash and the row would be
  // one run.
  std::vector<std::pair<double, double>> arcLike;
  for (double x = 4; x <= 94; x += 2) arcLike.push_back({x, 40});
  Draw(32, 0, arcLike);
  EXPECT_GE(Runs(39).size(), 3u) << "segments shorter than a dash must not draw it solid";
}

TEST_F(LineTest, APatternSegmentEndingInAGapRestartsJustBeforeTheDashEnd) {
  InstallPatternFile(vminta::VmintaImage());
  // The first segment ends 1 mm into the gap: the corner is closed, and the next
  // segment draws half a millimetre of dash before its gap.
  Draw(32, 0, {{4, 40}, {4 + 28, 40}, {4 + 28, 10}});
  // 28 pixels are the dash of 24 and 4 of the gap. Closing the corner paints that piece of gap as
  // well, so the row is a single run up to the corner column.
  EXPECT_EQ(Runs(39), (RowRuns{{5, 33}}));
  // Half a millimetre is 2 pixels, so row 40 is still dash. The gap of 12 then covers row 45, and
  // row 60 lies in the next dash.
  EXPECT_NE(GetPixel(canvas_, 33, 40), kWhite);
  EXPECT_EQ(GetPixel(canvas_, 33, 45), kWhite) << "the gap follows the half millimetre";
  EXPECT_NE(GetPixel(canvas_, 33, 60), kWhite);
}

TEST_F(LineTest, SymbolsStayUprightWhicheverWayTheLineRuns) {
  InstallPatternFile(vminta::VmintaImage());
  // The protective conductor mark (type 42) stands on the left of the direction of
  // travel, turned round for lines running leftwards or downwards.
  auto marksAbove = [&] {
    // The line itself is on row 39, which neither count includes, so whatever is counted belongs
    // to a mark.
    int above = 0, below = 0;
    for (int x = 0; x < 100; ++x) {
      for (int y = 30; y < 39; ++y) above += GetPixel(canvas_, x, y) != kWhite;
      for (int y = 40; y < 49; ++y) below += GetPixel(canvas_, x, y) != kWhite;
    }
    return std::pair<int, int>{above, below};
  };
  Draw(42, 0, {{10, 40}, {90, 40}});
  auto rightwards = marksAbove();
  EXPECT_GT(rightwards.first, 0);
  EXPECT_EQ(rightwards.second, 0);
  Clear();
  Draw(42, 0, {{90, 40}, {10, 40}});
  auto leftwards = marksAbove();
  EXPECT_GT(leftwards.first, 0);
  EXPECT_EQ(leftwards.second, 0);

  auto marksLeft = [&] {
    int left = 0, right = 0;
    for (int y = 0; y < 80; ++y) {
      // For x = 50 the line stands in column 51, which is left out on both sides.
      for (int x = 42; x < 51; ++x) left += GetPixel(canvas_, x, y) != kWhite;
      for (int x = 52; x < 61; ++x) right += GetPixel(canvas_, x, y) != kWhite;
    }
    return std::pair<int, int>{left, right};
  };
  for (bool down : {false, true}) {
    Clear();
    if (down) Draw(42, 0, {{50, 75}, {50, 2}});
    else Draw(42, 0, {{50, 2}, {50, 75}});
    auto sides = marksLeft();
    EXPECT_GT(sides.first, 0) << down;
    EXPECT_EQ(sides.second, 0) << down;
  }
}

TEST_F(LineTest, TooCoarseAViewDrawsPatternsAsPlainLines) {
  InstallPatternFile(vminta::VmintaImage());
  // 0.5 pixels per millimetre is under the limit of 0.7 set in SetUp. The plain line shows on row
  // 38 starting at 4, without the one pixel shift of patterns.
  host_->DrawingSettingsRecord->DrawingScale = 2.0;  // half a pixel per millimetre
  Draw(32, 0, {{4, 40}, {94, 40}});
  EXPECT_EQ(Runs(38), (RowRuns{{4, 94}}));
  Clear();
  host_->DrawingSettingsRecord->DrawingScale = 0;  // no scale: no division by zero
  Draw(32, 0, {{4, 40}, {94, 40}});
  EXPECT_EQ(Runs(38), (RowRuns{{4, 94}}));
}
}  // namespace

namespace {

// Every pen type thin and wide, and every pattern of the shipped file with the
// fallback, as the golden image "line_types.png" keeps them; compared pixel for pixel
// through cairo's PNG writer. A missing image is written once for review.
TEST_F(LineTest, LineTypesMatchTheGoldenImage) {
  constexpr int kWidth = 240, kHeight = 380;
  BaseState& s = state();
  // The window and view rectangles must both grow with the bitmap, since drawing is clipped to
  // what is visible.
  const int32_t rect[4] = {0, 0, kWidth - 1, kHeight - 1};
  std::memcpy(s.WindowRect, rect, sizeof rect);
  const double view[4] = {0, 0, kWidth - 1.0, kHeight - 1.0};
  std::memcpy(s.ViewRect, view, sizeof view);
  HDC windowDc = GetDC(window_);
  // Made from the window's context so that the bitmap has the screen's colour format.
  HBITMAP big = CreateCompatibleBitmap(windowDc, kWidth, kHeight);
  ReleaseDC(window_, windowDc);
  HGDIOBJ old = SelectObject(canvas_, big);
  SelectObject(canvas_, GetStockObject(WHITE_BRUSH));
  PatBlt(canvas_, 0, 0, kWidth, kHeight, PATCOPY);
  const COLORREF palette[4] = {0x000000, 0x0000C0, 0x008000, 0xC00000};
  for (int i = 0; i < 32; ++i) s.ColorsInUse[i] = palette[i % 4];
  InstallPatternFile(vminta::VmintaImage());

  double y = kHeight - 8;
  for (int32_t type = 0; type < 8; ++type, y -= 6) Draw(type, 0, {{6, y}, {232, y}}, type % 4);
  for (int32_t type = 1; type <= 4; ++type, y -= 8) Draw(type, 2, {{6, y}, {232, y}}, type % 4);
  y -= 6;
  const int32_t patterns = static_cast<int32_t>(vminta::Patterns().size());
  // The upper bound is inclusive on purpose: the type after the last pattern draws the fallback.
  for (int32_t type = 32; type <= 32 + patterns; ++type, y -= 14) Draw(type, 0, {{6, y}, {232, y}}, type % 4);
  // Corners and a closed outline: patterns running round in both directions.
  Draw(32 + 13, 0, {{10, 6}, {60, 6}, {60, 40}, {110, 20}}, 0);
  Draw(32 + 10, 1, {{130, 6}, {230, 6}, {230, 40}, {130, 40}, {130, 6}}, 3);
  Draw(2, 1, {{150, 14}, {210, 30}}, 1);

  const std::string golden = std::string(TARVO_TEST_FIXTURES) + "/line_types.png";
  const std::string actual = drive_.Linux("line_types.png");
  // Saved while the large bitmap is still selected. The old one is then put back first, because a
  // bitmap can't be deleted while a context holds it.
  ASSERT_TRUE(GdiSaveDcPng(canvas_, actual.c_str()));
  SelectObject(canvas_, old);
  DeleteObject(big);
  if (!std::filesystem::exists(golden)) {
    std::filesystem::create_directories(TARVO_TEST_FIXTURES);
    std::filesystem::copy_file(actual, golden);
    // Fails even though the image was written, so a run without a golden image can't pass
    // unnoticed. The next run compares against the new file.
    FAIL() << "golden image written for review: " << golden;
  }
  // Compares the encoded files, so the PNG writer has to encode equal pixels into equal bytes.
  const bool same = ReadBytes(actual) == ReadBytes(golden);
  if (!same) std::filesystem::copy_file(actual, "/tmp/line_types.actual.png", std::filesystem::copy_options::overwrite_existing);
  EXPECT_TRUE(same) << "differs from " << golden << "; the drawing is in /tmp/line_types.actual.png";
}

}  // namespace

namespace {

// Names of the pen types come from the base's resource library; a pattern keeps the
// name of its file unless the library names it.
TEST_F(LineTest, LineTypeNamesComeFromTheResourceLibrary) {
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                             drive_.Linux("TarvoWin32/Drawcore32Rc.dll"));
  HINSTANCE library = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
  ASSERT_TRUE(library);
  // Set before the pattern file is installed, so the library is there whenever pattern names are
  // looked up.
  host_->BaseResourceInstance = library;
  InstallPatternFile(vminta::VmintaImage());
  for (int32_t type : {0, 1}) {
    char expected[64] = {};
    // Pen type names are strings 162 onwards, type 0 being 162; pattern 32 is looked up as string
    // 601.
    ASSERT_GT(LoadStringA(library, 162 + type, expected, sizeof expected), 0) << type;
    EXPECT_EQ(Name(type), expected) << type;
  }
  char own[64] = {};
  // LoadStringA returns 0 when the library has no such string, and then the name in the pattern
  // file is expected. Either content of the library passes.
  const bool named = LoadStringA(library, 601, own, 37) > 0;
  EXPECT_EQ(Name(32), named ? std::string(own) : std::string("Szaggatott vonal"));
  EXPECT_EQ(Name(-1), "");
  // The host must let go of the library before it is freed, or later name lookups would use a dead
  // handle.
  host_->BaseResourceInstance = nullptr;
  FreeLinePatternFile();
  FreeLibrary(library);
}

}  // namespace

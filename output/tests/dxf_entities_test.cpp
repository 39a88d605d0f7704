// The DXF entities and tables byte for byte as the writer frames them, the colour and
// layer mapping, the handle seed, and the printer selection kept in the settings.
#include <cmath>
#include <cstring>

#include "base_state.h"
#include "drawing_settings.h"
#include "output_fixture.h"
#include "print_view.h"
#include "win32_gdi_print.h"
#include "win32_registry.h"

namespace {

// Checks the DXF export and the printer settings mostly by comparing written bytes with literal
// text. The tests share one global, DxfWriter, which every writer call reads and changes; SetUp
// copies it and puts plain values in its place, and TearDown puts the copy back. Entity tests hand
// a writer call to Capture, which runs it against a fresh file and returns the text, while export
// tests set the release and the output path in DxfWriter, call DxfExportRun and read the finished
// file. Release, handles and ratios therefore have to be set before the call that uses them.
class DxfEntitiesTest : public SampleOutputTest {
 protected:
  void SetUp() override {
    SampleOutputTest::SetUp();
    saved_ = DxfWriter;
    // With scale 1 and no offset, coordinates reach the file as the test gave them, so the
    // expected strings can be read against the input points.
    DxfWriter.scale = 1;
    DxfWriter.offsetX = DxfWriter.offsetY = 0;
    DxfWriter.countMode = 0;
    // Each colour index maps to itself plus one, which makes a mapped colour tell itself from a
    // raw index: the polyline test passes index 2 and expects group 62 to hold 3.
    for (int i = 0; i < 32; ++i) DxfWriter.colorMap[i] = i + 1;
    DxfWriter.layerCount = 1;
    std::memset(DxfWriter.layerMap, 0, sizeof DxfWriter.layerMap);
    // Every entry of layerMap is 0 and points at this one layer, which is why the expected
    // entities carry "0" in group 8.
    std::strcpy(DxfWriter.layers[0].name, "0");
  }
  void TearDown() override {
    // The copy goes back before the base class takes its fixture down, so no handle, layer or flag
    // set by a test reaches the next one.
    DxfWriter = saved_;
    SampleOutputTest::TearDown();
  }
  // What the writers called by `write` put into a file.
  template <typename F>
  std::string Capture(int release14, F write) {
    DxfWriter.release14 = release14;
    // CREATE_ALWAYS empties the file left by an earlier call, so a test can call Capture
    // repeatedly and each result holds just its own entities.
    DxfWriter.file = CreateFileA("C:\\TarvoWin32\\part.dxf", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    DxfWriter.fileOpen = 1;
    write();
    // The flush comes before the handle is closed, because ReadText sees only what has reached the
    // file.
    FlushDxfOutput();
    CloseHandle(DxfWriter.file);
    DxfWriter.file = INVALID_HANDLE_VALUE;
    DxfWriter.fileOpen = 0;
    return ReadText(drive_.Linux("TarvoWin32/part.dxf"));
  }
  // A copy of the whole structure by value, so a field added to DxfWriterState is saved and
  // restored without a change here.
  DxfWriterState saved_;
};

TEST_F(DxfEntitiesTest, PolylineInR12AndR14) {
  // The three numbers come back as line type L3, colour 2 + 1 = 3, and widths[1] = 0.25 in groups
  // 40 and 41.
  const LineAttrib line{3, 2, 1};
  const double pts[4] = {1, 2, 10.5, -3};
  const double widths[8] = {0.1, 0.25};
  EXPECT_EQ(Capture(0, [&] { WriteDxfPolyline(0, &line, widths, 2, pts); }),
            "  0\r\nPOLYLINE\r\n  8\r\n0\r\n 66\r\n1\r\n  6\r\nL3\r\n 62\r\n3\r\n"
            " 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n"
            " 40\r\n0.25000000000000\r\n 41\r\n0.25000000000000\r\n"
            "  0\r\nVERTEX\r\n  8\r\n0\r\n 10\r\n1.00000000000000\r\n 20\r\n2.00000000000000\r\n 30\r\n0.0\r\n"
            "  0\r\nVERTEX\r\n  8\r\n0\r\n 10\r\n10.50000000000000\r\n 20\r\n-3.00000000000000\r\n 30\r\n0.0\r\n"
            "  0\r\nSEQEND\r\n  8\r\n0\r\n");
  // Two counters are set far apart so that the output shows which one each handle comes from: the
  // polyline takes 2000, its vertex and SEQEND take 3000 and 3001 and name 2000 as owner in group
  // 330.
  DxfWriter.handleP = 0x2000;
  DxfWriter.handleH = 0x3000;
  // With widths off, groups 40 and 41 disappear from the polyline.
  DxfWriter.widths = 0;
  // The count of 1 leaves the second point of pts unused, so one VERTEX is expected.
  EXPECT_EQ(Capture(1, [&] { WriteDxfPolyline(0, &line, widths, 1, pts); }),
            "  0\r\nPOLYLINE\r\n  5\r\n2000\r\n  100\r\nAcDbEntity\r\n  8\r\n0\r\n 66\r\n1\r\n"
            "  6\r\nL3\r\n 62\r\n3\r\n  100\r\nAcDb2dPolyline\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n"
            "  0\r\nVERTEX\r\n  5\r\n3000\r\n  330\r\n2000\r\n  100\r\nAcDbEntity\r\n  8\r\n0\r\n"
            "  100\r\nAcDbVertex\r\n  100\r\nAcDb2dVertex\r\n"
            " 10\r\n1.00000000000000\r\n 20\r\n2.00000000000000\r\n 30\r\n0.0\r\n"
            "  0\r\nSEQEND\r\n  5\r\n3001\r\n  330\r\n2000\r\n  100\r\nAcDbEntity\r\n  8\r\n0\r\n");
  // A single polyline moves this counter on by 4, although only 2000 was written from it.
  EXPECT_EQ(DxfWriter.handleP, 0x2004);
}

TEST_F(DxfEntitiesTest, ArcAnglesCircleAndEllipseByTheBoxShape) {
  const LineAttrib line{0, 0, 0};
  const double widths[8] = {};
  DxfWriter.widths = 0;
  // From the point at 350 degrees to the one at 10 degrees, counterclockwise.
  const double r = 5, a = 10 * M_PI / 180;
  // The first four numbers are the corners of the box around the circle, the next two the start
  // point below the x axis, the last two the end point above it.
  const double arc[8] = {-r, r, r, -r, r * std::cos(a), -r * std::sin(a), r * std::cos(a), r * std::sin(a)};
  const std::string text = Capture(0, [&] { WriteDxfArc(0, &line, widths, arc); });
  EXPECT_NE(text.find("  0\r\nARC\r\n"), std::string::npos);
  // The start is written as -10 and not 350, so start stays below end. The trailing digits are
  // those of 10 * M_PI / 3.14159 = 10.0000084466, and the text comparison depends on them.
  EXPECT_NE(text.find(" 50\r\n-10.00000844664578\r\n 51\r\n10.00000844664578\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" 40\r\n5.\r\n"), std::string::npos) << text;
  // A box of 10 by 10.04 is still a circle; 10 by 10.2 is an ellipse polyline.
  const double circle[8] = {0, 0, 10, 10.04, 10, 5.02, 10, 5.02};
  EXPECT_NE(Capture(0, [&] { WriteDxfArc(0, &line, widths, circle); }).find("CIRCLE\r\n"), std::string::npos);
  const double ellipse[8] = {0, 0, 10, 10.2, 10, 5.1, 10, 5.1};
  const std::string e = Capture(0, [&] { WriteDxfArc(0, &line, widths, ellipse); });
  // A reverse search limited to position 0 can only match at the very start, so this asks whether
  // the text begins with POLYLINE.
  EXPECT_EQ(e.rfind("  0\r\nPOLYLINE\r\n", 0), 0u);
  size_t vertices = 0;
  for (size_t at = e.find("VERTEX"); at != std::string::npos; at = e.find("VERTEX", at + 1)) ++vertices;
  // The vertex count fixes how finely the ellipse is divided; a change of step shows up here even
  // if the shape still looks right.
  EXPECT_EQ(vertices, 181u);
}

TEST_F(DxfEntitiesTest, SolidCornerOrderWhiteFillAndHatchMapping) {
  BrushAttrib white{3, 4, 0, 0};
  // Five points for a square: the last repeats the first, and the SOLID below still has four
  // corners.
  const double square[10] = {0, 0, 2, 0, 2, 2, 0, 2, 0, 0};
  // SOLID takes its corners crosswise, so the third written is (0, 2) and the fourth (2, 2); in
  // outline order the shape would be drawn as a bow tie. Colour 250 cannot come from colorMap,
  // which holds 1 to 32 here.
  EXPECT_EQ(Capture(0, [&] { WriteDxfSolid(0, &white, 5, square); }),
            "  0\r\nSOLID\r\n  8\r\n0\r\n 10\r\n0.\r\n 20\r\n0.\r\n 30\r\n0.0\r\n"
            " 11\r\n2.00000000000000\r\n 21\r\n0.00000000000000\r\n 31\r\n0.0\r\n"
            " 12\r\n0.00000000000000\r\n 22\r\n2.00000000000000\r\n 32\r\n0.0\r\n"
            " 13\r\n2.00000000000000\r\n 23\r\n2.00000000000000\r\n 33\r\n0.0\r\n"
            "  6\r\nL3\r\n 62\r\n250\r\n");
  // A triangle in hatch style 4: LINE, scale 20, three edges, the last back to the first point.
  BrushAttrib hatch{1, 0, 4, 0};
  // The first point is not repeated here, unlike in the square, so the writer has to add the
  // closing edge itself.
  const double triangle[6] = {0, 0, 4, 0, 0, 3};
  const std::string h = Capture(1, [&] { WriteDxfHatch(0, &hatch, 3, triangle); });
  EXPECT_NE(h.find("  2\r\nLINE\r\n 70\r\n   0\r\n 71\r\n   0\r\n 91\r\n   1\r\n 92\r\n   1\r\n 93\r\n   3\r\n"),
            std::string::npos) << h;
  // The third edge runs from (0, 3) back to (0, 0).
  EXPECT_NE(h.find(" 10\r\n0.\r\n 20\r\n3.\r\n 11\r\n0.\r\n 21\r\n0.\r\n"), std::string::npos) << h;
  EXPECT_NE(h.find(" 52\r\n0.0\r\n 41\r\n20\r\n 77\r\n     0\r\n 78\r\n     1\r\n 53\r\n0.0\r\n 43\r\n0.0\r\n"
                   " 44\r\n0.0\r\n 45\r\n0.0\r\n 46\r\n1.0\r\n 79\r\n     0\r\n 98\r\n   1\r\n"),
            std::string::npos) << h;
  // Bitmap pattern 53 is ANSI31 at scale 12 and reads hatch style 0 afterwards.
  BrushAttrib bitmap{2, 0, 53, 0};
  const std::string b = Capture(1, [&] { WriteDxfHatch(0, &bitmap, 3, triangle); });
  EXPECT_NE(b.find(" 41\r\n12\r\n"), std::string::npos);
  EXPECT_NE(b.find(" 45\r\n-0.88\r\n 46\r\n0.88\r\n"), std::string::npos);
  // WriteDxfHatch writes into the brush it is given: kind goes from 2 to 1 and pattern from 53 to
  // 0. A caller that needs the original values afterwards must pass a copy.
  EXPECT_EQ(bitmap.kind, 1);
  EXPECT_EQ(bitmap.pattern, 0);
  // DOTS of pattern 13: dashes 0.0 and -2.25.
  BrushAttrib dots{2, 0, 13, 0};
  const std::string d = Capture(1, [&] { WriteDxfHatch(0, &dots, 3, triangle); });
  // In a DXF pattern a dash of length 0 is a dot and a negative one a gap, so the two entries make
  // dots 2.25 apart.
  EXPECT_NE(d.find(" 79\r\n     2\r\n 49\r\n0.0\r\n 49\r\n-2.25\r\n"), std::string::npos) << d;
  // R12 has no HATCH: a pentagon becomes its outline.
  BrushAttrib solid{0, 0, 0, 0};
  // Five different corners with the same count of 5 as the closed square above: the square becomes
  // a SOLID, this one an outline, so the count alone does not settle the choice.
  const double pentagon[10] = {0, 0, 2, 0, 3, 1, 1, 2, -1, 1};
  const std::string r12 = Capture(0, [&] { WriteDxfSolid(0, &solid, 5, pentagon); });
  EXPECT_EQ(r12.find("HATCH"), std::string::npos);
  EXPECT_EQ(r12.rfind("  0\r\nPOLYLINE\r\n", 0), 0u);
}

TEST_F(DxfEntitiesTest, TextTurnedAndMovedByItsAlignment) {
  std::memset(host_->DrawingSettingsRecord->Fonts, 0, sizeof host_->DrawingSettingsRecord->Fonts);
  std::strcpy(host_->DrawingSettingsRecord->Fonts[0].Name, "Arial");
  DxfWriter.widthRatio = DxfWriter.heightRatio = 1;
  DxfWriter.descenderRatio = 0;
  std::memset(DxfWriter.styles, 0, sizeof DxfWriter.styles);
  TextAttrib a{};
  a.height = 2;
  a.width = 2;
  // An angle of 200 would put the text upside down, so it is written as 200 - 180 = 20, and the
  // reference corner has to move to the opposite one to keep the text in its place.
  a.angle = 200;
  a.alignment = 0;
  const std::string t = Capture(1, [&] { WriteDxfText(0, &a, 0, 0, 4, "ABCD"); });
  EXPECT_NE(t.find(" 50\r\n20.00000000000000\r\n"), std::string::npos) << t;
  // Turned, the bottom left reference point is the top right one (72 = 2, 73 = 3).
  EXPECT_NE(t.find(" 72\r\n2\r\n"), std::string::npos) << t;
  EXPECT_NE(t.find("  7\r\nTarvoTextStyle-0\r\n100\r\nAcDbText\r\n 73\r\n3\r\n"), std::string::npos);
  // Turned, with the offset of alignment 8: the insertion point is the far corner.
  const size_t x = t.find(" 10\r\n");
  ASSERT_NE(x, std::string::npos);
  // The tag " 10" and its line end take 5 characters, so this is the first character of the x
  // value. The text was placed at 0 and runs towards 200 degrees, hence to the left, and its far
  // corner has a negative x.
  EXPECT_EQ(t[x + 5], '-') << t;
  // A line end inside the text, or a slot without a font, cannot break the file.
  a.angle = 0;
  // Slot 5 has no font name after the memset, and the text falls back to the style of slot 0
  // instead of naming a style the table lacks.
  a.fontSlot = 5;
  const std::string n = Capture(1, [&] { WriteDxfText(0, &a, 0, 0, 5, "AB\r\nC"); });
  // CR and LF each become one blank, which keeps the value on a single line: a raw line end would
  // shift every later pair of group code and value.
  EXPECT_NE(n.find("  1\r\nAB  C\r\n"), std::string::npos) << n;
  EXPECT_NE(n.find("  7\r\nTarvoTextStyle-0\r\n"), std::string::npos) << n;
}

// A text of no height shows nothing here, while a reader takes height 0 as the style's
// height and draws it 10 high over whatever lies there: it stays out of the file.
TEST_F(DxfEntitiesTest, TextWithoutHeightIsLeftOut) {
  std::memset(host_->DrawingSettingsRecord->Fonts, 0, sizeof host_->DrawingSettingsRecord->Fonts);
  std::strcpy(host_->DrawingSettingsRecord->Fonts[0].Name, "Arial");
  DxfWriter.widthRatio = DxfWriter.heightRatio = 1;
  DxfWriter.descenderRatio = 0.15;
  std::memset(DxfWriter.styles, 0, sizeof DxfWriter.styles);
  TextAttrib a{};
  a.width = 2;
  for (int release14 : {1, 0})
    for (double height : {0.0, -0.0, 1e-300}) {
      SCOPED_TRACE(height);
      a.height = height;
      const std::string t = Capture(release14, [&] { WriteDxfText(0, &a, 0, 0, 4, "+H01"); });
      EXPECT_EQ(t, "") << t;
    }
  a.height = 2;
  // The same text with a height of 2 is written, so the empty results above come from the height
  // alone.
  EXPECT_NE(Capture(0, [&] { WriteDxfText(0, &a, 0, 0, 4, "+H01"); }).find("  1\r\n+H01\r\n"), std::string::npos);
}

TEST_F(DxfEntitiesTest, LayerNamesColoursAndTheDefaultLayer) {
  // R12 names hold capitals, digits and "_" only: a name that comes out like an
  // earlier one is numbered, so the two layers stay two.
  DxfWriter.release14 = 0;
  // The release is set first because it decides which characters a layer name keeps. The table
  // expected below lists only the two names added here, so the layer "0" from SetUp is gone after
  // this call.
  DxfWriterInit("\\TarvoWin32\\", "C:\\TarvoWin32\\x.dxf", 1);
  // The literal is split after \xE1 because the compiler would otherwise read the b and e that
  // follow as further hex digits. The trailing blank of the name is dropped, not turned into "_".
  AddDxfLayer(3, "K\xE1" "bel 1 ", 0, 1);
  AddDxfLayer(4, "k\xE1" "bel 1", 0, -1);
  EXPECT_STREQ(DxfLayerName(3), "K_BEL_1");
  EXPECT_STREQ(DxfLayerName(4), "K_BEL_1_2");
  // Group 62 carries the last argument of AddDxfLayer, sign included; a negative colour in a LAYER
  // entry means that the layer is switched off.
  const std::string table = Capture(0, [] { WriteDxfLayerTable(); });
  EXPECT_EQ(table,
            "  0\r\nLAYER\r\n  2\r\nK_BEL_1\r\n 70\r\n  0\r\n 62\r\n  1\r\n  6\r\nL0\r\n"
            "  0\r\nLAYER\r\n  2\r\nK_BEL_1_2\r\n 70\r\n  0\r\n 62\r\n -1\r\n  6\r\nL0\r\n");
  // R14 names keep the letters of the file's code page in their case; a blank still
  // becomes "_", and a name equal to an earlier one but for case is numbered.
  DxfWriter.release14 = 1;
  DxfWriterInit("\\TarvoWin32\\", "C:\\TarvoWin32\\x.dxf", 1);
  AddDxfLayer(3, "K\xE1" "bel", 0, 1);
  AddDxfLayer(4, "K\xF3" "bel", 0, 1);
  AddDxfLayer(5, "Sz\xF6veg 1", 0, 1);
  AddDxfLayer(6, "K\xC1" "BEL", 0, 1);
  AddDxfLayer(7, "0123456789012345678901234567890", 0, 1);
  AddDxfLayer(8, "0123456789012345678901234567890", 0, 1);
  EXPECT_STREQ(DxfLayerName(3), "K\xE1" "bel");
  EXPECT_STREQ(DxfLayerName(4), "K\xF3" "bel");
  EXPECT_STREQ(DxfLayerName(5), "Sz\xF6veg_1");
  EXPECT_STREQ(DxfLayerName(6), "K\xC1" "BEL_2");
  // Both names are 31 characters long. The second is cut to 29 before "_2" is added, so the
  // numbered name is again 31 long and still differs from the first.
  EXPECT_STREQ(DxfLayerName(8), "01234567890123456789012345678_2");
  // Black is colour 7 (0 would be BYBLOCK); white too; light grey the nearest grey.
  DrawingSettings& d = *host_->DrawingSettingsRecord;
  d.Colors[0] = RGB(0, 0, 0);
  d.Colors[1] = RGB(255, 0, 0);
  d.Colors[2] = RGB(255, 255, 255);
  d.Colors[3] = RGB(200, 200, 200);
  MapDxfColours();
  EXPECT_EQ(DxfWriter.colorMap[0], 7);
  EXPECT_EQ(DxfWriter.colorMap[1], 1);
  EXPECT_EQ(DxfWriter.colorMap[2], 7);
  EXPECT_EQ(DxfWriter.colorMap[3], 254);
}

TEST_F(DxfEntitiesTest, DrawingWithoutNamedLayersWritesLayerZero) {
  DrawingSettings& d = *host_->DrawingSettingsRecord;
  // No layer has a name now, so the export has to supply one itself; the first check below looks
  // for group 8 followed by an empty line.
  std::memset(d.Layers.Names, 0, sizeof d.Layers.Names);
  std::snprintf(DxfWriter.outputPath, sizeof DxfWriter.outputPath, "C:\\TarvoWin32\\nolayer.dxf");
  DxfWriter.release14 = 1;
  DxfExportRun();
  const std::string text = ReadText(drive_.Linux("TarvoWin32/nolayer.dxf"));
  EXPECT_EQ(text.find("  8\r\n\r\n"), std::string::npos) << "an entity on a layer without a name";
  EXPECT_NE(text.find("  8\r\n0\r\n"), std::string::npos);
}

TEST_F(DxfEntitiesTest, DrawingWithoutUsableScaleIsRefusedBeforeAnyFile) {
  DrawingSettings& d = *host_->DrawingSettingsRecord;
  const double kept = d.DrawingScale;
  // NaN answers false to every ordered comparison, so a test for scale <= 0 alone would miss it.
  for (const double scale : {0.0, -0.5, std::nan("")}) {
    d.DrawingScale = scale;
    // The log is emptied in each round, otherwise the message of the first scale would satisfy the
    // check for the later ones.
    AutomationLogClear();
    std::snprintf(DxfWriter.outputPath, sizeof DxfWriter.outputPath, "C:\\TarvoWin32\\noscale.dxf");
    DxfWriter.release14 = 1;
    DxfExportRun();
    EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/noscale.dxf"))) << scale;
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "méretaránya", 0), 0) << scale;
  }
  // With a scale again the same drawing exports without a "1****" in its header.
  d.DrawingScale = kept;
  // The output path is still the one from the loop, which shows that the refusals left the writer
  // able to export to it.
  DxfExportRun();
  const std::string text = ReadText(drive_.Linux("TarvoWin32/noscale.dxf"));
  EXPECT_NE(text.find("EOF"), std::string::npos);
  EXPECT_EQ(text.find("****"), std::string::npos);
}

TEST_F(DxfEntitiesTest, HiddenAndBackgroundLayersAreLeftOutOnlyWhenAsked) {
  // Exports the drawing under the given name and counts its TEXT entities. The line ends on both
  // sides of the word keep text contents that merely contain it out of the count.
  auto texts = [&](const char* name) {
    std::snprintf(DxfWriter.outputPath, sizeof DxfWriter.outputPath, "C:\\TarvoWin32\\%s", name);
    DxfExportRun();
    const std::string t = ReadText(drive_.Linux(std::string("TarvoWin32/") + name));
    size_t n = 0;
    for (size_t at = t.find("\r\nTEXT\r\n"); at != std::string::npos; at = t.find("\r\nTEXT\r\n", at + 1)) ++n;
    return n;
  };
  DxfWriter.release14 = 0;
  DrawingSettings& d = *host_->DrawingSettingsRecord;
  const size_t all = texts("all.dxf");
  d.Layers.States[3] = 0;  // the labels hidden
  // A hidden layer is still exported while skipHidden is 0.
  EXPECT_EQ(texts("hidden.dxf"), all);
  DxfWriter.skipHidden = 1;
  const size_t shown = texts("shown.dxf");
  EXPECT_LT(shown, all);
  // The other layers are all there.
  EXPECT_NE(ReadText(drive_.Linux("TarvoWin32/shown.dxf")).find("POLYLINE"), std::string::npos);
  // The first flag is cleared before the other is tried, so the equal count further down is due to
  // the background state alone.
  DxfWriter.skipHidden = 0;
  d.Layers.States[3] = 2;  // in the background
  DxfWriter.skipBackground = 1;
  EXPECT_EQ(texts("front.dxf"), shown);
  DxfWriter.skipBackground = 0;
}

TEST_F(DxfEntitiesTest, HandleSeedIsPatchedInItsOwnFileOnly) {
  DxfWriter.release14 = 1;
  std::snprintf(DxfWriter.outputPath, sizeof DxfWriter.outputPath, "C:\\TarvoWin32\\first.dxf");
  DxfExportRun();
  const std::string first = ReadText(drive_.Linux("TarvoWin32/first.dxf"));
  char seed[64];
  // The seed is read from the writer after the run: one above the last value of handleH, in hex,
  // followed by a 999 comment group.
  std::snprintf(seed, sizeof seed, "$HANDSEED\r\n  5\r\n%x\r\n 999\r\n", unsigned(DxfWriter.handleH + 1));
  EXPECT_NE(first.find(seed), std::string::npos);
  // A template without the seed line: nothing of the earlier file's seed reaches the next.
  const std::string templ = drive_.Linux("TarvoWin32/dxfhdr_r14.ini");
  std::string t = ReadText(templ);
  const size_t at = t.find("#HANDSEED");
  // Removes the whole line with its line end, so no empty line is left in the template.
  t.erase(at, t.find('\n', at) + 1 - at);
  // The temporary stream closes at the end of the statement, so the changed template is complete
  // on disk before the next export opens it.
  std::ofstream(templ, std::ios::binary) << t;
  std::snprintf(DxfWriter.outputPath, sizeof DxfWriter.outputPath, "C:\\TarvoWin32\\second.dxf");
  DxfExportRun();
  const std::string second = ReadText(drive_.Linux("TarvoWin32/second.dxf"));
  EXPECT_EQ(second.find(" 999\r\n"), std::string::npos);
  EXPECT_NE(second.find("ENTITIES\r\n"), std::string::npos);
}

// A job's files are the files written one by one; what its first file read stands
// only until the job ends, and each release reads its own template.
TEST_F(DxfEntitiesTest, AJobsFilesAreThoseWrittenAloneAndItsEndReadsTheFilesAgain) {
  DrawingSettings& d = *host_->DrawingSettingsRecord;
  std::memset(d.Fonts, 0, sizeof d.Fonts);
  std::strcpy(d.Fonts[0].Name, "Arial");
  d.Fonts[0].CharSetWanted = 238;
  std::strcpy(d.Fonts[3].Name, "Times New Roman");
  d.Fonts[3].CharSetWanted = 204;
  const auto write = [&](int release14, const char* name) {
    DxfWriter.release14 = release14;
    std::snprintf(DxfWriter.outputPath, sizeof DxfWriter.outputPath, "C:\\TarvoWin32\\%s", name);
    EXPECT_TRUE(DxfExportRun()) << name;
    return ReadText(drive_.Linux(std::string("TarvoWin32/") + name));
  };
  const std::string r14 = write(1, "alone14.dxf"), r12 = write(0, "alone12.dxf");
  // Makes sure that slot 3 is in the file at all; without it the comparisons below would not cover
  // a second font.
  ASSERT_NE(r14.find("TarvoTextStyle-3"), std::string::npos);
  // From here to DxfJobReadsEnd the releases alternate 14, 12, 14, so a template kept from one
  // release and used for the other would show as a difference.
  DxfJobReadsBegin();
  EXPECT_EQ(write(1, "first.dxf"), r14);
  EXPECT_EQ(write(0, "second.dxf"), r12);
  EXPECT_EQ(write(1, "third.dxf"), r14);
  DxfJobReadsEnd();
  const std::string templ = drive_.Linux("TarvoWin32/dxfhdr_r14.ini");
  const std::string header = ReadText(templ);
  std::ofstream(templ, std::ios::binary) << "999\r\nTemplate changed\r\n" << header;
  // Arial in the central European set is written in the Greek one.
  const std::string arial = "1000\r\nArial\r\n1071\r\n      161\r\n";
  // The Greek entry must be missing from the first export, or finding it at the end would not
  // prove that the character map was read again.
  ASSERT_EQ(r14.find(arial), std::string::npos);
  std::string map = ReadText(drive_.Linux("TarvoWin32/DxfChr.Ini"));
  const size_t code = map.find("NewCode0=238");
  ASSERT_NE(code, std::string::npos);
  // Old and new text are both 12 characters long, so the rest of the map keeps its place.
  map.replace(code, 12, "NewCode0=161");
  std::ofstream(drive_.Linux("TarvoWin32/DxfChr.Ini"), std::ios::binary) << map;
  const std::string after = write(1, "after.dxf");
  EXPECT_EQ(after.find("999\r\nTemplate changed\r\n"), 0u);
  EXPECT_NE(after.find(arial), std::string::npos);
}

TEST_F(DxfEntitiesTest, TemplateKeywordsAndLinesAsTheyStand) {
  std::ofstream(drive_.Linux("TarvoWin32/dxfhdr.ini"), std::ios::binary)
      << "  0\r\nSECTION\n#NYUJT 2,5\n#NYUJT x\n#FONTSYLE_LIST\n#FONTSYLE_LIST \nAB\fC\r\n#HEADER_CLOSE\nnever\n";
  DxfWriter.release14 = 0;
  DxfWriterInit("\\TarvoWin32\\", "C:\\TarvoWin32\\k.dxf", 2.0);  // drawing scale 0.5
  DxfWriter.counted = 0;
  ASSERT_EQ(WriteDxfHeader(), 1);
  FinishDxfFile();
  EXPECT_EQ(ReadText(drive_.Linux("TarvoWin32/k.dxf")),
            "  0\r\nSECTION\r\n5.\r\n0.\r\n#FONTSYLE_LIST\r\nABC\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  // A missing template is reported and no file is made.
  std::filesystem::remove(drive_.Linux("TarvoWin32/dxfhdr.ini"));
  // The earlier result is removed as well, or the check that no file is made would find the old
  // one.
  std::filesystem::remove(drive_.Linux("TarvoWin32/k.dxf"));
  EXPECT_EQ(WriteDxfHeader(), 0);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/k.dxf")));
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
}

TEST_F(DxfEntitiesTest, TranslatedTextAloneIsWrittenOneLineBelow) {
  std::memset(host_->DrawingSettingsRecord->Fonts, 0, sizeof host_->DrawingSettingsRecord->Fonts);
  std::strcpy(host_->DrawingSettingsRecord->Fonts[0].Name, "Arial");
  DxfWriter.widthRatio = DxfWriter.heightRatio = 1;
  DxfWriter.descenderRatio = 0;
  BaseState& s = *host_->BaseStateRecord;
  struct Case {
    // "Sorkapocs" contains the known word "Kapocs" but is not translated in part: its 9 characters
    // give 9 stars.
    const char* text;
    const char* written;  // a text the dictionary lacks is marked, one '*' a character
  } cases[] = {{"Kapocs", "Clamp"}, {"Sorkapocs", "*********"}};
  for (const Case& c : cases) {
    // Each round starts from fresh attributes, so nothing a previous call may have changed carries
    // over.
    s.ElementTextAttrib = TextAttrib{};
    s.ElementTextAttrib.height = 2;
    s.ElementTextAttrib.width = 2;
    s.ElementTextAttrib.translation = 1;
    std::strcpy(s.TextCharacters, c.text);
    s.CharacterCount = static_cast<int32_t>(std::strlen(c.text));
    s.TextPosition[0] = 10;
    s.TextPosition[1] = 20;
    DictionaryOn dictionary(host_.get(), 1 | 2 | 4, 1.2);
    const std::string t = Capture(0, [] { TextElementToDxf(); });
    size_t texts = 0;
    for (size_t at = t.find("TEXT\r\n"); at != std::string::npos; at = t.find("TEXT\r\n", at + 1)) ++texts;
    EXPECT_EQ(texts, 1u) << t;
    EXPECT_NE(t.find(std::string("  1\r\n") + c.written + "\r\n"), std::string::npos) << t;
    // One line under the text's own position, which is not written: 0.9 heights and
    // the gap.
    EXPECT_EQ(t.find(" 20\r\n20.\r\n"), std::string::npos) << t;
    // The line lies 0.9 * 2 = 1.8 for the height plus 1.2 for the gap under y = 20, which gives
    // 17.
    EXPECT_NE(t.find(" 21\r\n17.\r\n"), std::string::npos) << t;
  }
  // A text that takes no part in the translation is written alone, untouched.
  s.ElementTextAttrib.translation = 0;
  std::strcpy(s.TextCharacters, "Kapocs");
  s.CharacterCount = 6;
  // The dictionary is on here too, and it knows "Kapocs", so it is the attribute alone that keeps
  // the text untranslated and at y = 20.
  DictionaryOn dictionary(host_.get(), 1 | 2 | 4, 1.2);
  const std::string plain = Capture(0, [] { TextElementToDxf(); });
  EXPECT_NE(plain.find("  1\r\nKapocs\r\n"), std::string::npos) << plain;
  EXPECT_NE(plain.find(" 20\r\n20.\r\n"), std::string::npos) << plain;
}

TEST_F(DxfEntitiesTest, StyleTableMapsFontsAndCyrillicSlotsAreConverted) {
  DrawingSettings& d = *host_->DrawingSettingsRecord;
  std::memset(d.Fonts, 0, sizeof d.Fonts);
  std::strcpy(d.Fonts[0].Name, "Arial");
  d.Fonts[0].CharSetWanted = 238;
  std::strcpy(d.Fonts[3].Name, "Times New Roman");
  d.Fonts[3].CharSetWanted = 204;
  DxfWriterInit("\\TarvoWin32\\", "C:\\TarvoWin32\\s.dxf", 1);
  ReadDxfFontMap(DxfWriter.fontMapPath);
  // The two styles take 100 and 101 from this counter. Slots 1 and 2 have no font and use up no
  // handle, but the style names keep the slot numbers 0 and 3, because texts refer to them by
  // slot.
  DxfWriter.handleH = 0x100;
  const std::string t = Capture(1, [] { WriteDxfStyleTable(); });
  EXPECT_EQ(t,
            "STYLE\r\n  5\r\n100\r\n100\r\nAcDbSymbolTableRecord\r\n100\r\nAcDbTextStyleTableRecord\r\n"
            "  2\r\nTarvoTextStyle-0\r\n 70\r\n     0\r\n 40\r\n10.0\r\n 41\r\n1.0\r\n 50\r\n0.0\r\n"
            " 71\r\n     0\r\n 42\r\n10.0\r\n"
            "  3\r\nArial.ttf\r\n  4\r\n\r\n1001\r\nACAD\r\n1000\r\nArial\r\n1071\r\n      238\r\n  0\r\n"
            "STYLE\r\n  5\r\n101\r\n100\r\nAcDbSymbolTableRecord\r\n100\r\nAcDbTextStyleTableRecord\r\n"
            "  2\r\nTarvoTextStyle-3\r\n 70\r\n     0\r\n 40\r\n10.0\r\n 41\r\n1.0\r\n 50\r\n0.0\r\n"
            " 71\r\n     0\r\n 42\r\n10.0\r\n"
            "  3\r\nArial.ttf\r\n  4\r\n\r\n1001\r\nACAD\r\n1000\r\nTimes New Roman\r\n1071\r\n      204\r\n  0\r\n");
  // Slot 3 asks for 204, the Windows Russian set, and is marked for conversion; slot 0 with 238 is
  // not.
  EXPECT_EQ(DxfWriter.styles[3].convert, 1);
  EXPECT_EQ(DxfWriter.styles[3].convertCharSet, 204);
  EXPECT_EQ(DxfWriter.styles[0].convert, 0);
  // A character map without the release's ratios says so and goes on with 1.
  std::ofstream(drive_.Linux("TarvoWin32/DxfChr.Ini"), std::ios::binary) << "[DxfChr_R12]\r\nXArany=0.9\r\n";
  DxfWriter.release14 = 1;
  ReadDxfRatios();
  EXPECT_EQ(DxfWriter.widthRatio, 1.0);
  EXPECT_EQ(DxfWriter.heightRatio, 1.0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
}

TEST_F(DxfEntitiesTest, FontIsFoundByItsWholeName) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0,
                            nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char black[] = "ariblk.ttf", arial[] = "arial.ttf";
  // The longer name is stored beside "Arial", so a search that compared only the beginning could
  // return ariblk.ttf for "arial". The size passed includes the closing zero that REG_SZ data
  // needs.
  RegSetValueExA(key, "Arial Black (TrueType)", 0, REG_SZ, reinterpret_cast<const BYTE*>(black), sizeof black);
  RegSetValueExA(key, "Arial (TrueType)", 0, REG_SZ, reinterpret_cast<const BYTE*>(arial), sizeof arial);
  RegCloseKey(key);
  char file[261];
  EXPECT_EQ(FindFontFile("arial", file), 1);
  EXPECT_STREQ(file, "arial.ttf");
  EXPECT_EQ(FindFontFile("Arial Black", file), 1);
  EXPECT_STREQ(file, "ariblk.ttf");
  EXPECT_EQ(FindFontFile("Verdana", file), 0);
  // A miss returns 0 but still fills the buffer with a default file name, so a caller can use it
  // without checking the result.
  EXPECT_STREQ(file, "Arial.ttf");
  // An empty name is a prefix of every entry and must still count as not found.
  EXPECT_EQ(FindFontFile("", file), 0);
}

TEST_F(DxfEntitiesTest, StoredPrinterSelectionComesBackWithNegativeQuality) {
  ASSERT_EQ(OpenPrintDevice(), 0);
  DeleteDC(OutputStateRecord.dc);
  host_->PrintDlg.hDC = nullptr;
  auto* dm = static_cast<DEVMODEA*>(GlobalLock(host_->PrintDlg.hDevMode));
  // Negative qualities are the device-independent DMRES values, so the number has to survive the
  // settings file with its sign.
  dm->u.s.dmPrintQuality = -3;  // DMRES_MEDIUM
  dm->u.s.dmScale = 100;
  dm->u.s.dmCopies = 1;
  dm->u.s.dmDefaultSource = 7;
  std::strcpy(reinterpret_cast<char*>(dm->dmFormName), "A4");
  GlobalUnlock(host_->PrintDlg.hDevMode);
  WritePrinterSettings();
  // Both blocks are freed and the handles cleared, so whatever ReadPrinterSettings delivers must
  // come from the stored settings and not from memory.
  GlobalFree(host_->PrintDlg.hDevMode);
  GlobalFree(host_->PrintDlg.hDevNames);
  host_->PrintDlg.hDevMode = host_->PrintDlg.hDevNames = nullptr;
  ReadPrinterSettings();
  ASSERT_TRUE(host_->PrintDlg.hDevMode);
  dm = static_cast<DEVMODEA*>(GlobalLock(host_->PrintDlg.hDevMode));
  EXPECT_EQ(dm->u.s.dmPrintQuality, -3);
  EXPECT_STREQ(reinterpret_cast<char*>(dm->dmFormName), "A4");
  GlobalUnlock(host_->PrintDlg.hDevMode);
  // A section without a form name is not restored.
  char printer[128];
  // The "Set" key of [Printer] holds the name of another section, the one in which the printer's
  // own values stand.
  GetPrivateProfileStringA("Printer", "Set", "", printer, sizeof printer, host_->MainIniPath);
  // A null value deletes the key instead of storing an empty one.
  WritePrivateProfileStringA(printer, "FormName", nullptr, host_->MainIniPath);
  GlobalFree(host_->PrintDlg.hDevMode);
  GlobalFree(host_->PrintDlg.hDevNames);
  host_->PrintDlg.hDevMode = host_->PrintDlg.hDevNames = nullptr;
  ReadPrinterSettings();
  EXPECT_FALSE(host_->PrintDlg.hDevMode);
}

// The printer, paper and orientation the designer confirms in the printer set-up are
// the ones the next start reads back, not forgotten for a field the platform left empty.
TEST_F(DxfEntitiesTest, APrinterSetUpComesBackAtTheNextStart) {
  // The answer is laid down before RunPrinterSetup, which then finds its dialog already decided.
  AutomationAnswerPrintDialog("Tarvo PDF", DMPAPER_A3, DMORIENT_LANDSCAPE);
  RunPrinterSetup();
  ASSERT_TRUE(OutputStateRecord.dc);
  DeleteDC(OutputStateRecord.dc);
  OutputStateRecord.dc = nullptr;
  host_->PrintDlg.hDC = nullptr;
  GlobalFree(host_->PrintDlg.hDevMode);
  GlobalFree(host_->PrintDlg.hDevNames);
  host_->PrintDlg.hDevMode = host_->PrintDlg.hDevNames = nullptr;
  ReadPrinterSettings();
  ASSERT_TRUE(host_->PrintDlg.hDevMode) << "the stored selection is read back";
  const auto* dm = static_cast<const DEVMODEA*>(GlobalLock(host_->PrintDlg.hDevMode));
  EXPECT_EQ(dm->u.s.dmPaperSize, DMPAPER_A3);
  EXPECT_EQ(dm->u.s.dmOrientation, DMORIENT_LANDSCAPE);
  // The form name has to be stored along with the paper size, because a section without one is not
  // restored, as the test before this one shows.
  EXPECT_STREQ(reinterpret_cast<const char*>(dm->dmFormName), "A3");
  GlobalUnlock(host_->PrintDlg.hDevMode);
}

TEST_F(DxfEntitiesTest, PageMappingOffsetsAndClamping) {
  DrawingSettings& d = *host_->DrawingSettingsRecord;
  d.DrawingScale = 1;
  d.OriginX = d.OriginY = 0;
  OutputStateRecord.horzRes = 1000;
  OutputStateRecord.vertRes = 1000;
  OutputStateRecord.horzSize = 100;
  OutputStateRecord.vertSize = 100;
  // Runs after the sizes are set, since the mapping is worked out from them: 1000 pixels over 100
  // mm is 10 pixels a millimetre.
  SetupDeviceMetrics();
  PrintViewValues* v = PrintViewOf(OutputHostRecord());
  const PrintViewValues kept = *v;
  v->paperX = 10;
  v->paperY = 20;
  double x = 0, y = 0, dx, dy;
  UserToDevicePoint(&x, &y, &dx, &dy);
  EXPECT_DOUBLE_EQ(dx, 100);
  // Device y grows downwards, so the paper offset is counted up from the last row: 999 - 20 * 10 =
  // 799. In x it is simply 10 * 10 = 100.
  EXPECT_DOUBLE_EQ(dy, 999 - 200);
  double bx, by;
  // The way back from the same pixel has to give the origin again, which ties the two conversions
  // together.
  DeviceToUserPoint(100, 799, &bx, &by);
  EXPECT_NEAR(bx, 0, 1e-9);
  EXPECT_NEAR(by, 0, 1e-9);
  x = 1e9;
  y = -1e9;
  int32_t px, py;
  UserToDevicePixel(&x, &y, &px, &py);
  EXPECT_EQ(px, 32767);
  // Both ends hit the upper limit: y is turned over on the way, so -1e9 becomes a large positive
  // row and is held at 32767, as x is.
  EXPECT_EQ(py, 32767);
  *v = kept;
  char out[200];
  // The numbers replace the # marks from left to right, each with one decimal.
  FormatTwoNumbersIntoTemplate(out, "Papir: # x # mm", 420, 297);
  EXPECT_STREQ(out, "Papir: 420.0 x 297.0 mm");
}

}  // namespace

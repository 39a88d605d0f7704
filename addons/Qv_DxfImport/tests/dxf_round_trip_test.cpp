// Drawings through the export and back through the import, and outside files through
// the import and the export: what a round trip must keep (layers with their names and
// colours, text heights, width factors, alignments and positions), read back by the
// outside reader (ezdxf) where the file is the export's.
#include "dxf_import_fixture.h"

#include <sstream>

#include "base_state.h"
#include "win32_automation.h"
#include "work_area.h"

namespace {

class DxfRoundTripTest : public DxfImportTest {
 protected:
  // The drawing exported as R14 (or R12) into the Dxf folder; the file's text.
  std::string Export(const std::string& name, int release14 = 1) {
    DxfWriter.release14 = release14;
    std::snprintf(DxfWriter.outputPath, sizeof DxfWriter.outputPath, "C:\\TarvoWin32\\Dxf\\%s", name.c_str());
    DxfExportRun();
    return ReadText(drive_.Linux("TarvoWin32/Dxf/" + name));
  }
  // An empty drawing of unit scale, as an import into a new drawing leaves it.
  void EmptyDrawing() {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    std::memset(d.Layers.Names, 0, sizeof d.Layers.Names);
  }
  // What the outside reader finds in a file, line by line, of one kind ("text",
  // "layer", "hatch", "line"); texts without their layer, and bottom rows read as
  // standing on the base line, which is how the drawing keeps them.
  std::vector<std::string> Read(const std::string& path, const std::string& kind) {
    const std::string out =
        Run("/usr/bin/python3 '" DXF_FIXTURE_FOLDER "/read_dxf.py' '" + drive_.Linux(path) + "' 2>&1");
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(kind + " ", 0) != 0) continue;
      if (kind == "text") {
        line.erase(5, line.find('|') - 5);
        const size_t v = line.rfind('|', line.rfind('|', line.rfind('|') - 1) - 1);
        if (line.compare(v, 3, "|1|") == 0) line.replace(v, 3, "|0|");
      }
      lines.push_back(line);
    }
    return lines;
  }
  // The drawing's texts as lines to compare: text, layer (when asked), height, width
  // factor, angle, alignment and position.
  std::vector<std::string> TextLines(bool withLayer = false) {
    std::vector<std::string> out;
    const DrawingSettings& d = *host_->DrawingSettingsRecord;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != REC_TEXT) continue;
      const int layer = get_record_layer();
      record_data_read(t);
      TextAttrib a;
      int32_t n = 0;
      double p[2];
      char text[1024] = {};
      GetText(&a, &n, p, text);
      char line[400];
      std::snprintf(line, sizeof line, "%.*s|%s|%.4f|%.4f|%.4f|%i|%.4f|%.4f", int(n), text,
                    withLayer && layer > 0 ? d.Layers.Names[layer - 1] : "", a.height, a.height ? a.width / a.height : 0, a.angle,
                    int(a.alignment), p[0], p[1]);
      out.emplace_back(line);
    }
    return out;
  }
  // Every drawn record as "type layer colour", sorted: what a round trip must keep.
  std::vector<std::string> RecordColours() {
    std::vector<std::string> out;
    const DrawingSettings& d = *host_->DrawingSettingsRecord;
    BaseState& b = *host_->BaseStateRecord;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != REC_POLYLINE && t != REC_ARC && t != REC_TEXT && t != REC_FILLED_POLYLINE && t != REC_FILLED_ARC)
        continue;
      const int layer = get_record_layer();
      record_data_read(t);
      const int32_t color = t == REC_TEXT ? b.ElementTextAttrib.color
                            : t == REC_FILLED_POLYLINE || t == REC_FILLED_ARC ? b.ElementBrushAttrib.color
                                                                              : b.ElementLineAttrib.color;
      out.push_back(std::to_string(t) + " " + (layer > 0 ? d.Layers.Names[layer - 1] : "") + " " +
                    std::to_string(color));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  void AddText(const char* text, const TextAttrib& a, double x, double y) {
    const double p[2] = {x, y};
    SetText(&a, int32_t(std::strlen(text)), p, text);
    record_write(REC_TEXT);
  }
};

TEST_F(DxfRoundTripTest, ATextTurnedFarBeyondOneTurnIsExportedWithItsAngleReducedOnce) {
  EmptyDrawing();
  TextAttrib a{};
  a.height = a.width = 2;
  a.keepUpsideDown = 1;
  a.angle = 1e20;
  AddText("Forgatott", a, 10, 10);
  const std::string file = Export("turned.dxf");
  ASSERT_NE(file.find("EOF"), std::string::npos) << "the file was left unfinished";
  const size_t at = file.find("Forgatott\r\n 50\r\n");
  ASSERT_NE(at, std::string::npos) << file.substr(0, 400);
  const double angle = std::atof(file.c_str() + at + std::strlen("Forgatott\r\n 50\r\n"));
  EXPECT_GE(angle, 0);
  EXPECT_LT(angle, 360);
  EXPECT_NEAR(angle, std::fmod(1e20, 360.0), 1e-9);
}

// An outside file through the import and the export and back: the drawing's texts keep
// the height and width factor the file gave them and stand where the file put them,
// and the exported file says the same to the outside reader.
TEST_F(DxfRoundTripTest, TextsKeepHeightWidthAlignmentAndPlaceThroughBothWays) {
  for (int release14 : {1, 0}) {
    SCOPED_TRACE(release14);
    ASSERT_EQ(Import(Fixture("round_trip.dxf")), 0) << Log();
    const std::vector<std::string> first = TextLines();
    ASSERT_GE(first.size(), 8u);
    // Seen from the file: "Felirat 1" is centred on its base line at (60, 100), 5 high.
    EXPECT_NE(std::find(first.begin(), first.end(), "Felirat 1||5.0000|1.0000|0.0000|1|60.0000|100.0000"),
              first.end())
        << ::testing::PrintToString(first);
    EXPECT_NE(std::find(first.begin(), first.end(), "Felirat 2||5.0000|0.8000|0.0000|2|100.0000|100.0000"),
              first.end());
    Export("round_trip_out.dxf", release14);
    if (release14) {
      // The outside reader finds every text as the outside writer wrote it.
      const std::vector<std::string> source = Read("TarvoWin32/Dxf/round_trip.dxf", "text");
      const std::vector<std::string> exported = Read("TarvoWin32/Dxf/round_trip_out.dxf", "text");
      for (const std::string& line : source) {
        if (line.find("Felirat") == std::string::npos) continue;
        EXPECT_NE(std::find(exported.begin(), exported.end(), line), exported.end())
            << line << "\n" << ::testing::PrintToString(exported);
      }
    }
    FreeDxfTables();
    ASSERT_EQ(Import("C:\\TarvoWin32\\Dxf\\round_trip_out.dxf"), 0) << Log();
    EXPECT_EQ(TextLines(), first);
    FreeDxfTables();
  }
}

// Layers whose names differ only in letters outside ASCII stay apart, keep their
// Hungarian letters in an R14 file and their colour (the one their elements have);
// an R12 file numbers the names its character set makes equal.
TEST_F(DxfRoundTripTest, LayersStayDistinctWithTheirNamesAndColours) {
  ASSERT_EQ(Import(Fixture("round_trip.dxf")), 0) << Log();
  const std::vector<std::string> layers = LayerNames();
  Export("layers14.dxf");
  const std::vector<std::string> exported = Read("TarvoWin32/Dxf/layers14.dxf", "layer");
  for (const char* want : {"layer K\xE1" "bel 1", "layer K\xF3" "bel 5", "layer K\xE1" "belek 3",
                           "layer Sz\xF6veg 6"}) {
    const std::string utf8 = cp1250::ToUtf8(want);
    EXPECT_NE(std::find(exported.begin(), exported.end(), utf8), exported.end())
        << utf8 << "\n" << ::testing::PrintToString(exported);
  }
  // Every line on the layer it was drawn on, in the colour the outside writer gave it.
  const std::vector<std::string> lines = Read("TarvoWin32/Dxf/layers14.dxf", "line");
  for (const std::string& line : Read("TarvoWin32/Dxf/round_trip.dxf", "line"))
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << ::testing::PrintToString(lines);
  // Every record comes back on its layer in its colour, the fills with all their corners.
  const std::vector<std::string> records = RecordColours();
  const std::vector<std::vector<double>> fills = Polylines(REC_FILLED_POLYLINE);
  FreeDxfTables();
  ASSERT_EQ(Import("C:\\TarvoWin32\\Dxf\\layers14.dxf"), 0) << Log();
  EXPECT_EQ(LayerNames(), layers);
  EXPECT_EQ(RecordColours(), records);
  EXPECT_EQ(Polylines(REC_FILLED_POLYLINE), fills);
  FreeDxfTables();

  ASSERT_EQ(Import(Fixture("round_trip.dxf")), 0) << Log();
  Export("layers12.dxf", 0);
  std::vector<std::string> names;
  for (std::string line : Read("TarvoWin32/Dxf/layers12.dxf", "layer"))
    names.push_back(line.substr(6, line.rfind(' ') - 6));
  for (const char* want : {"K_BEL", "K_BEL_2", "K_BELEK", "SZ_VEG"})
    EXPECT_NE(std::find(names.begin(), names.end(), want), names.end()) << want << ::testing::PrintToString(names);
  std::vector<std::string> distinct = names;
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
}

// The import's own layer holds what a file leaves without a layer; a file whose every
// entity names its layer adds no such layer, and its export shows none empty.
TEST_F(DxfRoundTripTest, TheImportsOwnLayerIsMadeOnlyForEntitiesWithoutALayer) {
  EmptyDrawing();
  ASSERT_EQ(Import(Fixture("round_trip.dxf")), 0) << Log();
  for (const std::string& name : LayerNames()) EXPECT_NE(name, "DXF_Import");
  Export("own_layer.dxf");
  for (const std::string& line : Read("TarvoWin32/Dxf/own_layer.dxf", "layer"))
    EXPECT_EQ(line.find("DXF_Import"), std::string::npos) << line;
  FreeDxfTables();

  EmptyDrawing();
  ASSERT_EQ(Import(Write("no_layer.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n5\n21\n5\n"
                                         "0\nENDSEC\n0\nEOF\n")),
            0)
      << Log();
  const std::vector<std::string> names = LayerNames();
  ASSERT_NE(std::find(names.begin(), names.end(), "DXF_Import"), names.end()) << ::testing::PrintToString(names);
  const DrawingSettings& d = *host_->DrawingSettingsRecord;
  rewind_record();
  const uint8_t t = next_record(252, 1);
  ASSERT_EQ(t, REC_POLYLINE);
  const int layer = get_record_layer();
  ASSERT_GT(layer, 0);
  EXPECT_STREQ(d.Layers.Names[layer - 1], "DXF_Import");
  EXPECT_EQ(d.ActiveLayer, layer);
}

// The export names every line type "L" and its number, as its templates' LTYPE tables
// do: the import reads its own files' line types back without a word in the log.
TEST_F(DxfRoundTripTest, TheExportsOwnLineTypesComeBackWithoutWarnings) {
  const int32_t types[] = {0, 1, 3, 7, 40, 255};
  for (int release14 : {1, 0}) {
    SCOPED_TRACE(release14);
    EmptyDrawing();
    for (int32_t i = 0; i < int32_t(std::size(types)); ++i) {
      const LineAttrib a{types[i], 1, 0};
      const double points[4] = {0, 10.0 * i, 100, 10.0 * i};
      SetLine(&a, 2, points);
      record_write(REC_POLYLINE);
    }
    Export("line_types.dxf", release14);
    FreeDxfTables();
    EmptyDrawing();
    ASSERT_EQ(Import("C:\\TarvoWin32\\Dxf\\line_types.dxf"), 0) << Log();
    EXPECT_FALSE(Logged(10132)) << Log();
    std::vector<int32_t> found;
    EachPolyline(REC_POLYLINE, [&](const LineAttrib& l, const std::vector<double>&) { found.push_back(l.lineType); });
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, std::vector<int32_t>(std::begin(types), std::end(types)));
    FreeDxfTables();
  }
}

// Hatches keep their own layer and colour; a block drawn on layer 0 "by layer" and
// "by block" takes the layer and colour of its insert, as DXF defines them; and the log
// reports nothing of a plain file: no standard line type as unknown, no empty extents,
// no skipped MLINE, no beep.
TEST_F(DxfRoundTripTest, HatchesAndBlockContentsKeepTheLayerAndColourTheFileGives) {
  ASSERT_EQ(Import(Fixture("round_trip.dxf")), 0) << Log();
  const DrawingSettings& d = *host_->DrawingSettingsRecord;
  auto layerOf = [&](int layer) { return std::string(layer > 0 ? d.Layers.Names[layer - 1] : ""); };
  std::vector<std::string> fills, lines, arcs;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    const int layer = get_record_layer();
    if (t == REC_FILLED_POLYLINE) {
      record_data_read(t);
      BrushAttrib b;
      GetBrush(&b);
      fills.push_back(layerOf(layer) + " " + std::to_string(b.color));
    } else if (t == REC_POLYLINE || t == REC_ARC) {
      record_data_read(t);
      LineAttrib l;
      if (t == REC_ARC) {
        double arc[8];
        GetArc(&l, arc);
        arcs.push_back(layerOf(layer) + " " + std::to_string(l.color));
      } else {
        int32_t n = 0;
        static double points[8192];
        GetLine(&l, &n, points);
        if (n == 2 && points[0] == 300 && points[1] == 300) lines.push_back(layerOf(layer) + " " + std::to_string(l.color));
      }
    }
  }
  const std::string red = std::to_string(Dxf().colorMap[1]);
  std::sort(fills.begin(), fills.end());
  EXPECT_EQ(fills, (std::vector<std::string>{"K\xE1" "bel " + std::to_string(Dxf().colorMap[7]),
                                             "Sraffoz\xE1s " + std::to_string(Dxf().colorMap[2])}));
  // The block's line (layer 0, by layer) and circle (by block) on the red layer "Kábel".
  EXPECT_EQ(lines, std::vector<std::string>{"K\xE1" "bel " + red});
  EXPECT_EQ(arcs, std::vector<std::string>{"K\xE1" "bel " + red});
  EXPECT_FALSE(Logged(10132)) << Log();
  EXPECT_FALSE(Logged(10142)) << Log();
  EXPECT_EQ(Log().find("1e+20"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("100000000000000000000"), std::string::npos) << Log();
  EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1);
  // The export says the same to the outside reader: the block line red on "Kábel".
  Export("colours.dxf");
  const std::vector<std::string> exported = Read("TarvoWin32/Dxf/colours.dxf", "line");
  EXPECT_EQ(std::count(exported.begin(), exported.end(), cp1250::ToUtf8("line K\xE1" "bel 1")), 2)
      << ::testing::PrintToString(exported);
}

// A designer's R2010 file (UTF-8, millimetres): the arc of radius 1 mm comes in with the
// lines and the fills, and the export gives the outside reader the colours the file
// gave, by index or by true colour alike: the red layers stay red, the cyan fills cyan.
TEST_F(DxfRoundTripTest, AnR2010FilesSmallArcAndColoursComeThroughTheImportAndTheExport) {
  EmptyDrawing();
  ASSERT_EQ(Import(Fixture("colours_r2010.dxf")), 0) << Log();
  EXPECT_EQ(ArcCorners(), std::vector<std::string>{"49.00 49.00 51.00 51.00"}) << Log();
  EXPECT_EQ(Polylines(REC_FILLED_POLYLINE).size(), 2u);
  Export("colours_r2010_out.dxf");
  const std::string out = "TarvoWin32/Dxf/colours_r2010_out.dxf";
  const std::vector<std::string> layers = Read(out, "layer");
  for (const char* want : {"layer Piros 1", "layer V\xF6r\xF6s 1"}) {
    const std::string utf8 = cp1250::ToUtf8(want);
    EXPECT_NE(std::find(layers.begin(), layers.end(), utf8), layers.end()) << utf8 << ::testing::PrintToString(layers);
  }
  const std::string cyan = cp1250::ToUtf8("solid Kit\xF6lt\xE9s 4");
  EXPECT_EQ(Read(out, "solid"), (std::vector<std::string>{cyan, cyan}));
  EXPECT_EQ(Read(out, "line"), (std::vector<std::string>{"line Piros 1", cp1250::ToUtf8("line V\xF6r\xF6s 1")}));
  EXPECT_EQ(Read(out, "arc"), std::vector<std::string>{"arc Piros 1 50.000 50.000 1.000"});
}

}  // namespace

// A layer's colour in the file is the DXF colour index of the colour its elements have:
// a drawing colour that is exactly an entry of the DXF palette is written as that
// entry's index, for layers of lines and for a pattern hatch alike, whichever slots of
// the drawing's palette hold them.
TEST_F(DxfRoundTripTest, ColoursThatAreDxfPaletteEntriesAreWrittenAsTheirIndices) {
  EmptyDrawing();
  DrawingSettings& d = *host_->DrawingSettingsRecord;
  struct Layer {
    int layer, slot;
    COLORREF rgb;
    const char* name;
    int aci;
  };
  const Layer layers[] = {{3, 5, RGB(255, 0, 0), "Falak", 1},
                          {4, 6, RGB(0, 255, 0), "K\xE1" "belek", 3},
                          {5, 9, RGB(0, 255, 255), "Sraffoz\xE1s", 4}};
  for (const Layer& l : layers) {
    d.Colors[l.slot] = int32_t(l.rgb);
    std::snprintf(d.Layers.Names[l.layer - 1], LAYER_NAME_SIZE, "%s", l.name);
    d.Layers.States[l.layer - 1] = 1;
  }
  for (int i = 0; i < 2; ++i) {
    SetWriteLayer(layers[i].layer);
    const LineAttrib a{0, layers[i].slot, 0};
    const double points[4] = {0, 10.0 * i, 100, 10.0 * i};
    SetLine(&a, 2, points);
    record_write(REC_POLYLINE);
  }
  SetWriteLayer(layers[2].layer);
  const BrushAttrib hatch{1, layers[2].slot, 3, 0};
  SetBrush(&hatch);
  const LineAttrib outline{0, layers[2].slot, 0};
  const double corners[8] = {600, 0, 650, 0, 650, 30, 600, 30};
  SetLine(&outline, 4, corners);
  record_write(REC_FILLED_POLYLINE);
  Export("palette_entries.dxf");
  const std::vector<std::string> written = Read("TarvoWin32/Dxf/palette_entries.dxf", "layer");
  for (const Layer& l : layers) {
    const std::string want = cp1250::ToUtf8("layer " + std::string(l.name) + " " + std::to_string(l.aci));
    EXPECT_NE(std::find(written.begin(), written.end(), want), written.end())
        << want << "\n" << ::testing::PrintToString(written);
  }
  const std::vector<std::string> hatches = Read("TarvoWin32/Dxf/palette_entries.dxf", "hatch");
  EXPECT_EQ(hatches, std::vector<std::string>{cp1250::ToUtf8("hatch Sraffoz\xE1s 4")});
}

// DXF import of files written by an outside writer (ezdxf): entities, layers, texts,
// blocks with nested, recursive and deep inserts, both line ends; the round trip of
// the sample drawing through the export; damaged or hostile files, which are refused
// with the system's message while the drawing stays as it was; and turned and nested
// inserts, whose drawing is saved and opened again through the loader.
#include "dxf_import_fixture.h"
#include "write_faults.h"

namespace {

TEST_F(DxfImportTest, EntitiesOfTheOutsideWriterBecomeTheirRecordsWithBothLineEnds) {
  for (const char* name : {"entities_lf.dxf", "entities_crlf.dxf"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Import(Fixture(name)), 0) << Log();
    std::map<int, int> counts = RecordCounts();
    // Two lines, the outline, the 2D polyline; the solid and two hatches are fills.
    EXPECT_EQ(counts[REC_POLYLINE], 4) << Log();
    EXPECT_EQ(counts[REC_ARC], 2);
    EXPECT_EQ(counts[REC_FILLED_POLYLINE], 3);
    EXPECT_EQ(counts[REC_POINT_SYMBOL], 1);
    // Two texts and three lines of the multi-line text.
    const std::vector<TextFound> texts = Texts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_STREQ(texts[0].text.c_str(), "Kapcsolószekrény ŐŰőű"_cp) << Log();
    EXPECT_STREQ(texts[2].text.c_str(), "Első sor"_cp);
    EXPECT_STREQ(texts[4].text.c_str(), "Harmadik sor"_cp);
    // Attachment 7 (bottom left): the first line lies two line steps above the insertion point.
    EXPECT_NEAR(texts[2].y - texts[4].y, 2 * texts[2].attrib.height, 1e-6);
    // Bottom-aligned lines stand on the insertion point, as high as the file says.
    EXPECT_NEAR(texts[4].y, 300, 1e-6);
    EXPECT_NEAR(texts[4].attrib.height, 3, 1e-9);
    // Centred at the middle (72 = 1, 73 = 2): alignment 4 at the alignment point.
    EXPECT_EQ(texts[1].attrib.alignment, 4);
    EXPECT_NEAR(texts[1].x, 100, 1e-9);
    // The bulge of 1 makes a half circle of radius 15 between (60, 10) and (60, 40).
    const auto lines = Polylines();
    auto outline = std::find_if(lines.begin(), lines.end(), [](const auto& p) { return p.size() > 10; });
    ASSERT_NE(outline, lines.end());
    double farthest = 0;
    for (size_t i = 0; i < outline->size(); i += 2) farthest = std::max(farthest, (*outline)[i]);
    EXPECT_NEAR(farthest, 75, 0.2);
    EXPECT_EQ((*outline)[0], (*outline)[outline->size() - 2]);  // closed
    const std::vector<std::string> layers = LayerNames();
    for (const char* want : {"0", "Falak", "Feliratok", "Kikapcsolt"})
      EXPECT_NE(std::find(layers.begin(), layers.end(), want), layers.end()) << want;
    const DrawingSettings& d = *host_->DrawingSettingsRecord;
    const int off = int(std::find(layers.begin(), layers.end(), "Kikapcsolt") - layers.begin());
    EXPECT_EQ(d.Layers.States[off], 0);
    EXPECT_STREQ(host_->DrawingFileName, name[9] == 'l' ? "entities_lf.Raj" : "entities_crlf.Raj");
    EXPECT_TRUE(Logged(10106));
  }
}

TEST_F(DxfImportTest, NestedBlocksResolveInALaterPassAndTheirFilesGoWithTheTables) {
  ASSERT_EQ(Import(Fixture("blocks.dxf")), 0) << Log();
  std::map<int, int> counts = RecordCounts();
  // A (a line and B's circle) and B mirrored on its own.
  EXPECT_EQ(counts[REC_POLYLINE], 1) << Log();
  EXPECT_EQ(counts[REC_ARC], 2) << Log();
  EXPECT_TRUE(Logged(10126));
  EXPECT_FALSE(Logged(10121)) << Log();
  // The line of A drawn "by block" takes the insert's colour 3.
  const auto lines = Polylines();
  ASSERT_EQ(lines.size(), 1u);
  rewind_record();
  LineAttrib a{};
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t == REC_POLYLINE) {
      record_data_read(t);
      int32_t n = 0;
      double p[16];
      GetLine(&a, &n, p);
    }
  EXPECT_EQ(a.color, Dxf().colorMap[3]);
  // Base point (10, 10) of A at (100, 100): its line runs from (100, 100) to (120, 100).
  EXPECT_NEAR(lines[0][0], 100, 1e-6);
  EXPECT_NEAR(lines[0][2], 120, 1e-6);
  // Each placed block is one database element.
  auto groups = [] {
    int n = 0;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) n += t == REC_GROUP_START;
    return n;
  };
  EXPECT_GE(groups(), 2);
  EXPECT_TRUE(std::filesystem::exists(drive_.Linux("TarvoWin32/Tmp/_______0.dbl")));
  FreeDxfTables();
  // Without that option the block's records come as they are.
  Dxf().opt.blockAsElement = 0;
  ASSERT_EQ(Import(Fixture("blocks.dxf")), 0) << Log();
  EXPECT_EQ(groups(), 0);
  EXPECT_EQ(RecordCounts()[REC_ARC], 2);
  FreeDxfTables();
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/Tmp/_______0.dbl")));
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/Tmp/_______1.dbl")));
}

TEST_F(DxfImportTest, ARecursiveInsertAndADeepChainEndWithTheirMessages) {
  ASSERT_EQ(Import(Fixture("recursive.dxf")), 0) << Log();
  EXPECT_TRUE(Logged(10121)) << Log();
  ASSERT_EQ(Import(Fixture("deep.dxf")), 0) << Log();
  // The chain is defined parent first: every pass resolves one more level, and the
  // levels beyond the pass limit are reported.
  EXPECT_TRUE(Logged(10121)) << Log();
  EXPECT_GE(RecordCounts()[REC_POLYLINE], 2);
}

TEST_F(DxfImportTest, AFileWithoutEofIsReadAndTheLogSaysSoInCodePage1250) {
  const std::string supplied("Hiányzó 'EOF' pótlása a DXF fájlban!!!"_cp);
  // Every import of the session says it, not only the first.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(Import(Write("no_eof.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n5\n21\n5\n0\nENDSEC\n")),
              0)
        << Log();
    EXPECT_NE(Log().find(supplied), std::string::npos) << round << Log();
  }
  // A file cut short inside a section is refused, and its log says what was missing.
  Fixture("entities_lf.dxf");
  const std::string whole = ReadText(drive_.Linux("TarvoWin32/Dxf/entities_lf.dxf"));
  for (const std::string& cut : {whole.substr(0, whole.size() / 2 + 3),
                                 std::string("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n")}) {
    EXPECT_NE(Import(Write("cut.dxf", cut)), 0);
    EXPECT_TRUE(Logged(10107));
    EXPECT_NE(Log().find(supplied), std::string::npos) << Log();
  }
}

// The log goes beside its place and replaces the last one whole: a full disk at its first
// byte or in the middle keeps the earlier log and names the log file.
TEST_F(DxfImportTest, ALogThatCannotBeWrittenKeepsTheEarlierOneAndIsNamed) {
  const std::string file = Fixture("entities_lf.dxf");
  ExpectWriteFaultsKeepTheOldFile(drive_.Linux("TarvoWin32/DxfImport.log"), "DxfImport.log", 40,
                                  [&] { Import(file); });
  ASSERT_EQ(Import(file), 0);
  EXPECT_NE(Log().find("entities_lf.dxf"), std::string::npos) << Log();
}

// An LWPOLYLINE whose vertex count is missing or below zero is left out with a log line
// naming its line; the rest of the file comes in.
TEST_F(DxfImportTest, AnLwpolylineWithoutAVertexCountIsLeftOutWithALogLine) {
  for (const char* count : {"90\n-1\n", ""}) {
    SCOPED_TRACE(count);
    const std::string dxf = std::string("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n") + count +
                            "10\n0\n20\n0\n10\n5\n20\n5\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n";
    ASSERT_EQ(Import(Write("lwpolyline.dxf", dxf)), 0) << Log();
    EXPECT_TRUE(Logged(10128)) << Log();
    EXPECT_NE(Log().find("LWPOLYLINE"), std::string::npos) << Log();
    EXPECT_EQ(RecordCounts()[REC_POLYLINE], 1);
  }
}

TEST_F(DxfImportTest, TheExportedSampleReadsBackWithItsTextsLayersAndElements) {
  for (int release14 : {0, 1}) {
    SCOPED_TRACE(release14);
    // The sample drawing as loaded.
    std::snprintf(host_->DrawingPath, sizeof host_->DrawingPath, "C:\\TarvoWin32\\Drawings\\Minta.Raj");
    DrawingDataAdress(1);
    LoadDrawingData();
    DrawingDataAdress(1);
    std::map<int, int> before = RecordCounts();
    const std::vector<TextFound> textsBefore = Texts();
    const std::vector<std::string> arcsBefore = ArcCorners();
    std::vector<std::string> layersBefore;
    DxfWriter.release14 = release14;
    std::snprintf(DxfWriter.outputPath, sizeof DxfWriter.outputPath, "C:\\TarvoWin32\\Dxf\\Minta.dxf");
    DxfExportRun();
    // The export names its layers in capitals with "_" for letters outside ASCII.
    const DrawingSettings& d = *host_->DrawingSettingsRecord;
    for (int i = 0; i < LAYER_COUNT; ++i)
      if (d.Layers.Names[i][0]) layersBefore.emplace_back(DxfLayerName(i + 1));
    ASSERT_TRUE(std::filesystem::exists(drive_.Linux("TarvoWin32/Dxf/Minta.dxf")));
    ASSERT_EQ(Import("C:\\TarvoWin32\\Dxf\\Minta.dxf"), 0) << Log();
    std::map<int, int> after = RecordCounts();
    const std::vector<TextFound> textsAfter = Texts();
    ASSERT_EQ(textsAfter.size(), textsBefore.size()) << Log();
    for (size_t i = 0; i < textsBefore.size(); ++i) EXPECT_EQ(textsAfter[i].text, textsBefore[i].text);
    // Every named layer of the drawing comes back.
    std::vector<std::string> layersAfter = LayerNames();
    for (const std::string& l : layersBefore)
      EXPECT_NE(std::find(layersAfter.begin(), layersAfter.end(), l), layersAfter.end()) << l;
    // Arcs stay arcs; polylines come back with the symbols and ellipses the export
    // draws as polylines; fills as filled polygons (the R12 file has no hatches, the
    // export draws their outlines there).
    EXPECT_EQ(after[REC_ARC], before[REC_ARC]);
    EXPECT_GE(after[REC_POLYLINE], before[REC_POLYLINE] + before[REC_ELLIPSE]);
    EXPECT_GE(after[REC_FILLED_POLYLINE] + after[REC_FILLED_ARC], release14 ? 4 : 2);
    // Geometry: the arcs come back where they were, within the writer's six decimals.
    EXPECT_EQ(ArcCorners(), arcsBefore);
  }
}

// Files that are short, damaged or hostile: each is refused with the system's message
// and the drawing keeps what it had.
TEST_F(DxfImportTest, HostileFilesAreRefusedAndTheDrawingStaysAsItWas) {
  Fixture("entities_lf.dxf");
  const std::string whole = ReadText(drive_.Linux("TarvoWin32/Dxf/entities_lf.dxf"));
  const std::string longLine = "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\n" + std::string(896, 'x') + "\n0\nENDSEC\n0\nEOF\n";
  const std::string exactLine = "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\n" + std::string(895, 'x') + "\n0\nENDSEC\n0\nEOF\n";
  std::string deepNest = "0\nSECTION\n2\nBLOCKS\n";
  for (int i = 0; i < 400; ++i)
    deepNest += "0\nBLOCK\n2\nB" + std::to_string(i) + "\n10\n0\n20\n0\n0\nINSERT\n2\nB" + std::to_string(i + 1) +
                "\n10\n0\n20\n0\n0\nENDBLK\n";
  deepNest += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB0\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
  std::string manyStyles = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n";
  for (int i = 0; i < 70000; ++i) manyStyles += "0\nSTYLE\n2\nS\n";
  manyStyles += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
  std::string manyBlocks = "0\nSECTION\n2\nBLOCKS\n";
  for (int i = 0; i < 70000; ++i) manyBlocks += "0\nBLOCK\n2\nB\n0\nENDBLK\n";
  manyBlocks += "0\nENDSEC\n0\nEOF\n";
  // A block inserted, or a text written, at an angle no drawing can mean.
  auto turned = [](const char* entity, const char* angle) {
    return std::string("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n10\n0\n20\n0\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n") +
           "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\n" + entity + "\n1\nT\n2\nA\n10\n0\n20\n0\n40\n2\n50\n" +
           angle + "\n0\nENDSEC\n0\nEOF\n";
  };
  struct Case {
    const char* name;
    std::string content;
    bool refused;
    int32_t message;
  } cases[] = {
      {"truncated", whole.substr(0, whole.size() / 2 + 3), true, 10107},
      {"long_line", longLine, true, 10146},
      {"exact_line", exactLine, false, 0},
      {"bad_code", "0\nSECTION\n2\nENTITIES\nabc\nLINE\n0\nEOF\n", true, 10107},
      {"code_out_of_range", "0\nSECTION\n2\nENTITIES\n99999\nLINE\n0\nEOF\n", true, 10107},
      {"bad_number", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1e999\n20\n0\n0\nENDSEC\n0\nEOF\n", true, 10107},
      {"not_a_number", "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n40\nfive\n0\nENDSEC\n0\nEOF\n", true, 10107},
      {"huge_count",
       "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n2147483647\n10\n0\n20\n0\n10\n5\n20\n5\n0\nENDSEC\n0\nEOF\n", false,
       0},
      {"empty", "", true, 10127},
      {"no_eof", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n", false, 0},
      {"cut_in_section", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n", true, 10107},
      {"cut_in_pair", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n", true, 10107},
      {"deep_nesting", deepNest, false, 10121},
      {"too_many_styles", manyStyles, true, 10118},
      {"too_many_blocks", manyBlocks, true, 10119},
      {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + std::string(100, '\xff'), true, 10107},
      {"insert_turned_1e18", turned("INSERT", "1e18"), true, 10107},
      {"insert_turned_-1e15", turned("INSERT", "-1e15"), true, 10107},
      {"text_turned_1e18", turned("TEXT", "1e18"), true, 10107},
      {"insert_turned_twice", turned("INSERT", "-725.5"), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::snprintf(host_->DrawingPath, sizeof host_->DrawingPath, "C:\\TarvoWin32\\Drawings\\Minta.Raj");
    std::snprintf(host_->DrawingFileName, sizeof host_->DrawingFileName, "Minta.Raj");
    DrawingDataAdress(1);
    LoadDrawingData();
    DrawingDataAdress(1);
    const std::map<int, int> before = RecordCounts();
    const std::string name = host_->DrawingFileName;
    AutomationReset();
    const int32_t r = Import(Write(std::string(c.name) + ".dxf", c.content));
    EXPECT_EQ(r != 0, c.refused) << Log();
    if (c.message) {
      EXPECT_TRUE(Logged(c.message)) << Log();
    }
    if (c.refused) {
      EXPECT_EQ(RecordCounts(), before);
      EXPECT_EQ(host_->DrawingFileName, name);
      EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
    }
  }
}

// A block far larger than the block buffer, inserted into another block: it is placed
// whole, and no message blames the import's own block file.
TEST_F(DxfImportTest, ANestedBlockLargerThanTheBlockBufferIsPlacedWhole) {
  std::string dxf = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nNagy\n10\n0\n20\n0\n";
  constexpr int kLines = 3000;
  for (int i = 0; i < kLines; ++i)
    dxf += "0\nLINE\n10\n" + std::to_string(i) + "\n20\n0\n11\n" + std::to_string(i) + "\n21\n10\n";
  dxf += "0\nENDBLK\n0\nBLOCK\n2\nKulso\n10\n0\n20\n0\n0\nINSERT\n2\nNagy\n10\n0\n20\n0\n0\nENDBLK\n"
         "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nKulso\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
  AutomationReset();
  ASSERT_EQ(Import(Write("nagy_blokk.dxf", dxf)), 0) << Log();
  EXPECT_GT(std::filesystem::file_size(drive_.Linux("TarvoWin32/Tmp/_______0.dbl")), uintmax_t(kBlockBufferBytes));
  EXPECT_EQ(RecordCounts()[REC_POLYLINE], kLines) << Log();
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
}

TEST_F(DxfImportTest, TextDecodingFollowsTheCharacterMap) {
  struct Case {
    const char* in;
    const char* out;
    bool percent;
  } cases[] = {
      {"\\U+0151", "\xF5", false},          // ő escaped: its CP1250 place
      {"\\U+0410", "\xC0", false},          // Cyrillic A
      {"\\U+03B1", "\xE1", false},          // Greek alpha
      {"\\U+04", "\\U+04", false},          // too few digits: unchanged
      {"\xC5\x91", "\xF5", false},          // ő in UTF-8
      {"\xC5\x90", "\xD5", false},          // Ő in UTF-8
      {"\xE2\x82\xAC", "\x80", false},      // three bytes: the euro sign of CP1250
      {"\xE2\x84\xA2", "\x99", false},      // the trade mark sign
      {"\xE2\x82\xBD", "?", false},         // the rouble sign, which CP1250 has not
      {"\xE2\x82", "##", false},            // broken
      {"%%u100%%176", "100\xB0", true},
      {"%%d%%p%%c", "\xB0\xB1\xD8", true},
  };
  for (const Case& c : cases) {
    char text[64];
    std::snprintf(text, sizeof text, "%s", c.in);
    DecodeDxfText(text, c.percent);
    EXPECT_STREQ(text, c.out) << c.in;
  }
  EXPECT_EQ(DxfEntityKind("3DLINE"), 14);
  EXPECT_EQ(DxfEntityKind("LWPOLYLINE"), 20);
  EXPECT_EQ(DxfEntityKind("POLYLINE"), 13);
  EXPECT_EQ(DxfEntityKind("MTEXT"), 24);
  EXPECT_EQ(DxfEntityKind("ELLIPSE"), 0);
}

// An R2010 file holds its texts in UTF-8, an R2000 file of the outside writer in code
// page 1252 with escapes for the rest: both come in as the drawing's CP1250 letters,
// the en dash and the double acute letters too.
TEST_F(DxfImportTest, TextsComeInThroughTheEncodingTheFileDeclares) {
  for (const char* name : {"round_trip_utf8.dxf", "round_trip.dxf"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Import(Fixture(name)), 0) << Log();
    const std::vector<TextFound> texts = Texts();
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const TextFound& t) { return t.text == std::string("Gyűjtősín – 0,4 kV"_cp); }),
              texts.end());
    const std::vector<std::string> layers = LayerNames();
    for (const std::string& want : {std::string("Kábel"_cp), std::string("Kóbel"_cp), std::string("Szöveg"_cp)})
      EXPECT_NE(std::find(layers.begin(), layers.end(), want), layers.end()) << want;
    FreeDxfTables();
  }
}

TEST_F(DxfImportTest, MappingTablesGiveTheDrawingsColoursWidthsAndPatterns) {
  const DrawingSettings& d = *host_->DrawingSettingsRecord;
  auto nearest = [&](int r, int g, int b) {
    int best = 0, diff = 1 << 30;
    for (int k = 0; k < 32; ++k) {
      const uint32_t c = uint32_t(d.Colors[k]);
      const int m = std::max({std::abs(int(c & 0xFF) - r), std::abs(int((c >> 8) & 0xFF) - g),
                              std::abs(int((c >> 16) & 0xFF) - b)});
      if (m < diff) diff = m, best = k;
    }
    return best;
  };
  EXPECT_EQ(Dxf().colorMap[7], nearest(255, 255, 255));
  EXPECT_EQ(Dxf().colorMap[1], nearest(255, 0, 0));
  int32_t kind, pattern;
  struct P {
    const char* name;
    bool hasAngle;
    double angle;
    int kind, pattern;
  } patterns[] = {{"ANSI31", true, 45, 1, 0}, {"ANSI31", true, 0, 1, 4}, {"ANSI31", true, 90, 1, 5},
                  {"ANSI31", true, 180, 1, 4}, {"SOLID", false, 0, 0, 0}, {"BRICK", true, 100, 2, 88},
                  {"WHATEVER", true, 70, 2, 46}, {"ansi31", false, 0, 1, 0}};
  for (const P& p : patterns) {
    DxfHatchPattern(p.name, p.hasAngle, p.angle, false, 0, &kind, &pattern);
    EXPECT_EQ(kind, p.kind) << p.name << " " << p.angle;
    EXPECT_EQ(pattern, p.pattern) << p.name << " " << p.angle;
  }
  // Width classes sorted by width: the thinnest class for a hairline, the widest for 10 mm.
  Dxf().paperFactor = 1.0;
  BuildDxfWidthClasses();
  int thinnest = 0, widest = 0;
  for (int i = 0; i < 8; ++i) {
    if (d.LineWidths[i] < d.LineWidths[thinnest]) thinnest = i;
    if (d.LineWidths[i] > d.LineWidths[widest]) widest = i;
  }
  EXPECT_EQ(DxfWidthClass(0.0), thinnest);
  EXPECT_EQ(DxfWidthClass(10.0), widest);
}

// Blocks inserted plain, turned by 90 degrees and nested (one defined before the block
// that inserts it, one after), an arc of radius 1 on its own and in a block placed plain
// and turned, and a line.
std::string InsertsDxf() {
  std::string d = "0\nSECTION\n2\nBLOCKS\n";
  auto line = [](double x1, double y1, double x2, double y2) {
    char text[160];
    std::snprintf(text, sizeof text, "0\nLINE\n8\n0\n10\n%g\n20\n%g\n11\n%g\n21\n%g\n", x1, y1, x2, y2);
    return std::string(text);
  };
  auto insert = [](const char* name, double x, double y, double angle) {
    char text[160];
    std::snprintf(text, sizeof text, "0\nINSERT\n8\n0\n2\n%s\n10\n%g\n20\n%g\n50\n%g\n", name, x, y, angle);
    return std::string(text);
  };
  auto block = [](const char* name) { return std::string("0\nBLOCK\n8\n0\n2\n") + name + "\n70\n0\n10\n0\n20\n0\n"; };
  const std::string arc = "0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n0\n51\n90\n";
  d += block("Sor") + line(0, 0, 10, 0) + "0\nENDBLK\n";
  d += block("Keret") + line(0, 0, 0, 5) + insert("Sor", 5, 5, 0) + "0\nENDBLK\n";
  d += block("Kulso") + insert("Belso", 0, 20, 0) + line(0, 0, 3, 0) + "0\nENDBLK\n";
  d += block("Belso") + line(0, 0, 0, 7) + "0\nENDBLK\n";
  d += block("Iv") + arc + "0\nENDBLK\n";
  d += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  d += insert("Sor", 100, 100, 0) + insert("Sor", 100, 200, 90) + insert("Keret", 200, 0, 0) +
       insert("Keret", 300, 0, 90) + insert("Kulso", 400, 0, 0) + insert("Iv", 60, 60, 0) + insert("Iv", 70, 70, 90) +
       line(0, 0, 1, 0);
  d += "0\nARC\n8\n0\n10\n50\n20\n50\n40\n1\n50\n0\n51\n90\n";
  d += "0\nENDSEC\n0\nEOF\n";
  return d;
}

// The lines the file above puts into the drawing, each with its ends in order.
const std::vector<std::string> kInsertLines = {
    "0.000 0.000 1.000 0.000",          // the line of its own
    "100.000 100.000 110.000 100.000",  // Sor
    "100.000 200.000 100.000 210.000",  // Sor turned by 90 degrees
    "200.000 0.000 200.000 5.000",      // Keret
    "205.000 5.000 215.000 5.000",      // Sor in Keret
    "295.000 0.000 300.000 0.000",      // Keret turned
    "295.000 5.000 295.000 15.000",     // Sor in the turned Keret
    "400.000 0.000 403.000 0.000",      // Kulso
    "400.000 20.000 400.000 27.000",    // Belso in Kulso, defined after it
};

class DxfImportSaveTest : public DxfImportTest {
 protected:
  // The two-point polylines of the drawing as "x1 y1 x2 y2", the smaller end first.
  std::vector<std::string> Segments() {
    std::vector<std::string> out;
    for (const std::vector<double>& p : Polylines()) {
      if (p.size() != 4) continue;
      auto rounded = [](double v) { return std::round(v * 1000) / 1000 + 0.0; };
      std::pair<double, double> a{rounded(p[0]), rounded(p[1])}, b{rounded(p[2]), rounded(p[3])};
      if (b < a) std::swap(a, b);
      char text[128];
      std::snprintf(text, sizeof text, "%.3f %.3f %.3f %.3f", a.first, a.second, b.first, b.second);
      out.emplace_back(text);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // Saves the drawing, empties it and opens the saved file again through the loader.
  void SaveAndReopen() {
    AutomationReset();
    ASSERT_EQ(SaveDrawingData(), 0);
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    LoadDrawingData();
    DrawingDataAdress(1);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1) << "the saved drawing was refused";
  }
  void ExpectInsertsWhereTheFilePutThem() {
    const std::vector<std::string> segments = Segments();
    for (const std::string& want : kInsertLines)
      EXPECT_NE(std::find(segments.begin(), segments.end(), want), segments.end())
          << want << " in " << ::testing::PrintToString(segments);
    // The arc of its own around (50, 50), the block's around (60, 60) and, turned, (70, 70).
    const std::vector<std::string> arcs = ArcCorners();
    for (const char* want : {"49.00 49.00 51.00 51.00", "59.00 59.00 61.00 61.00", "69.00 69.00 71.00 71.00"})
      EXPECT_NE(std::find(arcs.begin(), arcs.end(), want), arcs.end())
          << want << " in " << ::testing::PrintToString(arcs);
  }
};

// The file built here and the outside writer's file of the same drawing.
TEST_F(DxfImportSaveTest, TurnedAndNestedInsertsIntoANewDrawingOpenAgainWhereTheFilePutThem) {
  for (const std::string& path : {Write("inserts_built.dxf", InsertsDxf()), Fixture("inserts.dxf")}) {
    for (int32_t asElement : {1, 0}) {
      SCOPED_TRACE(path + (asElement ? " as elements" : " as records"));
      Dxf().opt.blockAsElement = asElement;
      AutomationReset();
      ASSERT_EQ(Import(path), 0) << Log();
      // Each block file the import wrote was loaded again without a word.
      EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
      EXPECT_FALSE(Logged(10121)) << Log();
      ExpectInsertsWhereTheFilePutThem();
      SaveAndReopen();
      ExpectInsertsWhereTheFilePutThem();
      FreeDxfTables();
    }
  }
}

// Imported into the open sample, which is saved under its own name: the sample opens
// again with all it had and the inserts besides.
TEST_F(DxfImportSaveTest, InsertsImportedIntoTheOpenSampleLeaveItOpenable) {
  Dxf().opt.newDrawing = 0;
  Dxf().opt.setOrigin = 0;
  const std::map<int, int> before = RecordCounts();
  const std::vector<TextFound> textsBefore = Texts();
  ASSERT_EQ(Import(Fixture("inserts.dxf")), 0) << Log();
  EXPECT_STREQ(host_->DrawingPath, "C:\\TarvoWin32\\Drawings\\Minta.Raj");
  SaveAndReopen();
  ExpectInsertsWhereTheFilePutThem();
  std::map<int, int> after = RecordCounts();
  for (const auto& [type, count] : before) EXPECT_GE(after[type], count) << type;
  const std::vector<TextFound> textsAfter = Texts();
  ASSERT_EQ(textsAfter.size(), textsBefore.size());
  for (size_t i = 0; i < textsBefore.size(); ++i) EXPECT_EQ(textsAfter[i].text, textsBefore[i].text);
}

}  // namespace

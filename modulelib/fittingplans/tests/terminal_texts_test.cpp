// The terminal columns of a device block as the device pass writes them into the place's
// fitting page: each terminal's label and function text, the connection texts of both
// sides by their connection kind (a strip by name or number, a device, a bus wire, a
// broken connection, a strip in another place of another field), the wire-type mark and
// the junction mark, the connection rows and circuit wire list rows they give, and the
// chained wires the junction file holds for the device.
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "../../plans/tests/error_log_capture.h"
#include "../model/potencial_list.h"
#include "../drawing/device_blocks.h"
#include "fittingplans/junction_chaining.h"
#include "fittingplans/junction_lists.h"
#include "../drawing/junction_marks.h"
#include "../model/symbol_frames.h"
#include "../drawing/terminal_texts.h"
#include "../model/wire_list.h"
#include "../model/fitting_settings.h"
#include "junction_segments.h"
#include "circuitshell/junction_list.h"
#include "fitting_fixture.h"
#include "grafik_record.h"
#include "plans/error_log.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "text_measure.h"
#include "stores/cable_file.h"
#include "stores/field_records.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

// A text of the page with its place.
struct PageText {
  std::string text;
  double x, y;
  int32_t layer;
};
struct PageSymbol {
  double x, y;
  int32_t number;
};

// Settings of the terminal texts: prefixes, offsets of the texts and marks, level marking.
constexpr double kS = 3, kT = 14, kV = 28, kJ = 31;

class TerminalTextsTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
    settings[7] = '=';
    settings[9] = '-';
    settings[10] = ':';
    for (auto [offset, value] : {std::pair{4773, kS}, {4781, kT}, {4789, kV}, {13881, kJ}})
      std::memcpy(settings + offset, &value, sizeof value);
    settings[9318] = 1;
    settings[9319] = '.';
    settings[9320] = 'a';
    TextAttrib text{};
    text.color = 7;
    text.paperSize = 1;
    text.width = 0.8;
    text.height = 1.6;
    for (int offset : {1608, 1660, 1712, 2076, 15243}) std::memcpy(settings + offset, &text, sizeof text);
    // Two more places: place 2 in field 2, place 3 in this field, each with its strips.
    PlaceStore& places = Places();
    places.records.resize(4, PlaceRecord{});
    places.count = 3;
    PlaceRecord& here = places.records[0];
    Put(here.stripName[1], 17, "X2");
    here.railValue[1] = 100;
    Put(here.stripName[27], 17, "?");
    PlaceRecord& other = places.records[1];
    other.valueA = kPlaceElement + 1;
    other.field = 2;
    other.order = 2;
    std::strcpy(other.name, "P2");
    PlaceRecord& third = places.records[2];
    third.valueA = kPlaceElement + 2;
    third.field = 1;
    third.order = 3;
    std::strcpy(third.name, "P3");
    PlaceOrderIndexBuild();
    fittingplans::FittingGeneration().places = places.records.data();
    fittingplans::FittingGeneration().placeCount = 3;
    fieldNames_.assign(6 + 17 * 255, 0);
    std::memcpy(fieldNames_.data() + 6, "F1", 2);
    std::memcpy(fieldNames_.data() + 6 + 17, "F2", 2);
    fittingplans::FittingGeneration().fieldNames = fieldNames_.data();
    // Bus wire 3 "L1"; wire type 1 marked by its text "NYM".
    FieldRecords().busWires = BusWireRecord{};
    std::memcpy(FieldRecords().busWires.name[3], "L1", 2);
    WireTypeEntry& wire = FieldRecords().wireTypes.entry[1];
    std::memset(&wire, 0, sizeof wire);
    uint8_t* raw = reinterpret_cast<uint8_t*>(&wire);
    std::memcpy(raw + 35, "NYM", 3);
    raw[44] = 2;
    TextAttrib mark = text;
    std::memcpy(raw + 93, &mark, sizeof mark);
    FieldRecords().wireTypes.count = 2;
  }

  // A side of a terminal point entry.
  struct SideSpec {
    int kind = 255;
    int place = 0, dataField = 0, wireType = 0x80;
    int a = 0, b = 0, c = 0;
    std::string target, point;
    uint8_t stripIndex = 0, textFlags = 0, level = 0;
  };
  using Terminal = std::pair<SideSpec, SideSpec>;
  static SideSpec Side(int kind, int place = 0, int wireType = 0x80, int a = 0, int b = 0) {
    SideSpec s;
    s.kind = kind;
    s.place = place;
    s.wireType = wireType;
    s.a = a;
    s.b = b;
    return s;
  }

  // The device "K1" with one terminal record per entry (labels 1, 2, ...), its terminal
  // point table written into the apparatus points file.
  void DeviceWrite(const std::vector<Terminal>& terminals, int16_t typeNumber = 0, int16_t rail = 0) {
    Device d{5, "K1", static_cast<int16_t>(terminals.size())};
    PlaceAparatFileWrite({d});
    ApparatusStore& a = Apparatus();
    ASSERT_GE(ApparatusRecordRead(FieldUnit().unit, d.number, 1, 1), 0);
    a.record.typeNumber = typeNumber;
    a.record.rail = rail;
    for (size_t t = 0; t < terminals.size(); ++t) Put(a.terminals.point[t].number, 9, std::to_string(t + 1).c_str());
    Put(a.terminals.point[0].label, sizeof a.terminals.point[0].label, "Tápellátás bemenet és védőföld csatlakozás");
    ApparatusRecordWrite(FieldUnit().unit, d.number, 1, 0, 1);
    ASSERT_GE(DataBaseUnitOpen(14, Path("Mintaprojekt.All\\MEZO__1\\Aparat.Inf").c_str(), 1), 0);
    std::vector<uint8_t> table(6 + 72 * terminals.size(), 0);
    Text(table, 0, 6, "V8.00");
    for (size_t t = 0; t < terminals.size(); ++t) {
      uint8_t* e = table.data() + 6 + 72 * t;
      const SideSpec* sides[2] = {&terminals[t].first, &terminals[t].second};
      for (int s = 0; s < 2; ++s) {
        const SideSpec& x = *sides[s];
        e[s] = static_cast<uint8_t>(x.kind);
        e[2 + s] = static_cast<uint8_t>(x.place);
        e[4 + s] = static_cast<uint8_t>(x.dataField);
        e[6 + s] = static_cast<uint8_t>(x.wireType);
        for (auto [at, v] : {std::pair{8, x.a}, {12, x.b}, {16, x.c}}) {
          const int16_t w = static_cast<int16_t>(v);
          std::memcpy(e + at + 2 * s, &w, 2);
        }
        char* target = reinterpret_cast<char*>(e + 20 + 17 * s);
        std::memcpy(target, x.target.data(), std::min<size_t>(x.target.size(), 16));
        if (x.kind == 3) {
          target[2] = static_cast<char>(x.stripIndex);
          target[4] = static_cast<char>(x.textFlags);
          target[5] = static_cast<char>(x.level);
        }
        std::memcpy(e + 54 + 9 * s, x.point.data(), std::min<size_t>(x.point.size(), 8));
      }
    }
    ASSERT_EQ(DataBaseSetSegmens(14, 3, d.number, 2), 0);
    ASSERT_EQ(DataBaseSegmensWrite(14, 3, d.number, 2, table.data(), static_cast<int>(table.size())), 0);
    DataBaseUnitClose(14);
  }

  void Run() {
    fittingplans::FittingGeneration().choice = fittingplans::kFitGenerateDevices;
    fittingplans::PotencialListStart(1);
    fittingplans::WireListStart(true);
    fittingplans::DrawFittingDevices();
  }

  static std::vector<PageText> PageTexts(int page) {
    CurrentPageSet(page);
    std::vector<PageText> out;
    for (const page_jobs::TextSeen& t : Texts()) out.push_back({cp1250::ToUtf8(t.text), t.x, t.y, t.layer});
    return out;
  }
  static std::vector<PageSymbol> PageSymbols(int page) {
    CurrentPageSet(page);
    std::vector<PageSymbol> out;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      if (type != REC_SYMBOL) continue;
      record_data_read(type);
      SymbolAttrib a{};
      double position[2], angle = 0;
      GetSymbol(&a, position, &angle);
      out.push_back({position[0], position[1], a.number});
    }
    return out;
  }
  // The texts standing in the column at x, by their y.
  static std::map<double, std::string> Column(const std::vector<PageText>& texts, double x) {
    std::map<double, std::string> out;
    for (const PageText& t : texts)
      if (std::fabs(t.x - x) < 1e-6) out[std::round(t.y * 100) / 100] = t.text;
    return out;
  }

  // Block geometry of the first block of page 1 (band 0 without a page frame).
  static double X(int k) { return 5.0 * (k + 2) + 2.5; }
  static constexpr double y0 = 35 + 5 * 19, y1 = y0 + 35, y2 = y0 + 70;

  std::vector<uint8_t> fieldNames_;
};

TEST_F(TerminalTextsTest, EachConnectionKindWritesItsTextsInTheTerminalsColumn) {
  ErrorLogCapture log(drive_);
  SideSpec byName = Side(2, 1, 1);
  byName.target = "X1";
  byName.point = "5";
  SideSpec device = Side(6);
  device.target = "Q3";
  device.point = "13";
  SideSpec byNumber = Side(3, 1, 0x80, 0, 7);
  byNumber.stripIndex = 2;
  byNumber.level = 2;
  SideSpec unnamed = Side(3, 1, 0x80, 0, 5);
  unnamed.stripIndex = 28;
  SideSpec bus = Side(8, 0, 0x80, 3);
  SideSpec broken = Side(64);
  SideSpec foreign = Side(2, 2);
  foreign.target = "X9";
  foreign.point = "4";
  SideSpec sameField = Side(2, 3);
  sameField.target = "X7";
  sameField.point = "2";
  DeviceWrite({{byName, device}, {byNumber, unnamed}, {bus, broken}, {foreign, sameField}, {SideSpec{}, SideSpec{}}},
              12);
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  const int32_t on = 1;
  std::memcpy(settings + 230, &on, sizeof on);
  Run();
  const auto texts = PageTexts(1);
  const double other = 0.16 - 1.25, strip = -other;

  auto expectColumn = [&](int k, const std::map<double, std::string>& expected, const char* what) {
    EXPECT_EQ(Column(texts, X(k)), expected) << what;
  };
  const std::string function = cp1250::FromUtf8("Tápellátás bemenet és védőföld csatlakozás");
  const std::string fitted = cp1250::ToUtf8(fittingplans::TerminalFunctionTextFit(function.c_str(), function.size()));
  ASSERT_FALSE(fitted.empty());
  EXPECT_LT(fitted.size(), cp1250::ToUtf8(function).size()) << "the function text is cut to its width";
  expectColumn(0,
               {{y2, "1"},
                {y2 + 15, fitted},
                {y1 + kS, "-X1"},
                {y1 + kT, ":5"},
                {y1 + kV, "NYM"},
                {y0 + kS, "Q3"},
                {y0 + kT, "13"}},
               "a strip by name in this place with its wire-type mark; a device without prefixes; the "
               "function text above the label");
  expectColumn(1, {{y2, "2"}, {y1 + kS, "-X2"}, {y1 + kT, ":107.b"}, {y0 + kS, "AB:5   "}},
               "a strip by number with the strip's offset and the level letter; an unnamed strip 28 of another rail");
  expectColumn(2, {{y2, "3"}, {y1 + kS, "L1"}, {y0 + kS, "Kapcsolat hiba!..."}}, "a bus wire; a broken connection");
  EXPECT_EQ(Column(texts, X(3)), (std::map<double, std::string>{{y2, "4"}})) << "another place: its texts stand beside";
  EXPECT_EQ(Column(texts, X(3) + other),
            (std::map<double, std::string>{{y1 + kS, "=F2"}, {y1 + kT, "+P2"}, {y0 + kS, "+P3"}}))
      << "the field only where the place lies in another field";
  EXPECT_EQ(Column(texts, X(3) + strip),
            (std::map<double, std::string>{{y1 + kS, "-X9"}, {y1 + kT, ":4"}, {y0 + kS, "-X7"}, {y0 + kT, ":2"}}));
  expectColumn(4, {{y2, "5"}}, "a terminal without connections has its label only");

  EXPECT_NE(log.Text().find("[448]"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("-K1:3"), std::string::npos) << "the broken connection's detail line";

  // The potential list entries of the terminals (the bus wire row feeds the circuit wire
  // list too).
  std::vector<std::string> rows;
  fittingplans::PotencialListEntry r{};
  for (int32_t i = 0; fittingplans::PotencialListEntryGet(i, &r) == 0; ++i)
    rows.push_back(std::string(r.fromPoint) + ">" + r.toField + r.toPlace + r.toSign + r.toPoint);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[5].rfind(":3>Kapcsolat hiba!", 0), 0u) << rows[5];
  rows.erase(rows.begin() + 5);
  EXPECT_EQ(rows, (std::vector<std::string>{":1>-X1:5", ":1>Q313", ":2>-X2:107.b", ":2>-:5", ":3>L1", ":4>=F2+P2-X9:4",
                                            ":4>+P3-X7:2"}));
  ASSERT_EQ(fittingplans::WireList().rows.size(), 1u);
  EXPECT_EQ(fittingplans::WireList().rows[0].group, 3);
  EXPECT_EQ(std::string(fittingplans::WireList().rows[0].fromSign), "-K1");
  EXPECT_EQ(std::string(fittingplans::WireList().rows[0].fromPoint), ":3");
}

// An unnamed strip that is the device's own rail: the terminal prefix and the number in
// four positions, without the strip's letters.
TEST_F(TerminalTextsTest, AnUnnamedStripOfTheDevicesOwnRailShowsOnlyTheNumber) {
  SideSpec own = Side(3, 1, 0x80, 0, 12);
  own.stripIndex = 28;
  DeviceWrite({{own, SideSpec{}}}, 0, 28);
  Run();
  EXPECT_EQ(Column(PageTexts(1), X(0)), (std::map<double, std::string>{{y2, "1"}, {y1 + kS, ":12  "}}));
}

// A wire from a device to an unnamed strip is listed from both of its ends under one
// name of the strip (the rail label and the rail's letter on a panel place, nothing
// elsewhere), so that the merge pairs the two into one connection.
TEST_F(TerminalTextsTest, BothEndsOfAWireToAnUnnamedStripAreMergedIntoOne) {
  PlaceRecord& here = Places().records[0];
  Put(here.stripName[2], 17, "?");
  SideSpec panel = Side(3, 1, 0x80, 0, 5);
  panel.stripIndex = 3;
  DeviceWrite({{panel, SideSpec{}}});
  for (const uint8_t kind : {uint8_t{2}, uint8_t{0}}) {
    here.kind = kind;
    Run();
    // The strip's own pass: its terminal 5 back to K1:1.
    fittingplans::FittingGeneration().currentPlace = 1;
    fittingplans::StripNumberingOfLayout().rail = 3;
    fittingplans::StripNumberingOfLayout().base = 4;
    fittingplans::PotencialListStripPass();
    fittingplans::PotencialListSetFromTerminal(0, 0, 0, 0, "");
    fittingplans::PotencialListClearTo();
    fittingplans::PotencialListAdd(1, "K1", "1", 0x80, 0);
    fittingplans::StripNumberingOfLayout() = fittingplans::StripNumbering{};

    std::vector<std::string> rows;
    fittingplans::PotencialListEntry r{};
    for (int32_t i = 0; fittingplans::PotencialListEntryGet(i, &r) == 0; ++i)
      rows.push_back(std::string(r.fromSign) + r.fromPoint + ">" + r.toSign + r.toPoint);
    const std::string strip = kind ? "-Panel:...C:5" : "-:5";
    EXPECT_EQ(rows, (std::vector<std::string>{"-K1:1>" + strip, strip + ">-K1:1"})) << int{kind};
    fittingplans::PotencialListMerge();
    EXPECT_EQ(fittingplans::PotencialListCount(), 1) << int{kind};
    fittingplans::PotencialListEnd();
  }
}

// The strip texts of a terminal given by number (the shared primitive of the strip and
// panel drawings).
TEST_F(TerminalTextsTest, StripTerminalTextsOfAStripByNumber) {
  const struct {
    const char* what;
    int32_t strip, number, flags, level;
    const char* name;
    int32_t result;
    const char* stripText;
    const char* terminalText;
  } cases[] = {
      {"numbered", 2, 107, 0, 0, "", 2, "-X2", ":107"},
      {"strip index 0 is strip 1", 0, 3, 0, 0, "", 2, "-X1", ":3"},
      {"level 2", 2, 5, 0, 2, "", 2, "-X2", ":5.b"},
      {"level 0 adds nothing", 2, 5, 0, 0, "", 2, "-X2", ":5"},
      {"a text terminal", 2, 5, 1, 2, "PE", 2, "-X2", ":PE"},
      {"a text terminal with bit 4 takes the level", 2, 5, 0x11, 2, "PE", 2, "-X2", ":PE.b"},
      {"a flagged terminal without a label of its own keeps its number", 2, 5, 1, 0, "", 2, "-X2", ":5"},
      {"an unnamed strip", 28, 5, 0, 0, "", -1, "", ""},
  };
  Put(Places().records[0].stripName[0], 17, "X1 rest");
  for (const auto& c : cases) {
    char strip[18] = "", terminal[11] = "";
    int32_t state = 9;
    EXPECT_EQ(fittingplans::BuildStripTerminalTexts(strip, terminal, 1, c.number, c.strip, &state, 0, c.flags, c.level, c.name, 0),
              c.result)
        << c.what;
    EXPECT_STREQ(strip, c.stripText) << c.what;
    EXPECT_STREQ(terminal, c.terminalText) << c.what;
    EXPECT_EQ(state, 0) << c.what;
  }
  EXPECT_EQ(fittingplans::StripLetterCode(1), "A");
  EXPECT_EQ(fittingplans::StripLetterCode(28), "AB");
  EXPECT_EQ(fittingplans::StripLetterCode(55), "BC");
}

// The points of a symbol record stand in the natural order of their labels ("2" before
// "10"), each at its column of the point label table, with its own connection texts.
TEST_F(TerminalTextsTest, SymbolPointsStandInTheNaturalOrderOfTheirLabels) {
  CurrentFieldState().pageNumber = 1;
  PageLoadWithProgress(1);
  fittingplans::FittingGeometrySet();
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  std::memset(&a.symbols, 0, sizeof a.symbols);
  Put(a.record.designation, sizeof a.record.designation, "K5");
  a.record.symbolCount = 1;
  ApparatusSymbolRecord& s = a.symbols.symbol[0];
  s.terminalTextCount = 3;
  const char* labels[3] = {"10", "2", "1"};
  for (int k = 0; k < 3; ++k) {
    Put(s.terminalText[k].text, 9, labels[k]);
    AparatPointEntry& e = AparatGroups().entries[k];
    std::memset(&e, 0xFF, 2);
    e.connection[0] = 6;
    std::memset(e.textA, 0, sizeof e.textA);
    std::snprintf(e.textA, sizeof e.textA, "Q%s", labels[k]);
  }
  for (int p = 0; p < 3; ++p) fittingplans::PointLabels().entry[0].slot[p].column = static_cast<int16_t>(5 + 5 * p);
  fittingplans::DrawFittingSymbolTerminals(0, 1, 0, 0, 0, 5, 0, 0);
  PageSaveWithProgress(1, 1);
  const auto texts = PageTexts(1);
  const char* order[3] = {"1", "2", "10"};
  for (int p = 0; p < 3; ++p) {
    const auto column = Column(texts, X(p));
    ASSERT_EQ(column.count(y2), 1u) << p;
    EXPECT_EQ(column.at(y2), order[p]);
    EXPECT_EQ(column.at(y1 + kS), std::string("Q") + order[p]) << "the point's own connection";
  }
}

// A core mark: its two lines and the filled arrow head between them, on layer 3; a core
// without potential gets no label and no mark.
TEST_F(TerminalTextsTest, ACoreMarkIsTwoLinesAndAnArrowHeadOnLayerThree) {
  CurrentFieldState().pageNumber = 1;
  PageLoadWithProgress(1);
  fittingplans::CoreMarkDraw(10, 1.2, 20);
  Cables().record.coreCount = 2;
  EXPECT_EQ(fittingplans::CorePotencialLabelDraw(30, 20, 25, 1, -1, -1, 5), 1) << "a core outside the cable";
  PageSaveWithProgress(1, 1);
  CurrentPageSet(1);
  DrawingDataAdress(1);
  rewind_record();
  int lines = 0, filled = 0, texts = 0;
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    EXPECT_EQ(get_record_layer(), 3);
    if (type == REC_POLYLINE) ++lines;
    if (type == REC_FILLED_POLYLINE) ++filled;
    if (type == REC_TEXT) ++texts;
  }
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(filled, 1);
  EXPECT_EQ(texts, 0);
}

// A function text without blanks is cut at the first prefix wider than 29.5 units, without dots.
TEST_F(TerminalTextsTest, AFunctionTextWithoutBlanksIsCutWithoutDots) {
  const std::string long80(80, 'W');
  const std::string fitted = fittingplans::TerminalFunctionTextFit(long80.c_str(), long80.size());
  TextAttrib a = fittingplans::FittingSettingText(2076);
  ASSERT_FALSE(fitted.empty());
  EXPECT_EQ(fitted.find('.'), std::string::npos);
  EXPECT_LE(TxtBefHosszUserKiszamol(&a, fitted.c_str(), static_cast<int32_t>(fitted.size())), 29.5);
  const std::string more = long80.substr(0, fitted.size() + 1);
  EXPECT_GT(TxtBefHosszUserKiszamol(&a, more.c_str(), static_cast<int32_t>(more.size())), 29.5);
  EXPECT_EQ(fittingplans::TerminalFunctionTextFit("?", 1), "");
}

// A connection to a strip terminal that carries a junction gets the junction mark once,
// at the junction mark offset, when the junction marks option is on.
TEST_F(TerminalTextsTest, AJunctionOfTheTargetTerminalIsMarkedOnce) {
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  const int32_t on = 1;
  std::memcpy(settings + 13877, &on, sizeof on);
  const SymbolAttrib junction{1, 7, 0, 7, 0, 1.0, 1.0};
  std::memcpy(settings + 13889, &junction, sizeof junction);
  // Strip 2 of the place: terminal 7 (number 107) has a junction on its second level.
  ASSERT_GE(DataBaseUnitOpen(13, Path("Mintaprojekt.All\\MEZO__1\\Conection.Inf").c_str(), 1), 0);
  std::vector<uint8_t> table(8 + 1162 * 7, 0);
  const int16_t count = 7;
  std::memcpy(table.data(), &count, 2);
  std::memcpy(table.data() + 2, "V10.0", 6);
  ConnectionPointEntry* entries = reinterpret_cast<ConnectionPointEntry*>(table.data() + 8);
  entries[6].inUse = 1;
  entries[6].subPoints = 2;
  entries[6].sub[1].references[0].head[0] = 4;
  ASSERT_EQ(DataBaseSetSegmens(13, 1, kPlaceElement, 2), 0);
  ASSERT_EQ(DataBaseSegmensWrite(13, 1, kPlaceElement, 2, table.data(), static_cast<int>(table.size())), 0);
  DataBaseUnitClose(13);
  SideSpec level2 = Side(3, 1, 0x80, 0, 7);
  level2.stripIndex = 2;
  level2.level = 2;
  SideSpec level1 = level2;
  level1.level = 1;
  DeviceWrite({{level2, level1}, {level2, SideSpec{}}});
  Run();
  const auto symbols = PageSymbols(1);
  ASSERT_EQ(symbols.size(), 1u) << "one mark for the listed junction, none for the first level";
  EXPECT_DOUBLE_EQ(symbols[0].x, X(0));
  EXPECT_DOUBLE_EQ(symbols[0].y, y1 + kJ);
  EXPECT_EQ(fittingplans::JunctionListCount(), 0) << "the list is let go at the end of the pass";
}

// The wires the chaining made for the device stand in the junction file's connection
// list; the pass writes them into the device's free sides and shows them as connections.
TEST_F(TerminalTextsTest, ChainedWiresOfTheJunctionFileAreShownAtTheDevice) {
  fittingplans::ChainConnectionEntry wire{};
  wire.end[0].kind = fittingplans::kPointDevice;
  wire.end[0].apparatus = 5;
  wire.end[0].part = -1;
  wire.end[0].point = 1;
  wire.end[1].kind = 6;
  std::memcpy(wire.end[1].designation, "Q7", 2);
  std::memcpy(wire.end[1].pointName, "21", 2);
  ASSERT_NO_FATAL_FAILURE(ChainedWireWrite(wire));
  SideSpec taken = Side(6);
  taken.target = "Q1";
  taken.point = "1";
  DeviceWrite({{SideSpec{}, SideSpec{}}, {taken, SideSpec{}}});
  Run();
  const auto texts = PageTexts(1);
  EXPECT_EQ(Column(texts, X(1)), (std::map<double, std::string>{{y2, "2"}, {y1 + kS, "Q1"}, {y1 + kT, "1"},
                                                                {y0 + kS, "Q7"}, {y0 + kT, "21"}}))
      << "the chained wire takes the free side of terminal 2";
  EXPECT_EQ(fittingplans::JunctionChaining().connectionList, nullptr) << "the list is freed at the end of the pass";
}

}  // namespace

// The terminal editor over a strip page of its own: the label codes (the current form and
// the older ones), the column a point picks (edges, gaps, the pair kinds), and the
// commands chosen by their command ids and answered by points and dialogs: a plug-in
// bridge and a group bridge moved to the proposed track, written into the strip's wire
// table and moved on the page, the group bridge switched to its other symbol, text zones
// and cable cores exchanged, jumpers and neighbour connections, a terminal's free text,
// and separator plates put beside a terminal and taken away again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../../modulelib/fittingplans/tests/fitting_fixture.h"
#include "fittingplans/junction_lists.h"
#include "fittingplans/strip_pages.h"
#include "circuitshell/junction_list.h"
#include "base_state.h"
#include "connectionplace/connection_place.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "paths.h"
#include "stores/catalogues.h"
#include "terminalcatalogue/strip_list_build.h"
#include "win32_automation.h"
#include "command_sequencer.h"
#include "frame/module_shell.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "terminal_editor.h"
#include "title_blocks.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

constexpr int32_t kStrip = 1;
constexpr int32_t kTerminals = 4;

int32_t Code(int32_t entry, int32_t level = 0) {
  return (1 << 24) | (kStrip << 16) | (entry << 3) | level;
}

void Answer(uint8_t status, double x, double y) {
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  base.PointStatus = status;
  base.PointHistory[0] = x;
  base.PointHistory[1] = y;
  CommandProcessing();
}

// EntryBytesList of the strip's table entries, entry by entry: offset and value.
using EntryBytesList = std::vector<std::vector<std::pair<int, uint8_t>>>;

class TerminalEditorTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    resources_ = FittingResourcesLoad();
    ASSERT_NE(resources_, nullptr);
    TerminalEditor() = TerminalEditorState{};
    TerminalEditorGeometry();
    const TerminalEditorState& s = TerminalEditor();
    // The labels stand at their columns' centres, as the strip page draws them.
    for (int32_t k = 0; k < kTerminals; ++k) x_[k] = s.L + 97.5 + 5.0 * k;
    labelY_ = s.a * 5.0 + s.B + 17.5;
  }
  void TearDown() override {
    ProcessClear();
    for (int unit : {10, 13}) DataBaseUnitClose(unit);
    FittingResourcesFree(resources_);
    FittingFieldTest::TearDown();
  }
  // The strip's connection points (entry bytes 16, 17, 20 and 145 as given) and an empty
  // wire table, stored for place 1, strip 1.
  void TablesStore(const EntryBytesList& bytes, const EntryBytesList& wireBytes = {}) {
    ASSERT_EQ(OpenConnectionPointsFile(13, 0, 0), -1);
    ConnectionPointTable& points = ConnectionPoints();
    std::memset(&points, 0, sizeof points);
    std::memcpy(points.version, "V9.10", 6);
    points.count = kTerminals;
    for (int32_t e = 0; e < kTerminals; ++e) {
      uint8_t* p = reinterpret_cast<uint8_t*>(&points.entries[e]);
      p[0] = 1;
      for (int level = 0; level < 4; ++level)
        for (int r = 0; r < 4; ++r) p[14 + 287 * level + 143 + 36 * r] = 255;
      if (e < static_cast<int32_t>(bytes.size()))
        for (const auto& [at, value] : bytes[e]) p[at] = value;
    }
    WriteFieldConnectionPoints(1, kStrip, 1);
    DataBaseUnitClose(13);
    ASSERT_EQ(OpenConnectionWireFile(10), -1);
    ConnectionWireTable& wires = ConnectionWires();
    std::memset(&wires, 0, sizeof wires);
    wires.count = kTerminals;
    for (size_t e = 0; e < wireBytes.size(); ++e)
      for (const auto& [at, value] : wireBytes[e]) reinterpret_cast<uint8_t*>(&wires.entries[e])[at] = value;
    WriteFieldConnectionWires(1, kStrip);
    SetConnectionWiresValid(1, 1);
    DataBaseUnitClose(10);
  }
  void LabelsDraw() {
    DrawingDataAdress(1);
    SetWriteLayer(3);
    TextAttrib text{};
    text.paperSize = 1;
    text.width = 1;
    text.height = 2;
    for (int32_t k = 0; k < kTerminals; ++k) {
      const char label[2] = {static_cast<char>('1' + k), 0};
      const double at[2] = {x_[k], labelY_};
      SetWriteGrafikType(Code(k));
      SetText(&text, 1, at, label);
      record_write(REC_TEXT);
    }
    SetWriteGrafikType(0);
  }
  static void LineDraw(int32_t graphicType, double x1, double y1, double x2, double y2,
                       uint8_t record = REC_POLYLINE) {
    DrawingDataAdress(1);
    SetWriteLayer(3);
    SetWriteGrafikType(graphicType);
    const LineAttrib line{0, 7, 1};
    const double points[4] = {x1, y1, x2, y2};
    SetLine(&line, 2, points);
    if (record == REC_FILLED_POLYLINE) {
      const BrushAttrib brush{};
      SetBrush(&brush);
    }
    record_write(record);
    SetWriteGrafikType(0);
  }
  static void SymbolDraw(int32_t graphicType, double x, double y) {
    DrawingDataAdress(1);
    SetWriteLayer(3);
    SetWriteGrafikType(graphicType);
    SymbolAttrib symbol{};
    symbol.number = 3;
    const double at[2] = {x, y}, angle = 0;
    SetSymbol(&symbol, at, &angle);
    record_write(REC_SYMBOL);
    SetWriteGrafikType(0);
  }
  static void TextDraw(int32_t graphicType, double x, double y, const char* text) {
    DrawingDataAdress(1);
    SetWriteLayer(3);
    SetWriteGrafikType(graphicType);
    TextAttrib attrib{};
    attrib.paperSize = 1;
    attrib.width = 1;
    attrib.height = 2;
    const double at[2] = {x, y};
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
    record_write(REC_TEXT);
    SetWriteGrafikType(0);
  }
  // The live texts of a graphic type with their places.
  static std::vector<std::pair<double, double>> TextsOf(int32_t graphicType) {
    std::vector<std::pair<double, double>> out;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != REC_TEXT) continue;
      record_data_read(t);
      if (GetGrafikType() != graphicType) continue;
      TextAttrib attrib{};
      int32_t count = 0;
      double at[2] = {};
      char text[MAX_TEXT_CHARS + 1] = {};
      GetText(&attrib, &count, at, text);
      out.emplace_back(at[0], at[1]);
    }
    return out;
  }
  // The first points of the live polylines, and the places of the symbols, of a type.
  static std::vector<std::pair<double, double>> Placed(int32_t graphicType) {
    std::vector<std::pair<double, double>> out;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      record_data_read(t);
      if (GetGrafikType() != graphicType) continue;
      if (t == REC_POLYLINE) {
        LineAttrib line{};
        int32_t count = 0;
        double points[16] = {};
        GetLine(&line, &count, points);
        out.emplace_back(points[0], points[1]);
      } else if (t == REC_SYMBOL) {
        SymbolAttrib symbol{};
        double at[2] = {}, angle = 0;
        GetSymbol(&symbol, at, &angle);
        out.emplace_back(at[0], at[1]);
      }
    }
    return out;
  }
  // The stored wire table's entry byte of each terminal.
  static std::vector<int> StoredWireByte(int at) {
    EXPECT_EQ(OpenConnectionWireFile(10), -1);
    ReadFieldConnectionWires(10, 1, kStrip, 0);
    DataBaseUnitClose(10);
    std::vector<int> out;
    for (int32_t e = 0; e < kTerminals; ++e) out.push_back(reinterpret_cast<const uint8_t*>(&ConnectionWires().entries[e])[at]);
    return out;
  }
  HMODULE resources_ = nullptr;
  double x_[kTerminals] = {};
  double labelY_ = 0;
};

TEST(TerminalLabelCodes, CurrentAndOlderCodesGiveStripEntryAndLevel) {
  struct Case {
    int32_t graphicType;
    bool label;
    int32_t strip, entry, level;
  };
  const Case cases[] = {
      {(1 << 24) | (2 << 16) | (7 << 3) | 1, true, 2, 7, 1},
      {81234, true, 0, 1234, 0},
      {45123, true, 5, 123, 0},
      {80000, true, 40, 0, 0},
      {142021, true, 61, 1021, 0},
      {30000, false, 0, 0, 0},
      {2200005, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.graphicType);
    int32_t code = 0;
    ASSERT_EQ(TerminalLabelCodeRead(c.graphicType, &code), c.label);
    if (!c.label) continue;
    EXPECT_NE(code & (1 << 24), 0);
    EXPECT_EQ(LabelStrip(code), c.strip);
    EXPECT_EQ(LabelEntry(code), c.entry);
    EXPECT_EQ(LabelLevel(code), c.level);
  }
}

// Left of the first label the first column, right of the last the last (the last but one
// for the pair kinds); a gap beside a panel device keeps the column picked before; where
// two columns meet the pick takes the later one, the rubber band the first.
TEST(TerminalColumns, APointPicksItsColumn) {
  TerminalEditorState& s = TerminalEditor();
  s = TerminalEditorState{};
  const double xs[] = {100, 105, 110, 130};
  s.labelCount = 4;
  for (int k = 0; k < 4; ++k) s.labelX[k] = xs[k];
  struct Case {
    double x;
    bool pair, firstMatch;
    int32_t column;
  };
  const Case cases[] = {{50, false, false, 0},    {200, false, false, 3}, {200, true, false, 2},
                        {120, false, false, 9},   {104.0, false, false, 1}, {107.55, false, false, 2},
                        {107.55, false, true, 1}, {130, true, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(TerminalColumnPick(c.x, c.pair, c.firstMatch, 9), c.column);
  }
  s.labelCount = 1;
  EXPECT_EQ(TerminalColumnPick(300, true, false, 9), 0) << "one label: no pair to leave out";
}

TEST_F(TerminalEditorTest, TheLabelsOfTheLabelRowAreScannedUpToTheirLimit) {
  LabelsDraw();
  // A label code outside the label row, and a text without one, are not labels.
  DrawingDataAdress(1);
  SetWriteLayer(3);
  TextAttrib text{};
  text.height = 2;
  const double below[2] = {x_[0], labelY_ - 20}, inRow[2] = {x_[1], labelY_};
  SetWriteGrafikType(Code(9));
  SetText(&text, 1, below, "9");
  record_write(REC_TEXT);
  SetWriteGrafikType(0);
  SetText(&text, 1, inRow, "x");
  record_write(REC_TEXT);
  ASSERT_EQ(TerminalLabelsScan(), kTerminals);
  EXPECT_EQ(LabelEntry(TerminalEditor().labelCode[3]), 3);
  EXPECT_DOUBLE_EQ(TerminalEditor().labelX[2], x_[2]);
  // The pick's two cursors are the module's.
  EXPECT_NE(LoadCursorA(ModuleResourceInstance(), "OkCursor"), nullptr);
  EXPECT_NE(LoadCursorA(ModuleResourceInstance(), "BadCursor"), nullptr);
}

// The plug-in bridge of terminals 2 and 3 (entries 1 and 2) moved from track 0 to the
// proposed track 1: both wire entries hold the track, and its lines stand 30 higher.
TEST_F(TerminalEditorTest, APlugInBridgeMovesToTheProposedTrack) {
  TablesStore({{}, {{20, 1}}, {{20, 3}}, {}});
  LabelsDraw();
  const double y0 = TrackTargetY(0);
  LineDraw(72001, x_[1], y0, x_[2], y0);
  LineDraw(72001, x_[3] + 40, y0, x_[3] + 45, y0);  // another strip's bridge beyond the run
  TerminalEditorStart(TerminalEditorKindOf(13411));
  ASSERT_EQ(TerminalEditor().labelCount, kTerminals);
  Answer(1, x_[2], y0);
  EXPECT_EQ(TerminalEditor().first, 1);
  EXPECT_EQ(TerminalEditor().last, 2);
  EXPECT_EQ(TerminalEditor().oldValue, 0);
  Answer(1, x_[2], TrackTargetY(1));
  EXPECT_EQ(StoredWireByte(1), (std::vector<int>{0, 1, 1, 0}));
  const auto placed = Placed(72001);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_DOUBLE_EQ(placed[0].second, y0) << "the bridge beyond the run stays";
  EXPECT_DOUBLE_EQ(placed[1].first, x_[1]);
  EXPECT_DOUBLE_EQ(placed[1].second, y0 + 30);
  EXPECT_GT(ProcessParam(ProcessParamGet())->StepCount, 0) << "the editor waits for the next pick";
}

// A jumper plug (the filled outline the strip drawing writes with graphic type 72001)
// inside the run stays where it is when the plug-in bridge moves to another track.
TEST_F(TerminalEditorTest, AJumperPlugInsideTheRunStaysWhenTheBridgeMoves) {
  TablesStore({{}, {{20, 1}}, {{20, 3}}, {}});
  LabelsDraw();
  const double y0 = TrackTargetY(0);
  LineDraw(72001, x_[1], y0, x_[2], y0);
  LineDraw(72001, x_[1] + 1, y0 + 2, x_[1] + 3, y0 + 2, REC_FILLED_POLYLINE);
  TerminalEditorStart(TerminalEditorKindOf(13411));
  Answer(1, x_[2], y0);
  Answer(1, x_[2], TrackTargetY(1));
  EXPECT_EQ(StoredWireByte(1), (std::vector<int>{0, 1, 1, 0}));
  std::vector<double> filled;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    record_data_read(t);
    if (t != REC_FILLED_POLYLINE || GetGrafikType() != 72001) continue;
    LineAttrib line{};
    int32_t count = 0;
    double points[16] = {};
    GetLine(&line, &count, points);
    filled.push_back(points[1]);
  }
  EXPECT_EQ(filled, (std::vector<double>{y0 + 2}));
  const auto placed = Placed(72001);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_DOUBLE_EQ(placed[0].second, y0 + 30) << "the bridge moved";
}

// Escape at the track leaves the table and the drawing as they were.
TEST_F(TerminalEditorTest, EscapeAtTheTrackChangesNothing) {
  TablesStore({{}, {{20, 1}}, {{20, 3}}, {}});
  LabelsDraw();
  const double y0 = TrackTargetY(0);
  LineDraw(72001, x_[1], y0, x_[2], y0);
  TerminalEditorStart(TerminalEditorKindOf(13411));
  Answer(1, x_[1], y0);
  Answer(2, x_[1], y0);
  EXPECT_EQ(StoredWireByte(1), (std::vector<int>{0, 0, 0, 0}));
  const auto placed = Placed(72001);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_DOUBLE_EQ(placed[0].second, y0);
}

// The group A bridge between terminals 1 and 2: its track goes into both terminals'
// entries and its symbol to the new track's height; the kind switch changes only the
// left terminal's entry and puts the other symbol in the same place.
TEST_F(TerminalEditorTest, AGroupBridgeMovesAndSwitchesItsSymbol) {
  TablesStore({{{16, 4}}, {{16, 4}}, {}, {}});
  LabelsDraw();
  const double y0 = TrackTargetY(0);
  SymbolDraw(72003, x_[0] + 2.5, y0);
  TerminalEditorStart(TerminalEditorKindOf(13409));
  Answer(1, x_[0], y0);
  EXPECT_EQ(TerminalEditor().choice, 0);
  Answer(1, x_[0], TrackTargetY(1));
  EXPECT_EQ(StoredWireByte(0), (std::vector<int>{1, 1, 0, 0}));
  auto placed = Placed(72003);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_DOUBLE_EQ(placed[0].first, x_[0] + 2.5);
  EXPECT_DOUBLE_EQ(placed[0].second, TrackTargetY(1));
  ProcessClear();

  TerminalEditorStart(TerminalEditorKindOf(13413));
  Answer(1, x_[0], TrackTargetY(1));
  EXPECT_EQ(StoredWireByte(3), (std::vector<int>{1, 0, 0, 0}));
  placed = Placed(72003);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_DOUBLE_EQ(placed[0].second, TrackTargetY(1));
}

// The strip marks a terminal that is in no bridge group with 255: two such neighbours
// have no group bridge between them, and the group bridge commands refuse them.
TEST_F(TerminalEditorTest, TerminalsOfGroup255HaveNoGroupBridge) {
  TablesStore({{{16, 4}, {17, 255}}, {{16, 4}, {17, 255}}, {{16, 255}, {17, 255}}, {{16, 255}, {17, 255}}});
  LabelsDraw();
  for (const int command : {13409, 13413}) {
    SCOPED_TRACE(command);
    TerminalEditorStart(TerminalEditorKindOf(command));
    TerminalEditor().column = 2;
    TerminalEditor().entry = 2;
    EXPECT_EQ(TerminalEditorValid(), 0) << "terminals 3 and 4";
    TerminalEditor().column = 0;
    TerminalEditor().entry = 0;
    EXPECT_EQ(TerminalEditorValid(), 1) << "terminals 1 and 2, group A";
    ProcessClear();
  }
}

// The kind switch as the editor's first command takes the group bridge's symbol at the
// picked terminal and writes the other kind's symbol in its place: one symbol, where the
// old one stood.
TEST_F(TerminalEditorTest, TheKindSwitchAsTheFirstCommandReplacesTheSymbolAtThePickedTerminal) {
  TablesStore({{{16, 4}}, {{16, 4}}, {}, {}});
  LabelsDraw();
  const double y0 = TrackTargetY(0);
  SymbolDraw(72003, x_[0] + 2.5, y0);
  TerminalEditorStart(TerminalEditorKindOf(13413));
  Answer(1, x_[0], y0);
  EXPECT_EQ(StoredWireByte(3), (std::vector<int>{1, 0, 0, 0}));
  const auto placed = Placed(72003);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_DOUBLE_EQ(placed[0].first, x_[0] + 2.5);
  EXPECT_DOUBLE_EQ(placed[0].second, y0);
}

// The snap settings are off while the editor picks and come back with Escape.
TEST_F(TerminalEditorTest, EscapeAtThePickGivesTheSnapSettingsBack) {
  TablesStore({{}, {{20, 1}}, {{20, 3}}, {}});
  LabelsDraw();
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  base.PointMod = 4;
  base.OrthoOn = 1;
  TerminalEditorStart(TerminalEditorKindOf(13411));
  EXPECT_EQ(base.PointMod, 0);
  EXPECT_EQ(base.OrthoOn, 0);
  Answer(2, x_[1], TrackTargetY(0));
  EXPECT_EQ(base.PointMod, 4);
  EXPECT_EQ(base.OrthoOn, 1);
  EXPECT_EQ(ProcessParam(ProcessParamGet())->StepCount, 0) << "the command is over";
}

// A terminal without a plug-in bridge is refused (409) and nothing changes.
TEST_F(TerminalEditorTest, ATerminalOutsideABridgeIsRefused) {
  TablesStore({{}, {{20, 1}}, {{20, 3}}, {}});
  LabelsDraw();
  TerminalEditorStart(TerminalEditorKindOf(13411));
  Answer(1, x_[3], TrackTargetY(0));
  EXPECT_EQ(TerminalEditor().oldValue, -1);
  EXPECT_EQ(StoredWireByte(1), (std::vector<int>{0, 0, 0, 0}));
}

// Slot 0 shows a text in zone 0, zone 1 is empty: the text moves into zone 1's band with
// zone 1's graphic type, and the two zones show each other's slots.
TEST_F(TerminalEditorTest, AZonesTextMovesIntoAnEmptyZone) {
  // Level 0 slot 0 (entry byte 157) a device connection; zones 0-3 show slots 0-3.
  TablesStore({{{157, 6}}, {}, {}, {}}, {{{5, 0}, {6, 1}, {7, 2}, {8, 3}}});
  LabelsDraw();
  TerminalEditorGeometry();
  TerminalEditor().entry = 0;
  TerminalEditor().level = 0;
  ComputeTextZones();
  const double zone0 = TerminalEditor().zoneY[0], zone1 = TerminalEditor().zoneY[1];
  TextDraw(1000, x_[0], zone0, "-K1:13");
  TerminalEditorStart(TerminalEditorKindOf(13408));
  Answer(1, x_[0], zone0);
  EXPECT_EQ(TerminalEditor().zone, 0);
  Answer(1, x_[0], zone1);
  EXPECT_TRUE(TextsOf(1000).empty());
  const auto moved = TextsOf(2000);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_DOUBLE_EQ(moved[0].second, zone0 + ZoneBandStart(1) - ZoneBandStart(0));
  EXPECT_EQ(StoredWireByte(5), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(StoredWireByte(6), (std::vector<int>{0, 0, 0, 0}));
}

// A cable core moved within its side (zone 0 to zone 1) changes neither the drawing nor
// the table.
TEST_F(TerminalEditorTest, ACableCoreStaysOnItsSide) {
  TablesStore({{{157, 1}}, {}, {}, {}}, {{{5, 0}, {6, 1}, {7, 2}, {8, 3}}});
  LabelsDraw();
  const double core = ZoneBandStart(0) + 10;
  TextDraw(1010, x_[0], core, "3");
  TerminalEditorStart(TerminalEditorKindOf(13408));
  Answer(1, x_[0], core);
  ASSERT_EQ(TerminalEditor().presence[0], 2);
  EXPECT_DOUBLE_EQ(TerminalEditor().zoneY[0], core);
  Answer(1, x_[0], TerminalEditor().zoneY[1]);
  const auto mark = TextsOf(1010);
  ASSERT_EQ(mark.size(), 1u);
  EXPECT_DOUBLE_EQ(mark[0].second, core);
  EXPECT_EQ(StoredWireByte(5), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(StoredWireByte(6), (std::vector<int>{1, 0, 0, 0}));
}

// A jumper run over the four terminals (byte 20: 1 first, 2 within, 3 last); zones 0-3
// of both levels' wire entries show slots 0-3.
EntryBytesList JumperRun(std::vector<std::pair<int, uint8_t>> neighbour = {}) {
  EntryBytesList points{{{20, 1}}, {{20, 2}}, {{20, 2}}, {{20, 3}}};
  for (const auto& b : neighbour) points[2].push_back(b);
  return points;
}
const EntryBytesList kZoneSlots(kTerminals, {{5, 0}, {6, 1}, {7, 2}, {8, 3}});

// A jumper already set between terminals 2 and 3 is removed by the pick alone; the
// editor then waits for the next terminal.
TEST_F(TerminalEditorTest, ASetJumperIsRemovedByThePick) {
  EntryBytesList wires = kZoneSlots;
  wires[1].push_back({1, 0x50});
  wires[1].push_back({4, 0x20});
  TablesStore(JumperRun(), wires);
  LabelsDraw();
  TerminalEditorStart(TerminalEditorKindOf(13412));
  Answer(1, x_[1], TrackTargetY(0));
  EXPECT_EQ(StoredWireByte(1), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(StoredWireByte(4), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_GT(ProcessParam(ProcessParamGet())->StepCount, 0);
}

// The neighbour connection's texts are looked for at the terminals that carry them: a
// terminal whose label is on the next page has none here, and the zone texts of the
// page's first terminal stay.
TEST_F(TerminalEditorTest, AJumperRemovedBeforeTheLastLabelKeepsTheFirstTerminalsTexts) {
  EntryBytesList points(kTerminals);
  points[3].push_back({14 + 143, 10});  // the fourth terminal's first slot: a neighbour wire
  TablesStore(points, kZoneSlots);
  // Only the first three terminals have their labels on this page.
  DrawingDataAdress(1);
  SetWriteLayer(3);
  TextAttrib label{};
  label.paperSize = 1;
  label.width = 1;
  label.height = 2;
  for (int32_t k = 0; k < 3; ++k) {
    const char text[2] = {static_cast<char>('1' + k), 0};
    const double at[2] = {x_[k], labelY_};
    SetWriteGrafikType(Code(k));
    SetText(&label, 1, at, text);
    record_write(REC_TEXT);
  }
  SetWriteGrafikType(0);
  TerminalEditorStart(TerminalEditorKindOf(13412));
  const TerminalEditorState& s = TerminalEditor();
  ASSERT_EQ(s.labelCount, 3);
  TextDraw(1000, x_[0], s.B + 10, "=H02-Q1");
  ASSERT_EQ(TextsOf(1000).size(), 1u);
  EraseNeighbourConnectionTexts(2);
  EXPECT_EQ(TextsOf(1000).size(), 1u);
}

// The plug of a jumper is drawn as filled shapes with their outlines; a jumper removed by
// the pick takes both from the page, and no filled shape of the run's bridges is left.
TEST_F(TerminalEditorTest, ARemovedJumperTakesItsPlugsFilledShapesAlong) {
  EntryBytesList wires = kZoneSlots;
  wires[1].push_back({1, 0x50});
  wires[1].push_back({4, 0x20});
  TablesStore(JumperRun(), wires);
  LabelsDraw();
  LineDraw(72001, x_[1] + 0.5, labelY_ + 30, x_[1] + 2.5, labelY_ + 30, REC_FILLED_POLYLINE);
  LineDraw(72001, x_[1] + 0.5, labelY_ + 30, x_[1] + 2.5, labelY_ + 30);
  TerminalEditorStart(TerminalEditorKindOf(13412));
  Answer(1, x_[1], TrackTargetY(0));
  ASSERT_EQ(StoredWireByte(1), (std::vector<int>{0, 0, 0, 0}));
  int filled = 0;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    record_data_read(t);
    if (t == REC_FILLED_POLYLINE && GetGrafikType() == 72001) ++filled;
  }
  EXPECT_EQ(filled, 0);
  for (const auto& [x, y] : Placed(72001)) EXPECT_FALSE(std::fabs(y - (labelY_ + 30)) < 1e-9) << x;
}

// A jumper plug beyond all zones above: the plug on the upper side, no zone flag.
TEST_F(TerminalEditorTest, AJumperPlugAboveAllZonesSetsOnlyTheUpperSide) {
  TablesStore(JumperRun(), kZoneSlots);
  LabelsDraw();
  TerminalEditorStart(TerminalEditorKindOf(13412));
  Answer(1, x_[1], TrackTargetY(2));
  Answer(1, x_[1], TerminalEditor().zoneY[1] + 20);
  EXPECT_EQ(StoredWireByte(1), (std::vector<int>{0, 0x50, 0, 0}));
  EXPECT_EQ(StoredWireByte(4), (std::vector<int>{0, 0, 0, 0}));
}

// Terminal 2's zone 0 shows a cable core whose mark stands 15 above the zone's centre:
// the plug's zones stay where the strip lays them out, so a point 22 above zone 0's
// centre is nearer zone 1 and the plug goes there.
TEST_F(TerminalEditorTest, AJumperPlugTakesTheZonesOfTheLayoutNotTheCoreMark) {
  EntryBytesList points = JumperRun();
  points[1].push_back({157, 1});
  TablesStore(points, kZoneSlots);
  LabelsDraw();
  TextZoneHeightsSet();
  const double zone0 = TerminalEditor().zoneY[0], zone1 = TerminalEditor().zoneY[1];
  ASSERT_GE(zone0 + 15, ZoneBandStart(0));
  ASSERT_LE(zone0 + 15, ZoneBandStart(0) + 2.5 * TerminalEditor().a) << "the mark inside zone 0's band";
  TextDraw(1010, x_[1], zone0 + 15, "3");
  TerminalEditorStart(TerminalEditorKindOf(13412));
  Answer(1, x_[1], TrackTargetY(2));
  EXPECT_DOUBLE_EQ(TerminalEditor().zoneY[0], zone0);
  EXPECT_DOUBLE_EQ(TerminalEditor().zoneY[1], zone1);
  Answer(1, x_[1], zone0 + 22);
  EXPECT_EQ(StoredWireByte(1), (std::vector<int>{0, 0x50, 0, 0}));
  EXPECT_EQ(StoredWireByte(4), (std::vector<int>{0, 0x40, 0, 0})) << "the plug in zone 1";
}

// The page's plug-in bridge of the run is drawn anew as soon as the jumper is set: the
// old lines in the run's range are gone, the bridge's lines run from the run's first
// terminal to its last at the run's track, and the plug stands above terminal 2.
TEST_F(TerminalEditorTest, AJumperSetShowsItsRunsBridgeRedrawnAtOnce) {
  TablesStore(JumperRun(), kZoneSlots);
  LabelsDraw();
  const double track = TrackTargetY(0);
  LineDraw(72001, x_[0] + 1, track - 7, x_[2], track - 7);
  TerminalEditorStart(TerminalEditorKindOf(13412));
  Answer(1, x_[1], TrackTargetY(2));
  Answer(1, x_[1], TerminalEditor().zoneY[1] + 20);
  ASSERT_EQ(StoredWireByte(1), (std::vector<int>{0, 0x50, 0, 0}));
  const std::vector<std::pair<double, double>> placed = Placed(72001);
  bool old = false, bridge = false, plug = false;
  for (const auto& [x, y] : placed) {
    old = old || (std::fabs(x - (x_[0] + 1)) < 1e-9 && std::fabs(y - (track - 7)) < 1e-9);
    bridge = bridge || (std::fabs(x - x_[0]) < 1e-9 && std::fabs(y - (track + 1.2)) < 1e-9);
    plug = plug || (std::fabs(x - x_[1]) <= 2.6 + 1e-9 && y > labelY_ + 20);
  }
  EXPECT_FALSE(old) << "the run's old bridge line is deleted";
  EXPECT_TRUE(bridge) << "the bridge from the run's first terminal at its track";
  EXPECT_TRUE(plug) << "the jumper plug above terminal 2";
}

// The neighbour's zones 0 and 2 hold connections, the terminal's own zone 1 is free: the
// wire fits and takes zone 1 on both terminals.
TEST_F(TerminalEditorTest, ANeighbourWireFitsWhereTheTerminalsOwnUpperZoneIsFree) {
  TablesStore(JumperRun({{157, 6}, {157 + 72, 6}}), kZoneSlots);
  LabelsDraw();
  TerminalEditorStart(TerminalEditorKindOf(13414));
  Answer(1, x_[1], TrackTargetY(2));
  Answer(1, x_[1], TerminalEditor().zoneY[1]);
  EXPECT_EQ(StoredWireByte(1), (std::vector<int>{0, 0x70, 0, 0}));
  EXPECT_EQ(StoredWireByte(4), (std::vector<int>{0, 0x60, 0, 0}));
}

// The neighbour connection's shape: zone 0 taken on both terminals starts it at zone 1
// on both, with zone 1 taken too it falls back to zone 0; zone 2 draws it downwards.
TEST(NeighbourWireShape, TheShapeStandsAtTheZonesItUses) {
  struct Case {
    int32_t zone;
    bool empty[4];
    double tip, direction;
  };
  const Case cases[] = {{0, {false, true, true, true}, 240, 1},
                        {0, {false, false, true, true}, 200, 1},
                        {2, {true, true, true, true}, 20, -1},
                        {2, {true, true, false, true}, 60, -1},
                        {2, {true, true, false, false}, 20, -1},
                        {3, {true, true, false, false}, 20, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    TerminalEditorState& s = TerminalEditor();
    s = TerminalEditorState{};
    s.terminalX = 100;
    const double zones[4] = {200, 240, 20, 60};
    std::copy(zones, zones + 4, s.zoneY);
    std::copy(c.empty, c.empty + 4, s.zoneEmptyOwn);
    std::copy(c.empty, c.empty + 4, s.zoneEmptyNext);
    s.choice = c.zone;
    DrawNeighbourWireShape();
    LineAttrib line{};
    int32_t count = 0;
    double points[64] = {};
    GetLine(&line, &count, points);
    ASSERT_EQ(count, 15);
    EXPECT_EQ(line.width, 3);
    EXPECT_DOUBLE_EQ(points[1], c.tip + 1.2 * c.direction);
    EXPECT_DOUBLE_EQ(points[7], c.tip + 13.0 * c.direction) << "the band beyond the outer zone";
    EXPECT_EQ(points[21], c.tip + 11.399999999999999 * c.direction);
    EXPECT_DOUBLE_EQ(points[29], points[1]);
  }
}

TEST(TerminalEditorTracks, TheProposalAndTheCandidatesLeaveTheOldTrackOut) {
  EXPECT_EQ(TrackProposal(0), 1);
  EXPECT_EQ(TrackProposal(1), 2);
  EXPECT_EQ(TrackProposal(2), 0);
  EXPECT_EQ(TrackProposal(3), 4);
  EXPECT_EQ(TrackProposal(4), 3);
  EXPECT_EQ(TrackProposal(7), 3);
  TerminalEditorState& s = TerminalEditor();
  s = TerminalEditorState{};
  SetTrackTargets();
  EXPECT_EQ(TrackCandidate(TrackTargetY(2), 2), 4) << "track 4 (60) is nearest to track 2 (65)";
  EXPECT_EQ(TrackCandidate(TrackTargetY(0), 0), 3);
  EXPECT_EQ(TrackCandidate(TrackTargetY(1), 0), 1);
}


// What the terminal text dialog showed when it opened, and the answer given to it.
struct TextAnswer {
  const char* typed = "";
  int button = IDOK;
  std::string shown;
  int opened = 0;
};

int AnswerText(HWND dialog, const char*, void* data) {
  auto* a = static_cast<TextAnswer*>(data);
  char shown[256] = {};
  AutomationGetText(dialog, 305, shown, sizeof shown);
  a->shown = shown;
  ++a->opened;
  if (a->button == IDOK) AutomationSetText(dialog, 305, a->typed);
  AutomationClick(dialog, a->button);
  return AUTOMATION_DIALOG_DONE;
}

void TextDialogAnswers(TextAnswer* answer) {
  for (const char* name : {"SetTextStringBox", "SetTextStringBoxTranslate"})
    AutomationAnswerDialog(name, answer ? AnswerText : nullptr, answer);
}

struct ColumnText {
  std::string text;
  double x, y, angle;
  int32_t alignment;
};

// The live texts without a graphic type: the free texts of the columns.
std::vector<ColumnText> FreeTexts() {
  std::vector<ColumnText> out;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_TEXT) continue;
    record_data_read(t);
    if (GetGrafikType() != 0) continue;
    TextAttrib attrib{};
    int32_t count = 0;
    double at[2] = {};
    char text[MAX_TEXT_CHARS + 1] = {};
    GetText(&attrib, &count, at, text);
    out.push_back({std::string(text, static_cast<size_t>(count)), at[0], at[1], attrib.angle, attrib.alignment});
  }
  return out;
}

// A column without text opens the dialog empty and gets the text typed, upright at its
// place in the column; the next pick of the column offers that text and replaces it. The
// graphic base's own text attribute is kept over the command.
TEST_F(TerminalEditorTest, ATerminalsFreeTextIsWrittenAndReplaced) {
  TablesStore({});
  LabelsDraw();
  TextAttrib terminalText{};
  terminalText.paperSize = 1;
  terminalText.width = 1.5;
  terminalText.height = 3;
  std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + 4012, &terminalText, sizeof terminalText);
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  base.TextAttribSetting.height = 7;
  TextAnswer answer;
  answer.typed = "tartalék";
  TextDialogAnswers(&answer);
  const TerminalEditorState& s = TerminalEditor();
  TerminalEditorStart(TerminalEditorKindOf(13407));
  Answer(1, x_[1], labelY_);
  ASSERT_EQ(answer.opened, 1);
  EXPECT_EQ(answer.shown, "");
  std::vector<ColumnText> texts = FreeTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "tart""al\xE9k");
  EXPECT_DOUBLE_EQ(texts[0].x, x_[1]);
  EXPECT_DOUBLE_EQ(texts[0].y, s.a * 5.0 + s.B + 43);
  EXPECT_DOUBLE_EQ(texts[0].angle, 90);
  EXPECT_EQ(texts[0].alignment, 3);
  EXPECT_GT(ProcessParam(ProcessParamGet())->StepCount, 0) << "the editor waits for the next pick";

  answer.typed = "-X9:1";
  Answer(1, x_[1], labelY_);
  EXPECT_EQ(answer.shown, "tartalék");
  texts = FreeTexts();
  ASSERT_EQ(texts.size(), 1u) << "the old text is replaced";
  EXPECT_EQ(texts[0].text, "-X9:1");

  // Cancel leaves the drawing as it is and ends the editor.
  answer.button = IDCANCEL;
  Answer(1, x_[2], labelY_);
  EXPECT_EQ(FreeTexts().size(), 1u);
  EXPECT_EQ(ProcessParam(ProcessParamGet())->StepCount, 0);
  EXPECT_DOUBLE_EQ(base.TextAttribSetting.height, 7) << "the graphic base's attribute comes back";
  TextDialogAnswers(nullptr);
}

// What the separator dialog showed for the side it opened on, and the button answered.
struct SeparatorAnswer {
  int button = IDOK;
  bool switchSide = false;
  std::string status;
  bool okEnabled = false;
  bool right = false;
  int opened = 0;
  // The style button pressed a second time while its style dialog is open: whether it
  // stayed pressed after that press.
  bool styleAgain = false;
  HWND dialog = nullptr;
  bool stylePressedAfter = false;
};

int AnswerStyleAgain(HWND style, const char*, void* data) {
  auto* a = static_cast<SeparatorAnswer*>(data);
  AutomationClick(a->dialog, 32101);
  a->stylePressedAfter = (SendDlgItemMessageA(a->dialog, 32101, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
  AutomationClick(style, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int AnswerSeparator(HWND dialog, const char*, void* data) {
  auto* a = static_cast<SeparatorAnswer*>(data);
  ++a->opened;
  a->dialog = dialog;
  if (a->styleAgain) {
    AutomationAnswerDialog("SetTerminalDrawBox", AnswerStyleAgain, a);
    AutomationClick(dialog, 32101);
    AutomationAnswerDialog("SetTerminalDrawBox", nullptr, nullptr);
  }
  if (a->switchSide) AutomationClick(dialog, 1701);
  char status[512] = {};
  AutomationGetText(dialog, 1654, status, sizeof status);
  a->status = status;
  a->okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
  a->right = IsDlgButtonChecked(dialog, 1701) == BST_CHECKED;
  if (a->button != IDOK || a->okEnabled) AutomationClick(dialog, a->button);
  else AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

std::string ModuleText(int id) {
  char text[512] = {};
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return cp1250::ToUtf8(text);
}

class TerminalSeparatorTest : public TerminalEditorTest {
 protected:
  void SetUp() override {
    TerminalEditorTest::SetUp();
    // The terminal catalogue the command opens beside the content list.
    char folder[MAX_PATH] = "";
    InsertDriveName("TarvoWin32\\Data\\", folder, sizeof folder);
    CreateDirectoryA(std::string(folder).substr(0, std::string(folder).size() - 6).c_str(), nullptr);
    CreateDirectoryA(folder, nullptr);
    const int16_t levels[5] = {2, 0, 0, 20, 0};
    Catalogues().requestKind = kCatalogueSwitchingPoints;
    ASSERT_EQ(MsfDataBaseCreate(9, folder, "Sorkapoc", levels, "SwichPointDataBase for TarvoCAD VOLMARK V9.1"), 0);
    DataBaseUnitClose(9);
    // The separator drawn as a plain line.
    settings::TerminalDrawRecord style{};
    style.kind = 1;
    style.line = LineAttrib{0, 7, 1};
    std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + 5728, &style, sizeof style);
    const double width = 6.5;
    std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + 3540, &width, sizeof width);
    SeparatorSide() = 1;
    PlaceAparatFileWrite({});
    AutomationAnswerDialog("SetSorkapocsElvalasztoBox", AnswerSeparator, &answer_);
  }
  void TearDown() override {
    AutomationAnswerDialog("SetSorkapocsElvalasztoBox", nullptr, nullptr);
    TerminalEditorTest::TearDown();
  }
  // The strip's content list as the terminals give it, stored for place 1, strip 1.
  static void ContentListStore() {
    ASSERT_EQ(connectionplace::ReadConnectionPlaceFile(0), -1);
    auto list = std::make_unique<connectionplace::TerminalStripRowList>();
    terminalcatalogue::BuildTerminalStripList(nullptr, kStrip - 1, list.get(), ConnectionPoints(), 0);
    EXPECT_TRUE(connectionplace::TerminalStripListWrite(1, kStrip, *list));
    DataBaseUnitClose(8);
  }
  static std::string StoredKinds() {
    EXPECT_EQ(connectionplace::ReadConnectionPlaceFile(0), -1);
    auto list = std::make_unique<connectionplace::TerminalStripRowList>();
    connectionplace::TerminalStripListRead(1, kStrip, *list);
    DataBaseUnitClose(8);
    // The terminals and separators in their order; the strip's accessories left out.
    std::string kinds;
    for (int32_t k = 0; k < list->count; ++k)
      if (list->rows[k].kind == connectionplace::kRowTerminal || list->rows[k].kind == connectionplace::kRowSeparator) kinds += list->rows[k].kind;
    return kinds;
  }
  // The separator lines standing at the column borders: their x.
  static std::vector<double> SeparatorLines() {
    std::vector<double> xs;
    for (const auto& [x, y] : Placed(82000)) xs.push_back(x);
    return xs;
  }
  SeparatorAnswer answer_;
};

// A terminal not joined to its right neighbour takes a separator on its right: OK puts a
// separator row after its row and draws the line at the column's right border; the next
// pick shows it there and OK takes row and line away again.
TEST_F(TerminalSeparatorTest, ATerminalTakesASeparatorOnItsRightAndGivesItBack) {
  TablesStore({});
  LabelsDraw();
  ContentListStore();
  const std::string kinds = StoredKinds();
  ASSERT_EQ(kinds.substr(0, 4), "dddd");
  TerminalEditorStart(TerminalEditorKindOf(13406));
  Answer(1, x_[2], labelY_);
  ASSERT_EQ(answer_.opened, 1);
  EXPECT_TRUE(answer_.right);
  EXPECT_EQ(answer_.status, ModuleText(7709));
  EXPECT_EQ(StoredKinds(), kinds.substr(0, 3) + "h" + kinds.substr(3));
  const std::vector<double> lines = SeparatorLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0], x_[2] + 2.5);
  EXPECT_GT(ProcessParam(ProcessParamGet())->StepCount, 0);

  Answer(1, x_[2], labelY_);
  EXPECT_EQ(answer_.status, ModuleText(7710));
  EXPECT_EQ(StoredKinds(), kinds) << "the row count drops by one";
  EXPECT_TRUE(SeparatorLines().empty());
}

// A terminal joined to its left neighbour by a group bridge refuses a separator on the
// left: the dialog says so with OK disabled, and nothing changes.
TEST_F(TerminalSeparatorTest, ABridgedTerminalRefusesASeparatorOnItsLeft) {
  TablesStore({{{16, 4}}, {{16, 4}}, {}, {}});
  LabelsDraw();
  ContentListStore();
  const std::string kinds = StoredKinds();
  SeparatorSide() = 0;
  TerminalEditorStart(TerminalEditorKindOf(13406));
  Answer(1, x_[1], labelY_);
  ASSERT_EQ(answer_.opened, 1);
  EXPECT_FALSE(answer_.right);
  EXPECT_EQ(answer_.status, ModuleText(7711));
  EXPECT_FALSE(answer_.okEnabled);
  EXPECT_EQ(StoredKinds(), kinds);
  EXPECT_TRUE(SeparatorLines().empty());
  // Its right side, towards a terminal not joined to it, takes one.
  answer_.switchSide = true;
  Answer(1, x_[1], labelY_);
  EXPECT_TRUE(answer_.right);
  EXPECT_EQ(answer_.status, ModuleText(7709));
  EXPECT_EQ(StoredKinds(), kinds.substr(0, 2) + "h" + kinds.substr(2));
}

// A jumper removed beside a separator line on its right: the separator command follows
// on its own, on the right side whatever side was chosen before, and OK takes the line
// away with it.
TEST_F(TerminalSeparatorTest, AJumperRemovedTakesTheSeparatorLineOnItsRightAlong) {
  EntryBytesList wires = kZoneSlots;
  wires[1].push_back({1, 0x50});
  TablesStore(JumperRun(), wires);
  LabelsDraw();
  ContentListStore();
  const double y0 = TerminalEditor().a * 5.0 + TerminalEditor().B + 5;
  LineDraw(82000, x_[1] + 2.5, y0, x_[1] + 2.5, y0 + 75);
  SeparatorSide() = 0;
  TerminalEditorStart(TerminalEditorKindOf(13412));
  Answer(1, x_[1], TrackTargetY(0));
  EXPECT_EQ(StoredWireByte(1), (std::vector<int>{0, 0, 0, 0})) << "the jumper is gone";
  ASSERT_EQ(answer_.opened, 1);
  EXPECT_TRUE(answer_.right);
  EXPECT_TRUE(SeparatorLines().empty());
  EXPECT_GT(ProcessParam(ProcessParamGet())->StepCount, 0) << "the editor waits for the next pick";
}

// A stored content list that no longer matches the strip's terminals (a terminal row
// lost) is rebuilt only on Yes: any other answer ends the command with the list kept.
TEST_F(TerminalSeparatorTest, AContentListThatNoLongerMatchesIsKeptWithoutYes) {
  TablesStore({});
  LabelsDraw();
  ASSERT_EQ(connectionplace::ReadConnectionPlaceFile(0), -1);
  auto list = std::make_unique<connectionplace::TerminalStripRowList>();
  terminalcatalogue::BuildTerminalStripList(nullptr, kStrip - 1, list.get(), ConnectionPoints(), 0);
  std::rotate(list->rows + 1, list->rows + 2, list->rows + list->count);
  --list->count;
  ASSERT_TRUE(connectionplace::TerminalStripListWrite(1, kStrip, *list));
  DataBaseUnitClose(8);
  const std::string kinds = StoredKinds();
  TerminalEditorStart(TerminalEditorKindOf(13406));
  Answer(1, x_[2], labelY_);
  EXPECT_EQ(answer_.opened, 0);
  EXPECT_EQ(StoredKinds(), kinds);
  EXPECT_TRUE(SeparatorLines().empty());
  EXPECT_EQ(ProcessParam(ProcessParamGet())->StepCount, 0) << "the command is over";
}

// A strip without a stored content list and without the symbol catalogue to build one
// from: the terminal has no content row, and OK draws only the line, on the drawing's
// active layer whatever layer was written last.
TEST_F(TerminalSeparatorTest, ATerminalMissingFromTheContentListGetsOnlyTheLine) {
  TablesStore({});
  LabelsDraw();
  SetActiveWriteLayer(5);
  SetWriteLayer(3);
  TerminalEditorStart(TerminalEditorKindOf(13406));
  Answer(1, x_[2], labelY_);
  ASSERT_EQ(answer_.opened, 1);
  EXPECT_EQ(StoredKinds(), "");
  const std::vector<double> lines = SeparatorLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0], x_[2] + 2.5);
  std::vector<int> layers;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    record_data_read(t);
    if (GetGrafikType() == 82000) layers.push_back(get_record_layer());
  }
  EXPECT_EQ(layers, (std::vector<int>{ActiveLayerGet()}));
}

// The style button pressed again while its style dialog is open opens no second one
// and does not stay pressed.
TEST_F(TerminalSeparatorTest, TheStyleButtonPressedAgainIsReleased) {
  TablesStore({});
  LabelsDraw();
  answer_.styleAgain = true;
  answer_.button = IDCANCEL;
  TerminalEditorStart(TerminalEditorKindOf(13406));
  Answer(1, x_[2], labelY_);
  ASSERT_EQ(answer_.opened, 1);
  EXPECT_FALSE(answer_.stylePressedAfter);
}

// A write of the strip's wire table that fails is not taken for a written one.
TEST_F(TerminalEditorTest, AWireTableThatCannotBeWrittenIsNotTakenForWritten) {
  TablesStore({});
  TerminalEditor().strip = kStrip;
  TerminalEditor().dirty = 1;
  // A place without an element of its own in the file: the write has nowhere to go.
  const int32_t place = fittingplans::FittingGeneration().currentPlace;
  fittingplans::FittingGeneration().currentPlace = 2;
  EXPECT_EQ(SaveConnectionWireTable(), 1);
  fittingplans::FittingGeneration().currentPlace = place;
  EXPECT_EQ(SaveConnectionWireTable(), 0);
}

// Zone 0 shows cable 101's core, zone 2 cable 102's; each cable has its row on the other
// side, in the outer zone there. Exchanging the two zones moves each core into its row
// there (102's core, arriving in zone 0's band, must not be taken along with 101's),
// both old designations go and the slots change places once.
TEST_F(TerminalEditorTest, TwoCableCoresExchangeTheirSides) {
  // Level 0 slot 0 a core of cable 101, slot 2 one of cable 102 (slot kind at 157 + 36r,
  // the cable's number at slot byte 6).
  TablesStore({{{157, 1}, {163, 101}, {157 + 72, 1}, {163 + 72, 102}}, {}, {}, {}},
              {{{5, 0}, {6, 1}, {7, 2}, {8, 3}}});
  LabelsDraw();
  const TerminalEditorState& s = TerminalEditor();
  const double upperTop = (s.a + 1) * 5.0 + s.B + (s.a + 15) * 5.0, lowerTop = (s.a + 1) * 5.0 + s.B;
  const double tA = upperTop - 60, tB = lowerTop - 60;
  const double rowA = lowerTop - 50, rowB = upperTop - 50;
  TextDraw(1010, x_[0], tA, "1");
  TextDraw(3010, x_[0], tB, "2");
  // A line of 101's mark, and one of the same type that reaches out of the column.
  LineDraw(1010, x_[0] - 2, tA - 1, x_[0] + 1, tA - 1);
  LineDraw(1010, x_[0], tA - 3, x_[0] + 20, tA - 3);
  TextDraw(101, s.L + 10, tA - 0.5, "W101");
  TextDraw(102, s.L + 10, tB - 0.5, "W102");
  TextDraw(101, s.L + 10, rowA, "W101");
  TextDraw(102, s.L + 10, rowB, "W102");
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  base.PointHistory[0] = x_[0];
  base.PointHistory[1] = tB;
  TerminalEditorStart(TerminalEditorKindOf(13408));
  Answer(1, x_[0], tB);
  ASSERT_EQ(TerminalEditor().zone, 2);
  ASSERT_EQ(TerminalEditor().presence[0], 2);
  Answer(1, x_[0], tA);
  const auto markA = TextsOf(3010), markB = TextsOf(1010);
  ASSERT_EQ(markA.size(), 1u);
  EXPECT_DOUBLE_EQ(markA[0].second, rowA) << "cable 101's core in its row below";
  ASSERT_EQ(markB.size(), 1u);
  EXPECT_DOUBLE_EQ(markB[0].second, rowB) << "cable 102's core in its row above";
  const auto linesA = Placed(3010), linesLeft = Placed(1010);
  EXPECT_NE(std::find(linesA.begin(), linesA.end(), std::make_pair(x_[0] - 2, rowA - 1)), linesA.end())
      << "the mark's line moves along";
  EXPECT_NE(std::find(linesLeft.begin(), linesLeft.end(), std::make_pair(x_[0], tA - 3)), linesLeft.end())
      << "a line reaching out of the column stays";
  const auto designationsA = TextsOf(101), designationsB = TextsOf(102);
  ASSERT_EQ(designationsA.size(), 1u) << "the vacated row's designation goes";
  EXPECT_DOUBLE_EQ(designationsA[0].second, rowA);
  ASSERT_EQ(designationsB.size(), 1u);
  EXPECT_DOUBLE_EQ(designationsB[0].second, rowB);
  EXPECT_EQ(StoredWireByte(5), (std::vector<int>{2, 0, 0, 0}));
  EXPECT_EQ(StoredWireByte(7), (std::vector<int>{0, 0, 0, 0}));
}

// A cable core moved from above to below, where its cable has no row yet: a line of the
// header column that starts on the upper border of the side's first row leaves that row
// free, so the core takes it.
TEST_F(TerminalEditorTest, ACableCoreTakesTheFirstRowThatHoldsNoText) {
  TablesStore({{{157, 1}, {163, 101}}, {}, {}, {}}, {{{5, 0}, {6, 1}, {7, 2}, {8, 3}}});
  LabelsDraw();
  const TerminalEditorState& s = TerminalEditor();
  const double upperTop = (s.a + 1) * 5.0 + s.B + (s.a + 15) * 5.0, lowerTop = (s.a + 1) * 5.0 + s.B;
  const double core = upperTop - 60;
  TextDraw(1010, x_[0], core, "1");
  TextDraw(101, s.L + 10, core - 0.5, "W101");
  LineDraw(0, s.L + 20, lowerTop, s.L + 80, lowerTop);
  TerminalEditorStart(TerminalEditorKindOf(13408));
  Answer(1, x_[0], core);
  ASSERT_EQ(TerminalEditor().zone, 0);
  ASSERT_EQ(TerminalEditor().presence[0], 2);
  Answer(1, x_[0], TerminalEditor().zoneY[2]);
  const auto mark = TextsOf(3010);
  ASSERT_EQ(mark.size(), 1u);
  EXPECT_DOUBLE_EQ(mark[0].second, lowerTop - 2.5) << "the side's first row";
  const auto designation = TextsOf(101);
  ASSERT_EQ(designation.size(), 1u);
  EXPECT_DOUBLE_EQ(designation[0].second, lowerTop - 3);
}

// The place's chain connection list holds a wire from -K5:3 to terminal 2 (entry 1) of
// the strip: the editor's tables show it in the terminal's first level, as the strip
// page that the generation drew does, so the text zone command takes the terminal. The
// strip layout's rows left by an earlier run are emptied when the editor starts.
TEST_F(TerminalEditorTest, TheChainWiresOfThePlaceAreInTheEditorsTerminals) {
  TablesStore({});
  ASSERT_EQ(circuitshell::JunctionListOpen(1, 0), -1);
  std::vector<uint8_t> list(fittingplans::kListHead + fittingplans::kChainConnectionEntry, 0);
  std::memcpy(list.data(), "V8.0", 5);
  list[5] = 1;
  fittingplans::ChainConnectionEntry& wire = *reinterpret_cast<fittingplans::ChainConnectionEntry*>(list.data() + fittingplans::kListHead);
  wire.end[0].kind = fittingplans::kPointDevice;
  wire.end[0].apparatus = 5;
  wire.end[0].part = -1;
  std::strcpy(wire.end[0].designation, "K5");
  std::strcpy(wire.end[0].pointName, "3");
  wire.end[1].kind = fittingplans::kPointStrip;
  wire.end[1].number = 1;
  wire.end[1].position = 2;
  StripRail(wire.end[1]) = kStrip;
  ASSERT_EQ(DataBaseSetSegmens(circuitshell::kJunctionUnit, 2, kPlaceElement, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, 2, kPlaceElement, 1, list.data(), static_cast<int>(list.size())), 0);
  DataBaseUnitClose(circuitshell::kJunctionUnit);
  LabelsDraw();
  fittingplans::Strip().rowCount = 7;
  fittingplans::Strip().rowTerminal[3] = 9;
  TerminalEditorStart(TerminalEditorKindOf(13408));
  EXPECT_EQ(fittingplans::Strip().rowCount, 0);
  EXPECT_EQ(fittingplans::Strip().rowTerminal[3], 0);
  const ConnectionReferenceGroup& slot = ConnectionPoints().entries[1].sub[0].references[0];
  EXPECT_EQ(slot.head[0], fittingplans::kPointDevice) << "the wire's other end in the terminal's first free slot";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&slot) + 10, 2), "K5");
  EXPECT_EQ(ConnectionPoints().entries[0].sub[0].references[0].head[0], 255) << "terminal 1 has no wire";
  TerminalEditor().column = 1;
  TerminalEditor().entry = 1;
  TerminalEditor().level = 0;
  EXPECT_EQ(TerminalEditorValid(), 1);
  EXPECT_EQ(fittingplans::JunctionChaining().connectionList, nullptr) << "the chaining buffers are let go";
}

}  // namespace

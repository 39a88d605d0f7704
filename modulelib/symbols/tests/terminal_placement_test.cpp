// A terminal placement drawn into the current record buffer: the height it is raised
// to and the write layer it leaves as it found it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/module_globals.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_graphics.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(TerminalPlacementTest, ALowPlacementIsDrawnFifteenHighAndKeepsIt) {
  TempDrive drive;
  AutomationReset();
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ModuleGlobalsRecord().host = TitleBlockHost();
  ApparatusStore& store = Apparatus();
  std::memset(&store.terminals, 0, sizeof store.terminals);
  std::strcpy(store.record.designation, "K1");
  TerminalPlacementRecord& p = store.terminals.placement[3];
  p.width = 20;
  p.height = 10;
  TerminalPointRecord& point = store.terminals.point[0];
  point.placement = 4;
  point.x = 32000;
  point.y = 5;
  std::strcpy(point.number, "13");
  SetWriteLayer(2);
  TerminalPlacementDraw(3, 0x01, 0x01, 0x01, 0, NominalTextBlock{});
  EXPECT_EQ(p.height, kPlacementMinimumHeight);
  EXPECT_EQ(GetWriteLayer(), 2);
  TerminalPlacementDraw(248, 0x01, 0, 0, 0, NominalTextBlock{});  // no such placement
  ModuleGlobalsRecord().host = nullptr;
  grafik_layers_clear();
}

struct Drawn {
  int type;
  int layer;
  std::vector<double> values;
  std::string text;
};

std::vector<Drawn> PasteRecords() {
  std::vector<Drawn> out;
  DrawingDataAdress(0);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t == REC_EMPTY) continue;
    record_data_read(t);
    Drawn d{t, get_record_layer(), {}, {}};
    if (t == REC_TEXT) {
      TextAttrib a{};
      double pos[2] = {};
      int32_t count = 0;
      char chars[MAX_TEXT_CHARS + 1] = {};
      GetText(&a, &count, pos, chars);
      d.values = {pos[0], pos[1], static_cast<double>(a.alignment)};
      d.text.assign(chars, static_cast<size_t>(count));
    } else if (t == REC_POLYLINE) {
      LineAttrib a{};
      int32_t count = 0;
      std::vector<double> pts(2 * MAX_WORK_POINTS);
      GetLine(&a, &count, pts.data());
      d.values.assign(pts.begin(), pts.begin() + 2 * count);
    }
    out.push_back(d);
  }
  DrawingDataAdress(1);
  return out;
}

// A stored placement holds its designation, the terminal's number and label, the stub and
// the outline, each on its layer, and nothing the paste buffer held before.
TEST(TerminalPlacementTest, TheStoredPlacementHoldsItsTextsStubAndOutline) {
  TempDrive drive;
  AutomationReset();
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ModuleGlobalsRecord().host = TitleBlockHost();
  ApparatusStore& store = Apparatus();
  std::memset(&store.terminals, 0, sizeof store.terminals);
  std::strcpy(store.record.designation, "K1");
  TerminalPlacementRecord& p = store.terminals.placement[0];
  p.width = 20;
  p.height = 10;
  p.designationBits = 0x01;
  p.labelBits = 0x01;
  TerminalPointRecord& point = store.terminals.point[5];
  point.placement = 1;
  point.x = 32000;
  point.y = 5;
  std::strcpy(point.number, "13");
  std::strcpy(point.label, "X1");
  // Something left in the paste buffer by an earlier job.
  DrawingDataAdress(0);
  grafik_layers_clear();
  TextAttrib stale{};
  const double at[2] = {99, 99};
  SetText(&stale, 5, at, "stale");
  record_write(REC_TEXT);
  DrawingDataAdress(1);
  ApparatusSymbolGraphicsStore(0, 0);
  const std::vector<Drawn> r = PasteRecords();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].type, REC_TEXT);
  EXPECT_EQ(r[0].layer, 7);
  EXPECT_EQ(r[0].text, "-K1");  // the settings' designation prefix
  EXPECT_EQ(r[0].values, (std::vector<double>{10, 7.5, 4}));  // centred in the 20 x 15 outline
  EXPECT_EQ(r[1].type, REC_TEXT);
  EXPECT_EQ(r[1].layer, 6);
  EXPECT_EQ(r[1].text, ":13");  // and terminal prefix
  EXPECT_EQ(r[1].values, (std::vector<double>{17.5, 5, 4}));
  EXPECT_EQ(r[2].type, REC_TEXT);
  EXPECT_EQ(r[2].layer, 6);
  EXPECT_EQ(r[2].text, "X1");
  EXPECT_NEAR(r[2].values[0], 20.5, 1e-9);
  EXPECT_EQ(r[3].type, REC_POLYLINE);
  EXPECT_EQ(r[3].layer, 6);
  EXPECT_EQ(r[3].values, (std::vector<double>{20, 5, 15, 5}));
  EXPECT_EQ(r[4].type, REC_POLYLINE);
  EXPECT_EQ(r[4].layer, 1);
  EXPECT_EQ(r[4].values, (std::vector<double>{0, 0, 0, 15, 20, 15, 20, 0, 0, 0}));
  ModuleGlobalsRecord().host = nullptr;
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  grafik_layers_clear();
}

}  // namespace

#include "work_area.h"

namespace {

TEST(SymbolBuildTest, TerminalDotsAreTurnedWithTheSymbolIntoThePasteBuffer) {
  TempDrive drive;
  AutomationReset();
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ModuleGlobalsRecord().host = TitleBlockHost();
  ApparatusStore& store = Apparatus();
  std::memset(&store.symbols, 0, sizeof store.symbols);
  ApparatusSymbolRecord& r = store.symbols.symbol[2];
  r.rotation = 1;
  r.terminalTextCount = 2;
  r.terminalText[0].pointX = 10;
  r.terminalText[1].pointX = 10;
  r.terminalText[1].pointY = 5;
  const double radius = 0.75;
  std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + 998, &radius, sizeof radius);
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  SetWriteLayer(3);
  ASSERT_NE(ApparatusSymbolDraw(0, 2), nullptr);
  EXPECT_EQ(GetWriteLayer(), 3);
  EXPECT_EQ(ApparatusSymbolDraw(0, 248), nullptr);
  DrawingDataAdress(0);
  rewind_record();
  std::vector<int> types;
  std::vector<double> centres;
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    // The symbol's texts are written beside its dots; the dots are what is checked here.
    if (t != REC_ARC && t != REC_FILLED_ARC) continue;
    types.push_back(t);
    record_data_read(t);
    LineAttrib a{};
    double arc[8] = {};
    GetArc(&a, arc);
    centres.push_back((arc[0] + arc[2]) / 2);
    centres.push_back((arc[1] + arc[3]) / 2);
  }
  DrawingDataAdress(1);
  ASSERT_EQ(types, (std::vector<int>{REC_FILLED_ARC, REC_ARC, REC_FILLED_ARC, REC_ARC}));
  // (10, 0) turned clockwise by 90 degrees lies at (0, -10); (10, 5) at (5, -10).
  EXPECT_NEAR(centres[0], 0, 1e-4);
  EXPECT_NEAR(centres[1], -10, 1e-4);
  EXPECT_NEAR(centres[4], 5, 1e-4);
  EXPECT_NEAR(centres[5], -10, 1e-4);
  ModuleGlobalsRecord().host = nullptr;
  grafik_layers_clear();
}

}  // namespace

// The copy area cut out of a drawing into the paste buffer on the test base: points on
// the outline, polylines cut at the outline (a closed one starting inside comes out as
// one piece), filled shapes, texts by their cut value, copy-area groups never taken, and
// the block element conversion of graphic types and colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base_state.h"
#include "copyarea/area_clip.h"
#include "copyarea/area_copy.h"
#include "copyarea/area_refresh.h"
#include "copyarea/area_pages.h"
#include "copyarea/area_preview.h"
#include "copyarea/area_place.h"
#include "copyarea/area_settings.h"
#include "copyarea/area_table.h"
#include "copyarea/area_write.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "grafik_record.h"
#include "iec/page_fields.h"
#include "record_api.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using Line = std::vector<AreaPoint>;

// A record of the paste buffer as the test reads it back.
struct Taken {
  uint8_t type;
  int32_t graphicType;
  int32_t colour;
  Line points;
  std::string text;
  double angle = 0;       // of a text
  int32_t alignment = 0;  // of a text
};

std::vector<Taken> PasteRecords() {
  std::vector<Taken> out;
  DrawingDataAdress(0);
  rewind_record();
  while (uint8_t type = next_record(254, 1)) {
    if (type == REC_EMPTY || type == REC_CHARACTERISTIC) continue;
    record_data_read(type);
    Taken t{type, GetGrafikType(), -1, {}, {}};
    if (type == REC_POLYLINE || type == REC_FILLED_POLYLINE) {
      LineAttrib a{};
      int32_t n = 0;
      double p[2 * MAX_WORK_POINTS] = {};
      GetLine(&a, &n, p);
      t.colour = a.color;
      if (type == REC_FILLED_POLYLINE) {
        BrushAttrib b{};
        GetBrushAttrib(&b);
        t.colour = b.color;
      }
      for (int32_t i = 0; i < n; ++i) t.points.push_back({p[2 * i], p[2 * i + 1]});
    } else if (type == REC_TEXT) {
      TextAttrib a{};
      int32_t n = 0;
      double at[2] = {};
      char text[256] = "";
      GetText(&a, &n, at, text);
      t.colour = a.color;
      t.text.assign(text, static_cast<size_t>(n > 0 ? n : 0));
      t.angle = a.angle;
      t.alignment = a.alignment;
      t.points.push_back({at[0], at[1]});
    }
    out.push_back(t);
  }
  DrawingDataAdress(1);
  return out;
}

// The area: the square (0,0)-(100,100), reference (0, 0), as the rectangle tool makes it.
const AreaPoint kSquare[] = {{100, 100}, {0, 100}, {0, 0}, {100, 0}, {100, 100}};

class CopyAreaClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    for (int which : {0, 1}) {
      DrawingDataAdress(which);
      all_grafik_layers_clear();
    }
    DrawingDataAdress(1);
    SetWriteLayer(1);
    const double zero = 0;
    SetTranszform(0, &zero, &zero, &zero);
  }
  void TearDown() override {
    for (int which : {0, 1}) {
      DrawingDataAdress(which);
      all_grafik_layers_clear();
    }
    DrawingDataAdress(1);
    ModuleGlobalsRecord().host = nullptr;
  }
  static void Polyline(uint8_t type, const Line& points, int32_t colour = 3) {
    std::vector<double> flat;
    for (const AreaPoint& p : points) {
      flat.push_back(p.x);
      flat.push_back(p.y);
    }
    const LineAttrib attrib{0, colour, 0};
    SetLine(&attrib, static_cast<int32_t>(points.size()), flat.data());
    if (type == REC_FILLED_POLYLINE) {
      const BrushAttrib brush{0, colour, 0, 0};
      SetBrush(&brush);
    }
    DrawingDataAdress(1);
    record_write(type);
  }
  static void Text(const char* text, double x, double y, double height) {
    TextAttrib attrib{};
    attrib.color = 2;
    attrib.width = height * 0.6;
    attrib.height = height;
    const double at[2] = {x, y};
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
    DrawingDataAdress(1);
    record_write(REC_TEXT);
  }
  static void Clip(int32_t lineCut, int32_t textCut, double refX = 0, double refY = 0) {
    ClipAreaToPaste(lineCut, textCut, 2, 1, 0, refX, refY, 5, kSquare);
  }
  TempDrive drive_;
};

TEST_F(CopyAreaClipTest, APointOnTheOutlineIsOnItInsideIsInsideOutsideIsOutside) {
  Clip(1, 1);
  struct {
    double x, y;
    int32_t expected;
  } cases[] = {{50, 50, 1}, {0, 50, 2}, {100, 100, 2}, {50, 1e-9, 2}, {150, 50, 0}, {-1e-3, 50, 0}};
  for (const auto& c : cases) EXPECT_EQ(AreaPointClass(c.x, c.y), c.expected) << c.x << "," << c.y;
}

// Cut at the outline, the inside pieces shifted by the reference; with cut 0 only a line
// wholly inside is taken.
TEST_F(CopyAreaClipTest, ALineIsCutAtTheOutlineAndShiftedByTheReference) {
  Polyline(REC_POLYLINE, {{-50, 50}, {150, 50}});   // across
  Polyline(REC_POLYLINE, {{20, 20}, {30, 30}});     // inside
  Polyline(REC_POLYLINE, {{200, 0}, {300, 0}});     // outside
  Clip(1, 1, 10, 20);
  std::vector<Taken> taken = PasteRecords();
  ASSERT_EQ(taken.size(), 2u);
  ASSERT_EQ(taken[0].points.size(), 2u);
  EXPECT_NEAR(taken[0].points[0].x, -10, 1e-9);
  EXPECT_NEAR(taken[0].points[0].y, 30, 1e-9);
  EXPECT_NEAR(taken[0].points[1].x, 90, 1e-9);
  EXPECT_NEAR(taken[1].points[0].x, 10, 1e-9);
  EXPECT_NEAR(taken[1].points[0].y, 0, 1e-9);

  Clip(0, 1);
  taken = PasteRecords();
  ASSERT_EQ(taken.size(), 1u) << "cut 0: only the line inside";
  EXPECT_NEAR(taken[0].points[1].x, 30, 1e-9);
}

// A closed rectangle that starts inside and leaves the area across its right edge comes
// out as one piece from the right edge round to the right edge again.
TEST_F(CopyAreaClipTest, AClosedLineStartingInsideComesOutAsOnePiece) {
  Polyline(REC_POLYLINE, {{50, 40}, {50, 60}, {150, 60}, {150, 40}, {50, 40}});
  Clip(1, 1);
  const std::vector<Taken> taken = PasteRecords();
  ASSERT_EQ(taken.size(), 1u);
  const Line& p = taken[0].points;
  ASSERT_EQ(p.size(), 4u);
  EXPECT_NEAR(p.front().x, 100, 1e-9);
  EXPECT_NEAR(p.front().y, 40, 1e-9);
  EXPECT_NEAR(p.back().x, 100, 1e-9);
  EXPECT_NEAR(p.back().y, 60, 1e-9);
}

// A filled rectangle that encloses the whole area yields the area outline; one that
// overlaps its corner yields the common square.
TEST_F(CopyAreaClipTest, AFilledShapeGivesTheRegionItSharesWithTheArea) {
  Polyline(REC_FILLED_POLYLINE, {{-10, -10}, {110, -10}, {110, 110}, {-10, 110}, {-10, -10}});
  Clip(1, 1);
  std::vector<Taken> taken = PasteRecords();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].type, REC_FILLED_POLYLINE);
  EXPECT_EQ(taken[0].points.size(), 5u);

  DrawingDataAdress(1);
  all_grafik_layers_clear();
  Polyline(REC_FILLED_POLYLINE, {{50, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 50}});
  Clip(1, 1);
  taken = PasteRecords();
  ASSERT_EQ(taken.size(), 1u);
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const AreaPoint& p : taken[0].points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_NEAR(minX, 50, 1e-9);
  EXPECT_NEAR(maxX, 100, 1e-9);
  EXPECT_NEAR(minY, 50, 1e-9);
  EXPECT_NEAR(maxY, 100, 1e-9);
}

// Cut 2 takes a text by its insertion point though most of it lies outside; cut 0 only
// a text wholly inside.
TEST_F(CopyAreaClipTest, TextsAreTakenByTheirCutValue) {
  Text("Gyujtosin-1-hosszu-nev", 90, 50, 5);
  Text("B1", 10, 10, 3);
  Clip(1, 2);
  EXPECT_EQ(PasteRecords().size(), 2u);
  Clip(1, 0);
  const std::vector<Taken> taken = PasteRecords();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].text, "B1");
}

// A group of the drawing made of one polyline (10,10)-(20,20): built in the paste buffer
// and copied record by record into the drawing.
void GroupOfOneLine(const char* name, const CopyAreaData* item = nullptr) {
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  const LineAttrib attrib{0, 4, 0};
  const double flat[4] = {10, 10, 20, 20};
  SetLine(&attrib, 2, flat);
  record_write(REC_POLYLINE);
  DbElemHeaderReset();
  const double frame[4] = {10, 10, 20, 20}, reference[3] = {10, 10, 0};
  DbElemFrameSet(frame, reference);
  DbElemNamesSet(name, "BlCp1", "");
  if (item) JellDataAppend(kCopyAreaItemName, reinterpret_cast<const uint8_t*>(item), sizeof *item);
  RecordsToDbElem(0);
  std::vector<std::pair<int32_t, uint8_t>> records;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t != REC_EMPTY) records.emplace_back(get_record_adress(1002), t);
  for (const auto& [address, type] : records) {
    DrawingDataAdress(0);
    set_record_adress(address);
    record_data_read(type);
    DrawingDataAdress(1);
    record_write(type);
  }
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  DrawingDataAdress(1);
}

// A "Copy Area" group inside the area is never copied, whatever the group cut; another
// group inside is taken whole, with its start and end.
TEST_F(CopyAreaClipTest, ACopyAreaGroupIsNeverTakenAnotherGroupIsTakenWhole) {
  GroupOfOneLine("Copy Area");
  GroupOfOneLine("Mezo");
  ClipAreaToPaste(1, 1, 2, 1, 1, 0, 0, 5, kSquare);
  const std::vector<Taken> taken = PasteRecords();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].type, REC_GROUP_START);
  EXPECT_EQ(taken[1].type, REC_POLYLINE);
  EXPECT_EQ(taken[2].type, REC_GROUP_END);
  DrawingDataAdress(0);
  rewind_record();
  ASSERT_EQ(next_record(254, 1), REC_GROUP_START);
  record_data_read(REC_GROUP_START);
  char groupName[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(groupName, code1, code2);
  EXPECT_STREQ(groupName, "Mezo");
  DrawingDataAdress(1);
  // As block elements the group keeps its start and end round its member.
  PasteToBlockElements(0, 2);
  const std::vector<Taken> block = PasteRecords();
  ASSERT_EQ(block.size(), 3u);
  EXPECT_EQ(block[0].type, REC_GROUP_START);
  EXPECT_EQ(block[0].graphicType, 2 << 20);
  EXPECT_EQ(block[1].type, REC_POLYLINE);
  EXPECT_EQ(block[1].colour, 26);
  EXPECT_EQ(block[2].type, REC_GROUP_END);
}

TEST(CopyAreaBlockElements, TheAreaIdentifierTakesTheTopBitsAndTheColoursMove) {
  EXPECT_EQ(AreaBlockGraphicType(3, 0), 3 * 0x100000);
  EXPECT_EQ(AreaBlockGraphicType(3, 14005), 3 * 0x100000 + 14005);
  EXPECT_EQ(AreaBlockGraphicType(3, 640000), 3 * 0x100000 + 640000);
  EXPECT_EQ(AreaBlockGraphicType(3, 641000), 3 * 0x100000);
  EXPECT_EQ(AreaBlockGraphicType(3, 14256), 3 * 0x100000);
  // The top 12 bits carry identifiers up to 4095: from 2048 on the type reads negative.
  for (const int32_t identifier : {1, 7, 2047, 2048, 4095}) {
    EXPECT_EQ(AreaIdentifierOfGraphicType(AreaBlockGraphicType(identifier, 0)), identifier);
    EXPECT_EQ(AreaIdentifierOfGraphicType(AreaBlockGraphicType(identifier, 14005)), identifier);
  }
  EXPECT_EQ(AreaIdentifierOfGraphicType(14005), 0) << "a single-line element is no block element";
  EXPECT_EQ(AreaIdentifierOfGraphicType(0xFFFFF), 0);
  EXPECT_EQ(AreaBlockColour(0, 0), 22);
  EXPECT_EQ(AreaBlockColour(7, 0), 29);
  EXPECT_EQ(AreaBlockColour(8, 0), 8);
  EXPECT_EQ(AreaBlockColour(5, 1), 31);
}

// Every record of the paste buffer becomes a block element; nothing else stays there.
TEST_F(CopyAreaClipTest, ThePasteBufferBecomesBlockElementsOfTheArea) {
  Polyline(REC_POLYLINE, {{10, 10}, {90, 10}}, 2);
  DrawingDataAdress(1);
  const LineAttrib attrib{0, 12, 0};
  const double flat[4] = {10, 50, 90, 50};
  SetLine(&attrib, 2, flat);
  SetWriteGrafikType(14007);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(0);
  Text("Q1", 20, 20, 3);
  Clip(1, 1);
  PasteToBlockElements(0, 5);
  std::vector<Taken> taken = PasteRecords();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].graphicType, 5 * 0x100000);
  EXPECT_EQ(taken[0].colour, 24);
  EXPECT_EQ(taken[1].graphicType, 5 * 0x100000 + 14007);
  EXPECT_EQ(taken[1].colour, 12);
  EXPECT_EQ(taken[2].text, "Q1");
  EXPECT_EQ(taken[2].colour, 24);
  Clip(1, 1);
  PasteToBlockElements(1, 6);
  taken = PasteRecords();
  ASSERT_EQ(taken.size(), 3u);
  for (const Taken& t : taken) EXPECT_EQ(t.colour, 31);
  EXPECT_EQ(taken[1].graphicType, 6 * 0x100000 + 14007);
}

// The refresh converts the fresh graphics on the cover page, whose settings may have the
// single-line page's layers switched off: every record still becomes an element of the
// area, or the placed block would lose its lines and bus-wire names.
TEST_F(CopyAreaClipTest, RecordsOnLayersTheShownPageHasOffBecomeBlockElementsToo) {
  DrawingDataAdress(1);
  SetWriteLayer(7);
  const LineAttrib attrib{0, 12, 0};
  const double flat[4] = {10, 50, 90, 50};
  SetLine(&attrib, 2, flat);
  SetWriteGrafikType(14001);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(0);
  SetWriteLayer(1);
  Text("Q1", 20, 20, 3);
  DrawingSettings* settings = ModuleHost()->DrawingSettingsRecord;
  const int16_t kept = settings->Layers.States[6];
  settings->Layers.States[6] = 1;  // layer 7, shown on the single-line page
  Clip(1, 1);
  settings->Layers.States[6] = 0;  // and off on the cover page
  PasteToBlockElements(0, 5);
  settings->Layers.States[6] = 1;
  const std::vector<Taken> taken = PasteRecords();
  settings->Layers.States[6] = kept;
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].graphicType, 5 * 0x100000 + 14001);
  EXPECT_EQ(taken[1].graphicType, 5 * 0x100000);
}

// A single-line page's cut-out is kept in its record's block while the refresh shows the
// cover page, whose settings have that page's layers off: taken back into the paste
// buffer for the block's writing, it still holds every record.
TEST_F(CopyAreaClipTest, FreshGraphicsKeptInTheirBlockComeBackWhateverLayersTheShownPageHas) {
  DrawingSettings* settings = ModuleHost()->DrawingSettingsRecord;
  const int16_t kept = settings->Layers.States[6];
  settings->Layers.States[6] = 1;  // layer 7, shown on the single-line page
  DrawingDataAdress(1);
  SetWriteLayer(7);
  Polyline(REC_POLYLINE, {{10, 50}, {90, 50}});
  SetWriteLayer(1);
  Text("Q1", 20, 20, 3);
  Clip(1, 1);
  AreaPageBlock block;
  ASSERT_EQ(AllocPageMemoryBlock(&block, "SingleBlokk", 1, kAreaPageBytes), 0);
  settings->Layers.States[6] = 0;  // the cover page shown
  EXPECT_TRUE(PasteToAreaGraphics(nullptr, &block));
  EXPECT_TRUE(AreaGraphicsToPaste(nullptr, nullptr, block));
  settings->Layers.States[6] = 1;
  const std::vector<Taken> taken = PasteRecords();
  settings->Layers.States[6] = kept;
  AreaPageBlockFree(&block);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].type, REC_POLYLINE);
  EXPECT_EQ(taken[1].text, "Q1");
}

// The accepted copy is previewed on the cover page in the colours it will be placed
// with: the drawing's slots take the area page's colours (0..7 into 22..29, 8..21 kept
// in place), or the recolour colour into slot 31 when the block is recoloured.
TEST_F(CopyAreaClipTest, TheAcceptedCopyIsPreviewedInTheAreaPagesColours) {
  Polyline(REC_POLYLINE, {{10, 10}, {90, 10}}, 2);
  ApplDllVezMu* host = TitleBlockHost();
  ASSERT_TRUE(host->DrawingSettingsRecord && host->BaseStateRecord);
  for (int32_t i = 0; i < 32; ++i) host->DrawingSettingsRecord->Colors[i] = 0x100 + i;
  uint32_t* slots = host->BaseStateRecord->ColorsInUse;
  for (int32_t i = 0; i < 32; ++i) slots[i] = 7;
  CopyAreaSettingsRecord() = CopyAreaSettings{};
  MarkedCopyArea& area = MarkedArea();
  area = MarkedCopyArea{};
  area.page = 1;
  area.count = 5;
  std::copy(std::begin(kSquare), std::end(kSquare), area.points);

  CopyAreaSettingsRecord().current.KeepColor = 0;
  AreaCopyAccept();
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(slots[22 + i], 0x100u + i) << "slot " << 22 + i;
  for (int32_t i = 8; i <= 21; ++i) EXPECT_EQ(slots[i], 0x100u + i) << "slot " << i;
  EXPECT_EQ(slots[31], 7u) << "not recoloured";
  EXPECT_EQ(slots[0], 7u);

  for (int32_t i = 0; i < 32; ++i) slots[i] = 7;
  CopyAreaSettingsRecord().current.KeepColor = 1;
  CopyAreaSettingsRecord().current.ChangeColor = 0x123456;
  AreaCopyAccept();
  EXPECT_EQ(slots[31], 0x123456u);
  EXPECT_EQ(slots[22], 7u) << "a recoloured block keeps the other slots";
  EXPECT_EQ(host->DrawingSettingsRecord->Colors[31], 0x100 + 31) << "only the drawing's slots, not the page";
  area = MarkedCopyArea{};
  CopyAreaSettingsRecord() = CopyAreaSettings{};
}

// The polygon's points are the point input's line: the preview's menu offers taking the
// last point back from two points on and starting again from one, by that line.
TEST_F(CopyAreaClipTest, ThePreviewMenuOfThePolygonFollowsThePointInputsLine) {
  ApplDllVezMu* host = TitleBlockHost();
  ASSERT_TRUE(host->BaseStateRecord);
  BaseState& s = *host->BaseStateRecord;
  const int32_t keptBits = host->CommandMenuBits;
  host->CommandMenuBits = static_cast<int32_t>(0x80000001u);
  s.PointCount = 0;
  const auto entries = [] {
    HMENU menu = CreatePopupMenu();
    AreaFloatingMenuAdd(menu);
    std::set<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.insert(GetMenuItemID(menu, i));
    DestroyMenu(menu);
    return ids;
  };
  s.InputPointCount = 2;
  std::set<UINT> ids = entries();
  EXPECT_TRUE(ids.count(1101)) << "Delete";
  EXPECT_TRUE(ids.count(1106)) << "End";
  EXPECT_TRUE(ids.count(1107)) << "Home";
  s.InputPointCount = 1;
  ids = entries();
  EXPECT_FALSE(ids.count(1101));
  EXPECT_TRUE(ids.count(1107));
  s.InputPointCount = 0;
  ids = entries();
  EXPECT_FALSE(ids.count(1107));
  host->CommandMenuBits = keptBits;
}

// The names of the bus wires cut out, from the single-line plan's bus-wire record: along
// the first segment from its start (dx) and off it (dy), read from its end when the line
// runs right to left or downwards, turned with an oblique line; a name longer than the
// first segment is left out, and nothing is added without the record.
TEST_F(CopyAreaClipTest, TheBusWiresCutOutGetTheirNamesAlongTheirFirstSegment) {
  auto wires = std::make_unique<BusWireRecord>();
  std::memset(wires.get(), 0, sizeof(BusWireRecord));
  std::strcpy(wires->name[2], "G1");
  std::strcpy(wires->name[3], "G2");
  std::strcpy(wires->name[4], "HOSSZU-NEV");
  std::strcpy(wires->name[5], "G5");
  std::vector<uint8_t> settings(16000, 0);
  TextAttrib named{};
  named.color = 1;
  named.width = 1.5;
  named.height = 2.5;
  std::memcpy(settings.data() + kBusWireNameAttribOffset, &named, sizeof named);
  const double along = 4, off = 1.5;
  std::memcpy(settings.data() + kBusWireNameAlongOffset, &along, sizeof along);
  std::memcpy(settings.data() + kBusWireNameOffOffset, &off, sizeof off);
  ModuleGlobalsRecord().settings = settings.data();
  const auto bus = [](int32_t number, const Line& points, int32_t colour) {
    SetWriteGrafikType(14001 + number);
    Polyline(REC_POLYLINE, points, colour);
    SetWriteGrafikType(0);
  };
  bus(2, {{90, 80}, {20, 80}, {20, 70}}, 3);  // right to left
  bus(3, {{50, 10}, {50, 60}}, 12);           // upwards
  bus(4, {{10, 30}, {14, 30}, {90, 30}}, 3);  // its name is longer than the first segment
  bus(5, {{10, 10}, {40, 40}}, 3);            // oblique
  Clip(1, 1, 10, 0);

  AreaPages().busWires = nullptr;
  BusWireNameTextsAdd(0);
  EXPECT_EQ(PasteRecords().size(), 4u) << "no names without the bus-wire record";

  AreaPages().busWires = wires.get();
  BusWireNameTextsAdd(0);
  std::vector<Taken> texts;
  for (const Taken& t : PasteRecords())
    if (t.type == REC_TEXT) texts.push_back(t);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "G1");
  EXPECT_NEAR(texts[0].points[0].x, 90 - 4 - 10, 1e-9);
  EXPECT_NEAR(texts[0].points[0].y, 80 + 1.5, 1e-9);
  EXPECT_EQ(texts[0].alignment, 5);
  EXPECT_EQ(texts[0].angle, 0);
  EXPECT_EQ(texts[0].colour, 25) << "colour 3 moved as its line's";
  EXPECT_EQ(texts[0].graphicType, 0) << "a name is no bus-wire line";
  EXPECT_EQ(texts[1].text, "G2");
  EXPECT_NEAR(texts[1].points[0].x, 50 + 1.5 - 10, 1e-9);
  EXPECT_NEAR(texts[1].points[0].y, 10 + 4, 1e-9);
  EXPECT_EQ(texts[1].alignment, 3);
  EXPECT_EQ(texts[1].angle, 90);
  EXPECT_EQ(texts[1].colour, 12);
  EXPECT_EQ(texts[2].text, "G5");
  EXPECT_NEAR(texts[2].angle, 45, 1e-6);
  EXPECT_NEAR(texts[2].points[0].x, 0 + (4 - 1.5) * std::sqrt(0.5), 1e-4);
  EXPECT_NEAR(texts[2].points[0].y, 10 + (4 + 1.5) * std::sqrt(0.5), 1e-4);
  EXPECT_EQ(texts[2].alignment, 3);

  // Recoloured, the names take the single colour.
  Clip(1, 1, 10, 0);
  BusWireNameTextsAdd(1);
  for (const Taken& t : PasteRecords()) {
    if (t.type != REC_TEXT) continue;
    EXPECT_EQ(t.colour, 31) << t.text;
  }
  AreaPages().busWires = nullptr;
  ModuleGlobalsRecord().settings = nullptr;
}

}  // namespace

namespace {

// The rubber band's outline: relative to the reference point, scaled by the distortions.
// The polygon's newest point closes it when it repeats the point before it (a double
// click), or the first point once it is the fifth.
TEST(CopyAreaPolygon, TheNewestPointClosesOnTheFirstFromTheFifthOrOnARepeat) {
  const AreaPoint a{0, 0}, b{10, 0}, c{10, 10};
  const struct {
    AreaPoint before, point;
    int32_t count;
    bool closes;
  } cases[] = {
      {c, a, 5, true},    // four corners, then the first again
      {c, a, 4, false},   // three corners and the first: a triangle is too few
      {c, c, 5, true},    // a double click
      {c, c, 2, true},
      {b, c, 5, false},
      {a, a, 1, false},   // the first point has none before it
  };
  for (const auto& t : cases)
    EXPECT_EQ(PolygonClosingPoint(a, t.before, t.point, t.count), t.closes) << "count " << t.count;
}

TEST(CopyAreaPlacement, TheOutlineIsRelativeToTheReferenceAndScaled) {
  MarkedCopyArea area;
  area.count = 5;
  for (int i = 0; i < 5; ++i) area.points[i] = kSquare[i];
  area.reference = {100, 100};
  double flat[10] = {};
  AreaPlacementOutline(area, 0.5, 2.0, flat);
  EXPECT_DOUBLE_EQ(flat[0], 0);
  EXPECT_DOUBLE_EQ(flat[1], 0);
  EXPECT_DOUBLE_EQ(flat[2], -50);
  EXPECT_DOUBLE_EQ(flat[3], 0);
  EXPECT_DOUBLE_EQ(flat[4], -50);
  EXPECT_DOUBLE_EQ(flat[5], -200);
  // Neither erase nor draw: nothing is drawn, nothing is asked of the base.
  AreaPlacementRubber(0);
}

}  // namespace

namespace {

// The group a block leaves on the cover page: "Copy Area" with its code, its item read
// back whole, the outline scaled by the distortions and placed at the insertion point
// with the angle; the marker is written unscaled at the reference point.
TEST_F(CopyAreaClipTest, TheAreaGroupCarriesItsItemAndItsPlacedOutline) {
  CopyAreaSettingsRecord() = CopyAreaSettings{};
  CopyAreaGroupValues v;
  v.identifier = 7;
  v.coverPage = 2;
  v.sourcePage = 3;
  v.reference = {100, 100};
  v.insertion = v.placement = {300, 200};
  v.distortion[0] = 0.5;
  v.distortion[1] = 2;
  v.angle = 0;
  v.cuts = {1, 1, 2, 1, 0};
  v.field = 4;
  v.scaled = 1;
  v.count = 5;
  v.points = kSquare;
  ASSERT_EQ(WriteCopyAreaGroup(v), 0);
  DrawingDataAdress(1);
  rewind_record();
  ASSERT_EQ(next_record(254, 1), REC_GROUP_START);
  record_data_read(REC_GROUP_START);
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  EXPECT_STREQ(code1, "BlCp7");
  CopyAreaData item{};
  ASSERT_TRUE(CopyAreaDataOfGroup(name, &item, CopyAreaCurrentCuts()));
  EXPECT_EQ(item.identifier, 7);
  EXPECT_EQ(item.coverPage, 2);
  EXPECT_EQ(item.singleLinePage, 3);
  EXPECT_EQ(item.field, 4);
  EXPECT_DOUBLE_EQ(item.insertion[0], 300);
  EXPECT_DOUBLE_EQ(item.distortion[1], 2);
  EXPECT_EQ(item.symbolCut, 2);
  uint8_t type = 0;
  while ((type = next_record(254, 1)) != REC_TERMINATOR && type != REC_POLYLINE) {}
  ASSERT_EQ(type, REC_POLYLINE);
  record_data_read(REC_POLYLINE);
  LineAttrib a{};
  int32_t n = 0;
  double p[20] = {};
  GetLine(&a, &n, p);
  ASSERT_EQ(n, 5);
  EXPECT_NEAR(p[0], 300, 1e-9) << "the reference corner at the insertion point";
  EXPECT_NEAR(p[1], 200, 1e-9);
  EXPECT_NEAR(p[2], 250, 1e-9) << "100 wide, half of it";
  EXPECT_NEAR(p[5], 0, 1e-9) << "100 high, twice";
  EXPECT_EQ(a.lineType, 2) << "the outline's line of the settings";
  DrawingDataAdress(0);
  rewind_record();
  EXPECT_EQ(next_record(254, 1), REC_TERMINATOR) << "the paste buffer is left empty";
  DrawingDataAdress(1);
}

// Only the elements of the block's identifier come back, with their graphic types.
TEST_F(CopyAreaClipTest, TheElementsOfOneBlockAreTakenBackIntoThePasteBuffer) {
  for (int32_t type : {7 << 20, (7 << 20) + 14005, 8 << 20, 14005, 0}) {
    DrawingDataAdress(1);
    SetWriteGrafikType(type);
    Polyline(REC_POLYLINE, {{10, 10}, {20, 10}});
  }
  SetWriteGrafikType(0);
  CopyBlockElementsToPaste(7);
  const std::vector<Taken> taken = PasteRecords();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].graphicType, 7 << 20);
  EXPECT_EQ(taken[1].graphicType, (7 << 20) + 14005);

  // An identifier from 2048 on makes the graphic type negative: its elements still come back.
  const int32_t high = AreaBlockGraphicType(2100, 0);
  ASSERT_LT(high, 0);
  DrawingDataAdress(1);
  SetWriteGrafikType(high);
  Polyline(REC_POLYLINE, {{10, 10}, {30, 10}});
  SetWriteGrafikType(0);
  CopyBlockElementsToPaste(2100);
  const std::vector<Taken> highTaken = PasteRecords();
  ASSERT_EQ(highTaken.size(), 1u);
  EXPECT_EQ(highTaken[0].graphicType, high);
}

}  // namespace

namespace {

// A marker of the area `identifier` made in `field` for cover page `coverPage`.
void Marker(int32_t identifier, int32_t field, int32_t coverPage) {
  CopyAreaGroupValues v;
  v.identifier = identifier;
  v.field = field;
  v.coverPage = coverPage;
  v.sourcePage = 1;
  v.reference = v.placement = {0, 0};
  v.count = 5;
  v.points = kSquare;
  ASSERT_EQ(WriteCopyAreaGroup(v), 0);
}

// The markers of a single-line page counted by their kind; an item of another version
// is no copy area; the refresh counts the current cover page's markers as the others.
TEST_F(CopyAreaClipTest, TheMarkersOfAPageAreCountedByTheirKind) {
  CopyAreaSettingsRecord() = CopyAreaSettings{};
  Marker(3, 1, 2);
  Marker(9, 1, 3);
  Marker(4, 2, 1);
  // A "Copy Area" of another version is none.
  CopyAreaData other{};
  std::memcpy(other.version, "V8.50", 6);
  other.identifier = 40;
  GroupOfOneLine("Copy Area", &other);

  CopyAreaPages& pages = AreaPages();
  pages.currentField = 1;
  pages.currentCoverPage = 2;
  pages.refreshDialog = 0;
  pages.singleLine[0] = AreaPageBlock{};
  CountAreaMarkersOnSingleLinePage(0);
  EXPECT_EQ(pages.singleLine[0].ofThisCover, 1);
  EXPECT_EQ(pages.singleLine[0].ofOtherCover, 1);
  EXPECT_EQ(pages.singleLine[0].ofOtherField, 1);
  EXPECT_EQ(CopyAreaSettingsRecord().tableCapacity, 3);
  EXPECT_EQ(CopyAreaSettingsRecord().highestIdentifier, 9);

  pages.refreshDialog = 1;
  pages.singleLine[0] = AreaPageBlock{};
  CountAreaMarkersOnSingleLinePage(0);
  EXPECT_EQ(pages.singleLine[0].ofThisCover, 0);
  EXPECT_EQ(pages.singleLine[0].ofOtherCover, 2);
  pages.refreshDialog = 0;
  CopyAreaSettingsRecord() = CopyAreaSettings{};
}

TEST(CopyAreaPageMemory, ABlockIsTakenZeroedWithItsSpillNameAndGivenBack) {
  AreaPageBlock block;
  ASSERT_EQ(AllocPageMemoryBlock(&block, "SinglPage", 3, kAreaPageBytes), 0);
  EXPECT_STREQ(block.buffer.spillName, "SinglPage3.Tmp");
  EXPECT_NE(block.buffer.memoryHandle, nullptr);
  EXPECT_EQ(block.buffer.memoryCapacity, kAreaPageBytes);
  AreaPageBlockFree(&block);
  EXPECT_EQ(block.buffer.memoryHandle, nullptr);
}

}  // namespace

namespace {

// The groups of the current drawing: name, first code, layer and item.
struct AreaGroup {
  std::string code;
  int32_t layer;
  CopyAreaData item;
  Line outline;
};
std::vector<AreaGroup> AreaGroups() {
  std::vector<AreaGroup> out;
  rewind_record();
  for (uint8_t type = next_record(254, 1); type != REC_TERMINATOR; type = next_record(254, 1)) {
    if (type != REC_GROUP_START) continue;
    const int32_t address = get_record_adress(1002);
    const int32_t layer = get_record_layer();
    record_data_read(REC_GROUP_START);
    char name[51] = {}, code1[51] = {}, code2[51] = {};
    DbElemNamesGet(name, code1, code2);
    AreaGroup g{code1, layer, {}, {}};
    set_record_adress(address);
    if (!CopyAreaDataOfGroup(name, &g.item, CopyAreaCurrentCuts())) continue;
    uint8_t member = 0;
    while ((member = next_record(254, 1)) != REC_TERMINATOR && member != REC_POLYLINE) {}
    if (member == REC_POLYLINE) {
      record_data_read(REC_POLYLINE);
      LineAttrib a{};
      int32_t n = 0;
      double p[2 * MAX_WORK_POINTS] = {};
      GetLine(&a, &n, p);
      for (int32_t i = 0; i < n; ++i) g.outline.push_back({p[2 * i], p[2 * i + 1]});
    }
    out.push_back(g);
    set_record_adress(address);
    next_record(254, 1);
  }
  return out;
}

// The polylines of the current drawing with their graphic types and layers.
struct DrawnLine {
  int32_t graphicType, layer, colour;
  Line points;
};
std::vector<DrawnLine> DrawnLines() {
  std::vector<DrawnLine> out;
  ApplDllVezMu* host = ModuleGlobalsRecord().host;
  const int32_t skip = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  rewind_record();
  for (uint8_t type = next_record(254, 1); type != REC_TERMINATOR; type = next_record(254, 1)) {
    if (type != REC_POLYLINE) continue;
    const int32_t address = get_record_adress(1002);
    DrawnLine d{GetGrafikType(), get_record_layer(), 0, {}};
    record_data_read(REC_POLYLINE);
    LineAttrib a{};
    int32_t n = 0;
    double p[2 * MAX_WORK_POINTS] = {};
    GetLine(&a, &n, p);
    d.colour = a.color;
    for (int32_t i = 0; i < n; ++i) d.points.push_back({p[2 * i], p[2 * i + 1]});
    out.push_back(d);
    set_record_adress(address);
  }
  host->GroupSkipMode = skip;
  return out;
}

// The rectangle tool's outline is five points from the second corner round; a polygon
// of three points is dropped, one of four is closed.
TEST(CopyAreaOutline, TheRectangleGivesFivePointsAPolygonNeedsFour) {
  RectangleAreaOutline(10, 20, 110, 70, 2);
  const MarkedCopyArea& area = MarkedArea();
  ASSERT_EQ(area.count, 5);
  const AreaPoint expected[5] = {{110, 70}, {10, 70}, {10, 20}, {110, 20}, {110, 70}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(area.points[i].x, expected[i].x) << i;
    EXPECT_DOUBLE_EQ(area.points[i].y, expected[i].y) << i;
  }
  EXPECT_DOUBLE_EQ(area.reference.x, 110);
  EXPECT_EQ(area.page, 2);
  const AreaPoint three[3] = {{0, 0}, {10, 0}, {10, 10}};
  EXPECT_FALSE(PolygonAreaFinish(three, 3, 1));
  EXPECT_EQ(area.page, 2) << "the marked area stays";
  const AreaPoint four[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  ASSERT_TRUE(PolygonAreaFinish(four, 4, 1));
  EXPECT_EQ(area.count, 5);
  EXPECT_DOUBLE_EQ(area.points[4].x, 0);
  EXPECT_DOUBLE_EQ(area.reference.y, 0);
  MarkedArea() = MarkedCopyArea{};
}

// An area of a single-line page copied onto the cover page: the copied lines keep their
// bus-wire types as block elements of the next identifier on the layer of the copied
// graphics, moved and scaled from the area's reference point to the insertion point; the
// block's group and the page's marker carry the same item, the marker unturned at the
// reference point; the page's colours come into the cover page's slots 22..29.
TEST_F(CopyAreaClipTest, ANewAreaIsPlacedOnTheCoverPageWithItsMarker) {
  CopyAreaSettingsRecord() = CopyAreaSettings{};
  CopyAreaSettingsRecord().loaded = true;
  CopyAreaSettingsRecord().highestIdentifier = 2;
  CopyAreaSettingsRecord().current.KeepColor = 0;
  CopyAreaSettingsRecord().current.DistortionX = 2;
  CopyAreaSettingsRecord().current.DistortionY = 2;
  AreaPageBlock page;
  ASSERT_EQ(AllocPageMemoryBlock(&page, "SinglPage", 1, kAreaPageBytes), 0);
  RecordBufferDesc* cover = DrawingDataAdressExt(&page.buffer, 1);
  all_grafik_layers_clear();
  SetWriteLayer(1);
  SetWriteGrafikType(14003);
  Polyline(REC_POLYLINE, {{10, 50}, {90, 50}}, 3);
  SetWriteGrafikType(0);
  Polyline(REC_POLYLINE, {{150, 50}, {190, 50}}, 3);  // outside the area

  RectangleAreaOutline(0, 0, 100, 100, 1);
  MarkedArea().angle = 90;
  AreaCopyAccept();
  DrawingSettings source{};
  for (int i = 0; i < 32; ++i) source.Colors[i] = 0x010101 * i;
  NewAreaPlacement placement;
  placement.insertion = {300, 200};
  placement.coverPage = 1;
  placement.field = 1;
  placement.source = &source;

  DrawingDataAdressExt(cover, 1);
  DrawingSettings* settings = ModuleGlobalsRecord().host->DrawingSettingsRecord;
  ASSERT_NE(settings, nullptr);
  ASSERT_EQ(PlaceNewAreaBlock(placement), 0);
  const int32_t graphicsLayer = LayerIndexByName(kCopiedGraphicsLayerName);
  const int32_t areaLayer = LayerIndexByName(kCopyAreaLayerName);
  ASSERT_GE(graphicsLayer, 0);
  ASSERT_GE(areaLayer, 0);
  EXPECT_EQ(settings->Colors[25], 0x030303) << "the page's colour 3 in slot 25";
  EXPECT_EQ(settings->Colors[12], 0x0C0C0C);
  std::vector<DrawnLine> lines = DrawnLines();
  ASSERT_EQ(lines.size(), 2u) << "the bus wire and the block's outline";
  EXPECT_EQ(lines[0].graphicType, 3 * 0x100000 + 14003);
  EXPECT_EQ(lines[0].layer, graphicsLayer + 1);
  EXPECT_EQ(lines[0].colour, 25);
  ASSERT_EQ(lines[0].points.size(), 2u);
  // (10, 50) is (-90, -50) from the reference, twice that turned by 90 degrees the way
  // the system's angles run.
  EXPECT_NEAR(lines[0].points[0].x, 300 - 100, 1e-4);
  EXPECT_NEAR(lines[0].points[0].y, 200 + 180, 1e-4);
  std::vector<AreaGroup> groups = AreaGroups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].code, "BlCp3");
  EXPECT_EQ(groups[0].layer, areaLayer + 1);
  EXPECT_EQ(groups[0].item.identifier, 3);
  EXPECT_EQ(groups[0].item.singleLinePage, 1);
  EXPECT_DOUBLE_EQ(groups[0].item.insertion[0], 300);
  EXPECT_DOUBLE_EQ(groups[0].item.reference[0], 100);
  EXPECT_DOUBLE_EQ(groups[0].item.angle, 90);

  DrawingDataAdressExt(&page.buffer, 1);
  ASSERT_EQ(WriteNewAreaMarker(placement), 0);
  groups = AreaGroups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].code, "BlCp3");
  EXPECT_DOUBLE_EQ(groups[0].item.insertion[0], 300);
  ASSERT_EQ(groups[0].outline.size(), 5u);
  EXPECT_NEAR(groups[0].outline[1].x, 0, 1e-9) << "unscaled and unturned, where the area was marked";
  EXPECT_NEAR(groups[0].outline[1].y, 100, 1e-9);
  CopyAreaPages& pages = AreaPages();
  pages.currentField = 1;
  pages.currentCoverPage = 1;
  pages.singleLine[0] = AreaPageBlock{};
  CountAreaMarkersOnSingleLinePage(0);
  EXPECT_EQ(pages.singleLine[0].ofThisCover, 1);

  DrawingDataAdressExt(cover, 1);
  AreaPageBlockFree(&page);
  MarkedArea() = MarkedCopyArea{};
  CopyAreaSettingsRecord() = CopyAreaSettings{};
}

}  // namespace

namespace {

// The texts of the current drawing with their graphic types.
std::vector<std::pair<int32_t, std::string>> DrawnTexts() {
  std::vector<std::pair<int32_t, std::string>> out;
  ApplDllVezMu* host = ModuleGlobalsRecord().host;
  const int32_t skip = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  rewind_record();
  for (uint8_t type = next_record(254, 1); type != REC_TERMINATOR; type = next_record(254, 1)) {
    if (type != REC_TEXT) continue;
    const int32_t address = get_record_adress(1002);
    const int32_t graphicType = GetGrafikType();
    record_data_read(REC_TEXT);
    TextAttrib a{};
    int32_t n = 0;
    double at[2] = {};
    char text[256] = "";
    GetText(&a, &n, at, text);
    out.push_back({graphicType, std::string(text, static_cast<size_t>(n > 0 ? n : 0))});
    set_record_adress(address);
  }
  host->GroupSkipMode = skip;
  return out;
}

// A bus wire renamed on the single-line page after its area was copied: the refresh
// finds the marker and the block, cuts the area afresh with the bus-wire names and puts
// the new block where the old one stood; the old elements are gone, the new name is
// among the block's texts, one group of the area is left.
TEST_F(CopyAreaClipTest, ARefreshedBlockShowsTheRenamedBusWire) {
  CopyAreaSettingsRecord() = CopyAreaSettings{};
  CopyAreaSettingsRecord().loaded = true;
  auto wires = std::make_unique<BusWireRecord>();
  std::memset(wires.get(), 0, sizeof(BusWireRecord));
  std::strcpy(wires->name[2], "W1");
  std::vector<uint8_t> settings(16000, 0);
  TextAttrib named{};
  named.width = 1.5;
  named.height = 2.5;
  std::memcpy(settings.data() + kBusWireNameAttribOffset, &named, sizeof named);
  ModuleGlobalsRecord().settings = settings.data();
  AreaPages().busWires = wires.get();

  AreaPageBlock page;
  ASSERT_EQ(AllocPageMemoryBlock(&page, "SinglPage", 1, kAreaPageBytes), 0);
  RecordBufferDesc* cover = DrawingDataAdressExt(&page.buffer, 1);
  all_grafik_layers_clear();
  SetWriteLayer(1);
  SetWriteGrafikType(14003);
  Polyline(REC_POLYLINE, {{10, 50}, {90, 50}}, 3);
  SetWriteGrafikType(0);
  RectangleAreaOutline(0, 0, 100, 100, 1);
  AreaCopyAccept();
  NewAreaPlacement placement;
  placement.insertion = {300, 200};
  placement.coverPage = 1;
  placement.field = 1;
  DrawingDataAdressExt(cover, 1);
  ASSERT_EQ(PlaceNewAreaBlock(placement), 0);
  EXPECT_TRUE(DrawnTexts().empty()) << "a new block has no bus-wire names";
  DrawingDataAdressExt(&page.buffer, 1);
  ASSERT_EQ(WriteNewAreaMarker(placement), 0);

  // Renamed in the bus-wire list.
  std::strcpy(wires->name[2], "W1-UJ");
  CopyAreaFound found;
  ASSERT_TRUE(AreaMarkerFind(1, &found));
  EXPECT_NEAR(found.markerReference.x, 100, 1e-9);
  ASSERT_EQ(found.count, 5);
  AreaFreshGraphics(found);
  DrawingDataAdressExt(cover, 1);
  ASSERT_TRUE(AreaBlockFind(1, &found));
  EXPECT_NEAR(found.blockReference.x, 300, 1e-9);
  EXPECT_GE(DeleteAreaBlock(1), 2) << "the group and the bus wire";
  ASSERT_EQ(RefreshAreaBlock(found, 1, nullptr), 0);

  const auto texts = DrawnTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].second, "W1-UJ");
  EXPECT_EQ(texts[0].first, 1 * 0x100000) << "a block element of the area";
  size_t wiresLeft = 0;
  for (const DrawnLine& l : DrawnLines()) wiresLeft += l.graphicType == 0x100000 + 14003 ? 1 : 0;
  EXPECT_EQ(wiresLeft, 1u) << "the old bus wire of the block is gone";
  const std::vector<AreaGroup> groups = AreaGroups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].code, "BlCp1");
  EXPECT_DOUBLE_EQ(groups[0].item.insertion[0], 300);

  AreaPageBlockFree(&page);
  AreaPages().busWires = nullptr;
  ModuleGlobalsRecord().settings = nullptr;
  MarkedArea() = MarkedCopyArea{};
  CopyAreaSettingsRecord() = CopyAreaSettings{};
}

}  // namespace

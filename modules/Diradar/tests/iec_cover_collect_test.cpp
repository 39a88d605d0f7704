// The collection of a cover page's IEC 61850 elements from the drawing of a generated
// page of the sample's field: which logic elements and GOOSE bus-wire segments are
// listed, and what their records take from the groups.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../../modulelib/iec/tests/cover_group_fixture.h"
#include "analysis_page_fixture.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "connections/iec_links.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "highlight.h"
#include "module_canvas.h"
#include "moduleentry/progress_dialogs.h"
#include "logicalnodes/page_connect.h"
#include "runs/phase_sequencer.h"
#include "plandata/stamp.h"
#include "plans/plan_pages.h"
#include "coordinates.h"
#include "cp1250.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/project_state.h"
#include "runs/total_generation.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::vector<uint8_t> Block(size_t size, const char* tag) {
  std::vector<uint8_t> b(size);
  PutText(b, tag);
  return b;
}

// A logic element of the kind and source with its link id, the link point 7.5 right of
// its insertion point; without the Connect block when told.
void LogicElement(int32_t kind, int32_t source, int32_t linkId, bool connect = true) {
  std::vector<uint8_t> boolean = Block(246, "Boolean-V8.50");
  PutInt(boolean, 14, linkId);
  PutInt(boolean, 18, kind);
  PutInt(boolean, 38, source);
  std::vector<std::pair<const char*, std::vector<uint8_t>>> blocks = {{"Boolean", boolean},
                                                                       {"Attrib", Block(686, "Graphic-V8.50")}};
  if (source == 0) blocks.push_back({"Physical", Block(100, "Physical-V8.50")});
  if (source == 1) blocks.push_back({"Goose", Block(1130, "Goose-V8.50")});
  if (connect) {
    std::vector<uint8_t> c = Block(207, "Connect-V8.50");
    const double offset = 7.5;
    std::memcpy(&c[199], &offset, sizeof offset);
    blocks.push_back({"Connect", c});
  }
  Group("Boolean", 900000, blocks);
}

class CoverCollect : public analysis_page::AnalysisPageTest {
 protected:
  // A record read makes its layer the write layer: every case writes its groups on the
  // first layer, whatever the case before it read last.
  void SetUp() override {
    AnalysisPageTest::SetUp();
    SetActiveWriteLayer(1);
  }
  void TearDown() override {
    ClearLinkRows();
    IecLinks().busWires.clear();
    IecLinks().connectors.clear();
    AnalysisPageTest::TearDown();
  }
};

TEST_F(CoverCollect, TheLinkedLogicElementsAndTheTwoPointBusWiresAreListed) {
  CurrentFieldState().pageNumber = 3;
  LogicElement(0, 0, 11);
  LogicElement(2, 1, 12);
  LogicElement(0, 2, 13);         // a board input: neither Physical nor Goose block
  LogicElement(1, 0, 14);         // kind 1 carries no link
  LogicElement(3, 0, 15);
  LogicElement(0, 0, 16, false);  // no Connect block
  Group("Goose-BusWire", 643000, {{"Goose-BusWire", Block(985, "DataBus-V8.50")}}, {12, 240, 60, 240});
  Group("Goose-BusWire", 643000, {{"Goose-BusWire", Block(985, "DataBus-V8.50")}}, {12, 240, 30, 240, 60, 240});
  Group("Goose-BusWire", 643000, {{"Goose-BusWire", Block(985, "DataBus-V7.00")}}, {12, 240, 60, 240});
  CollectPageIecElements();
  const IecLinkLists& l = IecLinks();
  ASSERT_EQ(l.elements.size(), 3u);
  const int32_t expected[] = {11, 12, 13};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(IecGet<int32_t>(l.elements[i], iec_at::kLinkId), expected[i]);
    EXPECT_EQ(l.elements[i].field, 1);
    EXPECT_EQ(l.elements[i].page, 3);
    EXPECT_DOUBLE_EQ(l.elements[i].linkX, 127.5);
    EXPECT_DOUBLE_EQ(l.elements[i].linkY, 80);
    EXPECT_NE(l.elements[i].address, 0);
  }
  ASSERT_EQ(l.busWires.size(), 1u);
  EXPECT_EQ(l.busWires[0].startKey, 30102);
  EXPECT_EQ(l.busWires[0].startPage, 3);
  EXPECT_DOUBLE_EQ(l.busWires[0].endX, 60);
}

// An out-of-date element drawn anew by the rewrite: the old group goes, the new one
// carries the record's blocks at the element's place, and only the marked input and
// output elements of the page are touched (a board input never is).
TEST_F(CoverCollect, AMarkedElementIsDrawnAnewWithItsRecordsBlocksAndTheOthersStay) {
  CurrentFieldState().pageNumber = 3;
  LogicElement(0, 0, 11);
  LogicElement(2, 1, 12);
  LogicElement(0, 2, 13);
  CollectPageIecElements();
  ASSERT_EQ(IecLinks().elements.size(), 3u);
  const int32_t untouched = IecLinks().elements[1].address, board = IecLinks().elements[2].address;
  for (LogicElementRecord& e : IecLinks().elements) {
    if (IecGet<int32_t>(e, iec_at::kLinkId) == 12) continue;
    // What the database side brought: the linked position lost.
    IecSet<int32_t>(e, iec_at::kConnectState, 8);
    e.flags |= kElementRewrite;
  }
  const double x = IecLinks().elements[0].x, y = IecLinks().elements[0].y;

  EXPECT_TRUE(RewriteLogicElements(1, 3));
  EXPECT_FALSE(RewriteLogicElements(1, 4));

  // The page read again: one group per element, the rewritten one with its new state.
  IecLinks().elements.clear();
  CollectPageIecElements();
  ASSERT_EQ(IecLinks().elements.size(), 3u);
  auto element = [](int32_t linkId) -> const LogicElementRecord& {
    for (const LogicElementRecord& e : IecLinks().elements)
      if (IecGet<int32_t>(e, iec_at::kLinkId) == linkId) return e;
    return IecLinks().elements.back();
  };
  EXPECT_EQ(IecGet<int32_t>(element(11), iec_at::kLinkId), 11);
  EXPECT_EQ(IecGet<int32_t>(element(11), iec_at::kConnectState), 8);
  EXPECT_DOUBLE_EQ(element(11).x, x);
  EXPECT_DOUBLE_EQ(element(11).y, y);
  EXPECT_EQ(element(12).address, untouched);
  EXPECT_EQ(IecGet<int32_t>(element(12), iec_at::kConnectState), 0);
  EXPECT_EQ(element(13).address, board);
  EXPECT_EQ(IecGet<int32_t>(element(13), iec_at::kConnectState), 0);
}

// A GOOSE input drawn anew ends its link where its new drawing puts it, and its LINK row
// takes that point to be written; a row that is to go stays marked to go.
TEST_F(CoverCollect, ARedrawnElementsLinkPointMovesItsRowAlong) {
  CurrentFieldState().pageNumber = 3;
  LogicElement(0, 1, 21);
  LogicElement(0, 1, 22);
  CollectPageIecElements();
  ASSERT_EQ(IecLinks().elements.size(), 2u);
  for (LogicElementRecord& e : IecLinks().elements) {
    // What the database side brought: the linked position lost.
    IecSet<int32_t>(e, iec_at::kConnectState, 8);
    e.flags |= kElementRewrite;
    Link row;
    row.PLANTYPE = "CURRENT-COVER";
    row.LINK_ID = IecGet<int32_t>(e, iec_at::kLinkId);
    row.LINK_FIELD = 1;
    row.LINK_PAGE = 3;
    row.LINK_X = e.linkX;
    row.LINK_Y = e.linkY;
    row.OLDID = row.LINK_ID == 22 ? kLinkRowDelete : 0;
    IecLinks().rows.push_back(row);
  }
  const double before = IecLinks().elements[0].linkX;

  ASSERT_TRUE(RewriteLogicElements(1, 3));

  const LogicElementRecord& first = IecLinks().elements[0];
  const double linkX = first.x + IecGet<double>(first, iec_at::kConnectOffsetX);
  ASSERT_NE(linkX, before) << "the input's drawing puts its link end elsewhere than the fixture's offset";
  EXPECT_DOUBLE_EQ(first.linkX, linkX);
  EXPECT_DOUBLE_EQ(IecLinks().rows[0].LINK_X, linkX);
  EXPECT_DOUBLE_EQ(IecLinks().rows[0].LINK_Y, first.linkY);
  EXPECT_EQ(IecLinks().rows[0].OLDID, kLinkRowUpdate);
  EXPECT_EQ(IecLinks().rows[1].OLDID, kLinkRowDelete);
  // The page read again shows the same link end.
  IecLinks().elements.clear();
  CollectPageIecElements();
  ASSERT_EQ(IecLinks().elements.size(), 2u);
  for (const LogicElementRecord& e : IecLinks().elements) {
    if (IecGet<int32_t>(e, iec_at::kLinkId) != 21) continue;
    EXPECT_DOUBLE_EQ(e.linkX, linkX);
  }
}

// The layers that the loaded page's live records stand on.
std::set<int32_t> RecordLayers() {
  std::set<int32_t> layers;
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type == REC_EMPTY) continue;
    record_data_read(type);
    layers.insert(get_record_layer());
  }
  return layers;
}

// A logic element and a bus-wire segment that stand on other layers than the active one
// are drawn anew on their own layers, every record of their groups, and the active layer
// stays what it was.
TEST_F(CoverCollect, ARewrittenElementAndSegmentStayOnTheirOwnLayers) {
  CurrentFieldState().pageNumber = 3;
  DrawingSettings& settings = *TitleBlockHost()->DrawingSettingsRecord;
  settings.Layers.States[2] = settings.Layers.States[3] = 1;
  SetWriteLayer(4);
  LogicElement(0, 0, 11);
  SetWriteLayer(3);
  Group("Goose-BusWire", 643000, {{"Goose-BusWire", Block(985, "DataBus-V8.50")}}, {120, 80, 170, 80});
  SetWriteLayer(1);
  CollectPageIecElements();
  ASSERT_EQ(IecLinks().elements.size(), 1u);
  ASSERT_EQ(IecLinks().busWires.size(), 1u);
  ASSERT_EQ(IecLinks().elements[0].layer, 4);
  ASSERT_EQ(IecLinks().busWires[0].layer, 3);
  IecSet<int32_t>(IecLinks().elements[0], iec_at::kConnectState, 8);
  IecLinks().elements[0].flags |= kElementRewrite;
  IecLinks().busWires[0].flags = 8 | 1;

  EXPECT_TRUE(RewriteLogicElements(1, 3));
  EXPECT_TRUE(RewriteBusWires(1, 3));
  EXPECT_EQ(ActiveLayerGet(), 1);

  IecLinks().elements.clear();
  IecLinks().busWires.clear();
  CollectPageIecElements();
  ASSERT_EQ(IecLinks().elements.size(), 1u);
  ASSERT_EQ(IecLinks().busWires.size(), 1u);
  EXPECT_EQ(IecLinks().elements[0].layer, 4);
  EXPECT_EQ(IecLinks().busWires[0].layer, 3);
  // Every record of the page belongs to one of the two groups: none is left on the
  // active layer.
  EXPECT_EQ(RecordLayers(), (std::set<int32_t>{3, 4}));
}

// The analysis holds its title block buffers as a general plan's (settings per page),
// but the cover page it rewrites is read with its title block's layers and stored, as
// the cover page editor stores it, without settings of its own: the editor reads it
// again with the title block's layers, a copied area's among them, and its element.
TEST_F(CoverCollect, ARewrittenCoverPageIsStoredInItsOwnFormAndKeepsItsTitleBlocksLayers) {
  ProjectTitleBlocksUse();
  const std::string copied = cp1250::FromUtf8("Másolt területek...");
  // The cover page editor: the title block with the copied area's layer, the page with
  // an element on that layer.
  ASSERT_NE(StampMemoryAlloc(1), 0);
  CurrentFieldState().pageKind = 1;
  CurrentFieldState().pageNumber = 1;
  ASSERT_NE(StampFileLoad(1, 1, 1), 0);
  DrawingSettings* settings = TitleBlockHost()->DrawingSettingsRecord;
  // The area's layer follows the title block's own (the file keeps the named ones).
  int copiedSlot = 0;
  while (copiedSlot < LAYER_COUNT - 1 && settings->Layers.Names[copiedSlot][0] != 0) ++copiedSlot;
  std::snprintf(settings->Layers.Names[copiedSlot], sizeof settings->Layers.Names[copiedSlot], "%s", copied.c_str());
  settings->Layers.States[copiedSlot] = 1;
  settings->Modified = 1;
  ASSERT_EQ(StampFileSave(1, 1, 1), 0);
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  SetWriteLayer(copiedSlot + 1);
  LogicElement(0, 0, 11);
  SetWriteLayer(1);
  ASSERT_EQ(SavePageDrawing(1), 1);
  const std::string page = Linux(std::string(page_jobs::kAll) + "/MEZO__1/AramElso_1.Grf");
  ASSERT_TRUE(std::filesystem::exists(page));
  // Another kind's page was shown last: its layers are in the drawing settings.
  std::memset(settings->Layers.Names[copiedSlot], 0, sizeof settings->Layers.Names[copiedSlot]);

  // The analysis: its buffers, the page collected, its element marked and rewritten.
  ASSERT_NE(StampMemoryAlloc(12), 0);
  CurrentAnalysisRun().pages = 1;
  StampFileLoad(1, 1, 1);
  AnalysisPageLoadProgress(1, 1, 0);
  IecLinks().elements.clear();
  CollectPageIecElements();
  ASSERT_EQ(IecLinks().elements.size(), 1u);
  // What the database side brought: the linked position lost.
  IecSet<int32_t>(IecLinks().elements[0], iec_at::kConnectState, 8);
  IecLinks().elements[0].flags |= kElementRewrite;
  EXPECT_FALSE(RewriteChangedCoverPages());

  std::ifstream in(page, std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(stored.find("<Draws__Data>"), std::string::npos) << "no settings of its own";

  // The editor reads the page again.
  ASSERT_NE(StampMemoryAlloc(1), 0);
  std::memset(settings->Layers.Names[copiedSlot], 0, sizeof settings->Layers.Names[copiedSlot]);
  ASSERT_NE(StampFileLoad(1, 1, 1), 0);
  CurrentPageSet(1);
  EXPECT_EQ(std::string(settings->Layers.Names[copiedSlot]), copied);
  IecLinks().elements.clear();
  CollectPageIecElements();
  EXPECT_EQ(IecLinks().elements.size(), 1u);
}

// A page connector at the point with its own number, and a function wire of the slot
// drawn with the line values through the points.
void Connector(double x, double y, int32_t own) {
  std::vector<uint8_t> block = Block(61, "Planwise-V8.50");
  block[15] = 1;
  PutInt(block, 16, own);
  Group("PageConnect", 641020, {{"PageConnect", block}}, {x, y, x + 5, y}, x, y);  // with its arrow
}
void FunctionWire(int32_t slot, const LineAttrib& line, std::vector<double> points) {
  SetWriteGrafikType(16000 + slot);
  SetLine(&line, static_cast<int32_t>(points.size() / 2), points.data());
  record_write(REC_POLYLINE);
  SetWriteGrafikType(0);
}

// Each connector finds the function wire it stands on: at the wire's end it takes the
// direction of that end, on the wire between its ends only the wire; a connector off
// every wire finds none. The found wire gives its line values, its colour as the
// target's style, its kind's slot and the kind's name. (Angles turn clockwise, as the
// cover page editor places a connector at a wire's end: a wire coming up ends at 270.)
// The texts of the loaded page's drawing.
std::vector<std::string> PageTexts() {
  std::vector<std::string> texts;
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_TEXT) continue;
    record_data_read(REC_TEXT);
    TextAttrib attrib{};
    int32_t count = 0;
    double position[2] = {};
    char text[MAX_TEXT_CHARS + 1] = {};
    GetText(&attrib, &count, position, text);
    texts.emplace_back(text);
  }
  return texts;
}

// A bus-wire segment whose neighbour moved is drawn anew along its old line, with the
// page reference of the neighbour before its start.
TEST_F(CoverCollect, ASegmentWhoseNeighbourChangedIsDrawnAnewWithItsReference) {
  CurrentFieldState().pageNumber = 3;
  Group("Goose-BusWire", 643000, {{"Goose-BusWire", Block(985, "DataBus-V8.50")}}, {120, 80, 170, 80});
  CollectPageIecElements();
  ASSERT_EQ(IecLinks().busWires.size(), 1u);
  GooseBusWireSegmentRecord& s = IecLinks().busWires[0];
  const double left = s.left, right = s.right;
  // What the chaining found: the previous segment ends on page 2.
  IecSet<int32_t>(s, iec_at::kPrevious, 1);
  IecSet<int32_t>(s, iec_at::kPrevious + 4, 2);
  IecSet<double>(s, iec_at::kPrevious + 8, 300);
  IecSet<double>(s, iec_at::kPrevious + 16, 80);
  s.flags = 8 | 1;
  EXPECT_TRUE(PageTexts().empty());

  EXPECT_FALSE(RewriteBusWires(1, 4));
  EXPECT_TRUE(RewriteBusWires(1, 3));
  EXPECT_EQ(IecLinks().busWires[0].flags & 1, 0);

  IecLinks().busWires.clear();
  CollectPageIecElements();
  ASSERT_EQ(IecLinks().busWires.size(), 1u) << "the old segment is gone";
  const GooseBusWireSegmentRecord& again = IecLinks().busWires[0];
  EXPECT_EQ(IecGet<int32_t>(again, iec_at::kPrevious + 4), 2);
  EXPECT_DOUBLE_EQ(again.left, left);
  EXPECT_DOUBLE_EQ(again.right, right);
  EXPECT_DOUBLE_EQ(again.startY, 80);
  const std::vector<std::string> texts = PageTexts();
  ASSERT_FALSE(texts.empty());
  bool reference = false;
  for (const std::string& t : texts) reference = reference || t.rfind("2", 0) == 0;
  EXPECT_TRUE(reference) << "the previous segment's page leads its reference";
}

// A neighbour in the same field names no field: its page gives the reference, which
// stands off the segment's start by the settings' cross-reference distance.
TEST_F(CoverCollect, ANeighbourInTheSameFieldIsReferencedAtTheCrossReferenceDistance) {
  auto settings = std::make_unique<ProjectSettingsRecord>();
  const double distance = 4;
  settings->pageConnectReference = distance;
  settings->pageConnectText.height = 2.5;
  settings->pageConnectText.width = 1.25;
  uint8_t* kept = ModuleGlobalsRecord().settings;
  ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(settings.get());
  CurrentFieldState().pageNumber = 3;
  Group("Goose-BusWire", 643000, {{"Goose-BusWire", Block(985, "DataBus-V8.50")}}, {120, 80, 170, 80});
  CollectPageIecElements();
  ASSERT_EQ(IecLinks().busWires.size(), 1u);
  GooseBusWireSegmentRecord& s = IecLinks().busWires[0];
  // The segment's own coordinates from its insertion point.
  const double left = s.x + s.left, y = s.y;
  IecSet<int32_t>(s, iec_at::kPrevious, 0);
  IecSet<int32_t>(s, iec_at::kPrevious + 4, 2);
  IecSet<double>(s, iec_at::kPrevious + 8, 300);
  IecSet<double>(s, iec_at::kPrevious + 16, 80);
  s.flags = 8 | 1;
  EXPECT_TRUE(RewriteBusWires(1, 3));
  ModuleGlobalsRecord().settings = kept;
  bool found = false;
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_TEXT) continue;
    record_data_read(REC_TEXT);
    TextAttrib a{};
    int32_t count = 0;
    double position[2] = {};
    char text[MAX_TEXT_CHARS + 1] = {};
    GetText(&a, &count, position, text);
    if (text[0] != '2') continue;
    found = true;
    EXPECT_NEAR(position[0], left - distance, 1e-6) << text;
    EXPECT_NEAR(position[1], y, 1e-6) << text;
    EXPECT_EQ(a.alignment, 5);
  }
  EXPECT_TRUE(found) << "the previous segment's page leads its reference";
}

// A connector the checks renumbered is drawn anew at its place with its new block; the
// others stay where they are in the drawing.
TEST_F(CoverCollect, AFlaggedConnectorIsDrawnAnewWithItsNewNumbers) {
  CurrentFieldState().pageNumber = 3;
  Connector(120, 80, 7);
  Connector(200, 80, 8);
  CollectPageIecElements();
  ASSERT_EQ(IecLinks().connectors.size(), 2u);
  CoverPageConnectorRecord& first = IecLinks().connectors[0];
  const int32_t untouched = IecLinks().connectors[1].address;
  IecSet<int32_t>(first, 51 + 16, 1);       // own number
  IecSet<int16_t>(first, 51 + 22, 5);       // partner page
  first.flags |= kConnectorRedraw;

  EXPECT_FALSE(RedrawPageConnectors(1, 4));
  EXPECT_TRUE(RedrawPageConnectors(1, 3));
  EXPECT_EQ(IecLinks().connectors[0].flags & kConnectorRedraw, 0);

  IecLinks().connectors.clear();
  CollectPageIecElements();
  const std::vector<CoverPageConnectorRecord>& c = IecLinks().connectors;
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].address, untouched);
  EXPECT_EQ(c[0].number, 8);
  EXPECT_EQ(c[1].number, 1) << "the new group goes to the drawing's end";
  EXPECT_EQ(IecGet<int16_t>(c[1], 51 + 22), 5);
  EXPECT_DOUBLE_EQ(c[1].x, 120);
  EXPECT_DOUBLE_EQ(c[1].y, 80);
}

// A connector into field 2 as the editor draws it: its field text "=T01" and its label.
void DrawnConnector(double x, double y, int32_t own) {
  logicalnodes::PageConnect& c = logicalnodes::CurrentPageConnect();
  c = logicalnodes::PageConnect{};
  c.kind = logicalnodes::kPageConnectOtherField;
  c.ownNumber = own;
  c.targetField = 2;
  c.targetPage = 5;
  c.targetX = 40;
  c.targetY = 60;
  c.targetNumber = 3;
  logicalnodes::PageConnectGraphicReset();
  logicalnodes::PageConnectGraphic& g = logicalnodes::CurrentPageConnectGraphic();
  std::snprintf(g.fieldText, sizeof g.fieldText, "%s", "=T01");
  std::snprintf(g.nameText, sizeof g.nameText, "%s", "K1");
  g.nameAttrib.height = 2.5;
  g.nameAttrib.width = 1.25;
  logicalnodes::PageConnectBuild(0);
  logicalnodes::PageConnectPaste(0, 1, x, y, 0);
}

// The checks compare a connector's colour and its field text's attribute with what the
// settings give connectors: one drawn as they say stays, one that drifted is drawn anew,
// with the texts its record holds.
TEST_F(CoverCollect, AConnectorThatDriftedFromTheSettingsIsDrawnAnewWithItsRecordsTexts) {
  std::memset(AnalysisFieldMarks(), 0, 255);
  AnalysisFieldMarks()[0] = 1;
  CurrentFieldState().pageNumber = 3;
  DrawnConnector(120, 80, 1);
  DrawnConnector(200, 80, 2);
  CollectPageIecElements();
  ASSERT_EQ(IecLinks().connectors.size(), 2u);
  CheckPageConnectors(1, 0);
  for (const CoverPageConnectorRecord& c : IecLinks().connectors)
    EXPECT_EQ(c.flags & kConnectorRedraw, 0) << "drawn as the settings say";

  // The first one's field text in another size and with another text, the second one's
  // arrow in another colour.
  logicalnodes::PageConnectGraphic g;
  CoverPageConnectorRecord& first = IecLinks().connectors[0];
  std::memcpy(&g, first.text, sizeof g);
  EXPECT_STREQ(g.fieldText, "=T01");
  EXPECT_STREQ(g.nameText, "K1");
  g.fieldAttrib.height *= 2;
  std::snprintf(g.fieldText, sizeof g.fieldText, "%s", "=N01");
  std::memcpy(first.text, &g, sizeof g);
  CoverPageConnectorRecord& second = IecLinks().connectors[1];
  std::memcpy(&g, second.text, sizeof g);
  g.symbolColour = static_cast<int16_t>(g.symbolColour + 1);
  std::memcpy(second.text, &g, sizeof g);
  CheckPageConnectors(1, 0);
  EXPECT_NE(IecLinks().connectors[0].flags & kConnectorRedraw, 0) << "its field text's size";
  EXPECT_NE(IecLinks().connectors[1].flags & kConnectorRedraw, 0) << "its colour";

  EXPECT_TRUE(RedrawPageConnectors(1, 3));
  IecLinks().connectors.clear();
  CollectPageIecElements();
  ASSERT_EQ(IecLinks().connectors.size(), 2u);
  bool fieldText = false;
  for (const CoverPageConnectorRecord& c : IecLinks().connectors) {
    std::memcpy(&g, c.text, sizeof g);
    fieldText = fieldText || std::string(g.fieldText) == "=N01";
    EXPECT_STREQ(g.nameText, "K1");
  }
  EXPECT_TRUE(fieldText) << "the record's text is drawn";
  CheckPageConnectors(1, 0);
  for (const CoverPageConnectorRecord& c : IecLinks().connectors)
    EXPECT_EQ(c.flags & kConnectorRedraw, 0) << "drawn anew as the settings say";
}

TEST_F(CoverCollect, EachConnectorFindsTheFunctionWireItStandsOn) {
  uint8_t* kinds = DeviceFunctionRecord();
  std::memset(kinds, 0, DEVICE_FUNCTION_RECORD_SIZE);
  std::memcpy(kinds, "ANSI V8.50", 11);
  std::memcpy(kinds + DEVICE_FUNCTION_HEAD_SIZE + 5 * DEVICE_FUNCTION_ENTRY_SIZE + 1, "Kioldás", 8);
  std::memcpy(kinds + DEVICE_FUNCTION_HEAD_SIZE + 9 * DEVICE_FUNCTION_ENTRY_SIZE + 1, "Reteszelés", 11);
  FunctionWire(5, LineAttrib{2, 4, 1}, {60, 80, 120, 80});              // ends at connector 1
  FunctionWire(9, LineAttrib{0, 6, 3}, {200, 80, 200, 20, 260, 20});   // begins at connector 2
  FunctionWire(5, LineAttrib{2, 4, 1}, {280, 60, 320, 60});             // runs through connector 3
  Connector(120, 80, 1);
  Connector(200, 80, 2);
  Connector(300, 60, 3);
  Connector(400, 60, 4);
  AutomationLogClear();
  CollectPageIecElements();
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0) << "the walk goes on where it was";
  const std::vector<CoverPageConnectorRecord>& c = IecLinks().connectors;
  ASSERT_EQ(c.size(), 4u);
  const struct {
    uint8_t flags;
    int16_t slot;
    const char* name;
    double angle;
    int32_t values[3];
  } expected[] = {{kConnectorTargetFound | kConnectorTargetAngle, 5, "Kioldás", 0, {2, 4, 1}},
                  {kConnectorTargetFound | kConnectorTargetAngle, 9, "Reteszelés", 270, {0, 6, 3}},
                  {kConnectorTargetFound, 5, "Kioldás", 0, {2, 4, 1}},
                  {0, 0, "", 0, {0, 0, 0}}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(c[i].number, static_cast<int32_t>(i + 1)) << "listed in drawing order";
    EXPECT_EQ(c[i].flags, expected[i].flags);
    EXPECT_EQ(c[i].functionIndex, expected[i].slot);
    EXPECT_STREQ(c[i].functionName, expected[i].name);
    EXPECT_NEAR(c[i].targetAngle, expected[i].angle, 1e-9);
    for (int v = 0; v < 3; ++v) EXPECT_EQ(c[i].targetValue[v], expected[i].values[v]);
    EXPECT_EQ(IecGet<int16_t>(c[i], 506), expected[i].values[1]) << "the target's style value is its colour";
  }
  // The connector check then finds only the connector without a wire (781) and the one
  // whose wire's direction it cannot tell (783).
  CheckPageConnectors(1, 0);
  auto count = [](int32_t id) -> int {
    for (const ErrorCountEntry& e : ErrorLog().summary)
      if (e.code == id) return e.count;
    return 0;
  };
  EXPECT_EQ(count(781), 1);
  EXPECT_EQ(count(783), 1);
}

// While the run shows its pages, each connector and the function wire it points at are
// drawn highlighted as they are examined; a wire no connector points at is not; with the
// pages not shown nothing is drawn. The walk through a connector's group knows it is
// inside the group: its end is no record outside a group to tell the designer of.
TEST_F(CoverCollect, WhileThePagesAreShownAConnectorAndItsTargetWireAreHighlighted) {
  ApplDllVezMu* host = TitleBlockHost();
  BaseState& base = *host->BaseStateRecord;
  const ModuleCanvas canvas(host);
  FunctionWire(5, LineAttrib{0, 4, 1}, {60, 80, 120, 80});
  FunctionWire(5, LineAttrib{0, 4, 1}, {200, 200, 260, 200});   // no connector on it
  Connector(120, 80, 1);
  // The drawn pixels near a point of the drawing, and the colours of all drawn pixels.
  auto drawnNear = [&](double x, double y) {
    int n = 0;
    double sx = 0, sy = 0;
    UserToScreenExact(&x, &y, &sx, &sy);
    const int px = static_cast<int>(std::lround(sx)), py = static_cast<int>(std::lround(sy));
    for (int j = py - 3; j <= py + 3; ++j)
      for (int i = px - 3; i <= px + 3; ++i) n += canvas.Pixel(i, j) != 0;
    return n;
  };
  auto colours = [&] {
    std::set<COLORREF> seen;
    for (int j = 0; j < ModuleCanvas::kHeight; ++j)
      for (int i = 0; i < ModuleCanvas::kWidth; ++i)
        if (const COLORREF c = canvas.Pixel(i, j); c != 0) seen.insert(c);
    return seen;
  };
  AutomationLogClear();
  ProgressOptionSet(kOptionPagesShown, 1);
  CollectPageIecElements();
  ProgressOptionSet(kOptionPagesShown, 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1) << "no box on the worker";
  EXPECT_EQ(host->MouseModeBits & 0x800, 0) << "normal colours after the page";
  EXPECT_GT(drawnNear(90, 80), 0) << "the target wire";
  EXPECT_GT(drawnNear(124.5, 80), 0) << "the connector's arrow";
  EXPECT_EQ(drawnNear(230, 200), 0) << "a wire no connector points at";
  SetHighLight();
  const COLORREF highlight = base.ColorsInUse[0] & 0xFFFFFF;
  SetDrawLight();
  const std::set<COLORREF> seen = colours();
  ASSERT_FALSE(seen.empty());
  for (const COLORREF c : seen) EXPECT_EQ(c, highlight) << "drawn in the highlight colour";
  ASSERT_EQ(IecLinks().connectors.size(), 1u);
  EXPECT_EQ(IecLinks().connectors[0].flags & kConnectorTargetFound, kConnectorTargetFound);
  canvas.Clear();
  IecLinks().connectors.clear();
  CollectPageIecElements();
  EXPECT_TRUE(colours().empty()) << "nothing drawn while the pages are not shown";
  EXPECT_EQ(IecLinks().connectors.size(), 1u);
}

}  // namespace

namespace {

Link Row(const char* planType, int32_t device, int32_t part, int32_t connection, int32_t linkId) {
  Link row;
  row.PLANTYPE = planType;
  row.POS_FIELD = 1;
  row.DEVICE = device;
  row.PART = part;
  row.CONECTION = connection;
  row.LINK_ID = linkId;
  row.LINK_FIELD = 1;
  return row;
}

// The database side of the links of the sample's field: the device data of the row's
// apparatus, its connection held to the apparatus's terminals.
TEST_F(CoverCollect, TheDatabaseSideTakesTheDeviceDataOfTheRowsApparatus) {
  int32_t device = 0;
  for (int32_t n = 1; n < 200 && !device; ++n)
    if (IecApparatusRead(n, true) && Apparatus().record.terminalCount > 0) device = n;
  ASSERT_GT(device, 0) << "the sample's field has a device with terminals";
  const int32_t terminals = Apparatus().record.terminalCount;
  char designation[18] = {};
  std::memcpy(designation, Apparatus().record.designation, 16);
  IecLinks().rows = {Row("CURRENT-LOGICAL", device, 0, 999, 21), Row("CURRENT-LOGICAL", 0, 0, 1, 22),
                     Row("CURRENT-LOGICAL", device, 0, 0, 23), Row("CURRENT-COVER", device, 0, 0, 24)};
  IecLinks().rows[3].STATE = kLinkStateApparatus;
  CreateIecLogicalLinks(1);
  const std::vector<LogicElementRecord>& d = IecLinks().database;
  ASSERT_EQ(d.size(), 3u) << "a row without a device is no link";
  EXPECT_EQ(d[0].address, 21);
  EXPECT_EQ(IecGet<int32_t>(d[0], iec_at::kApparatus), device);
  EXPECT_EQ(IecGet<int16_t>(d[0], iec_at::kLinkedField), 1);
  EXPECT_STREQ(IecText(d[0], iec_at::kApparatusName), designation);
  EXPECT_EQ(IecGet<int32_t>(d[0], iec_at::kConnection), terminals) << "held to the terminal count";
  EXPECT_EQ(d[1].address, 23);
  EXPECT_EQ(IecGet<int32_t>(d[1], iec_at::kConnection), 0) << "no connection data";
  EXPECT_EQ(IecGet<int32_t>(d[1], iec_at::kConnectState), 0);
  EXPECT_EQ(d[2].address, 24);
  EXPECT_EQ(IecGet<int32_t>(d[2], iec_at::kConnectApparatus), 0) << "a cover link keeps no connect data";
}

}  // namespace

// Database element groups placed into and deleted from the drawing through the paste
// buffer. The placement loops and the group delete stand in here for the paste buffer's
// own: they note how they were called and place each paste record through
// RecordPlaceView, refusing after a given count when asked.
#include <vector>

#include "db_elem.h"
#include "drawing_fixture.h"
#include "record_render.h"
#include "win32_automation.h"
#include "work_area.h"

namespace {

struct PlaceCall {
  int32_t mask, mode, write;
  bool keepLayer;
  bool pasteCurrent;
  int32_t activeLayer;
  double factors[2];
  UserTransformEntry level0;
  double headerReference[3];
};

BaseState* g_State = nullptr;
std::vector<PlaceCall> g_Calls;
int g_RefuseAfter = -1;  // records placed before the drawing refuses one; -1 never
std::vector<std::pair<int32_t, int32_t>> g_Deletes;  // (kind, identified address)

int32_t PlaceLoop(int32_t mask, int32_t mode, int32_t write, bool keepLayer) {
  const BaseState& s = *g_State;
  PlaceCall c{mask, mode, write, keepLayer, DrawingDataAdressExt(nullptr, 0) == GetPasteDataAdress(),
              ActiveLayerGet(), {s.PasteFactors[0], s.PasteFactors[1]},
              s.Transform.entries[0], {}};
  DbElemFrameGet(nullptr, c.headerReference);
  g_Calls.push_back(c);
  set_draw_maszk(mask);
  rewind_record();
  int placed = 0;
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t == REC_EMPTY) continue;
    record_data_read(t);
    if (!keepLayer) SetWriteLayer_KeepGType(ActiveLayerGet());
    if (write && placed == g_RefuseAfter) return 1;
    if (RecordPlaceView(t, keepLayer ? mode : 1, write)) return 1;
    ++placed;
  }
  return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t PastePlaceDraw(int32_t mask, int32_t mode,
                                                                         int32_t write) {
  return PlaceLoop(mask, mode, write, false);
}

extern "C" __attribute__((visibility("default"))) int32_t PastePlaceDraw_KeepLayer(int32_t mask, int32_t mode,
                                                                                   int32_t write) {
  return PlaceLoop(mask, mode, write, true);
}

extern "C" __attribute__((visibility("default"))) void DbEDelFromDraw(int32_t kind) {
  g_Deletes.emplace_back(kind, GetIndentElem());
}

namespace {

class DbElemPlace : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    g_State = &state();
    g_Calls.clear();
    g_Deletes.clear();
    g_RefuseAfter = -1;
    SetScreenDrawFlag(0);
    SetActiveWriteLayer(2);
    state().PasteFactors[0] = 2;
    state().PasteFactors[1] = 3;
    // Two lines on layers 3 and 5 in the paste buffer, under a header whose reference
    // point and angle say where the group goes.
    DrawingDataAdress(0);
    grafik_layers_clear();
    WriteLine(3, 2);
    WriteLine(5, 3, 4.0);
    DbElemHeaderReset();
    DbElemNamesSet("Kapcsolo", "Q1", nullptr);
    const double frame[4] = {0, 0, 5, 5};
    const double reference[3] = {10, 20, 90};
    DbElemFrameSet(frame, reference);
    DrawingDataAdress(1);
    WriteText(1, "elotte");  // the drawing is not empty, so the group's address is not 13
  }
  void TearDown() override {
    SetScreenDrawFlag(1);
    DrawingTest::TearDown();
  }

  struct Live {
    uint8_t type, layer;
  };
  // The live records of the drawing from an address on.
  std::vector<Live> LiveFrom(int32_t address) {
    DrawingDataAdress(1);
    std::vector<Live> out;
    for (int32_t a : Walk())
      if (a >= address) out.push_back({get_record_type(a), RecordBytes(a)[2]});
    return out;
  }
};

}  // namespace

namespace {

TEST_F(DbElemPlace, AtLayerGroupsThePasteBufferAndPlacesItOntoTheLayer) {
  DrawingDataAdress(1);
  const int32_t end = get_record_adress(1001);
  host_->VirtualDisplayOn = 1;
  EXPECT_EQ(DbElemPlaceAtLayer(7), end);

  // Once for the drawing and once more, without writing, for the virtual display; each
  // time on layer 7, unscaled, at the reference point turned back by the group's angle.
  ASSERT_EQ(g_Calls.size(), 2u);
  for (const PlaceCall& c : g_Calls) {
    EXPECT_EQ(c.mask, 1);
    EXPECT_EQ(c.mode, 20);
    EXPECT_TRUE(c.pasteCurrent);
    EXPECT_EQ(c.activeLayer, 7);
    EXPECT_EQ(c.factors[0], 1.0);
    EXPECT_EQ(c.factors[1], 1.0);
    EXPECT_EQ(c.level0.x, 10.0);
    EXPECT_EQ(c.level0.y, 20.0);
    EXPECT_EQ(c.level0.angle, -90.0);
  }
  EXPECT_EQ(g_Calls[0].write, 1);
  EXPECT_EQ(g_Calls[0].headerReference[0], 0.0);
  EXPECT_EQ(g_Calls[0].headerReference[2], 0.0);
  EXPECT_EQ(g_Calls[1].write, 0);

  // The layer, the write layer and the paste factors are the caller's again, and the
  // drawing buffer is current.
  EXPECT_EQ(ActiveLayerGet(), 2);
  EXPECT_EQ(GetWriteLayer(), 2);
  EXPECT_EQ(+state().PasteFactors[0], 2.0);
  EXPECT_EQ(+state().PasteFactors[1], 3.0);
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), DrawingDataAdress(1));

  // The paste buffer holds the group; the drawing a copy of it on layer 7, turned by
  // 90 degrees about the reference point.
  DrawingDataAdress(0);
  std::vector<uint8_t> pasteTypes;
  for (int32_t a : Walk()) pasteTypes.push_back(get_record_type(a));
  EXPECT_EQ(pasteTypes, (std::vector<uint8_t>{REC_GROUP_START, REC_POLYLINE, REC_POLYLINE, REC_GROUP_END}));
  const std::vector<Live> placed = LiveFrom(end);
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_EQ(placed[0].type, REC_GROUP_START);
  EXPECT_EQ(placed[3].type, REC_GROUP_END);
  for (const Live& r : placed) EXPECT_EQ(r.layer, 7);
  EXPECT_EQ(DbElemReadAt(end), 1);
  char name[50];
  DbElemNamesGet(name, nullptr, nullptr);
  EXPECT_STREQ(name, "Kapcsolo");
  set_record_adress(end);
  next_record(252, 1);
  record_data_read(REC_POLYLINE);
  EXPECT_NEAR(state().PointList[1][0], 10 + 1, 1e-6);  // (1, -1) turned to (1, 1)
  EXPECT_NEAR(state().PointList[1][1], 20 + 1, 1e-6);
}

TEST_F(DbElemPlace, Layer255LeavesTheActiveLayerAlone) {
  host_->VirtualDisplayOn = 0;
  DrawingDataAdress(1);
  const int32_t end = get_record_adress(1001);
  EXPECT_EQ(DbElemPlaceAtLayer(255), end);
  ASSERT_EQ(g_Calls.size(), 1u);
  EXPECT_EQ(g_Calls[0].activeLayer, 2);
  EXPECT_EQ(ActiveLayerGet(), 2);
  for (const Live& r : LiveFrom(end)) EXPECT_EQ(r.layer, 2);
}

TEST_F(DbElemPlace, KeepLayersPlacesMembersOnTheirOwnLayersWithTheCallersFactors) {
  host_->VirtualDisplayOn = 1;
  DrawingDataAdress(1);
  const int32_t end = get_record_adress(1001);
  EXPECT_EQ(DbElemPlaceKeepLayers(), end);
  ASSERT_EQ(g_Calls.size(), 2u);
  EXPECT_TRUE(g_Calls[0].keepLayer);
  EXPECT_EQ(g_Calls[0].mode, 1);
  EXPECT_EQ(g_Calls[0].write, 1);
  EXPECT_EQ(g_Calls[1].write, 0);
  EXPECT_EQ(g_Calls[0].factors[0], 2.0);
  EXPECT_EQ(g_Calls[0].level0.angle, -90.0);
  const std::vector<Live> placed = LiveFrom(end);
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_EQ(placed[1].layer, 3);
  EXPECT_EQ(placed[2].layer, 5);
  EXPECT_EQ(ActiveLayerGet(), 2);
}

TEST_F(DbElemPlace, ARefusedPlacementLeavesNoHalfGroupBehind) {
  host_->VirtualDisplayOn = 1;
  DrawingDataAdress(1);
  const int32_t end = get_record_adress(1001);
  const std::vector<int32_t> before = Walk();
  CommandTypeChange();
  for (int refuseAfter : {0, 2}) {
    g_Calls.clear();
    g_RefuseAfter = refuseAfter;
    EXPECT_EQ(DbElemPlaceAtLayer(7), 0) << refuseAfter;
    EXPECT_EQ(g_Calls.size(), 1u);  // nothing is shown on the virtual display
    EXPECT_EQ(ActiveLayerGet(), 2);
    EXPECT_EQ(+state().PasteFactors[0], 2.0);
    DrawingDataAdress(1);
    EXPECT_EQ(Walk(), before) << refuseAfter;
  }
  // A walk with the group checks on meets nothing to report.
  SetDbElemHosszEllFlag(1);
  AutomationLogClear();
  Walk();
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
  SetDbElemHosszEllFlag(0);
  // An undo of the command leaves the taken-back records deleted.
  CommandUndo(1);
  EXPECT_EQ(Walk(), before);
  (void)end;
}

TEST_F(DbElemPlace, DeleteAtHandsOnlyGroupStartsToTheGroupDelete) {
  const int32_t group = DbElemPlaceAtLayer(7);
  ASSERT_GT(group, 0);
  DrawingDataAdress(0);  // the drawing buffer is made current by the delete itself
  EXPECT_EQ(DbElemDeleteAt(13), 0);  // the text before the group
  EXPECT_TRUE(g_Deletes.empty());
  EXPECT_EQ(DbElemDeleteAt(group), 1);
  ASSERT_EQ(g_Deletes.size(), 1u);
  EXPECT_EQ(g_Deletes[0].first, 252);
  EXPECT_EQ(g_Deletes[0].second, group);
}

}  // namespace

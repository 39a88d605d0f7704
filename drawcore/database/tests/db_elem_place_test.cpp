// Database element groups placed into and deleted from the drawing through the paste
// buffer's own placement loops and group delete.
#include <vector>

#include "db_elem.h"
#include "drawing_fixture.h"
#include "record_render.h"
#include "undo.h"
#include "win32_automation.h"
#include "work_area.h"

namespace {

class DbElemPlace : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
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
  // The first polyline point of the placed group.
  std::pair<double, double> FirstLinePoint(int32_t group) {
    DrawingDataAdress(1);
    set_record_adress(group);
    next_record(252, 1);
    record_data_read(REC_POLYLINE);
    return {+state().PointList[1][0], +state().PointList[1][1]};
  }
};

TEST_F(DbElemPlace, AtLayerPlacesTheGroupOntoTheLayerTurnedAboutItsReferencePoint) {
  DrawingDataAdress(1);
  const int32_t end = get_record_adress(1001);
  host_->VirtualDisplayOn = 1;
  EXPECT_EQ(DbElemPlaceAtLayer(7), end);

  // The layer, the write layer and the paste factors are the caller's again, and the
  // drawing buffer is current.
  EXPECT_EQ(ActiveLayerGet(), 2);
  EXPECT_EQ(GetWriteLayer(), 2);
  EXPECT_EQ(+state().PasteFactors[0], 2.0);
  EXPECT_EQ(+state().PasteFactors[1], 3.0);
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), DrawingDataAdress(1));

  // The paste buffer holds the group; the drawing one copy of it (the virtual display
  // pass writes nothing) on layer 7, unscaled, turned by 90 degrees about the reference
  // point.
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
  double reference[3];
  DbElemFrameGet(nullptr, reference);
  EXPECT_NEAR(reference[0], 10.0, 1e-9);
  EXPECT_NEAR(reference[1], 20.0, 1e-9);
  const auto p = FirstLinePoint(end);
  EXPECT_NEAR(p.first, 10 + 1, 1e-6);  // (1, -1) turned to (1, 1)
  EXPECT_NEAR(p.second, 20 + 1, 1e-6);
}

TEST_F(DbElemPlace, Layer255LeavesTheActiveLayerAlone) {
  host_->VirtualDisplayOn = 0;
  DrawingDataAdress(1);
  const int32_t end = get_record_adress(1001);
  EXPECT_EQ(DbElemPlaceAtLayer(255), end);
  EXPECT_EQ(ActiveLayerGet(), 2);
  const std::vector<Live> placed = LiveFrom(end);
  ASSERT_EQ(placed.size(), 4u);
  for (const Live& r : placed) EXPECT_EQ(r.layer, 2);
}

TEST_F(DbElemPlace, KeepLayersPlacesMembersOnTheirOwnLayersWithTheCallersFactors) {
  host_->VirtualDisplayOn = 1;
  DrawingDataAdress(1);
  const int32_t end = get_record_adress(1001);
  EXPECT_EQ(DbElemPlaceKeepLayers(), end);
  const std::vector<Live> placed = LiveFrom(end);
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_EQ(placed[1].layer, 3);
  EXPECT_EQ(placed[2].layer, 5);
  EXPECT_EQ(ActiveLayerGet(), 2);
  // Scaled by (2, 3) first: (1, -1) becomes (2, -3), turned to (3, 2).
  const auto p = FirstLinePoint(end);
  EXPECT_NEAR(p.first, 10 + 3, 1e-6);
  EXPECT_NEAR(p.second, 20 + 2, 1e-6);
}

TEST_F(DbElemPlace, ARefusedPlacementLeavesNoHalfGroupBehind) {
  // The drawing is filled so far that its end lies beyond the paste buffer's: a limit
  // on record addresses between the two lets the group be built but the drawing refuse
  // it somewhere along its placement.
  DrawingDataAdress(1);
  for (int i = 0; i < 12; ++i) WriteText(1, "kitoltes a hely miatt");
  const int32_t end = get_record_adress(1001);
  const std::vector<int32_t> before = Walk();
  CommandTypeChange();
  int refusals = 0;
  for (int32_t limit = end + 8; limit < end + 1200; limit += 24) {
    state().MaximumAddress = limit;
    const int32_t placed = DbElemPlaceAtLayer(7);
    state().MaximumAddress = MAXIMUM_RECORD_ADDRESS;
    if (placed != 0) break;
    ++refusals;
    EXPECT_EQ(ActiveLayerGet(), 2) << limit;
    EXPECT_EQ(+state().PasteFactors[0], 2.0) << limit;
    DrawingDataAdress(1);
    EXPECT_EQ(Walk(), before) << limit;
  }
  EXPECT_GT(refusals, 2);
  // A walk with the group checks on meets nothing to report.
  DrawingDataAdress(1);
  SetDbElemHosszEllFlag(1);
  AutomationLogClear();
  Walk();
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
  SetDbElemHosszEllFlag(0);
}

TEST_F(DbElemPlace, DeleteAtDeletesOnlyAGroupFromItsStartToItsEnd) {
  const int32_t group = DbElemPlaceAtLayer(7);
  ASSERT_GT(group, 0);
  DrawingDataAdress(0);  // the drawing buffer is made current by the delete itself
  EXPECT_EQ(DbElemDeleteAt(13), 0);  // the text before the group
  EXPECT_EQ(LiveFrom(0).size(), 5u);
  EXPECT_EQ(DbElemDeleteAt(group), 1);
  const std::vector<Live> left = LiveFrom(0);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].type, REC_TEXT);
}

}  // namespace

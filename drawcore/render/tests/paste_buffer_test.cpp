// The paste buffer: window collection by mode, the in-place rotation and the placement
// onto the active layer.
#include <cstring>
#include <vector>

#include "db_elem.h"
#include "drawing_settings.h"
#include "paste_buffer.h"
#include "record_render.h"
#include "render_fixture.h"
#include "user_transform.h"

namespace {

class PasteBuffer : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    SetScreenDrawFlag(0);
    host_->DrawingSettingsRecord->Layers.States[0] = 1;  // layer 1 shown
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
  }
  void TearDown() override {
    SetScreenDrawFlag(1);
    DrawingTest::TearDown();
  }
  // Polylines in the paste buffer, each on a layer of its own from 1 up, and a group
  // header with the frame given and no reference: the caller groups them.
  static void PasteLinesAndHeader(const std::vector<std::vector<double>>& lines, const double frame[4]) {
    DrawingDataAdress(0);
    LineAttrib a{1, 3, 2};
    int32_t layer = 1;
    for (const std::vector<double>& points : lines) {
      SetLine(&a, static_cast<int32_t>(points.size() / 2), points.data());
      SetWriteLayer(layer++);
      record_write(REC_POLYLINE);
    }
    DbElemHeaderReset();
    const double reference[3] = {0, 0, 0};
    DbElemFrameSet(frame, reference);
  }
  std::vector<uint8_t> PasteTypes() {
    DrawingDataAdress(0);
    std::vector<uint8_t> out;
    for (int32_t a : Walk()) out.push_back(get_record_type(a));
    DrawingDataAdress(1);
    return out;
  }
};

TEST_F(PasteBuffer, MadePasteTakesCrossingLinesOnlyInMode6AndShiftsOtherElements) {
  WriteLine(1, 3);         // (0, 0) (1, -1) (2, -2): the last vertex lies below the window
  WriteText(1, "szoveg");  // at (10, 20)
  for (int32_t mode : {2, 6}) {
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    double x1 = -1, y1 = -1.5, x2 = 15, y2 = 25, rx = 5, ry = 5;
    MadePaste(&x1, &y1, &x2, &y2, &rx, &ry, mode, 0);
    const std::vector<uint8_t> types = PasteTypes();
    DrawingDataAdress(0);
    const std::vector<int32_t> records = Walk();
    if (mode == 2) {
      ASSERT_EQ(types, (std::vector<uint8_t>{REC_TEXT}));
    } else {
      ASSERT_EQ(types, (std::vector<uint8_t>{REC_POLYLINE, REC_TEXT}));
      set_record_adress(records[0]);
      record_data_read(REC_POLYLINE);
      EXPECT_EQ(+state().PointList[1][0], 1.0);  // kept where it lies
      EXPECT_EQ(+state().PointList[1][1], -1.0);
    }
    set_record_adress(records.back());
    record_data_read(REC_TEXT);
    EXPECT_NEAR(state().TextPosition[0], 5.0, 1e-9) << mode;
    EXPECT_NEAR(state().TextPosition[1], 15.0, 1e-9) << mode;
    DrawingDataAdress(1);
  }
  EXPECT_EQ(Walk().size(), 2u);  // nothing was removed from the drawing
}

TEST_F(PasteBuffer, RotateTurnsLinesClockwiseAndGivesAGroupItsNewReference) {
  const double frame[4] = {0, 0, 1, 1};
  PasteLinesAndHeader({{1, 0, 2, 0}}, frame);
  RecordsToDbElem(0);
  DrawingDataAdress(1);
  PasteRotate(10, 0, 90);
  EXPECT_EQ(PasteTypes(), (std::vector<uint8_t>{REC_GROUP_START, REC_POLYLINE, REC_GROUP_END}));
  DrawingDataAdress(0);
  const std::vector<int32_t> records = Walk();
  set_record_adress(records[0]);
  record_data_read(REC_GROUP_START);
  double turned[3];
  DbElemFrameGet(nullptr, turned);
  EXPECT_EQ(turned[0], 10.0);
  EXPECT_EQ(turned[1], 0.0);
  EXPECT_EQ(turned[2], 90.0);
  set_record_adress(records[1]);
  record_data_read(REC_POLYLINE);
  EXPECT_NEAR(state().PointList[0][0], 10.0, 1e-6);
  EXPECT_NEAR(state().PointList[0][1], -1.0, 1e-6);
  DrawingDataAdress(1);
}

// A group whose members were turned and one of them taken out: its record gets the
// extent, the corners and the length of what it holds now, and keeps the rest (its
// layer is the one of the member taken out).
TEST_F(PasteBuffer, GroupRecordRebuildFitsTheGroupRecordToItsElements) {
  const double frame[4] = {0, 0, 60, 60};
  PasteLinesAndHeader({{1, 0, 2, 0, 2, 1}, {50, 50, 60, 60}}, frame);
  DbElemNamesSet("Csoport", "K1", "K2");
  const uint8_t item[3] = {7, 8, 9};
  JellDataAppend("Adat", item, 3);
  RecordsToDbElem(7);
  DrawingDataAdress(1);
  PasteRotate(10, 0, 90);  // (1, 0) (2, 0) (2, 1) -> (10, -1) (10, -2) (11, -2)
  DrawingDataAdress(0);
  const std::vector<int32_t> before = Walk();
  ASSERT_EQ(before.size(), 4u);
  set_record_sign(0, before[2]);
  grafik_data_order();
  DrawingDataAdress(1);

  GroupRecordRebuild();

  EXPECT_EQ(PasteTypes(), (std::vector<uint8_t>{REC_GROUP_START, REC_POLYLINE, REC_GROUP_END}));
  DrawingDataAdress(0);
  const std::vector<int32_t> records = Walk();
  const int32_t end = get_record_adress(1001);
  set_record_adress(records[2]);
  record_data_read(REC_GROUP_END);
  EXPECT_EQ(+state().GroupEndLength, end - records[0]);
  set_record_adress(records[0]);
  EXPECT_EQ(GetGrafikType(), 7);
  EXPECT_EQ(get_record_layer(), 2);
  GrafikRecord g{};
  std::memcpy(&g, RecordBytes(records[0]), sizeof g);
  DbElemHeader stored{};
  std::memcpy(&stored, RecordBytes(records[0]) + sizeof g + g.stampSize, sizeof stored);
  EXPECT_EQ(stored.totalLength, end - records[0]);
  const double extent[4] = {10, -2, 11, -1};
  const double corners[8] = {10, -2, 11, -2, 11, -1, 10, -1};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(stored.frame[i], extent[i], 1e-6) << i;
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(stored.corners[i], corners[i], 1e-6) << i;
  set_record_adress(records[0]);
  record_data_read(REC_GROUP_START);
  double kept[3];
  DbElemFrameGet(nullptr, kept);
  EXPECT_EQ(kept[0], 10.0);
  EXPECT_EQ(kept[2], 90.0);
  char name[50] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  EXPECT_STREQ(name, "Csoport");
  uint8_t read[3] = {};
  EXPECT_EQ(JellOlvAdat_Nev("Adat", read, 3), 3);
  EXPECT_EQ(read[2], 9);
  DrawingDataAdress(1);
}

TEST_F(PasteBuffer, PlaceMode12PutsRecordsOntoTheActiveLayerUnscaled) {
  DrawingDataAdress(0);
  WriteLine(3, 2);
  SetActiveWriteLayer(6);
  state().PasteFactors[0] = 2;
  state().PasteFactors[1] = 2;
  const double x = 100, y = 0, angle = 0;
  SetTranszform(0, &x, &y, &angle);
  DrawingDataAdress(1);
  const int32_t end = get_record_adress(1001);
  DrawingDataAdress(0);
  EXPECT_EQ(PastePlaceDraw(1, 12, 1), 0);
  DrawingDataAdress(1);
  set_record_adress(end);
  EXPECT_EQ(get_record_type(end), REC_POLYLINE);
  EXPECT_EQ(RecordBytes(end)[2], 6);
  record_data_read(REC_POLYLINE);
  EXPECT_NEAR(state().PointList[1][0], 101.0, 1e-9);
  EXPECT_NEAR(state().PointList[1][1], -1.0, 1e-9);
}

TEST_F(PasteBuffer, APicturesAnchorMovesByTheLevelAskedForOrByTheCurrentOne) {
  // Level 0 moves by (100, 0); level 1, current, by a further (0, 50) turned by 90 degrees.
  const double x0 = 100, y0 = 0, a0 = 0, x1 = 0, y1 = 50, a1 = 90;
  SetTranszform(0, &x0, &y0, &a0);
  SetTranszform(1, &x1, &y1, &a1);
  const UserTransform levels = state().Transform;
  ASSERT_EQ(levels.level, 1);
  struct Case {
    int32_t pictureLevel;
    int32_t by;
  } cases[] = {{-1, 1}, {0, 0}, {1, 1}};
  for (const Case& c : cases) {
    PictureBlock p = state().Picture;
    p.refX = 3;
    p.refY = 4;
    state().Picture = p;
    WorkAreaTransformByType(REC_PICTURE, c.pictureLevel);
    const UserTransformEntry e = levels.entries[c.by];
    double x = 3, y = 4;
    UserPointTransz(&x, &y, &e.x, &e.y, &e.angle);
    p = state().Picture;
    EXPECT_NEAR(p.refX, x, 1e-9) << c.pictureLevel;
    EXPECT_NEAR(p.refY, y, 1e-9) << c.pictureLevel;
  }
  EXPECT_EQ(+state().Transform.level, 1);
}

}  // namespace

// The channel element: its blocks as the drawing keeps them, the geometry taken from the
// element's header after a move, the older single block converted and foreign versions
// refused; and the records drawn from a channel's record.
#include <cstring>
#include <memory>
#include <vector>

#include "channels/channel_drawing.h"
#include "channels/channel_joining.h"
#include "drawing_fixture.h"
#include "paste_buffer.h"
#include "user_transform.h"

namespace {

std::unique_ptr<ChanelElement> Channel(double length, int32_t pos, int32_t neg) {
  auto c = std::make_unique<ChanelElement>();
  std::memset(c.get(), 0, sizeof *c);
  ChannelStandard s = ChannelStandardDefault();
  s.leftHalfWidth = pos;
  s.rightHalfWidth = neg;
  const double p[2] = {0, 0}, q[2] = {length, 0};
  InitChanelElement(*c, s, p, q, 0, 0, length, 0);
  return c;
}

std::vector<int32_t> ChannelGroups() {
  std::vector<int32_t> groups;
  DrawnChannels(&groups);
  return groups;
}

int32_t ItemLength(int32_t group, const char* name) {
  DrawingDataAdress(1);
  DbElemReadAt(group);
  return JellLength(name);
}

void SetConsignKey(ChanelElement& c, int entry, int32_t key) {
  std::memcpy(c.settings.consign + kConsignHeadSize + kConsignEntrySize * entry + kConsignKeyOffset, &key, 4);
}

// The channel's element placed with its start at (x, y) turned by `angle`, whatever
// its record says, as a move of the graphic base leaves it.
void PlaceAt(const ChanelElement& c, double x, double y, double angle) {
  DrawingDataAdress(0);
  BuildChanelGraphics(c, 1);
  WriteChannelElementData(c);
  SetTranszform(0, &x, &y, &angle);
  PastePlaceDraw(1, 20, 1);
  DrawingDataAdress(1);
}

using ChannelElement = DrawingTest;

TEST_F(ChannelElement, TheElementCarriesItsFrameAndBlocksAndAMovedOneReadsBackWhereItLies) {
  auto c = Channel(2000, 30, 50);
  c->data.zStart = 3;
  c->data.zEnd = 4;
  SetConsignKey(*c, 0, 5);
  SetConsignKey(*c, 1, 6);
  SetConsignKey(*c, 2, 7);
  SetConsignKey(*c, 6, 8);  // after an entry not in use
  PlaceAt(*c, 100, 200, -90);
  const std::vector<int32_t> groups = ChannelGroups();
  ASSERT_EQ(groups.size(), 1u);
  DbElemReadAt(groups[0]);
  double frame[4], reference[3];
  DbElemFrameGet(frame, reference);
  EXPECT_EQ(frame[0], 0);
  EXPECT_EQ(frame[1], -50);
  EXPECT_EQ(frame[2], 2000);
  EXPECT_EQ(frame[3], 30);
  EXPECT_EQ(ItemLength(groups[0], "ChanelData"), 716);
  EXPECT_EQ(ItemLength(groups[0], "ChanelGraphics"), 1063);
  EXPECT_EQ(ItemLength(groups[0], "Consign"), 72 + 3 * 310);
  const std::vector<ChanelElement> read = DrawnChannels();
  ASSERT_EQ(read.size(), 1u);
  const ChanelData& d = read[0].data;
  EXPECT_STREQ(d.version, "V10.0");
  EXPECT_NEAR(d.start[0], 100, 1e-9);
  EXPECT_NEAR(d.start[1], 200, 1e-9);
  // The system's degree factor is a little short of a full turn.
  EXPECT_NEAR(d.end[0], 100, 1e-3);
  EXPECT_NEAR(d.end[1], 2200, 1e-3) << "turned by the header's angle";
  EXPECT_NEAR(d.length, 2000, 1e-6);
  EXPECT_EQ(d.zStart, 3);
  EXPECT_EQ(d.p[6].x, 2000) << "the outline stays in channel coordinates";
  EXPECT_EQ(d.p[6].y, 30);
  EXPECT_EQ(SideDistNeg(read[0]), 50);
}

TEST_F(ChannelElement, WithoutAnEntryInUseNoConsignIsCarried) {
  auto c = Channel(500, 20, 20);
  SetConsignKey(*c, 3, 9);
  PlaceAt(*c, 0, 0, 0);
  const std::vector<int32_t> groups = ChannelGroups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(ItemLength(groups[0], "Consign"), JELL_NOT_FOUND);
}

// A channel group in the drawing with the items given, its start at (10, 20).
void GroupWithItems(const std::vector<std::pair<const char*, std::vector<uint8_t>>>& items) {
  const double frame[4] = {0, -20, 700, 20}, reference[3] = {10, 20, 0};
  ::GroupWithItems(kChanelElementName, kChanelGroupType, frame, reference, items);
}

TEST_F(ChannelElement, ForeignVersionsAreNoChannelAndTheOldBlockIsConverted) {
  auto c = Channel(700, 20, 20);
  std::memcpy(c->data.version, "V10.0", 6);
  std::memcpy(c->settings.version, "V10.0", 6);
  std::vector<uint8_t> data = RawBytes(&c->data, sizeof c->data);
  std::vector<uint8_t> old9 = data;
  std::memcpy(old9.data(), "V9.00", 6);
  const std::vector<uint8_t> graphics = RawBytes(&c->settings, kChannelGraphicsSize);
  auto old = std::make_unique<ChanelBlockV810>();
  std::memset(old.get(), 0, sizeof *old);
  std::memcpy(old->version, "V8.10", 6);
  old->flags[0] = 3;
  old->flags[1] = 1;
  std::memcpy(old->outline, &c->data.p, sizeof old->outline);
  std::memcpy(old->drawing, reinterpret_cast<const uint8_t*>(&c->settings) + 6, sizeof old->drawing);
  old->breakCount = 1;
  old->breaks[0] = ChanelBreak{2, 1, 300, 280, 320, 0};
  std::vector<uint8_t> foreignOld = RawBytes(old.get(), sizeof *old);
  std::memcpy(foreignOld.data(), "V8.11", 6);
  const struct {
    const char* what;
    std::vector<std::pair<const char*, std::vector<uint8_t>>> items;
    int32_t result;
  } cases[] = {
      {"ChanelData V9.00", {{"ChanelData", old9}, {"ChanelGraphics", graphics}}, 0},
      {"no ChanelGraphics", {{"ChanelData", data}}, 0},
      {"old block of another version", {{"KabelChanelGrafikAttributum", foreignOld}}, 0},
      {"old block V8.10", {{"KabelChanelGrafikAttributum", RawBytes(old.get(), sizeof *old)}}, 1},
  };
  for (const auto& k : cases) {
    all_grafik_layers_clear();
    GroupWithItems(k.items);
    std::vector<int32_t> groups;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(REC_GROUP_START, 1); t != 0; t = next_record(REC_GROUP_START, 1))
      if (t == REC_GROUP_START) groups.push_back(get_record_adress(1002));
    ASSERT_EQ(groups.size(), 1u) << k.what;
    DbElemReadAt(groups[0]);
    auto read = std::make_unique<ChanelElement>();
    EXPECT_EQ(ReadChannelElementData(*read), k.result) << k.what;
    if (k.result == 0) {
      EXPECT_EQ(read->data.length, 0) << k.what;
      continue;
    }
    EXPECT_EQ(read->data.version[0], 0) << "a converted channel keeps empty versions";
    EXPECT_EQ(read->settings.version[0], 0);
    EXPECT_EQ(read->data.startFlags, 3);
    EXPECT_EQ(read->data.farFlags, 1);
    EXPECT_EQ(read->data.breakCount, 1);
    EXPECT_EQ(read->data.breaks[0].gapEnd, 320);
    EXPECT_EQ(read->settings.leftHalfWidth, 20);
    EXPECT_EQ(read->data.start[0], 10) << "the geometry is the header's";
    EXPECT_EQ(read->data.length, 700);
    // Written back: the three blocks of today and no old block.
    all_grafik_layers_clear();
    PlaceAt(*read, 10, 20, 0);
    const std::vector<int32_t> rewritten = ChannelGroups();
    ASSERT_EQ(rewritten.size(), 1u);
    EXPECT_EQ(ItemLength(rewritten[0], "ChanelData"), 716);
    EXPECT_EQ(ItemLength(rewritten[0], "KabelChanelGrafikAttributum"), JELL_NOT_FOUND);
    EXPECT_EQ(DrawnChannels()[0].data.version[0], 'V');
  }
}

using ChannelDrawing = DrawingTest;

std::vector<DrawnLine> Built(const ChanelElement& c, int32_t withFill = 1) {
  DrawingDataAdress(0);
  BuildChanelGraphics(c, withFill);
  std::vector<DrawnLine> lines = BufferPolylines(0);
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  return lines;
}

TEST_F(ChannelDrawing, AFreeChannelIsItsFillItsClosedOutlineAndItsAxis) {
  auto c = Channel(1000, 30, 50);
  const std::vector<DrawnLine> lines = Built(*c);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].type, REC_FILLED_POLYLINE);
  EXPECT_EQ(lines[0].points, (std::vector<double>{0, 0, 0, 30, 1000, 30, 1000, 0, 1000, -50, 0, -50}));
  EXPECT_EQ(lines[1].type, REC_POLYLINE);
  EXPECT_EQ(lines[1].points, (std::vector<double>{0, 0, 0, 30, 1000, 30, 1000, 0, 1000, -50, 0, -50, 0, 0}));
  EXPECT_EQ(lines[2].points, (std::vector<double>{0, 0, 1000, 0}));
  EXPECT_EQ(lines[2].attrib.lineType, 3);
  c->settings.planFillOn = 0;
  const std::vector<DrawnLine> unfilled = Built(*c);
  ASSERT_EQ(unfilled.size(), 2u) << "no fill, the axis still";
  EXPECT_EQ(unfilled[1].points, (std::vector<double>{0, 0, 1000, 0}));
  EXPECT_EQ(Built(*c, 0).size(), 1u) << "the outline only";
}

TEST_F(ChannelDrawing, JoinedEndsOpenTheOutlineAndOpenBreaksCutTheirSideLine) {
  auto c = Channel(1000, 30, 50);
  c->data.startFlags = c->data.farFlags = 0;
  std::vector<DrawnLine> lines = Built(*c);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].points, (std::vector<double>{0, 0, 0, 30, 1000, 30, 1000, 0, 1000, -50, 0, -50}))
      << "the fill still runs through both axis ends";
  EXPECT_EQ(lines[1].points, (std::vector<double>{0, 30, 1000, 30}));
  EXPECT_EQ(lines[2].points, (std::vector<double>{1000, -50, 0, -50}));
  c->data.breakCount = 4;
  c->data.breaks[0] = ChanelBreak{2, 1, 150, 100, 200, 0};
  c->data.breaks[1] = ChanelBreak{2, 0, 300, 280, 320, 0};  // closed: no gap
  c->data.breaks[2] = ChanelBreak{8, 1, 400, 0, 0, 3};       // a place: no gap
  c->data.breaks[3] = ChanelBreak{2, 1, 550, 500, 600, 0};
  lines = Built(*c);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1].points, (std::vector<double>{0, 30, 100, 30}));
  EXPECT_EQ(lines[2].points, (std::vector<double>{200, 30, 500, 30}));
  EXPECT_EQ(lines[3].points, (std::vector<double>{600, 30, 1000, 30}));
  EXPECT_EQ(lines[4].points, (std::vector<double>{1000, -50, 0, -50}));
}

}  // namespace

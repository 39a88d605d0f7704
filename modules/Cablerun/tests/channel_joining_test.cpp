// Channels joined as they are drawn: end to end with and without a boundary, a step
// where the widths differ, a channel butting against another's side, the channels ending
// on a new channel's side drawn on to its axis, and the geometric pieces they use.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "channels/channel_geometry.h"
#include "channels/channel_joining.h"
#include "drawing_fixture.h"
#include "win32_automation.h"

namespace {

// Starts from the default standard and overrides only width and plan fill, so two channels in a
// test differ in nothing else. One value goes to both half widths, which makes the side lines
// symmetric about the axis: half 200 gives sides at +200 and -200.
ChannelStandard Standard(int32_t half, bool fill = true, int32_t colour = 7) {
  ChannelStandard s = ChannelStandardDefault();
  s.leftHalfWidth = s.rightHalfWidth = half;
  s.planFillOn = fill ? 1 : 0;
  s.planFill.color = colour;
  return s;
}

// Joining happens inside CreateChanelElement, against the channels already in the drawing, so the
// order of Draw calls is part of each test's input.
void Draw(double x1, double y1, double x2, double y2, const ChannelStandard& s, double z1 = 0, double z2 = 0) {
  const double p[2] = {x1, y1}, q[2] = {x2, y2};
  CreateChanelElement(p, q, z1, z2, s);
}

// The drawn channel that starts at (x, y).
const ChanelElement* StartingAt(const std::vector<ChanelElement>& all, double x, double y) {
  for (const ChanelElement& c : all)
    if (std::fabs(c.data.start[0] - x) < 1e-3 && std::fabs(c.data.start[1] - y) < 1e-3) return &c;
  return nullptr;
}

using ChannelJoining = DrawingTest;

TEST_F(ChannelJoining, EachJoinLeavesTheEndsAndBreaksItsCaseAsks) {
  struct Expect {
    // Also the key by which the channel is found again, so joining must leave the start in place.
    double x, y;          // the channel's start point
    uint8_t startFlags, farFlags;
    int32_t breaks;
    double corner[2];     // its P7 (far end, positive side) or, with a NaN x, nothing checked
  };
  // As corner x this switches the corner checks off; corner y is then ignored too.
  const double none = NAN;
  const struct {
    const char* what;
    std::vector<std::vector<double>> drawn;  // x1 y1 x2 y2 half fill colour, in order
    std::vector<Expect> expect;
  } cases[] = {
      {"straight on, same width and fill: no caps at the joint",
       {{0, 0, 1000, 0, 200, 1, 7}, {1000, 0, 2000, 0, 200, 1, 7}},
       {{0, 0, 3, kEndNegativeCorner | kEndPositiveCorner, 0, {1000, 200}}, {1000, 0, 0, 3, 0, {none, 0}}}},
      {"straight on, another fill: both half caps make the boundary",
       {{0, 0, 1000, 0, 200, 1, 7}, {1000, 0, 2000, 0, 200, 1, 3}},
       {{0, 0, 3, 3 | kEndNegativeCorner | kEndPositiveCorner, 0, {none, 0}}, {1000, 0, 3, 3, 0, {none, 0}}}},
      {"on to a narrower channel: the wider one steps down",
       {{0, 0, 1000, 0, 200, 1, 7}, {1000, 0, 2000, 0, 100, 1, 7}},
       {{0, 0, 3, kEndNegativeCorner | kEndPositiveCorner, 0, {1000, 100}}, {1000, 0, 0, 3, 0, {none, 0}}}},
      {"on to a wider channel: the new one steps up",
       {{0, 0, 1000, 0, 100, 1, 7}, {1000, 0, 2000, 0, 200, 1, 7}},
       {{0, 0, 3, 0, 0, {none, 0}}, {1000, 0, kEndNegativeCorner | kEndPositiveCorner, 3, 0, {none, 0}}}},
      {"head to head",
       {{0, 0, 1000, 0, 200, 1, 7}, {2000, 0, 1000, 0, 200, 1, 7}},
       {{0, 0, 3, kEndNegativeCorner | kEndPositiveCorner, 0, {none, 0}}, {2000, 0, 3, 0, 0, {none, 0}}}},
      {"butting against a side: no cap, a gap in the other's side line",
       {{0, 0, 2000, 0, 200, 1, 7}, {1000, 1000, 1000, 0, 200, 1, 7}},
       {{0, 0, 3, 3, 1, {none, 0}}, {1000, 1000, 3, kEndButts, 0, {800, 0}}}},
      {"ending on the body of a new channel: drawn on to its axis",
       {{500, 1000, 500, 50, 200, 1, 7}, {1500, -1000, 1500, -80, 200, 1, 7}, {0, 0, 2000, 0, 200, 1, 7}},
       {{500, 1000, 3, kEndButts, 0, {none, 0}}, {1500, -1000, 3, kEndButts, 0, {none, 0}},
        {0, 0, 3, 3, 2, {none, 0}}}},
  };
  for (const auto& c : cases) {
    // The cases reuse the same coordinates, so a channel left over from the previous case would
    // join with the new ones.
    all_grafik_layers_clear();
    for (const auto& d : c.drawn)
      Draw(d[0], d[1], d[2], d[3], Standard(static_cast<int32_t>(d[4]), d[5] != 0, static_cast<int32_t>(d[6])));
    const std::vector<ChanelElement> all = DrawnChannels();
    // Joining changes channels that are already drawn, and this checks that it neither loses nor
    // doubles one. A failed ASSERT ends the whole test, so later cases are not run.
    ASSERT_EQ(all.size(), c.drawn.size()) << c.what;
    for (const Expect& e : c.expect) {
      const ChanelElement* k = StartingAt(all, e.x, e.y);
      ASSERT_NE(k, nullptr) << c.what << ": the channel from " << e.x << "," << e.y;
      EXPECT_EQ(k->data.startFlags, e.startFlags) << c.what << ": start of " << e.x << "," << e.y;
      EXPECT_EQ(k->data.farFlags, e.farFlags) << c.what << ": far end of " << e.x << "," << e.y;
      EXPECT_EQ(k->data.breakCount, e.breaks) << c.what << ": breaks of " << e.x << "," << e.y;
      // P7 is compared only where the positive corner flag is set. Stepping from half width 200 to
      // 100 puts it at (1000, 100), the narrower channel's side.
      if (!std::isnan(e.corner[0]) && (k->data.farFlags & kEndPositiveCorner)) {
        EXPECT_NEAR(k->data.p[7].x, e.corner[0], 1e-6) << c.what;
        EXPECT_NEAR(k->data.p[7].y, e.corner[1], 1e-6) << c.what;
      } else if (!std::isnan(e.corner[0])) {
        // Without that corner only x of P6 counts, measured along the channel. The butting channel
        // runs from y 1000 towards the axis at y 0 and meets the side at y 200, so its side line
        // ends at 800 and not 1000.
        EXPECT_NEAR(k->data.p[6].x, e.corner[0], 1e-3) << c.what << ": the side line's far end";
      }
    }
  }
}

// The branch sits at x 1000 with half width 150, giving a gap from 850 to 1150 whatever its
// colour. Only the open mark depends on the fill: colour 7 matches the first channel, colour 3
// does not.
TEST_F(ChannelJoining, AButtingChannelsGapLiesBetweenItsSideLinesAndIsOpenOnlyForTheSameFill) {
  for (int colour : {7, 3}) {
    all_grafik_layers_clear();
    Draw(0, 0, 2000, 0, Standard(200));
    Draw(1000, 1000, 1000, 0, Standard(150, true, colour));
    const std::vector<ChanelElement> drawn = DrawnChannels();
    const ChanelElement* a = StartingAt(drawn, 0, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->data.breakCount, 1);
    const ChanelBreak& b = a->data.breaks[0];
    EXPECT_EQ(b.kind, 2) << "the positive side";
    EXPECT_EQ(b.open, colour == 7 ? 1 : 0);
    EXPECT_NEAR(b.position, 1000, 1e-6);
    EXPECT_NEAR(b.gapStart, 850, 1e-6);
    EXPECT_NEAR(b.gapEnd, 1150, 1e-6);
  }
}

// Elevation is interpolated along the new channel: from 0 to 100 over 2000 units, the point at x
// 500 lies at 25, which replaces the 7 the branch was drawn with.
TEST_F(ChannelJoining, ChannelsEndingOnTheNewOneTakeItsElevationAndTooShortAChannelBeeps) {
  Draw(500, 1000, 500, 50, Standard(200), 7, 7);
  Draw(0, 0, 2000, 0, Standard(200), 0, 100);
  const std::vector<ChanelElement> all = DrawnChannels();
  const ChanelElement* t = StartingAt(all, 500, 1000);
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->data.end[1], 0, 1e-3) << "cut back to the axis";
  // Drawn 950 long, from y 1000 to 50, the branch gains the 50 units to the axis.
  EXPECT_NEAR(t->data.length, 1000, 1e-3);
  EXPECT_NEAR(t->data.zEnd, 25, 1e-9);
  // A channel from the new one's end goes on at its elevation.
  Draw(2000, 0, 3000, 0, Standard(200), 0, 0);
  const std::vector<ChanelElement> drawn = DrawnChannels();
  const ChanelElement* next = StartingAt(drawn, 2000, 0);
  ASSERT_NE(next, nullptr);
  // The 0 passed to Draw gives way to the end elevation of the channel already there.
  EXPECT_EQ(next->data.zStart, 100);
  const size_t before = DrawnChannels().size();
  // Emptied so that a beep logged by the earlier draws cannot satisfy the check below.
  AutomationLogClear();
  Draw(0, 0, 0, 5, Standard(200));
  EXPECT_EQ(DrawnChannels().size(), before);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
}

TEST(ChannelGeometry, BreaksStayOrderedAndOneAtTheSamePlaceIsReplaced) {
  auto c = std::make_unique<ChanelElement>();
  // Zeroing makes the break list start empty. The length has to be set before inserting, since
  // breaks running past it are dropped.
  std::memset(c.get(), 0, sizeof *c);
  c->data.length = 1000;
  const ChanelBreak at504{1, 1, 504, 454, 554, 0}, at800{1, 1, 800, 750, 850, 0};
  InsertChanelBreak(*c, at504);
  InsertChanelBreak(*c, at800);
  // The gap is 100 wide, so a tenth is 10: 500 is 4 away from 504 and replaces it, while 510 below
  // is exactly 10 away from 500 and becomes an entry of its own.
  EXPECT_EQ(InsertChanelBreak(*c, ChanelBreak{1, 0, 500, 450, 550, 0}), 0);
  ASSERT_EQ(c->data.breakCount, 2) << "within a tenth of the gap: the same break";
  EXPECT_EQ(c->data.breaks[0].position, 500);
  InsertChanelBreak(*c, ChanelBreak{1, 1, 510, 460, 560, 0});
  ASSERT_EQ(c->data.breakCount, 3);
  EXPECT_EQ(c->data.breaks[1].position, 510);
  EXPECT_EQ(c->data.breaks[2].position, 800);
  // The position 990 is still on the channel, but the gap would end at 1050, past the length of
  // 1000. The result is 0 here as well, so 0 does not mean that the break was stored.
  EXPECT_EQ(InsertChanelBreak(*c, ChanelBreak{1, 1, 990, 950, 1050, 0}), 0);
  EXPECT_EQ(c->data.breakCount, 3) << "beyond the channel: dropped";
  // Runs until the list holds 16, however many inserts that takes. Positions 50 apart with gaps of
  // 5 are too far from each other to count as the same break.
  for (int i = 0; c->data.breakCount < 16; ++i) InsertChanelBreak(*c, ChanelBreak{2, 1, 10.0 + 50 * i, 0, 5, 0});
  // A new place in a full list is the case that returns 1.
  EXPECT_EQ(InsertChanelBreak(*c, ChanelBreak{2, 1, 999, 0, 5, 0}), 1);
  // A full list still takes a branch it holds again, as a refitted channel gives it.
  EXPECT_EQ(InsertChanelBreak(*c, ChanelBreak{1, 1, 801, 741, 861, 0}), 0);
  EXPECT_EQ(c->data.breakCount, 16);
  // The count alone would also hold if the break had been ignored; finding gapStart 741 once shows
  // that the entry at 800 was overwritten.
  EXPECT_EQ(std::count_if(c->data.breaks, c->data.breaks + 16, [](const ChanelBreak& b) { return b.gapStart == 741; }), 1);
  c->data.breakCount = 2;
  c->data.breaks[0].position = 100.05;
  c->data.breaks[1].position = 100.1;
  // The tolerance falls between the two entries: 0.05 away is removed, about 0.1 away is kept.
  RemoveChanelBreaksAt(*c, 100);
  ASSERT_EQ(c->data.breakCount, 1);
  EXPECT_EQ(c->data.breaks[0].position, 100.1);
}

// The two half widths differ, 30 left and 50 right, so a mix-up of sides shows in the results.
TEST(ChannelGeometry, LocalPointsAreClampedAsAskedAndTheBodyTestKnowsItsSides) {
  auto c = std::make_unique<ChanelElement>();
  std::memset(c.get(), 0, sizeof *c);
  // With the start zeroed, the channel runs along the x axis and local coordinates equal world
  // coordinates.
  c->data.end[0] = c->data.length = 1000;
  c->settings.leftHalfWidth = 30;
  c->settings.rightHalfWidth = 50;
  const struct {
    int32_t clamp;
    double p[2];
    double out[2];
  } local[] = {{1, {-5, 10}, {0, 30}}, {0, {201000, -3}, {1000, -50}}, {-1, {-5, -1}, {-5, -50}}};
  for (const auto& l : local) {
    double out[2];
    // The distance across is replaced by the half width of the side the point lies on: 10 becomes
    // 30, -3 becomes -50. The distance along is limited to the channel in the first two rows, -5
    // to 0 and 201000 to 1000, but with clamp -1 it stays at -5.
    ChanelLocalPoint(*c, l.clamp, l.p, out);
    EXPECT_EQ(out[0], l.out[0]) << l.clamp;
    EXPECT_EQ(out[1], l.out[1]) << l.clamp;
  }
  const double a[2] = {0, 0}, b[2] = {1000, 0};
  // Result 2 is the positive side, 1 the negative and 0 a miss. Strict takes the widths into
  // account: 40 lies outside the 30 on the left and misses, -40 lies inside the 50 on the right.
  // Without strict, 40 and -90 still report their side.
  const struct {
    double p[2];
    int32_t strict, result;
  } body[] = {{{500, 20}, 1, 2}, {{500, 40}, 1, 0}, {{500, -40}, 1, 1}, {{500, 40}, 0, 2},
              {{1100, 0}, 1, 0}, {{500, -90}, 0, 1}};
  for (const auto& t : body) {
    double foot[2];
    EXPECT_EQ(PointOnChanelBody(a, b, t.p, t.strict, 30, 50, foot), t.result) << t.p[0] << "," << t.p[1];
  }
}

TEST_F(ChannelJoining, APointOneUnitOffAnEndIsNoNeighbourAndANinthIsLeftOut) {
  Draw(1000, 0, 2000, 0, Standard(100));
  auto lists = std::make_unique<std::pair<ChanelNeighbourList, ChanelNeighbourList>>();
  // The far point touches nothing, so the counts come from the other end alone: 0.99 from the
  // start at x 1000 is a neighbour, 1.0 is not.
  const double near[2] = {999.01, 0}, off[2] = {999, 0}, far[2] = {0, 0};
  CollectChanelNeighbours(near, far, &lists->first, &lists->second, 0, nullptr, 100);
  EXPECT_EQ(lists->first.count, 1);
  EXPECT_EQ(lists->first.kinds[0], kJoinStartAtStart);
  // The same lists are passed again without clearing; the count going from 1 to 0 shows that the
  // call resets them.
  CollectChanelNeighbours(off, far, &lists->first, &lists->second, 0, nullptr, 100);
  EXPECT_EQ(lists->first.count, 0) << "exactly 1.0 away does not coincide";
  // Angles from 0.3 to 5.2 radians in steps of 0.7 keep these channels off each other and off the
  // first one, which lies at angle 0. They share only the start point.
  for (int i = 0; i < 8; ++i) {
    const double angle = 0.3 + i * 0.7;
    Draw(1000, 0, 1000 + 900 * std::cos(angle), 900 * std::sin(angle), Standard(10));
  }
  // Nine channels start where a new one would end: eight are listed, with a beep.
  AutomationLogClear();
  const double at[2] = {1000, 0};
  CollectChanelNeighbours(far, at, &lists->first, &lists->second, 0, nullptr, 100);
  EXPECT_EQ(lists->second.count, 8);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(lists->second.kinds[i], kJoinStartAtEnd) << "no T-junction in their place";
  // The limit of eight applies to the neighbour list; all nine channels stay in the drawing.
  EXPECT_EQ(DrawnChannels().size(), 9u);
}

}  // namespace

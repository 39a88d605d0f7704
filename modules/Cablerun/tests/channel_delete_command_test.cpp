// Channels deleted with their neighbours repaired: a lone neighbour's end left free, the
// channel it ended on without its branch entry, the channels that branched off it with
// free ends, the partners at a joint of three fitted to each other, and one undo step
// bringing all of them back.
#include <cmath>
#include <vector>

#include "channels/channel_delete_command.h"
#include "channels/channel_geometry.h"
#include "channels/channel_joining.h"
#include "drawing_fixture.h"
#include "identify.h"
#include "undo.h"

namespace {

ChannelStandard Standard(int32_t half) {
  ChannelStandard s = ChannelStandardDefault();
  s.leftHalfWidth = s.rightHalfWidth = half;
  return s;
}

void Draw(double x1, double y1, double x2, double y2, int32_t half = 150) {
  const double p[2] = {x1, y1}, q[2] = {x2, y2};
  CreateChanelElement(p, q, 0, 0, Standard(half));
}

// The drawn channel that starts at (x, y), and its group address.
const ChanelElement* StartingAt(const std::vector<ChanelElement>& all, double x, double y, size_t* index = nullptr) {
  for (size_t i = 0; i < all.size(); ++i)
    if (std::fabs(all[i].data.start[0] - x) < 1e-3 && std::fabs(all[i].data.start[1] - y) < 1e-3) {
      if (index) *index = i;
      return &all[i];
    }
  return nullptr;
}

void DeleteStartingAt(double x, double y) {
  std::vector<int32_t> addresses;
  const std::vector<ChanelElement> all = DrawnChannels(&addresses);
  size_t at = 0;
  ASSERT_NE(StartingAt(all, x, y, &at), nullptr);
  SetIndentJel(addresses[at]);
  ChannelDelete();
}

using ChannelDeleting = DrawingTest;

TEST_F(ChannelDeleting, ALoneNeighbourGetsAFreeEndAndTheSideChannelLosesItsBranch) {
  Draw(0, 0, 2000, 0);              // X: the deleted channel ends on its side
  Draw(1000, 2000, 1000, 0);        // D
  Draw(1000, 2000, 1000, 3000);     // F: its start meets D's start head to head
  Draw(500, 1000, 1000, 1000);      // B: its end butts against D's side
  {
    const std::vector<ChanelElement> all = DrawnChannels();
    ASSERT_EQ(all.size(), 4u);
    ASSERT_EQ(StartingAt(all, 0, 0)->data.breakCount, 1);
  }
  // F is found before D starting at the same point: D is the channel ending at (1000, 0).
  std::vector<int32_t> addresses;
  const std::vector<ChanelElement> all = DrawnChannels(&addresses);
  int32_t deleted = 0;
  for (size_t i = 0; i < all.size(); ++i)
    if (std::fabs(all[i].data.end[1]) < 1e-3 && std::fabs(all[i].data.end[0] - 1000) < 1e-3) deleted = addresses[i];
  ASSERT_NE(deleted, 0);
  SetIndentJel(deleted);
  ChannelDelete();

  const std::vector<ChanelElement> left = DrawnChannels();
  ASSERT_EQ(left.size(), 3u);
  const ChanelElement* x = StartingAt(left, 0, 0);
  const ChanelElement* f = StartingAt(left, 1000, 2000);
  const ChanelElement* b = StartingAt(left, 500, 1000);
  ASSERT_TRUE(x && f && b);
  EXPECT_EQ(x->data.breakCount, 0);
  EXPECT_EQ(f->data.startFlags, 19);
  for (int k : {0, 1, 2, 3}) EXPECT_DOUBLE_EQ(f->data.p[k].x, 0) << k;
  EXPECT_EQ(b->data.farFlags, 19);
  EXPECT_DOUBLE_EQ(b->data.p[4].x, b->data.length);
  EXPECT_DOUBLE_EQ(b->data.p[6].x, b->data.length);

  // One undo step brings the four channels back as they were.
  CommandUndo(1);
  const std::vector<ChanelElement> back = DrawnChannels();
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(StartingAt(back, 0, 0)->data.breakCount, 1);
}

TEST_F(ChannelDeleting, ThePartnersOfAJointOfThreeAreFittedToEachOther) {
  Draw(0, 0, 1000, 0);
  Draw(1000, 0, 2000, 0);
  Draw(1000, 0, 1000, 1000);
  ASSERT_EQ(DrawnChannels().size(), 3u);
  DeleteStartingAt(1000, 0);  // the first channel starting there: the straight one on
  const std::vector<ChanelElement> left = DrawnChannels();
  ASSERT_EQ(left.size(), 2u);
  // What is left is one bend: the two channels join each other, no end is free.
  for (const ChanelElement& c : left) {
    EXPECT_NE(c.data.startFlags, 19);
    EXPECT_NE(c.data.farFlags, 19);
  }
  EXPECT_NE(StartingAt(left, 0, 0), nullptr);
}

}  // namespace

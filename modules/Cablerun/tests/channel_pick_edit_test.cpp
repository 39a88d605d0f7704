// Channels changed through the pick command: a joint moved (a move the joining refuses
// leaves every channel as it was; the channels of a joint take the first one's value
// there; the far ends and the branches follow), and the attribute dialog's end values
// kept as typed and handed on to the channels at that end and to the branches.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "pick/cable_pick_command.h"
#include "channels/channel_attrib_dialog.h"
#include "channels/channel_delete_command.h"
#include "channels/channel_drawing.h"
#include "channels/channel_geometry.h"
#include "channels/channel_joining.h"
#include "command_sequencer.h"
#include "drawing_fixture.h"
#include "identify.h"
#include "base/analysis_settings.h"
#include "undo.h"
#include "win32_automation.h"

namespace {

ChannelStandard Standard(int32_t half) {
  ChannelStandard s = ChannelStandardDefault();
  s.leftHalfWidth = s.rightHalfWidth = half;
  return s;
}

void Draw(double x1, double y1, double x2, double y2, double z1 = 0, double z2 = 0, int32_t half = 150) {
  const double p[2] = {x1, y1}, q[2] = {x2, y2};
  CreateChanelElement(p, q, z1, z2, Standard(half));
}

// A point of the packed channel record, taken whole: its doubles need not be aligned.
bool Near(const void* point, double x, double y) {
  double a[2];
  std::memcpy(a, point, sizeof a);
  return std::fabs(a[0] - x) < 1e-3 && std::fabs(a[1] - y) < 1e-3;
}

// The drawn channel from (x1, y1) to (x2, y2), or none.
const ChanelElement* Between(const std::vector<ChanelElement>& all, double x1, double y1, double x2, double y2,
                             int32_t* address = nullptr, const std::vector<int32_t>* addresses = nullptr) {
  for (size_t i = 0; i < all.size(); ++i)
    if (Near(all[i].data.start, x1, y1) && Near(all[i].data.end, x2, y2)) {
      if (address && addresses) *address = (*addresses)[i];
      return &all[i];
    }
  return nullptr;
}

// The drawn channel from (x1, y1) to (x2, y2) given other end values, written anew.
void ValuesSet(double x1, double y1, double x2, double y2, double z1, double z2) {
  std::vector<int32_t> addresses;
  const std::vector<ChanelElement> all = DrawnChannels(&addresses);
  int32_t address = 0;
  const ChanelElement* found = Between(all, x1, y1, x2, y2, &address, &addresses);
  ASSERT_NE(found, nullptr);
  ChanelElement c = *found;
  c.data.zStart = z1;
  c.data.zEnd = z2;
  DrawnGroupDelete(address);
  const PasteScaleOne scale;
  DrawingDataAdress(0);
  PlaceChanelElement(c);
  DrawingDataAdress(1);
}

class ChannelPickEdit : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    AutomationReset();
    keptPlanning_ = ChannelPlanningSettingsRecord();
    keptStandards_ = ChannelStandards();
    CableRunningCommand() = 0;
  }
  void TearDown() override {
    AutomationReset();
    CableRunningCommand() = 0;
    ChannelPlanningSettingsRecord() = keptPlanning_;
    ChannelStandards() = keptStandards_;
    DrawingTest::TearDown();
  }
  // The channel from (x1, y1) to (x2, y2) picked at `at` as the pick command does.
  void Pick(double x1, double y1, double x2, double y2, double atX, double atY) {
    std::vector<int32_t> addresses;
    const std::vector<ChanelElement> all = DrawnChannels(&addresses);
    int32_t address = 0;
    ASSERT_NE(Between(all, x1, y1, x2, y2, &address, &addresses), nullptr);
    SetIndentJel(address);
    const double at[2] = {atX, atY};
    ASSERT_EQ(CableGroupPick(248, at), 1);
  }
  ChanelPlanningSettings keptPlanning_;
  ChannelStandardState keptStandards_;
};

TEST_F(ChannelPickEdit, AJointMoveTheJoiningRefusesLeavesTheChannelWhereItWas) {
  // A long channel whose side is full of branches: no further channel can end on it.
  Draw(0, 0, 40000, 0);
  for (int i = 0; i < kChanelBreaksHeld; ++i) Draw(1000 + 2000.0 * i, 3000, 1000 + 2000.0 * i, 0);
  Draw(2000, 3000, 2000, 1500, 7, 9);
  const size_t before = DrawnChannels().size();
  ASSERT_EQ(before, kChanelBreaksHeld + 2u);

  Pick(2000, 3000, 2000, 1500, 2000, 1501);
  PointAnswer(2000, 0);  // onto the full channel's side

  const std::vector<ChanelElement> after = DrawnChannels();
  EXPECT_EQ(after.size(), before) << "the refused move lost a channel";
  const ChanelElement* kept = Between(after, 2000, 3000, 2000, 1500);
  ASSERT_NE(kept, nullptr);
  EXPECT_DOUBLE_EQ(kept->data.zStart, 7);
  EXPECT_DOUBLE_EQ(kept->data.zEnd, 9);
}

TEST_F(ChannelPickEdit, AMovedJointOfThreeTakesTheFirstValueAndKeepsTheFarEnds) {
  Draw(0, 0, 1000, 0);
  Draw(1000, 0, 2000, 0);
  Draw(1000, 0, 1000, 1000);
  Draw(2000, 0, 3000, 0);  // joined to the second one's far end
  ValuesSet(0, 0, 1000, 0, 10, 20);
  ValuesSet(1000, 0, 2000, 0, 30, 40);
  ValuesSet(1000, 0, 1000, 1000, 50, 60);
  ValuesSet(2000, 0, 3000, 0, 40, 45);
  // The joint set is taken in drawing order: the first channel's value at the joint
  // goes to all.
  std::vector<ChanelElement> all = DrawnChannels();
  ASSERT_EQ(all.size(), 4u);
  double value = 0;
  for (const ChanelElement& c : all)
    if (Near(c.data.start, 1000, 0) || Near(c.data.end, 1000, 0)) {
      value = Near(c.data.start, 1000, 0) ? c.data.zStart : c.data.zEnd;
      break;
    }

  Pick(0, 0, 1000, 0, 999, 0);
  PointAnswer(1200, 300);

  all = DrawnChannels();
  ASSERT_EQ(all.size(), 4u);
  const ChanelElement* a = Between(all, 0, 0, 1200, 300);
  const ChanelElement* b = Between(all, 1200, 300, 2000, 0);
  const ChanelElement* c = Between(all, 1200, 300, 1000, 1000);
  const ChanelElement* far = Between(all, 2000, 0, 3000, 0);
  ASSERT_TRUE(a && b && c && far);
  EXPECT_DOUBLE_EQ(a->data.zEnd, value);
  EXPECT_DOUBLE_EQ(b->data.zStart, value);
  EXPECT_DOUBLE_EQ(c->data.zStart, value);
  EXPECT_DOUBLE_EQ(a->data.zStart, 10);
  EXPECT_DOUBLE_EQ(b->data.zEnd, 40);
  EXPECT_DOUBLE_EQ(c->data.zEnd, 60);
  EXPECT_DOUBLE_EQ(far->data.zStart, 40);
  // No end of the joint is left free.
  EXPECT_NE(a->data.farFlags, 19);
  EXPECT_NE(b->data.startFlags, 19);

  // One undo step brings the joint back where it was.
  CommandUndo(1);
  all = DrawnChannels();
  EXPECT_EQ(all.size(), 4u);
  EXPECT_NE(Between(all, 0, 0, 1000, 0), nullptr);
}

struct TypedValues {
  const char* first = nullptr;
  const char* second = nullptr;
  int row = -1;  // a stored standard chosen, or none
};

int TypeValues(HWND dialog, const char*, void* context) {
  const auto* t = static_cast<const TypedValues*>(context);
  if (t->row >= 0) AutomationSelect(dialog, 1651, t->row);
  if (IsDlgButtonChecked(dialog, 9041)) AutomationClick(dialog, 9041);  // the ends untied
  if (t->first) {
    AutomationSetText(dialog, 9035, t->first);
    AutomationClick(dialog, 9036);
    AutomationClick(dialog, 9037);
  }
  if (t->second) {
    AutomationSetText(dialog, 9038, t->second);
    AutomationClick(dialog, 9039);
    AutomationClick(dialog, 9040);
  }
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ChannelPickEdit, ATypedStartValueGoesToTheChannelsThereAndTheBranchesTakeTheirShare) {
  Draw(-1000, 0, 0, 0);            // P: ends at the edited channel's start
  Draw(0, 0, 2000, 0);             // A: the edited channel
  Draw(1000, 0, 1000, 1000);       // B: branches off A's middle
  Draw(-500, 0, -500, -1000);      // Q: branches off P
  ASSERT_EQ(DrawnChannels().size(), 4u);

  TypedValues typed;
  typed.first = "100";
  AutomationAnswerDialog("KabelChanelAttribBox", TypeValues, &typed);
  Pick(0, 0, 2000, 0, 600, 0);

  const std::vector<ChanelElement> all = DrawnChannels();
  ASSERT_EQ(all.size(), 4u);
  const ChanelElement* p = Between(all, -1000, 0, 0, 0);
  const ChanelElement* a = Between(all, 0, 0, 2000, 0);
  const ChanelElement* b = Between(all, 1000, 0, 1000, 1000);
  const ChanelElement* q = Between(all, -500, 0, -500, -1000);
  ASSERT_TRUE(p && a && b && q);
  EXPECT_DOUBLE_EQ(a->data.zStart, 100);
  EXPECT_DOUBLE_EQ(a->data.zEnd, 0);
  EXPECT_DOUBLE_EQ(p->data.zEnd, 100);
  EXPECT_DOUBLE_EQ(p->data.zStart, 0);
  EXPECT_DOUBLE_EQ(b->data.zStart, 50);  // the mean of the new start value and the end value
  EXPECT_DOUBLE_EQ(q->data.zStart, 50);  // half way along P
  EXPECT_EQ(a->data.breakCount, 1);
  EXPECT_EQ(p->data.breakCount, 1);
}

TEST_F(ChannelPickEdit, ANewWidthKeepsTheTypedValuesAndRefitsTheJoints) {
  ChannelStandardState& s = ChannelStandards();
  s.list = ChannelStandardList{};
  s.list.selected = -1;
  ASSERT_EQ(ChannelStandardListInsert(s.list, 0, Standard(400)), 1);
  Draw(-1000, 0, 0, 0, 5, 5);      // P
  Draw(0, 0, 2000, 0, 5, 5);       // A
  Draw(1000, 0, 1000, 1000, 5, 5); // B
  ASSERT_EQ(DrawnChannels().size(), 3u);

  TypedValues typed;
  typed.first = "80";
  typed.second = "20";
  typed.row = 0;
  AutomationAnswerDialog("KabelChanelAttribBox", TypeValues, &typed);
  Pick(0, 0, 2000, 0, 600, 0);

  const std::vector<ChanelElement> all = DrawnChannels();
  ASSERT_EQ(all.size(), 3u) << "the channel was lost";
  const ChanelElement* p = Between(all, -1000, 0, 0, 0);
  const ChanelElement* a = Between(all, 0, 0, 2000, 0);
  const ChanelElement* b = Between(all, 1000, 0, 1000, 1000);
  ASSERT_TRUE(p && a && b);
  EXPECT_EQ(a->settings.leftHalfWidth, 400);
  EXPECT_DOUBLE_EQ(a->data.zStart, 80);
  EXPECT_DOUBLE_EQ(a->data.zEnd, 20);
  EXPECT_DOUBLE_EQ(p->data.zEnd, 80);
  EXPECT_DOUBLE_EQ(b->data.zStart, 50);
  EXPECT_EQ(a->data.breakCount, 1);
  // The two widths meet in a step at the joint.
  EXPECT_NE((a->data.startFlags | p->data.farFlags) & (kEndNegativeCorner | kEndPositiveCorner), 0);
}


// The dialog's start value field, as the dialog shows it, then Cancel.
int StartFieldRead(HWND dialog, const char*, void* context) {
  *static_cast<bool*>(context) = IsWindowEnabled(GetDlgItem(dialog, 9035)) != FALSE;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ChannelPickEdit, ANewLookRewritesTheChannelAndItsPartnersOnlyAndASideStartStaysFixed) {
  ChannelStandardState& s = ChannelStandards();
  s.list = ChannelStandardList{};
  s.list.selected = -1;
  ASSERT_EQ(ChannelStandardListInsert(s.list, 0, Standard(400)), 1);
  Draw(0, 0, 2000, 0);          // A: the edited channel
  Draw(-1000, 0, 0, 0);         // three more channels at its start
  Draw(0, 0, 0, 1000);
  Draw(0, 0, 0, -1000);
  std::vector<int32_t> before;
  ASSERT_EQ(DrawnChannels(&before).size(), 4u);

  TypedValues typed;
  typed.row = 0;
  AutomationAnswerDialog("KabelChanelAttribBox", TypeValues, &typed);
  Pick(0, 0, 2000, 0, 1000, 0);
  std::vector<int32_t> after;
  const std::vector<ChanelElement> all = DrawnChannels(&after);
  ASSERT_EQ(all.size(), 4u);
  // The two partners and the channel are written anew; the third channel at the start
  // is left as it was.
  int untouched = 0;
  for (int32_t address : after) untouched += std::find(before.begin(), before.end(), address) != before.end();
  EXPECT_EQ(untouched, 1);
  const ChanelElement* a = Between(all, 0, 0, 2000, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->settings.leftHalfWidth, 400);

  // A channel whose start ends on the side of another cannot have its start value typed.
  Draw(1000, 150, 1000, 1500);  // starts on the side of the now wider A
  bool startOpen = true;
  AutomationAnswerDialog("KabelChanelAttribBox", StartFieldRead, &startOpen);
  Pick(1000, 150, 1000, 1500, 1000, 900);
  EXPECT_FALSE(startOpen);
}


// The world points of a channel's two start outline points (P0 and P2).
std::vector<std::array<double, 2>> StartOutline(const ChanelElement& c) {
  std::vector<std::array<double, 2>> points;
  for (int k : {0, 2}) {
    const ChanelPoint local = c.data.p[k];
    double w[2];
    ChanelWorldPoint(c, local.x, local.y, w);
    points.push_back({w[0], w[1]});
  }
  return points;
}

TEST_F(ChannelPickEdit, AChannelTurnedAboutAnEndOnAnothersSideIsCutAnewAlongThatSide) {
  Draw(0, 0, 2000, 0);             // A
  Draw(1000, 100, 1000, 1500);     // B: its start on A's side
  std::vector<ChanelElement> all = DrawnChannels();
  ASSERT_EQ(all.size(), 2u);
  const ChanelElement* a = Between(all, 0, 0, 2000, 0);
  const ChanelElement* b = Between(all, 1000, 100, 1000, 1500);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->data.breakCount, 1);
  for (const auto& w : StartOutline(*b)) ASSERT_NEAR(w[1], 150, 0.01) << "B is cut along A's side";

  // B's far end moved aside: B now meets A's side at a slant.
  Pick(1000, 100, 1000, 1500, 1000, 1499);
  PointAnswer(1600, 1500);
  all = DrawnChannels();
  ASSERT_EQ(all.size(), 2u);
  a = Between(all, 0, 0, 2000, 0);
  b = Between(all, 1000, 100, 1600, 1500);
  ASSERT_TRUE(a && b);
  for (const auto& w : StartOutline(*b)) EXPECT_NEAR(w[1], 150, 0.01) << "the old cut was kept";
  EXPECT_NE(b->data.startFlags & kEndButts, 0);
  // A's branch entry follows B's axis where it crosses A's.
  ASSERT_EQ(a->data.breakCount, 1);
  EXPECT_NEAR(a->data.breaks[0].position, 1000 - 600.0 * 100 / 1400, 0.01);
}

TEST_F(ChannelPickEdit, TheBranchesOfAMovedChannelFollowItOrAreLeftWithAFreeEnd) {
  Draw(0, 0, 2000, 0);           // A
  Draw(2000, 0, 3000, 0);        // C: at A's far end
  Draw(1000, 0, 1000, 1000);     // B: branches off A
  ValuesSet(0, 0, 2000, 0, 0, 100);
  ASSERT_EQ(DrawnChannels().size(), 3u);

  // A's start drawn back along its line: B still branches off it, further from its start.
  Pick(0, 0, 2000, 0, 1, 0);
  PointAnswer(-1000, 0);
  std::vector<ChanelElement> all = DrawnChannels();
  ASSERT_EQ(all.size(), 3u);
  const ChanelElement* a = Between(all, -1000, 0, 2000, 0);
  const ChanelElement* b = Between(all, 1000, 0, 1000, 1000);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->data.breakCount, 1);
  EXPECT_NEAR(a->data.breaks[0].position, 2000, 1e-6);
  EXPECT_NEAR(b->data.zStart, 100.0 * 2000 / 3000, 1e-9);
  EXPECT_NE(b->data.startFlags, 19);
  EXPECT_NE(a->data.farFlags, 19) << "still joined to C";

  // A's start lifted off the line: B no longer meets it and its start is free.
  Pick(-1000, 0, 2000, 0, -999, 0);
  PointAnswer(0, 1000);
  all = DrawnChannels();
  ASSERT_EQ(all.size(), 3u);
  a = Between(all, 0, 1000, 2000, 0);
  b = Between(all, 1000, 0, 1000, 1000);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->data.breakCount, 0);
  EXPECT_EQ(b->data.startFlags, 19);
  EXPECT_NE(Between(all, 2000, 0, 3000, 0), nullptr);
}

}  // namespace

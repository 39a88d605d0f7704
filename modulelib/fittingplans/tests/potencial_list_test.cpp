// The potential list of a field: entries filled field by field while it collects, a
// connection listed from both ends merged into one with the merged state, own
// connections left out by the settings, and the computed terminal numbers bounded.
#include <gtest/gtest.h>

#include <string>

#include "../../plans/tests/error_log_capture.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "../drawing/connection_passes.h"
#include "../model/potencial_list.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

class PotencialListTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    WorkerKeepRunningSet(1);
    fittingplans::PotencialListStart(1);
  }
  void TearDown() override {
    fittingplans::PotencialListEnd();
    SegbaseTest::TearDown();
  }
  static void Add(const char* from, const char* fromPoint, const char* to, const char* toPoint, uint8_t wire,
                  uint8_t state) {
    fittingplans::PotencialListSetFrom(from, fromPoint);
    fittingplans::PotencialListClearTo();
    fittingplans::PotencialListAdd(0, to, toPoint, wire, state);
  }
  static fittingplans::PotencialListEntry Entry(int n) {
    fittingplans::PotencialListEntry e{};
    EXPECT_EQ(fittingplans::PotencialListEntryGet(n, &e), 0);
    return e;
  }
};

TEST_F(PotencialListTest, NothingIsAddedWhileTheListDoesNotCollect) {
  fittingplans::PotencialListEnd();
  Add("K1", "1", "-K2", ":1", 0, 0);
  EXPECT_EQ(fittingplans::PotencialListCount(), 0);
  fittingplans::PotencialListEntry e{};
  EXPECT_EQ(fittingplans::PotencialListEntryGet(0, &e), 1);
}

TEST_F(PotencialListTest, AConnectionSeenFromBothEndsIsListedOnceWithTheMergedState) {
  ErrorLogCapture log(drive_);
  const struct {
    uint8_t a, b, merged;
    const char* message;
  } cases[] = {{3, 0, 0, "[906]"}, {1, 0, 0, nullptr}, {3, 1, 3, nullptr}, {2, 1, 0, nullptr}, {1, 4, 1, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "/" + std::to_string(c.b));
    fittingplans::PotencialListStart(1);
    Add("K1", "1", "-K2", ":1", 0, c.a);
    Add("K2", "1", "-K1", ":1", 0, c.b);
    fittingplans::PotencialListFinish();
    ASSERT_EQ(fittingplans::PotencialListCount(), 1);
    EXPECT_EQ(Entry(0).state, c.merged);
    EXPECT_EQ(Entry(0).paired, 1);
    if (c.message) {
      EXPECT_NE(log.Text().find(c.message), std::string::npos) << log.Text();
    }
  }
}

TEST_F(PotencialListTest, ForeignConnectionsFollowThePairedOnesAndWireTypesAreFlagged) {
  ErrorLogCapture log(drive_);
  fittingplans::PotencialListSetFrom("K1", "2");
  fittingplans::PotencialListClearTo();
  fittingplans::PotencialListSetToField(2);
  fittingplans::PotencialListAdd(0, "-X9", ":4", 200, 1);
  Add("K1", "1", "-K2", ":1", 5, 1);
  Add("K2", "1", "-K1", ":1", 6, 1);
  Add("K3", "1", "-K3", ":1", 7, 1);
  fittingplans::PotencialListFinish();
  ASSERT_EQ(fittingplans::PotencialListCount(), 3);
  EXPECT_STREQ(Entry(0).fromSign, "-K1");
  EXPECT_STREQ(Entry(0).fromPoint, ":1") << "the pair first";
  EXPECT_EQ(Entry(0).wireType, 5) << "the first end's wire type";
  EXPECT_STREQ(Entry(1).fromSign, "-K3") << "a point to itself pairs with itself";
  EXPECT_STREQ(Entry(2).toSign, "-X9") << "the foreign one after them";
  EXPECT_NE(log.Text().find("[508]"), std::string::npos);
  EXPECT_EQ(fittingplans::UsedWireTypeFlags().flag[5], 1);
  EXPECT_EQ(fittingplans::UsedWireTypeFlags().flag[6], 0);
}

// A connection listed twice from each end: each entry pairs with the first free entry
// after it that lists it from the other end (the wire types agree, so nothing is told),
// and an entry no other one answers follows the pairs.
TEST_F(PotencialListTest, EachEntryPairsWithTheFirstFreeOneFromTheOtherEnd) {
  ErrorLogCapture log(drive_);
  Add("K1", "1", "-K2", ":1", 1, 1);
  Add("K1", "1", "-K2", ":1", 2, 1);
  Add("K3", "1", "-K4", ":1", 3, 1);
  Add("K2", "1", "-K1", ":1", 1, 1);
  Add("K2", "1", "-K1", ":1", 2, 1);
  fittingplans::PotencialListFinish();
  ASSERT_EQ(fittingplans::PotencialListCount(), 3);
  EXPECT_EQ(Entry(0).wireType, 1);
  EXPECT_EQ(Entry(1).wireType, 2);
  EXPECT_STREQ(Entry(2).fromSign, "-K3");
  EXPECT_EQ(log.Text().find("[508]"), std::string::npos) << log.Text();
}

TEST_F(PotencialListTest, TheComputedTerminalNumberIsBounded) {
  fittingplans::StripNumberingOfLayout().base = 8990;
  fittingplans::PotencialListSetFromTerminal(0, 0, 0, 0, "");
  fittingplans::PotencialListClearTo();
  fittingplans::PotencialListAdd(0, "X", "1", 0, 0);
  fittingplans::StripNumberingOfLayout().base = -20;
  fittingplans::PotencialListSetFromTerminal(0, 0, 0, 0, "");
  fittingplans::PotencialListAdd(0, "X", "1", 0, 0);
  fittingplans::PotencialListSetFromTerminal(0, 1, 0, 0, "A12345");
  fittingplans::PotencialListAdd(0, "X", "1", 0, 0);
  ASSERT_EQ(fittingplans::PotencialListCount(), 3);
  EXPECT_EQ(std::string(Entry(0).fromPoint).substr(1), "8976");
  EXPECT_EQ(std::string(Entry(1).fromPoint).substr(1), "0");
  EXPECT_EQ(std::string(Entry(2).fromPoint).substr(1), "A123") << "an own label of up to 4 characters";
  fittingplans::StripNumberingOfLayout() = fittingplans::StripNumbering{};
}

// The suffix of a terminal level follows the number when the caller asks for it and the
// project's terminal suffix switch is on; an own label takes it only with bit 0x10.
TEST_F(PotencialListTest, TheTerminalSuffixFollowsTheNumberWhenSwitchedOn) {
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  settings[9318] = 1;
  settings[9319] = '/';
  settings[9320] = 'a';
  fittingplans::StripNumberingOfLayout().base = 6;
  const struct {
    uint8_t mode, suffix;
    int step;
    const char* text;
    const char* point;
  } cases[] = {
      {0, 1, 1, "", "7/b"}, {0, 0, 1, "", "7"}, {1, 1, 1, "PE", "PE"}, {0x11, 1, 2, "PE", "PE/c"},
  };
  for (const auto& c : cases) {
    fittingplans::PotencialListSetFromTerminal(0, c.mode, c.suffix, c.step, c.text);
    fittingplans::PotencialListClearTo();
    fittingplans::PotencialListAdd(0, "X", "1", 0, 0);
  }
  ASSERT_EQ(fittingplans::PotencialListCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(std::string(Entry(i).fromPoint).substr(1), cases[i].point) << i;
  settings[9318] = 0;
  fittingplans::StripNumberingOfLayout() = fittingplans::StripNumbering{};
}

}  // namespace
